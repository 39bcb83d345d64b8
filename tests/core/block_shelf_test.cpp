// Blocks a cabinet job frees are handed back for the next request of the same
// size while the job runs, and only then.
#include <gtest/gtest.h>
#include "core/block_shelf.h"
#include <windows.h>
#include <cstdint>

TEST(BlockShelf, AFreedBlockComesBackOnlyForTheSameSizeWhileAJobRuns)
{
    void* outside = ShelfAlloc(65536);
    ASSERT_NE(outside, nullptr);
    ShelfFree(outside);   // no job: straight back to the heap
    {
        BlockShelfScope job;
        void* a = ShelfAlloc(65536);
        void* b = ShelfAlloc(131072);
        ASSERT_TRUE(a && b);
        ShelfFree(a);
        ShelfFree(b);
        EXPECT_EQ(job.shelf().Kept(), 2);
        void* other = ShelfAlloc(65537);
        EXPECT_NE(other, a);
        EXPECT_EQ(job.shelf().Kept(), 2);
        EXPECT_EQ(ShelfAlloc(131072), b);
        EXPECT_EQ(ShelfAlloc(65536), a);
        EXPECT_EQ(job.shelf().Kept(), 0);
        // The blocks handed back are whole heap blocks of their size.
        EXPECT_EQ(HeapSize(GetProcessHeap(), 0, a), (SIZE_T)65536);
        ShelfFree(other);
        ShelfFree(a);
        ShelfFree(b);
        EXPECT_EQ(job.shelf().Kept(), 3);
    }
    BlockShelfScope later;
    EXPECT_EQ(later.shelf().Kept(), 0);
    void* fresh = ShelfAlloc(65536);
    ASSERT_NE(fresh, nullptr);
    ShelfFree(fresh);
}

TEST(BlockShelf, SmallBlocksAndBlocksPastAFullShelfGoBackToTheHeap)
{
    BlockShelfScope job;
    void* small = ShelfAlloc(BlockShelf::kSmallest - 1);
    ShelfFree(small);
    EXPECT_EQ(job.shelf().Kept(), 0);
    ShelfFree(nullptr);
    EXPECT_EQ(job.shelf().Kept(), 0);

    void* blocks[BlockShelf::kSlots + 2];
    for (void*& b : blocks)
        b = ShelfAlloc(BlockShelf::kSmallest);
    for (void* b : blocks)
        ShelfFree(b);
    EXPECT_EQ(job.shelf().Kept(), BlockShelf::kSlots);
    job.shelf().Release();
    EXPECT_EQ(job.shelf().Kept(), 0);
}

TEST(BlockShelf, AnInnerJobKeepsItsOwnBlocksAndTheOuterOneGoesOn)
{
    BlockShelfScope outer;
    void* a = ShelfAlloc(8192);
    {
        BlockShelfScope inner;
        ShelfFree(a);
        EXPECT_EQ(inner.shelf().Kept(), 1);
        EXPECT_EQ(outer.shelf().Kept(), 0);
    }
    void* b = ShelfAlloc(8192);
    ShelfFree(b);
    EXPECT_EQ(outer.shelf().Kept(), 1);
}

// A job's reserve gives its blocks from memory held before the job, each
// freed one back for the next request of its size, and nothing more once it
// is used up: the heap gives the rest.
TEST(BlockShelf, AReserveGivesItsBlocksAndTakesThemBackForTheirSize)
{
    BlockShelfScope job(4096);
    ASSERT_TRUE(job.ok());
    void* a = ShelfAlloc(1000);
    void* b = ShelfAlloc(48);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(0u, (uintptr_t)a % 16);
    ShelfFree(a);
    EXPECT_EQ(a, ShelfAlloc(1000));   // back for its size
    void* c = ShelfAlloc(990);         // rounded to the same size: the one freed is in use
    EXPECT_NE(a, c);
    ShelfFree(b);
    EXPECT_EQ(b, ShelfAlloc(40));      // rounded to the same size
    void* large = ShelfAlloc(8192);    // past the reserve: from the heap
    ASSERT_NE(nullptr, large);
    EXPECT_NE((SIZE_T)-1, HeapSize(GetProcessHeap(), 0, large));
    for (void* p : {a, b, c, large})
        ShelfFree(p);
    EXPECT_EQ(1, job.shelf().Kept());   // the heap's block kept as before
}
