#include "show/transition_workers.h"
#include <windows.h>
#include <thread>

namespace transition_workers {

namespace {

// The pass being worked on; helpers take its bands 1 .. parts - 1 in turn.
struct Job {
    void (*band)(void*, int, int) = nullptr;
    void* context = nullptr;
    int height = 0;
    int parts = 1;
    volatile LONG next = 1;   // next band to take
    volatile LONG left = 0;   // helper bands not finished
};

Job g_job;
HANDLE g_go = nullptr;     // semaphore: one count per helper band
HANDLE g_done = nullptr;   // set by the helper that finishes the last band
int g_helpers = 0;         // helper threads running

int DefaultCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n < 1 ? 1 : (n > 4 ? 4 : (int)n);
}

int& Wanted() {
    static int wanted = DefaultCount();
    return wanted;
}

DWORD WINAPI HelperMain(void*) {
    for (;;) {
        WaitForSingleObject(g_go, INFINITE);
        const int i = (int)InterlockedIncrement(&g_job.next) - 1;
        const int y0 = (int)((long long)g_job.height * i / g_job.parts);
        const int y1 = (int)((long long)g_job.height * (i + 1) / g_job.parts);
        g_job.band(g_job.context, y0, y1);
        if (InterlockedDecrement(&g_job.left) == 0) SetEvent(g_done);
    }
}

// Makes helpers until `wanted` run; the number running.
int MakeHelpers(int wanted) {
    if (!g_go) {
        g_go = CreateSemaphoreA(nullptr, 0, kMaxWorkers, nullptr);
        g_done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (!g_go || !g_done) {
            if (g_go) CloseHandle(g_go);
            if (g_done) CloseHandle(g_done);
            g_go = g_done = nullptr;
            return 0;
        }
    }
    while (g_helpers < wanted) {
        HANDLE t = CreateThread(nullptr, 64 * 1024, HelperMain, nullptr,
                                STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (!t) break;
        CloseHandle(t);
        ++g_helpers;
    }
    return g_helpers;
}

}  // namespace

int Count() { return Wanted(); }

void SetCount(int count) {
    Wanted() = count < 1 ? 1 : (count > kMaxWorkers ? kMaxWorkers : count);
}

void Start() { MakeHelpers(Wanted() - 1); }

void RunBands(int height, void (*band)(void*, int, int), void* context) {
    int n = Wanted();
    if (n > height / 8) n = height / 8;
    if (n > 1) {
        const int helpers = MakeHelpers(n - 1);
        if (helpers < n - 1) n = helpers + 1;
    }
    if (n <= 1) {
        if (height > 0) band(context, 0, height);
        return;
    }
    g_job.band = band;
    g_job.context = context;
    g_job.height = height;
    g_job.parts = n;
    g_job.next = 1;
    g_job.left = n - 1;
    ReleaseSemaphore(g_go, n - 1, nullptr);
    band(context, 0, (int)((long long)height / n));
    WaitForSingleObject(g_done, INFINITE);
}

}  // namespace transition_workers
