// Shape parameters a node receives when it is inserted or its type changes,
// by NodeType and by the ribbon button (InsertMode) that made it.
#include "core/document_defaults.h"
#include "fw/profile.h"
#include "render/node_defaults.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"

namespace {

// One shape parameter index and the value it receives.
struct ParamValue {
    int param, value;
};

// One row: a NodeType, the InsertMode of a variant (0 = the base values) and
// its parameters, ended by {-1, 0}. A variant's values are written after the
// base values of its type.
struct DefaultsRow {
    int type;
    int insertMode;
    // Pairs ended by {-1, 0}. The longest rows use six pairs plus the end marker.
    ParamValue values[8];
};

// Row order does not matter, because SetTypeDefaults scans the whole table twice. For example,
// type 7 inserted by InsertModeYa(2) first gets 2=40, 3=60, 4=40 and 5=50 from its base row, and
// then 4=0 from its variant.
const DefaultsRow kDefaults[] = {
    {3, 0, {{0, 7}, {-1, 0}}},
    {3, InsertModeEtc(1), {{0, 46}, {-1, 0}}},
    {3, InsertModeEtc(2), {{0, 20}, {-1, 0}}},
    {5, 0, {{8, 50}, {-1, 0}}},
    {6, 0, {{0, 30}, {-1, 0}}},
    {7, 0, {{2, 40}, {3, 60}, {4, 40}, {5, 50}, {-1, 0}}},
    {7, InsertModeYa(2), {{4, 0}, {-1, 0}}},
    {8, 0, {{2, 40}, {3, 40}, {6, 40}, {-1, 0}}},
    {9, 0, {{2, 40}, {3, 50}, {4, 40}, {5, 50}, {10, 30}, {-1, 0}}},
    {10, 0, {{2, 40}, {6, 40}, {7, 50}, {-1, 0}}},
    {10, InsertModeYa(24), {{3, 40}, {4, 50}, {-1, 0}}},
    {11, 0, {{0, 40}, {2, 40}, {5, 40}, {6, 40}, {7, 50}, {-1, 0}}},
    {11, InsertModeYa(30), {{3, 40}, {4, 50}, {8, 40}, {9, 50}, {-1, 0}}},
    {12, 0, {{0, 40}, {2, 40}, {5, 40}, {8, 40}, {9, 50}, {-1, 0}}},
    {12, InsertModeYa(31), {{3, 40}, {4, 50}, {6, 40}, {7, 50}, {-1, 0}}},
    {13, 0, {{0, 40}, {2, 40}, {5, 50}, {6, 40}, {7, 40}, {-1, 0}}},
    {13, InsertModeYa(32), {{3, 40}, {4, 40}, {8, 40}, {9, 40}, {-1, 0}}},
    {14, 0, {{0, 40}, {2, 40}, {3, 50}, {4, 50}, {-1, 0}}},
    {14, InsertModeYa(21), {{6, 50}, {7, 50}, {-1, 0}}},
    {15, 0, {{0, 40}, {2, 40}, {5, 50}, {8, 40}, {9, 50}, {-1, 0}}},
    {15, InsertModeYa(33), {{3, 40}, {4, 50}, {6, 40}, {7, 50}, {-1, 0}}},
    {16, 0, {{0, 40}, {2, 50}, {3, 50}, {4, 70}, {-1, 0}}},
    {16, InsertModeYa(22), {{6, 50}, {7, 50}, {-1, 0}}},
    {17, 0, {{2, 40}, {5, 50}, {12, 50}, {13, 40}, {14, 40}, {-1, 0}}},
    {17, InsertModeYa(40), {{3, 40}, {4, 40}, {6, 40}, {7, 40}, {8, 40}, {9, 40}, {-1, 0}}},
    {18, 0, {{0, 40}, {2, 40}, {5, 50}, {6, 40}, {7, 40}, {-1, 0}}},
    {18, InsertModeYa(23), {{3, 40}, {4, 40}, {-1, 0}}},
    {19, 0, {{10, 20}, {11, 20}, {-1, 0}}},
    {20, 0, {{2, 50}, {4, 80}, {-1, 0}}},
    {21, 0, {{4, 20}, {-1, 0}}},
    {22, 0, {{2, 60}, {4, 60}, {-1, 0}}},
    {22, InsertModeAdd(40), {{2, 0}, {-1, 0}}},
    {22, InsertModeAdd(41), {{4, 0}, {-1, 0}}},
    {23, 0, {{2, 50}, {4, 100}, {-1, 0}}},
    {24, 0, {{0, 30}, {-1, 0}}},
    {25, 0, {{5, 50}, {12, 50}, {-1, 0}}},
    {26, 0, {{2, 50}, {-1, 0}}},
    {27, 0, {{2, 80}, {4, 20}, {5, 40}, {-1, 0}}},
    {28, 0, {{0, 40}, {4, 20}, {5, 50}, {12, 50}, {13, -100}, {14, 100}, {-1, 0}}},
    {29, 0, {{0, 80}, {4, 20}, {5, 50}, {12, 50}, {13, -100}, {14, 100}, {-1, 0}}},
    {30, 0, {{0, 30}, {2, 60}, {4, 20}, {5, 50}, {12, 50}, {13, -100}, {14, 100}, {-1, 0}}},
    {31, 0, {{12, 30}, {-1, 0}}},
    {32, 0, {{3, 20}, {-1, 0}}},
    {33, 0, {{4, 20}, {5, 50}, {7, 20}, {12, 50}, {-1, 0}}},
    {33, InsertModeEtc(6), {{4, 15}, {7, 15}, {12, 60}, {-1, 0}}},
    {34, 0, {{0, 30}, {3, 50}, {6, 25}, {8, 75}, {13, 25}, {-1, 0}}},
    {35, 0, {{0, 30}, {3, 75}, {6, 25}, {8, 75}, {13, 75}, {-1, 0}}},
    {36, 0, {{0, 30}, {3, 25}, {6, 75}, {8, 75}, {-1, 0}}},
};

// The property pane offers 3 to 80 vertices.
const int kMinVertices = 3;
const int kMaxVertices = 80;
// This count is used when the caller passes a vertex count of 0.
const int kDefaultVertices = 5;


// Writes pairs until a negative parameter index. Every row relies on its end marker.
void Apply(ObjectRecord& r, const ParamValue* values)
{
    for (int i = 0; values[i].param >= 0; ++i)
        r.params[values[i].param] = values[i].value;
}

}  // namespace

// Returns 0 for a row outside the pool or a missing plus object. Otherwise it returns the node's
// new outline point count, also stored in r.pointCount.
int CNodeSub::SetTypeDefaults(DocumentPools& doc, int vertexCount, int row, int insertMode, int starFlag)
{
    if (!doc.objects || row < 0 || row >= kObjectPoolSlots)
        return 0;
    ObjectRecord& r = doc.objects[row];
    // Resetting the parameters must not lose the shadow blur, so it is saved here and written back
    // after the reset.
    const int blur = r.params[kParamShadowBlur];
    for (int k = 0; k < kParamCount; ++k)
        r.params[k] = 0;
    r.params[kParamCopiesAcross] = 1;
    r.params[kParamCopiesDown] = 1;
    r.params[kParamShading] = 1;
    r.params[kParamShadowBlur] = blur;
    if (r.nodeType >= kNodeTypePlusBase) {
        // Plus types get -1 in parameters 0 to 14. They have no table rows.
        for (int k = 0; k <= 14; ++k)
            r.params[k] = -1;
    } else {
        // The base values go first, so that a matching variant row can overwrite them. Variants
        // with insertMode 0 never match.
        for (const DefaultsRow& d : kDefaults)
            if (d.type == r.nodeType && d.insertMode == 0)
                Apply(r, d.values);
        for (const DefaultsRow& d : kDefaults)
            if (d.type == r.nodeType && d.insertMode != 0 && d.insertMode == insertMode)
                Apply(r, d.values);
        if (IsRadialNodeType(r.nodeType)) {
            int n = vertexCount == 0 ? kDefaultVertices : vertexCount;
            // For example, 0 becomes 5, 2 becomes 3 and 120 becomes 80.
            n = n < kMinVertices ? kMinVertices : (n > kMaxVertices ? kMaxVertices : n);
            r.params[kParamVertexCount] = n;
            if (r.nodeType == kNodeTypeStar && starFlag)
                r.params[9] = 1;
        }
    }
    // This check comes after the parameters have been written. A plus type that fails it returns 0
    // with its parameters already reset.
    if (r.nodeType >= kNodeTypePlusBase) {
        const int plus = r.nodeType - kNodeTypePlusBase;
        if (!doc.plusObjects || plus < 0 || plus >= doc.header.plusObjectCount || plus >= kPlusPoolSlots)
            return 0;
    }
    r.pointCount = NodeOutlineCount(doc, row);
    // Colours are set only by a plain insert (insertMode 0) and only when both the fill and the
    // line colour are unset.
    if (insertMode == 0 && r.fill.fillColour == kNoColour && r.lineColour == kNoColour) {
        r.fill.fillColour = NodeFillColourSetting();
        r.lineColour = FwProfile::GetColour("NODE", "refLine", 0);
    }
    return r.pointCount;
}
