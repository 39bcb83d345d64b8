// The slide strip's feedback while a slide is dragged: the gap marker, the
// frame that follows the pointer, and the guide in the status bar.
#include "editor/page_view.h"
#include "editor/app.h"
#include "fw/gdi.h"
#include "fw/ribbon_status_bar.h"
#include "fw/sjis.h"

namespace {

// Shared by the hover marker in DrawGapMarker and the drag marker in PaintDragFeedback, so a
// marker repainted after invalidation looks like one drawn straight onto the window.
const COLORREF kGapMarkerColour = 0xA5CEFF;

// The client x of the marker of gap k: midway in the gap, 1 where that is 0.
int GapMarkerClientX(int k, int thumbWidth, int thumbGap, int scrollX)
{
    // Gap k sits just left of thumbnail k: with thumbWidth 100, thumbGap 20 and scrollX 0, gap 2
    // gives 2 * 120 + 10 = 250. InvalidateDragFeedback uses the same formula, so what it
    // invalidates covers what is drawn.
    const int x = k * (thumbWidth + thumbGap) + thumbGap / 2 - scrollX;
    // With k 0, thumbGap 20 and scrollX 10 the sum is 0, and the marker is placed at 1 instead.
    return x == 0 ? 1 : x;
}

}  // namespace

void CPageView::ShowInfo(const std::string& text)
{
    // Without a status bar the guide text is dropped.
    if (theApp.statusBar)
        theApp.statusBar->SetInformation(text);
}

void CPageView::DrawGapMarker(int k)
{
    const int x = GapMarkerClientX(k, thumbWidth, thumbGap, GetScrollPosition().x);
    // The marker is drawn only when its x differs from the one recorded. MouseMove erases the old
    // marker first, which resets gapMarkerX to -1.
    if (x == gapMarkerX)
        return;
    {
        // Draws straight onto a client DC outside WM_PAINT. The inner scope releases the pen
        // selection and the DC before the position is recorded.
        FwClientDC dc(Handle());
        FwPen pen(CreatePen(PS_SOLID, 3, kGapMarkerColour));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, x, thumbMargin + 26, nullptr);
        LineTo(dc, x, thumbMargin + thumbHeight);
    }
    gapMarkerX = x;
    // TME_LEAVE asks for one WM_MOUSELEAVE, on which WindowProc erases this marker.
    TRACKMOUSEEVENT leave = {sizeof(leave), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&leave);
}

void CPageView::EraseGapMarker()
{
    // -1 means no marker is on screen.
    if (gapMarkerX < 0)
        return;
    const DocumentHeader& h = Doc().header;
    {
        FwClientDC dc(Handle());
        // The marker is painted over with the strip background, using a pen one pixel wider than
        // the 3-pixel marker pen. A stripBackColour of -1 means white.
        FwPen pen(CreatePen(PS_SOLID, 4, h.stripBackColour == -1 ? 0xFFFFFF : (COLORREF)h.stripBackColour));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, gapMarkerX, thumbMargin + 26, nullptr);
        LineTo(dc, gapMarkerX, thumbMargin + thumbHeight);
    }
    gapMarkerX = -1;
}

void CPageView::InvalidateDragFeedback()
{
    // Before the window exists there is nothing to invalidate.
    if (!Handle())
        return;
    // dragFrame_ is kept in strip coordinates, so it is shifted by the scroll position into client
    // coordinates.
    const POINT s = GetScrollPosition();
    if (!IsRectEmpty(&dragFrame_)) {
        RECT r = dragFrame_;
        OffsetRect(&r, -s.x, -s.y);
        InflateRect(&r, 2, 2);   // the widest pen reaches one pixel out
        InvalidateRect(Handle(), &r, FALSE);
    }
    if (dragGap_ >= 0) {
        const int x = GapMarkerClientX(dragGap_, thumbWidth, thumbGap, s.x);
        // x - 2 to x + 3 spans the 3-pixel marker pen around x, and the line's vertical span is
        // widened by 2 pixels each way.
        RECT r = {x - 2, thumbMargin + 26 - 2 - s.y, x + 3, thumbMargin + thumbHeight + 2 - s.y};
        InvalidateRect(Handle(), &r, FALSE);
    }
}

void CPageView::PaintDragFeedback(HDC dc)
{
    if (!dragging)
        return;
    const POINT s = GetScrollPosition();
    if (dragGap_ >= 0) {
        // The scroll x is added back, so the marker is placed in the same strip coordinates as
        // dragFrame_.
        const int x = GapMarkerClientX(dragGap_, thumbWidth, thumbGap, s.x) + s.x;
        FwPen pen(CreatePen(PS_SOLID, 3, kGapMarkerColour));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, x, thumbMargin + 26, nullptr);
        LineTo(dc, x, thumbMargin + thumbHeight);
    }
    if (IsRectEmpty(&dragFrame_))
        return;
    const RECT& f = dragFrame_;
    // The fifth point repeats the first so that Polyline closes the outline.
    const POINT points[5] = {{f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom},
                             {f.left, f.top}};
    const struct {
        int width;
        COLORREF colour;
    } pens[3] = {{3, RGB(243, 247, 250)}, {2, RGB(229, 235, 242)}, {1, RGB(215, 223, 234)}};
    FwSelect brushSelected(dc, GetStockObject(NULL_BRUSH));
    for (const auto& p : pens) {
        FwPen pen(CreatePen(PS_SOLID, p.width, p.colour));
        FwSelect penSelected(dc, pen);
        Polyline(dc, points, 5);
    }
}

void CPageView::DrawDragFeedback(int x, int y)
{
    const POINT s = GetScrollPosition();
    // HitGap takes a strip x, so the scroll offset is added to the client x.
    const int k = HitGap(x + s.x);
    if (k >= 0 && theApp.SysSwitches.DspGuide) {
        const std::string prefix = "ドラッグ中のスライドを";
        ShowInfo(k == 0 ? prefix + "最初のスライドにします"
                        : sjis::Format("%s 現在 %d枚目のスライドの後に移動します", prefix.c_str(), k));
    }
    // Keeps the pointer at grabOffset inside the frame. Pointer (300, 40), grabOffset (30, 10) and
    // scroll (100, 0) give left 370 and top 30.
    const int left = x - grabOffset.x + s.x, top = y - grabOffset.y + s.y;
    RECT f = {left, top, left + thumbWidth, top + thumbHeight};
    InflateRect(&f, -2, -2);
    // If neither the frame nor the gap changed, nothing is repainted.
    if (EqualRect(&f, &dragFrame_) && k == dragGap_)
        return;
    // The old area is invalidated before the state changes and the new area after, so both get
    // repainted. UpdateWindow then paints at once.
    InvalidateDragFeedback();
    dragFrame_ = f;
    dragGap_ = k;
    InvalidateDragFeedback();
    UpdateWindow(Handle());
}

void CPageView::EndDragFeedback()
{
    // Invalidates while the frame and gap still hold their values, because InvalidateDragFeedback
    // reads them.
    InvalidateDragFeedback();
    dragFrame_ = RECT{0, 0, 0, 0};
    dragGap_ = -1;
    // The drag's guide goes with it.
    if (theApp.SysSwitches.DspGuide)
        ShowInfo(std::string());
    if (Handle())
        UpdateWindow(Handle());
}

void CPageView::AutoScroll(int x)
{
    RECT client;
    GetClientRect(Handle(), &client);
    int dx = 0;
    // Within 20 pixels of either edge the strip scrolls one thumbnail width. With client.right
    // 500, x 485 gives dx = thumbWidth.
    if (x > client.right - 20)
        dx = thumbWidth;
    else if (x < 20)
        dx = -thumbWidth;
    if (dx == 0)
        return;
    // The frame follows the pointer, not the slides: it is drawn again after the scroll.
    InvalidateDragFeedback();
    dragFrame_ = RECT{0, 0, 0, 0};
    dragGap_ = -1;
    // The whole client area is repainted only when the view actually scrolled.
    if (ScrollBy(dx, 0)) {
        InvalidateRect(Handle(), nullptr, FALSE);
        UpdateWindow(Handle());
    }
}
