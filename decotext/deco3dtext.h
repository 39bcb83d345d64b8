// Decorated-text engine: turns a decorated text's record into its cached
// picture. One instance lives in the application object; it never gets a
// window. Editing a decorated text (insertion, handles, dials) belongs to the
// editor, which calls Render after every change of a record.
//
// Work surfaces: pair 1 (pairs[0]) the whole rendered text; pair 2 one
// character cell, the source of a style; pairs 3 and 4 the styles' scratch
// surfaces; pair 5 the edge mask of a character, the fill surfaces of the
// composition and the shadow scratch.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "core/document_pools.h"
#include "core/object_record.h"
#include "core/object_runtime.h"
#include "decotext/deco_params.h"
#include "render/work_surface.h"

const int kDecoWorkPairs = 5;
const int kDecoPreviewUnset = 0x7FFFFFFF;

// Keys of the render's surfaces: white is empty (transparent), black marks the
// character pixels that a character pattern fills. User colours that would
// collide with them are drawn as these instead.
const int kDecoKeyWhite = 0xFFFFFF;
const int kDecoKeyBlack = 0x000000;
const int kDecoSafeWhite = 0xFFF7FF;
const int kDecoSafeBlack = 0x240000;

// Style parameters of the record read raw (index into ObjectRecord::params).
const int kParamDecoEdgeWidth = 3;
const int kParamDecoShakeWidth = 12;
const int kParamDecoTilt = 25;
const int kParamDecoArc = 26;


// The colours a character cell is filled with before its style runs.
struct DecoCellColours {
    int background = 0xFFFFFF;
    int shape = 0;
};

// The render colours of one render (PrepareColours).
struct DecoRenderColours {
    int glyphColour = 0;
    int frameColour = 0xFFFFFF;
    int backColourUsed = 0;
    int edgeColourUsed = 0;
};

class C3DText {
public:
    C3DText();
    ~C3DText();
    C3DText(const C3DText&) = delete;
    C3DText& operator=(const C3DText&) = delete;

    WorkSurfacePair pairs[kDecoWorkPairs];

    // The outline of the character last converted.
    int glyphPointCount = 0;
    std::vector<POINT> glyphPoints;
    int glyphContourCount = 0;
    // Points of each contour in glyphPoints, its two closing repeats included.
    std::vector<int> glyphContourSizes;

    // The work-folder file of the last render; the render itself keeps its
    // picture in memory and writes the file only through WriteRenderFile.
    std::string renderFilePath;

    // --- set by the application at start-up ("Last" "RoundR1", "RoundR2") ---
    // The only copy of the two radii: the editing view hands them to the
    // slide painter with each paint.
    int dial1Radius = 50;   // radius of dial 1 of the on-canvas editor, 40..140
    int dial2Radius = 50;   // radius of dial 2
    // --- end of the application's block ---

    // Values of a handle drag in progress (kDecoPreviewUnset = unset).
    int marginPreview = kDecoPreviewUnset;   // 0..100
    int tiltPreview = kDecoPreviewUnset;     // -200..200
    int spacingPreview = kDecoPreviewUnset;  // -100..100
    int arcPreview = kDecoPreviewUnset;      // -200..200
    int draggedMarginSide = -1;   // 0 left, 1 top, 2 right, 3 bottom, -1 none
    int draggedHandleKind = -1;   // DecoTextHandle, -1 none

    // Set only around one draft render: the styles and the frame pattern are
    // skipped so a drag keeps up with the mouse.
    int draftRender = 0;

    // Set once a malformed glyph outline has been reported in the current
    // render, so that one bad font gives one message and not one per character.
    int outlineFaultReported = 0;

    // --- rendering ---
    // Object `objectIndex` of `doc` gets a new picture: 1 when it has one.
    int Render(DocumentPools& doc, int objectIndex);
    int RenderDraft(DocumentPools& doc, int objectIndex);   // Render with draftRender set
    // Writes the object's rendered picture, as the BMP file it was made as,
    // to renderFilePath (set by the last render). 1, or 0 when the object has
    // no picture, no render set the path, or the file could not be written.
    int WriteRenderFile(const DocumentPools& doc, int objectIndex);
    // The colours of a render of the object (an automatic back colour is the
    // document's background).
    DecoRenderColours PrepareColours(const DocumentPools& doc, int objectIndex);
    // Pair 5 filled with the record's frame fill (which = 1) or character fill (0).
    int FillGradientSurface(const ObjectRecord& r, int which, int width, int height);
    int FillTextureSurface(const ObjectRecord& r, int which, int width, int height);
    static int CreateWorkPair5(C3DText& engine, HDC dc, int width, int height);
    // The colours of a style's character cell (background, glyph shape).
    static DecoCellColours GetCellColours(int style, int charFillKind,
                                          const DecoRenderColours& colours);

    // --- glyph outlines and layouts ---
    int LoadGlyphOutline(HDC dc, int charCode);
    void ConvertGlyphOutline(int bufferSize, const unsigned char* buffer);
    void FillGlyphPath(HDC dc, int colour, int x, int y);
    // The box of the glyph point list (all zero when it is empty).
    RECT GlyphBounds() const;
    // Moves every point of the glyph point list.
    void ShiftGlyph(int dx, int dy);
    int DrawEdgeMask(const ObjectRecord& r, int cellWidth, int cellHeight, int pad);
    void DrawCharOutline(const ObjectRecord& r, HDC dc, int x, int y, int pad);
    int LayoutStraight(DocumentPools& doc, int objectIndex, HDC dc,
                       const DecoRenderColours& colours, int& width, int& height);
    int LayoutArc(DocumentPools& doc, int objectIndex, HDC dc, const DecoRenderColours& colours,
                  int& width, int& height);
    // One character cell of a layout: fill the glyph into pair 2, give it its
    // own pattern where style 0 asks for one, run the edge mask and the style
    // (not in a draft) and stroke its outline, placing it into pair 1 at
    // (x, y). 0 when the character had to be skipped.
    int DrawCharacterCell(const ObjectRecord& r, HDC dc, const DecoRenderColours& colours,
                          const DecoTextParams& params, int x, int y, int cellWidth,
                          int cellHeight, int pad, int fontAngle);

    // --- styles ---
    static DecoTextParams GetStyleParams(const DocumentPools& doc, int objectIndex);
    static int ApplyStyle(C3DText& engine, int x, int style, int y, int w, int h,
                          int glyphColour, int backColourUsed, int edgeColourUsed,
                          const DecoTextParams& params);
    static int ApplyColorAdjust(const DecoTextParams& params, C3DText& engine);

private:
    int ComposeFills(const ObjectRecord& r, HDC dc, int width, int height,
                     WorkSurfacePair*& result);
    int FillUprightFramePattern(const ObjectRecord& r, HDC dc, int width, int height);
};

// --- helpers of the render, shared with the tests ---

// Key-safe form of a user colour: white and black become 0xFFF7FF and 0x240000.
int DecoKeySafeColour(int colour);
// Replaces pure white and pure black in the pair by their key-safe colours.
// 1, or 0 when the pair is empty or memory ran out.
int DecoKeySafeSurface(WorkSurfacePair& pair);
// The bitmap's width x height pixels as the bytes of a 24-bit BMP file. 1,
// or 0 (bytes empty) when the bits could not be had.
int DecoPictureBytes(HBITMAP bitmap, int width, int height, std::vector<unsigned char>& bytes);
// The picture of a render: drawn from the bitmap, which it takes over, and
// saved as the BMP file of DecoPictureBytes, the file the system's picture
// loader would make the same picture from. Null, the bitmap left to the
// caller, when the bitmap is not one or memory ran out. The bitmap must not
// be selected into a device context.
IPicture* MakeDecoPicture(HBITMAP bitmap);
// What makes a render's picture: MakeDecoPicture. The system seldom refuses
// one, so a test puts in a maker that does.
using DecoPictureMaker = IPicture* (*)(HBITMAP bitmap);
DecoPictureMaker& DecoRenderPictureMaker();
// Copies the top-left width x height pixels of src onto dst at (x, y),
// leaving out the pixels of colour key, as the system's transparent blit
// does (which it falls back on at depths other than 32 bits). 1, or 0 when
// a surface is missing or memory ran out.
int DecoKeyedCopy(WorkSurfacePair& dst, int x, int y, WorkSurfacePair& src, int width, int height,
                  COLORREF key);
// Writes the picture's saved bytes to the file. 1, or 0 when there were no
// bytes or the file was not written whole.
int WriteDecoPictureFile(IPicture* picture, const std::string& path);
// A fill kind that is a pattern: gradient (2) or texture (above 100).
bool DecoFillIsPattern(int fillKind);
// Splits Shift-JIS text of `length` bytes into characters (one byte, or lead
// byte * 256 + trail byte) into codes; at most kMaxDecoChars are kept. A lead
// byte without a trail byte before the end is dropped. Returns the count.
int SplitDecoText(const char* text, int length, int32_t* codes);
// The character drawn at step k of n by the order flags.
int DecoDrawOrderIndex(int k, int n, int reverseOrder, int drawFromEnd);
// The extra turn in degrees of character h of n on an arc with the
// symmetric angle s: the middle of the text stays upright.
int DecoSymmetricSpread(int h, int n, int s);
// The four control points of an arc layout's curve before they are moved to
// the cell centres: `along` is the baseline length, `cellAlong` a cell's
// extent along it, bend, rise and apex as the layout computes them.
void DecoArcCurve(int arc, int tilt, int vertical, long long along, int cellAlong, int bend,
                  int rise, int apex, POINT out[4]);
// The face of a decorated text: its 32-byte record field, read only up to
// its end, with "@" in front for vertical text; the result always fits a
// font face buffer.
std::string DecoFaceName(const char* field, int vertical);
