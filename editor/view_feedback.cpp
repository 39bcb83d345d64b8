/*
 * Keeps drag feedback drawn directly on the view's window from leaving traces on it.
 * SaveFeedbackArea first restores what the last call saved, then copies the new, clipped area into
 * the save-under surface and records it in feedbackRect. EndFeedback puts that area back and
 * empties feedbackRect, and an all-zero feedbackRect means nothing is saved. The rest sets the
 * view's cursors together with the mouse capture and writes texts to the status bar.
 */
#include "editor/view_feedback.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/gdi.h"
#include "fw/ribbon_status_bar.h"
#include "fw/status_pane.h"

void RestoreFeedbackArea(CM30715View* view, HDC dc)
{
    if (!view || !dc)
        return;
    const RECT& r = view->feedbackRect;
    // An all-zero rectangle means that no area is saved.
    if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
        return;
    if (!view->saveUnderSurface.Ready())
        return;
    // The surface holds the area at its own origin, where SaveFeedbackArea copied it.
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, view->saveUnderSurface.dc, 0, 0, SRCCOPY);
}

void ClampRectToClient(RECT& rect, HWND window)
{
    // With no window the client area stays empty, so right and bottom are clamped to 0;
    // SaveFeedbackArea then corrects a right or bottom that falls before left or top.
    RECT client = {0, 0, 0, 0};
    if (window)
        GetClientRect(window, &client);
    if (rect.left < 0)
        rect.left = 0;
    if (rect.top < 0)
        rect.top = 0;
    if (rect.right > client.right)
        rect.right = client.right;
    if (rect.bottom > client.bottom)
        rect.bottom = client.bottom;
}

void SaveFeedbackArea(CM30715View* view, HDC dc, RECT area)
{
    // Restoring first erases the previous drawing of the same drag before the screen is read, so
    // the saved copy never contains old feedback.
    RestoreFeedbackArea(view, dc);
    ClampRectToClient(area, view->Handle());
    // An area that is clipped wholly away is collapsed to zero size rather than left inverted:
    // left 900 and right 800 become 900..900.
    if (area.right < area.left)
        area.right = area.left;
    if (area.bottom < area.top)
        area.bottom = area.top;
    if (view->saveUnderSurface.Ready())
        BitBlt(view->saveUnderSurface.dc, 0, 0, area.right - area.left, area.bottom - area.top, dc, area.left,
               area.top, SRCCOPY);
    // The area is recorded even when the surface is not ready; RestoreFeedbackArea then does
    // nothing with it.
    view->feedbackRect = area;
}

void EndFeedback(CM30715View* view)
{
    if (!view)
        return;
    const RECT& r = view->feedbackRect;
    if (view->Handle() && !(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)) {
        HDC dc = GetDC(view->Handle());
        RestoreFeedbackArea(view, dc);
        ReleaseDC(view->Handle(), dc);
    }
    view->feedbackRect = RECT{0, 0, 0, 0};
}

void DrawMovingFrame(HDC dc, const POINT* points, int count)
{
    // The widest, palest pen draws first, so the narrower, darker pens end up on top along the
    // middle of the frame.
    static const struct {
        int width;
        COLORREF colour;
    } kPens[3] = {{3, RGB(243, 247, 250)}, {2, RGB(229, 235, 242)}, {1, RGB(215, 223, 234)}};
    for (const auto& p : kPens) {
        FwPen pen(CreatePen(PS_SOLID, p.width, p.colour));
        FwSelect penSelected(dc, pen);
        Polyline(dc, points, count);
    }
}

void CaptureMouseWithCursor(HWND window, HCURSOR cursor)
{
    SetCursor(cursor);
    if (window && GetCapture() != window)
        SetCapture(window);
}

void SetViewCursor(CM30715View* view, int index)
{
    if (!view || index < 0 || index >= kViewCursorCount)
        return;
    // Only the arrow gives up the capture, and only when this view holds it.
    if (index == kCursorArrow) {
        SetCursor(view->ViewCursor(kCursorArrow));
        if (view->Handle() && GetCapture() == view->Handle())
            ReleaseCapture();
        return;
    }
    CaptureMouseWithCursor(view->Handle(), view->ViewCursor(index));
}

void ShowGuidance(const std::string& text)
{
    // With guidance off only an empty text gets through, so an old guidance text can still be
    // cleared.
    if (!theApp.SysSwitches.DspGuide && !text.empty())
        return;
    if (FwRibbonStatusBar* bar = theApp.statusBar)
        bar->SetInformation(text);
}

void ShowPointerPanes(const std::string& position, const std::string& colour)
{
    FwRibbonStatusBar* bar = theApp.statusBar;
    if (!bar)
        return;
    // Status bar panes 313 and 316 get the texts; a pane that the bar does not return is skipped.
    const struct {
        UINT id;
        const std::string& text;
    } panes[2] = {{313, position}, {316, colour}};
    for (const auto& p : panes)
        if (FwStatusPane* pane = bar->Pane(p.id)) {
            pane->SetText(p.text);
            pane->Redraw();
        }
}
