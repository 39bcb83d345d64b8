// Connector engine. A connector (ObjectKind 2) is a line of one of 24 kinds
// whose ends may be attached to other objects. The engine keeps nothing of
// the document: each call is handed the document (and the zoom of its view
// pixels) it works on, and every result lives in that document's
// ObjectRecord and ObjectRuntime pools. Its only state is the transient mark of a routing pass, which makes
// every connector route once per pass (a cycle of connectors attached to
// each other ends there).
//
// Per RenderMode m the runtime record holds: the route in outline[m] (ended
// by (-1, -1)), the handle list in handlePoints[m * kArcHandleListPoints ..]
// (up to five points, then (-1, -1)), the gap or bump points in
// arcBreakPoints[m] and the stroke ends in arcStrokeEnds[m].
#pragma once
#include <windows.h>
#include <vector>
#include "core/object_record.h"
#include "render/document_at_zoom.h"

struct RenderView;

// ArcKind values with a meaning of their own.
enum ArcKind {
    kArcNone = 0,
    kArcStraight = 1,
    kArcParallelV = 2,
    kArcVertical1 = 3,
    kArcVertical2 = 4,
    kArcVertical3 = 5,
    kArcParallelH = 6,
    kArcHorizontal1 = 7,
    kArcHorizontal2 = 8,
    kArcHorizontal3 = 9,
    kArcLightning = 10,
    kArcGap = 11,
    kArcBump = 12,
    kArcCurve1 = 13,
    kArcCurve2 = 14,
    kArcCurve3 = 15,
    kArcPeaks = 16,
    kArcWave = 17,
    kArcFlatPeaks = 18,
    kArcFlatWave = 19,
    kArcRail = 20,
    kArcBand = 21,
    kArcBeads = 22,
    kArcWideCurve = 23,
};
const int kArcKindCount = 24;

// Samples per Bezier segment of the railway kinds are held to this range.
const int kArcMaxSamples = 100;
// Connectors attached at one point that a caller of FindAttachedArcs has room
// for.
const int kAttachedArcsRoom = 100;
// selectedHandle of the two end handles.
const int kArcStartHandle = 0;
const int kArcEndHandle = 9;

class CArcSub {
public:
    CArcSub() = default;
    ~CArcSub();
    CArcSub(const CArcSub&) = delete;
    CArcSub& operator=(const CArcSub&) = delete;

    // --- kinds and defaults (render/arc_engine.cpp) ---

    // pointCount and p0-p27 (and for kind 10 the rotation) from the kind and
    // the present start and end points.
    void SetKindDefaults(const DocumentAtZoom& at, int index);
    // 1 for kinds 14-23 / 14, 15, 20-23 (the view adds kind 13 itself).
    int HasShapeHandles(const DocumentAtZoom& at, int index) const;
    int HasControlPoints(const DocumentAtZoom& at, int index) const;
    // 1 for the kinds whose p0-p9 hold control points (13-15, 20-23): the
    // parameters a move of the whole connector shifts. The wave kinds keep
    // their wavelength, amplitude and flat run there.
    static int MovesControlPoints(int arcKind);
    // Moves the real control points of a connector by a slide delta (nothing
    // for the other kinds).
    void MoveControlPoints(const DocumentAtZoom& at, int index, int dx, int dy);

    // --- attachments (render/arc_engine.cpp) ---

    // Moves the stored end of every connector of the current slide attached
    // to object `index` onto the point it is attached to.
    void UpdateAttachedEnds(const DocumentAtZoom& at, int index);
    // The connectors of the current slide attached at (objectNumber, point):
    // at most `room` of them go into indexes / ends (0 start, 1 end); returns
    // the number written.
    int FindAttachedArcs(const DocumentAtZoom& at, int objectNumber, int point, int* indexes, int* ends,
                         int room = kAttachedArcsRoom) const;
    int IsEndAnchored(const DocumentAtZoom& at, int index, int objectNumber, int end) const;
    int IsPointConnected(const DocumentAtZoom& at, int point, int index) const;
    int IsUnconnected(const DocumentAtZoom& at, int index) const;

    // --- routing (render/arc_route.cpp) ---

    // Routes one connector for a RenderMode, laying out or routing first the
    // objects its ends read that have not been laid out.
    void Route(const DocumentAtZoom& at, int index, int mode);
    // Routes every connector of the document for a RenderMode, each once.
    void RouteDocument(const DocumentAtZoom& at, int mode);
    // Lays out every node and routes the connectors of the current slide for
    // RenderMode 0, each after the connectors its ends are attached to, and
    // moves the attached ends.
    void RerouteAll(const DocumentAtZoom& at);
    // The point where the stroke of an end at B arriving from A stops: B
    // itself when A = B.
    POINT ArrowStrokeEnd(const DocumentAtZoom& at, int index, int end, const POINT& a, const POINT& b) const;
    // How many routes this engine has built since it was made.
    unsigned long RoutesBuilt() const { return routesBuilt_; }

    // --- drawing (render/arc_draw.cpp, arc_waves.cpp, arc_rail.cpp) ---

    void Draw(const DocumentAtZoom& at, HDC dc, int mode, int index, const RenderView* view = nullptr);
    int DrawArrowHead(const DocumentAtZoom& at, int index, int end, HDC dc, const POINT& tip, const POINT& base);
    void DrawEndShape(const DocumentAtZoom& at, int index, int end, HDC dc, const POINT& first, const POINT& last);
    void DrawPattern(const DocumentAtZoom& at, int index, HDC dc, int x, int y, const RenderView* view = nullptr);
    void DrawZigzag(const DocumentAtZoom& at, HDC dc, int index, const POINT& a, const POINT& b, int mode);
    void DrawWave(const DocumentAtZoom& at, HDC dc, int index, const POINT& a, const POINT& b, int mode);
    void DrawRailDecoration(const DocumentAtZoom& at, const POINT* route, HDC dc, int index);
    void DrawWideCurve(const DocumentAtZoom& at, const POINT* route, HDC dc, int index);
    void DrawRotationDial(const DocumentAtZoom& at, int mode, HDC dc, int index);

    // --- shape geometry (render/arc_engine.cpp) ---

    // The angle of the chord from the first to the last route point of
    // RenderMode 0, measured from straight up; 0 for no connector.
    double ChordAngle(const DocumentAtZoom& at, int index) const;
    // Puts the control points of a curve or railway kind on the straight
    // line between its ends (nothing for the other kinds).
    void StraightenCurve(const DocumentAtZoom& at, int index);

private:
    friend struct ArcRoutePass;
    void RouteAt(const DocumentAtZoom& at, int index, int mode, int depth);
    void RouteWithAttachments(const DocumentAtZoom& at, int index, int mode, bool currentSlideOnly);
    std::vector<unsigned> routedMark_;   // pass number a connector was routed in
    std::vector<unsigned> stackMark_;    // pass number it was met in while walking attachments
    unsigned pass_ = 0;
    int passOpen_ = 0;
    unsigned long routesBuilt_ = 0;
};

// The running program's connector engine: the instance its application
// object owns, set once at start-up; until then one of the renderer's own.
CArcSub& ArcEngine();
void SetArcEngine(CArcSub* engine);
