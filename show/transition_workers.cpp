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
    const int n = Processors();
    return n > 4 ? 4 : n;
}

int& Wanted() {
    static int wanted = DefaultCount();
    return wanted;
}

int& WantedForTasks() {
    static int wanted = Processors();
    return wanted;
}

int Clamped(int count) { return count < 1 ? 1 : (count > kMaxWorkers ? kMaxWorkers : count); }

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

// Opens a pass of `parts` bands over `height` rows and wakes n - 1 helpers
// (running) for it; EndParts has the calling thread take what is left and
// returns when the pass is done.
void BeginParts(int height, int parts, int n, void (*band)(void*, int, int), void* context);
void EndParts();

// Runs one pass on n threads (n - 1 helpers running).
void RunParts(int height, int parts, int n, void (*band)(void*, int, int), void* context) {
    BeginParts(height, parts, n, band, context);
    EndParts();
}

// The tasks of RunTasks and StartTasks, each index a band of one row.
struct Tasks {
    void (*task)(void*, int) = nullptr;
    void* context = nullptr;
};

void OneTaskARow(void* c, int y0, int y1) {
    const Tasks* t = static_cast<const Tasks*>(c);
    for (int i = y0; i < y1; ++i) t->task(t->context, i);
}

Tasks g_started;           // the tasks of StartTasks until FinishTasks
bool g_tasksOpen = false;  // StartTasks opened a pass that FinishTasks ends

}  // namespace

int Count() { return Wanted(); }

void SetCount(int count) { Wanted() = Clamped(count); }

int TaskCount() { return WantedForTasks(); }

void SetTaskCount(int count) { WantedForTasks() = Clamped(count); }

void Start() { MakeHelpers(Wanted() - 1); }

void RunBands(int height, void (*band)(void*, int, int), void* context) {
    FinishTasks();   // one pass at a time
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
    FinishTasks();   // one pass at a time
    Tasks tasks;
    tasks.task = task;
    tasks.context = context;
    int n = Wanted() < count ? Wanted() : count;
    if (n > 1) {
        const int helpers = MakeHelpers(n - 1);
        if (helpers < n - 1) n = helpers + 1;
    }
    if (n <= 1) {
        if (count > 0) OneTaskARow(&tasks, 0, count);
        return;
    }
    RunParts(count, count, n, OneTaskARow, &tasks);
}

int Processors() {
    const unsigned n = std::thread::hardware_concurrency();
    return n < 1 ? 1 : (n > (unsigned)kMaxWorkers ? kMaxWorkers : (int)n);
}

void StartTasks(int count, void (*task)(void*, int), void* context) {
    FinishTasks();
    if (count <= 0) return;
    g_started.task = task;
    g_started.context = context;
    int helpers = WantedForTasks() - 1;
    if (helpers > count) helpers = count;
    if (helpers > 0) {
        const int running = MakeHelpers(helpers);
        if (running < helpers) helpers = running;
    }
    // With no helper the pass is opened all the same: the calling thread
    // works it whole in FinishTasks.
    BeginParts(count, count, helpers + 1, OneTaskARow, &g_started);
    g_tasksOpen = true;
}

void FinishTasks() {
    if (!g_tasksOpen) return;
    EndParts();
    g_tasksOpen = false;
}

namespace {

void BeginParts(int height, int parts, int n, void (*band)(void*, int, int), void* context) {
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
    if (n > 1) ReleaseSemaphore(g_go, n - 1, nullptr);
}

void EndParts() {
    if (!TakeBands()) WaitForSingleObject(g_done, INFINITE);
    InterlockedExchange(&g_job.parts, 0);
}

}  // namespace

}  // namespace transition_workers
