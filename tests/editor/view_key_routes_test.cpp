// Keys typed into the editor's window reach the command they stand for: a
// command the editing view or the slide strip translates but does not handle
// itself goes on to the document, the frame and the application.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/page_view.h"
#include "core/undo.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/message_loop.h"
#include "res/strip_ids.h"
#include "res/tessaly_ids.h"
#include "tests/common/test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

class ViewKeyRoutes : public EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        folder = testsupport::MakeTempFolder("keyroutes");
        path = folder + "\\deck.tly";
        savedSlideCopy = theApp.slideClipboardPath;
        theApp.slideClipboardPath = folder + "\\Copy.tmp";
    }
    void TearDown() override
    {
        SetModified(false);
        EditingWindow::TearDown();
        theApp.slideClipboardPath = savedSlideCopy;
        testsupport::RemoveTree(folder);
    }
    FwDocument* Document() const { return frame->GetDocument(); }
    // Gives the messages of the queue their way through the program's own
    // loop (the windows' and the loop's filters first) until `done` holds or
    // a minute has gone by, which only a fault takes: typed keys and the
    // save they start may take seconds on a busy machine.
    template <typename Done>
    void PumpUntil(Done done)
    {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < 60000) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                Sleep(10);
                continue;
            }
            if (!theApp.PreTranslateMessage(msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    static bool FileExists(const std::string& p) { return GetFileAttributesA(p.c_str()) != INVALID_FILE_ATTRIBUTES; }
    std::string folder, path, savedSlideCopy;
};

INPUT Key(WORD key, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// Ctrl+S typed on the keyboard while the editing view has the focus saves
// the edited document under its name.
TEST_F(ViewKeyRoutes, CtrlSTypedIntoTheViewSavesTheEditedDocument)
{
    AddNode(300, 300, 80, 40);
    ASSERT_TRUE(Document()->DoSave(path));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    AddNode(600, 300, 80, 40);   // an edit after the save
    SetModified(true);
    SetForegroundWindow(window);
    SetFocus(View()->Handle());
    FwMessageLoop::Main().PumpPending();
    ASSERT_EQ(View()->Handle(), GetFocus());

    INPUT keys[] = {Key(VK_CONTROL, false), Key('S', false), Key('S', true), Key(VK_CONTROL, true)};
    ASSERT_EQ(4u, SendInput(4, keys, sizeof(INPUT)));
    // Until Ctrl is up again too: taken after the test, its release would
    // leave Ctrl held for whatever the program does next.
    PumpUntil([this] { return FileExists(path) && !Modified() && !(GetKeyState(VK_CONTROL) & 0x8000); });
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(path, Document()->GetPathName());
    EXPECT_TRUE(messages.Messages().empty());
}

// Every key of the view's, the frame's and the strip's accelerator tables,
// given as the command its table makes of it to the window that table sends
// it to, is taken by a handler on that window's way.
TEST_F(ViewKeyRoutes, EveryAcceleratorReachesAHandler)
{
    ASSERT_NE(nullptr, theApp.pageView);
    ASSERT_TRUE(Document()->DoSave(path));   // Ctrl+S saves under the name without asking
    struct Table {
        const char* name;
        UINT resource;
        HWND target;
    } tables[] = {
        {"view", kIdrViewAccel, View()->Handle()},
        {"frame", kIdrFrameAccel, window},
        {"strip", kIdrStripAccel, theApp.pageView->Handle()},
    };
    for (const Table& t : tables) {
        HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(t.resource));
        ASSERT_NE(nullptr, keys) << t.name;
        ACCEL entries[64];
        const int n = CopyAcceleratorTableA(keys, entries, 64);
        ASSERT_GT(n, 0) << t.name;
        for (int i = 0; i < n; ++i) {
            const UINT id = entries[i].cmd;
            SCOPED_TRACE(std::string(t.name) + " key " + std::to_string(entries[i].key) + " command " +
                         std::to_string(id));
            // Something to undo and to redo; a slide in the middle of
            // three, a shape with a text, a connector and a table on it, the
            // shape selected; a slide copied.
            TakeUndoSnapshot();
            TakeUndoSnapshot();
            UndoRedo(View(), 1);
            ClearAll();
            Doc().FreeTexts();
            DocumentHeader& h = Doc().header;
            h.objectCount = 0;
            h.tableCount = 0;
            h.slideCount = 3;
            h.currentSlide = 1;
            const int node = AddNode(300, 300, 80, 40, 1);
            AddConnector(100, 500, 400, 600, 1, 1);
            AddTable(500, 500, 800, 700, 1);
            Select({node}, {}, node);
            if (!theApp.pageView->SlideCopied()) {
                ASSERT_EQ(0, theApp.pageView->CopySlide());
            }
            SetFocus(View()->Handle());
            messages.Clear();
            EXPECT_TRUE(FwWnd::FromHandle(t.target)->RouteCommand(id));
        }
    }
}

}   // namespace
