// Connector editing in the view: end drags attaching to connection points,
// the joined ends under "Lock", body moves that stretch or cut loose, chains
// of joined connectors, the slide clamp and the pattern mark.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "core/undo.h"
#include "editor/app.h"
#include "editor/connector_drag.h"
#include "editor/m30715view.h"
#include "render/object_geometry.h"
#include "tests/editor/editor_command_fixture.h"

namespace {

// Fixture for the connector tests: it gives a slide 800 high, no selected handle, "Lock" on,
// guides off and Ctrl released. It saves the application's switches and restores them in TearDown,
// because theApp is shared by every test in the process and several tests change Lock.
class ArcDrag : public EditorCommandTest {
protected:
    void SetUp() override
    {
        EditorCommandTest::SetUp();
        Doc().header.slideHeight = 800;
        Doc().header.selectedHandle = -1;
        // Taken before any switch is changed, so TearDown can put back exactly what the previous
        // test left.
        savedSwitches = theApp.SysSwitches;
        theApp.SysSwitches.Lock = 1;
        theApp.SysSwitches.DspGuide = 0;
        // The keyboard state belongs to the thread, not to the test, so a Ctrl left down elsewhere
        // would change how a joined end behaves in an end drag.
        SetCtrl(false);
    }
    void TearDown() override
    {
        // Ctrl is released before the switches are restored, so the next fixture starts with the
        // key up whatever this test did.
        SetCtrl(false);
        theApp.SysSwitches = savedSwitches;
        EditorCommandTest::TearDown();
    }
    // Reads the whole key table first, so only VK_CONTROL changes and every other key keeps its
    // state. The high bit 0x80 is the Win32 mark for a key that is down.
    static void SetCtrl(bool down)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // Appends a record at index objectCount and returns it. Its object number is the index plus
    // one, which is what Attach stores in fromObject and toObject. Both ends start unattached,
    // with solid fill, every side drawn and one copy across and down.
    ObjectRecord& NewRecord(int kind)
    {
        const int i = Doc().header.objectCount++;
        ObjectRecord& r = Doc().objects[i];
        // Tests that reset objectCount to 0 inside a loop reuse the same slots, so both the record
        // and its runtime are zeroed to drop what the previous case left in them.
        std::memset(&r, 0, sizeof(r));
        std::memset(&Doc().objectRuntimes[i], 0, sizeof(ObjectRuntime));
        r.kind = kind;
        r.objectNumber = i + 1;
        r.fromObject = r.toObject = kNoObject;
        r.fromPoint = r.toPoint = kConnectFree;
        r.lineWidth = 1;
        r.lineColour = 0;
        r.fill.gradientPattern = -1;
        r.fill.fillKind = kFillSolid;
        for (SideStyle& s : r.sides)
            s.drawSide = 1;
        r.params[kParamCopiesAcross] = 1;
        r.params[kParamCopiesDown] = 1;
        return r;
    }
    // Returns the index of a node centred at (cx, cy) with the given half extents. For example,
    // AddNode(600, 400, 100, 60) covers x 500..700 and y 340..460.
    int AddNode(int cx, int cy, int hw, int hh)
    {
        ObjectRecord& r = NewRecord(kObjectKindNode);
        r.nodeType = 2;
        r.centreX = cx;
        r.centreY = cy;
        r.halfWidth = hw;
        r.halfHeight = hh;
        return Doc().header.objectCount - 1;
    }
    // Returns the index of a connector of the given kind from (x0, y0) to (x1, y1).
    // SetKindDefaults then fills what the kind needs, such as the control points that some tests
    // read from params.
    int AddArc(int kind, int x0, int y0, int x1, int y1)
    {
        ObjectRecord& r = NewRecord(kObjectKindConnector);
        r.arcKind = kind;
        r.fromX = x0;
        r.fromY = y0;
        r.toX = x1;
        r.toY = y1;
        // The text frame is 100 x 40 with its corner at the start point. Body-move tests check
        // that its left edge follows a start that moves and stays with a start that is held.
        r.textRect = RECT{x0, y0, x0 + 100, y0 + 40};
        const int i = Doc().header.objectCount - 1;
        theApp.arcSub.SetKindDefaults(Doc(), i);
        return i;
    }
    // End 0 is the start and any other value is the end. The target is stored by object number,
    // not by index, and point is kConnectCentre, an outline point index or, for a connector
    // target, one of its route points.
    static void Attach(int arc, int end, int target, int point)
    {
        ObjectRecord& r = Doc().objects[arc];
        (end == 0 ? r.fromObject : r.toObject) = Doc().objects[target].objectNumber;
        (end == 0 ? r.fromPoint : r.toPoint) = point;
    }
    // Sets only the runtime flag. mainSelection is set apart from it, and MoveSelectedArcs works
    // from the flags.
    static void Select(int i)
    {
        Doc().objectRuntimes[i].selected = 1;
    }
    SysSwitchSet savedSwitches;
};

// ---- end drags

struct AttachCase {
    const char* what;
    // Values here are the ones later compared with toPoint after the commit.
    int candidatePoint;   // -1 centre, n outline point n, -2 interior
    bool attaches;
};

// The end handle is dragged from (300,120) to (560,420), a point inside the node's box 500..700 x
// 340..460. The candidate is planted on the view rather than found, so the commit uses whatever
// attachCandidate holds. With kConnectFree the end lands free at the pointer.
TEST_F(ArcDrag, EndDragAttachesToTheCandidatesConnectionPoint)
{
    const AttachCase cases[] = {
        {"centre", kConnectCentre, true},
        {"outline point 0", 0, true},
        {"outline point 2", 2, true},
        {"interior, no point", kConnectFree, false},
    };
    for (const AttachCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty document, so the node is index 0 and the arc index 1
        // every time.
        Doc().header.objectCount = 0;
        const int node = AddNode(600, 400, 100, 60);
        const int arc = AddArc(1, 100, 100, 300, 120);
        // Computes route points and outlines, which the connection point lookups below read.
        theApp.arcSub.RerouteAll(Doc());
        Doc().header.mainSelection = arc;
        // The end handle uses slot 1 of the candidate arrays, and the start handle uses slot 0.
        Doc().header.selectedHandle = kArcEndHandle;
        view.dragStart = POINT{300, 120};
        view.attachCandidate[1] = node;
        view.attachCandidatePoint[1] = c.candidatePoint;
        const int undo = UndoCount();

        ASSERT_EQ(1, EndArcEndDrag(&view, 560, 420, 0, 0));
        const ObjectRecord& r = Doc().objects[arc];
        EXPECT_EQ(undo + 1, UndoCount());
        EXPECT_EQ(100, r.fromX);   // the other end stays
        EXPECT_EQ(100, r.fromY);
        if (c.attaches) {
            POINT expected;
            // The comma expression makes the centre branch true whatever GetObjectCentre returns,
            // so only GetConnectionPoint's result is asserted.
            ASSERT_TRUE(c.candidatePoint == kConnectCentre
                            ? (GetObjectCentre(Doc(), node, expected, 1), true)
                            : GetConnectionPoint(Doc(), node, 0, expected, c.candidatePoint, 1) == 1);
            EXPECT_EQ(Doc().objects[node].objectNumber, r.toObject);
            EXPECT_EQ(c.candidatePoint, r.toPoint);
            EXPECT_EQ(expected.x, r.toX);
            EXPECT_EQ(expected.y, r.toY);
        } else {
            EXPECT_EQ(kNoObject, r.toObject);
            EXPECT_EQ(kConnectFree, r.toPoint);
            EXPECT_EQ(560, r.toX);
            EXPECT_EQ(420, r.toY);
        }
        // The candidates go with the commit.
        EXPECT_EQ(-1, view.attachCandidate[1]);
        EXPECT_EQ(kConnectFree, view.attachCandidatePoint[1]);
    }
}

// No candidate is planted and (300,700) lies outside the node, so the end attached to the centre
// is released and placed at the pointer.
TEST_F(ArcDrag, EndDragPullsAnAttachedEndFree)
{
    const int node = AddNode(600, 400, 100, 60);
    const int arc = AddArc(1, 100, 100, 600, 400);
    Attach(arc, 1, node, kConnectCentre);
    theApp.arcSub.RerouteAll(Doc());
    Doc().header.mainSelection = arc;
    Doc().header.selectedHandle = kArcEndHandle;
    view.dragStart = POINT{600, 400};
    ASSERT_EQ(1, EndArcEndDrag(&view, 300, 700, 0, 0));
    const ObjectRecord& r = Doc().objects[arc];
    EXPECT_EQ(kNoObject, r.toObject);
    EXPECT_EQ(kConnectFree, r.toPoint);
    EXPECT_EQ(300, r.toX);
    EXPECT_EQ(700, r.toY);
}

// (103,97) is 3 px from the start (100,100) on each axis, so the release is refused. The record
// stays byte for byte, no undo step is added, and the planted candidate is still cleared.
TEST_F(ArcDrag, EndReleasedWithinFourPixelsChangesNothing)
{
    const int node = AddNode(600, 400, 100, 60);
    const int arc = AddArc(1, 100, 100, 300, 120);
    theApp.arcSub.RerouteAll(Doc());
    Doc().header.mainSelection = arc;
    Doc().header.selectedHandle = kArcStartHandle;
    view.dragStart = POINT{100, 100};
    view.attachCandidate[0] = node;
    view.attachCandidatePoint[0] = kConnectCentre;
    ObjectRecord before = Doc().objects[arc];
    const int undo = UndoCount();
    EXPECT_EQ(0, EndArcEndDrag(&view, 103, 97, 0, 0));
    EXPECT_EQ(0, std::memcmp(&before, &Doc().objects[arc], sizeof(ObjectRecord)));
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ(-1, view.attachCandidate[0]);
    EXPECT_EQ(kConnectFree, view.attachCandidatePoint[0]);
    // Four pixels in one direction is a drag.
    EXPECT_EQ(1, EndArcEndDrag(&view, 104, 100, 0, 0));
    // The refused release cleared the candidate, so this 4 px drag puts the start down free at the
    // pointer instead of on the node.
    EXPECT_EQ(104, Doc().objects[arc].fromX);
}

// The pointer arguments are 0,0 and the delta is 50,50. Both refusals must return 0 and leave the
// node and the arc where they were.
TEST_F(ArcDrag, EndDragOfSomethingElseIsRefused)
{
    const int node = AddNode(600, 400, 100, 60);
    const int arc = AddArc(1, 100, 100, 300, 120);
    Doc().header.selectedHandle = kArcEndHandle;
    Doc().header.mainSelection = node;   // a node has no ends
    EXPECT_EQ(0, EndArcEndDrag(&view, 0, 0, 50, 50));
    Doc().header.mainSelection = arc;
    Doc().header.selectedHandle = 99;    // the body, not an end
    EXPECT_EQ(0, EndArcEndDrag(&view, 0, 0, 50, 50));
    EXPECT_EQ(600, Doc().objects[node].centreX);
    EXPECT_EQ(300, Doc().objects[arc].toX);
}

// Connector A's end is attached to the end point of connector B: the two
// ends are joined. Dragging A's end moves both while "Lock" is on; with Ctrl
// held (or "Lock" off) A's end leaves the joint alone.
TEST_F(ArcDrag, LockMovesJoinedEndsTogetherAndCtrlLetsGo)
{
    struct Case {
        int lock;
        bool ctrl;
        bool together;
    };
    // The cases are: Lock on and Ctrl up, so the ends move together; Lock on and Ctrl down, so
    // they come apart; Lock off, so they come apart.
    const Case cases[] = {{1, false, true}, {1, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lock) + (c.ctrl ? " with Ctrl" : ""));
        Doc().header.objectCount = 0;
        const int a = AddArc(1, 100, 100, 400, 300);
        const int b = AddArc(1, 700, 100, 400, 300);
        theApp.arcSub.RerouteAll(Doc());
        // After RerouteAll, B's last route point is its end at (400,300). That is also where A's
        // end lies, so the two ends are joined.
        Attach(a, 1, b, Doc().objects[b].pointCount - 1);
        theApp.SysSwitches.Lock = c.lock;
        SetCtrl(c.ctrl);
        Doc().header.mainSelection = a;
        Doc().header.selectedHandle = kArcEndHandle;
        view.dragStart = POINT{400, 300};

        ASSERT_EQ(1, EndArcEndDrag(&view, 450, 360, 0, 0));
        const ObjectRecord& ra = Doc().objects[a];
        const ObjectRecord& rb = Doc().objects[b];
        // A's end follows the pointer in every case: (400,300) plus the drag of (50,60).
        EXPECT_EQ(450, ra.toX);
        EXPECT_EQ(360, ra.toY);
        if (c.together) {
            // Together: A stays attached, and B's end moves by the same (50,60) to (450,360).
            EXPECT_EQ(rb.objectNumber, ra.toObject);
            EXPECT_EQ(450, rb.toX);
            EXPECT_EQ(360, rb.toY);
        } else {
            EXPECT_EQ(kNoObject, ra.toObject);
            EXPECT_EQ(kConnectFree, ra.toPoint);
            EXPECT_EQ(400, rb.toX);
            EXPECT_EQ(300, rb.toY);
        }
        EXPECT_EQ(700, rb.fromX);   // the far end of B never moves
    }
}

// The first call passes a delta of 900 and no pointer move, which would put the end at x 1200. The
// second is a pointer drag of (-500,2000). Afterwards both ends must lie within x 0..1000 and y
// 0..800.
TEST_F(ArcDrag, EndDragKeepsBothEndsOnTheSlide)
{
    const int arc = AddArc(1, 100, 100, 300, 120);
    Doc().header.mainSelection = arc;
    Doc().header.selectedHandle = kArcEndHandle;
    // A key step (a given delta) as well as a mouse drag far past the edge.
    ASSERT_EQ(1, EndArcEndDrag(&view, 0, 0, 900, 0));
    // The pointer delta is taken from dragStart, so resetting it makes this drag exactly
    // (-500,2000).
    view.dragStart = POINT{0, 0};
    ASSERT_EQ(1, EndArcEndDrag(&view, -500, 2000, 0, 0));
    const ObjectRecord& r = Doc().objects[arc];
    for (int v : {r.fromX, r.toX}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1000);
    }
    for (int v : {r.fromY, r.toY}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 800);
    }
}

// When the second argument is 1 the text is the same whatever the first is; otherwise the first
// argument picks between the other two texts.
TEST_F(ArcDrag, EndDragTexts)
{
    EXPECT_EQ("Ctrlキーが押されていると、一時的にロックが解除されます", ArcEndDragText(1, 0));
    EXPECT_EQ("アークサイズ変更中", ArcEndDragText(0, 0));
    EXPECT_EQ("アークがオブジェクトに連結されます", ArcEndDragText(1, 1));
    EXPECT_EQ("アークがオブジェクトに連結されます", ArcEndDragText(0, 1));
}

// ---- attach candidates

TEST_F(ArcDrag, AttachCandidateIsTheTopmostObjectNearThePointer)
{
    // The node covers 400..600 x 320..480. The arc from (100,100) to (200,100) is the one being
    // dragged, so it is never its own candidate.
    const int node = AddNode(500, 400, 100, 80);
    const int arc = AddArc(1, 100, 100, 200, 100);
    theApp.arcSub.RerouteAll(Doc());
    // RerouteAll filled the outline, so outline point 0 can be read before the cases are built.
    const POINT p0 = Doc().objectRuntimes[node].outline[0][0];
    struct Case {
        const char* what;
        POINT at;
        bool found;
        int point;
    };
    // (503,404) lies near the centre and p0+(5,5) near outline point 0. (450,350) is inside the
    // node but near no point, so it is found with kConnectFree. (900,700) hits nothing, and
    // (150,100) lies only on the arc itself.
    const Case cases[] = {
        {"node centre", {503, 404}, true, kConnectCentre},
        {"outline point 0", {p0.x + 5, p0.y + 5}, true, 0},
        {"interior", {450, 350}, true, kConnectFree},
        {"empty slide", {900, 700}, false, kConnectFree},
        {"only itself", {150, 100}, false, kConnectFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The -7 values are only read when a candidate is found; they show whether the call wrote
        // them.
        int object = -7, point = -7;
        EXPECT_EQ(c.found, FindArcAttachCandidate(&view, arc, c.at, &object, &point));
        if (c.found) {
            EXPECT_EQ(node, object);
            EXPECT_EQ(c.point, point);
        }
    }
    // Another connector's route points are connection points too.
    const int other = AddArc(1, 100, 600, 300, 600);
    // Rerouting gives the new connector its route points. (102,601) lies 2 px and 1 px from its
    // start (100,600), its route point 0.
    theApp.arcSub.RerouteAll(Doc());
    int object = -1, point = -1;
    ASSERT_TRUE(FindArcAttachCandidate(&view, arc, POINT{102, 601}, &object, &point));
    EXPECT_EQ(other, object);
    EXPECT_EQ(0, point);
}

// ---- body moves

TEST_F(ArcDrag, AnchoredConnectorStretchesOnShortMovesAndDetachesOnLongOnes)
{
    // The start is held by the node's centre at (200,300). Moves of 60 and 100 keep the hold and
    // stretch the connector, while 120 cuts it loose, so the limit lies between 100 and 120.
    // ArcMoveText gives the same verdict before the move is made.
    struct Case {
        int dx;
        bool detached;
        const char* text;
    };
    const Case cases[] = {
        {60, false, "アーク移動中"},
        {100, false, "アーク移動中"},
        {120, true, "アークが切り離されます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Doc().header.objectCount = 0;
        const int node = AddNode(200, 300, 50, 50);
        const int arc = AddArc(1, 200, 300, 500, 300);
        Attach(arc, 0, node, kConnectCentre);
        theApp.arcSub.RerouteAll(Doc());
        Doc().header.mainSelection = arc;
        Select(arc);
        EXPECT_EQ(c.text, ArcMoveText(arc, c.dx, 0, 0));
        const int undo = UndoCount();
        ASSERT_EQ(1, MoveSelectedArcs(&view, 0, 0, c.dx, 0, 0));
        EXPECT_EQ(undo + 1, UndoCount());
        const ObjectRecord& r = Doc().objects[arc];
        // The free end moves by dx whichever way the case goes.
        EXPECT_EQ(500 + c.dx, r.toX);
        if (c.detached) {
            EXPECT_EQ(kNoObject, r.fromObject);
            EXPECT_EQ(kNoObject, r.toObject);
            EXPECT_EQ(200 + c.dx, r.fromX);
            EXPECT_EQ(200 + c.dx, r.textRect.left);   // the text frame comes along
        } else {
            EXPECT_EQ(Doc().objects[node].objectNumber, r.fromObject);
            EXPECT_EQ(200, r.fromX);
            EXPECT_EQ(200, r.textRect.left);   // the text frame stays with a held end
        }
    }
}

// The end held by a node stays on a short move whatever the number of route
// points (an elbow routes through more than two).
TEST_F(ArcDrag, AnEndHeldByANodeStaysOnAShortMove)
{
    // In every kind listed the route has more than two points, which is asserted. A move of
    // (60,10) takes the free start from (200,300) to (260,310), and the held end stays on the
    // node's centre at (500,400).
    for (int kind : {1, 3, 5, 8}) {
        SCOPED_TRACE(kind);
        Doc().header.objectCount = 0;
        const int node = AddNode(500, 400, 50, 50);
        const int arc = AddArc(kind, 200, 300, 500, 400);
        Attach(arc, 1, node, kConnectCentre);
        theApp.arcSub.RerouteAll(Doc());
        ASSERT_GT(Doc().objects[arc].pointCount, 2);
        Doc().header.mainSelection = arc;
        Select(arc);
        ASSERT_EQ(1, MoveSelectedArcs(&view, 0, 0, 60, 10, 0));
        const ObjectRecord& r = Doc().objects[arc];
        EXPECT_EQ(260, r.fromX);
        EXPECT_EQ(310, r.fromY);
        EXPECT_EQ(Doc().objects[node].objectNumber, r.toObject);
        EXPECT_EQ(500, r.toX);
        EXPECT_EQ(400, r.toY);
    }
}

// Dropped on another slide's thumbnail: the connector comes to the current
// slide whole, and nothing stays attached across the slides.
TEST_F(ArcDrag, AConnectorFromAnotherSlideArrivesCutLoose)
{
    // All three objects are on slide 1 while slide 0 is current. The move of (20,30) brings the
    // arc to slide 0 whole: the start goes 100 to 120 and the end's y goes 100 to 130. The joined
    // connector stays on slide 1 with its end cut from the arc.
    Doc().header.slideCount = 2;
    const int node = AddNode(100, 100, 40, 40);
    const int arc = AddArc(1, 100, 100, 400, 100);
    const int joined = AddArc(1, 250, 400, 250, 100);
    for (int i : {node, arc, joined})
        Doc().objects[i].slideIndex = 1;
    Attach(arc, 0, node, kConnectCentre);
    Attach(joined, 1, arc, 1);
    Doc().header.currentSlide = 0;   // the strip made the target slide current
    Doc().header.mainSelection = arc;
    Select(arc);
    ASSERT_EQ(1, MoveSelectedArcs(&view, 0, 0, 20, 30, 0));
    const ObjectRecord& r = Doc().objects[arc];
    EXPECT_EQ(0, r.slideIndex);
    EXPECT_EQ(kNoObject, r.fromObject);
    EXPECT_EQ(120, r.fromX);
    EXPECT_EQ(130, r.toY);
    EXPECT_EQ(1, Doc().objects[joined].slideIndex);
    EXPECT_EQ(kNoObject, Doc().objects[joined].toObject);
}

TEST_F(ArcDrag, AFreeConnectorMovesWholeWithoutTheDetachText)
{
    // Kind 13 holds a control point in params[0..1]. No end is held, so even a 300 px move, well
    // past the 120 that cuts an anchored connector loose, keeps the moving text.
    const int arc = AddArc(13, 100, 100, 400, 100);
    Doc().header.mainSelection = arc;
    Select(arc);
    const int cx = Doc().objects[arc].params[0], cy = Doc().objects[arc].params[1];
    EXPECT_EQ("アーク移動中", ArcMoveText(arc, 300, 0, 0));
    ASSERT_EQ(1, MoveSelectedArcs(&view, 0, 0, 300, 20, 0));
    const ObjectRecord& r = Doc().objects[arc];
    EXPECT_EQ(400, r.fromX);
    EXPECT_EQ(120, r.fromY);
    EXPECT_EQ(700, r.toX);
    EXPECT_EQ(400, r.textRect.left);
    EXPECT_EQ(cx + 300, r.params[0]);   // the curve's control point comes along
    EXPECT_EQ(cy + 20, r.params[1]);
}

// With grabOffset 0 the pointer is measured against the outline's top-left corner. An offset of
// (1,-1) stays under the threshold, returns 0 and adds no undo step, while (40,0) moves the start
// from 100 to 140.
TEST_F(ArcDrag, MouseMoveUnderTwoPixelsDoesNothing)
{
    const int arc = AddArc(1, 100, 100, 400, 100);
    theApp.arcSub.RerouteAll(Doc());
    Doc().header.mainSelection = arc;
    Select(arc);
    const RECT b = GetOutlineBounds(Doc(), arc);
    view.grabOffset = POINT{0, 0};
    const int undo = UndoCount();
    EXPECT_EQ(0, MoveSelectedArcs(&view, b.left + 1, b.top - 1, 0, 0, 0));
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ(100, Doc().objects[arc].fromX);
    ASSERT_EQ(1, MoveSelectedArcs(&view, b.left + 40, b.top, 0, 0, 0));
    EXPECT_EQ(140, Doc().objects[arc].fromX);
}

// Several selected connectors move by their ends; only real control points
// come along: a wave keeps its wavelength and amplitude.
TEST_F(ArcDrag, SeveralConnectorsMoveOnlyRealControlPoints)
{
    // The wave's params[0..2] are not positions, so they stay the same. The curve's params[0..5]
    // are three x,y pairs, and each moves by (30,40). The curve's text frame also moves, from 100
    // to 130.
    const int wave = AddArc(17, 100, 100, 400, 100);
    const int curve = AddArc(14, 100, 300, 400, 300);
    Doc().header.mainSelection = wave;
    Select(wave);
    Select(curve);
    ObjectRecord before[2] = {Doc().objects[wave], Doc().objects[curve]};
    ASSERT_EQ(1, MoveSelectedArcs(&view, 0, 0, 30, 40, 0));
    const ObjectRecord& w = Doc().objects[wave];
    const ObjectRecord& c = Doc().objects[curve];
    EXPECT_EQ(130, w.fromX);
    EXPECT_EQ(140, w.fromY);
    EXPECT_EQ(before[0].params[0], w.params[0]);
    EXPECT_EQ(before[0].params[1], w.params[1]);
    EXPECT_EQ(before[0].params[2], w.params[2]);
    for (int k = 0; k < 6; k += 2) {
        EXPECT_EQ(before[1].params[k] + 30, c.params[k]);
        EXPECT_EQ(before[1].params[k + 1] + 40, c.params[k + 1]);
    }
    EXPECT_EQ(130, c.textRect.left);
}

// Moving several connectors keeps an end attached to a node that stays put:
// the record keeps the node's point, where the end is drawn.
TEST_F(ArcDrag, SeveralConnectorsKeepTheirEndsOnAStillNode)
{
    // The node is not selected and stays put, so held's start stays at (200,200) while its free
    // end goes 500 to 530. The other connector moves 100 to 130.
    const int node = AddNode(200, 200, 40, 40);
    const int held = AddArc(1, 200, 200, 500, 200);
    const int other = AddArc(1, 100, 500, 400, 500);
    Attach(held, 0, node, kConnectCentre);
    Doc().header.mainSelection = held;
    Select(held);
    Select(other);
    ASSERT_EQ(1, MoveSelectedArcs(&view, 0, 0, 30, 0, 0));
    const ObjectRecord& r = Doc().objects[held];
    EXPECT_EQ(Doc().objects[node].objectNumber, r.fromObject);
    EXPECT_EQ(200, r.fromX);
    EXPECT_EQ(530, r.toX);
    EXPECT_EQ(130, Doc().objects[other].fromX);
}

TEST_F(ArcDrag, DetachCutsEveryConnectorAttachedToIt)
{
    // DetachArc clears the arc's own attachment and moves both of its ends by (10,20). It also
    // cuts the joined connector's end, which referred to the arc.
    const int node = AddNode(100, 100, 40, 40);
    const int arc = AddArc(1, 100, 100, 500, 100);
    const int joined = AddArc(1, 300, 500, 300, 100);
    Attach(arc, 0, node, kConnectCentre);
    Attach(joined, 1, arc, 1);
    DetachArc(arc, 10, 20);
    const ObjectRecord& r = Doc().objects[arc];
    EXPECT_EQ(kNoObject, r.fromObject);
    EXPECT_EQ(kConnectFree, r.fromPoint);
    EXPECT_EQ(110, r.fromX);
    EXPECT_EQ(510, r.toX);
    EXPECT_EQ(120, r.toY);
    EXPECT_EQ(kNoObject, Doc().objects[joined].toObject);
    EXPECT_EQ(kConnectFree, Doc().objects[joined].toPoint);
}

// X, Y and Z are each attached by their start to the next one's start: a
// ring. Moving the ends joined to X runs once around it and stops.
TEST_F(ArcDrag, JoinedChainMovesEachEndOnceAndEndsOnARing)
{
    // MoveJoinedArcs(x, 7, 3) moves y's start, which is joined to x, then z's start, which is
    // joined to y. Next would come x, joined to z, but x is the connector passed in, so the walk
    // stops there. Only joined ends move, so y's end stays at 400.
    const int x = AddArc(1, 100, 100, 100, 400);
    const int y = AddArc(1, 300, 100, 300, 400);
    const int z = AddArc(1, 500, 100, 500, 400);
    Attach(x, 0, z, 0);
    Attach(y, 0, x, 0);
    Attach(z, 0, y, 0);
    MoveJoinedArcs(x, 7, 3);
    EXPECT_EQ(100, Doc().objects[x].fromX);   // the connector moved itself is not moved here
    EXPECT_EQ(307, Doc().objects[y].fromX);
    EXPECT_EQ(103, Doc().objects[y].fromY);
    EXPECT_EQ(507, Doc().objects[z].fromX);
    EXPECT_EQ(103, Doc().objects[z].fromY);
    EXPECT_EQ(400, Doc().objects[y].toY);
}

// Mode 0 shifts the whole connector until both ends are inside. For example, -50 shifts it by 50,
// giving 0..350. A connector longer than the slide is cut to 0..1000. Mode 1 checks only the
// midpoint: (-50+300)/2 = 125 is inside, so nothing moves, while (-500-100)/2 = -300 shifts it by
// 300.
TEST_F(ArcDrag, ClampKeepsTheEndsOrTheirMidpointOnTheSlide)
{
    struct Case {
        RECT ends;   // fromX, fromY, toX, toY
        int mode;
        RECT expected;
        // This is the expected return value: 1 when an end was changed.
        int shifted;
    };
    const Case cases[] = {
        {{100, 100, 300, 200}, 0, {100, 100, 300, 200}, 0},
        {{-50, 100, 300, 200}, 0, {0, 100, 350, 200}, 1},
        {{900, 700, 1100, 900}, 0, {800, 600, 1000, 800}, 1},
        {{-50, 100, 300, 200}, 1, {-50, 100, 300, 200}, 0},      // the midpoint is inside
        {{-500, 100, -100, 200}, 1, {-200, 100, 200, 200}, 1},   // midpoint -300 goes to 0
        {{-200, 10, 1300, 20}, 0, {0, 10, 1000, 20}, 1},         // longer than the slide
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        const int arc = AddArc(1, c.ends.left, c.ends.top, c.ends.right, c.ends.bottom);
        EXPECT_EQ(c.shifted, ClampArcToSlide(arc, c.mode));
        const ObjectRecord& r = Doc().objects[arc];
        EXPECT_EQ(c.expected.left, r.fromX);
        EXPECT_EQ(c.expected.top, r.fromY);
        EXPECT_EQ(c.expected.right, r.toX);
        EXPECT_EQ(c.expected.bottom, r.toY);
    }
}

// ---- pattern mark

TEST_F(ArcDrag, MarkOffsetsStayWithinFiveHundred)
{
    // The first call is refused because no mark index is set. A delta of (30,-700) takes
    // patternSizes[5] from 480 to 510 and patternSizes[1] from -20 to -720, and both are held to
    // ±500. A step of (-1,1) then comes back inside the range, to 499 and -499.
    const int arc = AddArc(1, 100, 100, 400, 100);
    ObjectRecord& r = Doc().objects[arc];
    r.patternSizes[5] = 480;
    r.patternSizes[1] = -20;
    EXPECT_EQ(0, MoveArcMark(&view, 0, 0, 30, 0));   // no mark dragged
    view.arcMarkIndex = arc;
    ASSERT_EQ(1, MoveArcMark(&view, 0, 0, 30, -700));
    EXPECT_EQ(500, r.patternSizes[5]);
    EXPECT_EQ(-500, r.patternSizes[1]);
    ASSERT_EQ(1, MoveArcMark(&view, 0, 0, -1, 1));
    EXPECT_EQ(499, r.patternSizes[5]);
    EXPECT_EQ(-499, r.patternSizes[1]);
}

TEST_F(ArcDrag, MarkDropNeedsAFrameAndFourPixels)
{
    // The mark box is 240..260 x 90..110. An empty feedback frame is refused, and a frame 3 px off
    // on each axis is too. A frame at (290,60) is 50 px right and 30 px up, so it commits 50 and
    // -30 in one undo step.
    const int arc = AddArc(1, 100, 100, 400, 100);
    view.arcMarkIndex = arc;
    Doc().objectRuntimes[arc].arcBox = RECT{240, 90, 260, 110};
    ObjectRecord& r = Doc().objects[arc];
    view.lastFeedbackFrame = RECT{0, 0, 0, 0};
    EXPECT_EQ(0, MoveArcMark(&view, 0, 0, 0, 0));
    view.lastFeedbackFrame = RECT{243, 87, 263, 107};   // 3 px right, 3 px up
    EXPECT_EQ(0, MoveArcMark(&view, 0, 0, 0, 0));
    view.lastFeedbackFrame = RECT{290, 60, 310, 80};
    const int undo = UndoCount();
    ASSERT_EQ(1, MoveArcMark(&view, 0, 0, 0, 0));
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ(50, r.patternSizes[5]);
    EXPECT_EQ(-30, r.patternSizes[1]);
}

// ---- feedback on a real view window

class ArcFeedback : public ArcDrag {
protected:
    // Gives the feedback tests a real 800 x 600 view inside a popup parent, so drawing has a
    // window to paint and pixels can be read back. TearDown checks each pointer because it still
    // runs when SetUp stops at a failed assertion.
    void SetUp() override
    {
        ArcDrag::SetUp();
        parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, parent);
        shown = new CM30715View;
        ASSERT_TRUE(shown->Create(parent, 1, RECT{0, 0, 800, 600}));
        shown->ApplyScrollSizes();
    }
    void TearDown() override
    {
        if (shown) {
            DestroyWindow(shown->Handle());
            delete shown;
        }
        if (parent)
            DestroyWindow(parent);
        ArcDrag::TearDown();
    }
    HWND parent = nullptr;
    CM30715View* shown = nullptr;
};

// With the end handle selected, feedback at (502,301), near the node's centre (500,300), fills
// slot 1 only. Feedback over an empty spot clears it. The commit then places the end on the
// centre, not at the pointer.
TEST_F(ArcFeedback, EndDragFindsAndDropsTheCandidate)
{
    const int node = AddNode(500, 300, 80, 60);
    const int arc = AddArc(1, 100, 100, 200, 150);
    theApp.arcSub.RerouteAll(Doc());
    Doc().header.mainSelection = arc;
    Doc().header.selectedHandle = kArcEndHandle;
    DrawArcEndFeedback(shown, 502, 301);   // at the node's centre
    EXPECT_EQ(node, shown->attachCandidate[1]);
    EXPECT_EQ(kConnectCentre, shown->attachCandidatePoint[1]);
    EXPECT_EQ(-1, shown->attachCandidate[0]);
    EXPECT_FALSE(IsRectEmpty(&shown->feedbackRect));   // the line's area is kept

    DrawArcEndFeedback(shown, 700, 550);   // nothing there
    EXPECT_EQ(-1, shown->attachCandidate[1]);
    EXPECT_EQ(kConnectFree, shown->attachCandidatePoint[1]);

    // The commit then attaches where the feedback found the candidate.
    DrawArcEndFeedback(shown, 502, 301);
    shown->dragStart = POINT{200, 150};
    ASSERT_EQ(1, EndArcEndDrag(shown, 502, 301, 0, 0));
    EXPECT_EQ(Doc().objects[node].objectNumber, Doc().objects[arc].toObject);
    EXPECT_EQ(500, Doc().objects[arc].toX);
    EXPECT_EQ(300, Doc().objects[arc].toY);
}

// The 20 px mark box is centred on (200,100). With grabOffset 0, a pointer at (260,140) centres
// the frame on itself. At (790,590), x is held to 200+500 = 700, while y 590 lies within 100+500.
// The commit stores 690-190 = 500 and 580-90 = 490.
TEST_F(ArcFeedback, MarkFrameFollowsThePointerWithinFiveHundredPixels)
{
    const int arc = AddArc(1, 100, 100, 300, 100);   // midpoint (200, 100)
    Doc().objectRuntimes[arc].arcBox = RECT{190, 90, 210, 110};
    shown->arcMarkIndex = arc;
    shown->grabOffset = POINT{0, 0};
    DrawArcMarkFeedback(shown, 260, 140);
    EXPECT_EQ(250, shown->lastFeedbackFrame.left);
    EXPECT_EQ(130, shown->lastFeedbackFrame.top);
    EXPECT_EQ(270, shown->lastFeedbackFrame.right);
    EXPECT_FALSE(IsRectEmpty(&shown->feedbackRect));
    DrawArcMarkFeedback(shown, 790, 590);   // beyond the reach: x held to 700
    EXPECT_EQ(690, shown->lastFeedbackFrame.left);
    EXPECT_EQ(580, shown->lastFeedbackFrame.top);
    ASSERT_EQ(1, MoveArcMark(shown, 0, 0, 0, 0));
    EXPECT_EQ(500, Doc().objects[arc].patternSizes[5]);
    EXPECT_EQ(490, Doc().objects[arc].patternSizes[1]);
}

// The dragged path's innermost pass shows what the release will do.
TEST_F(ArcFeedback, BodyMovePathColours)
{
    // A move of 60 stays under the limit that cuts the anchored start loose, and 150 is past it.
    // feedbackRect is cleared after the redraw, so the check that it is not empty shows that the
    // feedback drawing set it.
    struct Case {
        int dx;
        COLORREF centre;
    };
    const Case cases[] = {
        {60, RGB(215, 223, 234)},    // moving
        {150, RGB(128, 128, 215)},   // cutting loose
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Doc().header.objectCount = 0;
        const int node = AddNode(100, 200, 30, 30);
        const int arc = AddArc(1, 100, 200, 400, 200);
        Attach(arc, 0, node, kConnectCentre);
        theApp.arcSub.RerouteAll(Doc());
        Doc().header.mainSelection = arc;
        Select(arc);
        shown->Redraw();
        shown->feedbackRect = RECT{0, 0, 0, 0};
        const RECT b = GetOutlineBounds(Doc(), arc);
        shown->grabOffset = POINT{0, 0};
        // With grabOffset 0 the pointer's distance from the outline's corner is the move: dx
        // across and 0 down.
        DrawArcMoveFeedback(shown, b.left + c.dx, b.top);
        HDC dc = GetDC(shown->Handle());
        const COLORREF at = GetPixel(dc, 300 + c.dx, 200);   // on the moved line
        ReleaseDC(shown->Handle(), dc);
        EXPECT_EQ(c.centre, at);
        EXPECT_FALSE(IsRectEmpty(&shown->feedbackRect));
    }
}

// The arc runs from (100,300) to (300,300). With grabOffset (10,0), a pointer at b.left+10+300
// moves the connector by 300, taking its end onto the node's centre (600,300). The feedback finds
// that candidate, and the commit attaches the end there. The free start moves from 100 to 400, and
// the candidate is cleared.
TEST_F(ArcFeedback, BodyMoveDropsAFreeEndOnANode)
{
    const int node = AddNode(600, 300, 60, 60);
    const int arc = AddArc(1, 100, 300, 300, 300);
    theApp.arcSub.RerouteAll(Doc());
    Doc().header.mainSelection = arc;
    Select(arc);
    const RECT b = GetOutlineBounds(Doc(), arc);
    shown->grabOffset = POINT{10, 0};
    // The end (300, 300) lands on the node's centre (600, 300).
    const int x = b.left + 10 + 300, y = b.top;
    DrawArcMoveFeedback(shown, x, y);
    EXPECT_EQ(node, shown->attachCandidate[1]);
    ASSERT_EQ(1, MoveSelectedArcs(shown, x, y, 0, 0, 0));
    const ObjectRecord& r = Doc().objects[arc];
    EXPECT_EQ(Doc().objects[node].objectNumber, r.toObject);
    EXPECT_EQ(kConnectCentre, r.toPoint);
    EXPECT_EQ(kNoObject, r.fromObject);
    EXPECT_EQ(400, r.fromX);
    EXPECT_EQ(-1, shown->attachCandidate[1]);
}

}  // namespace
