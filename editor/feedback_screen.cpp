/*
 * Keeps a save-under copy for the view's drag feedback. SaveScreenArea copies a window area,
 * clipped to the client rectangle, onto the view's saveUnderSurface and records it in
 * feedbackRect. PutBackSavedScreen copies that rectangle back to the window to erase the feedback.
 */
#include "editor/feedback_screen.h"
#include "editor/m30715view.h"

void PutBackSavedScreen(CM30715View* view)
{
    if (!view || !view->Handle() || !view->saveUnderSurface.Ready())
        return;
    const RECT& f = view->feedbackRect;
    if (IsRectEmpty(&f))
        return;
    HDC dc = GetDC(view->Handle());
    BitBlt(dc, f.left, f.top, f.right - f.left, f.bottom - f.top, view->saveUnderSurface.dc, f.left, f.top,
           SRCCOPY);
    ReleaseDC(view->Handle(), dc);
}

bool SaveScreenArea(CM30715View* view, RECT area)
{
    if (!view)
        return false;
    // Cleared first, so a failed save leaves nothing to put back.
    view->feedbackRect = RECT{0, 0, 0, 0};
    if (!view->Handle() || !view->saveUnderSurface.Ready())
        return false;
    RECT client;
    GetClientRect(view->Handle(), &client);
    RECT clipped;
    if (!IntersectRect(&clipped, &area, &client))
        return false;
    HDC dc = GetDC(view->Handle());
    BitBlt(view->saveUnderSurface.dc, clipped.left, clipped.top, clipped.right - clipped.left,
           clipped.bottom - clipped.top, dc, clipped.left, clipped.top, SRCCOPY);
    ReleaseDC(view->Handle(), dc);
    view->feedbackRect = clipped;
    return true;
}
