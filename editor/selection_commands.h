// The editing view's command table for arranging the selection and the
// commands on the selected objects (ribbon, context menus and accelerators
// reach them through the view).
#pragma once
#include <windows.h>
#include "fw/cmd_target.h"

class CM30715View;

// Command ids of the selection commands that the ribbon does not name.
const UINT kCmdSelectAll = 347;            // Ctrl+A
const UINT kCmdSelectNodes = 32840;        // Ctrl+E
const UINT kCmdSelectConnectors = 346;     // Ctrl+F
const UINT kCmdSelectTables = 601;         // Ctrl+G
const UINT kCmdSelectTextFrames = 677;
const UINT kCmdEditText = 327;
const UINT kCmdToggleBold = 315;           // Ctrl+B

// Runs the command; false when it is not one of these.
bool RunSelectionCommand(CM30715View* view, UINT id);
// Its enabled state; false when it is not one of these.
bool UpdateSelectionCommand(CM30715View* view, FwCmdUI& ui);
