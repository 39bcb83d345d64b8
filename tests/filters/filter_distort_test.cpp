// Distortions: mosaic, crystal, ripple, bulge and pinch, the warps, transpose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "filters/filter.h"
#include "tests/filters/frest_pics.h"

using frest::Pic;
using Rgb = std::array<int, 3>;

namespace {

class Depth : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Depths, Depth, ::testing::Values(16, 24, 32));

// A grey of value v: levels at 16 bits (v on red and blue, 2v on green).
void Grey(Pic& p, int x, int y, int v) {
    if (p.c == 2)
        p.Set(x, y, v, 2 * v, v);
    else
        p.Set(x, y, v, v, v);
}
Rgb GreyOf(const Pic& p, int v) { return p.c == 2 ? Rgb{v, 2 * v, v} : Rgb{v, v, v}; }

// ---- mosaic ----

TEST_P(Depth, MosaicCellsTakeTheTruncatedMeanOfTheirPixels) {
    Pic src = Pic::Make(3, 3, GetParam());
    // Values run from 0 to 8 units, so at 16 bits they stay within red's 31 levels.
    const int unit = src.c == 2 ? 1 : 10;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) src.Set(x, y, unit * (x + 3 * y), unit * (x + 3 * y), unit * (x + 3 * y));
    Pic out;
    // Side-2 cells start at the top left; the right column and bottom row form partial cells.
    ASSERT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Mosaic(s, d, dc, 2); }), 1);
    // Cells: {0,1,3,4}, {2,5}, {6,7}, {8} (in units); 3.5 truncates to 3 on levels.
    const int cell0 = 2 * unit, cell1 = src.c == 2 ? 3 : 35, cell2 = src.c == 2 ? 6 : 65, cell3 = 8 * unit;
    // Cell {2, 5} averages (20 + 50) / 2 = 35 at byte depths and (2 + 5) / 2 = 3 on levels. Cell
    // {0, 1, 3, 4} averages 8 / 4 = 2 units.
    const int expect[3][3] = {{cell0, cell0, cell1}, {cell0, cell0, cell1}, {cell2, cell2, cell3}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const int e = expect[y][x];
            EXPECT_EQ(out.Get(x, y), (Rgb{e, e, e})) << x << "," << y;
        }
}

TEST_P(Depth, MosaicOfOneReproducesAndOfMoreThanThePictureGivesItsMean) {
    Pic src = frest::Noise(7, 5, GetParam(), 3);
    Pic out;
    ASSERT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Mosaic(s, d, dc, 1); }), 1);
    EXPECT_EQ(out.bits, src.bits);

    Pic two = Pic::Make(3, 1, GetParam());
    two.Set(0, 0, 1, 2, 3);
    two.Set(1, 0, 2, 4, 6);
    two.Set(2, 0, 4, 9, 9);
    // A cell larger than the picture covers all three pixels: (1 + 2 + 4) / 3 = 2, (2 + 4 + 9) / 3
    // = 5, (3 + 6 + 9) / 3 = 6.
    ASSERT_EQ(frest::Run(two, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Mosaic(s, d, dc, 50); }), 1);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out.Get(x, 0), (Rgb{2, 5, 6}));
}

TEST(Mosaic, RefusesCellsBelowOne) {
    Pic src = frest::Noise(4, 4, 24, 1);
    for (int a : {0, -3}) {
        Pic out;
        EXPECT_EQ(frest::Run(src, out, [a](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Mosaic(s, d, dc, a); }), 0);
        EXPECT_TRUE(frest::Untouched(out));
    }
}

// ---- crystal ----

// The cells as the run-time generator (s = s * 214013 + 2531011) and a search
// over every seed give them.
Pic CrystalReference(const Pic& src, int size) {
    // The cell side is size + 5, and the same side seeds the generator, so the seeds depend only
    // on size; size -4 gives side 1.
    const int s = size + 5;
    unsigned state = static_cast<unsigned>(s);
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    // One more cell than fits in each direction, so seeds also cover the right and bottom
    // remainders; for 53 pixels at size 4 that is 53 / 9 + 1 = 6 columns.
    const int n = src.w / s + 1, m = src.h / s + 1;
    std::vector<int> sx, sy;
    for (int r = 0; r < m; ++r) {
        // Each row draws its y once, then one x per column. This draw order fixes which numbers go
        // where and must match the filter's.
        int ry = next() % s + r * s;
        for (int c = 0; c < n; ++c) {
            sx.push_back(c * s + next() % s);
            sy.push_back(ry);
        }
    }
    std::vector<int> owner(src.w * src.h);
    std::vector<long long> sum(sx.size() * 3, 0);
    std::vector<int> count(sx.size(), 0);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int best = 0, bestD = 1 << 30;
            for (size_t i = 0; i < sx.size(); ++i) {
                // Distance is |dx| + |dy|, and the strict < gives ties to the lower seed index,
                // that is, to earlier rows and columns.
                int d = std::abs(x - sx[i]) + std::abs(y - sy[i]);
                if (d < bestD) {
                    bestD = d;
                    best = static_cast<int>(i);
                }
            }
            owner[y * src.w + x] = best;
            Rgb v = src.Get(x, y);
            for (int k = 0; k < 3; ++k) sum[best * 3 + k] += v[k];
            count[best]++;
        }
    Pic out = src;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int o = owner[y * src.w + x];
            // Each pixel takes its cell's truncated mean per channel.
            out.Set(x, y, static_cast<int>(sum[o * 3] / count[o]), static_cast<int>(sum[o * 3 + 1] / count[o]),
                    static_cast<int>(sum[o * 3 + 2] / count[o]));
        }
    return out;
}

TEST_P(Depth, CrystalMatchesTheSearchOverEverySeed) {
    Pic src = frest::Noise(53, 31, GetParam(), 7);
    // Size -4 gives side 1; -5 (side 0) is refused in the next test.
    for (int size : {-4, -2, 0, 1, 4, 12, 40}) {
        Pic out;
        ASSERT_EQ(frest::Run(src, out, [size](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Crystal(s, d, dc, size); }), 1);
        Pic expect = CrystalReference(src, size);
        EXPECT_EQ(out.bits, expect.bits) << "size " << size;
    }
}

TEST(Crystal, SameSizeSameCellsAndNoSideBelowOne) {
    Pic src = frest::Noise(40, 30, 24, 9);
    Pic a, b;
    // Different srand seeds must give identical results, because the expected cells depend only on
    // size.
    srand(12345);
    ASSERT_EQ(frest::Run(src, a, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Crystal(s, d, dc, 3); }), 1);
    srand(999);
    ASSERT_EQ(frest::Run(src, b, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Crystal(s, d, dc, 3); }), 1);
    EXPECT_EQ(a.bits, b.bits);
    Pic out;
    EXPECT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::Crystal(s, d, dc, -5); }), 0);
    EXPECT_TRUE(frest::Untouched(out));
}

// ---- ripple ----

int RunRipple(const Pic& src, Pic& out, int range, int wl, int shade, std::vector<POINT> centres) {
    return frest::Run(src, out, [&](HBITMAP s, HBITMAP d, HDC dc) {
        return CFilter::Ripple(s, d, dc, range, wl, shade, centres.data(), static_cast<int>(centres.size()));
    });
}

TEST_P(Depth, RippleSamplesAlongTheRayAndShadesByPhase) {
    // A row of greys 0, 10, ..., 110 (levels 0..11 at 16 bits); centre at its
    // left end, wavelength 4. Pixel x samples x + trunc(sin(pi / p) * 4) for
    // phase p = x mod 4: itself for p = 1, x + 4 for p = 2, x + 3 for p = 3;
    // pixels at whole wavelengths keep their value.
    Pic src = Pic::Make(12, 1, GetParam());
    const int unit = src.c == 2 ? 1 : 10;
    for (int x = 0; x < 12; ++x) Grey(src, x, 0, unit * x);
    // For example, x = 3 (phase 3) samples 3 + 3 = 6, x = 4 (phase 0) keeps 4, and x = 10 would
    // sample 14, which is off the row, so it keeps 10.
    const int sampled[12] = {0, 1, 6, 6, 4, 5, 10, 10, 8, 9, 10, 11};
    Pic out;
    ASSERT_EQ(RunRipple(src, out, 500, 4, 0, {{0, 0}}), 1);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(out.Get(x, 0), GreyOf(src, unit * sampled[x])) << x;

    // Range 5: farther pixels keep their value.
    ASSERT_EQ(RunRipple(src, out, 5, 4, 0, {{0, 0}}), 1);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(out.Get(x, 0), GreyOf(src, unit * (x <= 5 ? sampled[x] : x))) << x;

    // Two centres: the contributions are averaged (pixel 5: itself from the
    // left centre, pixel 1 from the right one).
    ASSERT_EQ(RunRipple(src, out, 500, 4, 0, {{0, 0}, {11, 0}}), 1);
    // Pixel 4 is a whole wavelength from the left centre, so only the right centre contributes:
    // distance 7, phase 3, a sample 10 units from x = 11, which is pixel 1. Pixel 5 averages
    // itself (5) with pixel 1: (5 + 1) / 2 = 3.
    EXPECT_EQ(out.Get(4, 0), GreyOf(src, unit * 1));
    EXPECT_EQ(out.Get(5, 0), GreyOf(src, unit * 3));
}

TEST(Ripple, ShadeDarkensTowardTheRingEdges) {
    // Shade 10, wavelength 4 at 24 bits: f = 10 * 255 / 100 / 2 = 12.75;
    // phase 1 and 3 take off 12, phase 2 nothing, the centre (phase 0) 25.
    Pic src = Pic::Make(12, 1, 24);
    for (int x = 0; x < 12; ++x) src.Set(x, 0, 10 * x, 10 * x, 10 * x);
    // For example, x = 3 samples 60 and loses 12, giving 48. x = 1 samples 10 and clamps 10 - 12
    // to 0. x = 4 gets no contribution and keeps 40.
    const int expect[12] = {0, 0, 60, 48, 40, 38, 100, 88, 80, 78, 100, 110};
    Pic out;
    ASSERT_EQ(RunRipple(src, out, 500, 4, 10, {{0, 0}}), 1);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(out.Get(x, 0)[0], expect[x]) << x;

    // At 16 bits the centre loses trunc(2 * 1.55) = 3 red and blue levels and
    // trunc(2 * 3.15) = 6 green levels.
    Pic s16 = Pic::Make(3, 1, 16);
    s16.Set(0, 0, 20, 40, 20);
    ASSERT_EQ(RunRipple(s16, out, 500, 4, 10, {{0, 0}}), 1);
    EXPECT_EQ(out.Get(0, 0), (Rgb{17, 34, 17}));
}

TEST(Ripple, RefusesNoRangeAndWavelengthsBelowTwo) {
    Pic src = frest::Noise(6, 6, 24, 2);
    for (auto [range, wl] : std::vector<std::pair<int, int>>{{0, 4}, {10, 0}, {10, 1}, {10, -4}}) {
        Pic out;
        EXPECT_EQ(RunRipple(src, out, range, wl, 10, {{3, 3}}), 0) << range << " " << wl;
        EXPECT_TRUE(frest::Untouched(out));
    }
    Pic out;
    EXPECT_EQ(RunRipple(src, out, 10, 4, 10, {}), 1);  // no centre: the picture as it was
    EXPECT_EQ(out.bits, src.bits);
}

// ---- bulge and pinch ----

int RunBulge(const Pic& src, Pic& out, int outward, int shift, int keep, COLORREF fill) {
    // The centre is fixed at (15, 15), the middle of the 30 x 30 pictures.
    return frest::Run(src, out, [&](HBITMAP s, HBITMAP d, HDC dc) {
        return CFilter::BulgePinch(s, d, dc, outward, shift, keep, fill, 15, 15);
    });
}

TEST_P(Depth, BulgePinchMovesAlongTheRaysAndFills) {
    Pic src = frest::Noise(30, 30, GetParam(), 5);
    const COLORREF fill = RGB(200, 100, 50);
    // At 16 bits the fill is compared as the levels stored for RGB(200, 100, 50).
    const Rgb fillRgb = src.c == 2 ? Rgb{25, 24, 7} : Rgb{200, 100, 50};
    Pic out;
    // Inward by 10: a disc of radius 10 (truncated distance below 10) is filled.
    ASSERT_EQ(RunBulge(src, out, 0, 10, 0, fill), 1);
    // A pixel at distance d shows the source at d - 10 on its ray, which is negative inside the
    // disc.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            int d = static_cast<int>(std::sqrt(double((x - 15) * (x - 15) + (y - 15) * (y - 15))));
            if (d < 10) { EXPECT_EQ(out.Get(x, y), fillRgb) << x << "," << y; }
        }
    // (25, 15) at distance 10 shows distance 0, the centre. (27, 15) shows 2 along, which is (17,
    // 15). (15, 29) at distance 14 shows (15, 19).
    EXPECT_EQ(out.Get(25, 15), src.Get(15, 15));
    EXPECT_EQ(out.Get(27, 15), src.Get(17, 15));
    EXPECT_EQ(out.Get(15, 29), src.Get(15, 19));
    // With keep set the disc keeps the picture.
    ASSERT_EQ(RunBulge(src, out, 0, 10, 1, fill), 1);
    EXPECT_EQ(out.Get(15, 15), src.Get(15, 15));
    EXPECT_EQ(out.Get(20, 15), src.Get(20, 15));

    // Outward by 5: pixels show the point 5 farther out; beyond the picture the fill.
    ASSERT_EQ(RunBulge(src, out, 1, 5, 0, fill), 1);
    // (20, 15) at distance 5 shows distance 10, which is (25, 15). (28, 15) at distance 13 would
    // show x = 33, off the picture, so it takes the fill.
    EXPECT_EQ(out.Get(20, 15), src.Get(25, 15));
    EXPECT_EQ(out.Get(15, 15), src.Get(15, 15));
    EXPECT_EQ(out.Get(28, 15), fillRgb);
    EXPECT_EQ(out.Get(15, 5), src.Get(15, 0));
    ASSERT_EQ(RunBulge(src, out, 1, 5, 1, fill), 1);
    EXPECT_EQ(out.Get(28, 15), src.Get(28, 15));
}

TEST(BulgePinch, ShiftsBeyondThePictureFillEverything) {
    Pic src = frest::Noise(9, 7, 24, 5);
    // Each shift puts every sample off the picture or at a negative distance, for both the inner
    // and the far centre, so every pixel takes the fill.
    for (auto [outward, shift] : std::vector<std::pair<int, int>>{{1, 2000000000}, {0, -2000000000}, {0, 2000000000}}) {
        Pic out;
        for (POINT c : {POINT{4, 3}, POINT{-2000000000, 5}}) {
            ASSERT_EQ(frest::Run(src, out, [&](HBITMAP s, HBITMAP d, HDC dc) {
                          return CFilter::BulgePinch(s, d, dc, outward, shift, 0, RGB(1, 2, 3), c.x, c.y);
                      }), 1);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 9; ++x) EXPECT_EQ(out.Get(x, y), (Rgb{1, 2, 3})) << outward << " " << shift;
        }
    }
}

TEST(Ripple, RingsFarBeyondThePictureLeaveItAsItIs) {
    Pic src = frest::Noise(9, 7, 32, 5);
    Pic out;
    // The samples are either the pixel itself or points far off the picture, so no pixel changes.
    ASSERT_EQ(RunRipple(src, out, 500, 1000000000, 0, {{4, 3}, {-100000, 100000}, {-2000000000, 2000000000}}), 1);
    EXPECT_EQ(out.bits, src.bits);
}

// ---- warps ----

int RunSqueeze(const Pic& src, int dw, int dh, Pic& out, float a, float b, int dir, int curve) {
    // RunInto makes a destination of dw x dh; a destination that differs from the size the warp
    // needs is refused.
    return frest::RunInto(src, dw, dh, out, [&](HBITMAP s, HBITMAP d, HDC dc) {
        return CFilter::SqueezeWarp(s, d, dc, a, b, dir, curve);
    });
}

TEST_P(Depth, SqueezeWarpOfFactorOneCopiesAndMarksBlack) {
    Pic src = frest::Noise(5, 4, GetParam(), 11);
    src.Set(1, 1, 0, 0, 0);
    src.Set(3, 2, 0, 0, 0);
    Pic out;
    ASSERT_EQ(RunSqueeze(src, 5, 4, out, 1.0f, 0.3f, 0, 0), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            bool black = (x == 1 && y == 1) || (x == 3 && y == 2);
            // Pure black source pixels do not come out black but as the marked colour expected
            // here.
            Rgb expect = black ? (src.c == 2 ? Rgb{1, 1, 1} : Rgb{0, 0, 36}) : src.Get(x, y);
            EXPECT_EQ(out.Get(x, y), expect) << x << "," << y;
        }
}

TEST_P(Depth, SqueezeWarpNarrowsAndShearsTheColumns) {
    // 4 x 2 source, a = 0.5, b = 1: new width 2, t = 2, new height 4, q = 1, r = 2.
    Pic src = Pic::Make(4, 2, GetParam());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) Grey(src, x, y, 1 + x + 4 * y);
    int nw = 0, nh = 0;
    ASSERT_TRUE(CFilter::SqueezeWarpSize(4, 2, 0.5f, 1.0f, nw, nh));
    EXPECT_EQ(nw, 2);
    EXPECT_EQ(nh, 4);
    struct Case {
        int dir, curve;
        int expect[4][2];  // grey per result row and column; 0 is background
    };
    // Each row lists the greys in result columns 0 and 1. Source greys are 1 + x + 4y, so 3 is
    // source (2, 0) and 7 is source (2, 1).
    const Case cases[] = {
        {0, 0, {{0, 0}, {0, 3}, {1, 7}, {5, 0}}},
        {1, 0, {{1, 0}, {5, 3}, {0, 7}, {0, 0}}},
        {0, 1, {{1, 7}, {5, 0}, {0, 0}, {0, 0}}},
        {1, 1, {{0, 7}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        Pic out;
        ASSERT_EQ(RunSqueeze(src, 2, 4, out, 0.5f, 1.0f, c.dir, c.curve), 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(out.Get(x, y), GreyOf(src, c.expect[y][x]))
                    << "dir " << c.dir << " curve " << c.curve << " at " << x << "," << y;
    }
}

TEST(SqueezeWarp, RefusesFactorsThatGiveNoPictureAndWrongDestinations) {
    Pic src = frest::Noise(10, 5, 24, 4);
    struct Case {
        float a, b;
    };
    // a = 0; width 10 * 0.05 truncates to 0; negative width; 5 + 10 * (1 - 3) rows.
    for (Case c : {Case{0.0f, 0.3f}, Case{0.05f, 0.3f}, Case{-1.0f, 0.3f}, Case{3.0f, 1.0f}}) {
        Pic out;
        // None of these factors gives a picture, so the filter returns 0 and SqueezeWarpSize
        // reports false.
        EXPECT_EQ(RunSqueeze(src, 10, 5, out, c.a, c.b, 0, 0), 0) << c.a;
        EXPECT_TRUE(frest::Untouched(out));
        int w, h;
        EXPECT_FALSE(CFilter::SqueezeWarpSize(10, 5, c.a, c.b, w, h));
    }
    Pic out;
    EXPECT_EQ(RunSqueeze(src, 4, 7, out, 0.5f, 1.0f, 0, 0), 0);  // needs 5 x 10 (t = 10 * 0.5)
    EXPECT_TRUE(frest::Untouched(out));
}

TEST_P(Depth, PerspectiveWarpShiftsColumnsIntoATrapezoid) {
    // 8 x 3 source, e = 0.5: p = 2, new width 4, new height 5; column j shows
    // source column 2j shifted by trunc(2 * j / 4) (direction set) or
    // trunc(2 * (4 - j) / 4) (clear).
    Pic src = Pic::Make(8, 3, GetParam());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) Grey(src, x, y, 1 + x + 8 * y);
    src.Set(6, 0, 0, 0, 0);  // pure black
    int nw = 0, nh = 0;
    ASSERT_TRUE(CFilter::PerspectiveWarpSize(8, 3, 0.5f, nw, nh));
    EXPECT_EQ(nw, 4);
    EXPECT_EQ(nh, 5);
    // The destination is 4 x 5, as PerspectiveWarpSize reported.
    auto run = [&](int dir, int down, Pic& out) {
        return frest::RunInto(src, 4, 5, out, [&](HBITMAP s, HBITMAP d, HDC dc) {
            return CFilter::PerspectiveWarp(s, d, dc, 0.5f, dir, down);
        });
    };
    const Rgb marked = src.c == 2 ? Rgb{0, 1, 4} : Rgb{0, 0, 36};
    Pic out;
    ASSERT_EQ(run(1, 1, out), 1);
    EXPECT_EQ(out.Get(0, 2), src.Get(0, 2));
    EXPECT_EQ(out.Get(0, 3), (Rgb{0, 0, 0}));
    EXPECT_EQ(out.Get(2, 0), src.Get(4, 1));
    EXPECT_EQ(out.Get(2, 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(out.Get(3, 1), src.Get(6, 2));
    ASSERT_EQ(run(0, 0, out), 1);
    EXPECT_EQ(out.Get(0, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(out.Get(0, 2), src.Get(0, 0));
    EXPECT_EQ(out.Get(0, 4), src.Get(0, 2));
    EXPECT_EQ(out.Get(1, 1), src.Get(2, 0));
    EXPECT_EQ(out.Get(3, 0), marked);  // the black source pixel (6, 0)
    EXPECT_EQ(out.Get(3, 3), (Rgb{0, 0, 0}));
}

TEST(PerspectiveWarp, FactorZeroDoesNothingAndNoPictureIsRefused) {
    Pic src = frest::Noise(8, 3, 32, 4);
    Pic out;
    // Factor 0 returns success without writing the destination.
    EXPECT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::PerspectiveWarp(s, d, dc, 0.0f, 1, 1); }), 1);
    EXPECT_TRUE(frest::Untouched(out));
    // Both factors are refused with 0 and nothing is written.
    for (float e : {-0.5f, 0.1f}) {
        EXPECT_EQ(frest::Run(src, out, [e](HBITMAP s, HBITMAP d, HDC dc) { return CFilter::PerspectiveWarp(s, d, dc, e, 1, 1); }), 0);
        EXPECT_TRUE(frest::Untouched(out));
    }
}

// ---- transpose ----

TEST_P(Depth, TransposeMirrorsAt16AndTurnsAt24And32) {
    const int n = 5;
    Pic src = frest::Noise(n, n, GetParam(), 21);
    Pic out;
    ASSERT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC) { return CFilter::Transpose(s, d); }), 1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // At 16 bits the result mirrors across the main diagonal, so (x, y) comes from (y, x).
            // At 24 and 32 bits, (x, y) comes from (n - 1 - y, x).
            const uint8_t* from = src.c == 2 ? src.At(y, x) : src.At(n - 1 - y, x);
            EXPECT_EQ(std::memcmp(out.At(x, y), from, src.c), 0) << x << "," << y;
        }
    // The tile's only red pixel, top right.
    Pic tile = Pic::Make(n, n, GetParam());
    tile.Set(n - 1, 0, tile.Max(0), 0, 0);
    ASSERT_EQ(frest::Run(tile, out, [](HBITMAP s, HBITMAP d, HDC) { return CFilter::Transpose(s, d); }), 1);
    // By the mappings above, the top-right red pixel goes to the bottom left at 16 bits and to the
    // top left at other depths.
    if (tile.c == 2)
        EXPECT_EQ(out.Get(0, n - 1), (Rgb{31, 0, 0}));
    else
        EXPECT_EQ(out.Get(0, 0), (Rgb{255, 0, 0}));
}

TEST(Transpose, RefusesTilesThatAreNotSquareAndRecordsTheSize) {
    Pic src = frest::Noise(4, 5, 24, 2);
    Pic out;
    EXPECT_EQ(frest::Run(src, out, [](HBITMAP s, HBITMAP d, HDC) { return CFilter::Transpose(s, d); }), 0);
    EXPECT_TRUE(frest::Untouched(out));

    Pic sq = frest::Noise(6, 6, 24, 2);
    HBITMAP s = frest::ToBitmap(sq), d = frest::ToBitmap(sq);
    // A successful transpose records the tile's size as the destination's bitmap dimension.
    ASSERT_EQ(CFilter::Transpose(s, d), 1);
    SIZE size{};
    GetBitmapDimensionEx(d, &size);
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 6);
    DeleteObject(s);
    DeleteObject(d);
}

}  // namespace
