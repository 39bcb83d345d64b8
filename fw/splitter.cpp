/*
 * Lays out two child panes above and below a bar of kBarHeight pixels. topHeight_ is the height in
 * use and wantedTop_ the one last passed to Choose; OnSize rebuilds topHeight_ from wantedTop_,
 * collapsed_ and limits_, so a resize never loses the choice. A drag moves topHeight_ freely and
 * applies the limits only at button up. The tooltip is made on the first mouse move and fed
 * through WindowProc, and the host's hint is withdrawn by a timer.
 */
#include "fw/splitter.h"
#include <algorithm>
#include "fw/gdi.h"
#include "fw/tooltip.h"

namespace {
const char kSplitterClass[] = "FwRowSplitter";
const UINT_PTR kHintTimer = 1;
}   // namespace

int FwRowsTopHeight(int total, int wantedTop, bool collapsed, const FwRowLimits& limits)
{
    // The bottom row is total - wantedTop held to leastOpen .. maxHeight, then to 0 .. total; with
    // the default limits, total 400 and wantedTop 380 give top 350, and total 30 gives top 0.
    total = std::max(0, total);
    if (collapsed)
        return total;
    int bottom = std::min(std::max(total - wantedTop, limits.leastOpen), limits.maxHeight);
    bottom = std::max(0, std::min(bottom, total));
    return total - bottom;
}

FwRowSplitter::FwRowSplitter()
    : drag_([this] {
          // drag_'s callback: the rows go back to the height they had when the drag began, and the
          // host hears it.
          Choose(dragStartTop_);
          RecalcLayout();
          Changed();
      })
{}
FwRowSplitter::~FwRowSplitter() = default;

bool FwRowSplitter::Create(HWND parent, UINT id, const RECT& rect, int topHeight, FwSplitterHost* host)
{
    if (!RegisterClassFor(kSplitterClass, CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    host_ = host;
    topHeight_ = std::max(0, topHeight);
    wantedTop_ = topHeight_;
    collapsed_ = false;
    FwCreateArgs args;
    args.className = kSplitterClass;
    args.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    args.parent = parent;
    args.rect = rect;
    args.id = id;
    return FwWnd::Create(args);
}

// The tooltip is made when the pointer first moves over the splitter: until
// then its text and colours are only kept.
void FwRowSplitter::EnsureTooltip()
{
    if (tooltip_ || !hwnd_)
        return;
    tooltip_ = FwCreateTooltip(hwnd_);
    if (!tooltip_)
        return;
    // The whole window is the tool, its handle the id; without TTF_SUBCLASS the tooltip hears the
    // mouse only through the relay in WindowProc.
    FwAddTool(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(hwnd_), TTF_IDISHWND);
    SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
    RECT margin = {2, 1, 2, 1};
    SendMessageA(tooltip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    ApplyTip();
    SendMessageA(tooltip_, TTM_ACTIVATE, tipActive_ ? TRUE : FALSE, 0);
}

void FwRowSplitter::ApplyTip()
{
    if (!tooltip_ || !tipColoured_)
        return;
    SendMessageA(tooltip_, TTM_SETTIPBKCOLOR, tipBackground_, 0);
    SendMessageA(tooltip_, TTM_SETTIPTEXTCOLOR, tipTextColour_, 0);
    FwSetToolText(tooltip_, hwnd_, reinterpret_cast<UINT_PTR>(hwnd_), tipText_);
}

void FwRowSplitter::OnDestroy()
{
    KillTimer(hwnd_, kHintTimer);
    // The hint is withdrawn so the host does not keep showing it once the splitter is gone.
    if (hintShown_ && host_)
        host_->OnSplitterHint(std::string());
    hintShown_ = false;
    if (tooltip_)
        ::DestroyWindow(tooltip_);
    tooltip_ = nullptr;
}

void FwRowSplitter::SetPanes(HWND top, HWND bottom)
{
    top_ = top;
    bottom_ = bottom;
    RecalcLayout();
}

void FwRowSplitter::SetBottomLimits(int collapseBelow, int maxHeight, int openHeight, int leastOpen)
{
    // Kept in the order collapseBelow <= leastOpen <= maxHeight, with openHeight >= max(1,
    // leastOpen): (80, 40, 0) gives 80 for all four; the panes move only at the next layout.
    limits_.collapseBelow = std::max(0, collapseBelow);
    limits_.leastOpen = std::max(limits_.collapseBelow, leastOpen);
    limits_.maxHeight = std::max(limits_.leastOpen, maxHeight);
    limits_.openHeight = std::max({1, openHeight, limits_.leastOpen});
}

int FwRowSplitter::ClientHeight() const
{
    RECT c = {0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &c);
    return c.bottom;
}

int FwRowSplitter::Total() const
{
    return std::max(0, ClientHeight() - kBarHeight);
}

int FwRowSplitter::BottomHeight() const
{
    return std::max(0, ClientHeight() - kBarHeight - topHeight_);
}

// The top row's height once the bottom row keeps its limits: collapsed
// below collapseBelow, else held within leastOpen .. maxHeight.
int FwRowSplitter::ApplyLimits(int top) const
{
    int total = Total();
    // With the default limits and total 300, top 280 leaves bottom 20 and collapses to 300; with
    // total 400, top 0 becomes 100.
    top = std::min(std::max(0, top), total);
    int bottom = total - top;
    if (bottom < limits_.collapseBelow)
        return total;   // collapses
    return FwRowsTopHeight(total, top, false, limits_);
}

void FwRowSplitter::Choose(int top)
{
    topHeight_ = std::max(0, top);
    wantedTop_ = topHeight_;
    // collapsed_ needs a window with room, so a choice made before creation or at zero height
    // never sticks as collapsed.
    collapsed_ = hwnd_ && Total() > 0 && BottomHeight() < 1;
}

void FwRowSplitter::SetTopHeight(int height, bool applyLimits)
{
    // Without limits the height is held to 0 .. Total() once the window exists, and only to 0
    // before.
    Choose(applyLimits ? ApplyLimits(height) : std::min(std::max(0, height), hwnd_ ? Total() : height));
    RecalcLayout();
    Changed();
}

void FwRowSplitter::ToggleBottom()
{
    int total = Total();
    // A bottom row of at least collapseBelow collapses; a lower one, even if not zero, opens at
    // openHeight.
    if (BottomHeight() > limits_.collapseBelow - 1)
        Choose(total);
    else
        Choose(std::max(0, total - limits_.openHeight));
    RecalcLayout();
    Changed();
}

bool FwRowSplitter::CollapseBottom()
{
    // When refused in a window too low for leastOpen, collapsed_ stays false, so the row opens
    // again as the window grows.
    if (IsBottomCollapsed() || Total() < limits_.leastOpen)
        return false;
    Choose(Total());
    RecalcLayout();
    Changed();
    return true;
}

int FwRowSplitter::TopHeightToKeep() const
{
    // Also covers a bottom row at zero height while collapsed_ is false; either kept value opens
    // the row at openHeight next run.
    if (collapsed_ || (hwnd_ && Total() > 0 && IsBottomCollapsed()))
        return std::max(0, Total() - limits_.openHeight);
    return wantedTop_;
}

void FwRowSplitter::Changed()
{
    // The tooltip serves only the collapsed bar, so an open bottom row turns it off.
    if (!IsBottomCollapsed()) {
        tipActive_ = false;
        if (tooltip_)
            SendMessageA(tooltip_, TTM_ACTIVATE, FALSE, 0);
    }
    if (host_)
        host_->OnSplitterRowsChanged(topHeight_, BottomHeight());
}

RECT FwRowSplitter::BarRect() const
{
    RECT c = {0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &c);
    // The bar stays inside the client area: height 100 with topHeight_ 200 puts it at 94.
    int top = std::min(topHeight_, std::max(0, static_cast<int>(c.bottom) - kBarHeight));
    return {0, top, c.right, top + kBarHeight};
}

void FwRowSplitter::RecalcLayout()
{
    if (!hwnd_)
        return;
    RECT c;
    GetClientRect(hwnd_, &c);
    RECT bar = BarRect();
    if (top_)
        MoveWindow(top_, 0, 0, c.right, bar.top, TRUE);
    if (bottom_) {
        int h = std::max(0, static_cast<int>(c.bottom - bar.bottom));
        MoveWindow(bottom_, 0, bar.bottom, c.right, h, TRUE);
        // A zero-height bottom pane is hidden; SW_SHOWNA shows it again without activating it.
        ShowWindow(bottom_, h > 0 ? SW_SHOWNA : SW_HIDE);
    }
    InvalidateRect(hwnd_, &bar, TRUE);
}

void FwRowSplitter::OnSize(int, int height)
{
    // The top row goes back to the height asked for, as far as the bottom
    // row's limits allow; a collapsed bottom row stays collapsed.
    topHeight_ = FwRowsTopHeight(height - kBarHeight, wantedTop_, collapsed_, limits_);
    RecalcLayout();
}

void FwRowSplitter::OnPaint(HDC dc, const RECT&)
{
    RECT bar = BarRect();
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &bar, EDGE_RAISED, BF_TOP | BF_BOTTOM);
}

void FwRowSplitter::SetCollapsedTip(const std::string& text, COLORREF background, COLORREF textColour)
{
    tipText_ = text;
    tipBackground_ = background;
    tipTextColour_ = textColour;
    tipColoured_ = true;
    ApplyTip();
}

// The mouse went over the bar (or left it).
void FwRowSplitter::HoverBar(bool over)
{
    // Acting only on a change keeps repeated moves over the bar from restarting the hint and its
    // timer.
    if (over == overBar_)
        return;
    overBar_ = over;
    bool collapsedTip = over && IsBottomCollapsed() && !tipText_.empty();
    tipActive_ = collapsedTip;
    if (tooltip_)
        SendMessageA(tooltip_, TTM_ACTIVATE, collapsedTip ? TRUE : FALSE, 0);
    if (collapsedTip && host_) {
        // The guide stays a while, then a timer takes it back: the thread never waits.
        host_->OnSplitterHint(tipText_);
        hintShown_ = true;
        SetTimer(hwnd_, kHintTimer, kHintMs, nullptr);
    }
}

bool FwRowSplitter::OnTimer(UINT_PTR id)
{
    if (id != kHintTimer)
        return false;
    KillTimer(hwnd_, kHintTimer);
    if (hintShown_ && host_)
        host_->OnSplitterHint(std::string());
    hintShown_ = false;
    return true;
}

bool FwRowSplitter::OnMouse(const FwMouseEvent& e)
{
    RECT bar = BarRect();
    POINT p = {e.x, e.y};
    bool onBar = PtInRect(&bar, p) != FALSE;
    switch (e.message) {
    case WM_MOUSEMOVE:
        if (drag_.Active()) {
            int total = std::max(0, ClientHeight() - kBarHeight);
            // topHeight_ follows the pointer within 0 .. total, with no limits and wantedTop_
            // untouched; the bar at 200 grabbed at y 203 and moved to 250 gives 247.
            topHeight_ = std::min(std::max(0, e.y - dragOffset_), total);
            RecalcLayout();
            UpdateWindow(hwnd_);
            return true;
        }
        HoverBar(onBar);
        if (onBar) {
            SetCursor(LoadCursor(nullptr, IDC_SIZENS));
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&tme);
        }
        return true;
    case WM_LBUTTONDOWN:
        if (!onBar)
            return false;
        dragOffset_ = e.y - bar.top;
        dragStartTop_ = topHeight_;
        drag_.Begin(hwnd_);
        return true;
    case WM_LBUTTONUP:
        // End tells whether a drag was running; the limits apply only now and may collapse the
        // bottom row.
        if (!drag_.End())
            return false;
        Choose(ApplyLimits(topHeight_));
        RecalcLayout();
        Changed();
        return true;
    case WM_LBUTTONDBLCLK:
        if (!onBar)
            return false;
        ToggleBottom();
        return true;
    default:
        return false;
    }
}

LRESULT FwRowSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (drag_.CancelOn(message, wParam, lParam))
        return 0;
    if (message == WM_MOUSELEAVE) {
        HoverBar(false);
        return 0;
    }
    if (message == WM_SETCURSOR && FwSetZoneCursor(hwnd_, wParam, BarRect(), IDC_SIZENS, drag_.Active()))
        return TRUE;
    // Made on the first mouse move; mouse messages then go to it through FwRelayToTooltip.
    if (message == WM_MOUSEMOVE)
        EnsureTooltip();
    if (tooltip_ && message == WM_MOUSEMOVE)
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 512);
    FwRelayToTooltip(tooltip_, hwnd_, message, wParam, lParam);
    return FwWnd::WindowProc(message, wParam, lParam);
}
