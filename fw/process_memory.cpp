/*
 * Memory is sampled as the larger of the working set and pagefile usage. MemoryPeakWatch takes a
 * first sample, then its thread keeps the largest sample until Stop raises stop_, joins the thread
 * and takes one last sample.
 */
#include "fw/process_memory.h"
#include <psapi.h>
#include <algorithm>

unsigned long long ProcessMemoryNow()
{
    PROCESS_MEMORY_COUNTERS c = {};
    c.cb = sizeof c;
    // A failed query reads as 0 bytes.
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c))
        return 0;
    return std::max<unsigned long long>(c.WorkingSetSize, c.PagefileUsage);
}

MemoryPeakWatch::MemoryPeakWatch() : start_(ProcessMemoryNow()), most_(start_)
{
    thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

MemoryPeakWatch::~MemoryPeakWatch()
{
    Stop();
}

DWORD WINAPI MemoryPeakWatch::Watch(void* self)
{
    MemoryPeakWatch& w = *static_cast<MemoryPeakWatch*>(self);
    while (!InterlockedCompareExchange(&w.stop_, 0, 0)) {
        w.most_ = std::max(w.most_, ProcessMemoryNow());
        Sleep(1);
    }
    return 0;
}

// A second Stop, or a watch whose thread was never made, just takes one more sample; most_ starts
// at start_, so the difference is never negative.
unsigned long long MemoryPeakWatch::Stop()
{
    if (thread_) {
        InterlockedExchange(&stop_, 1);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    most_ = std::max(most_, ProcessMemoryNow());
    return most_ - start_;
}
