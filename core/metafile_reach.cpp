#include "core/metafile_reach.h"
#include "core/byte_order.h"
#include <cstring>

namespace {

int64_t Word(const unsigned char* p, uint64_t k) { return (int16_t)Le16(p + 2 * k); }

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

const uint8_t kNone = 0xFF;

// Where a record's sizes and positions lie: pairs of words, y before x as the
// records keep their parameters, from the word given; `blitWords` names
// the records that may come without their bitmap in that many words plus
// one, which moves the rest one word on.
struct DrawnFields {
    uint32_t function;
    uint8_t sizeAt, sizePairs, positionAt, positionPairs;
    uint8_t blitWords;
};

const DrawnFields kDrawnFields[] = {
    {0x0213, kNone, 0, 0, 1, 0},   // LINETO
    {0x0214, kNone, 0, 0, 1, 0},   // MOVETO
    {0x0415, kNone, 0, 0, 2, 0},   // EXCLUDECLIPRECT
    {0x0416, kNone, 0, 0, 2, 0},   // INTERSECTCLIPRECT
    {0x0418, kNone, 0, 0, 2, 0},   // ELLIPSE
    {0x041B, kNone, 0, 0, 2, 0},   // RECTANGLE
    {0x0419, kNone, 0, 2, 1, 0},   // FLOODFILL
    {0x041F, kNone, 0, 2, 1, 0},   // SETPIXEL
    {0x0548, kNone, 0, 3, 1, 0},   // EXTFLOODFILL
    {0x061C, 0, 1, 2, 2, 0},       // ROUNDRECT: the corner, then the box
    {0x061D, 2, 1, 4, 1, 0},       // PATBLT
    {0x0817, kNone, 0, 0, 4, 0},   // ARC
    {0x081A, kNone, 0, 0, 4, 0},   // PIE
    {0x0830, kNone, 0, 0, 4, 0},   // CHORD
    {0x0220, 0, 1, kNone, 0, 0},   // OFFSETCLIPRGN
    {0x0429, 0, 1, kNone, 0, 0},   // FRAMEREGION: the frame's height and width
    {0x0A32, kNone, 0, 0, 1, 0},   // EXTTEXTOUT: the place (its box below)
    {0x0922, 4, 1, 6, 1, 8},       // BITBLT
    {0x0940, 4, 1, 6, 1, 8},       // DIBBITBLT
    {0x0B23, 6, 1, 8, 1, 10},      // STRETCHBLT
    {0x0B41, 6, 1, 8, 1, 10},      // DIBSTRETCHBLT
    {0x0D33, 5, 1, 7, 1, 0},       // SETDIBTODEV
    {0x0F43, 7, 1, 9, 1, 0},       // STRETCHDIB
};

} // namespace

bool WmfWindowReach::PositionOk(int64_t x, int64_t y) const
{
    return !window_.sized || (Abs(x - window_.ox) <= kWindowReach * Abs(window_.ex) &&
                              Abs(y - window_.oy) <= kWindowReach * Abs(window_.ey));
}

bool WmfWindowReach::SizeOk(int64_t w, int64_t h) const
{
    return !window_.sized || (Abs(w) <= kWindowReach * Abs(window_.ex) && Abs(h) <= kWindowReach * Abs(window_.ey));
}

// `count` points of x and y from p.
bool WmfWindowReach::PointsOk(const unsigned char* p, uint64_t count) const
{
    for (uint64_t i = 0; i < count; ++i)
        if (!PositionOk(Word(p, 2 * i), Word(p, 2 * i + 1)))
            return false;
    return true;
}

bool WmfWindowReach::RecordDraws(uint32_t function, const unsigned char* p, uint64_t words) const
{
    switch (function) {
    case 0x0324:   // POLYGON
    case 0x0325:   // POLYLINE
        return PointsOk(p + 2, Le16(p));
    case 0x0538: {   // POLYPOLYGON
        uint64_t polys = Le16(p), points = 0;
        for (uint64_t i = 0; i < polys; ++i)
            points += Le16(p + 2 + 2 * i);
        return PointsOk(p + 2 + 2 * polys, points);
    }
    case 0x0521: {   // TEXTOUT: the place after the string
        uint64_t at = 1 + ((uint64_t)Le16(p) + 1) / 2;
        return PositionOk(Word(p, at + 1), Word(p, at));
    }
    case 0x02FA:   // CREATEPENINDIRECT: the width
        return SizeOk(Word(p, 1), 0);
    case 0x02FB:   // CREATEFONTINDIRECT: the height and width
        return SizeOk(Word(p, 1), Word(p, 0));
    case 0x0A32:   // EXTTEXTOUT: the box, left, top, right and bottom
        if ((Le16(p + 6) & 0x0006) && !PointsOk(p + 8, 2))
            return false;
        break;
    }
    for (const DrawnFields& f : kDrawnFields) {
        if (f.function != function)
            continue;
        uint64_t shift = f.blitWords && words == f.blitWords + 1u ? 1 : 0;
        for (uint64_t i = 0; f.sizeAt != kNone && i < f.sizePairs; ++i)
            if (!SizeOk(Word(p, f.sizeAt + shift + 2 * i + 1), Word(p, f.sizeAt + shift + 2 * i)))
                return false;
        for (uint64_t i = 0; i < f.positionPairs; ++i)
            if (!PositionOk(Word(p, f.positionAt + shift + 2 * i + 1), Word(p, f.positionAt + shift + 2 * i)))
                return false;
    }
    return true;
}

bool WmfWindowReach::Record(uint32_t function, const unsigned char* p, uint64_t words)
{
    switch (function) {
    case 0x020B:   // SETWINDOWORG
        window_.oy = Word(p, 0);
        window_.ox = Word(p, 1);
        return true;
    case 0x020F:   // OFFSETWINDOWORG
        window_.oy += Word(p, 0);
        window_.ox += Word(p, 1);
        return true;
    case 0x020C:   // SETWINDOWEXT
        window_.ey = Word(p, 0);
        window_.ex = Word(p, 1);
        window_.sized = true;
        return window_.ex != 0 && window_.ey != 0;
    case 0x0410: {   // SCALEWINDOWEXT: y denominator, y numerator, x denominator, x numerator
        int64_t yd = Word(p, 0), yn = Word(p, 1), xd = Word(p, 2), xn = Word(p, 3);
        if (!window_.sized) {   // an extent not known: shrunk to a 16th of it at most
            double x = (double)Abs(xn) / (double)Abs(xd), y = (double)Abs(yn) / (double)Abs(yd);
            window_.shrunk *= x < y ? x : y;
            return window_.shrunk * kWindowReach >= 1;
        }
        // Extents past 2^31 reach past every 16-bit value already.
        const int64_t kWide = (int64_t)1 << 31;
        window_.ey = window_.ey * yn / yd;
        window_.ex = window_.ex * xn / xd;
        window_.ey = window_.ey > kWide ? kWide : window_.ey < -kWide ? -kWide : window_.ey;
        window_.ex = window_.ex > kWide ? kWide : window_.ex < -kWide ? -kWide : window_.ex;
        return window_.ex != 0 && window_.ey != 0;
    }
    case 0x001E:   // SAVEDC
        saved_.push_back(window_);
        return true;
    case 0x0127: {   // RESTOREDC: levels back when negative, a saved level when positive
        int64_t n = Word(p, 0);
        int64_t level = n < 0 ? (int64_t)saved_.size() + n : n - 1;
        if (n == 0 || level < 0 || level >= (int64_t)saved_.size())
            return true;   // no such level: the system restores nothing
        window_ = saved_[(size_t)level];
        saved_.resize((size_t)level);
        return true;
    }
    default:
        return RecordDraws(function, p, words);
    }
}

// ---- enhanced metafiles --------------------------------------------------------

namespace {

int64_t Signed32(const unsigned char* p) { return (int32_t)Le32(p); }

double Float32(const unsigned char* p)
{
    float f;
    uint32_t v = Le32(p);
    std::memcpy(&f, &v, 4);
    return f;
}

double Min(double a, double b) { return a < b ? a : b; }
double Max(double a, double b) { return a > b ? a : b; }

// Transforms whose terms grow past this (records multiplying one into the
// other) map every coordinate past what the system can draw.
const double kMaxTransformTerm = 1e9;

} // namespace

EmfWorldReach::EmfWorldReach(const unsigned char* h)
{
    // The frame (0.01 mm) in the reference device's pixels, joined with the
    // bounds the recorder noted in those pixels.
    pixelsPerMmX_ = (double)Signed32(h + 72) / (double)Signed32(h + 80);
    pixelsPerMmY_ = (double)Signed32(h + 76) / (double)Signed32(h + 84);
    const double perX = pixelsPerMmX_ / 100, perY = pixelsPerMmY_ / 100;
    const double fl = (double)Signed32(h + 24) * perX, ft = (double)Signed32(h + 28) * perY;
    const double fr = (double)Signed32(h + 32) * perX, fb = (double)Signed32(h + 36) * perY;
    frameLeft_ = Min(Min(fl, fr), (double)Signed32(h + 8));
    frameTop_ = Min(Min(ft, fb), (double)Signed32(h + 12));
    frameRight_ = Max(Max(fl, fr), (double)Signed32(h + 16));
    frameBottom_ = Max(Max(ft, fb), (double)Signed32(h + 20));
}

bool EmfWorldReach::Turned() const
{
    const double e = 1e-6;
    const State& s = state_;
    return s.m12 < -e || s.m12 > e || s.m21 < -e || s.m21 > e || s.m11 < 1 - e || s.m11 > 1 + e || s.m22 < 1 - e ||
           s.m22 > 1 + e;
}

// How the page's mapping scales a page unit into reference pixels, along x
// and y: the window onto the viewport, a fixed unit of length, or nothing.
void EmfWorldReach::Scale(double& sx, double& sy) const
{
    const State& s = state_;
    static const double kUnitMm[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};   // LOMETRIC to TWIPS
    if (s.mapMode == 7 || s.mapMode == 8) {   // ISOTROPIC, ANISOTROPIC
        sx = s.vex / s.wex;
        sy = s.vey / s.wey;
    } else if (s.mapMode >= 2 && s.mapMode <= 6) {
        sx = kUnitMm[s.mapMode - 2] * pixelsPerMmX_;
        sy = -kUnitMm[s.mapMode - 2] * pixelsPerMmY_;
    } else {
        sx = sy = 1;
    }
}

bool EmfWorldReach::PositionOk(double x, double y) const
{
    if (!Turned())
        return true;
    const State& s = state_;
    double sx, sy;
    Scale(sx, sy);
    const double px = x * s.m11 + y * s.m21 + s.dx, py = x * s.m12 + y * s.m22 + s.dy;
    const double dx = (px - s.wox) * sx + s.vox, dy = (py - s.woy) * sy + s.voy;
    const double reach = kFrameReach * Max(1, Max(frameRight_ - frameLeft_, frameBottom_ - frameTop_));
    return dx >= frameLeft_ - reach && dx <= frameRight_ + reach && dy >= frameTop_ - reach && dy <= frameBottom_ + reach;
}

// A box turns to the shape of its four corners.
bool EmfWorldReach::BoxOk(double left, double top, double right, double bottom) const
{
    return PositionOk(left, top) && PositionOk(right, top) && PositionOk(left, bottom) && PositionOk(right, bottom);
}

bool EmfWorldReach::SizeOk(double w, double h) const
{
    return !Turned() || ExtentOk(w, h);
}

bool EmfWorldReach::ExtentOk(double w, double h) const
{
    const State& s = state_;
    double sx, sy;
    Scale(sx, sy);
    w = w < 0 ? -w : w;
    h = h < 0 ? -h : h;
    const double pw = w * (s.m11 < 0 ? -s.m11 : s.m11) + h * (s.m21 < 0 ? -s.m21 : s.m21);
    const double ph = w * (s.m12 < 0 ? -s.m12 : s.m12) + h * (s.m22 < 0 ? -s.m22 : s.m22);
    const double reach = kFrameReach * Max(1, Max(frameRight_ - frameLeft_, frameBottom_ - frameTop_));
    return pw * (sx < 0 ? -sx : sx) <= reach && ph * (sy < 0 ? -sy : sy) <= reach;
}

// `count` points from p, of 32-bit coordinates when wide, else of 16-bit ones.
bool EmfWorldReach::PointsOk(const unsigned char* p, uint64_t count, bool wide) const
{
    for (uint64_t i = 0; i < count; ++i) {
        double x = wide ? (double)Signed32(p + 8 * i) : (double)(int16_t)Le16(p + 4 * i);
        double y = wide ? (double)Signed32(p + 8 * i + 4) : (double)(int16_t)Le16(p + 4 * i + 2);
        if (!PositionOk(x, y))
            return false;
    }
    return true;
}

// A text block: its reference point and its box.
bool EmfWorldReach::TextOk(const unsigned char* t) const
{
    return PositionOk((double)Signed32(t), (double)Signed32(t + 4)) &&
           BoxOk((double)Signed32(t + 20), (double)Signed32(t + 24), (double)Signed32(t + 28), (double)Signed32(t + 32));
}

bool EmfWorldReach::RecordDraws(uint32_t type, const unsigned char* r) const
{
    auto box = [&](uint32_t at) {
        return BoxOk((double)Signed32(r + at), (double)Signed32(r + at + 4), (double)Signed32(r + at + 8),
                     (double)Signed32(r + at + 12));
    };
    // A place at `at` and an extent at `sizeAt`.
    auto placed = [&](uint32_t at, uint32_t sizeAt) {
        double x = (double)Signed32(r + at), y = (double)Signed32(r + at + 4);
        return BoxOk(x, y, x + (double)Signed32(r + sizeAt), y + (double)Signed32(r + sizeAt + 4));
    };
    switch (type) {
    case 2: case 3: case 4: case 5: case 6:   // the polylines and curves
    case 56:                                  // POLYDRAW
        return PointsOk(r + 28, Le32(r + 24), true);
    case 85: case 86: case 87: case 88: case 89: case 92:   // the same of 16-bit points
        return PointsOk(r + 28, Le32(r + 24), false);
    case 7: case 8:     // POLYPOLYLINE, POLYPOLYGON
    case 90: case 91:   // of 16-bit points
        return PointsOk(r + 32 + 4 * (uint64_t)Le32(r + 24), Le32(r + 28), type < 90);
    case 15:   // SETPIXELV
    case 27:   // MOVETOEX
    case 53:   // EXTFLOODFILL
    case 54:   // LINETO
        return PositionOk((double)Signed32(r + 8), (double)Signed32(r + 12));
    case 26:   // OFFSETCLIPRGN
        return SizeOk((double)Signed32(r + 8), (double)Signed32(r + 12));
    case 72:   // FRAMERGN: the frame's width and height
        return SizeOk((double)Signed32(r + 32), (double)Signed32(r + 36));
    case 41: {   // ANGLEARC: the centre and the radius, turned or not (the system's arc code writes out of its
                 // bounds on a radius of 2^20 pixels drawn)
        double radius = (double)Le32(r + 16);
        return PositionOk((double)Signed32(r + 8), (double)Signed32(r + 12)) && ExtentOk(2 * radius, 2 * radius);
    }
    case 44:   // ROUNDRECT: the box and the corner
        return box(8) && SizeOk((double)Signed32(r + 24), (double)Signed32(r + 28));
    case 29: case 30:                     // the clip boxes
    case 42: case 43:                     // ELLIPSE, RECTANGLE
    case 45: case 46: case 47: case 55:   // ARC, CHORD, PIE, ARCTO: the box (the radials only aim)
        return box(8);
    case 76: case 77: case 78: case 114: case 116:   // the copies: the place and the extent drawn
        return placed(24, 32);
    case 79:   // PLGBLT: the three corners
        return PointsOk(r + 24, 3, true);
    case 80:   // SETDIBITSTODEVICE: drawn as large as taken
        return placed(24, 40);
    case 81:   // STRETCHDIBITS
        return placed(24, 72);
    case 83: case 84:   // EXTTEXTOUT
        return TextOk(r + 36);
    case 96: case 97: {   // POLYTEXTOUT
        for (uint64_t i = 0, n = Le32(r + 36); i < n; ++i)
            if (!TextOk(r + 40 + 40 * i))
                return false;
        return true;
    }
    case 118:   // GRADIENTFILL: the vertexes
        for (uint64_t i = 0, n = Le32(r + 24); i < n; ++i)
            if (!PositionOk((double)Signed32(r + 36 + 16 * i), (double)Signed32(r + 40 + 16 * i)))
                return false;
        return true;
    default:
        return true;
    }
}

// SETWORLDTRANSFORM (mode 4) or MODIFYWORLDTRANSFORM: reset (1), the
// record's transform applied before the one in force (2) or after it (3),
// or set (4); playback changes nothing on other modes.
bool EmfWorldReach::Transform(const unsigned char* r, uint32_t mode)
{
    State& s = state_;
    const double a11 = Float32(r + 8), a12 = Float32(r + 12), a21 = Float32(r + 16), a22 = Float32(r + 20);
    const double adx = Float32(r + 24), ady = Float32(r + 28);
    State n = s;
    switch (mode) {
    case 1:
        n.m11 = n.m22 = 1;
        n.m12 = n.m21 = n.dx = n.dy = 0;
        break;
    case 2:   // n = a, then s
        n.m11 = a11 * s.m11 + a12 * s.m21;
        n.m12 = a11 * s.m12 + a12 * s.m22;
        n.m21 = a21 * s.m11 + a22 * s.m21;
        n.m22 = a21 * s.m12 + a22 * s.m22;
        n.dx = adx * s.m11 + ady * s.m21 + s.dx;
        n.dy = adx * s.m12 + ady * s.m22 + s.dy;
        break;
    case 3:   // n = s, then a
        n.m11 = s.m11 * a11 + s.m12 * a21;
        n.m12 = s.m11 * a12 + s.m12 * a22;
        n.m21 = s.m21 * a11 + s.m22 * a21;
        n.m22 = s.m21 * a12 + s.m22 * a22;
        n.dx = s.dx * a11 + s.dy * a21 + adx;
        n.dy = s.dx * a12 + s.dy * a22 + ady;
        break;
    case 4:
        n.m11 = a11;
        n.m12 = a12;
        n.m21 = a21;
        n.m22 = a22;
        n.dx = adx;
        n.dy = ady;
        break;
    default:
        return true;
    }
    for (double v : {n.m11, n.m12, n.m21, n.m22, n.dx, n.dy})
        if (!(v >= -kMaxTransformTerm && v <= kMaxTransformTerm))   // NaN fails too
            return false;
    s = n;
    return true;
}

bool EmfWorldReach::Record(uint32_t type, const unsigned char* r)
{
    switch (type) {
    // The extents and origins (the system keeps an extent of 0 as it was),
    // the map mode and the extents' scales (their denominators checked).
    case 9:    // SETWINDOWEXTEX
    case 11: {   // SETVIEWPORTEXTEX
        const double x = (double)Signed32(r + 8), y = (double)Signed32(r + 12);
        if (x != 0 && y != 0) {
            (type == 9 ? state_.wex : state_.vex) = x;
            (type == 9 ? state_.wey : state_.vey) = y;
        }
        return true;
    }
    case 10:   // SETWINDOWORGEX
    case 12:   // SETVIEWPORTORGEX
        (type == 10 ? state_.wox : state_.vox) = (double)Signed32(r + 8);
        (type == 10 ? state_.woy : state_.voy) = (double)Signed32(r + 12);
        return true;
    case 17:   // SETMAPMODE
        if (Le32(r + 8) >= 1 && Le32(r + 8) <= 8)
            state_.mapMode = Le32(r + 8);
        return true;
    case 31:   // SCALEVIEWPORTEXTEX: x numerator and denominator, then y's
    case 32: {   // SCALEWINDOWEXTEX
        const double x = (double)Signed32(r + 8) / (double)Signed32(r + 12);
        const double y = (double)Signed32(r + 16) / (double)Signed32(r + 20);
        if (x != 0 && y != 0) {
            (type == 32 ? state_.wex : state_.vex) *= x;
            (type == 32 ? state_.wey : state_.vey) *= y;
        }
        return true;
    }
    case 33:   // SAVEDC
        saved_.push_back(state_);
        return true;
    case 34: {   // RESTOREDC: levels back when negative, a saved level when positive
        int64_t n = Signed32(r + 8);
        int64_t level = n < 0 ? (int64_t)saved_.size() + n : n - 1;
        if (n == 0 || level < 0 || level >= (int64_t)saved_.size())
            return true;   // no such level: the system restores nothing
        state_ = saved_[(size_t)level];
        saved_.resize((size_t)level);
        return true;
    }
    case 35:   // SETWORLDTRANSFORM
        return Transform(r, 4);
    case 36:   // MODIFYWORLDTRANSFORM
        return Transform(r, Le32(r + 32));
    default:
        return RecordDraws(type, r);
    }
}
