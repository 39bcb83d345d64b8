/*
 * The popup that lists every item of a ribbon gallery. Open sizes it from the item count and the
 * column count, keeps it on the work area of the monitor under the point, shows it without taking
 * activation and takes the mouse capture. While open, moves mark the hot item and show its tip,
 * and a release over an item closes it with that item. A press outside, Esc, a lost capture or the
 * application losing activation close it with -1. Close calls the Done callback once, after the
 * window is gone. The ribbon opens it below a shown, enabled gallery and presses the chosen item.
 */
#include "fw/ribbon_gallery.h"
#include <algorithm>
#include "fw/gdi.h"
#include "fw/ribbon_layout.h"
#include "fw/tooltip.h"

namespace {
const char kDropDownClass[] = "FwRibbonGalleryDropDown";
const int kMargin = 2;
}   // namespace

bool FwRibbon::DropDown::Open(HWND owner, const FwRibbonElement& e, int columns, int selection, POINT screen,
                              std::vector<std::string> tips, Done done)
{
    // Refuses a second open and a gallery with no items or no item size, so the row and column
    // sums below never divide by zero.
    if (IsOpen() || e.itemCount <= 0 || e.itemWidth <= 0 || e.itemHeight <= 0)
        return false;
    if (!RegisterClassFor(kDropDownClass, CS_DROPSHADOW, nullptr, nullptr))
        return false;
    element_ = e;
    columns_ = std::max(1, columns);
    selection_ = selection;
    hot_ = -1;
    closing_ = false;
    done_ = std::move(done);
    tips_ = std::move(tips);
    // Rows are rounded up. With 10 items in 3 columns, rows = (10 + 2) / 3 = 4; with items 40
    // pixels wide the width is 3 * 40 + 2 * 2 + 2 = 126.
    int rows = (e.itemCount + columns_ - 1) / columns_;
    int width = columns_ * e.itemWidth + 2 * kMargin + 2;
    int height = rows * e.itemHeight + 2 * kMargin + 2;
    // Kept on the screen the point is on.
    MONITORINFO mi = {sizeof(mi)};
    if (GetMonitorInfoA(MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &mi)) {
        // The right and bottom edges are pulled in first, then the left and top pushed out. A
        // point at x 1850 on a work area ending at 1920 gives min(1850, 1920 - 126) = 1794.
        screen.x = std::max(mi.rcWork.left, std::min(screen.x, mi.rcWork.right - width));
        screen.y = std::max(mi.rcWork.top, std::min(screen.y, mi.rcWork.bottom - height));
    }
    FwCreateArgs args;
    args.className = kDropDownClass;
    args.style = WS_POPUP | WS_BORDER;
    args.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    args.parent = owner;
    args.rect = {screen.x, screen.y, screen.x + width, screen.y + height};
    if (!Create(args))
        return false;
    // Shown without activation so the owner keeps the focus. Capture makes presses outside the
    // popup arrive here, where OnMouse closes it.
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    SetCapture(hwnd_);
    return true;
}

void FwRibbon::DropDown::Close(int item)
{
    if (closing_ || !hwnd_)
        return;
    // The flag and the moved-out callback make Close run once. ReleaseCapture sends
    // WM_CAPTURECHANGED, whose handler calls Close(-1) again, and that call returns here at once.
    closing_ = true;
    Done done = std::move(done_);
    done_ = nullptr;
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    ::DestroyWindow(hwnd_);
    // The callback runs after the window is destroyed, so it may open another drop-down.
    if (done)
        done(item);
}

bool FwRibbon::DropDown::OnCreate()
{
    tooltip_ = FwCreateTooltip(hwnd_);
    if (tooltip_) {
        FwAddTool(tooltip_, hwnd_, 1);
        // The tooltip starts inactive; each hot change hands its text and the item's rectangle to
        // FwShowTool.
        SendMessageA(tooltip_, TTM_ACTIVATE, FALSE, 0);
    }
    return true;
}

void FwRibbon::DropDown::OnDestroy()
{
    if (tooltip_)
        ::DestroyWindow(tooltip_);
    tooltip_ = nullptr;
}

RECT FwRibbon::DropDown::ItemRect(int item) const
{
    // An empty rectangle for any out-of-range item, -1 included, so the marks in OnPaint skip "no
    // hot item" and "no selection".
    if (item < 0 || item >= element_.itemCount)
        return RECT{0, 0, 0, 0};
    // Items fill rows left to right: with 3 columns item 7 lies in column 1 of row 2.
    int x = kMargin + (item % columns_) * element_.itemWidth;
    int y = kMargin + (item / columns_) * element_.itemHeight;
    return {x, y, x + element_.itemWidth, y + element_.itemHeight};
}

int FwRibbon::DropDown::ItemAt(POINT p) const
{
    for (int i = 0; i < element_.itemCount; ++i) {
        RECT r = ItemRect(i);
        if (PtInRect(&r, p))
            return i;
    }
    return -1;
}

void FwRibbon::DropDown::OnPaint(HDC dc, const RECT& client)
{
    FwBrush white(CreateSolidBrush(RGB(255, 255, 255)));
    FillRect(dc, &client, white);
    if (element_.strip) {
        FwMemoryDC mem(dc);
        FwSelect sel(mem, element_.strip);
        for (int i = 0; i < element_.itemCount; ++i) {
            RECT r = ItemRect(i);
            // Item i is taken from the strip at x = i * itemWidth, y = 0.
            BitBlt(dc, r.left, r.top, element_.itemWidth, element_.itemHeight, mem, i * element_.itemWidth, 0,
                   SRCCOPY);
        }
    }
    auto mark = [&](int item, COLORREF colour) {
        RECT r = ItemRect(item);
        if (IsRectEmpty(&r))
            return;
        FwBrush brush(CreateSolidBrush(colour));
        FrameRect(dc, &r, brush);
        InflateRect(&r, -1, -1);
        FrameRect(dc, &r, brush);
    };
    mark(hot_, RGB(255, 200, 90));
    // The selection is framed after the hot item, so its colour wins when both are the same item.
    mark(selection_, RGB(230, 120, 20));
}

bool FwRibbon::DropDown::OnMouse(const FwMouseEvent& e)
{
    POINT p = {e.x, e.y};
    RECT client;
    GetClientRect(hwnd_, &client);
    switch (e.message) {
    case WM_MOUSEMOVE: {
        int hot = ItemAt(p);
        if (hot != hot_) {
            hot_ = hot;
            InvalidateRect(hwnd_, nullptr, FALSE);
            if (tooltip_) {
                // The hot item's tooltip over the item.
                std::string tip = hot >= 0 && static_cast<size_t>(hot) < tips_.size()
                                      ? tips_[static_cast<size_t>(hot)]
                                      : std::string();
                FwShowTool(tooltip_, hwnd_, 1, tip, ItemRect(hot));
            }
        }
        return true;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A press outside the popup closes it without a choice.
        if (!PtInRect(&client, p))
            Close(-1);
        return true;
    case WM_LBUTTONUP: {
        int item = ItemAt(p);
        // A release over the margin or outside every item leaves the popup open.
        if (item >= 0)
            Close(item);
        return true;
    }
    default:
        return false;
    }
}

LRESULT FwRibbon::DropDown::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            Close(-1);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // lParam is the window taking the capture; losing it to any other window closes without a
        // choice.
        if (reinterpret_cast<HWND>(lParam) != hwnd_)
            Close(-1);
        return 0;
    case WM_ACTIVATEAPP:
        if (!wParam)
            Close(-1);
        break;
    default:
        break;
    }
    // Every message is also relayed to the tooltip so it sees the mouse moves.
    FwRelayToTooltip(tooltip_, hwnd_, message, wParam, lParam);
    return FwWnd::WindowProc(message, wParam, lParam);
}

// ---- The ribbon's side ----

bool FwRibbon::OpenGalleryDropDown(UINT id)
{
    const FwRibbonElement* e = FindElement(id);
    RECT r = ElementRect(id);
    // ElementRect is empty when the gallery is not in the active category or the rows, so a hidden
    // gallery never opens.
    if (!e || e->kind != FwRibbonKind::kGallery || IsRectEmpty(&r) || !IsCommandEnabled(id))
        return false;
    CloseGalleryDropDown();
    // Every item is about to show, so the host is asked to prepare items 0 to itemCount - 1.
    if (host_)
        host_->PrepareGalleryItems(id, 0, e->itemCount - 1);
    dropDown_.reset(new DropDown);
    POINT at = {r.left, r.bottom};
    ClientToScreen(hwnd_, &at);
    auto g = galleries_.find(id);
    // The tips are copied from the gallery's state, or empty when none were set.
    std::vector<std::string> tips = g == galleries_.end() ? std::vector<std::string>() : g->second.tips;
    return dropDown_->Open(hwnd_, *e, fw_ribbon::GalleryColumns(*e, r), GetGallerySelection(id), at, tips,
                           [this, id](int item) {
                               // Closing without a choice (-1) sends nothing; a choice goes
                               // through Press as a click in the panel would.
                               if (item >= 0)
                                   Press(id, item);
                           });
}

HWND FwRibbon::GalleryDropDown() const
{
    // Null also when the object remains but its window has been destroyed.
    return dropDown_ && dropDown_->IsOpen() ? dropDown_->Handle() : nullptr;
}

void FwRibbon::CloseGalleryDropDown()
{
    if (dropDown_ && dropDown_->IsOpen())
        dropDown_->Close(-1);
}
