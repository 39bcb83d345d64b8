/*
 * Walks the target list twice: FwQueryRoute for the state, then FwRunRoute to run the command at
 * the first OnCommand that takes it, which need not be the target that gave the state.
 */
#include "fw/command_route.h"
#include "fw/command_rule.h"

FwCmdUI FwQueryRoute(std::initializer_list<FwCmdTarget*> targets, UINT id)
{
    FwCmdUI ui;
    ui.id = id;
    for (FwCmdTarget* t : targets) {
        // A target ends the search only by returning true and marking the state handled.
        if (t && t->OnUpdateCommand(ui) && ui.handled)
            return ui;
    }
    FwApplyUnansweredRule(ui);
    return ui;
}

bool FwRunRoute(std::initializer_list<FwCmdTarget*> targets, UINT id)
{
    FwCmdUI ui = FwQueryRoute(targets, id);
    if (ui.handled && !ui.enabled)
        return false;
    for (FwCmdTarget* t : targets) {
        if (t && t->OnCommand(id))
            return true;
    }
    return false;
}
