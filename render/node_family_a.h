// What the ellipse, polygon, star, sheet, block, solid, bridge, balloon,
// scale and cross painters share: the ranges their counts are held to, and
// the painting steps every one of them runs in the same order (shadow, fill,
// shaded faces, lines, corner patterns).
#pragma once
#include <windows.h>
#include "core/document_pools.h"
#include "core/object_record.h"
#include "render/render_context.h"

class CNodeSub;

namespace family_a {

// The ranges the property pane offers. Documents may hold anything: a
// vertex count outside them would overflow the outline array or divide by
// zero, an irregularity of millions would draw millions of random numbers.
const int kMinVertices = 3;
const int kMaxVertices = 80;
const int kMinStarRatio = 10;
const int kMaxStarRatio = 200;
const int kMaxIrregularity = 10;

int ClampedVertexCount(int stored);
int ClampedStarRatio(int stored);
int ClampedIrregularity(int stored);
// Outline points of a polygon (type 4) or star (type 5) node from its
// stored vertex count.
int RadialPointCount(int nodeType, int storedVertexCount);

// The record of node row, null for a row outside the pool (the builders'
// guard).
const ObjectRecord* RecordOf(const DocumentPools& doc, int row);

// Shape parameter 25: the shaded faces are drawn.
const int kParamShading = 25;

// One paint of one node in one RenderMode. The painter re-reads the control
// quadrilateral the outline builder stored for the mode.
class ShapeCanvas {
public:
    ShapeCanvas(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    // False for a row outside the pools or a mode other than 0 and 1.
    bool Usable() const { return usable_; }
    const ObjectRecord& Record() const { return *r_; }
    const POINT* Quad() const { return quad_; }
    const POINT* StoredOutline() const;

    // With cutOut set: the cut-out painter of the silhouette; true when it
    // was the cut-out's turn (the shadow, fill, shading and lines are then
    // skipped).
    bool CutOut(const POINT* points, int count, int asBezier) const;
    bool CutOutPieces(const int counts[6], const POINT* const pieces[6], int asBezier) const;
    // The polygon shadow of the silhouette (with a shadow colour and a fill).
    void Shadow(const POINT* points, int count, int figureCode) const;
    // The plain fill (fill kind above 0).
    void Fill(const POINT* points, int count, int asBezier) const;
    // A shaded face (shape parameter 25 above 0).
    void Shade(const POINT* points, int count, int asBezier) const;
    // A fill that is shaded when parameter 25 is on (whole shaded bodies).
    void FillMaybeShaded(const POINT* points, int count, int asBezier) const;
    // A line of the shape in the record's line attributes (line colour set).
    void Line(int figureCode, const POINT* points) const;
    void Segment(const POINT& a, const POINT& b) const;

    // Corner patterns. Convex corners only: false when patternPlace asks for
    // concave ones.
    bool ConvexPatternsWanted() const;
    void Corner(int convex, const POINT& sharp, const POINT& bracket, const POINT& next,
                const POINT& previous) const;
    // Every corner of a closed ring of count points, each with its ring
    // neighbours. convexOf(i) gives the corner's convex flag.
    template <class ConvexOf>
    void CornerRing(const POINT* ring, int count, ConvexOf convexOf) const
    {
        for (int i = 0; i < count; ++i)
            Corner(convexOf(i), ring[i], ring[i], ring[(i + 1) % count],
                   ring[(i + count - 1) % count]);
    }

private:
    const RenderContext& rc_;
    HDC dc_;
    int mode_;
    CNodeSub* engine_;
    int row_;
    bool usable_ = false;
    const ObjectRecord* r_ = nullptr;
    const POINT* quad_ = nullptr;
};

}  // namespace family_a
