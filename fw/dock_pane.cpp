/*
 * Implements the docked side pane as a child window whose width is kept in width_ and applied only
 * when the frame calls Place. Width changes from SetWidth, a drag, Show or SetDockSide end in
 * RequestLayout, whose callback has the frame lay out again, calling Place, which records half the
 * area as maxWidth_ for later clamping and moves the window. EdgeRect, CaptionRect and ContentRect
 * are worked out from the client size each time: the edge on the inner side, the caption band at
 * the top beside it, the content below; OnSize moves the content window to match.
 */
#include "fw/dock_pane.h"
#include <algorithm>
#include "fw/gdi.h"
#include "fw/ui_font.h"

namespace {
const char kDockPaneClass[] = "FwDockPane";
}

// The drag's cancel action puts back the width recorded at the press.
FwDockPane::FwDockPane() : drag_([this] { SetWidth(dragStartWidth_); }) {}
FwDockPane::~FwDockPane() = default;

bool FwDockPane::Create(HWND frame, UINT id, const std::string& caption, int width, Side side)
{
    if (!RegisterClassFor(kDockPaneClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return false;
    caption_ = caption;
    side_ = side;
    // The width is at least kMinWidth from the start; the height given here lasts only until Place
    // gives the pane the area's height.
    width_ = std::max(kMinWidth, width);
    FwCreateArgs args;
    args.className = kDockPaneClass;
    args.title = caption_.c_str();
    args.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    args.parent = frame;
    args.rect = {0, 0, width_, 200};
    args.id = id;
    return FwWnd::Create(args);
}

bool FwDockPane::OnCreate()
{
    return true;
}

void FwDockPane::SetContent(HWND content)
{
    content_ = content;
    if (content_) {
        RECT r = ContentRect();
        MoveWindow(content_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

void FwDockPane::SetIcon(HICON icon)
{
    icon_ = icon;
    if (hwnd_) {
        RECT r = CaptionRect();
        InvalidateRect(hwnd_, &r, TRUE);
    }
}

void FwDockPane::SetCaption(const std::string& caption)
{
    caption_ = caption;
    SetWindowText(caption);
    if (hwnd_) {
        RECT r = CaptionRect();
        InvalidateRect(hwnd_, &r, TRUE);
    }
}

void FwDockPane::RequestLayout()
{
    if (onLayout_)
        onLayout_();
}

void FwDockPane::SetDockSide(Side side)
{
    if (side == side_)
        return;
    side_ = side;
    if (hwnd_) {
        RECT c;
        GetClientRect(hwnd_, &c);
        OnSize(c.right, c.bottom);   // the edge changes sides within the pane
    }
    RequestLayout();
}

void FwDockPane::SetWidth(int width)
{
    // Clamped to kMinWidth..maxWidth_: with maxWidth_ 150 a request of 400 gives 150; when half
    // the area is below kMinWidth, say 40, kMinWidth wins and the width is 60.
    width = std::max(kMinWidth, width);
    if (maxWidth_ > 0)
        width = std::min(width, std::max(kMinWidth, maxWidth_));
    // An unchanged width asks for no layout.
    if (width == width_)
        return;
    width_ = width;
    RequestLayout();
}

void FwDockPane::Show(bool show)
{
    // Without a window, or already in the asked state, nothing happens and no layout is requested.
    if (!hwnd_ || show == IsShown())
        return;
    ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
    RequestLayout();
}

bool FwDockPane::IsShown() const
{
    return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

RECT FwDockPane::Place(const RECT& area)
{
    // A hidden pane leaves the area whole and does not update maxWidth_.
    if (!IsShown())
        return area;
    // The rest keeps at least half of the width: in a narrow frame the pane
    // gives up its width first, and takes it back when the frame widens.
    int available = std::max(0, static_cast<int>(area.right - area.left));
    maxWidth_ = available / 2;
    // An area 500 wide gives maxWidth_ 250; with width_ 300 the pane is placed 250 wide while
    // width_ keeps 300 for a wider frame, and docked right it spans x 250..500 with the rest
    // 0..250.
    int w = std::max(0, std::min(width_, maxWidth_));
    RECT rest = area;
    RECT pane = area;
    if (side_ == kRight) {
        pane.left = area.right - w;
        rest.right = pane.left;
    } else {
        pane.right = area.left + w;
        rest.left = pane.right;
    }
    MoveWindow(hwnd_, pane.left, pane.top, pane.right - pane.left, pane.bottom - pane.top, TRUE);
    return rest;
}

RECT FwDockPane::EdgeRect() const
{
    RECT c = {0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &c);
    // Docked right, the edge is the pane's left strip, docked left its right strip; both are cut
    // to the client width when the pane is narrower than kEdgeWidth.
    if (side_ == kRight)
        return {0, 0, std::min<LONG>(kEdgeWidth, c.right), c.bottom};
    return {std::max<LONG>(0, c.right - kEdgeWidth), 0, c.right, c.bottom};
}

RECT FwDockPane::CaptionRect() const
{
    RECT c = {0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &c);
    RECT edge = EdgeRect();
    // The caption spans the client width without the edge and is at most kCaptionHeight tall.
    RECT r = {side_ == kRight ? edge.right : 0, 0, side_ == kRight ? c.right : edge.left,
              std::min<LONG>(kCaptionHeight, c.bottom)};
    return r;
}

RECT FwDockPane::ContentRect() const
{
    RECT c = {0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &c);
    RECT cap = CaptionRect();
    RECT r = {cap.left, cap.bottom, cap.right, c.bottom};
    // In a pane shorter than the caption the content area gets zero height rather than a negative
    // one.
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

void FwDockPane::OnSize(int, int)
{
    if (content_) {
        RECT r = ContentRect();
        MoveWindow(content_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    // The whole pane is repainted because edge, caption and text positions all follow the size.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void FwDockPane::OnPaint(HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = EdgeRect();
    DrawEdge(dc, &edge, EDGE_RAISED, side_ == kRight ? BF_LEFT | BF_RIGHT : BF_LEFT | BF_RIGHT);
    RECT cap = CaptionRect();
    FillRect(dc, &cap, GetSysColorBrush(COLOR_INACTIVECAPTION));
    // The icon, if any, is centred vertically in the caption, and the text starts 3 pixels after
    // it.
    int x = cap.left + 3;
    if (icon_) {
        int s = GetSystemMetrics(SM_CXSMICON);
        DrawIconEx(dc, x, cap.top + (cap.bottom - cap.top - s) / 2, icon_, s, s, 0, nullptr, DI_NORMAL);
        x += s + 3;
    }
    FwSelect font(dc, FwMessageFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    RECT text = {x, cap.top, cap.right - 2, cap.bottom};
    DrawTextA(dc, caption_.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

bool FwDockPane::OnMouse(const FwMouseEvent& e)
{
    RECT edge = EdgeRect();
    POINT p = {e.x, e.y};
    switch (e.message) {
    case WM_LBUTTONDOWN:
        if (!PtInRect(&edge, p))
            return false;
        // Screen coordinates are kept because a right-docked pane moves its left side while it
        // resizes, which would shift client coordinates under the mouse.
        ClientToScreen(hwnd_, &p);
        dragStartX_ = p.x;
        dragStartWidth_ = width_;
        drag_.Begin(hwnd_);
        return true;
    case WM_MOUSEMOVE:
        if (!drag_.Active())
            return false;
        ClientToScreen(hwnd_, &p);
        // Docked right, the edge is on the left: moving left widens the pane.
        SetWidth(dragStartWidth_ + (side_ == kRight ? dragStartX_ - p.x : p.x - dragStartX_));
        return true;
    case WM_LBUTTONUP:
        // The release is consumed only when a drag was running.
        return drag_.End();
    default:
        return false;
    }
}

LRESULT FwDockPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The drag sees each message first, so a cancel restores the width before any other handling.
    if (drag_.CancelOn(message, wParam, lParam))
        return 0;
    // The edge rectangle and the drag state go to FwSetZoneCursor with the horizontal resize
    // cursor; when it sets the cursor, returning TRUE keeps the default handling from setting
    // another.
    if (message == WM_SETCURSOR && FwSetZoneCursor(hwnd_, wParam, EdgeRect(), IDC_SIZEWE, drag_.Active()))
        return TRUE;
    return FwWnd::WindowProc(message, wParam, lParam);
}
