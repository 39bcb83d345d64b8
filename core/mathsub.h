// CMathSub: the program's geometry and text toolbox.
//
// Points are integer view pixels (y grows downwards); results that are points
// fill a caller-supplied POINT. Every conversion of a floating value to an
// integer truncates toward zero and every integer division truncates; the
// steps marked "single precision" are evaluated in float, the others in
// double. These rules decide where pixels land and which connection point a
// connector keeps, so they are part of what callers rely on.
//
// The operations keep no state: they are static and may be called through the
// application's instance or as CMathSub::Name(...).
//
// Texts are Shift-JIS (code page 932). A character is one byte, or two when the
// first is a lead byte; a lead byte that is the last byte of the text (or is
// followed by a zero byte) is a character of its own. No text operation splits
// a character or reads past the end of the text.
#pragma once
#include <windows.h>
#include <string>

class CMathSub {
public:
    CMathSub() = default;
    ~CMathSub();

    // The angle constants of the program (radians); these exact values are
    // part of the behaviour.
    static constexpr double kQuarterTurn = 1.5707963;
    static constexpr double kHalfTurn = 3.1415926535;
    static constexpr double kThreeQuarterTurn = 4.71238898025;
    static constexpr double kFullTurn = 6.283185307;

    // ---- Distances and points on a line -------------------------------------

    // sqrt((x2 - x1)^2 + (y2 - y1)^2), truncated.
    static int Distance(int x1, int y1, int x2, int y2);
    static int Distance(const POINT& a, const POINT& b);
    // The point d pixels from p towards q (beyond q when d is larger than the
    // distance, away from q when d is negative); p itself when d = 0 or p = q.
    // f = d / Distance(p, q), f and the products (q - p) * f in single precision.
    static void PointTowards(POINT& out, int d, const POINT& p, const POINT& q);
    // a + trunc((b - a) * percent / 100) per axis, the factor in single precision.
    static void PointAtPercent(POINT& out, const POINT& a, const POINT& b, float percent);
    // q + trunc((p - q) * t) per axis: the base point is the second one.
    static void Lerp(POINT& out, const POINT& p, const POINT& q, float t);
    // Per axis the smaller value plus half the difference (toward the smaller).
    static void MidPoint(POINT& out, int x1, int y1, int x2, int y2);
    static void MidPoint(POINT& out, const POINT& a, const POINT& b);
    // The cubic Bezier point at percent (0-100) by de Casteljau, every one of
    // the six interpolations truncated on its own.
    static void BezierPoint(POINT& out, float percent, const POINT& p0, const POINT& p1,
                            const POINT& p2, const POINT& p3);
    static void BezierPoint(POINT& out, float percent, const POINT* control4);
    // The foot of the perpendicular from p on the line ab (a when a = b).
    static void PerpendicularFoot(POINT& out, const POINT& p, const POINT& a, const POINT& b);
    // The same foot when it lies on the segment ab: 1, else 0 with out untouched.
    static int PerpendicularFootOnSegment(POINT& out, const POINT& p, const POINT& a, const POINT& b);
    // A point about d from b at right angles to ab; side != 0 turns a quarter
    // turn clockwise on screen, side = 0 three quarter turns.
    static void PerpendicularPoint(POINT& out, int d, int side, const POINT& a, const POINT& b);
    // outA = trunc(|L cos angle|), outB = trunc(|L sin angle|), L = |pq|.
    static void AngleComponents(int& outA, int& outB, const POINT& p, const POINT& q, double angle);

    // ---- Angles and rotation ------------------------------------------------

    // atan2 of ob minus atan2 of oa, radians, not normalised (-2pi..2pi).
    static double AngleBetween(const POINT& o, const POINT& a, const POINT& b);
    // |ob| / |oa| in single precision: the scale factor of a resize drag about
    // o from a to b. A grab at o itself (|oa| = 0) scales nothing: 1.
    static float AngleByCosines(const POINT& o, const POINT& a, const POINT& b);
    // p turned about c by angle (clockwise on screen for a positive angle);
    // p itself for an angle of exactly 0 or kFullTurn. With reflect set, a
    // point left of c has its direction turned by half a turn first.
    static void RotatePoint(bool reflect, const POINT& c, const POINT& p, double angle, POINT& out);
    static void RotatePoint(bool reflect, int cx, int cy, int px, int py, double angle, POINT& out);
    // x * 180 / (4 * atan(1)).
    static double RadiansToDegrees(double radians);
    // The size of a w x h box turned by angle, rounded: out[0] width, out[1] height.
    static void RotatedExtent(int w, int h, double angle, int out[2]);
    // Turns corners 1-3 in place about corner 0 (taken as the origin, neither
    // read nor written) by x' = x cos a + y sin a, y' = y cos a - x sin a, and
    // gives the offset that brings the turned box to (0, 0) and its size.
    // Returns 1.
    static int RotatedCornersBounds(POINT corners[4], POINT& offset, double angle, int& width,
                                    int& height);

    // ---- Hit tests and intersections ------------------------------------------

    // Non-zero winding rule: 1 when (px, py) lies inside the closed polygon.
    // Points on a left or top edge are outside, on a right or bottom edge inside.
    static int PointInPolygon(int count, const POINT* points, int px, int py);
    // 1 when (px, py) lies within tolerance + 3 of the segment ab.
    static int HitSegment(int tolerance, int px, int py, const POINT& a, const POINT& b);
    static int HitSegment(int tolerance, int px, int py, int x1, int y1, int x2, int y2);
    // 1 when (px, py) lies in the band between the lines p1p2 and p3p4 (two
    // opposite sides of a rectangle), within 5 pixels.
    static int HitQuad(int px, int py, const POINT& p1, const POINT& p2, const POINT& p3,
                       const POINT& p4);
    // 1 when x lies on the segment from y to z, nearer to z than y is (integer
    // distances, 10 pixels of slack).
    static int IsOnSegment(const POINT& x, const POINT& y, const POINT& z);
    // How far along ab the point c lies, in percent; 0 when ab has no length
    // or the way through c is more than 20 pixels longer.
    static short PercentAlongPath(const POINT& a, const POINT& b, const POINT& c);
    // The intersection of p1p2 with p3p4: 1 and out filled, or 0 when they are
    // parallel or (with lines = 0) the segments do not meet.
    static int IntersectSegments(POINT& out, int lines, const POINT& p1, const POINT& p2,
                                 const POINT& p3, const POINT& p4);

    // ---- Point sets of rectangles and arrays -------------------------------------

    // The smallest rectangle holding the points (left > right, top > bottom for none).
    static void BoundingRect(RECT& out, const POINT* points, int count);
    // Points 0-3 the corners TL, TR, BR, BL; type 4 nothing more; type 5 point 4
    // = point 0; any other type (8) points 4-7 the middles of the top, right,
    // bottom and left sides.
    static void RectHandlePoints(int type, POINT* out, int left, int top, int right, int bottom);
    // The 17 anchor points of a rectangle: corners, side middles, centre and
    // the quarter points of the sides.
    static void RectPoints(POINT out[17], int left, int top, int right, int bottom);

    // ---- Rounded quadrilateral --------------------------------------------------

    // The closed 25-point cubic Bezier of the quadrilateral quad (TL, TR, BR, BL)
    // with corner rounding (-99..99, negative = concave corners) and the four
    // side dents (-99..99, positive = inward).
    static void RoundedQuadBezier(const POINT quad[4], int rounding, int dent0, int dent1, int dent2,
                                  int dent3, POINT out[25]);

    // ---- Shape generators of the ellipse, sheet, block and solid shapes ----------
    // (core/mathsub_shapes_a.cpp, core/mathsub_balloons.cpp)
    // Each computes a shape's characteristic points from the control
    // quadrilateral quad (TL, TR, BR, BL after turn and flips) and its shape
    // parameters; percentages are integer products divided by 100 in the
    // order written, fractions of a side are single-precision factors.

    // The closed 13-point Bezier of the ellipse: side middles 0, 3, 6, 9 and
    // control points moved from the corners by roundness * 5 / 100.
    static void EllipseBezier(const POINT quad[4], POINT out13[13], int roundness);
    // Memo paper: the pentagon corners G0-G4 and the fold tip G5.
    static void MemoPoints(const POINT quad[4], POINT out6[6], int fold);
    // Paper: the 16 Bezier points of the sheet with the wavy bottom side.
    static void PaperBezier(const POINT quad[4], POINT out16[16], int curvature);
    // Button: outer corners G0-G3, inner face G4-G7.
    static void ButtonPoints(const POINT quad[4], POINT out8[8], int bevelH, int bevelV);
    // Cube: silhouette G0-G5, the front face's top-right corner G6.
    static void CubePoints(const POINT quad[4], POINT out7[7], int width, int height);
    // Process: corners G0-G3, the strip lines' ends G4-G7.
    static void ProcessPoints(const POINT quad[4], POINT out8[8], int sideWidth);
    // Loop: the hexagon G0-G5 (bottom corners cut off).
    static void LoopPoints(const POINT quad[4], POINT out6[6], int bottomWidth, int sideHeight);
    // Parallelogram: its four corners.
    static void ParallelogramPoints(const POINT quad[4], POINT out4[4], int slant);
    // Database: the top ellipse G0-G5 and the body's lower points G6-G9.
    static void DatabasePoints(const POINT quad[4], POINT out10[10], int width, int height);
    // Upper hemisphere: G0-G6 of the dome and its base (G6 = G0).
    static void UpperHemispherePoints(const POINT quad[4], POINT out7[7], int viewAngle);
    // The sample (0-99 percent) of the cubic Bezier p0-p3 nearest to the
    // segment ab, measured to the perpendicular foot on the segment; the
    // curve point goes to out. 0 and out untouched when no sample has its
    // foot on the segment.
    static int NearestBezierPointToSegment(POINT& out, const POINT& p0, const POINT& p1,
                                           const POINT& p2, const POINT& p3, const POINT& a,
                                           const POINT& b);
    // Lower hemisphere: G0-G7 of the bowl and its rim.
    static void LowerHemispherePoints(const POINT quad[4], POINT out8[8], int height);
    // Bridge: the upper band G0-G7 and the lower band G8-G15.
    static void BridgePoints(const POINT quad[4], POINT out16[16], int gap, int thickness, int turn);
    // The three balloons: closed Beziers of 34, 37 and 19 points with the
    // tail tip at point 21, 24 and 12. tipX / tipY are view pixels.
    static void BalloonBezier(int roundness, const POINT quad[4], POINT out34[34], bool flipH,
                              bool flipV, int mouthWidth, int mouthPosition, int bend, int tipX,
                              int tipY);
    static void CloudBalloonBezier(const POINT quad[4], POINT out37[37], bool flipH, bool flipV,
                                   int roundness, int mouthWidth, int mouthPosition, int bend,
                                   int tipX, int tipY);
    static void FaceBalloonBezier(const POINT quad[4], POINT out19[19], bool flipH, bool flipV,
                                  int neckDepth, int neckHeight, int mouthWidth, int mouthPosition,
                                  int bend, int tipX, int tipY);
    // Scale: the 25-point path of the frame, ticks and quarter lines.
    static void ScalePoints(POINT out25[25], const POINT quad[4], int tickLength);
    // Cross: arm tips at even, inner corners at odd indexes.
    static void CrossPoints(const POINT quad[4], POINT out8[8], int armWidth, int centreX,
                            int armHeight, int centreY);

    // ---- Text measuring and fields ------------------------------------------------

    // The n-th character (from 0) of the text; empty at n = the character count
    // and beyond.
    static std::string CharAt(const std::string& text, int n);
    // The number of lines (at least 1) that greedy character wrapping at the
    // pixel width gives, measured with the font selected in dc.
    static int CountWrappedLines(HDC dc, int width, const std::string& text);
    // The byte length of the longest leading run of whole characters whose
    // extent in dc is at most width.
    static int FitCharacters(HDC dc, int width, const std::string& text);
    // The longest leading run of whole characters of at most limit bytes.
    static std::string WrapText(const std::string& text, int limit);
    // The n-th field (from 1) of the text split at the separator; empty when
    // the text has fewer fields.
    static std::string GetField(const std::string& text, int n, const std::string& separator);

    // ---- Node outline generators ----------------------------------------------------
    // (declared by the node engine below this line)

    // Arrow shapes (NodeType 7-18). Each writes the type's outline into `out`
    // from the control quadrilateral (TL, TR, BR, BL) and the record's 28
    // shape parameters, and returns the number of points written: 9, 10 and
    // 153 for types 7-9, 31 to 85 for the Bezier outlines of types 10-18
    // (point 0 repeated as the last point). The percentages are held to
    // 0..99 first, so a document's stray values cannot overflow the sizes.
    static int StraightArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int DoubleArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int DashedArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int CurvedArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int EArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int FArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int HArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int LArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int TArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int UArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int XArrowOutline(const POINT quad[4], const int* params, POINT* out);
    static int ZArrowOutline(const POINT quad[4], const int* params, POINT* out);

    // Stepped shapes (NodeType 34 crank, 35 raised block, 36 notched block):
    // the closed 49-point Bezier and the eight sharp corners c1..c8. p0 is
    // the corner rounding (-99..99, negative = notched), p3 and p6 the corner
    // positions across, p8 and p13 down (0..99), dent0..dent3 the dents of the
    // top, right, bottom and left box sides (-99..99); out-of-range values are
    // held to those ranges. nodeType other than 35 and 36 draws the crank.
    static void SteppedShapeOutline(const POINT quad[4], int nodeType, int p0, int p3, int p6,
                                    int p8, int p13, int dent0, int dent1, int dent2, int dent3,
                                    POINT out49[49], POINT corners8[8]);

    // ---- Quadrilaterals of patterns and plus objects -----------------------------------

    // Moves the quadrilateral by dx along its top side (positive from corner
    // 1 towards corner 0) and by dy along its left side (positive from corner
    // 3 towards corner 0), each corner along its own side line.
    static void OffsetQuad(POINT quad[4], int dx, int dy);
    // Grows the quadrilateral by h on the left and right and by v at the top
    // and bottom (h and v at most 99; negative values shrink it).
    static void ExpandQuad(POINT quad[4], int h, int v);
    // Mirrors the corner order: horizontal swaps 0 with 1 and 2 with 3, then
    // vertical swaps 0 with 3 and 1 with 2.
    static void FlipQuadCorners(POINT quad[4], bool horizontal, bool vertical);
    // Maps a plus object's point list (0..999 grid, blocks ended by the run
    // S, S, S of the block's start) into the quadrilateral; each block end is
    // written as F, F + (1, 1), F + (2, 2) with F = out[0]. `out` has `count`
    // points.
    static void MapPathToQuad(int count, const POINT quad[4], const POINT* points, POINT* out);
};
