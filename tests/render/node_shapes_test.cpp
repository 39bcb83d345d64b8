// Arrow and stepped node shapes: outlines by type, painted pixels, hostile
// parameters, and the contact sheet of every node type.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>
#include "tests/render/renderer_support.h"
#include "core/mathsub.h"
#include "render/node_defaults.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"

using rendtest::Dib;
using rendtest::RendererTest;

namespace {

struct Pt {
    int index, x, y;
};

// A 256 x 128 node whose box starts at (10, 10).
const int kLeft = 10, kTop = 10, kW = 256, kH = 128;

int StoredCount(const ObjectRuntime& rt, int mode)
{
    int n = 0;
    while (n < kOutlinePoints && !(rt.outline[mode][n].x == -1 && rt.outline[mode][n].y == -1))
        ++n;
    return n;
}

}  // namespace

class NodeShapeTest : public RendererTest {
protected:
    // Node 0 of the type with the type's defaults for the InsertMode.
    ObjectRecord& Shape(int type, int insertMode = 0)
    {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(kLeft + kW / 2, kTop + kH / 2, kW / 2, kH / 2, 0x00C000);
        r.nodeType = type;
        CNodeSub::SetTypeDefaults(Doc(), 0, 0, insertMode, 0);
        return r;
    }
    // Outline point i of mode 1 relative to the box's top-left corner.
    POINT Local(int i)
    {
        POINT p = Runtime(0).outline[1][i];
        p.x -= kLeft;
        p.y -= kTop;
        return p;
    }
};

// Point counts and points of the worked examples (256 x 128, unrotated).
TEST_F(NodeShapeTest, OutlinesByType)
{
    struct Case {
        int type, insertMode, count;
        std::vector<int> params;   // pairs: parameter, value set after the defaults
        std::vector<Pt> points;
    } cases[] = {
        {7, 0, 9, {}, {{0, 0, 38}, {1, 128, 38}, {2, 134, 38}, {3, 134, 0}, {4, 256, 64},
                       {5, 134, 128}, {6, 134, 90}, {7, 128, 90}, {8, 0, 90}}},
        // The tapering variant: 1 % of the height at the tail.
        {7, InsertModeYa(2), 9, {}, {{0, 0, 63}, {8, 0, 65}, {1, 128, 38}}},
        // A short left head and a long right head, tips in the middles.
        {8, 0, 10, {3, 10, 6, 60}, {{9, 0, 64}, {4, 256, 64}, {0, 20, 0}, {3, 134, 0}}},
        {9, 0, 153, {}, {{0, 0, 64}, {2, 102, 0}, {28, 140, 38}, {33, 170, 38}, {152, 250, 38}}},
        {10, InsertModeYa(24), 31, {}, {{0, 0, 26}, {15, 0, 102}, {7, 256, 15}, {30, 0, 26}}},
        // Base defaults: heads 1 and 3 absent, the shaft from the middle head.
        {11, 0, 82, {}, {{39, 256, 51}}},
        {11, InsertModeYa(30), 82, {}, {{0, 0, 23}, {3, 8, 15}, {12, 256, 26}, {39, 256, 51},
                                       {66, 256, 102}, {81, 0, 23}}},
        {12, InsertModeYa(31), 70, {}, {{12, 256, 26}, {39, 256, 51}, {60, 52, 128}}},
        {13, InsertModeYa(32), 70, {}, {{0, 0, 20}, {27, 256, 108}, {42, 0, 108}}},
        {14, InsertModeYa(21), 43, {}, {{12, 256, 26}, {33, 52, 128}}},
        {15, InsertModeYa(33), 58, {}, {{0, 0, 26}, {15, 256, 26}, {36, 128, 128}}},
        {16, InsertModeYa(22), 55, {}, {{12, 256, 36}, {39, 256, 102}}},
        // p0 = 0: the four inner corners are sharp, each a repeated point.
        {17, InsertModeYa(40), 85, {}, {{0, 0, 64}, {21, 128, 0}, {42, 256, 64}, {63, 128, 128},
                                       {8, 111, 47}, {11, 111, 47}, {13, 111, 47}}},
        {18, InsertModeYa(23), 55, {}, {{0, 0, 20}, {27, 256, 108}}},
        // rr = (128 / 6) * 30 / 100 = 6.
        {34, 0, 49, {}, {{0, 0, 6}, {1, 0, 0}, {2, 0, 0}, {3, 6, 0}, {13, 128, 96}, {48, 0, 6}}},
        {35, 0, 49, {}, {{1, 64, 0}, {7, 192, 0}, {31, 0, 128}}},
        {36, 0, 49, {}, {{7, 64, 0}, {19, 192, 96}, {25, 192, 0}, {37, 256, 128}}},
    };
    for (const Case& c : cases) {
        ObjectRecord& r = Shape(c.type, c.insertMode);
        for (size_t k = 0; k + 1 < c.params.size(); k += 2)
            r.params[c.params[k]] = c.params[k + 1];
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1)) << c.type;
        EXPECT_EQ(c.count, StoredCount(Runtime(0), 1)) << c.type;
        EXPECT_EQ(c.count, r.pointCount) << c.type;
        for (const Pt& p : c.points) {
            EXPECT_EQ(p.x, Local(p.index).x) << "type " << c.type << " point " << p.index;
            EXPECT_EQ(p.y, Local(p.index).y) << "type " << c.type << " point " << p.index;
        }
    }
}

TEST_F(NodeShapeTest, SteppedCornersOfTheCrankExample)
{
    const POINT quad[4] = {{0, 0}, {200, 0}, {200, 160}, {0, 160}};
    POINT out[49], corners[8];
    CMathSub::SteppedShapeOutline(quad, 34, 30, 50, 25, 75, 25, 0, 30, 0, 0, out, corners);
    const POINT expected[8] = {{0, 0},     {100, 0},   {100, 120}, {200, 120},
                               {200, 160}, {50, 160},  {50, 40},   {0, 40}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(expected[i].x, corners[i].x) << i;
        EXPECT_EQ(expected[i].y, corners[i].y) << i;
    }
    EXPECT_EQ(7, out[0].y);     // rr = 26 * 30 / 100
    // A dent of 30 on the right side: its control points 30 px inward.
    EXPECT_EQ(170, out[22].x);
    EXPECT_EQ(170, out[23].x);
    // Notched corners: both control points at the corner's reflection
    // through the middle of its curve ends (0, 7) and (7, 0).
    CMathSub::SteppedShapeOutline(quad, 34, -30, 50, 25, 75, 25, 0, 0, 0, 0, out, corners);
    EXPECT_EQ(6, out[1].x);
    EXPECT_EQ(6, out[1].y);
    EXPECT_EQ(6, out[2].x);
    EXPECT_EQ(6, out[2].y);
}

TEST_F(NodeShapeTest, DashesTouchWithoutGapsAndTurnWithTheNode)
{
    ObjectRecord& r = Shape(9);
    r.params[10] = 0;
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
    // Each dash starts where the previous one ends, the first at the turn.
    EXPECT_EQ(128, Local(28).x);
    for (int k = 1; k < 5; ++k)
        EXPECT_EQ(Local(28 + 25 * (k - 1) + 5).x, Local(28 + 25 * k).x) << k;
    // Turned half a turn: tip 0 goes to the other side, still point 0.
    r.rotation = CMathSub::kHalfTurn;
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
    EXPECT_NEAR(kW, Local(0).x, 2);
    EXPECT_NEAR(kH / 2, Local(0).y, 2);
}

// Each type painted: inside in the fill colour, outside white, the line on
// the outline.
TEST_F(NodeShapeTest, PaintedPixelsByType)
{
    struct Case {
        int type, insertMode;
        POINT inside, outside;
    } cases[] = {
        {7, 0, {128, 64}, {1, 1}},          {8, 0, {128, 64}, {1, 1}},
        {9, 0, {20, 64}, {134, 64}},        {10, InsertModeYa(24), {40, 26}, {1, 1}},
        {11, InsertModeYa(30), {128, 51}, {1, 1}}, {12, InsertModeYa(31), {128, 26}, {1, 1}},
        {13, InsertModeYa(32), {128, 64}, {1, 1}}, {14, InsertModeYa(21), {128, 26}, {1, 1}},
        {15, InsertModeYa(33), {128, 26}, {1, 1}}, {16, InsertModeYa(22), {128, 102}, {1, 1}},
        {17, InsertModeYa(40), {128, 64}, {1, 1}}, {18, InsertModeYa(23), {128, 64}, {1, 1}},
        {34, 0, {100, 64}, {200, 30}},      {35, 0, {200, 110}, {20, 20}},
        {36, 0, {20, 64}, {128, 20}},
    };
    for (const Case& c : cases) {
        Shape(c.type, c.insertMode);
        Dib d(kW + 2 * kLeft, kH + 2 * kTop);
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1)) << c.type;
        ASSERT_EQ(1, NodeEngine().DrawNode(SlideContext(Doc(), 1, d.dc()), 0)) << c.type;
        EXPECT_EQ(0x00C000u, d.At(kLeft + c.inside.x, kTop + c.inside.y)) << c.type;
        EXPECT_EQ(0xFFFFFFu, d.At(kLeft + c.outside.x, kTop + c.outside.y)) << c.type;
        const POINT p = Runtime(0).outline[1][0];
        const RECT around = {p.x - 1, p.y - 1, p.x + 2, p.y + 2};
        EXPECT_GT(d.Count(0x000000, &around), 0) << c.type;
    }
}

TEST_F(NodeShapeTest, StepHandlesFollowTheOutline)
{
    const int handles[3][4] = {{10, 16, 34, 40}, {10, 16, 40, 46}, {10, 16, 22, 28}};
    for (int type = 34; type <= 36; ++type) {
        Shape(type);
        Runtime(0).selected = 1;
        Dib d(300, 160);
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
        ASSERT_EQ(1, NodeEngine().DrawNode(SlideContext(Doc(), 0, d.dc()), 0));
        const ObjectRuntime& rt = Runtime(0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(rt.outline[0][handles[type - 34][k]].x, rt.handlePoints[k].x) << type;
            EXPECT_EQ(rt.outline[0][handles[type - 34][k]].y, rt.handlePoints[k].y) << type;
        }
        EXPECT_EQ(rt.outline[0][3].x, rt.handlePoints[4].x);   // p0 = 30: the curve end
        EXPECT_EQ(-1, rt.handlePoints[9].x);
        EXPECT_NE(-1, rt.handlePoints[8].x);
    }
}

TEST_F(NodeShapeTest, HiddenSideOfAStepIsNotStroked)
{
    ObjectRecord& r = Shape(34);
    r.fill.fillKind = kFillNone;
    r.lineWidth = 3;
    Dib d(kW + 2 * kLeft, kH + 2 * kTop);
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
    ASSERT_EQ(1, NodeEngine().DrawNode(SlideContext(Doc(), 1, d.dc()), 0));
    // The bottom side runs along y = 128 from x = 64 to 256.
    const RECT bottom = {kLeft + 120, kTop + 126, kLeft + 200, kTop + 131};
    EXPECT_GT(d.Count(0, &bottom), 0);
    d.Fill(0xFFFFFF);
    r.sides[kSideBottom].drawSide = 0;
    ASSERT_EQ(1, NodeEngine().DrawNode(SlideContext(Doc(), 1, d.dc()), 0));
    EXPECT_EQ(0, d.Count(0, &bottom));
    const RECT right = {kLeft + 252, kTop + 100, kLeft + 259, kTop + 120};
    EXPECT_GT(d.Count(0, &right), 0);
}

TEST_F(NodeShapeTest, HeadNumbersOnlyForTheMainSelectionInTheEditingView)
{
    Shape(11, InsertModeYa(30));
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
    // The digit "2" is drawn from the tip of head 2 (outline point 39).
    const POINT tip = Runtime(0).outline[0][39];
    const RECT digitArea = {tip.x, tip.y, tip.x + 12, tip.y + 16};
    Dib none(300, 160);
    NodeEngine().DrawNode(SlideContext(Doc(), 0, none.dc()), 0);
    const int base = none.Count(0xFFFFFF, &digitArea);
    struct Case { int mode, selection; bool numbered; } cases[] = {
        {0, 0, true}, {1, 0, false}, {0, -1, false},
    };
    for (const Case& c : cases) {
        Doc().header.mainSelection = c.selection;
        Dib d(300, 160);
        NodeEngine().DrawNode(SlideContext(Doc(), c.mode, d.dc()), 0);
        EXPECT_EQ(c.numbered, d.Count(0xFFFFFF, &digitArea) < base) << c.mode << " " << c.selection;
    }
}

// Values a document may bring: nothing hangs, nothing is written outside
// the outline, every point stays near the node.
TEST_F(NodeShapeTest, HostileParametersDrawWithoutHarm)
{
    const int hostile[] = {INT_MIN, -100000, -1, 100, 1000000, INT_MAX};
    for (int type = 7; type <= 36; ++type) {
        if (type > 18 && type < 34)
            continue;
        for (int v : hostile) {
            for (int size : {0, 1, 3}) {
                Doc().header.objectCount = 0;
                ObjectRecord& r = AddNode(50, 50, size, size, 0x00C000);
                r.nodeType = type;
                for (int k = 0; k < 15; ++k)
                    r.params[k] = v;
                for (SideStyle& s : r.sides)
                    s.dent = v;
                Dib d(100, 100);
                ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1)) << type;
                NodeEngine().DrawNode(SlideContext(Doc(), 1, d.dc()), 0);
                const int n = StoredCount(Runtime(0), 1);
                EXPECT_EQ(NodeTypeRow(type).pointCount, n) << type;
                for (int i = 0; i < n; ++i) {
                    EXPECT_LE(std::abs(Runtime(0).outline[1][i].x - 50), 3 * size + 2) << type;
                    EXPECT_LE(std::abs(Runtime(0).outline[1][i].y - 50), 3 * size + 2) << type;
                }
            }
        }
    }
}

// The outline follows the zoom, the flips and the turn: tip 1 of the arrow
// stays outline point 4.
TEST_F(NodeShapeTest, ArrowTipFollowsZoomFlipAndTurn)
{
    struct Case { float zoom; int flipH, flipV; double angle; int x, y; } cases[] = {
        {1.0f, 0, 0, 0.0, 266, 74},
        {2.0f, 0, 0, 0.0, 532, 148},
        {1.0f, 1, 0, 0.0, 10, 74},
        {1.0f, 0, 1, 0.0, 266, 74},
        {1.0f, 0, 0, CMathSub::kQuarterTurn, 138, -54},
    };
    for (const Case& c : cases) {
        ObjectRecord& r = Shape(7);
        r.flipH = c.flipH;
        r.flipV = c.flipV;
        r.rotation = c.angle;
        Doc().header.zoom = c.zoom;
        for (int mode = 0; mode < kRenderModes; ++mode) {
            ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, mode));
            EXPECT_NEAR(c.x, Runtime(0).outline[mode][4].x, 2) << c.zoom << " " << c.angle;
            EXPECT_NEAR(c.y, Runtime(0).outline[mode][4].y, 2) << c.zoom << " " << c.angle;
        }
        Doc().header.zoom = 1.0f;
    }
}
