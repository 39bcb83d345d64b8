// The connector's own items at the head of the group "オブジェクト": its kind
// and the parameters of the kinds that have some (waves, railway lines, bead
// lines, wide curves), shown only for the kinds that use them, and their
// write-back. The items are told apart by the tag each carries.
#include "core/document_pools.h"
#include "core/object_record.h"
#include "core/vocabulary.h"
#include "fw/sjis.h"
#include "props/pages.h"
#include "props/properties_wnd.h"
#include "render/arcsub.h"

namespace {

// The items are found again by the tag kept in their data.
const INT_PTR kTagBase = 0x7A5C0000;
// Tags count from 0 in the order the items are added, and kTagCount bounds both the build loop and
// the check in TagOf. A new tag goes before kTagCount and needs its own case in ShownFor and Look,
// and, if it is numeric, in SlotOf and WriteArcItem.
enum ArcItemTag {
    kTagKind,
    kTagWidth,
    kTagDensity,
    kTagMiddle1,
    kTagMiddle2,
    kTagMiddle3,
    kTagStartAngle,
    kTagEndAngle,
    kTagDirection,
    kTagInnerColour,
    kTagWavelength,
    kTagAmplitude,
    kTagFlatLength,
    kTagCount
};

// The position of each name is the value stored in params[12], so the order must not change.
const char* const kDirections[] = {"両側", "左", "右", "左右交互"};

bool IsConnector(const DocumentPools& doc, int index)
{
    // IsPageObject is tested first, so the record's kind is read only for an index it accepts.
    return IsPageObject(doc, index) && doc.objects[index].kind == kObjectKindConnector;
}

// The kind as the page shows it: 1..23 (0 shows as 1).
int ShownKind(const ObjectRecord& r)
{
    // Example: an arcKind of 0 or -3 shows as 1, and one of 30 shows as kArcKindCount - 1. The
    // stored value itself is not changed here.
    return r.arcKind < 1 ? 1 : (r.arcKind > kArcKindCount - 1 ? kArcKindCount - 1 : r.arcKind);
}

// Visibility follows the shown kind k. The range tests take every kind number from kArcRail to
// kArcWideCurve and from kArcPeaks to kArcFlatWave, so they depend on the order of those
// constants.
bool ShownFor(int tag, int k)
{
    switch (tag) {
    case kTagKind: return true;
    case kTagWidth: case kTagDensity: return k >= kArcRail && k <= kArcWideCurve;
    case kTagMiddle1: case kTagMiddle2: case kTagMiddle3:
    case kTagStartAngle: case kTagEndAngle: return k == kArcWideCurve;
    case kTagDirection: return k == kArcRail || k == kArcBeads;
    case kTagInnerColour: return k == kArcBand || k == kArcBeads;
    case kTagWavelength: case kTagAmplitude: return k >= kArcPeaks && k <= kArcFlatWave;
    case kTagFlatLength: return k == kArcFlatPeaks || k == kArcFlatWave;
    default: return false;
    }
}

int DirectionIndex(int v)
{
    // Stored values outside 1..3 show as the first name; for example, 7 or -1 shows "両側".
    return v >= 1 && v <= 3 ? v : 0;
}

// What an item shows for a connector: label, description, spin range and value.
struct ItemLook {
    std::string label;
    std::string description;
    // These defaults hold for items whose range Look does not override. The direction and colour
    // items ignore min and max, since ShowItem sets a range only on number items.
    int min = 0, max = 99;
};

ItemLook Look(int tag, int k)
{
    // The kind tag and unknown tags fall to default and get the empty look; ShowItem returns for
    // the kind before it would use it.
    ItemLook l;
    switch (tag) {
    case kTagWidth: {
        // The wide curve reuses the width and density items as its start and end axis widths, so
        // the label and text change with the kind, not with the item.
        l.label = k == kArcWideCurve ? "発側軸幅" : "アークの幅";
        const char* x = k == kArcRail ? "左右のでっぱり部分の幅"
                        : k == kArcBand ? "四角形の幅"
                        : k == kArcWideCurve ? "発側の軸幅" : "数珠玉の大きさ";
        l.description = std::string(x) + "を指定します。\n" + sjis::Format("(%d～%dピクセル)", 0, 99);
        break;
    }
    case kTagDensity: {
        l.label = k == kArcWideCurve ? "着側軸幅" : "描画密度";
        const char* x = k == kArcRail ? "1曲線当たりの左右のでっぱり部分の描画個数"
                        : k == kArcBand ? "1曲線当たりの四角形の描画個数"
                        : k == kArcWideCurve ? "着側の軸幅" : "1曲線当たりの数珠玉の描画個数";
        l.description = std::string(x) + "を指定します。\n" + sjis::Format("(%d～%d個)", 1, 100);
        // A density below 1 would draw nothing: the spin starts at 1.
        l.min = k == kArcWideCurve ? 0 : 1;
        break;
    }
    case kTagMiddle1: case kTagMiddle2: case kTagMiddle3: {
        // n counts the middle items from 1: kTagMiddle3 gives 3 and the label "途中幅3".
        const int n = tag - kTagMiddle1 + 1;
        l.label = sjis::Format("途中幅%d", n);
        l.description = sjis::Format("曲線%dの幅を指定します。\n", n) + sjis::Format("(%d～%d)", 0, 99);
        break;
    }
    case kTagStartAngle:
        l.label = "発側角度";
        l.description = "発側の幅を表す直線の角度を指定します。\n(0～359度)";
        l.max = 359;
        break;
    case kTagEndAngle:
        l.label = "着側角度";
        l.description = "着側の幅を表す直線の角度を指定します。\n(0～359度)";
        l.max = 359;
        break;
    case kTagDirection:
        l.label = "描画方向";
        l.description = std::string(k == kArcRail ? "左右のでっぱり部分" : "数珠玉") +
                        "の描画方向を指定します。\n次のうちのどれかです。 : 両側, 左(発から着に向けて), 右, 左右交互";
        break;
    case kTagInnerColour:
        l.label = "内面色";
        l.description = k == kArcBand ? "四角形の内部の色を指定します。" : "数珠玉の内部の色を指定します。";
        break;
    case kTagWavelength:
        l.label = "波長";
        l.description = "山または波の１サイクルの長さを指定します。\n" + sjis::Format("(%d～%dピクセル)", 5, 100);
        l.min = 5;
        l.max = 100;
        break;
    case kTagAmplitude:
        l.label = "振幅";
        l.description = "山または波の高さを指定します。\n" + sjis::Format("(%d～%dピクセル)", 5, 100);
        l.min = 5;
        l.max = 100;
        break;
    case kTagFlatLength:
        l.label = "フラット長";
        l.description = "山または波の平坦な部分の長さを指定します。\n" + sjis::Format("(%d～%dピクセル)", 0, 20);
        l.max = 20;
        break;
    default:
        break;
    }
    return l;
}

// The slot of a numeric parameter item.
int SlotOf(int tag)
{
    switch (tag) {
    // These are indexes into ObjectRecord::params. kTagMiddle1 and kTagDirection share slot 12,
    // because ShownFor shows the first only for the wide curve and the second only for the rail
    // and bead kinds. The kind, the inner colour and unknown tags get -1 and never reach a params
    // lookup.
    case kTagWidth: return 10;
    case kTagDensity: return 11;
    case kTagMiddle1: case kTagDirection: return 12;
    case kTagMiddle2: return 13;
    case kTagMiddle3: return 14;
    case kTagStartAngle: return 15;
    case kTagEndAngle: return 16;
    case kTagWavelength: return 0;
    case kTagAmplitude: return 1;
    case kTagFlatLength: return 2;
    default: return -1;
    }
}

int TagOf(const FwPropItem& item)
{
    // Data outside kTagBase..kTagBase+kTagCount-1 gives -1, and WriteArcItem answers that with
    // false.
    const INT_PTR d = item.Data() - kTagBase;
    return d >= 0 && d < kTagCount ? static_cast<int>(d) : -1;
}

FwPropItem* FindTag(FwPropItem& group, int tag)
{
    // Searches only the direct children and returns the first item with the tag, or nullptr when
    // the group has none.
    for (size_t i = 0; i < group.ChildCount(); ++i)
        if (TagOf(*group.Child(i)) == tag)
            return group.Child(i);
    return nullptr;
}

// Gives a parameter item the look and value of the connector as it is.
void ShowItem(FwPropItem& item, int tag, const ObjectRecord& r)
{
    // Label, range and visibility all follow the shown kind, so one call brings an item built for
    // one kind up to date after a kind change.
    const int k = ShownKind(r);
    if (tag == kTagKind) {
        // The kind item keeps its visibility as built, since ShownFor shows it for every kind.
        item.SetValue(FwPropValue::Text(ArcKindNames[k]));
        item.SetOriginalValue(item.Value());
        return;
    }
    const ItemLook l = Look(tag, k);
    item.SetLabel(l.label);
    item.SetDescription(l.description);
    if (tag == kTagDirection)
        item.SetValue(FwPropValue::Text(kDirections[DirectionIndex(r.params[12])]));
    else if (tag == kTagInnerColour)
        item.SetValue(FwPropValue::Colour(static_cast<COLORREF>(r.fill.fillColour)));
    else {
        // The range follows the kind: density runs 1..99 for the rail kind but 0..99 for the wide
        // curve, where it is the end axis width.
        item.SetRange(l.min, l.max);
        item.SetValue(FwPropValue::Int(r.params[SlotOf(tag)]));
    }
    item.SetOriginalValue(item.Value());
    // Every non-kind item exists for every connector; those the kind does not use are only hidden.
    item.SetVisible(ShownFor(tag, k));
}

std::unique_ptr<FwPropItem> MakeItem(int tag, const ObjectRecord& r, const PageImages& images)
{
    const int k = ShownKind(r);
    std::unique_ptr<FwPropItem> item;
    if (tag == kTagKind) {
        // Option values start at 0 while the kind names start at index 1, so option i-1 stands for
        // kind i, and ChangeKind adds the 1 back.
        item = MakeComboBoxExProp("アーク種別", ArcKindNames[k], "アーク種別を指定します。", images.arcKinds);
        for (int i = 1; i < kArcKindCount; ++i)
            item->AddOption(ArcKindNames[i], i - 1);
    } else if (tag == kTagDirection) {
        item = FwPropItem::MakeCombo(0, "描画方向", "", {kDirections[0], kDirections[1], kDirections[2], kDirections[3]}, "");
    } else if (tag == kTagInnerColour) {
        item = FwPropItem::MakeColour(0, "内面色", kFwNoColour, "");
        item->SetOtherLabel("その他...");
        item->SetAutomatic("内面色なし");
    } else {
        // Built with an empty label and a 0..99 range; ShowItem below gives the label, description
        // and range for the kind.
        item = FwPropItem::MakeNumber(0, "", 0, 0, 99, "");
    }
    // The tag must be in the data before anything looks the item up with FindTag or TagOf.
    item->SetData(kTagBase + tag);
    ShowItem(*item, tag, r);
    return item;
}

void ChangeKind(PropertyEdit& e, ObjectRecord& r)
{
    // A negative index means no option is chosen, and nothing changes.
    const int chosen = ChosenOptionIndex(e.item);
    if (chosen < 0)
        return;
    // Example: option index 4 becomes kind 5. The clamp keeps the result within
    // 1..kArcKindCount-1.
    const int kind = page::Clamp(chosen + 1, 1, kArcKindCount - 1);
    // Choosing the kind already stored starts no write.
    if (kind == r.arcKind)
        return;
    e.BeginWrite();
    r.arcKind = kind;
    // The point count is taken before SetKindDefaults so the comparison below sees any points the
    // new kind dropped.
    const int oldCount = r.pointCount;
    ArcEngine().SetKindDefaults(e.doc, e.objectIndex);
    // The other selected connectors take the kind and its defaults, and what
    // was attached to the points they lose moves to their last point.
    e.services.ApplyToSelection(11);
    // The page shows the new kind's parameters with their labels and values.
    if (FwPropItem* group = e.item.Parent())
        RefreshArcItems(e.doc, *group, e.objectIndex);
    e.changed = true;
    e.geometry = true;
    // Reattachment runs only when the count fell, and the old count is passed along.
    if (r.pointCount < oldCount)
        e.services.ReattachArcsAfterVertexChange(e.objectIndex, oldCount);
}

}  // namespace

void BuildArcItems(const DocumentPools& doc, FwPropItem& group, int objectIndex, const PageImages& images)
{
    // Nothing is added for an object that is not a connector on the page.
    if (!IsConnector(doc, objectIndex))
        return;
    const ObjectRecord& r = doc.objects[objectIndex];
    // All kTagCount items are added in tag order whatever the kind. ShowItem hides those the kind
    // does not use, so a later kind change needs only RefreshArcItems.
    for (int tag = 0; tag < kTagCount; ++tag)
        group.Add(MakeItem(tag, r, images));
}

void RefreshArcItems(const DocumentPools& doc, FwPropItem& group, int objectIndex)
{
    if (!IsConnector(doc, objectIndex))
        return;
    const ObjectRecord& r = doc.objects[objectIndex];
    // A tag whose item is missing from the group is skipped.
    for (int tag = 0; tag < kTagCount; ++tag)
        if (FwPropItem* item = FindTag(group, tag))
            ShowItem(*item, tag, r);
}

bool WriteArcItem(PropertyEdit& e)
{
    const int tag = TagOf(e.item);
    // False means the item carries none of these tags or the object is not on the page. The kind,
    // colour and direction cases then answer true even when they store nothing.
    if (tag < 0 || !IsPageObject(e.doc, e.objectIndex))
        return false;
    ObjectRecord& r = e.doc.objects[e.objectIndex];
    if (tag == kTagKind) {
        // Only a connector changes kind, but the item still counts as handled.
        if (r.kind == kObjectKindConnector)
            ChangeKind(e, r);
        return true;
    }
    if (tag == kTagInnerColour) {
        // The fill kind turns solid only when Store returns true and the fill was not already
        // solid.
        if (e.Store(r.fill.fillColour, static_cast<int>(e.Colour()), 14) && r.fill.fillKind != kFillSolid)
            r.fill.fillKind = kFillSolid;   // the object's own fill only; the others keep theirs
        return true;
    }
    if (tag == kTagDirection) {
        const std::string t = e.Text();
        // Unknown text stores 0; "右", for example, is index 2 and stores 2.
        const int v = t == kDirections[1] ? 1 : t == kDirections[2] ? 2 : t == kDirections[3] ? 3 : 0;
        e.Store(r.params[12], v, 266);
        return true;
    }
    // Each case clamps to the range Look gives the spin, and id is the value passed to Store with
    // the write.
    int v = e.Int();
    int id = 0;
    switch (tag) {
    case kTagWidth: v = page::Clamp(v, 0, 99); id = 26; break;
    case kTagDensity:
        // The count of shapes per curve is at least 1; the wide curve's end
        // width may be 0.
        v = page::Clamp(v, Look(kTagDensity, ShownKind(r)).min, 99);
        id = 265;
        break;
    case kTagMiddle1: v = page::Clamp(v, 0, 99); id = 266; break;
    case kTagMiddle2: v = page::Clamp(v, 0, 99); id = 267; break;
    case kTagMiddle3: v = page::Clamp(v, 0, 99); id = 268; break;
    // Angles are wrapped by WrapDegrees, not clamped to 0..359.
    case kTagStartAngle: v = WrapDegrees(v); id = 2685; break;
    case kTagEndAngle: v = WrapDegrees(v); id = 2686; break;
    // For example, a wavelength of 3 is stored as 5 and one of 250 as 100.
    case kTagWavelength: v = page::Clamp(v, 5, 100); id = 27; break;
    case kTagAmplitude: v = page::Clamp(v, 5, 100); id = 28; break;
    case kTagFlatLength: v = page::Clamp(v, 0, 20); id = 29; break;
    default: return false;
    }
    // SlotOf gives the same slot the item was shown from, so the value goes back where ShowItem
    // read it.
    e.Store(r.params[SlotOf(tag)], v, id);
    return true;
}
