// The frame's command table: each row names the commands it answers (one id
// or a run of ids), what running one does and how its enabled and checked
// state is found. The frame looks a command up here after its switch and
// value tables, the output commands, the insertion buttons and the
// decorated-text colour controls.
#pragma once
#include <windows.h>
#include <cstddef>
#include "fw/cmd_target.h"

class CMainFrame;

struct FrameCommand {
    UINT first;   // the ids first .. last
    UINT last;
    void (*run)(CMainFrame& frame, UINT id);
    // Sets the state of `ui`; null when the frame leaves the state to the
    // route's rule for commands nobody answers (enabled).
    void (*update)(CMainFrame& frame, FwCmdUI& ui);
};

// The row that answers `id`, or null.
const FrameCommand* FindFrameCommand(UINT id);

// The whole table (tests walk it).
const FrameCommand* FrameCommandsBegin();
const FrameCommand* FrameCommandsEnd();
