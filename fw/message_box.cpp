/*
 * FwMessageBox goes to the installed hook when there is one, and otherwise to MessageBoxA owned by
 * FwDialogOwner(owner).
 */
#include "fw/message_box.h"
#include "fw/dialog_owner.h"

static FwMessageBoxHook g_hook = nullptr;

int FwMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags)
{
    if (g_hook)
        return g_hook(owner, text, caption, flags);
    return MessageBoxA(FwDialogOwner(owner), text.c_str(), caption.c_str(), flags);
}

// Only one hook is held at a time; keeping the returned one lets a test put it back.
FwMessageBoxHook FwSetMessageBoxHook(FwMessageBoxHook hook)
{
    FwMessageBoxHook old = g_hook;
    g_hook = hook;
    return old;
}
