// Copying an attribute the property pane changed on the main selection to
// the other selected objects, writing cell attributes into the selected cell
// range, keeping linked opposite sides in step, and moving connectors off
// points a node lost.
#include "props/selection_apply.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "core/document_pools.h"
#include "core/object_record.h"
#include "core/object_runtime.h"
#include "core/table_record.h"
#include "props/attribute_table.h"
#include "render/arcsub.h"
#include "render/nodesub.h"
#include "render/tablesub.h"

namespace {

// Only a node has its outline rebuilt, with argument 0. The arc engine's UpdateAttachedEnds runs
// for the object whatever its kind.
void Rebuild(DocumentPools& d, int i)
{
    if (d.objects[i].kind == kObjectKindNode)
        NodeEngine().BuildOutline(d, i, 0);
    ArcEngine().UpdateAttachedEnds(d, i);
}

// A fill's kind with what the kind needs of the main selection's fill.
void CopyFillKind(const FillStyle& from, FillStyle& to)
{
    // A gradient kind also takes the pattern, turn flag and colours. A texture kind
    // (kFillTextureFirst and up) takes only the turn flag. Any other kind takes nothing beyond the
    // kind, so the target keeps its own colours.
    to.fillKind = from.fillKind;
    if (from.fillKind == kFillGradient)
        CopyGradient(from, to);
    else if (from.fillKind >= kFillTextureFirst) {
        to.rotateWithObject = from.rotateWithObject;
    }
}

// A new NodeType or ArcKind: the kind's defaults; connectors of lost points attached again.
void CopyShapeKind(DocumentPools& d, int id, const ObjectRecord& m, ObjectRecord& t, int i)
{
    // This is read before the change because the kind defaults or the rebuilt outline may set a
    // new pointCount. An unchanged kind returns early, so its defaults are not reset.
    const int oldCount = t.pointCount;
    if (id == kAttrArcKind) {
        if (t.arcKind == m.arcKind)
            return;
        t.arcKind = m.arcKind;
        ArcEngine().SetKindDefaults(d, i);
    } else {
        if (t.nodeType == m.nodeType)
            return;
        t.nodeType = m.nodeType;
        CNodeSub::SetTypeDefaults(d, 0, i, 0, 0);
        NodeEngine().BuildOutline(d, i, 0);
    }
    // A node going from 6 points to 3 has connectors at points 3 to 5 moved onto point 2.
    if (t.pointCount < oldCount)
        ReattachArcsAfterVertexChange(d, i, oldCount);
    // Attached ends are updated here only on the node path, not after an arc kind change.
    if (id != kAttrArcKind)
        ArcEngine().UpdateAttachedEnds(d, i);
}

// A copy by the row's own rule; `end` is the selected connector end (0
// start, 1 end, 2 none), `side` the view's selected side.
void CopyByRule(DocumentPools& d, const AttributeRow& row, int id, const ObjectRecord& m, ObjectRecord& t, int i,
                int end, int side)
{
    switch (row.copy) {
    case kCopyField: {
        // AttributeField gives the row's 32-bit slot in each record. A null on either side copies
        // nothing and runs none of the after-steps.
        int32_t* to = AttributeField(row, t, id);
        const int32_t* from = AttributeField(row, m, id);
        if (!to || !from)
            return;
        *to = *from;
        if (row.after & kAfterLayoutText)
            InvalidateTextLayout(i);
        if (row.after & kAfterRebuild)
            Rebuild(d, i);
        return;
    }
    case kCopyShapeKind:
        // For any other id with this rule, the main selection's node type is copied only when it
        // is kNodeTypePlusBase or above.
        if (id == kAttrArcKind || id == kAttrNodeType || m.nodeType >= kNodeTypePlusBase)
            CopyShapeKind(d, id, m, t, i);
        return;
    case kCopyTextDetached:
        t.textDetached = m.textDetached;
        InvalidateTextLayout(i);
        return;
    case kCopyFont:
        // The whole face buffer is copied, then byte kFaceNameBytes - 1 is zeroed to end the name
        // there.
        std::memcpy(t.faceName, m.faceName, sizeof(t.faceName));
        t.faceName[kFaceNameBytes - 1] = '\0';
        t.fontSize = m.fontSize;
        return;
    case kCopyTextColour:
        t.textColour = m.textColour;
        // A decorated text with style parameter 0 takes the main selection's fill gradient along
        // with the text colour.
        if (t.kind == kObjectKindDecoText && t.params[kParamDecoTextStyle] == 0)
            CopyGradient(m.fill, t.fill);
        return;
    case kCopyVertexCount:
        if (t.params[kParamVertexCount] != m.params[kParamVertexCount]) {
            const int oldCount = t.pointCount;
            t.params[kParamVertexCount] = m.params[kParamVertexCount];
            // A star has two outline points per vertex: a vertex count of 5 gives 10 points, while
            // other types get 5.
            t.pointCount = t.nodeType == kNodeTypeStar ? 2 * t.params[kParamVertexCount] : t.params[kParamVertexCount];
            NodeEngine().BuildOutline(d, i, 0);
            if (t.pointCount < oldCount)
                ReattachArcsAfterVertexChange(d, i, oldCount);
            ArcEngine().UpdateAttachedEnds(d, i);
        }
        return;
    case kCopyFillKind:
        if (id == kAttrPatternFillKind)
            CopyFillKind(m.patternFill, t.patternFill);
        else
            CopyFillKind(m.fill, t.fill);
        return;
    case kCopyEndField:
        // end 0 writes only the start style's field, and 1 only the end style's. End 2, when no
        // end handle is chosen, writes both.
        if (end != 1)
            row.endField(t.startEnd) = row.endField(const_cast<ArcEndStyle&>(m.startEnd));
        if (end != 0)
            row.endField(t.endEnd) = row.endField(const_cast<ArcEndStyle&>(m.endEnd));
        return;
    case kCopyMediaStart:
        // A start past this video's own end would never play.
        t.params[kParamMediaStartMs] = ClampMediaStart(t, m.params[kParamMediaStartMs]);
        return;
    case kCopySideField:
    case kCopySideFillKind:
        // Only sides 0 to 3 exist, so -1 (no side chosen in the view) copies nothing.
        if (side < 0 || side > 3)
            return;
        if (row.copy == kCopySideField) {
            // (side + 2) % 4 is the facing side, so side 1 pairs with 3.
            row.sideField(t.sides[side]) = row.sideField(const_cast<SideStyle&>(m.sides[side]));
            // Both sides of a pair show the same link, as on the main selection.
            if (id == kAttrSideOpposite)
                t.sides[(side + 2) % 4].oppositeLink = m.sides[side].oppositeLink;
        } else
            CopyFillKind(m.sides[side].sideFill, t.sides[side].sideFill);
        // The written side then passes its style on to a linked opposite side of the target.
        SyncOppositeSide(d, i, side);
        return;
    }
}

}  // namespace

void ApplyToSelection(DocumentPools& d, int id, int side)
{
    // Only a main selection below kTableSelectionBase and within objectCount is read as an object
    // here; any other value returns with nothing changed.
    const int main = d.header.mainSelection;
    if (!d.objects || !d.objectRuntimes || main < 0 || main >= kTableSelectionBase || main >= d.header.objectCount)
        return;
    const AttributeRow* row = FindAttribute(id);
    if (!row)
        return;
    // The selected handle becomes CopyByRule's end code: the start handle gives 0, the end handle
    // 1, and anything else 2.
    const int end = d.header.selectedHandle == kArcStartHandle ? 0 : (d.header.selectedHandle == kArcEndHandle ? 1 : 2);
    const ObjectRecord& m = d.objects[main];
    // The loop is bounded by both objectCount and kMaxObjects. HoldsAttribute decides for each
    // remaining target whether the row applies.
    for (int i = 0; i < d.header.objectCount && i < kMaxObjects; ++i) {
        ObjectRecord& t = d.objects[i];
        if (i == main || t.slideIndex != d.header.currentSlide || !d.objectRuntimes[i].selected)
            continue;
        if (HoldsAttribute(*row, m, t))
            CopyByRule(d, *row, id, m, t, i, end, side);
    }
}

void CopyGradient(const FillStyle& from, FillStyle& to)
{
    // Only the gradient parts are copied; the fill kind itself is left to the caller.
    to.gradientPattern = from.gradientPattern;
    to.rotateWithObject = from.rotateWithObject;
    std::memcpy(to.colours, from.colours, sizeof(to.colours));
}

int HasEditableSides(const DocumentPools& d, int index)
{
    if (!d.objects || index < 0 || index >= kObjectPoolSlots)
        return 0;
    const ObjectRecord& r = d.objects[index];
    if (r.kind == kObjectKindDecoText)
        return 1;
    if (r.kind != kObjectKindNode)
        return 0;
    return NodeTypeHasEditableSides(r.nodeType) ? 1 : 0;
}

void SyncOppositeSide(DocumentPools& d, int index, int side)
{
    if (!d.objects || index < 0 || index >= kObjectPoolSlots || side < 0 || side > 3)
        return;
    ObjectRecord& r = d.objects[index];
    const SideStyle& s = r.sides[side];
    if (s.oppositeLink == kOppositeNone)
        return;
    // Side 0 pairs with 2, and side 1 with 3.
    SideStyle& o = r.sides[side + 2 <= 3 ? side + 2 : side - 2];
    // The opposite side keeps its own link value, which the whole-style copy on the next line
    // would overwrite.
    const int32_t link = o.oppositeLink;
    o = s;
    o.oppositeLink = link;
    // For example, a dent of 5 on this side becomes -5 on the opposite side.
    if (s.oppositeLink == kOppositeMirrored)
        o.dent = -s.dent;
}

void ReattachArcsAfterVertexChange(DocumentPools& d, int index, int oldCount)
{
    if (!d.objects || !d.objectRuntimes || index < 0 || index >= d.header.objectCount)
        return;
    const ObjectRecord& node = d.objects[index];
    const int last = node.pointCount - 1;
    // Outline points are stored zoomed and are divided back by this value. A zoom of zero or less
    // counts as 1, so nothing is divided by it.
    const float zoom = d.header.zoom > 0 ? d.header.zoom : 1.0f;
    const ObjectRuntime& rt = d.objectRuntimes[index];
    POINT at;
    // The spot moved ends go to, in document units. A connector outside kinds 10 to 23 uses its
    // from end when it has one point, else its to end. An object without points uses its centre.
    // Otherwise the spot is the last editing-outline point, its index capped at kOutlinePoints -
    // 1.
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
    // Each lost point is searched for up to kAttachedArcsRoom attached connectors. End code 0
    // moves a from end and any other code a to end; each goes to point max(last, 0) at the spot.
    for (int p = std::max(node.pointCount, 0); p < oldCount; ++p) {
        const int n = ArcEngine().FindAttachedArcs(d, node.objectNumber, p, indexes, ends, kAttachedArcsRoom);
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

int ApplyToSelectedCells(DocumentPools& d, int value, int table, int code, COLORREF colour,
                         const std::string& fontText, int bold)
{
    // The table engine owns the cell selection and how each code lands in a
    // merged range; only the table whose cells are selected is written.
    CTableSub& engine = TableEngine();
    // Returns 0 without writing when there are no tables, the index is out of range, or the
    // engine's selected cells belong to another table.
    if (!d.tables || table < 0 || table >= d.header.tableCount || engine.cellTable != table)
        return 0;
    return engine.ApplyToSelectedCells(d, code, value, static_cast<int>(colour), fontText, bold);
}
