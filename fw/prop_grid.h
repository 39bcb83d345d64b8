// The property grid: a list of groups of items, each row a label and a value,
// with a description area at the bottom that shows the selected item's help
// text. Values are edited in place (an edit box, with spin buttons for
// numbers; a combo list; the colour palette; a check box; buttons opening the
// font and file dialogs or calling the host). When the user commits an edit,
// the host hears of it once, through FwPropertyGridHost, with the item (its
// id, label, group and new value) and the value it had before.
//
// The grid knows nothing of what the items stand for: the host builds the
// groups, reads the values back, and rebuilds the items (RemoveAll, then the
// groups again) when what they show changes.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "fw/colour_popup.h"
#include "fw/gdi.h"
#include "fw/prop_item.h"
#include "fw/wnd.h"

class FwPropertyGrid;
class FwPropDialogs;
class FwPropEditor;

class FwPropertyGridHost {
public:
    virtual ~FwPropertyGridHost() = default;
    // The user committed a value to the item (typed, spun, chosen, toggled or
    // picked in a dialog); `before` is the value the item had. The host may
    // set values or rebuild the grid from here.
    virtual void OnPropertyChanged(FwPropertyGrid& grid, FwPropItem& item, const FwPropValue& before) = 0;
    // The button of a button item was pressed.
    virtual void OnPropertyButton(FwPropertyGrid& /*grid*/, FwPropItem& /*item*/) {}
};

// The grid's colours.
struct FwPropGridColours {
    COLORREF background;              // the value and label areas
    COLORREF text;                    // item labels and values
    COLORREF groupBackground;         // group rows and the left margin
    COLORREF groupText;
    COLORREF descriptionBackground;
    COLORREF descriptionText;
    COLORREF lines;                   // the lines between rows and columns
    static FwPropGridColours System();
};

// Parts of the grid under a point.
enum class FwPropHit { kNothing, kExpandBox, kGroup, kLabel, kValue, kCheckBox, kButton, kDivider, kDescription };

// Control ids of the in-place editors, children of the grid.
const UINT kFwPropEditorId = 3;   // the edit box or combo list
const UINT kFwPropSpinId = 4;     // the spin buttons of a number

class FwPropertyGrid : public FwWnd, private FwColourPopupHost {
public:
    static const char kClassName[];
    FwPropertyGrid();
    ~FwPropertyGrid() override;

    // Makes the grid as a child window of `parent`.
    bool Create(HWND parent, const RECT& rect, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    void SetHost(FwPropertyGridHost* host) { host_ = host; }
    // The dialogs the items open (null: the system's).
    void SetDialogs(FwPropDialogs* dialogs) { dialogs_ = dialogs; }

    // Items. A group added here is shown at once with the items it holds;
    // items added to it later are shown as well.
    FwPropItem* AddGroup(std::unique_ptr<FwPropItem> group);
    FwPropItem* AddGroup(const std::string& label);
    // Removes every group and item (ends an edit without committing it).
    void RemoveAll();
    size_t GroupCount() const { return groups_.size(); }
    FwPropItem* Group(size_t i) const { return i < groups_.size() ? groups_[i].get() : nullptr; }
    // The first item with this id (groups included), null none.
    FwPropItem* FindItem(UINT id) const;
    // The item with this label in the group with this label.
    FwPropItem* FindItem(const std::string& groupLabel, const std::string& label) const;

    // Commits a value to an item as the user's edit does: refused (false) for
    // a group or an item that is disabled or read-only, or a value of the
    // wrong type; otherwise the item takes it and the host is told.
    bool CommitValue(FwPropItem* item, const FwPropValue& value);

    // Selection and editing.
    void Select(FwPropItem* item);
    FwPropItem* Selected() const { return selected_; }
    // Opens the selected item's in-place editor; a combo or colour item opens
    // its list as well when `dropDown`. False when the item takes no editing.
    bool BeginEdit(bool dropDown = false);
    // Ends the in-place edit: commit takes the edited value (false when the
    // typed text is not a value of the item, and the edit stays open).
    bool EndEdit(bool commit);
    bool IsEditing() const { return editor_ != nullptr; }
    HWND EditorWindow() const;   // the edit box or combo list, null none
    HWND SpinWindow() const;     // the spin buttons of a number, null none
    FwColourPopup& ColourPopup() { return popup_; }
    // Presses the selected item's button (dialog or host button); false when it has none.
    bool PressButton();

    // Look.
    void SetFlagLabels(const std::string& on, const std::string& off);
    const std::string& FlagLabel(bool on) const { return on ? flagOn_ : flagOff_; }
    void SetDescriptionRows(int rows);
    int DescriptionRows() const { return descriptionRows_; }
    void SetColours(const FwPropGridColours& colours);
    const FwPropGridColours& Colours() const { return colours_; }
    // Values that differ from the item's original value are drawn bold.
    void SetMarkModified(bool mark);
    bool MarksModified() const { return markModified_; }
    // Width of the label column (0: half the grid).
    void SetLabelWidth(int width);
    int LabelWidth() const;
    // The font of the rows (not owned); a bold one is made from it.
    void SetGridFont(HFONT font, bool redraw = true);
    HFONT GridFont() const;
    int RowHeight() const { return rowHeight_; }

    // Geometry, in client coordinates; empty rectangles for what is not shown.
    RECT RowRect(const FwPropItem* item) const;
    RECT ValueRect(const FwPropItem* item) const;
    RECT ButtonRect(const FwPropItem* item) const;
    RECT CheckBoxRect(const FwPropItem* item) const;
    RECT ExpandBoxRect(const FwPropItem* group) const;
    RECT DescriptionRect() const;
    FwPropItem* HitTest(POINT pt, FwPropHit* part) const;
    // The text a value shows (the automatic label for an automatic colour,
    // the flag labels for a check box).
    std::string DisplayText(const FwPropItem* item) const;
    // Rows: every shown group and item, in order; the first one in view.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int TopRow() const { return top_; }
    int VisibleRowCount() const;
    void ScrollTo(int topRow);
    void EnsureVisible(const FwPropItem* item);

    // Called by the items and the editors.
    void ItemChanged(FwPropItem* item, bool layout);
    bool EditorKey(UINT virtualKey);
    void EditorFocusLost(HWND next);
    void EditorListChosen();
    void SpinEditor(int delta);

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnMouse(const FwMouseEvent& e) override;
    bool OnKey(UINT message, UINT virtualKey, LPARAM flags) override;
    bool OnChar(UINT ch, LPARAM flags) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    bool OnNotify(NMHDR& header, LRESULT& result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnColourPicked(COLORREF colour) override;
    void OnColourOther() override;
    void OnColourCancelled() override;

    static constexpr int kSplitterHeight = 3;   // between the rows and the description
    void Layout();
    void UpdateScrollBar();
    void OnVScroll(UINT code);
    bool OnSetCursor();
    int RowIndex(const FwPropItem* item) const;
    // Whether the item is one of the grid's (it may have gone in a rebuild).
    bool Holds(const FwPropItem* item) const;
    RECT ListRect() const;
    bool ShowsButton(const FwPropItem* item) const;
    // The value rectangle less the button: where an edit box goes.
    RECT EditorRect(const FwPropItem* item) const;
    // Ends the in-place edit; commits when `commit` and the user changed
    // something or `always` (an explicit commit: Enter, a list choice).
    bool FinishEdit(bool commit, bool always);
    // Ends an open edit before work on `item` (committing a change); false
    // when the host rebuilt the items on that commit and `item` is gone.
    bool EndEditFor(const FwPropItem* item);
    // Destroys the editor without a commit.
    void DropEditor();
    void MakeFonts();
    void MoveSelection(int rows);
    // The action of a click on an item's value or button.
    void ActivateValue(FwPropItem* item, FwPropHit part);
    void Toggle(FwPropItem* item);
    bool OpenDialog(FwPropItem* item);
    bool OpenColourPopup(FwPropItem* item);
    // Tells the host; nothing of the item is used afterwards (the host may rebuild).
    void Notify(FwPropItem* item, const FwPropValue& before);
    bool Commit(FwPropItem* item, const FwPropValue& value, int chosen);
    FwPropDialogs& Dialogs() const;
    void PostGridMessage(WPARAM action);
    void OnGridMessage(WPARAM action, LPARAM generation);

    // Painting (prop_grid_paint.cpp).
    void PaintRow(HDC dc, const FwPropItem* item, const RECT& row) const;
    void PaintValue(HDC dc, const FwPropItem* item, const RECT& value, COLORREF textColour) const;
    void PaintDescription(HDC dc, const RECT& area) const;

    std::vector<std::unique_ptr<FwPropItem>> groups_;
    std::vector<FwPropItem*> rows_;
    FwPropItem* selected_ = nullptr;
    int top_ = 0;
    FwPropertyGridHost* host_ = nullptr;
    FwPropDialogs* dialogs_ = nullptr;
    std::unique_ptr<FwPropEditor> editor_;
    unsigned editGeneration_ = 0;
    bool ending_ = false;
    FwColourPopup popup_;
    FwPropItem* popupItem_ = nullptr;

    std::string flagOn_ = "True";
    std::string flagOff_ = "False";
    int descriptionRows_ = 3;
    FwPropGridColours colours_;
    bool markModified_ = false;
    int labelWidth_ = 0;
    bool draggingDivider_ = false;
    HFONT font_ = nullptr;   // the font given, or the GUI font
    FwFont boldFont_;
    int rowHeight_ = 18;
    int lineHeight_ = 14;
};
