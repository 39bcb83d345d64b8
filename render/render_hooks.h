// Painters the slide renderer and the node engine call that belong to other
// engines: connectors, tables and the pattern painters of
// the node engine. Each engine puts its function in here at start-up (or in
// a static initialiser); a hook left null does nothing, so a slide renders
// without the engine.
#pragma once
#include <windows.h>
#include "render/render_context.h"

class CNodeSub;
struct WorkSurfacePair;

struct RenderHooks {
    // Connector routing and painting in place of the connector engine
    // (ArcEngine()), which the renderer calls when these are null.
    void (*routeArc)(const RenderContext& rc, int index, int mode) = nullptr;
    void (*drawArc)(const RenderContext& rc, int mode, HDC dc, int index) = nullptr;
    // The table pass (null: the table engine's own, DrawTablePass).
    void (*drawTables)(const RenderContext& rc) = nullptr;
    // Generic four-corner pattern of a node.
    void (*drawCornerPatterns)(const RenderContext& rc, HDC dc, int mode, int row) = nullptr;
    // Corner patterns of the rounded quadrilateral, with its 25 points.
    void (*drawQuadCornerPatterns)(const RenderContext& rc, HDC dc, int mode, int row,
                                   const POINT* bezier25) = nullptr;
    // Side pattern of one side.
    void (*drawSidePattern)(const RenderContext& rc, HDC dc, int mode, int row, int side) = nullptr;
    // Cut-out drawing of a shape given as a 25-point Bezier.
    void (*drawCutOut)(const RenderContext& rc, HDC dc, int mode, int row, const POINT* bezier25) = nullptr;
};

RenderHooks& RendererHooks();

// The drop shadow of node `row`'s outline (count points read as FigureCode
// figureCode) over the node's update rectangle (DrawPolygonShadow); 0 when
// no shadow was drawn.
int DrawNodeShadow(const RenderContext& rc, HDC dc, WorkSurfacePair* pairs, int row, const POINT* points,
                   int count, int figureCode, int renderMode);
// Puts the node engine's corner, side and cut-out painters into the hooks
// (RendererHooks starts with them).
void InstallNodePatternHooks(RenderHooks& hooks);
