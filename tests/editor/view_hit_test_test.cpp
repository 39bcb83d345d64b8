// What lies under a point of the editing view, and the geometry of the
// moves, resizes and the in-place editor's frame, without a window.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstring>
#include "editor/add_object.h"
#include "core/doc_buffers.h"
#include "editor/app.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "editor/object_move.h"
#include "editor/object_resize.h"
#include "editor/view_context_hit.h"
#include "editor/view_hit_test.h"
#include "editor/view_mouse.h"
#include "core/document_defaults.h"
#include "tests/core/app_test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/view_test_objects.h"

namespace {

class HitTests : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        SetNewDocumentHeader(Doc().header);
        theApp.InsertMode = 0;
    }
    void TearDown() override { Doc().FreeTexts(); }
    int Node(int cx, int cy, int hw, int hh, int type = 2) { return viewtest::Node(cx, cy, hw, hh, type); }
    int Connector(int x1, int y1, int x2, int y2) { return viewtest::Connector(x1, y1, x2, y2); }
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
};

TEST_F(HitTests, ObjectsUnderAPoint)
{
    const int node = Node(300, 250, 100, 60);
    const int arc = Connector(500, 100, 700, 100);
    const POINT outline0 = Doc().objectRuntimes[node].outline[0][0];
    struct Case {
        POINT p;
        int kind, index, handle, point;
    } cases[] = {
        {{300, 250}, 1, node, 99, -1},                 // the centre
        {{306, 256}, 1, node, 99, -1},                 // within 9 px of it
        {{330, 280}, 1, node, 99, -2},                 // inside the outline
        {outline0, 1, node, 99, 0},                    // a connection point
        {{450, 400}, -1, -1, 99, -2},                  // nothing
        {{500, 100}, 2, arc, 0, 0},                    // the start
        {{700, 103}, 2, arc, 9, 1},                    // the end
        {{600, 102}, 2, arc, 99, -2},                  // the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        ObjectHit hit;
        EXPECT_EQ(c.kind, HitTestObjects(nullptr, 0, 0, c.p, hit));
        EXPECT_EQ(c.index, hit.index);
        if (c.kind == 2) {
            EXPECT_EQ(c.handle, hit.handle);
        }
        if (c.kind == 1) {
            EXPECT_EQ(c.point, hit.point);
        }
    }
}

TEST_F(HitTests, ShapedArrowsHaveNoCentrePoint)
{
    const int t = Node(300, 250, 100, 100, 15);   // the T-shaped arrow
    ObjectHit hit;
    HitTestObject(nullptr, 0, t, POINT{300, 250}, hit);
    EXPECT_NE(-1, hit.point);
    EXPECT_TRUE(NodeTypeHasNoCentre(11));
    EXPECT_TRUE(NodeTypeHasNoCentre(18));
    EXPECT_FALSE(NodeTypeHasNoCentre(17));
}

TEST_F(HitTests, TopOfTheZOrderUnlessTheMainSelectionTakesIt)
{
    const int a = Node(300, 250, 100, 60), b = Node(340, 250, 100, 60);
    ObjectHit hit;
    EXPECT_EQ(1, HitTestObjects(nullptr, 0, 0, POINT{320, 270}, hit));
    EXPECT_EQ(b, hit.index);
    Doc().header.mainSelection = a;
    HitTestObjects(nullptr, 0, 0, POINT{320, 270}, hit);
    EXPECT_EQ(a, hit.index);
    // flag 1 skips the main selection's own test; a locked one is not taken first.
    HitTestObjects(nullptr, 1, 0, POINT{320, 270}, hit);
    EXPECT_EQ(b, hit.index);
    Doc().objects[a].locked = 1;
    HitTestObjects(nullptr, 0, 0, POINT{320, 270}, hit);
    EXPECT_EQ(b, hit.index);
    // Objects of another slide are not there.
    Doc().objects[b].slideIndex = 1;
    HitTestObjects(nullptr, 0, 0, POINT{320, 270}, hit);
    EXPECT_EQ(a, hit.index);
}

TEST_F(HitTests, DetachedTextFrameOnlyWithFlagZero)
{
    const int a = Node(300, 250, 100, 60);
    ObjectRecord& r = Doc().objects[a];
    viewtest::SetText(a, "abc", 1);
    const POINT q[4] = {{600, 300}, {700, 300}, {700, 340}, {600, 340}};
    for (int k = 0; k < 4; ++k)
        Doc().objectRuntimes[a].textPoints[0][k] = q[k];
    ObjectHit hit;
    EXPECT_EQ(1, HitTestObjects(nullptr, 0, 0, POINT{650, 320}, hit));
    EXPECT_EQ(1, hit.textFrame);
    EXPECT_EQ(-1, HitTestObjects(nullptr, 1, 0, POINT{650, 320}, hit));
    // Without detachment the frame is no target.
    r.textDetached = 0;
    EXPECT_EQ(-1, HitTestObjects(nullptr, 0, 0, POINT{650, 320}, hit));
}

TEST_F(HitTests, SidesOfARectangleNode)
{
    const int a = Node(300, 250, 100, 60);
    const POINT* c = Doc().objectRuntimes[a].controlPoints[0];
    const POINT top = {(c[0].x + c[1].x) / 2, c[0].y}, right = {c[1].x, (c[1].y + c[2].y) / 2};
    const POINT bottom = {(c[2].x + c[3].x) / 2 + 20, c[2].y + 2}, left = {c[0].x - 3, (c[0].y + c[3].y) / 2};
    EXPECT_EQ(0, HitSide(a, top));
    EXPECT_EQ(1, HitSide(a, right));
    EXPECT_EQ(2, HitSide(a, bottom));
    EXPECT_EQ(3, HitSide(a, left));
    EXPECT_EQ(-1, HitSide(a, POINT{300, 250}));
    Doc().objects[a].nodeType = 3;   // an ellipse has no sides
    EXPECT_EQ(-1, HitSide(a, top));
}

TEST_F(HitTests, LinkAndPatternMarks)
{
    const int a = Node(300, 250, 100, 60);
    const int arc = Connector(500, 100, 700, 100);
    Doc().objectRuntimes[a].linkMarkRect = RECT{410, 180, 430, 200};
    Doc().objectRuntimes[arc].arcBox = RECT{590, 90, 610, 110};
    EXPECT_EQ(-1, HitLink(POINT{420, 190}));   // no link yet
    Doc().objects[a].link = NewTextBuffer(16);
    std::memcpy(Doc().objects[a].link, "http://x", 9);
    EXPECT_EQ(a, HitLink(POINT{420, 190}));
    EXPECT_EQ(-1, HitLink(POINT{430, 190}));
    EXPECT_EQ(-1, HitArcMark(POINT{600, 100}));   // no pattern
    Doc().objects[arc].patternOn = 1;
    EXPECT_EQ(arc, HitArcMark(POINT{600, 100}));
}

TEST_F(HitTests, PictureQuadHoldsItsInside)
{
    const int a = Node(300, 250, 100, 60, kNodeTypePicture);
    const POINT q[4] = {{200, 190}, {400, 190}, {400, 310}, {200, 310}};
    for (int k = 0; k < 4; ++k)
        Doc().objectRuntimes[a].textPoints[0][k] = q[k];
    EXPECT_EQ(a, HitPictureQuad(POINT{300, 250}));
    EXPECT_EQ(a, HitPictureQuad(POINT{201, 191}));
    EXPECT_EQ(-1, HitPictureQuad(POINT{410, 250}));
}

// The colour picker takes the main selection's picture only, under the
// point, and reads the screen there.
TEST_F(HitTests, ColourIsPickedOnlyFromTheMainSelectionsPicture)
{
    OleInitialize(nullptr);
    for (int i = 0; i < 2; ++i) {
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = kObjectKindNode;
        r.nodeType = kNodeTypePicture;
        r.picture = doctest::MakeTestBitmapPicture(2, 2, 0);
        POINT* q = Doc().objectRuntimes[i].controlPoints[0];
        const int x = i * 50;   // squares 100 wide at 0 and 50
        q[0] = {x, 0};
        q[1] = {x + 100, 0};
        q[2] = {x + 100, 100};
        q[3] = {x, 100};
    }
    Doc().header.objectCount = 2;
    Doc().header.currentSlide = 0;
    Doc().header.mainSelection = 0;
    int index = -1;
    COLORREF colour = 0;
    EXPECT_EQ(0, PickImageColourAt(nullptr, 120, 50, &index, &colour));   // outside the main selection
    EXPECT_EQ(-1, index);
    EXPECT_EQ(1, PickImageColourAt(nullptr, 20, 50, &index, &colour));
    EXPECT_EQ(0, index);
    Doc().objects[0].slideIndex = 1;                                       // not on the current slide
    EXPECT_EQ(0, PickImageColourAt(nullptr, 20, 50, &index, &colour));
    Doc().header.mainSelection = -1;
    EXPECT_EQ(0, PickImageColourAt(nullptr, 60, 50, &index, &colour));
    Doc().ReleasePictures();
    OleUninitialize();
}

TEST_F(HitTests, RightButtonFindsWhatTheMenuWorksOn)
{
    const int a = Node(300, 250, 100, 60);
    const int arc = Connector(500, 100, 700, 100);
    struct Case {
        POINT p;
        int object, kind, handle;
    } cases[] = {
        {{300, 250}, a, kHitNode, 99},
        {{700, 100}, arc, kHitConnector, 9},
        {{600, 101}, arc, kHitConnector, 99},
        {{800, 800}, -1, kHitNothing, -1},
    };
    for (const Case& c : cases) {
        ContextHit hit;
        ContextHitAt(nullptr, c.p, hit);
        EXPECT_EQ(c.object, hit.object);
        EXPECT_EQ(c.kind, hit.hitKind);
        EXPECT_EQ(c.handle, hit.handle);
        EXPECT_EQ(-1, hit.table);
    }
    // The end of the connector chooses the END menu.
    ContextHit end;
    ContextHitAt(nullptr, POINT{700, 100}, end);
    EXPECT_EQ(kSubEnd, ChooseContextMenu(end, Doc()).subMenu);
}

TEST_F(HitTests, GuidanceOfConnectorHandleDrags)
{
    const int arc = Connector(500, 100, 700, 100);
    struct Case {
        int kind, handle;
        const char* text;
    } cases[] = {
        {10, 0, "↑ ↓　始点・終点間の位置　← →　イナズマ線の長さ　を変更することができます"},
        {12, 0, "↑ ↓　始点・終点間の位置　← →　マタギ線の隙間　を変更することができます"},
        {17, 0, "↑ ↓　山（波）の高さ　← →　山（波）の幅　を変更することができます"},
        {18, 1, "↑ ↓　山（波）の高さ　← →　山（波）の幅　を変更することができます"},
        {19, 2, "← →　山（波）のない平らな状態の長さを変更することができます"},
        {13, 0, "方向キーで自由に形状変更ができます"},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        Doc().objects[arc].arcKind = c.kind;
        EXPECT_EQ(c.text, ArcHandleDragGuidance(arc, c.handle)) << c.kind;
    }
}

TEST(MoveGeometry, DeltaRule)
{
    struct Case {
        int d;
        float zoom;
        int want;
    } cases[] = {{1, 0.5f, 2}, {1, 2.0f, 1}, {-1, 2.0f, -1}, {3, 2.0f, 1}, {-3, 2.0f, -1}, {10, 0.75f, 13}, {0, 2.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.want, SlideDelta(c.d, c.zoom)) << c.d << " at " << c.zoom;
}

TEST_F(HitTests, ClampKeepsCentresOrBoxesOnTheSlide)
{
    const int a = Node(300, 250, 100, 60);
    ObjectRecord& r = Doc().objects[a];
    r.centreX = -30;
    r.centreY = 1200;
    EXPECT_EQ(1, ClampObjectToSlide(a, 1));
    EXPECT_EQ(0, r.centreX);
    EXPECT_EQ(1000, r.centreY);
    EXPECT_EQ(1, ClampObjectToSlide(a, 0));
    EXPECT_EQ(100 + 1, r.centreX);     // the box with its line inside
    EXPECT_EQ(1000 - 60 - 1, r.centreY);
    EXPECT_EQ(0, ClampObjectToSlide(a, 0));
    // Turned a quarter, the box is 120 wide.
    r.rotation = 3.14159265 / 2;
    r.centreX = 10;
    EXPECT_EQ(1, ClampObjectToSlide(a, 0));
    EXPECT_EQ(60 + 1, r.centreX);
    // A text frame beyond the right edge is pushed back whole.
    r.textRect = RECT{950, 100, 1050, 140};
    r.frameLineWidth = 0;
    ClampTextFrameToSlide(a);
    EXPECT_EQ(900, r.textRect.left);
    EXPECT_EQ(1000, r.textRect.right);
}

TEST(ResizeGeometry, TurnedRectanglesKeepTheirOrientation)
{
    // A 100 x 40 rectangle turned a quarter: top-left at (100, 0), its top side pointing down.
    const POINT q[4] = {{100, 0}, {100, 100}, {60, 100}, {60, 0}};
    // Corner 2 dragged 20 further along the width and 10 along the height.
    ResizeQuad r = ResizeTurnedRect(q, 2, POINT{50, 120}, 10);
    EXPECT_NEAR(120, r.width, 1e-6);
    EXPECT_NEAR(50, r.height, 1e-6);
    EXPECT_NEAR(100, r.x[0], 1e-6);   // the opposite corner stays
    EXPECT_NEAR(0, r.y[0], 1e-6);
    EXPECT_NEAR(50, r.x[2], 1e-6);
    EXPECT_NEAR(120, r.y[2], 1e-6);
    // Edge 7 (the left side, here on top) goes to the point's projection on the width axis.
    r = ResizeTurnedRect(q, 7, POINT{90, -30}, 10);
    EXPECT_NEAR(130, r.width, 1e-6);
    EXPECT_NEAR(40, r.height, 1e-6);
    EXPECT_NEAR(-30, r.y[0], 1e-6);
    EXPECT_NEAR(100, r.x[0], 1e-6);
    EXPECT_NEAR(-30, r.y[3], 1e-6);
    EXPECT_NEAR(60, r.x[3], 1e-6);
    EXPECT_NEAR(100, r.y[2], 1e-6);   // the right side stays
    // Past the fixed corner the sides stop at minSide.
    r = ResizeTurnedRect(q, 0, POINT{0, 300}, 10);
    EXPECT_NEAR(10, r.width, 1e-6);
    EXPECT_NEAR(10, r.height, 1e-6);
    // A picture's proportions: the smaller ratio for both sides.
    const POINT u[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    double scale = 0;
    r = ResizeTurnedRect(u, 2, POINT{300, 110}, 10, 200, 100, &scale);
    EXPECT_NEAR(1.1, scale, 1e-9);
    EXPECT_NEAR(220, r.width, 1e-6);
    EXPECT_NEAR(110, r.height, 1e-6);
    r = ResizeTurnedRect(u, 0, POINT{-20, -50}, 10, 200, 100, &scale);
    EXPECT_NEAR(1.1, scale, 1e-9);
    EXPECT_NEAR(200, r.x[2], 1e-6);   // from the fixed bottom-right corner
    EXPECT_NEAR(-20, r.x[0], 1e-6);
    EXPECT_NEAR(-10, r.y[0], 1e-6);
}

TEST(InPlaceEditor, FontHeights)
{
    EXPECT_EQ(-32, EditFontHeight(12, 2.0f, 96));
    EXPECT_EQ(-11, EditFontHeight(11, 0.75f, 96));   // 8.25 truncated to 8 first
    EXPECT_EQ(-16, EditFontHeight(12, 1.0f, 96));
    // No taller than a zoomed slide, whatever a damaged document holds.
    EXPECT_EQ(-5000, EditFontHeight(100000, 0.16f, 96));
    EXPECT_EQ(-5000, EditFontHeight(INT_MAX, 4.0f, 96));
}

TEST(InPlaceEditor, LineBreaksOfTheControl)
{
    EXPECT_EQ("a\r\nb", ToEditText("a\nb"));
    EXPECT_EQ("a\r\nb", ToEditText("a\r\nb"));   // never "\r\r\n"
    EXPECT_EQ("a\nb\n", FromEditText("a\r\nb\r\n"));
    EXPECT_EQ("", FromEditText(""));
}

TEST(InPlaceEditor, FrameHandleDragLimits)
{
    const RECT f = {100, 100, 300, 200};
    struct Case {
        int handle, x, y;
        RECT want;
    } cases[] = {
        {7, 500, 150, {290, 100, 300, 200}},    // left past the right side stops 10 before it
        {2, 2000, 2000, {100, 100, 1000, 1000}},   // bottom-right stops at the slide
        {0, -50, -50, {0, 0, 300, 200}},        // top-left stops at 0
        {4, 150, 195, {100, 190, 300, 200}},
        {5, 120, 150, {100, 100, 120, 200}},
        {5, 105, 150, {95, 100, 105, 200}},      // the left side gives way first
    };
    for (const Case& c : cases) {
        const RECT r = EditFrameAfterDrag(f, c.handle, c.x, c.y, 1000, 1000);
        EXPECT_TRUE(EqualRect(&r, &c.want)) << c.handle << ": " << r.left << "," << r.top << "," << r.right << ","
                                            << r.bottom;
    }
}

TEST(InPlaceEditor, FrameHandleSquares)
{
    CM30715View view;
    view.editingIndex = 0;
    view.editFrameRect = RECT{100, 100, 300, 200};
    // The frame grown by 2 px: corner 0 at (98, 98), 5 at (302, 150).
    struct Case {
        int x, y, want;
    } cases[] = {{98, 98, 0}, {93, 93, 0}, {103, 98, -1}, {98, 103, -1}, {302, 150, 5},
                 {200, 202, 6}, {302, 202, 2}, {200, 150, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.want, HitEditFrameHandle(&view, c.x, c.y)) << c.x << "," << c.y;
    view.editingIndex = -1;
    EXPECT_EQ(-1, HitEditFrameHandle(&view, 98, 98));
}

}   // namespace
