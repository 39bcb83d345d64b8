/*
 * An FwPropEditor makes the in-place controls for one item as children of the grid's window. It
 * subclasses each control through an FwPropEditorWnd, so keys, loss of focus and reflected
 * notifications reach the grid and set the changed flag. Read turns the control's text back into a
 * value. The destructor drops the subclass objects before it destroys the windows.
 */
#include "fw/prop_editor.h"
#include <algorithm>
#include "fw/prop_grid.h"

// Only key-downs go to the grid, and the grid's EditorKey decides whether the key is consumed, so
// key-ups always get their default handling.
bool FwPropEditorWnd::OnKey(UINT message, UINT virtualKey, LPARAM)
{
    return message == WM_KEYDOWN && grid_.EditorKey(virtualKey);
}

bool FwPropEditorWnd::OnChar(UINT ch, LPARAM)
{
    // Enter, Esc and Tab did their work as keys: no beep for their characters.
    return ch == '\r' || ch == '\t' || ch == 27;
}

// Focus that moves between the editor's own windows, such as a combo's edit box and its list, or
// the edit box and its spin, is not a loss for the grid.
void FwPropEditorWnd::OnKillFocus(HWND next)
{
    if (!editor_.Owns(next))
        grid_.EditorFocusLost(next);
}

// Every case returns false, so the control's default handling still runs after the changed flag is
// set. CBN_SELENDOK also tells the grid that a list entry was chosen.
bool FwPropEditorWnd::OnReflectedCommand(UINT code)
{
    switch (code) {
    case EN_CHANGE:
    case CBN_EDITCHANGE:
    case CBN_SELCHANGE:
        editor_.MarkChanged();
        return false;
    case CBN_SELENDOK:
        editor_.MarkChanged();
        grid_.EditorListChosen();
        return false;
    default:
        return false;
    }
}

LRESULT FwPropEditorWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter, Esc and Tab belong to the editor even in a pane that works as a dialog.
    if (message == WM_GETDLGCODE)
        return Default(message, wParam, lParam) | DLGC_WANTALLKEYS;
    return FwWnd::WindowProc(message, wParam, lParam);
}

FwPropEditor::~FwPropEditor()
{
    // The objects let go of the controls first, then the controls go.
    objects_.clear();
    if (spin_)
        ::DestroyWindow(spin_);
    if (control_)
        ::DestroyWindow(control_);
}

// A font or file item is edited in place only when it is editable; every kind not named here is
// edited some other way.
bool FwPropEditor::EditsInPlace(const FwPropItem& item)
{
    switch (item.Kind()) {
    case FwPropKind::kText:
    case FwPropKind::kNumber:
    case FwPropKind::kCombo:
        return true;
    case FwPropKind::kFont:
    case FwPropKind::kFile:
        return item.IsEditable();
    default:
        return false;
    }
}

// A null window is ignored. An object is kept only when its subclassing succeeded, and objects_
// owns it for the editor's lifetime.
void FwPropEditor::Track(HWND window)
{
    if (!window)
        return;
    auto object = std::make_unique<FwPropEditorWnd>(grid_, *this);
    if (object->Subclass(window))
        objects_.push_back(std::move(object));
}

// The owned windows are the control, the spin and any descendant of the control (a combo's edit
// box, an image combo's inner combo); null is never owned.
bool FwPropEditor::Owns(HWND window) const
{
    return window && (window == control_ || window == spin_ || IsChild(control_, window));
}

static int SpinWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

// Combos go to MakeCombo. Otherwise the edit box is inset by 2 at the left and 1 at the top, and
// its width is the row less 3 and less the spin, at least 1. For a value rect from 100 to 200 with
// a 17-pixel spin, the edit runs from 102 for 80 pixels and the spin sits at 183.
bool FwPropEditor::Open(const RECT& value, HFONT font, bool dropDown)
{
    if (IsCombo()) {
        if (!MakeCombo(value, font))
            return false;
        if (dropDown)
            SendMessageA(control_, CB_SHOWDROPDOWN, TRUE, 0);
        return true;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND parent = grid_.Handle();
    int spinWidth = item_.Kind() == FwPropKind::kNumber ? SpinWidth() : 0;
    control_ = CreateWindowExA(0, "EDIT", item_.Value().ToText().c_str(), WS_CHILD | ES_AUTOHSCROLL,
                               value.left + 2, value.top + 1, std::max(1, int(value.right - value.left) - 3 - spinWidth),
                               value.bottom - value.top - 1, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFwPropEditorId)), instance, nullptr);
    if (!control_)
        return false;
    SendMessageA(control_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (spinWidth) {
        spin_ = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE, value.right - spinWidth, value.top,
                                spinWidth, value.bottom - value.top, parent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFwPropSpinId)), instance, nullptr);
        // The spin buttons only report their steps; the grid does the counting.
        SendMessageA(spin_, UDM_SETRANGE32, 0, 100);
        SendMessageA(spin_, UDM_SETPOS32, 0, 50);
    }
    // The control is subclassed before it is shown and given the focus, so its first focus and key
    // messages already reach the grid. Selecting all the text then lets typing replace the value.
    Track(control_);
    ShowWindow(control_, SW_SHOW);
    SetFocus(control_);
    SendMessageA(control_, EM_SETSEL, 0, -1);
    return true;
}

// An image combo is used only for an item that has an image list and is not editable. The window
// height includes the dropped list: with no DropHeight, 20-pixel rows and 5 options give 20 * 6 +
// 4 = 124, and with 30 options the count stops at 12, giving 20 * 13 + 4 = 264.
bool FwPropEditor::MakeCombo(const RECT& value, HFONT font)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    const std::vector<std::string>& options = item_.Options();
    bool images = item_.ImageList() != nullptr && !item_.IsEditable();
    int rowHeight = value.bottom - value.top;
    int drop = item_.DropHeight();
    if (drop <= 0)
        drop = rowHeight * (std::min<int>(static_cast<int>(options.size()), 12) + 1) + 4;
    DWORD style = WS_CHILD | WS_VSCROLL | (item_.IsEditable() ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST);
    control_ = CreateWindowExA(0, images ? WC_COMBOBOXEXA : "COMBOBOX", "", style, value.left, value.top,
                               value.right - value.left, drop, grid_.Handle(),
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFwPropEditorId)), instance, nullptr);
    if (!control_)
        return false;
    SendMessageA(control_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (images) {
        SendMessageA(control_, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(item_.ImageList()));
        for (size_t i = 0; i < options.size(); ++i) {
            COMBOBOXEXITEMA entry = {};
            entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
            entry.iItem = static_cast<INT_PTR>(i);
            entry.pszText = const_cast<char*>(options[i].c_str());
            entry.iImage = entry.iSelectedImage = item_.OptionImage(i);
            entry.iIndent = 0;
            SendMessageA(control_, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&entry));
        }
    } else {
        for (const std::string& option : options)
            SendMessageA(control_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(option.c_str()));
    }
    std::string text = item_.Value().ToText();
    // An index of -1, meaning the text matches no option, passes to CB_SETCURSEL and leaves no
    // entry selected. An editable combo then shows the text itself.
    int index = item_.OptionIndex(text);
    SendMessageA(control_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (item_.IsEditable())
        SetWindowTextA(control_, text.c_str());
    Track(control_);
    // Keys go where the focus goes: for an image combo that is its inner combo, and for an
    // editable plain combo its edit box. Each is tracked so that its keys reach the grid.
    HWND focus = control_;
    if (images) {
        focus = reinterpret_cast<HWND>(SendMessageA(control_, CBEM_GETCOMBOCONTROL, 0, 0));
        Track(focus);
    } else if (item_.IsEditable()) {
        Track(GetWindow(control_, GW_CHILD));   // the combo's edit box
    }
    ShowWindow(control_, SW_SHOW);
    SetFocus(focus ? focus : control_);
    changed_ = false;
    return true;
}

// A combo keeps its present window height, that of its dropped list, and takes only the new
// position and width. The edit box and spin get the same geometry as in Open.
void FwPropEditor::Move(const RECT& value)
{
    if (IsCombo()) {
        RECT r;
        GetWindowRect(control_, &r);
        SetWindowPos(control_, nullptr, value.left, value.top, value.right - value.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    int spinWidth = spin_ ? SpinWidth() : 0;
    SetWindowPos(control_, nullptr, value.left + 2, value.top + 1,
                 std::max(1, int(value.right - value.left) - 3 - spinWidth), value.bottom - value.top - 1,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (spin_)
        SetWindowPos(spin_, nullptr, value.right - spinWidth, value.top, spinWidth, value.bottom - value.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FwPropEditor::IsDropped() const
{
    return IsCombo() && control_ && SendMessageA(control_, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// chosen is reset to -1 first, so every failing path leaves it at -1 and leaves *value untouched.
// A list-only combo must have a current selection inside Options(), while an editable combo takes
// whatever text was typed.
bool FwPropEditor::Read(FwPropValue* value, int* chosen) const
{
    *chosen = -1;
    switch (item_.Kind()) {
    case FwPropKind::kNumber: {
        int n = 0;
        if (!FwParseInt(FwWnd::TextOf(control_), &n))
            return false;
        *value = FwPropValue::Int(n);
        return true;
    }
    case FwPropKind::kCombo: {
        if (item_.IsEditable()) {
            std::string text = FwWnd::TextOf(control_);
            *chosen = item_.OptionIndex(text);
            *value = FwPropValue::Text(text);
            return true;
        }
        int index = static_cast<int>(SendMessageA(control_, CB_GETCURSEL, 0, 0));
        if (index < 0 || index >= static_cast<int>(item_.Options().size()))
            return false;
        *chosen = index;
        *value = FwPropValue::Text(item_.Options()[static_cast<size_t>(index)]);
        return true;
    }
    default:
        *value = FwPropValue::Text(FwWnd::TextOf(control_));
        return true;
    }
}

// Only a number editor with a control steps; any other call is ignored. Text that does not parse
// steps from the item's value, with Min as AsInt's fallback. The sum is taken as long long so that
// it cannot overflow int. With Min 0 and Max 10, "15" + 1 gives 10 and "-3" + 1 gives 0.
void FwPropEditor::Spin(int delta)
{
    if (item_.Kind() != FwPropKind::kNumber || !control_)
        return;
    int n = 0;
    if (!FwParseInt(FwWnd::TextOf(control_), &n))
        n = item_.Value().AsInt(item_.Min());
    // Stepping from outside the range lands on its nearer end.
    long long next = static_cast<long long>(n) + delta;
    next = std::min<long long>(std::max<long long>(next, item_.Min()), item_.Max());
    SetWindowTextA(control_, std::to_string(next).c_str());
    SendMessageA(control_, EM_SETSEL, 0, -1);
    changed_ = true;
}
