// Editing of a node's shape through its handles: dragging the adjustment
// handles of rectangles and stepped shapes, their keyboard steps with zoom
// and flips, and dropping a balloon's tail.
#include <climits>
#include "tests/render/node_edit_fixture.h"
#include "tests/render/renderer_support.h"
#include "core/mathsub.h"
#include "editor/node_editing.h"
#include "render/node_defaults.h"
#include "render/nodesub.h"

using rendtest::Dib;
using rendtest::NodeEditTest;
using rendtest::RendererTest;

TEST_F(NodeEditTest, DraggingRectangleHandles)
{
    ObjectRecord& r = Node(2);
    // Top side handle 20 px into the shape: 20 / 50 = 40 %; above it -40 %.
    struct Case { int handle, x, y, link, dent, opposite; } cases[] = {
        {1, 150, 70, kOppositeNone, 40, 0},
        {1, 150, 30, kOppositeNone, -40, 0},
        {1, 150, 70, kOppositeSame, 40, 40},
        {1, 150, 70, kOppositeMirrored, 40, -40},
        {2, 230, 100, kOppositeNone, 20, 0},     // right side: 20 / 100
        {1, 150, 500, kOppositeNone, -99, 0},    // held to -99
    };
    for (const Case& c : cases) {
        for (SideStyle& s : r.sides) {
            s.dent = 0;
            s.oppositeLink = c.link;
        }
        Grab(c.handle);
        nodeedit::DragAdjustHandle(c.x, c.y);
        const int side = c.handle - 1;
        EXPECT_EQ(c.dent, r.sides[side].dent) << c.handle << " " << c.y;
        EXPECT_EQ(c.opposite, r.sides[(side + 2) % 4].dent) << c.link;
    }
    // The rounding handle dragged past the top-left corner along the top.
    Grab(0);
    nodeedit::DragAdjustHandle(80, 50);
    EXPECT_EQ(30, r.params[0]);
    nodeedit::DragAdjustHandle(20, 50);
    EXPECT_EQ(-30, r.params[0]);
}

TEST_F(NodeEditTest, DraggingOnANodeTooNarrowToMeasureChangesNothing)
{
    for (int type : {2, 35}) {
        ObjectRecord& r = Node(type);
        r.halfWidth = 0;
        r.halfHeight = 0;
        Paint(0);
        const int before = r.params[0];
        for (int handle = 0; handle < 9; ++handle) {
            Grab(handle);
            nodeedit::DragAdjustHandle(170, 120);
        }
        EXPECT_EQ(before, r.params[0]) << type;
        EXPECT_EQ(0, r.sides[0].dent) << type;
    }
    // 5 px high: one sixth is 0 for the stepped shapes' rounding.
    ObjectRecord& r = Node(34);
    r.halfHeight = 2;
    Paint(0);
    Grab(4);
    nodeedit::DragAdjustHandle(170, 100);
    EXPECT_EQ(30, r.params[0]);
}

TEST_F(NodeEditTest, DraggingStepHandles)
{
    ObjectRecord& r = Node(35);
    Grab(0);   // p3 across
    nodeedit::DragAdjustHandle(110, 60);
    EXPECT_EQ(30, r.params[3]);
    Grab(1);   // p8 down
    nodeedit::DragAdjustHandle(110, 90);
    EXPECT_EQ(40, r.params[8]);
    Grab(2);   // type 35: p13
    nodeedit::DragAdjustHandle(110, 140);
    EXPECT_EQ(90, r.params[13]);
    Grab(4);   // rounding in sixths of the height: 8 / 16
    nodeedit::DragAdjustHandle(58, 50);
    EXPECT_EQ(50, r.params[0]);
    Grab(6);   // dent of the right side
    nodeedit::DragAdjustHandle(240, 100);
    EXPECT_EQ(10, r.sides[1].dent);
}

TEST_F(NodeEditTest, KeyboardStepsFollowZoomAndFlips)
{
    struct Case { float zoom; int flipH, handle, dx, dy; int param, expected; } cases[] = {
        {2.0f, 0, 0, 1, 0, 0, 1},     // the quotient 0 stays one step
        {0.5f, 0, 0, 1, 0, 0, 2},
        {1.0f, 1, 0, 3, 0, 0, -3},    // flipped: the other way
        {1.0f, 0, 1, 0, 5, -1, 5},    // top dent += dy
        {1.0f, 0, 2, 5, 0, -2, -5},   // right dent -= dx
    };
    for (const Case& c : cases) {
        ObjectRecord& r = Node(2);
        r.flipH = c.flipH;
        Doc().header.zoom = c.zoom;
        Grab(c.handle);
        nodeedit::StepAdjustHandle(c.dx, c.dy);
        const int value = c.param >= 0 ? r.params[c.param] : r.sides[-c.param - 1].dent;
        EXPECT_EQ(c.expected, value) << c.zoom << " " << c.handle;
        Doc().header.zoom = 1.0f;
    }
    ObjectRecord& r = Node(34);
    r.params[3] = 98;
    Grab(0);
    nodeedit::StepAdjustHandle(5, 0);
    EXPECT_EQ(99, r.params[3]);
    Grab(1);
    nodeedit::StepAdjustHandle(0, -200);
    EXPECT_EQ(0, r.params[8]);
}

TEST_F(NodeEditTest, BalloonTailsAreFoundAndStored)
{
    Doc().header.objectCount = 0;
    ObjectRecord& r = AddNode(150, 100, 100, 50);
    r.nodeType = 28;
    Runtime(0).selected = 1;
    Doc().header.objectCount = 1;
    // The balloon's own outline belongs to another painter: put its corners
    // and tail in.
    const POINT corners[4] = {{50, 50}, {250, 50}, {250, 150}, {50, 150}};
    for (int k = 0; k < 4; ++k)
        Runtime(0).controlPoints[0][k] = corners[k];
    for (int i = 0; i < 34; ++i)
        Runtime(0).outline[0][i] = {150, 150};
    Runtime(0).outline[0][18] = {160, 150};
    Runtime(0).outline[0][21] = {120, 200};
    Runtime(0).outline[0][24] = {140, 150};
    const POINT* q = Runtime(0).controlPoints[0];
    ASSERT_EQ(50, q[0].x);
    EXPECT_EQ(0, CNodeSub::HitBalloonTail(Doc(), 122, 202));
    EXPECT_EQ(-1, CNodeSub::HitBalloonTail(Doc(), 126, 200));
    Runtime(0).selected = 0;
    EXPECT_EQ(-1, CNodeSub::HitBalloonTail(Doc(), 120, 200));
    POINT curve[7];
    ASSERT_TRUE(BalloonTailFeedback(Doc(), 0, 100, 220, curve));
    EXPECT_EQ(160, curve[0].x);
    EXPECT_EQ(100, curve[3].x);
    EXPECT_EQ(220, curve[3].y);
    Doc().header.mainSelection = 0;
    nodeedit::EndBalloonTailDrag(100, 220);
    // V = (150, 150), the foot on the bottom side (100, 150): 50 to the left
    // of V and 70 below the side.
    EXPECT_EQ(-50, r.params[kShapeParamTailOffset]);
    EXPECT_EQ(70, r.params[kShapeParamTailDepth]);
    // Held to the slide.
    nodeedit::EndBalloonTailDrag(100, 5000);
    EXPECT_EQ(150, r.params[kShapeParamTailDepth]);
}
