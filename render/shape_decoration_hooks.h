// The corner-pattern and cut-out painters that the shape painters call for
// their own corners and silhouettes (the ellipse, polygon and star, the
// sheets, blocks, solids, the bridge, the balloons, the scale and the
// cross). They start as the node engine's pattern and cut-out painters; a
// test may put its own in to see what the shapes hand over. While a slot is
// null its call draws nothing.
#pragma once
#include <windows.h>
#include "render/render_context.h"

class CNodeSub;

struct ShapeDecorationHooks {
    // One corner of a shape: a plus-object ornament at sharpCorner, the
    // built-in bracket at bracketCorner (the same point for a corner that is
    // not rounded); next and previous give the directions of the two sides.
    // The painter itself decides by patternPlace whether a convex (convex
    // 1) or concave (0) corner is drawn.
    int (*drawCornerPattern)(const RenderContext& rc, CNodeSub* engine, HDC dc, int row, int convex,
                             int renderMode, const POINT& sharpCorner, const POINT& bracketCorner,
                             const POINT& next, const POINT& previous) = nullptr;
    // The area between the shape and a frame around it, filled so that the
    // shape shows as a hole, and the shape's line: count points, as a
    // PolyBezier (asBezier 1) or a polygon.
    int (*drawCutOut)(const RenderContext& rc, int row, HDC dc, const POINT* points, CNodeSub* engine,
                      int count, int asBezier, int renderMode) = nullptr;
    // The same for a shape made of up to six point lists (counts <= 0 skipped).
    int (*drawCutOutPieces)(const RenderContext& rc, int row, const int counts[6], CNodeSub* engine, HDC dc,
                            const POINT* const pieces[6], int asBezier, int renderMode) = nullptr;
};

ShapeDecorationHooks& ShapeDecorations();
