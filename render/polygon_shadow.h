// The drop shadow of node outlines.
#pragma once
#include <windows.h>
#include "render/render_context.h"
#include "render/work_surface.h"

// Paints the shadow of the outline `points` (count points read as FigureCode
// figureCode) of object `index`, whose box is left, top, width, height (view
// pixels), using the calling engine's work surfaces (pairs 2 and 3). The
// shadow of a shape with neither fill nor line is its text, drawn with the
// caller's RenderMode. 1 when a shadow polygon was painted, else 0.
// fillOverride 0 or 1 stands in for whether the shape has a fill (-1: the
// record's fill kind decides).
int DrawPolygonShadow(const RenderContext& rc, const POINT* points, HDC dc, WorkSurfacePair* engine,
                      int index, int left, int top, int width, int height, int count, int figureCode,
                      int renderMode, int fillOverride = -1);
