// Geometry helpers: the expected values are hand calculations with the
// program's rounding (single-precision factors, truncation toward zero).
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include "core/mathsub.h"

namespace {

// Fills both fields of a POINT so the case tables can write points inline as Pt(x, y).
POINT Pt(int x, int y)
{
    POINT p;
    p.x = x;
    p.y = y;
    return p;
}

// Checks x and y in separate expectations, so a failure names the axis that differs and carries
// the case text `what`.
void ExpectPoint(const POINT& expected, const POINT& actual, const char* what)
{
    EXPECT_EQ(expected.x, actual.x) << what;
    EXPECT_EQ(expected.y, actual.y) << what;
}

}  // namespace

TEST(GeometryDistance, TruncatesTheRoot)
{
    // The last case needs more than int: 100000² + 100000² = 2·10^10 is past INT_MAX, yet its root
    // 141421.356 must come back truncated to 141421. The (-5, 7) to (7, -9) case has legs 12 and
    // 16 and an exact root of 20, so the signs of the differences matter.
    struct Case { int x1, y1, x2, y2, expected; } cases[] = {
        {0, 0, 3, 4, 5},
        {0, 0, 1, 1, 1},          // 1.414
        {0, 0, -3, -4, 5},
        {10, 10, 10, 10, 0},
        {0, 0, 2, 2, 2},          // 2.828
        {-5, 7, 7, -9, 20},
        {0, 0, 100000, 100000, 141421},   // squares beyond the integer range
    };
    for (const Case& c : cases) {
        // Both overloads, plain coordinates and POINTs, must give the same truncated root for
        // every case.
        EXPECT_EQ(c.expected, CMathSub::Distance(c.x1, c.y1, c.x2, c.y2)) << c.x2 << "," << c.y2;
        EXPECT_EQ(c.expected, CMathSub::Distance(Pt(c.x1, c.y1), Pt(c.x2, c.y2)));
    }
}

TEST(GeometryPointTowards, SinglePrecisionInterpolation)
{
    // The expected points match d divided by the truncated distance, applied per axis and
    // truncated. Diagonal: |(7, 9)| = √130 = 11.40, truncated to 11; 3 / 11 = 0.2727, so 7 ·
    // 0.2727 = 1.91 gives 1 and 9 · 0.2727 = 2.45 gives 2. Towards smaller coordinates: 96 / 200 =
    // 0.48 of -200 is -96, so x = 104.
    struct Case { int d; POINT p, q, expected; const char* what; } cases[] = {
        {0, Pt(3, 4), Pt(10, 10), Pt(3, 4), "distance 0 keeps the start"},
        {5, Pt(3, 4), Pt(3, 4), Pt(3, 4), "start = target keeps the start"},
        {-5, Pt(0, 0), Pt(10, 0), Pt(-5, 0), "negative goes away from the target"},
        {20, Pt(0, 0), Pt(10, 0), Pt(20, 0), "beyond the target"},
        {5, Pt(0, 0), Pt(3, 4), Pt(3, 4), "exactly the distance"},
        // 0.7f * 10 rounds to 7.0f in single precision (6 in double).
        {7, Pt(0, 0), Pt(10, 0), Pt(7, 0), "product in single precision"},
        // 47 / 160 as float, times 160 in float, is 47 (46 in double).
        {47, Pt(0, 0), Pt(0, 160), Pt(0, 47), "single-precision tie rounds up"},
        {96, Pt(200, 0), Pt(0, 0), Pt(104, 0), "towards smaller coordinates"},
        // 51 percent of a 200-pixel side: 0.51f * 200 rounds to 102 (101 in double).
        {102, Pt(0, 0), Pt(200, 0), Pt(102, 0), "51 percent of 200"},
        // The truncated distance of (1, 1) is 1: a step of 1 reaches (1, 1).
        {1, Pt(0, 0), Pt(1, 1), Pt(1, 1), "truncated distance"},
        {3, Pt(0, 0), Pt(7, 9), Pt(1, 2), "diagonal"},
    };
    for (const Case& c : cases) {
        // Out starts at (-99, -99), which no case expects, so a call that leaves out unwritten
        // fails.
        POINT out = Pt(-99, -99);
        CMathSub::PointTowards(out, c.d, c.p, c.q);
        ExpectPoint(c.expected, out, c.what);
    }
    // The result may overwrite its own start.
    POINT p = Pt(0, 0);
    // The same object is both output and start; the expected (7, 0) holds as long as the start is
    // read before out is changed.
    CMathSub::PointTowards(p, 7, p, Pt(10, 0));
    ExpectPoint(Pt(7, 0), p, "in place");
}

TEST(GeometryInterpolation, PercentLerpAndMidPoint)
{
    POINT out;
    CMathSub::PointAtPercent(out, Pt(0, 0), Pt(10, 0), 70.0f);
    ExpectPoint(Pt(7, 0), out, "70 %: 0.7f * 10 = 7 in single precision");
    CMathSub::PointAtPercent(out, Pt(0, 0), Pt(100, 0), 29.0f);
    ExpectPoint(Pt(29, 0), out, "29 %: 0.29f * 100 = 29 in single precision");
    // The x offset is -10 · 0.33 = -3.3, truncated toward zero to -3; a floor would give -4.
    CMathSub::PointAtPercent(out, Pt(0, 0), Pt(-10, -10), 33.0f);
    ExpectPoint(Pt(-3, -3), out, "truncation toward zero");
    // Starting at (10, 10), the offset 0.5 · -10 = -5 is added to the start, giving 5 on each
    // axis.
    CMathSub::PointAtPercent(out, Pt(10, 10), Pt(0, 0), 50.0f);
    ExpectPoint(Pt(5, 5), out, "halfway back");

    CMathSub::Lerp(out, Pt(10, 0), Pt(0, 0), 0.7f);
    ExpectPoint(Pt(7, 0), out, "lerp measures from the second point");
    // The offset is truncated before it is added: 10 + 0.25 · (0 - 10) = 10 - 2.5, and -2.5
    // becomes -2, so each axis lands on 8 rather than the 7 that truncating 7.5 would give.
    CMathSub::Lerp(out, Pt(0, 0), Pt(10, 10), 0.25f);
    ExpectPoint(Pt(8, 8), out, "-2.5 truncates to -2");

    // Each expected midpoint is the floor of the halved coordinate sum, the same whichever point
    // comes first: 5 and -5 halve to 2 and -3 (floor of -2.5), (-3, -3) with (0, 0) gives -2, and
    // (10, 20) with (21, 41) gives 15 and 30.
    struct Mid { int x1, y1, x2, y2; POINT expected; } mids[] = {
        {0, 0, 5, -5, Pt(2, -3)},
        {5, -5, 0, 0, Pt(2, -3)},
        {-3, -3, 0, 0, Pt(-2, -2)},
        {1, 1, 1, 1, Pt(1, 1)},
        {10, 20, 21, 41, Pt(15, 30)},
    };
    for (const Mid& m : mids) {
        // The coordinate and POINT overloads must agree case by case.
        CMathSub::MidPoint(out, m.x1, m.y1, m.x2, m.y2);
        ExpectPoint(m.expected, out, "midpoint");
        CMathSub::MidPoint(out, Pt(m.x1, m.y1), Pt(m.x2, m.y2));
        ExpectPoint(m.expected, out, "midpoint of points");
    }
}

TEST(GeometryBezier, EveryInterpolationTruncated)
{
    const POINT arch[4] = {Pt(0, 0), Pt(0, 100), Pt(100, 100), Pt(100, 0)};
    const POINT hook[4] = {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)};
    const POINT any[4] = {Pt(1, 2), Pt(10, 0), Pt(10, 10), Pt(3, 4)};
    // The hook at 33 % traces repeated pairwise interpolation with each offset truncated as in
    // Lerp: first (3, 0), (10, 3), (7, 10); then (5, 0), (10, 5), since 0.33 · 3 = 0.99 gives 0;
    // then (5 + 1, 0 + 1) = (6, 1). The arch at 50 % is exact in integers, and 0 % and 100 %
    // return the end points.
    struct Case { const POINT* ctrl; float percent; POINT expected; } cases[] = {
        {arch, 50.0f, Pt(50, 75)},
        {hook, 33.0f, Pt(6, 1)},    // exact curve (6.9, 2.5)
        {hook, 70.0f, Pt(7, 7)},
        {any, 0.0f, Pt(1, 2)},
        {any, 100.0f, Pt(3, 4)},
    };
    for (const Case& c : cases) {
        POINT out;
        // The array form and the four-point form must give the same point.
        CMathSub::BezierPoint(out, c.percent, c.ctrl);
        ExpectPoint(c.expected, out, "array");
        CMathSub::BezierPoint(out, c.percent, c.ctrl[0], c.ctrl[1], c.ctrl[2], c.ctrl[3]);
        ExpectPoint(c.expected, out, "four points");
    }
}

TEST(GeometryPerpendicular, FootOnLineAndSegment)
{
    POINT out;
    // The foot is taken on the whole line through a and b, so (15, 3) keeps a foot past b; with a
    // = b there is no direction and a itself is expected.
    CMathSub::PerpendicularFoot(out, Pt(5, 5), Pt(0, 0), Pt(10, 0));
    ExpectPoint(Pt(5, 0), out, "foot inside");
    CMathSub::PerpendicularFoot(out, Pt(15, 3), Pt(0, 0), Pt(10, 0));
    ExpectPoint(Pt(15, 0), out, "foot beyond b on the line");
    CMathSub::PerpendicularFoot(out, Pt(8, 9), Pt(4, 4), Pt(4, 4));
    ExpectPoint(Pt(4, 4), out, "a = b gives a");

    // On the segment (0, 0) to (3, 4), of length 5, a hit is 1 only while the truncated t lies in
    // 0..5: -0.6 becomes 0 and passes, and 5.6 becomes 5 and passes.
    struct Case { POINT p; int expectedResult; POINT expected; } cases[] = {
        {Pt(2, 1), 1, Pt(1, 1)},      // t = (5 + 25 - 10) / 10 = 2; 0.4f * (3, 4) -> (1, 1)
        {Pt(5, 5), 0, Pt(-7, -7)},    // t = (50 + 25 - 5) / 10 = 7 > 5
        {Pt(-1, 0), 1, Pt(0, 0)},     // t = -0.6 truncates to 0: still on the segment
        {Pt(4, 4), 1, Pt(3, 4)},      // t = 5.6 -> 5 = |ab|
        {Pt(4, 5), 0, Pt(-7, -7)},    // t = 6.4 -> 6 > 5: out untouched
        {Pt(-3, -4), 0, Pt(-7, -7)},  // t = -5
    };
    for (const Case& c : cases) {
        // Refused cases expect foot still at (-7, -7), so a call returning 0 must not write its
        // output.
        POINT foot = Pt(-7, -7);
        EXPECT_EQ(c.expectedResult,
                  CMathSub::PerpendicularFootOnSegment(foot, c.p, Pt(0, 0), Pt(3, 4)))
            << c.p.x << "," << c.p.y;
        ExpectPoint(c.expected, foot, "foot on segment");
    }
    POINT foot = Pt(-7, -7);
    // A zero-length segment still reports a hit and gives a, whatever p is.
    EXPECT_EQ(1, CMathSub::PerpendicularFootOnSegment(foot, Pt(9, 9), Pt(2, 2), Pt(2, 2)));
    ExpectPoint(Pt(2, 2), foot, "a zero-length segment is its own foot");
}

TEST(GeometryPerpendicular, PerpendicularPointAndComponents)
{
    POINT out;
    // T = (110, 0), turned about b by a quarter turn: 10 * sin = 9.99... -> 9.
    CMathSub::PerpendicularPoint(out, 10, 1, Pt(0, 0), Pt(100, 0));
    ExpectPoint(Pt(100, 9), out, "flag set: clockwise on screen");
    // With the flag clear the expected y is -10, while the set flag gives 9, so the two sides are
    // not mirror images after truncation.
    CMathSub::PerpendicularPoint(out, 10, 0, Pt(0, 0), Pt(100, 0));
    ExpectPoint(Pt(100, -10), out, "flag clear: the other side");
    // With b on a there is no direction to turn, and b itself is expected whatever d is.
    CMathSub::PerpendicularPoint(out, 10, 1, Pt(5, 5), Pt(5, 5));
    ExpectPoint(Pt(5, 5), out, "no direction: b itself");

    // Both outputs start at -1, so each call must write both.
    int a = -1, b = -1;
    // The segment has length 5; the expected pairs match the length times the angle's cosine, as
    // an absolute value, and times its sine, both truncated: angle 0 gives 5 and 0.
    CMathSub::AngleComponents(a, b, Pt(0, 0), Pt(3, 4), 0.0);
    EXPECT_EQ(5, a);
    EXPECT_EQ(0, b);
    // kQuarterTurn sits a hair under π/2 (89.999998465 degrees, checked at the end of the angle
    // test), so its sine is just below 1 and 5 · sin truncates to 4.
    CMathSub::AngleComponents(a, b, Pt(0, 0), Pt(3, 4), CMathSub::kQuarterTurn);
    EXPECT_EQ(0, a);
    EXPECT_EQ(4, b);   // 4.9999999...
    CMathSub::AngleComponents(a, b, Pt(1, 1), Pt(4, 5), CMathSub::kHalfTurn);
    EXPECT_EQ(5, a);   // absolute value
    EXPECT_EQ(0, b);
}

TEST(GeometryAngles, BetweenAndScale)
{
    const double halfPi = 2.0 * std::atan(1.0);
    // The angle is taken at the first point, from the direction of the second to that of the
    // third; with y growing down, (10, 0) to (0, 10) is +π/2 and the reverse is -π/2.
    EXPECT_NEAR(halfPi, CMathSub::AngleBetween(Pt(0, 0), Pt(10, 0), Pt(0, 10)), 1e-12);
    EXPECT_NEAR(-halfPi, CMathSub::AngleBetween(Pt(0, 0), Pt(0, 10), Pt(10, 0)), 1e-12);
    // Not normalised: from just below the negative x axis to just above it.
    double wide = CMathSub::AngleBetween(Pt(0, 0), Pt(-10, -1), Pt(-10, 1));
    EXPECT_GT(wide, 6.0);
    // The two directions lie at -(π - 0.0997) and +(π - 0.0997); their plain difference, 6.08, is
    // expected rather than the short way round, -0.199.
    EXPECT_NEAR(2 * std::atan2(1.0, -10.0), wide, 1e-12);

    // In these cases the result is the ratio of distances from the first point: 25 / 10 = 2.5, and
    // 0 / 10 = 0 when the third point sits on the first.
    EXPECT_FLOAT_EQ(2.5f, CMathSub::AngleByCosines(Pt(0, 0), Pt(10, 0), Pt(25, 0)));
    EXPECT_FLOAT_EQ(0.0f, CMathSub::AngleByCosines(Pt(0, 0), Pt(10, 0), Pt(0, 0)));
    // A drag that starts on the centre scales nothing; the factor is finite
    // and every size multiplied by it stays a valid integer.
    float grabAtCentre = CMathSub::AngleByCosines(Pt(7, 7), Pt(7, 7), Pt(30, 40));
    // The divisor here is zero; the expected factor is 1, including when all three points
    // coincide.
    EXPECT_TRUE(std::isfinite(grabAtCentre));
    EXPECT_FLOAT_EQ(1.0f, grabAtCentre);
    EXPECT_FLOAT_EQ(1.0f, CMathSub::AngleByCosines(Pt(7, 7), Pt(7, 7), Pt(7, 7)));

    EXPECT_NEAR(180.0, CMathSub::RadiansToDegrees(4.0 * std::atan(1.0)), 1e-12);
    // This shows kQuarterTurn is about 1.5·10^-6 degrees short of 90, which is why quarter-turn
    // sines in these cases truncate one below.
    EXPECT_NEAR(89.999998465, CMathSub::RadiansToDegrees(CMathSub::kQuarterTurn), 1e-8);
}

TEST(GeometryRotation, RotatePointTruncates)
{
    // Positive angles turn clockwise on a y-down screen: (100, 0) by 0.5 rad goes to (87.76,
    // 47.94), truncated to (87, 47). With reflect set, a point left of the centre gives what its
    // mirror on the right gives in these cases; without it, (-100, 0) goes to (-87, -47).
    struct Case { int reflect; POINT c, p; double angle; POINT expected; const char* what; } cases[] = {
        {0, Pt(0, 0), Pt(100, 0), 0.0, Pt(100, 0), "angle 0"},
        {0, Pt(0, 0), Pt(100, 0), CMathSub::kFullTurn, Pt(100, 0), "full turn constant"},
        {0, Pt(0, 0), Pt(100, 0), CMathSub::kQuarterTurn, Pt(0, 99), "sine 0.99999... truncates"},
        {0, Pt(0, 0), Pt(100, 0), CMathSub::kThreeQuarterTurn, Pt(0, -100), "three quarter turns"},
        {0, Pt(50, 50), Pt(150, 50), CMathSub::kHalfTurn, Pt(-50, 50), "half turn about a centre"},
        {0, Pt(0, 0), Pt(100, 0), 0.5, Pt(87, 47), "positive angle turns clockwise"},
        {0, Pt(0, 0), Pt(-100, 0), CMathSub::kQuarterTurn, Pt(0, -99), "left of the centre"},
        {1, Pt(0, 0), Pt(-100, 0), CMathSub::kQuarterTurn, Pt(0, 99), "reflected: left point turned half a turn"},
        {1, Pt(0, 0), Pt(-100, 0), 0.5, Pt(87, 47), "reflected left point"},
        {1, Pt(0, 0), Pt(100, 0), 0.5, Pt(87, 47), "reflect has no effect on the right"},
        {0, Pt(0, 0), Pt(-100, 0), 0.5, Pt(-87, -47), "no reflection"},
    };
    for (const Case& c : cases) {
        POINT out = Pt(-1, -1);
        CMathSub::RotatePoint(c.reflect, c.c, c.p, c.angle, out);
        ExpectPoint(c.expected, out, c.what);
        // The coordinate overload must match the POINT overload on every case.
        CMathSub::RotatePoint(c.reflect, c.c.x, c.c.y, c.p.x, c.p.y, c.angle, out);
        ExpectPoint(c.expected, out, c.what);
    }
    // A negative angle turns anticlockwise on screen.
    POINT out;
    // Turning the other way, 100 · sin(-kQuarterTurn) = -99.99..., truncated toward zero to -99.
    CMathSub::RotatePoint(0, Pt(0, 0), Pt(100, 0), -CMathSub::kQuarterTurn, out);
    ExpectPoint(Pt(0, -99), out, "negative angle");
}

TEST(GeometryRotation, ExtentAndCornerBounds)
{
    int extent[2];
    // The expected extents match |w cos| + |h sin| by |w sin| + |h cos|, truncated. At
    // kQuarterTurn, cos is about 2.7·10^-8, so the width is 100 · 2.7·10^-8 + 50 · (1 - ε) =
    // 50.0000027, giving 50; near 45 degrees, 70.71 + 35.36 = 106.07 gives 106.
    CMathSub::RotatedExtent(100, 50, CMathSub::kQuarterTurn, extent);
    EXPECT_EQ(50, extent[0]);
    EXPECT_EQ(100, extent[1]);
    CMathSub::RotatedExtent(100, 50, 0.0, extent);
    EXPECT_EQ(100, extent[0]);
    EXPECT_EQ(50, extent[1]);
    CMathSub::RotatedExtent(100, 50, 0.785398163, extent);   // 106.07 each
    EXPECT_EQ(106, extent[0]);
    EXPECT_EQ(106, extent[1]);

    // Corner 0 is the origin and is neither read nor written.
    POINT corners[4] = {Pt(7, 7), Pt(100, 0), Pt(100, 50), Pt(0, 50)};
    POINT offset = Pt(-1, -1);
    int width = -1, height = -1;
    // (100, 0) turns to (0.0000027, -99.99...), giving (0, -99), and (0, 50) turns to (49.99...,
    // 0.0000013), giving (49, 0). The offset negates the unrounded minimum -99.99..., giving 99,
    // and the call returns 1.
    EXPECT_EQ(1, CMathSub::RotatedCornersBounds(corners, offset, CMathSub::kQuarterTurn, width, height));
    ExpectPoint(Pt(7, 7), corners[0], "corner 0 untouched");
    ExpectPoint(Pt(0, -99), corners[1], "x cos + y sin, y cos - x sin");
    ExpectPoint(Pt(50, -99), corners[2], "corner 2");
    ExpectPoint(Pt(49, 0), corners[3], "corner 3");
    ExpectPoint(Pt(0, 99), offset, "offset from the unrounded extremes");
    EXPECT_EQ(51, width);     // 50.0000027 + 1.5
    EXPECT_EQ(101, height);   // 100.0000013 + 1.5

    POINT flat[4] = {Pt(0, 0), Pt(10, 0), Pt(10, 20), Pt(0, 20)};
    // Unturned, the spans 10 and 20 plus 1.5 truncate to 11 and 21, and the offset is zero because
    // corner 0 is the origin.
    CMathSub::RotatedCornersBounds(flat, offset, 0.0, width, height);
    ExpectPoint(Pt(0, 0), offset, "no turn");
    EXPECT_EQ(11, width);
    EXPECT_EQ(21, height);
}

TEST(GeometryHitTests, PointInPolygonNonZeroWinding)
{
    const POINT square[4] = {Pt(0, 0), Pt(10, 0), Pt(10, 10), Pt(0, 10)};
    const POINT squareBackwards[4] = {Pt(0, 10), Pt(10, 10), Pt(10, 0), Pt(0, 0)};
    // A five-pointed star drawn in one stroke: its middle is wound twice.
    const POINT star[5] = {Pt(50, 0), Pt(79, 90), Pt(2, 35), Pt(97, 35), Pt(21, 90)};
    // The left edge of this triangle runs from (0, 0) to (-3, 10); the two slanted cases show that
    // its integer crossing at y = 5, which is -1, is itself outside.
    const POINT slanted[3] = {Pt(0, 0), Pt(-3, 10), Pt(10, 10)};
    struct Case { const POINT* poly; int n, x, y, expected; const char* what; } cases[] = {
        {square, 4, 5, 5, 1, "centre"},
        {square, 4, 0, 5, 0, "left edge is outside"},
        {square, 4, 5, 0, 0, "top edge is outside"},
        {square, 4, 10, 5, 1, "right edge is inside"},
        {square, 4, 5, 10, 1, "bottom edge is inside"},
        {square, 4, 11, 5, 0, "right of it"},
        {square, 4, 5, -1, 0, "above it"},
        {squareBackwards, 4, 5, 5, 1, "either orientation"},
        {star, 5, 50, 45, 1, "wound twice: inside by the non-zero rule"},
        {star, 5, 50, 20, 1, "a point of the star"},
        {star, 5, 5, 80, 0, "outside the star"},
        // Left edge crossing at -1.5 computed as -15 / 10 = -1.
        {slanted, 3, -1, 5, 0, "integer crossing of the slanted edge"},
        {slanted, 3, 0, 5, 1, "right of the integer crossing"},
        {square, 0, 5, 5, 0, "no points"},
    };
    // n is passed on its own, so the count, not the array, limits the vertices; a count of 0 gives
    // 0 even with the square's points passed.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CMathSub::PointInPolygon(c.n, c.poly, c.x, c.y)) << c.what;
}

TEST(GeometryHitTests, HitSegmentWithinToleranceAndThree)
{
    // The allowance is tolerance + 3: tolerance 2 hits at 5 from the line and misses at 6. The
    // diagonal measures true distance: (50, 57) is 7 / √2 = 4.95 away and hits, (50, 58) is 8 / √2
    // = 5.66 away and misses. The same allowance extends x past the ends, to -5 and 105, while a
    // vertical segment is limited only in y.
    struct Case { int tolerance, x, y; POINT a, b; int expected; const char* what; } cases[] = {
        {2, 50, 5, Pt(0, 0), Pt(100, 0), 1, "5 = tolerance + 3"},
        {2, 50, 6, Pt(0, 0), Pt(100, 0), 0, "one beyond"},
        {2, 50, -5, Pt(0, 0), Pt(100, 0), 1, "other side"},
        {2, -5, 0, Pt(0, 0), Pt(100, 0), 1, "before the start, within range"},
        {2, -6, 0, Pt(0, 0), Pt(100, 0), 0, "outside the range of x"},
        {2, 105, 0, Pt(0, 0), Pt(100, 0), 1, "after the end"},
        {2, 5, 50, Pt(0, 0), Pt(0, 100), 1, "vertical: x has no range test"},
        {0, 3, 50, Pt(0, 0), Pt(0, 100), 1, "tolerance 0 still allows 3"},
        {0, 4, 50, Pt(0, 0), Pt(0, 100), 0, "tolerance 0: 4 is too far"},
        {2, 6, 50, Pt(0, 0), Pt(0, 100), 0, "vertical: too far"},
        {2, 0, 106, Pt(0, 0), Pt(0, 100), 0, "vertical: beyond y range"},
        {2, 0, 105, Pt(0, 0), Pt(0, 100), 1, "vertical: end of y range"},
        {2, 50, 57, Pt(0, 0), Pt(100, 100), 1, "diagonal 4.95"},
        {2, 50, 58, Pt(0, 0), Pt(100, 100), 0, "diagonal 5.66"},
        {9, 3, 3, Pt(3, 3), Pt(3, 3), 1, "point segment hit only at its point"},
        {9, 3, 4, Pt(3, 3), Pt(3, 3), 0, "point segment missed next to it"},
    };
    for (const Case& c : cases) {
        // The POINT overload and the coordinate overload must agree on every case.
        EXPECT_EQ(c.expected, CMathSub::HitSegment(c.tolerance, c.x, c.y, c.a, c.b)) << c.what;
        EXPECT_EQ(c.expected, CMathSub::HitSegment(c.tolerance, c.x, c.y, c.a.x, c.a.y, c.b.x, c.b.y))
            << c.what;
    }
}

TEST(GeometryHitTests, HitQuadBandBetweenOppositeSides)
{
    const POINT p1 = Pt(0, 0), p2 = Pt(100, 0), p3 = Pt(100, 50), p4 = Pt(0, 50);
    // Only the sides p1p2 and p3p4 bound the band: y = -2 and 52 hit, -4 and 53 miss, and x = 500
    // still hits because the other two sides are not consulted.
    struct Case { int x, y, expected; } cases[] = {
        {50, 25, 1}, {50, -2, 1}, {50, -4, 0}, {50, 52, 1}, {50, 53, 0},
        {500, 25, 1},   // the band alone does not limit x
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CMathSub::HitQuad(c.x, c.y, p1, p2, p3, p4)) << c.x << "," << c.y;
    // The second call with the corners moved on by one closes the rectangle.
    EXPECT_EQ(0, CMathSub::HitQuad(500, 25, p2, p3, p4, p1));
    EXPECT_EQ(1, CMathSub::HitQuad(50, 25, p2, p3, p4, p1));
    // A side without length gives no distance: a miss.
    EXPECT_EQ(0, CMathSub::HitQuad(50, 25, p1, p1, p3, p4));
}

TEST(GeometryHitTests, IsOnSegmentAndPercentAlongPath)
{
    const POINT y = Pt(0, 0), z = Pt(100, 0);
    // The distances in the side comments are truncated: √(50² + 20²) = 53.85 counts as 53, so a
    // slack of -6 is accepted and -16 refused.
    struct OnCase { POINT x; int expected; } on[] = {
        {Pt(50, 0), 1},
        {Pt(50, 20), 1},    // 100 - 53 - 53 = -6
        {Pt(50, 30), 0},    // 100 - 58 - 58 = -16
        {Pt(150, 0), 0},    // beyond z
        {Pt(0, 0), 0},      // |xz| = |yz|
        {Pt(100, 0), 1},
    };
    for (const OnCase& c : on)
        EXPECT_EQ(c.expected, CMathSub::IsOnSegment(c.x, y, z)) << c.x.x << "," << c.x.y;

    // The percent is returned as a short; a small detour from the line (a path 1.98 longer) still
    // gives 50, but one of 50 gives 0. For (1, 1) on the 5-long segment to (3, 4), 28 (about 1.4
    // of 5) shows unrounded lengths, where a truncated length of 1 would give 20.
    struct PercentCase { POINT a, b, c; short expected; } percent[] = {
        {Pt(0, 0), Pt(100, 0), Pt(0, 0), 0},
        {Pt(0, 0), Pt(100, 0), Pt(100, 0), 100},
        {Pt(0, 0), Pt(100, 0), Pt(50, 10), 50},    // path 1.98 longer
        {Pt(0, 0), Pt(100, 0), Pt(125, 0), 0},     // path 50 longer
        {Pt(0, 0), Pt(100, 0), Pt(29, 0), 29},     // 0.29f * 100 = 29 in single precision
        {Pt(0, 0), Pt(3, 4), Pt(1, 1), 28},
        {Pt(5, 5), Pt(5, 5), Pt(5, 5), 0},         // no length
    };
    for (const PercentCase& c : percent)
        EXPECT_EQ(c.expected, CMathSub::PercentAlongPath(c.a, c.b, c.c)) << c.c.x << "," << c.c.y;
}

TEST(GeometryHitTests, IntersectSegments)
{
    struct Case { int lines; POINT p1, p2, p3, p4; int expected; POINT at; const char* what; } cases[] = {
        {0, Pt(0, 0), Pt(10, 10), Pt(0, 10), Pt(10, 0), 1, Pt(5, 5), "crossing"},
        {0, Pt(0, 0), Pt(10, 0), Pt(10, 0), Pt(10, 10), 1, Pt(10, 0), "touching at an end"},
        {0, Pt(10, 0), Pt(20, 0), Pt(10, -5), Pt(10, 5), 1, Pt(10, 0), "touching at a start"},
        {0, Pt(10, 0), Pt(20, 0), Pt(9, -5), Pt(9, 5), 0, Pt(-1, -1), "just before the start"},
        {0, Pt(0, 0), Pt(10, 0), Pt(0, 5), Pt(10, 5), 0, Pt(-1, -1), "parallel"},
        {0, Pt(0, 0), Pt(10, 0), Pt(5, 0), Pt(15, 0), 0, Pt(-1, -1), "collinear"},
        {0, Pt(0, 0), Pt(1, 1), Pt(0, 10), Pt(10, 0), 0, Pt(-1, -1), "the lines meet beyond"},
        {1, Pt(0, 0), Pt(1, 1), Pt(0, 10), Pt(10, 0), 1, Pt(5, 5), "infinite lines"},
        {0, Pt(0, 0), Pt(10, 3), Pt(0, 3), Pt(10, 0), 1, Pt(5, 1), "1.5 truncates"},
        {0, Pt(0, 0), Pt(-10, -3), Pt(0, -3), Pt(-10, 0), 1, Pt(-5, -1), "-1.5 truncates to -1"},
    };
    for (const Case& c : cases) {
        POINT out = Pt(-1, -1);
        EXPECT_EQ(c.expected, CMathSub::IntersectSegments(out, c.lines, c.p1, c.p2, c.p3, c.p4)) << c.what;
        ExpectPoint(c.at, out, c.what);
    }
}

TEST(GeometryPointSets, BoundingRect)
{
    const POINT points[3] = {Pt(5, -2), Pt(-3, 8), Pt(4, 4)};
    RECT r;
    // The rect holds the extreme coordinates themselves, right and bottom included: x from -3 to
    // 5, y from -2 to 8.
    CMathSub::BoundingRect(r, points, 3);
    EXPECT_EQ(-3, r.left);
    EXPECT_EQ(-2, r.top);
    EXPECT_EQ(5, r.right);
    EXPECT_EQ(8, r.bottom);
    // With no points the rect is left inverted, INT_MAX for left and top and INT_MIN for right and
    // bottom, so left > right marks it empty.
    CMathSub::BoundingRect(r, points, 0);
    EXPECT_EQ(INT_MAX, r.left);
    EXPECT_EQ(INT_MAX, r.top);
    EXPECT_EQ(INT_MIN, r.right);
    EXPECT_EQ(INT_MIN, r.bottom);
    EXPECT_GT(r.left, r.right);
}

TEST(GeometryPointSets, RectHandlePointsByType)
{
    const POINT unset = Pt(-7, -7);
    POINT out[9];
    for (POINT& p : out) p = unset;
    // Type 4 gives the corners clockwise from the top-left, type 5 repeats the first to close the
    // figure, and type 8 adds the side middles after the corners, halved by integer division: 11 /
    // 2 = 5 and 7 / 2 = 3. The first slot past each count stays at (-7, -7).
    CMathSub::RectHandlePoints(4, out, 0, 0, 11, 7);
    ExpectPoint(Pt(0, 0), out[0], "type 4 corner 0");
    ExpectPoint(Pt(11, 0), out[1], "type 4 corner 1");
    ExpectPoint(Pt(11, 7), out[2], "type 4 corner 2");
    ExpectPoint(Pt(0, 7), out[3], "type 4 corner 3");
    ExpectPoint(unset, out[4], "type 4 stops at four");

    for (POINT& p : out) p = unset;
    CMathSub::RectHandlePoints(5, out, 0, 0, 11, 7);
    ExpectPoint(Pt(0, 0), out[4], "type 5 closes the figure");
    ExpectPoint(unset, out[5], "type 5 stops at five");

    for (POINT& p : out) p = unset;
    CMathSub::RectHandlePoints(8, out, 0, 0, 11, 7);
    ExpectPoint(Pt(5, 0), out[4], "top middle");
    ExpectPoint(Pt(11, 3), out[5], "right middle");
    ExpectPoint(Pt(5, 7), out[6], "bottom middle");
    ExpectPoint(Pt(0, 3), out[7], "left middle");
    ExpectPoint(unset, out[8], "eight points");
}

TEST(GeometryPointSets, RectPointsAnchors)
{
    POINT out[17];
    // There are seventeen anchors in a fixed order: corners, side middles, centre, then two
    // quarter points per side, clockwise. The arguments are left, top, right and bottom: for (10,
    // 20, 110, 220), the three-quarter points are 10 + 3 · 100 / 4 = 85 and 20 + 3 · 200 / 4 =
    // 170.
    CMathSub::RectPoints(out, 0, 0, 7, 9);
    const POINT expected[17] = {
        Pt(0, 0), Pt(7, 0), Pt(7, 9), Pt(0, 9),       // corners
        Pt(3, 0), Pt(7, 4), Pt(3, 9), Pt(0, 4),       // side middles
        Pt(3, 4),                                     // centre
        Pt(1, 0), Pt(5, 0),                           // w/4 = 1, 3w/4 = 21/4 = 5
        Pt(7, 2), Pt(7, 6),                           // h/4 = 2, 3h/4 = 27/4 = 6
        Pt(5, 9), Pt(1, 9),
        Pt(0, 6), Pt(0, 2),
    };
    for (int i = 0; i < 17; ++i)
        ExpectPoint(expected[i], out[i], "anchor");
    CMathSub::RectPoints(out, 10, 20, 110, 220);
    ExpectPoint(Pt(60, 120), out[8], "centre");
    ExpectPoint(Pt(85, 20), out[10], "three quarters along the top");
    ExpectPoint(Pt(10, 170), out[15], "three quarters down the left");
}

namespace {

// Compares all 25 points of a rounded quad and names the failing index in each message.
void ExpectQuad(const POINT* expected, const POINT* actual)
{
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(expected[i].x, actual[i].x) << "P" << i;
        EXPECT_EQ(expected[i].y, actual[i].y) << "P" << i;
    }
}

}  // namespace

TEST(GeometryRoundedQuad, SharpCornersCollapseOnTheCorners)
{
    const POINT quad[4] = {Pt(0, 0), Pt(200, 0), Pt(200, 100), Pt(0, 100)};
    const POINT c0 = quad[0], c1 = quad[1], c2 = quad[2], c3 = quad[3];
    POINT out[25];
    // The output is a start point and eight cubic segments of three points each, a corner curve
    // and a side in turn, so C0's point opens and closes the list. With rounding and dents of 0,
    // every control and end falls on its corner.
    CMathSub::RoundedQuadBezier(quad, 0, 0, 0, 0, 0, out);
    const POINT expected[25] = {c0, c0, c0, c0, c0, c1, c1, c1, c1, c1, c1, c2, c2,
                                c2, c2, c2, c2, c3, c3, c3, c3, c3, c3, c0, c0};
    ExpectQuad(expected, out);
}

TEST(GeometryRoundedQuad, RoundingAndDents)
{
    const POINT quad[4] = {Pt(0, 0), Pt(200, 0), Pt(200, 100), Pt(0, 100)};
    POINT out[25];
    // r1 = 200 / 2 * 50 / 100 = 50 along the top and bottom, r2 = 25 down the sides.
    // Top dent 20: 100 / 2 * 20 / 100 = 10 inward; right dent -20: 200 / 2 * -20 / 100
    // = -20, a bulge outward.
    CMathSub::RoundedQuadBezier(quad, 50, 20, -20, 0, 0, out);
    // (0, 25) starts on the left side; (0, 0) twice are C0's controls and (50, 0) is the curve's
    // end. The top's controls move 10 inward to (50, 10) and (150, 10), and the right's move 20
    // outward to x = 220. Bottom and left, undented, keep their controls on their own ends.
    const POINT expected[25] = {
        Pt(0, 25), Pt(0, 0), Pt(0, 0), Pt(50, 0), Pt(50, 10), Pt(150, 10), Pt(150, 0),
        Pt(200, 0), Pt(200, 0), Pt(200, 25), Pt(220, 25), Pt(220, 75), Pt(200, 75),
        Pt(200, 100), Pt(200, 100), Pt(150, 100), Pt(150, 100), Pt(50, 100), Pt(50, 100),
        Pt(0, 100), Pt(0, 100), Pt(0, 75), Pt(0, 75), Pt(0, 25), Pt(0, 25)};
    ExpectQuad(expected, out);
}

TEST(GeometryRoundedQuad, NegativeRoundingReflectsTheCorners)
{
    const POINT quad[4] = {Pt(0, 0), Pt(200, 0), Pt(200, 100), Pt(0, 100)};
    POINT out[25];
    CMathSub::RoundedQuadBezier(quad, -50, 0, 0, 0, 0, out);
    // The curve ends are those of rounding 50; each corner's control points go
    // to the corner reflected through the middle of its two curve ends:
    // C0: M = (25, 12) -> (50, 24); C1: M = (175, 12) -> (150, 24);
    // C2: M = (175, 87) -> (150, 74); C3: M = (25, 87) -> (50, 74).
    const POINT expected[25] = {
        Pt(0, 25), Pt(50, 24), Pt(50, 24), Pt(50, 0), Pt(50, 0), Pt(150, 0), Pt(150, 0),
        Pt(150, 24), Pt(150, 24), Pt(200, 25), Pt(200, 25), Pt(200, 75), Pt(200, 75),
        Pt(150, 74), Pt(150, 74), Pt(150, 100), Pt(150, 100), Pt(50, 100), Pt(50, 100),
        Pt(50, 74), Pt(50, 74), Pt(0, 75), Pt(0, 75), Pt(0, 25), Pt(0, 25)};
    ExpectQuad(expected, out);
}

TEST(GeometryRoundedQuad, RotatedQuadKeepsPointsOnTheSides)
{
    // A square turned by 45 degrees; every curve end lies on its side.
    const POINT quad[4] = {Pt(100, 0), Pt(200, 100), Pt(100, 200), Pt(0, 100)};
    POINT out[25];
    CMathSub::RoundedQuadBezier(quad, 40, 0, 0, 0, 0, out);
    // |C0C1| = 141: r = 141 / 2 * 40 / 100 = 28; f = 28 / 141 in single
    // precision, 100 * f = 19.86 -> 19 per axis.
    EXPECT_EQ(119, out[3].x);
    EXPECT_EQ(19, out[3].y);
    EXPECT_EQ(81, out[0].x);
    EXPECT_EQ(19, out[0].y);
    // The last point repeats the first, so the outline closes on the left side's curve start.
    EXPECT_EQ(out[0].x, out[24].x);
    EXPECT_EQ(out[0].y, out[24].y);
    // With positive rounding, C0's two controls stay on the corner itself, so they share its x of
    // 100.
    for (int i : {1, 2})
        EXPECT_EQ(100, out[i].x);
}
