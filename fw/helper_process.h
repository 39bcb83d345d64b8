// A program of our own run for a piece of work that may crash or hang (a
// system decoder, say), waited for with a bound. Run from a window's thread,
// that thread's windows keep painting and their timers run while it waits,
// but the user's keys and clicks are set aside: the work is one step of a
// command the user is waiting for, under the wait cursor. Run from a thread
// of its own, the work goes on beside the user's, and can be called off.
#pragma once
#include <windows.h>
#include <string>

enum class HelperOutcome {
    Ended,       // the program ended by itself; its exit code is given
    NotStarted,  // the program could not be started
    TimedOut,    // it was still running at the bound, and was ended
    CalledOff,   // the caller called it off before it ended, and it was ended
};

// Runs `program` with the arguments (each quoted as the system's parser
// reads it back) and waits at most `limitMs` for it to end.
HelperOutcome RunHelperProgram(const std::wstring& program, const std::wstring* arguments, int count, DWORD limitMs,
                               DWORD* exitCode);

// The same from a thread that has no windows: nothing is dispatched while it
// waits, and the program is ended as soon as `callOff` (an event) is set.
HelperOutcome RunHelperProgramAside(const std::wstring& program, const std::wstring* arguments, int count,
                                    DWORD limitMs, HANDLE callOff, DWORD* exitCode);

// This program's own file.
std::wstring OwnProgramPath();

// The argument as the system's command line parser gives it back: quoted,
// with quotes and the backslashes before them escaped.
std::wstring QuotedArgument(const std::wstring& argument);
