#include "fw/helper_process.h"
#include <vector>

namespace {

// The user's own input: set aside while the helper runs.
bool IsUserInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_NCMOUSEHOVER ||
           message == WM_NCMOUSELEAVE || message == WM_MOUSEHOVER || message == WM_MOUSELEAVE;
}

// Dispatches what is waiting but the user's input; false after WM_QUIT,
// which is posted again for the loop that owns it.
bool DispatchWaiting()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (IsUserInput(msg.message))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace

std::wstring QuotedArgument(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Those before the closing quote are doubled too.
    quoted.append(2 * backslashes, L'\\');
    quoted += L'"';
    return quoted;
}

std::wstring OwnProgramPath()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return std::wstring();
        if (n < path.size())
            return std::wstring(path.data(), n);
        if (path.size() >= 32768)
            return std::wstring();
        path.resize(path.size() * 2);
    }
}

namespace {

// Starts the program with its arguments; its process, or null.
HANDLE StartHelper(const std::wstring& program, const std::wstring* arguments, int count)
{
    std::wstring line = QuotedArgument(program);
    for (int k = 0; k < count; ++k)
        line += L" " + QuotedArgument(arguments[k]);
    std::vector<wchar_t> writable(line.begin(), line.end());
    writable.push_back(L'\0');
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

// The end of a helper: one that has not ended is ended now, with `notEnded`
// as the outcome; one that has gives its exit code.
HelperOutcome FinishHelper(HANDLE process, bool ended, HelperOutcome notEnded, DWORD* exitCode)
{
    HelperOutcome outcome = HelperOutcome::Ended;
    if (!ended) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        outcome = notEnded;
    } else if (exitCode && !GetExitCodeProcess(process, exitCode)) {
        *exitCode = 0xFFFFFFFF;
    }
    CloseHandle(process);
    return outcome;
}

}  // namespace

HelperOutcome RunHelperProgram(const std::wstring& program, const std::wstring* arguments, int count, DWORD limitMs,
                               DWORD* exitCode)
{
    HANDLE process = StartHelper(program, arguments, count);
    if (!process)
        return HelperOutcome::NotStarted;
    const DWORD started = GetTickCount();
    bool ended = false;
    bool quit = false;
    for (;;) {
        const DWORD spent = GetTickCount() - started;
        if (spent >= limitMs)
            break;
        const DWORD woken = quit ? WaitForSingleObject(process, limitMs - spent)
                                 : MsgWaitForMultipleObjects(1, &process, FALSE, limitMs - spent, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        if (woken == WAIT_OBJECT_0 + 1)
            quit = !DispatchWaiting();
        else if (woken != WAIT_TIMEOUT)
            break;
    }
    return FinishHelper(process, ended, HelperOutcome::TimedOut, exitCode);
}

HelperOutcome RunHelperProgramAside(const std::wstring& program, const std::wstring* arguments, int count,
                                    DWORD limitMs, HANDLE callOff, DWORD* exitCode)
{
    HANDLE process = StartHelper(program, arguments, count);
    if (!process)
        return HelperOutcome::NotStarted;
    const HANDLE waited[] = {process, callOff};
    const DWORD woken = WaitForMultipleObjects(callOff ? 2 : 1, waited, FALSE, limitMs);
    return FinishHelper(process, woken == WAIT_OBJECT_0,
                        woken == WAIT_OBJECT_0 + 1 ? HelperOutcome::CalledOff : HelperOutcome::TimedOut, exitCode);
}
