// The window procedure of the framework: handlers, reflection of notifications
// to their control, subclassing of common controls, dialogs as window objects.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <string>
#include <vector>
#include "fw/command_rule.h"
#include "fw/dialog.h"
#include "fw/message_loop.h"
#include "fw/wnd.h"
#include "res/tessaly_ids.h"

namespace {

const char kTestClass[] = "FwTestWindow";

// A window of our own class that records what reaches its handlers.
class Parent : public FwWnd {
public:
    bool Make(HWND parent = nullptr)
    {
        if (!RegisterClassFor(kTestClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return false;
        FwCreateArgs args;
        args.className = kTestClass;
        args.style = parent ? WS_CHILD : WS_POPUP;
        args.parent = parent;
        args.rect = {10, 20, 310, 220};
        args.id = 77;
        return Create(args);
    }
    std::vector<std::string> log;
    bool refuseCreate = false;
    LRESULT notifyResult = 0;
    bool takeNotify = false;
    bool takeChildMessages = false;

protected:
    bool OnCreate() override
    {
        log.push_back("create");
        return !refuseCreate;
    }
    void OnSize(int width, int height) override
    {
        log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    bool OnMouse(const FwMouseEvent& e) override
    {
        log.push_back("mouse " + std::to_string(e.message) + " " + std::to_string(e.x) + "," +
                      std::to_string(e.y) + " keys " + std::to_string(e.keys));
        return true;
    }
    bool OnKey(UINT message, UINT key, LPARAM) override
    {
        log.push_back("key " + std::to_string(message) + " " + std::to_string(key));
        return true;
    }
    bool OnChar(UINT ch, LPARAM) override
    {
        log.push_back("char " + std::to_string(ch));
        return true;
    }
    bool OnTimer(UINT_PTR id) override
    {
        log.push_back("timer " + std::to_string(id));
        return true;
    }
    bool OnContextMenu(HWND, int x, int y) override
    {
        log.push_back("context " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool OnCommand(UINT id) override
    {
        log.push_back("command " + std::to_string(id));
        return true;
    }
    bool OnControlCommand(UINT id, UINT code, HWND) override
    {
        log.push_back("control " + std::to_string(id) + " code " + std::to_string(code));
        return true;
    }
    bool OnNotify(NMHDR& header, LRESULT& result) override
    {
        log.push_back("notify " + std::to_string(header.idFrom) + " code " + std::to_string(header.code));
        result = notifyResult;
        return takeNotify;
    }
    bool OnChildMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        log.push_back("child message " + std::to_string(message));
        result = 11;
        return takeChildMessages;
    }
};

// A control's object: takes the reflected notifications it is told to take.
class Control : public FwWnd {
public:
    std::vector<std::string> log;
    std::vector<UINT> takeCodes;   // WM_COMMAND codes it handles
    bool takeNotify = false;
    bool takeOthers = false;
    bool swallowDigits = false;
    int ncDestroyed = 0;

protected:
    bool OnReflectedCommand(UINT code) override
    {
        log.push_back("reflected command " + std::to_string(code));
        for (UINT c : takeCodes) {
            if (c == code)
                return true;
        }
        return false;
    }
    bool OnReflectedNotify(NMHDR& header, LRESULT& result) override
    {
        log.push_back("reflected notify " + std::to_string(header.code));
        result = 42;
        return takeNotify;
    }
    bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_COMMAND || message == WM_NOTIFY)
            return FwWnd::OnReflected(message, wParam, lParam, result);
        log.push_back("reflected " + std::to_string(message));
        result = 99;
        return takeOthers;
    }
    bool OnChar(UINT ch, LPARAM) override { return swallowDigits && ch >= '0' && ch <= '9'; }
    void PostNcDestroy() override { ++ncDestroyed; }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Make()); }
    void TearDown() override { parent.DestroyWindow(); }
    // A child control of `cls` with an object, made through the argument struct.
    HWND MakeControl(Control& c, const char* cls, DWORD style, UINT id)
    {
        FwCreateArgs args;
        args.className = cls;
        args.style = WS_CHILD | WS_VISIBLE | style;
        args.parent = parent.Handle();
        args.rect = {5, 5, 105, 30};
        args.id = id;
        EXPECT_TRUE(c.Create(args));
        return c.Handle();
    }
    Parent parent;
};

TEST_F(WindowTest, MessagesBecomeHandlerCalls)
{
    EXPECT_EQ(std::vector<std::string>({"create"}),
              std::vector<std::string>(parent.log.begin(), parent.log.begin() + 1));
    HWND h = parent.Handle();
    struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* logged;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), "mouse 513 -5,7 keys 5"},
        {WM_MOUSEMOVE, 0, MAKELPARAM(30, 40), "mouse 512 30,40 keys 0"},
        {WM_RBUTTONUP, MK_CONTROL, MAKELPARAM(1, 2), "mouse 517 1,2 keys 8"},
        {WM_KEYDOWN, VK_F5, 0, "key 256 116"},
        {WM_SYSKEYUP, 'A', 0, "key 261 65"},
        {WM_CHAR, 'x', 0, "char 120"},
        {WM_TIMER, 3, 0, "timer 3"},
        {WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1), "context -1,-1"},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480), "size 640x480"},
        // A menu item and an accelerator are commands; other codes without a control are not.
        {WM_COMMAND, MAKEWPARAM(5001, 0), 0, "command 5001"},
        {WM_COMMAND, MAKEWPARAM(5002, 1), 0, "command 5002"},
    };
    for (const auto& c : cases) {
        parent.log.clear();
        SendMessageA(h, c.message, c.wParam, c.lParam);
        EXPECT_EQ(std::vector<std::string>({c.logged}), parent.log) << c.logged;
    }
    parent.log.clear();
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(5003, 2), 0);
    EXPECT_TRUE(parent.log.empty());
}

TEST_F(WindowTest, CreatedFromTheArgumentStructRefusedByOnCreate)
{
    RECT r;
    GetWindowRect(parent.Handle(), &r);
    EXPECT_EQ(300, r.right - r.left);
    EXPECT_EQ(200, r.bottom - r.top);
    EXPECT_EQ(&parent, FwWnd::FromHandle(parent.Handle()));

    Parent child;
    ASSERT_TRUE(child.Make(parent.Handle()));
    EXPECT_EQ(77, GetDlgCtrlID(child.Handle()));
    EXPECT_EQ(parent.Handle(), GetParent(child.Handle()));

    Parent refused;
    refused.refuseCreate = true;
    EXPECT_FALSE(refused.Make());
    EXPECT_EQ(nullptr, refused.Handle());
    EXPECT_FALSE(child.Create(FwCreateArgs()));   // a window already, and no class
}

// A control's notification is not a command: it goes to the control's object,
// then to the parent's OnControlCommand, never to OnCommand, even when the
// control's id is a command's id.
TEST_F(WindowTest, ControlCommandsGoToTheControlFirstThenTheParent)
{
    Control button, edit;
    HWND b = MakeControl(button, "BUTTON", BS_PUSHBUTTON, 5001);
    HWND e = MakeControl(edit, "EDIT", ES_AUTOHSCROLL, 5002);
    EXPECT_EQ(&button, FwWnd::FromHandle(b));
    EXPECT_TRUE(button.IsSubclassed());

    button.takeCodes = {BN_CLICKED};
    parent.log.clear();
    SendMessageA(b, BM_CLICK, 0, 0);
    EXPECT_EQ(std::vector<std::string>({"reflected command 0"}), button.log);
    EXPECT_TRUE(parent.log.empty());

    // The edit does not take EN_CHANGE: the parent gets it as a control's notification.
    SetWindowTextA(e, "abc");
    ASSERT_FALSE(edit.log.empty());
    EXPECT_NE(parent.log.end(), std::find(parent.log.begin(), parent.log.end(),
                                          "control 5002 code " + std::to_string(EN_CHANGE)));
    for (const std::string& line : parent.log)
        EXPECT_EQ(std::string::npos, line.find("command 5002")) << line;

    // A control without an object: straight to the parent.
    HWND plain = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10, 10, parent.Handle(),
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(5003)), nullptr, nullptr);
    parent.log.clear();
    SendMessageA(plain, BM_CLICK, 0, 0);
    EXPECT_EQ(std::vector<std::string>({"control 5003 code 0"}), parent.log);
    DestroyWindow(plain);
}

TEST_F(WindowTest, NotifyGoesToTheControlFirstThenTheParent)
{
    Control list;
    HWND l = MakeControl(list, WC_LISTVIEWA, LVS_REPORT, 300);
    NMHDR header = {l, 300, static_cast<UINT>(NM_CLICK)};
    list.takeNotify = true;
    EXPECT_EQ(42, SendMessageA(parent.Handle(), WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header)));
    EXPECT_TRUE(parent.log.end() ==
                std::find_if(parent.log.begin(), parent.log.end(),
                             [](const std::string& s) { return s.rfind("notify", 0) == 0; }));

    list.takeNotify = false;
    parent.takeNotify = true;
    parent.notifyResult = 17;
    parent.log.clear();
    EXPECT_EQ(17, SendMessageA(parent.Handle(), WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(std::vector<std::string>({"notify 300 code " + std::to_string(header.code)}), parent.log);
    ASSERT_FALSE(list.log.empty());
    EXPECT_EQ("reflected notify " + std::to_string(header.code), list.log.back());
}

// Owner drawing, colours and scrolling of a child go to its object first.
TEST_F(WindowTest, ChildMessagesAreReflected)
{
    Control child;
    HWND c = MakeControl(child, "BUTTON", BS_OWNERDRAW, 400);
    DRAWITEMSTRUCT draw = {ODT_BUTTON, 400, 0, ODA_DRAWENTIRE, 0, c, nullptr, {0, 0, 1, 1}, 0};
    MEASUREITEMSTRUCT measure = {ODT_BUTTON, 400, 0, 0, 0, 0};
    DELETEITEMSTRUCT deleted = {ODT_LISTBOX, 400, 0, c, 0};
    struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {WM_DRAWITEM, 400, reinterpret_cast<LPARAM>(&draw)},
        {WM_MEASUREITEM, 400, reinterpret_cast<LPARAM>(&measure)},
        {WM_DELETEITEM, 400, reinterpret_cast<LPARAM>(&deleted)},
        {WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(c)},
        {WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(c)},
        {WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(c)},
        {WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(c)},
    };
    for (const auto& m : cases) {
        const std::string what = std::to_string(m.message);
        child.log.clear();
        parent.log.clear();
        child.takeOthers = true;
        EXPECT_EQ(99, SendMessageA(parent.Handle(), m.message, m.wParam, m.lParam)) << what;
        EXPECT_EQ(std::vector<std::string>({"reflected " + what}), child.log) << what;
        EXPECT_TRUE(parent.log.empty()) << what;

        child.takeOthers = false;
        parent.takeChildMessages = true;
        EXPECT_EQ(11, SendMessageA(parent.Handle(), m.message, m.wParam, m.lParam)) << what;
        EXPECT_EQ(std::vector<std::string>({"child message " + what}), parent.log) << what;
        parent.takeChildMessages = false;
    }
}

// An existing control (here an edit made without the framework) gets an object:
// its keys reach the object's handlers first, the rest the control as before.
TEST_F(WindowTest, SubclassedControlKeepsItsOwnBehaviour)
{
    HWND e = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 100, 20, parent.Handle(),
                             nullptr, nullptr, nullptr);
    {
        Control edit;
        edit.swallowDigits = true;
        ASSERT_TRUE(edit.Subclass(e));
        EXPECT_FALSE(Control().Subclass(e));   // one object per window
        for (char ch : std::string("a1b2"))
            SendMessageA(e, WM_CHAR, static_cast<WPARAM>(ch), 0);
        char text[16] = {};
        GetWindowTextA(e, text, sizeof(text));
        EXPECT_STREQ("ab", text);
        edit.Unsubclass();
        EXPECT_EQ(nullptr, FwWnd::FromHandle(e));
        SendMessageA(e, WM_CHAR, '3', 0);
        GetWindowTextA(e, text, sizeof(text));
        EXPECT_STREQ("ab3", text);
        ASSERT_TRUE(edit.Subclass(e));
    }
    // The object went first: the control lives on without it.
    EXPECT_TRUE(IsWindow(e));
    EXPECT_EQ(nullptr, FwWnd::FromHandle(e));
    SendMessageA(e, WM_CHAR, '4', 0);
    char text[16] = {};
    GetWindowTextA(e, text, sizeof(text));
    EXPECT_STREQ("ab34", text);

    // The control goes first: the object lets go of it.
    Control edit;
    ASSERT_TRUE(edit.Subclass(e));
    DestroyWindow(e);
    EXPECT_EQ(nullptr, edit.Handle());
    EXPECT_EQ(1, edit.ncDestroyed);
}

// A dialog over the About box's template that answers WM_NOTIFY and counts its controls' clicks.
class ProbeDialog : public FwDialog {
public:
    ProbeDialog() : FwDialog(kIddAboutBox, nullptr) {}
    std::vector<std::string> log;

protected:
    bool OnNotify(NMHDR& header, LRESULT& result) override
    {
        result = 7;
        return header.code == static_cast<UINT>(NM_RETURN);
    }
    bool OnControlCommand(UINT id, UINT code, HWND control) override
    {
        log.push_back("control " + std::to_string(id) + " code " + std::to_string(code));
        return FwDialog::OnControlCommand(id, code, control);
    }
    void OnCancel() override
    {
        log.push_back("cancel");
        FwDialog::OnCancel();
    }
};

TEST(DialogWindow, IsAWindowObjectWithReflectionAndResults)
{
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(&dlg, FwWnd::FromHandle(dlg.Handle()));
    // A handled message's result comes back through the dialog manager.
    NMHDR header = {dlg.Item(kIdcAboutHistory), kIdcAboutHistory, static_cast<UINT>(NM_RETURN)};
    EXPECT_EQ(7, SendMessageA(dlg.Handle(), WM_NOTIFY, kIdcAboutHistory, reinterpret_cast<LPARAM>(&header)));
    header.code = static_cast<UINT>(NM_CLICK);
    EXPECT_EQ(0, SendMessageA(dlg.Handle(), WM_NOTIFY, kIdcAboutHistory, reinterpret_cast<LPARAM>(&header)));

    // A control of the dialog with an object gets its notifications first.
    Control edit;
    ASSERT_TRUE(edit.Subclass(dlg.Item(kIdcAboutHistory)));
    edit.takeCodes = {EN_CHANGE};
    SendMessageA(dlg.Item(kIdcAboutHistory), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x"));
    EXPECT_NE(edit.log.end(),
              std::find(edit.log.begin(), edit.log.end(), "reflected command " + std::to_string(EN_CHANGE)));
    EXPECT_EQ(dlg.log.end(),
              std::find(dlg.log.begin(), dlg.log.end(), "control 1002 code " + std::to_string(EN_CHANGE)));

    // The dialog manager's own work goes on: WM_CLOSE becomes IDCANCEL (posted).
    SendMessageA(dlg.Handle(), WM_CLOSE, 0, 0);
    FwMessageLoop::Main().PumpPending();
    EXPECT_NE(dlg.log.end(), std::find(dlg.log.begin(), dlg.log.end(), "cancel"));
    EXPECT_EQ(nullptr, dlg.Handle());
}

}   // namespace

namespace {

// A modeless dialog whose object goes first: the window goes with it and leaves the loop.
TEST(DialogWindow, ModelessDialogGoesWithItsObject)
{
    HWND h = nullptr;
    {
        ProbeDialog dlg;
        ASSERT_TRUE(dlg.Create());
        h = dlg.Handle();
        EXPECT_TRUE(FwMessageLoop::Main().HasDialogWindow(h));
    }
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(FwMessageLoop::Main().HasDialogWindow(h));
}

}  // namespace

namespace {

// A target that runs every command it is given and answers the update of
// one command only.
class RuleTarget : public FwWnd {
public:
    UINT answered = 0;
    bool answer = true;
    std::vector<UINT> ran;
    bool OnCommand(UINT id) override
    {
        ran.push_back(id);
        return true;
    }
    bool OnUpdateCommand(FwCmdUI& ui) override
    {
        if (ui.id != answered)
            return false;
        ui.Enable(answer);
        return true;
    }
};

}  // namespace

// A command nobody answers is enabled unless the program lists it as having
// no handler; then it shows disabled and does not run. An update handler's
// answer holds either way, so a command is enabled the moment its work comes.
TEST(CommandRule, UnansweredCommandsWithoutHandlerAreDisabled)
{
    FwSetCommandsWithoutHandler({700, 701});
    const struct {
        UINT id;
        UINT answered;
        bool answer;
        bool enabled;
    } cases[] = {
        {700, 0, true, false},     // listed, nobody answers: disabled
        {702, 0, true, true},      // not listed, nobody answers: enabled
        {701, 701, true, true},    // listed, but its update handler enables it
        {702, 702, false, false},  // not listed, its update handler disables it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        RuleTarget target;
        target.answered = c.answered;
        target.answer = c.answer;
        EXPECT_EQ(c.enabled, target.QueryOwnCommand(c.id).enabled);
        EXPECT_EQ(c.enabled, target.RouteCommand(c.id));
        EXPECT_EQ(c.enabled ? 1u : 0u, target.ran.size());
    }
    EXPECT_TRUE(FwHasNoHandler(700));
    FwSetCommandsWithoutHandler({});
    EXPECT_FALSE(FwHasNoHandler(700));
    RuleTarget target;
    EXPECT_TRUE(target.RouteCommand(700));
}
