// The corner pattern of a node (group "角模様": the built-in hook pattern or
// a plus object at each corner) and the pattern of a connector (group
// "アーク模様": a plus object near the middle of the connector), both kept
// in the record's outline pattern with the second fill as their inside.
#include "core/document_pools.h"
#include "core/object_record.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/pages.h"

namespace {

const char kCornerGroup[] = "角模様";
const char kArcGroup[] = "アーク模様";
// Entry 000 stands for the built-in hook pattern. It is placed before the plus-object entries, so
// the list index equals patternKind: 0 is the hook and k ≥ 1 is the plus object numbered k.
const char kHookEntry[] = "000 『(カギ)模様";

// The outline pattern's sizes (ObjectRecord::patternSizes).
enum PatternSize { kWidth = 0, kPosition = 1, kBaseLine = 2, kDirection = 3, kHeight = 4, kDistance = 5 };
// The texture dialog's mode for the second fill.
const int kSecondFillTextureMode = 3;

// The option lists. Each stored value is an index into its list.
const char* const kApplyTo[] = {"凸凹両方", "凸のみ", "凹のみ"};
const char* const kBaseLines[] = {"２等分線", "垂直線", "水平線"};
const char* const kFacing[] = {"外向き", "内向き"};
const char* const kTops[] = {"上", "右", "下", "左"};

// Returns the index of `text` in `names`. Unknown text gives 0, the first entry.
int IndexOf(const std::string& text, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (text == names[i])
            return i;
    return 0;
}

std::vector<std::string> Names(const char* const* names, int count)
{
    return std::vector<std::string>(names, names + count);
}

// The list text of a stored value: names[v] for 0..count-1, names[0] otherwise.
std::string NameOf(int v, const char* const* names, int count)
{
    return names[v >= 0 && v < count ? v : 0];
}

FwPropItem* Flag(FwPropItem& g, const char* label, int value, const char* description)
{
    // Every check built here writes back through kAttrPatternOn.
    return g.Add(FwPropItem::MakeCheck(kAttrPatternOn, label, value != 0, description));
}

void AddInside(FwPropItem& g, const ObjectRecord& r, const char* kindDescription, const char* colourDescription)
{
    // The inside of both pattern kinds is the record's second fill (patternFill), shown as a kind
    // combo and a colour.
    g.Add(FwPropItem::MakeCombo(kAttrPatternFillKind, "内面種別", page::FillKindText(r.patternFill.fillKind),
                                page::FillKindEntries(r.patternFill.fillKind), kindDescription));
    page::AddColour(g, "内面色", static_cast<COLORREF>(r.patternFill.fillColour), "", colourDescription,
                    kAttrPatternFillColour);
}

// A list item of attribute `id`.
FwPropItem* List(FwPropItem& g, AttributeId id, const std::string& label, const std::string& shown,
                 const std::vector<std::string>& options, const std::string& description)
{
    return g.Add(FwPropItem::MakeCombo(id, label, shown, options, description));
}

}  // namespace

// Returns null when the index is not a page object. A plus-object pattern and the hook pattern
// give different meanings to the same size slots.
std::unique_ptr<FwPropItem> BuildCornerPatternGroup(const DocumentPools& doc, int objectIndex)
{
    if (!IsPageObject(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kCornerGroup, kGroupIdOutlinePattern);
    FwPropItem& g = *owned;
    Flag(g, "模様付加", r.patternOn, "オブジェクトに角模様を付けるかどうかを指定します。");
    List(g, kAttrPatternPlace, "適用部位", NameOf(r.patternPlace, kApplyTo, 3), Names(kApplyTo, 3),
                  "角模様を適用する部位を指定します。\n次のうちのどれかです。 : 凸凹両方, 凸のみ, 凹のみ");
    const int count = page::PlusObjectCount(doc);
    // The kind is clamped to 0..count, where 0 is the hook and 1..count are the plus objects,
    // matching the kinds list with the hook entry inserted first.
    const int kind = page::Clamp(r.patternKind, 0, count);
    std::vector<std::string> kinds = page::PlusObjectEntries(doc, 1);
    kinds.insert(kinds.begin(), kHookEntry);
    List(g, kAttrPatternKind, "種別", kinds[kind], kinds, "角模様種別を指定します。");
    const int32_t* s = r.patternSizes;
    // Plus-object patterns use kBaseLine and kDirection as list indexes. The hook uses the same
    // slots as numbers (rounding rate and start outer width), which is why WritePatternItem tells
    // them apart by item kind.
    if (kind >= 1) {
        const std::string range = sjis::Format("(0[極小]～%d[極大])", 99);
        page::AddNumber(g, "幅", s[kWidth], 0, 99, "角模様の幅を指定します。\n" + range, kAttrPatternSize0);
        page::AddNumber(g, "高さ", s[kHeight], 0, 99, "角模様の高さを指定します。\n" + range, kAttrPatternSize4);
        page::AddNumber(g, "位置", s[kPosition], -99, 99,
                        "角模様の位置を指定します。\n" + sjis::Format("(%d[最も内側]～%d[最も外側])", -99, 99),
                        kAttrPatternSize1);
        List(g, kAttrPatternSize2, "描画基準線", NameOf(s[kBaseLine], kBaseLines, 3), Names(kBaseLines, 3),
                      "角模様の中心線を合せる基準線を指定します。");
        // Any nonzero direction is shown as inward.
        List(g, kAttrPatternSize3, "描画方向", kFacing[s[kDirection] != 0 ? 1 : 0], Names(kFacing, 2),
                      "角模様を外向きにするか内向きにするかを指定します。");
    } else {
        const std::string widths = sjis::Format("(0[幅極小]～%d[幅極大])", 99);
        // For the hook, 0 means no rounding and 99 means the least.
        page::AddNumber(g, "丸み率", s[kBaseLine], 0, 99,
                        "角模様丸み率を指定します。\n" + sjis::Format("(0[丸みなし]～%d[丸み極小])", 99),
                        kAttrPatternSize2);
        page::AddNumber(g, "外幅", s[kWidth], 0, 99, "角模様外幅を指定します。\n" + widths, kAttrPatternSize0);
        page::AddNumber(g, "内幅", s[kPosition], 0, 99, "角模様内幅を指定します。\n" + widths, kAttrPatternSize1);
        page::AddNumber(g, "始点外幅", s[kDirection], 0, 99, "角模様始点外幅を指定します。\n" + widths,
                        kAttrPatternSize3);
        page::AddNumber(g, "始点内幅", s[kHeight], 0, 99, "角模様始点内幅を指定します。\n" + widths,
                        kAttrPatternSize4);
        page::AddNumber(g, "始点距離", s[kDistance], 0, 99,
                        "角模様始点距離を指定します。\n" + sjis::Format("(0[距離極小]～%d[距離極大])", 99),
                        kAttrPatternSize5);
    }
    page::AddNumber(g, "枠線太さ", r.patternLineWidth, 0, 20, "角模様枠線太さを指定します。\n(0～20ピクセル)",
                    kAttrPatternLineWidth);
    AddInside(g, r, "角模様の内側の塗りつぶし種別を指定します。", "角模様の内面色を指定します。");
    return owned;
}

std::unique_ptr<FwPropItem> BuildArcPatternGroup(const DocumentPools& doc, int objectIndex)
{
    if (!IsPageObject(doc, objectIndex))
        return nullptr;
    const ObjectRecord& r = doc.objects[objectIndex];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kArcGroup, kGroupIdOutlinePattern);
    FwPropItem& g = *owned;
    Flag(g, "模様付加", r.patternOn, "アークに模様を付けるかどうかを指定します。");
    const std::vector<std::string> kinds = page::PlusObjectEntries(doc, 0);
    // With no plus objects the kind is shown empty. Otherwise the stored kind is clamped to the
    // last entry.
    const std::string shown = kinds.empty() ? std::string()
                                            : kinds[page::Clamp(r.patternKind, 0, (int)kinds.size() - 1)];
    List(g, kAttrPatternKind, "種別", shown, kinds, "アーク模様種別を指定します。");
    const int32_t* s = r.patternSizes;
    const std::string sizes = sjis::Format("(%d～%d)", 5, 500);
    const std::string distances = sjis::Format("(%d～%d)", -500, 500);
    page::AddNumber(g, "幅", s[kWidth], 5, 500, "アーク模様の幅を指定します。\n" + sizes, kAttrPatternSize0);
    page::AddNumber(g, "高さ", s[kHeight], 5, 500, "アーク模様の高さを指定します。\n" + sizes, kAttrPatternSize4);
    // The horizontal distance lives in the kDistance slot and the vertical one in kPosition, each
    // ranging from -500 to 500 around the midpoint.
    page::AddNumber(g, "水平距離", s[kDistance], -500, 500,
                    "始点と終点の中間からアーク模様中心までの水平距離を指定します。\n" + distances,
                    kAttrPatternSize5);
    page::AddNumber(g, "垂直距離", s[kPosition], -500, 500,
                    "始点と終点の中間からアーク模様中心までの垂直距離を指定します。\n" + distances,
                    kAttrPatternSize1);
    List(g, kAttrPatternSize3, "上の方向", NameOf(s[kDirection], kTops, 4), Names(kTops, 4),
                  "アーク模様の上をどの方向にするかを指定します。");
    page::AddNumber(g, "枠線太さ", r.patternLineWidth, 0, 20, "アーク模様の枠線太さを指定します。\n(0～20ピクセル)",
                    kAttrPatternLineWidth);
    AddInside(g, r, "アーク模様の内側の塗りつぶし種別を指定します。", "アーク模様の内面色を指定します。");
    return owned;
}

// Returns false when the index is not a page object, the id has no row, or a number item's id is
// not listed.
bool WritePatternItem(PropertyEdit& e)
{
    if (!IsPageObject(e.doc, e.objectIndex))
        return false;
    ObjectRecord& r = e.doc.objects[e.objectIndex];
    // A node carries corner patterns, a connector its own pattern.
    const bool corner = r.kind != kObjectKindConnector;
    const int id = static_cast<int>(e.item.Id());
    const AttributeRow* row = FindAttribute(id);
    if (!row)
        return false;
    // Combo items in the size slots are written in the first switch and return right after it.
    // Number items in the same slots go on to the second switch.
    const bool list = e.item.Kind() == FwPropKind::kCombo;
    switch (id) {
    case kAttrPatternFillKind:
        page::WriteFillKind(e, r.patternFill, {id, kSecondFillTextureMode});
        return true;
    case kAttrPatternFillColour:
        e.Store(r.patternFill.fillColour, static_cast<int>(e.Colour()), id);
        return true;
    case kAttrPatternOn:
        e.Store(r.patternOn, e.item.Value().AsBool() ? 1 : 0, id);
        return true;
    case kAttrPatternPlace:
        e.Store(r.patternPlace, IndexOf(e.Text(), kApplyTo, 3), id);
        return true;
    case kAttrPatternKind: {
        const int count = page::PlusObjectCount(e.doc);
        // The entry's leading number is the kind. For example, a corner entry "003 …" stores 3.
        // Connectors clamp into 0..count-1, or to 0 when there are no plus objects.
        int v = page::LeadingNumber(e.Text().substr(0, 3));
        v = corner ? page::Clamp(v, 0, count) : page::Clamp(v, 0, count > 0 ? count - 1 : 0);
        e.Store(r.patternKind, v, id);
        return true;
    }
    case kAttrPatternSize2:
        // For the hook this slot is a number item, so it skips this branch and is written by the
        // second switch.
        if (list)   // the base line of a plus-object pattern
            e.Store(*AttributeField(*row, r, id), IndexOf(e.Text(), kBaseLines, 3), id);
        break;
    case kAttrPatternSize3:
        if (list && corner)   // which way a plus-object corner pattern faces
            e.Store(*AttributeField(*row, r, id), e.Text() == kFacing[1] ? 1 : 0, id);
        else if (list)        // where the top of a connector's pattern points
            e.Store(*AttributeField(*row, r, id), IndexOf(e.Text(), kTops, 4), id);
        break;
    default:
        break;
    }
    if (list)
        return true;
    switch (id) {
    case kAttrPatternSize0:
    case kAttrPatternSize1:
    case kAttrPatternSize2:
    case kAttrPatternSize3:
    case kAttrPatternSize4:
    case kAttrPatternSize5:
    case kAttrPatternLineWidth:
        // Each shape of pattern shows its own range for the same slot: the item's.
        e.Store(*AttributeField(*row, r, id), page::Clamp(e.Int(), e.item.Min(), e.item.Max()), id);
        return true;
    default:
        return false;
    }
}
