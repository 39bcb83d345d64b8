// The write-back of the property pane: what a group's handler gets for one
// committed edit, and the helpers every handler uses to read the value,
// check the object, take the undo snapshot and copy the change to the other
// selected objects.
//
// A handler of a group (table in props/property_pages.cpp) is called with the
// edit; it returns false when the item (by its id) is not one of its own (the next
// handler of the group is tried), true when it handled the item, whether or
// not anything changed. The rules:
// - compare the new value with the stored one; write only when it differs;
// - call BeginWrite() just before the first write (it takes the edit's one
//   undo snapshot) - an edit that writes nothing, or a cancelled dialog,
//   takes no snapshot;
// - after writing, Apply(attributeId) copies the field to the other selected
//   objects that have it, and `changed` (and `geometry` when the outline must
//   be built again) lets the common tail redraw;
// - write through Object() / Table(): they check the shown index against the
//   document (count and kind) and are null when the pane is out of date.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include "fw/prop_item.h"
#include "fw/prop_value.h"

class CMyGridCtrl;
class CPropertiesWnd;
struct ObjectRecord;
struct TableRecord;

struct PropertyEdit {
    CMyGridCtrl& grid;
    CPropertiesWnd& pane;
    FwPropItem& item;
    FwPropValue before;        // the value the item had
    int paneType = 0;          // the page the pane shows
    std::string groupLabel;
    std::string itemLabel;
    int objectIndex = -1;      // shownIndex, less 10000 for a table
    int selectedSide = -1;     // the view's selected side (-1 none, 0..3)
    bool changed = false;      // some field was written: the common tail runs
    bool geometry = false;     // the outline is built again first
    bool snapshotTaken = false;
    bool keepPicture = false;  // a decorated text keeps its picture (a shadow edit)

    PropertyEdit(CMyGridCtrl& g, CPropertiesWnd& p, FwPropItem& i) : grid(g), pane(p), item(i) {}

    // Takes the undo snapshot of the edit, once.
    void BeginWrite();
    // The shown object when the index is still one of the document's
    // objects and of a kind the page shows; null otherwise.
    ObjectRecord* Object() const;
    // The shown table (table page), null when out of range.
    TableRecord* Table() const;

    // The new value.
    int Int() const;             // flags: -1 on, 0 off
    COLORREF Colour() const;     // automatic entry: -1
    std::string Text() const;    // as multibyte text (Shift-JIS)
    // The option chosen in a list item (its index), -1 none.
    int Chosen(const FwPropItem* list) const;
    // The item shows its old value again (a cancelled dialog).
    void Revert();

    // ApplyToSelection(view, id).
    void Apply(int attributeId);
    // Stores `value` into `field` when it differs: BeginWrite, write,
    // Apply(id) (0: no copy), `changed`, and `geometry` when asked. True when written.
    bool Store(int32_t& field, int value, int attributeId, bool outline = false);
};

// A group's write-back: false when the item is not this handler's.
typedef bool (*PropertyGroupHandler)(PropertyEdit& edit);

// Integer clamps of the write-back.
int ClampTo(int value, int lo, int hi);
// Degrees wrap at the ends: below 0 gives 359, above 359 gives 0.
int WrapDegrees(int value);

// The option chosen in a list item (its index), or else the option equal
// to its value; -1 none.
int ChosenOptionIndex(const FwPropItem& item);

// The union of the zoomed rectangles of every object and table of the document.
RECT GetContentsBounds();
