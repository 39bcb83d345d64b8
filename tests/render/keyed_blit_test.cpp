// The keyed blit onto slide surfaces (DIB sections of 32 and 16 bits) gives
// the transparent blit's colours, for areas that grow from one copy to the
// next and areas across the surface's edges.
#include <gtest/gtest.h>
#include <windows.h>
#include "render/keyed_blit.h"
#include "tests/render/render_support.h"

namespace {

void Paint(rtest::Surface& s, int seed)
{
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const COLORREF c = (x * 3 + y + seed) % 4 == 0 ? RGB(255, 255, 255)
                                                            : RGB((x * 7 + seed) & 0xFF, (y * 5) & 0xFF, (x ^ y) & 0xFF);
            SetPixel(s.dc(), x, y, c);
        }
}

TEST(KeyedBlitTest, MatchesTheTransparentBlitOnSlideSurfaces)
{
    struct Case { int bpp; int srcWidth, srcHeight; int x, y; } cases[] = {
        {32, 12, 9, 3, 4},
        {32, 40, 30, 10, 5},     // larger than the one before
        {32, 40, 30, -15, 50},   // across the left and bottom edges
        {32, 8, 6, 70, 2},       // smaller again, across the right edge
        {16, 20, 14, 5, 5},      // a depth the system's call handles
    };
    for (const Case& c : cases) {
        rtest::Surface src(c.bpp, c.srcWidth, c.srcHeight);
        rtest::Surface mine(c.bpp, 75, 60), theirs(c.bpp, 75, 60);
        Paint(src, c.x);
        Paint(mine, 1);
        Paint(theirs, 1);
        ASSERT_EQ(1, KeyedBlit(mine.dc(), c.x, c.y, c.srcWidth, c.srcHeight, src.dc(),
                               RGB(255, 255, 255)));
        TransparentBlt(theirs.dc(), c.x, c.y, c.srcWidth, c.srcHeight, src.dc(), 0, 0, c.srcWidth,
                       c.srcHeight, RGB(255, 255, 255));
        GdiFlush();
        EXPECT_TRUE(mine.Bytes() == theirs.Bytes()) << c.bpp << " " << c.x << "," << c.y;
    }
}

// An area larger than its source is not read from memory: what lies past the
// source would be whatever the kept area held from an earlier copy. It gives
// what the system's transparent blit gives.
TEST(KeyedBlitTest, AnAreaLargerThanItsSourceGivesTheTransparentBlit)
{
    {
        // An earlier, larger copy leaves its pixels in the kept areas.
        rtest::Surface big(32, 60, 50, RGB(200, 0, 0));
        rtest::Surface dst(32, 75, 60);
        ASSERT_EQ(1, KeyedBlit(dst.dc(), 0, 0, 60, 50, big.dc(), RGB(255, 255, 255)));
    }
    struct Case { int srcWidth, srcHeight, width, height; } cases[] = {
        {10, 8, 30, 20},   // larger both ways
        {10, 8, 10, 20},   // taller only
        {10, 8, 30, 8},    // wider only
    };
    for (const Case& c : cases) {
        rtest::Surface src(32, c.srcWidth, c.srcHeight);
        Paint(src, 3);
        rtest::Surface mine(32, 75, 60), theirs(32, 75, 60);
        Paint(mine, 1);
        Paint(theirs, 1);
        const int done = KeyedBlit(mine.dc(), 5, 5, c.width, c.height, src.dc(), RGB(255, 255, 255));
        const BOOL system = TransparentBlt(theirs.dc(), 5, 5, c.width, c.height, src.dc(), 0, 0, c.width,
                                           c.height, RGB(255, 255, 255));
        GdiFlush();
        EXPECT_EQ(system ? 1 : 0, done) << c.width << "x" << c.height;
        EXPECT_TRUE(mine.Bytes() == theirs.Bytes()) << c.width << "x" << c.height;
        EXPECT_EQ(0, mine.Count(mine.Stored(RGB(200, 0, 0)))) << c.width << "x" << c.height;
    }
}

TEST(KeyedBlitTest, NothingToCopyFromIsRefused)
{
    rtest::Surface dst(32, 10, 10);
    EXPECT_EQ(0, KeyedBlit(dst.dc(), 0, 0, 5, 5, nullptr, 0));
    EXPECT_EQ(0, KeyedBlit(nullptr, 0, 0, 5, 5, dst.dc(), 0));
    EXPECT_EQ(0, KeyedBlit(dst.dc(), 0, 0, 0, 5, dst.dc(), 0));
}

}  // namespace

namespace {

// The kept areas grow with the copies; each one outgrown is deleted with its
// DC, and the copy leaves the bitmaps of both surfaces selected.
TEST(KeyedBlitTest, OutgrownAreasAreDeleted)
{
    rtest::Surface src(32, 400, 300), dst(32, 420, 320);
    const HGDIOBJ srcBitmap = GetCurrentObject(src.dc(), OBJ_BITMAP);
    const HGDIOBJ dstBitmap = GetCurrentObject(dst.dc(), OBJ_BITMAP);
    ASSERT_EQ(1, KeyedBlit(dst.dc(), 0, 0, 150, 100, src.dc(), 0));
    const int slots = rtest::FreeGdiSlots();
    for (int width : {250, 330, 400})
        ASSERT_EQ(1, KeyedBlit(dst.dc(), 5, 5, width, width * 3 / 4, src.dc(), 0)) << width;
    EXPECT_EQ(slots, rtest::FreeGdiSlots());
    EXPECT_EQ(srcBitmap, GetCurrentObject(src.dc(), OBJ_BITMAP));
    EXPECT_EQ(dstBitmap, GetCurrentObject(dst.dc(), OBJ_BITMAP));
}

}  // namespace
