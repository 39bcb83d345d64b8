// The default printer asked for on a thread of its own while the main window
// is made, its answer taken before the window shows.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "editor/default_printer.h"

namespace {

// An ask that says where it ran, waits for the test's word when told to and
// answers with a block of its own (or with no printer).
struct FakeAsk {
    static HANDLE entered, go;
    static DWORD thread;
    static int asks;
    static bool noPrinter;
    static void Reset()
    {
        entered = go = nullptr;
        thread = 0;
        asks = 0;
        noPrinter = false;
    }
    static bool Ask(PRINTDLGA& block)
    {
        ++asks;
        thread = GetCurrentThreadId();
        if (entered)
            SetEvent(entered);
        if (go)
            WaitForSingleObject(go, 10000);
        std::memset(&block, 0, sizeof(block));
        block.lStructSize = sizeof(block);
        if (noPrinter)
            return false;
        block.hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
        block.hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
        block.nCopies = 7;   // marks the block as this ask filled it
        return true;
    }
};
HANDLE FakeAsk::entered = nullptr;
HANDLE FakeAsk::go = nullptr;
DWORD FakeAsk::thread = 0;
int FakeAsk::asks = 0;
bool FakeAsk::noPrinter = false;

void FreeHandles(PRINTDLGA& block)
{
    if (block.hDevMode)
        GlobalFree(block.hDevMode);
    if (block.hDevNames)
        GlobalFree(block.hDevNames);
    block.hDevMode = block.hDevNames = nullptr;
}

TEST(DefaultPrinterQuery, StartedItAsksOnAThreadOfItsOwnWhileTheCallerGoesOn)
{
    FakeAsk::Reset();
    FakeAsk::entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    FakeAsk::go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        DefaultPrinterQuery query(&FakeAsk::Ask);
        query.Start();
        query.Start();   // already asking: no second ask
        // Start came back while the ask is still waiting for the word.
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(FakeAsk::entered, 60000));
        EXPECT_NE(GetCurrentThreadId(), FakeAsk::thread);
        SetEvent(FakeAsk::go);
        PRINTDLGA block = {};
        ASSERT_TRUE(query.Take(block));
        EXPECT_EQ(1, FakeAsk::asks);
        EXPECT_TRUE(block.hDevMode);
        EXPECT_TRUE(block.hDevNames);
        EXPECT_EQ(7, block.nCopies);
        FreeHandles(block);
        // Once taken, the next answer is asked for anew, here when not started.
        ASSERT_TRUE(query.Take(block));
        EXPECT_EQ(2, FakeAsk::asks);
        EXPECT_EQ(GetCurrentThreadId(), FakeAsk::thread);
        FreeHandles(block);
    }
    CloseHandle(FakeAsk::entered);
    CloseHandle(FakeAsk::go);
    FakeAsk::Reset();
}

TEST(DefaultPrinterQuery, NoPrinterLeavesTheCallersBlockAsItWas)
{
    for (bool started : {true, false}) {
        SCOPED_TRACE(started ? "started" : "asked when taken");
        FakeAsk::Reset();
        FakeAsk::noPrinter = true;
        DefaultPrinterQuery query(&FakeAsk::Ask);
        if (started)
            query.Start();
        PRINTDLGA block = {};
        block.nCopies = 3;
        EXPECT_FALSE(query.Take(block));
        EXPECT_EQ(1, FakeAsk::asks);
        EXPECT_EQ(3, block.nCopies);
        EXPECT_EQ(nullptr, block.hDevMode);
        EXPECT_EQ(nullptr, block.hDevNames);
    }
    FakeAsk::Reset();
}

}  // namespace
