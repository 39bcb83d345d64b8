// Dialogs come up owned by the editor's window, in front of it, with the
// keyboard, whatever owner (none, a child window) their caller gave them: a
// dialog owned by nothing can open behind a maximised editor, unseen.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "res/tessaly_ids.h"
#include "core/show_message.h"
#include "fw/file_dialog.h"
#include "fw/message_box.h"
#include "fw/prop_dialogs.h"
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

BOOL CALLBACK CollectDialogs(HWND w, LPARAM out)
{
    char name[16] = {};
    GetClassNameA(w, name, sizeof(name));
    if (!std::strcmp(name, "#32770") && IsWindowVisible(w))
        reinterpret_cast<std::set<HWND>*>(out)->insert(w);
    return TRUE;
}

std::set<HWND> ShownDialogs()
{
    std::set<HWND> shown;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialogs, reinterpret_cast<LPARAM>(&shown));
    return shown;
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

}  // namespace
