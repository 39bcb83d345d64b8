// The editing view's command table for arranging the selection and the
// commands on the selected objects (ribbon, context menus and accelerators
// reach them through the view).
#pragma once
#include <windows.h>
#include "res/view_ids.h"
#include "fw/cmd_target.h"

class CM30715View;

// Runs the command; false when it is not one of these.
bool RunSelectionCommand(CM30715View* view, UINT id);
// Its enabled state; false when it is not one of these.
bool UpdateSelectionCommand(CM30715View* view, FwCmdUI& ui);
