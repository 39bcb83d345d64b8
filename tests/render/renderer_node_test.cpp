// Node outline and paint dispatch.
#include "tests/render/renderer_support.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"

using rendtest::Dib;
using rendtest::RendererTest;

namespace {

// Counts outline points up to the first (-1, -1) end marker. It stops at kOutlinePoints if no
// marker is present, so a full array counts as kOutlinePoints.
int OutlineCount(const ObjectRuntime& rt, int mode)
{
    int n = 0;
    while (n < kOutlinePoints && !(rt.outline[mode][n].x == -1 && rt.outline[mode][n].y == -1))
        ++n;
    return n;
}

}  // namespace

TEST_F(RendererTest, OutlinePointCountsByType)
{
    // Each case gives the node type, the vertex parameter, BuildOutline's expected return and the
    // outline length. Types 0, -4, 37 and 999 give the same 12 points as type 2, while type 1 and
    // type 24 give 4.
    struct Case { int type; int param7; int built; int points; } cases[] = {
        {1, 0, 1, 4},   {2, 0, 1, 12},  {0, 0, 1, 12},  {-4, 0, 1, 12}, {37, 0, 1, 12},
        {999, 0, 1, 12}, {3, 0, 1, 8},  {24, 0, 1, 4},  {36, 0, 1, 49},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 40, 30);
        r.nodeType = c.type;
        r.params[kParamVertexCount] = c.param7;
        EXPECT_EQ(c.built, NodeEngine().BuildOutline(Doc(), 0, 1)) << c.type;
        EXPECT_EQ(c.points, OutlineCount(Runtime(0), 1)) << c.type;
    }
}

TEST_F(RendererTest, VertexCountsAreKeptInTheOutlineArray)
{
    // Each case gives the type, the vertex parameter and the count NodeOutlineCount reports. Type
    // 4 keeps 5, holds 1,000,000 to 80 and turns -3 into 3. Type 5 gives 12 for 6, holds 1,000 to
    // 160 and gives 6 for -7. Types 6 and 9 give 7 and 153 with the parameter at 0.
    struct Case { int type; int param7; int count; } cases[] = {
        {4, 5, 5}, {4, 1000000, 80}, {4, -3, 3}, {5, 6, 12}, {5, 1000, 160}, {5, -7, 6},
        {6, 0, 7}, {9, 0, 153},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 40, 30);
        r.nodeType = c.type;
        r.params[kParamVertexCount] = c.param7;
        EXPECT_EQ(c.count, NodeOutlineCount(Doc(), 0)) << c.type << " " << c.param7;
    }
}

TEST_F(RendererTest, PlusObjectNodesNeedTheirPlusObject)
{
    // The third plus object claims 99,999 points. Type 1002's count is still held to 240, while
    // type 1005, with no plus object behind it, builds nothing, draws nothing and leaves the
    // control point set to 1234 untouched.
    Doc().header.plusObjectCount = 3;
    Doc().plusObjects[2].pointCount = 99999;
    ObjectRecord& r = AddNode(100, 75, 40, 30);
    r.nodeType = 1002;
    EXPECT_EQ(240, NodeOutlineCount(Doc(), 0));
    r.nodeType = 1005;
    Runtime(0).controlPoints[1][0].x = 1234;
    EXPECT_EQ(0, NodeEngine().BuildOutline(Doc(), 0, 1));
    EXPECT_EQ(0, OutlineCount(Runtime(0), 1));
    EXPECT_EQ(1234, Runtime(0).controlPoints[1][0].x);
    Dib d(220, 170);
    EXPECT_EQ(0, NodeEngine().DrawNode(SlideContext(Doc(), 1, d.dc()), 0));
    const RECT ink = d.BoxNot(0xFFFFFF);
    EXPECT_TRUE(IsRectEmpty(&ink));
    // Resets the claimed count so that later code reading plus object 2 does not meet the 99,999
    // points.
    Doc().plusObjects[2].pointCount = 0;
}

TEST_F(RendererTest, SquareCornersGiveTwelveConnectionPoints)
{
    AddNode(100, 75, 40, 30);
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
    const POINT* o = Runtime(0).outline[0];
    const POINT* q = Runtime(0).controlPoints[0];
    // The control points are the box corners: centre (100,75) plus or minus the half sizes (40,30)
    // gives (60,45) at q[0] and (140,105) at q[2].
    EXPECT_EQ(60, q[0].x);
    EXPECT_EQ(45, q[0].y);
    EXPECT_EQ(140, q[2].x);
    EXPECT_EQ(105, q[2].y);
    // Corner, corner, side middle per side, clockwise from the top-left.
    for (int side = 0; side < 4; ++side) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_NEAR(o[3 * side + j].x, q[side].x, 1) << side;
            EXPECT_NEAR(o[3 * side + j].y, q[side].y, 1) << side;
        }
        // Side k's third point is the midpoint of corner k and the next corner, wrapping from side
        // 3 to corner 0. For side 0 that is ((60+140)/2, 45) = (100, 45).
        EXPECT_NEAR(o[3 * side + 2].x, (q[side].x + q[(side + 1) % 4].x) / 2, 1) << side;
        EXPECT_NEAR(o[3 * side + 2].y, (q[side].y + q[(side + 1) % 4].y) / 2, 1) << side;
    }
}

TEST_F(RendererTest, CopiedNodesOfferOnlyTheirCornersAndFlipsMirror)
{
    ObjectRecord& r = AddNode(100, 75, 40, 30);
    // Two copies across cut the outline down to the four corners, which the count of 4 below
    // checks.
    r.params[kParamCopiesAcross] = 2;
    r.flipH = 1;
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 0));
    EXPECT_EQ(4, OutlineCount(Runtime(0), 0));
    // Mirrored about the centre, order kept: corner 0 is now on the right.
    EXPECT_EQ(140, Runtime(0).outline[0][0].x);
    EXPECT_EQ(45, Runtime(0).outline[0][0].y);
    EXPECT_EQ(60, Runtime(0).outline[0][1].x);
    // After the paint the renderer puts the visual top-left first again.
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    EXPECT_EQ(60, Runtime(0).controlPoints[0][0].x);
    EXPECT_EQ(140, Runtime(0).controlPoints[0][1].x);
}

TEST_F(RendererTest, FlippedNodesGetTheirVisualOrderBackAfterThePaint)
{
    // A 100 x 50 rectangle at (50, 50); selected in mode 0, so its side
    // points are put 55 % along each side of the corners as built (flipped),
    // then the pass exchanges corners and side points.
    struct Case { int flipH, flipV; POINT side[4]; } cases[] = {
        {0, 0, {{105, 50}, {150, 77}, {95, 100}, {50, 73}}},
        {1, 0, {{95, 50}, {150, 73}, {105, 100}, {50, 77}}},
        {0, 1, {{95, 50}, {150, 73}, {105, 100}, {50, 77}}},
        {1, 1, {{105, 50}, {150, 77}, {95, 100}, {50, 73}}},
    };
    // Whatever the flips, after both passes the corners read clockwise from the visual top-left in
    // both modes. For the unflipped case, side 0's point is 50 + 55 % of 100 = 105.
    const POINT corners[4] = {{50, 50}, {150, 50}, {150, 100}, {50, 100}};
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 50, 25);
        r.flipH = c.flipH;
        r.flipV = c.flipV;
        Runtime(0).selected = 1;
        Doc().header.mainSelection = 0;
        Dib d(220, 170);
        // Both modes are rendered so that control points of mode 0 and mode 1 can be checked.
        RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        for (int k = 0; k < 4; ++k)
            for (int mode = 0; mode < 2; ++mode) {
                EXPECT_EQ(corners[k].x, Runtime(0).controlPoints[mode][k].x)
                    << c.flipH << c.flipV << " mode " << mode << " corner " << k;
                EXPECT_EQ(corners[k].y, Runtime(0).controlPoints[mode][k].y)
                    << c.flipH << c.flipV << " mode " << mode << " corner " << k;
            }
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(c.side[k].x, Runtime(0).controlPoints[0][4 + k].x)
                << c.flipH << c.flipV << " side " << k;
            EXPECT_EQ(c.side[k].y, Runtime(0).controlPoints[0][4 + k].y)
                << c.flipH << c.flipV << " side " << k;
        }
        if (!c.flipH && !c.flipV) {
            // The square rectangle's adjustment handles: the corner, then the
            // side middles, then the end marker.
            const POINT handles[6] = {{50, 50}, {100, 50}, {150, 75}, {100, 100}, {50, 75}, {-1, -1}};
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(handles[i].x, Runtime(0).handlePoints[i].x) << i;
                EXPECT_EQ(handles[i].y, Runtime(0).handlePoints[i].y) << i;
            }
        }
    }
}

TEST_F(RendererTest, LinkMarkSitsTwentyPixelsInsideTheBottomRightCorner)
{
    static char link[] = "http://example.invalid/";
    ObjectRecord& r = AddNode(100, 75, 40, 40, 0xFFFFFF);
    r.link = link;
    // The length leaves out the terminating null of the array.
    r.linkLength = sizeof(link) - 1;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    const RECT m = Runtime(0).linkMarkRect;
    // 20 px from (140, 115) towards (100, 75) along the diagonal.
    EXPECT_NEAR((m.left + m.right) / 2, 126, 1);
    EXPECT_NEAR((m.top + m.bottom) / 2, 101, 1);
    EXPECT_EQ(10, m.right - m.left);
    EXPECT_EQ(14, m.bottom - m.top);
    // The mark's 10 x 14 box holds 140 pixels. The node is white, so the mark must leave some
    // white pixels in it and cover others.
    EXPECT_GT(d.Count(0xFFFFFF, &m), 0);
    EXPECT_LT(d.Count(0xFFFFFF, &m), 140);
    // Off: no mark.
    Switches().DspLink = 0;
    Dib e(220, 170);
    // The rect is cleared first so that a mark left by the first paint cannot pass the check.
    SetRectEmpty(&Runtime(0).linkMarkRect);
    RenderSlide(SlideContext(Doc(), 0, e.dc(), nullptr));
    EXPECT_TRUE(IsRectEmpty(&Runtime(0).linkMarkRect));
}

TEST_F(RendererTest, ConnectionTargetsMarkTheNodesPoints)
{
    ObjectRecord& r = AddNode(100, 75, 50, 40, 0xFFFFFF);
    r.pointCount = 12;
    RenderView view;
    view.targetObject[0] = 0;
    view.targetPoint[0] = -1;   // the centre, highlighted
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), &view));
    // A 20 x 20 box around the centre (100,75), where the highlighted target is expected.
    RECT centre = {90, 65, 110, 85};
    EXPECT_GT(d.Count(0x0000FF, &centre), 50);
    RECT corner = {42, 27, 58, 43};   // around corner 0 (50, 35)
    EXPECT_GT(d.Count(0x7B0000, &corner), 10);
    // The output has none of the marks.
    Dib e(220, 170);
    RenderSlide(SlideContext(Doc(), 1, e.dc(), &view));
    EXPECT_EQ(0, e.Count(0x0000FF, &centre));
}

// Two documents hold the same node in different colours; each paint, given
// its own document, shows that document's colour and none of the other's.
TEST_F(RendererTest, EachPaintDrawsTheNodeOfItsOwnDocument)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // A second document with its own pools, given the same header and record below, so that it
    // differs only in the fill and shadow colour.
    DocumentPools other;
    ASSERT_EQ(1, other.AllocatePools());
    const int types[] = {kNodeTypeRectangle, kNodeTypeEllipse,  kNodeTypeMemo,
                         kNodeTypeArrow,     kNodeTypeDashedArrow, kNodeTypeCube,
                         kNodeTypeBalloon,   kNodeTypeCrank};
    for (int type : types) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 60, 40, red);
        r.nodeType = type;
        CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0);
        // The shadow is set after the type defaults, so it is red whatever those defaults give it.
        r.shadowColour = red;
        r.shadowX = r.shadowY = 3;
        other.header = Doc().header;
        other.objects[0] = r;
        other.objects[0].fill.fillColour = blue;
        other.objects[0].shadowColour = blue;
        // Each outline is built from its own document before its draw, so neither paint can use
        // the other's runtime data.
        ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, kRenderModeOutput)) << type;
        ASSERT_EQ(1, NodeEngine().BuildOutline(other, 0, kRenderModeOutput)) << type;
        Dib mine(220, 170), theirs(220, 170);
        ASSERT_EQ(1, NodeEngine().DrawNode(SlideContext(Doc(), kRenderModeOutput, mine.dc()), 0));
        ASSERT_EQ(1, NodeEngine().DrawNode(SlideContext(other, kRenderModeOutput, theirs.dc()), 0));
        EXPECT_GT(mine.Count(red), 100) << type;
        EXPECT_EQ(0, mine.Count(blue)) << type;
        EXPECT_GT(theirs.Count(blue), 100) << type;
        EXPECT_EQ(0, theirs.Count(red)) << type;
    }
}
