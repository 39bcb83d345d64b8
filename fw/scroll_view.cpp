/*
 * Scrolls a child window over content of size total_. The position pos_ stays between zero and the
 * content size minus the client size. Painting shifts the viewport origin by pos_, so OnDraw works
 * in content coordinates. SetScrollSizes sets the sizes and steps, and UpdateBars keeps the scroll
 * bars in line with them. Scroll-bar and wheel moves go through ScrollToPosition, which clamps the
 * position, scrolls the pixels already drawn and calls OnScrolled.
 */
#include "fw/scroll_view.h"
#include <algorithm>
#include "fw/gdi.h"

FwScrollView::FwScrollView() = default;
FwScrollView::~FwScrollView() = default;

bool FwScrollView::CreateView(HWND parent, UINT id, const RECT& rect, const char* className)
{
    // CS_DBLCLKS makes the view receive double-click messages.
    if (!RegisterClassFor(className, CS_DBLCLKS, nullptr, nullptr))
        return false;
    FwCreateArgs args;
    args.className = className;
    args.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN;
    args.parent = parent;
    args.rect = rect;
    args.id = id;
    return Create(args);
}

// A step of zero or less becomes a tenth of the reference size, but at least 1. For a total of
// 1000, the page is 100 and the line is 10.
static SIZE DefaultStep(SIZE given, SIZE of)
{
    SIZE s = given;
    if (s.cx <= 0)
        s.cx = std::max<LONG>(1, of.cx / 10);
    if (s.cy <= 0)
        s.cy = std::max<LONG>(1, of.cy / 10);
    return s;
}

void FwScrollView::SetScrollSizes(SIZE total, SIZE page, SIZE line)
{
    // Negative totals become zero. The line step defaults from the page step, not from the total.
    total_ = {std::max<LONG>(0, total.cx), std::max<LONG>(0, total.cy)};
    page_ = DefaultStep(page, total_);
    line_ = DefaultStep(line, page_);
    UpdateBars();
    POINT p = Clamp(pos_);
    // A content change that leaves the position valid still repaints the whole view; a position
    // that has become out of range scrolls there instead.
    if (p.x != pos_.x || p.y != pos_.y)
        ScrollToPosition(p);
    else if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

POINT FwScrollView::MaxPosition() const
{
    RECT c = {0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &c);
    // For example, with a total of 1000 and a client height of 300, the furthest vertical position
    // is 700.
    return {std::max<LONG>(0, total_.cx - c.right), std::max<LONG>(0, total_.cy - c.bottom)};
}

POINT FwScrollView::Clamp(POINT p) const
{
    POINT m = MaxPosition();
    return {std::min(std::max<LONG>(0, p.x), m.x), std::min(std::max<LONG>(0, p.y), m.y)};
}

void FwScrollView::ScrollToPosition(POINT p)
{
    p = Clamp(p);
    if (p.x == pos_.x && p.y == pos_.y)
        return;
    // The shift is old minus new, so moving down by 20 moves the drawn pixels up by 20.
    // SW_INVALIDATE queues the uncovered strip for repaint, and SW_SCROLLCHILDREN moves child
    // windows along.
    int dx = pos_.x - p.x, dy = pos_.y - p.y;
    pos_ = p;
    if (hwnd_) {
        ScrollWindowEx(hwnd_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_SCROLLCHILDREN);
        SetScrollPos(hwnd_, SB_HORZ, pos_.x, TRUE);
        SetScrollPos(hwnd_, SB_VERT, pos_.y, TRUE);
    }
    OnScrolled();
}

bool FwScrollView::ScrollBy(int dx, int dy)
{
    POINT before = pos_;
    ScrollToPosition({pos_.x + dx, pos_.y + dy});
    return before.x != pos_.x || before.y != pos_.y;
}

void FwScrollView::PrepareDC(HDC dc) const
{
    SetMapMode(dc, MM_TEXT);
    // The origin is the negative of the position, so content point (x, y) lands at (x - pos_.x, y
    // - pos_.y) on the client area.
    SetViewportOrgEx(dc, -pos_.x, -pos_.y, nullptr);
}

void FwScrollView::UpdateBars()
{
    // updating_ stops re-entry when showing or hiding a bar resizes the window and OnSize calls
    // back in here.
    if (!hwnd_ || updating_)
        return;
    updating_ = true;
    // Showing or hiding one bar changes the client area, and with it the other bar.
    for (int round = 0; round < 3; ++round) {
        RECT c;
        GetClientRect(hwnd_, &c);
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = total_.cx > 0 ? total_.cx - 1 : 0;
        // When the content fits, the page is set one larger than the whole range, which hides the
        // bar. For a total of 200 and a 300-pixel client, the range is 0..199 and the page is 201.
        si.nPage = total_.cx > c.right ? static_cast<UINT>(c.right) : static_cast<UINT>(total_.cx + 1);
        si.nPos = pos_.x;
        SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
        si.nMax = total_.cy > 0 ? total_.cy - 1 : 0;
        si.nPage = total_.cy > c.bottom ? static_cast<UINT>(c.bottom) : static_cast<UINT>(total_.cy + 1);
        si.nPos = pos_.y;
        SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
        RECT after;
        GetClientRect(hwnd_, &after);
        if (EqualRect(&c, &after))
            break;
    }
    updating_ = false;
}

void FwScrollView::OnSize(int, int)
{
    UpdateBars();
    POINT p = Clamp(pos_);
    // Growing the window can push the position past its new maximum. That case is corrected here
    // with a full repaint instead of ScrollWindowEx.
    if (p.x != pos_.x || p.y != pos_.y) {
        pos_ = p;
        SetScrollPos(hwnd_, SB_HORZ, pos_.x, TRUE);
        SetScrollPos(hwnd_, SB_VERT, pos_.y, TRUE);
        InvalidateRect(hwnd_, nullptr, FALSE);
        OnScrolled();
    }
}

void FwScrollView::OnPaint(HDC dc, const RECT&)
{
    FwSaveDC saved(dc);
    PrepareDC(dc);
    OnDraw(dc);
}

bool FwScrollView::OnScroll(int bar, UINT code, int thumb)
{
    bool horizontal = bar == SB_HORZ;
    LONG line = horizontal ? line_.cx : line_.cy;
    LONG page = horizontal ? page_.cx : page_.cy;
    LONG at = horizontal ? pos_.x : pos_.y;
    LONG to = at;
    switch (code) {
    case SB_LINEUP:
        to = at - line;
        break;
    case SB_LINEDOWN:
        to = at + line;
        break;
    case SB_PAGEUP:
        to = at - page;
        break;
    case SB_PAGEDOWN:
        to = at + page;
        break;
    case SB_TOP:
        to = 0;
        break;
    case SB_BOTTOM:
        // The total is beyond the furthest position; ScrollToPosition clamps it down to the
        // maximum.
        to = horizontal ? total_.cx : total_.cy;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message's position has 16 bits; the bar's own has all 32.
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        to = GetScrollInfo(hwnd_, bar, &si) ? si.nTrackPos : thumb;
        break;
    }
    case SB_ENDSCROLL:
        // The end of a drag needs no move but is still reported as handled.
        return true;
    default:
        return false;
    }
    ScrollToPosition(horizontal ? POINT{to, pos_.y} : POINT{pos_.x, to});
    return true;
}

bool FwScrollView::OnMouseWheel(UINT keys, int delta, POINT, bool horizontal)
{
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // A setting of zero wheel lines turns wheel scrolling off while still swallowing the message.
    if (lines == 0)
        return true;
    bool sideways = horizontal || (keys & MK_SHIFT);
    // Partial deltas from fine-grained wheels add up until they make a full notch. Three deltas of
    // 40 make one notch of 120 with nothing left over, and a negative remainder is kept the same
    // way.
    wheelRest_ += delta;
    int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= notches * WHEEL_DELTA;
    if (notches == 0)
        return true;
    if (sideways) {
        // WM_MOUSEHWHEEL turns right for a positive delta; Shift+wheel away from the user goes left.
        int sign = horizontal ? 1 : -1;
        ScrollBy(sign * notches * static_cast<int>(lines) * line_.cx, 0);
    } else {
        // The page-scroll setting moves a whole page per notch. A positive delta, away from the
        // user, scrolls up, hence the minus.
        int step = lines == WHEEL_PAGESCROLL ? page_.cy : static_cast<int>(lines) * line_.cy;
        ScrollBy(0, -notches * step);
    }
    return true;
}

LRESULT FwScrollView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A zero lParam means the message came from the window's own scroll bars rather than from
        // a scroll bar control.
        if (lParam == 0 && OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam),
                                    static_cast<short>(HIWORD(wParam))))
            return 0;
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // The screen coordinates are read as signed values, since they can be negative on monitors
        // left of or above the primary one.
        POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), screen,
                         message == WM_MOUSEHWHEEL))
            return 0;
        break;
    }
    default:
        break;
    }
    return FwWnd::WindowProc(message, wParam, lParam);
}
