// The rules of a decorated text that need no font: the character split, the
// draw order, the symmetric spread, the face name, the render colours, the
// cell colours and the curve of the arc layout.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "decotext/deco3dtext.h"
#include "tests/decotext/deco_fixture.h"

TEST(DecoTextSplit, CharactersOfShiftJisText)
{
    struct Case {
        const char* name;
        std::string text;
        int length;
        std::vector<int> codes;
    } cases[] = {
        {"single bytes", "ABC", 3, {'A', 'B', 'C'}},
        {"double byte", "\x82\xA0", 2, {0x82A0}},
        {"mixed", "A\x88\x9F" "B", 4, {'A', 0x889F, 'B'}},
        {"last lead byte 0xFC", "\xFC\x41", 2, {0xFC41}},
        {"0xFD and 0xFE stand alone", "\xFD\x41\xFE", 3, {0xFD, 'A', 0xFE}},
        {"trailing lead byte dropped", "AB\x82", 3, {'A', 'B'}},
        {"lead byte before the terminator", std::string("A\x82\0B", 4), 4, {'A'}},
        {"length shorter than the text", "ABCD", 2, {'A', 'B'}},
        {"lead byte at the length's end", "A\x82\xA0", 2, {'A'}},
        {"empty", "", 0, {}},
    };
    for (const Case& c : cases) {
        int32_t codes[kMaxDecoChars] = {};
        int n = SplitDecoText(c.text.data(), c.length, codes);
        ASSERT_EQ(static_cast<int>(c.codes.size()), n) << c.name;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(c.codes[i], codes[i]) << c.name << " " << i;
    }
}

TEST(DecoTextSplit, KeepsAtMost301Characters)
{
    std::string text(302, 'A');
    std::vector<int32_t> codes(kMaxDecoChars + 8, -1);
    EXPECT_EQ(301, SplitDecoText(text.data(), 302, codes.data()));
    EXPECT_EQ(-1, codes[301]);
    // Double-byte characters count as one each.
    std::string wide;
    for (int i = 0; i < 310; ++i)
        wide += "\x82\xA0";
    EXPECT_EQ(301, SplitDecoText(wide.data(), static_cast<int>(wide.size()), codes.data()));
}

TEST(DecoTextOrder, StepTakesCharacterByTheFlags)
{
    struct Case { int reverse, fromEnd; int expected[3]; } cases[] = {
        {0, 0, {0, 1, 2}},
        {1, 1, {0, 1, 2}},
        {0, 1, {2, 1, 0}},
        {1, 0, {2, 1, 0}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.expected[k], DecoDrawOrderIndex(k, 3, c.reverse, c.fromEnd))
                << c.reverse << c.fromEnd << " step " << k;
}

TEST(DecoTextOrder, SymmetricAngleSpreadsAroundTheMiddle)
{
    const int five[5] = {-20, -10, 0, 10, 20};
    for (int h = 0; h < 5; ++h)
        EXPECT_EQ(five[h], DecoSymmetricSpread(h, 5, 10)) << h;
    const int four[4] = {-20, -10, 10, 20};
    for (int h = 0; h < 4; ++h)
        EXPECT_EQ(four[h], DecoSymmetricSpread(h, 4, 10)) << h;
    EXPECT_EQ(-7, DecoSymmetricSpread(0, 2, 7));
    EXPECT_EQ(7, DecoSymmetricSpread(1, 2, 7));
}

TEST(DecoTextFace, VerticalFaceFitsTheFontBuffer)
{
    // A field filled to its last byte, without terminator, and bytes after it
    // that must not be read as part of the name.
    struct {
        char field[kFaceNameBytes];
        char after[8];
    } record;
    std::memset(record.field, 'F', sizeof(record.field));
    std::memcpy(record.after, "SPILLED", 8);
    std::string horizontal = DecoFaceName(record.field, 0);
    EXPECT_EQ(std::string(31, 'F'), horizontal);
    std::string vertical = DecoFaceName(record.field, 1);
    EXPECT_EQ("@" + std::string(30, 'F'), vertical);

    // A 31-byte name: "@" and the name would need 33 bytes with the terminator.
    char name31[kFaceNameBytes] = {};
    std::memset(name31, 'G', 31);
    EXPECT_EQ(31u, DecoFaceName(name31, 1).size());

    // A double-byte character is never cut in half.
    char wide[kFaceNameBytes] = {};
    for (int i = 0; i < 15; ++i) {
        wide[2 * i] = '\x83';
        wide[2 * i + 1] = '\x81';
    }
    wide[30] = 'Z';
    std::string cut = DecoFaceName(wide, 1);
    EXPECT_LE(cut.size(), 31u);
    EXPECT_EQ(1u, cut.size() % 2);   // "@" and whole pairs
    EXPECT_EQ("メイリオ", DecoFaceName("メイリオ", 0));
    EXPECT_EQ("@メイリオ", DecoFaceName("メイリオ", 1));
}

TEST(DecoTextArc, CurveOfAChordWithoutLengthStaysFinite)
{
    // A baseline as long as one cell: the chord has no length.
    POINT curve[4];
    DecoArcCurve(50, 0, 0, 100, 100, 18, 0, 50, curve);
    for (const POINT& p : curve) {
        EXPECT_LT(std::abs(p.x), 1000);
        EXPECT_LT(std::abs(p.y), 1000);
    }
    EXPECT_EQ(curve[0].x, curve[3].x);
}

TEST(DecoTextArc, ApexSideFollowsTheSignOfTheArc)
{
    POINT up[4], down[4];
    // Horizontal: a positive arc bends upward from a chord at the bend's depth.
    DecoArcCurve(100, 0, 0, 400, 100, 111, 0, 400, up);
    EXPECT_EQ(111, up[0].y);
    EXPECT_EQ(111, up[3].y);
    EXPECT_EQ(300, up[3].x);
    EXPECT_LT(up[1].y, up[0].y);
    EXPECT_EQ(up[1].y, up[2].y);
    DecoArcCurve(-100, 0, 0, 400, 100, 111, 0, 400, down);
    EXPECT_EQ(0, down[0].y);
    EXPECT_GT(down[1].y, 0);
    // Vertical: the positive arc's chord is at the left, its apex to the right.
    POINT vertical[4];
    DecoArcCurve(100, 0, 1, 400, 100, 111, 0, 400, vertical);
    EXPECT_EQ(0, vertical[0].x);
    EXPECT_GT(vertical[1].x, 0);
    EXPECT_EQ(300, vertical[3].y);
    // A positive tilt lowers the end of the chord.
    POINT tilted[4];
    DecoArcCurve(-100, 50, 0, 400, 100, 111, 200, 400, tilted);
    EXPECT_EQ(0, tilted[0].y);
    EXPECT_EQ(200, tilted[3].y);
}

using DecoColoursTest = dtest::DecoTextTest;

TEST_F(DecoColoursTest, KeyColoursOfTheUserAreDrawnSafe)
{
    struct Case { int charKind, textColour, frameKind, frameColour, edgeColour, backColour;
                  int glyph, frame, edge, back; } cases[] = {
        // black and white text
        {1, 0x000000, 0, 0, -1, -1, 0x240000, 0xFFFFFF, 0x808080, 0xFFFFFF},
        {1, 0xFFFFFF, 0, 0, -1, -1, 0xFFF7FF, 0xFFFFFF, 0xBFB7BF, 0xFFFFFF},
        // the edge colour from the text colour, and given
        {1, 0x800000, 0, 0, -1, 0x123456, 0x800000, 0xFFFFFF, 0x400000, 0x123456},
        {1, 0x800000, 0, 0, 0xFFFFFF, 0xFFFFFF, 0x800000, 0xFFFFFF, 0xFFF7FF, 0xFFF7FF},
        // solid frames: black and white frames stay visible
        {1, 0x800000, 1, 0x000000, -1, -1, 0x800000, 0x240000, 0x400000, 0xFFFFFF},
        {1, 0x800000, 1, 0xFFFFFF, -1, -1, 0x800000, 0xFFF7FF, 0x400000, 0xFFFFFF},
        {0, 0x800000, 1, 0x000000, -1, -1, 0, 0x240000, 0x808080, 0xFFFFFF},
        {2, 0x800000, 1, 0x000000, -1, -1, 0, 0x240000, 0x808080, 0xFFFFFF},
        {1, 0x800000, 1, 0x00FF00, -1, -1, 0x800000, 0x00FF00, 0x400000, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        ObjectRecord& r = Record();
        r.patternFill.fillKind = c.charKind;
        r.textColour = c.textColour;
        r.fill.fillKind = c.frameKind;
        r.fill.fillColour = c.frameColour;
        r.edgeColour = c.edgeColour;
        r.textBackColour = c.backColour;
        DecoRenderColours got = engine_.PrepareColours(Doc(), 0);
        EXPECT_EQ(c.glyph, got.glyphColour) << std::hex << c.textColour;
        EXPECT_EQ(c.frame, got.frameColour) << std::hex << c.frameColour;
        EXPECT_EQ(c.edge, got.edgeColourUsed) << std::hex << c.textColour;
        EXPECT_EQ(c.back, got.backColourUsed) << std::hex << c.backColour;
    }
}

TEST_F(DecoColoursTest, RandomFillsGiveLightColoursWithTheirChannel)
{
    ObjectRecord& r = Record();
    r.patternFill.fillKind = kFillRandomBright;
    r.fill.fillKind = kFillRandomDark;
    DecoRenderColours got = engine_.PrepareColours(Doc(), 0);
    auto hasChannel = [](int colour, int value) {
        return (colour & 0xFF) == value || ((colour >> 8) & 0xFF) == value ||
               ((colour >> 16) & 0xFF) == value;
    };
    EXPECT_TRUE(hasChannel(got.glyphColour, 255)) << std::hex << got.glyphColour;
    EXPECT_TRUE(hasChannel(got.frameColour, 0)) << std::hex << got.frameColour;
}

TEST(DecoTextCells, CellColoursByStyle)
{
    DecoRenderColours colours;
    colours.glyphColour = 0x800000;
    colours.backColourUsed = 0x112233;
    colours.edgeColourUsed = 0x400000;
    struct Case { int style, charKind, background, shape; } cases[] = {
        {0, 1, 0xFFFFFF, 0x800000}, {0, 2, 0xFFFFFF, 0}, {0, 150, 0xFFFFFF, 0},
        {0, 0, 0xFFFFFF, 0},        {1, 1, 0xFFFFFF, 0x800000}, {2, 1, 0xFFFFFF, 0x800000},
        {3, 1, 0, 0xFFFFFF},        {4, 1, 0, 0x800000},        {5, 1, 0, 0xFFFFFF},
        {9, 1, 0, 0x808080},        {11, 1, 0x112233, 0x800000}, {12, 1, 0, 0x800000},
        {13, 1, 0xFFFFFF, 0},       {14, 1, 0xFFFFFF, 0x400000}, {15, 1, 0, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        DecoCellColours got = C3DText::GetCellColours(c.style, c.charKind, colours);
        EXPECT_EQ(c.background, got.background) << c.style;
        EXPECT_EQ(c.shape, got.shape) << c.style;
    }
}
