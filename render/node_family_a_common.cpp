// The painting steps shared by the ellipse, polygon, star, sheet, block,
// solid, bridge, balloon, scale and cross painters, and the ranges their
// stored counts are held to.
#include "render/node_family_a.h"
#include <cstdlib>
#include "render/render_hooks.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/shape_decoration_hooks.h"

// Builds the hook table once, on the first call, as a function-local static. Each hook forwards to
// the matching CNodeSub drawing function and reports 1. The table comes back by reference, so a
// hook can be replaced or cleared. ShapeCanvas tests each hook before calling it, so an empty one
// is skipped.
ShapeDecorationHooks& ShapeDecorations()
{
    static ShapeDecorationHooks hooks = [] {
        ShapeDecorationHooks h;
        h.drawCornerPattern = [](const RenderContext& rc, CNodeSub* engine, HDC dc, int row, int convex,
                                 int renderMode, const POINT& sharp, const POINT& bracket, const POINT& next,
                                 const POINT& previous) {
            CNodeSub::DrawCornerPattern(rc, engine, dc, row, convex, renderMode, sharp, bracket, next,
                                        previous);
            return 1;
        };
        h.drawCutOut = [](const RenderContext& rc, int row, HDC dc, const POINT* points, CNodeSub* engine,
                          int count, int asBezier, int renderMode) {
            CNodeSub::DrawCutOut(rc, row, dc, points, engine, count, asBezier, renderMode);
            return 1;
        };
        h.drawCutOutPieces = [](const RenderContext& rc, int row, const int counts[6], CNodeSub* engine,
                                HDC dc, const POINT* const pieces[6], int asBezier, int renderMode) {
            CNodeSub::DrawCutOutPieces(rc, row, counts, engine, dc, pieces, asBezier, renderMode);
            return 1;
        };
        return h;
    }();
    return hooks;
}

namespace family_a {

namespace {

// Expects lo <= hi; for example, Clamp(12, 3, 10) gives 10 and Clamp(-1, 3, 10) gives 3.
int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

const ObjectRecord* RecordOf(const DocumentPools& doc, int row)
{
    // A missing pool or a row outside [0, kObjectPoolSlots) yields null, and the outline builders
    // then return 0.
    if (!doc.objects || row < 0 || row >= kObjectPoolSlots)
        return nullptr;
    return &doc.objects[row];
}

int ClampedVertexCount(int stored)
{
    // A corrupt stored count can never exceed kMaxVertices, so outline arrays sized from
    // kMaxVertices stay in bounds.
    return Clamp(stored, kMinVertices, kMaxVertices);
}

int ClampedStarRatio(int stored)
{
    return Clamp(stored, kMinStarRatio, kMaxStarRatio);
}

int ClampedIrregularity(int stored)
{
    return Clamp(stored, 0, kMaxIrregularity);
}

int RadialPointCount(int nodeType, int storedVertexCount)
{
    const int n = ClampedVertexCount(storedVertexCount);
    // A star alternates tips and valleys, so a stored count of 5 gives 10 outline points for a
    // star and 5 for a polygon; every other node type counts like a polygon.
    return nodeType == kNodeTypeStar ? 2 * n : n;
}

ShapeCanvas::ShapeCanvas(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
    : rc_(rc), dc_(dc), mode_(renderMode), engine_(engine), row_(row)
{
    const DocumentPools& doc = rc.doc();
    // Checks everything the other members dereference. When it is false, r_ and quad_ are not
    // assigned here, so Usable() must be tested before any other member is used.
    usable_ = dc && engine && doc.objects && doc.objectRuntimes && row >= 0 && row < kObjectPoolSlots &&
              renderMode >= 0 && renderMode < kRenderModes;
    if (!usable_)
        return;
    r_ = &doc.objects[row];
    quad_ = doc.objectRuntimes[row].controlPoints[renderMode];
}

const POINT* ShapeCanvas::StoredOutline() const
{
    // Does no checks of its own, so it is only valid on a usable canvas.
    return rc_.doc().objectRuntimes[row_].outline[mode_];
}

bool ShapeCanvas::CutOut(const POINT* points, int count, int asBezier) const
{
    // A true result also means the normal shadow, fill and line must be skipped; it is returned
    // even when no cut-out hook is set.
    if (!r_->cutOut)
        return false;
    if (ShapeDecorations().drawCutOut)
        ShapeDecorations().drawCutOut(rc_, row_, dc_, points, engine_, count, asBezier, mode_);
    return true;
}

bool ShapeCanvas::CutOutPieces(const int counts[6], const POINT* const pieces[6],
                               int asBezier) const
{
    if (!r_->cutOut)
        return false;
    if (ShapeDecorations().drawCutOutPieces)
        ShapeDecorations().drawCutOutPieces(rc_, row_, counts, engine_, dc_, pieces, asBezier, mode_);
    return true;
}

void ShapeCanvas::Shadow(const POINT* points, int count, int figureCode) const
{
    // A shape with no shadow colour, or with no fill, casts no shadow.
    if (r_->shadowColour == kNoColour || r_->fill.fillKind == kFillNone)
        return;
    DrawNodeShadow(rc_, dc_, engine_->workPairs, row_, points, count, figureCode, mode_);
}

void ShapeCanvas::Fill(const POINT* points, int count, int asBezier) const
{
    // The last argument 0 asks FillShape for the main fill brush; Shade passes 1 for the
    // shaded-part brush.
    if (r_->fill.fillKind > 0)
        CNodeSub::FillShape(rc_.doc(), engine_, dc_, row_, points, count, asBezier, 0);
}

void ShapeCanvas::Shade(const POINT* points, int count, int asBezier) const
{
    if (r_->params[kParamShading] > 0)
        CNodeSub::FillShape(rc_.doc(), engine_, dc_, row_, points, count, asBezier, 1);
}

void ShapeCanvas::FillMaybeShaded(const POINT* points, int count, int asBezier) const
{
    // Paints the whole area in one pass: with the shaded brush when shading is on, otherwise with
    // the plain fill.
    if (r_->fill.fillKind > 0)
        CNodeSub::FillShape(rc_.doc(), engine_, dc_, row_, points, count, asBezier,
                            r_->params[kParamShading] > 0 ? 1 : 0);
}

void ShapeCanvas::Line(int figureCode, const POINT* points) const
{
    // A record with no line colour draws no outline and no segments.
    if (r_->lineColour == kNoColour)
        return;
    // Random line styles repeat at every repaint of the node.
    srand(ColourSeed(*r_));
    DrawFigureAtZoom(rc_.zoom, dc_, figureCode, points, kNoColour, r_->lineColour, r_->lineStyle, r_->lineCap,
                     r_->lineJoin, r_->lineWidth, 0, 1);
}

void ShapeCanvas::Segment(const POINT& a, const POINT& b) const
{
    const POINT ends[2] = {a, b};
    // Goes through Line, so a segment follows the same colour, style, width and random seed as the
    // outline.
    Line(kFigureSegment, ends);
}

bool ShapeCanvas::ConvexPatternsWanted() const
{
    // Painters whose corners are all convex test this before placing any ornaments; a concave-only
    // placement leaves them bare.
    return r_->patternOn && r_->patternPlace != kPatternConcave;
}

void ShapeCanvas::Corner(int convex, const POINT& sharp, const POINT& bracket, const POINT& next,
                         const POINT& previous) const
{
    // Does not consult patternPlace. The convex flag passes straight to the hook, so callers
    // choose which corners get it.
    if (!r_->patternOn || !ShapeDecorations().drawCornerPattern)
        return;
    ShapeDecorations().drawCornerPattern(rc_, engine_, dc_, row_, convex, mode_, sharp, bracket, next,
                                         previous);
}

}  // namespace family_a
