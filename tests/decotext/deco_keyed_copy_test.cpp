// The keyed copy between the render's surfaces (and the keyed blit under it)
// gives what the system's transparent blit gives: the same colours
// everywhere, with the copy placed inside, across the edges of, and wholly
// outside its destination, onto surfaces of both kinds, and one after
// another of different sizes.
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "decotext/deco3dtext.h"
#include "tests/decotext/deco_fixture.h"

namespace {

const int kSrcWidth = 23;
const int kSrcHeight = 17;
const COLORREF kKey = 0x000000;

// The source: a pattern of colours where every third pixel is the key, some
// are one step off the key, and the rest vary in all three channels.
void PaintSource(WorkSurfacePair& src)
{
    for (int y = 0; y < kSrcHeight; ++y)
        for (int x = 0; x < kSrcWidth; ++x) {
            COLORREF c;
            if ((x + y) % 3 == 0)
                c = kKey;
            else if ((x * y) % 7 == 1)
                c = RGB(0, 0, 1);   // next to the key, in the blue byte
            else
                c = RGB(x * 11, y * 13, (x + y) * 5);
            SetPixel(src.dc, x, y, c);
        }
}

void PaintDestination(WorkSurfacePair& dst)
{
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x)
            SetPixel(dst.dc, x, y, RGB(200 - x, 100 + y, 50));
}

std::vector<COLORREF> Colours(const WorkSurfacePair& pair)
{
    return dtest::ReadBitmap(pair.bitmap).colours;
}

TEST(DecoKeyedCopyTest, GivesTheTransparentBlitsColours)
{
    HDC screen = GetDC(nullptr);
    WorkSurfacePair src, mine, theirs;
    ASSERT_EQ(1, src.Make(screen, kSrcWidth, kSrcHeight));
    ASSERT_EQ(1, mine.Make(screen, 40, 30));
    ASSERT_EQ(1, theirs.Make(screen, 40, 30));
    ReleaseDC(nullptr, screen);
    PaintSource(src);
    struct Case { int x, y, width, height; COLORREF key; } cases[] = {
        {0, 0, kSrcWidth, kSrcHeight, kKey},     // inside, at the corner
        {9, 6, kSrcWidth, kSrcHeight, kKey},     // inside
        {-8, -5, kSrcWidth, kSrcHeight, kKey},   // over the top-left edges
        {30, 20, kSrcWidth, kSrcHeight, kKey},   // over the bottom-right edges
        {50, 40, kSrcWidth, kSrcHeight, kKey},   // wholly outside
        {4, 4, 10, 8, kKey},                     // part of the source
        {2, 3, kSrcWidth, kSrcHeight, RGB(0, 0, 1)},   // another key
        {2, 3, kSrcWidth, kSrcHeight, 0xFF000000},     // high byte of the key ignored
    };
    for (const Case& c : cases) {
        PaintDestination(mine);
        PaintDestination(theirs);
        ASSERT_EQ(1, DecoKeyedCopy(mine, c.x, c.y, src, c.width, c.height, c.key)) << c.x;
        TransparentBlt(theirs.dc, c.x, c.y, c.width, c.height, src.dc, 0, 0, c.width, c.height,
                       c.key & 0xFFFFFF);
        const std::vector<COLORREF> a = Colours(mine), b = Colours(theirs);
        ASSERT_EQ(b.size(), a.size());
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i)
            differ += a[i] != b[i];
        EXPECT_EQ(0, differ) << c.x << "," << c.y << " key " << c.key;
    }
}

TEST(DecoKeyedCopyTest, MissingSurfacesOrNoAreaCopyNothing)
{
    HDC screen = GetDC(nullptr);
    WorkSurfacePair src, dst, empty;
    ASSERT_EQ(1, src.Make(screen, 4, 4));
    ASSERT_EQ(1, dst.Make(screen, 4, 4));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(0, DecoKeyedCopy(dst, 0, 0, empty, 4, 4, kKey));
    EXPECT_EQ(0, DecoKeyedCopy(empty, 0, 0, src, 4, 4, kKey));
    EXPECT_EQ(0, DecoKeyedCopy(dst, 0, 0, src, 0, 4, kKey));
}

}  // namespace
