// The group "アーク終端": the end shape of the connector end whose handle is
// picked up (selectedHandle 0 the start, 9 the end), with what that end is
// attached to.
#include "core/document_pools.h"
#include "core/object_record.h"
#include "core/vocabulary.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/pages.h"
#include "props/properties_wnd.h"
#include "render/arcsub.h"
#include "render/object_geometry.h"

namespace {

bool IsConnector(const DocumentPools& doc, int index)
{
    // This is the same test as on the connector page: IsPageObject first, then the kind.
    return IsPageObject(doc, index) && doc.objects[index].kind == kObjectKindConnector;
}

// "Node 5(3)", "Arc 7(0)" or "なし".
std::string AttachedText(const DocumentPools& doc, int objectNumber, int point)
{
    // objectNumber is an object number, not an index. Both kNoObject and a number
    // FindObjectByNumber cannot find show "なし".
    const int at = objectNumber == kNoObject ? -1 : FindObjectByNumber(doc, objectNumber);
    if (at < 0)
        return "なし";
    // Any attached object that is not a node is labelled as an arc.
    const char* kind = doc.objects[at].kind == kObjectKindNode ? "Node " : "Arc ";
    return kind + sjis::Format("%d(%d)", objectNumber, point);
}

}  // namespace

std::unique_ptr<FwPropItem> BuildArcEndGroup(const DocumentPools& doc, int objectIndex, const PageImages& images)
{
    const int handle = doc.header.selectedHandle;
    // The group exists only while a connector's start or end handle is held; otherwise the result
    // is nullptr and no group is added.
    if ((handle != kArcStartHandle && handle != kArcEndHandle) || !IsConnector(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    const bool start = handle == kArcStartHandle;
    // The held handle picks which end's style the items show, and the attachment text below
    // follows the same choice.
    const ArcEndStyle& s = start ? r.startEnd : r.endEnd;
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup("アーク終端", kGroupIdArcEnd);
    FwPropItem& g = *owned;
    // Both text items carry id 0 and are read-only; they only report which end this is and what it
    // is attached to.
    g.Add(FwPropItem::MakeText(0, "発側・着側の別", start ? "発側" : "着側",
                               "アーク作成時のドラッグ＆ドロップ方向を表示しています。\nドラッグした方が発側になります。"))
        ->SetReadOnly(true);
    g.Add(FwPropItem::MakeText(0, "結合先",
                               start ? AttachedText(doc, r.fromObject, r.fromPoint)
                                     : AttachedText(doc, r.toObject, r.toPoint),
                               ""))
        ->SetReadOnly(true);
    FwPropItem* kind = g.Add(MakeComboBoxExProp(
        "終端種別", "", "終端種別を指定します。\n次のうちのどれかです。 : なし, 矢印, 円形, 四角形", images.lineEnds,
        kAttrEndKind));
    // Unlike the connector kinds, option i here is end kind i, with no offset.
    for (int i = 0; i < kLineEndNamesCount; ++i)
        kind->AddOption(LineEndNames[i], i);
    // A stored kind outside the table shows as the nearest name; for example, -1 shows as the
    // first.
    kind->SetValue(FwPropValue::Text(LineEndNames[page::Clamp(s.endKind, 0, kLineEndNamesCount - 1)]));
    kind->SetOriginalValue(kind->Value());
    const std::string sizes = sjis::Format("(%d～%dピクセル)", 1, 100);
    // Sizes outside 1..100 are shown clamped, and the stored value is not changed here.
    page::AddNumber(g, "長さ・縦サイズ", page::Clamp(s.endLength, 1, 100), 1, 100,
                    "終端の長さまたは縦サイズを指定します。\n" + sizes, kAttrEndLength);
    page::AddNumber(g, "幅・横サイズ", page::Clamp(s.endSize, 1, 100), 1, 100,
                    "終端の幅または横サイズを指定します。\n" + sizes, kAttrEndSize);
    page::AddColour(g, "内面色", static_cast<COLORREF>(s.endFillColour), "内面色なし", "終端の内面色を指定します。",
                    kAttrEndFillColour);
    page::AddColour(g, "枠線色", static_cast<COLORREF>(s.endLineColour), "枠線色なし", "終端の枠線色を指定します。",
                    kAttrEndLineColour);
    page::AddNumber(g, "枠線太さ", page::Clamp(s.endLineWidth, 1, 20), 0, 20,
                    "終端の枠線の太さを指定します。\n(1～20ピクセル)", kAttrEndLineWidth);
    page::AddLineStyleList(g, "枠線種別", s.endLineStyle, images.lineStyles, "終端の枠線の種別を指定します。",
                           kAttrEndLineStyle);
    return owned;
}

bool WriteArcEndItem(PropertyEdit& e)
{
    if (!IsConnector(e.doc, e.objectIndex))
        return false;
    const int id = static_cast<int>(e.item.Id());
    const AttributeRow* row = FindAttribute(id);
    // Only items whose row copies an end field are taken; any other item gets false.
    if (!row || row->copy != kCopyEndField)
        return false;
    int v = 0;
    switch (id) {
    case kAttrEndKind:
        // A text that names no end kind counts as none.
        for (int i = 0; i < kLineEndNamesCount; ++i)
            if (e.Text() == LineEndNames[i])
                v = i;
        break;
    case kAttrEndLineStyle:
        // With no chosen option, -1 clamps to style 0.
        v = page::Clamp(ChosenOptionIndex(e.item), 0, kLineStyleNamesCount - 1);
        break;
    case kAttrEndFillColour:
    case kAttrEndLineColour:
        v = static_cast<int>(e.Colour());
        break;
    default:
        // Lengths, sizes and the line width are clamped to their row's range.
        v = ClampToAttribute(*row, e.Int());
        break;
    }
    ObjectRecord& r = e.doc.objects[e.objectIndex];
    // The held end, or both ends when no end handle is held.
    const int handle = e.doc.header.selectedHandle;
    // With the start handle held only the start is written, with the end handle only the end, and
    // with any other handle both ends.
    const bool toStart = handle != kArcEndHandle;
    const bool toEnd = handle != kArcStartHandle;
    // When every targeted end already holds v, the function returns true before BeginWrite, so
    // nothing is written.
    if ((!toStart || row->endField(r.startEnd) == v) && (!toEnd || row->endField(r.endEnd) == v))
        return true;
    e.BeginWrite();
    if (toStart)
        row->endField(r.startEnd) = v;
    if (toEnd)
        row->endField(r.endEnd) = v;
    // ApplyToSelection gets the attribute id itself.
    e.services.ApplyToSelection(id);
    e.changed = true;
    return true;
}
