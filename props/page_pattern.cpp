// The corner pattern of a node (group "角模様": the built-in hook pattern or
// a plus object at each corner) and the pattern of a connector (group
// "アーク模様": a plus object near the middle of the connector), both kept
// in the record's outline pattern with the second fill as their inside.
#include "core/document_context.h"
#include "core/object_record.h"
#include "fw/prop_grid.h"
#include "fw/sjis.h"
#include "props/pages.h"

namespace {

const char kCornerGroup[] = "角模様";
const char kArcGroup[] = "アーク模様";
const char kHookEntry[] = "000 『(カギ)模様";

// The outline pattern's sizes (ObjectRecord::patternSizes).
enum PatternSize { kWidth = 0, kPosition = 1, kBaseLine = 2, kDirection = 3, kHeight = 4, kDistance = 5 };
// The texture dialog's mode for the second fill.
const int kSecondFillTextureMode = 3;

const char* const kApplyTo[] = {"凸凹両方", "凸のみ", "凹のみ"};
const char* const kBaseLines[] = {"２等分線", "垂直線", "水平線"};
const char* const kFacing[] = {"外向き", "内向き"};
const char* const kTops[] = {"上", "右", "下", "左"};

bool IsObject(int index)
{
    return Doc().objects && index >= 0 && index < Doc().header.objectCount && index < kMaxObjects;
}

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
    return g.Add(FwPropItem::MakeCheck(0, label, value != 0, description));
}

void AddInside(FwPropItem& g, const ObjectRecord& r, const char* kindDescription, const char* colourDescription)
{
    page::AddFillKindList(g, "内面種別", r.patternFill, kindDescription);
    page::AddColour(g, "内面色", static_cast<COLORREF>(r.patternFill.fillColour), "", colourDescription);
}

}  // namespace

std::unique_ptr<FwPropItem> BuildCornerPatternGroup(int objectIndex)
{
    if (!IsObject(objectIndex))
        return nullptr;
    const ObjectRecord& r = Doc().objects[objectIndex];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kCornerGroup);
    FwPropItem& g = *owned;
    Flag(g, "模様付加", r.patternOn, "オブジェクトに角模様を付けるかどうかを指定します。");
    page::AddList(g, "適用部位", NameOf(r.patternPlace, kApplyTo, 3), Names(kApplyTo, 3),
                  "角模様を適用する部位を指定します。\n次のうちのどれかです。 : 凸凹両方, 凸のみ, 凹のみ");
    const int count = page::PlusObjectCount();
    const int kind = page::Clamp(r.patternKind, 0, count);
    std::vector<std::string> kinds = page::PlusObjectEntries(1);
    kinds.insert(kinds.begin(), kHookEntry);
    page::AddList(g, "種別", kinds[kind], kinds, "角模様種別を指定します。");
    const int32_t* s = r.patternSizes;
    if (kind >= 1) {
        const std::string range = sjis::Format("(0[極小]～%d[極大])", 99);
        page::AddNumber(g, "幅", s[kWidth], 0, 99, "角模様の幅を指定します。\n" + range);
        page::AddNumber(g, "高さ", s[kHeight], 0, 99, "角模様の高さを指定します。\n" + range);
        page::AddNumber(g, "位置", s[kPosition], -99, 99,
                        "角模様の位置を指定します。\n" + sjis::Format("(%d[最も内側]～%d[最も外側])", -99, 99));
        page::AddList(g, "描画基準線", NameOf(s[kBaseLine], kBaseLines, 3), Names(kBaseLines, 3),
                      "角模様の中心線を合せる基準線を指定します。");
        page::AddList(g, "描画方向", kFacing[s[kDirection] != 0 ? 1 : 0], Names(kFacing, 2),
                      "角模様を外向きにするか内向きにするかを指定します。");
    } else {
        const std::string widths = sjis::Format("(0[幅極小]～%d[幅極大])", 99);
        page::AddNumber(g, "丸み率", s[kBaseLine], 0, 99,
                        "角模様丸み率を指定します。\n" + sjis::Format("(0[丸みなし]～%d[丸み極小])", 99));
        page::AddNumber(g, "外幅", s[kWidth], 0, 99, "角模様外幅を指定します。\n" + widths);
        page::AddNumber(g, "内幅", s[kPosition], 0, 99, "角模様内幅を指定します。\n" + widths);
        page::AddNumber(g, "始点外幅", s[kDirection], 0, 99, "角模様始点外幅を指定します。\n" + widths);
        page::AddNumber(g, "始点内幅", s[kHeight], 0, 99, "角模様始点内幅を指定します。\n" + widths);
        page::AddNumber(g, "始点距離", s[kDistance], 0, 99,
                        "角模様始点距離を指定します。\n" + sjis::Format("(0[距離極小]～%d[距離極大])", 99));
    }
    page::AddNumber(g, "枠線太さ", r.patternLineWidth, 0, 20, "角模様枠線太さを指定します。\n(0～20ピクセル)");
    AddInside(g, r, "角模様の内側の塗りつぶし種別を指定します。", "角模様の内面色を指定します。");
    return owned;
}

std::unique_ptr<FwPropItem> BuildArcPatternGroup(int objectIndex)
{
    if (!IsObject(objectIndex))
        return nullptr;
    const ObjectRecord& r = Doc().objects[objectIndex];
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kArcGroup);
    FwPropItem& g = *owned;
    Flag(g, "模様付加", r.patternOn, "アークに模様を付けるかどうかを指定します。");
    const std::vector<std::string> kinds = page::PlusObjectEntries(0);
    const std::string shown = kinds.empty() ? std::string()
                                            : kinds[page::Clamp(r.patternKind, 0, (int)kinds.size() - 1)];
    page::AddList(g, "種別", shown, kinds, "アーク模様種別を指定します。");
    const int32_t* s = r.patternSizes;
    const std::string sizes = sjis::Format("(%d～%d)", 5, 500);
    const std::string distances = sjis::Format("(%d～%d)", -500, 500);
    page::AddNumber(g, "幅", s[kWidth], 5, 500, "アーク模様の幅を指定します。\n" + sizes);
    page::AddNumber(g, "高さ", s[kHeight], 5, 500, "アーク模様の高さを指定します。\n" + sizes);
    page::AddNumber(g, "水平距離", s[kDistance], -500, 500,
                    "始点と終点の中間からアーク模様中心までの水平距離を指定します。\n" + distances);
    page::AddNumber(g, "垂直距離", s[kPosition], -500, 500,
                    "始点と終点の中間からアーク模様中心までの垂直距離を指定します。\n" + distances);
    page::AddList(g, "上の方向", NameOf(s[kDirection], kTops, 4), Names(kTops, 4),
                  "アーク模様の上をどの方向にするかを指定します。");
    page::AddNumber(g, "枠線太さ", r.patternLineWidth, 0, 20, "アーク模様の枠線太さを指定します。\n(0～20ピクセル)");
    AddInside(g, r, "アーク模様の内側の塗りつぶし種別を指定します。", "アーク模様の内面色を指定します。");
    return owned;
}

bool WritePatternItem(PageEdit& e)
{
    if (!IsObject(e.objectIndex))
        return false;
    ObjectRecord& r = Doc().objects[e.objectIndex];
    const bool corner = e.Group() == kCornerGroup;
    const std::string& l = e.Label();
    int32_t* s = r.patternSizes;
    if (l == "内面種別") {
        page::WriteFillKind(e, r.patternFill, kSecondFillTextureMode, 2771);
        return true;
    }
    if (l == "内面色") {
        e.Store(r.patternFill.fillColour, static_cast<int>(e.Colour()), 2772);
        return true;
    }
    if (l == "模様付加") {
        e.Store(r.patternOn, e.item.Value().AsBool() ? 1 : 0, 2761);
        return true;
    }
    if (l == "適用部位") {
        e.Store(r.patternPlace, IndexOf(e.Text(), kApplyTo, 3), 2770);
        return true;
    }
    if (l == "種別") {
        const int count = page::PlusObjectCount();
        int v = page::LeadingNumber(e.Text().substr(0, 3));
        v = corner ? page::Clamp(v, 0, count) : page::Clamp(v, 0, count > 0 ? count - 1 : 0);
        e.Store(r.patternKind, v, 2769);
        return true;
    }
    struct Rule {
        const char* label;
        int size;       // index into patternSizes, -1 the line width
        int lo, hi;     // corner pattern
        int arcLo, arcHi;
        int id;
    };
    static const Rule kRules[] = {
        {"幅", kWidth, 0, 99, 5, 500, 2763},         {"外幅", kWidth, 0, 99, 5, 500, 2763},
        {"高さ", kHeight, 0, 99, 5, 500, 2766},      {"始点内幅", kHeight, 0, 99, 5, 500, 2766},
        {"内幅", kPosition, 0, 99, 0, 99, 2764},     {"位置", kPosition, -99, 99, -99, 99, 2764},
        {"垂直距離", kPosition, -500, 500, -500, 500, 2764},
        {"丸み率", kBaseLine, 0, 99, 0, 99, 2762},   {"始点外幅", kDirection, 0, 99, 0, 99, 2765},
        {"始点距離", kDistance, 0, 99, 0, 99, 2767}, {"水平距離", kDistance, -500, 500, -500, 500, 2767},
        {"枠線太さ", -1, 0, 20, 0, 20, 2768},
    };
    for (const Rule& rule : kRules)
        if (l == rule.label) {
            const int v = corner ? page::Clamp(e.Int(), rule.lo, rule.hi) : page::Clamp(e.Int(), rule.arcLo, rule.arcHi);
            e.Store(rule.size < 0 ? r.patternLineWidth : s[rule.size], v, rule.id);
            return true;
        }
    if (l == "描画基準線") {
        e.Store(s[kBaseLine], IndexOf(e.Text(), kBaseLines, 3), 2762);
        return true;
    }
    if (l == "描画方向") {
        e.Store(s[kDirection], e.Text() == kFacing[1] ? 1 : 0, 2765);
        return true;
    }
    if (l == "上の方向") {
        e.Store(s[kDirection], IndexOf(e.Text(), kTops, 4), 2765);
        return true;
    }
    return false;
}
