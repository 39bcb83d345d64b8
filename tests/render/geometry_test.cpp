// Object geometry queries with hand-worked numbers.
#include <gtest/gtest.h>
#include <cstring>
#include "core/document_context.h"
#include "render/object_geometry.h"
#include "tests/render/render_support.h"

using rtest::PoolScope;

namespace {

// Sets every outline point in every render mode to (-1, -1). The tests treat that value as the end
// of the outline: with three points set, index 3 already fails.
void ClearOutline(ObjectRuntime& rt)
{
    for (int m = 0; m < kRenderModes; ++m)
        for (POINT& p : rt.outline[m])
            p = {-1, -1};
}

// The node is built with a zero-size box, then turned into a connector with its own end points.
void MakeConnector(ObjectRecord& r, int number, POINT from, POINT to)
{
    rtest::MakeNode(r, number, 0, 0, 0, 0);
    r.kind = kObjectKindConnector;
    r.nodeType = 0;
    r.fromX = from.x;
    r.fromY = from.y;
    r.toX = to.x;
    r.toY = to.y;
}

}  // namespace

TEST(ObjectGeometry, RectTruncatesEdgeAndSizeSeparately)
{
    // Node 1 has centre 5 and half size 2, so the unzoomed box runs from 3 to 7. At zoom 0.3 the
    // left edge is trunc(3 * 0.3) = 0 and the right is that plus trunc(4 * 0.3) = 1.
    PoolScope pools(1, 0.3f);
    rtest::MakeNode(pools.Record(0), 1, 5, 5, 2, 2);
    RECT r;
    GetObjectRect(Doc(), r, 0, 0);
    EXPECT_EQ(0, r.left);    // trunc(0.9)
    EXPECT_EQ(1, r.right);   // 0 + trunc(1.2), not trunc(2.1)
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(1, r.bottom);
    GetObjectRect(Doc(), r, 0, 1);
    EXPECT_EQ(3, r.left);
    EXPECT_EQ(7, r.right);
}

TEST(ObjectGeometry, CentreOfNodesAndConnectors)
{
    PoolScope pools(2, 1.5f);
    rtest::MakeNode(pools.Record(0), 1, 101, 41, 10, 10);
    MakeConnector(pools.Record(1), 2, {0, 0}, {5, -5});
    POINT c;
    GetObjectCentre(Doc(), 0, c, 0);
    EXPECT_EQ(151, c.x);   // trunc(151.5)
    EXPECT_EQ(61, c.y);    // trunc(61.5)
    GetObjectCentre(Doc(), 0, c, 1);
    EXPECT_EQ(101, c.x);
    GetObjectCentre(Doc(), 1, c, 1);
    EXPECT_EQ(2, c.x);     // the smaller value plus half the difference
    EXPECT_EQ(-3, c.y);
    // Mode 0 scales the mode-1 centre (2, -3) by 1.5, giving 3.0 and -4.5 before truncation.
    GetObjectCentre(Doc(), 1, c, 0);
    EXPECT_EQ(3, c.x);     // trunc(3.0)
    EXPECT_EQ(-4, c.y);    // trunc(-4.5)
}

TEST(ObjectGeometry, ConnectionPointsAreBoundedByTheOutline)
{
    PoolScope pools(1, 2.0f);
    rtest::MakeNode(pools.Record(0), 1, 50, 50, 20, 20);
    ObjectRuntime& rt = pools.Runtime(0);
    ClearOutline(rt);
    rt.outline[0][0] = {60, 60};
    rt.outline[0][1] = {101, 51};
    rt.outline[0][2] = {140, 140};
    rt.outline[1][0] = {7, 8};
    rt.outline[0][240] = {9, 9};   // beyond the end marker: never read
    struct Case { int segment, n, ok; POINT view; };
    // At zoom 2 the centre is (100, 100). Every failing case returns 0 and still writes that
    // centre into p, replacing (123, 456).
    const Case cases[] = {
        {0, 1, 1, {101, 51}}, {0, 2, 1, {140, 140}}, {1, 0, 1, {7, 8}},
        {0, -1, 1, {100, 100}},                   // the centre
        {0, 3, 0, {100, 100}},  {0, 240, 0, {100, 100}}, {0, 241, 0, {100, 100}},
        {0, 100000, 0, {100, 100}}, {0, -7, 0, {100, 100}}, {1, 1, 0, {100, 100}},
        {2, 0, 0, {100, 100}},  {-1, 0, 0, {100, 100}},
    };
    for (const Case& c : cases) {
        POINT p = {123, 456};
        EXPECT_EQ(c.ok, GetConnectionPoint(Doc(), 0, c.segment, p, c.n, 0)) << c.segment << "/" << c.n;
        EXPECT_EQ(c.view.x, p.x) << c.segment << "/" << c.n;
        EXPECT_EQ(c.view.y, p.y) << c.segment << "/" << c.n;
    }
    POINT p;
    // Mode 1 divides the stored point by zoom 2 and truncates: (101, 51) becomes (50, 25).
    GetConnectionPoint(Doc(), 0, 0, p, 1, 1);
    EXPECT_EQ(50, p.x);   // 101 / 2 truncated
    EXPECT_EQ(25, p.y);
    GetConnectionPoint(Doc(), 0, 0, p, -1, 1);
    EXPECT_EQ(50, p.x);
    // Index -1 and kObjectPoolSlots both fall outside the pool and fail.
    EXPECT_EQ(0, GetConnectionPoint(Doc(), -1, 0, p, 0, 0));
    EXPECT_EQ(0, GetConnectionPoint(Doc(), kObjectPoolSlots, 0, p, 0, 0));
}

TEST(ObjectGeometry, ConnectorEndsAndRoutePoints)
{
    PoolScope pools(2, 1.0f);
    ObjectRecord& bent = pools.Record(0);
    MakeConnector(bent, 1, {10, 20}, {300, 400});
    bent.arcKind = 3;
    bent.pointCount = 4;
    ObjectRuntime& rt = pools.Runtime(0);
    ClearOutline(rt);
    rt.outline[0][0] = {11, 21};
    rt.outline[0][1] = {150, 21};
    rt.outline[0][2] = {150, 399};
    rt.outline[0][3] = {299, 399};
    POINT p;
    // Index 0 gives the connector's from point (10, 20), not the first stored point (11, 21); the
    // last index gives the to point, and inner indices give the stored route.
    GetConnectionPoint(Doc(), 0, 0, p, 0, 0);
    EXPECT_EQ(10, p.x);
    GetConnectionPoint(Doc(), 0, 0, p, 3, 0);
    EXPECT_EQ(300, p.x);
    EXPECT_EQ(400, p.y);
    GetConnectionPoint(Doc(), 0, 0, p, 1, 0);
    EXPECT_EQ(150, p.x);
    EXPECT_EQ(21, p.y);
    ObjectRecord& curve = pools.Record(1);
    MakeConnector(curve, 2, {10, 20}, {300, 400});
    curve.arcKind = 13;
    curve.pointCount = 30;
    // The curved connector (arcKind 13, 30 points) returns its to point for index 1.
    GetConnectionPoint(Doc(), 1, 0, p, 1, 0);
    EXPECT_EQ(300, p.x);
    EXPECT_EQ(400, p.y);
}

TEST(ObjectGeometry, OutlineBoundsReachAnAttachedCentre)
{
    PoolScope pools(2, 1.0f);
    rtest::MakeNode(pools.Record(0), 7, 500, 600, 50, 50);
    ObjectRecord& arc = pools.Record(1);
    MakeConnector(arc, 8, {0, 0}, {0, 0});
    // fromPoint -1 attaches the connector to object 7's centre, (500, 600).
    arc.fromObject = 7;
    arc.fromPoint = -1;
    ObjectRuntime& rt = pools.Runtime(1);
    ClearOutline(rt);
    rt.outline[0][0] = {450, 600};   // the node's left side
    rt.outline[0][1] = {300, 200};
    RECT box = GetOutlineBounds(Doc(), 1);
    EXPECT_EQ(300, box.left);
    EXPECT_EQ(200, box.top);
    EXPECT_EQ(500, box.right);      // the node's centre, not the route's first point
    EXPECT_EQ(600, box.bottom);
    // Without the attachment only the route counts.
    arc.fromPoint = 2;
    box = GetOutlineBounds(Doc(), 1);
    EXPECT_EQ(450, box.right);
    // An empty outline gives the inverted rectangle.
    ClearOutline(pools.Runtime(0));
    // The bounds start at 0x7FFFFFFF on the left and 0 on the right, so an outline with no points
    // stays inverted and empty.
    box = GetOutlineBounds(Doc(), 0);
    EXPECT_EQ(0x7FFFFFFF, box.left);
    EXPECT_EQ(0, box.right);
    EXPECT_TRUE(IsRectEmpty(&box));
    // Negative points never bring the right edge below 0.
    pools.Runtime(0).outline[0][0] = {-10, -20};
    box = GetOutlineBounds(Doc(), 0);
    EXPECT_EQ(-10, box.left);
    EXPECT_EQ(0, box.right);
}

TEST(ObjectGeometry, UpdateRectCoversTheTurnedBoxAndTheRotationCircle)
{
    PoolScope pools(2, 1.0f);
    rtest::MakeNode(pools.Record(0), 1, 200, 200, 50, 50);
    pools.Record(0).rotation = 0.785398163;
    // Node 1 has centre 200 and half size 50.
    RECT r = GetObjectUpdateRect(Doc(), 0);
    // 100 x 100 turned by 45 degrees: 141 across, halves of 70, plus 20.
    EXPECT_EQ(110, r.left);
    EXPECT_EQ(110, r.top);
    EXPECT_EQ(290, r.right);
    EXPECT_EQ(290, r.bottom);
    rtest::MakeNode(pools.Record(1), 2, 100, 100, 5, 5);
    pools.Runtime(1).selected = 1;
    // With the node selected, the box grows by 60 across and 55 down from centre 100.
    r = GetObjectUpdateRect(Doc(), 1);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(160, r.right);
    EXPECT_EQ(45, r.top);
    EXPECT_EQ(155, r.bottom);
    // A dial radius out of its range (from a damaged file) is held to 140.
    pools.Record(1).dialRadius = 2000000000;
    // The clamped radius gives a width of 300 around the same centre.
    r = GetObjectUpdateRect(Doc(), 1);
    EXPECT_EQ(300, r.right - r.left);
}

TEST(ObjectGeometry, RotatedBoundsStoreTheTurnedCornersAndSideMiddles)
{
    PoolScope pools(1, 1.0f);
    ObjectRecord& r = pools.Record(0);
    rtest::MakeNode(r, 1, 100, 60, 50, 30);
    GetRotatedBounds(Doc(), 0, 1);
    const POINT* cp = pools.Runtime(0).controlPoints[0];
    // The right and bottom edges are one less than centre plus half (149 and 89). Side middles are
    // truncated means, for example (50 + 149) / 2 = 99.
    const POINT flat[8] = {{50, 30}, {149, 30}, {149, 89}, {50, 89},
                           {99, 30}, {149, 59}, {99, 89}, {50, 59}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(flat[k].x, cp[k].x) << k;
        EXPECT_EQ(flat[k].y, cp[k].y) << k;
    }
    // Turned by 0.5: corners (0,0), (86,-47), (115,4), (28,51) about the
    // origin, offset (0, 47), box 116 x 100 centred on (100, 60).
    r.rotation = 0.5;
    GetRotatedBounds(Doc(), 0, 1);
    const POINT turned[8] = {{42, 57}, {128, 10}, {157, 61}, {70, 108},
                             {85, 33}, {142, 35}, {113, 84}, {56, 82}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(turned[k].x, cp[k].x) << k;
        EXPECT_EQ(turned[k].y, cp[k].y) << k;
    }
    // The text rectangle: (0, 0, 20, 10) at zoom 1 and no angle.
    r.textRect = {0, 0, 20, 10};
    r.textAngle = 0;
    GetRotatedBounds(Doc(), 0, 0);
    EXPECT_EQ(0, cp[0].x);
    EXPECT_EQ(0, cp[0].y);
    EXPECT_EQ(19, cp[2].x);
    EXPECT_EQ(9, cp[2].y);
    EXPECT_EQ(0, pools.Runtime(0).controlPoints[1][0].x) << "mode 1 untouched";
}

TEST(ObjectGeometry, FindObjectByNumberSearchesTheObjectsInUse)
{
    // Three objects are in use; a fourth record is filled past objectCount.
    PoolScope pools(3, 1.0f, kObjectPoolSlots);
    rtest::MakeNode(pools.Record(0), 5, 0, 0, 1, 1);
    rtest::MakeNode(pools.Record(1), 9, 0, 0, 1, 1);
    rtest::MakeNode(pools.Record(2), 5, 0, 0, 1, 1);
    rtest::MakeNode(pools.Record(3), 11, 0, 0, 1, 1);   // past objectCount
    // Numbers 5 appear twice; the lower index, 0, is returned.
    EXPECT_EQ(0, FindObjectByNumber(Doc(), 5));
    EXPECT_EQ(1, FindObjectByNumber(Doc(), 9));
    EXPECT_EQ(-1, FindObjectByNumber(Doc(), 7));
    EXPECT_EQ(-1, FindObjectByNumber(Doc(), 11));
    Doc().header.objectCount = 2000000;   // a damaged count reads no further than the pool
    EXPECT_EQ(-1, FindObjectByNumber(Doc(), -12345));
}

TEST(ObjectGeometry, InitSideStylesGivesTheDefaults)
{
    PoolScope pools(1, 1.0f);
    // Filling with 0x55 makes every default the function writes show up, along with any field it
    // skips.
    std::memset(&pools.Record(0), 0x55, sizeof(ObjectRecord));
    InitSideStyles(pools.Record(0));
    for (const SideStyle& s : pools.Record(0).sides) {
        EXPECT_EQ(1, s.drawSide);
        EXPECT_EQ(0, s.dent);
        EXPECT_EQ(1, s.oppositeLink);
        EXPECT_EQ(0, s.sidePatternOn);
        EXPECT_EQ(0, s.mirrorOverlap);
        EXPECT_EQ(0, s.patternFlipH);
        EXPECT_EQ(0, s.patternFlipV);
        EXPECT_EQ(0, s.sidePatternKind);
        EXPECT_EQ(50, s.sidePatternWidth);
        EXPECT_EQ(20, s.sidePatternHeight);
        EXPECT_EQ(0, s.sidePatternX);
        EXPECT_EQ(0, s.sidePatternY);
        EXPECT_EQ(1, s.sidePatternLineWidth);
        EXPECT_EQ(-1, s.sideFill.gradientPattern);
        EXPECT_EQ(1, s.sideFill.rotateWithObject);
        for (int c : s.sideFill.colours) EXPECT_EQ(0xFFFFFF, c);
        EXPECT_EQ(3, s.sideFill.fillKind);
        EXPECT_EQ(0xFFFFFF, s.sideFill.fillColour);
    }
    EXPECT_EQ(0x55555555, pools.Record(0).params[0]) << "nothing else written";
}

TEST(ObjectGeometry, DirectionClasses)
{
    // Classes pair angles 180 degrees apart, for example 0 and 124 to 145 with 304 to 325, or 6
    // and 79 to 100 with 259 to 280. Class 2 covers 169 to 190 and 349 to 10, which includes 360
    // and anything out of range, such as -5 and 100000.
    const int cases[][2] = {
        {135, 0}, {124, 0}, {145, 0}, {304, 0}, {325, 0}, {146, 1}, {168, 1}, {326, 1}, {348, 1},
        {169, 2}, {190, 2}, {0, 2},   {10, 2},  {349, 2}, {359, 2}, {360, 2}, {-5, 2},  {100000, 2},
        {11, 3},  {33, 3},  {191, 3}, {213, 3}, {34, 4},  {45, 4},  {55, 4},  {214, 4}, {235, 4},
        {56, 5},  {78, 5},  {236, 5}, {258, 5}, {79, 6},  {90, 6},  {100, 6}, {259, 6}, {280, 6},
        {101, 7}, {123, 7}, {281, 7}, {303, 7}, {150, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c[1], GetDirectionClass(c[0])) << c[0];
}
