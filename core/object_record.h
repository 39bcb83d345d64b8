// ObjectRecord: the fixed record of one slide object (node, connector or
// decorated text). Records are written to documents byte for byte as they lie
// in memory, so the layout below is a file format: 326 little-endian 32-bit
// cells, 1304 bytes, in the 32-bit build.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/handle_cell.h"

struct IPicture;

// Pool sizes of the object records.
const int kObjectPoolSlots = 10001;   // slots allocated
const int kMaxObjects = 10000;        // slots usable
const int kObjectRecordCells = 326;
const int kObjectRecordBytes = 1304;

// ObjectKind (cell 1).
enum ObjectKind {
    kObjectKindNode = 1,
    kObjectKindConnector = 2,
    kObjectKindDecoText = 6,
};

// NodeType (cell 16): 1 to 36 built-in shapes; 1000 + n shows plus object n.
// The names follow the shapes' names in the property pane.
enum NodeType {
    kNodeTypePicture = 1,        // a still picture, animated GIF or video
    kNodeTypeRectangle = 2,
    kNodeTypeEllipse = 3,
    kNodeTypePolygon = 4,
    kNodeTypeStar = 5,
    kNodeTypeMemo = 6,
    kNodeTypeArrow = 7,
    kNodeTypeDoubleArrow = 8,
    kNodeTypeDashedArrow = 9,
    kNodeTypeCurvedArrow = 10,
    kNodeTypeArrowE = 11,
    kNodeTypeArrowF = 12,
    kNodeTypeArrowH = 13,
    kNodeTypeArrowL = 14,
    kNodeTypeArrowT = 15,
    kNodeTypeArrowU = 16,
    kNodeTypeArrowX = 17,
    kNodeTypeArrowZ = 18,
    kNodeTypeButton = 19,
    kNodeTypeCube = 20,
    kNodeTypeProcess = 21,
    kNodeTypeLoop = 22,
    kNodeTypeDatabase = 23,
    kNodeTypeParallelogram = 24,
    kNodeTypeUpperHemisphere = 25,
    kNodeTypeLowerHemisphere = 26,
    kNodeTypeBridge = 27,
    kNodeTypeBalloon = 28,
    kNodeTypeCloudBalloon = 29,
    kNodeTypeFaceBalloon = 30,
    kNodeTypePaper = 31,
    kNodeTypeScale = 32,
    kNodeTypeCross = 33,
    kNodeTypeCrank = 34,
    kNodeTypeRaisedBlock = 35,
    kNodeTypeNotchedBlock = 36,
};
const int kNodeTypeCount = 36;
const int kNodeTypePlusBase = 1000;

// The crank, raised block and notched block: one outline of eight right-angled
// corners.
inline bool IsSteppedNodeType(int type)
{
    return type >= kNodeTypeCrank && type <= kNodeTypeNotchedBlock;
}

// Node types whose four sides can each be picked, dented and patterned.
inline bool NodeTypeHasEditableSides(int type)
{
    return type == kNodeTypePicture || type == kNodeTypeRectangle || IsSteppedNodeType(type);
}

// Connection point values of fromPoint / toPoint.
const int kConnectCentre = -1;
const int kConnectFree = -2;
// fromObject / toObject of a free end.
const int kNoObject = -1;

// Colour value meaning "none".
const int kNoColour = -1;

// What a picture node holds (params[kParamMediaKind]).
enum NodeMediaKind {
    kMediaStill = 0,
    kMediaAnimatedGif = 1,
    kMediaVideo = 2,
};

// MediaType of a video (params[kParamMediaType]).
enum MediaType {
    kMediaTypeAvi = 0,
    kMediaTypeMpeg = 1,
    kMediaTypeWmv = 2,
    kMediaTypeWmx = 3,
    kMediaTypeAsf = 4,
};

// Indexes into ObjectRecord::params (cells 225-252, bytes 900-1011).
//
// A picture node's media settings lie at these bytes of the record:
//   900 media type, 904 media kind, 908 end position (ms), 912 play length
//   (ms), 916 start mode, 920 slides, 924 repeat count, 928 start position
//   (ms), 932 frame count, 936 volume.
// Parameter 2 is the end position: the seek limits, the start-position bound
// and the slideshow package read it there. Documents written so far keep the
// play length at 912 and the frame count at 932; reading them another way
// would take a frame count for the end position, so the slots stay where
// those documents put them. End position and play length are both the
// medium's duration when it is loaded and the end position is never edited,
// so byte 908 also holds the play length.
const int kParamCount = 28;
enum ObjectParam {
    // picture nodes (NodeType 1)
    kParamMediaType = 0,
    kParamMediaKind = 1,
    kParamMediaEndMs = 2,
    kParamMediaLengthMs = 3,      // the whole play length
    kParamMediaStartMode = 4,     // 0 with the slide, 1 on click
    kParamMediaSlides = 5,        // number of slides the media stays on
    kParamMediaRepeat = 6,
    kParamMediaStartMs = 7,
    kParamMediaFrames = 8,        // frame count of the media
    kParamMediaVolume = 9,        // 0 to 100
    // polygon and star nodes
    kParamVertexCount = 7,
    kParamRatio = 8,
    // every node type
    kParamCopiesAcross = 15,      // 1 to 100
    kParamCopiesDown = 16,        // 1 to 100
    kParamPlusTileFirst = 17,     // 17 to 24 and 26 tile plus objects
    kParamPlusTileLast = 24,
    kParamPlusTileExtra = 26,
    kParamShading = 25,           // the shaded part of a shape is drawn
    kParamShadowBlur = 27,
    // decorated text
    kParamDecoTextStyle = 0,
};

// Line caps and joins (lineCap, lineJoin).
enum LineCap { kLineCapRound = 0, kLineCapSquare = 1, kLineCapFlat = 2 };
enum LineJoin { kLineJoinBevel = 0, kLineJoinRound = 1, kLineJoinMiter = 2 };

// Horizontal and vertical text alignment.
enum TextAlignH { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
enum TextAlignV { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

// Writing direction (verticalWriting).
enum WritingMode { kWriteHorizontal = 0, kWriteVerticalRtl = 1, kWriteVerticalLtr = 2 };

// Fill kinds of FillStyle::fillKind (101 and above: a texture).
enum FillKind {
    kFillNone = 0,
    kFillSolid = 1,
    kFillGradient = 2,
    kFillRandomBright = 3,
    kFillRandomDark = 4,
    kFillOwnColours = 5,          // a plus object's own colours
    kFillTextureFirst = 101,
};

// Connector end kinds (ArcEndStyle::endKind).
enum ArcEndKind { kEndNone = 0, kEndArrow = 1, kEndCircle = 2, kEndSquare = 3 };

// Where an outline pattern goes (patternPlace).
enum PatternPlace { kPatternAllCorners = 0, kPatternConvex = 1, kPatternConcave = 2 };

// oppositeLink of a SideStyle.
enum OppositeLink { kOppositeNone = 0, kOppositeSame = 1, kOppositeMirrored = 2 };

// Sides of the shape's box (index into ObjectRecord::sides).
enum SideIndex { kSideTop = 0, kSideRight = 1, kSideBottom = 2, kSideLeft = 3 };

const int kGradientColours = 17;
const int kFaceNameBytes = 32;

// Fill of a shape, a pattern or a side pattern (21 cells).
struct FillStyle {
    int32_t gradientPattern;            // -1 none
    int32_t rotateWithObject;
    int32_t colours[kGradientColours];  // the gradient pattern's colours
    int32_t fillKind;                   // FillKind
    int32_t fillColour;                 // colour of a solid fill
};

// Attributes of one side of the shape's box (34 cells).
struct SideStyle {
    int32_t drawSide;
    int32_t dent;                 // -99 bulge .. 99 dent, percent
    int32_t oppositeLink;         // OppositeLink
    int32_t sidePatternOn;
    int32_t mirrorOverlap;        // -1 not mirrored, 0..99 overlap
    int32_t patternFlipH;
    int32_t patternFlipV;
    int32_t sidePatternKind;      // plus object number
    int32_t sidePatternWidth;     // 0..99
    int32_t sidePatternHeight;    // 0..99
    int32_t sidePatternX;         // 99 far left .. -99 far right
    int32_t sidePatternY;         // -99 bottom .. 99 top
    int32_t sidePatternLineWidth; // 0..20
    FillStyle sideFill;
};

// One end of a connector (7 cells).
struct ArcEndStyle {
    int32_t endKind;        // ArcEndKind
    int32_t endLength;
    int32_t endSize;
    int32_t endFillColour;
    int32_t endLineColour;
    int32_t endLineWidth;
    int32_t endLineStyle;
};

struct ObjectRecord {
    int32_t slideIndex;           // 0
    int32_t kind;                 // 1  ObjectKind
    int32_t objectNumber;         // 2
    int32_t fromObject;           // 3
    int32_t toObject;             // 4
    int32_t fromPoint;            // 5
    int32_t toPoint;              // 6
    int32_t fromX, fromY;         // 7, 8
    int32_t toX, toY;             // 9, 10
    int32_t dialRadius;           // 11
    int32_t pointCount;           // 12
    int32_t flipH;                // 13
    int32_t flipV;                // 14
    int32_t arcKind;              // 15
    int32_t nodeType;             // 16
    int32_t centreX, centreY;     // 17, 18
    int32_t halfWidth, halfHeight;// 19, 20
    FillStyle fill;               // 21-41
    int32_t edgeColour;           // 42
    int32_t shadowColour;         // 43
    int32_t shadowX;              // 44
    int32_t shadowY;              // 45
    int32_t shadowSize;           // 46
    int32_t lineColour;           // 47
    int32_t lineWidth;            // 48
    int32_t lineStyle;            // 49
    int32_t lineCap;              // 50
    int32_t lineJoin;             // 51
    double rotation;              // 52-53, radians
    int32_t textDetached;         // 54
    int32_t textRotates;          // 55
    int32_t showConnection;       // 56
    int32_t locked;               // 57
    int32_t patternOn;            // 58
    int32_t patternKind;          // 59
    int32_t patternPlace;         // 60
    int32_t patternSizes[6];      // 61-66
    int32_t patternLineWidth;     // 67
    FillStyle patternFill;        // 68-88
    SideStyle sides[4];           // 89-224
    int32_t params[kParamCount];  // 225-252
    int32_t reserved253[3];       // 253-255, kept in files
    HandleCell<char> link;        // 256, heap, NUL-terminated
    int32_t linkLength;           // 257
    HandleCell<char> text;        // 258, heap; media nodes: the whole file
    int32_t textLength;           // 259
    int32_t marginLeft;           // 260
    int32_t marginTop;            // 261
    int32_t marginRight;          // 262
    int32_t marginBottom;         // 263
    int32_t alignH;               // 264
    int32_t alignV;               // 265
    int32_t lineSpacing;          // 266
    int32_t wordWrap;             // 267
    int32_t verticalWriting;      // 268
    int32_t textColour;           // 269
    int32_t textBackColour;       // 270
    char faceName[kFaceNameBytes];// 271-278
    int32_t fontSize;             // 279
    int32_t fontBold;             // 280
    int32_t fontItalic;           // 281
    int32_t fontStrike;           // 282
    int32_t fontUnderline;        // 283
    RECT textRect;                // 284-287
    int32_t frameFillColour;      // 288
    int32_t frameLineColour;      // 289
    int32_t frameLineWidth;       // 290
    int32_t frameLineStyle;       // 291
    int32_t frameRounding;        // 292
    int32_t colourSeed;           // 293, seed of the random colours; 0: objectNumber
    double textAngle;             // 294-295, radians
    int32_t frameShadowColour;    // 296
    int32_t frameShadowX;         // 297
    int32_t frameShadowY;         // 298
    int32_t frameShadowDirection; // 299
    ArcEndStyle startEnd;         // 300-306
    ArcEndStyle endEnd;           // 307-313
    HandleCell<IPicture> picture; // 314
    int32_t transparentColour;    // 315
    int32_t translucency;         // 316
    int32_t blackTransparent;     // 317
    int32_t cutOut;               // 318
    int32_t cutOutOutline;        // 319
    int32_t cutOutMarginH;        // 320
    int32_t cutOutMarginV;        // 321
    int32_t reserved322[4];       // 322-325, kept in files
};

static_assert(sizeof(FillStyle) == 21 * 4, "FillStyle is 21 cells");
static_assert(offsetof(FillStyle, gradientPattern) == 0, "FillStyle layout");
static_assert(offsetof(FillStyle, rotateWithObject) == 4, "FillStyle layout");
static_assert(offsetof(FillStyle, colours) == 8, "FillStyle layout");
static_assert(offsetof(FillStyle, fillKind) == 19 * 4, "FillStyle layout");
static_assert(offsetof(FillStyle, fillColour) == 20 * 4, "FillStyle layout");

static_assert(sizeof(SideStyle) == 34 * 4, "SideStyle is 34 cells");
static_assert(offsetof(SideStyle, drawSide) == 0, "SideStyle layout");
static_assert(offsetof(SideStyle, dent) == 4, "SideStyle layout");
static_assert(offsetof(SideStyle, oppositeLink) == 8, "SideStyle layout");
static_assert(offsetof(SideStyle, sidePatternOn) == 12, "SideStyle layout");
static_assert(offsetof(SideStyle, mirrorOverlap) == 16, "SideStyle layout");
static_assert(offsetof(SideStyle, patternFlipH) == 20, "SideStyle layout");
static_assert(offsetof(SideStyle, patternFlipV) == 24, "SideStyle layout");
static_assert(offsetof(SideStyle, sidePatternKind) == 28, "SideStyle layout");
static_assert(offsetof(SideStyle, sidePatternWidth) == 32, "SideStyle layout");
static_assert(offsetof(SideStyle, sidePatternHeight) == 36, "SideStyle layout");
static_assert(offsetof(SideStyle, sidePatternX) == 40, "SideStyle layout");
static_assert(offsetof(SideStyle, sidePatternY) == 44, "SideStyle layout");
static_assert(offsetof(SideStyle, sidePatternLineWidth) == 48, "SideStyle layout");
static_assert(offsetof(SideStyle, sideFill) == 13 * 4, "SideStyle layout");

static_assert(sizeof(ArcEndStyle) == 7 * 4, "ArcEndStyle is 7 cells");
static_assert(offsetof(ArcEndStyle, endKind) == 0, "ArcEndStyle layout");
static_assert(offsetof(ArcEndStyle, endLength) == 4, "ArcEndStyle layout");
static_assert(offsetof(ArcEndStyle, endSize) == 8, "ArcEndStyle layout");
static_assert(offsetof(ArcEndStyle, endFillColour) == 12, "ArcEndStyle layout");
static_assert(offsetof(ArcEndStyle, endLineColour) == 16, "ArcEndStyle layout");
static_assert(offsetof(ArcEndStyle, endLineWidth) == 20, "ArcEndStyle layout");
static_assert(offsetof(ArcEndStyle, endLineStyle) == 24, "ArcEndStyle layout");

#define TESSALY_CELL(field, cell) \
    static_assert(offsetof(ObjectRecord, field) == (cell) * 4, "ObjectRecord: " #field)
TESSALY_CELL(slideIndex, 0);
TESSALY_CELL(kind, 1);
TESSALY_CELL(objectNumber, 2);
TESSALY_CELL(fromObject, 3);
TESSALY_CELL(toObject, 4);
TESSALY_CELL(fromPoint, 5);
TESSALY_CELL(toPoint, 6);
TESSALY_CELL(fromX, 7);
TESSALY_CELL(fromY, 8);
TESSALY_CELL(toX, 9);
TESSALY_CELL(toY, 10);
TESSALY_CELL(dialRadius, 11);
TESSALY_CELL(pointCount, 12);
TESSALY_CELL(flipH, 13);
TESSALY_CELL(flipV, 14);
TESSALY_CELL(arcKind, 15);
TESSALY_CELL(nodeType, 16);
TESSALY_CELL(centreX, 17);
TESSALY_CELL(centreY, 18);
TESSALY_CELL(halfWidth, 19);
TESSALY_CELL(halfHeight, 20);
TESSALY_CELL(fill, 21);
TESSALY_CELL(edgeColour, 42);
TESSALY_CELL(shadowColour, 43);
TESSALY_CELL(shadowX, 44);
TESSALY_CELL(shadowY, 45);
TESSALY_CELL(shadowSize, 46);
TESSALY_CELL(lineColour, 47);
TESSALY_CELL(lineWidth, 48);
TESSALY_CELL(lineStyle, 49);
TESSALY_CELL(lineCap, 50);
TESSALY_CELL(lineJoin, 51);
TESSALY_CELL(rotation, 52);
TESSALY_CELL(textDetached, 54);
TESSALY_CELL(textRotates, 55);
TESSALY_CELL(showConnection, 56);
TESSALY_CELL(locked, 57);
TESSALY_CELL(patternOn, 58);
TESSALY_CELL(patternKind, 59);
TESSALY_CELL(patternPlace, 60);
TESSALY_CELL(patternSizes, 61);
TESSALY_CELL(patternLineWidth, 67);
TESSALY_CELL(patternFill, 68);
TESSALY_CELL(sides, 89);
TESSALY_CELL(sides[1], 123);
TESSALY_CELL(sides[2], 157);
TESSALY_CELL(sides[3], 191);
TESSALY_CELL(params, 225);
TESSALY_CELL(reserved253, 253);
TESSALY_CELL(link, 256);
TESSALY_CELL(linkLength, 257);
TESSALY_CELL(text, 258);
TESSALY_CELL(textLength, 259);
TESSALY_CELL(marginLeft, 260);
TESSALY_CELL(marginTop, 261);
TESSALY_CELL(marginRight, 262);
TESSALY_CELL(marginBottom, 263);
TESSALY_CELL(alignH, 264);
TESSALY_CELL(alignV, 265);
TESSALY_CELL(lineSpacing, 266);
TESSALY_CELL(wordWrap, 267);
TESSALY_CELL(verticalWriting, 268);
TESSALY_CELL(textColour, 269);
TESSALY_CELL(textBackColour, 270);
TESSALY_CELL(faceName, 271);
TESSALY_CELL(fontSize, 279);
TESSALY_CELL(fontBold, 280);
TESSALY_CELL(fontItalic, 281);
TESSALY_CELL(fontStrike, 282);
TESSALY_CELL(fontUnderline, 283);
TESSALY_CELL(textRect, 284);
TESSALY_CELL(frameFillColour, 288);
TESSALY_CELL(frameLineColour, 289);
TESSALY_CELL(frameLineWidth, 290);
TESSALY_CELL(frameLineStyle, 291);
TESSALY_CELL(frameRounding, 292);
TESSALY_CELL(colourSeed, 293);
TESSALY_CELL(textAngle, 294);
TESSALY_CELL(frameShadowColour, 296);
TESSALY_CELL(frameShadowX, 297);
TESSALY_CELL(frameShadowY, 298);
TESSALY_CELL(frameShadowDirection, 299);
TESSALY_CELL(startEnd, 300);
TESSALY_CELL(endEnd, 307);
TESSALY_CELL(picture, 314);
TESSALY_CELL(transparentColour, 315);
TESSALY_CELL(translucency, 316);
TESSALY_CELL(blackTransparent, 317);
TESSALY_CELL(cutOut, 318);
TESSALY_CELL(cutOutOutline, 319);
TESSALY_CELL(cutOutMarginH, 320);
TESSALY_CELL(cutOutMarginV, 321);
TESSALY_CELL(reserved322, 322);
#undef TESSALY_CELL
static_assert(sizeof(ObjectRecord) == kObjectRecordBytes, "ObjectRecord is 1304 bytes");
static_assert(kObjectRecordCells * 4 == kObjectRecordBytes, "326 cells");

// The seed of an object's random colours and random line styles: its own
// number, or the seed a copy took over from its source, so that a pasted copy
// shows the colours of the object it was copied from.
inline unsigned ColourSeed(const ObjectRecord& r)
{
    return static_cast<unsigned>(r.colourSeed != 0 ? r.colourSeed : r.objectNumber);
}

// The seed a copy of `source` keeps, whatever number the copy is given.
inline int CopiedColourSeed(const ObjectRecord& source)
{
    return source.colourSeed != 0 ? source.colourSeed : source.objectNumber;
}

// A picture node holding an animated GIF or a video: its text buffer holds the
// file's bytes, textLength of them, instead of a NUL-terminated text.
inline bool IsMediaNode(const ObjectRecord& r)
{
    return r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture &&
           (r.params[kParamMediaKind] == kMediaAnimatedGif || r.params[kParamMediaKind] == kMediaVideo);
}

// The bytes of an object's text as it stands now. Texts end at their NUL, so a
// text replaced without its length brought up to date is still whole; only
// media bytes are counted by textLength.
inline int ObjectTextBytes(const ObjectRecord& r)
{
    const char* t = r.text;
    if (!t)
        return 0;
    if (IsMediaNode(r))
        return r.textLength > 0 ? r.textLength : 0;
    return (int)std::strlen(t);
}
