// Starting one of the project's programs from the benchmark and timing it to
// a window of its own.
#pragma once
#include <windows.h>
#include <string>

namespace bench {

// Starts exe and times it until a visible window of its process that
// `accepts` takes: its windows are looked at every pollMs ms, at most `polls`
// times and while it runs; with waitIdle the clock also waits for its message
// loop to wait for input. The window found is then posted `message` (wParam,
// lParam) to end the program, which is given 30 s before it is ended. The
// seconds, or -1 when the program did not start or no such window came.
double TimeStartToWindow(const std::string& exe, bool (*accepts)(HWND), int pollMs, int polls, bool waitIdle,
                         UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace bench
