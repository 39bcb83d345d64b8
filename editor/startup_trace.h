// The start-up trace: the time of each step of the start, in milliseconds
// since the process was created, written to "StartupTrace.txt" in the work
// folder when the environment variable TESSALY_STARTUP_TRACE is "1" (the
// benchmark sets it to find where a start spends its time).
#pragma once

// Notes that step `name` is done (a literal: the pointer is kept).
void StartupMark(const char* name);
// Writes the marks when the trace is asked for; forgets them.
void WriteStartupTrace();
