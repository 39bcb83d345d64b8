// The cells a new decorated text starts with, the gallery's presets and the
// defaults each style brings.
#include <gtest/gtest.h>
#include <cstring>
#include "core/doc_buffers.h"
#include "core/vocabulary.h"
#include "decotext/deco_presets.h"

TEST(DecoPresets, NewDecoratedTextStartsWithItsOwnCells)
{
    ObjectRecord r;
    // Filling every byte with 0x5A makes any field that SetNewDecoTextDefaults leaves alone fail
    // its check. The two pointers are set to null so they hold no fill bytes.
    std::memset(static_cast<void*>(&r), 0x5A, sizeof(r));
    r.text = nullptr;
    r.link = nullptr;
    // Slide index 4 and object number 17 must come back unchanged in their fields.
    SetNewDecoTextDefaults(r, 4, 17);
    EXPECT_EQ(4, r.slideIndex);
    EXPECT_EQ(kObjectKindDecoText, r.kind);
    EXPECT_EQ(17, r.objectNumber);
    EXPECT_EQ(50, r.dialRadius);
    EXPECT_EQ(0, r.flipH + r.flipV + r.halfWidth + r.halfHeight);
    EXPECT_EQ(-1, r.fill.gradientPattern);
    EXPECT_EQ(1, r.fill.rotateWithObject);
    EXPECT_EQ(0, r.fill.fillKind);
    EXPECT_EQ(0, r.fill.fillColour);
    EXPECT_EQ(0xC6C6C6, r.shadowColour);
    EXPECT_EQ(10, r.shadowX);
    EXPECT_EQ(10, r.shadowY);
    EXPECT_EQ(100, r.shadowSize);
    EXPECT_EQ(-1, r.lineColour);
    EXPECT_EQ(1, r.lineWidth);
    EXPECT_EQ(0, r.lineStyle);
    EXPECT_EQ(0.0, r.rotation);
    EXPECT_EQ(-1, r.patternFill.gradientPattern);
    EXPECT_EQ(1, r.patternFill.fillKind);
    for (int i = 0; i < kGradientColours; ++i) {
        EXPECT_EQ(0xFFFFFF, r.fill.colours[i]);
        EXPECT_EQ(0xFFFFFF, r.patternFill.colours[i]);
    }
    const int params[] = {0, 3, 3, 0, 0, 5, 0, 0, 0, 175, 181, 4, 0};
    // params[1..13] are checked against record ints 226..238, params[15] onward must be zero, and
    // params[0] and params[14] are not checked.
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(params[k], r.params[1 + k]) << "record int " << 226 + k;
    for (int k = 15; k < kParamCount; ++k)
        EXPECT_EQ(0, r.params[k]) << "record int " << 225 + k;
    EXPECT_EQ(20, r.marginLeft);
    EXPECT_EQ(20, r.marginTop);
    EXPECT_EQ(20, r.marginRight);
    EXPECT_EQ(20, r.marginBottom);
    EXPECT_EQ(0, r.wordWrap + r.verticalWriting + r.textColour);
    EXPECT_EQ(-1, r.textBackColour);
    EXPECT_STREQ("メイリオ", r.faceName);
    EXPECT_EQ(100, r.fontSize);
    EXPECT_EQ(1, r.fontBold);
    EXPECT_EQ(0, r.fontItalic + r.fontStrike + r.fontUnderline);
    EXPECT_EQ(-1, r.frameLineColour);
    EXPECT_EQ(1, r.frameLineWidth);
    EXPECT_EQ(0, r.frameLineStyle);
    EXPECT_EQ(nullptr, static_cast<IPicture*>(r.picture));
    EXPECT_EQ(-1, r.transparentColour);
    EXPECT_EQ(0, r.translucency);
}

TEST(DecoPresets, GradientPresetAndThermographyPreset)
{
    ObjectRecord r;
    std::memset(static_cast<void*>(&r), 0, sizeof(r));
    SetNewDecoTextDefaults(r, 0, 1);
    // Preset 0 sets gradient pattern 6 on the characters. Colours 9 and 16 are equal.
    ASSERT_EQ(1, ApplyDecoTextPreset(r, 0));
    EXPECT_STREQ("グラデーション文字", r.text);
    // textLength excludes the terminator, just as strlen does.
    EXPECT_EQ(static_cast<int>(std::strlen(r.text)), r.textLength);
    EXPECT_EQ(0, r.params[kDecoCellStyle]);
    EXPECT_EQ(kFillGradient, r.patternFill.fillKind);
    EXPECT_EQ(6, r.patternFill.gradientPattern);
    EXPECT_EQ(0x0000FF, r.patternFill.colours[0]);
    EXPECT_EQ(0x0082FF, r.patternFill.colours[9]);
    EXPECT_EQ(0x0082FF, r.patternFill.colours[16]);
    EXPECT_EQ(-60, r.params[kDecoCellLetterSpacing]);
    EXPECT_EQ(0, r.textColour);   // style 0 brings no defaults

    SetNewDecoTextDefaults(r, 0, 1);
    ASSERT_EQ(1, ApplyDecoTextPreset(r, 17));
    EXPECT_STREQ("サーモグラフィー文字", r.text);
    EXPECT_EQ(15, r.params[kDecoCellStyle]);
    EXPECT_EQ(kFillSolid, r.fill.fillKind);
    EXPECT_EQ(0, r.fill.fillColour);
    EXPECT_EQ(-100, r.params[kDecoCellLetterSpacing]);
    EXPECT_EQ(0x800000, r.textColour);
    EXPECT_EQ(8, r.params[kDecoCellEdgeWidth]);
    EXPECT_EQ(72, r.params[kDecoCellTonePoint1]);
    EXPECT_EQ(183, r.params[kDecoCellTonePoint2]);

    // Preset numbers 18 and -1 are refused with 0, and the record's text stays as it was.
    EXPECT_EQ(0, ApplyDecoTextPreset(r, 18));
    EXPECT_EQ(0, ApplyDecoTextPreset(r, -1));
    EXPECT_STREQ("サーモグラフィー文字", r.text);   // a refused preset keeps the text
    SetNewDecoTextDefaults(r, 0, 1);
    // New defaults leave the text pointer null again.
    EXPECT_EQ(nullptr, static_cast<char*>(r.text));
}

TEST(DecoPresets, StylePresetsTakeTheirStyleNameAndDefaults)
{
    // Presets 3..16 are the styles 1..14 under their own names, spacing 0.
    struct Row {
        int textColour;
        int edge, strength, tone1, tone2;
    } rows[] = {
        {0x800000, 5, 5, 175, 181},   {0x800000, 3, 8, 175, 181},  {0x800000, 4, 15, 30, 60},
        {0xF0FBFF, 3, 7, 130, 230},   {0xA4A0A0, 10, 5, 85, 170},  {0xFFFFA0, 3, 5, 0, 100},
        {0x008080, 6, 5, 110, 160},   {0xF0CAA6, 6, 15, 120, 200}, {0xC0DCC0, 3, 14, 50, 130},
        {0x800000, 5, 4, 80, 180},    {0x0000FF, 3, 5, 175, 181},  {0x800000, 5, 5, 175, 181},
        {0x800000, 5, 2, 150, 200},   {0x800000, 3, 5, 175, 181},
    };
    // Presets 3..16 map to styles preset - 2, that is 1..14, and to rows[preset - 3].
    for (int preset = 3; preset <= 16; ++preset) {
        const Row& row = rows[preset - 3];
        ObjectRecord r;
        std::memset(static_cast<void*>(&r), 0, sizeof(r));
        SetNewDecoTextDefaults(r, 0, 1);
        // Clearing bold first means the check for 1 below shows that the preset itself sets it.
        r.fontBold = 0;
        ASSERT_EQ(1, ApplyDecoTextPreset(r, preset));
        const int style = preset - 2;
        EXPECT_EQ(style, r.params[kDecoCellStyle]) << preset;
        EXPECT_STREQ(DecoTextStyleNames[style].c_str(), r.text) << preset;
        EXPECT_EQ(0, r.params[kDecoCellLetterSpacing]) << preset;
        EXPECT_EQ(1, r.fontBold) << preset;
        EXPECT_EQ(kFillSolid, r.patternFill.fillKind) << preset;
        EXPECT_EQ(-1, r.textBackColour) << preset;
        EXPECT_EQ(row.textColour, r.textColour) << preset;
        EXPECT_EQ(row.edge, r.params[kDecoCellEdgeWidth]) << preset;
        EXPECT_EQ(row.strength, r.params[kDecoCellStrength]) << preset;
        EXPECT_EQ(row.tone1, r.params[kDecoCellTonePoint1]) << preset;
        EXPECT_EQ(row.tone2, r.params[kDecoCellTonePoint2]) << preset;
        // Only preset 16 sets a white edge colour and a frame line colour. Every other preset
        // leaves both at -1.
        EXPECT_EQ(preset == 16 ? 0xFFFFFF : -1, r.edgeColour) << preset;
        EXPECT_EQ(preset == 16 ? 0x800000 : -1, r.frameLineColour) << preset;
        // Each preset stores new text in r, so it goes to DeleteTextBuffer before the next record
        // is made.
        DeleteTextBuffer(r.text);
    }
    // Style 11 shakes, style 12 moves its shade the other way.
    ObjectRecord r;
    std::memset(static_cast<void*>(&r), 0, sizeof(r));
    SetStyleDefaults(r, 11);
    EXPECT_EQ(16, r.params[kDecoCellShakeWidth]);
    EXPECT_EQ(6, r.params[kDecoCellShakeDirection]);
    SetStyleDefaults(r, 12);
    EXPECT_EQ(-7, r.params[kDecoCellOffsetX]);
    EXPECT_EQ(-7, r.params[kDecoCellOffsetY]);
    // Style 0 and unknown styles change nothing.
    const ObjectRecord before = r;
    SetStyleDefaults(r, 0);
    SetStyleDefaults(r, 16);
    EXPECT_EQ(0, std::memcmp(&before, &r, sizeof(r)));
}
