// Radial, motion and frosted-glass blurs at 16, 24 and 32 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "filters/filter.h"
#include "tests/filters/fbase_pics.h"

using namespace fbase;

namespace {

// Truncated mean of the listed pixels (no extra level at 16 bits).
std::array<int, 3> MeanOf(const Image& img, std::initializer_list<std::pair<int, int>> pts) {
    // Sums each channel in long and divides by the number of points, truncating. The list must
    // hold at least one point.
    long s[3] = {0, 0, 0};
    for (auto p : pts)
        for (int ch = 0; ch < 3; ++ch) s[ch] += img.At(p.first, p.second)[ch];
    int n = static_cast<int>(pts.size());
    return {static_cast<int>(s[0] / n), static_cast<int>(s[1] / n), static_cast<int>(s[2] / n)};
}

bool Has(const Image& img, int x, int y, const std::array<int, 3>& v) {
    // Compares through Image::SameColour, so whatever that method allows for the picture's depth
    // applies to every check made with Has.
    return img.SameColour(x, y, v[0], v[1], v[2]);
}

// The fixture runs each test for 16, 24 and 32 bits, and bpp() returns the depth of the current
// run.
class ScatterBlurs : public ::testing::TestWithParam<int> {
protected:
    int bpp() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Depths, ScatterBlurs, ::testing::Values(16, 24, 32));

}  // namespace

TEST_P(ScatterBlurs, RadialBlurWithOneStepIsTheMeanOfEachBlock) {
    Image img = Noise(6, 5, bpp(), 14);
    // The destination is pre-filled by MakeFilled, so bytes a filter does not write can be told
    // apart, as the AllBytes(d, 0x5A) check further down does.
    Bitmap s(MakeBitmap(img)), d(MakeFilled(6, 5, bpp()));
    // The arguments after the destination are a null pointer, a mask flag, the mask bitmap (none
    // here), the step count and the centre (2, 2). With one step, each pixel other than the centre
    // becomes the mean of the in-picture 3 x 3 block around itself.
    ASSERT_EQ(CFilter::RadialBlur(s, d, nullptr, 0, nullptr, 1, 2, 2), 1);
    Image out = ReadImage(d);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            // The centre is at distance 0 and takes no step, so it keeps its own value.
            if (x == 2 && y == 2) {
                EXPECT_EQ(out.At(x, y), img.At(x, y));  // the centre itself
                continue;
            }
            long sum[3] = {0, 0, 0};
            int n = 0;
            for (int by = y - 1; by <= y + 1; ++by)
                for (int bx = x - 1; bx <= x + 1; ++bx)
                    if (bx >= 0 && by >= 0 && bx < 6 && by < 5) {
                        for (int ch = 0; ch < 3; ++ch) sum[ch] += img.At(bx, by)[ch];
                        ++n;
                    }
            EXPECT_TRUE(out.SameColour(x, y, sum[0] / n, sum[1] / n, sum[2] / n)) << x << "," << y;
            // At 32 bits the fourth channel is copied unchanged.
            if (bpp() == 32) { EXPECT_EQ(out.At(x, y)[3], img.At(x, y)[3]); }
        }
    // No steps: nothing changes.
    ASSERT_EQ(CFilter::RadialBlur(s, d, nullptr, 0, nullptr, 0, 2, 2), 1);
    // With no steps, the whole destination equals the source, so every pixel is still written.
    EXPECT_EQ(ReadImage(d).px, img.px);
    // A far centre and a huge step count finish: the streak stops where it
    // leaves the picture.
    ASSERT_EQ(CFilter::RadialBlur(s, d, nullptr, 0, nullptr, 0x7FFFFFFF, -2000000000, 2000000000), 1);
}

TEST(ScatterBlurValues, RadialBlurStreaksTowardTheCentre) {
    Image img(6, 1, 24);
    const int v[6] = {10, 20, 40, 80, 160, 250};
    for (int x = 0; x < 6; ++x) img.Set(x, 0, v[x], 0, 0);
    Bitmap s(MakeBitmap(img)), d(MakeFilled(6, 1, 24));
    // Two steps toward centre (0, 0) along a one-row picture, so each 3 x 3 block adds only the
    // pixels in that row.
    ASSERT_EQ(CFilter::RadialBlur(s, d, nullptr, 0, nullptr, 2, 0, 0), 1);
    Image out = ReadImage(d);
    EXPECT_EQ(out.At(0, 0)[0], 10);   // the centre
    EXPECT_EQ(out.At(1, 0)[0], 23);   // distance 1: one block, (10 + 20 + 40) / 3
    EXPECT_EQ(out.At(4, 0)[0], 128);  // blocks around 4 and 3: 770 / 6
    EXPECT_EQ(out.At(5, 0)[0], 180);  // blocks around 5 and 4: 900 / 5
}

TEST_P(ScatterBlurs, MotionBlurPatterns) {
    Image img = Noise(5, 5, bpp(), 99);
    Bitmap s(MakeBitmap(img));
    // Each call blurs into a fresh pre-filled destination with distance a and the given pattern,
    // then reads it back.
    auto run = [&](int a, int pattern) {
        Bitmap d(MakeFilled(5, 5, bpp()));
        EXPECT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, a, pattern), 1);
        return ReadImage(d);
    };
    // Near the border the 16-bit results differ from the 24- and 32-bit ones, and the branches
    // below expect each.
    const bool sixteen = bpp() == 16;
    // Four corners and four axis points, without the pixel itself.
    Image p0 = run(1, 0), p1 = run(1, 1);
    // Pattern 0 at distance 1 takes the four diagonal corners. At (0, 0) only (1, 1) is inside the
    // picture.
    EXPECT_TRUE(Has(p0, 2, 2, MeanOf(img, {{1, 1}, {3, 1}, {1, 3}, {3, 3}})));
    EXPECT_TRUE(Has(p0, 0, 0, MeanOf(img, {{1, 1}})));
    // Pattern 1 takes the four axis points. At (4, 0) only (4, 1) and (3, 0) are inside.
    EXPECT_TRUE(Has(p1, 2, 2, MeanOf(img, {{2, 1}, {2, 3}, {1, 2}, {3, 2}})));
    EXPECT_TRUE(Has(p1, 4, 0, MeanOf(img, {{4, 1}, {3, 0}})));
    // Downward streak of 3.
    Image p2 = run(3, 2);
    // Pattern 2 runs downward and includes the pixel itself: (2, 2), (2, 3) and (2, 4).
    EXPECT_TRUE(Has(p2, 2, 2, MeanOf(img, {{2, 2}, {2, 3}, {2, 4}})));
    if (sixteen)
        EXPECT_TRUE(Has(p2, 2, 1, MeanOf(img, {{2, 1}, {2, 2}, {2, 3}})));
    else  // the square of half-side 2 around (2, 1) leaves the picture
        EXPECT_TRUE(Has(p2, 2, 1, MeanOf(img, {{2, 1}, {2, 2}})));
    // Right streak at the left border.
    Image p4 = run(3, 4);
    if (sixteen)
        EXPECT_TRUE(Has(p4, 0, 2, MeanOf(img, {{0, 2}, {1, 2}, {2, 2}})));
    else
        EXPECT_EQ(p4.At(0, 2), img.At(0, 2));
    // Up-left streak from the bottom-right corner.
    Image p8 = run(3, 8);
    if (sixteen)
        EXPECT_TRUE(Has(p8, 4, 4, MeanOf(img, {{4, 4}, {3, 3}, {2, 2}})));
    else
        EXPECT_EQ(p8.At(4, 4), img.At(4, 4));
    // Distance 2 takes the pixel and one neighbour. These cases match patterns 3 and 5 to 9 to
    // their directions, and pattern 4 (right) is covered above.
    Image p9 = run(2, 9);  // up-right
    EXPECT_TRUE(Has(p9, 2, 2, MeanOf(img, {{2, 2}, {3, 1}})));
    Image p7 = run(2, 7);  // down-left
    EXPECT_TRUE(Has(p7, 2, 2, MeanOf(img, {{2, 2}, {1, 3}})));
    Image p5 = run(2, 5);  // left
    EXPECT_TRUE(Has(p5, 2, 2, MeanOf(img, {{2, 2}, {1, 2}})));
    Image p3 = run(2, 3);  // up
    EXPECT_TRUE(Has(p3, 2, 2, MeanOf(img, {{2, 2}, {2, 1}})));
    Image p6 = run(2, 6);  // down-right
    EXPECT_TRUE(Has(p6, 2, 2, MeanOf(img, {{2, 2}, {3, 3}})));
    if (bpp() == 32) {
        // At 32 bits the fourth channel of every pixel stays as in the source.
        for (int i = 0; i < 25; ++i) EXPECT_EQ(p6.px[i][3], img.px[i][3]);
    }
}

TEST_P(ScatterBlurs, MotionBlurCornersOutsideGiveBlack) {
    Image img = Noise(3, 3, bpp(), 5);
    Bitmap s(MakeBitmap(img)), d(MakeFilled(3, 3, bpp()));
    // On a 3 x 3 picture at distance 2, all four corners of (1, 1) and of (1, 0) fall outside, so
    // those pixels turn black. For (0, 0) only (2, 2) is inside.
    ASSERT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, 2, 0), 1);
    Image out = ReadImage(d);
    EXPECT_TRUE(out.SameColour(1, 1, 0, 0, 0));
    EXPECT_TRUE(out.SameColour(1, 0, 0, 0, 0));
    EXPECT_TRUE(Has(out, 0, 0, MeanOf(img, {{2, 2}})));
    // Even a blackened pixel keeps its fourth channel.
    if (bpp() == 32) { EXPECT_EQ(out.At(1, 1)[3], img.At(1, 1)[3]); }
}

TEST_P(ScatterBlurs, MotionBlurRefusalsAndNothingToDo) {
    Image img = Noise(4, 4, bpp(), 6);
    Bitmap s(MakeBitmap(img)), d(MakeFilled(4, 4, bpp()));
    // Distance 0 returns 1, but the final AllBytes check shows that it writes nothing.
    EXPECT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, 0, 3), 1);
    // Patterns outside 0 .. 9 and a negative distance are refused with 0.
    for (int pattern : {-1, 10, 99}) EXPECT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, 2, pattern), 0);
    EXPECT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, -2, 0), 0);
    // The 3 x 4 mask is narrower than the 4 x 4 picture, so every filter that is given it refuses,
    // as does FrostedGlass with radius 0.
    Bitmap small(MakeFilled(3, 4, bpp(), 0));
    EXPECT_EQ(CFilter::MotionBlur(s, d, nullptr, 1, small, 2, 0), 0);
    EXPECT_EQ(CFilter::RadialBlur(s, d, nullptr, 1, small, 2, 0, 0), 0);
    EXPECT_EQ(CFilter::FrostedGlass(s, d, nullptr, 1, small, 2), 0);
    EXPECT_EQ(CFilter::FrostedGlass(s, d, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(CFilter::GradedMotionBlur(s, small, d, nullptr), 0);
    EXPECT_EQ(CFilter::GradedFrostedGlass(s, small, d, nullptr), 0);
    // None of the calls above wrote to the destination, so every byte still holds the pre-fill.
    EXPECT_TRUE(AllBytes(d, 0x5A));
    // A very long streak costs no more than the picture's side.
    EXPECT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, 0x7FFFFFFF, 4), 1);
    EXPECT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, 0x7FFFFFFF, 0), 1);
}

TEST_P(ScatterBlurs, FullRedMaskTest) {
    Image img = Noise(5, 5, bpp(), 41);
    Image mask(5, 5, bpp());
    if (bpp() == 16) {
        // Only a pixel with full red and nothing else is selected. Pixel (1, 1) also has some
        // green, so it is left out. At 16 bits the full red level is 31.
        mask.Set(2, 2, 31, 0, 0);
        mask.Set(1, 1, 31, 1, 0);
    } else {
        mask.Set(2, 2, 255, 0, 0);
        mask.Set(1, 1, 255, 128, 0);  // green set: not selected by these filters
    }
    Bitmap s(MakeBitmap(img)), m(MakeBitmap(mask)), d(MakeFilled(5, 5, bpp()));
    // With the mask on, only (2, 2) takes the axis mean, and every other pixel is copied from the
    // source.
    ASSERT_EQ(CFilter::MotionBlur(s, d, nullptr, 1, m, 1, 1), 1);
    Image out = ReadImage(d);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            if (x == 2 && y == 2)
                EXPECT_TRUE(Has(out, 2, 2, MeanOf(img, {{2, 1}, {2, 3}, {1, 2}, {3, 2}})));
            else
                EXPECT_EQ(out.At(x, y), img.At(x, y));
        }
    // One radial step toward (0, 0) gives (2, 2) the mean of its full 3 x 3 block, while the
    // unselected (1, 1) keeps its value.
    ASSERT_EQ(CFilter::RadialBlur(s, d, nullptr, 1, m, 1, 0, 0), 1);
    out = ReadImage(d);
    EXPECT_EQ(out.At(1, 1), img.At(1, 1));
    EXPECT_TRUE(Has(out, 2, 2,
                    MeanOf(img, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}})));
}

TEST_P(ScatterBlurs, GradedMotionBlur) {
    Image img = Noise(6, 6, bpp(), 17);
    Image mask(6, 6, bpp());
    auto setMask = [&](int x, int y, COLORREF c) {
        // Channels converts a COLORREF to channel values for the current depth, so the same mask
        // colours work at 16 bits as well.
        auto v = Channels(c, bpp());
        mask.Set(x, y, v[0], v[1], v[2]);
    };
    // The background RGB(1, 2, 3) matches no graded colour, so pixels such as (4, 4) are copied
    // unchanged.
    for (int i = 0; i < 36; ++i) setMask(i % 6, i / 6, RGB(1, 2, 3));
    setMask(2, 2, 0xFFFFFF);  // distance 1
    setMask(3, 3, 0x0000FF);  // red: distance 2
    setMask(0, 0, 0x00FF00);  // green: distance 5
    setMask(5, 0, 0x800000);  // dark blue: 27, all corners outside
    Bitmap s(MakeBitmap(img)), m(MakeBitmap(mask)), d(MakeFilled(6, 6, bpp()));
    ASSERT_EQ(CFilter::GradedMotionBlur(s, m, d, nullptr), 1);
    Image out = ReadImage(d);
    // At distance 2, (3, 3) samples the corners (1, 1), (5, 1), (1, 5) and (5, 5). At distance 5
    // from (0, 0) only (5, 5) is inside, and at 27 every corner of (5, 0) is outside, which leaves
    // it black.
    EXPECT_TRUE(Has(out, 2, 2, MeanOf(img, {{1, 1}, {3, 1}, {1, 3}, {3, 3}})));
    EXPECT_TRUE(Has(out, 3, 3, MeanOf(img, {{1, 1}, {5, 1}, {1, 5}, {5, 5}})));
    EXPECT_TRUE(Has(out, 0, 0, MeanOf(img, {{5, 5}})));
    EXPECT_TRUE(out.SameColour(5, 0, 0, 0, 0));
    EXPECT_EQ(out.At(4, 4), img.At(4, 4));
}

TEST_P(ScatterBlurs, FrostedGlassDrawsRowThenColumnForSelectedPixels) {
    Image img = Noise(7, 5, bpp(), 23);
    std::vector<int> sel(35, 0);
    // Every third pixel in row order is selected, and RedMask turns the list into a mask.
    for (int i = 0; i < 35; i += 3) sel[i] = 1;
    Image mask = RedMask(7, 5, bpp(), sel);
    Bitmap s(MakeBitmap(img)), m(MakeBitmap(mask)), d(MakeFilled(7, 5, bpp()));
    const int r = 2;
    // Seeding std::rand lets the test replay the filter's draws with Lcg, which it treats as the
    // same sequence. The value drawn right after the filter shows how many draws the filter used.
    std::srand(4321);
    ASSERT_EQ(CFilter::FrostedGlass(s, d, nullptr, 1, m, r), 1);
    int after = std::rand();
    Image out = ReadImage(d);
    Lcg lcg(4321);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            std::array<int, 4> want = img.At(x, y);
            if (sel[y * 7 + x]) {
                // Each selected pixel draws its row offset first, then its column offset. An
                // offset is draw % (2 * r) - r, so for r = 2 it is -2 .. 1. A source outside the
                // picture leaves the pixel as it was, and the fourth channel always stays the
                // pixel's own.
                int rowDraw = lcg.Next(), colDraw = lcg.Next();
                int sy = y + rowDraw % (2 * r) - r, sx = x + colDraw % (2 * r) - r;
                if (sx >= 0 && sy >= 0 && sx < 7 && sy < 5) {
                    auto from = img.At(sx, sy);
                    want = {from[0], from[1], from[2], want[3]};
                }
            }
            EXPECT_EQ(out.At(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(after, lcg.Next());  // no draw for unselected pixels
}

TEST_P(ScatterBlurs, FrostedGlassRadiusOneTakesItselfOrUpOrLeft) {
    Image img(6, 6, bpp());
    // Red holds the column and green the row, so the output shows where each pixel was taken from.
    for (int i = 0; i < 36; ++i) img.px[i] = {i % 6, i / 6, 0, 0};  // channels give the position
    Bitmap s(MakeBitmap(img)), d(MakeFilled(6, 6, bpp()));
    std::srand(99);
    ASSERT_EQ(CFilter::FrostedGlass(s, d, nullptr, 0, nullptr, 1), 1);
    Image out = ReadImage(d);
    int moved = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            int fx = out.At(x, y)[0], fy = out.At(x, y)[1];
            // With radius 1 the offset is draw % 2 - 1, which is -1 or 0, so each pixel comes from
            // itself, the pixel above or the pixel to the left.
            EXPECT_TRUE((fx == x || fx == x - 1) && (fy == y || fy == y - 1)) << x << "," << y;
            moved += (fx != x || fy != y);
        }
    // At least one pixel must have moved, so the draws really shift pixels.
    EXPECT_GT(moved, 0);
}

TEST_P(ScatterBlurs, GradedFrostedGlass) {
    Image img(8, 8, bpp());
    for (int i = 0; i < 64; ++i) img.px[i] = {i % 8, i / 8, 3, 0};
    Image mask(8, 8, bpp());
    auto v = Channels(0xFFFFFF, bpp());
    for (auto& p : mask.px) p = {v[0], v[1], v[2], 0};
    Bitmap s(MakeBitmap(img)), m(MakeBitmap(mask)), d(MakeFilled(8, 8, bpp()));
    std::srand(7);
    ASSERT_EQ(CFilter::GradedFrostedGlass(s, m, d, nullptr), 1);
    int after = std::rand();
    Image out = ReadImage(d);
    Lcg lcg(7);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int rowDraw = lcg.Next(), colDraw = lcg.Next();
            // Two draws are made for every pixel at every depth. For the white mask at 24 and 32
            // bits the offsets are -1 or 0, and at 16 bits they are 0. If either offset falls
            // outside the picture, the pixel keeps its own value.
            int oy = bpp() == 16 ? 0 : rowDraw % 2 - 1, ox = bpp() == 16 ? 0 : colDraw % 2 - 1;
            int sx = x + ox, sy = y + oy;
            if (sx < 0 || sy < 0) sx = x, sy = y;
            EXPECT_TRUE(out.SameColour(x, y, sx, sy, 3)) << x << "," << y;
        }
    EXPECT_EQ(after, lcg.Next());
    if (bpp() == 16) { EXPECT_EQ(out.px, img.px); }  // white: offsets always 0 at 16 bits
    // A mask in no row of the table leaves the picture and draws nothing.
    Image other(8, 8, bpp());
    other.Fill(1, 2, 3);
    Bitmap m2(MakeBitmap(other));
    std::srand(7);
    ASSERT_EQ(CFilter::GradedFrostedGlass(s, m2, d, nullptr), 1);
    // No pixel draws, so the next value after the call is the first value of the seeded sequence.
    EXPECT_EQ(std::rand(), Lcg(7).Next());
    EXPECT_EQ(ReadImage(d).px, img.px);
}

TEST(ScatterBlurValues, GradedFrostedGlassAt16BitsLooksOnlyDownAndRight) {
    Image img(12, 12, 16);
    for (int i = 0; i < 144; ++i) img.px[i] = {i % 12, i / 12, 0, 0};
    Image mask(12, 12, 16);
    auto v = Channels(0x0000FF, 16);  // red: radius 2
    for (auto& p : mask.px) p = {v[0], v[1], v[2], 0};
    Bitmap s(MakeBitmap(img)), m(MakeBitmap(mask)), d(MakeFilled(12, 12, 16));
    std::srand(3);
    ASSERT_EQ(CFilter::GradedFrostedGlass(s, m, d, nullptr), 1);
    Image out = ReadImage(d);
    Lcg lcg(3);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // At 16 bits a red mask gives offsets draw % 2, which is 0 or +1, so only down and
            // right. A source past the right or bottom edge falls back to the pixel itself.
            int oy = lcg.Next() % 2, ox = lcg.Next() % 2;
            int sx = x + ox, sy = y + oy;
            if (sx >= 12 || sy >= 12) sx = x, sy = y;
            EXPECT_TRUE(out.SameColour(x, y, sx, sy, 0)) << x << "," << y;
        }
}

TEST_P(ScatterBlurs, RadialBlurMatchesTheStreakOfBlocksForAnyCentre) {
    // The streak as written out: samples at distance D - k from the centre
    // toward the pixel (ratio in single precision, offsets truncated), the
    // in-picture pixels of the 3 x 3 block around each.
    Image img = Noise(11, 8, bpp(), 61);
    Bitmap s(MakeBitmap(img));
    struct Centre {
        int x, y, steps;
    } centres[] = {{5, 4, 4},    {0, 0, 3},     {-3, 12, 5}, {20, -7, 30}, {10, 7, 2},
                   {-1, 4, 1},   {-40, -3, 60}, {13, 3, 25}, {4, 30, 40},  {-2, -2, 9}};
    for (const Centre& c : centres) {
        Bitmap d(MakeFilled(11, 8, bpp()));
        ASSERT_EQ(CFilter::RadialBlur(s, d, nullptr, 0, nullptr, c.steps, c.x, c.y), 1);
        Image out = ReadImage(d);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 11; ++x) {
                double dx = x - c.x, dy = y - c.y;
                // D is the truncated distance to the centre. The streak takes at most min(steps,
                // D) samples, and each scales the offset by (D - k) / D in float before truncating
                // it. If no block pixel is inside, or D is 0, the pixel keeps its value, and the
                // fourth channel is always kept.
                int D = static_cast<int>(std::sqrt(dx * dx + dy * dy));
                std::array<int, 4> want = img.At(x, y);
                long sum[3] = {0, 0, 0};
                int n = 0;
                for (int k = 0; k < c.steps && k < D; ++k) {
                    float f = static_cast<float>(D - k) / static_cast<float>(D);
                    int sx = c.x + static_cast<int>(static_cast<float>(x - c.x) * f);
                    int sy = c.y + static_cast<int>(f * static_cast<float>(y - c.y));
                    for (int by = sy - 1; by <= sy + 1; ++by)
                        for (int bx = sx - 1; bx <= sx + 1; ++bx)
                            if (bx >= 0 && by >= 0 && bx < 11 && by < 8) {
                                for (int ch = 0; ch < 3; ++ch) sum[ch] += img.At(bx, by)[ch];
                                ++n;
                            }
                }
                if (n > 0) want = {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n),
                                   static_cast<int>(sum[2] / n), want[3]};
                ASSERT_EQ(out.At(x, y), want) << "centre " << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

// A picture large enough to be worked in bands of rows on several threads:
// every pixel still holds the mean of its own corner or axis samples.
TEST_P(ScatterBlurs, MotionBlurOnALargePictureMeansEveryPixelsSamples) {
    // A picture of 1000 x 760 is large enough for the filter to split it into bands of rows.
    const int w = 1000, h = 760;
    Image img = Noise(w, h, bpp(), 321);
    Bitmap s(MakeBitmap(img));
    for (int pattern = 0; pattern <= 1; ++pattern) {
        Bitmap d(MakeFilled(w, h, bpp()));
        ASSERT_EQ(CFilter::MotionBlur(s, d, nullptr, 0, nullptr, 3, pattern), 1);
        Image out = ReadImage(d);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pattern 0 takes the corners at distance 3 and pattern 1 the axis points, without
                // the pixel itself. Points outside are skipped, and if none are inside the mean
                // stays 0, which is black.
                const int pts[2][4][2] = {{{x - 3, y - 3}, {x + 3, y - 3}, {x - 3, y + 3}, {x + 3, y + 3}},
                                          {{x, y - 3}, {x, y + 3}, {x - 3, y}, {x + 3, y}}};
                long sum[3] = {0, 0, 0};
                int n = 0;
                for (const auto& p : pts[pattern]) {
                    if (p[0] < 0 || p[1] < 0 || p[0] >= w || p[1] >= h) continue;
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += img.At(p[0], p[1])[ch];
                    ++n;
                }
                std::array<int, 3> mean = {0, 0, 0};
                if (n > 0)
                    for (int ch = 0; ch < 3; ++ch) mean[ch] = static_cast<int>(sum[ch] / n);
                // Mismatches are counted rather than asserted one by one, so a fault is reported
                // once for the whole picture.
                if (!Has(out, x, y, mean)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pattern " << pattern;
    }
}
