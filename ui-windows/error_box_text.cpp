/*
 * Builds the error boxes' wide texts from exceptions and UTF-8 strings. The functions taking an
 * exception test its dynamic type first: a gearspan::Exception supplies its own message or class
 * name, and others fall back on the standard ones. Their results pass through WideFromUtf8, while
 * StartupFailureText joins texts that are already wide.
 */
#include "error_box_text.h"

#include <gearspan/error_text.h>
#include <gearspan/errors.h>

#include <windows.h>

#include <cwchar>
#include <typeinfo>

namespace gearspan::win {

std::wstring WideFromUtf8(std::string_view text)
{
    // The conversion call rejects a zero length, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures; the second fills a string of exactly that length, with no
    // terminator counted.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

std::wstring ErrorMessage(const std::exception& error)
{
    if (const auto* known = dynamic_cast<const gearspan::Exception*>(&error))
        return WideFromUtf8(known->Message());
    return WideFromUtf8(error.what());
}

std::wstring ErrorBoxText(const std::exception& error)
{
    const auto* known = dynamic_cast<const gearspan::Exception*>(&error);
    return WideFromUtf8(
        gearspan::ErrorBoxText(known != nullptr ? std::string_view(known->Message()) : std::string_view(error.what())));
}

std::wstring ErrorClassName(const std::exception& error)
{
    // The cast sees the thrown object's real type only if the caller caught it by reference.
    if (const auto* known = dynamic_cast<const gearspan::Exception*>(&error))
        return WideFromUtf8(known->ClassName());
    return WideFromUtf8(typeid(error).name());
}

std::wstring StartupFailureText(std::wstring_view className, std::wstring_view moduleName, unsigned offset,
                                std::wstring_view message)
{
    // Eight digits and the terminator: offset 0x1A2B becomes 00001A2B.
    wchar_t hex[9];
    std::swprintf(hex, 9, L"%08X", offset);
    std::wstring text = L"异常 ";
    text += className;
    text += L" 发生在模块 ";
    text += moduleName;
    text += L" 中的 ";
    text += hex;
    text += L" 位置.\n";
    text += message;
    // The empty test must come first, as back() needs at least one character.
    if (!message.empty() && message.back() != L'.')
        text += L'.';
    return text;
}

}  // namespace gearspan::win
