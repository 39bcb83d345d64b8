// A work surface taking over a loaded bitmap: the pair holds it selected in
// a DC of its own at its size, and releasing the pair deletes it.
#include <gtest/gtest.h>
#include "render/work_surface.h"

namespace {

TEST(WorkSurfaceAdopt, HoldsTheBitmapAtItsSizeAndDeletesItOnRelease)
{
    HBITMAP bitmap = CreateBitmap(7, 5, 1, 32, nullptr);
    ASSERT_TRUE(bitmap);
    WorkSurfacePair pair;
    ASSERT_EQ(1, pair.Adopt(bitmap, nullptr));
    EXPECT_TRUE(pair.Ready());
    EXPECT_EQ(bitmap, pair.bitmap);
    EXPECT_EQ(7, pair.width);
    EXPECT_EQ(5, pair.height);
    EXPECT_EQ(bitmap, GetCurrentObject(pair.dc, OBJ_BITMAP));
    // Drawing reaches the bitmap through the pair's DC.
    SetPixel(pair.dc, 3, 2, RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), GetPixel(pair.dc, 3, 2));
    pair.Release();
    EXPECT_EQ(0u, GetObjectType(bitmap));
    EXPECT_FALSE(pair.Ready());
}

TEST(WorkSurfaceAdopt, NoBitmapLeavesThePairEmpty)
{
    WorkSurfacePair pair;
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(1, pair.Make(screen, 4, 4));
    ReleaseDC(nullptr, screen);
    HBITMAP before = pair.bitmap;
    EXPECT_EQ(0, pair.Adopt(nullptr, nullptr));
    EXPECT_FALSE(pair.Ready());
    EXPECT_EQ(0, pair.width);
    EXPECT_EQ(0u, GetObjectType(before));
}

}  // namespace
