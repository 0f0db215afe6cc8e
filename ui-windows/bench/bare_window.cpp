// The smallest Win32 program with a window, built like gearspan.exe: the
// base line of the start-up benchmark (startup_timer.cpp).
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing only posts the quit message; the window itself is not destroyed here and goes when
    // the process ends.
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    // A system colour index passed as a brush must be raised by one, so that index 0 differs from
    // a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"BareWindow", L"bare", WS_OVERLAPPEDWINDOW, 353, 128, 468, 404, nullptr, nullptr,
                                instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    // GetMessageW gives 0 for the quit message and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
