// Enable and check states of commands, pushed at idle time to everything that
// shows a command (menu items, buttons, later the ribbon) and only when they
// changed. The states come from one query per command (the command targets'
// OnUpdateCommand, through the frame's route), so no element polls on its own.
#pragma once
#include <windows.h>
#include <functional>
#include <map>
#include <vector>
#include "fw/cmd_target.h"
#include "fw/message_loop.h"

class FwCommandUpdater : public FwIdleHandler {
public:
    using Query = std::function<FwCmdUI(UINT id)>;
    // Told the new state of a command it shows (a ribbon button, say).
    using Sink = std::function<void(const FwCmdUI& ui)>;

    explicit FwCommandUpdater(Query query) : query_(std::move(query)) {}
    ~FwCommandUpdater() override;

    // The command items of a menu and of its submenus (as they are now).
    void AddMenu(HMENU menu);
    // A button (push button, check box) that runs command `id`.
    void AddButton(HWND button, UINT id);
    // Anything else showing command `id`.
    void AddSink(UINT id, Sink sink);
    // Forgets the elements of a menu or button (when it is destroyed).
    void RemoveMenu(HMENU menu);
    void RemoveButton(HWND button);
    // The next update pushes every state again (a menu was rebuilt, say).
    void Invalidate() { known_.clear(); }

    // Asks the state of every shown command and pushes those that changed;
    // returns how many commands changed.
    int Update();
    bool OnIdle(int count) override;

    // Registers with / leaves the program's message loop.
    void Register() { FwMessageLoop::Main().AddIdleHandler(this); }
    void Unregister() { FwMessageLoop::Main().RemoveIdleHandler(this); }

private:
    struct State {
        bool enabled;
        bool checked;
    };
    struct Element {
        UINT id;
        HMENU menu;    // a menu item, or
        HWND button;   // a button, or
        Sink sink;     // a sink
    };
    void AddMenuItems(HMENU menu, HMENU top);
    static void Push(const Element& e, const FwCmdUI& ui);

    Query query_;
    std::vector<Element> elements_;
    std::vector<std::pair<HMENU, HMENU>> menus_;   // (menu or submenu, the menu added)
    std::map<UINT, State> known_;                  // what was last pushed
};
