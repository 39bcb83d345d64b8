// Neighbourhood filters: rank, emboss, edge enhancement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "filters/filter.h"
#include "tests/filters/frest_pics.h"

using frest::Pic;
using Rgb = std::array<int, 3>;

namespace {

// Each test in this suite runs once for 16, 24 and 32 bits per pixel, and GetParam() gives that
// depth.
class NeighbourDepth : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Depths, NeighbourDepth, ::testing::Values(16, 24, 32));

// Gives the largest value of each of the three channels in the picture's format, so a white pixel
// can be compared at any depth.
Rgb White(const Pic& p) { return {p.Max(0), p.Max(1), p.Max(2)}; }

// ---- rank ----

int Rank(const Pic& src, Pic& out, int mode, int n) {
    // Runs CFilter::RankFilter through frest::Run on a source and destination made from the
    // pictures, and returns the filter's own result.
    return frest::Run(src, out, [=](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::RankFilter(s, d, dc, mode, n); });
}

// The window minimum, mean or maximum, pixel by pixel over the whole window.
Pic RankReference(const Pic& src, int mode, int n) {
    // The result starts as a copy of the source, so anything Set does not write keeps its source
    // value.
    Pic out = src;
    // With half = (n - 1) / 2 the window runs from x - half to x - half + n - 1: n = 3 gives x - 1
    // .. x + 1, while n = 4 also gives half 1 and so runs x - 1 .. x + 2, one further right and
    // down.
    const int half = (n - 1) / 2;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            Rgb r;
            for (int k = 0; k < 3; ++k) {
                int lo = 1 << 30, hi = -1;
                long long sum = 0, count = 0;
                for (int yy = y - half; yy <= y - half + n - 1; ++yy)
                    for (int xx = x - half; xx <= x - half + n - 1; ++xx) {
                        // Pixels outside the picture are skipped and not counted, so the mean
                        // divides only by the pixels inside. The centre is always inside, so count
                        // is never zero.
                        if (xx < 0 || yy < 0 || xx >= src.w || yy >= src.h) continue;
                        int v = src.Get(xx, yy)[k];
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                        sum += v;
                        ++count;
                    }
                // Mode 0 is the minimum, mode 1 the truncated mean, and any other mode the
                // maximum, which is why the tests also use modes 7 and 9.
                r[k] = mode == 0 ? lo : (mode == 1 ? static_cast<int>(sum / count) : hi);
            }
            out.Set(x, y, r[0], r[1], r[2]);
        }
    return out;
}

TEST_P(NeighbourDepth, RankFilterMatchesTheWholeWindow) {
    Pic src = frest::Noise(19, 13, GetParam(), 4);
    // Mode 7 is checked as the maximum. The sizes include even windows and windows of 20, 21 and
    // 41, which are wider than the 19 x 13 picture.
    for (int mode : {0, 1, 2, 7})
        for (int n : {3, 4, 5, 8, 15, 20, 21, 41}) {
            Pic out;
            ASSERT_EQ(Rank(src, out, mode, n), 1);
            Pic expect = RankReference(src, mode, n);
            for (int y = 0; y < src.h; ++y)
                for (int x = 0; x < src.w; ++x)
                    ASSERT_EQ(out.Get(x, y), expect.Get(x, y)) << "mode " << mode << " n " << n << " at " << x << "," << y;
            // For four-channel pictures, the value Extra(3, 2) reads must match the source, so the
            // filter leaves the fourth channel as it was.
            if (src.c == 4) { EXPECT_EQ(out.Extra(3, 2), src.Extra(3, 2)); }
        }
}

TEST_P(NeighbourDepth, RankFilterOnASingleWhitePixel) {
    // The rest of the picture is expected to read as zero, and only pixel (2, 2) is set to white.
    Pic src = Pic::Make(6, 6, GetParam());
    src.Set(2, 2, src.Max(0), src.Max(1), src.Max(2));
    Pic out;
    // Every 3 x 3 window that holds the white pixel also holds black pixels, so the minimum is
    // black everywhere.
    ASSERT_EQ(Rank(src, out, 0, 3), 1);  // minimum removes it
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(out.Get(x, y), (Rgb{0, 0, 0}));
    // The maximum is white at each pixel whose 3 x 3 window covers (2, 2), which are the pixels 1
    // .. 3 in both directions.
    ASSERT_EQ(Rank(src, out, 2, 3), 1);  // maximum grows it to 3 x 3
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            bool in = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            EXPECT_EQ(out.Get(x, y), in ? White(src) : (Rgb{0, 0, 0})) << x << "," << y;
        }
    // Mode 9 acts as the maximum. With n = 4 the window is x - 1 .. x + 2, which covers column 2
    // for x = 0 .. 3, and the same holds for rows.
    ASSERT_EQ(Rank(src, out, 9, 4), 1);  // an even window reaches one further right and down
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            bool in = x <= 3 && y <= 3;
            EXPECT_EQ(out.Get(x, y), in ? White(src) : (Rgb{0, 0, 0})) << x << "," << y;
        }
    Pic corner = Pic::Make(4, 4, GetParam());
    corner.Set(0, 0, corner.Max(0), corner.Max(1), corner.Max(2));
    // At (0, 0) the window holds 2 x 2 pixels inside the picture, so the mean is m / 4. At (1, 0)
    // it holds 3 x 2, giving m / 6, and at (1, 1) it holds 9, giving m / 9. The window at (2, 2)
    // does not reach (0, 0), so that pixel stays black.
    ASSERT_EQ(Rank(corner, out, 1, 3), 1);  // the mean counts only pixels inside
    // Red and blue share Max(0) while green has its own maximum, because the channels can have
    // different ranges at 16 bits.
    const int m = corner.Max(0), g = corner.Max(1);
    EXPECT_EQ(out.Get(0, 0), (Rgb{m / 4, g / 4, m / 4}));
    EXPECT_EQ(out.Get(1, 0), (Rgb{m / 6, g / 6, m / 6}));
    EXPECT_EQ(out.Get(1, 1), (Rgb{m / 9, g / 9, m / 9}));
    EXPECT_EQ(out.Get(2, 2), (Rgb{0, 0, 0}));
}

// Windows below 3 still report success (1), but frest::Untouched must find the output left as it
// was.
TEST(RankFilter, WindowsBelowThreeDoNothing) {
    Pic src = frest::Noise(5, 5, 24, 1);
    for (int n : {2, 1, 0, -7}) {
        Pic out;
        EXPECT_EQ(Rank(src, out, 0, n), 1);
        EXPECT_TRUE(frest::Untouched(out)) << n;
    }
}

// ---- emboss ----

int Emboss(const Pic& src, Pic& out, int depth, int dir, int sign) {
    // Runs CFilter::Emboss through frest::Run with the given depth, direction and sign, and
    // returns the filter's result.
    return frest::Run(src, out, [=](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Emboss(s, d, dc, depth, dir, sign); });
}

TEST(Emboss, ReliefFromTwoNeighboursWithContrast) {
    for (int bpp : {24, 32}) {
        // Row 10..50: depth 6 (d = 1, k = 0.3) and depth 7 (d = 2, k = 0.35) at pixel 2.
        Pic row = Pic::Make(5, 1, bpp);
        // The row reads 10, 20, 30, 40, 50, so each neighbour pair around pixel 2 differs by a
        // fixed step.
        for (int x = 0; x < 5; ++x) row.Set(x, 0, 10 + 10 * x, 10 + 10 * x, 10 + 10 * x);
        struct Case {
            int depth, sign, expect;
        };
        // Each case gives a depth, a sign and the green value expected at pixel 2. Sign 0 and sign
        // 2 give results other than sign 1.
        for (Case c : {Case{6, 1, 76}, Case{7, 1, 58}, Case{6, 0, 192}, Case{6, 2, 48}}) {
            Pic out;
            ASSERT_EQ(Emboss(row, out, c.depth, 1, c.sign), 1);
            EXPECT_EQ(out.Get(2, 0)[1], c.expect) << "depth " << c.depth << " sign " << c.sign;
        }
        // The same down a column (direction 2) and along the diagonal (other directions).
        Pic col = Pic::Make(1, 5, bpp);
        for (int y = 0; y < 5; ++y) col.Set(0, y, 10 + 10 * y, 10 + 10 * y, 10 + 10 * y);
        Pic out;
        ASSERT_EQ(Emboss(col, out, 6, 2, 1), 1);
        EXPECT_EQ(out.Get(0, 2), (Rgb{76, 76, 76}));
        // Values change only with x, so the diagonal neighbours of (2, 2) at x = 1 and x = 3 hold
        // 20 and 40, just as in the row. Direction 0 therefore gives 76 as well.
        Pic sq = Pic::Make(5, 5, bpp);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) sq.Set(x, y, 10 + 10 * x, 10 + 10 * x, 10 + 10 * x);
        ASSERT_EQ(Emboss(sq, out, 6, 0, 1), 1);
        EXPECT_EQ(out.Get(2, 2), (Rgb{76, 76, 76}));

        // Flat 100, depth 10 (d = 2, k = 0.5): the middle stays 128; a neighbour
        // outside counts +128 whatever the sign.
        Pic flat = Pic::Make(5, 1, bpp);
        flat.Fill(100, 100, 100);
        // With d = 2, pixels 0 and 1 have no left neighbour and pixels 3 and 4 have no right one.
        // Swapping the sign swaps which side reaches 255, while the middle stays at 128 either
        // way.
        const int sign1[5] = {234, 234, 128, 255, 255};
        const int sign0[5] = {255, 255, 128, 234, 234};
        ASSERT_EQ(Emboss(flat, out, 10, 1, 1), 1);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(out.Get(x, 0), (Rgb{sign1[x], sign1[x], sign1[x]})) << x;
        ASSERT_EQ(Emboss(flat, out, 10, 1, 0), 1);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(out.Get(x, 0), (Rgb{sign0[x], sign0[x], sign0[x]})) << x;
    }
}

TEST(Emboss, LevelsAt16Bits) {
    Pic flat = Pic::Make(5, 1, 16);
    // The fill values are in the 16-bit picture's own channel levels, so red and blue share one
    // range and green has another.
    flat.Fill(10, 20, 10);
    Pic out;
    ASSERT_EQ(Emboss(flat, out, 10, 1, 1), 1);
    EXPECT_EQ(out.Get(2, 0), (Rgb{15, 31, 15}));
    // Pixel 0, sign 1: red 15 - 10 + 15 = 20, plus trunc(0.5 * 20) = 30; green
    // 31 - 20 + 31 = 42, plus 21, clamped to 63.
    EXPECT_EQ(out.Get(0, 0), (Rgb{30, 63, 30}));
}

// Depth 0 returns success but never writes the output.
TEST(Emboss, DepthZeroDoesNothing) {
    Pic src = frest::Noise(5, 5, 32, 3);
    Pic out;
    EXPECT_EQ(Emboss(src, out, 0, 1, 1), 1);
    EXPECT_TRUE(frest::Untouched(out));
}

// ---- edge enhancement ----

TEST(EdgeKernel, RowsOfSizesThreeFiveAndSeven) {
    // BuildEdgeKernel fills n * n ints row by row. For n = 3 this is the Sobel horizontal kernel:
    // the middle column is zero and the sides have opposite signs.
    int k3[9];
    CFilter::BuildEdgeKernel(3, k3);
    EXPECT_EQ(std::vector<int>(k3, k3 + 9), (std::vector<int>{-1, 0, 1, -2, 0, 2, -1, 0, 1}));
    int k5[25];
    CFilter::BuildEdgeKernel(5, k5);
    EXPECT_EQ(std::vector<int>(k5, k5 + 25),
              (std::vector<int>{-2, -1, 0, 1, 2, -3, -2, 0, 2, 3, -4, -3, 0, 3, 4, -3, -2, 0, 2, 3, -2, -1, 0, 1, 2}));
    int k7[49];
    CFilter::BuildEdgeKernel(7, k7);
    // Only rows 1, 3 and 6 of the 7 x 7 kernel are checked. The middle row (row 3) holds the
    // largest values and the middle column is always 0.
    EXPECT_EQ(std::vector<int>(k7 + 7, k7 + 14), (std::vector<int>{-4, -3, -2, 0, 2, 3, 4}));
    EXPECT_EQ(std::vector<int>(k7 + 21, k7 + 28), (std::vector<int>{-6, -5, -4, 0, 4, 5, 6}));
    EXPECT_EQ(std::vector<int>(k7 + 42, k7 + 49), (std::vector<int>{-3, -2, -1, 0, 1, 2, 3}));
}

// The kernel applied over the window offsets, pixel by pixel.
Pic EdgeReference(const Pic& src, int n, int type) {
    // The kernel is built once. The offsets are refilled for every pixel by NeighbourOffsets, and
    // a negative offset marks a window position outside the picture.
    std::vector<int> k(n * n), offsets(n * n);
    CFilter::BuildEdgeKernel(n, k.data());
    Pic out = src;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            CFilter::NeighbourOffsets(x, y, src.w, src.h, src.stride, src.c, n, offsets.data());
            int r[3];
            for (int ch = 0; ch < 3; ++ch) {
                long long gx = 0, gy = 0;
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j) {
                        // Reads channel ch at window position (row, col). It returns -1 for
                        // positions outside the picture, so they add nothing. At 16 bits the 5-
                        // and 6-bit channels are widened through the expansion tables before they
                        // are weighed.
                        auto value = [&](int row, int col) {
                            int off = offsets[row * n + col];
                            if (off < 0) return -1;
                            int v[3];
                            CFilter::GetChannels(&src.bits[off], src.c, v);
                            if (src.c == 2) {
                                v[0] = ChannelExpand5[v[0]];
                                v[1] = ChannelExpand6[v[1]];
                                v[2] = ChannelExpand5[v[2]];
                            }
                            return v[ch];
                        };
                        // Gx weighs the pixel at (i, j) by the kernel entry (i, j), while Gy
                        // weighs the transposed pixel (j, i) by the same entry. One kernel
                        // therefore gives both the horizontal and the vertical gradient.
                        int a = value(i, j), b = value(j, i);
                        if (a >= 0) gx += k[i * n + j] * a;
                        if (b >= 0) gy += k[i * n + j] * b;
                    }
                // Type 1 is Gx + 128, type 2 is Gy + 128, and any other type is half of |Gx| +
                // |Gy|, truncated. The result is then clamped to 0 .. 255.
                long long v = type == 1 ? gx + 128 : (type == 2 ? gy + 128 : static_cast<long long>((std::llabs(gx) + std::llabs(gy)) * 0.5));
                r[ch] = static_cast<int>(std::min<long long>(255, std::max<long long>(0, v)));
            }
            // At 16 bits the 8-bit result is reduced back to 565 levels before it is stored, the
            // same as in the filter.
            if (src.c == 2) CFilter::QuantizeTo565(r[0], r[1], r[2]);
            out.Set(x, y, r[0], r[1], r[2]);
        }
    return out;
}

TEST_P(NeighbourDepth, EdgeEnhanceMatchesTheKernelOverTheWindow) {
    Pic src = frest::Noise(26, 23, GetParam(), 12);
    // Smooth the noise a little so that not every result saturates.
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            Rgb v = src.Get(x, y);
            // Each channel becomes a quarter of its noise value plus a third of its maximum, which
            // keeps the values in a narrow middle range.
            src.Set(x, y, v[0] / 4 + src.Max(0) / 3, v[1] / 4 + src.Max(1) / 3, v[2] / 4 + src.Max(2) / 3);
        }
    for (int n : {3, 5, 9, 21})
        for (int type : {0, 1, 2}) {
            Pic out;
            ASSERT_EQ(frest::Run(src, out, [=](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::EdgeEnhance(s, d, dc, n, type); }), 1);
            Pic expect = EdgeReference(src, n, type);
            for (int y = 0; y < src.h; ++y)
                for (int x = 0; x < src.w; ++x)
                    ASSERT_EQ(out.Get(x, y), expect.Get(x, y)) << "n " << n << " type " << type << " at " << x << "," << y;
        }
}

TEST(EdgeEnhance, FlatAndStepPictures) {
    Pic flat = Pic::Make(7, 7, 24);
    flat.Fill(90, 90, 90);
    // On a flat picture both gradients are zero, so type 0 gives 0 and types 1 and 2 give 128.
    // Only interior pixels are checked, because the border lacks neighbours.
    const int expect[3] = {0, 128, 128};
    for (int type = 0; type < 3; ++type) {
        Pic out;
        ASSERT_EQ(frest::Run(flat, out, [=](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::EdgeEnhance(s, d, dc, 3, type); }), 1);
        for (int y = 1; y < 6; ++y)
            for (int x = 1; x < 6; ++x) EXPECT_EQ(out.Get(x, y)[0], expect[type]) << type;
    }
    // A vertical step from 100 to 110 between columns 1 and 2: beside it
    // Gx = 4 * 10, Gy = 0 inside; on the top row the missing row above gives
    // Gx = 3 * 10 and Gy = 100 + 2 * 100 + 110.
    Pic step = Pic::Make(4, 3, 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) step.Set(x, y, x < 2 ? 100 : 110, 0, 0);
    Pic out;
    ASSERT_EQ(frest::Run(step, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::EdgeEnhance(s, d, dc, 3, 1); }), 1);
    // Inside, Gx = 40, so type 1 gives 128 + 40 = 168. On the top row, Gx = 30 gives 158.
    EXPECT_EQ(out.Get(1, 1)[0], 168);
    EXPECT_EQ(out.Get(1, 0)[0], 158);
    ASSERT_EQ(frest::Run(step, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::EdgeEnhance(s, d, dc, 3, 0); }), 1);
    // Type 0 gives (40 + 0) * 0.5 = 20 inside. On the top row it gives (30 + 410) * 0.5 = 220.
    EXPECT_EQ(out.Get(1, 1)[0], 20);
    EXPECT_EQ(out.Get(1, 0)[0], 220);
    // Across a step from 0 to 255 the pixels beside it saturate.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) step.Set(x, y, x < 2 ? 0 : 255, 0, 0);
    // Here Gx = 4 * 255 = 1020 and half of it is 510, which is clamped to 255 on both sides of the
    // step.
    ASSERT_EQ(frest::Run(step, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::EdgeEnhance(s, d, dc, 3, 0); }), 1);
    EXPECT_EQ(out.Get(1, 1)[0], 255);
    EXPECT_EQ(out.Get(2, 1)[0], 255);
}

TEST(EdgeEnhance, RefusesEvenSizesAndSizesOutsideThreeToTwentyOne) {
    Pic src = frest::Noise(6, 6, 24, 2);
    for (int n : {1, 2, 4, 20, 22, 23, -3}) {
        Pic out;
        // Each refused size returns 0 and leaves the output untouched.
        EXPECT_EQ(frest::Run(src, out, [=](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::EdgeEnhance(s, d, dc, n, 0); }), 0) << n;
        EXPECT_TRUE(frest::Untouched(out)) << n;
    }
}

}  // namespace
