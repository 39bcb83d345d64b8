#include "core/metafile_reach.h"
#include "core/byte_order.h"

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
