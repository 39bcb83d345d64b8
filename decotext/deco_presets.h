// The data of decorated texts: the cells a new decorated text starts with,
// the 18 presets of the ribbon's gallery and the defaults each style brings.
// These functions only set record fields; inserting the record (undo, the
// selection, the view) is the editor's, rendering the engine's.
#pragma once
#include "core/document_pools.h"
#include "core/object_record.h"

// DecoTextStyle: the look a decorated text is rendered in (record int 225).
enum DecoTextStyle {
    kDecoTextStylePlain = 0,        // "普通の文字"
    kDecoTextStyleWhiteTop = 1,
    kDecoTextStyleFlatTop = 2,
    kDecoTextStyleEmbroidery = 3,
    kDecoTextStyleIce = 4,
    kDecoTextStyleMetal = 5,
    kDecoTextStyleCrystal = 6,
    kDecoTextStyleShining = 7,
    kDecoTextStylePlastic = 8,
    kDecoTextStyleSunken = 9,
    kDecoTextStyleDarkTop = 10,
    kDecoTextStyleAngular = 11,
    kDecoTextStyleVolume = 12,
    kDecoTextStyleBurnt = 13,
    kDecoTextStyleEdged = 14,
    kDecoTextStyleThermo = 15,      // "サーモグラフィー文字"
};
const int kDecoTextStyleCount = 16;
const int kDecoTextPresetCount = 18;

// Indexes of a decorated text's cells in ObjectRecord::params (record int
// 225 + index).
enum DecoRecordCell {
    kDecoCellStyle = 0,
    kDecoCellEmphasisBasis = 1,
    kDecoCellEmphasisRange = 2,
    kDecoCellEdgeWidth = 3,
    kDecoCellBrightness = 4,
    kDecoCellLetterSpacing = 5,
    kDecoCellStrength = 6,
    kDecoCellDirection = 7,
    kDecoCellReverse = 8,
    kDecoCellBlendMode = 9,
    kDecoCellTonePoint1 = 10,
    kDecoCellTonePoint2 = 11,
    kDecoCellShakeWidth = 12,
    kDecoCellShakeDirection = 13,
    // 14 (record int 239) is not used by decorated text
    kDecoCellOffsetX = 15,
    kDecoCellOffsetY = 16,
    kDecoCellRangeSize = 17,
    kDecoCellReverseOrder = 18,
    kDecoCellDrawFromEnd = 19,
    kDecoCellBalanceRed = 20,
    kDecoCellBalanceGreen = 21,
    kDecoCellBalanceBlue = 22,
    kDecoCellCharacterAngle = 23,
    kDecoCellSymmetricAngle = 24,
    kDecoCellTilt = 25,
    kDecoCellArc = 26,
    kDecoCellShadowBlur = 27,
};

// One item of the decorated-text gallery. Fields left at kDecoPresetKeep
// keep the value the new object has.
const int kDecoPresetKeep = 0x7FFFFFFF;
struct DecoTextPreset {
    const char* name;          // the initial text
    int style;                 // DecoTextStyle
    int charFillKind;
    int charGradientPattern;
    const int* charGradient;   // 17 colours, or null
    int outlineColour;
    int frameFillKind;
    int frameFillColour;
    int letterSpacing;
};

// Preset `preset` (0..17); null outside.
const DecoTextPreset* DecoTextPresetAt(int preset);

// The face a new decorated text is written in.
extern const char kDecoTextFaceName[];

// Clears the record (its text buffer is freed first; its picture is
// released by its owner before) and writes every cell a new decorated text
// starts with, on slide `slide`, numbered `objectNumber`. The side styles
// are the caller's (InitSideStyles needs the record in the document).
void SetNewDecoTextDefaults(ObjectRecord& r, int slide, int objectNumber);
// Applies a preset's style and fields and takes its name as the text; then
// the style's defaults when the style is above 0. 1, or 0 when the preset
// does not exist or the text buffer cannot be made (the record keeps its
// old text then).
int ApplyDecoTextPreset(ObjectRecord& r, int preset);
// The defaults of style 1..15 (bold, a solid character fill, the text colour
// and the style's parameters); style 0 and unknown styles change nothing.
void SetStyleDefaults(ObjectRecord& r, int style);
// The same for object `objectIndex` of the document.
void SetStyleDefaults(DocumentPools& doc, int objectIndex, int style);
