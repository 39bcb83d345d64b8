/*
 * Holds the named decorated-text presets and the default values of each style, and writes them
 * into an object record. SetNewDecoTextDefaults clears a record and gives a new decorated text its
 * whole starting state. ApplyDecoTextPreset replaces the record's text with the preset's name and
 * sets only the fields the preset does not mark with kK. For styles above 0 it then calls
 * SetStyleDefaults, which writes the style's text colour and parameter cells. SetStyleDefaults
 * also resets bold, the character fill kind and the back and edge colours on every call, so a
 * style applied after manual edits overwrites them.
 */
#include "decotext/deco_presets.h"
#include "core/doc_buffers.h"
#include "core/document_defaults.h"
#include <cstring>

// Copied into the face name of each new record, cut to kFaceNameBytes - 1 bytes.
const char kDecoTextFaceName[] = "メイリオ";

namespace {

// A preset field holding kK leaves the record's value as it is.
const int kK = kDecoPresetKeep;

// The gradient of preset 0: blue into red, yellow, orange and green.
const int kRainbowGradient[kGradientColours] = {
    0x0000FF, 0xFF0000, 0xFF0000, 0xFF0000, 0x00FFFF, 0x00FFFF, 0x00FFFF, 0x00FFFF, 0x00FFFF,
    0x0082FF, 0x00FF00, 0x0082FF, 0x00FF00, 0x00FF00, 0x0082FF, 0x00FF00, 0x0082FF};

// Indexed by preset number through DecoTextPresetAt; a row with style 0 takes no style defaults
// when applied.
const DecoTextPreset kPresets[kDecoTextPresetCount] = {
    // name, style, char fill kind, pattern, gradient, outline, frame kind, frame colour, spacing
    {"グラデーション文字", 0, kFillGradient, 6, kRainbowGradient, kK, kK, kK, -60},
    {"テクスチャ文字", 0, 200, kK, nullptr, 0, kK, kK, kK},
    {"くり抜き文字", 0, kFillNone, kK, nullptr, kK, 149, kK, kK},
    {"上面の白い文字", 1, kK, kK, nullptr, kK, kK, kK, kK},
    {"上面が平らな文字", 2, kK, kK, nullptr, kK, kK, kK, kK},
    {"刺繍のような文字", 3, kK, kK, nullptr, kK, kK, kK, kK},
    {"氷のような文字", 4, kK, kK, nullptr, kK, kK, kK, kK},
    {"金属のような文字", 5, kK, kK, nullptr, kK, kK, kK, kK},
    {"水晶のような文字", 6, kK, kK, nullptr, kK, kK, kK, kK},
    {"輝きのある文字", 7, kK, kK, nullptr, kK, kK, kK, kK},
    {"プラスチック文字", 8, kK, kK, nullptr, kK, kK, kK, kK},
    {"くぼんだ文字", 9, kK, kK, nullptr, kK, kK, kK, kK},
    {"上面の濃い文字", 10, kK, kK, nullptr, kK, kK, kK, kK},
    {"角ばった文字", 11, kK, kK, nullptr, kK, kK, kK, kK},
    {"ボリュームのある文字", 12, kK, kK, nullptr, kK, kK, kK, kK},
    {"焼き付けたような文字", 13, kK, kK, nullptr, kK, kK, kK, kK},
    {"縁のある文字", 14, kK, kK, nullptr, kK, kK, kK, kK},
    {"サーモグラフィー文字", 15, kK, kK, nullptr, kK, kFillSolid, 0, -100},
};

// Cells a style default writes besides the parameters.
const int kCellOutlineIsText = -1;   // outline colour := the text colour
// Negative cell numbers are markers for fields outside the parameters; zero and above index
// r.params.
const int kCellEdgeColour = -2;      // edge colour := value
// Ends a list; SetStyleDefaults stops reading there.
const int kCellEnd = -99;

// One write made by a style default: a parameter index, or one of the negative markers above, with
// its value.
struct CellValue {
    int cell;
    int value;
};
// Every list ends with kCellEnd within its nine slots (the longest use all nine), so the zeroed
// slots after it are never read.
struct StyleDefaults {
    int textColour;
    CellValue cells[9];
};

// Indexed by style; row 0 is never read, because SetStyleDefaults returns for style 0.
const StyleDefaults kStyleDefaults[kDecoTextStyleCount] = {
    {0, {{kCellEnd, 0}}},   // style 0 has none
    {0x800000, {{kDecoCellEmphasisBasis, 0}, {kDecoCellEmphasisRange, 3}, {kDecoCellEdgeWidth, 5}, {kCellEnd, 0}}},
    {0x800000,
     {{kDecoCellEmphasisBasis, 1}, {kDecoCellEmphasisRange, 3}, {kDecoCellEdgeWidth, 3}, {kDecoCellStrength, 8},
      {kDecoCellDirection, 0}, {kDecoCellReverse, 1}, {kCellEnd, 0}}},
    {0x800000,
     {{kDecoCellEdgeWidth, 4}, {kDecoCellStrength, 15}, {kDecoCellDirection, 0}, {kDecoCellReverse, 0},
      {kDecoCellTonePoint1, 30}, {kDecoCellTonePoint2, 60}, {kCellEnd, 0}}},
    {0xF0FBFF,
     {{kDecoCellStrength, 7}, {kDecoCellDirection, 0}, {kDecoCellReverse, 1}, {kDecoCellTonePoint1, 130},
      {kDecoCellTonePoint2, 230}, {kDecoCellShakeWidth, 2}, {kDecoCellShakeDirection, 0}, {kCellEnd, 0}}},
    {0xA4A0A0,
     {{kDecoCellEmphasisBasis, 1}, {kDecoCellEmphasisRange, 2}, {kDecoCellEdgeWidth, 10}, {kDecoCellTonePoint1, 85},
      {kDecoCellTonePoint2, 170}, {kCellEnd, 0}}},
    {0xFFFFA0,
     {{kDecoCellTonePoint1, 0}, {kDecoCellTonePoint2, 100}, {kDecoCellShakeWidth, 14}, {kDecoCellShakeDirection, 0},
      {kCellEnd, 0}}},
    {0x008080,
     {{kDecoCellEdgeWidth, 6}, {kDecoCellTonePoint1, 110}, {kDecoCellTonePoint2, 160}, {kDecoCellOffsetX, 8},
      {kDecoCellOffsetY, 8}, {kCellEnd, 0}}},
    {0xF0CAA6,
     {{kDecoCellEmphasisBasis, 1}, {kDecoCellEmphasisRange, 6}, {kDecoCellEdgeWidth, 6}, {kDecoCellStrength, 15},
      {kDecoCellDirection, 0}, {kDecoCellReverse, 0}, {kDecoCellTonePoint1, 120}, {kDecoCellTonePoint2, 200},
      {kCellEnd, 0}}},
    {0xC0DCC0,
     {{kDecoCellStrength, 14}, {kDecoCellDirection, 0}, {kDecoCellReverse, 0}, {kDecoCellTonePoint1, 50},
      {kDecoCellTonePoint2, 130}, {kCellEnd, 0}}},
    {0x800000,
     {{kDecoCellEmphasisBasis, 0}, {kDecoCellEmphasisRange, 2}, {kDecoCellEdgeWidth, 5}, {kDecoCellStrength, 4},
      {kDecoCellDirection, 0}, {kDecoCellReverse, 0}, {kDecoCellTonePoint1, 80}, {kDecoCellTonePoint2, 180},
      {kCellEnd, 0}}},
    {0x0000FF, {{kDecoCellShakeWidth, 16}, {kDecoCellShakeDirection, 6}, {kCellEnd, 0}}},
    {0x800000,
     {{kDecoCellEmphasisRange, 4}, {kDecoCellEdgeWidth, 5}, {kDecoCellOffsetX, -7}, {kDecoCellOffsetY, -7},
      {kCellEnd, 0}}},
    {0x800000,
     {{kDecoCellEdgeWidth, 5}, {kDecoCellStrength, 2}, {kDecoCellTonePoint1, 150}, {kDecoCellTonePoint2, 200},
      {kDecoCellRangeSize, 25}, {kCellEnd, 0}}},
    {0x800000, {{kCellOutlineIsText, 0}, {kCellEdgeColour, 0xFFFFFF}, {kDecoCellEdgeWidth, 3}, {kCellEnd, 0}}},
    {0x800000,
     {{kDecoCellEmphasisBasis, 0}, {kDecoCellEmphasisRange, 2}, {kDecoCellEdgeWidth, 8}, {kDecoCellTonePoint1, 72},
      {kDecoCellTonePoint2, 183}, {kCellEnd, 0}}},
};

// The style parameters of a new decorated text (params 1..27; 14 unused).
const int kNewParams[kParamCount] = {0, 0, 3, 3, 0, 0, 5, 0, 0, 0, 175, 181, 4, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0, 0};

}   // namespace

const DecoTextPreset* DecoTextPresetAt(int preset)
{
    return preset >= 0 && preset < kDecoTextPresetCount ? &kPresets[preset] : nullptr;
}

void SetNewDecoTextDefaults(ObjectRecord& r, int slide, int objectNumber)
{
    // The text buffers are freed before the memset zeroes their pointers; without this they would
    // be lost.
    DeleteTextBuffer(r.text);
    DeleteTextBuffer(r.link);
    // Every field not set below reads as zero after this.
    std::memset(static_cast<void*>(&r), 0, sizeof(r));
    SetNewObjectPlace(r, kObjectKindDecoText, slide);
    r.objectNumber = objectNumber;
    r.dialRadius = 50;
    r.flipH = 0;
    r.flipV = 0;
    r.halfWidth = 0;
    r.halfHeight = 0;
    SetFillDefaults(r.fill, 0xFFFFFF, kFillNone, 0);
    r.shadowColour = 0xC6C6C6;
    r.shadowX = 10;
    r.shadowY = 10;
    r.shadowSize = 100;
    r.lineColour = kNoColour;
    r.lineWidth = 1;
    r.lineStyle = 0;
    r.rotation = 0.0;
    SetFillDefaults(r.patternFill, 0xFFFFFF, kFillSolid, 0);
    // Starts at 1, so params[0] keeps the zero from the memset.
    for (int i = 1; i < kParamCount; ++i)
        r.params[i] = kNewParams[i];
    r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 20;
    r.wordWrap = 0;
    r.verticalWriting = 0;
    r.textColour = 0;
    r.textBackColour = kNoColour;
    // Copies at most kFaceNameBytes - 1 bytes; the terminator comes from the earlier memset.
    std::strncpy(r.faceName, kDecoTextFaceName, kFaceNameBytes - 1);
    r.fontSize = 100;
    r.fontBold = 1;
    r.fontItalic = 0;
    r.fontStrike = 0;
    r.fontUnderline = 0;
    r.frameLineColour = kNoColour;
    r.frameLineWidth = 1;
    r.frameLineStyle = 0;
    r.picture = nullptr;
    r.transparentColour = kNoColour;
    r.translucency = 0;
}

int ApplyDecoTextPreset(ObjectRecord& r, int preset)
{
    const DecoTextPreset* p = DecoTextPresetAt(preset);
    if (!p)
        return 0;
    // The new buffer is made before the old one is freed, so a failed allocation leaves the
    // record's text as it was; textLength excludes the terminator.
    const size_t length = std::strlen(p->name);
    char* text = NewTextBuffer(length + 1);
    if (!text)
        return 0;
    std::memcpy(text, p->name, length + 1);
    DeleteTextBuffer(r.text);
    r.text = text;
    r.textLength = static_cast<int32_t>(length);

    // The style is always written, even 0, while the other fields follow the kK rule.
    r.params[kDecoCellStyle] = p->style;
    if (p->charFillKind != kK)
        r.patternFill.fillKind = p->charFillKind;
    if (p->charGradientPattern != kK)
        r.patternFill.gradientPattern = p->charGradientPattern;
    if (p->charGradient)
        std::memcpy(r.patternFill.colours, p->charGradient, sizeof(r.patternFill.colours));
    if (p->outlineColour != kK)
        r.frameLineColour = p->outlineColour;
    if (p->frameFillKind != kK)
        r.fill.fillKind = p->frameFillKind;
    if (p->frameFillColour != kK)
        r.fill.fillColour = p->frameFillColour;
    if (p->letterSpacing != kK)
        r.params[kDecoCellLetterSpacing] = p->letterSpacing;
    // Style defaults run last, so for styles above 0 they override the character fill kind with
    // solid and set the text colour, whatever the row held.
    if (p->style > 0)
        SetStyleDefaults(r, p->style);
    return 1;
}

void SetStyleDefaults(ObjectRecord& r, int style)
{
    // Style 0 or an out-of-range style changes nothing, not even the resets below.
    if (style <= 0 || style >= kDecoTextStyleCount)
        return;
    const StyleDefaults& d = kStyleDefaults[style];
    r.fontBold = 1;
    r.patternFill.fillKind = kFillSolid;
    r.textBackColour = kNoColour;
    r.edgeColour = kNoColour;
    r.textColour = d.textColour;
    for (const CellValue& c : d.cells) {
        if (c.cell == kCellEnd)
            break;
        // The markers are tested before the cell is used as a parameter index.
        if (c.cell == kCellOutlineIsText)
            r.frameLineColour = d.textColour;
        else if (c.cell == kCellEdgeColour)
            r.edgeColour = c.value;
        else
            r.params[c.cell] = c.value;
    }
}

void SetStyleDefaults(DocumentPools& doc, int objectIndex, int style)
{
    // A missing object pool or an index outside the header's object count leaves the document
    // untouched.
    if (!doc.objects || objectIndex < 0 || objectIndex >= doc.header.objectCount)
        return;
    SetStyleDefaults(doc.objects[objectIndex], style);
}
