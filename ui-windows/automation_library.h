// The test-automation library that WM_COPYDATA with the data value
// LoadLibraryMessage asks the application to load.
#pragma once

#include <windows.h>

#include <string>

namespace gearspan::win {

class TAutomationLibrary {
public:
    static constexpr ULONG_PTR LoadLibraryMessage = 0xDE534454u;
    static constexpr const wchar_t* FileName = L"vcltest3.dll";

    // `programFolder` ends in "\": the library is only ever looked for there.
    explicit TAutomationLibrary(std::wstring programFolder) : programFolder_(std::move(programFolder)) {}
    ~TAutomationLibrary() = default;  // a loaded library stays until the process ends
    TAutomationLibrary(const TAutomationLibrary&) = delete;
    TAutomationLibrary& operator=(const TAutomationLibrary&) = delete;

    // The answer to one such message. While nothing is loaded: loads the
    // library by its full path in the program's folder (its own imports
    // from that folder and the system folder only; never the current
    // folder or PATH), with the system's error box suppressed. Result 0 when
    // it loads, and its entry RegisterAutomation, when present, is called
    // once with the message's data; the system error code otherwise
    // (ERROR_MOD_NOT_FOUND for a missing file), and the next message tries
    // again. Once loaded: 0.
    LRESULT Load(DWORD dataSize, const void* data);

private:
    std::wstring programFolder_;
    HMODULE module_ = nullptr;
};

}  // namespace gearspan::win
