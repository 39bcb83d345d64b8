#include "fw/dialog_owner.h"
#include "fw/app.h"
#include "fw/frame.h"

HWND FwDialogOwner(HWND requested)
{
    HWND top = requested && IsWindow(requested) ? GetAncestor(requested, GA_ROOT) : nullptr;
    if (!top)
        top = GetActiveWindow();
    if (!top && FwApp::Current() && FwApp::Current()->MainFrame())
        top = FwApp::Current()->MainFrame()->Handle();
    if (!top)
        return nullptr;
    // A modal dialog that runs over the window keeps it disabled: the new
    // dialog goes over that one.
    HWND popup = IsWindowEnabled(top) ? top : GetLastActivePopup(top);
    if (popup && popup != top && IsWindowVisible(popup) && IsWindowEnabled(popup))
        top = popup;
    return top;
}
