// The property grid's input: selection, the mouse and the keyboard, the
// in-place editors, the palette and dialogs, and the commits the host hears of.
#include <windowsx.h>
#include <algorithm>
#include "fw/command_ids.h"
#include "fw/prop_dialogs.h"
#include "fw/prop_editor.h"
#include "fw/prop_grid.h"

// The grid's deferred work, posted by the editors (which must not be
// destroyed inside their own messages).
enum GridAction : WPARAM {
    kActionCommit = 1,       // Enter or a list choice: commit, even an unchanged value
    kActionFocusLost,        // commit when the user changed something
    kActionCancel,           // Esc
    kActionCommitNext,       // Tab, or leaving a text with the arrow keys
    kActionCommitPrevious,
};

// ---- selection

void FwPropertyGrid::Select(FwPropItem* item)
{
    // Selecting the current item again does nothing, so an edit open on it stays open.
    if (item == selected_)
        return;
    if (!EndEditFor(item))
        return;   // the host rebuilt the items on that commit
    // An item that is not on a row is selected only if it is visible and still the grid's; its
    // parent is expanded to bring it onto a row. A null item just clears the selection after the
    // edit ends.
    if (item && RowIndex(item) < 0) {
        if (!item->IsVisible() || !Holds(item))
            return;
        if (FwPropItem* parent = item->Parent())
            parent->Expand(true);
    }
    selected_ = item;
    EnsureVisible(item);
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwPropertyGrid::MoveSelection(int rows)
{
    if (rows_.empty())
        return;
    int index = RowIndex(selected_);
    if (index < 0)
        index = rows > 0 ? -1 : RowCount();   // from nothing: Down takes the first row, Up the last
    int next = index + rows;
    // Home and End pass plus or minus RowCount, and the clamp lands them on the first or last row:
    // from row 2, -30 gives 0.
    next = std::max(0, std::min(next, RowCount() - 1));
    Select(rows_[static_cast<size_t>(next)]);
}

// ---- commits

void FwPropertyGrid::Notify(FwPropItem* item, const FwPropValue& before)
{
    // The repaint is requested before the host call, because the item may be gone once the host
    // returns.
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
    if (host_)
        host_->OnPropertyChanged(*this, *item, before);
}

// The value in the item's own type; false when it does not convert.
static bool AsItemValue(const FwPropItem& item, const FwPropValue& value, FwPropValue* out)
{
    switch (item.Kind()) {
    case FwPropKind::kNumber: {
        int n = 0;
        if (!value.ToInt(&n))
            return false;
        *out = FwPropValue::Int(n);
        return true;
    }
    case FwPropKind::kColour: {
        COLORREF c = 0;
        if (!value.ToColour(&c))
            return false;
        if (c == kFwNoColour && item.AutomaticLabel().empty())
            return false;   // no automatic entry: there is no "none" to choose
        *out = FwPropValue::Colour(c == kFwNoColour ? c : c & 0xFFFFFF);
        return true;
    }
    case FwPropKind::kCheck: {
        bool b = false;
        if (!value.ToBool(&b))
            return false;
        *out = FwPropValue::Bool(b);
        return true;
    }
    case FwPropKind::kCombo: {
        std::string text = value.ToText();
        if (!item.IsEditable() && item.OptionIndex(text) < 0)
            return false;   // a list-only item takes only its options
        *out = FwPropValue::Text(text);
        return true;
    }
    case FwPropKind::kFont: {
        std::string face;
        int points = 0;
        if (!FwParseFontValue(value.ToText(), &face, &points))
            return false;
        *out = FwPropValue::Text(value.ToText());
        return true;
    }
    case FwPropKind::kGroup:
        return false;
    // Text, file and the remaining kinds take the value's text.
    default:
        *out = FwPropValue::Text(value.ToText());
        return true;
    }
}

bool FwPropertyGrid::Commit(FwPropItem* item, const FwPropValue& value, int chosen)
{
    FwPropValue converted;
    // A disabled or read-only item and an unconvertible value are refused before the item is
    // touched. chosen goes to TakeCommit as the editor read it; the other callers pass -1.
    if (!item || !item->CanEdit() || !AsItemValue(*item, value, &converted))
        return false;
    // The old value is copied before TakeCommit, so the host receives what the item held.
    FwPropValue before = item->Value();
    item->TakeCommit(converted, chosen);
    Notify(item, before);
    return true;
}

bool FwPropertyGrid::CommitValue(FwPropItem* item, const FwPropValue& value)
{
    // Holds refuses a pointer kept from before a rebuild.
    if (!item || !Holds(item))
        return false;
    return Commit(item, value, -1);
}

void FwPropertyGrid::Toggle(FwPropItem* item)
{
    // Goes through Commit, so a disabled or read-only check box stays as it is.
    Commit(item, FwPropValue::Bool(!item->Value().AsBool()), -1);
}

// ---- in-place editing

HWND FwPropertyGrid::EditorWindow() const
{
    return editor_ ? editor_->Window() : nullptr;
}

HWND FwPropertyGrid::SpinWindow() const
{
    return editor_ ? editor_->Spin() : nullptr;
}

bool FwPropertyGrid::BeginEdit(bool dropDown)
{
    FwPropItem* item = selected_;
    if (!item || !item->CanEdit() || !hwnd_)
        return false;
    // Colours are edited in the palette, not in an in-place editor.
    if (item->Kind() == FwPropKind::kColour)
        return OpenColourPopup(item);
    if (!FwPropEditor::EditsInPlace(*item))
        return false;
    // Already editing this item, so there is nothing to do.
    if (editor_ && &editor_->Item() == item)
        return true;
    if (!EndEditFor(item))
        return false;
    EnsureVisible(item);
    editor_ = std::make_unique<FwPropEditor>(*this, *item);
    // The generation numbers each editor, so actions posted for an earlier one are ignored: an
    // Enter posted for edit 4 that arrives after edit 5 has opened does nothing.
    ++editGeneration_;
    if (!editor_->Open(EditorRect(item), GridFont(), dropDown)) {
        DropEditor();
        return false;
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
    return true;
}

void FwPropertyGrid::DropEditor()
{
    if (!editor_)
        return;
    ending_ = true;
    // editor_ is emptied before the editor is destroyed, so IsEditing is false and the callbacks
    // see no editor while it goes; ending_ stops them from posting.
    std::unique_ptr<FwPropEditor> editor = std::move(editor_);
    // Focus returns to the grid first when it is in the editor, so keyboard input stays with the
    // grid once the editor's windows are gone.
    if (hwnd_ && editor->Owns(GetFocus()))
        SetFocus(hwnd_);
    editor.reset();
    ending_ = false;
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

bool FwPropertyGrid::EndEditFor(const FwPropItem* item)
{
    // Commits only if the user changed something. The return value tells whether item, or null,
    // survived a host rebuild on that commit.
    if (editor_)
        FinishEdit(true, false);
    return !item || Holds(item);
}

bool FwPropertyGrid::EndEdit(bool commit)
{
    return FinishEdit(commit, true);
}

bool FwPropertyGrid::FinishEdit(bool commit, bool always)
{
    if (!editor_)
        return true;
    FwPropValue value;
    int chosen = -1;
    // Read runs only for a commit. A cancel skips it, so readable stays false and nothing is
    // committed. An unreadable value on a focus loss or a scroll is dropped without a beep.
    bool readable = commit && editor_->Read(&value, &chosen);
    if (commit && !readable && always) {
        // Not a value of the item (a number that is not a number): the edit stays open.
        MessageBeep(MB_ICONWARNING);
        SetFocus(editor_->Window());
        SendMessageA(editor_->Window(), EM_SETSEL, 0, -1);
        return false;
    }
    // The change flag and the item are taken before DropEditor destroys the editor. The commit
    // comes after it, so the host sees no open editor and may rebuild freely.
    bool changed = editor_->Changed();
    FwPropItem* item = &editor_->Item();
    DropEditor();
    if (readable && (always || changed))
        Commit(item, value, chosen);
    return true;
}

void FwPropertyGrid::PostGridMessage(WPARAM action)
{
    PostMessageA(hwnd_, WM_APP + kFwMsgPropertyGrid, action, static_cast<LPARAM>(editGeneration_));
}

void FwPropertyGrid::OnGridMessage(WPARAM action, LPARAM generation)
{
    if (!editor_ || static_cast<unsigned>(generation) != editGeneration_)
        return;   // that edit has ended already
    switch (action) {
    case kActionCommit:
        FinishEdit(true, true);
        break;
    case kActionFocusLost:
        FinishEdit(true, false);
        break;
    case kActionCancel:
        FinishEdit(false, false);
        break;
    case kActionCommitNext:
    case kActionCommitPrevious:
        // The selection moves after the commit. If the host rebuilt through RemoveAll, nothing is
        // selected, so Tab takes the first row and Shift+Tab the last.
        if (FinishEdit(true, false))
            MoveSelection(action == kActionCommitNext ? 1 : -1);
        break;
    default:
        break;
    }
}

bool FwPropertyGrid::EditorKey(UINT virtualKey)
{
    // Returns true when the grid takes the key from the editor.
    if (!editor_)
        return false;
    bool number = editor_->Item().Kind() == FwPropKind::kNumber;
    switch (virtualKey) {
    case VK_RETURN:
        if (editor_->IsDropped())
            return false;   // the list takes its choice and tells us (CBN_SELENDOK)
        PostGridMessage(kActionCommit);
        return true;
    case VK_ESCAPE:
        if (editor_->IsDropped())
            return false;
        PostGridMessage(kActionCancel);
        return true;
    case VK_TAB:
        // A negative GetKeyState result means the high bit is set, so Shift is down now.
        PostGridMessage(GetKeyState(VK_SHIFT) < 0 ? kActionCommitPrevious : kActionCommitNext);
        return true;
    case VK_UP:
    case VK_DOWN:
        // In a number, the arrows step the value by one instead of leaving the edit.
        if (number) {
            SpinEditor(virtualKey == VK_UP ? 1 : -1);
            return true;
        }
        if (editor_->IsCombo())
            return false;   // the list's own choice
        PostGridMessage(virtualKey == VK_UP ? kActionCommitPrevious : kActionCommitNext);
        return true;
    default:
        return false;
    }
}

void FwPropertyGrid::EditorFocusLost(HWND)
{
    // ending_ is true while DropEditor destroys the editor, and the focus loss this causes must
    // not post a commit for an edit already ended.
    if (!ending_ && editor_)
        PostGridMessage(kActionFocusLost);
}

void FwPropertyGrid::EditorListChosen()
{
    // The same guard as EditorFocusLost: a list notification raised during teardown is ignored.
    if (!ending_ && editor_)
        PostGridMessage(kActionCommit);
}

void FwPropertyGrid::SpinEditor(int delta)
{
    if (editor_)
        editor_->Spin(delta);
}

bool FwPropertyGrid::OnNotify(NMHDR& header, LRESULT& result)
{
    // Only the current editor's spin control is handled. Only the sign of the delta is used, so
    // each click is one step.
    if (header.idFrom == kFwPropSpinId && header.code == static_cast<UINT>(UDN_DELTAPOS) && editor_ &&
        header.hwndFrom == editor_->Spin()) {
        auto& change = reinterpret_cast<NMUPDOWN&>(header);
        SpinEditor(change.iDelta > 0 ? 1 : -1);
        result = 1;   // the spin buttons keep their own position
        return true;
    }
    return false;
}

// What a click on an item's value does.
void FwPropertyGrid::ActivateValue(FwPropItem* item, FwPropHit part)
{
    if (!item->IsEnabled())
        return;
    switch (item->Kind()) {
    case FwPropKind::kCheck:
        if (part == FwPropHit::kCheckBox && item->CanEdit())
            Toggle(item);
        break;
    case FwPropKind::kButton:
    case FwPropKind::kFont:
    case FwPropKind::kFile:
        // A click on the button presses it. Elsewhere on the value, an item with editable text
        // starts an edit.
        if (part == FwPropHit::kButton)
            PressButton();
        else if (item->IsEditable())
            BeginEdit(false);
        break;
    case FwPropKind::kColour:
        OpenColourPopup(item);
        break;
    case FwPropKind::kCombo:
        // A list-only combo drops its list on any click; an editable one drops it only from its
        // button.
        BeginEdit(part == FwPropHit::kButton || !item->IsEditable());
        break;
    default:
        BeginEdit(false);
        break;
    }
}

// ---- mouse and keyboard

bool FwPropertyGrid::OnMouse(const FwMouseEvent& e)
{
    POINT pt = {e.x, e.y};
    FwPropHit part = FwPropHit::kNothing;
    switch (e.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A click on the grid ends an edit first (the host may rebuild on it).
        FinishEdit(true, false);
        if (GetFocus() != hwnd_)
            SetFocus(hwnd_);
        FwPropItem* item = HitTest(pt, &part);
        if (!item)
            return true;
        // Taken before Select changes selected_.
        bool wasSelected = item == selected_;
        // A divider drag leaves the selection alone. Capture keeps the mouse moves coming while
        // the cursor is outside the window.
        if (part == FwPropHit::kDivider) {
            draggingDivider_ = true;
            SetCapture(hwnd_);
            return true;
        }
        Select(item);
        if (part == FwPropHit::kExpandBox || (part == FwPropHit::kGroup && e.message == WM_LBUTTONDBLCLK)) {
            item->Expand(!item->IsExpanded());
        } else if (part == FwPropHit::kValue || part == FwPropHit::kCheckBox || part == FwPropHit::kButton) {
            if (e.message == WM_LBUTTONDBLCLK && item->Kind() == FwPropKind::kCheck && part == FwPropHit::kValue) {
                if (item->CanEdit())
                    Toggle(item);
            } else if (part != FwPropHit::kButton || wasSelected || item->Kind() == FwPropKind::kButton) {
                ActivateValue(item, part);
            } else {
                ActivateValue(item, FwPropHit::kValue);
            }
        } else if (part == FwPropHit::kLabel && e.message == WM_LBUTTONDBLCLK) {
            if (item->Kind() == FwPropKind::kCheck && item->CanEdit())
                Toggle(item);
        }
        return true;
    }
    case WM_MOUSEMOVE:
        if (draggingDivider_)
            SetLabelWidth(std::max(static_cast<int>(e.x), rowHeight_ + 8));
        return true;
    case WM_LBUTTONUP:
        if (draggingDivider_) {
            draggingDivider_ = false;
            ReleaseCapture();
        }
        return true;
    case WM_MOUSEWHEEL:
        // Each WHEEL_DELTA notch scrolls 3 rows, and a positive delta scrolls up. Integer division
        // turns a delta below one notch into no scroll.
        ScrollTo(top_ - e.wheelDelta / WHEEL_DELTA * 3);
        return true;
    default:
        return false;
    }
}

bool FwPropertyGrid::OnSetCursor()
{
    POINT pt;
    // WM_SETCURSOR carries no position, so the current cursor position is read.
    GetCursorPos(&pt);
    ScreenToClient(hwnd_, &pt);
    FwPropHit part = FwPropHit::kNothing;
    HitTest(pt, &part);
    if (part != FwPropHit::kDivider)
        return false;
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return true;
}

bool FwPropertyGrid::OnKey(UINT message, UINT virtualKey, LPARAM)
{
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return false;
    if (popup_.IsOpen())
        return popup_.Key(virtualKey) || message == WM_KEYDOWN;
    FwPropItem* item = selected_;
    if (message == WM_SYSKEYDOWN) {
        // Alt+Down opens the selected item's list.
        if (virtualKey != VK_DOWN || !item)
            return false;
        PressButton();
        return true;
    }
    // A page is one row short of a screenful, as in OnVScroll.
    int page = std::max(1, VisibleRowCount() - 1);
    switch (virtualKey) {
    case VK_UP: MoveSelection(-1); return true;
    case VK_DOWN: MoveSelection(1); return true;
    case VK_PRIOR: MoveSelection(-page); return true;
    case VK_NEXT: MoveSelection(page); return true;
    case VK_HOME: MoveSelection(-RowCount()); return true;
    case VK_END: MoveSelection(RowCount()); return true;
    case VK_LEFT:
    // On a group, Left collapses it; on an item, Left selects its group.
    case VK_SUBTRACT:
        if (item && item->IsGroup())
            item->Expand(false);
        else if (item && item->Parent())
            Select(item->Parent());
        return true;
    case VK_RIGHT:
    case VK_ADD:
        if (item && item->IsGroup())
            item->Expand(true);
        return true;
    case VK_RETURN:
        if (!item)
            return true;
        if (item->IsGroup())
            item->Expand(!item->IsExpanded());
        else if (item->Kind() == FwPropKind::kCheck) {
            if (item->CanEdit())
                Toggle(item);
        } else if (item->Kind() == FwPropKind::kButton || !FwPropEditor::EditsInPlace(*item))
            PressButton();
        else
            BeginEdit(false);
        return true;
    case VK_F2:
        BeginEdit(false);
        return true;
    case VK_F4:
        if (item)
            PressButton();
        return true;
    case VK_SPACE:
        if (item && item->Kind() == FwPropKind::kCheck) {
            if (item->CanEdit())
                Toggle(item);
            return true;
        }
        if (item && item->Kind() == FwPropKind::kButton) {
            PressButton();
            return true;
        }
        return false;   // a character that starts an edit
    default:
        return false;
    }
}

bool FwPropertyGrid::OnChar(UINT ch, LPARAM)
{
    FwPropItem* item = selected_;
    // Control characters (C0, DEL, C1) start nothing.
    const bool printable = ch >= 0x20 && (ch < 0x7F || ch > 0x9F);
    if (!printable || !item)
        return ch == ' ' || ch == '\r';
    // Check and button items take no typed text.
    if (item->Kind() == FwPropKind::kCheck || item->Kind() == FwPropKind::kButton)
        return true;
    // A typed character starts the edit of a text and replaces it. It goes on
    // to the editor whole, as one Unicode character: a double-byte character
    // sent as its two bytes could arrive as two characters.
    if (!item->IsEditable() || !BeginEdit(false) || !editor_)
        return true;
    // The character is sent only when the focus belongs to the editor, and it goes as WM_CHAR
    // through SendMessageW.
    HWND target = GetFocus();
    if (target && editor_->Owns(target))
        SendMessageW(target, WM_CHAR, ch, 0);
    return true;
}

void FwPropertyGrid::OnSetFocus(HWND)
{
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void FwPropertyGrid::OnKillFocus(HWND)
{
    // A palette still open when focus leaves the grid is closed.
    if (popup_.IsOpen())
        popup_.Close();
    InvalidateRect(hwnd_, nullptr, FALSE);
}
