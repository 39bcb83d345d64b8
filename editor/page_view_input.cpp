// The slide strip's mouse, keys, tooltip, gap marker and drag feedback.
#include "editor/page_view.h"
#include "fw/tooltip.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include "res/strip_ids.h"
#include <cmath>

void CPageView::SetTip(const std::string& text)
{
    // Setting the same text again is skipped. MouseMove clears lastTipText so the next tip is
    // always set.
    if (!toolTip || text == lastTipText)
        return;
    // The shown tip is popped before its text changes, then the tooltip is reactivated.
    SendMessageA(toolTip, TTM_POP, 0, 0);
    FwSetToolText(toolTip, Handle(), (UINT_PTR)Handle(), text);
    SendMessageA(toolTip, TTM_ACTIVATE, TRUE, 0);
    lastTipText = text;
}

bool CPageView::PreTranslateMessage(MSG& msg)
{
    // Accelerators apply only to messages aimed at the strip itself.
    if (accelerators && msg.hwnd == Handle() && TranslateAcceleratorW(Handle(), accelerators, &msg))
        return true;
    return FwScrollView::PreTranslateMessage(msg);
}

LRESULT CPageView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tooltip is made when the pointer first moves over the strip.
    if (message == WM_MOUSEMOVE)
        EnsureToolTip();
    if (message == WM_MOUSEMOVE && toolTip) {
        // Every mouse move is relayed so the tooltip can time its display; the 512 width limit
        // lets long text wrap.
        SendMessageA(toolTip, TTM_SETMAXTIPWIDTH, 0, 512);
        MSG m = {Handle(), message, wParam, lParam, 0, {0, 0}};
        SendMessageA(toolTip, TTM_RELAYEVENT, 0, (LPARAM)&m);
    }
    // A click gives the strip keyboard focus, so key messages reach it and its accelerators.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        SetFocus(Handle());
    // A marker shown while the pointer hovered over a gap goes when it leaves the strip.
    if (message == WM_MOUSELEAVE)
        EraseGapMarker();
    // A drag whose capture is taken away (another window, a menu) ends without a move.
    if (message == WM_CAPTURECHANGED && dragging && (HWND)lParam != Handle()) {
        // EndDragFeedback runs while dragging is still set, and the slide stays where it was.
        EndDragFeedback();
        dragging = 0;
    }
    return FwScrollView::WindowProc(message, wParam, lParam);
}

bool CPageView::OnMouse(const FwMouseEvent& e)
{
    CM30715View* view = View();
    // While a video preview is active, mouse messages are swallowed as handled.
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
        // A right press selects the thumbnail under the pointer, so the menu opened on release
        // acts on it.
        const int i = HitThumbnail(p.x, p.y);
        if (i >= 0 && i != Doc().header.currentSlide) {
            Doc().header.currentSlide = i;
            ShowCurrentSlide();
        }
        return true;
    }
    case WM_RBUTTONUP:
        OpenContextMenu(p);
        return true;
    case WM_LBUTTONDBLCLK:
        // menuPoint tells ID_STRIP_CENTRE_HERE where to act, as it does for commands from the
        // context menu.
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
    // Off the thumbnails a press can hit an add button, which inserts there, or a transition
    // button.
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
    // In insert mode a press on a thumbnail starts no drag.
    if (theApp.InsertMode >= 1)
        return;
    dragging = 1;
    SetCapture(Handle());
    SetCursor(moveCursor_);
    const POINT s = GetScrollPosition();
    // The press point's offset inside the thumbnail, in strip coordinates. It keeps the drag frame
    // under the pointer where it was grabbed.
    grabOffset = POINT{p.x + s.x - thumbRects[i].left, p.y + s.y - thumbRects[i].top};
    pressPoint = p;
    // Empty feedback state makes the first move draw the frame and marker anew.
    dragFrame_ = RECT{0, 0, 0, 0};
    dragGap_ = -1;
    if (i != Doc().header.currentSlide) {
        Doc().header.currentSlide = i;
        ShowCurrentSlide();
    }
}

void CPageView::MouseMove(POINT p)
{
    if (theApp.InsertMode >= 1) {
        // In insert mode, capture is held only while the pointer is over a thumbnail.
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
    // The hover marker is erased on every move and redrawn below if the pointer is still over a
    // gap.
    EraseGapMarker();
    if (dragging) {
        AutoScroll(p.x);
        DrawDragFeedback(p.x, p.y);
        return;
    }
    const int i = HitThumbnail(p.x, p.y);
    const int n = Doc().header.slideCount;
    if (i >= 0) {
        // Slide numbers in the tip start at 1, for example "3 / 10 page" for index 2.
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
    // The gap marker appears only between the top and bottom of the thumbnail row.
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
    // A release less than 5 pixels from the press counts as a click and moves nothing. dx 3 and dy
    // 3 give about 4.24, truncated to 4.
    const double dx = p.x - pressPoint.x, dy = p.y - pressPoint.y;
    if ((int)std::sqrt(dx * dx + dy * dy) < 5)
        return;
    // The gap under the release point is where the dragged slide goes.
    const int k = HitGap(p.x + GetScrollPosition().x);
    if (k >= 0)
        MoveSlide(k);
}

int CPageView::MenuKindAt(int x, int y)
{
    // Returns the submenu index: 1 on a thumbnail, 2 on a gap, 0 in the band from the last
    // thumbnail's left edge onward, and -1 elsewhere or without geometry.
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
    const DocumentHeader& h = Doc().header;
    // At kMaxSlides every item that adds a slide is greyed.
    const bool full = h.slideCount >= kMaxSlides;
    auto grey = [menu](UINT id, bool off) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED));
    };
    grey(ID_STRIP_PASTE, !SlideCopied() || full);
    grey(ID_STRIP_ADD_END, full);
    grey(ID_STRIP_ADD_GAP, full);
    grey(ID_STRIP_COPY, full);
    // The only slide cannot be deleted.
    grey(ID_STRIP_DELETE, h.slideCount <= 1);
    grey(ID_STRIP_TRANSITIONS, !QueryOwnCommand(ID_STRIP_TRANSITIONS).enabled);
}

void CPageView::OpenContextMenu(POINT p)
{
    const int kind = MenuKindAt(p.x, p.y);
    // No menu opens where MenuKindAt finds no area.
    if (kind < 0)
        return;
    menuPoint = p;
    // The menu is loaded each time it opens and destroyed after tracking.
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrStripMenu));
    if (!menu)
        return;
    HMENU sub = GetSubMenu(menu, kind);
    GreyMenu(sub);
    POINT screen = p;
    ClientToScreen(Handle(), &screen);
    // TPM_RETURNCMD returns the chosen id instead of posting it; 0 means the menu was dismissed.
    const UINT id = (UINT)TrackPopupMenu(sub, TPM_CENTERALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x,
                                         screen.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
    if (id)
        OnCommand(id);
}
