// Arrow nodes (NodeType 7-18): the shared outline builder and painter, the
// painter of the dashed arrow (type 9) and the head numbers of the editing
// view.
#include <cstdio>
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/render_hooks.h"
#include "render/figure.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/renderer.h"

namespace {

using ArrowGenerator = int (*)(const POINT quad[4], const int* params, POINT* out);

// One arrow type: the builder of its outline, and the outline points where the editing view writes
// head numbers.
struct ArrowRow {
    // Returns the number of points written; Generate compares it with the node type table's count.
    ArrowGenerator generate;
    int tips[4];   // outline points carrying "1" to "4", -1 none
};

// Types 7 to 18.
const ArrowRow kArrows[12] = {
    {CMathSub::StraightArrowOutline, {-1, -1, -1, -1}},
    {CMathSub::DoubleArrowOutline, {9, 4, -1, -1}},
    {CMathSub::DashedArrowOutline, {-1, -1, -1, -1}},
    {CMathSub::CurvedArrowOutline, {0, 15, -1, -1}},
    {CMathSub::EArrowOutline, {12, 39, 66, -1}},
    {CMathSub::FArrowOutline, {12, 39, 60, -1}},
    {CMathSub::HArrowOutline, {0, 27, 42, -1}},
    {CMathSub::LArrowOutline, {12, 33, -1, -1}},
    {CMathSub::TArrowOutline, {0, 15, 36, -1}},
    {CMathSub::UArrowOutline, {12, 39, -1, -1}},
    {CMathSub::XArrowOutline, {0, 21, 42, 63}},
    {CMathSub::ZArrowOutline, {0, 27, -1, -1}},
};

// The dashed arrow's outline is six closed Bezier pieces laid end to end: 28 points (nine
// segments), then five of 25 (eight segments), 153 points in all.
const int kDashedPieces = 6;
const int kDashedCounts[kDashedPieces] = {28, 25, 25, 25, 25, 25};

bool NodeUsable(const DocumentPools& doc, int row)
{
    return doc.objects && doc.objectRuntimes && row >= 0 && row < kObjectPoolSlots;
}

// Relies on types kNodeTypeArrow .. kNodeTypeArrowZ being consecutive and in kArrows order; any
// other type gives null.
const ArrowRow* RowOf(int type)
{
    return (type >= kNodeTypeArrow && type <= kNodeTypeArrowZ) ? &kArrows[type - kNodeTypeArrow] : nullptr;
}

// The type's outline from the quadrilateral into pts (room for
// kOutlinePoints); its point count, or 0 when the type is no arrow.
int Generate(const ObjectRecord& r, const POINT quad[4], POINT* pts)
{
    const ArrowRow* a = RowOf(r.nodeType);
    if (!a)
        return 0;
    const int n = NodeTypeRow(r.nodeType).pointCount;
    int params[kParamCount];
    for (int k = 0; k < kParamCount; ++k)
        params[k] = r.params[k];
    // A count that differs from the table's pointCount makes the node count as no arrow, so
    // nothing is painted for it.
    if (a->generate(quad, params, pts) != n)
        return 0;
    return n;
}

void ShadowOf(const RenderContext& rc, HDC dc, CNodeSub* engine, int row, const POINT* pts, int count,
              int code, int renderMode)
{
    DrawNodeShadow(rc, dc, engine->workPairs, row, pts, count, code, renderMode);
}

// The line alone, drawn at the context's zoom; fill and shadow are painted separately beforehand.
void Stroke(const RenderContext& rc, HDC dc, const ObjectRecord& r, int code, const POINT* pts)
{
    DrawFigureAtZoom(rc.zoom, dc, code, pts, kNoColour, r.lineColour, r.lineStyle, r.lineCap, r.lineJoin,
                     r.lineWidth);
}

// The digits of the heads at their tips, for the main selection in the
// editing view.
void DrawHeadNumbers(HDC dc, const ArrowRow& a, const POINT* pts)
{
    FwFontSelection font(dc);
    font.Keep(SelectTextFont("Meiryo UI", 8, 0, 0, 0, 0, 0, font.Slot(), dc));
    // The text colour and background mode are restored afterwards, so the figures painted later
    // see the dc unchanged.
    const COLORREF oldColour = SetTextColor(dc, 0xBE9270);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    for (int k = 0; k < 4; ++k) {
        if (a.tips[k] < 0)
            continue;
        char digit[8];
        std::snprintf(digit, sizeof digit, "%d", k + 1);
        // k + 1 is a single digit, so one character is written, at the tip point.
        TextOutA(dc, pts[a.tips[k]].x, pts[a.tips[k]].y, digit, 1);
    }
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
}

}  // namespace

// The outline goes to a local buffer first, so out is written only when the type generates.
// Success is 1, not the point count.
int CNodeSub::BuildArrowOutline(const DocumentPools& doc, const POINT quad[4], POINT* out, int row)
{
    if (!NodeUsable(doc, row) || !quad || !out)
        return 0;
    POINT pts[kOutlinePoints];
    const int n = Generate(doc.objects[row], quad, pts);
    if (n <= 0)
        return 0;
    for (int i = 0; i < n; ++i)
        out[i] = pts[i];
    return 1;
}

int CNodeSub::DrawArrowShape(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    const DocumentPools& doc = rc.doc();
    if (!NodeUsable(doc, row) || !dc || !engine || renderMode < 0 || renderMode >= kRenderModes)
        return 0;
    const ObjectRecord& r = doc.objects[row];
    if (r.nodeType == kNodeTypeDashedArrow)
        return DrawDashedArrow(rc, dc, renderMode, engine, row);
    // One spare slot: the first point is repeated after the last to close the outline for the
    // cut-out and shadow painters.
    POINT pts[kOutlinePoints + 1];
    const int n = Generate(r, doc.objectRuntimes[row].controlPoints[renderMode], pts);
    if (n <= 0)
        return 0;
    pts[n] = pts[0];
    // Types from the curved arrow on are Bezier outlines and are drawn with the negative code (an
    // open poly-curve of n points); earlier types are polygons of n points.
    const int bezier = r.nodeType >= kNodeTypeCurvedArrow ? 1 : 0;
    const int code = bezier ? -n : n;
    // A cut-out node is painted by DrawCutOut alone, without the shadow, fill and line passes.
    if (r.cutOut) {
        DrawCutOut(rc, row, dc, pts, engine, n, bezier, renderMode);
    } else {
        if (r.shadowColour != kNoColour && r.fill.fillKind != kFillNone)
            ShadowOf(rc, dc, engine, row, pts, n, code, renderMode);
        if (r.fill.fillKind > 0)
            FillShape(doc, engine, dc, row, pts, n, bezier, 0);
        if (r.lineColour != kNoColour)
            Stroke(rc, dc, r, code, pts);
    }
    // Drawn after the outline so the digits lie on top, for cut-out nodes too.
    if (renderMode == kRenderModeEditing && row == doc.header.mainSelection)
        DrawHeadNumbers(dc, *RowOf(r.nodeType), pts);
    return 1;
}

// Every outcome returns 1, bad input included, and the outline builder's count is not checked.
int CNodeSub::DrawDashedArrow(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row)
{
    const DocumentPools& doc = rc.doc();
    if (!NodeUsable(doc, row) || !dc || !engine || renderMode < 0 || renderMode >= kRenderModes)
        return 1;
    const ObjectRecord& r = doc.objects[row];
    POINT pts[kOutlinePoints];
    int params[kParamCount];
    for (int k = 0; k < kParamCount; ++k)
        params[k] = r.params[k];
    CMathSub::DashedArrowOutline(doc.objectRuntimes[row].controlPoints[renderMode], params, pts);
    // Pointers into pts at the running sum of the piece counts: 0, 28, 53, 78, 103, 128.
    const POINT* pieces[kDashedPieces];
    int at = 0;
    for (int k = 0; k < kDashedPieces; ++k) {
        pieces[k] = pts + at;
        at += kDashedCounts[k];
    }
    if (r.cutOut) {
        DrawCutOutPieces(rc, row, kDashedCounts, engine, dc, pieces, 1, renderMode);
        return 1;
    }
    // Each pass runs over all pieces before the next pass begins, so every shadow lies under every
    // fill and every fill under every line.
    if (r.shadowColour != kNoColour && r.fill.fillKind != kFillNone)
        for (int k = 0; k < kDashedPieces; ++k)
            ShadowOf(rc, dc, engine, row, pieces[k], kDashedCounts[k], -kDashedCounts[k], renderMode);
    if (r.fill.fillKind > 0)
        for (int k = 0; k < kDashedPieces; ++k)
            FillShape(doc, engine, dc, row, pieces[k], kDashedCounts[k], 1, 0);
    if (r.lineColour != kNoColour)
        for (int k = 0; k < kDashedPieces; ++k)
            Stroke(rc, dc, r, -kDashedCounts[k], pieces[k]);
    return 1;
}
