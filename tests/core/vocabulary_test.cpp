// The vocabulary tables: sizes, the entries callers index by stored values,
// the Shift-JIS bytes, and the dialog filters.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "core/mathsub.h"
#include "core/object_record.h"
#include "core/vocabulary.h"
#include "filters/filter.h"
#include "render/arcsub.h"
#include "render/figure.h"

namespace {

// Read by a static initialiser of this file, which runs with the other
// ordinary static objects (the application object among them): the tables
// must already be filled by then.
const std::string kSeenAtStart = TransitionPatternNames[214] + PositionNames[4];

// The "|"-separated parts of a filter, cut at character boundaries.
std::vector<std::string> FilterParts(const std::string& filter)
{
    // Fields are numbered from 1. The loop ends at the first empty field that is followed by
    // another empty one, which the closing "||" supplies: for "A|*.a||" it keeps "A" and "*.a" and
    // stops at field 3.
    std::vector<std::string> parts;
    for (int n = 1;; ++n) {
        std::string part = CMathSub::GetField(filter, n, "|");
        if (part.empty() && CMathSub::GetField(filter, n + 1, "|").empty())
            break;
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

TEST(Vocabulary, FilledBeforeOtherStaticObjects)
{
    // The string is built from entries 214 and 4 while statics are initialised; it holds these
    // names only if both tables were filled before that initialiser ran.
    EXPECT_EQ(std::string("風神◎") + "真上", kSeenAtStart);
}

TEST(Vocabulary, EntriesCallersIndexByStoredValues)
{
    // Each case refers to the table entry itself and gives the text it must hold.
    struct Case { const std::string& actual; const char* expected; } cases[] = {
        {TransitionPatternNames[0], "直接切替え"},
        {TransitionPatternNames[1], "幕間(まくあい)イメージ"},
        {TransitionPatternNames[117], "絵本(左から右)"},
        {TransitionPatternNames[203], "のぞき穴(十字)◎"},
        {TransitionPatternNames[214], "風神◎"},
        {TransitionSpeedNames[0], "超遅い"},
        {TransitionSpeedNames[3], "普通"},
        {TransitionSpeedNames[6], "超速い"},
        {LineStyleNames[0], "実線"},
        {LineStyleNames[23], "11911線"},
        {LineStyleNames[39], "明乱色線"},
        {DecoTextStyleNames[15], "サーモグラフィー文字"},
        {BlendModeNames[2], "ソフトライト"},
        {BlendModeNames[14], "明色適用"},
        {DirectionNames[9], "左下"},
        {NodeTypeNames[0], "イメージ"},         // NodeType 1
        {NodeTypeNames[35], "凹型"},            // NodeType 36
        {ArcKindNames[0], "自動作成"},
        {ArcKindNames[21], "JR線"},
        {ArcKindNames[23], "幅のある曲線"},
        {PropertyPaneTitles[4], "プロパティ[アーク終端]"},
        {PropertyPaneTitles[5], "プロパティ[表]"},
        {LineCapNames[2], "平坦"},
        {LineJoinNames[2], "直角"},
        {PrintRangeNames[1], "現在のページ"},
        {LineEndNames[3], "四角形"},
        {PositionNames[4], "真上"},
        {PositionNames[8], "右下"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.expected), c.actual);
}

TEST(Vocabulary, TablesEndWhereTheirValuesEnd)
{
    // The three tables with one empty entry after their names.
    EXPECT_FALSE(DecoTextStyleNames[kDecoTextStyleNamesCount - 1].empty());
    // These three tables have an empty entry at index count, just after their last name.
    EXPECT_TRUE(DecoTextStyleNames[kDecoTextStyleNamesCount].empty());
    EXPECT_FALSE(BlendModeNames[kBlendModeNamesCount - 1].empty());
    EXPECT_TRUE(BlendModeNames[kBlendModeNamesCount].empty());
    EXPECT_FALSE(DirectionNames[kDirectionNamesCount - 1].empty());
    EXPECT_TRUE(DirectionNames[kDirectionNamesCount].empty());
    // One name for every value the engines know.
    EXPECT_EQ(kLineStyleCount, kLineStyleNamesCount);
    EXPECT_EQ(kNodeTypeCount, kNodeTypeNamesCount);
    EXPECT_EQ(CFilter::kBlendModeCount, kBlendModeNamesCount);
    // The arc-kind table ends with the value kArcWideCurve, so its count is one more than that
    // value.
    EXPECT_EQ(kArcWideCurve + 1, kArcKindNamesCount);
    // Each count ends on the name of the last value: a count one short or one
    // long leaves that name out or ends on another.
    struct Last { const std::string* names; int count; const char* last; } lasts[] = {
        {TransitionPatternNames, kTransitionPatternNamesCount, "風神◎"},
        {TransitionSpeedNames, kTransitionSpeedNamesCount, "超速い"},
        {LineStyleNames, kLineStyleNamesCount, "明乱色線"},
        {DecoTextStyleNames, kDecoTextStyleNamesCount, "サーモグラフィー文字"},
        {BlendModeNames, kBlendModeNamesCount, "明色適用"},
        {DirectionNames, kDirectionNamesCount, "左下"},
        {NodeTypeNames, kNodeTypeNamesCount, "凹型"},
        {ArcKindNames, kArcKindNamesCount, "幅のある曲線"},
        {LineEndNames, kLineEndNamesCount, "四角形"},
        {PositionNames, kPositionNamesCount, "右下"},
    };
    // names[0] is printed to show which table failed.
    for (const Last& l : lasts)
        EXPECT_EQ(std::string(l.last), l.names[l.count - 1]) << l.names[0];
    // Every named entry has text, and none is repeated within its table.
    struct Table { const std::string* names; int count; } tables[] = {
        {TransitionPatternNames, kTransitionPatternNamesCount}, {TransitionSpeedNames, kTransitionSpeedNamesCount},
        {LineStyleNames, kLineStyleNamesCount}, {DecoTextStyleNames, kDecoTextStyleNamesCount},
        {BlendModeNames, kBlendModeNamesCount}, {DirectionNames, kDirectionNamesCount},
        {NodeTypeNames, kNodeTypeNamesCount}, {ArcKindNames, kArcKindNamesCount},
        {PropertyPaneTitles, kPropertyPaneTitlesCount}, {LineCapNames, kLineCapNamesCount},
        {LineJoinNames, kLineJoinNamesCount}, {PrintRangeNames, kPrintRangeNamesCount},
        {LineEndNames, kLineEndNamesCount}, {PositionNames, kPositionNamesCount},
    };
    for (const Table& t : tables) {
        for (int i = 0; i < t.count; ++i) {
            EXPECT_FALSE(t.names[i].empty()) << t.names[0] << " " << i;
            // Each entry is compared with every earlier entry of its table, so any repeat in a
            // table is found.
            for (int j = 0; j < i; ++j)
                EXPECT_NE(t.names[j], t.names[i]) << t.names[0] << " " << i;
        }
    }
}

TEST(Vocabulary, CentredTransitionsAreMarked)
{
    int marked = 0;
    const std::string mark = "◎";
    for (int i = 0; i < kTransitionPatternNamesCount; ++i) {
        const std::string& name = TransitionPatternNames[i];
        // The size check keeps the start position of the comparison from going below zero for
        // names shorter than the mark.
        if (name.size() >= mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0)
            ++marked;
    }
    // 92 of the transition names end with the mark.
    EXPECT_EQ(92, marked);
}

TEST(Vocabulary, TextsAreShiftJisBytes)
{
    // "十" is 8F 5C: the trail byte equals "\" and must survive as it is.
    const std::string& cross = TransitionPatternNames[203];
    const unsigned char expected[] = {0x82, 0xCC, 0x82, 0xBC, 0x82, 0xAB, 0x8C, 0x8A, 0x28,
                                      0x8F, 0x5C, 0x8E, 0x9A, 0x29, 0x81, 0x9D};
    // The size is asserted first, so memcmp runs only when both spans have the same length.
    ASSERT_EQ(sizeof(expected), cross.size());
    EXPECT_EQ(0, std::memcmp(expected, cross.data(), sizeof(expected)));
    // Full-width and half-width differ.
    EXPECT_EQ(std::string("レーダー(\x82\x51点右回り)◎"), TransitionPatternNames[41]);
    EXPECT_EQ(std::string("2点破線"), LineStyleNames[4]);
    // The digit at the start of this name is the single ASCII byte, not a double-byte character.
    EXPECT_EQ('2', LineStyleNames[4][0]);
}

TEST(Vocabulary, PictureSaveFilterNumbersTheFormats)
{
    std::vector<std::string> parts = FilterParts(PictureSaveFilter);
    // One description and one pattern for each format.
    ASSERT_EQ(2u * kPictureSaveFormats, parts.size());
    // SaveFormatIndex n is the n-th pair.
    EXPECT_EQ("モノクロ BITMAPファイル(*.bmp)", parts[0]);
    // SaveFormatIndex n counts from 1, so its description is at 2*(n-1) and its pattern right
    // after it: format 9 is at parts 16 and 17.
    EXPECT_EQ("16色(圧縮) BITMAPファイル(*.bmp)", parts[2 * (3 - 1)]);
    EXPECT_EQ("32ビット色 BITMAPファイル(*.bmp)", parts[2 * (8 - 1)]);
    EXPECT_EQ("JPEGファイル(*.jpeg)", parts[2 * (9 - 1)]);
    EXPECT_EQ("*.jpeg", parts[2 * (9 - 1) + 1]);
    EXPECT_EQ("透過BITMAPファイル(*.bmp)", parts[2 * (13 - 1)]);
    EXPECT_EQ("*.bmp", parts[2 * (13 - 1) + 1]);
    EXPECT_EQ("透過TIFFファイル(*.tiff)", parts[2 * (16 - 1)]);
    EXPECT_EQ("*.tiff", parts[2 * (16 - 1) + 1]);
    // The filter ends in "||", which is where FilterParts stops.
    EXPECT_EQ("||", PictureSaveFilter.substr(PictureSaveFilter.size() - 2));
}

TEST(Vocabulary, OpenFiltersFitTheirArrays)
{
    EXPECT_EQ(242u, std::strlen(ImageOpenFilter));
    EXPECT_EQ(221u, std::strlen(VideoOpenFilter));
    // sizeof counts each whole array, including the terminating zero: 6 bytes beyond the text for
    // the image filter and 3 for the video filter.
    EXPECT_EQ(248u, sizeof(ImageOpenFilter));
    EXPECT_EQ(224u, sizeof(VideoOpenFilter));

    std::vector<std::string> image = FilterParts(ImageOpenFilter);
    // Twelve parts make six pairs of description and pattern; the first description ends in a
    // space.
    ASSERT_EQ(12u, image.size());
    EXPECT_EQ("イメージファイル(jpeg, gif, bmp, png, tiff) ", image[0]);
    EXPECT_EQ("*.jpg;*.jpeg;*.gif;*.bmp;*.png;*.tif;*.tiff", image[1]);
    EXPECT_EQ("ビットマップファイル(*.bmp)", image[6]);
    EXPECT_EQ("*.tif;*.tiff", image[11]);

    std::vector<std::string> video = FilterParts(VideoOpenFilter);
    ASSERT_EQ(12u, video.size());
    EXPECT_EQ("ビデオファイル(avi, mpeg, wmv, wmx, asf) ", video[0]);
    EXPECT_EQ("*.avi;*.mpg;*.mpeg;*.wmv;*.wmx;*.asf", video[1]);
    EXPECT_EQ("MPEGファイル(*.mpg, *.mpeg)", video[4]);
    EXPECT_EQ("*.asf", video[11]);
}
