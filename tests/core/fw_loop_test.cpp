// The message loop: registered filters, the keyboard of modeless dialogs,
// idle handlers, and command states pushed at idle only when they change.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "fw/command_update.h"
#include "fw/dialog.h"
#include "fw/frame.h"
#include "fw/message_loop.h"
#include "res/tessaly_ids.h"

namespace {

// A filter that consumes the keys it is given and records what it saw.
class KeyFilter : public FwMessageFilter {
public:
    KeyFilter(std::vector<std::string>& log, const char* name, std::vector<WPARAM> keys)
        : log_(log), name_(name), keys_(std::move(keys))
    {}
    bool FilterMessage(MSG& msg) override
    {
        if (msg.message != WM_KEYDOWN)
            return false;
        log_.push_back(name_ + " " + std::to_string(msg.wParam));
        if (onFilter)
            onFilter();
        for (WPARAM k : keys_) {
            if (k == msg.wParam)
                return true;
        }
        return false;
    }
    std::function<void()> onFilter;

private:
    std::vector<std::string>& log_;
    std::string name_;
    std::vector<WPARAM> keys_;
};

// A window that records the keys dispatched to it.
class KeyWindow : public FwWnd {
public:
    explicit KeyWindow(std::vector<std::string>& log) : log_(log)
    {
        RegisterClassFor("FwTestKeyWindow", 0, nullptr, nullptr);
        FwCreateArgs args;
        args.className = "FwTestKeyWindow";
        args.style = WS_POPUP;
        args.rect = {0, 0, 50, 50};
        Create(args);
    }

protected:
    bool OnKey(UINT, UINT key, LPARAM) override
    {
        log_.push_back("window " + std::to_string(key));
        return true;
    }

private:
    std::vector<std::string>& log_;
};

TEST(MessageLoop, FiltersLastAddedFirstAndAConsumedMessageIsNotDispatched)
{
    std::vector<std::string> log;
    KeyWindow window(log);
    ASSERT_NE(nullptr, window.Handle());
    FwMessageLoop& loop = FwMessageLoop::Main();
    KeyFilter first(log, "first", {VK_F5}), second(log, "second", {VK_F6});
    loop.AddFilter(&first);
    loop.AddFilter(&second);
    loop.AddFilter(&first);   // once only
    for (WPARAM key : {VK_F5, VK_F6, VK_F7})
        PostMessageA(window.Handle(), WM_KEYDOWN, key, 0);
    loop.PumpPending();
    EXPECT_EQ(std::vector<std::string>({"second 116", "first 116",   // F5: taken by the first filter
                                        "second 117",                // F6: taken by the second
                                        "second 118", "first 118", "window 118"}),
              log);

    // A filter that removes itself (and another) while it runs.
    log.clear();
    second.onFilter = [&] {
        loop.RemoveFilter(&second);
        loop.RemoveFilter(&first);
    };
    PostMessageA(window.Handle(), WM_KEYDOWN, VK_F5, 0);
    PostMessageA(window.Handle(), WM_KEYDOWN, VK_F5, 0);
    loop.PumpPending();
    EXPECT_EQ(std::vector<std::string>({"second 116", "window 116", "window 116"}), log);
}

class CountingIdle : public FwIdleHandler {
public:
    std::vector<int> counts;
    int wantMore = 0;     // asks again while count < wantMore
    int quitAfter = -1;   // posts WM_QUIT (with this code) once count reaches wantMore
    bool OnIdle(int count) override
    {
        counts.push_back(count);
        if (count < wantMore)
            return true;
        if (quitAfter >= 0)
            PostQuitMessage(quitAfter);
        return false;
    }
};

TEST(MessageLoop, IdleHandlersRunWhenTheQueueIsEmptyUntilTheyHaveDoneEnough)
{
    FwMessageLoop& loop = FwMessageLoop::Main();
    CountingIdle idle;
    idle.wantMore = 3;
    idle.quitAfter = 7;
    loop.AddIdleHandler(&idle);
    EXPECT_EQ(7, loop.Run());
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3}), idle.counts);
    loop.RemoveIdleHandler(&idle);
    idle.counts.clear();
    loop.PumpPending();
    EXPECT_TRUE(idle.counts.empty());
}

TEST(MessageLoop, TimersPaintsAndAStillMouseDoNotWakeTheIdleHandlers)
{
    FwMessageLoop loop;
    MSG msg = {};
    msg.pt = {10, 10};
    struct {
        UINT message;
        bool wakes;
    } cases[] = {
        {WM_KEYDOWN, true},   {WM_TIMER, false},     {WM_PAINT, false},      {0x0118, false},
        {WM_MOUSEMOVE, true}, {WM_MOUSEMOVE, false}, {WM_LBUTTONDOWN, true},
    };
    for (const auto& c : cases) {
        msg.message = c.message;
        EXPECT_EQ(c.wakes, loop.IsIdleMessage(msg)) << c.message;
    }
    msg.message = WM_MOUSEMOVE;
    msg.pt = {11, 10};
    EXPECT_TRUE(loop.IsIdleMessage(msg));
}

// A modeless dialog's keys go through IsDialogMessage: Esc in it cancels it,
// the same key to another window is left alone; once gone it leaves the loop.
TEST(MessageLoop, ModelessDialogGetsTheDialogKeys)
{
    struct Modeless : FwDialog {
        Modeless() : FwDialog(kIddAboutBox, nullptr) {}
        int cancelled = 0;
        void OnCancel() override
        {
            ++cancelled;
            FwDialog::OnCancel();
        }
    } dlg;
    std::vector<std::string> log;
    KeyWindow other(log);
    ASSERT_TRUE(dlg.Create());
    HWND h = dlg.Handle();
    FwMessageLoop& loop = FwMessageLoop::Main();
    EXPECT_TRUE(loop.HasDialogWindow(h));

    MSG msg = {};
    msg.hwnd = other.Handle();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_FALSE(loop.PreTranslate(msg));
    EXPECT_EQ(0, dlg.cancelled);

    msg.hwnd = dlg.Item(IDOK);
    EXPECT_TRUE(loop.PreTranslate(msg));
    loop.PumpPending();
    EXPECT_EQ(1, dlg.cancelled);
    EXPECT_EQ(nullptr, dlg.Handle());
    EXPECT_FALSE(loop.HasDialogWindow(h));
}

// A pane (a child window with controls) registered as a dialog window gets
// the dialog keys the same way: Esc on its control becomes its IDCANCEL.
TEST(MessageLoop, PaneRegisteredAsDialogWindowGetsTheDialogKeys)
{
    struct Pane : FwWnd {
        std::vector<UINT> commands;
        bool OnCommand(UINT id) override
        {
            commands.push_back(id);
            return true;
        }
    } pane;
    std::vector<std::string> log;
    KeyWindow top(log);
    FwWnd::RegisterClassFor("FwTestPane", 0, nullptr, nullptr);
    FwCreateArgs args;
    args.className = "FwTestPane";
    args.style = WS_CHILD | WS_VISIBLE;
    args.exStyle = WS_EX_CONTROLPARENT;
    args.parent = top.Handle();
    args.rect = {0, 0, 40, 40};
    ASSERT_TRUE(pane.Create(args));
    HWND button =
        CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 20, 20, pane.Handle(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
    MSG msg = {};
    msg.hwnd = button;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    FwMessageLoop& loop = FwMessageLoop::Main();
    EXPECT_FALSE(loop.PreTranslate(msg));   // not registered yet
    loop.AddDialogWindow(pane.Handle());
    EXPECT_TRUE(loop.PreTranslate(msg));
    loop.PumpPending();
    EXPECT_EQ(std::vector<UINT>({IDCANCEL}), pane.commands);
    msg.hwnd = top.Handle();   // the window around the pane is not the pane's
    EXPECT_FALSE(loop.PreTranslate(msg));
    // A pane that is gone leaves the list at the next message.
    HWND gone = pane.Handle();
    pane.DestroyWindow();
    msg.hwnd = button;
    EXPECT_FALSE(loop.PreTranslate(msg));
    EXPECT_FALSE(loop.HasDialogWindow(gone));
}

// Command states for the updater's tests: what the query answers, and how often it was asked.
struct CommandStates {
    std::map<UINT, FwCmdUI> states;
    int asked = 0;
    FwCommandUpdater::Query Query()
    {
        return [this](UINT id) {
            ++asked;
            FwCmdUI ui = states[id];
            ui.id = id;
            return ui;
        };
    }
};

class CommandUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu = CreateMenu();
        HMENU sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, 5001, "a");
        AppendMenuA(sub, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(sub, MF_STRING, 5002, "b");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "menu");
        this->sub = sub;
        check = CreateWindowExA(0, "BUTTON", "b", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 50, 20, nullptr, nullptr,
                                nullptr, nullptr);
        updater.AddMenu(menu);
        updater.AddButton(check, 5002);
        updater.AddSink(5003, [this](const FwCmdUI& ui) { sunk.push_back(ui); });
    }
    void TearDown() override
    {
        DestroyWindow(check);
        DestroyMenu(menu);
    }
    bool Grayed(UINT id) const { return (GetMenuState(sub, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    bool MenuChecked(UINT id) const { return (GetMenuState(sub, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

    CommandStates states;
    FwCommandUpdater updater{states.Query()};
    HMENU menu = nullptr, sub = nullptr;
    HWND check = nullptr;
    std::vector<FwCmdUI> sunk;
};

TEST_F(CommandUpdate, PushesEveryStateOnceThenOnlyTheChangedOnes)
{
    states.states[5001].Enable(false);
    states.states[5002].SetCheck(true);
    EXPECT_EQ(3, updater.Update());
    EXPECT_TRUE(Grayed(5001));
    EXPECT_FALSE(Grayed(5002));
    EXPECT_TRUE(MenuChecked(5002));
    EXPECT_EQ(BST_CHECKED, SendMessageA(check, BM_GETCHECK, 0, 0));
    ASSERT_EQ(1u, sunk.size());
    EXPECT_TRUE(sunk[0].enabled);

    // Nothing changed: nothing is pushed. An element changed behind the
    // updater's back proves it: it stays as it was made.
    EnableMenuItem(sub, 5001, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_EQ(0, updater.Update());
    EXPECT_FALSE(Grayed(5001));
    EXPECT_EQ(1u, sunk.size());
    EXPECT_EQ(6, states.asked);   // still asked once per command and update

    // One command changes: only its elements hear of it.
    states.states[5002].SetCheck(false);
    states.states[5002].Enable(false);
    EXPECT_EQ(1, updater.Update());
    EXPECT_FALSE(MenuChecked(5002));
    EXPECT_TRUE(Grayed(5002));
    EXPECT_FALSE(IsWindowEnabled(check));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(check, BM_GETCHECK, 0, 0));
    EXPECT_EQ(1u, sunk.size());

    states.states[5003].Enable(false);
    EXPECT_EQ(1, updater.Update());
    ASSERT_EQ(2u, sunk.size());
    EXPECT_FALSE(sunk[1].enabled);

    // After Invalidate everything is pushed again.
    updater.Invalidate();
    EXPECT_EQ(3, updater.Update());
    EXPECT_TRUE(Grayed(5001));
}

TEST_F(CommandUpdate, RunsAtIdleAndForgetsRemovedElements)
{
    states.states[5001].Enable(false);
    updater.Register();
    FwMessageLoop::Main().PumpPending();
    EXPECT_TRUE(Grayed(5001));
    updater.Unregister();

    updater.RemoveMenu(menu);
    updater.RemoveButton(check);
    states.asked = 0;
    states.states[5001].Enable(true);
    EXPECT_EQ(0, updater.Update());
    EXPECT_TRUE(Grayed(5001));
    EXPECT_EQ(1, states.asked);   // only the sink's command is left
}

// The frame's menu follows the states its command route declares.
TEST(FrameCommandUpdate, MenuFollowsTheViewsStatesAtIdle)
{
    struct View : FwCmdTarget {
        bool on = false;
        bool OnUpdateCommand(FwCmdUI& ui) override
        {
            if (ui.id != 5010)
                return false;
            ui.Enable(on);
            ui.SetCheck(on);
            return true;
        }
    } view;
    FwFrameWnd* frame = new FwFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame));
    frame->SetActiveView(&view);
    HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 5010, "x");
    SetMenu(frame->Handle(), menu);
    frame->CommandUpdater().AddMenu(menu);
    FwMessageLoop::Main().PumpPending();
    EXPECT_TRUE(GetMenuState(menu, 5010, MF_BYCOMMAND) & MF_GRAYED);
    view.on = true;
    PostMessageA(frame->Handle(), WM_NULL, 0, 0);
    FwMessageLoop::Main().PumpPending();
    UINT state = GetMenuState(menu, 5010, MF_BYCOMMAND);
    EXPECT_FALSE(state & MF_GRAYED);
    EXPECT_TRUE(state & MF_CHECKED);
    frame->DestroyWindow();   // the frame deletes itself; its menu goes with its window
}

}   // namespace
