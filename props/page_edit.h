// The pages of the property pane built in the page_* files (node shape
// parameters, connector items, corner and connector patterns, connector ends,
// table and cells) and how they plug into the pane.
//
// A builder fills the grid from the records: the connector and shape
// parameter builders add their items to the group "オブジェクト" that the
// pane is building; the others add a group of their own to the grid.
//
// A write-back takes one item the user committed. The pane makes a PageEdit
// for it (the item, the object or table index it shows, its services) and
// calls WriteBackPageItem, which finds the handler by the item's group and
// label. A handler reads and clamps the value, compares it with the stored
// field and only when it differs calls Write() (once per edit: the undo
// snapshot is taken there), stores it, copies it to the other selected
// objects through Apply(id) and sets `changed` (and `geometry` when the
// outline must be built again). The pane then runs its common tail
// (outline, attached ends, redraw, modified mark, thumbnail) when `changed`.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <cstdint>
#include <string>
#include <vector>
#include "fw/prop_item.h"
#include "props/property_routing.h"

class FwPropertyGrid;
struct AttributeRow;
struct FillStyle;
struct ObjectRecord;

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
};

// The pictures the list items show (null: none).
struct PageImages {
    HIMAGELIST arcKinds = nullptr;    // connector kinds 1..23
    HIMAGELIST lineStyles = nullptr;  // the 40 line styles
    HIMAGELIST lineEnds = nullptr;    // the 4 connector end kinds
    HIMAGELIST lightDirections = nullptr;   // the 9 light directions
};

struct PageEdit {
    PageEdit(FwPropItem& edited, int index, PageServices& s) : item(edited), objectIndex(index), services(s) {}
    FwPropItem& item;
    // The object the page shows; for the table groups the table index.
    int objectIndex;
    PageServices& services;
    // The editing view's selected side (-1 none, 0..3), for the side pages.
    int selectedSide = -1;
    bool changed = false;
    bool geometry = false;

    const std::string& Label() const { return item.Label(); }
    std::string Group() const { return item.GroupLabel(); }
    int Int() const { return item.Value().AsInt(0); }
    COLORREF Colour() const { return item.Value().AsColour(kFwNoColour); }
    std::string Text() const { return item.Value().ToText(); }
    // Before the first write of the edit.
    void Write()
    {
        if (!wrote_) {
            wrote_ = true;
            services.BeforeWrite();
        }
    }
    // Stores v in the field when it differs, copies it with the id (0: not
    // copied) and marks the edit changed; false when it was equal.
    bool Store(int32_t& field, int v, int attributeId);

private:
    bool wrote_ = false;
};

// Finds the handler of the item by its group and label and runs it. False
// when no page of these files handles that label (the pane's own groups and
// items then take it).
bool WriteBackPageItem(PageEdit& edit);

namespace page {

// The write-back's clamps are those of the pane (ClampTo, WrapDegrees).
inline int Clamp(int v, int lo, int hi) { return ClampTo(v, lo, hi); }
// An integer item with spin buttons (`id`: its attribute's id).
FwPropItem* AddNumber(FwPropItem& group, const std::string& label, int value, int min, int max,
                      const std::string& description, UINT id = 0);
// A list-only item.
FwPropItem* AddList(FwPropItem& group, const std::string& label, const std::string& shown,
                    const std::vector<std::string>& options, const std::string& description);
// A colour item with "その他..." and, when `automatic` is not empty, that
// automatic entry (value -1).
FwPropItem* AddColour(FwPropItem& group, const std::string& label, COLORREF colour,
                      const std::string& automatic, const std::string& description, UINT id = 0);
// The 40 line styles as a picture list showing `style` clamped to 0..39.
FwPropItem* AddLineStyleList(FwPropItem& group, const std::string& label, int style,
                             HIMAGELIST images, const std::string& description, UINT id = 0);
// The leading decimal number of a text ("012 name" -> 12); 0 when none.
int LeadingNumber(const std::string& text);
// The plus objects of the document as list entries "%03d %s", numbered from `first`.
std::vector<std::string> PlusObjectEntries(int first);
// The name of plus object n ("" when there is none).
std::string PlusObjectName(int n);
int PlusObjectCount();

}  // namespace page

// ---- fill kind lists (page_fill.cpp) ----

namespace page {

// The text a fill-kind list shows for a fill kind, and its entries (the
// gradient and texture entries read "…変更" while the fill is one).
std::string FillKindText(int fillKind);
// The fill kind an entry stands for (the texture entries: kFillTextureFirst).
int FillKindOfText(const std::string& text);
// The entries that open the gradient or texture dialog again.
extern const char kFillGradientAgainText[];
extern const char kFillTextureAgainText[];
std::vector<std::string> FillKindEntries(int fillKind);
// A fill-kind list item for the fill.
FwPropItem* AddFillKindList(FwPropItem& group, const std::string& label, const FillStyle& fill,
                            const std::string& description);
// The write-back of a fill-kind list: the gradient and texture dialogs
// (textureMode: the texture dialog's mode for this fill), the stored kind and
// its copy with attributeId. A cancelled dialog leaves the fill as it was
// and the item showing the kind again; the gradient pattern is cleared only
// once another kind is stored.
void WriteFillKind(PageEdit& edit, FillStyle& fill, int textureMode, int attributeId);

}  // namespace page

// Whether `index` names an object of the document.
bool IsPageObject(int index);
// The record and the attribute row an item of a page writes: null when the
// page's object is gone or the item names no attribute of the table.
ObjectRecord* EditedRecord(PageEdit& edit, const AttributeRow** row);
