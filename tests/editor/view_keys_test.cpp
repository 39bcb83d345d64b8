// Keys and wheel messages sent to the running editing view: arrow steps by
// zoom and Ctrl, Tab, Esc, the wheel's steps, scrolling, the console ring's
// zoom, the rotation circle and the font size under Ctrl.
#include <gtest/gtest.h>
#include <cmath>
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/view_keys.h"
#include "core/undo.h"
#include "res/editor_ids.h"
#include "tests/editor/editing_fixture.h"

namespace {

// The table fixes the rule WheelStepsFor must keep: a notch down (delta -120) with no keys gives
// the big positive rotation and 10 pixels, and a notch up negates both. Exactly MK_CONTROL shrinks
// the step to one, and adding Shift negates that small step. The right button negates the big
// step. Shift alone, or Ctrl with another button bit, leaves the plain step.
TEST(WheelSteps, ByKeyStateAndDirection)
{
    // The big and small rotation steps in radians, the same pair the rotation-circle test uses;
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so they must match what
    // WheelStepsFor returns.
    const double ten = 0.1745329238474369, one = 0.01745329238474369;
    struct Case {
        UINT keys;
        int delta;
        double rotation;
        int pixels;
    };
    const Case cases[] = {
        {0, -120, ten, 10},
        {0, 120, -ten, -10},
        {MK_CONTROL, -120, one, 1},
        {MK_CONTROL | MK_SHIFT, -120, -one, -1},
        {MK_CONTROL | MK_SHIFT, 120, one, 1},
        {MK_RBUTTON, -120, -ten, -10},
        {MK_SHIFT, -120, ten, 10},
        {MK_CONTROL | MK_LBUTTON, -120, ten, 10},   // not exactly Ctrl
    };
    for (const Case& c : cases) {
        const WheelSteps s = WheelStepsFor(c.keys, c.delta);
        EXPECT_DOUBLE_EQ(c.rotation, s.rotation) << c.keys << " " << c.delta;
        EXPECT_EQ(c.pixels, s.pixels) << c.keys << " " << c.delta;
    }
}

// Messages are sent straight to the view's window, so each handler has finished when SendMessage
// returns and the document can be read at once.
class ViewKeys : public EditingWindow {
protected:
    void TearDown() override
    {
        // Releases Ctrl even when a test failed midway, so a key state left down cannot turn the
        // next test's steps into Ctrl steps.
        HoldCtrl(false);
        EditingWindow::TearDown();
    }
    void Key(UINT key) { SendMessage(View()->Handle(), WM_KEYDOWN, key, 0); }
    void HoldCtrl(bool down)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        // SetKeyboardState changes the thread's key state that GetKeyState reads inside the
        // handler; the high bit 0x80 marks the key as down.
        keys[VK_CONTROL] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // A wheel message at client point (x, y).
    void Wheel(UINT keys, int delta, int x, int y)
    {
        POINT p = {x, y};
        // WM_MOUSEWHEEL carries screen coordinates, so the client point is converted first;
        // casting the delta to WORD lets a negative value such as -120 fit in the high word of
        // wParam.
        ClientToScreen(View()->Handle(), &p);
        SendMessage(View()->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                    MAKELPARAM(p.x, p.y));
    }
};

// The step is 10 view pixels divided by the zoom, or 1 slide unit with Ctrl at any zoom: zoom 2
// gives 5, zoom 0.5 gives 20, and Ctrl at zoom 2 still gives 1.
TEST_F(ViewKeys, ArrowsMoveTenViewPixelsOrOneWithCtrl)
{
    struct Case {
        float zoom;
        bool ctrl;
        UINT key;
        int dx, dy;   // slide units
    };
    const Case cases[] = {
        {1.0f, false, VK_LEFT, -10, 0}, {1.0f, true, VK_LEFT, -1, 0},  {2.0f, false, VK_LEFT, -5, 0},
        {2.0f, true, VK_RIGHT, 1, 0},   {0.5f, false, VK_DOWN, 0, 20}, {1.0f, false, VK_UP, 0, -10},
    };
    for (const Case& c : cases) {
        // Resetting the count makes each case add its node and connector afresh, with no objects
        // left from the case before.
        Doc().header.objectCount = 0;
        Doc().header.zoom = c.zoom;
        const int node = AddNode(400, 400, 30, 30);
        const int arc = AddConnector(100, 100, 200, 150);
        for (int main : {node, arc}) {
            Layout();
            Select({main}, {}, main);
            HoldCtrl(c.ctrl);
            // Copied before the key because r below refers into the same array and would otherwise
            // see the moved values.
            const ObjectRecord before = Doc().objects[main];
            Key(c.key);
            // Released straight after the key, so the next object's step is taken with Ctrl as the
            // case sets it.
            HoldCtrl(false);
            const ObjectRecord& r = Doc().objects[main];
            if (main == node) {
                EXPECT_EQ(before.centreX + c.dx, r.centreX) << c.zoom << " " << c.ctrl << " " << c.key;
                EXPECT_EQ(before.centreY + c.dy, r.centreY) << c.zoom << " " << c.ctrl << " " << c.key;
            } else {
                EXPECT_EQ(before.fromX + c.dx, r.fromX) << c.zoom << " " << c.ctrl << " " << c.key;
                EXPECT_EQ(before.toY + c.dy, r.toY) << c.zoom << " " << c.ctrl << " " << c.key;
            }
        }
    }
}

// Covers two guards: an active video preview, and a node still marked selected while the main
// selection is -1; no undo step shows that neither path took a snapshot.
TEST_F(ViewKeys, NothingMovesDuringAVideoTestOrWithoutSelection)
{
    const int node = AddNode(400, 400, 30, 30);
    Layout();
    Select({node}, {}, node);
    // Cleared right after the key, so the second half tests only the missing main selection.
    View()->videoPreview.active = 1;
    Key(VK_LEFT);
    View()->videoPreview.active = 0;
    EXPECT_EQ(400, Doc().objects[node].centreX);
    Select({node}, {}, -1);
    Key(VK_LEFT);
    EXPECT_EQ(400, Doc().objects[node].centreX);
    EXPECT_EQ(0, UndoCount());
}

TEST_F(ViewKeys, TabCyclesTheSelection)
{
    const int a = AddNode(100, 100, 30, 30);
    const int b = AddNode(400, 400, 30, 30);
    Layout();
    Select({a}, {}, a);
    Key(VK_TAB);
    EXPECT_EQ(b, Doc().header.mainSelection);
}

TEST_F(ViewKeys, EscapeWithoutADragKeepsTheInsertionKind)
{
    theApp.InsertMode = 31;
    SendMessage(View()->Handle(), WM_COMMAND, ID_CANCEL_MODES, 0);
    EXPECT_EQ(31, theApp.InsertMode);
}

// A non-empty feedback rectangle is set first so that its emptiness afterwards shows the cancel
// cleared it; the table's selection must survive while the node's is dropped.
TEST_F(ViewKeys, EscapeDuringANodeMoveEndsItAndKeepsTablesSelected)
{
    const int node = AddNode(100, 100, 30, 30);
    const int table = AddTable(300, 300, 400, 400);
    Select({node}, {table}, node);
    theApp.InsertMode = 31;
    View()->BeginDrag(ViewDrag::NodeMove);
    View()->feedbackRect = RECT{1, 2, 3, 4};
    SendMessage(View()->Handle(), WM_COMMAND, ID_CANCEL_MODES, 0);
    EXPECT_EQ(ViewDrag::None, View()->drag);
    EXPECT_EQ(0, theApp.InsertMode);
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_EQ(0, Doc().objectRuntimes[node].selected);
    EXPECT_EQ(1, Doc().tableRuntimes[table].selected);
    EXPECT_TRUE(IsRectEmpty(&View()->feedbackRect));
}

TEST_F(ViewKeys, WheelScrollsByItsStepAndAxis)
{
    // ApplyScrollSizes takes the new zoom into account, leaving room to scroll both ways from
    // (300, 300).
    Doc().header.zoom = 2.0f;   // a 2100 x 2100 area
    View()->ApplyScrollSizes();
    struct Case {
        UINT keys;
        int delta;
        int dx, dy;
    };
    const Case cases[] = {
        {0, -120, 0, 10},          {0, 120, 0, -10},        {MK_SHIFT, -120, 10, 0},
        {MK_CONTROL | MK_SHIFT, -120, -1, 0}, {MK_RBUTTON, -120, -10, 0}, {MK_CONTROL, 120, 0, -1},
    };
    for (const Case& c : cases) {
        // Each case starts from the same position, so the offsets compare directly with the wheel
        // steps: a plain wheel scrolls vertically, Shift or the right button horizontally.
        View()->ScrollToPosition(POINT{300, 300});
        Wheel(c.keys, c.delta, 200, 200);
        const POINT p = View()->GetScrollPosition();
        EXPECT_EQ(300 + c.dx, p.x) << c.keys << " " << c.delta;
        EXPECT_EQ(300 + c.dy, p.y) << c.keys << " " << c.delta;
        // The vertical position is also kept in the document header.
        EXPECT_EQ(p.y, Doc().header.scrollY);
    }
}

TEST_F(ViewKeys, WheelOnTheConsoleRingZooms)
{
    View()->consoleVisible = 1;
    View()->consoleActive = 1;
    const POINT c = Doc().header.consolePos;
    // A point 69 units right of the console centre lies on the ring: a notch down raises the zoom
    // to 1.1; from there a Ctrl notch up takes 0.01 off, giving 1.09.
    Wheel(0, -120, c.x + 69, c.y);
    EXPECT_NEAR(1.1, Doc().header.zoom, 1e-5);
    Wheel(MK_CONTROL, 120, c.x, c.y - 66);
    EXPECT_NEAR(1.09, Doc().header.zoom, 1e-5);
    // Inside the ring the wheel scrolls instead.
    Wheel(0, -120, c.x + 30, c.y);
    EXPECT_NEAR(1.09, Doc().header.zoom, 1e-5);
}

TEST_F(ViewKeys, WheelOnANodesRotationCircleTurnsIt)
{
    theApp.SysSwitches.DspRound = 1;
    const int node = AddNode(400, 300, 40, 20);
    Layout();
    Select({node}, {}, node);
    const int radius = Doc().objects[node].dialRadius;
    // Ten degrees on screen (clockwise, towards the user); the stored angle
    // runs counter-clockwise.
    const double turn = 6.283185307, ten = 0.1745329238474369, one = 0.01745329238474369;
    // The point lies on the circle right of the centre; the stored angle takes the negated screen
    // step wrapped into one turn, so a plain notch down gives turn - ten, and each small step
    // below adds one.
    Wheel(0, -120, 400 + radius, 300);
    EXPECT_NEAR(turn - ten, Doc().objects[node].rotation, 1e-6);
    Wheel(MK_CONTROL | MK_SHIFT, -120, 400 + radius, 300);
    EXPECT_NEAR(turn - ten + one, Doc().objects[node].rotation, 1e-6);
    Wheel(MK_CONTROL, 120, 400 + radius, 300);
    EXPECT_NEAR(turn - ten + 2 * one, Doc().objects[node].rotation, 1e-6);
    // With the circles hidden the same wheel scrolls.
    theApp.SysSwitches.DspRound = 0;
    // The rotation stays where the Ctrl notch left it.
    Wheel(0, -120, 400 + radius, 300);
    EXPECT_NEAR(turn - ten + 2 * one, Doc().objects[node].rotation, 1e-6);
}

TEST_F(ViewKeys, CtrlWheelOverANodeStepsTheFontSizeWithinItsRange)
{
    const int node = AddNode(400, 300, 60, 40);
    const int other = AddNode(700, 300, 60, 40);
    Layout();
    Select({node, other}, {}, node);
    Doc().objects[node].fontSize = 12;
    Doc().objects[other].fontSize = kMaxFontSize;
    // Only the node under the pointer is at 12; the other selected node already sits at
    // kMaxFontSize and stays there, while the change still makes one undo step.
    Wheel(MK_CONTROL, 120, 400, 300);
    EXPECT_EQ(13, Doc().objects[node].fontSize);
    EXPECT_EQ(kMaxFontSize, Doc().objects[other].fontSize);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    Wheel(MK_CONTROL, -120, 400, 300);
    EXPECT_EQ(12, Doc().objects[node].fontSize);
    // At the lower end nothing changes and no undo step is taken.
    Doc().objects[node].fontSize = kMinFontSize;
    Doc().objects[other].fontSize = kMinFontSize;
    // Called directly, without a wheel message; the undo count stays at the 2 left by the two
    // wheel steps.
    StepFontSize(View(), -1);
    EXPECT_EQ(kMinFontSize, Doc().objects[node].fontSize);
    EXPECT_EQ(2, UndoCount());
}

}   // namespace
