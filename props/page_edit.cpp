// The shared part of the pages: the write-back's store and routing, and the
// small builders every page uses.
#include "props/page_edit.h"
#include <cstdlib>
#include <cstring>
#include "core/document_pools.h"
#include "core/plus_record.h"
#include "core/vocabulary.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/pages.h"
#include "props/properties_wnd.h"

// True only when the object pool exists and the index lies in 0..objectCount-1 and is also below
// kMaxObjects, so a header count larger than the pool's capacity still cannot index past it.
bool IsPageObject(const DocumentPools& doc, int index)
{
    return doc.objects && index >= 0 && index < doc.header.objectCount && index < kMaxObjects;
}

// When the index check fails, the function returns before `*row` is written, so the caller's row
// keeps whatever it held. Otherwise the row is looked up by the item's id, and the record is
// returned only when that row was found.
ObjectRecord* EditedRecord(PropertyEdit& edit, const AttributeRow** row)
{
    if (!IsPageObject(edit.doc, edit.objectIndex))
        return nullptr;
    *row = FindAttribute(static_cast<AttributeId>(edit.item.Id()));
    return *row ? &edit.doc.objects[edit.objectIndex] : nullptr;
}

// Keeps the record and row for Field and Clamped, which use both without checking them, so call
// those only after Start returned true; `id` is taken from the item only when the function reaches
// that step.
bool AttributeEdit::Start(PropertyEdit& edit)
{
    record = EditedRecord(edit, &row);
    id = edit.item.Id();
    return record != nullptr;
}

// The field is found through the row and id, and handed back as a reference so a handler can
// compare and store it in place.
int32_t& AttributeEdit::Field() const
{
    return *AttributeField(*row, *record, id);
}

// Holds the item's number to the range of the row found by Start.
int AttributeEdit::Clamped(PropertyEdit& edit) const
{
    return ClampToAttribute(*row, edit.Int());
}

// Routes by the id of the item's group. The object group holds connector items and shape parameter
// items together, so WriteArcItem gets the first try and WriteShapeParameter runs only when it
// returns false. The side and side-pattern groups share one handler.
bool WriteBackPageItem(PropertyEdit& edit)
{
    switch (edit.GroupId()) {
    case kGroupIdObject:
        return WriteArcItem(edit) || WriteShapeParameter(edit);
    case kGroupIdOutlinePattern:
        return WritePatternItem(edit);
    case kGroupIdArcEnd:
        return WriteArcEndItem(edit);
    case kGroupIdTable:
        return WriteTableItem(edit);
    case kGroupIdCell:
        return WriteCellItem(edit);
    case kGroupIdTextLayout:
        return WriteTextLayoutItem(edit);
    case kGroupIdFont:
        return WriteFontItem(edit);
    case kGroupIdTextRect:
        return WriteTextRectItem(edit);
    case kGroupIdSide:
    case kGroupIdSidePattern:
        return WriteSideItem(edit);
    default:
        return false;
    }
}

namespace page {

FwPropItem* AddNumber(FwPropItem& group, const std::string& label, int value, int min, int max,
                      const std::string& description, UINT id)
{
    return group.Add(FwPropItem::MakeNumber(id, label, value, min, max, description));
}

FwPropItem* AddList(FwPropItem& group, const std::string& label, const std::string& shown,
                    const std::vector<std::string>& options, const std::string& description, UINT id)
{
    return group.Add(FwPropItem::MakeCombo(id, label, shown, options, description));
}

// The "その他..." label and the automatic entry are set only when the group took the item; a null
// result is passed back unchanged.
FwPropItem* AddColour(FwPropItem& group, const std::string& label, COLORREF colour,
                      const std::string& automatic, const std::string& description, UINT id)
{
    FwPropItem* item = group.Add(FwPropItem::MakeColour(id, label, colour, description));
    if (item) {
        item->SetOtherLabel("その他...");
        item->SetAutomatic(automatic);
    }
    return item;
}

// The shown index is clamped, so an out-of-range style such as 45 shows the last name, index
// kLineStyleNamesCount-1. After the options are added, the value is set again and also stored as
// the item's original value.
FwPropItem* AddLineStyleList(FwPropItem& group, const std::string& label, int style,
                             HIMAGELIST images, const std::string& description, UINT id)
{
    const int shown = Clamp(style, 0, kLineStyleNamesCount - 1);
    FwPropItem* item = group.Add(MakeComboBoxExProp(label, LineStyleNames[shown], description, images, id));
    if (!item)
        return nullptr;
    for (int i = 0; i < kLineStyleNamesCount; ++i)
        item->AddOption(LineStyleNames[i], i);
    item->SetValue(FwPropValue::Text(LineStyleNames[shown]));
    item->SetOriginalValue(item->Value());
    return item;
}

// atoi skips leading whitespace and reads an optional sign and digits up to the first other
// character: "012 name" gives 12, "name" gives 0.
int LeadingNumber(const std::string& text)
{
    return std::atoi(text.c_str());
}

// Returns 0 when there is no plus pool. Otherwise the header's count is clamped to
// 0..kPlusPoolSlots-1, so a negative count gives 0 and the last slot is never counted.
int PlusObjectCount(const DocumentPools& doc)
{
    if (!doc.plusObjects)
        return 0;
    return Clamp(doc.header.plusObjectCount, 0, kPlusPoolSlots - 1);
}

// The length is bounded by kPlusNameBytes, so a name that fills its whole field without a
// terminator still yields at most that many bytes.
std::string PlusObjectName(const DocumentPools& doc, int n)
{
    if (n < 0 || n >= PlusObjectCount(doc))
        return std::string();
    const char* name = doc.plusObjects[n].name;
    return std::string(name, strnlen(name, kPlusNameBytes));
}

// Entry n stands for slot n, and only its printed number is shifted: with `first` 1 the first plus
// object reads "001 name".
std::vector<std::string> PlusObjectEntries(const DocumentPools& doc, int first)
{
    std::vector<std::string> out;
    const int count = PlusObjectCount(doc);
    for (int n = 0; n < count; ++n)
        out.push_back(sjis::Format("%03d %s", n + first, PlusObjectName(doc, n).c_str()));
    return out;
}

}  // namespace page
