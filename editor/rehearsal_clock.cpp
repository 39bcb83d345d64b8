/*
 * Draws and moves the show's clock window. The show writes clockText, slideSeconds, slideTotal and
 * paused into public fields, and Paint turns them into a background fill, a progress bar and one
 * digit cell per character taken from a bitmap strip. The window's position is read from and saved
 * to the profile keys CTimeDlg/PX and PY, always clamped to the desktop. The left button drags the
 * window. A double click or the right-button menu toggles pause through the show's
 * SetClockRunning, and the menu also picks the notation, saved under Last/DateFormat.
 */
#include "editor/rehearsal_clock.h"
#include "editor/app.h"
#include "res/editor_ids.h"
#include "show/show_window.h"
#include "fw/gdi.h"

namespace {

const int kClockWidth = 260;
const int kClockHeight = 54;
const int kDigitWidth = 32;
const int kDigitHeight = 50;
// The colour that TransparentBlt leaves out when it copies a digit from the strip.
const COLORREF kDigitKey = 0x808000;

// The window's top-left held inside the desktop's client area.
POINT ClampToDesktop(int x, int y, int width, int height)
{
    RECT desk;
    GetClientRect(GetDesktopWindow(), &desk);
    // Example: with a 1920 x 1080 desktop and a 260-wide window, maxX is 1660, so x = 1800 becomes
    // 1660 and x = -5 becomes 0. When the window is wider than the desktop, maxX is negative and
    // the last step pins x to 0.
    const int maxX = desk.right - width, maxY = desk.bottom - height;
    x = x > maxX ? maxX : x;
    y = y > maxY ? maxY : y;
    return {x < 0 ? 0 : x, y < 0 ? 0 : y};
}

}  // namespace

CTimeDlg::CTimeDlg(CShowDlg& show) : FwDialog(kIddRehearsalClock, nullptr), show_(show)
{
    // The owner is set after the base has been built with no parent, because the show's handle
    // only becomes available through the reference.
    parent_ = show.Handle();
}

CTimeDlg::~CTimeDlg()
{
    // The window is destroyed only if it still exists; when hwnd_ is null, the destructor does
    // nothing.
    if (hwnd_)
        ::DestroyWindow(hwnd_);
}

int CTimeDlg::ProgressWidth(int width, int seconds, int total)
{
    // A zero or negative total gives no bar and avoids dividing by zero.
    if (total <= 0)
        return 0;
    // Example: width 270, seconds 30, total 60 gives 270 / 60 * 30 = 135 pixels. If seconds
    // exceeds total, the bar is wider than the box.
    return (int)((float)width / (float)total * (float)seconds);
}

BOOL CTimeDlg::OnInitDialog()
{
    const int px = theApp.GetProfileInt("CTimeDlg", "PX", 20);
    const int py = theApp.GetProfileInt("CTimeDlg", "PY", 20);
    const POINT at = ClampToDesktop(px, py, kClockWidth, kClockHeight);
    // Only the position comes from the profile; the size is always 260 x 54, and SWP_NOACTIVATE
    // leaves the show active.
    SetWindowPos(hwnd_, HWND_TOP, at.x, at.y, kClockWidth, kClockHeight, SWP_NOACTIVATE);
    dragging_ = false;
    // The strip is ten digit cells of 32 x 50 side by side, so its size is set to 320 x 50 only
    // when the bitmap was adopted; otherwise Paint draws no digits.
    if (digits_.Adopt(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdbDigits)), FwClientDC(hwnd_))) {
        digits_.width = kDigitWidth * 10;
        digits_.height = kDigitHeight;
    }
    // The keyboard stays with the show: a dialog that asked for the focus
    // here would take it from the show as it opens.
    return FALSE;
}

void CTimeDlg::OnDestroy()
{
    RECT r;
    // The position is saved only when it can be read, so a failed query leaves the stored PX and
    // PY as they were.
    if (GetWindowRect(hwnd_, &r)) {
        theApp.WriteProfileInt("CTimeDlg", "PX", r.left);
        theApp.WriteProfileInt("CTimeDlg", "PY", r.top);
    }
    digits_.Release();
}

void CTimeDlg::TogglePause()
{
    // The show's clock is told the opposite of paused, and the repaint switches the background
    // fill to match.
    paused = !paused;
    show_.SetClockRunning(!paused);
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void CTimeDlg::SetNotation(int notation)
{
    dateFormat = notation;
    theApp.WriteProfileInt("Last", "DateFormat", notation);
}

void CTimeDlg::Paint(HDC dc)
{
    RECT box;
    GetClientRect(hwnd_, &box);
    // The box is grown by 5 pixels on each side so the fill covers the whole client area. The
    // bar's width is then worked out from this larger box.
    InflateRect(&box, 5, 5);
    FillRect(dc, &box, FwBrush(CreateSolidBrush(paused ? 0x008000 : 0x000000)));
    if (slideTotal > 0) {
        const RECT bar = {box.left, box.top,
                          box.left + ProgressWidth(box.right - box.left, slideSeconds, slideTotal), box.bottom};
        FillRect(dc, &bar, FwBrush(CreateSolidBrush(0x00FF00)));
    }
    if (!digits_.Ready())
        return;
    int x = 2;
    // Each character moves x on by 32 pixels starting at 2. A digit d is copied from x = 32 * d in
    // the strip, so '7' comes from x = 224.
    for (char c : clockText) {
        // Blanks and ":" leave their cell empty (the strip holds digits only).
        if (c >= '0' && c <= '9')
            TransparentBlt(dc, x, 2, kDigitWidth, kDigitHeight, digits_.dc, kDigitWidth * (c - '0'), 0, kDigitWidth,
                           kDigitHeight, kDigitKey);
        x += kDigitWidth;
    }
}

void CTimeDlg::OpenMenu()
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrRehearsalClockMenu));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu, 0);
    CheckMenuItem(popup, ID_CLOCK_PAUSE, MF_BYCOMMAND | (paused ? MF_CHECKED : MF_UNCHECKED));
    const UINT notations[4] = {ID_CLOCK_HMS, ID_CLOCK_MS, ID_CLOCK_MINUTES, ID_CLOCK_SECONDS};
    // Any stored value outside 2 to 4 is treated as 1, so the h:m:s item gets the check mark.
    const int n = dateFormat >= 2 && dateFormat <= 4 ? dateFormat : 1;
    CheckMenuItem(popup, notations[n - 1], MF_BYCOMMAND | MF_CHECKED);
    POINT at;
    GetCursorPos(&at);
    // The menu's commands come back to this window as WM_COMMAND messages and are handled in
    // OnCommand; the menu resource is freed after the modal tracking returns.
    TrackPopupMenu(popup, TPM_CENTERALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
    DestroyMenu(menu);
}

bool CTimeDlg::OnCommand(UINT id)
{
    switch (id) {
    case ID_CLOCK_PAUSE:
        TogglePause();
        return true;
    case ID_CLOCK_HMS:
    case ID_CLOCK_MS:
    case ID_CLOCK_MINUTES:
    case ID_CLOCK_SECONDS:
        // The four items map to notations 1 to 4 in the order of the dateFormat field.
        SetNotation(id == ID_CLOCK_HMS ? 1 : id == ID_CLOCK_MS ? 2 : id == ID_CLOCK_MINUTES ? 3 : 4);
        return true;
    default:
        return FwDialog::OnCommand(id);
    }
}

bool CTimeDlg::OnMouse(const FwMouseEvent& e)
{
    switch (e.message) {
    case WM_LBUTTONDOWN:
        dragging_ = true;
        // The press point is in client coordinates. While moving, the new top-left is the cursor's
        // screen position minus this offset, so the spot under the pointer stays put.
        pressPoint_ = {e.x, e.y};
        // Capturing the mouse keeps WM_MOUSEMOVE coming while the pointer runs ahead of the window
        // during a fast drag.
        SetCapture(hwnd_);
        return true;
    case WM_MOUSEMOVE:
        if (dragging_) {
            POINT at;
            GetCursorPos(&at);
            RECT client;
            GetClientRect(hwnd_, &client);
            // The client size is used as the window size when clamping the new position to the
            // desktop.
            const POINT to = ClampToDesktop(at.x - pressPoint_.x, at.y - pressPoint_.y, client.right, client.bottom);
            SetWindowPos(hwnd_, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return true;
    case WM_LBUTTONUP:
        dragging_ = false;
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        return true;
    case WM_LBUTTONDBLCLK:
        TogglePause();
        return true;
    case WM_RBUTTONUP:
        OpenMenu();
        return true;
    default:
        return false;
    }
}

LRESULT CTimeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so background erasing is skipped to avoid a
        // flash before each paint.
        return 1;
    case WM_NCMOUSEMOVE:
        // Moving over the non-client area ends any drag that was left in progress.
        dragging_ = false;
        break;
    case WM_MOUSEACTIVATE:
        // A click, a drag or a double-click on the clock leaves the show
        // active, so that the show's keys go on reaching it.
        return MA_NOACTIVATE;
    default:
        break;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}
