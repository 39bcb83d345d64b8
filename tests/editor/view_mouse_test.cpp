// The editing view driven by mouse messages in the real window: clicks that
// select, band selection, moves and resizes with their undo steps, and the
// in-place text editor's start and end.
#include <gtest/gtest.h>
#include <olectl.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "editor/view_mouse.h"
#include "editor/main_frame.h"
#include "props/properties_wnd.h"
#include "core/document_defaults.h"
#include "core/picture_helpers.h"
#include "core/undo.h"
#include "render/node_defaults.h"
#include "fw/message_loop.h"
#include "res/tessaly_ids.h"
#include "tests/common/real_mouse.h"
#include "tests/common/typed_input.h"
#include "tests/core/app_test_support.h"
#include "tests/editor/view_test_objects.h"
#include "editor/table_editing.h"
#include "editor/selection.h"
#include "editor/page_view.h"

namespace {

class ViewMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        SetNewDocumentHeader(Doc().header);
        theApp.InsertMode = 0;
        theApp.SysSwitches.PlayAnime = 0;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame));
        theApp.SetMainFrame(frame);
        window = frame->Handle();
        SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER | SWP_SHOWWINDOW);
        theApp.view->ResetForNewDocument();
        frame->OnDocumentReady(true);
        FwMessageLoop::Main().PumpPending();
        view = theApp.view;
        ASSERT_NE(nullptr, view);
        hwnd = view->Handle();
    }
    void TearDown() override
    {
        if (GetCapture())
            ReleaseCapture();
        if (IsWindow(window))
            DestroyWindow(window);
        FwMessageLoop::Main().PumpPending();
        theApp.SetMainFrame(nullptr);
        EXPECT_EQ(nullptr, theApp.view);
        Doc().FreeTexts();
        theApp.InsertMode = 0;
    }
    // A node of type `type` with the given centre and half sizes, laid out, unselected.
    int Node(int cx, int cy, int hw, int hh, int type = 2)
    {
        const int i = viewtest::Node(cx, cy, hw, hh, type);
        Layout();
        return i;
    }
    void Layout()
    {
        for (int i = 0; i < Doc().header.objectCount; ++i)
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
        view->Redraw();
    }
    void Send(UINT message, UINT keys, int x, int y)
    {
        SendMessage(hwnd, message, keys, MAKELPARAM(x, y));
    }
    void Click(int x, int y, UINT keys = 0)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, x, y);
        Send(WM_LBUTTONUP, keys, x, y);
    }
    void Drag(POINT from, POINT to, UINT keys = 0)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, from.x, from.y);
        Send(WM_MOUSEMOVE, MK_LBUTTON | keys, (from.x + to.x) / 2, (from.y + to.y) / 2);
        Send(WM_MOUSEMOVE, MK_LBUTTON | keys, to.x, to.y);
        Send(WM_LBUTTONUP, keys, to.x, to.y);
    }
    // The left button pressed (or released) with the pointer on the view's
    // client point, as real input the program's loop takes.
    void RealButton(POINT client, bool down)
    {
        POINT s = client;
        ClientToScreen(hwnd, &s);
        ASSERT_EQ(hwnd, WindowFromPoint(s)) << "the view is not under the pointer";
        ASSERT_TRUE(realmouse::Send(s, {(DWORD)(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)}));
    }
    bool Selected(int i) const { return Doc().objectRuntimes[i].selected != 0; }
    int Undos() const { return GetUndoStacks().undoCount; }

    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    CMainFrame* frame = nullptr;
    HWND window = nullptr;
    CM30715View* view = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(ViewMouse, ClicksSelectAddAndRemove)
{
    const int a = Node(250, 250, 40, 30), b = Node(400, 250, 40, 30);
    Click(250, 260);
    EXPECT_TRUE(Selected(a));
    EXPECT_EQ(a, Doc().header.mainSelection);
    // Ctrl adds without a drag.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 400, 260);
    EXPECT_EQ(ViewDrag::None, view->drag);
    Send(WM_LBUTTONUP, MK_CONTROL, 400, 260);
    EXPECT_TRUE(Selected(a));
    EXPECT_TRUE(Selected(b));
    EXPECT_EQ(b, Doc().header.mainSelection);
    // Ctrl on a selected object makes it the main selection and drags.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 250, 260);
    EXPECT_EQ(a, Doc().header.mainSelection);
    EXPECT_EQ(ViewDrag::NodeMove, view->drag);
    Send(WM_LBUTTONUP, MK_CONTROL, 250, 260);
    Click(400, 260, MK_CONTROL);
    EXPECT_EQ(b, Doc().header.mainSelection);
    // Shift removes; the first one still selected becomes the main selection.
    Click(400, 260, MK_SHIFT);
    EXPECT_FALSE(Selected(b));
    EXPECT_EQ(a, Doc().header.mainSelection);
    // Shift on an unselected object is a plain click.
    Click(400, 260, MK_SHIFT);
    EXPECT_TRUE(Selected(b));
    EXPECT_FALSE(Selected(a));
    EXPECT_EQ(b, Doc().header.mainSelection);
    // Empty slide area clears.
    Click(600, 450);
    EXPECT_FALSE(Selected(b));
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_EQ(0, Undos());
}

TEST_F(ViewMouse, BandSelectsWhatItEncloses)
{
    const int a = Node(250, 250, 40, 30), b = Node(450, 250, 40, 30);
    Drag(POINT{195, 200}, POINT{330, 300});
    EXPECT_TRUE(Selected(a));
    EXPECT_FALSE(Selected(b));
    EXPECT_EQ(a, Doc().header.mainSelection);
    // A band of 10 px selects nothing.
    Drag(POINT{600, 400}, POINT{610, 410});
    EXPECT_FALSE(Selected(a));
    EXPECT_EQ(-1, Doc().header.mainSelection);
    // Around both: the last one is the main selection.
    Drag(POINT{195, 200}, POINT{520, 300});
    EXPECT_TRUE(Selected(a));
    EXPECT_TRUE(Selected(b));
    EXPECT_EQ(b, Doc().header.mainSelection);
}

// A click, or a band of 10 px or less, inserts nothing, a table no more than
// a shape, and the insertion stays armed for a drag.
TEST_F(ViewMouse, ArmedInsertionKeepsASmallBand)
{
    for (int mode : {2, 31, 66, 69}) {
        SCOPED_TRACE(mode);
        theApp.InsertMode = mode;
        Click(600, 400);
        Drag(POINT{600, 400}, POINT{608, 405});
        Drag(POINT{600, 400}, POINT{590, 410});
        EXPECT_EQ(mode, theApp.InsertMode);
        EXPECT_EQ(0, view->bandActive);
        EXPECT_EQ(0, Doc().header.objectCount);
        EXPECT_EQ(0, Doc().header.tableCount);
    }
    theApp.InsertMode = 0;
}

TEST_F(ViewMouse, ArmedInsertionCreatesOnALargerBandAndDisarms)
{
    theApp.InsertMode = 2;
    Drag(POINT{611, 405}, POINT{500, 400});
    EXPECT_EQ(0, theApp.InsertMode);
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_EQ(1, Undos());
    const ObjectRecord& r = Doc().objects[0];
    EXPECT_EQ(kObjectKindNode, r.kind);
    EXPECT_NEAR(555, r.centreX, 1);
}

TEST(BandInsertion, CornersInSlidePoints)
{
    struct Case {
        int mode;
        POINT press, release;
        float zoom;
        int want[4];
    } cases[] = {
        {2, {300, 200}, {100, 50}, 1.0f, {100, 50, 300, 200}},    // normalised
        {3, {300, 200}, {100, 50}, 1.0f, {300, 200, 100, 50}},    // press first
        {12, {300, 200}, {100, 50}, 2.0f, {150, 100, 50, 25}},
        {15, {300, 200}, {100, 50}, 2.0f, {50, 25, 150, 100}},
        {66, {10, 90}, {90, 10}, 0.5f, {20, 20, 180, 180}},
    };
    for (const Case& c : cases) {
        int out[4];
        BandCorners(c.mode, c.press, c.release, c.zoom, out);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.want[k], out[k]) << c.mode << " corner value " << k;
    }
}

// (Away from the view's edges, where a drag scrolls the view.)
TEST_F(ViewMouse, DetachedTextFramesTakeTheBandAndMove)
{
    const int a = Node(300, 200, 40, 30);
    ObjectRecord& r = Doc().objects[a];
    viewtest::SetText(a, "abc", 1);
    r.textRect = RECT{500, 180, 600, 220};
    Layout();
    ASSERT_EQ(500, Doc().objectRuntimes[a].textPoints[0][0].x);
    // A band around the frame only.
    Drag(POINT{480, 170}, POINT{620, 235});
    EXPECT_TRUE(Selected(a));
    EXPECT_EQ(1, view->textFrameTargeted);
    EXPECT_EQ(a, Doc().header.mainSelection);
    // Dragging the frame moves the frame, not the node.
    Drag(POINT{550, 200}, POINT{580, 220});
    EXPECT_EQ(1, Undos());
    EXPECT_EQ(530, r.textRect.left);
    EXPECT_EQ(200, r.textRect.top);
    EXPECT_EQ(300, r.centreX);
    // A band around node and frame selects the node.
    Drag(POINT{200, 150}, POINT{650, 245});
    EXPECT_EQ(0, view->textFrameTargeted);
    EXPECT_TRUE(Selected(a));
}

TEST_F(ViewMouse, DragMovesTheSelectionInOneUndoStep)
{
    const int a = Node(250, 250, 40, 30), b = Node(450, 250, 40, 30);
    Click(250, 250);
    Click(450, 250, MK_CONTROL);
    ASSERT_TRUE(Selected(a) && Selected(b));
    const int before = Undos();
    Drag(POINT{452, 252}, POINT{492, 282});
    EXPECT_EQ(before + 1, Undos());
    EXPECT_EQ(290, Doc().objects[a].centreX);
    EXPECT_EQ(280, Doc().objects[a].centreY);
    EXPECT_EQ(490, Doc().objects[b].centreX);
    EXPECT_EQ(280, Doc().objects[b].centreY);
    // Under 2 px: no move, no snapshot.
    Drag(POINT{490, 280}, POINT{491, 281});
    EXPECT_EQ(before + 1, Undos());
    EXPECT_EQ(490, Doc().objects[b].centreX);
    // Undo walks back.
    UndoRedo(view, 1);
    EXPECT_EQ(250, Doc().objects[a].centreX);
    EXPECT_EQ(450, Doc().objects[b].centreX);
}

// Dragging a balloon's tail draws the tail's curve on the window while the
// button is down (the area under it kept), and the drop stores the tail in
// one undo step and takes the curve away.
TEST_F(ViewMouse, BalloonTailDragShowsItsCurveAndStoresTheTail)
{
    const int b = Node(300, 250, 80, 40, 28);
    Click(300, 250);
    ASSERT_TRUE(Selected(b));
    Layout();
    const POINT tip = Doc().objectRuntimes[b].outline[0][21];
    const int offset = Doc().objects[b].params[kShapeParamTailOffset];
    const int depth = Doc().objects[b].params[kShapeParamTailDepth];
    const int before = Undos();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, tip.x, tip.y);
    Send(WM_MOUSEMOVE, MK_LBUTTON, tip.x + 40, tip.y + 50);
    EXPECT_FALSE(IsRectEmpty(&view->feedbackRect));
    EXPECT_EQ(before, Undos());
    Send(WM_LBUTTONUP, 0, tip.x + 40, tip.y + 50);
    EXPECT_TRUE(IsRectEmpty(&view->feedbackRect));
    EXPECT_EQ(before + 1, Undos());
    EXPECT_TRUE(Doc().objects[b].params[kShapeParamTailOffset] != offset ||
                Doc().objects[b].params[kShapeParamTailDepth] != depth);
}

TEST_F(ViewMouse, ALockedNodeSelectsButDoesNotMove)
{
    const int a = Node(250, 250, 40, 30);
    Doc().objects[a].locked = 1;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 250, 250);
    EXPECT_TRUE(Selected(a));
    EXPECT_EQ(ViewDrag::None, view->drag);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 300, 300);
    Send(WM_LBUTTONUP, 0, 300, 300);
    EXPECT_EQ(250, Doc().objects[a].centreX);
    EXPECT_EQ(0, Undos());
}

TEST_F(ViewMouse, ResizeFromEachHandle)
{
    // Handle, drag delta, expected centre and half sizes (a node of 200 x 120
    // around (300, 250)); the handle points may lie a pixel inside the box.
    struct Case {
        int handle, dx, dy;
        int cx, cy, hw, hh;
    } cases[] = {
        {0, -20, -10, 290, 245, 110, 65}, {1, 20, -10, 310, 245, 110, 65}, {2, 20, 10, 310, 255, 110, 65},
        {3, -20, 10, 290, 255, 110, 65},  {4, 0, -10, 300, 245, 100, 65},  {5, 20, 0, 310, 250, 110, 60},
        {6, 0, 10, 300, 255, 100, 65},    {7, -20, 0, 290, 250, 110, 60},
    };
    // An ellipse: no adjustment handle lies on its corners.
    const int a = Node(300, 250, 100, 60, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        ObjectRecord& r = Doc().objects[a];
        r.centreX = 300;
        r.centreY = 250;
        r.halfWidth = 100;
        r.halfHeight = 60;
        Layout();
        Click(300, 250);
        ASSERT_EQ(a, Doc().header.mainSelection);
        const POINT h = Doc().objectRuntimes[a].controlPoints[0][c.handle];
        const int before = Undos();
        Drag(h, POINT{h.x + c.dx, h.y + c.dy});
        EXPECT_EQ(before + 1, Undos());
        EXPECT_NEAR(c.cx, r.centreX, 1);
        EXPECT_NEAR(c.cy, r.centreY, 1);
        EXPECT_NEAR(c.hw, r.halfWidth, 1);
        EXPECT_NEAR(c.hh, r.halfHeight, 1);
    }
}

// The property pane shows the size a resize drag left, without a new click.
TEST_F(ViewMouse, ThePaneFollowsAResizeDrag)
{
    CPropertiesWnd* pane = PropertyPane();
    ASSERT_NE(nullptr, pane);
    auto shown = [&](const char* label) {
        FwPropItem* item = pane->Grid().FindItem("オブジェクト", label);
        return item ? item->Value().ToText() : std::string("(none)");
    };
    const int a = Node(300, 250, 100, 60, 3);
    Click(300, 250);
    ASSERT_EQ(a, Doc().header.mainSelection);
    EXPECT_EQ("200", shown("幅"));
    EXPECT_EQ("120", shown("高さ"));
    const POINT corner = Doc().objectRuntimes[a].controlPoints[0][2];
    Drag(corner, POINT{corner.x + 40, corner.y + 20});
    ASSERT_NEAR(240, 2 * Doc().objects[a].halfWidth, 2);
    EXPECT_EQ(std::to_string(2 * Doc().objects[a].halfWidth), shown("幅"));
    EXPECT_EQ(std::to_string(2 * Doc().objects[a].halfHeight), shown("高さ"));
}

TEST_F(ViewMouse, ResizeUnderFourPixelsAndPastTheOppositeCorner)
{
    const int a = Node(300, 250, 100, 60);
    Click(300, 250);
    const POINT h = Doc().objectRuntimes[a].controlPoints[0][2];
    Drag(h, POINT{h.x + 3, h.y + 3});
    EXPECT_EQ(0, Undos());
    EXPECT_EQ(100, Doc().objects[a].halfWidth);
    // Far beyond the fixed corner: the node keeps 10 view pixels.
    Layout();
    const POINT h2 = Doc().objectRuntimes[a].controlPoints[0][2];
    Drag(h2, POINT{150, 150});
    EXPECT_EQ(1, Undos());
    EXPECT_EQ(5, Doc().objects[a].halfWidth);
    EXPECT_EQ(5, Doc().objects[a].halfHeight);
}

// A picture of `width` x `height` whose pixel (x, y) has the colour colour(x, y).
template <typename F>
IPicture* MakePicture(int width, int height, F colour)
{
    uint32_t* bits = nullptr;
    HBITMAP dib = MakeDib32(width, height, &bits);
    if (!dib)
        return nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            bits[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = dib;
    IPicture* picture = nullptr;
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(&picture));
    return picture;
}

TEST_F(ViewMouse, ColourPickSetsTheTransparentColour)
{
    IPicture* red = MakePicture(100, 60, [](int, int) { return RGB(255, 0, 0); });
    ASSERT_NE(nullptr, red);
    const int a = Node(400, 200, 50, 30, kNodeTypePicture);
    Doc().objects[a].picture = red;
    Doc().objects[a].transparentColour = -1;
    Layout();
    Click(400, 200);
    ASSERT_EQ(a, Doc().header.mainSelection);
    view->pickColourMode = 1;
    Click(400, 200);
    EXPECT_EQ(0, view->pickColourMode);
    EXPECT_EQ(static_cast<int32_t>(RGB(255, 0, 0)), Doc().objects[a].transparentColour);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ViewMouse, ColourPickAsksBeforeABigColourfulPicture)
{
    IPicture* many = MakePicture(400, 400, [](int x, int y) { return RGB(x % 256, y % 256, (x + y) % 256); });
    ASSERT_NE(nullptr, many);
    const int a = Node(300, 200, 100, 100, kNodeTypePicture);
    Doc().objects[a].picture = many;
    Doc().objects[a].transparentColour = -1;
    Layout();
    Click(300, 200);
    view->pickColourMode = 1;
    Click(300, 200);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_NE(std::string::npos, messages.Messages()[0].text.find("256色にしてできるだけサイズを小さくする"));
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), messages.Messages()[0].flags & MB_TYPEMASK);
    // An answer other than No or Cancel snaps the colour to one of the picture's.
    EXPECT_NE(-1, Doc().objects[a].transparentColour);
}

// A picture node of 200 x 100 pixels keeps its proportions at a corner
// drag, not with Ctrl held, nor at an edge handle.
TEST_F(ViewMouse, PictureCornersKeepTheirProportions)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 100);
    ReleaseDC(nullptr, screen);
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    ASSERT_EQ(S_OK, OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, reinterpret_cast<void**>(&picture)));
    int pw = 0, ph = 0;
    GetPictureSize(picture, hwnd, &pw, &ph);
    ASSERT_EQ(200, pw);
    ASSERT_EQ(100, ph);
    const int a = Node(400, 300, 100, 50, kNodeTypePicture);
    Doc().objects[a].picture = picture;
    struct Case {
        int handle;
        UINT keys;
        bool kept;
    } cases[] = {{2, 0, true}, {2, MK_CONTROL, false}, {5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle * 10 + (c.keys ? 1 : 0));
        ObjectRecord& r = Doc().objects[a];
        r.centreX = 400;
        r.centreY = 300;
        r.halfWidth = 100;
        r.halfHeight = 50;
        Layout();
        Click(400, 300);
        const POINT h = Doc().objectRuntimes[a].controlPoints[0][c.handle];
        Drag(h, POINT{h.x + 100, h.y + 10}, c.keys);
        if (c.kept) {
            EXPECT_NEAR(2.0, static_cast<double>(r.halfWidth) / r.halfHeight, 0.05);
            EXPECT_NEAR(55, r.halfHeight, 1);
        } else {
            EXPECT_NEAR(150, r.halfWidth, 1);
            EXPECT_GT(std::abs(2.0 - static_cast<double>(r.halfWidth) / r.halfHeight), 0.3);
        }
    }
}

TEST_F(ViewMouse, InPlaceEditStartsAndEnds)
{
    const int a = Node(300, 250, 100, 60);
    ObjectRecord& r = Doc().objects[a];
    const RECT frameBefore = r.textRect;
    const std::string textBefore = r.text ? static_cast<const char*>(r.text) : "";
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 300, 250);
    Send(WM_LBUTTONUP, 0, 300, 250);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 300, 250);
    Send(WM_LBUTTONUP, 0, 300, 250);
    ASSERT_EQ(a, view->editingIndex);
    HWND editor = GetDlgItem(hwnd, kInPlaceEditId);
    ASSERT_NE(nullptr, editor);
    // Ending without a change takes no step and leaves the frame as it was.
    Click(700, 500);
    EXPECT_EQ(-1, view->editingIndex);
    EXPECT_EQ(nullptr, GetDlgItem(hwnd, kInPlaceEditId));
    EXPECT_EQ(0, Undos());
    EXPECT_TRUE(EqualRect(&frameBefore, &r.textRect));
    // Twice more: the frame still does not grow.
    for (int k = 0; k < 2; ++k) {
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 300, 250);
        Send(WM_LBUTTONUP, 0, 300, 250);
        Click(700, 500);
    }
    EXPECT_TRUE(EqualRect(&frameBefore, &r.textRect));
    // A change is stored with "\n" and is one undo step.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 300, 250);
    Send(WM_LBUTTONUP, 0, 300, 250);
    editor = GetDlgItem(hwnd, kInPlaceEditId);
    ASSERT_NE(nullptr, editor);
    SetWindowTextA(editor, "一行目\r\n二行目");
    Click(700, 500);
    ASSERT_TRUE(r.text);
    EXPECT_STREQ("一行目\n二行目", r.text);
    EXPECT_EQ(1, Undos());
    UndoRedo(view, 1);
    EXPECT_EQ(textBefore, Doc().objects[a].text ? static_cast<const char*>(Doc().objects[a].text) : "");
}

TEST_F(ViewMouse, EditorShowsStoredLineBreaksAsTwoLines)
{
    const int a = Node(300, 250, 100, 60);
    ObjectRecord& r = Doc().objects[a];
    viewtest::SetText(a, "ab\ncd", 0);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 300, 250);
    Send(WM_LBUTTONUP, 0, 300, 250);
    HWND editor = GetDlgItem(hwnd, kInPlaceEditId);
    ASSERT_NE(nullptr, editor);
    char text[32] = {};
    GetWindowTextA(editor, text, sizeof(text));
    EXPECT_STREQ("ab\r\ncd", text);
    EXPECT_EQ(2, SendMessageA(editor, EM_GETLINECOUNT, 0, 0));
    Click(700, 500);
    EXPECT_STREQ("ab\ncd", r.text);
    EXPECT_EQ(0, Undos());
}

TEST_F(ViewMouse, ACellEditsInTheCellsFont)
{
    ASSERT_EQ(1, tableedit::CreateTable(theApp.tableSub, hwnd, 300, 150, 500, 250));
    const int t = Doc().header.tableCount - 1;
    TableCell& cell = Doc().tables[t].cells[0][0];
    cell.fontSize = 20;
    cell.fontBold = 1;
    Layout();
    Doc().tableRuntimes[t].selected = 1;
    Doc().header.mainSelection = kTableSelectionBase + t;
    Layout();
    // A click into the middle of a cell of the selected table edits it at once.
    const TableRuntime& run = Doc().tableRuntimes[t];
    const int x = (run.columnX[0] + run.columnX[1]) / 2, y = (run.rowY[0] + run.rowY[1]) / 2;
    Click(x, y);
    ASSERT_EQ(kTableSelectionBase + t, view->editingIndex);
    ASSERT_NE(nullptr, view->cellEditor);
    LOGFONTA lf = {};
    ASSERT_TRUE(GetObjectA(view->cellEditor->editFont, sizeof(lf), &lf));
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(EditFontHeight(20, 1.0f, GetDeviceCaps(dc, LOGPIXELSY)), lf.lfHeight);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(0, lf.lfItalic);
    // A press outside ends it.
    Click(700, 380);
    EXPECT_EQ(-1, view->editingIndex);
    EXPECT_EQ(nullptr, view->cellEditor);
    EXPECT_EQ(nullptr, GetDlgItem(hwnd, kInPlaceEditId));
}

// Escape leaves a cell editor open; the strip's change of slide ends it, and
// the next click on a shape of that slide selects the shape and gives the
// view the keys (copies then copy the shape, not the slide).
TEST_F(ViewMouse, AfterACellEditAndASlideChangeAClickSelectsTheShape)
{
    ASSERT_EQ(1, tableedit::CreateTable(theApp.tableSub, hwnd, 300, 150, 500, 250));
    const int t = Doc().header.tableCount - 1;
    Doc().header.slideCount = 2;
    const int a = Node(300, 400, 80, 50);
    Doc().objects[a].slideIndex = 1;
    Layout();
    const TableRuntime& run = Doc().tableRuntimes[t];
    Click((run.columnX[0] + run.columnX[1]) / 2, (run.rowY[0] + run.rowY[1]) / 2);
    ASSERT_EQ(kTableSelectionBase + t, view->editingIndex);
    CancelModes(view);   // Escape
    ASSERT_NE(nullptr, theApp.pageView);
    SetFocus(theApp.pageView->Handle());
    Doc().header.currentSlide = 1;
    theApp.pageView->ShowCurrentSlide();
    EXPECT_EQ(-1, view->editingIndex);
    EXPECT_EQ(nullptr, view->cellEditor);
    Layout();
    Click(300, 400);
    EXPECT_TRUE(Selected(a));
    EXPECT_EQ(a, Doc().header.mainSelection);
    EXPECT_EQ(hwnd, GetFocus());
    // A click on nothing takes the keys from the strip too.
    SetFocus(theApp.pageView->Handle());
    Click(700, 600);
    EXPECT_EQ(hwnd, GetFocus());
}

// A press in the view while a text or a cell is edited in place, with the
// keys gone to the slide strip meanwhile, takes them back for the view: on a
// handle of the editing frame, in a cell of the table, or with an insertion
// armed. Delete or a copy then acts in the view, not on the strip's slide.
TEST_F(ViewMouse, APressWhileEditingTakesTheKeysFromTheStrip)
{
    ASSERT_NE(nullptr, theApp.pageView);
    const HWND strip = theApp.pageView->Handle();
    const int a = Node(250, 250, 100, 60);
    ASSERT_EQ(1, tableedit::CreateTable(theApp.tableSub, hwnd, 450, 450, 650, 550));
    const int t = Doc().header.tableCount - 1;
    Layout();
    const TableRuntime& run = Doc().tableRuntimes[t];
    const POINT cell0 = {(run.columnX[0] + run.columnX[1]) / 2, (run.rowY[0] + run.rowY[1]) / 2};
    const POINT cell1 = {(run.columnX[1] + run.columnX[2]) / 2, (run.rowY[0] + run.rowY[1]) / 2};
    const auto editText = [&] {
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 250, 250);
        Send(WM_LBUTTONUP, 0, 250, 250);
        return view->editingIndex == a;
    };
    const auto editCell = [&] {
        ClearSelection(view);
        Doc().tableRuntimes[t].selected = 1;
        Doc().header.mainSelection = kTableSelectionBase + t;
        Layout();
        Click(cell0.x, cell0.y);
        return view->editingIndex == kTableSelectionBase + t;
    };
    struct Case {
        const char* what;
        std::function<POINT()> prepare;   // starts the editing; the point pressed
        int editing;                      // what the view edits after the press
        bool frameDrag = false;           // the press starts the editing frame's resize
    };
    const Case cases[] = {
        {"a handle of the editing frame",
         [&] {
             if (!editText())
                 return POINT{-1, -1};
             const RECT f = view->editFrameRect;
             return POINT{f.right + 2, (f.top + f.bottom) / 2};
         },
         a, true},
        {"another cell of the table whose cell is edited",
         [&] { return editCell() ? cell1 : POINT{-1, -1}; }, -1},
        {"an armed insertion",
         [&] {
             if (!editText())
                 return POINT{-1, -1};
             theApp.InsertMode = 2;
             return POINT{700, 300};
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT p = c.prepare();
        ASSERT_GE(p.x, 0);
        SetFocus(strip);
        ASSERT_EQ(strip, GetFocus());
        Send(WM_LBUTTONDOWN, MK_LBUTTON, p.x, p.y);
        EXPECT_EQ(c.editing, view->editingIndex);
        EXPECT_EQ(c.frameDrag, view->editFrameDragging != 0);
        const HWND focus = GetFocus();
        EXPECT_TRUE(focus == hwnd || (focus && IsChild(hwnd, focus))) << focus;
        Send(WM_LBUTTONUP, 0, p.x, p.y);
        theApp.InsertMode = 0;
        Click(700, 650);   // ends what is still edited
        ASSERT_EQ(-1, view->editingIndex);
    }
    EXPECT_EQ(1, Doc().header.objectCount);   // the press while armed inserted nothing
}

// A real press of the mouse in the view, through the program's own loop,
// leaves the keys with the view: one that ends the text edited in place
// while that editor has them, and one with an insertion armed and nothing
// edited while the slide strip has them.
TEST_F(ViewMouse, ARealPressLeavesTheKeysWithTheView)
{
    ASSERT_NE(nullptr, theApp.pageView);
    const HWND strip = theApp.pageView->Handle();
    SetForegroundWindow(window);
    const int a = Node(250, 250, 100, 60);
    const struct {
        const char* what;
        std::function<bool()> prepare;   // what is edited, and who has the keys
        POINT at;                        // where the press goes
        std::function<bool()> taken;     // the view has handled the press
    } cases[] = {
        {"an edit in place ended while its editor has the keys",
         [&] {
             Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 250, 250);
             Send(WM_LBUTTONUP, 0, 250, 250);
             if (view->editingIndex != a || !view->inPlaceEditor)
                 return false;
             SetFocus(view->inPlaceEditor->Handle());
             return GetFocus() == view->inPlaceEditor->Handle();
         },
         {480, 80}, [&] { return view->editingIndex == -1; }},
        {"an insertion armed, nothing edited, the strip with the keys",
         [&] {
             theApp.InsertMode = 2;
             SetFocus(strip);
             return view->editingIndex == -1 && GetFocus() == strip;
         },
         {450, 320}, [&] { return view->bandActive != 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.prepare());
        ASSERT_NO_FATAL_FAILURE(RealButton(c.at, true));
        EXPECT_TRUE(typed::PumpUntil(c.taken));
        EXPECT_EQ(hwnd, GetFocus());
        RealButton(c.at, false);
        typed::PumpUntil([] { return !(GetKeyState(VK_LBUTTON) & 0x8000); });
        theApp.InsertMode = 0;
    }
    EXPECT_EQ(1, Doc().header.objectCount);   // the press while armed inserted nothing
}

TEST_F(ViewMouse, MediaPicturesOpenNoEditor)
{
    const int a = Node(300, 250, 100, 60, kNodeTypePicture);
    Doc().objects[a].params[kParamMediaKind] = kMediaVideo;
    Layout();
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 300, 250);
    Send(WM_LBUTTONUP, 0, 300, 250);
    EXPECT_EQ(-1, view->editingIndex);
    EXPECT_EQ(nullptr, GetDlgItem(hwnd, kInPlaceEditId));
}

TEST_F(ViewMouse, EditorFrameHandleResizesTheTextFrame)
{
    const int a = Node(300, 250, 100, 60);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 300, 250);
    Send(WM_LBUTTONUP, 0, 300, 250);
    ASSERT_EQ(a, view->editingIndex);
    const RECT f = view->editFrameRect;
    // The right handle (5) of the frame grown by 2 px.
    const POINT h = {f.right + 2, (f.top + f.bottom) / 2};
    Drag(h, POINT{h.x + 40, h.y});
    EXPECT_EQ(0, view->editFrameDragging);
    EXPECT_EQ(f.right + 42, view->editFrameRect.right);
    Click(700, 500);
    EXPECT_EQ(1, Undos());
    EXPECT_EQ(f.right + 42, Doc().objects[a].textRect.right);
}

}   // namespace
