// The 17-colour gradient of shapes, backgrounds, decorated text and the
// gradient previews.
#include "render/nodesub.h"
#include "core/mathsub.h"

namespace {

// One GradientFill call of rectangles: all in one direction, with up to four rectangles given by
// indices into the 17 anchors.
struct RectMesh {
    int mode;           // GRADIENT_FILL_RECT_H or GRADIENT_FILL_RECT_V
    int count;
    ULONG meshes[4][2]; // upper-left vertex, lower-right vertex
};

// Each row lists vertex pairs from the anchors of CMathSub::RectPoints. Index pattern - 0 .. 6
// directly.
const RectMesh kRectPatterns[7] = {
    {GRADIENT_FILL_RECT_H, 1, {{0, 2}}},
    {GRADIENT_FILL_RECT_V, 1, {{0, 2}}},
    {GRADIENT_FILL_RECT_H, 2, {{0, 6}, {4, 2}}},
    {GRADIENT_FILL_RECT_V, 2, {{0, 5}, {7, 2}}},
    {GRADIENT_FILL_RECT_H, 4, {{0, 8}, {4, 5}, {7, 6}, {8, 2}}},
    {GRADIENT_FILL_RECT_H, 4, {{0, 14}, {9, 6}, {4, 13}, {10, 2}}},
    {GRADIENT_FILL_RECT_V, 4, {{0, 11}, {16, 5}, {7, 12}, {15, 2}}},
};

struct TriangleMesh {
    int count;
    ULONG meshes[16][3];
};

// Triangle patterns by their offset from kGradientTriangleFirst. Each triple indexes the 17
// anchors.
const TriangleMesh kTrianglePatterns[7] = {
    {2, {{0, 1, 3}, {2, 1, 3}}},
    {2, {{0, 1, 2}, {0, 2, 3}}},
    {4, {{0, 8, 1}, {0, 8, 3}, {2, 8, 3}, {2, 8, 1}}},
    {8, {{0, 8, 4}, {4, 8, 1}, {1, 8, 5}, {5, 8, 2}, {2, 8, 6}, {6, 8, 3}, {3, 8, 7}, {7, 8, 0}}},
    {8, {{0, 14, 3}, {14, 0, 9}, {9, 14, 6}, {6, 9, 4}, {4, 6, 13}, {13, 4, 10}, {10, 13, 2}, {2, 10, 1}}},
    {8, {{0, 1, 11}, {0, 11, 16}, {16, 11, 5}, {16, 5, 7}, {7, 5, 12}, {7, 12, 15}, {15, 12, 2}, {15, 2, 3}}},
    {16, {{8, 0, 9}, {8, 9, 4}, {8, 4, 10}, {8, 10, 1}, {8, 1, 11}, {8, 11, 5}, {8, 5, 12}, {8, 12, 2},
          {8, 2, 13}, {8, 13, 6}, {8, 6, 14}, {8, 14, 3}, {8, 3, 15}, {8, 15, 7}, {8, 7, 16}, {8, 16, 0}}},
};

}  // namespace

// Every pattern uses the same 17 vertices, one per anchor, coloured from colours. The pattern only
// chooses which of them form the rectangles or triangles.
int CNodeSub::GradientFill(const int colours[17], HDC dc, int pattern, int left, int top,
                           int right, int bottom)
{
    POINT anchors[17];
    CMathSub::RectPoints(anchors, left, top, right, bottom);
    TRIVERTEX vertices[17];
    for (int i = 0; i < 17; ++i) {
        const unsigned colour = static_cast<unsigned>(colours[i]);
        vertices[i].x = anchors[i].x;
        vertices[i].y = anchors[i].y;
        // colours holds COLORREF values, red in the low byte. Each 8-bit channel goes to the high
        // byte of a COLOR16; for example, 0x80 becomes 0x8000.
        vertices[i].Red = static_cast<COLOR16>((colour & 0xFF) << 8);
        vertices[i].Green = static_cast<COLOR16>(((colour >> 8) & 0xFF) << 8);
        vertices[i].Blue = static_cast<COLOR16>(((colour >> 16) & 0xFF) << 8);
        vertices[i].Alpha = 0xFF00;
    }
    // Patterns come from documents; 7 to 9 have no meshes and any other
    // unknown value has none either: they draw as pattern 0.
    const bool known = (pattern >= 0 && pattern <= 6) ||
                       (pattern >= kGradientTriangleFirst && pattern <= kGradientPatternLast);
    if (!known)
        pattern = 0;
    // Once unknown values are folded to 0, a pattern above 9 can only be a triangle pattern.
    if (pattern > 9) {
        const TriangleMesh& mesh = kTrianglePatterns[pattern - kGradientTriangleFirst];
        // The arrays are sized for the largest mesh counts: 16 triangles and 4 rectangles.
        GRADIENT_TRIANGLE triangles[16];
        for (int i = 0; i < mesh.count; ++i) {
            triangles[i].Vertex1 = mesh.meshes[i][0];
            triangles[i].Vertex2 = mesh.meshes[i][1];
            triangles[i].Vertex3 = mesh.meshes[i][2];
        }
        ::GradientFill(dc, vertices, 17, triangles, mesh.count, GRADIENT_FILL_TRIANGLE);
    } else {
        const RectMesh& mesh = kRectPatterns[pattern];
        GRADIENT_RECT rects[4];
        for (int i = 0; i < mesh.count; ++i) {
            rects[i].UpperLeft = mesh.meshes[i][0];
            rects[i].LowerRight = mesh.meshes[i][1];
        }
        ::GradientFill(dc, vertices, 17, rects, mesh.count, mesh.mode);
    }
    // 1 whatever GradientFill reports.
    return 1;
}
