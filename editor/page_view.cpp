// The slide strip: layout, thumbnails, painting and hit tests.
#include "editor/page_view.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/undo.h"
#include "core/view_hints.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/gdi.h"
#include "fw/splitter.h"
#include "fw/tooltip.h"
#include "core/show_message.h"
#include "render/renderer.h"
#include "res/strip_ids.h"
#include <algorithm>
#include <cmath>

namespace {

// Slide numbers are drawn in this colour, over a transparent background.
const COLORREF kNumberColour = 0x7B0000;
const COLORREF kGrey = 0x808080;
const COLORREF kSilver = 0xC0C0C0;
// Button bitmap pixels of exactly this colour are transparent: TransparentBlt skips them, and the
// greying in Create leaves them untouched.
const COLORREF kButtonKey = 0x0000FF;

// The margin for a row height: 6 less a tenth of what it lacks of 150, at least 4.
int MarginFor(int margin, int paneHeight)
{
    // For a 120 px row, 6 - 30/10 = 3, which is raised to kThumbMarginLeast (4). Rows of 150 px or
    // more keep the margin passed in.
    if (paneHeight < 150)
        margin -= (150 - paneHeight) / 10;
    return margin < kThumbMarginLeast ? kThumbMarginLeast : margin;
}

void SizesFor(StripLayout& l, int slideWidth, int slideHeight, int slideCount)
{
    // The height is kept at 10 or more even when the margins take the whole row. The width follows
    // the slide's aspect. Example: a 960x540 slide in a 100 px row with margin 4 gives height 92,
    // zoom 0.1704 and width 163. Five slides then need 18 + 181*5 = 923 px of content.
    l.thumbHeight = std::max(10, l.paneHeight - 2 * l.thumbMargin);
    l.thumbZoom = (float)l.thumbHeight / (float)slideHeight;
    l.thumbWidth = (int)(l.thumbZoom * (float)slideWidth);
    l.contentWidth = kThumbGap + (l.thumbWidth + kThumbGap) * slideCount;
}

bool LoadButtonImage(WorkSurfacePair& pair, UINT id)
{
    // Loads the bitmap resource from the running module. A nonzero result from Adopt counts as
    // success.
    return pair.Adopt((HBITMAP)LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                                          LR_DEFAULTCOLOR),
                      FwClientDC(nullptr)) != 0;
}

HCURSOR CursorOrArrow(UINT id)
{
    HCURSOR c = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    // Falls back to the system arrow when the module has no such cursor.
    return c ? c : LoadCursor(nullptr, IDC_ARROW);
}

bool PointIn(const RECT& r, int x, int y)
{
    // Half-open test: a point on the right or bottom edge is outside, as with Win32 RECTs.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

StripLayout ComputeStripLayout(int rowHeight, int clientWidth, int scrollBarHeight, int slideWidth,
                               int slideHeight, int slideCount)
{
    StripLayout l;
    l.paneHeight = rowHeight;
    // A slide with no size leaves every field except paneHeight at its default, including a zero
    // zoom.
    if (slideWidth <= 0 || slideHeight <= 0)
        return l;
    l.thumbMargin = MarginFor(kThumbMarginFull, l.paneHeight);
    SizesFor(l, slideWidth, slideHeight, slideCount);
    // When the thumbnails don't fit the client width, a horizontal scroll bar takes part of the
    // row. The row shrinks by the bar's height, and margin and sizes are computed again. Example:
    // a 100 px row, 600 px client and 17 px bar with five 960x540 slides gives 923 >= 600, so the
    // row becomes 83. The second MarginFor starts from the already reduced margin 4: 4 - 6 = -2,
    // raised back to 4.
    if (l.contentWidth >= clientWidth) {
        l.horizontalBar = true;
        l.paneHeight -= scrollBarHeight;
        l.thumbMargin = MarginFor(l.thumbMargin, l.paneHeight);
        SizesFor(l, slideWidth, slideHeight, slideCount);
    }
    return l;
}

COLORREF CurrentFrameColour(int stripColour, int frameColour)
{
    // -1 means no explicit frame colour. Otherwise each channel of the strip colour is lowered by
    // 64 and floored at 0. Example: channels of 200 each become 136 each.
    if (frameColour != -1)
        return (COLORREF)frameColour;
    if (stripColour == -1 || stripColour == 0)
        return kGrey;
    int r = std::max(0, (int)GetRValue(stripColour) - 64);
    int g = std::max(0, (int)GetGValue(stripColour) - 64);
    int b = std::max(0, (int)GetBValue(stripColour) - 64);
    return RGB(r, g, b);
}

CPageView::CPageView() = default;

CPageView::~CPageView()
{
    // Unregisters only if the application still points at this strip.
    if (theApp.pageView == this)
        theApp.pageView = nullptr;
    FreeSurfaces();
    if (toolTip)
        ::DestroyWindow(toolTip);
}

CM30715View* CPageView::View() const
{
    return theApp.view;
}

bool CPageView::Create(HWND parent, UINT id, const RECT& rect)
{
    // Registered before the window is made and cleared again if CreateView fails.
    theApp.pageView = this;
    accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrStripAccel));
    dragging = 0;
    thumbnailCount = 0;
    // Stale thumbnails make the first OnDraw build the surface vector.
    thumbnailsStale = 1;
    gapMarkerX = -1;
    moveCursor_ = CursorOrArrow(kIdcStripMove);
    insertCursor_ = CursorOrArrow(kIdcStripInsert);
    addCursor_ = CursorOrArrow(kIdcStripAdd);
    if (!CreateView(parent, id, rect, "TessalyPageView")) {
        theApp.pageView = nullptr;
        return false;
    }
    // If any one of the three bitmaps fails, all three are released and low memory is reported,
    // yet Create still succeeds. OnDraw then draws a button only when its image is Ready().
    if (!LoadButtonImage(addButtonImage, kIdbStripAdd) || !LoadButtonImage(transitionButtonImage, kIdbStripGear) ||
        !LoadButtonImage(transitionButtonGrey, kIdbStripGear)) {
        addButtonImage.Release();
        transitionButtonImage.Release();
        transitionButtonGrey.Release();
        ShowMessage(kMsgNoMemory, nullptr, std::string(), MB_ICONERROR);
    } else {
        // The grey copy is loaded from the same bitmap as the gear. Every pixel that isn't the key
        // colour is painted light grey, so the copy keeps the gear's outline and its transparency.
        for (int y = 0; y < transitionButtonGrey.height; ++y)
            for (int x = 0; x < transitionButtonGrey.width; ++x)
                if (GetPixel(transitionButtonGrey.dc, x, y) != kButtonKey)
                    SetPixel(transitionButtonGrey.dc, x, y, 0xC8C8C8);
    }
    lastTipText.clear();
    LayoutThumbnails();
    return true;
}

void CPageView::EnsureToolTip()
{
    // Made at most once, and only after the strip window exists.
    if (toolTip || !Handle())
        return;
    // Balloon, 500 ms to show, 2 s shown and between tips.
    toolTip = FwCreateTooltip(Handle(), TTS_BALLOON | TTS_ALWAYSTIP);
    if (!toolTip)
        return;
    SendMessageA(toolTip, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
    SendMessageA(toolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 2000);
    SendMessageA(toolTip, TTM_SETDELAYTIME, TTDT_RESHOW, 2000);
    RECT margin = {2, 1, 2, 1};
    SendMessageA(toolTip, TTM_SETMARGIN, 0, (LPARAM)&margin);
    SendMessageA(toolTip, TTM_SETTIPBKCOLOR, 0xC6EFF7, 0);
    SendMessageA(toolTip, TTM_SETTIPTEXTCOLOR, 0x7B0000, 0);
    // TTF_IDISHWND, with the window handle as the id, makes the whole strip window a single tool.
    FwAddTool(toolTip, Handle(), (UINT_PTR)Handle(), TTF_IDISHWND);
    // The tooltip starts deactivated, so no tip appears until it is activated.
    SendMessageA(toolTip, TTM_ACTIVATE, FALSE, 0);
    lastTipText.clear();
}

void CPageView::OnDestroy()
{
    // Clearing the rectangles makes HasGeometry false, so hit tests return -1 until the next
    // paint.
    FreeSurfaces();
    addButtonImage.Release();
    transitionButtonImage.Release();
    transitionButtonGrey.Release();
    thumbRects.clear();
    addButtonRects.clear();
    transitionButtonRects.clear();
    if (toolTip) {
        ::DestroyWindow(toolTip);
        // Set to null so the destructor does not destroy the tooltip a second time.
        toolTip = nullptr;
    }
    if (theApp.pageView == this)
        theApp.pageView = nullptr;
}

// ---- layout ---------------------------------------------------------------

void CPageView::LayoutThumbnails()
{
    if (!Handle())
        return;
    const DocumentHeader& h = Doc().header;
    thumbGap = kThumbGap;
    thumbMargin = kThumbMarginFull;
    RECT client;
    GetClientRect(Handle(), &client);
    // The row's own height: the client area and a horizontal bar that shows.
    RECT window;
    GetWindowRect(Handle(), &window);
    paneHeight = window.bottom - window.top;
    // With objects present and a row lower than kStripMinPaintHeight, the bottom splitter row is
    // collapsed and no layout is done. This happens only when the parent really is an
    // FwRowSplitter.
    if (Doc().objects && h.objectCount > 0 && paneHeight < kStripMinPaintHeight) {
        HWND splitter = GetParent(Handle());
        FwWnd* w = FwWnd::FromHandle(splitter);
        auto* rows = dynamic_cast<FwRowSplitter*>(w);
        // A row left under 50 collapses; a window too low for any open row
        // leaves it be, to open again when the window grows.
        if (rows)
            rows->CollapseBottom();
        return;
    }
    // Without a slide size, the previous thumbnail sizes are kept.
    if (h.slideWidth == 0 || h.slideHeight == 0)
        return;
    // Text layouts are dropped only when the thumbnail zoom actually changes.
    const float oldZoom = thumbZoom;
    const StripLayout l = ComputeStripLayout(paneHeight, client.right, GetSystemMetrics(SM_CYHSCROLL),
                                             h.slideWidth, h.slideHeight, h.slideCount);
    // The strip scrolls only horizontally, and its scroll height equals the row height.
    ShowScrollBar(Handle(), SB_VERT, FALSE);
    paneHeight = l.paneHeight;
    thumbMargin = l.thumbMargin;
    thumbWidth = l.thumbWidth;
    thumbHeight = l.thumbHeight;
    thumbZoom = l.thumbZoom;
    if (thumbZoom != oldZoom)
        InvalidateTextLayout(-1);
    SetScrollSizes(SIZE{l.contentWidth, paneHeight});
    // Marks every surface stale, so the next OnDraw frees them and renders again at the new size.
    thumbnailsStale = 1;
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CPageView::OnSize(int width, int height)
{
    FwScrollView::OnSize(width, height);
    LayoutThumbnails();
}

// ---- thumbnails -------------------------------------------------------------

void CPageView::FreeSurfaces()
{
    // recent_ is cleared together with the surfaces, so it only ever lists slides whose surface is
    // non-null.
    thumbnailSurfaces.clear();
    recent_.clear();
    thumbnailCount = 0;
}

int CPageView::LiveSurfaceCount() const
{
    return (int)recent_.size();
}

const WorkSurfacePair* CPageView::ThumbnailSurface(int i) const
{
    if (i < 0 || i >= (int)thumbnailSurfaces.size())
        return nullptr;
    return thumbnailSurfaces[i].get();
}

WorkSurfacePair* CPageView::AcquireSurface(int i)
{
    // No surface can be made before the layout has given the thumbnails a size.
    if (i < 0 || i >= (int)thumbnailSurfaces.size() || thumbWidth <= 0 || thumbHeight <= 0)
        return nullptr;
    // A slide that already has a surface just moves to the front of recent_.
    if (thumbnailSurfaces[i]) {
        recent_.remove(i);
        recent_.push_front(i);
        return thumbnailSurfaces[i].get();
    }
    const size_t each = (size_t)thumbWidth * (size_t)thumbHeight * 4;
    // Example: a 163x92 thumbnail takes 59,984 bytes, and 48 MiB holds 839 of them.
    const size_t keep = std::max<size_t>(1, kThumbnailBudgetBytes / std::max<size_t>(1, each));
    std::unique_ptr<WorkSurfacePair> surface;
    // When the budget is full, the least recently drawn slide loses its surface to slide i. Its
    // slot becomes null, and its old pixels stay until RenderThumbnail draws over them. Every
    // surface has the current thumbnail size, because a change of layout frees them all in OnDraw.
    if (recent_.size() >= keep) {
        // Reuse the surface of the slide drawn longest ago.
        const int oldest = recent_.back();
        recent_.pop_back();
        surface = std::move(thumbnailSurfaces[oldest]);
    } else {
        surface.reset(new WorkSurfacePair);
        HDC screen = GetDC(Handle());
        // The surface is made compatible with the strip window's DC. On failure, nullptr is
        // returned and recent_ is left unchanged.
        int made = surface->Make(screen, thumbWidth, thumbHeight);
        ReleaseDC(Handle(), screen);
        if (!made)
            return nullptr;
    }
    thumbnailSurfaces[i] = std::move(surface);
    recent_.push_front(i);
    return thumbnailSurfaces[i].get();
}

void CPageView::RenderThumbnail(int i)
{
    if (i < 0 || i >= (int)thumbnailSurfaces.size() || !thumbnailSurfaces[i] || !Doc().objects)
        return;
    DocumentHeader& h = Doc().header;
    const float zoom = h.zoom;
    // The slide is drawn through the shared header. For the call, it is switched to slide i, with
    // the border in the background colour (so no border shows) and thumbZoom, then restored. Code
    // that reads the header during RenderSlide sees the thumbnail values.
    const int border = h.borderColour, slide = h.currentSlide;
    h.currentSlide = i;
    h.borderColour = h.backgroundColour;
    h.zoom = thumbZoom;
    WorkSurfacePair& s = *thumbnailSurfaces[i];
    // Resets the DC's mapping and origins so the slide draws at the surface's top-left corner,
    // whatever state the DC held before.
    SetMapMode(s.dc, MM_TEXT);
    SetWindowOrgEx(s.dc, 0, 0, nullptr);
    SetViewportOrgEx(s.dc, 0, 0, nullptr);
    RenderSlide(SlideContext(Doc(), kRenderModeOutput, s.dc, nullptr));
    h.currentSlide = slide;
    h.borderColour = border;
    h.zoom = zoom;
}

bool CPageView::EnsureThumbnail(int i)
{
    if (i < 0 || i >= (int)thumbnailSurfaces.size())
        return false;
    // An existing surface is assumed current and is not redrawn. Only a new or reused surface is
    // rendered.
    if (thumbnailSurfaces[i]) {
        recent_.remove(i);
        recent_.push_front(i);
        return true;
    }
    if (!AcquireSurface(i))
        return false;
    RenderThumbnail(i);
    return true;
}

void CPageView::InvalidateThumbnail(int i)
{
    if (i < 0 || i >= (int)thumbRects.size())
        return;
    // thumbRects are in content coordinates. The rectangle is shifted by the scroll into client
    // coordinates and grown by 3 px on each side to take in the frame drawn on its edges. The area
    // is not erased.
    RECT r = thumbRects[i];
    const POINT s = GetScrollPosition();
    OffsetRect(&r, -s.x, -s.y);
    InflateRect(&r, 3, 3);
    InvalidateRect(Handle(), &r, FALSE);
}

void CPageView::RefreshThumbnail(int index)
{
    // Does nothing while the row is too low to paint, or before a paint has made the geometry.
    if (paneHeight < kStripMinPaintHeight || !HasGeometry() || index < 0 ||
        index >= Doc().header.slideCount)
        return;
    // A slide with no surface is only invalidated. OnDraw renders it through EnsureThumbnail once
    // it is in sight.
    if (index < (int)thumbnailSurfaces.size() && thumbnailSurfaces[index])
        RenderThumbnail(index);
    InvalidateThumbnail(index);
}

// ---- painting ---------------------------------------------------------------

void CPageView::MakeGeometry()
{
    const int n = Doc().header.slideCount;
    thumbRects.assign(n, RECT{0, 0, 0, 0});
    // The button arrays have one entry per gap: index 0 lies left of the first thumbnail, and
    // index i+1 lies right of thumbnail i.
    addButtonRects.assign(n + 1, RECT{0, 0, 0, 0});
    transitionButtonRects.assign(n + 1, RECT{0, 0, 0, 0});
    // Emptying all three arrays turns painting and hit tests off.
    if (paneHeight < kStripMinPaintHeight) {
        thumbRects.clear();
        addButtonRects.clear();
        transitionButtonRects.clear();
        return;
    }
    for (int i = 0; i < n; ++i) {
        // Example with width 163 and gap 18: slide 2 runs from 380 to 543. Its add button is
        // 547..562, and its gear is 547..558 at top+13..top+24. The add button's hit area is 15 px
        // wide, while its image is drawn 11 px wide.
        const int left = thumbGap + i * (thumbWidth + thumbGap);
        const int top = thumbMargin;
        RECT r = {left, top, left + thumbWidth, thumbMargin + thumbHeight};
        thumbRects[i] = r;
        addButtonRects[i + 1] = RECT{r.right + 4, top, r.right + 19, top + 11};
        transitionButtonRects[i + 1] = RECT{r.right + 4, top + 13, r.right + 15, top + 24};
        if (i == 0) {
            addButtonRects[0] = RECT{left - 13, top, left - 2, top + 11};
            transitionButtonRects[0] = RECT{left - 13, top + 13, left - 2, top + 24};
        }
    }
}

void CPageView::OnDraw(HDC dc)
{
    const DocumentHeader& h = Doc().header;
    // With no slides, nothing is painted, not even the background.
    if (h.slideCount <= 0)
        return;
    MakeGeometry();
    if (!HasGeometry())
        return;
    // The surfaces are rebuilt when stale or when the slide count changed. All are freed and the
    // vector is resized to one null per slide. Rendering is left to the cells in sight below.
    if (thumbnailsStale || (int)thumbnailSurfaces.size() != h.slideCount) {
        HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        FreeSurfaces();
        thumbnailsStale = 0;
        thumbnailSurfaces.resize(h.slideCount);
        thumbnailCount = h.slideCount;
        SetCursor(old);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kNumberColour);
    RECT client;
    GetClientRect(Handle(), &client);
    const SIZE total = TotalSize();
    const POINT scroll = GetScrollPosition();
    // Fills from the content origin to the farther of two extents: the client area shifted by the
    // scroll, or the content size.
    RECT all = {0, 0, std::max<LONG>(client.right + scroll.x, total.cx),
                std::max<LONG>(client.bottom + scroll.y, total.cy)};
    FwBrush back(CreateSolidBrush(h.stripBackColour == -1 ? 0xFFFFFF : (COLORREF)h.stripBackColour));
    FillRect(dc, &all, back);
    // The font height is a twentieth of the thumbnail height, at least 5. For example, 92 gives 4,
    // which is raised to 5.
    TextFontSelection font(dc, "Meiryo UI", std::max(5, thumbHeight / 20), 0, 0, 0, 0, 0);
    for (int i = 0; i < h.slideCount; ++i) {
        const RECT& r = thumbRects[i];
        // Only the cells in sight are drawn (and rendered when not kept).
        if (r.right + 20 < scroll.x || r.left - 20 > scroll.x + client.right)
            continue;
        if (EnsureThumbnail(i)) {
            const WorkSurfacePair& s = *thumbnailSurfaces[i];
            BitBlt(dc, r.left, r.top, thumbWidth, thumbHeight, s.dc, 0, 0, SRCCOPY);
        }
        DrawThumbnailFrame(dc, i, r);
        if (addButtonImage.Ready()) {
            const RECT& a = addButtonRects[i + 1];
            TransparentBlt(dc, a.left, a.top, 11, 11, addButtonImage.dc, 0, 0, 11, 11, kButtonKey);
            if (i == 0)
                TransparentBlt(dc, addButtonRects[0].left, addButtonRects[0].top, 11, 11, addButtonImage.dc, 0, 0,
                               11, 11, kButtonKey);
        }
        const WorkSurfacePair& gear =
            QueryOwnCommand(ID_STRIP_TRANSITIONS).enabled ? transitionButtonImage : transitionButtonGrey;
        if (gear.Ready()) {
            const RECT& t = transitionButtonRects[i + 1];
            TransparentBlt(dc, t.left, t.top, 11, 11, gear.dc, 0, 0, 11, 11, kButtonKey);
            if (i == 0)
                TransparentBlt(dc, transitionButtonRects[0].left, transitionButtonRects[0].top, 11, 11, gear.dc, 0,
                               0, 11, 11, kButtonKey);
        }
    }
    // The background fill has erased any gap marker, so its position is reset before the drag
    // feedback is painted over the strip again.
    gapMarkerX = -1;
    PaintDragFeedback(dc);
}

void CPageView::DrawThumbnailFrame(HDC dc, int i, const RECT& r)
{
    const DocumentHeader& h = Doc().header;
    {
        // A hollow brush keeps Rectangle from painting over the thumbnail's picture.
        FwSelect brushSelected(dc, GetStockObject(NULL_BRUSH));
        // The current slide gets a 3 px frame. Other slides get a 1 px grey shadow on the right
        // and bottom edges, just outside what Rectangle draws, then a 1 px frame in the border
        // colour or silver.
        if (i == h.currentSlide) {
            FwPen pen(CreatePen(PS_SOLID, 3, CurrentFrameColour(h.stripBackColour, h.stripMarkColour)));
            FwSelect penSelected(dc, pen);
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
        } else {
            {
                FwPen grey(CreatePen(PS_SOLID, 1, kGrey));
                FwSelect greySelected(dc, grey);
                MoveToEx(dc, r.right, r.top, nullptr);
                LineTo(dc, r.right, r.bottom);
                LineTo(dc, r.left, r.bottom);
            }
            FwPen inner(CreatePen(PS_SOLID, 1, h.borderColour == -1 ? kSilver : (COLORREF)h.borderColour));
            FwSelect innerSelected(dc, inner);
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
        }
    }
    char number[16];
    // Numbers are shown one-based, at the thumbnail's top-left corner.
    wsprintfA(number, "%d", i + 1);
    TextOutA(dc, r.left + 3, r.top, number, lstrlenA(number));
}

// ---- hit tests ----------------------------------------------------------------

int CPageView::HitThumbnail(int x, int y)
{
    if (!HasGeometry())
        return -1;
    const POINT s = GetScrollPosition();
    const int sx = x + s.x, sy = y + s.y;
    for (int i = 0; i < (int)thumbRects.size(); ++i) {
        const RECT& r = thumbRects[i];
        if (PointIn(r, sx, sy)) {
            // Also records where the point fell, as fractions of the thumbnail's width and height,
            // for CentreHere. Example: 40 px into a 163 px wide thumbnail gives 0.245. max(1, ...)
            // guards against a zero-width rectangle.
            hitFraction[0] = (float)(sx - r.left) / (float)std::max<LONG>(1, r.right - r.left);
            hitFraction[1] = (float)(sy - r.top) / (float)std::max<LONG>(1, r.bottom - r.top);
            return i;
        }
    }
    return -1;
}

int CPageView::HitAddButton(int x, int y) const
{
    // Both button hit tests return a gap index from 0 to slideCount, or -1 when the arrays are
    // empty or nothing is hit.
    const POINT s = GetScrollPosition();
    for (int i = 0; i < (int)addButtonRects.size(); ++i)
        if (PointIn(addButtonRects[i], x + s.x, y + s.y))
            return i;
    return -1;
}

int CPageView::HitTransitionButton(int x, int y) const
{
    const POINT s = GetScrollPosition();
    for (int i = 0; i < (int)transitionButtonRects.size(); ++i)
        if (PointIn(transitionButtonRects[i], x + s.x, y + s.y))
            return i;
    return -1;
}

int CPageView::HitGap(int x) const
{
    const int n = Doc().header.slideCount;
    // x is in content coordinates. Gap 0 covers the strip's first thumbGap + 10 px.
    if (x >= 0 && x < thumbGap + 10)
        return 0;
    const int step = thumbWidth + thumbGap;
    for (int k = 1; k <= n; ++k) {
        // Gap k lies strictly between 10 px inside thumbnail k-1's right edge and the left edge of
        // thumbnail k. Example with width 163 and gap 18: gap 1 is 171 < x < 199. k runs up to n,
        // so the gap after the last slide counts too.
        const int from = thumbGap + thumbWidth - 10 + (k - 1) * step;
        const int to = thumbWidth + 2 * thumbGap + (k - 1) * step;
        if (from < x && x < to)
            return k;
    }
    return -1;
}

// ---- what the document's refresh code reaches of the strip ----------------

void RelayoutStrip()
{
    if (CPageView* strip = theApp.pageView) {
        strip->LayoutThumbnails();
        // LayoutThumbnails returns early in some cases without invalidating, so the strip is
        // repainted here regardless.
        if (strip->Handle())
            InvalidateRect(strip->Handle(), nullptr, TRUE);
    }
}

void CPageView::OnUpdate(FwView* sender, int hint, void* detail)
{
    (void)sender;
    switch (hint) {
    case kHintSlideLayout:
        LayoutThumbnails();
        if (Handle())
            InvalidateRect(Handle(), nullptr, TRUE);
        break;
    case kHintAllThumbnails:
        // Only a strip of thumbnails 50 px tall or more draws them again here.
        if (paneHeight >= 50)
            for (int i = 0; i < Doc().header.slideCount && i < thumbnailCount; ++i)
                RenderThumbnail(i);
        if (Handle())
            InvalidateRect(Handle(), nullptr, FALSE);
        break;
    case kHintSlideThumbnail: {
        // detail points to an int slide index. A null detail gives -1 and is ignored.
        const int slide = detail ? *static_cast<const int*>(detail) : -1;
        if (paneHeight < 50 || slide < 0 || slide >= thumbnailCount)
            break;
        RenderThumbnail(slide);
        if (Handle())
            InvalidateRect(Handle(), nullptr, FALSE);
        break;
    }
    default:
        break;
    }
}
