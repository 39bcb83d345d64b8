// Decorated-text engine.
#pragma once
#include <windows.h>
#include "render/work_surface.h"

class C3DText {
public:
    // --- set by the application at start-up ("Last" "RoundR1", "RoundR2") ---
    int dial1Radius = 50;   // radius of dial 1 of the on-canvas editor, 40..140
    int dial2Radius = 50;   // radius of dial 2
    // --- end of the application's block ---

    // --- drop shadow of node outlines (decotext/polygon_shadow.cpp) ---
    // Paints the shadow of the outline `points` (count points read as
    // FigureCode figureCode) of object `index`, whose box is left, top,
    // width, height (view pixels), using the calling engine's work surfaces
    // (pairs 2 and 3). The shadow of a shape with neither fill nor line is
    // its text, drawn with the caller's RenderMode. 1 when a shadow polygon
    // was painted, else 0. fillOverride 0 or 1 stands in for whether the
    // shape has a fill (-1: the record's fill kind decides).
    static int DrawPolygonShadow(const POINT* points, HDC dc, WorkSurfacePair* engine, int index,
                                 int left, int top, int width, int height, int count,
                                 int figureCode, int renderMode, int fillOverride = -1);
    // --- end of the drop-shadow block ---
};

// Puts this layer's painters into the drawing engine's hooks (the drop shadow,
// translucency, 16-bit colours). Every program that renders slides calls it
// once at start-up.
void InstallDecoTextHooks();
