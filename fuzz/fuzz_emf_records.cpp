// Enhanced metafiles written from a table of the drawing records (each
// record's fields and what each one is): one record with its coordinates at
// the extremes, or kept as they are under a map mode, window and viewport
// at the extremes, or a record cut short or naming less than it holds.
#include "fuzz/metafile_writer.h"
#include <climits>
#include <cstring>

namespace {

// What follows a record's fixed fields.
enum class Tail {
    None,
    Points32,      // a count, then the points
    Points16,
    PolyPoints32,  // polygons, points, each polygon's count, then the points
    PolyPoints16,
    PolyDraw32,    // a count, the points, then a type byte for each
    PolyDraw16,
    TextA,         // the string (8 bits a character) and its spacing
    TextW,         // the same, 16 bits a character
    Source,        // the copies' source: a packed bitmap of 32 bits
    SourceMask,    // the source, then the mask: a packed bitmap of a bit
    Region,        // region data of one rectangle
};

struct EmfDrawing {
    uint32_t type;
    // One letter for each 32-bit field after the type and size: 'n' a near
    // coordinate, 'f' a far one, 's' a size, 'S' a size of the copied
    // source (its side), 'b' and 'm' the offsets and sizes of the source's
    // and the mask's bitmaps, '-' any other value.
    const char* fields;
    uint32_t values[34];
    Tail tail;
    bool fromCurrent;   // draws from the current position: a move goes first
    uint32_t points;    // of a tail of points
};

const uint32_t kOne = 0x3F800000;     // 1.0f
const uint32_t kRight = 0x42B40000;   // 90.0f
const uint32_t kPatCopy = 0x00F00021, kSrcCopy = 0x00CC0020;
const uint32_t kMaskCopy = 0xF0CC0020;    // the source where the mask is set, the pattern elsewhere
const uint32_t kHalfBlend = 0x00800000;   // a constant alpha of 128
const uint32_t kKey = 0x00030201;         // a transparent copy's key colour

const EmfDrawing kEmfDrawings[] = {
    {42, "nnff", {0, 0, 40, 30}, Tail::None, false, 0},                             // ELLIPSE
    {43, "nnff", {0, 0, 40, 30}, Tail::None, false, 0},                             // RECTANGLE
    {29, "nnff", {5, 5, 10, 10}, Tail::None, false, 0},                             // EXCLUDECLIPRECT
    {30, "nnff", {0, 0, 40, 30}, Tail::None, false, 0},                             // INTERSECTCLIPRECT
    {44, "nnffss", {0, 0, 40, 30, 8, 6}, Tail::None, false, 0},                     // ROUNDRECT: box, corner
    {45, "nnffnnff", {0, 0, 40, 30, 40, 15, 0, 15}, Tail::None, false, 0},          // ARC: box, start, end
    {46, "nnffnnff", {0, 0, 40, 30, 40, 15, 0, 15}, Tail::None, false, 0},          // CHORD
    {47, "nnffnnff", {0, 0, 40, 30, 40, 15, 0, 15}, Tail::None, false, 0},          // PIE
    {55, "nnffnnff", {0, 0, 40, 30, 40, 15, 0, 15}, Tail::None, true, 0},           // ARCTO
    {41, "nns--", {20, 15, 10, 0, kRight}, Tail::None, false, 0},                   // ANGLEARC: centre, radius, angles
    {15, "nn-", {5, 5, 0xFF}, Tail::None, false, 0},                                // SETPIXELV
    {53, "nn--", {5, 5, 0, 1}, Tail::None, false, 0},                               // EXTFLOODFILL
    {54, "ff", {40, 30}, Tail::None, true, 0},                                      // LINETO
    {2, "nnff", {0, 0, 40, 30}, Tail::Points32, false, 4},                          // POLYBEZIER
    {3, "nnff", {0, 0, 40, 30}, Tail::Points32, false, 4},                          // POLYGON
    {4, "nnff", {0, 0, 40, 30}, Tail::Points32, false, 4},                          // POLYLINE
    {5, "nnff", {0, 0, 40, 30}, Tail::Points32, true, 3},                           // POLYBEZIERTO
    {6, "nnff", {0, 0, 40, 30}, Tail::Points32, true, 4},                           // POLYLINETO
    {7, "nnff", {0, 0, 40, 30}, Tail::PolyPoints32, false, 6},                      // POLYPOLYLINE
    {8, "nnff", {0, 0, 40, 30}, Tail::PolyPoints32, false, 6},                      // POLYPOLYGON
    {85, "nnff", {0, 0, 40, 30}, Tail::Points16, false, 4},                         // POLYBEZIER16
    {86, "nnff", {0, 0, 40, 30}, Tail::Points16, false, 4},                         // POLYGON16
    {87, "nnff", {0, 0, 40, 30}, Tail::Points16, false, 4},                         // POLYLINE16
    {88, "nnff", {0, 0, 40, 30}, Tail::Points16, true, 3},                          // POLYBEZIERTO16
    {89, "nnff", {0, 0, 40, 30}, Tail::Points16, true, 4},                          // POLYLINETO16
    {90, "nnff", {0, 0, 40, 30}, Tail::PolyPoints16, false, 6},                     // POLYPOLYLINE16
    {91, "nnff", {0, 0, 40, 30}, Tail::PolyPoints16, false, 6},                     // POLYPOLYGON16
    {56, "nnff", {0, 0, 40, 30}, Tail::PolyDraw32, false, 4},                       // POLYDRAW
    {92, "nnff", {0, 0, 40, 30}, Tail::PolyDraw16, false, 4},                       // POLYDRAW16
    // EXTTEXTOUTA and W: bounds, graphics mode, scales; the text's reference
    // point, characters, string offset, options, rectangle, spacing offset.
    {83, "nnff---nn---nnff-", {0, 0, 40, 30, 1, 0, 0, 5, 5, 2, 76, 0, 0, 0, 40, 30, 80}, Tail::TextA, false, 0},
    {84, "nnff---nn---nnff-", {0, 0, 40, 30, 1, 0, 0, 5, 5, 2, 76, 0, 0, 0, 40, 30, 80}, Tail::TextW, false, 0},
    // BITBLT and STRETCHBLT of a pattern: bounds, destination, operation,
    // source position, source transform, colour, usage, no bitmap (and the
    // source's size).
    {76, "nnffnnss-nn------------", {0, 0, 40, 30, 0, 0, 40, 30, kPatCopy, 0, 0, kOne, 0, 0, kOne}, Tail::None, false, 0},
    {77, "nnffnnss-nn------------ss", {0, 0, 40, 30, 0, 0, 40, 30, kPatCopy, 0, 0, kOne, 0, 0, kOne, 0, 0, 0, 0, 0, 0,
                                       0, 0, 8, 8},
     Tail::None, false, 0},
    // The copies from a source bitmap (of 8 x 8 or 64 x 64, its extents in
    // the rows 'S'), whose offsets and sizes ('bbbb') and those of a mask
    // ('mmmm') are where the bitmaps are placed after the fixed fields.
    // BITBLT and STRETCHBLT: bounds, destination, operation, source
    // position, source transform, colour, usage, the bitmap, the source's
    // extents.
    {76, "nnffnnSS-nn--------bbbb", {0, 0, 40, 30, 0, 0, 0, 0, kSrcCopy, 0, 0, kOne, 0, 0, kOne}, Tail::Source, false, 0},
    {77, "nnffnnss-nn--------bbbbSS", {0, 0, 40, 30, 0, 0, 40, 30, kSrcCopy, 0, 0, kOne, 0, 0, kOne}, Tail::Source,
     false, 0},
    // MASKBLT: as BITBLT, then the mask's position, usage and bitmap; with a
    // mask and without one.
    {78, "nnffnnSS-nn--------bbbbnn-mmmm", {0, 0, 40, 30, 0, 0, 0, 0, kMaskCopy, 0, 0, kOne, 0, 0, kOne},
     Tail::SourceMask, false, 0},
    {78, "nnffnnSS-nn--------bbbbnn-----", {0, 0, 40, 30, 0, 0, 0, 0, kMaskCopy, 0, 0, kOne, 0, 0, kOne}, Tail::Source,
     false, 0},
    // PLGBLT: bounds, the turned copy's corners (top left, top right, bottom
    // left), the source's position and extents, its transform, colour, usage
    // and bitmap, then the mask's; with a mask and without one.
    {79, "nnffnnfnnfnnSS--------bbbbnn-mmmm", {0, 0, 40, 30, 0, 0, 40, 0, 0, 30, 0, 0, 0, 0, kOne, 0, 0, kOne},
     Tail::SourceMask, false, 0},
    {79, "nnffnnfnnfnnSS--------bbbbnn-----", {0, 0, 40, 30, 0, 0, 40, 0, 0, 30, 0, 0, 0, 0, kOne, 0, 0, kOne},
     Tail::Source, false, 0},
    // SETDIBITSTODEVICE: bounds, destination, source position and extents,
    // the bitmap, usage, first scan and scans.
    {80, "nnffnnnnSSbbbb--S", {0, 0, 40, 30}, Tail::Source, false, 0},
    // STRETCHDIBITS: bounds, destination, source position and extents, the
    // bitmap, usage, operation, destination extents.
    {81, "nnffnnnnSSbbbb--ss", {0, 0, 40, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kSrcCopy, 40, 30}, Tail::Source, false, 0},
    // ALPHABLEND and TRANSPARENTBLT: as STRETCHBLT, with the blend or the
    // key colour in place of the operation.
    {114, "nnffnnss-nn--------bbbbSS", {0, 0, 40, 30, 0, 0, 40, 30, kHalfBlend, 0, 0, kOne, 0, 0, kOne}, Tail::Source,
     false, 0},
    {116, "nnffnnss-nn--------bbbbSS", {0, 0, 40, 30, 0, 0, 40, 30, kKey, 0, 0, kOne, 0, 0, kOne}, Tail::Source, false,
     0},
    {71, "nnff--", {0, 0, 40, 30, 48, 1}, Tail::Region, false, 0},                  // FILLRGN: bounds, bytes, brush
    {72, "nnff--ss", {0, 0, 40, 30, 48, 1, 2, 2}, Tail::Region, false, 0},          // FRAMERGN: ... and the frame's size
    {73, "nnff-", {0, 0, 40, 30, 48}, Tail::Region, false, 0},                      // INVERTRGN
    {74, "nnff-", {0, 0, 40, 30, 48}, Tail::Region, false, 0},                      // PAINTRGN
    {75, "--", {48, 5}, Tail::Region, false, 0},                                    // EXTSELECTCLIPRGN: bytes, mode
};

// An ordinary figure the point tails draw.
const int32_t kFigure[][2] = {{0, 0}, {40, 30}, {0, 30}, {40, 0}, {20, 15}, {10, 5}, {30, 25}};

void Point(MetaRecord& r, uint32_t k, bool narrow)
{
    const int32_t* p = kFigure[k % (sizeof kFigure / sizeof kFigure[0])];
    const Role role = k % 2 ? Role::Far : Role::Near;
    for (int i = 0; i < 2; ++i)
        narrow ? r.C16(p[i], role) : r.C32(p[i], role);
}

// The bitmap placed at the end of the record, its offsets and sizes (the
// info's, then the bits') written at `at` in its fields.
void PlaceBitmap(MetaRecord& r, size_t at, const Bytes& packed, uint32_t infoBytes)
{
    const uint32_t offset = static_cast<uint32_t>(8 + r.fields.size());
    r.Set32(at, offset);
    r.Set32(at + 4, infoBytes);
    r.Set32(at + 8, offset + infoBytes);
    r.Set32(at + 12, static_cast<uint32_t>(packed.size()) - infoBytes);
    r.Append(packed);
}

// The tail of the record; a copy's bitmaps of side x side, their offsets and
// sizes at `source` and `mask` in its fields.
void AddTail(MetaRecord& r, const EmfDrawing& d, uint32_t side, size_t source, size_t mask)
{
    const bool narrow = d.tail == Tail::Points16 || d.tail == Tail::PolyPoints16 || d.tail == Tail::PolyDraw16;
    switch (d.tail) {
    case Tail::None: break;
    case Tail::Points32:
    case Tail::Points16:
    case Tail::PolyDraw32:
    case Tail::PolyDraw16:
        r.U32(d.points);
        for (uint32_t k = 0; k < d.points; ++k)
            Point(r, k, narrow);
        if (d.tail == Tail::PolyDraw32 || d.tail == Tail::PolyDraw16) {
            const unsigned char types[] = {6, 2, 2, 3};   // move, line, line, line closing the figure
            for (uint32_t k = 0; k < d.points; ++k)
                r.fields.push_back(types[k % 4]);
        }
        break;
    case Tail::PolyPoints32:
    case Tail::PolyPoints16:
        r.U32(2);
        r.U32(d.points);
        r.U32(d.points / 2);
        r.U32(d.points - d.points / 2);
        for (uint32_t k = 0; k < d.points; ++k)
            Point(r, k, narrow);
        break;
    case Tail::TextA:
    case Tail::TextW:
        for (char c : {'a', 'b'}) {
            r.fields.push_back((unsigned char)c);
            if (d.tail == Tail::TextW)
                r.fields.push_back(0);
        }
        r.fields.resize(80 - 8, 0);
        r.C32(8, Role::Size);
        r.C32(8, Role::Size);
        break;
    case Tail::Source:
    case Tail::SourceMask:
        PlaceBitmap(r, source, SourceBitmap(side), 40);
        if (d.tail == Tail::SourceMask)
            PlaceBitmap(r, mask, MaskBitmap(side), 48);
        break;
    case Tail::Region:
        for (uint32_t v : {32u, 1u, 1u, 16u})   // the header: its size, rectangles, one of them, their bytes
            r.U32(v);
        for (int k = 0; k < 2; ++k) {   // the bounds, then the rectangle
            r.C32(0, Role::Near);
            r.C32(0, Role::Near);
            r.C32(40, Role::Far);
            r.C32(30, Role::Far);
        }
        break;
    }
}

// The record of the row; a copy's source of side x side.
MetaRecord Build(const EmfDrawing& d, uint32_t side)
{
    MetaRecord r(d.type);
    size_t source = 0, mask = 0;
    for (size_t k = 0; d.fields[k]; ++k) {
        const char kind = d.fields[k];
        if (kind == 'b' && d.fields[k - 1] != 'b')
            source = r.fields.size();
        if (kind == 'm' && d.fields[k - 1] != 'm')
            mask = r.fields.size();
        if (kind == 'S')
            r.Field('s', side, false);
        else
            r.Field(kind, d.values[k], false);
    }
    AddTail(r, d, side, source, mask);
    return r;
}

// Whether the row is a copy of a bitmap or a pattern.
bool IsCopy(const EmfDrawing& d)
{
    return (d.type >= 76 && d.type <= 81) || d.type == 114 || d.type == 116;
}

MetaRecord Record(uint32_t type, std::initializer_list<uint32_t> values)
{
    MetaRecord r(type);
    for (uint32_t v : values)
        r.U32(v);
    return r;
}

uint32_t FloatBits(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// A map mode (each of them, and values past them), the window and viewport
// extents at the extremes (a window of 1 x 1 on a viewport of millions of
// units among them), their origins, their scaling and a world transform.
void Mapping(std::vector<MetaRecord>& out, const std::function<size_t(size_t)>& below)
{
    static const uint32_t modes[] = {1, 2, 3, 4, 5, 6, 7, 8, 7, 8, 8, 8, 0, 9};
    static const int32_t extents[] = {1,       2,       3,         10,        1000,      100000,   1 << 15, 1 << 16,
                                      1 << 20, 1 << 21, 1 << 22,   -1,        -(1 << 21), 0,       INT32_MAX, INT32_MIN};
    static const int32_t large[] = {1 << 16, 1 << 20, 1 << 21, 1 << 22, -(1 << 21)};
    const uint32_t mode = OneOf(modes, below);
    out.push_back(Record(17, {mode}));   // SETMAPMODE
    if (mode >= 7 || below(4) == 0) {
        const Extents<int32_t> e = PickExtents(extents, large, below);
        const MetaRecord window = Record(9, {(uint32_t)e.wx, (uint32_t)e.wy});
        const MetaRecord viewport = Record(11, {(uint32_t)e.vx, (uint32_t)e.vy});
        out.push_back(e.viewportFirst ? viewport : window);
        out.push_back(e.viewportFirst ? window : viewport);
    }
    if (below(100) < 25) {   // SETWINDOWORGEX or SETVIEWPORTORGEX
        static const int32_t origins[] = {0, 1, -1, 1 << 20, -(1 << 21), 1 << 22, INT32_MAX, INT32_MIN};
        out.push_back(Record(below(2) ? 10 : 12, {(uint32_t)OneOf(origins, below), (uint32_t)OneOf(origins, below)}));
    }
    if (below(100) < 20) {   // SCALEVIEWPORTEXTEX or SCALEWINDOWEXTEX
        static const int32_t terms[] = {1, 2, 1000, 1 << 15, 1 << 20, -1, 0, INT32_MAX};
        out.push_back(Record(below(2) ? 31 : 32, {(uint32_t)OneOf(terms, below), (uint32_t)OneOf(terms, below),
                                                 (uint32_t)OneOf(terms, below), (uint32_t)OneOf(terms, below)}));
    }
    if (below(100) < 20) {   // SETWORLDTRANSFORM: scaled, turned, moved far
        static const float scales[] = {1, 1000, -1000, 0.001f, 0, 1e-6f, 2};
        static const float shears[] = {0, 0.6f, -0.6f, 1000, 0.8f};
        static const float offsets[] = {0, 1 << 20, -(float)(1 << 22), 1e9f, 100};
        out.push_back(Record(35, {FloatBits(OneOf(scales, below)), FloatBits(OneOf(shears, below)),
                                  FloatBits(OneOf(shears, below)), FloatBits(OneOf(scales, below)),
                                  FloatBits(OneOf(offsets, below)), FloatBits(OneOf(offsets, below))}));
    }
}

// Frames in 0.01 mm: 10 mm, an inch, a millimetre, a screen, one about the
// origin, a tenth of a millimetre.
const int32_t kFrames[][4] = {{0, 0, 1000, 1000},  {0, 0, 2540, 2540},     {0, 0, 100, 100},
                              {0, 0, 27000, 20000}, {-500, -500, 500, 500}, {0, 0, 10, 10}};

// The record names less than it holds, or is cut: fewer bytes than its
// fixed part, or than its counts ask for. What follows may be a long
// comment, whose type and size the short record's reader then takes in.
void CutShort(std::vector<MetaRecord>& records, const std::function<size_t(size_t)>& below)
{
    MetaRecord& r = records.back();
    const size_t fields = r.fields.size() / 4;
    const size_t cut = 4 * (1 + below(fields ? fields : 1));
    const size_t kept = r.fields.size() > cut ? r.fields.size() - cut : 0;
    if (below(2))
        r.claimed = (int64_t)(8 + kept);   // the rest read as records
    else
        r.fields.resize(kept);
    if (below(2)) {
        static const uint32_t lengths[] = {0, 4, 64, 4096, 65536};
        MetaRecord comment(70);   // GDICOMMENT
        const uint32_t n = OneOf(lengths, below);
        comment.U32(n);
        comment.fields.resize(4 + n, 0);
        records.push_back(comment);
    }
}

} // namespace

Bytes EmfRecordDamage(const std::function<size_t(size_t)>& below)
{
    // One drawing in three a copy whose extents alone take the extremes, from
    // a source of 8 x 8 or of 64 x 64.
    std::vector<const EmfDrawing*> copies;
    for (const EmfDrawing& row : kEmfDrawings)
        if (IsCopy(row))
            copies.push_back(&row);
    const bool extents = below(3) == 0;
    const EmfDrawing& d = extents ? *copies[below(copies.size())] : OneOf(kEmfDrawings, below);
    const uint32_t side = below(2) ? 8 : 64;
    // A solid brush selected, which the fills and regions take.
    std::vector<MetaRecord> records = {Record(39, {1, 0, 0x008040, 0}), Record(37, {1})};
    const bool mapped = below(100) < 40;
    if (mapped)
        Mapping(records, below);
    const size_t first = records.size();
    if (d.fromCurrent) {
        MetaRecord move(27);   // MOVETOEX
        move.C32(0, Role::Near);
        move.C32(0, Role::Near);
        records.push_back(move);
    }
    records.push_back(Build(d, side));
    DamageDrawing(records, first, mapped, below, CutShort, extents);
    return EnhancedMetafile(records, OneOf(kFrames, below), 2);
}
