// The view's rotation circles, slide-size drag, band labels, delete and Tab
// cycling, and the hover highlight's rules, on a view without a window.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/delete_and_cycle.h"
#include "editor/hover_highlight.h"
#include "editor/m30715view.h"
#include "editor/rotation_circles.h"
#include "editor/view_drags.h"
#include "core/undo.h"
#include "tests/core/app_test_support.h"
#include "tests/core/doc_test_support.h"

namespace {

// Every test starts from fresh pools and a zeroed header set to a 1000 x 800 slide at zoom 1 with
// two slides and no main selection; the recorder answers IDYES to every message box unless a
// narrower recorder is opened inside a test.
class ViewEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        // Zeroing the header puts the object and table counts at 0, so the indices that Node
        // returns start at 0.
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 800;
        Doc().header.zoom = 1.0f;
        Doc().header.currentSlide = 0;
        Doc().header.slideCount = 2;
        Doc().header.mainSelection = -1;
        theApp.InsertMode = 0;
        // Dropping earlier snapshots lets a test expect an exact undo count, as the slide-border
        // test does with 1.
        DiscardUndoSnapshots();
    }
    void TearDown() override
    {
        DiscardUndoSnapshots();
        Doc().ReleasePictures();
        Doc().FreeTexts();
    }
    // hw and hh are passed as the width and height; the slide is switched only for the AddObject
    // call and then set back to 0, so the tests always work on slide 0.
    int Node(int cx, int cy, int hw = 50, int hh = 40, int slide = 0)
    {
        NewObjectParams p;
        p.kind = kObjectKindNode;
        p.type = 2;
        p.centreX = cx;
        p.centreY = cy;
        p.width = hw;
        p.height = hh;
        Doc().header.currentSlide = slide;
        AddObject(p);
        Doc().header.currentSlide = 0;
        // This is the new object's index as long as AddObject appends at the end.
        return Doc().header.objectCount - 1;
    }
    void SelectOnly(int index)
    {
        // Every other object is cleared, so afterwards exactly one object is selected.
        for (int i = 0; i < Doc().header.objectCount; ++i)
            Doc().objectRuntimes[i].selected = i == index;
        Doc().header.mainSelection = index;
    }
    ObjectRecord& Rec(int i) { return Doc().objects[i]; }
    CM30715View view;
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages{IDYES};
};

TEST_F(ViewEditing, RotationTurnsFlippedObjectsTheSameVisibleWay)
{
    const int a = Node(200, 200), b = Node(500, 200);
    Rec(b).flipH = 1;
    Rec(a).rotation = 1.0;
    Rec(b).rotation = 1.0;
    Doc().objectRuntimes[a].selected = Doc().objectRuntimes[b].selected = 1;
    Doc().header.mainSelection = a;
    // From 1.0 with a change of 0.5, the plain object stores 0.5 and the mirrored one stores 1.5,
    // so both turn the same way on screen.
    RotateSelectionBy(&view, 0.5);
    EXPECT_NEAR(0.5, Rec(a).rotation, 1e-9);
    EXPECT_NEAR(1.5, Rec(b).rotation, 1e-9);   // mirrored: the stored angle runs the other way
}

TEST_F(ViewEditing, AnglesNearAFullTurnBecomeZero)
{
    const int a = Node(200, 200);
    SelectOnly(a);
    // Results within the snap zone of 0 or 2π become 0: 0.5 - 0.495 = 0.005 gives 0, and 6.0 +
    // 0.285 ≈ 2π gives 0. A result of -0.3 wraps to 2π - 0.3.
    struct {
        double start, change, result;
    } cases[] = {{0.5, 0.495, 0.0}, {6.0, -0.285, 0.0}, {0.5, 0.3, 0.2}, {0.2, 0.5, 6.283185307179586 - 0.3}};
    for (const auto& c : cases) {
        Rec(a).rotation = c.start;
        RotateSelectionBy(&view, c.change);
        EXPECT_NEAR(c.result, Rec(a).rotation, 1e-9) << c.start << " " << c.change;
    }
}

TEST_F(ViewEditing, ASlowDragTurnsAnUprightObject)
{
    // On a big circle each pointer step turns less than the snap zone: the
    // steps add up instead of snapping back to 0 one by one.
    const int a = Node(300, 300);
    SelectOnly(a);
    view.circleCentre = POINT{300, 300};
    view.dragStart = POINT{440, 300};
    // The drag starts 140 px right of the centre, and each 1 px step turns about atan(1/140) ≈
    // 0.007 rad. Ten steps add up to about 0.07, inside the expected 0.05 to 0.1.
    for (int y = 299; y >= 290; --y)
        RotateByCircleDrag(&view, 440, y);
    EXPECT_GT(Rec(a).rotation, 0.05);
    EXPECT_LT(Rec(a).rotation, 0.1);
}

TEST_F(ViewEditing, ConnectorsOfKindTenTurnTheOtherWay)
{
    NewObjectParams p;
    p.kind = kObjectKindConnector;
    for (int kind : {10, 11}) {
        p.type = kind;
        ASSERT_EQ(1, AddObject(p));
    }
    Doc().header.mainSelection = 0;
    // From 0, type 10 stores +0.25 while type 11 stores -0.25 wrapped to 2π - 0.25.
    RotateSelectionBy(&view, 0.25);
    EXPECT_NEAR(0.25, Rec(0).rotation, 1e-9);
    EXPECT_NEAR(6.283185307179586 - 0.25, Rec(1).rotation, 1e-9);
}

TEST_F(ViewEditing, CircleRadiusDragsStopAtTheLimits)
{
    view.circleCentre = POINT{300, 300};
    struct {
        int x, radius;
    } cases[] = {{0, 40}, {340, 40}, {400, 100}, {440, 140}, {900, 140}};
    for (const auto& c : cases)
        EXPECT_EQ(c.radius, CircleRadiusAt(&view, c.x)) << c.x;
    const int a = Node(300, 300), b = Node(600, 300);
    Doc().objectRuntimes[a].selected = Doc().objectRuntimes[b].selected = 1;
    // x 380 is 80 px from the centre, and that radius goes to every selected object.
    SetCircleRadius(&view, 380);
    EXPECT_EQ(80, Rec(a).dialRadius);
    EXPECT_EQ(80, Rec(b).dialRadius);
}

TEST_F(ViewEditing, CircleRingsAndHandlesAreHit)
{
    const int a = Node(300, 300);
    SelectOnly(a);
    Rec(a).dialRadius = 60;
    // With a radius of 60, both the point on the ring and the one 55 px above the centre count as
    // hits; the centre itself does not.
    EXPECT_EQ(a, HitNodeCircle(&view, POINT{360, 300}));
    EXPECT_EQ(a, HitNodeCircle(&view, POINT{300, 245}));
    EXPECT_EQ(-1, HitNodeCircle(&view, POINT{300, 300}));
    EXPECT_EQ(-1, HitTextCircle(&view, POINT{360, 300}));   // only in the text-frame mode
    // With the last argument 1, the handle hit also records kind 1 in circleKind.
    EXPECT_EQ(1, HitNodeCircleHandle(&view, POINT{365, 305}, 1));
    EXPECT_EQ(1, view.circleKind);
    EXPECT_EQ(0, HitNodeCircleHandle(&view, POINT{366, 300}, 0));
    Rec(a).locked = 1;
    EXPECT_EQ(-1, HitNodeCircle(&view, POINT{360, 300}));
}

TEST_F(ViewEditing, SlideBorderOnAnEmptySlide)
{
    // Nothing is asked, the size stays within 500..5000 and above what other
    // slides hold, and the change can be undone.
    Node(800, 300, 50, 40, 1);   // on another slide, right edge 850 (+ repaint margin)
    // Side 1 is the width, here asked for 300. The object on slide 1 reaches x 850, so the width
    // stays at least that and no question is asked.
    EndSlideBorderDrag(&view, 1, 300, 0);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_GE(Doc().header.slideWidth, 850);
    EXPECT_EQ(1, GetUndoStacks().undoCount);
    EndSlideBorderDrag(&view, 1, 9000, 0);
    EXPECT_EQ(5000, Doc().header.slideWidth);
    // Side 0 is the height: the 100 asked for is raised to the 500 minimum.
    EndSlideBorderDrag(&view, 0, 0, 100);
    EXPECT_EQ(500, Doc().header.slideHeight);
}

TEST_F(ViewEditing, SlideBorderWithObjectsAsksFirst)
{
    const int a = Node(400, 300);
    Node(600, 200, 100, 50, 1);
    Doc().header.tableCount = 1;
    Doc().tables[0].slideIndex = 1;
    Doc().tables[0].left = 100;
    Doc().tables[0].right = 300;
    {
        // While this inner recorder exists it answers Cancel, so the single question leaves the
        // width at 1000.
        apptest::MessageRecorder cancel(IDCANCEL);
        EndSlideBorderDrag(&view, 1, 500, 0);
        EXPECT_EQ(1u, cancel.Messages().size());
    }
    EXPECT_EQ(1000, Doc().header.slideWidth);
    apptest::MessageRecorder yes(IDYES);
    EndSlideBorderDrag(&view, 1, 500, 0);   // Yes: every slide follows the halved width
    EXPECT_EQ(500, Doc().header.slideWidth);
    // Halving the width scales x values by 0.5: centre 400 becomes 200, half width 50 becomes 25,
    // and the node on slide 1 moves from 600 to 300. y is untouched and the table's 100..300
    // becomes 50..150.
    EXPECT_EQ(200, Rec(a).centreX);
    EXPECT_EQ(25, Rec(a).halfWidth);
    EXPECT_EQ(300, Rec(a).centreY);
    EXPECT_EQ(300, Rec(1).centreX);
    EXPECT_EQ(50, Doc().tables[0].left);
    EXPECT_EQ(150, Doc().tables[0].right);
}

TEST(BandTableSize, LabelsOfATableBand)
{
    struct {
        int w, h, columns, rows;
    } cases[] = {{100, 45, 2, 2}, {900, 30, 20, 1}, {10, 10, 1, 1}, {-120, -60, 3, 3}, {800, 400, 20, 20}};
    for (const auto& c : cases) {
        int columns = 0, rows = 0;
        BandTableSize(c.w, c.h, columns, rows);
        EXPECT_EQ(c.columns, columns) << c.w << " x " << c.h;
        EXPECT_EQ(c.rows, rows) << c.w << " x " << c.h;
    }
}

TEST_F(ViewEditing, DeleteKeepsTheOrderAndFreesOrphanEnds)
{
    const int a = Node(100, 100), b = Node(300, 100), c = Node(500, 100);
    NewObjectParams p;
    p.kind = kObjectKindConnector;
    p.type = 1;
    p.fromIndex = b;
    p.fromPoint = -1;
    ASSERT_EQ(1, AddObject(p));
    Rec(b).text = doctest::MakeText("gone");
    const int numberA = Rec(a).objectNumber, numberC = Rec(c).objectNumber;
    SelectOnly(b);
    // A clipboard that still holds objects is emptied by the delete.
    view.clipboard.objectCount = 3;
    DeleteSelection(&view);
    ASSERT_EQ(1u, messages.Messages().size());
    // The single question is the delete confirmation, answered Yes by the fixture's recorder.
    EXPECT_EQ("削除してもよろしいですか", messages.Messages()[0].text);
    ASSERT_EQ(3, Doc().header.objectCount);
    EXPECT_EQ(numberA, Rec(0).objectNumber);
    EXPECT_EQ(numberC, Rec(1).objectNumber);
    // The connector started at the deleted object, so its start is left free rather than pointing
    // at a later object with the same number.
    EXPECT_EQ(kNoObject, Rec(2).fromObject);   // no longer waits for a new object of that number
    EXPECT_EQ(kConnectFree, Rec(2).fromPoint);
    // The slot freed past the new count keeps no text pointer.
    EXPECT_EQ(nullptr, static_cast<const char*>(Rec(3).text));
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_EQ(0, view.clipboard.objectCount);   // nothing left to paste
}

TEST_F(ViewEditing, DeletingTablesKeepsTheOthersInOrder)
{
    Doc().header.tableCount = 3;
    for (int t = 0; t < 3; ++t)
        Doc().tables[t].left = 10 * (t + 1);
    Doc().tableRuntimes[1].selected = 1;
    // CompactTables returns 1 here after dropping the one selected table, and the other two keep
    // their order.
    EXPECT_EQ(1, CompactTables());
    ASSERT_EQ(2, Doc().header.tableCount);
    EXPECT_EQ(10, Doc().tables[0].left);
    EXPECT_EQ(30, Doc().tables[1].left);
    Doc().header.tableCount = 1;
    Doc().tableRuntimes[0].selected = 1;
    // Even with a main selection far beyond the object count, the selected table is removed.
    Doc().header.mainSelection = 10000;
    DeleteSelectedObjects(&view);
    EXPECT_EQ(0, Doc().header.tableCount);
}

TEST_F(ViewEditing, DeleteAnsweredNoKeepsEverything)
{
    const int a = Node(100, 100);
    SelectOnly(a);
    apptest::MessageRecorder no(IDNO);
    DeleteSelection(&view);
    EXPECT_EQ(1, Doc().header.objectCount);
    // In text-frame mode, detached text is removed without a question, so the only recorded
    // message is still the one answered No.
    view.textFrameTargeted = 1;   // the detached texts go without a question
    Rec(a).text = doctest::MakeText("note");
    Rec(a).textDetached = 1;
    DeleteSelection(&view);
    EXPECT_EQ(1u, no.Messages().size());
    EXPECT_EQ(nullptr, static_cast<const char*>(Rec(a).text));
    EXPECT_EQ(0, Rec(a).textDetached);
}

TEST_F(ViewEditing, TabCyclesThroughTheCurrentSlide)
{
    const int a = Node(100, 100), other = Node(200, 200, 50, 40, 1), c = Node(300, 300);
    (void)other;
    SelectOnly(a);
    // Going forward from a skips the object on slide 1 and lands on c.
    CycleSelection(&view, 0);
    EXPECT_EQ(c, Doc().header.mainSelection);
    CycleSelection(&view, 0);
    EXPECT_EQ(a, Doc().header.mainSelection);   // wraps, passing the other slide's object
    CycleSelection(&view, 1);
    EXPECT_EQ(c, Doc().header.mainSelection);
    EXPECT_EQ(0, Doc().objectRuntimes[a].selected);
    EXPECT_EQ(1, Doc().objectRuntimes[c].selected);
    // Sides cycle through 0..3: forward from 3 wraps to 0, and backward from 0 returns to 3.
    view.selectedSide = 3;
    CycleSelectedSide(&view, 0);
    EXPECT_EQ(0, view.selectedSide);
    CycleSelectedSide(&view, 1);
    EXPECT_EQ(3, view.selectedSide);
}

TEST_F(ViewEditing, TabWithOneObjectOnTheSlideReselectsIt)
{
    const int a = Node(100, 100);
    Node(200, 200, 50, 40, 1);
    SelectOnly(a);
    // With a the only object on slide 0, cycling keeps it as the main selection and keeps it
    // selected.
    CycleSelection(&view, 0);
    EXPECT_EQ(a, Doc().header.mainSelection);
    EXPECT_EQ(1, Doc().objectRuntimes[a].selected);
}

TEST_F(ViewEditing, DroppedLinkOnANode)
{
    const int a = Node(300, 300);
    // The drop point lies inside the node centred at 300,300, so the first link is stored without
    // a question.
    view.dropPoint = POINT{310, 310};
    EXPECT_EQ(1, SetLinkFromDrop(&view, "http://example.invalid/a"));
    EXPECT_STREQ("http://example.invalid/a", Rec(a).link);
    EXPECT_TRUE(messages.Messages().empty());
    {
        apptest::MessageRecorder no(IDNO);
        // The node already has a link, so a question is asked; answering No keeps the old link and
        // returns 0.
        EXPECT_EQ(0, SetLinkFromDrop(&view, "http://example.invalid/b"));
        EXPECT_EQ(1u, no.Messages().size());
    }
    EXPECT_STREQ("http://example.invalid/a", Rec(a).link);
    view.dropPoint = POINT{900, 700};
    // Nothing lies under 900,700, so the drop sets nothing.
    EXPECT_EQ(0, SetLinkFromDrop(&view, "http://example.invalid/c"));
}

TEST(HoverRules, TimerPeriodAndTrailColours)
{
    // The period grows by 10 for each step: 5, 25 and 45 for 0, 2 and 4.
    EXPECT_EQ(5, HoverTimerPeriod(0));
    EXPECT_EQ(25, HoverTimerPeriod(2));
    EXPECT_EQ(45, HoverTimerPeriod(4));
    EXPECT_EQ(0xC0C0FFu, HoverTrailColour(kHoverColours[0], 0));
    EXPECT_EQ(static_cast<COLORREF>(RGB(0xF7, 0xB8, 0xB8)), HoverTrailColour(kHoverColours[0], 1));
    // With step 1, the channel at 15 becomes 7, while 3 and 7 (at or below 7) become 0; an
    // all-(7,7,7) input is drawn as grey.
    EXPECT_EQ(static_cast<COLORREF>(RGB(7, 0, 0)), HoverTrailColour(RGB(15, 3, 7), 1));   // 7 or less: 0
    EXPECT_EQ(0x808080u, HoverTrailColour(RGB(7, 7, 7), 1));   // black is drawn grey
}

TEST_F(ViewEditing, HoverRingsPassBehindTheObject)
{
    const RECT object = {80, 80, 120, 120};
    // A 2 px box gives half axes of 1 px, too small for a ring, so none is built.
    EXPECT_EQ(0, BuildHoverRing(view.hover, 0, RECT{99, 99, 101, 101}, object, 0));   // half axes of 1 px
    ASSERT_EQ(1, BuildHoverRing(view.hover, 0, RECT{70, 90, 130, 110}, object, 0));
    int hidden = 0;
    for (int k = 0; k < kHoverRingPoints; ++k) {
        const POINT p = view.hover.rings[0][k];
        // Ring points in the right half that fall inside the object are behind it and are left
        // undrawn; all the others are drawn.
        const bool behind = p.x > 100 && PtInRect(&object, p);
        EXPECT_EQ(behind ? 0 : 1, view.hover.drawn[0][k]) << k;
        hidden += behind;
    }
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, kHoverRingPoints / 2);
}

TEST_F(ViewEditing, NoHighlightWithoutRingsOrAtATinyZoom)
{
    const int a = Node(300, 300);
    theApp.SysSwitches.PlayAnime = 0;
    // PlayAnime 0 means no rings, so no highlight starts.
    EXPECT_EQ(0, StartHoverAnimation(&view, a, POINT{300, 300}));
    theApp.SysSwitches.PlayAnime = 3;
    Doc().header.zoom = 0.09f;
    // At zoom 0.09 the highlight does not start either.
    EXPECT_EQ(0, StartHoverAnimation(&view, a, POINT{30, 30}));
    Doc().header.zoom = 1.0f;
    EXPECT_EQ(1, StartHoverAnimation(&view, a, POINT{300, 300}));
    EXPECT_EQ(a, view.hover.index);
    // The ring count follows PlayAnime, here 3.
    EXPECT_EQ(3, view.hover.ringCount);
    StopHoverAnimation(&view);
    EXPECT_EQ(-1, view.hover.index);
}

}   // namespace
