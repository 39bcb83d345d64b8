// The node items of group "オブジェクト": node type, vertices, size, the
// cut-out drawing, the fill, the rate item, shading and the drop shadow, and
// their write-back into the node's record.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/picture_helpers.h"
#include "core/vocabulary.h"
#include "render/nodesub.h"
#include "props/attribute_table.h"
#include "props/page_edit.h"
#include "props/pages.h"
#include "props/property_pages.h"
#include "props/selection_apply.h"

namespace {

// Slot of the record's params that holds the rate item's value; the dent item built in
// page_shape_params.cpp writes the same slot 0.
const int kRateParam = 0;
// The texture dialog's mode for a node's fill.
const int kFillTextureMode = 1;
// Slot of the record's params that holds a star's irregularity: 0 for none and 1 to 10 otherwise,
// matching the combo built in AddNodeProperties.
const int kIrregularParam = 9;


// Formats up to two ints into a 96-byte buffer, and snprintf truncates longer text. Callers whose
// format has one conversion pass a dummy second argument, as in Format("不規則%d", i, 0).
std::string Format(const char* format, int a, int b)
{
    char buf[96];
    std::snprintf(buf, sizeof(buf), format, a, b);
    return buf;
}

// The label of an attribute's item.
std::string Label(AttributeId id)
{
    // Yields an empty label when the id has no row or its row has no label, so an item can still
    // be built for any id.
    const AttributeRow* row = FindAttribute(id);
    return row && row->label ? row->label : "";
}

// A number item of attribute `id` showing lo..hi.
std::unique_ptr<FwPropItem> Number(AttributeId id, const std::string& label, int value, int lo, int hi,
                                   const std::string& line, const std::string& range)
{
    // The item's description is the explanatory line followed directly by its range text, so each
    // line ends in a newline before the range.
    return FwPropItem::MakeNumber(id, label, value, lo, hi, line + range);
}
// A number item of attribute `id` with the row's label and range.
std::unique_ptr<FwPropItem> Number(AttributeId id, int value, const std::string& line, const char* rangeFormat)
{
    // Requires `id` to have a row in the attribute table, because the row is dereferenced to fill
    // in the bounds and the range text, for example "(%d～%d)" with lo and hi.
    const AttributeRow* row = FindAttribute(id);
    return Number(id, Label(id), value, row->lo, row->hi, line, Format(rangeFormat, row->lo, row->hi));
}

// The word of the rate item of a node type, null when it has none.
const char* RateWord(int n)
{
    // Types 6, 24 and 30 each get their own word. The other listed types share one word. Any type
    // not listed gets null, and AddNodeProperties then adds no rate item.
    switch (n) {
    case 6: return "めくれ";
    case 24: return "ズレ";
    case 30: return "くびれ";
    case 2: case 3: case 9: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 28: case 29:
        return "丸み";
    default:
        return nullptr;
    }
}

bool HasShadingItems(int n)
{
    // Node types that get the shading check and the edge colour item. Any other type returns false
    // and gets neither.
    static const int kTypes[] = {6, 19, 20, 21, 23, 25, 26, 32, 33};
    for (int t : kTypes)
        if (t == n)
            return true;
    return false;
}

void AddShadowItems(FwPropItem* group, const ObjectRecord& r)
{
    // The shadow colour's automatic entry is labelled as giving no shadow. The two offsets that
    // follow use a fixed 0 to 50 range rather than the row's range.
    group->Add(FwPropItem::MakeColour(kAttrShadowColour, Label(kAttrShadowColour), static_cast<COLORREF>(r.shadowColour),
                                      "オブジェクトの影の色を指定します。"))
        ->SetAutomatic("影を付けない")
        .SetOtherLabel("その他...");
    // The offsets are offered from 0; an edit keeps what the row allows.
    group->Add(Number(kAttrShadowX, Label(kAttrShadowX), r.shadowX, 0, 50, "オブジェクトの影の水平方向のズレを指定します。\n",
                      Format("(%d～%dピクセル)", 0, 50)));
    group->Add(Number(kAttrShadowY, Label(kAttrShadowY), r.shadowY, 0, 50, "オブジェクトの影の垂直方向のズレを指定します。\n",
                      Format("(%d～%dピクセル)", 0, 50)));
    // Size and blur show the stored value clamped into the row's range, so an out-of-range record
    // still displays a value inside lo..hi. The blur is read from a params slot, not from a named
    // field.
    group->Add(Number(kAttrShadowSize, ClampToAttribute(*FindAttribute(kAttrShadowSize), r.shadowSize),
                      "影の大きさを指定します。\n", "(%d～%d%%)"));
    group->Add(Number(kAttrShadowBlur, ClampToAttribute(*FindAttribute(kAttrShadowBlur), r.params[kParamShadowBlur]),
                      "影のぼかし範囲を指定します。\n", "(%d～%d)"));
}

}  // namespace

// Returns 0 and adds nothing when the document has no objects, the index is out of range or the
// group is null. Otherwise it returns 1. Items come in a fixed order: type, type-specific counts,
// size, then picture size or cut-out, fill, rate, shape items and shading, with the shadow items
// last.
int CPropertiesWnd::AddNodeProperties(int objectIndex, FwPropItem* group)
{
    const DocumentPools& d = doc_;
    if (!d.objects || objectIndex < 0 || objectIndex >= d.header.objectCount || !group)
        return 0;
    const ObjectRecord& r = d.objects[objectIndex];
    const int n = r.nodeType;
    // Cleared first so HandleNodeItems sees no node-type combo unless the built-in branch below
    // creates one.
    nodeTypeItem = nullptr;
    if (n == kNodeTypePicture) {
        group->Add(FwPropItem::MakeText(0, Label(kAttrNodeType), "イメージ", "ノード種別がイメージであることを表示しています。"))
            ->SetReadOnly(true);
    } else if (n >= kNodeTypePlusBase) {
        // The plus object's index is its offset from kNodeTypePlusBase. It must lie within both
        // the document's count and kMaxPlusObjects, or nothing at all is added.
        const int k = n - kNodeTypePlusBase;
        if (!d.plusObjects || k < 0 || k >= d.header.plusObjectCount || k >= kMaxPlusObjects)
            return 0;
        group->Add(FwPropItem::MakeCombo(kAttrPlusObject, Label(kAttrPlusObject), page::PlusObjectName(d, k),
                                         page::PlusObjectEntries(d, 1), "プラスオブジェクトを指定します。"));
    } else {
        // Types below 2 display as type 2. Each option's data is the type minus 2, so type 7 shows
        // NodeTypeNames[6] with data 5, and HandleNodeItems adds the 2 back.
        const int shown = ClampTo(n, 2, kNodeTypeCount);
        nodeTypeItem = group->Add(
            MakeComboBoxExProp(Label(kAttrNodeType), NodeTypeNames[shown - 1], "ノード種別を指定します。",
                               nodeTypeImages, kAttrNodeType));
        for (int t = 2; t <= kNodeTypeCount; ++t)
            nodeTypeItem->AddOption(NodeTypeNames[t - 1], t - 2);
    }
    if (n == kNodeTypePolygon || n == kNodeTypeStar)
        group->Add(Number(kAttrVertexCount, r.params[kParamVertexCount], "オブジェクトの頂点数を指定します。\n",
                          "(%d～%d)"));
    if (n == kNodeTypeStar) {
        group->Add(Number(kAttrStarRatio, r.params[kParamRatio],
                          "中心-頂点を100としたときの中心-谷の比率を指定します。\n", "(%d～%d)"));
        // For values 1 to 10 the shown text equals one of the options; other nonzero values still
        // show their own number.
        const int irregular = r.params[kIrregularParam];
        FwPropItem* shape = group->Add(FwPropItem::MakeCombo(
            kAttrStarIrregular, Label(kAttrStarIrregular), irregular == 0 ? "不規則なし" : Format("不規則%d", irregular, 0), {},
            "形状を不規則にするかどうかを指定します。"));
        shape->AddOption("不規則なし");
        for (int i = 1; i <= 10; ++i)
            shape->AddOption(Format("不規則%d", i, 0));
    }
    // Records keep half sizes, so the item shows twice the half value. For example, halfWidth 40
    // shows 80, and the slide's width is the upper bound.
    group->Add(Number(kAttrWidth, Label(kAttrWidth), 2 * r.halfWidth, 5, d.header.slideWidth, "オブジェクトの幅を指定します。\n",
                      Format("(%d～%dピクセル)", 5, d.header.slideWidth)));
    group->Add(Number(kAttrHeight, Label(kAttrHeight), 2 * r.halfHeight, 5, d.header.slideHeight, "オブジェクトの高さを指定します。\n",
                      Format("(%d～%dピクセル)", 5, d.header.slideHeight)));
    // A picture node gets its size, read from the picture (0 × 0 when there is none), and then the
    // shadow items. It returns before the cut-out, fill, rate and shading items.
    if (n == kNodeTypePicture) {
        int w = 0, h = 0;
        IPicture* picture = r.picture;
        if (picture)
            GetPictureSize(picture, EditingViewWindow(), &w, &h);
        group->Add(FwPropItem::MakeText(0, "イメージサイズ", Format("%d × %d", w, h),
                                        "メモリ内でのイメージサイズを表示しています。"))
            ->SetReadOnly(true);
        AddShadowItems(group, r);
        return 1;
    }
    group->Add(FwPropItem::MakeCheck(kAttrCutOut, Label(kAttrCutOut), r.cutOut != 0, "くり抜き描画をするかどうかを指定します。"));
    group->Add(FwPropItem::MakeCheck(kAttrCutOutOutline, Label(kAttrCutOutOutline), r.cutOutOutline != 0,
                                     "くり抜き描画時、外枠に線を描画するかどうかを指定します。"));
    group->Add(Number(kAttrCutOutMarginH, ClampToAttribute(*FindAttribute(kAttrCutOutMarginH), r.cutOutMarginH),
                      "くり抜き描画時、外接矩形の外周線との水平余白を指定します。\n", "(%d～%d)"));
    group->Add(Number(kAttrCutOutMarginV, ClampToAttribute(*FindAttribute(kAttrCutOutMarginV), r.cutOutMarginV),
                      "くり抜き描画時、外接矩形の外周線との垂直余白を指定します。\n", "(%d～%d)"));
    const int fillKind = r.fill.fillKind;
    std::vector<std::string> fillKinds = page::FillKindEntries(fillKind);
    // Built-in node types lose the own-colours fill entry, which only plus-object nodes keep. The
    // erase relies on FillKindEntries containing that entry.
    if (n < kNodeTypePlusBase)
        fillKinds.erase(std::find(fillKinds.begin(), fillKinds.end(), page::FillKindText(kFillOwnColours)));
    group->Add(FwPropItem::MakeCombo(kAttrFillKind, Label(kAttrFillKind), page::FillKindText(fillKind), fillKinds,
                                     "オブジェクトの内側の塗りつぶし種別を指定します。"));
    group->Add(FwPropItem::MakeColour(kAttrFillColour, Label(kAttrFillColour), static_cast<COLORREF>(r.fill.fillColour), "オブジェクトの内面色を指定します。"))
        ->SetOtherLabel("その他...");
    // The label is the word followed by 率, the range text reads "(0[wordなし]～99[word極大])", and the
    // value is taken from params slot 0.
    if (const char* word = RateWord(n)) {
        char range[96];
        std::snprintf(range, sizeof(range), "(0[%sなし]～%d[%s極大])", word, 99, word);
        group->Add(Number(kAttrRate, std::string(word) + "率", r.params[kRateParam], 0, 99,
                          std::string(word) + "率を指定します。\n", range));
    }
    // Optional member-function hook that adds the per-type shape parameter items. When it is null
    // those items are left out.
    if (kNodeShapeItemsBuilder)
        (this->*kNodeShapeItemsBuilder)(objectIndex, group);
    if (HasShadingItems(n)) {
        group->Add(FwPropItem::MakeCheck(kAttrShading, Label(kAttrShading), r.params[kParamShading] != 0,
                                         "オブジェクトに陰影を付けるかどうかを指定します。"));
        group->Add(FwPropItem::MakeColour(kAttrEdgeColour, Label(kAttrEdgeColour), static_cast<COLORREF>(r.edgeColour),
                                          "オブジェクトの陰影部分の色を指定します。"))
            ->SetAutomatic("自動")
            .SetOtherLabel("その他...");
    }
    // Every non-picture node ends with the shadow items, just as the picture branch does.
    AddShadowItems(group, r);
    return 1;
}

namespace {

// A new node type (or plus object): the type's defaults, copied to the other
// selected nodes, connectors of lost points attached again.
void ChangeNodeType(PropertyEdit& edit, ObjectRecord& r, int type, int attribute)
{
    edit.BeginWrite();
    r.nodeType = type;
    // Captured before SetTypeDefaults so that a drop in the point count can be detected
    // afterwards.
    const int oldCount = r.pointCount;
    CNodeSub::SetTypeDefaults(edit.doc, 0, edit.objectIndex, 0, 0);
    edit.Apply(attribute);
    edit.changed = true;
    edit.geometry = true;
    // Only a type with fewer points than before rebuilds the outline and reattaches connectors,
    // and the old count is passed to the reattach.
    if (r.pointCount < oldCount) {
        NodeEngine().BuildOutline(edit.doc, edit.objectIndex, 0);
        ReattachArcsAfterVertexChange(edit.doc, edit.objectIndex, oldCount);
    }
}

}  // namespace

// Returns false for items outside a node pane, for ids without a row and for ids not listed, so
// another handler can take them. True means the item belongs here, even when nothing was written,
// for example when there is no record.
bool HandleNodeItems(PropertyEdit& edit)
{
    if (edit.paneType != kPaneNode)
        return false;
    const int id = static_cast<int>(edit.item.Id());
    const AttributeRow* row = FindAttribute(id);
    if (!row)
        return false;
    ObjectRecord* r = edit.Object();
    const DocumentHeader& h = edit.doc.header;
    switch (id) {
    case kAttrNodeType: {
        const int chosen = edit.Chosen(edit.pane ? edit.pane->nodeTypeItem : nullptr);
        // A picture node's type is never changed from this combo. Choosing the current type again
        // writes nothing because 2 + chosen equals nodeType.
        if (r && chosen >= 0 && r->nodeType != kNodeTypePicture && 2 + chosen != r->nodeType)
            ChangeNodeType(edit, *r, 2 + chosen, kAttrNodeType);
        return true;
    }
    case kAttrPlusObject: {
        // Plus-object entries begin with a three-digit 1-based number. For example, "003 …" gives
        // k = 3, type kNodeTypePlusBase + 2 and plus index 2. Text without a leading number gives
        // 0, which is rejected.
        const int k = std::atoi(edit.Text().substr(0, 3).c_str());
        if (r && k >= 1 && k <= h.plusObjectCount && k - 1 != r->nodeType - kNodeTypePlusBase)
            ChangeNodeType(edit, *r, kNodeTypePlusBase - 1 + k, kAttrPlusObject);
        return true;
    }
    case kAttrVertexCount:
        if (r && (r->nodeType == kNodeTypePolygon || r->nodeType == kNodeTypeStar)) {
            // The vertex count is clamped to the row. A star stores two points per vertex, so 5
            // vertices give 10 points. The point count is rewritten only when Store reports a
            // change.
            const int v = ClampToAttribute(*row, edit.Int());
            const int oldCount = r->pointCount;
            if (edit.Store(r->params[kParamVertexCount], v, id, true)) {
                r->pointCount = r->nodeType == kNodeTypeStar ? 2 * v : v;
                if (r->pointCount < oldCount) {
                    NodeEngine().BuildOutline(edit.doc, edit.objectIndex, 0);
                    ReattachArcsAfterVertexChange(edit.doc, edit.objectIndex, oldCount);
                }
            }
        }
        return true;
    // The value is read from the last character of the option text. "不規則3" gives 3 and "不規則10"
    // ends in '0', which maps to 10. The none entry or empty text gives 0.
    case kAttrStarIrregular: {
        const std::string text = edit.Text();
        int v = 0;
        if (text != "不規則なし" && !text.empty()) {
            v = text.back() - '0';
            if (v == 0)
                v = 10;
            v = ClampToAttribute(*row, v);
        }
        if (r)
            edit.Store(*AttributeField(*row, *r, id), v, id, true);
        return true;
    }
    case kAttrWidth:
    case kAttrHeight: {
        const bool width = id == kAttrWidth;
        // The size is clamped to between 5 and the slide size (never below 5) and then halved with
        // integer division. For example, 81 stores 40, so an odd size shows one pixel less
        // afterwards.
        const int v = ClampTo(edit.Int(), 5, std::max(5, width ? h.slideWidth : h.slideHeight)) / 2;
        if (r)
            edit.Store(*AttributeField(*row, *r, id), v, id, true);
        return true;
    }
    case kAttrFillKind:
        if (r)
            page::WriteFillKind(edit, r->fill, {id, kFillTextureMode});
        return true;
    case kAttrFillColour: {
        const int32_t c = static_cast<int32_t>(edit.Colour());
        // Picking a colour that differs from the stored one also forces the fill to solid. An
        // unchanged colour writes nothing.
        if (r && c != r->fill.fillColour) {
            edit.BeginWrite();
            r->fill.fillColour = c;
            if (r->fill.fillKind != kFillSolid)
                r->fill.fillKind = kFillSolid;
            edit.Apply(id);
            edit.changed = true;
        }
        return true;
    }
    case kAttrShading:
        // Any nonzero entry is stored as 1.
        if (r)
            edit.Store(*AttributeField(*row, *r, id), edit.Int() ? 1 : 0, id);
        return true;
    case kAttrCutOut:
    case kAttrCutOutOutline:
        if (r)
            edit.Store(*AttributeField(*row, *r, id), edit.Int(), id);
        return true;
    case kAttrShadowColour:
    case kAttrEdgeColour:
        if (r)
            edit.Store(*AttributeField(*row, *r, id), static_cast<int32_t>(edit.Colour()), id);
        return true;
    case kAttrStarRatio:
    case kAttrCutOutMarginH:
    case kAttrCutOutMarginV:
    case kAttrRate:
    case kAttrShadowX:
    case kAttrShadowY:
    case kAttrShadowSize:
    case kAttrShadowBlur:
        // These numbers are clamped to their row's range. The last argument asks for the rebuild
        // only when the row's after-flags include kAfterRebuild.
        if (r)
            edit.Store(*AttributeField(*row, *r, id), ClampToAttribute(*row, edit.Int()), id,
                       (row->after & kAfterRebuild) != 0);
        return true;
    default:
        return false;
    }
}
