// The pointer stick: a large pointer picture that follows the mouse in
// pointer mode, with the pen (a right-button drag) and the lens (the right
// button held still).
#include "filters/filter.h"
#include "fw/gdi.h"
#include "show/show_rules.h"
#include "show/show_window.h"

namespace {

// Pixels of this colour in a stick picture are left out by TransparentBlt, so the slide shows
// through them.
const COLORREF kStickKey = 0xFF0000;
// Side of a stick picture per size step. Size 2 draws a 122-pixel square.
const int kStickUnit = 61;
const int kLensSize = 160;

}  // namespace

// A pointer area of all zeros means nothing has been drawn since the last erase.
void CShowDlg::RestorePointerArea(HDC dc)
{
    if (pointerArea.left == 0 && pointerArea.top == 0 && pointerArea.right == 0 && pointerArea.bottom == 0)
        return;
    if (!savedArea.Ready())
        return;
    BitBlt(dc, pointerArea.left, pointerArea.top, pointerArea.right - pointerArea.left,
           pointerArea.bottom - pointerArea.top, savedArea.dc, 0, 0, SRCCOPY);
}

void CShowDlg::ErasePointer()
{
    if (hwnd_)
        RestorePointerArea(FwClientDC(hwnd_));
    pointerArea = {0, 0, 0, 0};
}

// Restores the old background, draws the pen stroke, and then saves the new background. Because
// the stroke is saved with it, the stroke stays on screen when the pointer moves on.
void CShowDlg::DrawPointer(UINT flags, int x, int y)
{
    if (transitionTimer || !hwnd_)
        return;
    FwClientDC dc(hwnd_);
    RestorePointerArea(dc);
    if (flags & MK_RBUTTON) {
        if (!stroking) {
            stroking = 1;
            lastStrokePoint = {x, y};
        } else {
            FwPen pen(CreatePen(PS_SOLID, 5, penColour));
            FwSelect penSelected(dc, pen);
            MoveToEx(dc, lastStrokePoint.x, lastStrokePoint.y, nullptr);
            LineTo(dc, x, y);
            lastStrokePoint = {x, y};
        }
    } else {
        stroking = 0;
    }
    const int size = ClampPointerSize(pointerSize, 0);
    const int s = size * kStickUnit;
    // Saves an (s + 100)-pixel square from x - 60, y - 60, the same square that pointerArea
    // records. For size 1 that is 161 by 161.
    if (savedArea.Ready())
        BitBlt(savedArea.dc, 0, 0, s + 100, s + 100, dc, x - 60, y - 60, SRCCOPY);
    // The lens is left out while the pen is stroking.
    if (lensOn && !stroking)
        DrawLens(dc, x + 13, y + 13);
    const WorkSurfacePair& stick = sticks[size - 1];
    // The stick is drawn from x - 10, y - 10, well inside the saved square.
    if (stick.Ready())
        TransparentBlt(dc, x - 10, y - 10, s, s, stick.dc, 0, 0, s, s, kStickKey);
    pointerArea = {x - 60, y - 60, x + s + 40, y + s + 40};
}

void CShowDlg::DrawLens(HDC dc, int cx, int cy)
{
    // The lens has a surface of its own: the GIF frame threads never touch it.
    if (!lensSurface.Ready() && !lensSurface.Make(dc, kLensSize, kLensSize))
        return;
    const int half = kLensSize / 2;
    // Grabs the screen square centred 13 pixels below and right of the mouse, ripples it about its
    // middle (80, 80), and puts it back.
    BitBlt(lensSurface.dc, 0, 0, kLensSize, kLensSize, dc, cx - half, cy - half, SRCCOPY);
    const POINT centre = {half, half};
    CFilter::Ripple(lensSurface.bitmap, lensSurface.bitmap, lensSurface.dc, 74, 18, 20, &centre, 1);
    BitBlt(dc, cx - half, cy - half, kLensSize, kLensSize, lensSurface.dc, 0, 0, SRCCOPY);
}

// Invalidating the old area lets a repaint clear a larger stick. Redrawing with no flags also ends
// any stroke.
void CShowDlg::SetPointerSize(int delta)
{
    pointerSize = ClampPointerSize(pointerSize, delta);
    InvalidateArea(pointerArea);
    const POINT at = MousePosition();
    DrawPointer(0, at.x, at.y);
}
