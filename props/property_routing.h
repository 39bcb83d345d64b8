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
class DocumentPools;
struct FillStyle;
struct ObjectRecord;
struct TableRecord;

// The groups of the pane, by id: a group item carries its id, and the
// write-back finds the handlers of an edit by the id of its item's group.
// They lie above every item id, so that the grid's search by id never meets
// a group.
enum PropertyGroupId : UINT {
    kGroupIdNone = 0,
    kGroupIdView = 0x40001,
    kGroupIdObject,
    kGroupIdSide,
    kGroupIdSidePattern,
    kGroupIdOutlinePattern,    // a node's corner pattern, a connector's pattern
    kGroupIdTextLayout,
    kGroupIdFont,
    kGroupIdTextRect,
    kGroupIdArcEnd,
    kGroupIdDecoText,
    kGroupIdDecoTextFrame,
    kGroupIdTable,
    kGroupIdCell,
    kGroupIdSelection,
};

// What a write-back needs of the pane and the editing view.
class PageServices {
public:
    virtual ~PageServices() = default;
    // Called once, before the first field of an edit is written (the undo step).
    virtual void BeforeWrite() = 0;
    // ApplyToSelection with an AttributeId: the main selection's field to the
    // other selected objects of the current slide that have it.
    virtual void ApplyToSelection(int attributeId) = 0;
    // Connector ends attached to points pointCount .. oldCount - 1 of object
    // `index` go to its last remaining point.
    virtual void ReattachArcsAfterVertexChange(int index, int oldCount) = 0;
    // The gradient dialog on a fill: true on OK (the fill holds the new pattern
    // and colours), false on Cancel (the fill is as it was).
    virtual bool EditGradient(FillStyle& fill) = 0;
    // The texture dialog in a mode (3: the second fill) starting from a fill
    // kind: the texture kind chosen (above 100) on OK, 0 on Cancel.
    virtual int EditTexture(int mode, int kind) = 0;
    // The same with the dialog's rotate-with-text box shown, starting from
    // `rotate` and holding the box on OK. Without the box it stays as it was.
    virtual int EditTextureAndRotate(int mode, int kind, int& rotate)
    {
        (void)rotate;
        return EditTexture(mode, kind);
    }
};

// One committed edit of the pane: the document it writes, the item, the
// object or table it shows, what the pane and the view can do for it, and
// what it wrote.
struct PropertyEdit {
    PropertyEdit(DocumentPools& document, FwPropItem& edited, int index, PageServices& s)
        : doc(document), item(edited), services(s), objectIndex(index)
    {
    }

    DocumentPools& doc;
    FwPropItem& item;
    PageServices& services;
    // The pane and its grid the edit came from; null for a page's write-back
    // run on its own.
    CMyGridCtrl* grid = nullptr;
    CPropertiesWnd* pane = nullptr;
    FwPropValue before;        // the value the item had
    int paneType = 0;          // the page the pane shows
    int objectIndex = -1;      // shownIndex, less 10000 for a table
    int selectedSide = -1;     // the view's selected side (-1 none, 0..3)
    bool changed = false;      // some field was written: the common tail runs
    bool geometry = false;     // the outline is built again first
    bool keepPicture = false;  // a decorated text keeps its picture (a shadow edit)
    bool rebuildPage = false;  // the page's rows depend on the value: built again after the edit

    // The id of the item's group (kGroupIdNone outside a group).
    UINT GroupId() const;
    // Takes the undo snapshot of the edit, once.
    void BeginWrite();
    // The shown object when the index is still one of the document's
    // objects and of a kind the page shows; null otherwise (and outside the pane).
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

    // The field to the other selected objects that have it.
    void Apply(int attributeId);
    // Stores `value` into `field` when it differs: BeginWrite, write,
    // Apply(id) (0: no copy), `changed`, and `geometry` when asked. True when written.
    bool Store(int32_t& field, int value, int attributeId, bool outline = false);

private:
    bool wrote_ = false;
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
RECT GetContentsBounds(DocumentPools& doc);
