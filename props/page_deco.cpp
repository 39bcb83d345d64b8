// The groups "装飾文字" (the style of a decorated text, its parameters, the
// outline and shadow of its characters, spacing, angles, tilt and bend) and
// "装飾文字の外枠" (the frame's fill, line and margins). Every item carries
// the id of its row in the attribute table, which gives its label, its
// field and its range; the write-back finds the row by that id. An edit
// renders the decorated texts it reached again (the shadow items excepted:
// a shadow is drawn from the picture as it is); the pane's common tail
// renders the shown one.
#include "props/page_deco.h"
#include <cstring>
#include "core/deco_text_selection.h"
#include "core/document_pools.h"
#include "core/object_record.h"
#include "core/vocabulary.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "decotext/deco_presets.h"
#include "fw/app.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/page_edit.h"
#include "props/properties_wnd.h"
#include "props/selection_apply.h"
#include "props/texture_dlg.h"

namespace {

const int kEdgeStyle = 14;        // "縁のある文字": parameter 3 is the rim's width
const int kAngularStyle = 11;     // "角ばった文字": no shake "四方" or "縦横"

// Expects lo <= hi; for example, Clamp(120, 0, 100) gives 100.
int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

std::string Range(int lo, int hi, const char* unit = "")
{
    // For example, Range(-50, 50, "ピクセル") gives "(-50～50ピクセル)".
    return sjis::Format("(%d～%d", lo, hi) + unit + ")";
}

const AttributeRow& RowOf(int id)
{
    // FindAttribute's result is dereferenced unchecked, so callers pass only ids that have a row.
    return *FindAttribute(id);
}

// ---- the parameter items and the styles that show them ----

enum : unsigned {
    // Bit k stands for items[k] in BuildDecoTextGroup, so the bit order must match the order in
    // which the items are stored.
    kBasis = 1u << 0, kRange = 1u << 1, kBlur = 1u << 2, kStrength = 1u << 3, kDirection = 1u << 4,
    kReverse = 1u << 5, kTone1 = 1u << 6, kTone2 = 1u << 7, kShakeW = 1u << 8, kShakeD = 1u << 9,
    kOffX = 1u << 10, kOffY = 1u << 11, kArea = 1u << 12,
};

// Holds one mask per style, indexed by the style number in params[0], and style 0 shows no
// parameter item. kEdgeStyle (14) shows only kBlur, which is items[2] relabelled as the rim's
// width, and kAngularStyle (11) shows only the shake width and direction.
const unsigned kStyleItems[kDecoTextStyleNamesCount] = {
    0,                                                                            // 0
    kBasis | kRange | kBlur,                                                      // 1
    kBasis | kRange | kBlur | kStrength | kDirection | kReverse,                  // 2
    kBlur | kStrength | kDirection | kReverse | kTone1 | kTone2,                  // 3
    kStrength | kDirection | kReverse | kTone1 | kTone2 | kShakeW | kShakeD,      // 4
    kBasis | kRange | kBlur | kTone1 | kTone2,                                    // 5
    kTone1 | kTone2 | kShakeW | kShakeD,                                          // 6
    kBlur | kTone1 | kTone2 | kOffX | kOffY,                                      // 7
    kBasis | kRange | kBlur | kStrength | kDirection | kReverse | kTone1 | kTone2, // 8
    kStrength | kDirection | kReverse | kTone1 | kTone2,                          // 9
    kBasis | kRange | kBlur | kStrength | kDirection | kReverse | kTone1 | kTone2, // 10
    kShakeW | kShakeD,                                                            // 11
    kRange | kBlur | kOffX | kOffY,                                               // 12
    kBlur | kStrength | kTone1 | kTone2 | kArea,                                  // 13
    kBlur,                                                                        // 14
    kBasis | kRange | kBlur | kTone1 | kTone2,                                    // 15
};

// The position of each name is the value stored in the parameter, so the order must not change.
const char* const kBasisNames[3] = {"最小値", "平均値", "最大値"};
const char* const kDirectionNames[3] = {"斜め", "横", "縦"};

int IndexOf(const std::string& text, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (text == names[i])
            return i;
    // Text that matches no name gives 0, the first entry.
    return 0;
}

FwPropItem* AddNumberRow(FwPropItem& g, int id, int value, const std::string& description)
{
    const AttributeRow& row = RowOf(id);
    // Label and range come from the attribute row, and the shown value is clamped into that range
    // while the stored value stays as it is.
    return g.Add(FwPropItem::MakeNumber(id, row.label, Clamp(value, row.lo, row.hi), row.lo, row.hi, description));
}

FwPropItem* AddListRow(FwPropItem& g, int id, const std::string& shown, const std::vector<std::string>& options,
                       const std::string& description)
{
    // Returns what g.Add returns, which the builders test for failure.
    return g.Add(FwPropItem::MakeCombo(id, RowOf(id).label, shown, options, description));
}

std::vector<std::string> ShakeDirectionOptions(int style)
{
    std::vector<std::string> out;
    // For kAngularStyle the list starts at DirectionNames[2]. The stored value stays the index in
    // the full table, because DecoTextValue looks the text up there.
    for (int i = style == kAngularStyle ? 2 : 0; i < kDirectionNamesCount; ++i)
        out.push_back(DirectionNames[i]);
    return out;
}

std::string ShakeDirectionShown(int style, int value)
{
    // For example, style 11 with a stored 0 shows DirectionNames[2], so the shown text is always
    // one of the listed options.
    if (value < 0 || value >= kDirectionNamesCount)
        value = 0;
    if (style == kAngularStyle && value < 2)
        value = 2;
    return DirectionNames[value];
}

// The frame's fill-kind list: no own colours, and a texture dialog that
// shows the rotate-with-text box.
const page::FillKindList kFrameFillList = {kItemDecoFrameFillKind, kTextureDecoFrame, false, true};

}  // namespace

// ---- the builders ----

std::unique_ptr<FwPropItem> BuildDecoTextGroup(const DocumentPools& doc, int objectIndex, const PageImages& images,
                                               HIMAGELIST textButtons)
{
    if (!IsDecoTextAt(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    // params[0] is the style. A style outside the table shows as style 0 and gets no parameter
    // items.
    const int style = r.params[0];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup("装飾文字", kGroupIdDecoText);
    FwPropItem& g = *owned;
    std::vector<std::string> styles(DecoTextStyleNames, DecoTextStyleNames + kDecoTextStyleNamesCount);
    // Any failed add drops the whole group: owned is freed and nullptr is returned.
    if (!AddListRow(g, kAttrDecoStyle, DecoTextStyleNames[style >= 0 && style < kDecoTextStyleNamesCount ? style : 0],
                    styles, "タイプを指定します。"))
        return nullptr;
    if (!g.Add(MakeTextButtonsProp("テキスト", ShownObjectText(r.text), textButtons)))
        return nullptr;
    // The parameter items read params 1, 2, 3, 6, 7, 8, 10, 11, 12, 13, 15, 16 and 17, in the
    // order of items[0..12].
    const int p1 = r.params[1], p7 = r.params[7];
    FwPropItem* items[kDecoParamItemCount] = {};
    // Stored values other than 1 or 2 show as the first name; the direction list below does the
    // same.
    items[0] = AddListRow(g, kAttrDecoEmphasisBasis, kBasisNames[p1 == 1 || p1 == 2 ? p1 : 0],
                          {kBasisNames[0], kBasisNames[1], kBasisNames[2]},
                          "強調基準を指定します。\n次のうちのどれかです。 : 最小値, 平均値, 最大値");
    items[1] = AddNumberRow(g, kAttrDecoEmphasisRange, r.params[2], "強調する範囲を指定します。\n" + Range(1, 10));
    const std::string blurLabel = style == kEdgeStyle ? "縁の幅" : "ぼかし範囲";
    items[2] = AddNumberRow(g, kAttrDecoBlurRange, r.params[3], blurLabel + "を指定します。\n" + Range(0, 10));
    // AddNumberRow takes the row's label, so the edge style's label is set afterwards.
    if (items[2])
        items[2]->SetLabel(blurLabel);
    items[3] = AddNumberRow(g, kAttrDecoStrength, r.params[6], "処理の強さを指定します。\n" + Range(0, 50));
    items[4] = AddListRow(g, kAttrDecoDirection, kDirectionNames[p7 == 1 || p7 == 2 ? p7 : 0],
                          {kDirectionNames[0], kDirectionNames[1], kDirectionNames[2]},
                          "処理の方向を指定します。\n次のうちのどれかです。 : 斜め, 横, 縦");
    // Only a stored 1 shows as checked.
    items[5] = g.Add(FwPropItem::MakeCheck(kAttrDecoReverse, "方向反転", r.params[8] == 1,
                                           "処理の方向を反転させるかどうかを指定します。"));
    items[6] = AddNumberRow(g, kAttrDecoTonePoint1, r.params[10], "階調変化点1を指定します。\n" + Range(0, 255));
    items[7] = AddNumberRow(g, kAttrDecoTonePoint2, r.params[11], "階調変化点2を指定します。\n" + Range(0, 255));
    items[8] = AddNumberRow(g, kAttrDecoShakeWidth, r.params[12], "ぶれ幅を指定します。\n" + Range(1, 20));
    items[9] = AddListRow(g, kAttrDecoShakeDirection, ShakeDirectionShown(style, r.params[13]),
                          ShakeDirectionOptions(style), "ぶれ方向を指定します。");
    items[10] = AddNumberRow(g, kAttrDecoOffsetX, r.params[15], "水平方向のずれを指定します。\n" + Range(-50, 50));
    items[11] = AddNumberRow(g, kAttrDecoOffsetY, r.params[16], "垂直方向のずれを指定します。\n" + Range(-50, 50));
    items[12] = AddNumberRow(g, kAttrDecoRangeSize, r.params[17], "範囲の大きさを指定します。\n" + Range(0, 50));
    // All thirteen parameter items are built for every style and only hidden, so the bit tests
    // below pick them by position.
    const unsigned shown = style >= 0 && style < kDecoTextStyleNamesCount ? kStyleItems[style] : 0;
    for (int k = 0; k < kDecoParamItemCount; ++k) {
        // This loop also catches a failed add among items[0..12], which were not tested when they
        // were added.
        if (!items[k])
            return nullptr;
        items[k]->SetVisible((shown & (1u << k)) != 0);
    }
    if (!page::AddColour(g, "枠線色", static_cast<COLORREF>(r.frameLineColour), "枠線色なし",
                         "文字の枠線色を指定します。", kItemDecoOutlineColour) ||
        !AddNumberRow(g, kItemDecoOutlineWidth, r.frameLineWidth, "文字の枠線の太さを指定します。\n(1～20ピクセル)") ||
        !page::AddLineStyleList(g, "枠線の種類", r.frameLineStyle, images.lineStyles, "文字の枠線の種類を指定します。",
                                kItemDecoOutlineStyle) ||
        !page::AddColour(g, "影の色", static_cast<COLORREF>(r.shadowColour), "影を付けない",
                         "文字の影の色を指定します。", kItemDecoShadowColour))
        return nullptr;
    // The shadow offsets show what is stored, even outside their range.
    if (!g.Add(FwPropItem::MakeNumber(kItemDecoShadowX, "影の水平方向のズレ", r.shadowX, -50, 50,
                                      "文字の影の水平方向のズレを指定します。\n" + Range(-50, 50, "ピクセル"))) ||
        !g.Add(FwPropItem::MakeNumber(kItemDecoShadowY, "影の垂直方向のズレ", r.shadowY, -50, 50,
                                      "文字の影の垂直方向のズレを指定します。\n" + Range(-50, 50, "ピクセル"))) ||
        !AddNumberRow(g, kItemDecoShadowSize, r.shadowSize, "影の大きさを指定します。\n" + Range(50, 150, "%")) ||
        !AddNumberRow(g, kAttrDecoShadowBlur, r.params[27], "影のぼかし範囲を指定します。\n" + Range(0, 10)))
        return nullptr;
    // The rim colour item exists only for the edge style.
    if (style == kEdgeStyle &&
        !page::AddColour(g, "縁の色", static_cast<COLORREF>(r.edgeColour), "", "文字の縁の色を指定します。",
                         kItemDecoEdgeColour))
        return nullptr;
    // Spacing, angles, tilt and bend are clamped for display by their rows, unlike the shadow
    // offsets.
    if (!AddNumberRow(g, kAttrDecoLetterSpacing, r.params[5], "字間を指定します。\n" + Range(-100, 100)) ||
        !AddNumberRow(g, kAttrDecoCharacterAngle, r.params[23], "文字の角度を指定します。\n(0～359度)") ||
        !AddNumberRow(g, kAttrDecoSymmetricAngle, r.params[24],
                      "文字の対称角度を指定します。\n(0～359度)\n※ "
                      "【わん曲率0以外のとき】文字列中心を基準に左右対称となるように角度をセットします。") ||
        !AddNumberRow(g, kAttrDecoTilt, r.params[25],
                      "傾斜率を指定します。\n" + Range(-200, 200) +
                          "\n※ 「傾斜率」とは、文字列本体の長さを100としたときの先頭文字と最終文字の水平(垂直)"
                          "方向のズレの比率") ||
        !AddNumberRow(g, kAttrDecoArc, r.params[26],
                      "わん曲率\tを指定します。\n" + Range(-200, 200) +
                          "\n※ 「わん曲率\t」とは、文字列本体の長さを100としたときの文字列中心点の垂直方向への"
                          "ズレの比率"))
        return nullptr;
    return owned;
}

std::string DecoFrameFillText(int fillKind)
{
    // Both frame helpers pass kFrameFillList.ownColours, which is false, so the shown text and the
    // entries come from the same list.
    return page::FillKindText(fillKind, kFrameFillList.ownColours);
}

std::vector<std::string> DecoFrameFillEntries(int fillKind)
{
    return page::FillKindEntries(fillKind, kFrameFillList.ownColours);
}

std::unique_ptr<FwPropItem> BuildDecoTextFrameGroup(const DocumentPools& doc, int objectIndex,
                                                    const PageImages& images)
{
    if (!IsDecoTextAt(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup("装飾文字の外枠", kGroupIdDecoTextFrame);
    FwPropItem& g = *owned;
    const std::string margins = Range(0, 100, "ピクセル");
    // The fill list's entries depend on the stored fill kind, not only the shown text.
    if (!AddListRow(g, kItemDecoFrameFillKind, DecoFrameFillText(r.fill.fillKind), DecoFrameFillEntries(r.fill.fillKind),
                    "文字の外枠の塗りつぶし種別を指定します。") ||
        !page::AddColour(g, "外枠の色", static_cast<COLORREF>(r.fill.fillColour), "", "文字の外枠の色を指定します。",
                         kItemDecoFrameColour) ||
        !page::AddColour(g, "枠線色", static_cast<COLORREF>(r.lineColour), "枠線色なし", "外枠の線色を指定します。",
                         kItemDecoFrameLineColour) ||
        // The width shows what is stored.
        !g.Add(FwPropItem::MakeNumber(kItemDecoFrameLineWidth, "枠線の太さ", r.lineWidth, 1, 20,
                                      "外枠の線の太さを指定します。\n(1～20ピクセル)")) ||
        !page::AddLineStyleList(g, "枠線の種類", r.lineStyle, images.lineStyles, "外枠の線の種類を指定します。",
                                kItemDecoFrameLineStyle) ||
        !AddNumberRow(g, kItemDecoMarginLeft, r.marginLeft, "左側の余白を指定します。\n" + margins) ||
        !AddNumberRow(g, kItemDecoMarginTop, r.marginTop, "上側の余白を指定します。\n" + margins) ||
        !AddNumberRow(g, kItemDecoMarginRight, r.marginRight, "右側の余白を指定します。\n" + margins) ||
        !AddNumberRow(g, kItemDecoMarginBottom, r.marginBottom, "下側の余白を指定します。\n" + margins))
        return nullptr;
    return owned;
}

// ---- the write-back ----

namespace {

// An item of the decorated-text pages: a decorated-text parameter, or a
// field that other objects have too under an id of its own.
bool IsDecoTextItem(const AttributeRow* row, int id)
{
    // A null row never qualifies. Otherwise the row must be held by decorated texts, or the id
    // must carry the kItemDecoFirst bit.
    return row && (row->holders == kHeldByDecoTexts || (id & kItemDecoFirst) != 0);
}

// Renders every other selected decorated text of the slide that has the
// attribute (they took the copy) again; the pane's own object is rendered by
// the write-back's common tail.
void RenderReached(DocumentPools& d, int objectIndex, int id)
{
    C3DText& engine = DecoTextEngine();
    const AttributeRow* row = FindAttribute(id);
    // Without a row or the runtime table, nothing is rendered.
    if (!row || !d.objectRuntimes)
        return;
    const ObjectRecord& m = d.objects[objectIndex];
    // The loop is bounded by both the header's count and kMaxObjects.
    for (int i = 0; i < d.header.objectCount && i < kMaxObjects; ++i) {
        // Skips the pane's own object, objects that are not selected, and those on other slides.
        if (i == objectIndex || !d.objectRuntimes[i].selected || d.objects[i].slideIndex != d.header.currentSlide)
            continue;
        // Only decorated texts have a picture to make again.
        if (d.objects[i].kind == kObjectKindDecoText && HoldsAttribute(*row, m, d.objects[i]))
            engine.Render(d, i);
    }
}

bool IsShadowItem(int id)
{
    // These ids set keepPicture in HandleDecoTextItems, so no decorated text is rendered again for
    // them.
    return id == kItemDecoShadowColour || id == kItemDecoShadowX || id == kItemDecoShadowY ||
           id == kItemDecoShadowSize || id == kAttrDecoShadowBlur;
}

// The value an item of group "装飾文字" stores.
int DecoTextValue(PropertyEdit& e, const AttributeRow& row, int id)
{
    switch (id) {
    case kAttrDecoStyle:
        for (int i = 0; i < kDecoTextStyleNamesCount; ++i)
            if (e.Text() == DecoTextStyleNames[i])
                return i;
        // Unknown style text stores style 0.
        return 0;
    case kAttrDecoEmphasisBasis:
        return IndexOf(e.Text(), kBasisNames, 3);
    case kAttrDecoDirection:
        return IndexOf(e.Text(), kDirectionNames, 3);
    case kAttrDecoReverse:
        // Any non-zero check value stores 1.
        return e.Int() != 0 ? 1 : 0;
    case kAttrDecoShakeDirection:
        // The text is looked up in the full DirectionNames table, so the angular style's shorter
        // list still yields the full index; DirectionNames[2] gives 2.
        for (int i = 0; i < kDirectionNamesCount; ++i)
            if (e.Text() == DirectionNames[i])
                return i;
        return 0;
    case kItemDecoOutlineColour:
    case kItemDecoShadowColour:
    case kItemDecoEdgeColour:
        return static_cast<int>(e.Colour());
    case kItemDecoOutlineStyle:
        // The chosen option index is clamped to the row.
        return ClampToAttribute(row, e.Chosen(&e.item));
    default:
        return ClampToAttribute(row, e.Int());
    }
}

}  // namespace

bool HandleDecoTextItems(PropertyEdit& e)
{
    ObjectRecord* o = e.Object();
    const int id = static_cast<int>(e.item.Id());
    const AttributeRow* row = FindAttribute(id);
    if (!o || o->kind != kObjectKindDecoText || !IsDecoTextItem(row, id))
        return false;
    // AttributeField gives the int32 the row stands for on this object; when it gives null, the
    // item is not handled.
    int32_t* field = AttributeField(*row, *o, id);
    if (!field)
        return false;
    const int v = DecoTextValue(e, *row, id);
    // An unchanged value starts no write, and nothing is rendered.
    if (*field == v)
        return true;
    e.BeginWrite();
    *field = v;
    // The value reaches the rest of the selection here, before SetStyleDefaults changes the pane's
    // object. A style of 0 loads no defaults.
    e.Apply(id);
    e.changed = true;
    // A new style brings its own defaults to the pane's object; the others
    // selected take the style number only.
    if (id == kAttrDecoStyle && v > 0)
        SetStyleDefaults(e.doc, e.objectIndex, v);
    // Each style shows rows of its own, and its defaults reach other groups.
    e.rebuildPage = id == kAttrDecoStyle;
    // A shadow is drawn from the picture as it stands.
    e.keepPicture = IsShadowItem(id);
    if (!e.keepPicture)
        RenderReached(e.doc, e.objectIndex, id);
    return true;
}

namespace {

void WriteMargin(PropertyEdit& e, ObjectRecord& r, int id)
{
    // kIds[k] and margins[k] pair left, top, right and bottom in the same order.
    static const int kIds[4] = {kItemDecoMarginLeft, kItemDecoMarginTop, kItemDecoMarginRight, kItemDecoMarginBottom};
    int32_t* margins[4] = {&r.marginLeft, &r.marginTop, &r.marginRight, &r.marginBottom};
    const int v = ClampToAttribute(RowOf(id), e.Int());
    const FwApp* app = FwApp::Current();
    // A non-zero profile value links the four margins, so editing one sets all four to the same
    // value.
    const bool together = app && app->GetProfileInt("Last", "WakuRendo", 0) != 0;
    bool write[4] = {false, false, false, false};
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        // When no targeted margin would change, the function returns before BeginWrite.
        write[k] = (together || kIds[k] == id) && *margins[k] != v;
        any = any || write[k];
    }
    if (!any)
        return;
    e.BeginWrite();
    InvalidateTextLayout(e.objectIndex);
    // Once writing, every targeted margin is set and applied, even one already at v. With linked
    // margins, left edited from 5 to 10 while top is already 10 still applies all four ids.
    for (int k = 0; k < 4; ++k) {
        if (!(together || kIds[k] == id))
            continue;
        *margins[k] = v;
        // Every margin set here goes to the rest of the selection too.
        e.Apply(kIds[k]);
    }
    e.changed = true;
}

}  // namespace

bool HandleDecoTextFrameItems(PropertyEdit& e)
{
    ObjectRecord* o = e.Object();
    const int id = static_cast<int>(e.item.Id());
    const AttributeRow* row = FindAttribute(id);
    if (!o || o->kind != kObjectKindDecoText || !IsDecoTextItem(row, id))
        return false;
    ObjectRecord& r = *o;
    switch (id) {
    case kItemDecoFrameFillKind:
        // The fill kind goes through the shared fill-kind writer with the frame's list.
        page::WriteFillKind(e, r.fill, kFrameFillList);
        break;
    case kItemDecoFrameColour: {
        const int v = static_cast<int>(e.Colour());
        // An unchanged colour returns at once, so neither the fill kind nor any picture changes.
        if (v == r.fill.fillColour)
            return true;
        e.BeginWrite();
        r.fill.fillColour = v;
        e.Apply(id);
        e.changed = true;
        if (r.fill.fillKind != kFillSolid) {
            // The colour means a solid frame here; the others take the colour only.
            r.fill.fillKind = kFillSolid;
            // With the fill forced to solid, gradientPattern is reset to -1 as well.
            r.fill.gradientPattern = -1;
        }
        break;
    }
    case kItemDecoMarginLeft:
    case kItemDecoMarginTop:
    case kItemDecoMarginRight:
    case kItemDecoMarginBottom:
        WriteMargin(e, r, id);
        break;
    default: {
        int32_t* field = AttributeField(*row, r, id);
        if (!field)
            return false;
        // Line colour stores the colour, line style stores the chosen option clamped to its row,
        // and any other field stores the number clamped to its row.
        const int v = id == kItemDecoFrameLineColour ? static_cast<int>(e.Colour())
                      : id == kItemDecoFrameLineStyle ? ClampToAttribute(*row, e.Chosen(&e.item))
                                                      : ClampToAttribute(*row, e.Int());
        if (*field == v)
            return true;
        e.BeginWrite();
        *field = v;
        e.Apply(id);
        e.changed = true;
        break;
    }
    }
    // Reached objects are rendered only when a branch set changed; the early returns for unchanged
    // values skip this.
    if (e.changed)
        RenderReached(e.doc, e.objectIndex, id);
    return true;
}

void CPropertiesWnd::AddDecoTextProperties()
{
    // Only lineStyles is filled in, since the builder reads no other image list.
    PageImages images;
    images.lineStyles = lineStyleImages;
    // Nothing is added when the builder returns null, that is, when the object is not a decorated
    // text or an add failed.
    if (std::unique_ptr<FwPropItem> group = BuildDecoTextGroup(doc_, shownIndex, images, textButtonImages))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddDecoTextFrameProperties()
{
    PageImages images;
    images.lineStyles = lineStyleImages;
    if (std::unique_ptr<FwPropItem> group = BuildDecoTextFrameGroup(doc_, shownIndex, images))
        AddGroupToGrid(std::move(group));
}
