// The editing view's zoom steps (to a zoom, by points, to fit the window) and
// the hit test of its zoom console.
#include "editor/m30715view.h"
#include "editor/app.h"
#include "editor/view_zoom.h"
#include "core/app_helpers.h"
#include "fw/document.h"

void CM30715View::NoteViewSettingChanged()
{
    if (theApp.Document())
        theApp.Document()->SetModifiedFlag(true);
    if (theApp.pageView)
        UpdateStatusBar(false);
}

// Clamps the zoom, then resizes the scroll range, redraws the console, asks for a background
// erase, invalidates every object's text layout (-1), redraws and marks the document modified.
void CM30715View::ZoomTo(float z)
{
    DocumentHeader& h = Doc().header;
    h.zoom = ClampZoom(z, h.slideWidth, h.slideHeight);
    ApplyScrollSizes();
    DrawZoomConsole();
    eraseBackground = 1;
    InvalidateTextLayout(-1);
    Redraw();
    NoteViewSettingChanged();
}

void CM30715View::ZoomBy(int d)
{
    // d is in percent points: 10 at zoom 0.5 gives 0.6.
    ZoomTo(Doc().header.zoom + static_cast<float>(d) / 100.0f);
}

void CM30715View::ZoomToFit()
{
    // Without a window the client area stays empty, FitZoom gives 0 and ClampZoom raises it to 8
    // %.
    RECT client = {0, 0, 0, 0};
    if (Handle())
        GetClientRect(Handle(), &client);
    const DocumentHeader& h = Doc().header;
    ZoomTo(FitZoom(client.right, client.bottom, h.slideWidth, h.slideHeight));
}

// -1 off the console; a hit on a hidden console shows it. Adding the half size moves the point to
// the console's top-left origin, so the centre becomes (65, 65).
int CM30715View::ConsoleHitTest(bool markAt, int x, int y)
{
    DocumentHeader& h = Doc().header;
    if (!IsOnConsole(h.consolePos, x, y))
        return -1;
    if (!h.consoleShown && !consoleVisible) {
        consoleVisible = 1;
        feedbackRect = RECT{0, 0, 0, 0};
        Redraw();
    }
    if (!markAt)
        return 1;
    return ConsoleMarkAt(x - h.consolePos.x + kConsoleHalf, y - h.consolePos.y + kConsoleHalf);
}
