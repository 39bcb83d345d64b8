// Text operations: characters, byte cuts, fields, and measuring with a real
// device context and font. The measuring tests compare with the text extent
// of the pieces the device context itself reports, never with fixed pixels.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "core/mathsub.h"

namespace {

// Builds a text from raw bytes (a lone lead byte cannot be written as a literal).
std::string Bytes(std::initializer_list<unsigned char> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(TextFields, CharAtTakesWholeCharacters)
{
    const std::string text = "aあb";
    EXPECT_EQ("a", CMathSub::CharAt(text, 0));
    EXPECT_EQ("あ", CMathSub::CharAt(text, 1));
    EXPECT_EQ(2u, CMathSub::CharAt(text, 1).size());
    EXPECT_EQ("b", CMathSub::CharAt(text, 2));
    EXPECT_EQ("", CMathSub::CharAt(text, 3));
    EXPECT_EQ("", CMathSub::CharAt(text, 9));
    EXPECT_EQ("", CMathSub::CharAt(text, -1));
    EXPECT_EQ("", CMathSub::CharAt("", 0));
    // "ソ" (83 5C) and "表" (95 5C): the trail byte is not a character of its own.
    EXPECT_EQ("表", CMathSub::CharAt("ソ表x", 1));
    EXPECT_EQ("x", CMathSub::CharAt("ソ表x", 2));
}

TEST(TextFields, LoneLeadByteAtTheEndIsOneCharacter)
{
    // "a" followed by the lead byte 0x82 and nothing else.
    const std::string text = Bytes({'a', 0x82});
    EXPECT_EQ(Bytes({0x82}), CMathSub::CharAt(text, 1));
    EXPECT_EQ("", CMathSub::CharAt(text, 2));
    EXPECT_EQ(text, CMathSub::WrapText(text, 2));
    EXPECT_EQ("a", CMathSub::WrapText(text, 1));
    EXPECT_EQ(text, CMathSub::GetField(text, 1, "@"));
    // A lead byte cut off from its trail byte in the middle of a longer buffer:
    // the text ends at the cut and nothing beyond it is read.
    const std::string whole = "xあ";
    const std::string cut = whole.substr(0, 2);   // "x" + lead byte of "あ"
    EXPECT_EQ(Bytes({0x82}), CMathSub::CharAt(cut, 1));
    EXPECT_EQ(cut, CMathSub::WrapText(cut, 5));
    // A lead byte directly before a zero byte stands alone as well.
    const std::string zero = Bytes({0x82, 0x00, 'b'});
    EXPECT_EQ(Bytes({0x82}), CMathSub::CharAt(zero, 0));
    EXPECT_EQ(Bytes({0x00}), CMathSub::CharAt(zero, 1));
}

TEST(TextFields, WrapTextKeepsDoubleByteCharactersWhole)
{
    struct Case { std::string text; int limit; std::string expected; } cases[] = {
        {"ああ", 3, "あ"},
        {"ああ", 4, "ああ"},
        {"ああ", 1, ""},
        {"aあ", 2, "a"},
        {"aあ", 3, "aあ"},
        {"abc", 0, ""},
        {"abc", -4, ""},
        {"", 5, ""},
        {"プラスオブジェクト名が長すぎる", 20, "プラスオブジェクト名"},
        {"1プラスオブジェクト名が長すぎる", 20, "1プラスオブジェクト"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CMathSub::WrapText(c.text, c.limit)) << c.text << " / " << c.limit;
}

TEST(TextFields, GetFieldSplitsAtCharacterBoundaries)
{
    const std::string lines = "a\nb\n\nc";
    struct Case { std::string text; int n; std::string separator, expected; } cases[] = {
        {lines, 1, "\n", "a"},
        {lines, 2, "\n", "b"},
        {lines, 3, "\n", ""},      // between two adjacent separators
        {lines, 4, "\n", "c"},
        {lines, 5, "\n", ""},      // fewer fields
        {"", 1, "\n", ""},
        {"whole", 1, "\t", "whole"},
        {"whole", 2, "\t", ""},
        {"a\tb\t", 3, "\t", ""},   // a text ending in the separator
        {"a\tb\t", 2, "\t", "b"},
        {"x", 0, "\t", ""},
        // The full-width space (81 40) and "ァ" (83 40) end in the byte of "@".
        {"上　下@次", 1, "@", "上　下"},
        {"上　下@次", 2, "@", "次"},
        {"ァ@ァ", 1, "@", "ァ"},
        {"ァ@ァ", 2, "@", "ァ"},
        {"ァ@ァ", 3, "@", ""},
        // "表" (95 5C) is not split by "\".
        {"表\\裏", 1, "\\", "表"},
        {"表\\裏", 2, "\\", "裏"},
        {"@", 1, "@", ""},
        {"@", 2, "@", ""},
        {"@", 3, "@", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CMathSub::GetField(c.text, c.n, c.separator)) << c.text << " #" << c.n;
}

TEST(TextFields, GetFieldOfALongTextFindsTheLastField)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "行" + std::to_string(i) + "\n";
    EXPECT_EQ("行4999", CMathSub::GetField(text, 5000, "\n"));
    EXPECT_EQ("", CMathSub::GetField(text, 5001, "\n"));
    EXPECT_EQ("行0", CMathSub::GetField(text, 1, "\n"));
}

namespace {

// A memory device context with a Japanese font selected.
class MeasureDc {
public:
    MeasureDc(const char* face, int height, int weight, bool italic)
    {
        dc_ = CreateCompatibleDC(nullptr);
        font_ = CreateFontA(-height, 0, 0, 0, weight, italic, 0, 0, SHIFTJIS_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH, face);
        old_ = SelectObject(dc_, font_);
    }
    ~MeasureDc()
    {
        SelectObject(dc_, old_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    int Extent(const std::string& text) const
    {
        SIZE size = {0, 0};
        GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

// The characters of a text as the text operations see them.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> out;
    for (int i = 0;; ++i) {
        std::string c = CMathSub::CharAt(text, i);
        if (c.empty())
            break;
        out.push_back(c);
    }
    return out;
}

// Greedy wrapping measured the long way: the whole line again after every
// character, as the device context reports it.
int ReferenceLines(const MeasureDc& dc, int width, const std::string& text)
{
    int lines = 1;
    std::string line;
    for (const std::string& c : Characters(text)) {
        line += c;
        if (dc.Extent(line) > width) {
            line = c;
            ++lines;
        }
    }
    return lines;
}

int ReferenceFit(const MeasureDc& dc, int width, const std::string& text)
{
    std::string accepted;
    for (const std::string& c : Characters(text)) {
        if (dc.Extent(accepted + c) > width)
            break;
        accepted += c;
    }
    return static_cast<int>(accepted.size());
}

const char* const kSamples[] = {
    "",
    "W",
    "プレゼンテーションの資料を作成します。",
    "Tessaly 1.00 スライド(全100枚)を表示 iiiWWW mmm...",
    "タブ\tと改行\r\nも一つの文字として測る",
    "ｶﾀｶﾅ半角とカタカナ全角、ソ表能予貼",
};

}  // namespace

TEST(TextMeasure, OnePassMatchesMeasuringWholeLines)
{
    struct Font { const char* face; int height, weight; bool italic; int extra; } fonts[] = {
        {"MS UI Gothic", 16, FW_NORMAL, false, 0},
        {"Meiryo UI", 21, FW_BOLD, false, 0},
        {"メイリオ", 13, FW_NORMAL, true, 0},
        {"MS UI Gothic", 24, FW_BOLD, true, 3},   // with extra spacing between characters
    };
    const int widths[] = {-1, 0, 1, 9, 17, 40, 77, 150, 400, 5000};
    for (const Font& f : fonts) {
        MeasureDc dc(f.face, f.height, f.weight, f.italic);
        SetTextCharacterExtra(dc.dc(), f.extra);
        ASSERT_GT(dc.Extent("あ"), 0) << f.face;
        for (const char* sample : kSamples) {
            std::string text = sample;
            for (int width : widths) {
                EXPECT_EQ(ReferenceLines(dc, width, text), CMathSub::CountWrappedLines(dc.dc(), width, text))
                    << f.face << " width " << width << ": " << text;
                EXPECT_EQ(ReferenceFit(dc, width, text), CMathSub::FitCharacters(dc.dc(), width, text))
                    << f.face << " width " << width << ": " << text;
            }
        }
    }
}

TEST(TextMeasure, FitCharactersIsTheLongestFittingRun)
{
    MeasureDc dc("MS UI Gothic", 16, FW_NORMAL, false);
    const std::string text = "日本語のテキストをwidthで切る";
    const int full = dc.Extent(text);
    for (int width = 0; width <= full + 5; width += 7) {
        int n = CMathSub::FitCharacters(dc.dc(), width, text);
        std::string fitted = text.substr(0, n);
        EXPECT_EQ(fitted, CMathSub::WrapText(text, n)) << "whole characters only";
        if (n > 0) {
            EXPECT_LE(dc.Extent(fitted), width);
        }
        if (static_cast<size_t>(n) < text.size()) {
            std::string next = fitted + CMathSub::CharAt(text.substr(n), 0);
            EXPECT_GT(dc.Extent(next), width) << "one more character would fit at " << width;
        }
    }
    EXPECT_EQ(static_cast<int>(text.size()), CMathSub::FitCharacters(dc.dc(), full, text));
    EXPECT_EQ(0, CMathSub::FitCharacters(dc.dc(), dc.Extent("日") - 1, text));
    EXPECT_EQ(0, CMathSub::FitCharacters(dc.dc(), 100, ""));
}

TEST(TextMeasure, WrappedLinesFollowTheFittedPieces)
{
    MeasureDc dc("MS UI Gothic", 16, FW_NORMAL, false);
    const std::string text = "スライドの文字列を幅に合わせて折り返し、行数を数えます。ABCDEFG";
    const int width = dc.Extent("スライドの");   // five characters a line
    // Cut the text into lines with FitCharacters: every line fits, the next
    // character would not; the count must agree.
    std::string rest = text;
    int lines = 0;
    while (!rest.empty()) {
        int n = CMathSub::FitCharacters(dc.dc(), width, rest);
        ASSERT_GT(n, 0);
        EXPECT_LE(dc.Extent(rest.substr(0, n)), width);
        rest = rest.substr(n);
        ++lines;
    }
    EXPECT_EQ(lines, CMathSub::CountWrappedLines(dc.dc(), width, text));
    EXPECT_GE(lines, 6);

    EXPECT_EQ(1, CMathSub::CountWrappedLines(dc.dc(), width, ""));
    EXPECT_EQ(1, CMathSub::CountWrappedLines(dc.dc(), width, "スライドの"));
    EXPECT_EQ(2, CMathSub::CountWrappedLines(dc.dc(), width, "スライドのa"));
    // One character wider than the width still reports two lines, and every
    // further character alone on its line adds one.
    const int narrow = dc.Extent("W") - 1;
    EXPECT_EQ(2, CMathSub::CountWrappedLines(dc.dc(), narrow, "W"));
    EXPECT_EQ(4, CMathSub::CountWrappedLines(dc.dc(), narrow, "WWW"));
}

TEST(TextMeasure, LoneLeadByteIsMeasuredAsOneByte)
{
    MeasureDc dc("MS UI Gothic", 16, FW_NORMAL, false);
    const std::string text = std::string("ab") + static_cast<char>(0x82);
    EXPECT_EQ(3, CMathSub::FitCharacters(dc.dc(), 10000, text));
    EXPECT_EQ(2, CMathSub::FitCharacters(dc.dc(), dc.Extent("ab"), text));
    EXPECT_EQ(1, CMathSub::CountWrappedLines(dc.dc(), 10000, text));
}
