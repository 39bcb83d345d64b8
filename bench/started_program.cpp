/*
 * Starts a program and times it until a visible window of its process passes the caller's test.
 * FindWindowOf is the EnumWindows callback: it fills a Search with the first window that matches
 * the process id, is visible and is accepted. TimeStartToWindow runs that search between waits on
 * the process, then posts the caller's message to the window found and waits for the process to
 * end.
 */
#include "bench/started_program.h"

namespace bench {

namespace {

struct Search {
    DWORD pid;
    bool (*accepts)(HWND);
    HWND found;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lp)
{
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == s->pid && IsWindowVisible(hwnd) && s->accepts(hwnd)) {
        s->found = hwnd;
        // FALSE stops the enumeration, so the first accepted window is the one kept.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

double TimeStartToWindow(const std::string& exe, bool (*accepts)(HWND), int pollMs, int polls, bool waitIdle,
                         UINT message, WPARAM wParam, LPARAM lParam)
{
    std::string line = "\"" + exe + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&a);
    // The quoted path is also passed as a separate writable string, because CreateProcessA may
    // write into its command-line buffer.
    if (!CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    Search s = {pi.dwProcessId, accepts, nullptr};
    for (int i = 0; i < polls && !s.found; ++i) {
        // The wait on the process is also the poll delay; if the process ends before a window is
        // found, the loop stops and the result is -1.
        if (WaitForSingleObject(pi.hProcess, (DWORD)pollMs) == WAIT_OBJECT_0)
            break;
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&s));
    }
    if (s.found && waitIdle)
        WaitForInputIdle(pi.hProcess, 30000);
    QueryPerformanceCounter(&b);
    const double seconds = s.found ? double(b.QuadPart - a.QuadPart) / double(f.QuadPart) : -1;
    if (s.found)
        PostMessageA(s.found, message, wParam, lParam);
    if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return seconds;
}

}  // namespace bench
