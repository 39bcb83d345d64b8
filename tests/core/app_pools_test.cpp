// The application object's pools: allocation, release of pictures and
// texts, and what is left when memory runs out.
#include <gtest/gtest.h>
#include <ole2.h>
#include <olectl.h>
#include <cstring>
#include "core/document_context.h"
#include "core/doc_buffers.h"
#include "core/reset_document.h"
#include "tests/core/app_test_support.h"

namespace {

// A picture object whose remaining references the test can count.
IPicture* MakePicture()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    // The picture is made owning its bitmap, so the bitmap goes when the last reference is
    // released; it starts with one reference.
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(&picture));
    return picture;
}

// g_allocations counts calls to CountingAllocate; the call whose index equals g_failAt returns
// null, and -1 never matches.
int g_allocations = 0;
int g_failAt = -1;
void* CountingAllocate(size_t bytes)
{
    if (g_allocations++ == g_failAt)
        return nullptr;
    // Committed pages from VirtualAlloc read as zero.
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}
void CountingFree(void* p) { VirtualFree(p, 0, MEM_RELEASE); }

// A block whose last byte is followed by a page that cannot be touched.
void* GuardedAllocate(size_t bytes)
{
    // The block is placed at the end of its committed pages, with one more reserved page left
    // no-access after them: for 5000 bytes, two pages are committed, three reserved, and the block
    // starts 3192 bytes in.
    const size_t page = 4096, pages = (bytes + page - 1) / page;
    char* base = static_cast<char*>(VirtualAlloc(nullptr, (pages + 1) * page, MEM_RESERVE, PAGE_NOACCESS));
    if (!base || !VirtualAlloc(base, pages * page, MEM_COMMIT, PAGE_READWRITE))
        return nullptr;
    return base + pages * page - bytes;
}
void GuardedFree(void* p)
{
    MEMORY_BASIC_INFORMATION m = {};
    // VirtualQuery gives the start of the whole reservation, which is released in one piece, guard
    // page included.
    if (p && VirtualQuery(p, &m, sizeof m))
        VirtualFree(m.AllocationBase, 0, MEM_RELEASE);
}

class PoolsTest : public ::testing::Test {
protected:
    // Every test begins with pools made by the default allocator; the recorder and sandbox members
    // keep message boxes and profile writes inside the test.
    void SetUp() override
    {
        OleInitialize(nullptr);
        ASSERT_EQ(1, Doc().AllocatePools());
    }
    void TearDown() override
    {
        // Pictures and texts are let go while the pools still hold their pointers; then the
        // default allocator is restored and the header cleared for the next test.
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().FreePools();
        SetPoolAllocator(nullptr, nullptr);
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        OleUninitialize();
    }
    apptest::MessageRecorder messages;
    apptest::ProfileSandbox profile;
};

// Each pool is given a block that ends on an inaccessible page: every slot
// of every pool, up to the last byte of the last one, lies inside the block.
TEST_F(PoolsTest, EverySlotOfEveryPoolLiesInsideItsBlock)
{
    Doc().FreePools();
    // Pools are remade through the guarded allocator, so a pool smaller than its slots times its
    // record size would put its last byte on the no-access page.
    SetPoolAllocator(&GuardedAllocate, &GuardedFree);
    ASSERT_EQ(1, Doc().AllocatePools());
    struct Pool {
        const char* what;
        const void* first;
        size_t bytes;   // slots x record size
    };
    const Pool pools[] = {
        {"objects", Doc().objects, sizeof(ObjectRecord) * kObjectPoolSlots},
        {"object runtimes", Doc().objectRuntimes, sizeof(Doc().objectRuntimes[0]) * kObjectRuntimeSlots},
        {"tables", Doc().tables, sizeof(TableRecord) * kTablePoolSlots},
        {"table runtimes", Doc().tableRuntimes, sizeof(Doc().tableRuntimes[0]) * kTableRuntimeSlots},
        {"plus objects", Doc().plusObjects, sizeof(PlusObjectRecord) * kPlusPoolSlots},
    };
    for (const Pool& p : pools) {
        ASSERT_NE(p.first, nullptr) << p.what;
        // The last byte of the last slot must sit on committed read-write memory and read zero.
        const char* last = static_cast<const char*>(p.first) + p.bytes - 1;
        MEMORY_BASIC_INFORMATION m = {};
        ASSERT_NE(0u, VirtualQuery(last, &m, sizeof m)) << p.what;
        EXPECT_EQ(static_cast<DWORD>(MEM_COMMIT), m.State) << p.what;
        EXPECT_EQ(static_cast<DWORD>(PAGE_READWRITE), m.Protect) << p.what;
        EXPECT_EQ(0, *last) << p.what;
    }
    // Default allocator back for TearDown.
    Doc().FreePools();
    SetPoolAllocator(nullptr, nullptr);
    ASSERT_EQ(1, Doc().AllocatePools());
}

TEST_F(PoolsTest, PoolsHaveTheirSlotsAndAreZeroFilled)
{
    ASSERT_TRUE(Doc().PoolsReady());
    // The last slot of every pool is there and empty.
    const ObjectRecord& last = Doc().objects[kObjectPoolSlots - 1];
    EXPECT_EQ(nullptr, last.text);
    EXPECT_EQ(nullptr, last.link);
    EXPECT_EQ(nullptr, last.picture);
    EXPECT_EQ(0, Doc().objectRuntimes[kObjectRuntimeSlots - 1].selected);
    // Cell [19][19] being addressable needs tables of at least 20 by 20 cells.
    EXPECT_EQ(0, Doc().tables[kTablePoolSlots - 1].cells[19][19].fontBold);
    EXPECT_EQ(0, Doc().tableRuntimes[kTableRuntimeSlots - 1].selected);
    EXPECT_EQ(0, Doc().plusObjects[kPlusPoolSlots - 1].palette[6]);
}

TEST_F(PoolsTest, RemakingThePoolsGivesEmptyPools)
{
    Doc().objects[5].slideIndex = 7;
    Doc().tables[3].rowCount = 4;
    // Allocating again while pools exist gives zeroed pools, without any message box.
    ASSERT_EQ(1, Doc().AllocatePools());
    EXPECT_EQ(0, Doc().objects[5].slideIndex);
    EXPECT_EQ(0, Doc().tables[3].rowCount);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PoolsTest, FreeTextsFreesEverySlotAndNullsTheCells)
{
    for (int i : {0, 17, kObjectPoolSlots - 1}) {
        Doc().objects[i].text = NewTextBuffer(8);
        Doc().objects[i].link = NewTextBuffer(8);
    }
    Doc().header.objectCount = 1;   // slots beyond the count are freed too
    Doc().FreeTexts();
    for (int i : {0, 17, kObjectPoolSlots - 1}) {
        EXPECT_EQ(nullptr, Doc().objects[i].text) << i;
        EXPECT_EQ(nullptr, Doc().objects[i].link) << i;
    }
}

TEST_F(PoolsTest, ReleasePicturesReleasesEachPictureOnceAndTheInterlude)
{
    IPicture* a = MakePicture();
    IPicture* b = MakePicture();
    IPicture* interlude = MakePicture();
    ASSERT_TRUE(a && b && interlude);
    // Each picture now has two references: one for the test, one handed to the document.
    a->AddRef();
    b->AddRef();
    interlude->AddRef();
    Doc().objects[0].picture = a;
    Doc().objects[2].picture = b;
    // Slot 1 has no picture; ReleasePictures must step over it.
    Doc().header.objectCount = 3;
    Doc().header.interludePicture = interlude;
    Doc().ReleasePictures();
    EXPECT_EQ(nullptr, Doc().objects[0].picture);
    EXPECT_EQ(nullptr, Doc().objects[2].picture);
    EXPECT_EQ(nullptr, Doc().header.interludePicture);
    // Only the test's own reference is left.
    EXPECT_EQ(0u, a->Release());
    EXPECT_EQ(0u, b->Release());
    EXPECT_EQ(0u, interlude->Release());
}

// A failed allocation leaves no pool behind that could be used half-made
// or dangling, whichever pool it was.
TEST_F(PoolsTest, FailedAllocationLeavesNoPoolAndReportsOnce)
{
    // failAt 0 to 4 makes each of the first five allocator calls fail in turn, after pools and
    // counts were made valid, so a failure in any position is covered.
    for (int failAt = 0; failAt < 5; ++failAt) {
        Doc().FreePools();
        SetPoolAllocator(&CountingAllocate, &CountingFree);
        ASSERT_EQ(1, Doc().AllocatePools());
        Doc().header.objectCount = 3;
        Doc().header.tableCount = 2;
        Doc().header.plusObjectCount = 1;
        messages.Clear();
        // Counting restarts here so that failAt indexes the calls of the next AllocatePools alone.
        g_allocations = 0;
        g_failAt = failAt;
        EXPECT_EQ(0, Doc().AllocatePools()) << failAt;
        EXPECT_FALSE(Doc().PoolsReady());
        EXPECT_EQ(nullptr, Doc().objects);
        EXPECT_EQ(nullptr, Doc().objectRuntimes);
        EXPECT_EQ(nullptr, Doc().tables);
        EXPECT_EQ(nullptr, Doc().tableRuntimes);
        EXPECT_EQ(nullptr, Doc().plusObjects);
        EXPECT_EQ(0, Doc().header.objectCount);
        EXPECT_EQ(0, Doc().header.tableCount);
        EXPECT_EQ(0, Doc().header.plusObjectCount);
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ("メモリの確保に失敗しました", messages.Messages()[0].text);
        // Only the icon bits of the flags are compared, so other button or style bits may vary.
        EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), messages.Messages()[0].flags & MB_ICONMASK);
        // Releasing and freeing with no pools is harmless.
        Doc().ReleasePictures();
        Doc().FreeTexts();
        g_failAt = -1;
        SetPoolAllocator(&CountingAllocate, &CountingFree);
    }
    Doc().FreePools();
    SetPoolAllocator(nullptr, nullptr);
    ASSERT_EQ(1, Doc().AllocatePools());
}

TEST_F(PoolsTest, NewDocumentReportsWhenThePoolsCannotBeRemade)
{
    Doc().header.objectCount = 2;
    Doc().FreePools();
    g_allocations = 0;
    // The second allocator call fails, after the first has succeeded.
    g_failAt = 1;
    SetPoolAllocator(&CountingAllocate, &CountingFree);
    // ResetDocument reports the failure with 0 and leaves the counts cleared and no pools.
    EXPECT_EQ(0, ResetDocument());
    EXPECT_FALSE(Doc().PoolsReady());
    EXPECT_EQ(0, Doc().header.objectCount);
    // The next new document makes them again.
    g_failAt = -1;
    // g_allocations keeps counting, but with g_failAt at -1 no call fails.
    EXPECT_EQ(1, ResetDocument());
    EXPECT_TRUE(Doc().PoolsReady());
    Doc().FreePools();
}

TEST_F(PoolsTest, NewDocumentReleasesTheInterludeEvenWithoutObjects)
{
    IPicture* interlude = MakePicture();
    ASSERT_TRUE(interlude);
    interlude->AddRef();
    Doc().header.objectCount = 0;
    Doc().header.interludePicture = interlude;
    // With no objects there is nothing else to free, yet the interlude picture is still released.
    ASSERT_EQ(1, ResetDocument());
    EXPECT_EQ(nullptr, Doc().header.interludePicture);
    EXPECT_EQ(0u, interlude->Release());
}

TEST_F(PoolsTest, NewDocumentWithObjectsFreesTheirBuffersAndRemakesThePools)
{
    Doc().objects[0].text = NewTextBuffer(4);
    Doc().objects[1].slideIndex = 3;
    Doc().header.objectCount = 2;
    ASSERT_EQ(1, ResetDocument());
    EXPECT_EQ(nullptr, Doc().objects[0].text);
    EXPECT_EQ(0, Doc().objects[1].slideIndex);
    EXPECT_EQ(0, Doc().header.objectCount);
    // A new document starts with one slide.
    EXPECT_EQ(1, Doc().header.slideCount);
}

}  // namespace
