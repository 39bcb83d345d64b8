// The filters' kept work buffers: a block given back serves the next call of
// the same thread, arrays asked zero-filled are zero-filled even over a used
// block, and requests that cannot be met fail instead of throwing.
#include <gtest/gtest.h>
#include <cstdint>
#include <thread>
#include "filters/filter_scratch.h"

namespace {

// Runs `body` on a thread of its own: its kept blocks start empty, whatever
// the tests that ran before on the test program's thread gave back.
template <class Body>
void OnAFreshThread(Body body)
{
    std::thread thread(body);
    thread.join();
}

TEST(FilterScratchTest, GivenBackBlockServesTheNextArrayAndIsZeroedOnRequest)
{
    OnAFreshThread([] {
        const int* first = nullptr;
        {
            filterscratch::Array<int> a;
            ASSERT_TRUE(a.Make(50000));
            for (size_t i = 0; i < a.size(); ++i)
                ASSERT_EQ(0, a[i]);
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = 7;
            first = a.data();
        }
        filterscratch::Array<int> b;
        ASSERT_TRUE(b.Make(49000));   // a little smaller: the same block fits
        EXPECT_EQ(first, b.data());
        int nonZero = 0;
        for (size_t i = 0; i < b.size(); ++i)
            nonZero += b[i] != 0;
        EXPECT_EQ(0, nonZero);
    });
}

TEST(FilterScratchTest, SmallestFittingBlockIsTakenAndLargerRequestsGetNewOnes)
{
    OnAFreshThread([] {
        const uint8_t* small = nullptr;
        const uint8_t* large = nullptr;
        {
            filterscratch::Array<uint8_t> a, b;
            ASSERT_TRUE(a.Make(100000, false));
            ASSERT_TRUE(b.Make(400000, false));
            small = a.data();
            large = b.data();
        }
        filterscratch::Array<uint8_t> c, d, e;
        ASSERT_TRUE(c.Make(90000, false));
        EXPECT_EQ(small, c.data());
        ASSERT_TRUE(d.Make(90000, false));
        EXPECT_EQ(large, d.data());
        ASSERT_TRUE(e.Make(90000, false));   // none left: a new block
        EXPECT_NE(small, e.data());
        EXPECT_NE(large, e.data());
    });
}

TEST(FilterScratchTest, ImpossibleSizesFailAndLeaveTheArrayEmpty)
{
    filterscratch::Array<uint32_t> a;
    EXPECT_FALSE(a.Make(0));
    EXPECT_FALSE(a.Make(static_cast<size_t>(-1) / 2));
    EXPECT_EQ(nullptr, a.data());
    EXPECT_EQ(0u, a.size());
    ASSERT_TRUE(a.Make(16));
    EXPECT_FALSE(a.Make(static_cast<size_t>(-1) / 2));
    EXPECT_EQ(nullptr, a.data());
}

TEST(FilterScratchTest, ManyBlocksGivenBackAtOnceAreAllReleasedOrKept)
{
    // More arrays alive than blocks are kept, and some larger than the kept
    // total: giving them back must neither leak into use nor fail.
    for (int round = 0; round < 3; ++round) {
        filterscratch::Array<uint8_t> arrays[20];
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(arrays[i].Make(static_cast<size_t>(i + 1) * 8192, false));
        filterscratch::Array<uint8_t> huge;
        ASSERT_TRUE(huge.Make(size_t(120) << 20, false));
        huge[0] = 1;
        huge[huge.size() - 1] = 2;
    }
    // Another thread has blocks of its own.
    const uint8_t* mine = nullptr;
    {
        filterscratch::Array<uint8_t> a;
        ASSERT_TRUE(a.Make(70000, false));
        mine = a.data();
    }
    const uint8_t* theirs = nullptr;
    std::thread other([&] {
        filterscratch::Array<uint8_t> a;
        if (a.Make(70000, false))
            theirs = a.data();
    });
    other.join();
    EXPECT_NE(nullptr, theirs);
    EXPECT_NE(mine, theirs);
}

}   // namespace
