// The reach of a placeable Windows metafile's drawing (core/metafile_reach.h).
#include "core/byte_order.h"
#include "core/metafile_reach.h"
#include <cmath>

namespace {

double Word(const unsigned char* p, uint64_t k) { return (int16_t)Le16(p + 2 * k); }

double Max(double a, double b) { return a > b ? a : b; }
double Abs(double v) { return v < 0 ? -v : v; }

// The conversion's reference device: the screen's 96 pixels an inch.
const double kPixelsPerInch = 96, kMmPerInch = 25.4;

const uint8_t kNone = 0xFF;

// Where a record's sizes and positions lie: pairs of words, y before x as the
// records keep their parameters, from the word given. A size that is
// `placed` reaches from the first position, which makes its far corner
// another position. The positions from pair `curveFrom` on are the box of
// a curved shape. `blitWords` names the records that may come without
// their bitmap in that many words plus one, which moves the rest one word on.
struct DrawnFields {
    uint32_t function;
    uint8_t sizeAt, positionAt, positionPairs;
    bool placed, strokes;
    uint8_t curveFrom, blitWords;
};

const DrawnFields kDrawnFields[] = {
    {0x0213, kNone, 0, 1, false, true, kNone, 0},    // LINETO
    {0x0214, kNone, 0, 1, false, false, kNone, 0},   // MOVETO
    {0x0415, kNone, 0, 2, false, false, kNone, 0},   // EXCLUDECLIPRECT
    {0x0416, kNone, 0, 2, false, false, kNone, 0},   // INTERSECTCLIPRECT
    {0x0418, kNone, 0, 2, false, true, 0, 0},        // ELLIPSE
    {0x041B, kNone, 0, 2, false, true, kNone, 0},    // RECTANGLE
    {0x0419, kNone, 2, 1, false, false, kNone, 0},   // FLOODFILL
    {0x041F, kNone, 2, 1, false, false, kNone, 0},   // SETPIXEL
    {0x0548, kNone, 3, 1, false, false, kNone, 0},   // EXTFLOODFILL
    {0x061C, 0, 2, 2, false, true, 0, 0},            // ROUNDRECT: the corner, then the box
    {0x061D, 2, 4, 1, true, false, kNone, 0},        // PATBLT
    {0x0817, kNone, 0, 4, false, true, 2, 0},        // ARC: the radials, then the box
    {0x081A, kNone, 0, 4, false, true, 2, 0},        // PIE
    {0x0830, kNone, 0, 4, false, true, 2, 0},        // CHORD
    {0x0220, 0, kNone, 0, false, false, kNone, 0},   // OFFSETCLIPRGN
    {0x0429, 0, kNone, 0, false, false, kNone, 0},   // FRAMEREGION: the frame's height and width
    {0x0A32, kNone, 0, 1, false, false, kNone, 0},   // EXTTEXTOUT: the place (its box and spacing below)
    {0x0922, 4, 6, 1, true, false, kNone, 8},        // BITBLT, as the format lays it out
    {0x0922, 3, 5, 1, true, false, kNone, 0},        // BITBLT, as playback reads it: the operation in one word
    {0x0940, 4, 6, 1, true, false, kNone, 8},        // DIBBITBLT
    {0x0B23, 6, 8, 1, true, false, kNone, 10},       // STRETCHBLT
    {0x0B41, 6, 8, 1, true, false, kNone, 10},       // DIBSTRETCHBLT
    {0x0D33, 5, 7, 1, true, false, kNone, 0},        // SETDIBTODEV
    {0x0F43, 7, 9, 1, true, false, kNone, 0},        // STRETCHDIB
};

// The placeable box's side of `units` at `inch` units an inch, as the
// conversion sizes the picture: in 0.01 mm, then in pixels of the screen.
double FrameMm100(double units, double inch)
{
    return std::round(std::fabs(units) * 2540 / inch);
}

double FramePixels(double units, double inch)
{
    return FrameMm100(units, inch) * kPixelsPerInch / 2540;
}

} // namespace

WmfWindowReach::WmfWindowReach(const unsigned char* b)
    : frame_(0, 0, FramePixels(Word(b + 6, 2) - Word(b + 6, 0), Le16(b + 14)),
             FramePixels(Word(b + 6, 3) - Word(b + 6, 1), Le16(b + 14)), kPixelsPerInch / kMmPerInch,
             kPixelsPerInch / kMmPerInch),
      page_(kPixelsPerInch, kPixelsPerInch, kMmPerInch, kMmPerInch)
{
    // The conversion draws in ANISOTROPIC with the window and viewport both
    // the frame's size in whole pixels (an extent of 0 is not taken).
    const double w = std::round(FramePixels(Word(b + 6, 2) - Word(b + 6, 0), Le16(b + 14)));
    const double h = std::round(FramePixels(Word(b + 6, 3) - Word(b + 6, 1), Le16(b + 14)));
    page_.SetMapMode(8);
    page_.SetViewportExt(w, h);
    page_.SetWindowExt(w, h);
}

bool WmfWindowReach::PositionOk(double x, double y, int frames) const
{
    double dx, dy;
    page_.Map(x, y, dx, dy);
    return frame_.PointOk(dx, dy, frames);
}

bool WmfWindowReach::ExtentOk(double w, double h, int frames) const
{
    double sx, sy;
    page_.Scale(sx, sy);
    return frame_.ExtentOk(w * sx, h * sy, frames);
}

bool WmfWindowReach::FontOk() const
{
    double sx, sy;
    page_.Scale(sx, sy);
    return frame_.FontOk(fontWidth_ * sx, fontHeight_ * sy);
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
        return PointsOk(p + 2, Le16(p)) && PenOk();
    case 0x0538: {   // POLYPOLYGON
        uint64_t polys = Le16(p), points = 0;
        for (uint64_t i = 0; i < polys; ++i)
            points += Le16(p + 2 + 2 * i);
        return PointsOk(p + 2 + 2 * polys, points) && PenOk();
    }
    case 0x0521: {   // TEXTOUT: the place after the string
        uint64_t at = 1 + ((uint64_t)Le16(p) + 1) / 2;
        return PositionOk(Word(p, at + 1), Word(p, at)) && FontOk();
    }
    case 0x0A32: {   // EXTTEXTOUT: the box, left, top, right and bottom, and each character's advance
        const uint64_t count = Le16(p + 4), boxed = (Le16(p + 6) & 0x0006) ? 4 : 0;
        if ((boxed && !PointsOk(p + 8, 2)) || !FontOk())
            return false;
        const uint64_t spacing = 4 + boxed + (count + 1) / 2;
        double x = Word(p, 1), y = Word(p, 0);
        for (uint64_t i = 0; spacing + count <= words && i < count; ++i) {
            x += Word(p, spacing + i);
            if (!PositionOk(x, y))
                return false;
        }
        break;
    }
    }
    for (const DrawnFields& f : kDrawnFields) {
        if (f.function != function)
            continue;
        const uint64_t shift = f.blitWords && words == f.blitWords + 1u ? 1 : 0;
        const double w = f.sizeAt == kNone ? 0 : Word(p, f.sizeAt + shift + 1);
        const double h = f.sizeAt == kNone ? 0 : Word(p, f.sizeAt + shift);
        if (f.sizeAt != kNone && !ExtentOk(w, h))
            return false;
        for (uint64_t i = 0; i < f.positionPairs; ++i) {
            const double x = Word(p, f.positionAt + shift + 2 * i + 1), y = Word(p, f.positionAt + shift + 2 * i);
            const int frames = i >= f.curveFrom ? FrameReach::kCurveFrames : FrameReach::kFrames;
            if (!PositionOk(x, y, frames) || (f.placed && !PositionOk(x + w, y + h)))
                return false;
        }
        if (f.strokes && !PenOk())
            return false;
    }
    return true;
}

bool WmfWindowReach::Record(uint32_t function, const unsigned char* p, uint64_t words)
{
    // The words of the mapping records: y, then x.
    auto x = [&] { return Word(p, 1); };
    auto y = [&] { return Word(p, 0); };
    switch (function) {
    case 0x0103:   // SETMAPMODE
        page_.SetMapMode(Le16(p));
        return true;
    case 0x020B:   // SETWINDOWORG
        page_.SetWindowOrg(x(), y());
        return true;
    case 0x020D:   // SETVIEWPORTORG
        page_.SetViewportOrg(x(), y());
        return true;
    case 0x020F:   // OFFSETWINDOWORG
        page_.OffsetWindowOrg(x(), y());
        return true;
    case 0x0211:   // OFFSETVIEWPORTORG
        page_.OffsetViewportOrg(x(), y());
        return true;
    case 0x020C:   // SETWINDOWEXT: one of no width or height is refused
        page_.SetWindowExt(x(), y());
        return x() != 0 && y() != 0;
    case 0x020E:   // SETVIEWPORTEXT
        page_.SetViewportExt(x(), y());
        return true;
    case 0x0410:   // SCALEWINDOWEXT: y denominator, y numerator, x denominator, x numerator (the
    case 0x0412: {   // SCALEVIEWPORTEXT   denominators checked); an extent scaled to nothing is refused
        const double sx = Word(p, 3) / Word(p, 2), sy = Word(p, 1) / Word(p, 0);
        if (function == 0x0410)
            page_.ScaleWindowExt(sx, sy);
        else
            page_.ScaleViewportExt(sx, sy);
        return sx != 0 && sy != 0;
    }
    case 0x001E:   // SAVEDC
        saved_.push_back(page_);
        return true;
    case 0x0127: {   // RESTOREDC: levels back when negative, a saved level when positive
        const int64_t n = (int16_t)Le16(p);
        const int64_t level = n < 0 ? (int64_t)saved_.size() + n : n - 1;
        if (n == 0 || level < 0 || level >= (int64_t)saved_.size())
            return true;   // no such level: the system restores nothing
        page_ = saved_[(size_t)level];
        saved_.erase(saved_.begin() + (ptrdiff_t)level, saved_.end());
        return true;
    }
    // The pens and fonts made: each drawing is held to the widest and
    // largest, through the mapping it draws with.
    case 0x02FA:   // CREATEPENINDIRECT: the style, then the width
        pen_ = madePen_ ? Max(pen_, Abs(Word(p, 1))) : Abs(Word(p, 1));
        madePen_ = true;
        return true;
    case 0x02FB:   // CREATEFONTINDIRECT: the height, then the width
        fontHeight_ = madeFont_ ? Max(fontHeight_, Abs(Word(p, 0))) : Abs(Word(p, 0));
        fontWidth_ = madeFont_ ? Max(fontWidth_, Abs(Word(p, 1))) : Abs(Word(p, 1));
        madeFont_ = true;
        return true;
    default:
        return RecordDraws(function, p, words);
    }
}
