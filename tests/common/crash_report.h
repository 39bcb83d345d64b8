// A crash of a test program ends it at once and says what crashed, where,
// and in which test. Left to the system, the crash would go to the debugger
// the Wine prefix names, which takes its time to write a long report that
// names no test, or, with its window, waits for someone to close it and
// holds the test's place until CTest's time-out.
#pragma once
#include <string>

// From now on, a crash on any thread writes the exception, its address (the
// module and the offset in it), the address a bad access tried and, when
// `running` is given, what it says was running, to the error output, and
// ends the program with exit code 3.
void EndOnCrash(std::string (*running)() = nullptr);
