/*
 * Loads the automation library at most once and hands it the data of the message that caused the
 * load. A failed load leaves module_ null, so a later call tries again.
 */
#include "automation_library.h"

#include <cstdint>

namespace gearspan::win {

namespace {

// The library's entry: called once, with the message's data size and data.
using TRegisterAutomation = int (*)(std::uint32_t size, const void* data);

}  // namespace

LRESULT TAutomationLibrary::Load(DWORD dataSize, const void* data)
{
    if (module_ != nullptr)
        return 0;
    const std::wstring path = programFolder_ + FileName;
    DWORD previousMode = 0;
    const bool modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode) != 0;
    HMODULE module =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Read at once, because restoring the error mode below may overwrite the thread's last error.
    const DWORD error = module == nullptr ? GetLastError() : ERROR_SUCCESS;
    if (modeSet)
        SetThreadErrorMode(previousMode, nullptr);
    if (module == nullptr)
        return error != ERROR_SUCCESS ? static_cast<LRESULT>(error) : static_cast<LRESULT>(ERROR_MOD_NOT_FOUND);
    // Stored before the entry is looked up, so a library without that entry still counts as
    // loaded.
    module_ = module;
    const auto entry =
        reinterpret_cast<TRegisterAutomation>(reinterpret_cast<void*>(GetProcAddress(module, "RegisterAutomation")));
    if (entry != nullptr)
        entry(static_cast<std::uint32_t>(dataSize), data);
    return 0;
}

}  // namespace gearspan::win
