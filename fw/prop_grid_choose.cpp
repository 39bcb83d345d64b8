// The property grid's choosers: the colour palette and the colour, font
// and file dialogs its items open, and the buttons of the items.
#include "fw/prop_dialogs.h"
#include "fw/prop_editor.h"
#include "fw/prop_grid.h"

// The palette is anchored to the value rectangle mapped to screen coordinates. An open edit is
// committed first, and if that commit rebuilt the items nothing opens. popupItem_ holds the item
// until a palette callback clears it.
bool FwPropertyGrid::OpenColourPopup(FwPropItem* item)
{
    if (!item || !item->CanEdit() || item->Kind() != FwPropKind::kColour)
        return false;
    if (!EndEditFor(item))
        return false;
    EnsureVisible(item);
    RECT anchor = ValueRect(item);
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&anchor), 2);
    FwColourPopup::Options options;
    options.current = item->Value().AsColour();
    options.automaticLabel = item->AutomaticLabel();
    options.otherLabel = item->OtherLabel();
    options.font = GridFont();
    popupItem_ = item;
    if (!popup_.Open(hwnd_, anchor, options, this)) {
        popupItem_ = nullptr;
        return false;
    }
    return true;
}

void FwPropertyGrid::OnColourPicked(COLORREF colour)
{
    FwPropItem* item = popupItem_;
    popupItem_ = nullptr;
    // Holds is checked because the host may have rebuilt the grid while the palette was open.
    if (item && Holds(item))
        Commit(item, FwPropValue::Colour(colour), -1);
}

void FwPropertyGrid::OnColourOther()
{
    FwPropItem* item = popupItem_;
    popupItem_ = nullptr;
    if (!item || !Holds(item))
        return;
    COLORREF colour = item->Value().AsColour();
    // Holds is checked again after the modal colour dialog, since items can be rebuilt while it
    // runs.
    if (Dialogs().PickColour(hwnd_, &colour) && Holds(item))
        Commit(item, FwPropValue::Colour(colour), -1);
}

void FwPropertyGrid::OnColourCancelled()
{
    popupItem_ = nullptr;
}

bool FwPropertyGrid::OpenDialog(FwPropItem* item)
{
    if (!item->CanEdit())
        return false;
    if (item->Kind() == FwPropKind::kFont) {
        LOGFONTA font = item->Font();
        int points = item->FontPoints();
        // A cancelled dialog still returns true because the button was handled. The font is stored
        // through SetFont, so no conversion in Commit applies.
        if (!Dialogs().PickFont(hwnd_, &font, &points) || !Holds(item))
            return true;
        FwPropValue before = item->Value();
        item->SetFont(font, points);
        Notify(item, before);
        return true;
    }
    if (item->Kind() == FwPropKind::kFile) {
        std::string path = item->Value().ToText();
        if (Dialogs().PickFile(hwnd_, item->Filter(), &path) && Holds(item))
            Commit(item, FwPropValue::Text(path), -1);
        return true;
    }
    return false;
}

bool FwPropertyGrid::PressButton()
{
    FwPropItem* item = selected_;
    if (!item || !item->IsEnabled())
        return false;
    switch (item->Kind()) {
    case FwPropKind::kButton:
        if (host_)
            host_->OnPropertyButton(*this, *item);
        return true;
    case FwPropKind::kFont:
    case FwPropKind::kFile:
        // Dialog kinds commit an open edit here. Colours and combos do the same inside
        // OpenColourPopup and BeginEdit.
        if (!EndEditFor(item))
            return false;
        return OpenDialog(item);
    case FwPropKind::kColour:
        return OpenColourPopup(item);
    case FwPropKind::kCombo:
        return BeginEdit(true);
    default:
        return false;
    }
}

