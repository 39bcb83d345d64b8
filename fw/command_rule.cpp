/*
 * Keeps the program's handler-less command ids in a function-local set, which
 * FwApplyUnansweredRule checks only for states no target answered.
 */
#include "fw/command_rule.h"
#include <set>

namespace {
std::set<UINT>& WithoutHandler()
{
    static std::set<UINT> ids;
    return ids;
}
}  // namespace

void FwSetCommandsWithoutHandler(const std::vector<UINT>& ids)
{
    WithoutHandler() = std::set<UINT>(ids.begin(), ids.end());
}

bool FwHasNoHandler(UINT id)
{
    return WithoutHandler().count(id) != 0;
}

void FwApplyUnansweredRule(FwCmdUI& ui)
{
    if (!ui.handled && FwHasNoHandler(ui.id))
        ui.Enable(false);
}
