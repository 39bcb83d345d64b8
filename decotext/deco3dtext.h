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
#include <string>
#include <vector>
#include "decotext/deco_params.h"
#include "render/work_surface.h"

const int kDecoWorkPairs = 5;
const int kDecoPreviewUnset = 0x7FFFFFFF;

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

    std::string renderFilePath;   // the work-folder file of the last render

    // --- set by the application at start-up ("Last" "RoundR1", "RoundR2") ---
    int dial1Radius = 50;   // radius of dial 1 of the on-canvas editor, 40..140
    int dial2Radius = 50;   // radius of dial 2
    // --- end of the application's block ---

    // Set only around one draft render: the styles and the frame pattern are
    // skipped so a drag keeps up with the mouse.
    int draftRender = 0;

    // --- rendering ---
    int Render(int objectIndex);        // 1 when the object has a new picture
    int RenderDraft(int objectIndex);   // Render with draftRender set
    DecoRenderColours PrepareColours(int objectIndex);
    int FillGradientSurface(int objectIndex, int which, int width, int height);
    int FillTextureSurface(int objectIndex, int which, int width, int height);
    static int CreateWorkPair3(C3DText& engine, HDC dc, int width, int height);
    static int CreateWorkPair4(C3DText& engine, HDC dc, int width, int height);
    static int CreateWorkPair5(C3DText& engine, HDC dc, int width, int height);

    // --- glyph outlines and layouts ---
    int LoadGlyphOutline(HDC dc, int charCode);
    void ConvertGlyphOutline(int bufferSize, const unsigned char* buffer);
    void FillGlyphPath(HDC dc, int colour, int x, int y);
    int DrawEdgeMask(int objectIndex, int cellWidth, int cellHeight, int pad);
    void DrawCharOutline(int objectIndex, HDC dc, int x, int y, int pad);
    int LayoutStraight(int objectIndex, HDC dc, const DecoRenderColours& colours,
                       int& width, int& height);
    int LayoutArc(int objectIndex, HDC dc, const DecoRenderColours& colours,
                  int& width, int& height);

    // --- styles ---
    static DecoTextParams GetStyleParams(int objectIndex);
    static int ApplyStyle(C3DText& engine, int x, int style, int y, int w, int h,
                          int glyphColour, int backColourUsed, int edgeColourUsed,
                          const DecoTextParams& params);
    static int ApplyColorAdjust(const DecoTextParams& params, C3DText& engine);
};
