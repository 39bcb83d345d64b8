/*
 * Stores a window's normal rectangle and maximised state as five integers in a profile section,
 * and puts them back on a later run. Saving reads GetWindowPlacement, so the kept rectangle is the
 * restored one even while the window is maximised or minimised. Restoring applies the rectangle
 * only when it is large enough and touches a monitor, and returns the show command the caller
 * should use.
 */
#include "fw/window_placement.h"
#include "fw/profile.h"

namespace {

const int kLeastSide = 100;   // smaller kept rectangles are not taken

// A minimised window counts as maximised when it would come back maximised
// (WPF_RESTORETOMAXIMIZED); otherwise IsZoomed answers.
bool Maximised(HWND window, const WINDOWPLACEMENT& place)
{
    if (IsIconic(window))
        return (place.flags & WPF_RESTORETOMAXIMIZED) != 0;
    return IsZoomed(window) != 0;
}

}   // namespace

void FwSaveWindowPlacement(HWND window, const char* section)
{
    WINDOWPLACEMENT place = {};
    place.length = sizeof(place);
    if (!window || !GetWindowPlacement(window, &place))
        return;
    const RECT& r = place.rcNormalPosition;
    FwProfile::WriteInt(section, "WindowLeft", r.left);
    FwProfile::WriteInt(section, "WindowTop", r.top);
    FwProfile::WriteInt(section, "WindowRight", r.right);
    FwProfile::WriteInt(section, "WindowBottom", r.bottom);
    FwProfile::WriteInt(section, "WindowMaximized", Maximised(window, place) ? 1 : 0);
}

int FwRestoreWindowPlacement(HWND window, const char* section, int showCommand)
{
    RECT r;
    r.left = FwProfile::GetInt(section, "WindowLeft", 0);
    r.top = FwProfile::GetInt(section, "WindowTop", 0);
    r.right = FwProfile::GetInt(section, "WindowRight", 0);
    r.bottom = FwProfile::GetInt(section, "WindowBottom", 0);
    const bool maximised = FwProfile::GetInt(section, "WindowMaximized", 0) == 1;
    // With nothing kept every value reads 0, so the width of 0 is under kLeastSide and the
    // caller's command comes back unchanged.
    if (!window || r.right - r.left < kLeastSide || r.bottom - r.top < kLeastSide ||
        !MonitorFromRect(&r, MONITOR_DEFAULTTONULL))
        return showCommand;
    WINDOWPLACEMENT place = {};
    place.length = sizeof(place);
    if (!GetWindowPlacement(window, &place))
        return showCommand;
    const bool visible = IsWindowVisible(window) != 0;
    place.rcNormalPosition = r;
    place.flags = 0;
    place.showCmd = !visible ? SW_HIDE : (maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    SetWindowPlacement(window, &place);
    const bool ordinary = showCommand == SW_SHOWNORMAL || showCommand == SW_SHOW || showCommand == SW_SHOWDEFAULT;
    // Example: kept maximised with SW_SHOWNORMAL passed gives SW_SHOWMAXIMIZED; SW_SHOWMINIMIZED
    // passes through as it is.
    return maximised && ordinary ? SW_SHOWMAXIMIZED : showCommand;
}
