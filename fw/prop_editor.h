// The in-place editor of one property-grid item: an edit box (with spin
// buttons for a number) or a combo list (an image combo when the item has
// images), made over the item's value and destroyed when the edit ends.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "fw/prop_item.h"
#include "fw/wnd.h"

class FwPropertyGrid;
class FwPropEditor;

// The window object of an editor's control: passes its keys and its loss of
// focus to the grid, and notes the control's changes.
class FwPropEditorWnd : public FwWnd {
public:
    FwPropEditorWnd(FwPropertyGrid& grid, FwPropEditor& editor) : grid_(grid), editor_(editor) {}

protected:
    bool OnKey(UINT message, UINT virtualKey, LPARAM flags) override;
    bool OnChar(UINT ch, LPARAM flags) override;
    void OnKillFocus(HWND next) override;
    bool OnReflectedCommand(UINT code) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    FwPropertyGrid& grid_;
    FwPropEditor& editor_;
};

class FwPropEditor {
public:
    FwPropEditor(FwPropertyGrid& grid, FwPropItem& item) : grid_(grid), item_(item) {}
    ~FwPropEditor();
    FwPropEditor(const FwPropEditor&) = delete;
    FwPropEditor& operator=(const FwPropEditor&) = delete;

    // Whether the item is edited in place (text, number, combo, and font or
    // file items that take typed text).
    static bool EditsInPlace(const FwPropItem& item);
    // Makes the controls over `value` (client coordinates of the grid) and
    // gives them the focus.
    bool Open(const RECT& value, HFONT font, bool dropDown);
    void Move(const RECT& value);
    FwPropItem& Item() const { return item_; }
    HWND Window() const { return control_; }
    HWND Spin() const { return spin_; }
    // Whether the window is one of the editor's.
    bool Owns(HWND window) const;
    // Whether the user changed the text or the choice.
    bool Changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }
    bool IsCombo() const { return item_.Kind() == FwPropKind::kCombo; }
    bool IsDropped() const;
    // The edited value; false when the text is no value of the item (a
    // number that is not a number). `chosen` is the option index, -1 none.
    bool Read(FwPropValue* value, int* chosen) const;
    // Steps a number by delta within the item's range.
    void Spin(int delta);

private:
    bool MakeCombo(const RECT& value, HFONT font);
    void Track(HWND window);
    FwPropertyGrid& grid_;
    FwPropItem& item_;
    HWND control_ = nullptr;   // the edit box, combo or image combo
    HWND spin_ = nullptr;
    std::vector<std::unique_ptr<FwPropEditorWnd>> objects_;
    bool changed_ = false;
};
