// The page of an animated GIF or a video (group "オブジェクト"): what the
// media is (read only), the object's width and height, and the play settings
// the slideshow and the portable show use; their write-back.
#include <cstdio>
#include <string>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/picture_helpers.h"
#include "fw/sjis.h"
#include "props/attribute_table.h"
#include "props/property_pages.h"

namespace {

// kOnShow and kOnClick are the start-mode list's two entries; the write-back stores 1 for kOnClick
// and 0 for anything else.
const char kGroupObject[] = "オブジェクト";
const char kOnShow[] = "表示と同時";
const char kOnClick[] = "クリック時";
// The smallest width and height, in pixels, that the items offer and the write-back allows.
const int kMinSide = 5;

// Any media kind other than kMediaVideo counts as an animated GIF, both for the kind text and for
// skipping the video-only items.
bool IsVideo(const ObjectRecord& r)
{
    return r.params[kParamMediaKind] == kMediaVideo;
}

// The read-only facts, in the order they are shown among the other items.
struct MediaFact {
    // `text` makes the shown value from the record; `description` receives that value so a
    // description can quote it, as the kind fact's does.
    const char* label;
    std::string (*text)(const ObjectRecord& r);
    std::string (*description)(const std::string& shown);
};

std::string KindText(const ObjectRecord& r)
{
    return IsVideo(r) ? "ビデオ" : "アニメGIF";
}
// Shows "0 × 0" when the record holds no picture; otherwise the size is measured against the
// editing view window.
std::string PictureSizeText(const ObjectRecord& r)
{
    int w = 0, h = 0;
    IPicture* picture = r.picture;
    if (picture)
        GetPictureSize(picture, EditingViewWindow(), &w, &h);
    return sjis::Format("%d × %d", w, h);
}
// The data length in whole kilobytes, rounded down, with a negative length read as 0: 2500 bytes
// shows "2 KB".
std::string DataSizeText(const ObjectRecord& r)
{
    return sjis::Format("%d KB", (r.textLength > 0 ? r.textLength : 0) / 1024);
}
std::string PlayTimeText(const ObjectRecord& r)
{
    return FormatMediaMilliseconds(r.params[kParamMediaLengthMs]);
}
std::string FramesText(const ObjectRecord& r)
{
    return sjis::Format("%d コマ", r.params[kParamMediaFrames]);
}

// The kind fact is added first, ahead of width and height; kLaterFacts come after those two.
const MediaFact kKindFact = {"ノード種別", &KindText, [](const std::string& shown) {
                                 return "ノード種別が" + shown + "であることを表示しています。";
                             }};
const MediaFact kLaterFacts[] = {
    {"イメージの大きさ", &PictureSizeText,
     [](const std::string&) { return std::string("メモリ内でのイメージの大きさを表示しています。"); }},
    {"サイズ", &DataSizeText, [](const std::string&) { return std::string("サイズを表示しています。"); }},
    {"全再生時間", &PlayTimeText, [](const std::string&) { return std::string("全再生時間を表示しています。"); }},
    {"フレーム数", &FramesText, [](const std::string&) { return std::string("フレーム数を表示しています。"); }},
};

void AddFact(FwPropItem& group, const MediaFact& fact, const ObjectRecord& r)
{
    const std::string shown = fact.text(r);
    group.Add(FwPropItem::MakeText(0, fact.label, shown, fact.description(shown)))->SetReadOnly(true);
}

// Dereferences the lookup unchecked, so it must only be given ids that the attribute table holds.
const AttributeRow& RowOf(AttributeId id)
{
    return *FindAttribute(id);
}

// The number items after the list: id, whether only a video has it, the
// first line of the description and the format of its range line.
struct MediaNumber {
    AttributeId id;
    bool videoOnly;
    // Each line ends with a newline so the range line from RangeLine sits below it.
    const char* line;
};
// The slide count is shown for both media kinds; the other three items only for a video. The array
// order is the order of the items in the group.
const MediaNumber kNumbers[] = {
    {kAttrMediaSlides, false, "再生させるスライド数を指定します。\n"},
    {kAttrMediaRepeat, true, "再生させる回数を指定します。\n"},
    {kAttrMediaStart, true, "スライドショー時の再生開始位置を指定します。\n"},
    {kAttrMediaVolume, true, "スライドショー時の再生音量を指定します。\n"},
};

// The range an item offers for object r: the row's range, the start
// position up to the video's end.
void RangeOf(AttributeId id, const ObjectRecord& r, int* lo, int* hi)
{
    const AttributeRow& row = RowOf(id);
    *lo = row.lo;
    *hi = id == kAttrMediaStart ? ClampMediaStart(r, row.hi) : row.hi;
}

// The slides and start lines print `hi`, so the start line shows the range after it was clamped to
// the video's end; the default branch is the volume line.
std::string RangeLine(AttributeId id, int hi)
{
    switch (id) {
    case kAttrMediaSlides:
        return sjis::Format("(1～%d枚)", hi);
    case kAttrMediaRepeat:
        return "(0-連続再生, 1～1,000回)";
    case kAttrMediaStart:
        return sjis::Format("(0～%dミリ秒)", hi);
    default:
        return "0(無音)～100(最大)";
    }
}

}  // namespace

// Returns without adding anything unless the shown index is below kTableSelectionBase and names an
// existing record that is a media node. Items are added in this order: kind, width, height, the
// later facts, start mode, the numbers, the link.
void CPropertiesWnd::AddMediaProperties()
{
    const DocumentPools& d = doc_;
    if (shownIndex < 0 || shownIndex >= kTableSelectionBase || !d.objects || shownIndex >= d.header.objectCount)
        return;
    const ObjectRecord& r = d.objects[shownIndex];
    if (!IsMediaNode(r))
        return;
    std::unique_ptr<FwPropItem> owned = FwPropItem::MakeGroup(kGroupObject, kGroupIdObject);
    FwPropItem& g = *owned;
    AddFact(g, kKindFact, r);
    const int slideW = d.header.slideWidth, slideH = d.header.slideHeight;
    // The record holds half sides, so halfWidth 120 shows as 240; the range runs from kMinSide to
    // the slide's width.
    g.Add(FwPropItem::MakeNumber(kAttrWidth, RowOf(kAttrWidth).label, 2 * r.halfWidth, kMinSide, slideW,
                                 "オブジェクトの幅を指定します。\n" + sjis::Format("(%d～%dピクセル)", kMinSide, slideW)));
    g.Add(FwPropItem::MakeNumber(kAttrHeight, RowOf(kAttrHeight).label, 2 * r.halfHeight, kMinSide, slideH,
                                 "オブジェクトの高さを指定します。\n" +
                                     sjis::Format("(%d～%dピクセル)", kMinSide, slideH)));
    for (const MediaFact& fact : kLaterFacts)
        AddFact(g, fact, r);
    g.Add(FwPropItem::MakeCombo(kAttrMediaStartMode, RowOf(kAttrMediaStartMode).label,
                                r.params[kParamMediaStartMode] == 1 ? kOnClick : kOnShow, {kOnShow, kOnClick},
                                "再生開始時期を指定します。\n次のうちのどれかです。 : 表示と同時, クリック時"));
    for (const MediaNumber& n : kNumbers) {
        if (n.videoOnly && !IsVideo(r))
            continue;
        const AttributeRow& row = RowOf(n.id);
        int lo = 0, hi = 0;
        RangeOf(n.id, r, &lo, &hi);
        // Only the shown value is clamped into the item's range, so the spin item never starts
        // outside it; the record is left as it is.
        int shown = *AttributeField(row, r, n.id);
        shown = shown < lo ? lo : (shown > hi ? hi : shown);
        g.Add(FwPropItem::MakeNumber(n.id, row.label, shown, lo, hi, n.line + RangeLine(n.id, hi)));
    }
    // The link buttons are added only when the record has a link.
    if (const char* link = r.link)
        g.Add(MakeLinkButtonsProp(
            "ハイパーリンク", link,
            "ハイパーリンク先を表示しています。\n表示欄の右端のアイコンをクリックして削除することができます。",
            linkButtonImages));
    AddGroupToGrid(std::move(owned));
}

// Acts only for the two media pane types, and leaves ids the attribute table lacks to other
// handlers. Known ids return true even when the object is gone, so no later handler takes them.
bool HandleMediaItems(PropertyEdit& edit)
{
    if (edit.paneType != kPaneAnimatedGif && edit.paneType != kPaneVideo)
        return false;
    const int id = static_cast<int>(edit.item.Id());
    const AttributeRow* row = FindAttribute(id);
    if (!row)
        return false;
    ObjectRecord* r = edit.Object();
    const DocumentHeader& h = edit.doc.header;
    switch (id) {
    case kAttrWidth:
    case kAttrHeight: {
        const int most = id == kAttrWidth ? h.slideWidth : h.slideHeight;
        // The upper bound never falls below kMinSide, even on a smaller slide. The value is halved
        // for the record's half sides, so a width of 241 stores 120 and shows as 240.
        const int v = ClampTo(edit.Int(), kMinSide, most > kMinSide ? most : kMinSide) / 2;
        if (r)
            edit.Store(*AttributeField(*row, *r, id), v, id, true);
        return true;
    }
    case kAttrMediaStartMode:
        if (r)
            edit.Store(*AttributeField(*row, *r, id), edit.Text() == kOnClick ? 1 : 0, id);
        return true;
    case kAttrMediaSlides:
    case kAttrMediaRepeat:
    case kAttrMediaStart:
    case kAttrMediaVolume: {
        // On a GIF the repeat, start and volume edits are dropped, but still reported as handled.
        if (!r || ((id != kAttrMediaSlides) && !IsVideo(*r)))
            return true;
        int v = ClampToAttribute(*row, edit.Int());
        // The start position is held first to the table's range, then to the video's end.
        if (id == kAttrMediaStart)
            v = ClampMediaStart(*r, v);
        edit.Store(*AttributeField(*row, *r, id), v, id);
        return true;
    }
    default:
        return false;
    }
}
