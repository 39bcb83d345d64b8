// The pages of the property pane built in the page_* files (node shape
// parameters, connector items, corner and connector patterns, connector ends,
// table and cells) and how they plug into the pane.
//
// A builder fills the grid from the records: the connector and shape
// parameter builders add their items to the group "オブジェクト" that the
// pane is building; the others add a group of their own to the grid.
//
// A write-back takes one item the user committed. The pane makes a
// PropertyEdit for it (the item, the object or table index it shows, its
// services); WriteBackPageItem finds the handler by the ids of the item's
// group and of the item. A handler reads and clamps the value, compares it
// with the stored field and only when it differs calls BeginWrite() (once per
// edit: the undo snapshot is taken there), stores it, copies it to the other
// selected objects through Apply(id) and sets `changed` (and `geometry` when
// the outline must be built again). The pane then runs its common tail
// (outline, attached ends, redraw, modified mark, thumbnail) when `changed`.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <cstdint>
#include <string>
#include <vector>
#include "fw/prop_item.h"
#include "props/property_routing.h"

class DocumentPools;
class FwPropertyGrid;
struct AttributeRow;

// The pictures the list items show (null: none).
struct PageImages {
    HIMAGELIST arcKinds = nullptr;    // connector kinds 1..23
    HIMAGELIST lineStyles = nullptr;  // the 40 line styles
    HIMAGELIST lineEnds = nullptr;    // the 4 connector end kinds
    HIMAGELIST lightDirections = nullptr;   // the 9 light directions
};

// Finds the handler of the item by its group's id and its own and runs it.
// False when no page of these files handles that item (the pane's own groups
// and items then take it).
bool WriteBackPageItem(PropertyEdit& edit);

namespace page {

// The write-back's clamps are those of the pane (ClampTo, WrapDegrees).
inline int Clamp(int v, int lo, int hi) { return ClampTo(v, lo, hi); }
// An integer item with spin buttons (`id`: its attribute's id).
FwPropItem* AddNumber(FwPropItem& group, const std::string& label, int value, int min, int max,
                      const std::string& description, UINT id = 0);
// A list-only item.
FwPropItem* AddList(FwPropItem& group, const std::string& label, const std::string& shown,
                    const std::vector<std::string>& options, const std::string& description, UINT id = 0);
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
std::vector<std::string> PlusObjectEntries(const DocumentPools& doc, int first);
// The name of plus object n ("" when there is none).
std::string PlusObjectName(const DocumentPools& doc, int n);
int PlusObjectCount(const DocumentPools& doc);

}  // namespace page

// ---- fill kind lists (page_fill.cpp) ----

namespace page {

// What a fill-kind list is made of: the attribute its edits copy to the
// selection, the texture dialog's mode, whether it may offer the plus
// object's own colours and whether its texture dialog shows (and returns)
// the rotate-with-text box.
struct FillKindList {
    int attributeId;
    int textureMode;
    bool ownColours = true;
    bool rotateBox = false;
};

// The text a fill-kind list shows for a fill kind, and its entries (the
// gradient and texture entries read "…変更" while the fill is one); a list
// without the own colours shows that kind as a texture.
std::string FillKindText(int fillKind, bool ownColours = true);
// The fill kind an entry stands for (the texture entries: kFillTextureFirst).
int FillKindOfText(const std::string& text, bool ownColours = true);
// The entries that open the gradient or texture dialog again.
extern const char kFillGradientAgainText[];
extern const char kFillTextureAgainText[];
std::vector<std::string> FillKindEntries(int fillKind, bool ownColours = true);
// The write-back of a fill-kind list: the gradient and texture dialogs, the
// stored kind and its copy to the selection. A cancelled dialog leaves the
// fill as it was and the item showing the kind again; what a dialog
// previewed into the fill is taken back before the undo snapshot; the
// gradient pattern is cleared only once another kind is stored.
void WriteFillKind(PropertyEdit& edit, FillStyle& fill, const FillKindList& list);

}  // namespace page

// Whether `index` names an object of the document.
bool IsPageObject(const DocumentPools& doc, int index);
// The record and the attribute row an item of a page writes: null when the
// page's object is gone or the item names no attribute of the table.
ObjectRecord* EditedRecord(PropertyEdit& edit, const AttributeRow** row);

// An item's write to one attribute of its page's object: the record, the
// attribute's row and the item's id.
struct AttributeEdit {
    ObjectRecord* record = nullptr;
    const AttributeRow* row = nullptr;
    int id = 0;

    // False when the page's object is gone or the item names no attribute.
    bool Start(PropertyEdit& edit);
    // The attribute's field in the record.
    int32_t& Field() const;
    // The item's number held to the attribute's range.
    int Clamped(PropertyEdit& edit) const;
};
