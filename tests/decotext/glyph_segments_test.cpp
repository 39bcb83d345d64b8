// Glyph outline segments: fixed-point rounding, straight pieces and the
// quadratic-to-cubic conversion.
#include <gtest/gtest.h>
#include <vector>
#include "decotext/glyph_segments.h"

namespace {

// Fx writes the raw 32-bit 16.16 pattern over a FIXED, so 0x00018000 is 1.5 and 0x00010000 is 1.
FIXED Fx(LONG raw)
{
    FIXED f;
    *reinterpret_cast<LONG*>(&f) = raw;
    return f;
}

POINTFX Pfx(int x, int y)
{
    // Multiplying by 65536 puts whole numbers in the integer part, so Pfx(3, 3) is exactly (3.0,
    // 3.0).
    return POINTFX{Fx(x * 65536), Fx(y * 65536)};
}

// A record of `count` points in memory laid out as the font service gives it.
std::vector<unsigned char> Record(WORD type, const std::vector<POINTFX>& points)
{
    // TTPOLYCURVE already declares one apfx entry, so the buffer has room for one point more than
    // is written, and an empty record still has its header.
    std::vector<unsigned char> bytes(sizeof(TTPOLYCURVE) + points.size() * sizeof(POINTFX));
    auto* c = reinterpret_cast<TTPOLYCURVE*>(bytes.data());
    c->wType = type;
    c->cpfx = static_cast<WORD>(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        c->apfx[i] = points[i];
    return bytes;
}

}  // namespace

TEST(GlyphSegments, FixedValuesRoundHalfUp)
{
    // Halves round toward plus infinity: 1.5 gives 2 and -1.5 (0xFFFE8000) gives -1. Values just
    // below each, 0x00017FFF and 0xFFFE7FFF, give 1 and -2.
    struct Case { LONG raw; int expected; } cases[] = {
        {0x00018000, 2},
        {0x00017FFF, 1},
        {static_cast<LONG>(0xFFFE8000), -1},
        {static_cast<LONG>(0xFFFE7FFF), -2},
        {0x00010000, 1},
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FixedToInt(Fx(c.raw))) << std::hex << c.raw;
}

TEST(GlyphSegments, QuadraticBecomesCubicWithIntegerThirds)
{
    POINT out[3];
    // The cubic controls lie two thirds of the way from each end toward (3,3): (0,0)+2/3(3,3) is
    // (2,2), and (6,0)+2/3(-3,3) is (4,2). The start point is not written.
    QuadraticToCubic(POINT{0, 0}, POINT{3, 3}, POINT{6, 0}, out);
    EXPECT_EQ(2, out[0].x); EXPECT_EQ(2, out[0].y);
    EXPECT_EQ(4, out[1].x); EXPECT_EQ(2, out[1].y);
    EXPECT_EQ(6, out[2].x); EXPECT_EQ(0, out[2].y);
}

TEST(GlyphSegments, LineRecordGivesEndStartEndPerPoint)
{
    auto bytes = Record(TT_PRIM_LINE, {Pfx(10, 0), Pfx(10, 20)});
    POINT out[6] = {};
    // Each line point gives three points, end, start, end, where start is the previous point, so
    // (10,0) after (0,0) gives (10,0), (0,0), (10,0).
    int n = GlyphLineToPoints(out, reinterpret_cast<TTPOLYCURVE*>(bytes.data()), POINT{0, 0});
    ASSERT_EQ(6, n);
    const POINT expected[6] = {{10, 0}, {0, 0}, {10, 0}, {10, 20}, {10, 0}, {10, 20}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i].x, out[i].x) << i;
        EXPECT_EQ(expected[i].y, out[i].y) << i;
    }
}

TEST(GlyphSegments, SplineSplitsAtMidpointsOfControls)
{
    // Controls (3,3) and (9,3), end (12,0): pieces (0,0)-(3,3)-(6,3) and
    // (6,3)-(9,3)-(12,0).
    auto bytes = Record(TT_PRIM_QSPLINE, {Pfx(3, 3), Pfx(9, 3), Pfx(12, 0)});
    POINT out[9] = {};
    // Two controls give two quadratic pieces of three cubic points each. The second piece's
    // controls are (6,3)+2/3(3,0) = (8,3) and (12,0)+2/3(-3,3) = (10,2).
    int n = GlyphCurveToPoints(out, reinterpret_cast<TTPOLYCURVE*>(bytes.data()), POINT{0, 0});
    ASSERT_EQ(6, n);
    EXPECT_EQ(2, out[0].x); EXPECT_EQ(2, out[0].y);
    EXPECT_EQ(4, out[1].x); EXPECT_EQ(3, out[1].y);
    EXPECT_EQ(6, out[2].x); EXPECT_EQ(3, out[2].y);
    EXPECT_EQ(8, out[3].x); EXPECT_EQ(3, out[3].y);
    EXPECT_EQ(10, out[4].x); EXPECT_EQ(2, out[4].y);
    EXPECT_EQ(12, out[5].x); EXPECT_EQ(0, out[5].y);
}

TEST(GlyphSegments, MidpointIsTakenBeforeRounding)
{
    // Controls at 0.375 and 0.625: their midpoint 0.5 rounds to 1, while the
    // rounded controls 0 and 1 would give 0.
    auto bytes = Record(TT_PRIM_QSPLINE, {POINTFX{Fx(0x6000), Fx(0)}, POINTFX{Fx(0xA000), Fx(0)},
                                          Pfx(3, 0)});
    POINT out[6] = {};
    ASSERT_EQ(6, GlyphCurveToPoints(out, reinterpret_cast<TTPOLYCURVE*>(bytes.data()), POINT{0, 0}));
    EXPECT_EQ(1, out[2].x);
}

TEST(GlyphSegments, EmptyRecordsWriteNothing)
{
    // A record with cpfx 0 writes nothing and both converters return 0; the line converter also
    // returns 0 for null arguments.
    auto bytes = Record(TT_PRIM_QSPLINE, {});
    POINT out[3] = {};
    EXPECT_EQ(0, GlyphCurveToPoints(out, reinterpret_cast<TTPOLYCURVE*>(bytes.data()), POINT{0, 0}));
    EXPECT_EQ(0, GlyphLineToPoints(out, reinterpret_cast<TTPOLYCURVE*>(bytes.data()), POINT{0, 0}));
    EXPECT_EQ(0, GlyphLineToPoints(nullptr, nullptr, POINT{0, 0}));
}
