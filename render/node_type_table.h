// The NodeType table of the node engine: per built-in type its outline point
// count, its outline builder and its painter.
#pragma once
#include <windows.h>
#include "core/document_pools.h"
#include "core/object_record.h"
#include "render/document_at_zoom.h"
#include "render/render_context.h"

class CNodeSub;

// Outline builder: node row, its control quadrilateral, a 241-point output
// array preset to (-1, -1). 0 = failure (nothing is stored).
using NodeOutlineBuilder = int (*)(const DocumentAtZoom& at, int row, const POINT quad[4], POINT* out);
// Painter: non-zero when painted, 0 when the node could not be painted.
using NodePainter = int (*)(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);

struct NodeTypeEntry {
    int pointCount;
    NodeOutlineBuilder build;
    NodePainter paint;
};

const int kNodeTypeTableSize = 37;   // index 0 unused, 1..36

// The types whose outline is a ring of vertices (polygon and star).
inline bool IsRadialNodeType(int type)
{
    return type == kNodeTypePolygon || type == kNodeTypeStar;
}

// The row of a NodeType; types without a row of their own (0, negative,
// 37..999) get type 2's row. Not for plus objects (1000 and above).
const NodeTypeEntry& NodeTypeRow(int nodeType);
// The outline point count of a node (types 4 and 5 from their vertex count,
// plus objects from their record), always within 0..240.
int NodeOutlineCount(const DocumentPools& doc, int row);
// A stand-in painter of a type whose shape is not built: it paints nothing.
int DeclinePaint(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
