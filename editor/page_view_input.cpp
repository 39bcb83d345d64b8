// The slide strip's mouse, keys, tooltip, gap marker and drag feedback.
#include "editor/page_view.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "res/strip_ids.h"
#include <cmath>

namespace {

const COLORREF kGapMarkerColour = 0xA5CEFF;

// The client x of the marker of gap k: midway in the gap, 1 where that is 0.
int GapMarkerClientX(int k, int thumbWidth, int thumbGap, int scrollX)
{
    const int x = k * (thumbWidth + thumbGap) + thumbGap / 2 - scrollX;
    return x == 0 ? 1 : x;
}

}  // namespace

void CPageView::ShowInfo(const std::string& text)
{
    CMainFrame* frame = dynamic_cast<CMainFrame*>(theApp.MainFrame());
    if (frame && frame->StatusBar())
        frame->StatusBar()->SetInformation(text);
}

void CPageView::SetTip(const std::string& text)
{
    if (!toolTip || text == lastTipText)
        return;
    SendMessageA(toolTip, TTM_POP, 0, 0);
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = Handle();
    ti.uId = (UINT_PTR)Handle();
    ti.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(toolTip, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
    SendMessageA(toolTip, TTM_ACTIVATE, TRUE, 0);
    lastTipText = text;
}

bool CPageView::PreTranslateMessage(MSG& msg)
{
    if (accelerators && msg.hwnd == Handle() && TranslateAcceleratorA(Handle(), accelerators, &msg))
        return true;
    return FwScrollView::PreTranslateMessage(msg);
}

LRESULT CPageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE && toolTip) {
        SendMessageA(toolTip, TTM_SETMAXTIPWIDTH, 0, 512);
        MSG m = {Handle(), message, wParam, lParam, 0, {0, 0}};
        SendMessageA(toolTip, TTM_RELAYEVENT, 0, (LPARAM)&m);
    }
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        SetFocus(Handle());
    // A marker shown while the pointer hovered over a gap goes when it leaves the strip.
    if (message == WM_MOUSELEAVE)
        EraseGapMarker();
    // A drag whose capture is taken away (another window, a menu) ends without a move.
    if (message == WM_CAPTURECHANGED && dragging && (HWND)lParam != Handle()) {
        EndDragFeedback();
        dragging = 0;
    }
    return FwScrollView::WindowProc(message, wParam, lParam);
}

bool CPageView::OnMouse(const FwMouseEvent& e)
{
    CM30715View* view = View();
    if (view && view->videoPreview.active)
        return true;
    const POINT p = {e.x, e.y};
    switch (e.message) {
    case WM_LBUTTONDOWN:
        MouseDown(p);
        return true;
    case WM_MOUSEMOVE:
        MouseMove(p);
        return true;
    case WM_LBUTTONUP:
        MouseUp(p);
        return true;
    case WM_RBUTTONDOWN: {
        const int i = HitThumbnail(p.x, p.y);
        if (i >= 0 && i != theApp.header.currentSlide) {
            theApp.header.currentSlide = i;
            ShowCurrentSlide();
        }
        return true;
    }
    case WM_RBUTTONUP:
        OpenContextMenu(p);
        return true;
    case WM_LBUTTONDBLCLK:
        menuPoint = p;
        OnCommand(ID_STRIP_CENTRE_HERE);
        return true;
    default:
        return false;
    }
}

void CPageView::MouseDown(POINT p)
{
    const int i = HitThumbnail(p.x, p.y);
    if (i < 0) {
        const int add = HitAddButton(p.x, p.y);
        if (add >= 0) {
            InsertSlideAt(add);
            return;
        }
        if (HitTransitionButton(p.x, p.y) >= 0)
            RouteCommand(ID_STRIP_TRANSITIONS);   // not while its command is disabled
        return;
    }
    if (theApp.InsertMode >= 1)
        return;
    dragging = 1;
    SetCapture(Handle());
    SetCursor(moveCursor_);
    const POINT s = GetScrollPosition();
    grabOffset = POINT{p.x + s.x - thumbRects[i].left, p.y + s.y - thumbRects[i].top};
    pressPoint = p;
    dragFrame_ = RECT{0, 0, 0, 0};
    dragGap_ = -1;
    if (i != theApp.header.currentSlide) {
        theApp.header.currentSlide = i;
        ShowCurrentSlide();
    }
}

void CPageView::MouseMove(POINT p)
{
    if (theApp.InsertMode >= 1) {
        if (HitThumbnail(p.x, p.y) >= 0) {
            SetCapture(Handle());
            SetCursor(insertCursor_);
        } else {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            if (GetCapture() == Handle())
                ReleaseCapture();
        }
        return;
    }
    EraseGapMarker();
    if (dragging) {
        AutoScroll(p.x);
        DrawDragFeedback(p.x, p.y);
        return;
    }
    const int i = HitThumbnail(p.x, p.y);
    const int n = theApp.header.slideCount;
    if (i >= 0) {
        SetTip(sjis::Format("%d / %d page", i + 1, n));
        if (theApp.SysSwitches.DspGuide)
            ShowInfo(i % 2 == 0 ? "右クリックすると操作メニューを表示します"
                                : "ドラッグ＆ドロップして、スライドの順序を変更することができます");
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return;
    }
    if (HitAddButton(p.x, p.y) >= 0) {
        SetTip("スライド追加");
        SetCursor(addCursor_);
        return;
    }
    if (HitTransitionButton(p.x, p.y) >= 0) {
        SetTip("スライド切替え設定ウィンドウ表示");
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return;
    }
    lastTipText.clear();
    if (toolTip)
        SendMessageA(toolTip, TTM_ACTIVATE, FALSE, 0);
    const POINT s = GetScrollPosition();
    const int sy = p.y + s.y;
    if (HasGeometry() && sy > thumbMargin && sy < thumbMargin + thumbHeight) {
        const int k = HitGap(p.x + s.x);
        if (k >= 0) {
            DrawGapMarker(k);
            return;
        }
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (GetCapture() == Handle())
        ReleaseCapture();
}

void CPageView::MouseUp(POINT p)
{
    if (!dragging)
        return;
    EndDragFeedback();
    dragging = 0;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (GetCapture() == Handle())
        ReleaseCapture();
    const double dx = p.x - pressPoint.x, dy = p.y - pressPoint.y;
    if ((int)std::sqrt(dx * dx + dy * dy) < 5)
        return;
    const int k = HitGap(p.x + GetScrollPosition().x);
    if (k >= 0)
        MoveSlide(k);
}

void CPageView::DrawGapMarker(int k)
{
    const int x = GapMarkerClientX(k, thumbWidth, thumbGap, GetScrollPosition().x);
    if (x == gapMarkerX)
        return;
    {
        FwClientDC dc(Handle());
        FwPen pen(CreatePen(PS_SOLID, 3, kGapMarkerColour));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, x, thumbMargin + 26, nullptr);
        LineTo(dc, x, thumbMargin + thumbHeight);
    }
    gapMarkerX = x;
    TRACKMOUSEEVENT leave = {sizeof(leave), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&leave);
}

void CPageView::EraseGapMarker()
{
    if (gapMarkerX < 0)
        return;
    const DocumentHeader& h = theApp.header;
    {
        FwClientDC dc(Handle());
        FwPen pen(CreatePen(PS_SOLID, 4, h.stripBackColour == -1 ? 0xFFFFFF : (COLORREF)h.stripBackColour));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, gapMarkerX, thumbMargin + 26, nullptr);
        LineTo(dc, gapMarkerX, thumbMargin + thumbHeight);
    }
    gapMarkerX = -1;
}

void CPageView::AutoScroll(int x)
{
    RECT client;
    GetClientRect(Handle(), &client);
    int dx = 0;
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
    if (ScrollBy(dx, 0)) {
        InvalidateRect(Handle(), nullptr, FALSE);
        UpdateWindow(Handle());
    }
}

void CPageView::InvalidateDragFeedback()
{
    if (!Handle())
        return;
    const POINT s = GetScrollPosition();
    if (!IsRectEmpty(&dragFrame_)) {
        RECT r = dragFrame_;
        OffsetRect(&r, -s.x, -s.y);
        InflateRect(&r, 2, 2);   // the widest pen reaches one pixel out
        InvalidateRect(Handle(), &r, FALSE);
    }
    if (dragGap_ >= 0) {
        const int x = GapMarkerClientX(dragGap_, thumbWidth, thumbGap, s.x);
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
        const int x = GapMarkerClientX(dragGap_, thumbWidth, thumbGap, s.x) + s.x;
        FwPen pen(CreatePen(PS_SOLID, 3, kGapMarkerColour));
        FwSelect penSelected(dc, pen);
        MoveToEx(dc, x, thumbMargin + 26, nullptr);
        LineTo(dc, x, thumbMargin + thumbHeight);
    }
    if (IsRectEmpty(&dragFrame_))
        return;
    const RECT& f = dragFrame_;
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
    const int k = HitGap(x + s.x);
    if (k >= 0 && theApp.SysSwitches.DspGuide) {
        const std::string prefix = "ドラッグ中のスライドを";
        ShowInfo(k == 0 ? prefix + "最初のスライドにします"
                        : sjis::Format("%s 現在 %d枚目のスライドの後に移動します", prefix.c_str(), k));
    }
    const int left = x - grabOffset.x + s.x, top = y - grabOffset.y + s.y;
    RECT f = {left, top, left + thumbWidth, top + thumbHeight};
    InflateRect(&f, -2, -2);
    if (EqualRect(&f, &dragFrame_) && k == dragGap_)
        return;
    InvalidateDragFeedback();
    dragFrame_ = f;
    dragGap_ = k;
    InvalidateDragFeedback();
    UpdateWindow(Handle());
}

void CPageView::EndDragFeedback()
{
    InvalidateDragFeedback();
    dragFrame_ = RECT{0, 0, 0, 0};
    dragGap_ = -1;
    // The drag's guide goes with it.
    if (theApp.SysSwitches.DspGuide)
        ShowInfo(std::string());
    if (Handle())
        UpdateWindow(Handle());
}

int CPageView::MenuKindAt(int x, int y)
{
    if (!HasGeometry())
        return -1;
    if (HitThumbnail(x, y) >= 0)
        return 1;
    const POINT s = GetScrollPosition();
    if (HitGap(x + s.x) >= 0)
        return 2;
    const int sy = y + s.y, sx = x + s.x;
    if (sy >= thumbMargin && sy <= paneHeight - thumbMargin && !thumbRects.empty() &&
        sx >= thumbRects.back().left)
        return 0;
    return -1;
}

void CPageView::GreyMenu(HMENU menu)
{
    const DocumentHeader& h = theApp.header;
    const bool full = h.slideCount >= kMaxSlides;
    auto grey = [menu](UINT id, bool off) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED));
    };
    grey(ID_STRIP_PASTE, !SlideCopied() || full);
    grey(ID_STRIP_ADD_END, full);
    grey(ID_STRIP_ADD_GAP, full);
    grey(ID_STRIP_COPY, full);
    grey(ID_STRIP_DELETE, h.slideCount <= 1);
    grey(ID_STRIP_TRANSITIONS, !QueryOwnCommand(ID_STRIP_TRANSITIONS).enabled);
}

void CPageView::OpenContextMenu(POINT p)
{
    const int kind = MenuKindAt(p.x, p.y);
    if (kind < 0)
        return;
    menuPoint = p;
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrStripMenu));
    if (!menu)
        return;
    HMENU sub = GetSubMenu(menu, kind);
    GreyMenu(sub);
    POINT screen = p;
    ClientToScreen(Handle(), &screen);
    const UINT id = (UINT)TrackPopupMenu(sub, TPM_CENTERALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x,
                                         screen.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
    if (id)
        OnCommand(id);
}
