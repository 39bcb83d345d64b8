// The ribbon's mouse: tabs, clicks, menus on press, drags of an element out
// of the ribbon (Esc cancels), hot tracking and tooltips.
#include <cstdlib>
#include "fw/ribbon.h"
#include "fw/ribbon_layout.h"
#include "fw/tooltip.h"

static bool SameElement(const FwRibbonHit& a, const FwRibbonHit& b)
{
    // A miss never matches, not even another miss, so moving over empty space never counts as the
    // same element. galleryItem is not compared here.
    return a.area == b.area && a.area != FwRibbonHit::kNone && a.panel == b.panel && a.element == b.element &&
           a.category == b.category;
}

bool FwRibbon::OnMouse(const FwMouseEvent& e)
{
    POINT p = {e.x, e.y};
    switch (e.message) {
    case WM_MOUSEMOVE: {
        // While a press may still become a drag, the pointer does no hot tracking.
        if (drag_.pending || drag_.active) {
            // The drag begins only once the pointer leaves the system drag rectangle. Clearing
            // pressed_ stops the element from showing as pressed.
            if (drag_.pending && (std::abs(p.x - drag_.start.x) > GetSystemMetrics(SM_CXDRAG) ||
                                  std::abs(p.y - drag_.start.y) > GetSystemMetrics(SM_CYDRAG))) {
                drag_.pending = false;
                drag_.active = true;
                pressed_ = FwRibbonHit();
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            if (drag_.active)
                SetCursor(LoadCursor(nullptr, IDC_CROSS));
            return true;
        }
        FwRibbonHit hit = HitTest(p);
        // Hover changes only when the element or gallery item changes. TrackMouseEvent then asks
        // for the WM_MOUSELEAVE that clears it.
        if (!SameElement(hit, hover_) || hit.galleryItem != hover_.galleryItem) {
            hover_ = hit;
            UpdateTooltip(hit);
            InvalidateRect(hwnd_, nullptr, FALSE);
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, hwnd_, 0};
            TrackMouseEvent(&tme);
        }
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        FwRibbonHit hit = HitTest(p);
        switch (hit.area) {
        case FwRibbonHit::kAppButton:
            OpenMenu(0, layout_->appButton);
            return true;
        case FwRibbonHit::kTab:
            // A double-click on the active tab toggles minimized. Any other press on a tab
            // activates that category.
            if (e.message == WM_LBUTTONDBLCLK && hit.category == active_)
                SetMinimized(!minimized_);
            else
                ActivateCategory(hit.category);
            return true;
        case FwRibbonHit::kNone:
            return true;
        case FwRibbonHit::kCollapsedPanel:
            OpenPanelMenu(hit.panel);
            return true;
        default:
            break;
        }
        const FwRibbonElement* el = FindElement(hit.id);
        // A press on an unknown or disabled element is consumed and does nothing.
        if (!el || !IsCommandEnabled(hit.id))
            return true;
        // A menu button opens its menu on the press.
        if (el->kind == FwRibbonKind::kButton && !el->menu.empty() && (!el->split || hit.onArrow)) {
            // The click happens here, without capture, so the release that follows gives no second
            // click.
            ClickAt(hit, p);
            return true;
        }
        pressed_ = hit;
        // The drag state is reset, and a drag is armed only when the host allows dragging this
        // element or item.
        drag_ = DragState();
        if (host_ && host_->CanDragElement(hit.id, hit.galleryItem)) {
            drag_.pending = true;
            drag_.start = p;
            drag_.hit = hit;
        }
        capture_.Begin(hwnd_);
        InvalidateRect(hwnd_, nullptr, FALSE);
        return true;
    }
    case WM_LBUTTONUP: {
        // Both are read before capture_.End and FinishPress, which resets them.
        FwRibbonHit down = pressed_;
        bool dragged = drag_.active;
        // A release without capture, for example after Esc, is swallowed.
        if (!capture_.End())
            return true;
        FinishPress(true);
        // A click needs the release on the element that was pressed and no drag. A drag is
        // reported through FinishPress instead.
        if (!dragged && SameElement(HitTest(p), down))
            ClickAt(HitTest(p), p);
        return true;
    }
    default:
        return false;
    }
}

void FwRibbon::FinishPress(bool dropped)
{
    bool wasDragging = drag_.active;
    FwRibbonHit hit = drag_.hit;
    drag_ = DragState();
    pressed_ = FwRibbonHit();
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
    // The host hears only about real drags, not plain presses.
    if (!wasDragging || !host_)
        return;
    POINT screen;
    GetCursorPos(&screen);
    host_->OnRibbonDragEnd(hit.id, hit.galleryItem, screen, dropped);
}

std::string FwRibbon::TooltipText(const FwRibbonHit& hit) const
{
    // Gallery items are handled before the area check and are never split into title and body
    // below.
    if (hit.area == FwRibbonHit::kElement && hit.kind == FwRibbonKind::kGallery && hit.galleryItem >= 0)
        return GalleryTooltip(hit.id, hit.galleryItem);
    if (hit.area != FwRibbonHit::kElement && hit.area != FwRibbonHit::kQuickAccess &&
        hit.area != FwRibbonHit::kTabRow)
        return std::string();
    const FwRibbonElement* e = FindElement(hit.id);
    if (!e)
        return std::string();
    // The element's own tooltip takes precedence over the host's.
    if (!e->tooltip.empty())
        return e->tooltip;
    return host_ ? host_->RibbonTooltip(hit.id) : std::string();
}

// The tooltip is made when the pointer first moves over the ribbon.
void FwRibbon::EnsureTooltip()
{
    if (tooltip_ || !hwnd_)
        return;
    tooltip_ = FwCreateTooltip(hwnd_);
    if (tooltip_) {
        FwAddTool(tooltip_, hwnd_, 1);
        // Long descriptions wrap at 320 pixels.
        SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 320);
    }
}

void FwRibbon::UpdateTooltip(const FwRibbonHit& hit)
{
    if (!tooltip_)
        return;
    std::string text = TooltipText(hit);
    // "description\ntitle": the title in bold above the description.
    std::string title, body = text;
    // Splits at the last newline: "Saves the file\nSave" gives title "Save" and body "Saves the
    // file". "\nSave" has an empty body, so it becomes the body with no title.
    size_t nl = text.rfind('\n');
    if (nl != std::string::npos && hit.galleryItem < 0) {
        title = text.substr(nl + 1);
        body = text.substr(0, nl);
        if (body.empty()) {
            body = title;
            title.clear();
        }
    }
    // The title is always sent, so an empty one removes the previous title.
    SendMessageA(tooltip_, TTM_SETTITLEA, TTI_NONE, reinterpret_cast<LPARAM>(title.c_str()));
    RECT r = {0, 0, 0, 0};
    // An empty rectangle goes with a miss or an empty text.
    if (hit.area != FwRibbonHit::kNone && !body.empty())
        r = hit.galleryItem >= 0 ? GalleryItemRect(hit.id, hit.galleryItem) : ElementRect(hit.id);
    FwShowTool(tooltip_, hwnd_, 1, body, r);
}

LRESULT FwRibbon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Esc or a lost capture while pressed: no click, a drag is cancelled.
    if (capture_.CancelOn(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_MOUSELEAVE:
        // Repaints only when something was hot.
        if (hover_.area != FwRibbonHit::kNone) {
            hover_ = FwRibbonHit();
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        return 0;
    case WM_CANCELMODE:
        // After cancelling, the message still goes on to the default processing below.
        capture_.Cancel();
        break;
    default:
        break;
    }
    if (message == WM_MOUSEMOVE)
        EnsureTooltip();
    // Mouse messages are relayed so the tooltip can time and show itself.
    FwRelayToTooltip(tooltip_, hwnd_, message, wParam, lParam);
    return FwWnd::WindowProc(message, wParam, lParam);
}
