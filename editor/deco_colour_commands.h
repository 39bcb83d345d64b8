// The ribbon's colour tab: the red, green and blue corrections and the
// brightness of the selected decorated texts, set from its sliders and put
// back to 0 by its two reset buttons.
#pragma once
#include <windows.h>
#include "fw/cmd_target.h"

class FwRibbon;
class CM30715View;

// Runs the command when it is one of the tab's; false otherwise. The sliders'
// positions are read from, and the resets written to, `ribbon`.
bool RunDecoColourCommand(UINT id, FwRibbon* ribbon, CM30715View* view);
// Enables the tab's commands while there is a main selection.
bool UpdateDecoColourCommand(FwCmdUI& ui);
