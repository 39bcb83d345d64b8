// The node items of group "オブジェクト": node type, vertices, size, the
// cut-out drawing, the fill, the rate item, shading and the drop shadow, and
// their write-back into the node's record.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "core/doc_view_link.h"
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/picture_helpers.h"
#include "core/vocabulary.h"
#include "render/nodesub.h"
#include "props/page_edit.h"
#include "props/property_pages.h"
#include "props/selection_apply.h"

namespace {

const int kShadingParam = 25;
const int kRateParam = 0;
const int kIrregularParam = 9;

// The fill kind only a plus object's node offers: its own colours.
const int kFillOwnColoursKind = 5;

std::string Format(const char* format, int a, int b)
{
    char buf[96];
    std::snprintf(buf, sizeof(buf), format, a, b);
    return buf;
}

std::unique_ptr<FwPropItem> Number(const std::string& label, int value, int lo, int hi, const std::string& line,
                                   const std::string& range)
{
    return FwPropItem::MakeNumber(0, label, value, lo, hi, line + range);
}

// The word of the rate item of a node type, null when it has none.
const char* RateWord(int n)
{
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
    static const int kTypes[] = {6, 19, 20, 21, 23, 25, 26, 32, 33};
    for (int t : kTypes)
        if (t == n)
            return true;
    return false;
}

void AddShadowItems(FwPropItem* group, const ObjectRecord& r)
{
    group->Add(FwPropItem::MakeColour(0, "影の色", static_cast<COLORREF>(r.shadowColour), "オブジェクトの影の色を指定します。"))
        ->SetAutomatic("影を付けない")
        .SetOtherLabel("その他...");
    group->Add(Number("影の水平方向のズレ", r.shadowX, 0, 50, "オブジェクトの影の水平方向のズレを指定します。\n",
                      Format("(%d～%dピクセル)", 0, 50)));
    group->Add(Number("影の垂直方向のズレ", r.shadowY, 0, 50, "オブジェクトの影の垂直方向のズレを指定します。\n",
                      Format("(%d～%dピクセル)", 0, 50)));
    group->Add(Number("影の大きさ", ClampTo(r.shadowSize, 50, 150), 50, 150, "影の大きさを指定します。\n",
                      Format("(%d～%d%%)", 50, 150)));
    group->Add(Number("影のぼかし範囲", ClampTo(r.params[kParamShadowBlur], 0, 10), 0, 10,
                      "影のぼかし範囲を指定します。\n", Format("(%d～%d)", 0, 10)));
}

}  // namespace

int CPropertiesWnd::AddNodeProperties(int objectIndex, FwPropItem* group)
{
    const DocumentPools& d = Doc();
    if (!d.objects || objectIndex < 0 || objectIndex >= d.header.objectCount || !group)
        return 0;
    const ObjectRecord& r = d.objects[objectIndex];
    const int n = r.nodeType;
    nodeTypeItem = nullptr;
    if (n == kNodeTypePicture) {
        group->Add(FwPropItem::MakeText(0, "ノード種別", "イメージ", "ノード種別がイメージであることを表示しています。"))
            ->SetReadOnly(true);
    } else if (n >= kNodeTypePlusBase) {
        const int k = n - kNodeTypePlusBase;
        if (!d.plusObjects || k < 0 || k >= d.header.plusObjectCount || k >= kMaxPlusObjects)
            return 0;
        page::AddList(*group, "プラスオブジェクト", page::PlusObjectName(k), page::PlusObjectEntries(1),
                      "プラスオブジェクトを指定します。");
    } else {
        const int shown = ClampTo(n, 2, kNodeTypeCount);
        nodeTypeItem = group->Add(
            MakeComboBoxExProp("ノード種別", NodeTypeNames[shown - 1], "ノード種別を指定します。", nodeTypeImages));
        for (int t = 2; t <= kNodeTypeCount; ++t)
            nodeTypeItem->AddOption(NodeTypeNames[t - 1], t - 2);
    }
    if (n == 4 || n == 5)
        group->Add(Number("頂点数", r.params[kParamVertexCount], 3, 80, "オブジェクトの頂点数を指定します。\n",
                          Format("(%d～%d)", 3, 80)));
    if (n == 5) {
        group->Add(Number("比率", r.params[kParamRatio], 10, 200,
                          "中心-頂点を100としたときの中心-谷の比率を指定します。\n", Format("(%d～%d)", 10, 200)));
        const int irregular = r.params[kIrregularParam];
        FwPropItem* shape = group->Add(FwPropItem::MakeCombo(
            0, "形状", irregular == 0 ? "不規則なし" : Format("不規則%d", irregular, 0), {},
            "形状を不規則にするかどうかを指定します。"));
        shape->AddOption("不規則なし");
        for (int i = 1; i <= 10; ++i)
            shape->AddOption(Format("不規則%d", i, 0));
    }
    group->Add(Number("幅", 2 * r.halfWidth, 5, d.header.slideWidth, "オブジェクトの幅を指定します。\n",
                      Format("(%d～%dピクセル)", 5, d.header.slideWidth)));
    group->Add(Number("高さ", 2 * r.halfHeight, 5, d.header.slideHeight, "オブジェクトの高さを指定します。\n",
                      Format("(%d～%dピクセル)", 5, d.header.slideHeight)));
    if (n == kNodeTypePicture) {
        int w = 0, h = 0;
        const DocViewLink& link = GetDocViewLink();
        IPicture* picture = r.picture;
        if (picture)
            GetPictureSize(picture, link.viewWindow ? link.viewWindow(EditingView()) : nullptr, &w, &h);
        group->Add(FwPropItem::MakeText(0, "イメージサイズ", Format("%d × %d", w, h),
                                        "メモリ内でのイメージサイズを表示しています。"))
            ->SetReadOnly(true);
        AddShadowItems(group, r);
        return 1;
    }
    group->Add(FwPropItem::MakeCheck(0, "くり抜き描画", r.cutOut != 0, "くり抜き描画をするかどうかを指定します。"));
    group->Add(FwPropItem::MakeCheck(0, "くり抜き外周線描画", r.cutOutOutline != 0,
                                     "くり抜き描画時、外枠に線を描画するかどうかを指定します。"));
    group->Add(Number("くり抜き水平余白", ClampTo(r.cutOutMarginH, 0, 500), 0, 500,
                      "くり抜き描画時、外接矩形の外周線との水平余白を指定します。\n", Format("(0～%d)", 500, 0)));
    group->Add(Number("くり抜き垂直余白", ClampTo(r.cutOutMarginV, 0, 500), 0, 500,
                      "くり抜き描画時、外接矩形の外周線との垂直余白を指定します。\n", Format("(0～%d)", 500, 0)));
    const int fillKind = r.fill.fillKind;
    std::vector<std::string> fillKinds = page::FillKindEntries(fillKind);
    if (n < kNodeTypePlusBase)
        fillKinds.erase(std::find(fillKinds.begin(), fillKinds.end(), page::FillKindText(kFillOwnColoursKind)));
    page::AddList(*group, "内面種別", page::FillKindText(fillKind), fillKinds,
                  "オブジェクトの内側の塗りつぶし種別を指定します。");
    group->Add(FwPropItem::MakeColour(0, "内面色", static_cast<COLORREF>(r.fill.fillColour), "オブジェクトの内面色を指定します。"))
        ->SetOtherLabel("その他...");
    if (const char* word = RateWord(n)) {
        char range[96];
        std::snprintf(range, sizeof(range), "(0[%sなし]～%d[%s極大])", word, 99, word);
        group->Add(Number(std::string(word) + "率", r.params[kRateParam], 0, 99,
                          std::string(word) + "率を指定します。\n", range));
    }
    if (kNodeShapeItemsBuilder)
        (this->*kNodeShapeItemsBuilder)(objectIndex, group);
    if (HasShadingItems(n)) {
        group->Add(FwPropItem::MakeCheck(0, "陰影付加", r.params[kShadingParam] != 0,
                                         "オブジェクトに陰影を付けるかどうかを指定します。"));
        group->Add(FwPropItem::MakeColour(0, "陰影の色", static_cast<COLORREF>(r.edgeColour),
                                          "オブジェクトの陰影部分の色を指定します。"))
            ->SetAutomatic("自動")
            .SetOtherLabel("その他...");
    }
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
    const int oldCount = r.pointCount;
    CNodeSub::SetTypeDefaults(0, edit.objectIndex, 0, 0);
    edit.Apply(attribute);
    edit.changed = true;
    edit.geometry = true;
    if (r.pointCount < oldCount) {
        NodeEngine().BuildOutline(edit.objectIndex, 0);
        ReattachArcsAfterVertexChange(edit.objectIndex, oldCount);
    }
}

void EditFillKind(PropertyEdit& edit, ObjectRecord& r)
{
    const std::string text = edit.Text();
    if (text == page::kFillGradientAgainText) {
        if (edit.grid.EditGradient(&edit, edit.objectIndex, -1, 0, 0)) {
            edit.Apply(135);
            edit.item.SetValue(FwPropValue::Text(page::FillKindText(kFillGradient)));
            edit.changed = true;
        } else {
            edit.Revert();
        }
        return;
    }
    if (text == page::kFillTextureAgainText) {
        int kind = r.fill.fillKind, option = r.fill.rotateWithObject;
        if (edit.grid.EditTexture(&kind, &option, 0, 1, -1)) {
            edit.BeginWrite();
            r.fill.fillKind = kind;
            edit.Apply(135);
            edit.item.SetValue(FwPropValue::Text(page::FillKindText(kFillTextureFirst)));
            edit.changed = true;
        } else {
            edit.Revert();
        }
        return;
    }
    int kind = page::FillKindOfText(text);
    if (kind == r.fill.fillKind)
        return;
    if (kind == kFillGradient) {
        if (!edit.grid.EditGradient(&edit, edit.objectIndex, -1, 0, 0)) {
            edit.Revert();
            return;
        }
    } else if (kind == kFillTextureFirst) {
        int option = r.fill.rotateWithObject;
        if (!edit.grid.EditTexture(&kind, &option, 0, 1, -1)) {
            // Cancelled: the gradient pattern of the fill stays.
            edit.Revert();
            return;
        }
    }
    edit.BeginWrite();
    if (kind != kFillGradient)
        r.fill.gradientPattern = -1;
    r.fill.fillKind = kind;
    edit.Apply(135);
    edit.changed = true;
}

struct NodeIntItem {
    const char* label;
    int32_t ObjectRecord::*field;   // null: params[param]
    int param;
    int lo, hi;
    int attribute;
    bool outline;
};
const NodeIntItem kNodeInts[] = {
    {"比率", nullptr, kParamRatio, 10, 200, 116, true},
    {"くり抜き水平余白", &ObjectRecord::cutOutMarginH, 0, 0, 500, 133, false},
    {"くり抜き垂直余白", &ObjectRecord::cutOutMarginV, 0, 0, 500, 134, false},
    {"丸み率", nullptr, kRateParam, 0, 99, 15, true},
    {"めくれ率", nullptr, kRateParam, 0, 99, 15, true},
    {"ズレ率", nullptr, kRateParam, 0, 99, 15, true},
    {"くびれ率", nullptr, kRateParam, 0, 99, 15, true},
    {"影の水平方向のズレ", &ObjectRecord::shadowX, 0, -50, 50, 17, false},
    {"影の垂直方向のズレ", &ObjectRecord::shadowY, 0, -50, 50, 18, false},
    {"影の大きさ", &ObjectRecord::shadowSize, 0, 50, 150, 19, false},
    {"影のぼかし範囲", nullptr, kParamShadowBlur, 0, 10, 20, false},
};

struct NodeColourItem {
    const char* label;
    int32_t ObjectRecord::*field;
    int attribute;
};
const NodeColourItem kNodeColours[] = {
    {"陰影の色", &ObjectRecord::edgeColour, 163},
    {"影の色", &ObjectRecord::shadowColour, 16},
};

}  // namespace

bool HandleNodeItems(PropertyEdit& edit)
{
    if (edit.paneType != kPaneNode)
        return false;
    const std::string& label = edit.itemLabel;
    ObjectRecord* r = edit.Object();
    const DocumentHeader& h = Doc().header;
    for (const NodeIntItem& it : kNodeInts) {
        if (label != it.label)
            continue;
        if (r) {
            int32_t& field = it.field ? r->*it.field : r->params[it.param];
            edit.Store(field, ClampTo(edit.Int(), it.lo, it.hi), it.attribute, it.outline);
        }
        return true;
    }
    for (const NodeColourItem& it : kNodeColours) {
        if (label != it.label)
            continue;
        if (r)
            edit.Store(r->*it.field, static_cast<int32_t>(edit.Colour()), it.attribute);
        return true;
    }
    if (label == "ノード種別") {
        const int chosen = edit.Chosen(edit.pane.nodeTypeItem);
        if (r && chosen >= 0 && r->nodeType != kNodeTypePicture && 2 + chosen != r->nodeType)
            ChangeNodeType(edit, *r, 2 + chosen, 10);
        return true;
    }
    if (label == "プラスオブジェクト") {
        const int k = std::atoi(edit.Text().substr(0, 3).c_str());
        if (r && k >= 1 && k <= h.plusObjectCount && k - 1 != r->nodeType - kNodeTypePlusBase)
            ChangeNodeType(edit, *r, kNodeTypePlusBase - 1 + k, 101);
        return true;
    }
    if (label == "頂点数") {
        if (r && (r->nodeType == 4 || r->nodeType == 5)) {
            const int v = ClampTo(edit.Int(), 3, 80);
            const int oldCount = r->pointCount;
            if (edit.Store(r->params[kParamVertexCount], v, 115, true)) {
                r->pointCount = r->nodeType == 5 ? 2 * v : v;
                if (r->pointCount < oldCount) {
                    NodeEngine().BuildOutline(edit.objectIndex, 0);
                    ReattachArcsAfterVertexChange(edit.objectIndex, oldCount);
                }
            }
        }
        return true;
    }
    if (label == "形状") {
        const std::string text = edit.Text();
        int v = 0;
        if (text != "不規則なし" && !text.empty()) {
            v = text.back() - '0';
            if (v == 0)
                v = 10;
            v = ClampTo(v, 0, 10);
        }
        if (r)
            edit.Store(r->params[kIrregularParam], v, 117, true);
        return true;
    }
    if (label == "幅" || label == "高さ") {
        const bool width = label == "幅";
        const int v = ClampTo(edit.Int(), 5, std::max(5, width ? h.slideWidth : h.slideHeight)) / 2;
        if (r)
            edit.Store(width ? r->halfWidth : r->halfHeight, v, width ? 12 : 13, true);
        return true;
    }
    if (label == "くり抜き描画" || label == "くり抜き外周線描画") {
        const bool draw = label == "くり抜き描画";
        if (r)
            edit.Store(draw ? r->cutOut : r->cutOutOutline, edit.Int(), draw ? 131 : 132);
        return true;
    }
    if (label == "内面種別") {
        if (r)
            EditFillKind(edit, *r);
        return true;
    }
    if (label == "内面色") {
        const int32_t c = static_cast<int32_t>(edit.Colour());
        if (r && c != r->fill.fillColour) {
            edit.BeginWrite();
            r->fill.fillColour = c;
            if (r->fill.fillKind != kFillSolid)
                r->fill.fillKind = kFillSolid;
            edit.Apply(14);
            edit.changed = true;
        }
        return true;
    }
    if (label == "陰影付加") {
        if (r)
            edit.Store(r->params[kShadingParam], edit.Int() ? 1 : 0, 27865);
        return true;
    }
    return false;
}
