// Type defaults, adjustment handles, balloon tails, cell layout, corner and
// side patterns, Bezier blocks and cut-outs of the node engine.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>
#include "tests/render/node_edit_fixture.h"
#include "tests/render/renderer_support.h"
#include "tests/render/render_support.h"
#include "tests/common/test_support.h"
#include "core/mathsub.h"
#include "fw/profile.h"
#include "render/node_defaults.h"
#include "render/nodesub.h"

using rendtest::Dib;
using rendtest::NodeEditTest;
using rendtest::RendererTest;

namespace {

// The colour of the plus object's only block. The pattern tests find drawn ornaments by looking
// for pixels of exactly this colour.
const COLORREF kRed = RGB(255, 0, 0);

// A plus object of one square block over the whole grid, filled with red.
void MakeSquarePlusObject(PlusObjectRecord& p)
{
    // Zeroing first leaves every field not set below at 0, such as the other blocks' fills and the
    // rest of the palette.
    std::memset(&p, 0, sizeof p);
    // The points form one Bezier path on the grid: a start point, then four segments of three
    // points each. Each segment's control points sit on its ends, so the sides of the square are
    // straight. Two further points follow the closing (0, 0).
    const POINT pts[] = {{0, 0},     {0, 0},   {990, 0},   {990, 0},   {990, 0},
                         {990, 990}, {990, 990}, {990, 990}, {0, 990},   {0, 990},
                         {0, 990},   {0, 0},   {0, 0},     {0, 0},     {0, 0}};
    // Taken from the array's size, so the count is 15.
    p.pointCount = sizeof pts / sizeof pts[0];
    for (int i = 0; i < p.pointCount; ++i)
        p.points[i] = pts[i];
    // Only block 0 is filled, and it takes palette entry 0, which is red.
    p.blockFill[0] = 1;
    p.palette[0] = kRed;
}

}  // namespace


// Every parameter is preset to 77. Any entry a case does not list, and above all the shadow blur,
// shows whether SetTypeDefaults wrote it or left it alone.
TEST_F(NodeEditTest, TypeDefaultsByInsertMode)
{
    // Each case lists its expected results as flat pairs: first the parameter index, then the
    // value it must hold.
    struct Case {
        int type, insertMode;
        std::vector<int> pairs;   // parameter, value
    } cases[] = {
        {7, 0, {2, 40, 3, 60, 4, 40, 5, 50, 15, 1, 16, 1, 25, 1}},
        {7, InsertModeYa(2), {4, 0, 3, 60}},
        {3, InsertModeEtc(1), {0, 46}},
        {3, InsertModeEtc(2), {0, 20}},
        {3, 0, {0, 7}},
        {10, InsertModeYa(24), {2, 40, 3, 40, 4, 50, 6, 40, 7, 50}},
        {17, InsertModeYa(40), {2, 40, 3, 40, 9, 40, 12, 50, 13, 40, 14, 40, 0, 0}},
        {22, InsertModeAdd(40), {2, 0, 4, 60}},
        {22, InsertModeAdd(41), {2, 60, 4, 0}},
        {28, 0, {0, 40, 4, 20, 5, 50, 12, 50, 13, -100, 14, 100}},
        {33, InsertModeEtc(6), {4, 15, 5, 50, 7, 15, 12, 60}},
        {35, 0, {0, 30, 3, 75, 6, 25, 8, 75, 13, 75}},
        {36, 0, {0, 30, 3, 25, 6, 75, 8, 75, 13, 0}},
    };
    // Clearing the object count makes each new node object 0, which is the index SetTypeDefaults
    // is given.
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 40, 30);
        r.nodeType = c.type;
        for (int& p : r.params)
            p = 77;
        CNodeSub::SetTypeDefaults(Doc(), 0, 0, c.insertMode, 0);
        // The condition k + 1 < size stops before a last index that has no value after it.
        for (size_t k = 0; k + 1 < c.pairs.size(); k += 2)
            EXPECT_EQ(c.pairs[k + 1], r.params[c.pairs[k]]) << c.type << " p" << c.pairs[k];
        EXPECT_EQ(77, r.params[kParamShadowBlur]) << c.type;
    }
}

// SetTypeDefaults returns the point count it stores. Type 4 turns 0 vertices into 5 and holds
// 100000 to 80. Type 5 with the star flag doubles 5 vertices to 10 points. Type 5 raises -4 to 3
// vertices, which gives 6 points. Type 7 ignores the vertex argument and keeps 9 points.
TEST_F(NodeEditTest, VertexCountsAndPlusObjectDefaults)
{
    // One node is reused for every case; only its type changes between them.
    ObjectRecord& r = AddNode(100, 75, 40, 30);
    struct Case { int type, vertices, star, p7, p9, points; } cases[] = {
        {4, 0, 0, 5, 0, 5}, {4, 7, 0, 7, 0, 7}, {4, 100000, 0, 80, 0, 80},
        {5, 0, 1, 5, 1, 10}, {5, -4, 0, 3, 0, 6}, {7, 12, 0, 0, 0, 9},
    };
    for (const Case& c : cases) {
        r.nodeType = c.type;
        EXPECT_EQ(c.points, CNodeSub::SetTypeDefaults(Doc(), c.vertices, 0, 0, c.star)) << c.type;
        EXPECT_EQ(c.p7, r.params[kParamVertexCount]) << c.type;
        EXPECT_EQ(c.p9, r.params[9]) << c.type;
        EXPECT_EQ(c.points, r.pointCount) << c.type;
    }
    // Type 1000 takes its point count, 15, from plus object 0. Type 1003 lies past a plus-object
    // count of 1, so the call returns 0 and leaves the stored 15 as it was.
    Doc().header.plusObjectCount = 1;
    Doc().plusObjects[0].pointCount = 15;
    r.nodeType = 1000;
    EXPECT_EQ(15, CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0));
    EXPECT_EQ(-1, r.params[0]);
    EXPECT_EQ(-1, r.params[14]);
    EXPECT_EQ(1, r.params[15]);
    r.nodeType = 1003;   // no such plus object
    EXPECT_EQ(0, CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0));
    EXPECT_EQ(15, r.pointCount);
    // Resets the shared plus object so later tests see no leftover points.
    Doc().plusObjects[0].pointCount = 0;
}

// The profile colours apply only when both the fill and the line are -1. A line of 5 blocks both.
// An insert mode other than 0 skips them altogether.
TEST_F(NodeEditTest, ColoursComeFromTheProfileOnlyForAColourlessNode)
{
    FwProfile::WriteColour("NODE", "refMen", 0x123456);
    FwProfile::WriteColour("NODE", "refLine", 0x654321);
    ObjectRecord& r = AddNode(100, 75, 40, 30);
    r.nodeType = 7;
    r.fill.fillColour = -1;
    r.lineColour = -1;
    CNodeSub::SetTypeDefaults(Doc(), 0, 0, InsertModeYa(2), 0);
    EXPECT_EQ(-1, r.fill.fillColour);   // an insertion keeps the button's colours
    CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0);
    EXPECT_EQ(0x123456, r.fill.fillColour);
    EXPECT_EQ(0x654321, r.lineColour);
    r.fill.fillColour = -1;
    r.lineColour = 5;
    CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0);
    EXPECT_EQ(-1, r.fill.fillColour);
    EXPECT_EQ(5, r.lineColour);
    // With both profile values deleted, the built-in fill and a black line are used instead.
    FwProfile::DeleteValue("NODE", "refMen");
    FwProfile::DeleteValue("NODE", "refLine");
    r.fill.fillColour = -1;
    r.lineColour = -1;
    CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0);
    EXPECT_EQ(0xF0CAA6, r.fill.fillColour);
    EXPECT_EQ(0, r.lineColour);
}

// Node(2) paints once with the node selected, which fills handlePoints. A click 4 pixels right and
// 4 up from handle 1 hits it, records it as the current handle and gives a cursor. A click 6
// pixels right misses.
TEST_F(NodeEditTest, HandlesAreHitOnlyOnVisibleNodes)
{
    ObjectRecord& r = Node(2);
    const POINT h1 = Runtime(0).handlePoints[1];   // middle of the top side
    int cursor = -1;
    EXPECT_EQ(1, CNodeSub::HitAdjustHandle(Doc(), 0, {h1.x + 4, h1.y - 4}, &cursor));
    EXPECT_EQ(1, Doc().header.currentAdjustHandle);
    EXPECT_GE(cursor, 0);
    EXPECT_EQ(0, CNodeSub::HitAdjustHandle(Doc(), 0, {h1.x + 6, h1.y}));
    // With no fill and no line colour, the node is invisible. Even an exact click on the handle
    // then finds nothing.
    r.fill.fillKind = kFillNone;
    r.lineColour = -1;
    EXPECT_EQ(0, CNodeSub::HitAdjustHandle(Doc(), 0, h1));
}

TEST_F(NodeEditTest, CellLayout)
{
    const POINT quad[4] = {{0, 0}, {400, 0}, {400, 200}, {0, 200}};
    POINT out[4];
    // Overlap 99: cells 600 wide every -66; the last ends at 402 (the
    // widening and the point products in single precision).
    const int starts[4] = {0, -66, -132, -198};
    // With 4 columns and overlap 99, column c starts at c × -66. Column 0 starts at 0; column 3
    // starts at -198.
    for (int c = 0; c < 4; ++c) {
        CNodeSub::GetCellQuad(99, quad, out, 4, 1, c, 0, 0, 0, 0);
        EXPECT_EQ(starts[c], out[0].x) << c;
    }
    EXPECT_EQ(402, out[1].x);
    EXPECT_EQ(402, out[2].x);
    // No overlap: 100 wide at 0, 100, 200, 300.
    CNodeSub::GetCellQuad(0, quad, out, 4, 1, 2, 0, 0, 0, 0);
    EXPECT_EQ(200, out[0].x);
    EXPECT_EQ(300, out[1].x);
    // One cell is the whole quadrilateral.
    CNodeSub::GetCellQuad(0, quad, out, 1, 1, 0, 0, 0, 0, 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quad[k].x, out[k].x);
        EXPECT_EQ(quad[k].y, out[k].y);
    }
    // Staggered odd columns sit half a plain cell lower.
    CNodeSub::GetCellQuad(0, quad, out, 4, 2, 1, 0, 0, 1, 0);
    EXPECT_EQ(50, out[0].y);
    // Counts of 0 and hostile overlaps: one whole cell, no infinity.
    CNodeSub::GetCellQuad(INT_MAX, quad, out, 0, 0, 5, -7, INT_MIN, 1, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_LT(std::abs(out[k].x), 3000);
        EXPECT_LT(std::abs(out[k].y), 3000);
    }
    // A count of -3 falls back to a single cell, so the corners match the quadrilateral.
    CNodeSub::GetCellQuad(0, quad, out, -3, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(400, out[1].x);
    EXPECT_EQ(200, out[2].y);
}

TEST_F(NodeEditTest, QuadrilateralsMoveAndGrowAlongTheirSides)
{
    POINT q[4] = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    // Each side moves out by 20 horizontally and 10 vertically, so x 100 becomes 80 and y 150
    // becomes 160.
    CMathSub::ExpandQuad(q, 20, 10);
    const POINT grown[4] = {{80, 90}, {220, 90}, {220, 160}, {80, 160}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(grown[k].x, q[k].x, 1) << k;
        EXPECT_NEAR(grown[k].y, q[k].y, 1) << k;
    }
    POINT big[4] = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    // A growth of 5000 is held to 99, so x 100 ends near 1.
    CMathSub::ExpandQuad(big, 5000, 0);
    EXPECT_NEAR(1, big[0].x, 1);   // held to 99
    POINT m[4] = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    // The whole quadrilateral moves by (-10, -5), and every corner shifts alike.
    CMathSub::OffsetQuad(m, 10, 5);   // towards corner 0: left and up
    EXPECT_EQ(90, m[0].x);
    EXPECT_EQ(95, m[0].y);
    EXPECT_EQ(190, m[2].x);
    EXPECT_EQ(145, m[2].y);
}

TEST_F(NodeEditTest, PlusObjectsMapOnTheGridAndMarkTheirBlocks)
{
    PlusObjectRecord p;
    MakeSquarePlusObject(p);
    const POINT quad[4] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    POINT out[15];
    // Grid coordinates scale to the quadrilateral's size. On a 1000-wide side, 990 stays 990; on
    // the 500-high side, 990 becomes 495.
    CMathSub::MapPathToQuad(p.pointCount, quad, p.points, out);
    EXPECT_EQ(990, out[2].x);
    EXPECT_EQ(495, out[5].y);
    EXPECT_EQ(1, CNodeSub::IsBlockSeparator(out, 12));
    EXPECT_EQ(1, out[13].x);
    EXPECT_EQ(0, CNodeSub::IsBlockSeparator(out, 9));
    const POINT farCorner[1] = {{999, 999}};
    POINT mapped[1];
    // The grid point 999 comes out at 990, the same as the square's own corner.
    CMathSub::MapPathToQuad(1, quad, farCorner, mapped);
    EXPECT_EQ(990, mapped[0].x);   // 99 % of the quadrilateral
}

TEST_F(NodeEditTest, BlockBuffersAreBounded)
{
    // 3000 points without a block end, then one long block: nothing is
    // written past the local buffer and the oversized block is dropped.
    std::vector<POINT> pts(3003);
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i] = {static_cast<LONG>(10 + i % 50), static_cast<LONG>(10 + i % 30)};
    pts[0] = {5, 5};
    pts[3000] = {5, 5};
    pts[3001] = {6, 6};
    pts[3002] = {7, 7};
    Dib d(100, 100);
    const int colours[17] = {};
    ObjectRecord& r = AddNode(50, 50, 20, 20);
    (void)r;
    // The colour passed, 0x0000FF, is the COLORREF that RGB(255, 0, 0) gives. Finding no such
    // pixel shows that the oversized block was not drawn.
    EXPECT_EQ(1, CNodeSub::DrawBezierBlocks(SlideContext(Doc(), kRenderModeOutput, d.dc()), d.dc(), -1,
                                            &NodeEngine(), 0, kFillSolid, 2, 0, colours, 0x0000FF, 3003,
                                            pts.data()));
    EXPECT_EQ(0, d.Count(RGB(255, 0, 0)));
    // The stroke call has no expectation; the test checks only that it returns.
    CNodeSub::StrokeBlocks(SlideContext(Doc(), kRenderModeOutput, d.dc()), pts.data(), d.dc(), 0, 3003, 0);
}

// This fixture installs the red square as plus object 0, the only entry in the pattern library.
// The red pixels can only come from its palette, because no side fill colour is ever set to red.
class NodePatternTest : public NodeEditTest {
protected:
    void SetUp() override
    {
        NodeEditTest::SetUp();
        MakeSquarePlusObject(Doc().plusObjects[0]);
        Doc().header.plusObjectCount = 1;
    }
    void TearDown() override
    {
        // Clears plus object 0 again, so tests outside this fixture start with no block.
        std::memset(&Doc().plusObjects[0], 0, sizeof(PlusObjectRecord));
        NodeEditTest::TearDown();
    }
    // The rectangle node with its top side pattern.
    ObjectRecord& TopPattern()
    {
        ObjectRecord& r = Node(2);
        SideStyle& s = r.sides[kSideTop];
        s.sidePatternOn = 1;
        s.sidePatternKind = 0;
        // Here -1 gives a single unmirrored pattern; the test later sets it to 0 to get mirrored
        // halves.
        s.mirrorOverlap = -1;
        s.sidePatternWidth = 50;
        s.sidePatternHeight = 20;
        s.sideFill.fillKind = 5;
        return r;
    }
    RECT RedBox(int mode)
    {
        Dib d(400, 300);
        NodeEngine().BuildOutline(Doc(), 0, mode);
        NodeEngine().DrawNode(SlideContext(Doc(), mode, d.dc()), 0);
        // The box starts inverted. If no red pixel is found, right stays -1, and the tests read
        // that as "nothing drawn".
        RECT box = {400, 300, -1, -1};
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (d.At(x, y) == kRed) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x);
                    box.bottom = std::max<LONG>(box.bottom, y);
                }
        return box;
    }
};

TEST_F(NodePatternTest, SidePatternStraddlesTheSideAndMoves)
{
    ObjectRecord& r = TopPattern();
    RECT box = RedBox(1);
    // 20 px high (20 % of 100) across the top side at y = 50; 100 wide.
    EXPECT_NEAR(40, box.top, 1);
    EXPECT_NEAR(59, box.bottom, 1);
    EXPECT_NEAR(100, box.left, 1);
    EXPECT_NEAR(198, box.right, 2);
    // A Y offset of 10 lifts the pattern by 10 pixels, so its top moves from 40 to 30.
    r.sides[kSideTop].sidePatternY = 10;
    box = RedBox(1);
    EXPECT_NEAR(30, box.top, 1);
    // Mirrored halves each take half the width.
    r.sides[kSideTop].sidePatternY = 0;
    r.sides[kSideTop].mirrorOverlap = 0;
    box = RedBox(1);
    EXPECT_NEAR(100, box.left, 1);
    EXPECT_NEAR(198, box.right, 2);
    // A kind outside the library, also a negative one, draws nothing.
    for (int kind : {1, -1, INT_MIN}) {
        r.sides[kSideTop].sidePatternKind = kind;
        box = RedBox(1);
        EXPECT_EQ(-1, box.right) << kind;
    }
}

TEST_F(NodePatternTest, BracketOnlyInTheEditingViewAndNotOnConcavePlaces)
{
    ObjectRecord& r = Node(2);
    r.fill.fillKind = kFillNone;
    r.patternOn = 1;
    r.patternKind = 0;
    r.patternFill.fillKind = kFillSolid;
    r.patternFill.fillColour = kRed;
    const int sizes[6] = {50, 50, 0, 50, 50, 20};
    for (int k = 0; k < 6; ++k)
        r.patternSizes[k] = sizes[k];
    // The plain corner pattern, kind 0 in solid red, shows only in mode 0, the editing view, and
    // not in mode 1.
    EXPECT_GE(RedBox(0).right, 0);
    EXPECT_EQ(-1, RedBox(1).right);
    // A rectangle has no concave corners, so this placement leaves nothing to draw.
    r.patternPlace = kPatternConcave;
    EXPECT_EQ(-1, RedBox(0).right);
    // A plus object at the corners shows in every mode.
    r.patternPlace = kPatternAllCorners;
    r.patternKind = 1;
    r.patternFill.fillKind = 5;
    const RECT box = RedBox(1);
    // The node's box spans x 50..250. Red beyond both edges shows that ornaments straddle the left
    // and right corners.
    EXPECT_LT(box.left, 50);
    EXPECT_GT(box.right, 250);
    r.patternKind = 2;   // beyond the library
    EXPECT_EQ(-1, RedBox(1).right);
    r.patternKind = -5;
    EXPECT_EQ(-1, RedBox(1).right);
}

TEST_F(NodePatternTest, StepSidePatternsSitOnTheirPartOfTheShape)
{
    ObjectRecord& r = Node(34);
    POINT q[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    // For type 34, the top side's segment ends at the step, 50 % of the 200-pixel width, which is
    // x = 100.
    CNodeSub::SideSegmentOfStepShape(Doc(), 0, q, 0, 0);
    EXPECT_EQ(100, q[1].x);   // a3 = 50 % of the width
    EXPECT_EQ(100, q[2].x);
    EXPECT_EQ(0, q[0].x);
    POINT s[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    r.nodeType = 35;
    // The defaults for type 35 set parameter 3 to 75 and parameter 6 to 25, as the type-defaults
    // table above expects.
    CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0);
    CNodeSub::SideSegmentOfStepShape(Doc(), 0, s, 0, 0);
    EXPECT_EQ(50, s[0].x);    // a6 = 25 %
    EXPECT_EQ(150, s[1].x);   // a3 = 75 %
    POINT t[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    CNodeSub::SideSegmentOfStepShape(Doc(), 0, t, 0, 2);   // bottom of type 35 keeps the box
    EXPECT_EQ(0, t[0].x);
    EXPECT_EQ(200, t[2].x);
}

TEST_F(NodePatternTest, CutOutShowsAFrameAroundAHole)
{
    ObjectRecord& r = Node(2);
    r.fill.fillColour = kRed;
    r.cutOut = 1;
    r.cutOutMarginH = 20;
    r.cutOutMarginV = 20;
    Dib d(400, 300);
    NodeEngine().BuildOutline(Doc(), 0, 1);
    NodeEngine().DrawNode(SlideContext(Doc(), 1, d.dc()), 0);
    // The frame lies outside the node's box, whose left edge is at x = 50. The point 10 pixels out
    // is red, while the point 30 pixels out stays white.
    EXPECT_EQ(kRed, d.At(40, 100));        // in the frame
    EXPECT_EQ(kRed, d.At(150, 40));
    EXPECT_EQ(0xFFFFFFu, d.At(150, 100));  // the hole
    EXPECT_EQ(0xFFFFFFu, d.At(20, 100));   // outside the frame
    EXPECT_EQ(0u, d.At(150, 50));          // the shape's line
    // A cut-out arrow: the hole has the arrow's form.
    r.nodeType = 7;
    CNodeSub::SetTypeDefaults(Doc(), 0, 0, 0, 0);
    r.fill.fillColour = kRed;
    // The dib is reused, so it is cleared to white before the arrow is painted.
    d.Fill(0xFFFFFF);
    NodeEngine().BuildOutline(Doc(), 0, 1);
    NodeEngine().DrawNode(SlideContext(Doc(), 1, d.dc()), 0);
    EXPECT_EQ(0xFFFFFFu, d.At(100, 100));
    EXPECT_EQ(kRed, d.At(60, 55));         // beside the shaft, inside the frame
}

// Pattern and cut-out fields a document may bring, on the rectangle, an
// arrow and a stepped shape: drawn in bounded time (sizes far beyond the
// pane's are held to its range where they are drawn), leaving the dc's
// objects selected as they were and no GDI object behind; ornament sizes past
// the pane's range draw as its largest.
TEST_F(NodePatternTest, HostilePatternFieldsDrawWithoutHarm)
{
    const int values[] = {INT_MIN, -1, 0, 1, 2, 99, 1000, INT_MAX};
    auto hostile = [](ObjectRecord& r, int v) {
        r.patternOn = 1;
        // The pattern kind is always 0 or 1, both inside the library. Every other pattern field
        // takes the hostile value itself.
        r.patternKind = v == INT_MIN ? 1 : (v & 1);
        r.patternPlace = v;
        for (int& size : r.patternSizes)
            size = v;
        r.patternLineWidth = v;
        r.patternFill.fillKind = v == 1 ? 5 : 2;
        r.patternFill.gradientPattern = v;
        for (SideStyle& s : r.sides) {
            s.sidePatternOn = 1;
            // Odd values give side kind 0, which is drawable. Even values pass through as the
            // kind, so 2, 1000 and INT_MIN test kinds outside the library.
            s.sidePatternKind = v & 1 ? 0 : v;
            s.mirrorOverlap = v;
            s.sidePatternWidth = s.sidePatternHeight = v;
            s.sidePatternX = s.sidePatternY = v;
            s.sidePatternLineWidth = v;
            s.sideFill.fillKind = 5;
        }
        // Only odd values (-1, 1, 99 and INT_MAX) turn the cut-out on.
        r.cutOut = v & 1;
        r.cutOutOutline = 1;
        r.cutOutMarginH = r.cutOutMarginV = v;
    };
    struct Result {
        int type, value, mode;
        bool drawn, objectsKept;
    };
    std::vector<Result> results;
    int slotsBefore = 0, slotsAfter = 0;
    testsupport::EndsWithin(60000, "drawing hostile pattern fields", [&] {
        // The first pass fills the engine's caches of pens and brushes; the
        // second one must make no object it does not delete.
        for (int pass = 0; pass < 2; ++pass) {
            (pass == 0 ? slotsBefore : slotsAfter) = rtest::FreeGdiSlots();
            for (int type : {2, 11, 35}) {
                for (int v : values) {
                    for (int mode : {0, 1}) {
                        hostile(Node(type), v);
                        Dib d(400, 300);
                        HDC dc = d.dc();
                        // The dc's selected pen and brush are recorded before drawing, so the
                        // result can show whether drawing restored them.
                        const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH);
                        NodeEngine().BuildOutline(Doc(), 0, mode);
                        NodeEngine().DrawNode(SlideContext(Doc(), mode, dc), 0);
                        // The node counts as drawn if any pixel is not white, that is, if the box
                        // has some width.
                        const RECT box = d.BoxNot(RGB(255, 255, 255));
                        results.push_back({type, v, mode, box.right > box.left,
                                           GetCurrentObject(dc, OBJ_PEN) == pen &&
                                               GetCurrentObject(dc, OBJ_BRUSH) == brush});
                    }
                }
            }
        }
        // After both passes, the count taken at the start of pass 1 becomes "before", and a fresh
        // count becomes "after". The comparison therefore covers only pass 1, once pass 0 has
        // filled the caches.
        slotsBefore = slotsAfter;
        slotsAfter = rtest::FreeGdiSlots();
    });
    // The results are checked outside the timed block, each one labelled with its type, value and
    // mode.
    for (const Result& r : results) {
        SCOPED_TRACE("type " + std::to_string(r.type) + ", value " + std::to_string(r.value) + ", mode " +
                     std::to_string(r.mode));
        EXPECT_TRUE(r.drawn);
        EXPECT_TRUE(r.objectsKept);
    }
    EXPECT_EQ(slotsBefore, slotsAfter);

    // Only the sizes changed: the held value draws as the pane's largest.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        std::vector<COLORREF> pixels[2];
        for (int k = 0; k < 2; ++k) {
            ObjectRecord& r = Node(2);
            r.patternOn = 1;
            r.patternKind = kind;
            r.patternFill.fillKind = 2;
            for (int& size : r.patternSizes)
                size = k == 0 ? 99 : INT_MAX;
            r.patternSizes[2] = 0;
            Dib d(400, 300);
            NodeEngine().BuildOutline(Doc(), 0, 0);
            NodeEngine().DrawNode(SlideContext(Doc(), 0, d.dc()), 0);
            for (int y = 0; y < 300; y += 2)
                for (int x = 0; x < 400; x += 2)
                    pixels[k].push_back(d.At(x, y));
        }
        EXPECT_TRUE(pixels[0] == pixels[1]);
    }
}

TEST_F(NodePatternTest, StepCornersByPlacement)
{
    ObjectRecord& r = Node(34);
    r.fill.fillKind = kFillNone;
    r.patternOn = 1;
    r.patternKind = 1;
    r.patternFill.fillKind = 5;
    // Sizes 0 and 4 are set small so that each corner's red stays inside its own window; the
    // windows are 41 pixels across and the corners 50 or more pixels apart.
    r.patternSizes[0] = r.patternSizes[4] = 5;
    // Crank corners: c1 (50, 50) outer; c3 (150, 125) and c7 (100, 75) inner.
    auto redNear = [&](int mode, int x, int y) {
        Dib d(400, 300);
        NodeEngine().BuildOutline(Doc(), 0, mode);
        NodeEngine().DrawNode(SlideContext(Doc(), mode, d.dc()), 0);
        // The window runs from x - 20 to x + 20 inclusive, because RECT's right and bottom edges
        // are exclusive.
        const RECT around = {x - 20, y - 20, x + 21, y + 21};
        return d.Count(kRed, &around);
    };
    struct Case { int place; bool outer, inner; } cases[] = {
        {kPatternAllCorners, true, true},
        {kPatternConvex, true, false},
        {kPatternConcave, false, true},
    };
    // Convex placement reaches only the outer corner and concave placement only the two inner
    // ones. Placing the pattern at all corners reaches all three.
    for (const Case& c : cases) {
        r.patternPlace = c.place;
        EXPECT_EQ(c.outer, redNear(1, 50, 50) > 0) << c.place;
        EXPECT_EQ(c.inner, redNear(1, 150, 125) > 0) << c.place;
        EXPECT_EQ(c.inner, redNear(1, 100, 75) > 0) << c.place;
    }
}
