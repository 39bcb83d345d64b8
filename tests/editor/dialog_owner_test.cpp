// Dialogs come up owned by the editor's window, in front of it, with the
// keyboard, whatever owner (none, a child window) their caller gave them: a
// dialog owned by nothing can open behind a maximised editor, unseen. The
// document dialogs open where documents are kept.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "res/tessaly_ids.h"
#include "core/show_message.h"
#include "core/work_folder.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/recent_files.h"
#include "fw/file_dialog.h"
#include "fw/message_box.h"
#include "fw/prop_dialogs.h"
#include "tests/common/test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

// What a dialog showed of itself once it was up.
struct SeenDialog {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    bool active = false;      // the thread's active window
    bool keyboard = false;    // the focus in it
    bool aboveFrame = false;  // before the frame in the z-order
};

std::set<HWND> g_before;
SeenDialog g_seen;
HWND g_frame = nullptr;

std::set<HWND> ShownDialogs()
{
    const std::vector<HWND> shown = testsupport::ThreadDialogs(true);
    return std::set<HWND>(shown.begin(), shown.end());
}

bool Above(HWND upper, HWND lower)
{
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower)
            return true;
    return false;
}

// Notes what the new dialog shows and closes it.
void CALLBACK LookAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    for (HWND w : ShownDialogs()) {
        if (g_before.count(w))
            continue;
        KillTimer(nullptr, timer);
        g_seen.dialog = w;
        g_seen.owner = GetWindow(w, GW_OWNER);
        g_seen.active = GetActiveWindow() == w;
        HWND focus = GetFocus();
        g_seen.keyboard = focus && (focus == w || IsChild(w, focus));
        g_seen.aboveFrame = Above(w, g_frame);
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
        return;
    }
}

class DialogOwner : public EditingWindow {};

TEST_F(DialogOwner, DialogsComeUpOwnedByTheEditorInFrontWithTheKeyboard)
{
    HWND view = View()->Handle();
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"picture file", [] { theApp.InsertMode = 1; CreateObjectAt(theApp.view, 100, 100, -1, -1); }},
        {"video file", [] { theApp.InsertMode = 5; CreateObjectAt(theApp.view, 100, 100, -1, -1); }},
        {"message box of no owner", [] { ShowMessage(kMsgTableLimit); }},
        {"message box of the view", [view] { ShowMessage(kMsgTableLimit, view); }},
        {"colour of the view", [view] {
             COLORREF c = 0;
             FwPropDialogs::System().PickColour(view, &c);
         }},
        {"document save of no owner", [] {
             std::string path;
             FwFileDialog::AskSavePath(nullptr, "TessalyFiles (*.tly)", ".tly", "a", &path);
         }},
    };
    g_frame = window;
    // The boxes show for real here.
    const FwMessageBoxHook recorder = FwSetMessageBoxHook(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetActiveWindow(window);
        SetFocus(view);
        g_before = ShownDialogs();
        g_seen = SeenDialog();
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAndClose);
        c.open();
        KillTimer(nullptr, timer);
        theApp.InsertMode = 0;
        ASSERT_NE(nullptr, g_seen.dialog);
        EXPECT_EQ(window, g_seen.owner);
        EXPECT_TRUE(g_seen.aboveFrame);
        EXPECT_TRUE(g_seen.active);
        EXPECT_TRUE(g_seen.keyboard);
    }
    FwSetMessageBoxHook(recorder);
    EXPECT_EQ(0, Doc().header.objectCount);
}

// A dialog that runs over the editor owns what comes up over it: the editor
// is disabled behind it, and a box owned by the editor would wait behind the
// dialog.
TEST_F(DialogOwner, ABoxOverADialogIsOwnedByTheDialog)
{
    g_frame = window;
    const FwMessageBoxHook recorder = FwSetMessageBoxHook(nullptr);
    static HWND outer = nullptr;
    static SeenDialog inner;
    struct Local {
        static void CALLBACK OpenInner(HWND, UINT, UINT_PTR timer, DWORD)
        {
            for (HWND w : ShownDialogs()) {
                if (g_before.count(w))
                    continue;
                KillTimer(nullptr, timer);
                outer = w;
                g_before = ShownDialogs();
                g_seen = SeenDialog();
                const UINT_PTR look = SetTimer(nullptr, 0, 50, LookAndClose);
                ShowMessage(kMsgTableLimit, g_frame);   // asked of the editor's window
                KillTimer(nullptr, look);
                inner = g_seen;
                PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
                return;
            }
        }
    };
    outer = nullptr;
    inner = SeenDialog();
    g_before = ShownDialogs();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Local::OpenInner);
    std::string path;
    FwFileDialog::AskOpenPath(window, "TessalyFiles (*.tly)", ".tly", &path);
    KillTimer(nullptr, timer);
    FwSetMessageBoxHook(recorder);
    ASSERT_NE(nullptr, outer);
    ASSERT_NE(nullptr, inner.dialog);
    EXPECT_EQ(outer, inner.owner);
    EXPECT_TRUE(inner.active);
}

// A floating window of the editor's (owned by its frame, enabled, not modal)
// that the user worked in last owns nothing that is asked of the editor: a
// box owned by it would go when it closes, and stand over it rather than
// over the editor.
TEST_F(DialogOwner, ADialogAfterAFloatingPaneIsOwnedByTheEditor)
{
    g_frame = window;
    WNDCLASSA pane = {};
    pane.lpfnWndProc = DefWindowProcA;
    pane.hInstance = GetModuleHandleA(nullptr);
    pane.lpszClassName = "TessalyTestFloatingPane";
    RegisterClassA(&pane);
    const HWND floating = CreateWindowExA(WS_EX_TOOLWINDOW, pane.lpszClassName, "pane",
                                          WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 200, 150, window, nullptr,
                                          pane.hInstance, nullptr);
    ASSERT_NE(nullptr, floating);
    const HWND view = View()->Handle();
    const FwMessageBoxHook recorder = FwSetMessageBoxHook(nullptr);
    for (HWND asked : {view, window}) {
        SCOPED_TRACE(asked == view ? "asked of the view" : "asked of the frame");
        SetActiveWindow(floating);   // the user worked in the pane last
        ASSERT_EQ(floating, GetActiveWindow());
        g_before = ShownDialogs();
        g_seen = SeenDialog();
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAndClose);
        ShowMessage(kMsgTableLimit, asked);
        KillTimer(nullptr, timer);
        ASSERT_NE(nullptr, g_seen.dialog);
        EXPECT_EQ(window, g_seen.owner);
        EXPECT_TRUE(g_seen.aboveFrame);
        EXPECT_TRUE(g_seen.active);
    }
    FwSetMessageBoxHook(recorder);
    DestroyWindow(floating);
}

// The folder a document file dialog opened in.
std::string g_folder;
void CALLBACK ReadFolderAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    for (HWND w : ShownDialogs()) {
        if (g_before.count(w))
            continue;
        KillTimer(nullptr, timer);
        char folder[MAX_PATH] = "";
        SendMessageA(w, CDM_GETFOLDERPATH, sizeof(folder), reinterpret_cast<LPARAM>(folder));
        g_folder = folder;
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
        return;
    }
}

std::string Lower(std::string s)
{
    CharLowerA(&s[0]);
    return s;
}

// The program works in its temporary work folder (its current folder); the
// document dialogs open by the document, by the last document opened or
// saved, or in the user's documents folder, never there.
TEST_F(DialogOwner, DocumentDialogsOpenWhereDocumentsAreKept)
{
    FwDocument* document = frame->GetDocument();
    ASSERT_NE(nullptr, document);
    if (!theApp.RecentFiles())
        theApp.LoadStdProfileSettings(16);   // as the program does at its start
    FwRecentFileList* recent = theApp.RecentFiles();
    ASSERT_NE(nullptr, recent);
    const std::vector<std::string> kept = recent->Names();
    while (recent->Count() > 0)
        recent->Remove(0);
    const std::string work = GetWorkFolder(std::string());
    ASSERT_FALSE(work.empty());
    char documents[MAX_PATH] = "";
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    const std::string last = testsupport::MakeTempFolder("lastdoc");
    const std::string own = testsupport::MakeTempFolder("owndoc");
    struct Case {
        const char* what;
        const char* recentFile;   // in folder `last`, or none
        bool saved;               // the document has a file of its own in `own`
        bool open;                // the open dialog, else save as
        std::string expected;
    };
    const Case cases[] = {
        {"first save", nullptr, false, false, documents},
        {"first open", nullptr, false, true, documents},
        {"save after a document was opened", "a.tly", false, false, last},
        {"open after a document was saved", "a.tly", false, true, last},
        {"save as of a saved document", "a.tly", true, false, own},
    };
    g_frame = window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (recent->Count() > 0)
            recent->Remove(0);
        if (c.recentFile)
            recent->Add(last + "\\" + c.recentFile);
        document->SetPathName(c.saved ? own + "\\b.tly" : std::string(), false);
        ASSERT_FALSE(GetWorkFolder(std::string()).empty());   // the work folder is the current one
        g_before = ShownDialogs();
        g_folder.clear();
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadFolderAndClose);
        if (c.open)
            theApp.OnFileOpen();
        else
            document->DoSave(std::string());
        KillTimer(nullptr, timer);
        EXPECT_EQ(Lower(c.expected), Lower(g_folder));
        EXPECT_NE(Lower(work), Lower(g_folder));
    }
    document->SetPathName(std::string(), false);
    while (recent->Count() > 0)
        recent->Remove(0);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        recent->Add(*it);
    testsupport::RemoveTree(last);
    testsupport::RemoveTree(own);
}

}  // namespace
