// The ellipse, polygon, star, sheet, block, solid, bridge, balloon, scale and
// cross nodes: their connection points, their generators' worked examples,
// what they paint, and documents with values no pane would store.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>
#include "core/mathsub.h"
#include "render/node_family_a.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"
#include "render/shape_decoration_hooks.h"
#include "tests/render/renderer_support.h"

using rendtest::Dib;
using rendtest::RendererTest;

namespace {

const int kFamilyA[] = {3, 4, 5, 6, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

int OutlineCount(const ObjectRuntime& rt, int mode)
{
    int n = 0;
    while (n < kOutlinePoints && !(rt.outline[mode][n].x == -1 && rt.outline[mode][n].y == -1))
        ++n;
    return n;
}

struct Pin { int index; POINT at; };

class FamilyATest : public RendererTest {
protected:
    // Node 0 of the given type with its defaults, parameter 25 on.
    ObjectRecord& AddShape(int type, int cx, int cy, int hw, int hh)
    {
        ObjectRecord& r = AddNode(cx, cy, hw, hh);
        r.nodeType = type;
        CNodeSub::SetTypeDefaults(Doc(), 0, static_cast<int>(&r - Doc().objects), 0, 0);
        r.params[family_a::kParamShading] = 1;
        return r;
    }
    void ExpectPins(const POINT* points, const std::vector<Pin>& pins, const char* what)
    {
        for (const Pin& p : pins) {
            EXPECT_EQ(p.at.x, points[p.index].x) << what << " point " << p.index;
            EXPECT_EQ(p.at.y, points[p.index].y) << what << " point " << p.index;
        }
    }
};

}  // namespace

// On a 256 x 128 node at the origin (sides that are powers of two, so the
// single-precision steps are exact) with the type defaults.
TEST_F(FamilyATest, ConnectionPointsOfEveryTypeOnASmallNode)
{
    struct Case { int type; int count; std::vector<Pin> pins; } cases[] = {
        {3, 8, {{0, {128, 0}}, {1, {242, 7}}, {2, {256, 64}}, {3, {242, 121}}, {4, {128, 128}},
                {5, {14, 121}}, {6, {0, 64}}, {7, {14, 7}}}},
        {6, 7, {{0, {0, 0}}, {1, {128, 0}}, {2, {256, 0}}, {3, {256, 109}}, {4, {218, 128}},
                {5, {0, 128}}, {6, {0, 64}}}},
        {31, 16, {{0, {128, 108}}, {2, {0, 128}}, {3, {0, 118}}, {5, {0, 0}}, {6, {0, 0}},
                  {7, {0, 0}}, {8, {256, 0}}, {10, {256, 0}}, {11, {256, 99}}, {13, {256, 90}},
                  {15, {128, 108}}}},
        {19, 8, {{0, {0, 0}}, {1, {128, 0}}, {2, {256, 0}}, {3, {256, 64}}, {4, {256, 128}},
                 {5, {128, 128}}, {6, {0, 128}}, {7, {0, 64}}}},
        {20, 7, {{0, {0, 96}}, {1, {153, 0}}, {2, {256, 0}}, {3, {256, 32}}, {4, {103, 128}},
                 {5, {0, 128}}, {6, {103, 96}}}},
        {21, 8, {{0, {0, 0}}, {1, {128, 0}}, {3, {256, 64}}, {5, {128, 128}}, {7, {0, 64}}}},
        {22, 6, {{0, {0, 0}}, {1, {256, 0}}, {2, {256, 78}}, {3, {206, 128}}, {4, {50, 128}},
                 {5, {0, 78}}}},
        {23, 6, {{0, {128, 0}}, {1, {257, 31}}, {2, {256, 97}}, {3, {128, 128}}, {4, {0, 97}},
                 {5, {-1, 31}}}},
        {24, 4, {{0, {79, 0}}, {1, {256, 0}}, {2, {177, 128}}, {3, {0, 128}}}},
        {25, 7, {{0, {0, 96}}, {1, {0, 0}}, {2, {256, 0}}, {3, {256, 96}}, {4, {256, 128}},
                 {5, {0, 128}}, {6, {0, 96}}}},
        {26, 4, {{0, {128, 0}}, {1, {256, 31}}, {2, {128, 128}}, {3, {0, 31}}}},
        {27, 16, {{0, {0, 0}}, {1, {51, 32}}, {2, {128, 32}}, {3, {205, 32}}, {4, {256, 0}},
                  {5, {256, 25}}, {6, {205, 64}}, {7, {256, 103}}, {8, {256, 128}},
                  {12, {0, 128}}, {13, {0, 103}}, {14, {51, 64}}, {15, {0, 25}}}},
        {28, 34, {{0, {0, 25}}, {1, {0, 0}}, {3, {51, 0}}, {18, {141, 128}}, {21, {28, 228}},
                  {24, {115, 128}}, {33, {0, 25}}}},
        {29, 37, {{1, {0, 21}}, {2, {42, 0}}, {21, {141, 112}}, {24, {28, 228}},
                  {27, {115, 112}}}},
        {30, 19, {{3, {128, 0}}, {8, {256, 128}}, {9, {141, 128}}, {12, {28, 228}},
                  {15, {115, 128}}, {16, {0, 128}}}},
        {32, 25, {{0, {0, -51}}, {1, {0, 0}}, {2, {64, 0}}, {3, {64, -17}}, {6, {128, -34}},
                  {9, {192, -17}}, {12, {256, -51}}, {13, {256, 128}}, {23, {0, 128}},
                  {24, {0, -51}}}},
        {33, 8, {{0, {130, 0}}, {1, {156, 52}}, {2, {256, 65}}, {3, {156, 78}}, {4, {130, 128}},
                 {5, {104, 78}}, {6, {0, 65}}, {7, {104, 52}}}},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        AddShape(c.type, 128, 64, 128, 64);
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0)) << c.type;
        EXPECT_EQ(c.count, OutlineCount(Runtime(0), 0)) << c.type;
        EXPECT_EQ(c.count, NodeOutlineCount(Doc(), 0)) << c.type;
        ExpectPins(Runtime(0).outline[0], c.pins, ("type " + std::to_string(c.type)).c_str());
    }
}

TEST_F(FamilyATest, PolygonsAndStarsAreLaidOutOnTheCentre)
{
    struct Case {
        int type, vertices, hw, hh, cx, cy;
        std::vector<POINT> points;
    } cases[] = {
        // A square diamond, and one stretched across a node twice as wide.
        {4, 4, 100, 100, 100, 100, {{100, 0}, {200, 100}, {100, 200}, {0, 100}}},
        {4, 4, 200, 100, 200, 100, {{200, 0}, {400, 100}, {200, 200}, {0, 100}}},
        // The triangle's raw bottom corners (186, 149) and (14, 150) are one
        // pixel apart in y and become level.
        {4, 3, 100, 100, 100, 100, {{100, 0}, {186, 150}, {14, 150}}},
        {5, 5, 100, 100, 100, 100,
         {{100, 0}, {129, 60}, {195, 70}, {147, 115}, {158, 180}, {100, 150}, {42, 180},
          {53, 115}, {5, 70}, {71, 60}}},
    };
    for (const Case& c : cases) {
        for (int flips = 0; flips < 4; ++flips) {
            Doc().header.objectCount = 0;
            ObjectRecord& r = AddShape(c.type, c.cx, c.cy, c.hw, c.hh);
            r.params[kParamVertexCount] = c.vertices;
            // Flipping a polygon or star changes nothing.
            r.flipH = flips & 1;
            r.flipV = (flips >> 1) & 1;
            ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
            ASSERT_EQ(static_cast<int>(c.points.size()), OutlineCount(Runtime(0), 1)) << c.type;
            for (size_t i = 0; i < c.points.size(); ++i) {
                EXPECT_EQ(c.points[i].x, Runtime(0).outline[1][i].x)
                    << c.type << "/" << c.vertices << " flips " << flips << " point " << i;
                EXPECT_EQ(c.points[i].y, Runtime(0).outline[1][i].y)
                    << c.type << "/" << c.vertices << " flips " << flips << " point " << i;
            }
        }
    }
}

TEST_F(FamilyATest, IrregularStarsRepeatAndSmallOnesStayRegular)
{
    ObjectRecord& r = AddShape(5, 100, 100, 100, 100);
    r.params[kParamVertexCount] = 7;
    r.params[9] = 1;
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
    std::vector<int> tips;
    for (int i = 0; i < 7; ++i) {
        const POINT p = Runtime(0).outline[0][2 * i];
        tips.push_back(CMathSub::Distance(p, POINT{100, 100}));
    }
    bool varied = false;
    for (int t : tips) {
        EXPECT_GE(t, 49);
        EXPECT_LE(t, 100);
        varied = varied || t < 98;
    }
    EXPECT_TRUE(varied);
    // Built again (another object built in between): the same tips.
    Doc().header.objectCount = 1;
    AddShape(5, 50, 50, 50, 50).params[9] = 3;
    NodeEngine().BuildOutline(Doc(), 1, 0);
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tips[i], CMathSub::Distance(Runtime(0).outline[0][2 * i], POINT{100, 100}));
    // A tip radius below 20 pixels keeps the star regular.
    Doc().header.objectCount = 0;
    ObjectRecord& small = AddShape(5, 100, 100, 19, 19);
    small.params[9] = 5;
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(19, CMathSub::Distance(Runtime(0).outline[0][2 * i], POINT{100, 100}), 1);
}

// The worked examples of the generators that need their single-precision
// products (on sides that are not powers of two).
TEST(FamilyAGenerators, SinglePrecisionExamples)
{
    const POINT q200[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    // Bridge, defaults: the bands dip to 25 pixels at 40 from each end, and
    // the gap in the middle is 10 pixels high.
    POINT G[16];
    CMathSub::BridgePoints(q200, G, 20, 80, 40);
    EXPECT_EQ(40, G[1].x);
    EXPECT_EQ(25, G[1].y);
    EXPECT_EQ(10, G[10].y - G[5].y);
    // Scale, default tick length: 40, 26 and 13 pixels above the top side.
    POINT S[25];
    CMathSub::ScalePoints(S, q200, 20);
    EXPECT_EQ(-40, S[0].y);
    EXPECT_EQ(-26, S[6].y);
    EXPECT_EQ(-13, S[3].y);
    EXPECT_EQ(-13, S[9].y);
    EXPECT_EQ(-40, S[12].y);
    // Cross with the centre parameters at 50: 51 percent along and down.
    POINT X[8];
    CMathSub::CrossPoints(q200, X, 20, 50, 20, 50);
    EXPECT_EQ(102, X[0].x);
    EXPECT_EQ(51, X[2].y);
    // All four at 49: centred, inner corners a quarter from the centre.
    CMathSub::CrossPoints(q200, X, 49, 49, 49, 49);
    EXPECT_EQ(100, X[0].x);
    EXPECT_EQ(50, X[2].y);
    EXPECT_EQ(150, X[1].x);
    EXPECT_EQ(25, X[1].y);
    EXPECT_EQ(50, X[5].x);
    EXPECT_EQ(75, X[5].y);
}

TEST(FamilyAGenerators, ParameterEdges)
{
    const POINT q[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const POINT w[4] = {{0, 0}, {256, 0}, {256, 128}, {0, 128}};
    // Ellipse roundness 20: every control point on its side middle.
    POINT E[13];
    CMathSub::EllipseBezier(w, E, 20);
    const int middleOf[12] = {0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(E[middleOf[i]].x, E[i].x) << i;
        EXPECT_EQ(E[middleOf[i]].y, E[i].y) << i;
    }
    // Roundness 0: the control points on the corners.
    CMathSub::EllipseBezier(w, E, 0);
    EXPECT_EQ(256, E[1].x);
    EXPECT_EQ(0, E[1].y);
    // Button with default bevels on 100 x 100: inner face 10 in; bevels 0
    // still inset by 1 percent of the half sizes (0 pixels here).
    POINT B[8];
    CMathSub::ButtonPoints(q, B, 20, 20);
    EXPECT_EQ(10, B[4].x);
    EXPECT_EQ(10, B[4].y);
    EXPECT_EQ(90, B[6].x);
    EXPECT_EQ(90, B[6].y);
    // Process strips of 10 pixels on a 100-pixel top side.
    CMathSub::ProcessPoints(q, B, 20);
    EXPECT_EQ(10, B[4].x);
    EXPECT_EQ(90, B[5].x);
    // Memo with fold 0: a plain rectangle.
    POINT M[6];
    CMathSub::MemoPoints(w, M, 0);
    EXPECT_EQ(256, M[2].x);
    EXPECT_EQ(128, M[2].y);
    EXPECT_EQ(256, M[3].x);
    EXPECT_EQ(128, M[3].y);
    // Loop at 99 and 99: a rectangle; parallelogram at 99: the line c1-c3.
    POINT L[6];
    CMathSub::LoopPoints(w, L, 99, 99);
    EXPECT_EQ(128, L[2].y);
    EXPECT_EQ(256, L[3].x);
    EXPECT_EQ(0, L[4].x);
    CMathSub::ParallelogramPoints(w, L, 99);
    EXPECT_EQ(256, L[0].x);
    EXPECT_EQ(0, L[2].x);
    // Database: width 99 is as wide as the bottom, height 99 a flat top.
    POINT D[10];
    CMathSub::DatabasePoints(w, D, 99, 50);
    EXPECT_EQ(0, D[1].x);
    CMathSub::DatabasePoints(w, D, 100, 99);
    EXPECT_EQ(0, D[0].y);
    EXPECT_EQ(0, D[4].y);
    EXPECT_EQ(128, D[9].y);
    // Upper hemisphere with no view angle: the base is the bottom side.
    POINT U[7];
    CMathSub::UpperHemispherePoints(w, U, 0);
    EXPECT_EQ(128, U[0].y);
    EXPECT_EQ(128, U[3].y);
    // Lower hemisphere at 99: rim and bowl start at the top corners.
    POINT H[8];
    CMathSub::LowerHemispherePoints(w, H, 99);
    EXPECT_EQ(0, H[0].y);
    EXPECT_EQ(0, H[4].y);
    // Paper without curvature: the wave lies on the bottom side.
    POINT P[16];
    CMathSub::PaperBezier(w, P, 0);
    for (int i : {0, 1, 2, 3, 11, 13, 14, 15})
        EXPECT_EQ(128, P[i].y) << i;
}

TEST(FamilyAGenerators, NearestCurvePointKeepsTheCallersPointWhenNoFootFits)
{
    POINT s = {7, 7};
    // A curve far to the left of a short vertical segment: no foot on it.
    EXPECT_EQ(0, CMathSub::NearestBezierPointToSegment(s, {0, 0}, {0, 10}, {0, 20}, {0, 30},
                                                       {100, 100}, {100, 110}));
    EXPECT_EQ(7, s.x);
    EXPECT_EQ(7, s.y);
    // A straight curve through the segment's middle: the sample on it wins.
    const int i = CMathSub::NearestBezierPointToSegment(s, {0, 50}, {33, 50}, {66, 50},
                                                        {100, 50}, {50, 0}, {50, 100});
    EXPECT_NEAR(50, s.x, 1);
    EXPECT_EQ(50, s.y);
    EXPECT_GE(i, 45);
    EXPECT_LE(i, 55);
}

TEST(FamilyAGenerators, BalloonTails)
{
    const POINT w[4] = {{0, 0}, {256, 0}, {256, 128}, {0, 128}};
    POINT P[34];
    // Straight below the mouth centre at the tip's depth (turned by the
    // quarter-turn constant: 99 whole pixels).
    CMathSub::BalloonBezier(40, w, P, 0, 0, 20, 50, 50, 0, 100);
    EXPECT_EQ(128, P[21].x);
    EXPECT_EQ(227, P[21].y);
    // Bend 99: the four control points on N, straight out from the mouth.
    CMathSub::BalloonBezier(40, w, P, 0, 0, 20, 50, 99, -100, 100);
    for (int i : {19, 20, 22, 23}) {
        EXPECT_EQ(128, P[i].x) << i;
        EXPECT_EQ(227, P[i].y) << i;
    }
    // Roundness 0: sharp corners.
    CMathSub::BalloonBezier(0, w, P, 0, 0, 20, 50, 50, -100, 100);
    EXPECT_EQ(0, P[0].x);
    EXPECT_EQ(0, P[0].y);
    EXPECT_EQ(256, P[9].x);
    EXPECT_EQ(0, P[9].y);
    // Cloud with depth 0: the inner points lie on the sides.
    POINT C[37];
    CMathSub::CloudBalloonBezier(w, C, 0, 0, 0, 20, 50, 50, -100, 100);
    EXPECT_EQ(0, C[0].x);
    EXPECT_EQ(0, C[3].y);
    EXPECT_EQ(256, C[12].x);
    EXPECT_EQ(0, C[30].x);
}

TEST_F(FamilyATest, AFlippedBalloonKeepsItsTipOutside)
{
    for (int flipH = 0; flipH < 2; ++flipH) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddShape(28, 128, 64, 128, 64);
        r.flipH = flipH;
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
        const POINT tip = Runtime(0).outline[0][21];
        // The tail still points 100 to the outer (mirrored) side. Flipped,
        // the tip is turned by the quarter-turn constant, whose sine stays
        // just below 1: 99 pixels below the bottom side instead of 100.
        EXPECT_EQ(flipH ? 228 : 28, tip.x) << flipH;
        EXPECT_EQ(flipH ? 227 : 228, tip.y) << flipH;
    }
}

// Each type painted at a small size: a point inside takes the fill (or the
// shading of its face), a point outside stays white, a point on an edge
// takes the line colour.
TEST_F(FamilyATest, EveryTypePaintsInsideOutsideAndEdge)
{
    const COLORREF fill = 0xF0CAA6, shaded = 0xB08A66, line = 0, white = 0xFFFFFF;
    struct Probe { POINT at; COLORREF colour; };
    struct Case { int type; std::vector<Probe> probes; } cases[] = {
        // The node is the box (20, 25) - (180, 125).
        {3, {{{100, 75}, fill}, {{24, 29}, white}, {{100, 25}, line}}},
        {4, {{{100, 75}, fill}, {{24, 120}, white}, {{100, 25}, line}}},
        {5, {{{100, 75}, fill}, {{24, 29}, white}, {{100, 25}, line}}},
        {6, {{{60, 60}, fill}, {{177, 122}, white}, {{160, 113}, shaded}, {{20, 75}, line}}},
        {19, {{{100, 75}, fill}, {{100, 120}, shaded}, {{10, 75}, white}, {{20, 75}, line}}},
        {20, {{{50, 112}, shaded}, {{150, 35}, fill}, {{24, 29}, white}, {{60, 100}, line}}},
        {21, {{{100, 75}, fill}, {{25, 75}, shaded}, {{10, 75}, white}, {{20, 75}, line}}},
        {22, {{{100, 75}, fill}, {{22, 123}, white}, {{20, 50}, line}}},
        {23, {{{100, 100}, shaded}, {{100, 40}, fill}, {{24, 123}, white}}},
        {24, {{{100, 75}, fill}, {{22, 27}, white}, {{178, 123}, white}}},
        {25, {{{60, 70}, fill}, {{100, 110}, shaded}, {{100, 35}, white}, {{100, 123}, white}}},
        {26, {{{100, 40}, fill}, {{100, 95}, shaded}, {{100, 110}, white}}},
        {27, {{{30, 40}, fill}, {{30, 110}, fill}, {{100, 90}, fill}, {{30, 30}, white},
              {{100, 75}, white}, {{100, 120}, white}}},
        {28, {{{100, 75}, fill}, {{10, 75}, white}, {{20, 75}, line}}},
        {29, {{{100, 75}, fill}, {{21, 26}, white}}},
        {30, {{{100, 60}, fill}, {{21, 26}, white}}},
        {31, {{{100, 50}, fill}, {{178, 123}, white}, {{20, 50}, line}}},
        {32, {{{35, 75}, fill}, {{70, 75}, shaded}, {{90, 20}, white}, {{100, 20}, line},
              {{20, 75}, line}}},
        {33, {{{97, 50}, fill}, {{106, 50}, shaded}, {{22, 27}, white}, {{101, 75}, line}}},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        AddShape(c.type, 100, 75, 80, 50);
        Dib d(200, 150);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        for (const Probe& p : c.probes)
            EXPECT_EQ(p.colour, d.At(p.at.x, p.at.y))
                << "type " << c.type << " at " << p.at.x << "," << p.at.y;
    }
}

TEST_F(FamilyATest, ShadingOffFillsTheFacesEvenly)
{
    for (int type : {6, 19, 20, 21, 23, 25, 26, 32, 33}) {
        Doc().header.objectCount = 0;
        AddShape(type, 100, 75, 80, 50).params[family_a::kParamShading] = 0;
        Dib d(200, 150);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        EXPECT_EQ(0, d.Count(0xB08A66)) << type;
        EXPECT_LT(1000, d.Count(0xF0CAA6)) << type;
    }
}

namespace {

// A corner-pattern painter that records its calls.
struct CornerLog {
    std::vector<POINT> corners;
    std::vector<int> convex;
};
CornerLog g_log;

int LogCorner(const RenderContext&, CNodeSub*, HDC, int, int convex, int, const POINT& sharp, const POINT&,
              const POINT&, const POINT&)
{
    g_log.corners.push_back(sharp);
    g_log.convex.push_back(convex);
    return 1;
}

}  // namespace

TEST_F(FamilyATest, ShapesHandTheirOwnCornersToTheCornerPainter)
{
    const ShapeDecorationHooks saved = ShapeDecorations();
    ShapeDecorations().drawCornerPattern = LogCorner;
    struct Case { int type; int place; int corners; std::vector<int> concave; } cases[] = {
        {3, 0, 4, {}}, {3, 2, 0, {}}, {6, 0, 5, {}}, {6, 2, 0, {}}, {20, 1, 6, {}},
        {22, 0, 6, {}}, {23, 0, 4, {}}, {23, 2, 0, {}}, {24, 0, 4, {}}, {31, 0, 2, {}},
        {31, 2, 0, {}}, {27, 2, 16, {1, 2, 13, 14}}, {33, 0, 8, {1, 3, 5, 7}},
        {5, 0, 10, {1, 3, 5, 7, 9}}, {4, 2, 5, {}},
        // These leave their corners to the generic pass at the quadrilateral.
        {19, 0, 0, {}}, {21, 0, 0, {}}, {25, 0, 0, {}}, {28, 0, 0, {}}, {32, 0, 0, {}},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddShape(c.type, 100, 75, 80, 50);
        r.patternOn = 1;
        r.patternPlace = c.place;
        g_log = CornerLog();
        Dib d(200, 150);
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
        ASSERT_EQ(1, NodeTypeRow(c.type).paint(SlideContext(Doc(), 1, d.dc()), d.dc(), 1, &NodeEngine(), 0))
            << c.type;
        EXPECT_EQ(c.corners, static_cast<int>(g_log.corners.size())) << c.type;
        for (size_t i = 0; i < g_log.convex.size(); ++i) {
            const bool concave = std::find(c.concave.begin(), c.concave.end(),
                                           static_cast<int>(i)) != c.concave.end();
            EXPECT_EQ(concave ? 0 : 1, g_log.convex[i]) << c.type << " corner " << i;
        }
    }
    ShapeDecorations() = saved;
}

namespace {

int g_cutOuts = 0;
int LogCutOut(const RenderContext&, int, HDC, const POINT*, CNodeSub*, int, int, int)
{
    ++g_cutOuts;
    return 1;
}
int LogCutOutPieces(const RenderContext&, int, const int*, CNodeSub*, HDC, const POINT* const*, int, int)
{
    ++g_cutOuts;
    return 1;
}

}  // namespace

TEST_F(FamilyATest, CutOutShapesAreLeftToTheCutOutPainter)
{
    const ShapeDecorationHooks saved = ShapeDecorations();
    ShapeDecorations().drawCutOut = LogCutOut;
    ShapeDecorations().drawCutOutPieces = LogCutOutPieces;
    for (int type : kFamilyA) {
        Doc().header.objectCount = 0;
        AddShape(type, 100, 75, 80, 50).cutOut = 1;
        g_cutOuts = 0;
        Dib d(200, 150);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        EXPECT_EQ(1, g_cutOuts) << type;
        const RECT ink = d.BoxNot(0xFFFFFF);
        EXPECT_TRUE(IsRectEmpty(&ink)) << type;
    }
    ShapeDecorations() = saved;
}

// Counts a document may hold but no pane stores.
TEST_F(FamilyATest, VertexCountsRatiosAndIrregularityAreHeldToThePaneRanges)
{
    struct Case { int type, vertices, ratio, irregular, points; } cases[] = {
        {4, 0, 50, 0, 3},          {4, -5, 50, 0, 3},        {4, 242, 50, 0, 80},
        {4, INT_MAX, 50, 0, 80},   {5, 121, 50, 0, 160},     {5, INT_MIN, 50, 0, 6},
        {5, 6, 1000000, 0, 12},    {5, 6, -1000000, 0, 12},  {5, 80, 50, INT_MAX, 160},
        {5, 80, 50, INT_MIN, 160},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddShape(c.type, 100, 75, 80, 50);
        r.params[kParamVertexCount] = c.vertices;
        r.params[kParamRatio] = c.ratio;
        r.params[9] = c.irregular;
        EXPECT_EQ(c.points, NodeOutlineCount(Doc(), 0));
        const auto start = std::chrono::steady_clock::now();
        Dib d(200, 150);
        RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        // A few milliseconds; millions of random draws would take seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.vertices;
        EXPECT_EQ(c.points, OutlineCount(Runtime(0), 1)) << c.type << " " << c.vertices;
        for (int i = 0; i < c.points; ++i) {
            const POINT p = Runtime(0).outline[1][i];
            EXPECT_TRUE(p.x > -1000 && p.x < 1200 && p.y > -1000 && p.y < 1200)
                << c.type << " " << c.vertices << " point " << i;
        }
    }
    // The ratio is held to 10..200: a huge stored ratio draws the 200 star.
    Doc().header.objectCount = 0;
    AddShape(5, 100, 100, 100, 100).params[kParamRatio] = 1000000;
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
    EXPECT_NEAR(200, CMathSub::Distance(Runtime(0).outline[1][1], POINT{100, 100}), 1);
}

TEST_F(FamilyATest, FlatAndEmptyNodesGiveFinitePoints)
{
    struct Case { int hw, hh; } sizes[] = {{80, 0}, {0, 50}, {0, 0}};
    for (const Case& s : sizes) {
        for (int type : kFamilyA) {
            Doc().header.objectCount = 0;
            AddShape(type, 100, 75, s.hw, s.hh);
            Dib d(200, 150);
            RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
            const int n = OutlineCount(Runtime(0), 0);
            EXPECT_EQ(NodeOutlineCount(Doc(), 0), n) << type;
            for (int i = 0; i < n; ++i) {
                const POINT p = Runtime(0).outline[0][i];
                EXPECT_TRUE(p.x >= -300 && p.x <= 500 && p.y >= -300 && p.y <= 500)
                    << "type " << type << " size " << s.hw << "x" << s.hh << " point " << i
                    << " = " << p.x << "," << p.y;
            }
        }
    }
    // A flat polygon lies on the centre line, as wide as the node.
    Doc().header.objectCount = 0;
    ObjectRecord& r = AddShape(4, 100, 75, 80, 0);
    r.params[kParamVertexCount] = 4;
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
    EXPECT_EQ(75, Runtime(0).outline[0][0].y);
    EXPECT_EQ(180, Runtime(0).outline[0][1].x);
    EXPECT_EQ(75, Runtime(0).outline[0][1].y);
    EXPECT_EQ(20, Runtime(0).outline[0][3].x);
}

TEST_F(FamilyATest, HostileParametersRenderWithoutHangOrCrash)
{
    const int values[] = {-1000000, -100, 100, 1000000};
    for (int type : kFamilyA) {
        for (int v : values) {
            Doc().header.objectCount = 0;
            ObjectRecord& r = AddShape(type, 100, 75, 80, 50);
            for (int k = 0; k < kParamCount; ++k)
                if (k != kParamCopiesAcross && k != kParamCopiesDown)
                    r.params[k] = v;
            r.shadowColour = 0x808080;
            r.shadowX = r.shadowY = 4;
            // A hang ends the program at the test's time limit; how long a hostile
            // shape may take is the benchmark's business, not a test's on a busy machine.
            Dib d(200, 150);
            RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
            RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        }
    }
}

// All 37 node types at 32 bits per pixel in one picture, each showing its
// fill, kept beside the test program for a look by eye ("node_contact_sheet.bmp").
TEST_F(FamilyATest, ContactSheetOfEveryType)
{
    const int cols = 8, cell = 120;
    const int rows = (kNodeTypeTableSize + cols - 1) / cols;
    Doc().header.slideWidth = cols * cell;
    Doc().header.slideHeight = rows * cell;
    Doc().header.objectCount = 0;
    for (int type = 0; type < kNodeTypeTableSize; ++type) {
        const int cx = (type % cols) * cell + cell / 2, cy = (type / cols) * cell + cell / 2;
        ObjectRecord& r = AddShape(type, cx, cy, 40, 28);
        r.fill.fillColour = 0xF0CAA6;
        r.shadowColour = 0x909090;
        r.shadowX = r.shadowY = 4;
        if (type == 1)
            r.nodeType = 2;   // no picture at hand
    }
    Dib d(cols * cell, rows * cell);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    for (int type = 0; type < kNodeTypeTableSize; ++type) {
        const int x = (type % cols) * cell, y = (type / cols) * cell;
        RECT box = {x, y, x + cell, y + cell};
        EXPECT_LT(300, d.Count(0xF0CAA6, &box) + d.Count(0xB08A66, &box)) << type;
    }
    // The picture as a bottom-up 32-bit BMP file.
    GdiFlush();
    const int w = d.width(), h = d.height();
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof(ih);
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + 4 * w * h;
    FILE* f = std::fopen("node_contact_sheet.bmp", "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(&fh, sizeof(fh), 1, f);
    std::fwrite(&ih, sizeof(ih), 1, f);
    const unsigned char* bits = static_cast<const unsigned char*>(d.bits());
    for (int y = h - 1; y >= 0; --y)
        std::fwrite(bits + static_cast<size_t>(y) * d.stride(), 4, w, f);
    EXPECT_EQ(0, std::fclose(f));
}

// Built on the turned, flipped and zoomed control quadrilateral, every shape
// but polygon and star (which turn by themselves and ignore flips) follows
// its node: each connection point is the unturned one mirrored, turned or
// scaled, within the pixel the integer steps may lose.
TEST_F(FamilyATest, ShapesFollowFlipsTurnsAndZoom)
{
    const double angle = 0.5;
    for (int type : kFamilyA) {
        if (type == 4 || type == 5)
            continue;
        Doc().header.objectCount = 0;
        Doc().header.zoom = 1.0f;
        ObjectRecord& r = AddShape(type, 200, 150, 80, 50);
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
        const int n = NodeOutlineCount(Doc(), 0);
        std::vector<POINT> plain(Runtime(0).outline[0], Runtime(0).outline[0] + n);
        r.flipH = 1;
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(400 - plain[i].x, Runtime(0).outline[0][i].x, 1) << type << " " << i;
            EXPECT_NEAR(plain[i].y, Runtime(0).outline[0][i].y, 1) << type << " " << i;
        }
        r.flipH = 0;
        r.rotation = angle;
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
        for (int i = 0; i < n; ++i) {
            POINT turned;
            // A node angle turns anticlockwise on screen.
            CMathSub::RotatePoint(0, POINT{200, 150}, plain[i], CMathSub::kFullTurn - angle, turned);
            EXPECT_NEAR(turned.x, Runtime(0).outline[0][i].x, 2) << type << " " << i;
            EXPECT_NEAR(turned.y, Runtime(0).outline[0][i].y, 2) << type << " " << i;
        }
        r.rotation = 0;
        Doc().header.zoom = 2.0f;
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
        // The cloud steps in whole sixths of its sides: five truncated
        // sixths may lose five pixels against twice the unzoomed ones.
        const int slack = type == 29 ? 6 : 2;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(2 * plain[i].x, Runtime(0).outline[0][i].x, slack) << type << " " << i;
            EXPECT_NEAR(2 * plain[i].y, Runtime(0).outline[0][i].y, slack) << type << " " << i;
        }
    }
}

TEST_F(FamilyATest, RandomLineStylesRepeatAtEveryPaint)
{
    for (int type : {3, 20, 28}) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddShape(type, 100, 75, 60, 40);
        r.lineStyle = 39;
        r.lineWidth = 3;
        Dib a(200, 150), b(200, 150);
        RenderSlide(SlideContext(Doc(), 1, a.dc(), nullptr));
        for (int k = 0; k < 7; ++k)
            rand();
        RenderSlide(SlideContext(Doc(), 1, b.dc(), nullptr));
        EXPECT_TRUE(a.Bytes() == b.Bytes()) << type;
    }
}

// A slide of every shape looks the same in the editing view (nothing
// selected, no ornaments) as in a thumbnail or the show, and painting it
// again and again leaves no GDI object behind.
TEST_F(FamilyATest, ViewAndShowAgreeAndPaintingLeavesNoObjectBehind)
{
    Doc().header.slideWidth = 600;
    Doc().header.slideHeight = 300;
    int i = 0;
    for (int type : kFamilyA) {
        ObjectRecord& r = AddShape(type, 50 + (i % 7) * 80, 50 + (i / 7) * 100, 30, 20);
        r.shadowColour = 0x909090;
        r.shadowX = r.shadowY = 3;
        r.fill.fillKind = 1 + i % 4;   // solid, gradient, random bright and dark
        for (int k = 0; k < 17; ++k)
            r.fill.colours[k] = k * 0x0F0E0D;
        r.rotation = (i % 3) * 0.4;
        ++i;
    }
    Dib view(600, 300), show(600, 300);
    RenderSlide(SlideContext(Doc(), 0, view.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 1, show.dc(), nullptr));
    EXPECT_TRUE(view.Bytes() == show.Bytes());
    const int before = rtest::FreeGdiSlots();
    for (int k = 0; k < 5; ++k) {
        RenderSlide(SlideContext(Doc(), 0, view.dc(), nullptr));
        RenderSlide(SlideContext(Doc(), 1, show.dc(), nullptr));
    }
    EXPECT_EQ(before, rtest::FreeGdiSlots());
}
