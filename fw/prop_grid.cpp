// The property grid: its items, rows, geometry, scrolling and look.
// Input and editing are in prop_grid_input.cpp, painting in prop_grid_paint.cpp.
#include "fw/prop_grid.h"
#include <algorithm>
#include "fw/command_ids.h"
#include "fw/prop_dialogs.h"
#include "fw/prop_editor.h"

// Keeps the grid's groups as owned items and flattens each visible group, plus the visible
// children of the expanded ones, into rows_. Every rectangle, the hit test and the scroll bar are
// worked out from rows_. Layout rebuilds rows_ after changes to items, size, font, description
// height or label width. It then repairs the selection, moves or drops the in-place editor, and
// clamps top_. Geometry works from the outside in: the client area splits into the description
// strip and the list, a row's rectangle follows from its index less top_, and the value, button,
// editor and check-box rectangles are cut from that row. The window procedure sends scrolling,
// font, cursor and the grid's posted messages to these methods.
const char FwPropertyGrid::kClassName[] = "FwPropertyGrid";

// Each colour follows the current Windows system colours, so group rows and the description share
// the button face.
FwPropGridColours FwPropGridColours::System()
{
    FwPropGridColours c;
    c.background = GetSysColor(COLOR_WINDOW);
    c.text = GetSysColor(COLOR_WINDOWTEXT);
    c.groupBackground = GetSysColor(COLOR_BTNFACE);
    c.groupText = GetSysColor(COLOR_BTNTEXT);
    c.descriptionBackground = GetSysColor(COLOR_BTNFACE);
    c.descriptionText = GetSysColor(COLOR_WINDOWTEXT);
    c.lines = GetSysColor(COLOR_BTNSHADOW);
    return c;
}

FwPropertyGrid::FwPropertyGrid() : colours_(FwPropGridColours::System()) {}

FwPropertyGrid::~FwPropertyGrid()
{
    popup_.Close();
    editor_.reset();
    DestroyWindow();
}

// The common controls the editors use are registered first. CS_DBLCLKS lets double clicks reach
// OnMouse as WM_LBUTTONDBLCLK. The caller's style always gets the vertical scroll bar and
// WS_CLIPCHILDREN, so painting the grid leaves the editor children alone.
bool FwPropertyGrid::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_UPDOWN_CLASS | ICC_USEREX_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    if (!RegisterClassFor(kClassName, CS_DBLCLKS, nullptr, nullptr))
        return false;
    FwCreateArgs args;
    args.className = kClassName;
    args.style = style | WS_VSCROLL | WS_CLIPCHILDREN;
    args.parent = parent;
    args.rect = rect;
    args.id = id;
    return FwWnd::Create(args);
}

// Fonts are measured before Layout because the row height, and with it the visible row count and
// scroll range, comes from the font metrics.
bool FwPropertyGrid::OnCreate()
{
    MakeFonts();
    Layout();
    return true;
}

// ending_ stays true while the editor is destroyed, so any focus-loss or list notification that
// destruction raises posts no grid message.
void FwPropertyGrid::OnDestroy()
{
    popup_.Close();
    popupItem_ = nullptr;
    ending_ = true;
    editor_.reset();
    ending_ = false;
}

// ---- items

FwPropItem* FwPropertyGrid::AddGroup(std::unique_ptr<FwPropItem> group)
{
    // A null or non-group argument returns null, and the item is destroyed along with the
    // parameter that owns it.
    if (!group || !group->IsGroup())
        return nullptr;
    // RemoveAll clears this back-pointer again before the items go.
    group->grid_ = this;
    groups_.push_back(std::move(group));
    Layout();
    return groups_.back().get();
}

FwPropItem* FwPropertyGrid::AddGroup(const std::string& label)
{
    return AddGroup(FwPropItem::MakeGroup(label));
}

void FwPropertyGrid::RemoveAll()
{
    popup_.Close();
    popupItem_ = nullptr;
    // The editor and the palette end without a commit, since both refer to items about to be
    // destroyed.
    DropEditor();
    selected_ = nullptr;
    // The items may still be looked at while they go (their Changed calls).
    std::vector<std::unique_ptr<FwPropItem>> old;
    // groups_ and rows_ are emptied and each grid_ is nulled before the items die, so anything
    // called during their destruction finds an empty grid.
    old.swap(groups_);
    rows_.clear();
    for (auto& g : old)
        g->grid_ = nullptr;
    old.clear();
    // The empty list restarts at row 0.
    top_ = 0;
    Layout();
}

// Depth-first, checking an item before its children, so a parent wins over a child with the same
// id.
static FwPropItem* FindIn(FwPropItem* item, UINT id)
{
    if (item->Id() == id)
        return item;
    for (size_t i = 0; i < item->ChildCount(); ++i) {
        if (FwPropItem* found = FindIn(item->Child(i), id))
            return found;
    }
    return nullptr;
}

// Groups are searched in the order they were added, and the first match is returned.
FwPropItem* FwPropertyGrid::FindItem(UINT id) const
{
    for (const auto& g : groups_) {
        if (FwPropItem* found = FindIn(g.get(), id))
            return found;
    }
    return nullptr;
}

// Searches only the direct children of groups with that label. A group itself or a deeper item is
// never found this way, and groups that share a label are searched in turn.
FwPropItem* FwPropertyGrid::FindItem(const std::string& groupLabel, const std::string& label) const
{
    for (const auto& g : groups_) {
        if (g->Label() != groupLabel)
            continue;
        for (size_t i = 0; i < g->ChildCount(); ++i) {
            if (g->Child(i)->Label() == label)
                return g->Child(i);
        }
    }
    return nullptr;
}

// Compares pointers with the groups and their direct children without dereferencing the item, so
// it can be given a pointer already destroyed by a rebuild.
bool FwPropertyGrid::Holds(const FwPropItem* item) const
{
    for (const auto& g : groups_) {
        if (g.get() == item)
            return true;
        for (size_t i = 0; i < g->ChildCount(); ++i) {
            if (g->Child(i) == item)
                return true;
        }
    }
    return false;
}

void FwPropertyGrid::ItemChanged(FwPropItem* item, bool layout)
{
    // An item that can no longer be edited (disabled, read-only) loses its editor.
    if (editor_ && !editor_->Item().CanEdit())
        DropEditor();
    // A layout change rebuilds the rows. Otherwise a repaint is enough, and only when the item is
    // selected or on a row.
    if (layout)
        Layout();
    else if (hwnd_ && (item == selected_ || RowIndex(item) >= 0))
        InvalidateRect(hwnd_, nullptr, FALSE);
}

// ---- rows and geometry

void FwPropertyGrid::Layout()
{
    // The rows are rebuilt from scratch: each visible group, followed by its visible direct
    // children when the group is expanded.
    rows_.clear();
    for (const auto& g : groups_) {
        if (!g->IsVisible())
            continue;
        rows_.push_back(g.get());
        if (!g->IsExpanded())
            continue;
        for (size_t i = 0; i < g->ChildCount(); ++i) {
            if (g->Child(i)->IsVisible())
                rows_.push_back(g->Child(i));
        }
    }
    // A selected item that is no longer shown gives the selection to its
    // collapsed group, or to nothing.
    if (selected_ && RowIndex(selected_) < 0) {
        FwPropItem* parent = selected_->Parent();
        // The parent takes the selection only when it is itself a row and the item is still
        // visible, that is, when the item was hidden by a collapse and not by its own visibility.
        selected_ = parent && RowIndex(parent) >= 0 && selected_->IsVisible() ? parent : nullptr;
    }
    // An editor whose item has left the rows is dropped without a commit; otherwise it follows its
    // row.
    if (editor_) {
        if (RowIndex(&editor_->Item()) < 0)
            DropEditor();
        else
            editor_->Move(EditorRect(&editor_->Item()));
    }
    // With 30 rows and 10 visible, a top_ of 25 becomes 20 so the last page stays full. With fewer
    // rows than fit, the outer max gives 0.
    top_ = std::max(0, std::min(top_, RowCount() - VisibleRowCount()));
    UpdateScrollBar();
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

// A linear search that returns -1 for null, hidden or foreign items.
int FwPropertyGrid::RowIndex(const FwPropItem* item) const
{
    auto it = std::find(rows_.begin(), rows_.end(), item);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

// Returns an empty rectangle before the window exists, so geometry queries made before Create
// return empty rectangles.
static RECT Client(HWND hwnd)
{
    RECT r = {0, 0, 0, 0};
    if (hwnd)
        GetClientRect(hwnd, &r);
    return r;
}

// The height is descriptionRows_ lines plus 8 pixels of padding, capped at the client top. Zero
// rows give a zero-height strip that no point hits. Example: 3 rows, lineHeight_ 14 and a client
// 400 high give a top of 400 - 50 = 350.
RECT FwPropertyGrid::DescriptionRect() const
{
    RECT r = Client(hwnd_);
    if (descriptionRows_ <= 0)
        return RECT{r.left, r.bottom, r.right, r.bottom};
    r.top = std::max(r.top, r.bottom - (descriptionRows_ * lineHeight_ + 8));
    return r;
}

RECT FwPropertyGrid::ListRect() const
{
    RECT r = Client(hwnd_);
    RECT d = DescriptionRect();
    // The list stops kSplitterHeight pixels above the description but never above the client top.
    // With the description at 350, the list spans 0 to 347.
    if (d.bottom > d.top)
        r.bottom = std::max(r.top, d.top - kSplitterHeight);
    return r;
}

int FwPropertyGrid::VisibleRowCount() const
{
    RECT list = ListRect();
    // Only whole rows count, with at least 1 so paging always moves. Example: 347 pixels at 20 per
    // row give 17.
    return std::max(1, static_cast<int>(list.bottom - list.top) / rowHeight_);
}

int FwPropertyGrid::LabelWidth() const
{
    RECT r = Client(hwnd_);
    int width = r.right - r.left;
    int w = labelWidth_ > 0 ? labelWidth_ : width / 2;
    // The default is half the client width. The result leaves at least two row heights for values
    // and at least rowHeight_ + 8 for labels, and the lower bound wins on very narrow grids.
    // Example: width 300, rowHeight_ 20 and a set width of 290 give min(290, 260) = 260.
    return std::max(std::min(w, width - 2 * rowHeight_), rowHeight_ + 8);
}

RECT FwPropertyGrid::RowRect(const FwPropItem* item) const
{
    RECT none = {0, 0, 0, 0};
    int index = RowIndex(item);
    RECT list = ListRect();
    // An item that is not on a row has index -1, and top_ is never negative, so such an item also
    // gets the empty rectangle.
    if (index < top_)
        return none;
    // With top_ 5, index 7 and rowHeight_ 20, the row starts 40 pixels below the list top.
    int y = list.top + (index - top_) * rowHeight_;
    if (y >= list.bottom)
        return none;
    return RECT{list.left, y, list.right, y + rowHeight_};
}

RECT FwPropertyGrid::ValueRect(const FwPropItem* item) const
{
    RECT row = RowRect(item);
    if (IsRectEmpty(&row) || item->IsGroup())
        return RECT{0, 0, 0, 0};
    // Starts one pixel right of the divider and stops one pixel above the row bottom, leaving room
    // for the lines. Groups have no value area.
    return RECT{LabelWidth() + 1, row.top, row.right, row.bottom - 1};
}

bool FwPropertyGrid::ShowsButton(const FwPropItem* item) const
{
    if (item->Kind() == FwPropKind::kButton)
        return true;   // button items always show theirs
    // Dialog and drop-down buttons show only on the selected item, and only while it can be
    // edited.
    return (item->HasButton() || item->HasDropDown()) && item == selected_ && item->CanEdit();
}

RECT FwPropertyGrid::ButtonRect(const FwPropItem* item) const
{
    RECT value = ValueRect(item);
    if (IsRectEmpty(&value) || !ShowsButton(item))
        return RECT{0, 0, 0, 0};
    // A drop-down button is as wide as a scroll-bar arrow. A dialog button is the value height
    // plus 2, so an 18-pixel value gives 20. Either is right-aligned and never wider than the
    // value.
    int width = item->HasDropDown() ? GetSystemMetrics(SM_CXVSCROLL) : value.bottom - value.top + 2;
    return RECT{std::max(value.left, value.right - width), value.top, value.right, value.bottom};
}

RECT FwPropertyGrid::EditorRect(const FwPropItem* item) const
{
    RECT value = ValueRect(item);
    // Only a dialog button narrows the rectangle; a drop-down's button area stays inside the
    // editor.
    if (item->HasButton()) {
        RECT button = ButtonRect(item);
        if (!IsRectEmpty(&button))
            value.right = button.left;
    }
    return value;
}

RECT FwPropertyGrid::CheckBoxRect(const FwPropItem* item) const
{
    RECT value = ValueRect(item);
    if (IsRectEmpty(&value) || item->Kind() != FwPropKind::kCheck)
        return RECT{0, 0, 0, 0};
    const int size = 13;
    int top = value.top + (value.bottom - value.top - size) / 2;
    // The box is 13 pixels, 3 pixels in from the value's left and centred vertically. A 19-pixel
    // value starting at y 100 puts its top at 103.
    return RECT{value.left + 3, top, value.left + 3 + size, top + size};
}

RECT FwPropertyGrid::ExpandBoxRect(const FwPropItem* group) const
{
    RECT row = RowRect(group);
    if (IsRectEmpty(&row) || !group->IsGroup())
        return RECT{0, 0, 0, 0};
    const int size = 9;
    int left = row.left + (rowHeight_ - size) / 2;
    int top = row.top + (rowHeight_ - size) / 2;
    // A 9-pixel box centred in a rowHeight_ square at the row's left; with rowHeight_ 20 it starts
    // 5 pixels in.
    return RECT{left, top, left + size, top + size};
}

FwPropItem* FwPropertyGrid::HitTest(POINT pt, FwPropHit* part) const
{
    *part = FwPropHit::kNothing;
    RECT d = DescriptionRect();
    // The description is tested first, so it wins over the list.
    if (PtInRect(&d, pt)) {
        *part = FwPropHit::kDescription;
        return nullptr;
    }
    RECT list = ListRect();
    if (!PtInRect(&list, pt))
        return nullptr;
    // Example: 45 pixels below the list top, with rowHeight_ 20 and top_ 3, is row 5.
    int index = top_ + (pt.y - list.top) / rowHeight_;
    // Blank space below the last row returns null with kNothing.
    if (index < 0 || index >= RowCount())
        return nullptr;
    FwPropItem* item = rows_[static_cast<size_t>(index)];
    if (item->IsGroup()) {
        RECT box = ExpandBoxRect(item);
        // The expand box is grown by 2 pixels on each side for the hit test only.
        InflateRect(&box, 2, 2);
        *part = PtInRect(&box, pt) ? FwPropHit::kExpandBox : FwPropHit::kGroup;
        return item;
    }
    int divider = LabelWidth();
    // A 5-pixel band centred on the divider counts as the divider before the label or value is
    // considered.
    if (pt.x >= divider - 2 && pt.x <= divider + 2)
        *part = FwPropHit::kDivider;
    else if (pt.x < divider)
        *part = FwPropHit::kLabel;
    else {
        // The button is tested before the check box. Each is empty when not shown, so PtInRect
        // fails on it.
        RECT button = ButtonRect(item), check = CheckBoxRect(item);
        *part = PtInRect(&button, pt) ? FwPropHit::kButton
                : PtInRect(&check, pt) ? FwPropHit::kCheckBox
                                       : FwPropHit::kValue;
    }
    return item;
}

// ---- scrolling

void FwPropertyGrid::UpdateScrollBar()
{
    if (!hwnd_)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // Range and page are counted in rows, so the thumb size shows the share in view.
    // SIF_DISABLENOSCROLL keeps the bar visible but disabled when all rows fit.
    si.nMax = std::max(0, RowCount() - 1);
    si.nPage = static_cast<UINT>(VisibleRowCount());
    si.nPos = top_;
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

void FwPropertyGrid::ScrollTo(int topRow)
{
    // The same clamp as in Layout. An unchanged top returns early without a repaint.
    int top = std::max(0, std::min(topRow, RowCount() - VisibleRowCount()));
    if (top == top_)
        return;
    top_ = top;
    // An editor scrolled out of view is closed, committing its value if it was changed. One still
    // in view moves with its row.
    if (editor_) {
        RECT row = RowRect(&editor_->Item());
        if (IsRectEmpty(&row))
            FinishEdit(true, false);
        else
            editor_->Move(EditorRect(&editor_->Item()));
    }
    UpdateScrollBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwPropertyGrid::EnsureVisible(const FwPropItem* item)
{
    // Scrolls as little as possible: an item above the view comes to the top, one below comes to
    // the bottom. Example: 10 visible, top_ 0 and index 14 scroll to 5.
    int index = RowIndex(item);
    if (index < 0)
        return;
    if (index < top_)
        ScrollTo(index);
    else if (index >= top_ + VisibleRowCount())
        ScrollTo(index - VisibleRowCount() + 1);
}

void FwPropertyGrid::OnVScroll(UINT code)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_TRACKPOS;
    // The drag position is read as nTrackPos from GetScrollInfo rather than taken from the
    // message.
    GetScrollInfo(hwnd_, SB_VERT, &si);
    // A page is one row short of a screenful, so one row stays in view.
    int page = std::max(1, VisibleRowCount() - 1);
    switch (code) {
    case SB_LINEUP: ScrollTo(top_ - 1); break;
    case SB_LINEDOWN: ScrollTo(top_ + 1); break;
    case SB_PAGEUP: ScrollTo(top_ - page); break;
    case SB_PAGEDOWN: ScrollTo(top_ + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(si.nTrackPos); break;
    case SB_TOP: ScrollTo(0); break;
    // RowCount is past the end; ScrollTo's clamp turns it into the last full page.
    case SB_BOTTOM: ScrollTo(RowCount()); break;
    default: break;
    }
}

void FwPropertyGrid::OnSize(int, int)
{
    // A resize changes the visible rows, the label width and the description position, and Layout
    // recomputes all of them.
    Layout();
}

// ---- look

void FwPropertyGrid::MakeFonts()
{
    // The bold font copies the grid font's LOGFONT with only the weight changed; Reset replaces
    // the previous bold font.
    HFONT base = GridFont();
    LOGFONTA lf = {};
    GetObjectA(base, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    boldFont_.Reset(CreateFontIndirectA(&lf));
    FwClientDC dc(hwnd_);
    FwSelect select(dc, base);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    // Heights come from the base font's metrics, with a floor of 8. A tmHeight of 16 gives lines
    // of 16 and rows of 22.
    lineHeight_ = std::max(8, static_cast<int>(tm.tmHeight));
    rowHeight_ = lineHeight_ + 6;
}

HFONT FwPropertyGrid::GridFont() const
{
    // font_ stays null when no font was given, so WM_GETFONT reports null while the stock GUI font
    // is drawn.
    return font_ ? font_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void FwPropertyGrid::SetGridFont(HFONT font, bool redraw)
{
    // The font is not owned, so the caller must keep it alive while the grid uses it. An open
    // editor gets it at once, and Layout reflows to the new row height.
    font_ = font;
    MakeFonts();
    if (editor_)
        SendMessageA(editor_->Window(), WM_SETFONT, reinterpret_cast<WPARAM>(GridFont()), FALSE);
    Layout();
    if (redraw && hwnd_)
        UpdateWindow(hwnd_);
}

void FwPropertyGrid::SetFlagLabels(const std::string& on, const std::string& off)
{
    flagOn_ = on;
    flagOff_ = off;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwPropertyGrid::SetDescriptionRows(int rows)
{
    // Negative counts become 0, which removes the description strip.
    descriptionRows_ = std::max(0, rows);
    Layout();
}

void FwPropertyGrid::SetColours(const FwPropGridColours& colours)
{
    colours_ = colours;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwPropertyGrid::SetMarkModified(bool mark)
{
    markModified_ = mark;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwPropertyGrid::SetLabelWidth(int width)
{
    // 0 restores the half-width default. Other values are clamped by LabelWidth each time it is
    // used.
    labelWidth_ = std::max(0, width);
    Layout();
}

FwPropDialogs& FwPropertyGrid::Dialogs() const
{
    // Without dialogs set by the host, the system ones are used.
    return dialogs_ ? *dialogs_ : FwPropDialogs::System();
}

LRESULT FwPropertyGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Arrows and characters move and start edits; Enter and F4 too, but
        // Tab and Esc stay the dialog's.
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        auto* msg = reinterpret_cast<MSG*>(lParam);
        // The MSG pointer may be null, so it is checked before use.
        if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_F4))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_SETFONT:
        // The low word of lParam is the redraw flag of WM_SETFONT.
        SetGridFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_VSCROLL:
        // A nonzero lParam is the handle of a scroll bar control, which is left to the default
        // handling.
        if (!lParam) {   // the grid's own scroll bar
            OnVScroll(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Only the client area can show the divider cursor, and returning TRUE keeps the default
        // cursor from replacing it.
        if (LOWORD(lParam) == HTCLIENT && OnSetCursor())
            return TRUE;
        break;
    case WM_CAPTURECHANGED:
        // Losing capture in any way, and not only on button up, ends a divider drag.
        draggingDivider_ = false;
        break;
    // The deferred editor actions posted by PostGridMessage arrive here, with the edit generation
    // in lParam.
    case WM_APP + kFwMsgPropertyGrid:
        OnGridMessage(wParam, lParam);
        return 0;
    default:
        break;
    }
    return FwWnd::WindowProc(message, wParam, lParam);
}
