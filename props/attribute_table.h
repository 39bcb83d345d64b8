// The attributes of an object the property pane edits, one row each: its id,
// the label of its pane item, the field of the record it is stored in, the
// range an edit is clamped to, which objects have it, and how an edit of the
// main selection goes to the other selected objects. Pane items carry their
// attribute's id; the write-back and the copy to the selection find the row
// by that id. A new item is a new row (and, for a new kind of copy, a rule).
#pragma once
#include <cstdint>

struct ObjectRecord;
struct SideStyle;
struct ArcEndStyle;

enum AttributeId : int {
    kAttrNone = 0,
    kAttrNodeType = 10,
    kAttrArcKind = 11,
    kAttrWidth = 12,
    kAttrHeight = 13,
    kAttrFillColour = 14,
    kAttrRate = 15,
    kAttrShadowColour = 16,
    kAttrShadowX = 17,
    kAttrShadowY = 18,
    kAttrShadowSize = 19,
    kAttrShadowBlur = 20,
    kAttrLineColour = 21,
    kAttrLineWidth = 22,
    kAttrLineStyle = 23,
    kAttrTextDetached = 24,
    kAttrShowConnection = 25,
    kAttrShapeParam10 = 26,
    kAttrWaveParam0 = 27,
    kAttrWaveParam1 = 28,
    kAttrFlatWaveParam2 = 29,
    kAttrAlignH = 33,
    kAttrAlignV = 34,
    kAttrLineSpacing = 35,
    kAttrMarginLeft = 36,
    kAttrMarginTop = 37,
    kAttrMarginRight = 38,
    kAttrMarginBottom = 39,
    kAttrWordWrap = 41,
    kAttrVerticalWriting = 42,
    kAttrFont = 51,
    kAttrFontBold = 53,
    kAttrFontItalic = 54,
    kAttrFontStrike = 55,
    kAttrFontUnderline = 56,
    kAttrTextColour = 57,
    kAttrTextBackColour = 58,
    kAttrFrameFillColour = 61,
    kAttrFrameLineColour = 62,
    kAttrFrameLineWidth = 63,
    kAttrFrameLineStyle = 64,
    kAttrFrameRounding = 65,
    kAttrFrameShadowColour = 66,
    kAttrFrameShadowX = 67,
    kAttrFrameShadowY = 68,
    kAttrFrameShadowDirection = 69,
    kAttrEndKind = 71,          // 71..77: the seven fields of a connector end
    kAttrEndLength = 72,
    kAttrEndSize = 73,
    kAttrEndFillColour = 74,
    kAttrEndLineColour = 75,
    kAttrEndLineWidth = 76,
    kAttrEndLineStyle = 77,
    kAttrPlusObject = 101,
    kAttrVertexCount = 115,
    kAttrStarRatio = 116,
    kAttrStarIrregular = 117,
    kAttrCutOut = 131,
    kAttrCutOutOutline = 132,
    kAttrCutOutMarginH = 133,
    kAttrCutOutMarginV = 134,
    kAttrFillKind = 135,
    kAttrShapeParam2 = 152,     // 152..162: shape parameters 2..12
    kAttrShapeParam12 = 162,
    kAttrEdgeColour = 163,
    kAttrLineCap = 232,
    kAttrLineJoin = 233,
    kAttrTextRotates = 245,
    kAttrLocked = 255,
    kAttrTranslucency = 256,
    kAttrBlackTransparent = 257,
    kAttrShapeParam11 = 265,    // 265..269: shape parameters 11..15
    kAttrShapeParam15 = 269,
    kAttrMediaStartMode = 291,
    kAttrMediaSlides = 292,
    kAttrMediaRepeat = 293,
    kAttrMediaStart = 294,
    kAttrMediaVolume = 296,
    kAttrDecoTextParamFirst = 450,   // 450..477: the 28 parameters of a decorated text
    kAttrDecoTextParamLast = 477,
    kAttrDecoTextReverse = 468,      // parameter 18: the characters in reverse order
    kAttrDecoTextFromEnd = 469,      // parameter 19: drawn from the last character
    // The parameters a decorated text's pane edits (450 + the parameter's slot).
    kAttrDecoStyle = 450,
    kAttrDecoEmphasisBasis = 451,
    kAttrDecoEmphasisRange = 452,
    kAttrDecoBlurRange = 453,
    kAttrDecoLetterSpacing = 455,
    kAttrDecoStrength = 456,
    kAttrDecoDirection = 457,
    kAttrDecoReverse = 458,
    kAttrDecoTonePoint1 = 460,
    kAttrDecoTonePoint2 = 461,
    kAttrDecoShakeWidth = 462,
    kAttrDecoShakeDirection = 463,
    kAttrDecoOffsetX = 465,
    kAttrDecoOffsetY = 466,
    kAttrDecoRangeSize = 467,
    kAttrDecoCharacterAngle = 473,
    kAttrDecoSymmetricAngle = 474,
    kAttrDecoTilt = 475,
    kAttrDecoArc = 476,
    kAttrDecoShadowBlur = 477,
    kAttrOverlayFirst = 2001,   // 2001..2015: the plus objects drawn over a plus object
    kAttrOverlayLast = 2015,
    kAttrMultiParam15 = 2685,
    kAttrMultiParam16 = 2686,
    kAttrRepeatDown = 2700,
    kAttrOverlapAcross = 2701,
    kAttrOverlapDown = 2702,
    kAttrStaggerAcross = 2703,
    kAttrStaggerDown = 2704,
    kAttrPerspective = 2705,
    kAttrVanishing = 2706,
    kAttrLayout = 2707,
    kAttrBlank = 2708,
    kAttrColourRange = 2709,
    kAttrPatternOn = 2761,
    kAttrPatternSize2 = 2762,
    kAttrPatternSize0 = 2763,
    kAttrPatternSize1 = 2764,
    kAttrPatternSize3 = 2765,
    kAttrPatternSize4 = 2766,
    kAttrPatternSize5 = 2767,
    kAttrPatternLineWidth = 2768,
    kAttrPatternKind = 2769,
    kAttrPatternPlace = 2770,
    kAttrPatternFillKind = 2771,
    kAttrPatternFillColour = 2772,
    kAttrSideDraw = 2787,
    kAttrSideDent = 2788,
    kAttrSideOpposite = 2789,
    kAttrSidePatternOn = 2790,
    kAttrSideMirrorOverlap = 27905,
    kAttrSideFlipH = 27906,
    kAttrSideFlipV = 27907,
    kAttrSidePatternKind = 2791,
    kAttrSidePatternWidth = 2792,
    kAttrSidePatternHeight = 2793,
    kAttrSidePatternX = 2794,
    kAttrSidePatternY = 2795,
    kAttrSidePatternLineWidth = 2796,
    kAttrSideFillColour = 2797,
    kAttrShading = 27865,
    kAttrSideFillKind = 27965,

    // Pane items that copy by another item's id: the item ids differ so that
    // the write-back can tell them apart.
    kItemDentCurve = 0x10000 | kAttrRate,   // a shape's dent or curve, copied as kAttrRate
    // The shade colour of a decorated text's characters: the field of
    // kAttrEdgeColour, copied only to decorated texts of the same style.
    kItemTextShadeColour = 0x10000 | kAttrEdgeColour,

    // Items of the decorated-text pages whose field other kinds have too (a
    // node's text frame line, shading colour, text margins): their own ids,
    // so that the write-back tells them apart; copied to every selected
    // object, as the items of the other pages are.
    kItemDecoFirst = 0x20000,
    kItemDecoOutlineColour = kItemDecoFirst | kAttrFrameLineColour,
    kItemDecoOutlineWidth = kItemDecoFirst | kAttrFrameLineWidth,
    kItemDecoOutlineStyle = kItemDecoFirst | kAttrFrameLineStyle,
    kItemDecoShadowColour = kItemDecoFirst | kAttrShadowColour,
    kItemDecoShadowX = kItemDecoFirst | kAttrShadowX,
    kItemDecoShadowY = kItemDecoFirst | kAttrShadowY,
    kItemDecoShadowSize = kItemDecoFirst | kAttrShadowSize,
    kItemDecoEdgeColour = kItemDecoFirst | kAttrEdgeColour,
    kItemDecoFrameFillKind = kItemDecoFirst | kAttrFillKind,
    kItemDecoFrameColour = kItemDecoFirst | kAttrFillColour,
    kItemDecoFrameLineColour = kItemDecoFirst | kAttrLineColour,
    kItemDecoFrameLineWidth = kItemDecoFirst | kAttrLineWidth,
    kItemDecoFrameLineStyle = kItemDecoFirst | kAttrLineStyle,
    kItemDecoMarginLeft = kItemDecoFirst | kAttrMarginLeft,
    kItemDecoMarginTop = kItemDecoFirst | kAttrMarginTop,
    kItemDecoMarginRight = kItemDecoFirst | kAttrMarginRight,
    kItemDecoMarginBottom = kItemDecoFirst | kAttrMarginBottom,
};

// Which objects have an attribute, besides the main selection.
enum AttributeHolders {
    kHeldByAny,
    kHeldByNodes,          // any node
    kHeldByShapedNodes,    // nodes that are not pictures
    kHeldByConnectors,
    kHeldByDecoTexts,
    kHeldBySameKind,
    kHeldBySameFamily,     // same kind, and the same NodeType (plus objects: any plus
                           // object), ArcKind or decorated-text style
    kHeldBySameRate,       // nodes whose rate item means the same
    kHeldByPolygonsAndStars,
    kHeldByStars,
    kHeldByWaveArcs,       // connectors of kinds 16-19
    kHeldByFlatWaveArcs,   // connectors of kinds 18 and 19
    kHeldByMediaNodes,     // animated GIF and video nodes
    kHeldByVideoNodes,
    kHeldByEditableSides,  // nodes with editable sides (the view's selected side)
    kHeldByConnectorEnds,  // connectors (the selected end, or both)
};

// How a copy is made.
enum AttributeCopy {
    kCopyField,        // the field, as it is
    kCopyShapeKind,    // a new NodeType, plus object or ArcKind with that kind's defaults
    kCopyTextDetached, // the flag, with the text laid out again
    kCopyFont,         // face name and size
    kCopyTextColour,   // the colour; a plain decorated text also its gradient
    kCopyVertexCount,  // vertices and outline points; connectors of lost points attached again
    kCopyFillKind,     // the fill's kind with what the kind needs (gradient, texture turn)
    kCopySideField,    // one field of the selected side, kept in step with its opposite
    kCopySideFillKind,
    kCopyEndField,     // one field of the selected connector end (both with none selected)
    kCopyMediaStart,   // a video's start position, no later than the target's own end
};

// After a copy, what the target needs.
const int kAfterRebuild = 1;     // its outline is built again (and its connectors follow)
const int kAfterLayoutText = 2;  // its text is laid out again

// The int32 fields a row can name, typed: `k` is the id's place in a run.
typedef int32_t& (*ObjectField)(ObjectRecord& r, int k);
typedef int32_t& (*SideField)(SideStyle& s);
typedef int32_t& (*EndField)(ArcEndStyle& e);

struct AttributeRow {
    AttributeId id;
    AttributeId lastId;      // the same, or the last id of a run of parameter slots
    const char* label;       // the pane item's label; null: no item shows it yet
    ObjectField field;       // kCopyField and the fields its pages write
    SideField sideField;     // kCopySideField
    EndField endField;       // kCopyEndField
    int lo, hi;              // an edit is clamped to lo..hi (lo > hi: not clamped)
    AttributeHolders holders;
    AttributeCopy copy;
    int after;               // kAfter* flags
};

// The row of an id (one of a run included); null for an id no row has.
const AttributeRow* FindAttribute(int id);
// The field of an object's record an attribute is stored in (k: the id's
// place in its run); null for rows stored otherwise.
int32_t* AttributeField(const AttributeRow& row, ObjectRecord& r, int id);
const int32_t* AttributeField(const AttributeRow& row, const ObjectRecord& r, int id);
// Whether object `target` has the attribute, given the main selection `main`.
bool HoldsAttribute(const AttributeRow& row, const ObjectRecord& main, const ObjectRecord& target);
// The value an edit stores: clamped to the row's range.
int ClampToAttribute(const AttributeRow& row, int value);
// The start position a video can hold: value limited to 0 .. its end position.
int ClampMediaStart(const ObjectRecord& video, int value);
