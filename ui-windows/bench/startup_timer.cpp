// Start-up time of two window programs, in interleaved runs: from
// CreateProcess until the program's first window is visible and its message
// queue is idle (WaitForInputIdle), which is after the first paint has been
// handled. Each run ends with WM_CLOSE to that window. Prints the median of
// each program and their ratio.
//   startup_timer.exe RUNS PROGRAM_A PROGRAM_B
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

HWND VisibleWindowOf(DWORD processId)
{
    struct TSearch {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) != nullptr) {
                s->found = window;
                return FALSE;
            }
            if (owner == s->processId && IsWindowVisible(window) && s->found == nullptr)
                s->found = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Milliseconds to the first paint, or a negative number on failure.
double TimeOneStart(const std::wstring& program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    const auto started = std::chrono::steady_clock::now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    HWND window = nullptr;
    for (int i = 0; i < 2000 && window == nullptr; ++i) {
        window = VisibleWindowOf(process.dwProcessId);
        if (window == nullptr)
            Sleep(1);
    }
    WaitForInputIdle(process.hProcess, 20000);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // An owned window is preferred: gearspan.exe's main window, not its
    // application window (which passes a close on anyway).
    if (window != nullptr)
        PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return window != nullptr ? milliseconds : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM_A PROGRAM_B\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    std::vector<double> a, b;
    TimeOneStart(argv[2]);  // the first start of a process pays for loading Wine's libraries: not counted
    TimeOneStart(argv[3]);
    for (int i = 0; i < runs; ++i) {
        const double ta = TimeOneStart(argv[2]);
        const double tb = TimeOneStart(argv[3]);
        if (ta < 0 || tb < 0) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        a.push_back(ta);
        b.push_back(tb);
    }
    const double ma = Median(a), mb = Median(b);
    std::printf("start-up to first paint, median of %d interleaved runs: %ls %.1f ms, %ls %.1f ms, ratio %.2f\n", runs,
                argv[2], ma, argv[3], mb, mb > 0 ? ma / mb : 0.0);
    return 0;
}
