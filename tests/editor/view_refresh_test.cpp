// The property pane and the status bar of the running main window follow
// the document through the view's and the strip's messages: the pane lets
// go of an object that Esc or the end of in-place typing deselected, and the
// status bar's counts and slide number follow undo, redo and a slide dragged
// in the strip.
#include <gtest/gtest.h>
#include <string>
#include "core/app_helpers.h"
#include "editor/app.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/object_clipboard.h"
#include "editor/page_view.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/message_loop.h"
#include "fw/status_pane.h"
#include "props/properties_wnd.h"
#include "res/editor_ids.h"
#include "res/strip_ids.h"
#include "tests/common/test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

const UINT kCopy = 32792, kPaste = 32786;

class ViewRefresh : public EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        pane = PropertyPane();
        ASSERT_NE(nullptr, pane);
        ASSERT_NE(nullptr, theApp.pageView);
    }
    void TearDown() override
    {
        ReleaseHeldObjects(View()->clipboard);
        EditingWindow::TearDown();
    }
    void Send(UINT message, UINT keys, int x, int y)
    {
        SendMessage(View()->Handle(), message, keys, MAKELPARAM(x, y));
    }
    void Click(int x, int y)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Send(WM_LBUTTONUP, 0, x, y);
    }
    void ViewCommand(UINT id) { SendMessage(View()->Handle(), WM_COMMAND, id, 0); }
    void FrameCommand(UINT id) { SendMessage(window, WM_COMMAND, id, 0); }
    std::string Status(int pane) const
    {
        FwStatusPane* p = theApp.StatusPanes[pane];
        return p ? p->GetText() : "(no pane)";
    }
    CPropertiesWnd* pane = nullptr;
};

TEST_F(ViewRefresh, ThePaneLetsGoOfWhatEscOrTheEndOfTypingDeselected)
{
    const int a = AddNode(200, 150, 80, 50);
    Layout();
    // Esc.
    Click(200, 150);
    ASSERT_EQ(a, Doc().header.mainSelection);
    ASSERT_EQ(kPaneNode, pane->Page());
    FrameCommand(ID_CANCEL_MODES);
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_EQ(kPaneEmpty, pane->Page());
    EXPECT_EQ(kShownNothing, pane->shownIndex);
    // Typing in place, then a click beside the object.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 200, 150);
    Send(WM_LBUTTONUP, 0, 200, 150);
    ASSERT_EQ(a, View()->editingIndex);
    ASSERT_EQ(kPaneNode, pane->Page());
    HWND editor = GetDlgItem(View()->Handle(), kInPlaceEditId);
    ASSERT_NE(nullptr, editor);
    SetWindowTextA(editor, "typed");
    Click(480, 280);
    EXPECT_EQ(-1, View()->editingIndex);
    EXPECT_STREQ("typed", Doc().objects[a].text);
    EXPECT_EQ(-1, Doc().header.mainSelection);
    EXPECT_EQ(kPaneEmpty, pane->Page());
    EXPECT_EQ(kShownNothing, pane->shownIndex);
}

// A document put in place, new or opened, has nothing selected: the pane
// lets go of the object it showed of the document before, hidden or not,
// and an edit there can change no object of the new one.
TEST_F(ViewRefresh, ThePaneLetsGoOfTheDocumentBefore)
{
    const std::string folder = testsupport::MakeTempFolder("viewrefresh");
    const std::string path = folder + "\\two.tly";
    AddNode(200, 150, 80, 50);
    const int b = AddNode(600, 400, 60, 40);
    Layout();
    ASSERT_TRUE(frame->GetDocument()->DoSave(path));
    struct Case {
        const char* what;
        const char* open;   // null: a new document
        bool paneHidden;
    };
    const Case cases[] = {
        {"a new document", nullptr, false},
        {"an opened document", path.c_str(), false},
        {"an opened document, the pane hidden", path.c_str(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(600, 400);
        ASSERT_EQ(kPaneNode, pane->Page());
        ASSERT_EQ(b, pane->shownIndex);
        if (c.paneHidden)
            pane->Dock()->Show(false);
        SetModified(false);
        ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(c.open));
        FwMessageLoop::Main().PumpPending();
        EXPECT_EQ(-1, Doc().header.mainSelection);
        EXPECT_EQ(kPaneEmpty, pane->Page());
        EXPECT_EQ(kShownNothing, pane->shownIndex);
        EXPECT_EQ(c.paneHidden, !pane->Dock()->IsShown());
        pane->Dock()->Show(true);
        if (!c.open) {   // the second node again for the next case
            ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(path.c_str()));
            FwMessageLoop::Main().PumpPending();
        }
    }
    SetModified(false);
    testsupport::RemoveTree(folder);
}

TEST_F(ViewRefresh, TheStatusBarFollowsUndoRedoAndADraggedSlide)
{
    DocumentHeader& h = Doc().header;
    auto* main = dynamic_cast<CMainFrame*>(frame);
    ASSERT_NE(nullptr, main);
    main->Splitter()->SetTopHeight(480);
    main->Splitter()->RecalcLayout();
    h.slideCount = 3;
    CPageView* strip = theApp.pageView;
    strip->LayoutThumbnails();
    FwMessageLoop::Main().PumpPending();
    AddNode(200, 150, 80, 50);
    Layout();
    UpdateStatusBar(0);
    ASSERT_EQ("1", Status(kPaneTotal));
    ASSERT_EQ("1/3頁 1", Status(kPaneOnSlide));

    // A paste, its undo and its redo.
    Click(200, 150);
    ViewCommand(kCopy);
    ViewCommand(kPaste);
    ASSERT_EQ(2, h.objectCount);
    EXPECT_EQ("2", Status(kPaneTotal));
    FrameCommand(ID_UNDO);
    ASSERT_EQ(1, h.objectCount);
    EXPECT_EQ("1", Status(kPaneTotal));
    EXPECT_EQ("1/3頁 1", Status(kPaneOnSlide));
    FrameCommand(ID_REDO);
    ASSERT_EQ(2, h.objectCount);
    EXPECT_EQ("2", Status(kPaneTotal));
    EXPECT_EQ("1/3頁 2", Status(kPaneOnSlide));

    // A slide added at the end, and undone.
    SendMessage(strip->Handle(), WM_COMMAND, ID_STRIP_ADD_END, 0);
    ASSERT_EQ(4, h.slideCount);
    FrameCommand(ID_UNDO);
    ASSERT_EQ(3, h.slideCount);
    EXPECT_EQ(std::to_string(h.currentSlide + 1) + "/3頁 " + (h.currentSlide == 0 ? "2" : "0"),
              Status(kPaneOnSlide));

    // Slide 1 dragged into the gap after slide 3 becomes slide 3.
    h.currentSlide = 0;
    strip->ShowCurrentSlide();
    ASSERT_EQ("1/3頁 2", Status(kPaneOnSlide));
    const POINT s = strip->GetScrollPosition();
    const RECT& first = strip->thumbRects[0];
    const POINT from = {(first.left + first.right) / 2 - s.x, (first.top + first.bottom) / 2 - s.y};
    const POINT to = {strip->thumbRects[2].right + 2 - s.x, from.y};
    SendMessage(strip->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessage(strip->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessage(strip->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    ASSERT_EQ(2, h.currentSlide);
    EXPECT_EQ("3/3頁 2", Status(kPaneOnSlide));
}

}  // namespace
