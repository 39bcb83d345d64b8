// A command's way through its targets: the first target whose update handler
// answers gives the command its state, and the first whose OnCommand takes it
// runs it. A frame's route is its active view, its document, itself and the
// application; a view's route starts at the view itself.
#pragma once
#include <windows.h>
#include <initializer_list>
#include "fw/cmd_target.h"

// The state of command `id` (null targets are skipped); the rule for
// commands nobody answers applies when none does.
FwCmdUI FwQueryRoute(std::initializer_list<FwCmdTarget*> targets, UINT id);
// Runs command `id` at the first target that takes it. False when its state
// is disabled or no target takes it.
bool FwRunRoute(std::initializer_list<FwCmdTarget*> targets, UINT id);
