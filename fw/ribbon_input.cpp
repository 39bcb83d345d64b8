// The ribbon's child controls (sliders, edit and combo boxes), its menus and
// the completed clicks on its elements.
#include <algorithm>
#include <functional>
#include "fw/gdi.h"
#include "fw/ribbon.h"
#include "fw/ribbon_layout.h"

namespace {
const UINT_PTR kEditSubclass = 0x46775265;   // "FwRe"

// The notification an edit box of the ribbon sends its parent for Enter (a
// code of our own, above the edit control's).
const UINT kEditEnter = EN_UPDATE + 0x100;

// Enter in an edit box sends its command (and no beep).
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Both the key-down and the character of Enter are swallowed so the edit never acts on them,
    // but only the key-down notifies, so one Enter gives one notification.
    if ((message == WM_KEYDOWN || message == WM_CHAR) && wParam == VK_RETURN) {
        // Goes to the parent as a WM_COMMAND with the control's id, which CreateControls sets to
        // the element's command id, and the edit window as lParam, so OnControlCommand can match
        // it.
        if (message == WM_KEYDOWN)
            SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), kEditEnter),
                         reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// Appends items recursively. `state` returns whether a command is enabled and sets whether it is
// checked. Labels become grayed items with id 0. A command with sub-items becomes a popup whose
// own id and state are not used; the sub-menu belongs to the parent menu and is destroyed with it.
void AppendMenuItems(HMENU menu, const std::vector<FwRibbonMenuItem>& items,
                     const std::function<bool(UINT, bool&)>& state)
{
    for (const FwRibbonMenuItem& m : items) {
        switch (m.kind) {
        case FwRibbonMenuItem::kSeparator:
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            break;
        case FwRibbonMenuItem::kLabel:
            AppendMenuA(menu, MF_STRING | MF_GRAYED, 0, m.text.c_str());
            break;
        case FwRibbonMenuItem::kCommand:
            if (!m.items.empty()) {
                HMENU sub = CreatePopupMenu();
                AppendMenuItems(sub, m.items, state);
                AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), m.text.c_str());
            } else {
                bool checked = false;
                bool enabled = state(m.id, checked);
                AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : 0),
                            m.id, m.text.c_str());
            }
            break;
        }
    }
}
}   // namespace

void FwRibbon::CreateControls()
{
    // Registers the trackbar class and the standard controls before any of them is made.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Windows are made for the elements of every category, not only the active one, so a slider's
    // position or an edit's text stays while other tabs are shown. They start hidden at a dummy
    // size; PlaceControls positions and shows them.
    for (const FwRibbonCategory& c : def_.categories) {
        for (const FwRibbonPanel& p : c.panels) {
            for (const FwRibbonElement& e : p.elements) {
                HWND w = nullptr;
                // The command id is the control id, so GetDlgCtrlID gives the command back in
                // OnChildMessage and the WM_COMMAND notifications.
                HMENU id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(e.id));
                DWORD style = WS_CHILD | WS_TABSTOP;
                switch (e.kind) {
                case FwRibbonKind::kSlider:
                    w = CreateWindowExA(0, TRACKBAR_CLASSA, "", style | TBS_HORZ | TBS_NOTICKS, 0, 0, 10, 10,
                                        hwnd_, id, instance, nullptr);
                    if (w) {
                        // The range is set without redraw and only the position with it.
                        SendMessageA(w, TBM_SETRANGEMIN, FALSE, e.minValue);
                        SendMessageA(w, TBM_SETRANGEMAX, FALSE, e.maxValue);
                        SendMessageA(w, TBM_SETPOS, TRUE, e.value);
                    }
                    break;
                case FwRibbonKind::kEditBox:
                    w = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", e.text.c_str(), style | ES_AUTOHSCROLL, 0,
                                        0, 10, 10, hwnd_, id, instance, nullptr);
                    if (w) {
                        TakeMessagesAsUnicode(w);
                        // The subclass turns Enter into the kEditEnter notification.
                        SetWindowSubclass(w, EditProc, kEditSubclass, 0);
                    }
                    break;
                case FwRibbonKind::kComboBox:
                    w = CreateWindowExA(0, "COMBOBOX", "", style | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 10,
                                        200, hwnd_, id, instance, nullptr);
                    for (const std::string& item : e.items)
                        SendMessageA(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
                    break;
                default:
                    break;
                }
                if (!w)
                    continue;
                SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
                // Starts with the command state already known; without an entry in the state table
                // a command counts as enabled.
                EnableWindow(w, IsCommandEnabled(e.id));
                // Keyed by command id: a second element with the same id leaves only its window in
                // the table.
                controls_[e.id] = w;
            }
        }
    }
}

void FwRibbon::DestroyControls()
{
    for (auto& c : controls_) {
        if (IsWindow(c.second)) {
            RemoveWindowSubclass(c.second, EditProc, kEditSubclass);
            ::DestroyWindow(c.second);
        }
    }
    // Windows already destroyed are skipped by IsWindow; the table is emptied either way.
    controls_.clear();
}

void FwRibbon::PlaceControls()
{
    // Hides every control first, so those of other categories, of collapsed panels and of a
    // minimised ribbon stay hidden.
    for (auto& c : controls_)
        ShowWindow(c.second, SW_HIDE);
    if (active_ < 0 || minimized_)
        return;
    const FwRibbonCategory& category = def_.categories[static_cast<size_t>(active_)];
    // The layout holds one rectangle per element, indexed [panel][element] in the same order as
    // the active category.
    for (size_t pi = 0; pi < category.panels.size() && pi < layout_->elements.size(); ++pi) {
        for (size_t ei = 0; ei < category.panels[pi].elements.size(); ++ei) {
            const FwRibbonElement& e = category.panels[pi].elements[ei];
            auto c = controls_.find(e.id);
            if (c == controls_.end())
                continue;
            RECT r = layout_->elements[pi][ei];
            if (IsRectEmpty(&r))
                continue;   // its panel is collapsed
            if (e.kind == FwRibbonKind::kSlider)
                r = fw_ribbon::SliderTrackRect(e, r);
            int h = e.kind == FwRibbonKind::kComboBox ? 200 : r.bottom - r.top;
            // The combo box keeps 200 pixels so its list has room when it drops; the move does not
            // repaint, and SW_SHOWNA does not activate.
            MoveWindow(c->second, r.left, r.top, r.right - r.left, h, FALSE);
            ShowWindow(c->second, SW_SHOWNA);
        }
    }
}

HWND FwRibbon::ControlWindow(UINT id) const
{
    auto c = controls_.find(id);
    return c == controls_.end() ? nullptr : c->second;
}

void FwRibbon::SetSliderRange(UINT id, int minValue, int maxValue)
{
    // The element keeps the range too, so SetSliderPos clamps to it and a later CreateControls
    // starts from it.
    if (FwRibbonElement* e = FindElement(id)) {
        e->minValue = minValue;
        e->maxValue = maxValue;
    }
    if (HWND w = ControlWindow(id)) {
        SendMessageA(w, TBM_SETRANGEMIN, FALSE, minValue);
        SendMessageA(w, TBM_SETRANGEMAX, TRUE, maxValue);
    }
}

void FwRibbon::SetSliderPos(UINT id, int value)
{
    FwRibbonElement* e = FindElement(id);
    if (e)
        e->value = std::min(std::max(value, e->minValue), e->maxValue);
    if (HWND w = ControlWindow(id))
        SendMessageA(w, TBM_SETPOS, TRUE, e ? e->value : value);
}

int FwRibbon::GetSliderPos(UINT id) const
{
    // The window's position wins when there is one, else the stored value, else 0 for an unknown
    // id.
    if (HWND w = ControlWindow(id))
        return static_cast<int>(SendMessageA(w, TBM_GETPOS, 0, 0));
    const FwRibbonElement* e = FindElement(id);
    return e ? e->value : 0;
}

void FwRibbon::SetEditText(UINT id, const std::string& text)
{
    // Stored in the element so GetEditText without a window returns it; no command is sent.
    if (FwRibbonElement* e = FindElement(id))
        e->text = text;
    if (HWND w = ControlWindow(id))
        ::SetWindowTextA(w, text.c_str());
}

std::string FwRibbon::GetEditText(UINT id) const
{
    HWND w = ControlWindow(id);
    if (!w) {
        const FwRibbonElement* e = FindElement(id);
        return e ? e->text : std::string();
    }
    int n = GetWindowTextLengthA(w);
    // One more byte for the terminator GetWindowTextA writes; the string is then cut to the count
    // it copied.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    n = ::GetWindowTextA(w, &text[0], n + 1);
    text.resize(static_cast<size_t>(std::max(0, n)));
    return text;
}

void FwRibbon::SetComboSelection(UINT id, int index)
{
    // Only the window holds a combo selection; no command is sent. GetComboSelection gives -1 when
    // there is no window.
    if (HWND w = ControlWindow(id))
        SendMessageA(w, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int FwRibbon::GetComboSelection(UINT id) const
{
    HWND w = ControlWindow(id);
    return w ? static_cast<int>(SendMessageA(w, CB_GETCURSEL, 0, 0)) : -1;
}

bool FwRibbon::OnControlCommand(UINT id, UINT code, HWND control)
{
    // Only notifications from the ribbon's own window for that id are taken; anything else goes on
    // to the default route.
    if (ControlWindow(id) != control)
        return false;
    if (code == kEditEnter || code == CBN_SELCHANGE) {
        // Enter in an edit box and a new combo choice send the command only while it is enabled,
        // but are consumed either way.
        if (IsCommandEnabled(id))
            SendCommand(id);
        return true;
    }
    return false;
}

bool FwRibbon::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // A zero lParam is a scroll bar of the window itself, not a trackbar.
    if (message != WM_HSCROLL || !lParam)
        return false;
    HWND w = reinterpret_cast<HWND>(lParam);
    UINT id = static_cast<UINT>(GetDlgCtrlID(w));
    FwRibbonElement* e = FindElement(id);
    if (!e || ControlWindow(id) != w)
        return false;
    int pos = static_cast<int>(SendMessageA(w, TBM_GETPOS, 0, 0));
    // TB_ENDTRACK is skipped and each change is compared with the stored value, so a drag from 50
    // to 53 sends one command per new position and none when the drag ends. The value is stored
    // before the command, so its handler sees the new one.
    if (LOWORD(wParam) != TB_ENDTRACK && pos != e->value) {
        e->value = pos;
        SendCommand(id);
    }
    result = 0;
    return true;
}

HMENU FwRibbon::BuildMenu(UINT id) const
{
    // Reads the state table, so the menu shows the states last pushed by the updater or
    // SetCommandState.
    auto state = [this](UINT item, bool& checked) {
        checked = IsCommandChecked(item);
        return IsCommandEnabled(item);
    };
    HMENU menu = nullptr;
    // Id 0 is the application menu: its items, a separator and the grayed recent title, the recent
    // documents, then a separator and the bottom row.
    if (id == 0) {
        menu = CreatePopupMenu();
        AppendMenuItems(menu, def_.appMenu.items, state);
        if (!def_.appMenu.recentTitle.empty()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuA(menu, MF_STRING | MF_GRAYED, 0, def_.appMenu.recentTitle.c_str());
            std::vector<std::string> asked;
            // The host's list wins when it answers true; else the list given by SetRecentDocuments
            // is used.
            const std::vector<std::string>& recent = host_ && host_->RecentDocuments(&asked) ? asked : recent_;
            for (size_t i = 0; i < recent.size(); ++i) {
                // The mnemonics run &1 to &9, then &0 for the tenth and &1 again for the eleventh;
                // item i sends recentFirstId_ + i.
                std::string text = "&" + std::to_string((i + 1) % 10) + " " + recent[i];
                AppendMenuA(menu, MF_STRING, recentFirstId_ + i, text.c_str());
            }
        }
        if (!def_.appMenu.bottom.empty()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuItems(menu, def_.appMenu.bottom, state);
        }
        return menu;
    }
    const FwRibbonElement* e = FindElement(id);
    // Null for an unknown id or an element without a menu.
    if (!e || e->menu.empty())
        return nullptr;
    menu = CreatePopupMenu();
    AppendMenuItems(menu, e->menu, state);
    return menu;
}

void FwRibbon::OpenMenu(UINT id, const RECT& under)
{
    HMENU menu = BuildMenu(id);
    if (!menu)
        return;
    POINT p = {under.left, under.bottom};
    ClientToScreen(hwnd_, &p);
    // TPM_RETURNCMD returns the chosen id instead of posting it; 0 means the menu was dismissed.
    UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY, p.x, p.y, 0, hwnd_, nullptr));
    // The menu is destroyed before the command is sent, so the command's handler runs with no menu
    // open.
    DestroyMenu(menu);
    if (chosen)
        SendCommand(chosen);
}

bool FwRibbon::IsPanelCollapsed(int panel) const
{
    const Layout& l = *layout_;
    // False while minimised, with no active category, or for a panel index outside the layout.
    return !minimized_ && active_ >= 0 && panel >= 0 && panel < static_cast<int>(l.collapsed.size()) &&
           l.collapsed[static_cast<size_t>(panel)];
}

HMENU FwRibbon::BuildPanelMenu(int panel, std::vector<PanelChoice>* choices) const
{
    if (!IsPanelCollapsed(panel))
        return nullptr;
    auto state = [this](UINT item, bool& checked) {
        checked = IsCommandChecked(item);
        return IsCommandEnabled(item);
    };
    auto flags = [this](UINT id, bool checked) {
        return MF_STRING | (IsCommandEnabled(id) ? 0u : static_cast<UINT>(MF_GRAYED)) |
               (checked ? static_cast<UINT>(MF_CHECKED) : 0u);
    };
    // The caption of an element without text: the title line of its tooltip.
    auto caption = [](const FwRibbonElement& e) {
        if (!e.text.empty())
            return e.text;
        // A tooltip "Makes text bold\nBold" gives "Bold"; one without a newline is used whole.
        size_t nl = e.tooltip.find('\n');
        return nl == std::string::npos ? e.tooltip : e.tooltip.substr(nl + 1);
    };
    auto choice = [choices](UINT id, int item) {
        choices->push_back({id, item});
        // Ids count up from kPanelChoiceFirst, so the first choice is 0xFE00, the next 0xFE01, and
        // id - kPanelChoiceFirst is the index in `choices`.
        return kPanelChoiceFirst + static_cast<UINT>(choices->size() - 1);
    };
    choices->clear();
    HMENU menu = CreatePopupMenu();
    const FwRibbonPanel& p = def_.categories[static_cast<size_t>(active_)].panels[static_cast<size_t>(panel)];
    for (const FwRibbonElement& e : p.elements) {
        const std::string text = caption(e);
        switch (e.kind) {
        case FwRibbonKind::kButton:
        case FwRibbonKind::kCheckBox:
            if (!e.menu.empty()) {
                HMENU sub = CreatePopupMenu();
                // A split button's sub-menu starts with its own command, then its menu; a plain
                // menu button's sub-menu holds only its menu.
                if (e.split)
                    AppendMenuA(sub, flags(e.id, false), e.id, text.c_str());
                AppendMenuItems(sub, e.menu, state);
                // The popup is grayed when the element is disabled; the items inside keep their
                // own states.
                AppendMenuA(menu, MF_POPUP | (IsCommandEnabled(e.id) ? 0 : MF_GRAYED),
                            reinterpret_cast<UINT_PTR>(sub), text.c_str());
            } else {
                AppendMenuA(menu, flags(e.id, IsCommandChecked(e.id)), e.id, text.c_str());
            }
            break;
        case FwRibbonKind::kComboBox:
        case FwRibbonKind::kGallery: {
            HMENU sub = CreatePopupMenu();
            const bool combo = e.kind == FwRibbonKind::kComboBox;
            const int count = combo ? static_cast<int>(e.items.size()) : e.itemCount;
            const int chosen = combo ? GetComboSelection(e.id) : GetGallerySelection(e.id);
            // Each entry gets a choice id and a check on the current selection; commands elsewhere
            // keep their own ids.
            for (int i = 0; i < count; ++i) {
                std::string item = combo ? e.items[static_cast<size_t>(i)] : GalleryTooltip(e.id, i);
                if (item.empty())
                    item = text + " " + std::to_string(i + 1);
                AppendMenuA(sub, flags(e.id, i == chosen), choice(e.id, i), item.c_str());
            }
            AppendMenuA(menu, MF_POPUP | (IsCommandEnabled(e.id) ? 0 : MF_GRAYED),
                        reinterpret_cast<UINT_PTR>(sub), (text.empty() ? p.name : text).c_str());
            break;
        }
        default:
            break;   // labels, separators; sliders and edit boxes need the panel itself
        }
    }
    return menu;
}

void FwRibbon::RunPanelChoice(UINT chosen, const std::vector<PanelChoice>& choices)
{
    // A choice id maps back to an element and entry: 0xFE02 is choices[2].
    if (chosen >= kPanelChoiceFirst && chosen - kPanelChoiceFirst < choices.size()) {
        const PanelChoice& c = choices[chosen - kPanelChoiceFirst];
        const FwRibbonElement* e = FindElement(c.id);
        if (!e || !IsCommandEnabled(c.id))
            return;
        // A combo entry is selected, then its command sent, as a choice in the box would; a
        // gallery item goes through Press, which chooses it and sends the command.
        if (e->kind == FwRibbonKind::kComboBox) {
            SetComboSelection(c.id, c.item);
            SendCommand(c.id);
        } else {
            Press(c.id, c.item);
        }
    } else if (chosen && IsCommandEnabled(chosen)) {
        SendCommand(chosen);
    }
}

void FwRibbon::OpenPanelMenu(int panel)
{
    std::vector<PanelChoice> choices;
    HMENU menu = BuildPanelMenu(panel, &choices);
    if (!menu)
        return;
    // The menu opens below the panel's rectangle, the button the collapsed panel is shown as.
    RECT r = layout_->panels[static_cast<size_t>(panel)];
    POINT p = {r.left, r.bottom};
    ClientToScreen(hwnd_, &p);
    UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY, p.x, p.y, 0, hwnd_, nullptr));
    DestroyMenu(menu);
    RunPanelChoice(chosen, choices);
}

// A completed click (pressed and released on the same element).
void FwRibbon::ClickAt(const FwRibbonHit& hit, POINT p)
{
    // Only elements can be clicked: tabs, the application button and collapsed panels are handled
    // elsewhere.
    if (hit.area != FwRibbonHit::kElement && hit.area != FwRibbonHit::kQuickAccess &&
        hit.area != FwRibbonHit::kTabRow)
        return;
    const FwRibbonElement* e = FindElement(hit.id);
    if (!e || !IsCommandEnabled(hit.id))
        return;
    RECT r = ElementRect(hit.id);
    switch (e->kind) {
    case FwRibbonKind::kGallery: {
        // Makes the gallery's state on first use, starting at row 0.
        auto& g = galleries_[e->id];
        RECT up = fw_ribbon::GalleryUpRect(r), down = fw_ribbon::GalleryDownRect(r);
        RECT drop = fw_ribbon::GalleryDropRect(r);
        if (PtInRect(&drop, p)) {
            OpenGalleryDropDown(e->id);
        } else if (PtInRect(&up, p)) {
            g.firstRow = std::max(0, g.firstRow - 1);
            InvalidateRect(hwnd_, &r, FALSE);
        } else if (PtInRect(&down, p)) {
            // Scrolls one row at a time within 0 to rows - visible rows: with 7 rows and 3
            // visible, firstRow stays in 0 to 4.
            int last = std::max(0, fw_ribbon::GalleryRowCount(*e, r) - fw_ribbon::GalleryVisibleRows(*e, r));
            g.firstRow = std::min(last, g.firstRow + 1);
            InvalidateRect(hwnd_, &r, FALSE);
        } else if (hit.galleryItem >= 0) {
            Press(e->id, hit.galleryItem);
        }
        return;
    }
    case FwRibbonKind::kSlider: {
        RECT minus = fw_ribbon::SliderMinusRect(*e, r), plus = fw_ribbon::SliderPlusRect(*e, r);
        // The zoom buttons step by one; a click elsewhere on the slider does nothing here.
        int step = PtInRect(&minus, p) ? -1 : PtInRect(&plus, p) ? 1 : 0;
        if (step) {
            int before = e->value;
            SetSliderPos(e->id, before + step);
            // SetSliderPos clamps, so at the maximum a "+" click leaves the value and sends no
            // command.
            if (FindElement(e->id)->value != before)
                SendCommand(e->id);
        }
        return;
    }
    case FwRibbonKind::kButton:
        // A menu button opens its menu anywhere on it; a split button only on its arrow, its upper
        // part sending the command.
        if (!e->menu.empty() && (!e->split || hit.onArrow)) {
            OpenMenu(e->id, r);
            return;
        }
        SendCommand(e->id);
        return;
    case FwRibbonKind::kCheckBox:
        // The check mark is not toggled here: it changes only when the command's handler pushes a
        // new state.
        SendCommand(e->id);
        return;
    default:
        return;
    }
}
