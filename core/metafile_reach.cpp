#include "core/metafile_reach.h"
#include "core/byte_order.h"
#include <cstring>

namespace {

double Min(double a, double b) { return a < b ? a : b; }
double Max(double a, double b) { return a > b ? a : b; }
double Abs(double v) { return v < 0 ? -v : v; }

int64_t Signed32(const unsigned char* p) { return (int32_t)Le32(p); }

double Float32(const unsigned char* p)
{
    float f;
    uint32_t v = Le32(p);
    std::memcpy(&f, &v, 4);
    return f;
}

// The pixels a millimetre of a picture drawn at its own size.
const double kOwnPixelsPerMm = 96 / 25.4;

// Transforms whose terms grow past this (records multiplying one into the
// other) map every coordinate past what the system can draw.
const double kMaxTransformTerm = 1e9;

} // namespace

// ---- the frame's reach ---------------------------------------------------------

FrameReach::FrameReach(double x0, double y0, double x1, double y1, double pixelsPerMmX, double pixelsPerMmY)
    : left_(Min(x0, x1)), top_(Min(y0, y1)), right_(Max(x0, x1)), bottom_(Max(y0, y1)),
      ownX_(kOwnPixelsPerMm / pixelsPerMmX), ownY_(kOwnPixelsPerMm / pixelsPerMmY)
{
}

// Written so that a value that is no number fails.
bool FrameReach::PointOk(double x, double y, int frames) const
{
    const double rx = frames * (right_ - left_), ry = frames * (bottom_ - top_);
    return x >= left_ - rx && x <= right_ + rx && y >= top_ - ry && y <= bottom_ + ry;
}

bool FrameReach::ExtentOk(double w, double h, int frames) const
{
    return Abs(w) <= (2 * frames + 1) * (right_ - left_) && Abs(h) <= (2 * frames + 1) * (bottom_ - top_);
}

bool FrameReach::FontOk(double w, double h) const
{
    return Abs(w) * ownX_ <= kMaxFontPixels && Abs(h) * ownY_ <= kMaxFontPixels;
}

// ---- enhanced metafiles --------------------------------------------------------

namespace {

// The frame (0.01 mm) in the reference device's pixels.
double FramePixels(const unsigned char* h, uint32_t at, double pixelsPerMm)
{
    return (double)Signed32(h + at) * pixelsPerMm / 100;
}

double PixelsPerMm(const unsigned char* h, uint32_t axis)
{
    return (double)Signed32(h + 72 + axis) / (double)Signed32(h + 80 + axis);
}

} // namespace

EmfWorldReach::EmfWorldReach(const unsigned char* h)
    : frame_(FramePixels(h, 24, PixelsPerMm(h, 0)), FramePixels(h, 28, PixelsPerMm(h, 4)),
             FramePixels(h, 32, PixelsPerMm(h, 0)), FramePixels(h, 36, PixelsPerMm(h, 4)), PixelsPerMm(h, 0),
             PixelsPerMm(h, 4)),
      state_(PageMapping((double)Signed32(h + 72), (double)Signed32(h + 76), (double)Signed32(h + 80),
                         (double)Signed32(h + 84)))
{
}

bool EmfWorldReach::PositionOk(double x, double y, int frames) const
{
    const State& s = state_;
    double dx, dy;
    s.page.Map(x * s.m11 + y * s.m21 + s.dx, x * s.m12 + y * s.m22 + s.dy, dx, dy);
    return frame_.PointOk(dx, dy, frames);
}

// A box turns to the shape of its four corners.
bool EmfWorldReach::BoxOk(double left, double top, double right, double bottom, int frames) const
{
    return PositionOk(left, top, frames) && PositionOk(right, top, frames) && PositionOk(left, bottom, frames) &&
           PositionOk(right, bottom, frames);
}

void EmfWorldReach::Extent(double w, double h, double& pw, double& ph) const
{
    const State& s = state_;
    double sx, sy;
    s.page.Scale(sx, sy);
    w = Abs(w);
    h = Abs(h);
    pw = (w * Abs(s.m11) + h * Abs(s.m21)) * Abs(sx);
    ph = (w * Abs(s.m12) + h * Abs(s.m22)) * Abs(sy);
}

bool EmfWorldReach::ExtentOk(double w, double h, int frames) const
{
    double pw, ph;
    Extent(w, h, pw, ph);
    return frame_.ExtentOk(pw, ph, frames);
}

bool EmfWorldReach::FontOk() const
{
    double pw, ph;
    Extent(state_.fontWidth, state_.fontHeight, pw, ph);
    return frame_.FontOk(pw, ph);
}

// SELECTOBJECT: a pen or font of the table, or one of the system's (a stock
// pen draws a pixel wide at any scale, a stock font at the system font's
// height).
void EmfWorldReach::Select(uint32_t index)
{
    State& s = state_;
    if (index & 0x80000000u) {
        const uint32_t stock = index & 0x7FFFFFFFu;
        if (stock == 6 || stock == 7 || stock == 8 || stock == 19) {   // WHITE_PEN, BLACK_PEN, NULL_PEN, DC_PEN
            s.pen = 0;
        } else if (stock >= 10 && stock <= 17 && stock != 15) {       // the fonts
            s.fontWidth = 0;
            s.fontHeight = kStockFontHeight;
        }
        return;
    }
    const auto it = made_.find(index);
    if (it == made_.end())
        return;
    if (it->second.font) {
        s.fontWidth = it->second.width;
        s.fontHeight = it->second.height;
    } else {
        s.pen = it->second.width;
    }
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

// The region whose byte count is at `bytesAt` and whose data is at
// `dataAt`: its header and rectangles, already walked.
bool EmfWorldReach::RegionOk(const unsigned char* r, uint32_t bytesAt, uint32_t dataAt) const
{
    if (Le32(r + bytesAt) == 0)
        return true;
    const unsigned char* d = r + dataAt;
    for (uint64_t i = 0, n = Le32(d + 8); i < n; ++i) {
        const unsigned char* q = d + 32 + 16 * i;
        if (!BoxOk((double)Signed32(q), (double)Signed32(q + 4), (double)Signed32(q + 8), (double)Signed32(q + 12)))
            return false;
    }
    return true;
}

// A text block at `at`: its reference point, its box, where each character
// moves the next one (and down too with ETO_PDY), and the font it draws in.
bool EmfWorldReach::TextOk(const unsigned char* r, uint32_t at) const
{
    const unsigned char* t = r + at;
    double x = (double)Signed32(t), y = (double)Signed32(t + 4);
    if (!PositionOk(x, y) || !FontOk() ||
        !BoxOk((double)Signed32(t + 20), (double)Signed32(t + 24), (double)Signed32(t + 28), (double)Signed32(t + 32)))
        return false;
    const uint64_t chars = Le32(t + 8);
    const bool pairs = (Le32(t + 16) & 0x2000) != 0;
    const unsigned char* dx = r + Le32(t + 36);
    for (uint64_t i = 0; i < chars; ++i) {
        x += (double)Signed32(dx + (pairs ? 8 : 4) * i);
        if (pairs)
            y += (double)Signed32(dx + 8 * i + 4);
        if (!PositionOk(x, y))
            return false;
    }
    return true;
}

bool EmfWorldReach::RecordDraws(uint32_t type, const unsigned char* r) const
{
    auto box = [&](uint32_t at, int frames) {
        return BoxOk((double)Signed32(r + at), (double)Signed32(r + at + 4), (double)Signed32(r + at + 8),
                     (double)Signed32(r + at + 12), frames);
    };
    const int curve = FrameReach::kCurveFrames, straight = FrameReach::kFrames;
    auto point = [&](uint32_t at) { return PositionOk((double)Signed32(r + at), (double)Signed32(r + at + 4)); };
    // A place at `at` and an extent at `sizeAt`.
    auto placed = [&](uint32_t at, uint32_t sizeAt) {
        double x = (double)Signed32(r + at), y = (double)Signed32(r + at + 4);
        return BoxOk(x, y, x + (double)Signed32(r + sizeAt), y + (double)Signed32(r + sizeAt + 4));
    };
    switch (type) {
    case 2: case 3: case 4: case 5: case 6:   // the polylines and curves
    case 56:                                  // POLYDRAW
        return PointsOk(r + 28, Le32(r + 24), true) && PenOk();
    case 85: case 86: case 87: case 88: case 89: case 92:   // the same of 16-bit points
        return PointsOk(r + 28, Le32(r + 24), false) && PenOk();
    case 7: case 8:     // POLYPOLYLINE, POLYPOLYGON
    case 90: case 91:   // of 16-bit points
        return PointsOk(r + 32 + 4 * (uint64_t)Le32(r + 24), Le32(r + 28), type < 90) && PenOk();
    case 15:   // SETPIXELV
    case 27:   // MOVETOEX
    case 53:   // EXTFLOODFILL
        return point(8);
    case 54:   // LINETO
        return point(8) && PenOk();
    case 26:   // OFFSETCLIPRGN
        return ExtentOk((double)Signed32(r + 8), (double)Signed32(r + 12));
    case 71:   // FILLRGN
        return RegionOk(r, 24, 32);
    case 72:   // FRAMERGN: the region and the frame's width and height
        return RegionOk(r, 24, 40) && ExtentOk((double)Signed32(r + 32), (double)Signed32(r + 36));
    case 73: case 74:   // INVERTRGN, PAINTRGN
        return RegionOk(r, 24, 28);
    case 41: {   // ANGLEARC: the circle round the centre
        const double x = (double)Signed32(r + 8), y = (double)Signed32(r + 12), radius = (double)Le32(r + 16);
        return BoxOk(x - radius, y - radius, x + radius, y + radius, curve) && PenOk();
    }
    case 44:   // ROUNDRECT: the box and the corner
        return box(8, curve) && ExtentOk((double)Signed32(r + 24), (double)Signed32(r + 28)) && PenOk();
    case 29: case 30:   // the clip boxes
        return box(8, straight);
    case 42:   // ELLIPSE
        return box(8, curve) && PenOk();
    case 43:   // RECTANGLE
        return box(8, straight) && PenOk();
    case 45: case 46: case 47: case 55:   // ARC, CHORD, PIE, ARCTO: the box and the radials
        return box(8, curve) && point(24) && point(32) && PenOk();
    case 63: case 64: case 66:   // STROKEANDFILLPATH, STROKEPATH, WIDENPATH: the pen
        return PenOk();
    case 76: case 77: case 78: case 114: case 116:   // the copies: the place and the extent drawn
        return placed(24, 32);
    case 79:   // PLGBLT: the three corners
        return PointsOk(r + 24, 3, true);
    case 80:   // SETDIBITSTODEVICE: drawn as large as taken
        return placed(24, 40);
    case 81:   // STRETCHDIBITS
        return placed(24, 72);
    case 83: case 84:   // EXTTEXTOUT
        return TextOk(r, 36);
    case 96: case 97: {   // POLYTEXTOUT
        for (uint64_t i = 0, n = Le32(r + 36); i < n; ++i)
            if (!TextOk(r, (uint32_t)(40 + 40 * i)))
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
    PageMapping& page = state_.page;
    // The pair of the extent and origin records (read only of them: other records may be shorter).
    auto x = [&] { return (double)Signed32(r + 8); };
    auto y = [&] { return (double)Signed32(r + 12); };
    switch (type) {
    case 9:    // SETWINDOWEXTEX
        page.SetWindowExt(x(), y());
        return true;
    case 10:   // SETWINDOWORGEX
        page.SetWindowOrg(x(), y());
        return true;
    case 11:   // SETVIEWPORTEXTEX
        page.SetViewportExt(x(), y());
        return true;
    case 12:   // SETVIEWPORTORGEX
        page.SetViewportOrg(x(), y());
        return true;
    case 17:   // SETMAPMODE
        page.SetMapMode(Le32(r + 8));
        return true;
    case 31:   // SCALEVIEWPORTEXTEX: x numerator and denominator, then y's (the denominators checked)
    case 32: {   // SCALEWINDOWEXTEX
        const double sx = (double)Signed32(r + 8) / (double)Signed32(r + 12);
        const double sy = (double)Signed32(r + 16) / (double)Signed32(r + 20);
        if (type == 31)
            page.ScaleViewportExt(sx, sy);
        else
            page.ScaleWindowExt(sx, sy);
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
        saved_.erase(saved_.begin() + (ptrdiff_t)level, saved_.end());
        return true;
    }
    case 35:   // SETWORLDTRANSFORM
        return Transform(r, 4);
    case 36:   // MODIFYWORLDTRANSFORM
        return Transform(r, Le32(r + 32));
    // The pens and fonts made and selected: a drawing is held to the pen and
    // font it draws with, through the transform and mapping in force.
    case 38:   // CREATEPEN: the width's x
        made_[Le32(r + 8)] = Made{false, Abs((double)Signed32(r + 16)), 0};
        return true;
    case 95:   // EXTCREATEPEN
        made_[Le32(r + 8)] = Made{false, Abs((double)Signed32(r + 32)), 0};
        return true;
    case 82:   // EXTCREATEFONTINDIRECTW: the height, then the width
        made_[Le32(r + 8)] = Made{true, Abs((double)Signed32(r + 16)), Abs((double)Signed32(r + 12))};
        return true;
    case 39: case 49: case 93: case 94: case 99: case 122:   // the other objects made: brushes, palettes, colour spaces
    case 40:                                                 // DELETEOBJECT
        made_.erase(Le32(r + 8));
        return true;
    case 37:   // SELECTOBJECT
        Select(Le32(r + 8));
        return true;
    default:
        return RecordDraws(type, r);
    }
}
