// Command routing: a command id goes to the active view, the document, the
// frame and the application in turn, until one of them handles it.
#pragma once
#include <windows.h>

// The state a command target gives a command (enabled, checked).
struct FwCmdUI {
    UINT id = 0;
    bool enabled = true;
    bool checked = false;
    bool handled = false;   // set by the target that knows the command
    void Enable(bool on = true) { enabled = on; handled = true; }
    void SetCheck(bool on = true) { checked = on; handled = true; }
};

class FwCmdTarget {
public:
    virtual ~FwCmdTarget() = default;
    // Runs the command; false when this target does not handle it.
    virtual bool OnCommand(UINT id) { (void)id; return false; }
    // Fills in the state of the command; false when this target does not know it.
    virtual bool OnUpdateCommand(FwCmdUI& ui) { (void)ui; return false; }
};
