// The texts of the error boxes.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace gearspan::win {

// UTF-16 from UTF-8 and back; invalid sequences become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The error's message: Message() of the calculation's errors, what() else.
std::wstring ErrorMessage(const std::exception& error);

// The text of the error box for `error`: its message with the final "."
// of the library's ErrorBoxText.
std::wstring ErrorBoxText(const std::exception& error);

// The class name of `error`: ClassName() of the calculation's errors, the
// type's name else.
std::wstring ErrorClassName(const std::exception& error);

// The text of the start-up failure box: class name, module file name, code
// offset in eight hexadecimal digits, message, and "." unless the message is
// empty or already ends with ".".
std::wstring StartupFailureText(std::wstring_view className, std::wstring_view moduleName, unsigned offset,
                                std::wstring_view message);

}  // namespace gearspan::win
