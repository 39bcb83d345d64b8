/*
 * Items are built and kept here: the Make functions build an item through the private constructor,
 * and most of them go through Made, so the value and the original start equal and IsModified
 * starts false. Add hands an item to a group, which owns it and becomes its parent. Most setters
 * call Changed, which walks up the parents to the top group's grid_ and calls ItemChanged, asking
 * for a new layout only when rows appear or vanish. Until the top group has a grid, Changed does
 * nothing. A combo keeps chosen_ matched to its text value, and a font item keeps its logical font
 * matched to its "face(size)" text.
 */
#include "fw/prop_item.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"

FwPropItem::FwPropItem(FwPropKind kind, UINT id, const std::string& label, const std::string& description)
    : kind_(kind), id_(id), label_(label), description_(description)
{}

FwPropItem::~FwPropItem() = default;

std::unique_ptr<FwPropItem> FwPropItem::MakeGroup(const std::string& label, UINT id)
{
    // A group has no value, and its description is empty.
    return std::unique_ptr<FwPropItem>(new FwPropItem(FwPropKind::kGroup, id, label, std::string()));
}

// The item, with `value` as its value and its original value.
static std::unique_ptr<FwPropItem> Made(FwPropItem* item, const FwPropValue& value)
{
    // The item has no parent or grid yet, so these calls only store the value. Setting both values
    // the same leaves the item unmodified.
    item->SetValue(value);
    item->SetOriginalValue(value);
    return std::unique_ptr<FwPropItem>(item);
}

std::unique_ptr<FwPropItem> FwPropItem::MakeText(UINT id, const std::string& label, const std::string& text,
                                                 const std::string& description)
{
    return Made(new FwPropItem(FwPropKind::kText, id, label, description), FwPropValue::Text(text));
}

std::unique_ptr<FwPropItem> FwPropItem::MakeNumber(UINT id, const std::string& label, int value, int min, int max,
                                                   const std::string& description)
{
    auto item = Made(new FwPropItem(FwPropKind::kNumber, id, label, description), FwPropValue::Int(value));
    // The range is set after the value, and the value is not clamped to it.
    item->SetRange(min, max);
    return item;
}

std::unique_ptr<FwPropItem> FwPropItem::MakeColour(UINT id, const std::string& label, COLORREF colour,
                                                   const std::string& description)
{
    auto item = Made(new FwPropItem(FwPropKind::kColour, id, label, description), FwPropValue::Colour(colour));
    // A colour item starts with this label for the colour dialog's entry, and SetOtherLabel
    // replaces it.
    item->other_ = "その他...";
    return item;
}

std::unique_ptr<FwPropItem> FwPropItem::MakeFont(UINT id, const std::string& label, const LOGFONTA& font,
                                                 int points, const std::string& description)
{
    // The value comes from SetFont, so the original is copied from the formatted text afterwards.
    auto item = std::unique_ptr<FwPropItem>(new FwPropItem(FwPropKind::kFont, id, label, description));
    item->SetFont(font, points);
    item->SetOriginalValue(item->Value());
    return item;
}

std::unique_ptr<FwPropItem> FwPropItem::MakeCombo(UINT id, const std::string& label, const std::string& text,
                                                  const std::vector<std::string>& options,
                                                  const std::string& description)
{
    // The option equal to the text becomes the chosen one as it is added.
    auto item = Made(new FwPropItem(FwPropKind::kCombo, id, label, description), FwPropValue::Text(text));
    // AddOption marks the first option equal to the text as chosen.
    for (const std::string& option : options)
        item->AddOption(option);
    return item;
}

std::unique_ptr<FwPropItem> FwPropItem::MakeCheck(UINT id, const std::string& label, bool value,
                                                  const std::string& description)
{
    return Made(new FwPropItem(FwPropKind::kCheck, id, label, description), FwPropValue::Bool(value));
}

std::unique_ptr<FwPropItem> FwPropItem::MakeButton(UINT id, const std::string& label, const std::string& text,
                                                   const std::string& description)
{
    auto item = Made(new FwPropItem(FwPropKind::kButton, id, label, description), FwPropValue::Text(text));
    item->readOnly_ = true;   // the text changes only through the host
    return item;
}

std::unique_ptr<FwPropItem> FwPropItem::MakeFile(UINT id, const std::string& label, const std::string& path,
                                                 const std::string& filter, const std::string& description)
{
    auto item = Made(new FwPropItem(FwPropKind::kFile, id, label, description), FwPropValue::Text(path));
    item->filter_ = filter;
    return item;
}

FwPropItem* FwPropItem::Add(std::unique_ptr<FwPropItem> item)
{
    // Only a group takes an item. An item refused here is destroyed when the parameter goes out of
    // scope.
    if (!IsGroup() || !item)
        return nullptr;
    item->parent_ = this;
    children_.push_back(std::move(item));
    // A new child adds rows, so the layout is redone.
    Changed(true);
    return children_.back().get();
}

FwPropertyGrid* FwPropItem::Grid() const
{
    const FwPropItem* top = this;
    // Only a top group carries grid_, so the walk ends at the root.
    while (top->parent_)
        top = top->parent_;
    return top->grid_;
}

void FwPropItem::Changed(bool layout)
{
    if (FwPropertyGrid* grid = Grid())
        grid->ItemChanged(this, layout);
}

FwPropItem& FwPropItem::SetValue(const FwPropValue& value)
{
    value_ = value;
    // After SetValue, the chosen index is that of the first option with the same text, or -1.
    if (kind_ == FwPropKind::kCombo)
        chosen_ = OptionIndex(value_.ToText());
    // A font value set as text is parsed into the logical font.
    if (kind_ == FwPropKind::kFont)
        SetFontFromValue();
    Changed(false);
    return *this;
}

void FwPropItem::TakeCommit(const FwPropValue& value, int chosen)
{
    SetValue(value);
    // A commit's index overrides the text lookup. With two options named "A", OptionIndex gives 0,
    // but choosing the second keeps 1.
    if (kind_ == FwPropKind::kCombo && chosen >= 0)
        chosen_ = chosen;
}

FwPropItem& FwPropItem::SetOriginalValue(const FwPropValue& value)
{
    original_ = value;
    Changed(false);
    return *this;
}

FwPropItem& FwPropItem::SetLabel(const std::string& label)
{
    label_ = label;
    Changed(false);
    return *this;
}

FwPropItem& FwPropItem::SetDescription(const std::string& description)
{
    description_ = description;
    Changed(false);
    return *this;
}

FwPropItem& FwPropItem::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Changed(false);
    return *this;
}

bool FwPropItem::IsEnabled() const
{
    // A disabled group disables all items below it, at any depth.
    return enabled_ && (!parent_ || parent_->IsEnabled());
}

FwPropItem& FwPropItem::SetVisible(bool visible)
{
    // A relayout happens only on an actual change, since rows appear or vanish.
    if (visible_ != visible) {
        visible_ = visible;
        Changed(true);
    }
    return *this;
}

FwPropItem& FwPropItem::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    Changed(false);
    return *this;
}

FwPropItem& FwPropItem::SetEditable(bool editable)
{
    editable_ = editable;
    // Nothing is redrawn, because editable_ changes no painting.
    return *this;
}

bool FwPropItem::IsEditable() const
{
    // Text and number always take typed text. Colour, check and button items never do, whatever
    // editable_ is.
    switch (kind_) {
    case FwPropKind::kText:
    case FwPropKind::kNumber:
        return true;
    case FwPropKind::kCombo:
    case FwPropKind::kFont:
    case FwPropKind::kFile:
        return editable_;
    default:
        return false;
    }
}

FwPropItem& FwPropItem::Expand(bool expanded)
{
    if (expanded_ != expanded) {
        expanded_ = expanded;
        Changed(true);
    }
    return *this;
}

FwPropItem& FwPropItem::SetRange(int min, int max)
{
    // A reversed range is swapped, so SetRange(10, 0) gives 0..10.
    min_ = min < max ? min : max;
    max_ = min < max ? max : min;
    return *this;
}

FwPropItem& FwPropItem::AddOption(const std::string& text, int image)
{
    options_.push_back(text);
    images_.push_back(image);
    // A match is taken only while none is chosen, and only for a text value, so the first equal
    // option wins.
    if (chosen_ < 0 && value_.Type() == FwPropType::kText && value_.ToText() == text)
        chosen_ = static_cast<int>(options_.size()) - 1;
    return *this;
}

FwPropItem& FwPropItem::RemoveOptions()
{
    options_.clear();
    images_.clear();
    chosen_ = -1;
    return *this;
}

int FwPropItem::OptionIndex(const std::string& text) const
{
    for (size_t i = 0; i < options_.size(); ++i) {
        if (options_[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

FwPropItem& FwPropItem::SetImageList(HIMAGELIST images)
{
    imageList_ = images;
    Changed(false);
    return *this;
}

FwPropItem& FwPropItem::SetDropHeight(int pixels)
{
    dropHeight_ = pixels;
    return *this;
}

FwPropItem& FwPropItem::SetAutomatic(const std::string& label)
{
    automatic_ = label;
    Changed(false);
    return *this;
}

FwPropItem& FwPropItem::SetOtherLabel(const std::string& label)
{
    other_ = label;
    return *this;
}

FwPropItem& FwPropItem::SetFont(const LOGFONTA& font, int points)
{
    font_ = font;
    // The face name is forced to end within its buffer.
    font_.lfFaceName[LF_FACESIZE - 1] = '\0';
    points_ = points;
    // The value becomes the text formatted from the face and points, so the value and the font
    // stay matched.
    value_ = FwPropValue::Text(FwFormatFontValue(font_.lfFaceName, points_));
    Changed(false);
    return *this;
}

// A font value typed or set as text: the face and the size go into the logical font.
void FwPropItem::SetFontFromValue()
{
    std::string face;
    int points = 0;
    // Text that does not parse leaves the font unchanged, while the value keeps the text.
    if (!FwParseFontValue(value_.ToText(), &face, &points))
        return;
    sjis::CopyToBuffer(font_.lfFaceName, sizeof(font_.lfFaceName), face);
    points_ = points;
    HDC screen = GetDC(nullptr);
    // Points become a negative character height at the screen's dpi. For 12 points at 96 dpi, that
    // is -MulDiv(12, 96, 72) = -16.
    font_.lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
}

FwPropItem& FwPropItem::SetButtonImage(int image)
{
    buttonImage_ = image;
    Changed(false);
    return *this;
}

bool FwPropItem::HasButton() const
{
    // Button, font and file items show a button. Combo and colour items show the drop-down arrow
    // instead.
    return kind_ == FwPropKind::kButton || kind_ == FwPropKind::kFont || kind_ == FwPropKind::kFile;
}

FwPropItem& FwPropItem::SetData(INT_PTR data)
{
    // The host's data is not painted, so Changed is not called.
    data_ = data;
    return *this;
}
