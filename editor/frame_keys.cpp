// The keys of the main window: the frame's own accelerators, then the
// editing view's, whatever window inside the frame has the focus.
#include "editor/main_frame.h"
#include "editor/m30715view.h"

namespace {

// True for a control that takes typed text.
bool IsTextEntry(HWND window)
{
    char name[32] = {0};
    GetClassNameA(window, name, sizeof(name));
    return lstrcmpiA(name, "Edit") == 0 || lstrcmpiA(name, "ComboBox") == 0 ||
           _strnicmp(name, "RichEdit", 8) == 0;
}

// The keys a text entry control uses itself: the view's accelerators on
// them are left to the control while it has the focus.
bool IsEditingKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (msg.wParam) {
    case VK_DELETE:
        return true;
    case 'A': case 'C': case 'X': case 'V': case VK_HOME: case VK_END:
        return ctrl;
    default:
        return false;
    }
}

}   // namespace

bool CMainFrame::FilterMessage(MSG& msg)
{
    if (FwFrameWnd::FilterMessage(msg))
        return true;
    return TranslateViewKeys(msg);
}

bool CMainFrame::TranslateViewKeys(MSG& msg)
{
    if (!view_ || !view_->Handle() || !view_->viewAccelerators || view_->editingIndex != -1)
        return false;
    if (!Handle() || !msg.hwnd || (msg.hwnd != Handle() && !IsChild(Handle(), msg.hwnd)))
        return false;
    // The view translates its own keys before any filter runs.
    if (msg.hwnd == view_->Handle() || IsChild(view_->Handle(), msg.hwnd))
        return false;
    if (IsTextEntry(msg.hwnd) && IsEditingKey(msg))
        return false;
    return TranslateAcceleratorW(view_->Handle(), view_->viewAccelerators, &msg) != 0;
}
