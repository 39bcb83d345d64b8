// Smooth, box and graded smooth blurs at 16, 24 and 32 bits.
#include <gtest/gtest.h>

#include "filters/filter.h"
#include "tests/filters/fbase_pics.h"

using namespace fbase;

namespace {

// The mean of the n x n window at (x, y) of `img` as the blurs define it:
// half = (n - 1) / 2 on the left and top, only pixels inside count, and at
// 16 bits one level is added (capped, level 0 stays 0).
std::array<int, 3> WindowMean(const Image& img, int x, int y, int n) {
    // For an even n the window is uneven. With n = 4, half is 1, so it spans one pixel left or
    // above and two pixels right or below. With n = 1 or 2 the window starts at the pixel itself.
    int half = (n - 1) / 2;
    long sum[3] = {0, 0, 0};
    int count = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            int px = x + j - half, py = y + i - half;
            // Pixels that fall outside the picture are skipped rather than clamped, so `count`
            // shrinks at the borders. For example, a 3 x 3 window at a corner averages four
            // pixels.
            if (px < 0 || py < 0 || px >= img.w || py >= img.h) continue;
            for (int ch = 0; ch < 3; ++ch) sum[ch] += img.At(px, py)[ch];
            ++count;
        }
    std::array<int, 3> m;
    for (int ch = 0; ch < 3; ++ch) {
        // At 24 and 32 bits the mean is the truncated quotient.
        if (img.bpp != 16) {
            m[ch] = static_cast<int>(sum[ch] / count);
        } else {
            // This computes floor(sum/count) + 2. Subtracting one below gives the mean plus one
            // level. A v below 3, meaning a mean of 0, is forced to 1 so that the result stays 0.
            // For example, levels 1..9 around (1,1) give (45+9)/9 + 1 = 7, and the result is 6.
            int v = static_cast<int>((sum[ch] + count) / count) + 1;
            if (v < 3) v = 1;
            // The cap is the channel's maximum level plus one, so after the subtraction below a
            // result never exceeds that maximum.
            int cap = ChannelMax(16, ch) + 1;
            if (v > cap) v = cap;
            m[ch] = v - 1;
        }
    }
    return m;
}

bool Has(const Image& img, int x, int y, const std::array<int, 3>& v) {
    return img.SameColour(x, y, v[0], v[1], v[2]);
}

// Per-channel floor of the midpoint of two result pixels.
std::array<int, 3> Mid(const Image& img, int x1, int y1, int x2, int y2) {
    std::array<int, 3> m;
    for (int ch = 0; ch < 3; ++ch) m[ch] = (img.At(x1, y1)[ch] + img.At(x2, y2)[ch]) / 2;
    return m;
}

using Blur = int (*)(HBITMAP, HBITMAP, HDC, int, HBITMAP, int);

class MeanBlurs : public ::testing::TestWithParam<int> {
protected:
    int bpp() const { return GetParam(); }
    // Runs one blur on a fresh destination. The mask flag is 1 exactly when a mask is passed, and
    // the call must return 1.
    Image Run(Blur blur, const Image& src, int n, const Image* mask = nullptr) {
        Bitmap s(MakeBitmap(src)), d(MakeFilled(src.w, src.h, src.bpp));
        Bitmap m(mask ? MakeBitmap(*mask) : nullptr);
        EXPECT_EQ(blur(s, d, nullptr, mask ? 1 : 0, m, n), 1);
        return ReadImage(d);
    }
};

INSTANTIATE_TEST_SUITE_P(Depths, MeanBlurs, ::testing::Values(16, 24, 32));

}  // namespace

TEST_P(MeanBlurs, UniformAreaStaysUniformAndRisesOneLevelAt16Bits) {
    struct Colour {
        int r, g, b;
    } colours[] = {{10, 0, 31}, {0, 62, 30}, {1, 1, 1}, {200 % 32, 5, 0}};
    for (const Colour& c : colours) {
        Image img(7, 6, bpp());
        img.Fill(c.r, c.g, c.b, 33);
        std::array<int, 3> want = {c.r, c.g, c.b};
        if (bpp() == 16)
            for (int ch = 0; ch < 3; ++ch)
                if (want[ch] > 0 && want[ch] < ChannelMax(16, ch)) ++want[ch];
        Image grad(7, 6, bpp());
        // The graded mask cycles through GradationColours, giving neighbouring pixels different
        // colours from that list. On a uniform picture each pixel must still come out as `want`.
        for (int i = 0; i < 42; ++i) {
            auto v = Channels(GradationColours[i % kGradationColourCount], bpp());
            grad.px[i] = {v[0], v[1], v[2], 0};
        }
        Bitmap s(MakeBitmap(img)), g(MakeBitmap(grad)), d(MakeFilled(7, 6, bpp()));
        ASSERT_EQ(CFilter::GradedSmoothBlur(s, g, d, nullptr), 1);
        Image graded = ReadImage(d);
        for (Blur blur : {&CFilter::SmoothBlur, &CFilter::BoxBlur})
            for (int n : {3, 5, 11, 21}) {
                Image out = Run(blur, img, n);
                for (int i = 0; i < 42; ++i) {
                    ASSERT_TRUE(Has(out, i % 7, i / 7, want)) << "n " << n << " pixel " << i;
                    if (bpp() == 32) { ASSERT_EQ(out.px[i][3], 33); }
                }
            }
        for (int i = 0; i < 42; ++i) ASSERT_TRUE(Has(graded, i % 7, i / 7, want)) << i;
    }
}

TEST_P(MeanBlurs, SmoothBlurMatchesTheWindowMeanEverywhere) {
    Image img = Noise(13, 9, bpp(), 21);
    // The sizes include even and single-pixel windows, and 21, the largest size the refusal test
    // accepts.
    for (int n : {1, 2, 3, 4, 7, 12, 21}) {
        Image out = Run(&CFilter::SmoothBlur, img, n);
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                ASSERT_TRUE(Has(out, x, y, WindowMean(img, x, y, n))) << "n " << n << " at " << x << "," << y;
                if (bpp() == 32) { ASSERT_EQ(out.At(x, y)[3], img.At(x, y)[3]); }
            }
    }
}

TEST(MeanBlurValues, SmoothBlurCornersAverageFourPixels) {
    // 24 bits, odd width: the padding byte of each row is not a pixel.
    Image img(3, 3, 24);
    const int red[9] = {10, 20, 30, 40, 50, 60, 70, 80, 91};
    for (int i = 0; i < 9; ++i) img.px[i] = {red[i], 0, 255, 0};
    // In this trace of the corners, pixel (0,0) averages 10, 20, 40 and 50 to 30. Pixel (2,2)
    // averages 50, 60, 80 and 91, which is 281/4 = 70.25, truncated to 70.
    Bitmap s(MakeBitmap(img, 0xFF)), d(MakeFilled(3, 3, 24));
    ASSERT_EQ(CFilter::SmoothBlur(s, d, nullptr, 0, nullptr, 3), 1);
    Image out = ReadImage(d);
    EXPECT_TRUE(out.SameColour(0, 0, 30, 0, 255));
    EXPECT_TRUE(out.SameColour(1, 1, 50, 0, 255));
    EXPECT_TRUE(out.SameColour(2, 2, 70, 0, 255));
    EXPECT_TRUE(out.SameColour(2, 0, 40, 0, 255));  // (20 + 30 + 50 + 60) / 4
    // 16 bits: the mean level plus one.
    Image lv(3, 3, 16);
    for (int i = 0; i < 9; ++i) lv.px[i] = {i + 1, 0, 0, 0};
    Bitmap s16(MakeBitmap(lv)), d16(MakeFilled(3, 3, 16));
    ASSERT_EQ(CFilter::SmoothBlur(s16, d16, nullptr, 0, nullptr, 3), 1);
    out = ReadImage(d16);
    // At (0,0) the levels 1, 2, 4 and 5 have mean 3, which becomes 4. At (1,1) the nine levels
    // have mean 5, which becomes 6.
    EXPECT_TRUE(out.SameColour(0, 0, 4, 0, 0));
    EXPECT_TRUE(out.SameColour(1, 1, 6, 0, 0));
    EXPECT_TRUE(out.SameColour(2, 2, 8, 0, 0));
}

TEST_P(MeanBlurs, BlackMaskLeavesTheSource) {
    Image img = Noise(6, 5, bpp(), 4);
    // A mask left at the Image constructor's values selects no pixel. Every pixel must then equal
    // the source, including the fourth byte.
    Image mask(6, 5, bpp());
    for (Blur blur : {&CFilter::SmoothBlur, &CFilter::BoxBlur}) {
        Image out = Run(blur, img, 5, &mask);
        EXPECT_EQ(out.px, img.px);
    }
}

// Only the red and blue channels decide selection. Red with green 128 is still selected, while red
// with one blue level is not.
TEST_P(MeanBlurs, MaskTestOfTheMeanBlursIgnoresGreen) {
    Image img = Noise(4, 4, bpp(), 8);
    Image mask(4, 4, bpp());
    // Pixel (1, 1): red with some green; pixel (3, 3): red with some blue.
    if (bpp() == 16) {
        mask.Set(1, 1, 31, 0, 0);
        mask.Set(3, 3, 31, 0, 1);
    } else {
        mask.Set(1, 1, 255, 128, 0);
        mask.Set(3, 3, 255, 0, 1);
    }
    Image out = Run(&CFilter::SmoothBlur, img, 3, &mask);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            if (x == 1 && y == 1)
                EXPECT_TRUE(Has(out, x, y, WindowMean(img, x, y, 3)));
            else
                EXPECT_EQ(out.At(x, y), img.At(x, y)) << x << "," << y;
        }
}

// The test treats even coordinates as grid points. Cells between them are filled by floored
// midpoints: first along grid rows and columns, then the remaining pixels horizontally from the
// values just filled.
TEST_P(MeanBlurs, BoxBlurStep2FillsCellsByMidpoints) {
    Image img = Noise(5, 5, bpp(), 12);
    Image out = Run(&CFilter::BoxBlur, img, 3);
    // Grid points at 0, 2, 4. At 24 and 32 bits they are means of the source.
    if (bpp() != 16) {
        for (int y = 0; y <= 4; y += 2)
            for (int x = 0; x <= 4; x += 2) EXPECT_TRUE(Has(out, x, y, WindowMean(img, x, y, 3)));
    }
    EXPECT_TRUE(Has(out, 1, 0, Mid(out, 0, 0, 2, 0)));
    EXPECT_TRUE(Has(out, 0, 1, Mid(out, 0, 0, 0, 2)));
    // Pixel (1,1) is the midpoint of (0,1) and (2,1), which were themselves filled from columns.
    // This fixes the order as vertical first, then horizontal.
    EXPECT_TRUE(Has(out, 1, 1, Mid(out, 0, 1, 2, 1)));
    EXPECT_TRUE(Has(out, 2, 1, Mid(out, 2, 0, 2, 2)));
    EXPECT_TRUE(Has(out, 3, 3, Mid(out, 2, 3, 4, 3)));
    EXPECT_TRUE(Has(out, 4, 3, Mid(out, 4, 2, 4, 4)));
    if (bpp() == 32) {
        for (int i = 0; i < 25; ++i) EXPECT_EQ(out.px[i][3], img.px[i][3]);
    }
}

TEST(MeanBlurValues, BoxBlurStep4ComputesColumnsRightOfTheLastGridColumn) {
    Image img = Noise(10, 6, 24, 31);
    Bitmap s(MakeBitmap(img)), d(MakeFilled(10, 6, 24));
    ASSERT_EQ(CFilter::BoxBlur(s, d, nullptr, 0, nullptr, 9), 1);
    Image out = ReadImage(d);
    // Step 4: last grid column 8, last grid row 4.
    for (int y = 0; y < 6; ++y) EXPECT_TRUE(Has(out, 9, y, WindowMean(img, 9, y, 9))) << y;
    for (int x = 0; x < 10; ++x) EXPECT_TRUE(Has(out, x, 5, WindowMean(img, x, 5, 9))) << x;
    EXPECT_TRUE(Has(out, 8, 4, WindowMean(img, 8, 4, 9)));
    // With grid columns 0, 4 and 8, the cell is halved: 6 comes first from 4 and 8, and then 5
    // from 4 and 6.
    EXPECT_TRUE(Has(out, 6, 0, Mid(out, 4, 0, 8, 0)));
    EXPECT_TRUE(Has(out, 5, 0, Mid(out, 4, 0, 6, 0)));
    EXPECT_TRUE(Has(out, 8, 2, Mid(out, 8, 0, 8, 4)));
    EXPECT_TRUE(Has(out, 6, 3, Mid(out, 4, 3, 8, 3)));
}

TEST(MeanBlurValues, BoxBlurStep8HalvesInOrder) {
    Image img = Noise(9, 1, 24, 77);
    Bitmap s(MakeBitmap(img)), d(MakeFilled(9, 1, 24));
    ASSERT_EQ(CFilter::BoxBlur(s, d, nullptr, 0, nullptr, 17), 1);
    Image out = ReadImage(d);
    EXPECT_TRUE(Has(out, 0, 0, WindowMean(img, 0, 0, 17)));
    EXPECT_TRUE(Has(out, 8, 0, WindowMean(img, 8, 0, 17)));
    // With n = 17 on a 9-pixel row, the grid points are 0 and 8. Then 4, then 2 and 6, then the
    // odd pixels are filled, each from already-filled neighbours.
    EXPECT_TRUE(Has(out, 4, 0, Mid(out, 0, 0, 8, 0)));
    EXPECT_TRUE(Has(out, 2, 0, Mid(out, 0, 0, 4, 0)));
    EXPECT_TRUE(Has(out, 6, 0, Mid(out, 4, 0, 8, 0)));
    for (int x : {1, 3, 5, 7}) EXPECT_TRUE(Has(out, x, 0, Mid(out, x - 1, 0, x + 1, 0))) << x;
}

TEST(MeanBlurValues, BoxBlurAt16BitsSumsEarlierResults) {
    // 3 x 3 with n = 5: every window covers the whole picture. At 16 bits the
    // later grid points see the results already written; at 24 bits all read
    // the source.
    const int red[9] = {0, 9, 0, 0, 0, 0, 0, 0, 18};
    Image lv(3, 3, 16), by(3, 3, 24);
    for (int i = 0; i < 9; ++i) {
        lv.px[i] = {red[i], 0, 0, 0};
        by.px[i] = {red[i], 0, 0, 0};
    }
    Bitmap s16(MakeBitmap(lv)), d16(MakeFilled(3, 3, 16));
    ASSERT_EQ(CFilter::BoxBlur(s16, d16, nullptr, 0, nullptr, 5), 1);
    Image out = ReadImage(d16);
    // The first grid point's mean of 27/9 = 3 rises to 4. The value 5 at (2,2) shows that its
    // window summed values already written to the destination, not the source.
    const int want16[9] = {4, 4, 4, 4, 4, 4, 4, 4, 5};
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(out.SameColour(i % 3, i / 3, want16[i], 0, 0)) << i;
    Bitmap s24(MakeBitmap(by)), d24(MakeFilled(3, 3, 24));
    ASSERT_EQ(CFilter::BoxBlur(s24, d24, nullptr, 0, nullptr, 5), 1);
    out = ReadImage(d24);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(out.SameColour(i % 3, i / 3, 3, 0, 0)) << i;
}

TEST_P(MeanBlurs, BoxBlurWithMaskFillsOnlyCellsOfSelectedGridPoints) {
    Image img = Noise(5, 5, bpp(), 55);
    std::vector<int> sel(25, 0);
    sel[2 * 5 + 2] = 1;  // only the grid point (2, 2)
    // RedMask marks only the pixels flagged in `sel`, here the single grid point (2,2).
    Image mask = RedMask(5, 5, bpp(), sel);
    Image out = Run(&CFilter::BoxBlur, img, 3, &mask);
    EXPECT_TRUE(Has(out, 2, 2, WindowMean(img, 2, 2, 3)));
    // Its cell is filled from the unchanged neighbours.
    std::array<int, 3> c21, c12, c11;
    for (int ch = 0; ch < 3; ++ch) {
        // The unselected grid points (2,0) and (0,2) contribute their source values to the
        // midpoints. Pixel (1,1) is then built from the source (0,1) and the just-computed (2,1).
        c21[ch] = (img.At(2, 0)[ch] + out.At(2, 2)[ch]) / 2;
        c12[ch] = (img.At(0, 2)[ch] + out.At(2, 2)[ch]) / 2;
        c11[ch] = (img.At(0, 1)[ch] + c21[ch]) / 2;
    }
    EXPECT_TRUE(Has(out, 2, 1, c21));
    EXPECT_TRUE(Has(out, 1, 2, c12));
    EXPECT_TRUE(Has(out, 1, 1, c11));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // Pixels outside the cell from (1,1) to (2,2) must stay as in the source, even though
            // the window of (2,2) covers them.
            bool cell = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            if (!cell) { EXPECT_EQ(out.At(x, y), img.At(x, y)) << x << "," << y; }
        }
}

TEST_P(MeanBlurs, GradedSmoothBlurWindowPerPixel) {
    Image img(12, 12, bpp());
    int full[3] = {ChannelMax(bpp(), 0), ChannelMax(bpp(), 1), ChannelMax(bpp(), 2)};
    img.Set(10, 10, full[0], full[1], full[2]);
    Image mask(12, 12, bpp());
    auto setMask = [&](int x, int y, COLORREF c) {
        auto v = Channels(c, bpp());
        mask.Set(x, y, v[0], v[1], v[2]);
    };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) setMask(x, y, RGB(10, 20, 30));  // in no row
    setMask(0, 0, 0x800000);   // dark blue: 21 x 21
    setMask(1, 0, 0x00FFFF);   // yellow: 11 x 11
    setMask(9, 9, 0xFFFFFF);   // white: 3 x 3
    setMask(4, 4, 0x000080);   // dark red: 19 x 19
    Bitmap s(MakeBitmap(img)), m(MakeBitmap(mask)), d(MakeFilled(12, 12, bpp()));
    ASSERT_EQ(CFilter::GradedSmoothBlur(s, m, d, nullptr), 1);
    Image out = ReadImage(d);
    EXPECT_EQ(out.At(10, 10), img.At(10, 10));  // unmatched: unchanged
    // The window size at each pixel comes from its mask colour. Only (10,10) holds the full value,
    // so each result is that value divided by the number of window pixels inside the picture.
    EXPECT_TRUE(Has(out, 0, 0, WindowMean(img, 0, 0, 21)));
    EXPECT_TRUE(Has(out, 1, 0, WindowMean(img, 1, 0, 11)));
    EXPECT_TRUE(Has(out, 9, 9, WindowMean(img, 9, 9, 3)));
    EXPECT_TRUE(Has(out, 4, 4, WindowMean(img, 4, 4, 19)));
    if (bpp() != 16) {
        EXPECT_TRUE(out.SameColour(0, 0, 2, 2, 2));     // 255 / 121
        EXPECT_TRUE(out.SameColour(9, 9, 28, 28, 28));  // 255 / 9
        EXPECT_TRUE(out.SameColour(4, 4, 1, 1, 1));     // 255 / 196
        // The 11 x 11 window at (1,0) spans columns up to 6, so it misses (10,10) and stays 0.
        EXPECT_TRUE(out.SameColour(1, 0, 0, 0, 0));
    } else {
        // At 16 bits, 31/9 = 3 and 63/9 = 7 each rise one level, to 4 and 8. At (0,0), 31/121 = 0
        // stays 0.
        EXPECT_TRUE(out.SameColour(9, 9, 4, 8, 4));
        EXPECT_TRUE(out.SameColour(0, 0, 0, 0, 0));
    }
}

TEST_P(MeanBlurs, RefusesWindowsAndMasksItCannotUse) {
    Image img = Noise(6, 6, bpp(), 2);
    Bitmap s(MakeBitmap(img));
    Bitmap smallMask(MakeFilled(5, 6, bpp(), 0)), otherDepth(MakeFilled(6, 6, bpp() == 16 ? 24 : 16, 0));
    Bitmap goodMask(MakeFilled(6, 6, bpp(), 0));
    for (Blur blur : {&CFilter::SmoothBlur, &CFilter::BoxBlur}) {
        Bitmap d(MakeFilled(6, 6, bpp()));
        // Window sizes outside 1..21, including 0 and negative values, are refused.
        for (int n : {22, 23, 100, 0, -1, -3}) EXPECT_EQ(blur(s, d, nullptr, 0, nullptr, n), 0) << n;
        // With the mask flag set, a mask of another size or depth, a null mask and a null source
        // are all refused, and the destination keeps its 0x5A fill.
        EXPECT_EQ(blur(s, d, nullptr, 1, smallMask, 3), 0);
        EXPECT_EQ(blur(s, d, nullptr, 1, otherDepth, 3), 0);
        EXPECT_EQ(blur(s, d, nullptr, 1, nullptr, 3), 0);
        EXPECT_EQ(blur(nullptr, d, nullptr, 0, nullptr, 3), 0);
        EXPECT_TRUE(AllBytes(d, 0x5A));
        // Without the flag the mask is not read.
        EXPECT_EQ(blur(s, d, nullptr, 0, smallMask, 3), 1);
        // A correctly sized mask with the largest accepted window, 21, is accepted.
        EXPECT_EQ(blur(s, d, nullptr, 1, goodMask, 21), 1);
    }
    Bitmap d2(MakeFilled(6, 6, bpp()));
    // GradedSmoothBlur always reads its mask, so a mismatched one is refused without any flag.
    EXPECT_EQ(CFilter::GradedSmoothBlur(s, smallMask, d2, nullptr), 0);
    EXPECT_EQ(CFilter::GradedSmoothBlur(s, otherDepth, d2, nullptr), 0);
    EXPECT_TRUE(AllBytes(d2, 0x5A));
}
