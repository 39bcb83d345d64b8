// The memory the process holds, for the measures of what a piece of work
// takes (the benchmark's and the tests').
#pragma once
#include <windows.h>

// The larger of the process's working set and its private bytes (which,
// under Wine, count the pages it has written).
unsigned long long ProcessMemoryNow();

// The most the process held beyond what it held when the watch was made,
// looked at every millisecond on a thread of its own: the system's own
// peaks cannot be set back, and Wine gives the private bytes' peak as their
// present count.
class MemoryPeakWatch {
public:
    MemoryPeakWatch();
    ~MemoryPeakWatch();
    MemoryPeakWatch(const MemoryPeakWatch&) = delete;
    MemoryPeakWatch& operator=(const MemoryPeakWatch&) = delete;
    // Ends the watch: the most held beyond the start, in bytes.
    unsigned long long Stop();

private:
    static DWORD WINAPI Watch(void* self);
    unsigned long long start_ = 0, most_ = 0;
    volatile LONG stop_ = 0;
    HANDLE thread_ = nullptr;
};
