// A stand-in for the test-automation library "vcltest3.dll": records each
// call of its entry, with the data it was given, in "vcltest3.calls" beside
// itself, so that the window test can see when and how it was called.
// Loaded into the program, it also lets the test change the user's decimal
// symbol from inside the program's process (SetLocaleInfoW), as the
// regional settings do: Wine keeps each process's copy of the user's
// settings and refreshes it only on such a call. A message-only window of
// the class TestWindowClass takes SetDecimalMessage with the new symbol in
// wParam.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr const wchar_t* TestWindowClass = L"GearspanAutomationTest";
constexpr UINT SetDecimalMessage = WM_USER + 1;

LRESULT CALLBACK TestWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SetDecimalMessage) {
        const wchar_t symbol[2] = {static_cast<wchar_t>(wParam), L'\0'};
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) ? 0 : 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CreateTestWindow(HMODULE self)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TestWindowProcedure;
    windowClass.hInstance = self;
    windowClass.lpszClassName = TestWindowClass;
    RegisterClassW(&windowClass);
    CreateWindowW(TestWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, self, nullptr);
}

}  // namespace

extern "C" __declspec(dllexport) int RegisterAutomation(std::uint32_t size, const void* data)
{
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&RegisterAutomation), &self);
    CreateTestWindow(self);
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring record(path, length);
    record.resize(record.find_last_of(L'\\') + 1);
    record += L"vcltest3.calls";
    FILE* file = _wfopen(record.c_str(), L"ab");
    if (file == nullptr)
        return 1;
    std::fprintf(file, "RegisterAutomation size=%u data=", static_cast<unsigned>(size));
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::uint32_t i = 0; i < size && bytes != nullptr; ++i)
        std::fprintf(file, "%02x", bytes[i]);
    std::fprintf(file, "\n");
    std::fclose(file);
    return 0;
}
