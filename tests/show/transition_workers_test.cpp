// The worker threads of the transition engine: every row band is worked once,
// and the frames do not depend on how many workers share a pass.
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "show/transition.h"
#include "show/transition_workers.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

namespace {

// Restores the number of workers when a test ends.
struct WorkerCount {
    int saved = transition_workers::Count();
    ~WorkerCount() { transition_workers::SetCount(saved); }
};

}  // namespace

TEST(TransitionWorkers, EveryRowIsWorkedOnce) {
    WorkerCount keep;
    for (int n : {1, 2, 4, 8})
        for (int height : {0, 1, 7, 15, 16, 33, 768}) {
            transition_workers::SetCount(n);
            std::vector<int> seen(height, 0);
            transition_workers::ForRowBands(height, [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y) ++seen[y];
            });
            for (int y = 0; y < height; ++y) ASSERT_EQ(1, seen[y]) << n << " workers, row " << y;
        }
}

// Tasks are not cut to bands of 8: each index runs once however few there
// are, and a pass of bands after them is still whole.
TEST(TransitionWorkers, EveryTaskRunsOnce) {
    WorkerCount keep;
    for (int n : {1, 2, 4, 8})
        for (int count : {0, 1, 2, 3, 7, 16, 33}) {
            transition_workers::SetCount(n);
            std::vector<LONG> seen((size_t)count + 1, 0);
            transition_workers::ForEachTask(count, [&](int i) { InterlockedIncrement(&seen[(size_t)i]); });
            for (int i = 0; i < count; ++i) ASSERT_EQ(1, seen[(size_t)i]) << n << " workers, task " << i;
            ASSERT_EQ(0, seen[(size_t)count]);
            std::vector<int> rows(64, 0);
            transition_workers::ForRowBands(64, [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y) ++rows[(size_t)y];
            });
            ASSERT_EQ(std::vector<int>(64, 1), rows);
        }
}

// Started tasks run while the calling thread goes on; finishing them (or a
// pass of bands begun meanwhile) returns with every task run once.
TEST(TransitionWorkers, StartedTasksRunOnceWhileTheCallerGoesOn) {
    const int saved = transition_workers::TaskCount();
    for (int n : {1, 2, 8})
        for (int count : {0, 1, 3, 16}) {
            for (bool bandsBetween : {false, true}) {
                transition_workers::SetTaskCount(n);
                std::vector<LONG> seen((size_t)count + 1, 0);
                auto task = [](void* c, int i) { InterlockedIncrement(&(*static_cast<std::vector<LONG>*>(c))[(size_t)i]); };
                transition_workers::StartTasks(count, task, &seen);
                if (bandsBetween) {
                    std::vector<int> rows(64, 0);
                    transition_workers::ForRowBands(64, [&](int y0, int y1) {
                        for (int y = y0; y < y1; ++y) ++rows[(size_t)y];
                    });
                    ASSERT_EQ(std::vector<int>(64, 1), rows);
                } else {
                    transition_workers::FinishTasks();
                }
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(1, seen[(size_t)i]) << n << " threads, task " << i << (bandsBetween ? ", bands between" : "");
                ASSERT_EQ(0, seen[(size_t)count]);
                transition_workers::FinishTasks();   // nothing left: returns at once
            }
        }
    // With helpers, the tasks run while the calling thread waits for them.
    transition_workers::SetTaskCount(2);
    volatile LONG done = 0;
    transition_workers::StartTasks(1, [](void* c, int) { InterlockedExchange(static_cast<volatile LONG*>(c), 1); },
                                   (void*)&done);
    for (const DWORD start = GetTickCount(); !done && GetTickCount() - start < 60000;)
        Sleep(1);
    EXPECT_EQ(1, done);
    transition_workers::FinishTasks();
    transition_workers::SetTaskCount(saved);
}

TEST(TransitionWorkers, CountIsKeptWithinItsRange) {
    WorkerCount keep;
    transition_workers::SetCount(0);
    EXPECT_EQ(1, transition_workers::Count());
    transition_workers::SetCount(99);
    EXPECT_EQ(transition_workers::kMaxWorkers, transition_workers::Count());
    const int tasks = transition_workers::TaskCount();
    transition_workers::SetTaskCount(0);
    EXPECT_EQ(1, transition_workers::TaskCount());
    transition_workers::SetTaskCount(99);
    EXPECT_EQ(transition_workers::kMaxWorkers, transition_workers::TaskCount());
    transition_workers::SetTaskCount(tasks);
}

// Every pattern whose pixels are worked in bands, with one worker and with
// four: the same frames at 16, 24 and 32 bits, with and without an old picture.
TEST(TransitionWorkers, OneAndFourWorkersGiveTheSameFrames) {
    WorkerCount keep;
    const int W = 160, H = 120;
    const int patterns[] = {6,   7,   9,   13,  15,  17,  22,  24,  26,  29,  32,  33,  73,
                            85,  90,  93,  95,  97,  101, 102, 103, 110, 113, 114, 116, 127,
                            128, 129, 130, 150, 152, 154, 155, 156, 157, 160, 167, 170, 207,
                            209, 214};
    for (int pattern : patterns)
        for (int bpp : {16, 24, 32})
            for (bool withOld : {true, false}) {
                Show one(W, H, bpp), four(W, H, bpp);
                for (Show* s : {&one, &four}) {
                    s->oldPicture.FillPattern(1);
                    s->newPicture.FillPattern(2);
                    s->withOld = withOld;
                    s->previousCentre = {50, 40};
                    s->thisCentre = {110, 70};
                }
                for (int k : {30, 28, 23, 16, 15, 14, 9, 2, 1}) {
                    transition_workers::SetCount(1);
                    one.StepAt(pattern, k);
                    transition_workers::SetCount(4);
                    four.StepAt(pattern, k);
                    EXPECT_EQ(W * H, one.destination.CountEqual(four.destination))
                        << pattern << " k " << k << ", " << bpp << " bits";
                }
            }
}
