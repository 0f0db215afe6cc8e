/*
 * Gets the running program's file name from Windows and derives its path, folder and title.
 * ModuleFileName supplies the whole name to the first two; ApplicationTitle works on the text it
 * is given.
 */
#include "application_title.h"

#include <windows.h>

namespace gearspan::win {

namespace {

constexpr std::size_t MaxTitlePath = 255;

std::wstring ModuleFileName()
{
    // Long paths are allowed: grow the buffer until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated name fills the buffer and returns its full size, so only a smaller length
        // proves that the name fitted.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::wstring ExecutablePath()
{
    std::wstring path = ModuleFileName();
    if (path.size() > MaxTitlePath)
        path.resize(MaxTitlePath);
    return path;
}

std::wstring ExecutableFolder()
{
    std::wstring path = ModuleFileName();
    // Without a separator, npos + 1 wraps to 0 and the folder is empty.
    path.resize(path.find_last_of(L"\\/") + 1);
    return path;
}

std::wstring ApplicationTitle(std::wstring_view executablePath)
{
    std::wstring_view name = executablePath.substr(0, MaxTitlePath);
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring_view::npos)
        name.remove_prefix(slash + 1);
    // With no dot, npos keeps the whole name.
    name = name.substr(0, name.find(L'.'));
    std::wstring title(name);
    if (title.size() > 1)
        CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    return title;
}

}  // namespace gearspan::win
