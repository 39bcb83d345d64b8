#include "show/transition_workers.h"
#include <windows.h>
#include <thread>

namespace transition_workers {

namespace {

// The pass being worked on, cut into more bands than threads: every thread,
// the calling one included, takes the next band left until none is, so that a
// helper that wakes late or is held up by the machine delays little.
struct Job {
    void (*band)(void*, int, int) = nullptr;
    void* context = nullptr;
    int height = 0;
    volatile LONG generation = 0;   // which pass, 0 .. 0x7FFF
    volatile LONG parts = 0;        // bands of the pass; 0 between passes
    volatile LONG next = 0;         // generation << 16 | next band to take
    volatile LONG left = 0;         // bands not finished
};

Job g_job;
HANDLE g_go = nullptr;     // semaphore: one count per helper woken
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

// Takes bands until none is left; true when this thread finished the last one.
// A helper woken for an earlier pass that has ended takes nothing: its ticket
// carries the earlier generation, or the pass it sees has no bands.
bool TakeBands() {
    bool last = false;
    for (;;) {
        const LONG ticket = InterlockedIncrement(&g_job.next) - 1;
        const LONG parts = g_job.parts;        // read before the generation
        const LONG generation = g_job.generation;
        const LONG i = ticket & 0xFFFF;
        if (((ticket >> 16) & 0x7FFF) != generation || i >= parts) break;
        const int y0 = (int)((long long)g_job.height * i / parts);
        const int y1 = (int)((long long)g_job.height * (i + 1) / parts);
        g_job.band(g_job.context, y0, y1);
        if (InterlockedDecrement(&g_job.left) == 0) last = true;
    }
    return last;
}

DWORD WINAPI HelperMain(void*) {
    for (;;) {
        WaitForSingleObject(g_go, INFINITE);
        if (TakeBands()) SetEvent(g_done);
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

// Runs one pass of `parts` bands over `height` rows on n threads (n - 1
// helpers running).
void RunParts(int height, int parts, int n, void (*band)(void*, int, int), void* context);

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
    // Four bands a thread, of 8 rows at least.
    int parts = 4 * n;
    if (parts > height / 8) parts = height / 8;
    RunParts(height, parts, n, band, context);
}

void RunTasks(int count, void (*task)(void*, int), void* context) {
    struct Tasks {
        void (*task)(void*, int);
        void* context;
    } tasks = {task, context};
    // A band of one row is one task.
    auto one = [](void* c, int y0, int y1) {
        const Tasks* t = static_cast<const Tasks*>(c);
        for (int i = y0; i < y1; ++i) t->task(t->context, i);
    };
    int n = Wanted() < count ? Wanted() : count;
    if (n > 1) {
        const int helpers = MakeHelpers(n - 1);
        if (helpers < n - 1) n = helpers + 1;
    }
    if (n <= 1) {
        if (count > 0) one(&tasks, 0, count);
        return;
    }
    RunParts(count, count, n, one, &tasks);
}

namespace {

void RunParts(int height, int parts, int n, void (*band)(void*, int, int), void* context) {
    g_job.band = band;
    g_job.context = context;
    g_job.height = height;
    g_job.left = parts;
    // In this order, each with a barrier: a ticket of this pass is only handed
    // out once the pass is whole, and a ticket of an earlier pass never matches.
    const LONG generation = (g_job.generation + 1) & 0x7FFF;
    InterlockedExchange(&g_job.generation, generation);
    InterlockedExchange(&g_job.parts, parts);
    InterlockedExchange(&g_job.next, generation << 16);
    ReleaseSemaphore(g_go, n - 1, nullptr);
    if (!TakeBands()) WaitForSingleObject(g_done, INFINITE);
    InterlockedExchange(&g_job.parts, 0);
}

}  // namespace

}  // namespace transition_workers
