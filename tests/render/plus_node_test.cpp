// Plus-object nodes drawn by the renderer: one object, tiles across and down,
// empty cells, perspective, connectors attached at the object's points, a
// preview without a node, and the connector ornament.
#include <cstring>
#include <vector>
#include "core/mathsub.h"
#include "render/nodesub.h"
#include "tests/render/arc_fixture.h"

using arctest::ArcTest;
using arctest::P;
using rendtest::Dib;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);

// One square block over the grid, filled with the first colour.
void MakeSquare(PlusObjectRecord& p, COLORREF colour)
{
    std::memset(&p, 0, sizeof p);
    const POINT pts[] = {{0, 0},     {0, 0},     {990, 0},   {990, 0}, {990, 0},
                         {990, 990}, {990, 990}, {990, 990}, {0, 990}, {0, 990},
                         {0, 990},   {0, 0},     {0, 0},     {0, 0},   {0, 0}};
    p.pointCount = 15;
    for (int i = 0; i < p.pointCount; ++i)
        p.points[i] = pts[i];
    p.blockFill[0] = 1;
    p.palette[0] = colour;
}

class PlusNodeTest : public ArcTest {
protected:
    void SetUp() override
    {
        ArcTest::SetUp();
        MakeSquare(Doc().plusObjects[0], kRed);
        MakeSquare(Doc().plusObjects[1], kBlue);
        Doc().header.plusObjectCount = 2;
    }
    void TearDown() override
    {
        std::memset(Doc().plusObjects, 0, 2 * sizeof(PlusObjectRecord));
        ArcTest::TearDown();
    }
    // A node showing plus object n over the box (50, 35)-(150, 115), filled
    // from the object's palette, no line.
    ObjectRecord& PlusNode(int n)
    {
        ObjectRecord& r = AddNode(100, 75, 50, 40);
        r.nodeType = kNodeTypePlusBase + n;
        r.fill.fillKind = 5;
        r.lineColour = kNoColour;
        for (int k = 0; k < 15; ++k)
            r.params[k] = -1;
        return r;
    }
};

TEST_F(PlusNodeTest, OneObjectFillsItsQuadrilateralAndOffersItsPoints)
{
    PlusNode(0);
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(kRed, d.At(100, 75));
    EXPECT_EQ(kRed, d.At(55, 40));
    EXPECT_EQ(kWhite, d.At(45, 75));
    EXPECT_EQ(kWhite, d.At(100, 120));
    // The outline is the mapped point list: (990, 0) lands at 99 % across.
    const POINT* outline = Runtime(0).outline[1];
    EXPECT_EQ(50, outline[0].x);
    EXPECT_EQ(35, outline[0].y);
    EXPECT_EQ(149, outline[3].x);
    EXPECT_EQ(35, outline[3].y);
    EXPECT_EQ(149, outline[6].x);
    EXPECT_EQ(114, outline[6].y);
    EXPECT_EQ(-1, outline[15].x);
}

TEST_F(PlusNodeTest, ConnectorsAttachAtTheObjectsPoints)
{
    PlusNode(0);
    AddArc(1, P(0, 0), P(190, 140));
    Attach(1, 0, 0, 3);   // the top right anchor
    Attach(1, 1, 0, 9);   // the bottom left anchor
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    const std::vector<POINT> route = Route(1);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(149, route.front().x);
    EXPECT_EQ(35, route.front().y);
    EXPECT_EQ(50, route.back().x);
    EXPECT_EQ(114, route.back().y);
}

TEST_F(PlusNodeTest, AMissingObjectPaintsNothingAndHasNoOutline)
{
    PlusNode(2);   // only objects 0 and 1 exist
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(kWhite, d.At(100, 75));
    EXPECT_EQ(-1, Runtime(0).outline[1][0].x);
    Dib e(200, 150);
    EXPECT_EQ(0, NodeEngine().DrawNode(SlideContext(Doc(), 1, e.dc()), 0));
}

TEST_F(PlusNodeTest, TilesRepeatTheObjectsColumnByColumn)
{
    ObjectRecord& r = PlusNode(0);
    r.params[0] = 1;   // a second object drawn by the node
    r.params[kParamCopiesAcross] = 2;
    r.params[kParamCopiesDown] = 2;
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // Column 0 shows object 0 and column 1 object 1 on both rows.
    EXPECT_EQ(kRed, d.At(70, 50));
    EXPECT_EQ(kRed, d.At(70, 100));
    EXPECT_EQ(kBlue, d.At(120, 50));
    EXPECT_EQ(kBlue, d.At(120, 100));
    // Two objects tile even in one cell: the single layout is for one object.
    r.params[kParamCopiesAcross] = 1;
    r.params[kParamCopiesDown] = 1;
    Dib one(200, 150);
    RenderSlide(SlideContext(Doc(), 1, one.dc(), nullptr));
    EXPECT_EQ(kRed, one.At(100, 75));
    // Every cell empty, the same at every repaint.
    r.params[kParamCopiesAcross] = 3;
    r.params[21] = 100;
    Dib none(200, 150);
    RenderSlide(SlideContext(Doc(), 1, none.dc(), nullptr));
    EXPECT_EQ(0, none.Count(kRed) + none.Count(kBlue));
}

TEST_F(PlusNodeTest, CopyCountsFromAFileAreHeld)
{
    // 0 across would divide by zero, a million down would loop a million
    // rows: they draw as 1 and 100.
    ObjectRecord& r = PlusNode(0);
    r.params[0] = 1;
    for (int depth : {0, 40}) {
        r.params[22] = depth;
        r.params[kParamCopiesAcross] = 1;
        r.params[kParamCopiesDown] = 100;
        Dib held(200, 150);
        RenderSlide(SlideContext(Doc(), 1, held.dc(), nullptr));
        r.params[kParamCopiesAcross] = 0;
        r.params[kParamCopiesDown] = 1000000;
        Dib damaged(200, 150);
        RenderSlide(SlideContext(Doc(), 1, damaged.dc(), nullptr));
        EXPECT_EQ(held.Bytes(), damaged.Bytes()) << depth;
        // None or fewer than none: one copy.
        r.params[kParamCopiesAcross] = 1;
        r.params[kParamCopiesDown] = 1;
        Dib one(200, 150);
        RenderSlide(SlideContext(Doc(), 1, one.dc(), nullptr));
        r.params[kParamCopiesAcross] = 0;
        r.params[kParamCopiesDown] = -7;
        Dib none(200, 150);
        RenderSlide(SlideContext(Doc(), 1, none.dc(), nullptr));
        EXPECT_EQ(one.Bytes(), none.Bytes()) << depth;
        EXPECT_GT(none.Count(kRed), 0) << depth;
    }
}

TEST_F(PlusNodeTest, PerspectiveDrawsTheSameAtEveryRepaint)
{
    ObjectRecord& r = PlusNode(0);
    r.params[0] = 1;
    r.params[kParamCopiesAcross] = 3;
    r.params[kParamCopiesDown] = 2;
    r.params[22] = 50;
    r.params[21] = 30;          // random empty cells
    r.params[kParamPlusTileExtra] = 40;   // random shades
    Dib a(200, 150), b(200, 150);
    RenderSlide(SlideContext(Doc(), 1, a.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 1, b.dc(), nullptr));
    EXPECT_EQ(a.Bytes(), b.Bytes());
    const RECT box = a.BoxNot(kWhite);
    EXPECT_LT(box.left, box.right);
    // The cells stand on the node's bottom edge.
    EXPECT_GE(box.bottom, 100);
    EXPECT_LE(box.bottom, 120);
}

TEST_F(PlusNodeTest, APreviewUsesThePaletteAndBlackOutlines)
{
    const POINT quad[4] = {{10, 10}, {110, 10}, {110, 60}, {10, 60}};
    POINT mapped[kPlusMaxPoints];
    CMathSub::MapPathToQuad(15, quad, Doc().plusObjects[1].points, mapped);
    Dib d(200, 150);
    EXPECT_EQ(1, CNodeSub::PaintPlusObject(SlideContext(Doc(), kRenderModeOutput, d.dc()), 1, -1,
                                           &NodeEngine(), d.dc(), 0, 0, 0, -1, 0, 1, 15, mapped));
    EXPECT_EQ(kBlue, d.At(60, 35));
    EXPECT_EQ(RGB(0, 0, 0), d.At(10, 35));
}

TEST_F(PlusNodeTest, ConnectorOrnamentPaintsItsPlusObject)
{
    ObjectRecord& r = AddArc(1, P(20, 75), P(180, 75));
    r.patternOn = 1;
    r.patternKind = 1;
    r.patternSizes[0] = 40;
    r.patternSizes[4] = 20;
    r.patternFill.fillKind = 5;
    Dib d(200, 150);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(kBlue, d.At(100, 70));
    EXPECT_EQ(kWhite, d.At(100, 90));
    // A pattern naming no object draws no ornament.
    r.patternKind = 2;
    Dib e(200, 150);
    RenderSlide(SlideContext(Doc(), 1, e.dc(), nullptr));
    EXPECT_EQ(0, e.Count(kBlue));
}

}  // namespace
