// The update rule for commands nobody answers: a command that no target's
// update handler answers for is enabled, unless the program named it as one
// without a handler yet (its work is not built), which shows disabled and
// does not run. A target's own answer always holds.
#pragma once
#include <windows.h>
#include <vector>
#include "fw/cmd_target.h"

// The program's commands without a handler (replaces the earlier table).
void FwSetCommandsWithoutHandler(const std::vector<UINT>& ids);
bool FwHasNoHandler(UINT id);
// Applies the rule to `ui`, which no target answered.
void FwApplyUnansweredRule(FwCmdUI& ui);
