// Node engine. One instance lives in the application object for the life of
// the process; it never gets a window. Its own state is its four work
// surfaces:
//   pair 1 (workPairs[0])  the picture of an image node, or the gradient tile
//   pair 2 (workPairs[1])  the rendered picture before stretching, or the
//                          gradient tile being shifted
//   pairs 3, 4             the picture and the destination area of a
//                          translucent image node
// The pair operations take the first pair of any engine's array, so the
// decorated-text and transition engines use them on their own pairs.
//
// The engine keeps no document: a painter is handed the RenderContext of the
// paint (the document, its zoom, the view) besides the dc and RenderMode it
// draws with, which may be a work surface's; a function that only computes
// (outline builders, defaults, handle hits) is handed the document it reads.
#pragma once
#include <windows.h>
#include "core/document_pools.h"
#include "core/object_record.h"
#include "render/document_at_zoom.h"
#include "render/render_context.h"
#include "render/work_surface.h"

const int kNodeWorkPairs = 4;

// Background key of turned gradients and pictures (a later transparent copy
// drops it).
const int kRotateKeyColour = 0xFFF7FF;

// Gradient patterns (GradePattern): 0-6 rectangles, 10-16 triangles.
const int kGradientPatternNone = -1;
const int kGradientTriangleFirst = 10;
const int kGradientPatternLast = 16;

class CNodeSub {
public:
    CNodeSub() = default;
    ~CNodeSub();
    // The work surfaces are owned: an engine is not copied.
    CNodeSub(const CNodeSub&) = delete;
    CNodeSub& operator=(const CNodeSub&) = delete;

    WorkSurfacePair workPairs[kNodeWorkPairs];

    // --- work surfaces and bitmap rotation ---

    // (Re)make pair 1 / pair 2 of the engine whose pairs start at `engine`,
    // width x height, compatible with dc. 1, or 0 when the bitmap or the DC
    // could not be made (the pair is unusable until the next success).
    static int CreateWorkPair1(WorkSurfacePair* engine, HDC dc, int width, int height);
    static int CreateWorkPair2(WorkSurfacePair* engine, HDC dc, int width, int height);
    // Pairs 3 and 4 at the same size; 0 when any step fails.
    static int CreateWorkPairs34(WorkSurfacePair* engine, HDC dc, int width, int height);

    // Turns the picture in pair 1 (srcWidth x srcHeight of it) by `angle`
    // radians, nearest neighbour; pair 1 is replaced by the turned picture,
    // whose size goes to outWidth / outHeight and whose translation of the
    // source origin to outOffset. corners[0] is (0, 0); corners 1-3 are turned
    // in place. Pixels no source pixel reaches carry `background`. 1, or 0
    // for a picture of fewer than 16 or more than 32 bits per pixel, or when
    // memory or a surface could not be had (pair 1 is then left as it was).
    // With a window, pair 1 holds the source from window->source on, and only
    // window->out of the turned picture (in its own coordinates) is made: pair
    // 1 becomes that part alone, its pixels those of the whole turn there.
    struct TurnWindow {
        POINT source;
        RECT out;
    };
    static int RotateSurface(WorkSurfacePair* engine, HDC dc, int srcWidth, int srcHeight,
                             int& outWidth, int& outHeight, POINT corners[4], POINT& outOffset,
                             int background, double angle, const TurnWindow* window = nullptr);

    // --- shape fills and gradients ---

    // Fills the points with object `row`'s fill: asBezier 1 as the path of a
    // PolyBezier, 0 as a winding-rule polygon. With shadedPart set, fills of
    // kinds 1 to 4 use the shaded-part colour. No outline is drawn; the dc's
    // brush and pen are restored. 1 when filled, 0 for fill kind 0 or when
    // the gradient surface could not be made.
    static int FillShape(const DocumentPools& doc, CNodeSub* engine, HDC dc, int row, const POINT* points,
                         int count, int asBezier, int shadedPart);

    // The brush FillShape uses for a fill style, or null for no fill (kind 0,
    // a gradient whose tile failed). `rect` is the box a gradient tile covers;
    // `seed` seeds the random colours of kinds 3 and 4; `angle` turns a
    // gradient (with rotateWithObject set). The caller deletes the brush.
    static HBRUSH MakeFillBrush(CNodeSub* engine, HDC dc, const FillStyle& fill,
                                int edgeColour, int seed, double angle, const RECT& rect,
                                int shadedPart);

    // The shaded-part colour of a base colour: edgeColour when set, else the
    // base darkened by 64 per channel (0x808080 for none or black).
    static int ShadedColour(int baseColour, int edgeColour);

    // Draws the 17-colour gradient into the rectangle of dc. Patterns 10 and
    // above use the triangle meshes; an unknown pattern draws as pattern 0.
    // Returns 1.
    static int GradientFill(const int colours[17], HDC dc, int pattern, int left, int top,
                            int right, int bottom);

    // Leaves in pair 1 a tile of the gradient that, used as a pattern brush
    // on dc, lines up with `rect` (dc coordinates). 0 on failure.
    static int MakeGradientTile(CNodeSub* engine, HDC dc, const int colours[17], int pattern,
                                const RECT& rect);
    // The same for a turned shape: with rotateWithObject set the gradient
    // turns by `angle`, else it keeps its own orientation over the turned
    // shape's box.
    static int MakeRotatedGradientTile(int rotateWithObject, double angle, CNodeSub* engine,
                                       HDC dc, const int colours[17], int pattern,
                                       const RECT& rect);

    // --- family-A shapes: ellipse, polygon, star, sheets, blocks, solids,
    //     bridge, balloons, scale, cross (render/node_family_a_*.cpp) ---
    // Outline builders: the node's connection points into out (at most 241);
    // 1, or 0 when a point list could not be had. Painters: 1 when painted.
    static int BuildEllipseOutline(const POINT quad[4], POINT* out);
    static int DrawEllipse(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    // Polygon and star are built from the node's centre and size (flips do
    // not change them); the vertex count, ratio and irregularity are held to
    // the ranges the property pane offers (family_a::Clamped...).
    static int BuildPolygonOutline(const DocumentAtZoom& at, int row, POINT* out);
    static int BuildStarOutline(const DocumentAtZoom& at, int row, POINT* out);
    static int DrawPolygonShape(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode);
    static int BuildMemoOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4]);
    static int DrawMemo(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildPaperOutline(const DocumentPools& doc, const POINT quad[4], int row, POINT* out);
    static int DrawPaper(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildButtonOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4]);
    static int DrawButton(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildCubeOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out);
    static int DrawCube(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildProcessOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4]);
    static int DrawProcess(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildLoopOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out);
    static int DrawLoop(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int DrawParallelogram(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildDatabaseOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out);
    static int DrawDatabase(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildUpperHemisphereOutline(const DocumentPools& doc, int row, const POINT quad[4],
                                           POINT* out);
    static int DrawUpperHemisphere(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine,
                                   int row);
    static int BuildLowerHemisphereOutline(const DocumentPools& doc, int row, const POINT quad[4],
                                           POINT* out);
    static int DrawLowerHemisphere(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine,
                                   int row);
    static int BuildBridgeOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out);
    static int DrawBridge(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    // Types 28-30.
    static int BuildBalloonOutline(const DocumentAtZoom& at, const POINT quad[4], POINT* out, int row);
    static int DrawBalloon(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildScaleOutline(const DocumentPools& doc, int row, POINT* out, const POINT quad[4]);
    static int DrawScale(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode);
    static int BuildCrossOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out);
    static int DrawCross(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode);
    // --- end of the family-A block ---

    // --- node outline and paint dispatch (render/node_outline.cpp,
    //     render/node_paint.cpp, render/node_image.cpp) ---

    // Computes node `row`'s control quadrilateral and outline for a
    // RenderMode into its runtime record. 0 when the corners or the type's
    // builder failed.
    int BuildOutline(const DocumentAtZoom& at, int row, int renderMode);
    // Mirrors the four corners about the object's centre by its flips.
    static void ApplyFlips(const DocumentAtZoom& at, int row, POINT quad[4]);
    // The 12 outline points of the rounded quadrilateral (type 2).
    static int BuildQuadOutline(const DocumentPools& doc, int row, const POINT quad[4], POINT* out);
    // Painter of type 2 and of every type without a row of its own.
    static int DrawQuadShape(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    // Painter of picture nodes (type 1).
    static int DrawImageNode(const RenderContext& rc, int renderMode, HDC dc, CNodeSub* engine, int row);
    // Paints node `row` of the context's document into its surface for its
    // RenderMode, with the editing marks in mode 0 (the context's view null =
    // idle editing view).
    int DrawNode(const RenderContext& rc, int row);
    // --- end of the outline and dispatch block ---

    // --- type defaults and adjustment handles (render/node_defaults.cpp,
    //     render/node_handle_geometry.cpp) ---

    // Fills the 28 shape parameters of node `row` for its NodeType (and the
    // InsertMode variant of the creating button), sets its pointCount and,
    // for insertMode 0 on a node with neither fill nor line colour, loads the
    // "NODE" profile colours. Returns the point count (0 for a plus object
    // that does not exist, which keeps its old parameters' pointCount).
    static int SetTypeDefaults(DocumentPools& doc, int vertexCount, int row, int insertMode, int starFlag);
    // 1 and currentAdjustHandle set when (x, y) is within 5 pixels of one of
    // node `row`'s adjustment handles; the drag axis's resize-cursor class
    // goes to *cursorClass when given.
    static int HitAdjustHandle(DocumentPools& doc, int row, POINT point, int* cursorClass = nullptr);
    // Parameter k of node `row` += step, held to 0..99.
    static void StepShapeParam(DocumentPools& doc, int row, int k, int step);
    // The first selected balloon (types 28-30) on the current slide whose
    // tail tip is nearer than 5 pixels; -1 when none.
    static int HitBalloonTail(const DocumentPools& doc, int x, int y);
    // The cell (c, r) of a C x R grid in the quadrilateral, with overlaps oh
    // and ov and the stagger flags sh and sv. Returns 1.
    static int GetCellQuad(int oh, const POINT quad[4], POINT out4[4], int C, int R, int c, int r,
                           int ov, int sh, int sv);

    // --- plus-object nodes (render/plus_node.cpp) ---

    // Plus object n's points mapped into the quadrilateral (out holds 240):
    // the outline of NodeType 1000 + n. The point count, 0 when n does not exist.
    static int BuildPlusOutline(const DocumentPools& doc, int plusNumber, const POINT quad[4], POINT* out);
    // The painter of NodeType 1000 and above; 0 when nothing was painted.
    static int DrawPlusObjectNode(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode);
    // Fills and strokes the blocks of a mapped plus object. Row -1 is a
    // preview: black 1-pixel outlines and the plus object's own palette.
    // cellColour is taken and not used: fill kinds 1 to 4 keep the record's
    // colours. 1, or 0 when a gradient tile could not be made.
    static int PaintPlusObject(const RenderContext& rc, int plusNumber, int row, CNodeSub* engine, HDC dc,
                               int strokeWithFigure, int cellColour, int lineColour, int shadowColour,
                               int lineStyle, int lineWidth, int count, const POINT* points,
                               int renderMode = 0);
    // The three layouts: one object, C x R tiles, tiles in perspective.
    static int DrawSinglePlusObject(const RenderContext& rc, HDC dc, int row, CNodeSub* engine,
                                    int renderMode);
    static int DrawPlusObjectTiles(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int renderMode,
                                   const int* list, int listSize);
    static int DrawPlusObjectPerspective(const RenderContext& rc, HDC dc, int row, CNodeSub* engine,
                                         int renderMode, const int* list, int listSize);

    // --- arrow and stepped shapes (render/node_arrows.cpp,
    //     render/node_stepped.cpp) ---

    static int BuildArrowOutline(const DocumentPools& doc, const POINT quad[4], POINT* out, int row);
    static int DrawArrowShape(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int DrawDashedArrow(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);
    static int BuildSteppedShapeOutline(const DocumentPools& doc, const POINT quad[4], POINT* out, int row);
    static int DrawSteppedShape(const RenderContext& rc, HDC dc, int renderMode, CNodeSub* engine, int row);

    // --- Bezier blocks, corner and side patterns, cut-outs
    //     (render/node_blocks.cpp, render/node_patterns.cpp,
    //     render/node_cutout.cpp) ---

    // Local point buffers of the block and pattern painters.
    static const int kBlockBufferPoints = 999;

    // Fills each closed Bezier block of a mapped point list by fillKind and
    // strokes it when lineWidth > 0. 1, or 0 when a gradient tile failed.
    static int DrawBezierBlocks(const RenderContext& rc, HDC dc, int plusNumber, CNodeSub* engine, int row,
                                int fillKind, int lineWidth, int gradientPattern, const int colours17[17],
                                int fillColour, int count, const POINT* points);
    // Each block as a PolyBezier into the current path (asPath 1) or stroked
    // with the record's line (asPath 0).
    static void StrokeBlocks(const RenderContext& rc, const POINT* points, HDC dc, int row, int count,
                             int asPath);
    // 1 when points i, i + 1, i + 2 are points[0] + (0, 0), (1, 1), (2, 2).
    static int IsBlockSeparator(const POINT* points, int i);
    // The pattern at the four control corners of the RenderMode.
    static void DrawCornerPatterns(const RenderContext& rc, HDC dc, int row, CNodeSub* engine,
                                   int renderMode);
    // The pattern at one corner of a shape: a plus object at sharpCorner or
    // the built-in bracket at bracketCorner; next and previous give the
    // directions of the two sides.
    static void DrawCornerPattern(const RenderContext& rc, CNodeSub* engine, HDC dc, int row, int convex,
                                  int renderMode, POINT sharpCorner, POINT bracketCorner, POINT next,
                                  POINT previous);
    static void DrawCornerOrnament(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int outerWidth,
                                   int startOuterWidth, int innerWidth, int startInnerWidth, int roundness,
                                   int frameWidth, int handedness, POINT corner, POINT next, POINT previous,
                                   POINT startOnNext, POINT startOnPrevious);
    static void DrawCornerPlusObject(const RenderContext& rc, HDC dc, int row, CNodeSub* engine,
                                     int plusNumber, int width, int height, int position, int frameWidth,
                                     int convex, POINT corner, POINT next, POINT previous);
    // The plus object of side k's pattern.
    static void DrawSidePattern(const RenderContext& rc, HDC dc, int row, CNodeSub* engine, int side,
                                int renderMode);
    // The part of a stepped shape (types 34-36) that side k's pattern sits on.
    static void SideSegmentOfStepShape(const DocumentPools& doc, int renderMode, POINT quad[4], int row,
                                       int side);
    static void DrawSidePlusObject(const RenderContext& rc, HDC dc, const POINT quad[4], CNodeSub* engine,
                                   int row, int side);
    // The cut-out frame: the grown control corners 0, 3, 2, 1, 0.
    static void CutOutFrame(const RenderContext& rc, int renderMode, POINT frame5[5], int row);
    // The brush of the cut-out (mainFill 1: the record's fill, 0: the
    // pattern fill), null for none. The caller deletes it.
    static void MakeCutOutBrush(const RenderContext& rc, CNodeSub* engine, HDC dc, int row,
                                const POINT frame[5], HBRUSH& brush, int mainFill);
    static void DrawCutOut(const RenderContext& rc, int row, HDC dc, const POINT* points, CNodeSub* engine,
                           int count, int asBezier, int renderMode);
    static void DrawCutOutPieces(const RenderContext& rc, int row, const int counts6[6], CNodeSub* engine,
                                 HDC dc, const POINT* const pieces[6], int asBezier, int renderMode);
    static void DrawPlusCutOut(const RenderContext& rc, int row, HDC dc, CNodeSub* engine,
                               const POINT* points, int count, int renderMode);
};

// The running program's node engine: the instance its application object
// owns, set once at start-up; until then one of the renderer's own.
CNodeSub& NodeEngine();
void SetNodeEngine(CNodeSub* engine);
