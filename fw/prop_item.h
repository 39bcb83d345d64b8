// An item of the property grid: a group (a heading with items under it,
// expanded or collapsed) or an item of one kind (text, number with spin
// buttons, colour, font, combo list, check box, button, file) with its label,
// value, description and state. Items are made by the Make functions and
// handed to a group, which owns them; the groups belong to the grid.
//
// Changes made here by the program (SetValue and the rest) redraw the grid
// but never send the host a change notification; only the user's commits do.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>
#include "fw/prop_value.h"

class FwPropertyGrid;

enum class FwPropKind {
    kGroup,
    kText,     // a text, typed in place
    kNumber,   // an integer, typed or spun within its range
    kColour,   // a colour from the palette, "その他..." or the automatic entry
    kFont,     // "face(size)", chosen in the font dialog
    kCombo,    // a text chosen from a list of options (typed too when editable)
    kCheck,    // a flag, shown with the grid's two flag labels
    kButton,   // a text with a button that calls the host
    kFile,     // a path, chosen in the open-file dialog
};

class FwPropItem {
public:
    ~FwPropItem();
    FwPropItem(const FwPropItem&) = delete;
    FwPropItem& operator=(const FwPropItem&) = delete;

    static std::unique_ptr<FwPropItem> MakeGroup(const std::string& label, UINT id = 0);
    static std::unique_ptr<FwPropItem> MakeText(UINT id, const std::string& label, const std::string& text,
                                                const std::string& description);
    // The spin buttons keep to min..max; a typed number is passed on as typed.
    static std::unique_ptr<FwPropItem> MakeNumber(UINT id, const std::string& label, int value, int min, int max,
                                                  const std::string& description);
    static std::unique_ptr<FwPropItem> MakeColour(UINT id, const std::string& label, COLORREF colour,
                                                  const std::string& description);
    static std::unique_ptr<FwPropItem> MakeFont(UINT id, const std::string& label, const LOGFONTA& font,
                                                int points, const std::string& description);
    // A list-only combo; SetEditable(true) lets the user type a text too.
    static std::unique_ptr<FwPropItem> MakeCombo(UINT id, const std::string& label, const std::string& text,
                                                 const std::vector<std::string>& options,
                                                 const std::string& description);
    static std::unique_ptr<FwPropItem> MakeCheck(UINT id, const std::string& label, bool value,
                                                 const std::string& description);
    // A read-only text with a button at its right end.
    static std::unique_ptr<FwPropItem> MakeButton(UINT id, const std::string& label, const std::string& text,
                                                  const std::string& description);
    // filter: pairs of name and pattern separated by "|", "画像|*.bmp;*.png|すべて|*.*".
    static std::unique_ptr<FwPropItem> MakeFile(UINT id, const std::string& label, const std::string& path,
                                                const std::string& filter, const std::string& description);

    // A group takes the item and returns it (null for an item that is no group).
    FwPropItem* Add(std::unique_ptr<FwPropItem> item);

    UINT Id() const { return id_; }
    FwPropKind Kind() const { return kind_; }
    bool IsGroup() const { return kind_ == FwPropKind::kGroup; }
    const std::string& Label() const { return label_; }
    const std::string& Description() const { return description_; }
    FwPropItem* Parent() const { return parent_; }
    // The label of the group the item is in ("" at the top).
    std::string GroupLabel() const { return parent_ ? parent_->label_ : std::string(); }
    size_t ChildCount() const { return children_.size(); }
    FwPropItem* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    FwPropertyGrid* Grid() const;

    const FwPropValue& Value() const { return value_; }
    // Whether the value differs from the one the item was made with (or was
    // given by SetOriginalValue): shown bold when the grid marks modified values.
    bool IsModified() const { return !IsGroup() && value_ != original_; }

    FwPropItem& SetValue(const FwPropValue& value);
    FwPropItem& SetOriginalValue(const FwPropValue& value);
    FwPropItem& SetLabel(const std::string& label);
    FwPropItem& SetDescription(const std::string& description);
    // A disabled item is greyed and refuses every edit; so are the items of a disabled group.
    FwPropItem& SetEnabled(bool enabled);
    bool IsEnabled() const;
    // A hidden item takes no row.
    FwPropItem& SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    // A read-only item is shown as usual and can be selected, but not edited.
    FwPropItem& SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }
    // Whether a combo, font or file item takes typed text.
    FwPropItem& SetEditable(bool editable);
    bool IsEditable() const;
    // Whether the user can change the value at all.
    bool CanEdit() const { return !IsGroup() && IsEnabled() && !readOnly_; }
    FwPropItem& Expand(bool expanded);
    bool IsExpanded() const { return expanded_; }

    // Number items.
    FwPropItem& SetRange(int min, int max);
    int Min() const { return min_; }
    int Max() const { return max_; }

    // Combo options, each with its image in the item's image list (-1 none).
    FwPropItem& AddOption(const std::string& text, int image = -1);
    FwPropItem& RemoveOptions();
    const std::vector<std::string>& Options() const { return options_; }
    int OptionImage(size_t i) const { return i < images_.size() ? images_[i] : -1; }
    // The index of the option with this text, -1 none.
    int OptionIndex(const std::string& text) const;
    // The index of the option chosen by the user's last commit, or of the
    // option equal to the value the program set; -1 none.
    int ChosenIndex() const { return chosen_; }
    // Images of the combo's options, or the button's icon (not owned).
    FwPropItem& SetImageList(HIMAGELIST images);
    HIMAGELIST ImageList() const { return imageList_; }
    // The height of the combo's drop-down list (0: as many rows as fit up to 12).
    FwPropItem& SetDropHeight(int pixels);
    int DropHeight() const { return dropHeight_; }

    // Colour items: the automatic entry (value kFwNoColour) and the button of
    // the colour dialog; an empty label leaves the entry out.
    FwPropItem& SetAutomatic(const std::string& label);
    const std::string& AutomaticLabel() const { return automatic_; }
    FwPropItem& SetOtherLabel(const std::string& label);
    const std::string& OtherLabel() const { return other_; }

    // Font items: the logical font the dialog starts from, kept with the value.
    FwPropItem& SetFont(const LOGFONTA& font, int points);
    const LOGFONTA& Font() const { return font_; }
    int FontPoints() const { return points_; }

    // File items.
    const std::string& Filter() const { return filter_; }

    // Button items: the icon drawn on the button (image of ImageList), -1 "...".
    FwPropItem& SetButtonImage(int image);
    int ButtonImage() const { return buttonImage_; }
    // Whether the value shows a button at its right end.
    bool HasButton() const;
    // Whether the value opens a list (combo, colour).
    bool HasDropDown() const { return kind_ == FwPropKind::kCombo || kind_ == FwPropKind::kColour; }

    // Whatever the host keeps with the item.
    FwPropItem& SetData(INT_PTR data);
    INT_PTR Data() const { return data_; }

private:
    FwPropItem(FwPropKind kind, UINT id, const std::string& label, const std::string& description);
    friend class FwPropertyGrid;
    // Tells the grid the item changed; `layout` when its rows changed.
    void Changed(bool layout);
    // A value committed by the user (the grid notifies the host afterwards).
    void TakeCommit(const FwPropValue& value, int chosen);
    void SetFontFromValue();

    FwPropKind kind_;
    UINT id_;
    std::string label_;
    std::string description_;
    FwPropValue value_;
    FwPropValue original_;
    FwPropItem* parent_ = nullptr;
    FwPropertyGrid* grid_ = nullptr;   // set on the groups added to a grid
    std::vector<std::unique_ptr<FwPropItem>> children_;
    bool enabled_ = true;
    bool visible_ = true;
    bool readOnly_ = false;
    bool editable_ = false;
    bool expanded_ = true;
    int min_ = 0, max_ = 0;
    std::vector<std::string> options_;
    std::vector<int> images_;
    int chosen_ = -1;
    HIMAGELIST imageList_ = nullptr;
    int dropHeight_ = 0;
    std::string automatic_;
    std::string other_;
    LOGFONTA font_ = {};
    int points_ = 0;
    std::string filter_;
    int buttonImage_ = -1;
    INT_PTR data_ = 0;
};
