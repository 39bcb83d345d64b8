// Work surfaces and the nearest-neighbour rotation of pair 1.
#include <gtest/gtest.h>
#include "render/nodesub.h"
#include "tests/render/render_support.h"

using rtest::Surface;

namespace {

// This is the colour RotateSurface gives the pixels that no source pixel reaches, as
// UnreachedPixelsCarryTheBackground checks.
const int kKey = 0xFFF7FF;

// Pair 1 of the engine made from the target and painted from a source.
void LoadPair1(CNodeSub& engine, Surface& target, Surface& source)
{
    // Pair 1 is sized to the source, then the source is copied into its DC as the picture to turn.
    ASSERT_EQ(1, CNodeSub::CreateWorkPair1(engine.workPairs, target.dc(), source.width(), source.height()));
    BitBlt(engine.workPairs[0].dc, 0, 0, source.width(), source.height(), source.dc(), 0, 0, SRCCOPY);
}

COLORREF Pair1At(CNodeSub& engine, int x, int y)
{
    GdiFlush();
    return GetPixel(engine.workPairs[0].dc, x, y);
}

}  // namespace

TEST(WorkSurfaces, PairsAreMadeAtTheAskedSizeAndRefuseNoArea)
{
    Surface target(32, 8, 8);
    CNodeSub engine;
    // workPairs[0] to [3] hold pairs 1 to 4, and pairs 3 and 4 are made together.
    EXPECT_EQ(1, CNodeSub::CreateWorkPair1(engine.workPairs, target.dc(), 30, 20));
    EXPECT_EQ(1, CNodeSub::CreateWorkPair2(engine.workPairs, target.dc(), 7, 9));
    EXPECT_EQ(1, CNodeSub::CreateWorkPairs34(engine.workPairs, target.dc(), 5, 6));
    BITMAP info;
    GetObject(engine.workPairs[0].bitmap, sizeof(info), &info);
    EXPECT_EQ(30, info.bmWidth);
    EXPECT_EQ(20, info.bmHeight);
    EXPECT_EQ(32, info.bmBitsPixel);
    GetObject(engine.workPairs[1].bitmap, sizeof(info), &info);
    EXPECT_EQ(7, info.bmWidth);
    GetObject(engine.workPairs[3].bitmap, sizeof(info), &info);
    EXPECT_EQ(6, info.bmHeight);
    // Each pair's bitmap is the one selected into that pair's DC.
    EXPECT_EQ(static_cast<HGDIOBJ>(engine.workPairs[2].bitmap),
              GetCurrentObject(engine.workPairs[2].dc, OBJ_BITMAP));
    // A zero width is refused and leaves pair 1 not Ready.
    EXPECT_EQ(0, CNodeSub::CreateWorkPair1(engine.workPairs, target.dc(), 0, 10));
    EXPECT_FALSE(engine.workPairs[0].Ready());
    EXPECT_EQ(0, CNodeSub::CreateWorkPairs34(engine.workPairs, target.dc(), 10, -1));
}

TEST(WorkSurfaces, RemakingPairsHoldsNoMoreGdiObjects)
{
    Surface target(32, 8, 8);
    CNodeSub engine;
    CNodeSub::CreateWorkPair1(engine.workPairs, target.dc(), 10, 10);
    // The baseline is taken with pair 1 already made, so the loop measures only what remaking
    // adds.
    const int before = rtest::FreeGdiSlots();
    for (int i = 0; i < 300; ++i) {
        CNodeSub::CreateWorkPair1(engine.workPairs, target.dc(), 10 + i % 7, 10);
        CNodeSub::CreateWorkPair2(engine.workPairs, target.dc(), 10, 10 + i % 5);
        CNodeSub::CreateWorkPairs34(engine.workPairs, target.dc(), 3, 3);
        CNodeSub::CreateWorkPair1(engine.workPairs, target.dc(), 0, 0);
    }
    // Pair 1 was last left empty; pairs 2-4 hold 3 bitmaps and 3 DCs more.
    EXPECT_EQ(before - 6 + 2, rtest::FreeGdiSlots() + 0) << "only the pairs themselves";
}

TEST(RotateSurface, QuarterTurnOfAHundredByFiftyPicture)
{
    // The rotation must give the same pixels at 16, 24 and 32 bits.
    for (int bpp : {16, 24, 32}) {
        Surface target(bpp, 4, 4);
        Surface picture(bpp, 100, 50, RGB(0, 0, 200));
        // Markers at three corners and one edge show where each part of the picture lands after
        // the turn.
        SetPixelV(picture.dc(), 0, 0, RGB(255, 0, 0));
        SetPixelV(picture.dc(), 98, 0, RGB(0, 255, 0));
        SetPixelV(picture.dc(), 0, 25, RGB(255, 255, 0));
        CNodeSub engine;
        LoadPair1(engine, target, picture);
        POINT corners[4] = {{0, 0}, {99, 0}, {99, 49}, {0, 49}};
        POINT offset;
        int w = 0, h = 0;
        // Corners are given as top-left, top-right, bottom-right, bottom-left, and they come back
        // turned and moved by `offset`.
        ASSERT_EQ(1, CNodeSub::RotateSurface(engine.workPairs, target.dc(), 100, 50, w, h, corners,
                                             offset, kKey, 1.5707963));
        // A quarter turn swaps the sizes, so 100 by 50 becomes 50 by 100.
        EXPECT_EQ(50, w) << bpp;
        EXPECT_EQ(100, h) << bpp;
        // sin a is just below 1: 99 sin a truncates to 98.
        EXPECT_EQ(0, offset.x);
        EXPECT_EQ(98, offset.y);
        EXPECT_EQ(0, corners[1].x);
        EXPECT_EQ(-98, corners[1].y);
        EXPECT_EQ(49, corners[2].x);
        EXPECT_EQ(-98, corners[2].y);
        EXPECT_EQ(48, corners[3].x);
        EXPECT_EQ(0, corners[3].y);
        BITMAP info;
        GetObject(engine.workPairs[0].bitmap, sizeof(info), &info);
        EXPECT_EQ(50, info.bmWidth);
        EXPECT_EQ(100, info.bmHeight);
        // Destination (X, Y) reads source (trunc(0.5 - s (Y - 98)), trunc(0.5 + s X)):
        // (0, 0) reads (98, 0), (0, 98) reads (0, 0), (25, 98) and (25, 99) read (0, 25).
        EXPECT_EQ(picture.Stored(RGB(0, 255, 0)), Pair1At(engine, 0, 0)) << bpp;
        EXPECT_EQ(picture.Stored(RGB(255, 0, 0)), Pair1At(engine, 0, 98)) << bpp;
        EXPECT_EQ(picture.Stored(RGB(255, 255, 0)), Pair1At(engine, 25, 98)) << bpp;
        EXPECT_EQ(picture.Stored(RGB(255, 255, 0)), Pair1At(engine, 25, 99)) << bpp;
        EXPECT_EQ(picture.Stored(RGB(0, 0, 200)), Pair1At(engine, 25, 50)) << bpp;
        EXPECT_EQ(0, rtest::CountIn(engine.workPairs[0].dc, 50, 100, picture.Stored(kKey)))
            << "every pixel of a quarter turn is reached";
    }
}

TEST(RotateSurface, NoTurnGivesThePictureBack)
{
    for (int bpp : {16, 24, 32}) {
        Surface target(bpp, 4, 4);
        Surface picture(bpp, 33, 17, RGB(10, 200, 30));   // odd width: row padding differs
        for (int i = 0; i < 17; ++i)
            SetPixelV(picture.dc(), i * 2, i, RGB(i * 15, 255 - i * 15, i * 7));
        CNodeSub engine;
        LoadPair1(engine, target, picture);
        POINT corners[4] = {{0, 0}, {32, 0}, {32, 16}, {0, 16}};
        POINT offset;
        int w = 0, h = 0;
        ASSERT_EQ(1, CNodeSub::RotateSurface(engine.workPairs, target.dc(), 33, 17, w, h, corners,
                                             offset, kKey, 0.0));
        EXPECT_EQ(33, w);
        EXPECT_EQ(17, h);
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 33; ++x)
                ASSERT_EQ(picture.At(x, y), Pair1At(engine, x, y)) << bpp << " " << x << "," << y;
    }
}

TEST(RotateSurface, HalfTurnMirrorsBothWays)
{
    Surface target(24, 4, 4);
    Surface picture(24, 21, 11, RGB(0, 0, 0));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 21; ++x)
            SetPixelV(picture.dc(), x, y, RGB(x * 10, y * 20, 77));
    CNodeSub engine;
    LoadPair1(engine, target, picture);
    POINT corners[4] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    POINT offset;
    int w = 0, h = 0;
    ASSERT_EQ(1, CNodeSub::RotateSurface(engine.workPairs, target.dc(), 21, 11, w, h, corners,
                                         offset, kKey, 3.1415926535));
    ASSERT_EQ(21, w);
    ASSERT_EQ(11, h);
    // cos a is -1 to double precision and sin a about 9e-11: a clean half
    // turn, offset (20, 10); destination (X, Y) reads (20 - X, 10 - Y).
    EXPECT_EQ(20, offset.x);
    EXPECT_EQ(10, offset.y);
    EXPECT_EQ(-20, corners[1].x);
    EXPECT_EQ(-10, corners[2].y);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(picture.At(20 - x, 10 - y), Pair1At(engine, x, y)) << x << "," << y;
}

TEST(RotateSurface, UnreachedPixelsCarryTheBackground)
{
    Surface target(32, 4, 4);
    Surface picture(32, 40, 40, RGB(0, 0, 255));
    CNodeSub engine;
    LoadPair1(engine, target, picture);
    POINT corners[4] = {{0, 0}, {39, 0}, {39, 39}, {0, 39}};
    POINT offset;
    int w = 0, h = 0;
    ASSERT_EQ(1, CNodeSub::RotateSurface(engine.workPairs, target.dc(), 40, 40, w, h, corners,
                                         offset, kKey, 0.785398));
    EXPECT_EQ(static_cast<COLORREF>(kKey), Pair1At(engine, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(kKey), Pair1At(engine, w - 1, h - 1));
    EXPECT_EQ(RGB(0, 0, 255), Pair1At(engine, w / 2, h / 2));
}

TEST(RotateSurface, RefusesPicturesOfFewerThanSixteenBits)
{
    Surface target(8, 4, 4);
    CNodeSub engine;
    ASSERT_EQ(1, CNodeSub::CreateWorkPair1(engine.workPairs, target.dc(), 20, 10));
    // The pair's bitmap is recorded, to show that a refusal leaves pair 1 as it was.
    HBITMAP before = engine.workPairs[0].bitmap;
    POINT corners[4] = {{0, 0}, {19, 0}, {19, 9}, {0, 9}};
    POINT offset = {-7, -7};
    int w = -1, h = -1;
    EXPECT_EQ(0, CNodeSub::RotateSurface(engine.workPairs, target.dc(), 20, 10, w, h, corners, offset,
                                         kKey, 1.0));
    EXPECT_EQ(before, engine.workPairs[0].bitmap) << "pair 1 kept for an unturned drawing";
    // On refusal, the sizes and the offset are left untouched.
    EXPECT_EQ(-1, w);
    EXPECT_EQ(-7, offset.x);
    // No picture at all.
    CNodeSub empty;
    EXPECT_EQ(0, CNodeSub::RotateSurface(empty.workPairs, target.dc(), 20, 10, w, h, corners, offset,
                                         kKey, 1.0));
}
