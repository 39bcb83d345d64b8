// Aligning, centring, spacing, sizing and mirroring the selection on small
// documents, in slide coordinates, and the cut of ends across slides.
#include <gtest/gtest.h>
#include <cstdlib>
#include "editor/app.h"
#include "editor/arrange.h"
#include "editor/m30715view.h"
#include "editor/selection_commands.h"
#include "editor/off_page_connectors.h"
#include "render/object_geometry.h"
#include "res/editor_ids.h"
#include "tests/editor/editing_fixture.h"

namespace {

class Arrange : public EditingWindow {};

TEST_F(Arrange, AlignsEachEdgeToTheMainSelection)
{
    struct Case {
        int edge;
        int expectedLeft, expectedTop;   // of the other node's rectangle
    };
    // Main 200..300 x 100..160; the other 500..540 x 400..460.
    const Case cases[] = {{1, 200, 400}, {2, 260, 400}, {3, 500, 100}, {4, 500, 100}};
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        const int main = AddNode(250, 130, 50, 30);
        const int other = AddNode(520, 430, 20, 30);
        // Layout is called before Select in each case, so the node rectangles reflect the freshly
        // added objects.
        Layout();
        Select({main, other}, {}, main);
        AlignSelection(View(), c.edge);
        const RECT r = NodeRect(other);
        // Edge 1 moves the left to 200 and edge 2 moves the right to 300, so the left becomes 260.
        // Edges 3 and 4 both bring the top to 100, because the two heights are equal.
        EXPECT_NEAR(c.expectedLeft, r.left, 1) << "edge " << c.edge;
        EXPECT_NEAR(c.expectedTop, r.top, 1) << "edge " << c.edge;
        EXPECT_EQ(200, NodeRect(main).left);
    }
}

TEST_F(Arrange, LeftToATableAtAnyZoom)
{
    for (float zoom : {1.0f, 0.5f, 2.0f, 0.75f}) {
        Doc().header.objectCount = 0;
        Doc().header.tableCount = 0;
        Doc().header.zoom = zoom;
        const int table = AddTable(100, 100, 400, 300);
        const int a = AddNode(600, 500, 40, 20);
        const int b = AddNode(333, 700, 25, 25);
        Layout();
        // The main selection is a table, given as kTableSelectionBase plus its index. Its left of
        // 100 in slide coordinates applies at every zoom.
        Select({a, b}, {table}, kTableSelectionBase + table);
        AlignSelection(View(), 1);
        EXPECT_EQ(100, NodeRect(a).left) << "zoom " << zoom;
        EXPECT_EQ(100, NodeRect(b).left) << "zoom " << zoom;
        EXPECT_EQ(100, Doc().tables[table].left);
    }
}

TEST_F(Arrange, AnAttachedConnectorStaysButServesAsReference)
{
    const int node = AddNode(300, 300, 50, 50);
    const int attached = AddConnector(500, 100, 700, 100);
    const int loose = AddConnector(500, 500, 600, 520);
    ObjectRecord& a = Doc().objects[attached];
    a.fromObject = Doc().objects[node].objectNumber;
    a.fromPoint = kConnectCentre;
    Layout();
    Select({node, attached, loose}, {}, node);
    const ObjectRecord before = a;
    // Aligning tops to the node's 250 moves only the loose connector. The connector whose start is
    // attached to the node keeps both y values.
    AlignSelection(View(), 3);
    EXPECT_EQ(before.fromY, a.fromY);
    EXPECT_EQ(before.toY, a.toY);
    EXPECT_NEAR(250, std::min(Doc().objects[loose].fromY, Doc().objects[loose].toY), 1);

    // As the main selection it gives the edge: the node's top goes to the route's top.
    Layout();
    Select({node, attached}, {}, attached);
    AlignSelection(View(), 3);
    // As the main selection, the attached connector's route top at y 100 becomes the node's top.
    EXPECT_NEAR(100, NodeRect(node).top, 1);
}

TEST_F(Arrange, TextFrameModeMovesOnlyTheFrames)
{
    const int a = AddNode(200, 200, 50, 50);
    const int b = AddNode(600, 600, 50, 50);
    const RECT frames[2] = {{100, 300, 200, 340}, {500, 700, 560, 760}};
    for (int i : {a, b}) {
        ObjectRecord& r = Doc().objects[i];
        r.textDetached = 1;
        r.textRect = frames[i];
        const RECT& f = frames[i];
        const POINT corners[4] = {{f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}};
        for (int k = 0; k < 4; ++k)
            Doc().objectRuntimes[i].textPoints[0][k] = corners[k];
    }
    Layout();
    Select({a, b}, {}, a);
    // With text frames targeted, b's frame moves left from 500 to 100 and keeps its width of 60.
    // The shape's centre stays at 600.
    View()->textFrameTargeted = 1;
    AlignSelection(View(), 1);
    EXPECT_EQ(100, Doc().objects[b].textRect.left);
    EXPECT_EQ(160, Doc().objects[b].textRect.right);
    EXPECT_EQ(600, Doc().objects[b].centreX);   // the shape stays
    MakeSameSize(View(), 0, 0);
    // The frame height of 60 becomes the main frame's 40, and the frame's top at 700 stays.
    EXPECT_EQ(40, Doc().objects[b].textRect.bottom - Doc().objects[b].textRect.top);
    EXPECT_EQ(700, Doc().objects[b].textRect.top);
}

TEST_F(Arrange, CentresTheBlockOnTheSlide)
{
    const int node = AddNode(120, 700, 50, 30);
    Layout();
    Select({node}, {}, node);
    CentreSelection(View(), 0);
    // The node is 100 wide, so centring across the 1000-wide slide puts its left at 450 while its
    // top stays at 670.
    EXPECT_EQ(450, NodeRect(node).left);
    EXPECT_EQ(670, NodeRect(node).top);
    Layout();
    CentreSelection(View(), 1);
    // Centring vertically moves the top to 470 and leaves the left alone.
    EXPECT_EQ(470, NodeRect(node).top);

    // Two nodes move as one block: their distance stays.
    Doc().header.objectCount = 0;
    const int a = AddNode(100, 100, 50, 50);
    const int b = AddNode(400, 100, 50, 50);
    Layout();
    Select({a, b}, {}, a);
    CentreSelection(View(), 0);
    EXPECT_EQ(300, NodeRect(b).left - NodeRect(a).left);
    // The block spans a's left to b's right, and centring gives it equal margins on both sides.
    EXPECT_NEAR(1000 - NodeRect(b).right, NodeRect(a).left, 1);
}

TEST_F(Arrange, DistributesTheMiddleItemsOnly)
{
    // Left bounds 0, 10 and 100, widths 20: gap 30, the middle goes to 50.
    const int a = AddNode(10, 100, 10, 10);
    // The items are selected in reverse order, so distribution must sort by position, not by
    // selection order.
    const int b = AddNode(20, 200, 10, 10);
    const int c = AddNode(110, 300, 10, 10);
    Layout();
    Select({c, b, a}, {}, a);
    DistributeSelection(View(), 0);
    EXPECT_EQ(0, NodeRect(a).left);
    EXPECT_EQ(50, NodeRect(b).left);
    EXPECT_EQ(100, NodeRect(c).left);
    EXPECT_TRUE(Modified());

    // Two items: nothing moves and nothing is marked.
    SetModified(false);
    Layout();
    Select({a, b}, {}, a);
    DistributeSelection(View(), 0);
    EXPECT_EQ(50, NodeRect(b).left);
    EXPECT_FALSE(Modified());
}

TEST_F(Arrange, DistributionTiesKeepTablesBeforeObjects)
{
    // A table and a node both lead at 0: the table is first and stays.
    const int table = AddTable(0, 0, 40, 40);
    // This node spans 0..40 like the table, and the last node spans 200..240. The table is taken
    // as first and stays, so the node becomes the middle item and must move.
    const int node = AddNode(20, 200, 20, 20);
    const int last = AddNode(220, 400, 20, 20);
    Layout();
    Select({node, last}, {table}, node);
    DistributeSelection(View(), 0);
    EXPECT_EQ(0, Doc().tables[table].left);
    EXPECT_NE(0, NodeRect(node).left);
    EXPECT_EQ(200, NodeRect(last).left);
}

TEST_F(Arrange, SameSizeFromEachKindOfReference)
{
    struct Case {
        const char* what;
        int refKind;   // 0 node, 1 table, 2 connector
        int x1, y1, x2, y2;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {"node", 0, 100, 100, 180, 160, 80, 60},
        {"odd table", 1, 100, 100, 201, 151, 100, 50},
        {"connector", 2, 100, 100, 201, 161, 100, 60},
        // Drawn right to left and bottom to top: the same size, never negative.
        {"backward connector", 2, 201, 161, 100, 100, 100, 60},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        Doc().header.tableCount = 0;
        int main;
        // A table reference is given as kTableSelectionBase plus its index. A connector or node
        // reference is given as its object index.
        if (c.refKind == 1)
            main = kTableSelectionBase + AddTable(c.x1, c.y1, c.x2, c.y2);
        else if (c.refKind == 2)
            main = AddConnector(c.x1, c.y1, c.x2, c.y2);
        else
            main = AddNode((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, (c.x2 - c.x1) / 2, (c.y2 - c.y1) / 2);
        const int node = AddNode(500, 500, 30, 10);
        Layout();
        Select({node}, {}, main);
        // Select lists only the target node, so the reference is marked selected by hand.
        if (main < kTableSelectionBase)
            Doc().objectRuntimes[main].selected = 1;
        else
            Doc().tableRuntimes[main - kTableSelectionBase].selected = 1;
        MakeSameSize(View(), 1, 1);
        const RECT r = NodeRect(node);
        EXPECT_EQ(c.expectedWidth, r.right - r.left) << c.what;
        EXPECT_EQ(c.expectedHeight, r.bottom - r.top) << c.what;
        // The target starts at 470..530 by 490..510, and only its right and bottom edges change.
        // The odd spans 101, 51 and 61 come out as 100, 50 and 60.
        EXPECT_EQ(470, r.left) << c.what;   // the top-left corner stays
        EXPECT_EQ(490, r.top) << c.what;
    }
}

TEST_F(Arrange, SameWidthKeepsAConnectorsDirectionAndHeight)
{
    const int main = AddNode(200, 200, 50, 20);
    const int arc = AddConnector(600, 300, 500, 380);   // drawn right to left
    Layout();
    Select({main, arc}, {}, main);
    // The main node is 100 wide, which matches the connector, so its ends and its 80-unit height
    // stay as drawn.
    MakeSameSize(View(), 1, 0);
    const ObjectRecord& r = Doc().objects[arc];
    EXPECT_EQ(600, r.fromX);
    EXPECT_EQ(500, r.toX);   // 100 wide, still right to left
    EXPECT_EQ(380, r.toY);
    MakeSameSize(View(), 0, 0);
    // The main node's height of 40 moves the end to 300 + 40. The start stays at the top.
    EXPECT_EQ(340, r.toY);
}

TEST_F(Arrange, FlipTogglesANodeAndMirrorsItsAttachedEnds)
{
    const int node = AddNode(300, 300, 100, 50);
    const int arc = AddConnector(0, 0, 700, 300);
    Layout();
    // Attach the start to the node's first connection point that is off its centre line.
    ObjectRecord& a = Doc().objects[arc];
    int point = -1;
    POINT at = {0, 0};
    for (int j = 0; j < Doc().objects[node].pointCount && point < 0; ++j) {
        POINT p;
        // The first connection point more than 10 left of the node's centre x of 300 is chosen, so
        // that a flip visibly moves it.
        if (GetConnectionPoint(Doc(), node, 0, p, j, 1) && p.x < 290) {
            point = j;
            at = p;
        }
    }
    ASSERT_GE(point, 0);
    a.fromObject = Doc().objects[node].objectNumber;
    a.fromPoint = point;
    a.fromX = at.x;
    a.fromY = at.y;
    Select({node}, {}, node);
    FlipSelection(View(), 0);
    EXPECT_EQ(1, Doc().objects[node].flipH);
    EXPECT_EQ(0, Doc().objects[node].flipV);
    // The attached start is mirrored about the node's centre x of 300. One flip is one undo step,
    // and a second flip restores the start.
    EXPECT_EQ(2 * 300 - at.x, a.fromX);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    FlipSelection(View(), 0);
    EXPECT_EQ(0, Doc().objects[node].flipH);
    EXPECT_EQ(at.x, a.fromX);
}

TEST_F(Arrange, FlipLeavesPicturesAndTablesAlone)
{
    const int picture = AddNode(300, 300, 100, 50);
    Doc().objects[picture].nodeType = kNodeTypePicture;
    Select({picture}, {}, picture);
    FlipSelection(View(), 1);
    // A picture node is not flipped, but the call still counts one undo step.
    EXPECT_EQ(0, Doc().objects[picture].flipV);
    const int table = AddTable(10, 10, 100, 100);
    Select({picture}, {table}, kTableSelectionBase + table);
    FlipSelection(View(), 1);
    EXPECT_EQ(1, UndoCount());   // only the picture's flip took a snapshot
}

TEST_F(Arrange, MirrorsEveryControlPointOfACurve)
{
    struct Case {
        int arcKind;
        int pairs;
    };
    for (const Case& c : {Case{13, 1}, Case{14, 3}, Case{15, 5}, Case{21, 5}}) {
        Doc().header.objectCount = 0;
        const int arc = AddConnector(100, 100, 300, 200, c.arcKind);
        ObjectRecord& r = Doc().objects[arc];
        for (int k = 0; k < 5; ++k) {
            r.params[2 * k] = 110 + 20 * k;
            r.params[2 * k + 1] = 50 + 7 * k;
        }
        // The mirror axis is the connector's centre x of 200, so each x becomes 400 minus x. The
        // start and end x swap while the y values stay.
        MirrorConnector(arc, 0);
        EXPECT_EQ(300, r.fromX);
        EXPECT_EQ(100, r.toX);
        EXPECT_EQ(100, r.fromY);
        for (int k = 0; k < 5; ++k) {
            // Only the kind's own pairs are mirrored: 1 for kind 13, 3 for 14 and 5 for 15 and 21.
            // The rest keep their values.
            const int expected = k < c.pairs ? 400 - (110 + 20 * k) : 110 + 20 * k;
            EXPECT_EQ(expected, r.params[2 * k]) << "kind " << c.arcKind << " pair " << k;
            EXPECT_EQ(50 + 7 * k, r.params[2 * k + 1]);
        }
    }
}

TEST_F(Arrange, CutsEndsAttachedAcrossSlides)
{
    const int here = AddNode(100, 100, 30, 30, 0);
    const int there = AddNode(500, 500, 30, 30, 1);
    // The connector lies on slide 0 with its start on `here`, on slide 0, and its end on `there`,
    // on slide 1.
    const int arc = AddConnector(100, 100, 500, 500, 1, 0);
    ObjectRecord& a = Doc().objects[arc];
    a.fromObject = Doc().objects[here].objectNumber;
    a.fromPoint = kConnectCentre;
    a.toObject = Doc().objects[there].objectNumber;
    a.toPoint = 2;
    DetachOffPageConnectors();
    EXPECT_EQ(Doc().objects[here].objectNumber, a.fromObject);
    EXPECT_EQ(kConnectCentre, a.fromPoint);
    // Only the end whose node is on another slide is cut. It gets no object and a free point,
    // while the same-slide start stays attached.
    EXPECT_EQ(kNoObject, a.toObject);
    EXPECT_EQ(kConnectFree, a.toPoint);
}

// Every arranging command is one undo step and marks the document.
TEST_F(Arrange, EachCommandTakesOneUndoStepAndMarksTheDocument)
{
    const UINT commands[] = {ID_TO_LEFT, ID_TO_RIGHT, ID_TO_TOP, ID_TO_BOTTOM, ID_TO_V_CEN, ID_TO_H_CEN,
                             ID_TO_H_KIN, ID_TO_V_KIN, ID_SAME_W, ID_SAME_H, ID_SAME_WH, ID_REVERSE_H,
                             ID_REVERSE_V};
    const int a = AddNode(100, 100, 20, 20);
    const int b = AddNode(300, 250, 30, 20);
    const int c = AddNode(600, 500, 40, 40);
    for (UINT id : commands) {
        Layout();
        // The same three nodes are used for every command, with b as the main selection, and they
        // are re-laid out and reselected before each one.
        Select({a, b, c}, {}, b);
        SetModified(false);
        const int before = UndoCount();
        SendMessage(View()->Handle(), WM_COMMAND, id, 0);
        // Each command adds exactly one undo step until the count reaches its cap of 9.
        EXPECT_EQ(before < 9 ? before + 1 : 9, UndoCount()) << id;
        EXPECT_TRUE(Modified()) << id;
    }
}

TEST_F(Arrange, EnabledBySelectionCounts)
{
    const int a = AddNode(100, 100, 20, 20);
    const int b = AddNode(300, 250, 30, 20);
    const int table = AddTable(500, 500, 600, 600);
    struct Case {
        UINT id;
        bool withOne, withTwo, withThree;
    };
    const Case cases[] = {
        {ID_TO_LEFT, false, true, true}, {ID_TO_V_CEN, true, true, true}, {ID_TO_H_KIN, false, false, true},
        {ID_SAME_WH, false, true, true},
    };
    // Align-left needs two items and vertical centring needs one. Horizontal spacing needs three,
    // and the selected table counts toward that total.
    for (const Case& c : cases) {
        FwCmdUI ui;
        ui.id = c.id;
        Select({a}, {}, a);
        ASSERT_TRUE(UpdateSelectionCommand(View(), ui));
        EXPECT_EQ(c.withOne, ui.enabled) << c.id;
        Select({a, b}, {}, a);
        UpdateSelectionCommand(View(), ui);
        EXPECT_EQ(c.withTwo, ui.enabled) << c.id;
        Select({a, b}, {table}, a);
        UpdateSelectionCommand(View(), ui);
        EXPECT_EQ(c.withThree, ui.enabled) << c.id;
    }
}

}   // namespace
