/*
 * Manages a status bar child window: panes are laid out from the right edge inwards, and an
 * information area on the left takes whatever width is left. Each pane's width is measured once,
 * in AddPane, from its width text. AddPane, ShowPane and resizing all go through Recalc, which
 * sets every pane's rectangle, refreshes the tooltip's tools through UpdateTips and repaints. Each
 * pane can also be reached through a PaneAdapter that forwards to the bar by id. The information
 * text comes from SetInformation or WM_SETTEXT and can be cleared by a one-shot timer; a right
 * click toggles pane visibility through a popup menu.
 */
#include "fw/ribbon_status_bar.h"
#include <algorithm>
#include "fw/gdi.h"
#include "fw/tooltip.h"

namespace {
const char kStatusBarClass[] = "FwRibbonStatusBar";
// The one timer the bar uses: SetInformation starts it and OnTimer stops it, then clears the text.
const UINT_PTR kInfoTimer = 1;
const int kPanePadding = 12;   // added to the width text's width
const int kGrip = 14;          // the size grip at the right end
}   // namespace

// A pane seen through the FwStatusPane interface.
class FwRibbonStatusBar::PaneAdapter : public FwStatusPane {
public:
    // The adapter keeps the bar and the pane's id, not a pointer into panes_, so it stays valid
    // when the vector moves its elements as panes are added.
    PaneAdapter(FwRibbonStatusBar* bar, UINT id) : bar_(bar), id_(id) {}
    void SetText(const std::string& text) override { bar_->SetPaneText(id_, text); }
    std::string GetText() const override { return bar_->PaneText(id_); }
    void Redraw() override
    {
        // A hidden pane has an all-zero PaneRect, so redrawing it invalidates nothing.
        RECT r = bar_->PaneRect(id_);
        if (bar_->Handle())
            InvalidateRect(bar_->Handle(), &r, TRUE);
    }

private:
    FwRibbonStatusBar* bar_;
    UINT id_;
};

FwRibbonStatusBar::FwRibbonStatusBar() = default;
FwRibbonStatusBar::~FwRibbonStatusBar() = default;

bool FwRibbonStatusBar::Create(HWND parent, UINT id)
{
    // The bar sits along the bottom of the parent's client area, across its full width and kHeight
    // pixels tall; Recalc runs on the OnSize that follows.
    if (!RegisterClassFor(kStatusBarClass, 0, nullptr, nullptr))
        return false;
    RECT pr = {0, 0, 0, 0};
    GetClientRect(parent, &pr);
    FwCreateArgs args;
    args.className = kStatusBarClass;
    args.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    args.parent = parent;
    args.rect = {0, pr.bottom - kHeight, pr.right, pr.bottom};
    args.id = id;
    return FwWnd::Create(args);
}

bool FwRibbonStatusBar::OnCreate()
{
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    // If the system metrics cannot be read, font_ stays empty, and MeasureText and OnPaint fall
    // back to DEFAULT_GUI_FONT.
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        font_.Reset(CreateFontIndirectA(&ncm.lfStatusFont));
    return true;
}

void FwRibbonStatusBar::OnDestroy()
{
    KillTimer(hwnd_, kInfoTimer);
    if (tooltip_)
        ::DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    // The tools went with the tooltip window, so every pane is marked as having none; a tooltip
    // made later re-adds them all.
    for (PaneData& p : panes_)
        p.tipAdded = false;
    font_.Reset();
}

int FwRibbonStatusBar::MeasureText(const std::string& text) const
{
    FwClientDC dc(hwnd_);
    // The same font choice as OnPaint, so a measured width matches the drawn text.
    FwSelect font(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE s = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
    return s.cx;
}

bool FwRibbonStatusBar::AddPane(const FwStatusPaneDef& def)
{
    // Ids must be unique, since every lookup takes the first pane with a matching id.
    if (PaneIndex(def.id) >= 0)
        return false;
    PaneData pane;
    pane.def = def;
    // For example, a width text 60 pixels wide gives a 72-pixel pane. An empty width text falls
    // back to the initial text, so later longer texts are cut with an ellipsis.
    pane.width = MeasureText(def.widthText.empty() ? def.text : def.widthText) + kPanePadding;
    pane.adapter.reset(new PaneAdapter(this, def.id));
    panes_.push_back(std::move(pane));
    Recalc();
    return true;
}

int FwRibbonStatusBar::PaneIndex(UINT id) const
{
    for (size_t i = 0; i < panes_.size(); ++i) {
        if (panes_[i].def.id == id)
            return static_cast<int>(i);
    }
    return -1;
}

UINT FwRibbonStatusBar::PaneId(int index) const
{
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].def.id : 0;
}

bool FwRibbonStatusBar::SetPaneText(UINT id, const std::string& text)
{
    int i = PaneIndex(id);
    if (i < 0)
        return false;
    PaneData& p = panes_[static_cast<size_t>(i)];
    // Unchanged text returns true without repainting. A change invalidates only the pane's own
    // rectangle, which is all-zero while the pane is hidden.
    if (p.def.text == text)
        return true;
    p.def.text = text;
    if (hwnd_)
        InvalidateRect(hwnd_, &p.rect, TRUE);
    return true;
}

std::string FwRibbonStatusBar::PaneText(UINT id) const
{
    int i = PaneIndex(id);
    return i < 0 ? std::string() : panes_[static_cast<size_t>(i)].def.text;
}

void FwRibbonStatusBar::SetPaneTooltip(UINT id, const std::string& text)
{
    int i = PaneIndex(id);
    if (i < 0)
        return;
    panes_[static_cast<size_t>(i)].def.tooltip = text;
    UpdateTips();
}

std::string FwRibbonStatusBar::PaneTooltip(UINT id) const
{
    int i = PaneIndex(id);
    return i < 0 ? std::string() : panes_[static_cast<size_t>(i)].def.tooltip;
}

void FwRibbonStatusBar::ShowPane(UINT id, bool show)
{
    int i = PaneIndex(id);
    // Does nothing for an unknown id or an unchanged state, so no relayout or repaint happens
    // needlessly.
    if (i < 0 || panes_[static_cast<size_t>(i)].visible == show)
        return;
    panes_[static_cast<size_t>(i)].visible = show;
    Recalc();
}

bool FwRibbonStatusBar::IsPaneVisible(UINT id) const
{
    int i = PaneIndex(id);
    return i >= 0 && panes_[static_cast<size_t>(i)].visible;
}

RECT FwRibbonStatusBar::PaneRect(UINT id) const
{
    int i = PaneIndex(id);
    if (i < 0 || !panes_[static_cast<size_t>(i)].visible)
        return RECT{0, 0, 0, 0};
    return panes_[static_cast<size_t>(i)].rect;
}

FwStatusPane* FwRibbonStatusBar::Pane(UINT id)
{
    int i = PaneIndex(id);
    return i < 0 ? nullptr : panes_[static_cast<size_t>(i)].adapter.get();
}

RECT FwRibbonStatusBar::InformationRect() const
{
    RECT c = {0, 0, 0, 0};
    if (hwnd_)
        GetClientRect(hwnd_, &c);
    // Runs from the left edge to the left of the leftmost visible pane, or up to the size grip
    // when no pane shows. With a 400-pixel client and panes of 100 and 72 pixels, the panes take
    // 214..314 and 314..386, leaving 0..214.
    int right = c.right - kGrip;
    for (const PaneData& p : panes_) {
        if (p.visible)
            right = std::min(right, static_cast<int>(p.rect.left));
    }
    return {0, 0, std::max(0, right), c.bottom};
}

void FwRibbonStatusBar::SetInformation(const std::string& text, UINT durationMs)
{
    information_ = text;
    if (hwnd_) {
        // Any pending timer is stopped first, so an earlier duration cannot clear this newer text.
        // A zero duration leaves the text until it is replaced.
        KillTimer(hwnd_, kInfoTimer);
        if (durationMs > 0)
            SetTimer(hwnd_, kInfoTimer, durationMs, nullptr);
        RECT r = InformationRect();
        InvalidateRect(hwnd_, &r, TRUE);
    }
}

bool FwRibbonStatusBar::OnTimer(UINT_PTR id)
{
    // Other timer ids return false and are left to the default handling.
    if (id != kInfoTimer)
        return false;
    KillTimer(hwnd_, kInfoTimer);
    SetInformation(std::string());
    return true;
}

// Panes from the right edge leftwards, the last added at the right end.
void FwRibbonStatusBar::Recalc()
{
    if (!hwnd_)
        return;
    RECT c;
    GetClientRect(hwnd_, &c);
    int right = c.right - kGrip;
    // Walking backwards puts the last pane added at the right end. Hidden panes get an all-zero
    // rectangle and take no width.
    for (auto it = panes_.rbegin(); it != panes_.rend(); ++it) {
        if (!it->visible) {
            it->rect = {0, 0, 0, 0};
            continue;
        }
        it->rect = {right - it->width, 0, right, c.bottom};
        right -= it->width;
    }
    UpdateTips();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The tooltip is made when the pointer first moves over the bar; the move
// that makes it is passed on to it, as its tools watch the moves after it.
void FwRibbonStatusBar::EnsureTooltip(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (tooltip_ || !hwnd_)
        return;
    tooltip_ = FwCreateTooltip(hwnd_);
    UpdateTips();
    // UpdateTips runs before the relay so the tools exist when the tooltip sees the move.
    FwRelayToTooltip(tooltip_, hwnd_, message, wParam, lParam);
}

void FwRibbonStatusBar::UpdateTips()
{
    if (!tooltip_)
        return;
    // Each pane keeps its tool (id: its position + 1): a tool is added or
    // taken away only as its pane shows or hides or its tip comes or goes;
    // otherwise it follows its pane's rectangle and text. Adding a tool is the
    // costly part (the tooltip asks its owner and hooks its messages).
    for (size_t i = 0; i < panes_.size(); ++i) {
        PaneData& p = panes_[i];
        // Tool ids come from pane positions. AddPane only appends, so a pane keeps its position
        // and, with it, its tool id.
        const bool wanted = p.visible && !p.def.tooltip.empty();
        if (!wanted) {
            if (p.tipAdded) {
                TTTOOLINFOA ti = {};
                ti.cbSize = TTTOOLINFOA_V1_SIZE;
                ti.hwnd = hwnd_;
                ti.uId = i + 1;
                SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
            }
            p.tipAdded = false;
            continue;
        }
        if (!p.tipAdded) {
            FwAddTool(tooltip_, hwnd_, i + 1, TTF_SUBCLASS, p.rect, p.def.tooltip.c_str());
        } else {
            if (!EqualRect(&p.tipRect, &p.rect))
                FwSetToolRect(tooltip_, hwnd_, i + 1, p.rect);
            if (p.tipText != p.def.tooltip)
                FwSetToolText(tooltip_, hwnd_, i + 1, p.def.tooltip);
        }
        p.tipAdded = true;
        // These record what the tooltip was last given, so the next pass sends only the rectangle
        // or text that changed.
        p.tipRect = p.rect;
        p.tipText = p.def.tooltip;
    }
}

void FwRibbonStatusBar::OnSize(int, int)
{
    Recalc();
}

void FwRibbonStatusBar::OnPaint(HDC dc, const RECT& client)
{
    // OnEraseBackground does nothing, so this fill is the only erase, done together with the
    // painting.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    FwSelect font(dc, font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT info = InformationRect();
    info.left += 4;
    DrawTextA(dc, information_.c_str(), -1, &info,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    for (const PaneData& p : panes_) {
        if (!p.visible)
            continue;
        RECT r = p.rect;
        // Each pane gets a sunken border, with its text kept 3 pixels inside it on both sides.
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&r, -3, 0);
        UINT align = p.def.centred ? DT_CENTER : DT_LEFT;
        DrawTextA(dc, p.def.text.c_str(), -1, &r,
                  align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

HMENU FwRibbonStatusBar::BuildCustomizeMenu() const
{
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < panes_.size(); ++i) {
        const PaneData& p = panes_[i];
        UINT flags = MF_STRING | (p.visible ? MF_CHECKED : MF_UNCHECKED);
        // Item ids are kMenuBase plus the pane's position, matching the range check in
        // OnContextMenu.
        AppendMenuA(menu, flags, kMenuBase + i, p.def.label.c_str());
    }
    return menu;
}

bool FwRibbonStatusBar::OnContextMenu(HWND, int x, int y)
{
    if (panes_.empty())
        return false;
    // A keyboard-invoked context menu carries -1, -1; the menu then opens at the bar's top-left
    // corner in screen coordinates.
    if (x == -1 && y == -1) {
        POINT p = {0, 0};
        ClientToScreen(hwnd_, &p);
        x = p.x;
        y = p.y;
    }
    HMENU menu = BuildCustomizeMenu();
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    // Indexes panes_ by position; each item toggles the visibility of the pane at that position.
    if (chosen >= kMenuBase && chosen < kMenuBase + panes_.size()) {
        const PaneData& p = panes_[chosen - kMenuBase];
        ShowPane(p.def.id, !p.visible);
    }
    return true;
}

LRESULT FwRibbonStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The move still goes on to the base window procedure after the tooltip is made.
    if (message == WM_MOUSEMOVE)
        EnsureTooltip(message, wParam, lParam);
    if (message == WM_SETTEXT) {
        // The window text is the information area (the frame's guide texts).
        SetInformation(lParam ? reinterpret_cast<const char*>(lParam) : "");
        // WM_SETTEXT is answered here and never reaches the base window procedure. A null text
        // clears the area.
        return TRUE;
    }
    return FwWnd::WindowProc(message, wParam, lParam);
}
