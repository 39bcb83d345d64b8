// Copying an attribute the property pane changed on the main selection to
// the other selected objects, writing cell attributes into the selected cell
// range, keeping linked opposite sides in step, and moving connectors off
// points a node lost.
#include "props/selection_apply.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "core/doc_view_link.h"
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/object_runtime.h"
#include "core/table_record.h"
#include "render/arcsub.h"
#include "render/nodesub.h"
#include "render/tablesub.h"

namespace {

// Which other objects take an attribute.
enum Target {
    kAny,
    kNodes,              // any node
    kShapedNodes,        // nodes that are not pictures
    kConnectors,
    kDecoTexts,
    kSameKind,
    kSameFamily,         // same kind, and the same NodeType (plus objects: any plus object),
                         // ArcKind or decorated-text style
    kSameRate,           // nodes whose rate item means the same
    kPolygonOrStar,
    kStars,
    kWaveArcs,           // connectors of kinds 16-19
    kFlatWaveArcs,       // connectors of kinds 18 and 19
    kMediaNodes,         // animated GIF and video nodes
    kVideoNodes,
};

const int kRebuild = 1;        // the target's outline is built again
const int kInvalidateText = 2; // the target's text layout is laid out again

struct CopyRow {
    int firstId, lastId;
    int firstCell;   // cell of firstId; the others follow
    Target target;
    int flags;
};

const CopyRow kCopyRows[] = {
    {12, 13, 19, kAny, kRebuild},
    {14, 14, 41, kAny, 0},
    {15, 15, 225, kSameRate, kRebuild},
    {16, 19, 43, kAny, 0},
    {20, 20, 252, kNodes, 0},
    {21, 23, 47, kAny, 0},
    {25, 25, 56, kAny, 0},
    {26, 26, 235, kSameFamily, 0},
    {27, 28, 225, kWaveArcs, 0},
    {29, 29, 227, kFlatWaveArcs, 0},
    {33, 35, 264, kAny, 0},
    {36, 39, 260, kAny, kInvalidateText},
    {41, 42, 267, kAny, 0},
    {53, 56, 280, kAny, 0},
    {58, 58, 270, kAny, 0},
    {61, 65, 288, kAny, 0},
    {66, 69, 296, kAny, 0},
    {116, 117, 233, kStars, kRebuild},
    {131, 134, 318, kAny, 0},
    {152, 162, 227, kSameFamily, kRebuild},
    {163, 163, 42, kAny, 0},
    {232, 233, 50, kAny, 0},
    {245, 245, 55, kAny, 0},
    {255, 255, 57, kAny, 0},
    {256, 257, 316, kAny, 0},
    {265, 269, 236, kSameFamily, 0},
    {291, 292, 229, kMediaNodes, 0},
    {293, 294, 231, kVideoNodes, 0},
    {296, 296, 234, kVideoNodes, 0},
    {450, 477, 225, kDecoTexts, 0},
    {2001, 2015, 225, kSameFamily, 0},
    {2685, 2685, 240, kSameFamily, 0},
    {2686, 2686, 241, kSameFamily, 0},
    {2700, 2700, 241, kSameFamily, 0},
    {2701, 2704, 242, kSameFamily, 0},
    {2705, 2707, 247, kSameFamily, 0},
    {2708, 2708, 246, kSameFamily, 0},
    {2709, 2709, 251, kSameFamily, 0},
    {2761, 2761, 58, kSameKind, 0},
    {2762, 2762, 63, kSameKind, 0},
    {2763, 2764, 61, kSameKind, 0},
    {2765, 2768, 64, kSameKind, 0},
    {2769, 2770, 59, kSameKind, 0},
    {2772, 2772, 88, kAny, 0},
    {27865, 27865, 250, kShapedNodes, 0},
};

// Side attributes: id, side cell.
struct SideRow {
    int id;
    int cell;
};
const SideRow kSideRows[] = {
    {2787, 0}, {2788, 1}, {2789, 2}, {2790, 3}, {27905, 4}, {27906, 5}, {27907, 6},
    {2791, 7}, {2792, 8}, {2793, 9}, {2794, 10}, {2795, 11}, {2796, 12}, {2797, 33},
};
const int kSideFillKindId = 27965;
const int kSideFillKindCell = 32;

int32_t* Cells(ObjectRecord& r)
{
    return reinterpret_cast<int32_t*>(&r);
}

const int32_t* Cells(const ObjectRecord& r)
{
    return reinterpret_cast<const int32_t*>(&r);
}

bool IsPlusNode(const ObjectRecord& r)
{
    return r.nodeType >= kNodeTypePlusBase;
}

// The word of a node type's rate item (the same table as the pane's).
int RateClass(int n)
{
    switch (n) {
    case 6: return 2;
    case 24: return 3;
    case 30: return 4;
    case 2: case 3: case 9: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 28: case 29:
        return 1;
    default:
        return 0;
    }
}

bool Takes(Target target, const ObjectRecord& m, const ObjectRecord& t)
{
    const bool node = t.kind == kObjectKindNode;
    const bool arc = t.kind == kObjectKindConnector;
    switch (target) {
    case kAny:
        return true;
    case kNodes:
        return node;
    case kShapedNodes:
        return node && t.nodeType != kNodeTypePicture;
    case kConnectors:
        return arc;
    case kDecoTexts:
        return t.kind == kObjectKindDecoText;
    case kSameKind:
        return t.kind == m.kind;
    case kSameFamily:
        if (t.kind != m.kind)
            return false;
        if (node)
            return IsPlusNode(m) || IsPlusNode(t) ? IsPlusNode(m) && IsPlusNode(t) : m.nodeType == t.nodeType;
        if (arc)
            return m.arcKind == t.arcKind;
        return m.params[kParamDecoTextStyle] == t.params[kParamDecoTextStyle];
    case kSameRate:
        return node && m.kind == kObjectKindNode && RateClass(t.nodeType) != 0 &&
               RateClass(t.nodeType) == RateClass(m.nodeType);
    case kPolygonOrStar:
        return node && (t.nodeType == 4 || t.nodeType == 5);
    case kStars:
        return node && t.nodeType == 5;
    case kWaveArcs:
        return arc && t.arcKind >= 16 && t.arcKind <= 19;
    case kFlatWaveArcs:
        return arc && (t.arcKind == 18 || t.arcKind == 19);
    case kMediaNodes:
        return IsMediaNode(t);
    case kVideoNodes:
        return IsMediaNode(t) && t.params[kParamMediaKind] == kMediaVideo;
    }
    return false;
}

void Rebuild(int i)
{
    if (Doc().objects[i].kind == kObjectKindNode)
        NodeEngine().BuildOutline(i, 0);
    ArcEngine().UpdateAttachedEnds(i);
}

// A fill's kind with what the kind needs of the main selection's fill.
void CopyFillKind(const FillStyle& from, FillStyle& to)
{
    to.fillKind = from.fillKind;
    if (from.fillKind == kFillGradient)
        CopyGradient(from, to);
    else if (from.fillKind >= kFillTextureFirst) {
        to.rotateWithObject = from.rotateWithObject;
    }
}

// A new NodeType or ArcKind: the kind's defaults; connectors of lost points attached again.
void CopyShapeKind(int id, const ObjectRecord& m, ObjectRecord& t, int i)
{
    const int oldCount = t.pointCount;
    if (id == 11) {
        if (t.arcKind == m.arcKind)
            return;
        t.arcKind = m.arcKind;
        ArcEngine().SetKindDefaults(i);
    } else {
        if (t.nodeType == m.nodeType)
            return;
        t.nodeType = m.nodeType;
        CNodeSub::SetTypeDefaults(0, i, 0, 0);
        NodeEngine().BuildOutline(i, 0);
    }
    if (t.pointCount < oldCount)
        ReattachArcsAfterVertexChange(i, oldCount);
    if (id != 11)
        ArcEngine().UpdateAttachedEnds(i);
}

// The special rows; false when the id is none of them.
bool CopySpecial(int id, const ObjectRecord& m, ObjectRecord& t, int i, int end, int side)
{
    switch (id) {
    case 10:
    case 101:
        if (t.kind == kObjectKindNode && t.nodeType != kNodeTypePicture &&
            (id == 10 || IsPlusNode(m)))
            CopyShapeKind(id, m, t, i);
        return true;
    case 11:
        if (t.kind == kObjectKindConnector)
            CopyShapeKind(id, m, t, i);
        return true;
    case 24:
        t.textDetached = m.textDetached;
        InvalidateTextLayout(i);
        return true;
    case 51:
        std::memcpy(t.faceName, m.faceName, sizeof(t.faceName));
        t.faceName[kFaceNameBytes - 1] = '\0';
        t.fontSize = m.fontSize;
        return true;
    case 57:
        t.textColour = m.textColour;
        if (t.kind == kObjectKindDecoText && t.params[kParamDecoTextStyle] == 0)
            CopyGradient(m.fill, t.fill);
        return true;
    case 115:
        if (Takes(kPolygonOrStar, m, t) && t.params[kParamVertexCount] != m.params[kParamVertexCount]) {
            const int oldCount = t.pointCount;
            t.params[kParamVertexCount] = m.params[kParamVertexCount];
            t.pointCount = t.nodeType == 5 ? 2 * t.params[kParamVertexCount] : t.params[kParamVertexCount];
            NodeEngine().BuildOutline(i, 0);
            if (t.pointCount < oldCount)
                ReattachArcsAfterVertexChange(i, oldCount);
            ArcEngine().UpdateAttachedEnds(i);
        }
        return true;
    case 135:
        CopyFillKind(m.fill, t.fill);
        return true;
    case 2771:
        CopyFillKind(m.patternFill, t.patternFill);
        return true;
    default:
        break;
    }
    if (id >= 71 && id <= 77) {
        if (t.kind != kObjectKindConnector)
            return true;
        const int field = id - 71;
        if (end != 1)
            Cells(t)[300 + field] = Cells(m)[300 + field];
        if (end != 0)
            Cells(t)[307 + field] = Cells(m)[307 + field];
        return true;
    }
    const SideRow* sideRow = nullptr;
    for (const SideRow& s : kSideRows)
        if (s.id == id)
            sideRow = &s;
    if (!sideRow && id != kSideFillKindId)
        return false;
    if (side < 0 || side > 3 || t.kind == kObjectKindConnector || !HasEditableSides(i))
        return true;
    if (sideRow) {
        const int cell = 89 + 34 * side + sideRow->cell;
        Cells(t)[cell] = Cells(m)[cell];
    } else {
        CopyFillKind(m.sides[side].sideFill, t.sides[side].sideFill);
    }
    SyncOppositeSide(i, side);
    return true;
}

}  // namespace

void ApplyToSelection(CM30715View* view, int attributeId)
{
    const DocViewLink& link = GetDocViewLink();
    ApplyToSelection(attributeId, link.selectedSide ? link.selectedSide(view) : -1);
}

void ApplyToSelection(int id, int side)
{
    DocumentPools& d = Doc();
    const int main = d.header.mainSelection;
    if (!d.objects || !d.objectRuntimes || main < 0 || main >= kTableSelectionBase || main >= d.header.objectCount)
        return;
    const int end = d.header.selectedHandle == kArcStartHandle ? 0 : (d.header.selectedHandle == kArcEndHandle ? 1 : 2);
    const ObjectRecord& m = d.objects[main];
    for (int i = 0; i < d.header.objectCount && i < kMaxObjects; ++i) {
        ObjectRecord& t = d.objects[i];
        if (i == main || t.slideIndex != d.header.currentSlide || !d.objectRuntimes[i].selected)
            continue;
        if (CopySpecial(id, m, t, i, end, side))
            continue;
        for (const CopyRow& row : kCopyRows) {
            if (id < row.firstId || id > row.lastId)
                continue;
            if (!Takes(row.target, m, t))
                break;
            const int cell = row.firstCell + (id - row.firstId);
            Cells(t)[cell] = Cells(m)[cell];
            if (row.flags & kInvalidateText)
                InvalidateTextLayout(i);
            if (row.flags & kRebuild)
                Rebuild(i);
            break;
        }
    }
}

void CopyGradient(const FillStyle& from, FillStyle& to)
{
    to.gradientPattern = from.gradientPattern;
    to.rotateWithObject = from.rotateWithObject;
    std::memcpy(to.colours, from.colours, sizeof(to.colours));
}

int HasEditableSides(int index)
{
    const DocumentPools& d = Doc();
    if (!d.objects || index < 0 || index >= kObjectPoolSlots)
        return 0;
    const ObjectRecord& r = d.objects[index];
    if (r.kind == kObjectKindDecoText)
        return 1;
    if (r.kind != kObjectKindNode)
        return 0;
    const int n = r.nodeType;
    return n == 1 || n == 2 || n == 34 || n == 35 || n == 36 ? 1 : 0;
}

void SyncOppositeSide(int index, int side)
{
    DocumentPools& d = Doc();
    if (!d.objects || index < 0 || index >= kObjectPoolSlots || side < 0 || side > 3)
        return;
    ObjectRecord& r = d.objects[index];
    const SideStyle& s = r.sides[side];
    if (s.oppositeLink == kOppositeNone)
        return;
    SideStyle& o = r.sides[side + 2 <= 3 ? side + 2 : side - 2];
    const int32_t link = o.oppositeLink;
    o = s;
    o.oppositeLink = link;
    if (s.oppositeLink == kOppositeMirrored)
        o.dent = -s.dent;
}

void ReattachArcsAfterVertexChange(int index, int oldCount)
{
    DocumentPools& d = Doc();
    if (!d.objects || !d.objectRuntimes || index < 0 || index >= d.header.objectCount)
        return;
    const ObjectRecord& node = d.objects[index];
    const int last = node.pointCount - 1;
    const float zoom = d.header.zoom > 0 ? d.header.zoom : 1.0f;
    const ObjectRuntime& rt = d.objectRuntimes[index];
    POINT at;
    if (node.kind == kObjectKindConnector && !(node.arcKind >= 10 && node.arcKind <= 23)) {
        at = node.pointCount == 1 ? POINT{node.fromX, node.fromY} : POINT{node.toX, node.toY};
    } else if (last < 0) {
        at = POINT{node.centreX, node.centreY};
    } else {
        const POINT p = rt.outline[0][std::min(last, kOutlinePoints - 1)];
        at = POINT{static_cast<LONG>(p.x / zoom), static_cast<LONG>(p.y / zoom)};
    }
    int indexes[kAttachedArcsRoom];
    int ends[kAttachedArcsRoom];
    for (int p = std::max(node.pointCount, 0); p < oldCount; ++p) {
        const int n = ArcEngine().FindAttachedArcs(node.objectNumber, p, indexes, ends, kAttachedArcsRoom);
        for (int k = 0; k < n; ++k) {
            ObjectRecord& arc = d.objects[indexes[k]];
            if (ends[k] == 0) {
                arc.fromPoint = std::max(last, 0);
                arc.fromX = at.x;
                arc.fromY = at.y;
            } else {
                arc.toPoint = std::max(last, 0);
                arc.toX = at.x;
                arc.toY = at.y;
            }
        }
    }
}

int ApplyToSelectedCells(int value, int table, int code, COLORREF colour, const std::string& fontText, int bold)
{
    // The table engine owns the cell selection and how each code lands in a
    // merged range; only the table whose cells are selected is written.
    CTableSub& engine = TableEngine();
    if (!Doc().tables || table < 0 || table >= Doc().header.tableCount || engine.cellTable != table)
        return 0;
    return engine.ApplyToSelectedCells(code, value, static_cast<int>(colour), fontText, bold);
}
