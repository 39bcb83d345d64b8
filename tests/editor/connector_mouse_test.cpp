// Connector drags driven by mouse messages in the running window: an end
// pulled onto a node attaches there, a body dragged far from its anchor
// comes loose, the pattern mark follows the pointer, a handle under the
// pointer shows its cursor.
#include <gtest/gtest.h>
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/view_feedback.h"
#include "tests/editor/editing_fixture.h"

namespace {

class ConnectorMouse : public EditingWindow {
protected:
    void Send(UINT message, UINT keys, POINT p)
    {
        SendMessage(View()->Handle(), message, keys, MAKELPARAM(p.x, p.y));
    }
    void Drag(POINT from, POINT to)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
        Send(WM_MOUSEMOVE, MK_LBUTTON, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Send(WM_MOUSEMOVE, MK_LBUTTON, to);
        Send(WM_LBUTTONUP, 0, to);
    }
};

TEST_F(ConnectorMouse, AnEndDraggedOntoANodeCentreAttachesThere)
{
    // Well inside the view beside the property pane and above the slide strip:
    // a drag past the view's edge scrolls it.
    const int node = AddNode(450, 160, 40, 30);
    const int arc = AddConnector(100, 100, 300, 100);
    Layout();
    const int undo = UndoCount();
    Drag(POINT{300, 100}, POINT{451, 161});
    const ObjectRecord& r = Doc().objects[arc];
    EXPECT_EQ(Doc().objects[node].objectNumber, r.toObject);
    EXPECT_EQ(kConnectCentre, r.toPoint);
    EXPECT_EQ(450, r.toX);
    EXPECT_EQ(160, r.toY);
    EXPECT_EQ(100, r.fromX);
    EXPECT_EQ(undo + 1, UndoCount());
    EXPECT_EQ(-1, View()->attachCandidate[1]);
}

TEST_F(ConnectorMouse, ABodyDraggedFarFromItsAnchorComesLoose)
{
    struct Case {
        int dx;
        bool loose;
    };
    for (const Case& c : {Case{60, false}, Case{150, true}}) {
        SCOPED_TRACE(c.dx);
        ClearAll();
        Doc().FreeTexts();
        Doc().header.objectCount = 0;
        const int node = AddNode(100, 300, 30, 30);
        const int arc = AddConnector(100, 300, 400, 300);
        ObjectRecord& r = Doc().objects[arc];
        r.fromObject = Doc().objects[node].objectNumber;
        r.fromPoint = kConnectCentre;
        Layout();
        Drag(POINT{250, 300}, POINT{250 + c.dx, 300});
        EXPECT_EQ(400 + c.dx, r.toX);
        if (c.loose) {
            EXPECT_EQ(kNoObject, r.fromObject);
            EXPECT_EQ(100 + c.dx, r.fromX);
        } else {
            EXPECT_EQ(Doc().objects[node].objectNumber, r.fromObject);
            EXPECT_EQ(100, r.fromX);
        }
    }
}

TEST_F(ConnectorMouse, ASelectedConnectorsBodyAwayFromItsHandlesTakesNoResizeCursor)
{
    ClearAll();
    Doc().FreeTexts();
    Doc().header.objectCount = 0;
    const int arc = AddConnector(100, 100, 300, 100);
    Select({arc}, {}, arc);
    Layout();
    Send(WM_MOUSEMOVE, 0, POINT{200, 100});
    for (int c = 0; c < 8; ++c)
        EXPECT_NE(View()->ViewCursor(kCursorResize0 + c), GetCursor()) << c;
    EXPECT_EQ(View()->Handle(), GetCapture());
    Send(WM_MOUSEMOVE, 0, POINT{600, 500});
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), GetCursor());
    ReleaseCapture();
}

// The view loads its cursors when first wanted: in a new window, the pointer
// over a selected shape's corner, body and rotation mark shows the cursor
// drawn for each, not the arrow or none.
TEST_F(ConnectorMouse, TheHandleUnderThePointerTakesTheViewsOwnCursor)
{
    ClearAll();
    Doc().FreeTexts();
    Doc().header.objectCount = 0;
    const int node = AddNode(300, 200, 80, 60);
    Select({node}, {}, node);
    Layout();
    const struct {
        POINT at;
        UINT resource;
        const char* what;
    } cases[] = {
        {{220, 140}, 331, "the top left corner"},
        {{300, 170}, 138, "the body"},
        {{260, 170}, 329, "the rotation mark"},
        {{220, 140}, 331, "the corner again"},
    };
    for (const auto& c : cases) {
        Send(WM_MOUSEMOVE, 0, c.at);
        const HCURSOR drawn = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.resource));
        ASSERT_NE(nullptr, drawn) << c.what;
        EXPECT_EQ(drawn, GetCursor()) << c.what;
    }
    ReleaseCapture();
}

}  // namespace
