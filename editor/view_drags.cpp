/*
 * Carries out the editing view's drags that are not object edits: moving the zoom console, zooming
 * with its ring, resizing the slide by its right or bottom border, and drawing the rubber band of
 * an insertion. Each feedback routine draws straight on the window's DC after SaveFeedbackArea has
 * put back the previous drawing and saved the new area, so it can run on every mouse move. The
 * border drag keeps the size within kSlideMin..kSlideMax slide units through SlideBorderPosition.
 * It takes an undo snapshot before it changes the header and can scale every table and object with
 * ScaleDocumentObjects.
 */
#include "editor/view_drags.h"
#include "editor/page_view.h"
#include "editor/app.h"
#include "editor/view_feedback.h"
#include "editor/m30715view.h"
#include "editor/property_bridge.h"
#include "editor/view_zoom.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "props/property_routing.h"   // GetContentsBounds
#include "render/arcsub.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include <algorithm>
#include <cmath>

namespace {

// Limits of the slide's width and height in slide units; the limits in the view are these values
// times the zoom.
const int kSlideMin = 500;
const int kSlideMax = 5000;

// When there is no window the rectangle stays empty, so ClampConsolePosition gets a zero-sized
// client.
RECT ClientOf(CM30715View* view)
{
    RECT client = {0, 0, 0, 0};
    if (view && view->Handle())
        GetClientRect(view->Handle(), &client);
    return client;
}

// Draws text in 8-point "Meiryo UI" at client (x, y).
void DrawLabel(HDC dc, int x, int y, const std::string& text, COLORREF colour, UINT format = DT_LEFT,
               const RECT* box = nullptr)
{
    // A negative height asks for the character height: 8 points at the device's vertical
    // resolution, so 96 dpi gives -MulDiv(8, 96, 72) = -11.
    const int height = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
    FwFont font(CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "Meiryo UI"));
    FwSelect fontSelected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    if (box) {
        RECT r = *box;
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
    }
}

// The hatched bar and the size label of a border drag.
void DrawBorderFeedback(CM30715View* view, bool isWidth, int x, int y)
{
    if (!view || !view->Handle())
        return;
    const DocumentHeader& h = Doc().header;
    const POINT scroll = view->GetScrollPosition();
    // The pointer's coordinate along the dragged axis is clamped to the zoomed limits before it is
    // drawn or labelled.
    const int position = SlideBorderPosition(isWidth ? x : y, h.zoom);
    const int slideW = ZoomedLength(h.slideWidth, h.zoom), slideH = ZoomedLength(h.slideHeight, h.zoom);
    RECT bar, band;
    if (isWidth) {
        // The bar is 4 px wide and spans the slide's zoomed height, shifted from scrolled to
        // client coordinates. The saved band reaches 50 px past the bar on both sides and below
        // it, so it also covers the label drawn beside the bar.
        bar = RECT{position - 2 - scroll.x, -scroll.y, position + 2 - scroll.x, slideH - scroll.y};
        band = RECT{bar.left - 50, bar.top, bar.right + 50, bar.bottom + 50};
    } else {
        bar = RECT{-scroll.x, position - 2 - scroll.y, slideW - scroll.x, position + 2 - scroll.y};
        band = RECT{bar.left, bar.top - 50, bar.right + 50, bar.bottom + 50};
    }
    HDC dc = GetDC(view->Handle());
    SaveFeedbackArea(view, dc, band);
    {
        // The view's pattern bitmap is used when there is one, else a grey diagonal-cross hatch.
        FwBrush hatch(view->patternBitmap ? CreatePatternBrush(view->patternBitmap)
                                          : CreateHatchBrush(HS_DIAGCROSS, RGB(128, 128, 128)));
        FillRect(dc, &bar, hatch);
    }
    // The label is in slide units: at zoom 1.5, a bar at view position 1500 reads 1000.
    const std::string size = sjis::Format("%d", static_cast<int>(static_cast<float>(position) / h.zoom));
    const COLORREF colour = RGB(224, 85, 78);
    // No label is drawn when the pointer is within 50 px of the slide's bottom (width bar) or
    // within 70 px of its right edge (height bar).
    if (isWidth && y < slideH - 50)
        DrawLabel(dc, bar.left - 8, y - scroll.y + 20, size, colour);
    else if (!isWidth && x < slideW - 70)
        DrawLabel(dc, x - scroll.x + 30, bar.top - 6, size, colour);
    ReleaseDC(view->Handle(), dc);
}

// Reports whether any object or table lies on the current slide; only then is the user asked
// whether the contents should scale.
bool SlideHoldsAnything()
{
    const DocumentHeader& h = Doc().header;
    for (int i = 0; i < h.objectCount; ++i)
        if (Doc().objects[i].slideIndex == h.currentSlide)
            return true;
    for (int t = 0; t < h.tableCount; ++t)
        if (Doc().tables[t].slideIndex == h.currentSlide)
            return true;
    return false;
}

}   // namespace

int IsOnConsoleRing(POINT p)
{
    const POINT c = Doc().header.consolePos;
    // The ring is 8 px wide: a point 70 px from the centre is on it, while points at 60 or 80 px
    // are not.
    const double d = std::hypot(static_cast<double>(p.x - c.x), static_cast<double>(p.y - c.y));
    return d >= 65.0 && d <= 73.0 ? 1 : 0;
}

void ZoomByConsoleRing(CM30715View* view, int x, int y)
{
    if (!view)
        return;
    const POINT c = Doc().header.consolePos, prev = view->dragStart;
    // The difference of the two atan2 angles in radians, times 100, gives the percent step. For
    // example, 0.1 rad zooms by 10, and anything under 0.01 rad truncates to 0, so no zoom
    // happens.
    const double turned = std::atan2(static_cast<double>(y - c.y), static_cast<double>(x - c.x)) -
                          std::atan2(static_cast<double>(prev.y - c.y), static_cast<double>(prev.x - c.x));
    view->dragStart = POINT{x, y};
    const int percent = static_cast<int>(turned * 100.0);
    if (percent != 0)
        view->ZoomBy(percent);
}

void DrawConsoleMoveFeedback(CM30715View* view, int clientX, int clientY)
{
    if (!view || !view->Handle())
        return;
    // The centre follows the pointer less the offset at which the console was grabbed, and
    // ClampConsolePosition keeps it inside the client area.
    const POINT centre = ClampConsolePosition(
        ClientOf(view), POINT{clientX - view->grabOffset.x, clientY - view->grabOffset.y});
    const RECT square = {centre.x - kConsoleHalf, centre.y - kConsoleHalf, centre.x + kConsoleHalf,
                         centre.y + kConsoleHalf};
    HDC dc = GetDC(view->Handle());
    SaveFeedbackArea(view, dc, square);
    {
        FwBrush navy(CreateSolidBrush(RGB(0, 0, 128)));
        FrameRect(dc, &square, navy);
    }
    ReleaseDC(view->Handle(), dc);
}

int EndConsoleDrag(CM30715View* view, int x, int y, int dx, int dy)
{
    if (!view)
        return 0;
    if (dx == 0 && dy == 0) {
        dx = x - view->dragStart.x;
        dy = y - view->dragStart.y;
        // For example, a release at (3, -2) from dragStart returns 0 and the console stays where
        // it was.
        if (std::abs(dx) < 4 && std::abs(dy) < 4)
            return 0;   // a click
    }
    POINT& pos = Doc().header.consolePos;
    // The moved position is clamped to the client area again, and the whole view is redrawn.
    pos = ClampConsolePosition(ClientOf(view), POINT{pos.x + dx, pos.y + dy});
    RefreshView(view, true);
    return 1;
}

bool OnSlideRightBorder(POINT p)
{
    const DocumentHeader& h = Doc().header;
    const int W = ZoomedLength(h.slideWidth, h.zoom), H = ZoomedLength(h.slideHeight, h.zoom);
    // For a slide 1000 wide at zoom 1.0, x from 997 to 1003 is on the border, but only above the
    // zoomed bottom edge.
    return std::abs(p.x - W) < 4 && p.y < H;
}

bool OnSlideBottomBorder(POINT p)
{
    const DocumentHeader& h = Doc().header;
    const int W = ZoomedLength(h.slideWidth, h.zoom), H = ZoomedLength(h.slideHeight, h.zoom);
    return p.x < W && std::abs(p.y - H) < 4;
}

std::string SlideBorderTip(POINT p)
{
    const DocumentHeader& h = Doc().header;
    // The bottom border is tested first, so at the corner the height tip is shown.
    if (OnSlideBottomBorder(p))
        return sjis::Format("Height=%d\nmin:%d  max:%d", h.slideHeight, kSlideMin, kSlideMax);
    if (OnSlideRightBorder(p))
        return sjis::Format("Width=%d\nmin:%d  max:%d", h.slideWidth, kSlideMin, kSlideMax);
    return std::string();
}

int SlideBorderPosition(int position, float zoom)
{
    // At zoom 0.5 the limits are 250 and 2500 view pixels; a value outside them is pulled to the
    // nearer limit.
    const int low = static_cast<int>(kSlideMin * zoom), high = static_cast<int>(kSlideMax * zoom);
    return position < low ? low : position > high ? high : position;
}

void DrawSlideWidthFeedback(CM30715View* view, int x, int y)
{
    DrawBorderFeedback(view, true, x, y);
}

void DrawSlideHeightFeedback(CM30715View* view, int x, int y)
{
    DrawBorderFeedback(view, false, x, y);
}

void EndSlideBorderDrag(CM30715View* view, bool isWidth, int x, int y)
{
    DocumentHeader& h = Doc().header;
    const float zoom = h.zoom;
    const int oldSize = isWidth ? h.slideWidth : h.slideHeight;
    int position = isWidth ? x : y;
    // A release within 3 px of the current zoomed border makes no change and takes no undo
    // snapshot.
    if (std::abs(position - ZoomedLength(oldSize, zoom)) < 3)
        return;
    bool scale = false;
    if (SlideHoldsAnything()) {
        const int answer = ShowMessage(kMsgAskAutoPlace, view ? view->Handle() : nullptr, std::string(),
                                       MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        // Yes scales the contents along with the slide, No keeps them where they are, and Cancel
        // drops the drag.
        scale = answer == IDYES;
    }
    position = SlideBorderPosition(position, zoom);
    // Without scaling, the border is pushed out to the right or bottom edge of GetContentsBounds,
    // so the slide cannot shrink past its contents.
    if (!scale) {
        const RECT contents = GetContentsBounds(Doc());
        if (!IsRectEmpty(&contents)) {
            const int edge = isWidth ? contents.right : contents.bottom;
            if (position < edge)
                position = edge;
        }
    }
    // Converts back to slide units with truncation: zoom 2.0 and position 1601 give 800.
    const int newSize = static_cast<int>(static_cast<float>(position) / zoom);
    if (newSize == oldSize)
        return;
    // Every size change can be undone, on an empty slide as well.
    TakeUndoSnapshot();
    (isWidth ? h.slideWidth : h.slideHeight) = newSize;
    if (view)
        view->ApplyScrollSizes();
    // Only the dragged direction passes its old size; the 0 for the other direction gives that
    // direction a ratio of 1.
    if (scale)
        ScaleDocumentObjects(isWidth ? oldSize : 0, isWidth ? 0 : oldSize);
    RelayoutStrip();
    RefreshView(view, true);
    RefreshPropertyPane(1, view);
}

void ScaleDocumentObjects(int oldWidth, int oldHeight)
{
    DocumentHeader& h = Doc().header;
    // The ratio of new to old size: a width going from 1000 to 1500 gives 1.5, and an old size of
    // 0 gives 1.0.
    const double rx = oldWidth ? static_cast<double>(h.slideWidth) / oldWidth : 1.0;
    const double ry = oldHeight ? static_cast<double>(h.slideHeight) / oldHeight : 1.0;
    for (int t = 0; t < h.tableCount; ++t) {
        TableRecord& r = Doc().tables[t];
        // Table edges are rescaled only along a direction whose ratio differs from 1, and each
        // edge is truncated to int.
        if (rx != 1.0) {
            r.left = static_cast<int>(r.left * rx);
            r.right = static_cast<int>(r.right * rx);
        }
        if (ry != 1.0) {
            r.top = static_cast<int>(r.top * ry);
            r.bottom = static_cast<int>(r.bottom * ry);
        }
    }
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // Connectors are not rescaled here. Each other object gets a new centre and new
        // half-sizes, nodes then get BuildOutline, and every such object goes through
        // UpdateAttachedEnds.
        if (r.kind == kObjectKindConnector)
            continue;
        r.centreX = static_cast<int>(r.centreX * rx);
        r.halfWidth = static_cast<int>(r.halfWidth * rx);
        r.centreY = static_cast<int>(r.centreY * ry);
        r.halfHeight = static_cast<int>(r.halfHeight * ry);
        if (r.kind == kObjectKindNode)
            NodeEngine().BuildOutline(Doc(), i, 0);
        ArcEngine().UpdateAttachedEnds(Doc(), i);
    }
}

void BandTableSize(int width, int height, int& columns, int& rows)
{
    // One column per 40 view pixels and one row per 20, each clamped to 1..20. For example, 130 x
    // 45 gives 3 columns and 2 rows; the magnitude is used, so a band dragged up or left counts
    // the same.
    columns = std::abs(width) / 40;
    rows = std::abs(height) / 20;
    columns = columns < 1 ? 1 : columns > 20 ? 20 : columns;
    rows = rows < 1 ? 1 : rows > 20 ? 20 : rows;
}

void DrawBandFeedback(CM30715View* view, int x, int y)
{
    if (!view || !view->Handle())
        return;
    const POINT s = view->bandStart;
    // Nothing is drawn until the pointer is at least 10 px from bandStart along one axis.
    if (std::abs(x - s.x) < 10 && std::abs(y - s.y) < 10)
        return;
    const LONG px = x, py = y;
    // The band is normalised so that a drag up or to the left still gives a rectangle with left <=
    // right and top <= bottom.
    RECT band = {std::min(s.x, px), std::min(s.y, py), std::max(s.x, px), std::max(s.y, py)};
    HDC dc = GetDC(view->Handle());
    SaveFeedbackArea(view, dc, RECT{band.left - 1, band.top - 1, band.right + 1, band.bottom + 1});
    const int mode = theApp.InsertMode;
    // Insert modes 3, 11 to 14 and 19 draw a line from bandStart; every other mode draws a
    // rectangle.
    const bool line = mode == 3 || (mode >= 11 && mode <= 14) || mode == 19;
    // A horizontal or vertical line is drawn solid in dark grey; any other shape is drawn dotted.
    const bool straight = line && (x == s.x || y == s.y);
    SetBkMode(dc, TRANSPARENT);
    {
        FwPen pen(straight ? CreatePen(PS_SOLID, 1, RGB(32, 32, 32)) : CreatePen(PS_DOT, 1, RGB(96, 96, 96)));
        FwSelect penSelected(dc, pen), brushSelected(dc, GetStockObject(NULL_BRUSH));
        if (line) {
            MoveToEx(dc, s.x, s.y, nullptr);
            LineTo(dc, x, y);
        } else {
            Rectangle(dc, band.left, band.top, band.right, band.bottom);
        }
    }
    // Modes 66 to 69 also label the band with BandTableSize's counts: columns centred at the top,
    // rows at the left.
    if (mode >= 66 && mode <= 69) {
        int columns = 1, rows = 1;
        BandTableSize(band.right - band.left, band.bottom - band.top, columns, rows);
        RECT inner = band;
        InflateRect(&inner, -2, -2);
        const COLORREF blue = RGB(0, 0, 123);
        DrawLabel(dc, 0, 0, sjis::Format("%d列", columns), blue, DT_CENTER | DT_TOP, &inner);
        DrawLabel(dc, 0, 0, sjis::Format("%d行", rows), blue, DT_LEFT | DT_VCENTER, &inner);
    }
    ReleaseDC(view->Handle(), dc);
}
