// The shape parameters of a node in the group "オブジェクト": the items of
// each built-in NodeType (an arrow's shaft, a balloon's tail mouth, ...) and
// the multi-draw items of a plus-object node, with their write-back.
#include <cstring>
#include "core/document_pools.h"
#include "core/object_record.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/pages.h"

namespace {

// Range texts, formatted with the item's maximum (dent-curve with both ends).
const char kThick[] = "(0[太さ極小]～%d[太さ極大])";
// Range texts with one conversion, filled with the item's maximum of 99 by Description.
const char kLong[] = "(0[長さ極小]～%d[長さ極大])";
const char kWide[] = "(0[幅極小]～%d[幅極大])";
const char kHigh[] = "(0[高さ極小]～%d[高さ極大])";
const char kTipTail[] = "(0[矢先寄り]～%d[矢尻寄り])";
const char kEndCentre[] = "(0[端寄り]～%d[中央寄り])";
const char kGap[] = "(0[隙間なし]～%d[隙間極大])";
const char kBulge[] = "(0[隆起なし]～%d[隆起極大])";
const char kLeftRight[] = "(0[左辺寄り]～%d[右辺寄り])";
const char kTopBottom[] = "(0[上辺寄り]～%d[下辺寄り])";
const char kMaxMin[] = "(0[極大]～%d[極小])";
const char kMinMax[] = "(0[極小]～%d[極大])";
// The only range text with two conversions, filled with -99 and 99.
const char kDentCurve[] = "(%d[ヘコミ極大]～%d[丸み極大])";
// Count range used by the multi-draw repeat items, filled with their maximum.
const char kCount[] = "(1～%d個)";

// One shape parameter item: its label, slot, range text, description line,
// the AttributeId of its copy and whether a change rebuilds the outline.
struct ShapeItem {
    const char* label;
    // Index into the record's params. Several items share a slot across types, for example slot 5
    // holds the turn position, shading area or centre position depending on the type.
    int slot;
    const char* range;
    const char* line;
    // The id passed to Store when writing. Several items share an id, so a change copies by that
    // id.
    int attributeId;
    // When true, a stored change sets the edit's geometry flag.
    bool geometry;
};

// Items are referenced by their index through kTypes. Items 13, 14, 32 and 39 are the only ones
// that do not set geometry.
const ShapeItem kItems[] = {
    {"軸の太さ", 2, kThick, "矢印の軸の太さを指定します。\n", 152, true},                              // 0
    {"矢の長さ", 3, kLong, "矢の長さを指定します。\n", 153, true},                                      // 1
    {"矢尻の幅", 4, kWide, "矢尻の幅を指定します。\n", 154, true},                                      // 2
    {"ターン位置", 5, kTipTail, "方向変換する位置を矢先から矢尻に向けての割合で指定します。\n", 155, true}, // 3
    {"ターン位置", 5, kEndCentre, "方向変換する位置を端から中央に向けての割合で指定します。\n", 155, true}, // 4
    {"ターン位置1", 5, kTipTail, "方向変換する位置を矢1から矢3に向けての割合で指定します。\n", 155, true}, // 5
    {"ターン位置2", 12, kTipTail, "方向変換する位置を矢2から矢4に向けての割合で指定します。\n", 162, true}, // 6
    {"矢1の長さ", 3, kLong, "矢1の長さを指定します。\n", 153, true},                                    // 7
    {"矢1の幅", 4, kWide, "矢1の幅を指定します。\n", 154, true},                                        // 8
    {"矢2の長さ", 6, kLong, "矢2の長さを指定します。\n", 156, true},                                    // 9
    {"矢2の幅", 7, kWide, "矢2の幅を指定します。\n", 157, true},                                        // 10
    {"矢3の長さ", 8, kLong, "矢3の長さを指定します。\n", 158, true},                                    // 11
    {"矢3の幅", 9, kWide, "矢3の幅を指定します。\n", 159, true},                                        // 12
    {"矢4の長さ", 13, kLong, "矢4の長さを指定します。\n", 267, false},                                  // 13
    {"矢4の幅", 14, kWide, "矢4の幅を指定します。\n", 268, false},                                      // 14
    {"隙間率", 10, kGap, "隙間率を指定します。\n", 160, true},                                          // 15
    {"水平隆起率", 10, kBulge, "水平方向の隆起率を指定します。\n", 160, true},                          // 16
    {"垂直隆起率", 11, kBulge, "垂直方向の隆起率を指定します。\n", 161, true},                          // 17
    {"立方体の高さ", 2, kHigh, "立方体の高さを指定します。\n", 152, true},                              // 18
    {"立方体の幅", 4, kWide, "立方体の幅を指定します。\n", 154, true},                                  // 19
    {"サイドの幅", 4, kWide, "サイドの幅を指定します。\n", 154, true},                                  // 20
    {"サイドの高さ", 2, kHigh, "サイドの高さを指定します。\n", 152, true},                              // 21
    {"下辺の幅", 4, kWide, "下辺の幅を指定します。\n", 154, true},                                      // 22
    {"データベースの高さ", 2, kHigh, "データベースの高さを指定します。\n", 152, true},                  // 23
    {"データベースの幅", 4, kWide, "データベースの幅を指定します。\n", 154, true},                      // 24
    {"陰影の面積", 5, kMaxMin, "陰影部分の面積の度合いを指定します。\n", 155, true},                    // 25
    {"俯瞰角度", 12, kMinMax, "下から見上げる角度を指定します。\n", 162, true},                        // 26
    {"半球の高さ", 2, kHigh, "半球の高さを指定します。\n", 152, true},                                  // 27
    {"ラインの太さ", 2, kThick, "ラインの太さを指定します。\n", 152, true},                            // 28
    {"中央の幅", 4, kWide, "中央の幅を指定します。\n", 154, true},                                      // 29
    {"支線の幅", 4, kWide, "支線の口の幅を指定します。\n", 154, true},                                  // 30
    {"支線の口の位置", 5, kLeftRight, "支線の口の下辺内での位置を指定します。\n", 155, true},          // 31
    {"支線の曲率", 12, kMaxMin, "支線の曲がり度合いを指定します。\n", 266, false},                      // 32
    {"くびれ位置", 2, kTopBottom, "くびれる位置を指定します。\n", 152, true},                          // 33
    {"下辺の曲率", 12, kMaxMin, "下辺の曲がり度合いを指定します。\n", 162, true},                      // 34
    {"丸みヘコミ率", 0, kDentCurve,
     "角の丸みまたはヘコミの度合いを指定します。\n負のときは、ヘコミます。\n", 15, true},               // 35
    {"角の水平位置1", 3, kLeftRight, "角の水平位置1を指定します。\n", 153, true},                      // 36
    {"角の水平位置2", 6, kLeftRight, "角の水平位置2を指定します。\n", 156, true},                      // 37
    {"角の垂直位置1", 8, kTopBottom, "角の垂直位置1を指定します。\n", 158, true},                      // 38
    {"角の垂直位置2", 13, kTopBottom, "角の垂直位置2を指定します。\n", 267, false},                    // 39
    {"支線の長さ", 3, kLong, "支線の長さを指定します。\n", 153, true},                                  // 40
    {"水平方向の幅", 4, kWide, "水平方向の幅を指定します。\n", 154, true},                              // 41
    {"水平中心位置", 5, kLeftRight, "水平方向の中心位置を指定します。\n", 155, true},                  // 42
    {"垂直方向の幅", 7, kWide, "垂直方向の幅を指定します。\n", 157, true},                              // 43
    {"垂直中心位置", 12, kTopBottom, "垂直方向の中心位置を指定します。\n", 162, true},                  // 44
};
// Index of the dent item in kItems, the only item whose range runs from -99 to 99.
const int kDentItem = 35;

// The id of the pane item of kItems[i]: its AttributeId, but for the dent
// item, which shares its copy with the rate item of the same group.
int ItemId(int i)
{
    // The pane id of the dent item differs from its copy id 15, so the grid can tell it apart from
    // the rate item that also writes slot 0.
    return i == kDentItem ? kItemDentCurve : kItems[i].attributeId;
}

// The items of each built-in NodeType, in order (indexes into kItems, ended by -1).
struct TypeItems {
    int type;
    // Each list ends with -1. Type 17 uses eleven items plus the terminator, filling all 12
    // places.
    int items[12];
};
// A built-in type not listed here gets no shape items, and its writes return false.
const TypeItems kTypes[] = {
    {2, {35, -1}},
    {7, {0, 1, 2, 3, -1}},
    {8, {0, 7, 9, -1}},
    {9, {0, 1, 2, 3, 15, -1}},
    {10, {0, 7, 8, 9, 10, -1}},
    {11, {0, 7, 8, 9, 10, 11, 12, 3, -1}},
    {12, {0, 7, 8, 9, 10, 11, 12, 3, -1}},
    {13, {0, 7, 8, 9, 10, 11, 12, 3, -1}},
    {14, {0, 7, 8, 9, 10, -1}},
    {15, {0, 7, 8, 9, 10, 11, 12, 3, -1}},
    {16, {0, 7, 8, 9, 10, -1}},
    {17, {0, 7, 8, 9, 10, 11, 12, 13, 14, 5, 6, -1}},
    {18, {0, 7, 8, 9, 10, 3, -1}},
    {19, {16, 17, -1}},
    {20, {18, 19, -1}},
    {21, {20, -1}},
    {22, {21, 22, -1}},
    {23, {23, 24, -1}},
    {25, {25, 26, -1}},
    {26, {27, -1}},
    {27, {28, 29, 4, -1}},
    {28, {30, 31, 32, -1}},
    {29, {30, 31, 32, -1}},
    {30, {33, 30, 31, 32, -1}},
    {31, {34, -1}},
    {32, {40, -1}},
    {33, {41, 42, 43, 44, -1}},
    {34, {35, 36, 37, 38, 39, -1}},
    {35, {35, 36, 37, 38, 39, -1}},
    {36, {35, 36, 37, 38, 39, -1}},
};

// Multi-draw items of a plus-object node: integer items with their slot,
// range, AttributeId and description line.
struct MultiItem {
    const char* label;
    int slot;
    int min, max;
    const char* range;   // null: no range text
    const char* line;
    int attributeId;
};
// Each multi-draw number is clamped to its own min..max on write, for example 1..100 for the
// counts and -50..50 for the vanishing direction.
const MultiItem kRepeatX = {"水平個数", 15, 1, 100, kCount, "水平方向に描画する個数を指定します。\n", 269};
const MultiItem kRepeatY = {"垂直個数", 16, 1, 100, kCount, "垂直方向に描画する個数を指定します。\n", 2700};
const MultiItem kOverlapX = {"水平重なり度", 17, 0, 99, kMinMax,
                             "水平方向の左のオブジェクトへの重なり度合いを指定します。\n", 2701};
const MultiItem kOverlapY = {"垂直重なり度", 18, 0, 99, kMinMax,
                             "垂直方向の上のオブジェクトへの重なり度合いを指定します。\n", 2702};
const MultiItem kPerspective = {"遠近度合い", 22, 0, 99, kMinMax, "遠近感をつける度合いを指定します。\n", 2705};
const MultiItem kVanishing = {"消失点方向", 23, -50, 50, nullptr,
                              "遠近感の消失点方向を指定します。\n-50(左) 0(中央) +50(右)", 2706};
const MultiItem kBlank = {"空白度合い", 21, 0, 99, kMinMax,
                          "オブジェクトをセットせず空白にする度合いを指定します。\n", 2708};
const MultiItem kColourRange = {"色の範囲", 26, 0, 99, kMinMax,
                                "複数描画時のオブジェクトの内面色をランダムに変化させる範囲を指定します。\n", 2709};
// The list WriteMultiDraw searches for the number items. It holds all eight number items and none
// of the checks.
const MultiItem* const kMultiItems[] = {&kRepeatX, &kRepeatY, &kOverlapX, &kOverlapY,
                                        &kPerspective, &kVanishing, &kBlank, &kColourRange};

struct StaggerItem {
    const char* label;
    int slot;
    const char* description;
    int attributeId;
};
// The stagger checks store 0 or 1 in slots 19 and 20.
const StaggerItem kStaggers[] = {
    {"水平互い違い", 19, "水平方向にオブジェクトを互い違いに描画するかどうかを指定します。", 2703},
    {"垂直互い違い", 20, "垂直方向にオブジェクトを互い違いに描画するかどうかを指定します。", 2704},
};

const char kOverlayPrefix[] = "多重描画";
// Number of overlay combos. Overlay n uses params slot n-1, so slots 0 to 14 are used.
const int kOverlays = 15;
const char kNoOverlay[] = "設定なし";
// The first entry, whose leading 000 parses to 0, so the write-back stores -1 for no overlay.
const char kNoOverlayEntry[] = "000 設定なし";
const char kRegularLayout[] = "不規則なし";

bool IsNode(const DocumentPools& doc, int index)
{
    return IsPageObject(doc, index) && doc.objects[index].kind == kObjectKindNode;
}

std::string Description(const ShapeItem& it)
{
    // The pointer comparison works because the table stores kDentCurve itself. Every other item is
    // formatted with 99 as its maximum.
    if (it.range == kDentCurve)
        return std::string(it.line) + sjis::Format(it.range, -99, 99);
    return std::string(it.line) + sjis::Format(it.range, 99);
}

std::string Description(const MultiItem& it)
{
    return it.range ? std::string(it.line) + sjis::Format(it.range, it.max) : std::string(it.line);
}

// 0 gives the regular-layout text and v gives "不規則v", for example 3 gives "不規則3".
std::string LayoutText(int v)
{
    return v == 0 ? std::string(kRegularLayout) : sjis::Format("不規則%d", v);
}

void AddMultiDrawItems(const DocumentPools& doc, FwPropItem& group, const ObjectRecord& r)
{
    auto number = [&](const MultiItem& it) {
        group.Add(FwPropItem::MakeNumber(it.attributeId, it.label, r.params[it.slot], it.min, it.max,
                                         Description(it)));
    };
    number(kRepeatX);
    number(kRepeatY);
    number(kOverlapX);
    number(kOverlapY);
    for (const StaggerItem& s : kStaggers)
        group.Add(FwPropItem::MakeCheck(s.attributeId, s.label, r.params[s.slot] != 0, s.description));
    std::vector<std::string> entries = page::PlusObjectEntries(doc, 1);
    entries.insert(entries.begin(), kNoOverlayEntry);
    // The stored value is a 0-based plus-object index. Values outside the document's count, such
    // as -1, show the no-overlay text.
    for (int n = 1; n <= kOverlays; ++n) {
        const int plus = r.params[n - 1];
        const std::string shown = plus >= 0 && plus < page::PlusObjectCount(doc) ? page::PlusObjectName(doc, plus)
                                                                                 : std::string(kNoOverlay);
        group.Add(FwPropItem::MakeCombo(kAttrOverlayFirst + n - 1, sjis::Format("%s%02d", kOverlayPrefix, n), shown,
                                        entries, "重ねて描画するプラスオブジェクトを指定します。"));
    }
    std::vector<std::string> layouts;
    for (int v = 0; v <= 10; ++v)
        layouts.push_back(LayoutText(v));
    // The layout lives in params slot 24, with 0 to 10 listed as options.
    group.Add(FwPropItem::MakeCombo(kAttrLayout, "配置", LayoutText(r.params[24]), layouts,
                                    "多重描画のとき、オブジェクトの配置を不規則にするかどうかを指定します。"));
    number(kPerspective);
    number(kVanishing);
    number(kBlank);
    number(kColourRange);
}

// Tries, in order, the number items, the checks, the overlay combos and the layout. It returns
// false when none of them matches.
bool WriteMultiDraw(PropertyEdit& e, ObjectRecord& r)
{
    const int id = static_cast<int>(e.item.Id());
    for (const MultiItem* it : kMultiItems)
        if (id == it->attributeId) {
            e.Store(r.params[it->slot], page::Clamp(e.Int(), it->min, it->max), it->attributeId);
            return true;
        }
    for (const StaggerItem& s : kStaggers)
        if (id == s.attributeId) {
            e.Store(r.params[s.slot], e.item.Value().AsBool() ? 1 : 0, s.attributeId);
            return true;
        }
    if (id >= kAttrOverlayFirst && id <= kAttrOverlayLast) {
        const int n = id - kAttrOverlayFirst + 1;
        // An entry numbered k stores plus index k-1. For example, "005 …" stores 4, and "000 設定なし"
        // stores -1.
        const int k = page::LeadingNumber(e.Text().substr(0, 3));
        e.Store(r.params[n - 1], k - 1, id);
        return true;
    }
    if (id == kAttrLayout) {
        const std::string text = e.Text();
        int v = 0;
        if (text != kRegularLayout && !text.empty()) {
            // Read like the star's irregularity: the last digit, with '0' mapped to 10, and the
            // regular-layout text or empty text giving 0.
            v = text.back() - '0';
            if (v == 0)
                v = 10;
            v = page::Clamp(v, 0, 10);
        }
        // The layout sets geometry only when Store reports a change.
        if (e.Store(r.params[24], v, id))
            e.geometry = true;
        return true;
    }
    return false;
}

}  // namespace

void BuildShapeParameterItems(const DocumentPools& doc, FwPropItem& group, int objectIndex)
{
    // Non-nodes get nothing. Plus-object nodes get the multi-draw items instead of per-type items.
    if (!IsNode(doc, objectIndex))
        return;
    const ObjectRecord& r = doc.objects[objectIndex];
    if (r.nodeType >= kNodeTypePlusBase) {
        AddMultiDrawItems(doc, group, r);
        return;
    }
    for (const TypeItems& t : kTypes) {
        if (t.type != r.nodeType)
            continue;
        for (int i = 0; t.items[i] >= 0; ++i) {
            const ShapeItem& it = kItems[t.items[i]];
            // Only the dent item may go negative; every other item runs from 0 to 99.
            const int min = t.items[i] == kDentItem ? -99 : 0;
            group.Add(FwPropItem::MakeNumber(ItemId(t.items[i]), it.label, r.params[it.slot], min, 99, Description(it)));
        }
        return;
    }
}

bool WriteShapeParameter(PropertyEdit& e)
{
    if (!IsNode(e.doc, e.objectIndex))
        return false;
    ObjectRecord& r = e.doc.objects[e.objectIndex];
    if (r.nodeType >= kNodeTypePlusBase)
        return WriteMultiDraw(e, r);
    // Within a NodeType each item copies by an id of its own.
    const int id = static_cast<int>(e.item.Id());
    for (const TypeItems& t : kTypes) {
        if (t.type != r.nodeType)
            continue;
        for (int i = 0; t.items[i] >= 0; ++i) {
            const ShapeItem& it = kItems[t.items[i]];
            // Items are matched by their pane id, so an edit of the dent item is recognised by
            // kItemDentCurve rather than by its copy id.
            if (id != ItemId(t.items[i]))
                continue;
            const int v = t.items[i] == kDentItem ? page::Clamp(e.Int(), -99, 99) : page::Clamp(e.Int(), 0, 99);
            // The value is stored under the item's copy id, for example 15 for the dent item.
            // Geometry is set only when the value changed and the item is flagged for it.
            if (e.Store(r.params[it.slot], v, it.attributeId) && it.geometry)
                e.geometry = true;
            return true;
        }
    }
    return false;
}
