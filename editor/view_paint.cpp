// The editing view's paint: the slide rendered off screen, one copy to the
// window, white margins, and the zoom console on top.
#include "editor/m30715view.h"
#include "editor/app.h"
#include "editor/view_zoom.h"
#include "fw/gdi.h"
#include "render/renderer.h"
#include <cstdio>

RenderView CM30715View::MakeRenderView() const
{
    RenderView v;
    v.textFrameMode = textFrameTargeted;
    v.selectedSide = selectedSide;
    v.editFrameOpen = inPlaceEditor != nullptr || editingIndex >= 0;
    v.playingTestVideo = videoPreview.active;
    // A decorated text being dragged or turned shows no handles or dials meanwhile.
    if (decoEditor.draggedHandleKind > kDecoHandleFrame || dialRotating >= 0 || dialRadiusDragging >= 0 ||
        Dragging(ViewDrag::DecoTextMove)) {
        v.suppressHandles = 1;
        v.dragTarget = Doc().header.mainSelection;
    }
    for (int i = 0; i < 2; ++i) {
        v.targetObject[i] = attachCandidate[i];
        v.targetPoint[i] = attachCandidatePoint[i];
    }
    v.targetMark = ballImages[1].bitmap;
    v.targetMarkHighlighted = ballImages[0].bitmap;
    v.linkMark = linkMarker.bitmap;
    v.decoDialRadius[0] = theApp.deco3DText.dial1Radius;
    v.decoDialRadius[1] = theApp.deco3DText.dial2Radius;
    return v;
}

void CM30715View::OnDraw(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    PaintInto(dc, client.right, client.bottom);
}

void CM30715View::PaintInto(HDC dc, int cw, int ch)
{
    DocumentHeader& h = Doc().header;
    const int W = ZoomedLength(h.slideWidth, h.zoom);
    const int H = ZoomedLength(h.slideHeight, h.zoom);
    const POINT scroll = GetScrollPosition();
    if (!EnsureSurfaces(cw, ch))
        return;
    HDC paint = paintSurface.dc;
    SetMapMode(paint, MM_TEXT);
    SetWindowOrgEx(paint, scroll.x, scroll.y, nullptr);
    SetViewportOrgEx(paint, 0, 0, nullptr);
    // Only the part the client shows is copied out: the slide is drawn into
    // that part alone. The surface is as large as the desktop, and a fill of
    // the whole slide would touch (and, on the first paint, commit) memory
    // for pixels never shown.
    IntersectClipRect(paint, scroll.x, scroll.y, scroll.x + cw, scroll.y + ch);
    if (Doc().objects) {
        RenderView view = MakeRenderView();
        RenderSlide(SlideContext(Doc(), kRenderModeEditing, paint, &view));
    }
    SelectClipRgn(paint, nullptr);
    BitBlt(dc, scroll.x, scroll.y, cw, ch, paint, scroll.x, scroll.y, SRCCOPY);
    SetWindowOrgEx(paint, 0, 0, nullptr);
    // Margins right of and below the slide.
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT right = {W, scroll.y, scroll.x + cw, scroll.y + ch};
    RECT below = {scroll.x, H, scroll.x + cw, scroll.y + ch};
    if (right.left < right.right)
        FillRect(dc, &right, white);
    if (below.top < below.bottom)
        FillRect(dc, &below, white);
    if (consoleVisible && consoleSurface.Ready()) {
        RECT client = {0, 0, cw, ch};
        POINT p = ClampConsolePosition(client, h.consolePos);
        if (p.x != h.consolePos.x || p.y != h.consolePos.y)
            h.consolePos = p;
        TransparentBlt(dc, scroll.x + p.x - kConsoleHalf, scroll.y + p.y - kConsoleHalf, kConsoleSize,
                       kConsoleSize, consoleSurface.dc, 0, 0, kConsoleSize, kConsoleSize, 0xFFF7FF);
        if (consoleActive)
            DrawConsoleRing(dc);
    }
    eraseBackground = 0;
}

void CM30715View::DrawZoomConsole()
{
    if (!consoleSurface.Ready() || !consoleImage.Ready())
        return;
    BitBlt(consoleSurface.dc, 0, 0, kConsoleSize, kConsoleSize, consoleImage.dc, 0, 0, SRCCOPY);
    const int percent = ZoomPercent(Doc().header.zoom);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", percent);
    int x = ConsoleDigitsLeft(percent);
    for (const char* c = text; *c; ++c) {
        const int d = *c - '0';
        if (digitStrip.Ready())
            TransparentBlt(consoleSurface.dc, x, 40, 32, 50, digitStrip.dc, 32 * d, 0, 32, 50, 0x808000);
        x += 34;
    }
}

void CM30715View::DrawConsoleRing(HDC dc)
{
    const POINT scroll = GetScrollPosition();
    POINT c = Doc().header.consolePos;
    c.x += scroll.x;
    c.y += scroll.y;
    for (int k = 1; k <= 68; ++k) {
        POINT p = ConsoleRingDot(c, k);
        FwPen pen(CreatePen(PS_SOLID, 5, ConsoleRingColour(k)));
        FwSelect keep(dc, pen);
        Arc(dc, p.x, p.y, p.x + 1, p.y + 1, p.x, p.y, p.x, p.y);
    }
}
