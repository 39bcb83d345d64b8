// Colour keys and compositing at 16, 24 and 32 bits.
#include <gtest/gtest.h>

#include "filters/filter.h"
#include "tests/filters/fbase_pics.h"

using namespace fbase;

namespace {

// Each test in this fixture runs once per depth in the instantiation below. It converts colours
// through Channels so that one RGB value can be used at 16, 24 and 32 bits alike.
class FilterKeys : public ::testing::TestWithParam<int> {
protected:
    int bpp() const { return GetParam(); }
    // Channel values of a colour at this depth.
    std::array<int, 3> ch(COLORREF c) const { return Channels(c, bpp()); }
    // Writes a colour at one depth into a pixel. `extra` is the fourth value, and the tests read
    // it back only at 32 bits.
    void SetColour(Image& img, int x, int y, COLORREF c, int extra = 0) const {
        auto v = ch(c);
        img.Set(x, y, v[0], v[1], v[2], extra);
    }
    // Compares only the three colour channels at this depth, so a fourth byte never affects the
    // result.
    bool Is(const Image& img, int x, int y, COLORREF c) const {
        auto v = ch(c);
        return img.SameColour(x, y, v[0], v[1], v[2]);
    }
};

INSTANTIATE_TEST_SUITE_P(Depths, FilterKeys, ::testing::Values(16, 24, 32));

}  // namespace

TEST_P(FilterKeys, MapTwoColors) {
    Image img(3, 2, bpp());
    img.Fill(0, 0, 0, 7);
    // The two exact white pixels must map to the second colour, and every other pixel must map to
    // the third. The fourth values 11, 12 and 13 let the 32-bit branch check that each pixel's own
    // fourth byte survives.
    SetColour(img, 0, 0, RGB(255, 255, 255), 11);
    SetColour(img, 2, 1, RGB(255, 255, 255), 12);
    SetColour(img, 1, 0, RGB(250, 255, 255), 13);  // close to white, not white (not at 16 bits: 250 -> 31)
    Bitmap src(MakeBitmap(img)), dst(MakeFilled(3, 2, bpp()));
    HDC dc = CreateCompatibleDC(nullptr);
    // A return value of 1 means the filter accepted the call. The DC here is a real memory DC, and
    // the second call below passes null to show that it is optional.
    ASSERT_EQ(CFilter::MapTwoColors(src, dst, dc, RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)), 1);
    DeleteDC(dc);
    Image out = ReadImage(dst);
    EXPECT_TRUE(Is(out, 0, 0, RGB(255, 0, 0)));
    EXPECT_TRUE(Is(out, 2, 1, RGB(255, 0, 0)));
    // 250 quantizes to the white level 31 at 16 bits, so it is white there.
    EXPECT_TRUE(Is(out, 1, 0, bpp() == 16 ? RGB(255, 0, 0) : RGB(0, 0, 255)));
    EXPECT_TRUE(Is(out, 1, 1, RGB(0, 0, 255)));
    if (bpp() == 32) {
        // At 32 bits, pixel (0,0) keeps its own 11 and pixel (1,1) keeps the 7 from the Fill,
        // whichever colour each was mapped to.
        EXPECT_EQ(out.At(0, 0)[3], 11);
        EXPECT_EQ(out.At(1, 1)[3], 7);
    }
    // B = C: one flat colour.
    ASSERT_EQ(CFilter::MapTwoColors(src, dst, nullptr, RGB(255, 255, 255), RGB(9, 90, 200), RGB(9, 90, 200)), 1);
    // Because both output colours are equal, the key no longer matters and all six pixels must
    // come out the same.
    out = ReadImage(dst);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_TRUE(Is(out, x, y, RGB(9, 90, 200)));
}

TEST_P(FilterKeys, ReplaceColorSwapsOneColour) {
    // Noise supplies arbitrary pixels, and the two pixels set below are the only exact whites.
    Image img = Noise(4, 3, bpp(), 3);
    SetColour(img, 1, 1, RGB(255, 255, 255), 44);
    SetColour(img, 3, 2, RGB(255, 255, 255), 45);
    Bitmap src(MakeBitmap(img)), dst(MakeFilled(4, 3, bpp()));
    ASSERT_EQ(CFilter::ReplaceColor(src, dst, nullptr, RGB(255, 255, 255), RGB(0xF7, 0xFF, 0xF7)), 1);
    Image out = ReadImage(dst);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Only the two white pixels change. Every other pixel must equal the source channel by
            // channel, and at 32 bits every pixel keeps its fourth byte.
            bool white = (x == 1 && y == 1) || (x == 3 && y == 2);
            if (white) {
                EXPECT_TRUE(Is(out, x, y, RGB(0xF7, 0xFF, 0xF7)));
            } else {
                EXPECT_EQ(out.At(x, y)[0], img.At(x, y)[0]);
                EXPECT_EQ(out.At(x, y)[1], img.At(x, y)[1]);
                EXPECT_EQ(out.At(x, y)[2], img.At(x, y)[2]);
            }
            if (bpp() == 32) { EXPECT_EQ(out.At(x, y)[3], img.At(x, y)[3]); }
        }
}

// The replacement colour 0xF7, 0xFF, 0xF7 in 5-6-5 levels is red 30, green 63 and blue 30. That
// gives (30<<11)|(63<<5)|30 = 0xF000|0x07E0|0x1E = 0xF7FE.
TEST(FilterKeys16, ReplaceWhiteGivesWordF7FE) {
    Image img(2, 1, 16);
    // The levels 31, 63 and 31 are the 16-bit maximum for each channel, so this pixel matches the
    // white key exactly.
    img.Set(0, 0, 31, 63, 31);
    img.Set(1, 0, 1, 2, 3);
    Bitmap src(MakeBitmap(img)), dst(MakeFilled(2, 1, 16));
    ASSERT_EQ(CFilter::ReplaceColor(src, dst, nullptr, RGB(255, 255, 255), RGB(0xF7, 0xFF, 0xF7)), 1);
    auto bytes = ReadBytes(dst);
    // The word is stored low byte first, so 0xFE comes before 0xF7.
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[1], 0xF7);
    Image out = ReadImage(dst);
    EXPECT_TRUE(out.SameColour(1, 0, 1, 2, 3));
}

// The mask marks a pixel by pure red. Such a pixel keeps the source value, and every other pixel
// is filled with the given colour.
TEST_P(FilterKeys, MaskFillKeepsOnlyPureRed) {
    Image img = Noise(3, 3, bpp(), 5);
    // The remaining mask pixels are left at the Image constructor's values. They are not red, so
    // those pixels must be filled.
    Image mask(3, 3, bpp());
    SetColour(mask, 0, 0, RGB(255, 0, 0));
    SetColour(mask, 1, 0, RGB(255, 0, 0));
    // Near red is not selected (at 16 bits: one blue level more).
    if (bpp() == 16)
        mask.Set(2, 0, 31, 0, 1);
    else
        mask.Set(2, 0, 255, 1, 0);
    Bitmap src(MakeBitmap(img)), m(MakeBitmap(mask)), dst(MakeFilled(3, 3, bpp()));
    ASSERT_EQ(CFilter::MaskFill(src, m, dst, nullptr, RGB(0, 255, 0)), 1);
    Image out = ReadImage(dst);
    for (int i = 0; i < 9; ++i) {
        int x = i % 3, y = i / 3;
        // Indices 0 and 1 are the two red mask pixels, and they compare all four values with the
        // source. From index 2 onward each pixel must be green, and at 32 bits it keeps the
        // source's fourth byte.
        if (i < 2) {
            EXPECT_EQ(out.px[i], img.px[i]) << i;
        } else {
            EXPECT_TRUE(Is(out, x, y, RGB(0, 255, 0))) << i;
            if (bpp() == 32) { EXPECT_EQ(out.px[i][3], img.px[i][3]); }
        }
    }
    // An all-red mask returns the source unchanged, fourth byte included.
    Image allRed(3, 3, bpp());
    for (int i = 0; i < 9; ++i) SetColour(allRed, i % 3, i / 3, RGB(255, 0, 0));
    Bitmap m2(MakeBitmap(allRed));
    ASSERT_EQ(CFilter::MaskFill(src, m2, dst, nullptr, RGB(0, 255, 0)), 1);
    // The comparison is byte for byte, so at 24 bits any row padding must match the source as
    // well.
    EXPECT_EQ(ReadBytes(dst), ReadBytes(src));
}

TEST_P(FilterKeys, SecondImageOfAnotherSizeOrDepthIsRefused) {
    Image img = Noise(4, 4, bpp(), 9);
    Bitmap src(MakeBitmap(img)), dst(MakeFilled(4, 4, bpp()));
    // These are second images whose height, width or depth differs from the 4 x 4 source, plus a
    // null handle. Each of the three two-image filters must return 0 for every one of them.
    Bitmap smaller(MakeFilled(4, 3, bpp(), 0)), wider(MakeFilled(5, 4, bpp(), 0));
    Bitmap otherDepth(MakeFilled(4, 4, bpp() == 32 ? 24 : 32, 0));
    for (HBITMAP second : {smaller.h, wider.h, otherDepth.h, (HBITMAP) nullptr}) {
        EXPECT_EQ(CFilter::MaskFill(src, second, dst, nullptr, 0), 0);
        EXPECT_EQ(CFilter::AlphaComposite(src, second, dst, nullptr, 0, 0xFFFFFF), 0);
        EXPECT_EQ(CFilter::TransparencyRamp(src, second, dst, nullptr, 0, 3, 1), 0);
        // MakeFilled without a fill argument produced 0x5A bytes, so this checks that a refused
        // call wrote nothing to the destination.
        EXPECT_TRUE(AllBytes(dst, 0x5A));
    }
    // A destination that does not fit is refused too.
    Bitmap mask(MakeBitmap(img));
    // The 4 x 3 `smaller` bitmap is the destination here. Both filters must refuse it and leave
    // its zero fill untouched.
    EXPECT_EQ(CFilter::ReplaceColor(src, smaller, nullptr, 0, 1), 0);
    EXPECT_EQ(CFilter::MaskFill(src, mask, smaller, nullptr, 0), 0);
    EXPECT_TRUE(AllBytes(smaller, 0));
}

TEST(FilterKeys24, AlphaCompositeRebuildsEdges) {
    // The tests below expect out = k*a + (1-k)*back, where k is the distance from the front pixel
    // to b divided by the distance from a to b, and the channels are clamped.
    Image front(5, 1, 24), back(5, 1, 24);
    front.Set(0, 0, 0, 0, 0);        // the front colour a
    front.Set(1, 0, 255, 255, 255);  // the key colour b
    front.Set(2, 0, 128, 128, 128);  // an edge pixel about halfway
    front.Set(3, 0, 40, 50, 60);
    front.Set(4, 0, 255, 255, 255);
    back.Fill(200, 100, 0);
    back.Set(4, 0, 1, 2, 3);
    Bitmap f(MakeBitmap(front)), b(MakeBitmap(back)), dst(MakeFilled(5, 1, 24));
    ASSERT_EQ(CFilter::AlphaComposite(f, b, dst, nullptr, RGB(0, 0, 0), RGB(255, 255, 255)), 1);
    Image out = ReadImage(dst);
    EXPECT_TRUE(out.SameColour(0, 0, 0, 0, 0));
    EXPECT_TRUE(out.SameColour(1, 0, 200, 100, 0));
    // Pixel (2,0) at 128 sits 127 away from white, so k = 127/255 ≈ 0.498. Then 200*0.502 gives
    // 100 and 100*0.502 gives 50, and a = black adds nothing.
    EXPECT_TRUE(out.SameColour(2, 0, 100, 50, 0));
    // A front pixel equal to the key takes the background pixel at the same place, here (1,2,3).
    EXPECT_TRUE(out.SameColour(4, 0, 1, 2, 3));
    // A front pixel farther from b than a is: k > 1, channels clamped.
    front.Set(2, 0, 0, 0, 0);
    Bitmap f2(MakeBitmap(front));
    ASSERT_EQ(CFilter::AlphaComposite(f2, b, dst, nullptr, RGB(128, 128, 128), RGB(255, 255, 255)), 1);
    out = ReadImage(dst);
    // Here a = 128 grey and the front pixel is black, so k = 255/127 ≈ 2.008. Red is 128*2.008 +
    // 200*(1-2.008) ≈ 55 and green is 257 - 100.8 ≈ 156. Blue would be ≈ 257, which is clamped to
    // 255.
    EXPECT_TRUE(out.SameColour(2, 0, 55, 156, 255));
    // a = b: every other front pixel becomes a.
    ASSERT_EQ(CFilter::AlphaComposite(f, b, dst, nullptr, RGB(9, 8, 7), RGB(9, 8, 7)), 1);
    out = ReadImage(dst);
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(out.SameColour(x, 0, 9, 8, 7)) << x;
}

TEST(FilterKeys16, AlphaCompositeOnExpandedLevels) {
    Image front(3, 1, 16), back(3, 1, 16);
    // The comments in parentheses give the 8-bit values that these levels are expected to expand
    // to before blending.
    front.Set(0, 0, 16, 32, 16);  // (132, 130, 132)
    front.Set(1, 0, 31, 63, 31);  // the white key
    front.Set(2, 0, 0, 0, 0);
    back.Fill(25, 12, 0);  // (206, 49, 0)
    Bitmap f(MakeBitmap(front)), b(MakeBitmap(back)), dst(MakeFilled(3, 1, 16));
    ASSERT_EQ(CFilter::AlphaComposite(f, b, dst, nullptr, RGB(0, 0, 0), RGB(255, 255, 255)), 1);
    Image out = ReadImage(dst);
    // k = |white - (132,130,132)| / |white - black|; (106, 25, 0) quantized.
    EXPECT_TRUE(out.SameColour(0, 0, 12, 7, 0));
    EXPECT_TRUE(out.SameColour(1, 0, 25, 12, 0));
    // A black front pixel equals a, so k = 1 and none of the background shows.
    EXPECT_TRUE(out.SameColour(2, 0, 0, 0, 0));
}

TEST_P(FilterKeys, AlphaCompositeCarriesFrontFourthByteAndSelectsOnlyWithDc) {
    Image front(2, 1, bpp()), back(2, 1, bpp());
    SetColour(front, 0, 0, RGB(255, 255, 255), 77);
    SetColour(front, 1, 0, RGB(0, 0, 0), 78);
    back.Fill(3, 4, 5, 99);
    Bitmap f(MakeBitmap(front)), b(MakeBitmap(back)), dst(MakeFilled(2, 1, bpp()));
    HDC dc = CreateCompatibleDC(nullptr);
    // The bitmap selected into this DC is recorded first. The AlphaComposite call below, which
    // gets null instead of the DC, must leave that selection unchanged.
    HGDIOBJ before = GetCurrentObject(dc, OBJ_BITMAP);
    ASSERT_EQ(CFilter::AlphaComposite(f, b, dst, nullptr, RGB(0, 0, 0), RGB(255, 255, 255)), 1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), before);
    Image out = ReadImage(dst);
    EXPECT_TRUE(out.SameColour(0, 0, 3, 4, 5));
    // The white key pixel takes the background colour, but at 32 bits its fourth byte comes from
    // the front, 77, not from the background's 99.
    if (bpp() == 32) { EXPECT_EQ(out.At(0, 0)[3], 77); }
    DeleteDC(dc);
}

TEST(FilterKeys24, TransparencyRampBlackTransparent) {
    Image pic(7, 1, 24), bg(7, 1, 24);
    pic.Set(0, 0, 0, 0, 0);
    pic.Set(1, 0, 255, 255, 255);
    pic.Set(2, 0, 100, 50, 20);
    pic.Set(3, 0, 1, 1, 2);  // X = 0.0055: not raised, blended linearly
    pic.Set(4, 0, 9, 99, 199);  // the protected colour
    pic.Set(5, 0, 100, 50, 20);
    pic.Set(6, 0, 100, 50, 20);
    bg.Fill(100, 100, 100);
    bg.Set(0, 0, 10, 20, 30);
    bg.Set(2, 0, 10, 200, 250);
    bg.Set(5, 0, 10, 200, 250);
    bg.Set(6, 0, 10, 200, 250);
    Bitmap p(MakeBitmap(pic)), b(MakeBitmap(bg)), dst(MakeFilled(7, 1, 24));
    // These are expected values for pixel (2,0), (100,50,20) over (10,200,250), at three ramp
    // levels. Level 5 lands nearest the background and level 1 nearest the picture.
    struct {
        int level;
        int r, g, b;
    } levels[] = {{5, 33, 161, 190}, {3, 74, 93, 86}, {1, 92, 62, 38}};
    for (const auto& lv : levels) {
        // With the last argument 1, black pixels take the background, white pixels stay white, and
        // the colour passed as the protected one, 9,99,199, is left as is.
        ASSERT_EQ(CFilter::TransparencyRamp(p, b, dst, nullptr, RGB(9, 99, 199), lv.level, 1), 1);
        Image out = ReadImage(dst);
        EXPECT_TRUE(out.SameColour(0, 0, 10, 20, 30));
        EXPECT_TRUE(out.SameColour(1, 0, 255, 255, 255));
        EXPECT_TRUE(out.SameColour(4, 0, 9, 99, 199));
        EXPECT_TRUE(out.SameColour(2, 0, lv.r, lv.g, lv.b)) << "level " << lv.level;
        // At level 3 the near-black pixel (1,1,2) becomes (99,99,99), almost the plain grey
        // background.
        if (lv.level == 3) { EXPECT_TRUE(out.SameColour(3, 0, 99, 99, 99)); }
    }
}

TEST(FilterKeys24, TransparencyRampWhiteTransparent) {
    Image pic(3, 1, 24), bg(3, 1, 24);
    pic.Set(0, 0, 0, 0, 0);
    pic.Set(1, 0, 255, 255, 255);
    pic.Set(2, 0, 200, 180, 160);
    bg.Fill(0, 0, 255);
    Bitmap p(MakeBitmap(pic)), b(MakeBitmap(bg)), dst(MakeFilled(3, 1, 24));
    // With the last argument 0, the roles swap: white shows the background and black is kept.
    ASSERT_EQ(CFilter::TransparencyRamp(p, b, dst, nullptr, RGB(1, 2, 3), 4, 0), 1);
    Image out = ReadImage(dst);
    EXPECT_TRUE(out.SameColour(0, 0, 0, 0, 0));    // black stays
    EXPECT_TRUE(out.SameColour(1, 0, 0, 0, 255));  // white shows the background
    // The pixel (200,180,160) over pure blue is blended to (109,98,202).
    EXPECT_TRUE(out.SameColour(2, 0, 109, 98, 202));
}

TEST(FilterKeys16, TransparencyRampOnLevels) {
    Image pic(3, 1, 16), bg(3, 1, 16);
    pic.Set(0, 0, 10, 20, 5);
    pic.Set(1, 0, 31, 63, 31);
    pic.Set(2, 0, 31, 63, 30);  // not white: blended
    bg.Fill(31, 0, 16);
    Bitmap p(MakeBitmap(pic)), b(MakeBitmap(bg)), dst(MakeFilled(3, 1, 16));
    // The same call on 5-6-5 levels keeps full white and blends (10,20,5) with the background
    // (31,0,16) to (19,10,10).
    ASSERT_EQ(CFilter::TransparencyRamp(p, b, dst, nullptr, RGB(1, 2, 3), 4, 1), 1);
    Image out = ReadImage(dst);
    EXPECT_TRUE(out.SameColour(0, 0, 19, 10, 10));
    EXPECT_TRUE(out.SameColour(1, 0, 31, 63, 31));
    // One blue level below white already counts as a colour to blend, so the pixel must change.
    EXPECT_FALSE(out.SameColour(2, 0, 31, 63, 30));
}

TEST(FilterKeys32, TransparencyRampCarriesFourthByte) {
    Image pic(2, 1, 32), bg(2, 1, 32);
    pic.Set(0, 0, 0, 0, 0, 201);
    pic.Set(1, 0, 100, 50, 20, 202);
    bg.Fill(10, 200, 250, 1);
    Bitmap p(MakeBitmap(pic)), b(MakeBitmap(bg)), dst(MakeFilled(2, 1, 32));
    ASSERT_EQ(CFilter::TransparencyRamp(p, b, dst, nullptr, RGB(1, 2, 3), 5, 1), 1);
    Image out = ReadImage(dst);
    // At 32 bits the fourth byte of each output pixel comes from the picture (201 and 202), never
    // from the background's 1.
    EXPECT_EQ(out.At(0, 0)[3], 201);
    EXPECT_EQ(out.At(1, 0)[3], 202);
    EXPECT_TRUE(out.SameColour(0, 0, 10, 200, 250));
    // This is the same pair of colours as the level-5 case of the 24-bit black test, with the same
    // result.
    EXPECT_TRUE(out.SameColour(1, 0, 33, 161, 190));
}
