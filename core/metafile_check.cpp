#include "core/metafile_check.h"
#include "core/byte_order.h"
#include "core/byte_range.h"
#include "core/metafile_reach.h"
#include "core/picture_check.h"
#include <cstdint>
#include <cstring>

namespace {

// ---- device-independent bitmaps inside records -------------------------------

// The sizes of the bitmap headers there are: the old 12-byte one, the
// 40-byte one, and the later ones that extend it.
bool DibHeaderSizeOk(uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The colour usages of a bitmap in a record.
const uint32_t kRgbColours = 0, kPaletteColours = 1, kNoColourTable = 2;

// The fields of a bitmap's header, the old 12-byte one or a later one, as
// given (a later header's height is negative for rows from the top); a
// later header cut short reads as no fields.
struct DibFields {
    uint32_t headerSize;
    int64_t width, height;
    uint64_t planes, bits, compression, imageSize, used;
};

DibFields ReadDib(const unsigned char* bmi, uint64_t bmiBytes)
{
    DibFields d = {Le32(bmi), 0, 0, 0, 0, 0, 0, 0};
    if (d.headerSize == 12) {
        d.width = Le16(bmi + 4);
        d.height = Le16(bmi + 6);
        d.planes = Le16(bmi + 8);
        d.bits = Le16(bmi + 10);
    } else if (bmiBytes >= 40) {
        d.width = (int32_t)Le32(bmi + 4);
        d.height = (int32_t)Le32(bmi + 8);
        d.planes = Le16(bmi + 12);
        d.bits = Le16(bmi + 14);
        d.compression = Le32(bmi + 16);
        d.imageSize = Le32(bmi + 20);
        d.used = Le32(bmi + 32);
    }
    return d;
}

uint64_t Magnitude(int64_t v) { return (uint64_t)(v < 0 ? -v : v); }

// The bitmap whose info (bmiBytes at bmi) and bits (bitsBytes at bits) a record
// carries; usage 1 takes 2-byte palette indexes as the colour table. Every
// pixel row the system reads lies inside the bits. A mask (of one bit a
// pixel) may come without a colour table (usage 2), as the system records
// masks.
bool DibOk(const unsigned char* bmi, uint64_t bmiBytes, uint64_t bitsBytes, uint32_t usage, bool mask = false)
{
    // Playback reads a colour table of RGB entries or of palette indexes,
    // nothing else.
    if (bmiBytes < 12 || usage > (mask ? kNoColourTable : kPaletteColours))
        return false;
    const DibFields d = ReadDib(bmi, bmiBytes);
    const uint32_t headerSize = d.headerSize;
    if (!DibHeaderSizeOk(headerSize))
        return false;
    const uint64_t bits = d.bits, compression = d.compression, used = d.used, imageSize = d.imageSize;
    size_t entry = usage == kPaletteColours ? 2 : 4;
    if (headerSize == 12) {
        if (d.planes != 1)
            return false;
        if (usage != 1)
            entry = 3;
    } else {
        if (headerSize < 40 || headerSize > bmiBytes)
            return false;
        if (d.width <= 0 || d.height == 0 || d.height == INT32_MIN || d.planes != 1)
            return false;
        if (d.height < 0 && compression != 0 && compression != 3)
            return false;
    }
    const uint64_t width = Magnitude(d.width), height = Magnitude(d.height);
    if (width == 0 || height == 0 || width > (uint64_t)kMaxPictureSide || height > (uint64_t)kMaxPictureSide ||
        width * height > (uint64_t)kMaxPicturePixels)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (mask && bits != 1)
        return false;
    if (used > 256 || (bits <= 8 && used > (1u << bits)))
        return false;
    // The image size, when given, is what is copied of the bits.
    if (imageSize > bitsBytes)
        return false;
    uint64_t colours = usage == kNoColourTable ? 0 : used ? used : (bits <= 8 ? (1u << bits) : 0);
    // The masks of bit fields lie at bytes 40-51, after a 40-byte header or
    // inside a larger one; a header of 41-51 bytes ends inside them.
    uint64_t masks = compression == 3 && headerSize < 52 ? 52 - headerSize : 0;
    if (!RangeInside(headerSize, masks + colours * entry, bmiBytes))
        return false;
    uint64_t stride = ((width * bits + 31) / 32) * 4;
    switch (compression) {
    case 0:   // BI_RGB
        return stride * height <= bitsBytes;
    case 3:   // BI_BITFIELDS: with a mask of 0 the system makes no surface and playback copies into none
        return (bits == 16 || bits == 32) && stride * height <= bitsBytes && Le32(bmi + 40) != 0 &&
               Le32(bmi + 44) != 0 && Le32(bmi + 48) != 0;
    case 1:   // BI_RLE8
    case 2:   // BI_RLE4
        return bits == (compression == 1 ? 8u : 4u) && imageSize > 0 && imageSize <= bitsBytes;
    default:
        return false;
    }
}

// ---- enhanced metafiles --------------------------------------------------------

enum class EmfKind {
    Fixed,           // nothing past the fixed part is read
    Poly32,          // count at 24, points of 8 bytes at 28
    Poly16,          // count at 24, points of 4 bytes at 28
    PolyPoly32,      // polygons at 24, points at 28, counts at 32, then the points
    PolyPoly16,
    PolyDraw32,      // count at 24, points at 28, then one type byte per point
    PolyDraw16,
    Comment,         // data bytes at 8, data at 12
    Region,          // region bytes at `a`, region data at `b`
    Blit,            // source bitmap: usage at `a`, info offset at `b` (may be absent)
    DibBlit,         // as Blit, the bitmap required
    MaskBlit,        // as Blit, plus a mask: usage at `c`, info offset at `c` + 4
    Brush,           // usage at 12, bitmap at 16 (required)
    ExtPen,          // bitmap at 12 (may be absent), style entries counted at 48 from 52
    Text,            // one text block at 36
    PolyText,        // texts counted at 36, blocks from 40
    CreatePalette,   // entries counted at 14 (16 bits), from 16
    SetPalette,      // entries counted at 16, from 20
    Gradient,        // vertexes at 24, meshes at 28, mode at 32, vertexes from 36
    Data,            // data bytes at `a`, data from `b`
    Data2,           // two byte counts at `a` and `a` + 4, data from `b`
    Eof,
};

enum class EmfIndex { None, Create, Select, Use, Delete };

struct EmfRecordRule {
    uint32_t type;
    uint32_t fixed;   // bytes of the fixed part, the type and size included
    EmfKind kind;
    EmfIndex index;
    uint32_t indexAt;
    uint32_t a, b, c;
};

// Records not listed are refused: they are not written by drawing programs
// and their contents are not walked here.
const EmfRecordRule kEmfRules[] = {
    {2, 28, EmfKind::Poly32, EmfIndex::None, 0, 0, 0, 0},     // POLYBEZIER
    {3, 28, EmfKind::Poly32, EmfIndex::None, 0, 0, 0, 0},     // POLYGON
    {4, 28, EmfKind::Poly32, EmfIndex::None, 0, 0, 0, 0},     // POLYLINE
    {5, 28, EmfKind::Poly32, EmfIndex::None, 0, 0, 0, 0},     // POLYBEZIERTO
    {6, 28, EmfKind::Poly32, EmfIndex::None, 0, 0, 0, 0},     // POLYLINETO
    {7, 32, EmfKind::PolyPoly32, EmfIndex::None, 0, 0, 0, 0}, // POLYPOLYLINE
    {8, 32, EmfKind::PolyPoly32, EmfIndex::None, 0, 0, 0, 0}, // POLYPOLYGON
    {9, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // SETWINDOWEXTEX
    {10, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETWINDOWORGEX
    {11, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETVIEWPORTEXTEX
    {12, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETVIEWPORTORGEX
    {13, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETBRUSHORGEX
    {14, 20, EmfKind::Eof, EmfIndex::None, 0, 0, 0, 0},       // EOF
    {15, 20, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETPIXELV
    {16, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETMAPPERFLAGS
    {17, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETMAPMODE
    {18, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETBKMODE
    {19, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETPOLYFILLMODE
    {20, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETROP2
    {21, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETSTRETCHBLTMODE
    {22, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETTEXTALIGN
    {23, 32, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETCOLORADJUSTMENT
    {24, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETTEXTCOLOR
    {25, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETBKCOLOR
    {26, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // OFFSETCLIPRGN
    {27, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // MOVETOEX
    {28, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // SETMETARGN
    {29, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // EXCLUDECLIPRECT
    {30, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // INTERSECTCLIPRECT
    {31, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SCALEVIEWPORTEXTEX
    {32, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SCALEWINDOWEXTEX
    {33, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // SAVEDC
    {34, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // RESTOREDC
    {35, 32, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETWORLDTRANSFORM
    {36, 36, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // MODIFYWORLDTRANSFORM
    {37, 12, EmfKind::Fixed, EmfIndex::Select, 8, 0, 0, 0},   // SELECTOBJECT
    {38, 28, EmfKind::Fixed, EmfIndex::Create, 8, 0, 0, 0},   // CREATEPEN
    {39, 24, EmfKind::Fixed, EmfIndex::Create, 8, 0, 0, 0},   // CREATEBRUSHINDIRECT
    {40, 12, EmfKind::Fixed, EmfIndex::Delete, 8, 0, 0, 0},   // DELETEOBJECT
    {41, 28, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // ANGLEARC
    {42, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // ELLIPSE
    {43, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // RECTANGLE
    {44, 32, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // ROUNDRECT
    {45, 40, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // ARC
    {46, 40, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // CHORD
    {47, 40, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // PIE
    {48, 12, EmfKind::Fixed, EmfIndex::Select, 8, 0, 0, 0},   // SELECTPALETTE
    {49, 16, EmfKind::CreatePalette, EmfIndex::Create, 8, 0, 0, 0},
    {50, 20, EmfKind::SetPalette, EmfIndex::Use, 8, 0, 0, 0},
    {51, 16, EmfKind::Fixed, EmfIndex::Use, 8, 0, 0, 0},      // RESIZEPALETTE
    {52, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // REALIZEPALETTE
    {53, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // EXTFLOODFILL
    {54, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // LINETO
    {55, 40, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // ARCTO
    {56, 28, EmfKind::PolyDraw32, EmfIndex::None, 0, 0, 0, 0},
    {57, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETARCDIRECTION
    {58, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETMITERLIMIT
    {59, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // BEGINPATH
    {60, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // ENDPATH
    {61, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // CLOSEFIGURE
    {62, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // FILLPATH
    {63, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // STROKEANDFILLPATH
    {64, 24, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // STROKEPATH
    {65, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // FLATTENPATH
    {66, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // WIDENPATH
    {67, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SELECTCLIPPATH
    {68, 8, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},      // ABORTPATH
    {70, 12, EmfKind::Comment, EmfIndex::None, 0, 0, 0, 0},   // GDICOMMENT
    {71, 32, EmfKind::Region, EmfIndex::Use, 28, 24, 32, 0},  // FILLRGN
    {72, 40, EmfKind::Region, EmfIndex::Use, 28, 24, 40, 0},  // FRAMERGN
    {73, 28, EmfKind::Region, EmfIndex::None, 0, 24, 28, 0},  // INVERTRGN
    {74, 28, EmfKind::Region, EmfIndex::None, 0, 24, 28, 0},  // PAINTRGN
    {75, 16, EmfKind::Region, EmfIndex::None, 0, 8, 16, 0},   // EXTSELECTCLIPRGN
    {76, 100, EmfKind::Blit, EmfIndex::None, 0, 80, 84, 0},   // BITBLT
    {77, 108, EmfKind::Blit, EmfIndex::None, 0, 80, 84, 0},   // STRETCHBLT
    {78, 128, EmfKind::MaskBlit, EmfIndex::None, 0, 80, 84, 108},  // MASKBLT
    {79, 140, EmfKind::MaskBlit, EmfIndex::None, 0, 92, 96, 120},  // PLGBLT
    {80, 76, EmfKind::DibBlit, EmfIndex::None, 0, 64, 48, 0}, // SETDIBITSTODEVICE
    {81, 80, EmfKind::DibBlit, EmfIndex::None, 0, 64, 48, 0}, // STRETCHDIBITS
    {82, 104, EmfKind::Fixed, EmfIndex::Create, 8, 0, 0, 0},  // EXTCREATEFONTINDIRECTW
    {83, 76, EmfKind::Text, EmfIndex::None, 0, 1, 0, 0},      // EXTTEXTOUTA
    {84, 76, EmfKind::Text, EmfIndex::None, 0, 2, 0, 0},      // EXTTEXTOUTW
    {85, 28, EmfKind::Poly16, EmfIndex::None, 0, 0, 0, 0},    // POLYBEZIER16
    {86, 28, EmfKind::Poly16, EmfIndex::None, 0, 0, 0, 0},    // POLYGON16
    {87, 28, EmfKind::Poly16, EmfIndex::None, 0, 0, 0, 0},    // POLYLINE16
    {88, 28, EmfKind::Poly16, EmfIndex::None, 0, 0, 0, 0},    // POLYBEZIERTO16
    {89, 28, EmfKind::Poly16, EmfIndex::None, 0, 0, 0, 0},    // POLYLINETO16
    {90, 32, EmfKind::PolyPoly16, EmfIndex::None, 0, 0, 0, 0},// POLYPOLYLINE16
    {91, 32, EmfKind::PolyPoly16, EmfIndex::None, 0, 0, 0, 0},// POLYPOLYGON16
    {92, 28, EmfKind::PolyDraw16, EmfIndex::None, 0, 0, 0, 0},// POLYDRAW16
    {93, 32, EmfKind::Brush, EmfIndex::Create, 8, 0, 0, 0},   // CREATEMONOBRUSH
    {94, 32, EmfKind::Brush, EmfIndex::Create, 8, 0, 0, 0},   // CREATEDIBPATTERNBRUSHPT
    {95, 52, EmfKind::ExtPen, EmfIndex::Create, 8, 0, 0, 0},  // EXTCREATEPEN
    {96, 40, EmfKind::PolyText, EmfIndex::None, 0, 1, 0, 0},  // POLYTEXTOUTA
    {97, 40, EmfKind::PolyText, EmfIndex::None, 0, 2, 0, 0},  // POLYTEXTOUTW
    {98, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},     // SETICMMODE
    {99, 340, EmfKind::Fixed, EmfIndex::Create, 8, 0, 0, 0},  // CREATECOLORSPACE
    {100, 12, EmfKind::Fixed, EmfIndex::Use, 8, 0, 0, 0},     // SETCOLORSPACE
    {101, 12, EmfKind::Fixed, EmfIndex::Delete, 8, 0, 0, 0},  // DELETECOLORSPACE
    {104, 48, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},    // PIXELFORMAT
    {109, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},    // FORCEUFIMAPPING
    {111, 24, EmfKind::Fixed, EmfIndex::Use, 8, 0, 0, 0},     // COLORCORRECTPALETTE
    {112, 20, EmfKind::Data2, EmfIndex::None, 0, 12, 20, 0},  // SETICMPROFILEA
    {113, 20, EmfKind::Data2, EmfIndex::None, 0, 12, 20, 0},  // SETICMPROFILEW
    {114, 108, EmfKind::Blit, EmfIndex::None, 0, 80, 84, 0},  // ALPHABLEND
    {115, 12, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},    // SETLAYOUT
    {116, 108, EmfKind::Blit, EmfIndex::None, 0, 80, 84, 0},  // TRANSPARENTBLT
    {118, 36, EmfKind::Gradient, EmfIndex::None, 0, 0, 0, 0}, // GRADIENTFILL
    {120, 16, EmfKind::Fixed, EmfIndex::None, 0, 0, 0, 0},    // SETTEXTJUSTIFICATION
    {121, 24, EmfKind::Data2, EmfIndex::None, 0, 16, 24, 0},  // COLORMATCHTOTARGETW
    {122, 608, EmfKind::Data, EmfIndex::Create, 8, 604, 608, 0},  // CREATECOLORSPACEW
};

const EmfRecordRule* EmfRuleFor(uint32_t type)
{
    for (const EmfRecordRule& r : kEmfRules)
        if (r.type == type)
            return &r;
    return nullptr;
}

const uint32_t kStockBit = 0x80000000u;
const uint32_t kLastStockObject = 19;   // DC_PEN

// A reference size of two positive numbers at most `limit`.
const int32_t kMaxReferenceSide = 100000;
bool ReferenceSizeOk(const unsigned char* p, int32_t limit)
{
    int32_t cx = (int32_t)Le32(p), cy = (int32_t)Le32(p + 4);
    return cx > 0 && cy > 0 && cx <= limit && cy <= limit;
}

// Pen widths past this, in logical units, are refused: drawing them takes
// the system's wide-line code without end.
const int32_t kMaxPenWidth = 32767;
bool PenWidthOk(uint32_t width)
{
    int32_t w = (int32_t)width;
    return w >= -kMaxPenWidth && w <= kMaxPenWidth;
}

// The dash and gap lengths of a pen's own style: 16 at most, each a width.
bool PenStyleOk(const unsigned char* r, uint32_t at, uint32_t count)
{
    if (count > 16)
        return false;
    for (uint32_t k = 0; k < count; ++k)
        if (Le32(r + at + 4 * k) > (uint32_t)kMaxPenWidth)
            return false;
    return true;
}

// The positions and extents of the bitmap records: past this magnitude the
// system's stretching arithmetic overflows (and divides by zero).
const int32_t kMaxBlitCoordinate = 1 << 22;

struct BlitFields {
    uint32_t type;
    uint32_t count;
    uint16_t at[12];
};

const BlitFields kBlitFields[] = {
    {76, 6, {24, 28, 32, 36, 44, 48}},                                   // BITBLT
    {77, 8, {24, 28, 32, 36, 44, 48, 100, 104}},                         // STRETCHBLT
    {78, 8, {24, 28, 32, 36, 44, 48, 100, 104}},                         // MASKBLT
    {79, 12, {24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 112, 116}},        // PLGBLT
    {80, 8, {24, 28, 32, 36, 40, 44, 68, 72}},                           // SETDIBITSTODEVICE
    {81, 8, {24, 28, 32, 36, 40, 44, 72, 76}},                           // STRETCHDIBITS
    {114, 8, {24, 28, 32, 36, 44, 48, 100, 104}},                        // ALPHABLEND
    {116, 8, {24, 28, 32, 36, 44, 48, 100, 104}},                        // TRANSPARENTBLT
};

bool BlitFieldsOk(uint32_t type, const unsigned char* r)
{
    for (const BlitFields& f : kBlitFields) {
        if (f.type != type)
            continue;
        for (uint32_t k = 0; k < f.count; ++k) {
            int32_t v = (int32_t)Le32(r + f.at[k]);
            if (v < -kMaxBlitCoordinate || v > kMaxBlitCoordinate)
                return false;
        }
    }
    return true;
}

// Positions and sizes of drawing records, in logical units: held to what the
// system's drawing can map and widen without overflowing (a coordinate near
// 2^31 hangs path widening).
const int32_t kMaxCoordinate = 1 << 22;

bool CoordinateOk(uint32_t v)
{
    int32_t c = (int32_t)v;
    return c >= -kMaxCoordinate && c <= kMaxCoordinate;
}

// The 32-bit positions, extents and radii of the records that draw or map
// with them: `count` fields from `from`, 4 bytes apart.
struct CoordinateFields {
    uint32_t type, from, count;
};

const CoordinateFields kCoordinateFields[] = {
    {9, 8, 2},  {10, 8, 2}, {11, 8, 2}, {12, 8, 2},   // window and viewport extents and origins
    {13, 8, 2},                                       // SETBRUSHORGEX
    {15, 8, 2},                                       // SETPIXELV
    {26, 8, 2},                                       // OFFSETCLIPRGN
    {27, 8, 2},                                       // MOVETOEX
    {29, 8, 4}, {30, 8, 4},                           // EXCLUDECLIPRECT, INTERSECTCLIPRECT
    {31, 8, 4}, {32, 8, 4},                           // SCALEVIEWPORTEXTEX, SCALEWINDOWEXTEX
    {41, 8, 2},                                       // ANGLEARC: centre
    {42, 8, 4}, {43, 8, 4},                           // ELLIPSE, RECTANGLE
    {44, 8, 6},                                       // ROUNDRECT
    {45, 8, 8}, {46, 8, 8}, {47, 8, 8}, {55, 8, 8},   // ARC, CHORD, PIE, ARCTO
    {53, 8, 2},                                       // EXTFLOODFILL
    {54, 8, 2},                                       // LINETO
    {72, 32, 2},                                      // FRAMERGN: the frame's width and height
};

// Every float of [from, from + 4 * count) is a number of at most `limit`.
bool FloatsOk(const unsigned char* r, uint32_t from, uint32_t count, float limit)
{
    for (uint32_t k = 0; k < count; ++k) {
        float f;
        std::memcpy(&f, r + from + 4 * k, 4);
        if (!(f >= -limit && f <= limit))   // NaN fails too
            return false;
    }
    return true;
}

// Scales of the world transform past this make coordinates overflow.
const float kMaxTransformScale = 1000.0f;

// A transform of four scales and an offset at `at`, as the world transform
// is held.
bool TransformOk(const unsigned char* r, uint32_t at)
{
    return FloatsOk(r, at, 4, kMaxTransformScale) && FloatsOk(r, at + 16, 2, (float)kMaxCoordinate);
}

// An arc's radius in logical units: past this the system's arc code writes
// out of its bounds (2^20 at (50, 50) drawn at its size). The radius drawn is
// also held within reach of the frame (core/metafile_reach.h).
const uint32_t kMaxArcRadius = 1 << 19;

// A turned copy's bounds, in device pixels, stay within a raster picture's
// side of the origin: playback's work grows with the distance of the bounds
// from it (seconds past 2^15) and a left edge of 2^20 kills it.
bool TurnedCopyBoundsOk(const unsigned char* r)
{
    for (uint32_t k = 0; k < 4; ++k) {
        int32_t v = (int32_t)Le32(r + 8 + 4 * k);
        if (v < -kMaxPictureSide || v > kMaxPictureSide)
            return false;
    }
    return true;
}

// Fonts taller or wider than this, in logical units, take the system's font
// code minutes and gigabytes.
const int32_t kMaxFontSize = 8192;

bool FontSizeOk(int32_t height, int32_t width)
{
    return height >= -kMaxFontSize && height <= kMaxFontSize && width >= -kMaxFontSize && width <= kMaxFontSize;
}

// Palettes hold 1 to this many entries.
const uint32_t kMaxPaletteEntries = 1024;

// The values of one record the system takes as they are: coordinates, the
// world transform, scale denominators, font sizes and palette sizes.
bool EmfValuesOk(uint32_t type, const unsigned char* r)
{
    for (const CoordinateFields& f : kCoordinateFields) {
        if (f.type != type)
            continue;
        for (uint32_t k = 0; k < f.count; ++k)
            if (!CoordinateOk(Le32(r + f.from + 4 * k)))
                return false;
    }
    switch (type) {
    case 31: case 32:   // the scales' denominators divide
        return (int32_t)Le32(r + 12) != 0 && (int32_t)Le32(r + 20) != 0;
    case 35:   // SETWORLDTRANSFORM
    case 36:   // MODIFYWORLDTRANSFORM
        return TransformOk(r, 8);
    case 41:   // ANGLEARC: the radius and the angles
        return Le32(r + 16) <= kMaxArcRadius && FloatsOk(r, 20, 2, 1e6f);
    case 79:   // PLGBLT: the source's transform turns the copy with the destination's (a shear of 1e9 divides by zero)
        return TurnedCopyBoundsOk(r) && TransformOk(r, 64);
    case 34:   // RESTOREDC: playback negates the levels back, which -2^31 overflows
        return (int32_t)Le32(r + 8) != INT32_MIN;
    case 49:   // CREATEPALETTE: the system's own recorder writes palettes of no entries
        return Le16(r + 14) <= kMaxPaletteEntries;
    case 50:   // SETPALETTEENTRIES
        return (uint64_t)Le32(r + 12) + Le32(r + 16) <= kMaxPaletteEntries;
    case 51:   // RESIZEPALETTE
        return Le32(r + 12) >= 1 && Le32(r + 12) <= kMaxPaletteEntries;
    case 82:   // EXTCREATEFONTINDIRECTW
        return FontSizeOk((int32_t)Le32(r + 12), (int32_t)Le32(r + 16));
    case 83: case 84:   // EXTTEXTOUT: the scales
        return FloatsOk(r, 28, 2, kMaxTransformScale);
    case 114:   // ALPHABLEND: playback writes through a null pointer on any usage but RGB colours
        return Le32(r + 80) == kRgbColours;
    default:
        return true;
    }
}

// The points of a record: `count` pairs of 32-bit coordinates from `at`.
bool PointsOk(const unsigned char* r, uint64_t at, uint64_t count)
{
    for (uint64_t i = 0; i < 2 * count; ++i)
        if (!CoordinateOk(Le32(r + at + 4 * i)))
            return false;
    return true;
}

bool IndexOk(EmfIndex kind, uint32_t index, uint32_t handles)
{
    bool own = index >= 1 && index < handles;
    bool stock = (index & kStockBit) && (index & ~kStockBit) <= kLastStockObject;
    switch (kind) {
    case EmfIndex::None: return true;
    // Only the selecting records take the system's stock objects; the others
    // (filling and framing regions, palette and colour-space records) look
    // their index up in the metafile's own handle table, and a stock index
    // reads far past it.
    case EmfIndex::Create:
    case EmfIndex::Delete:
    case EmfIndex::Use: return own;
    case EmfIndex::Select: return own || stock;
    }
    return false;
}

// A source bitmap whose usage is at usageAt and whose info offset, info bytes,
// bits offset and bits bytes follow from infoAt. An optional one is absent
// only when all four are 0, as the system records it: playback takes an info
// offset that is set for a bitmap there and reads its header whatever the
// sizes say, so anything set is walked as a bitmap.
bool RecordDibOk(const unsigned char* r, uint32_t size, uint32_t usageAt, uint32_t infoAt, bool required,
                 bool mask = false)
{
    uint32_t offBmi = Le32(r + infoAt), cbBmi = Le32(r + infoAt + 4);
    uint32_t offBits = Le32(r + infoAt + 8), cbBits = Le32(r + infoAt + 12);
    if (offBmi == 0 && cbBmi == 0 && offBits == 0 && cbBits == 0 && !required)
        return true;
    if (!RangeInside(offBmi, cbBmi, size) || !RangeInside(offBits, cbBits, size))
        return false;
    return DibOk(r + offBmi, cbBmi, cbBits, Le32(r + usageAt), mask);
}

// Whether the record carries the bitmap whose info offset is at infoAt
// (walked by RecordDibOk when it does).
bool Carries(const unsigned char* r, uint32_t infoAt)
{
    return Le32(r + infoAt) || Le32(r + infoAt + 4) || Le32(r + infoAt + 8) || Le32(r + infoAt + 12);
}

// The pixels of the walked bitmap whose info offset is at infoAt; 0 for none.
uint64_t PixelsOf(const unsigned char* r, uint32_t infoAt)
{
    if (!Carries(r, infoAt))
        return 0;
    const DibFields d = ReadDib(r + Le32(r + infoAt), Le32(r + infoAt + 4));
    return Magnitude(d.width) * Magnitude(d.height);
}

// Playback makes bitmaps for a copy before it draws, and their pixels take
// its time and memory (0.1 to 0.25 microseconds and up to 12 bytes each),
// whatever the copy draws: the source bitmap the record carries (made a
// bitmap of the device's, a DIB section, or converted as it is stretched;
// bits set on the device are drawn only where they land), its mask (a
// bitmap, then a brush of it), and for a masked copy two bitmaps and for a
// turned one three of the copy's extent as the record gives it, whatever the
// mapping. A masked or turned copy without a mask is played with a mask read
// from the record's own first fields: as wide as the record's size and as
// high as its bounds' left edge. Together they stay within kMaxCopyPixels,
// made in about 0.2 seconds. (What a copy draws is clipped to the surface
// first: its extents are held by their coordinates and the frame's reach.)
const uint64_t kMaxCopyPixels = 1 << 21;

const uint32_t kSetDibitsToDevice = 80, kAlphaBlend = 114;

// The bitmaps of their extent (at `at`) masked and turned copies go through.
struct ExtentBitmaps {
    uint32_t type, at, count;
};

const ExtentBitmaps kExtentBitmaps[] = {
    {78, 32, 2},   // MASKBLT: the destination's extent
    {79, 56, 3},   // PLGBLT: the source's
};

// A walked copy whose source's info offset is at sourceAt and whose mask's
// is at maskAt (0 for a copy without one).
bool CopyMakesLittle(uint32_t type, const unsigned char* r, uint32_t size, uint32_t sourceAt, uint32_t maskAt)
{
    uint64_t made = type == kSetDibitsToDevice ? 0 : PixelsOf(r, sourceAt);
    if (maskAt)
        made += 2 * (Carries(r, maskAt) ? PixelsOf(r, maskAt) : (uint64_t)size * Magnitude((int32_t)Le32(r + 8)));
    for (const ExtentBitmaps& e : kExtentBitmaps)
        if (e.type == type)
            made += e.count * Magnitude((int32_t)Le32(r + e.at)) * Magnitude((int32_t)Le32(r + e.at + 4));
    return made <= kMaxCopyPixels;
}

// An alpha blend's source is copied into a DIB section as its bits come: it
// is one a section takes (uncompressed, or of bit fields; playback writes
// through a null pointer on a compressed one) and its bits end with the
// section's rows.
bool SectionSourceOk(const unsigned char* r, uint32_t infoAt)
{
    if (!Carries(r, infoAt))
        return true;
    const DibFields d = ReadDib(r + Le32(r + infoAt), Le32(r + infoAt + 4));
    const uint64_t stride = ((Magnitude(d.width) * d.bits + 31) / 32) * 4;
    return (d.compression == 0 || d.compression == 3) && Le32(r + infoAt + 12) <= stride * Magnitude(d.height);
}

bool RegionDataOk(const unsigned char* r, uint32_t size, uint32_t bytes, uint32_t at, bool allowEmpty)
{
    if (bytes == 0)
        return allowEmpty;
    if (!RangeInside(at, bytes, size) || bytes < 32)
        return false;
    const unsigned char* d = r + at;
    return Le32(d) == 32 && Le32(d + 4) == 1 && (uint64_t)Le32(d + 8) * 16 <= bytes - 32;
}

// One EMRTEXT block at `at`: its string and spacing inside the record.
bool TextBlockOk(const unsigned char* r, uint32_t size, uint32_t at, uint32_t charBytes)
{
    if (!RangeInside(at, 40, size))
        return false;
    uint64_t chars = Le32(r + at + 8);
    uint32_t offString = Le32(r + at + 12), options = Le32(r + at + 16), offDx = Le32(r + at + 36);
    if (!PointsOk(r, at, 1) || !PointsOk(r, at + 20, 2))   // the reference point and the rectangle
        return false;
    if (chars == 0)
        return true;
    uint64_t dxBytes = chars * 4 * ((options & 0x2000) ? 2 : 1);   // ETO_PDY: pairs
    return RangeInside(offString, chars * charBytes, size) && RangeInside(offDx, dxBytes, size) && PointsOk(r, offDx, dxBytes / 8) &&
           (dxBytes % 8 == 0 || CoordinateOk(Le32(r + offDx + dxBytes - 4)));
}

bool EmfRecordOk(const EmfRecordRule& rule, const unsigned char* r, uint32_t size, uint32_t handles)
{
    if (size < rule.fixed)
        return false;
    if (rule.index != EmfIndex::None && !IndexOk(rule.index, Le32(r + rule.indexAt), handles))
        return false;
    if (rule.type == 38 && !PenWidthOk(Le32(r + 16)))   // CREATEPEN: the width's x
        return false;
    if (!EmfValuesOk(rule.type, r))
        return false;
    switch (rule.kind) {
    case EmfKind::Fixed:
        return true;
    case EmfKind::Poly32:
    case EmfKind::Poly16:
        return RangeInside(28, (uint64_t)Le32(r + 24) * (rule.kind == EmfKind::Poly32 ? 8 : 4), size) &&
               (rule.kind == EmfKind::Poly16 || PointsOk(r, 28, Le32(r + 24)));
    case EmfKind::PolyDraw32:
    case EmfKind::PolyDraw16:
        return RangeInside(28, (uint64_t)Le32(r + 24) * (rule.kind == EmfKind::PolyDraw32 ? 9 : 5), size) &&
               (rule.kind == EmfKind::PolyDraw16 || PointsOk(r, 28, Le32(r + 24)));
    case EmfKind::PolyPoly32:
    case EmfKind::PolyPoly16: {
        uint64_t polys = Le32(r + 24), points = Le32(r + 28);
        uint64_t point = rule.kind == EmfKind::PolyPoly32 ? 8 : 4;
        if (!RangeInside(32, polys * 4 + points * point, size))
            return false;
        uint64_t sum = 0;
        for (uint64_t i = 0; i < polys; ++i)
            sum += Le32(r + 32 + 4 * i);
        return sum == points && (rule.kind == EmfKind::PolyPoly16 || PointsOk(r, 32 + polys * 4, points));
    }
    case EmfKind::Comment:
        return RangeInside(12, Le32(r + 8), size);
    case EmfKind::Region:
        return RegionDataOk(r, size, Le32(r + rule.a), rule.b, rule.type == 75);
    case EmfKind::Blit:
    case EmfKind::DibBlit:
        return BlitFieldsOk(rule.type, r) && RecordDibOk(r, size, rule.a, rule.b, rule.kind == EmfKind::DibBlit) &&
               CopyMakesLittle(rule.type, r, size, rule.b, 0) && (rule.type != kAlphaBlend || SectionSourceOk(r, rule.b));
    case EmfKind::MaskBlit:
        return BlitFieldsOk(rule.type, r) && RecordDibOk(r, size, rule.a, rule.b, false) &&
               RecordDibOk(r, size, rule.c, rule.c + 4, false, true) && CopyMakesLittle(rule.type, r, size, rule.b, rule.c + 4);
    case EmfKind::Brush:   // a mono brush's bitmap is a mask
        return RecordDibOk(r, size, 12, 16, true, rule.type == 93);
    case EmfKind::ExtPen:
        // A pattern's colour usage is kept in the pen's colour field.
        return PenWidthOk(Le32(r + 32)) && RangeInside(52, (uint64_t)Le32(r + 48) * 4, size) &&
               PenStyleOk(r, 52, Le32(r + 48)) && RecordDibOk(r, size, 40, 12, false);
    case EmfKind::Text:
        return TextBlockOk(r, size, 36, rule.a);
    case EmfKind::PolyText: {
        uint64_t texts = Le32(r + 36);
        if (!RangeInside(40, texts * 40, size))
            return false;
        for (uint64_t i = 0; i < texts; ++i)
            if (!TextBlockOk(r, size, (uint32_t)(40 + 40 * i), rule.a))
                return false;
        return true;
    }
    case EmfKind::CreatePalette:
        return RangeInside(16, (uint64_t)Le16(r + 14) * 4, size);
    case EmfKind::SetPalette:
        return RangeInside(20, (uint64_t)Le32(r + 16) * 4, size);
    case EmfKind::Gradient: {
        uint64_t vertexes = Le32(r + 24), meshes = Le32(r + 28);
        uint32_t mode = Le32(r + 32);
        if (mode > 2)
            return false;
        uint64_t corners = mode == 2 ? 3 : 2;
        uint64_t meshAt = 36 + vertexes * 16;
        if (!RangeInside(36, vertexes * 16 + meshes * corners * 4, size))
            return false;
        for (uint64_t i = 0; i < meshes * corners; ++i)
            if (Le32(r + meshAt + 4 * i) >= vertexes)
                return false;
        for (uint64_t i = 0; i < vertexes; ++i)
            if (!PointsOk(r, 36 + 16 * i, 1))
                return false;
        return true;
    }
    case EmfKind::Data:
        return RangeInside(rule.b, Le32(r + rule.a), size);
    case EmfKind::Data2:
        return RangeInside(rule.b, (uint64_t)Le32(r + rule.a) + Le32(r + rule.a + 4), size);
    case EmfKind::Eof: {
        uint64_t entries = Le32(r + 8);
        return entries == 0 || RangeInside(Le32(r + 12), entries * 4, size);
    }
    }
    return false;
}

// ---- Windows metafiles ---------------------------------------------------------

enum class WmfKind {
    Fixed,          // nothing past the fixed words is read
    Poly,           // point count, then the points
    PolyPoly,       // polygon count, point counts, then the points
    TextOut,        // byte count, the string, then y and x
    ExtTextOut,     // y, x, count, options, [rectangle], string, [spacing]
    Palette,        // start, count, then count entries of two words
    Escape,         // function, byte count, data
    Region,         // a region object with its scans
    Font,           // a 16-bit LOGFONT, its 32-byte face name whole
    Dib,            // `a` words, then a packed bitmap; usage in word `b` (9 for none)
    OptionalDib,    // as Dib, or `a` + 1 words and no bitmap
    Blit16,         // an old device-dependent bitmap at word `a`, read by playback at word `b`
    PatternBrush,   // an old device-dependent bitmap with its reserved bytes
};

// The words of a record are held to what the system's player reads of them:
// `fixedWords` is the least it reads (a shorter record would have it read
// the next record's words as its own), and every word it takes as a slot of
// the object table is below the header's object count (the slot is read, and
// by DELETEOBJECT cleared, without a check). Empty slots are played as no
// object. Counts and sizes are walked by kind. The comment of each row says
// what playback reads: its words, the slots (s), the counts (n), the
// coordinates (c); "not played" records are walked as the format lays them.
struct WmfRecordRule {
    uint32_t function;
    uint32_t fixedWords;   // parameter words playback reads at least
    WmfKind kind;
    uint32_t indexes;      // bit k set: parameter word k is an object slot
    uint32_t a, b;
};

const uint32_t kNoUsage = 9;

const WmfRecordRule kWmfRules[] = {
    {0x001E, 0, WmfKind::Fixed, 0, 0, 0},   // SAVEDC: none
    {0x0035, 0, WmfKind::Fixed, 0, 0, 0},   // REALIZEPALETTE: none
    {0x0037, 2, WmfKind::Palette, 0, 0, 0}, // SETPALENTRIES: not played
    {0x00F7, 2, WmfKind::Palette, 0, 0, 0}, // CREATEPALETTE: version, n, then the entries
    {0x0102, 1, WmfKind::Fixed, 0, 0, 0},   // SETBKMODE: 1
    {0x0103, 1, WmfKind::Fixed, 0, 0, 0},   // SETMAPMODE: 1
    {0x0104, 1, WmfKind::Fixed, 0, 0, 0},   // SETROP2: 1
    {0x0105, 1, WmfKind::Fixed, 0, 0, 0},   // SETRELABS: 1
    {0x0106, 1, WmfKind::Fixed, 0, 0, 0},   // SETPOLYFILLMODE: 1
    {0x0107, 1, WmfKind::Fixed, 0, 0, 0},   // SETSTRETCHBLTMODE: 1
    {0x0108, 1, WmfKind::Fixed, 0, 0, 0},   // SETTEXTCHAREXTRA: 1
    {0x0127, 1, WmfKind::Fixed, 0, 0, 0},   // RESTOREDC: 1
    {0x012A, 1, WmfKind::Fixed, 1, 0, 0},   // INVERTREGION: 1, s0
    {0x012B, 1, WmfKind::Fixed, 1, 0, 0},   // PAINTREGION: 1, s0
    {0x012C, 1, WmfKind::Fixed, 1, 0, 0},   // SELECTCLIPREGION: 1, s0
    {0x012D, 1, WmfKind::Fixed, 1, 0, 0},   // SELECTOBJECT: 1, s0
    {0x012E, 1, WmfKind::Fixed, 0, 0, 0},   // SETTEXTALIGN: 1 (2 when the record has them)
    {0x0139, 1, WmfKind::Fixed, 0, 0, 0},   // RESIZEPALETTE: not played
    {0x0142, 2, WmfKind::Dib, 0, 2, 1},     // DIBCREATEPATTERNBRUSH: style, usage, the bitmap
    {0x0149, 2, WmfKind::Fixed, 0, 0, 0},   // SETLAYOUT: not played
    {0x01F0, 1, WmfKind::Fixed, 1, 0, 0},   // DELETEOBJECT: 1, s0 (cleared)
    {0x01F9, 14, WmfKind::PatternBrush, 0, 0, 0},  // CREATEPATTERNBRUSH: word 0 as a brush style
    {0x0201, 2, WmfKind::Fixed, 0, 0, 0},   // SETBKCOLOR: 2
    {0x0209, 2, WmfKind::Fixed, 0, 0, 0},   // SETTEXTCOLOR: 2
    {0x020A, 2, WmfKind::Fixed, 0, 0, 0},   // SETTEXTJUSTIFICATION: 2
    {0x020B, 2, WmfKind::Fixed, 0, 0, 0},   // SETWINDOWORG: 2, c0-1
    {0x020C, 2, WmfKind::Fixed, 0, 0, 0},   // SETWINDOWEXT: 2, c0-1
    {0x020D, 2, WmfKind::Fixed, 0, 0, 0},   // SETVIEWPORTORG: 2, c0-1
    {0x020E, 2, WmfKind::Fixed, 0, 0, 0},   // SETVIEWPORTEXT: 2, c0-1
    {0x020F, 2, WmfKind::Fixed, 0, 0, 0},   // OFFSETWINDOWORG: 2, c0-1
    {0x0211, 2, WmfKind::Fixed, 0, 0, 0},   // OFFSETVIEWPORTORG: 2, c0-1
    {0x0213, 2, WmfKind::Fixed, 0, 0, 0},   // LINETO: 2, c0-1
    {0x0214, 2, WmfKind::Fixed, 0, 0, 0},   // MOVETO: 2, c0-1
    {0x0220, 2, WmfKind::Fixed, 0, 0, 0},   // OFFSETCLIPRGN: 2, c0-1
    {0x0228, 2, WmfKind::Fixed, 3, 0, 0},   // FILLREGION: 2, s0 (brush) s1 (region)
    {0x0231, 2, WmfKind::Fixed, 0, 0, 0},   // SETMAPPERFLAGS: 2
    {0x0234, 2, WmfKind::Fixed, 2, 0, 0},   // SELECTPALETTE: 2, word 0 a flag, s1
    {0x02FA, 5, WmfKind::Fixed, 0, 0, 0},   // CREATEPENINDIRECT: 5, c1-2 (the width)
    {0x02FB, 25, WmfKind::Font, 0, 0, 0},   // CREATEFONTINDIRECT: 25 (the face name's 32 bytes), c0-1
    {0x02FC, 4, WmfKind::Fixed, 0, 0, 0},   // CREATEBRUSHINDIRECT: 4
    {0x0324, 1, WmfKind::Poly, 0, 0, 0},    // POLYGON: n0, then the points
    {0x0325, 1, WmfKind::Poly, 0, 0, 0},    // POLYLINE: n0, then the points
    {0x0410, 4, WmfKind::Fixed, 0, 0, 0},   // SCALEWINDOWEXT: 4
    {0x0412, 4, WmfKind::Fixed, 0, 0, 0},   // SCALEVIEWPORTEXT: 4
    {0x0415, 4, WmfKind::Fixed, 0, 0, 0},   // EXCLUDECLIPRECT: 4, c0-3
    {0x0416, 4, WmfKind::Fixed, 0, 0, 0},   // INTERSECTCLIPRECT: 4, c0-3
    {0x0418, 4, WmfKind::Fixed, 0, 0, 0},   // ELLIPSE: 4, c0-3
    {0x0419, 4, WmfKind::Fixed, 0, 0, 0},   // FLOODFILL: 4, c2-3
    {0x041B, 4, WmfKind::Fixed, 0, 0, 0},   // RECTANGLE: 4, c0-3
    {0x041F, 4, WmfKind::Fixed, 0, 0, 0},   // SETPIXEL: 4, c2-3
    {0x0429, 4, WmfKind::Fixed, 12, 0, 0},  // FRAMEREGION: 4, c0-1 (height, width), s2 (brush) s3 (region)
    {0x0436, 2, WmfKind::Palette, 0, 0, 0}, // ANIMATEPALETTE: not played
    {0x0521, 3, WmfKind::TextOut, 0, 0, 0}, // TEXTOUT: n0 (signed), the string, c (y, x)
    {0x0538, 1, WmfKind::PolyPoly, 0, 0, 0},// POLYPOLYGON: n0, n per polygon, the points
    {0x0548, 5, WmfKind::Fixed, 0, 0, 0},   // EXTFLOODFILL: 5, c3-4
    {0x061C, 6, WmfKind::Fixed, 0, 0, 0},   // ROUNDRECT: 6, c0-5
    {0x061D, 6, WmfKind::Fixed, 0, 0, 0},   // PATBLT: 6, c2-5
    {0x0626, 2, WmfKind::Escape, 0, 0, 0},  // ESCAPE: function, n1 bytes of data
    {0x06FF, 11, WmfKind::Region, 0, 0, 0}, // CREATEREGION: n5 scans from word 11
    {0x0817, 8, WmfKind::Fixed, 0, 0, 0},   // ARC: 8, c0-7
    {0x081A, 8, WmfKind::Fixed, 0, 0, 0},   // PIE: 8, c0-7
    {0x0830, 8, WmfKind::Fixed, 0, 0, 0},   // CHORD: 8, c0-7
    // BITBLT: 12: the operation's high word, source y, x, height, width,
    // destination y, x (c1-6), then a bitmap's width, height, -, planes and
    // bits a pixel (words 7-11) and its rows from word 12.
    {0x0922, 12, WmfKind::Blit16, 0, 8, 7},
    // DIBBITBLT: 9 (c2-8) without a bitmap; a longer record is read with
    // one from word 8.
    {0x0940, 9, WmfKind::OptionalDib, 0, 8, kNoUsage},
    {0x0A32, 4, WmfKind::ExtTextOut, 0, 0, 0},       // EXTTEXTOUT: c0-1, n2, options, [box], string, [spacing]
    // STRETCHBLT: 15: the operation, source height, width, y, x, destination
    // height, width, y, x (c2-9), then a bitmap's width, height, -, planes
    // and bits a pixel (words 10-14) and its rows from word 15.
    {0x0B23, 15, WmfKind::Blit16, 0, 10, 10},
    // DIBSTRETCHBLT: 10 (c2-9) and a bitmap from word 10, always: a record
    // of 9 words or fewer is read to word 10.
    {0x0B41, 10, WmfKind::Dib, 0, 10, kNoUsage},
    {0x0D33, 9, WmfKind::Dib, 0, 9, 0},     // SETDIBTODEV: usage, 8 (c3-8), the bitmap from word 9
    {0x0F43, 11, WmfKind::Dib, 0, 11, 2},   // STRETCHDIB: 11 (c3-10), usage in word 2, the bitmap from word 11
};

const WmfRecordRule* WmfRuleFor(uint32_t function)
{
    for (const WmfRecordRule& r : kWmfRules)
        if (r.function == function)
            return &r;
    return nullptr;
}

// What the conversion does with a packed bitmap: makes a brush of it, or
// records a copy of it, which playback sets on the device where it lands or
// stretches (recorded as stretched bits, converted whole as it is stretched).
enum class PackedUse { Brush, SetCopy, StretchedCopy };

PackedUse PackedUseOf(uint32_t function)
{
    switch (function) {
    case 0x0142: return PackedUse::Brush;       // DIBCREATEPATTERNBRUSH
    case 0x0D33: return PackedUse::SetCopy;     // SETDIBTODEV
    default: return PackedUse::StretchedCopy;   // DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB
    }
}

// A packed bitmap (info, colour table, bits) in `bytes` bytes. Bitmaps of 4
// bits a pixel are refused: converting the metafile records them into an
// enhanced one, which breaks the system's heap on them; it does on a copy of
// one of 8 bits too when it is compressed (BI_RLE8) or leaves its colour
// count to its bit count. A stretched copy's bitmap, converted whole, is held
// to kMaxCopyPixels as an enhanced metafile's copy is.
bool PackedDibOk(const unsigned char* p, uint64_t bytes, uint32_t usage, PackedUse use)
{
    if (bytes < 12)
        return false;
    const DibFields d = ReadDib(p, bytes);
    const uint32_t headerSize = d.headerSize;
    const uint64_t bits = d.bits, used = d.used, compression = d.compression;
    if (bits == 4)
        return false;
    if (use != PackedUse::Brush && bits == 8 && headerSize != 12 && (used == 0 || compression == 1))
        return false;
    if (use == PackedUse::StretchedCopy && Magnitude(d.width) * Magnitude(d.height) > kMaxCopyPixels)
        return false;
    size_t entry = usage == 1 ? 2 : (headerSize == 12 ? 3 : 4);
    if (bits == 0 || bits > 32 || used > 256)
        return false;
    uint64_t colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
    uint64_t masks = headerSize != 12 && compression == 3 && headerSize < 52 ? 52 - headerSize : 0;
    uint64_t info = (uint64_t)headerSize + masks + colours * entry;
    if (info > bytes)
        return false;
    return DibOk(p, info, bytes - info, usage);
}

// An old device-dependent bitmap: type, width, height, bytes per row, planes
// and bits per pixel (5 words), `skip` bytes, then its rows.
bool OldBitmapOk(const unsigned char* p, uint64_t bytes, uint64_t skip)
{
    if (bytes < 10 + skip)
        return false;
    uint64_t width = Le16(p + 2), height = Le16(p + 4), rowBytes = Le16(p + 6);
    uint64_t planes = p[8], bits = p[9];
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    if (rowBytes < (width * bits + 7) / 8)
        return false;
    return rowBytes * height <= bytes - 10 - skip;
}

// The bitmap a copy record's playback makes from `words` words at p: width,
// height, a word it skips, planes and bits a pixel, then rows of whole
// words. A bitmap of no width or height reads no rows. The conversion
// records the copy with the bitmap whole, as an enhanced metafile's copy
// carries its source: it is held to kMaxCopyPixels.
bool PlayedBitmapOk(const unsigned char* p, uint64_t words)
{
    if (words < 5)
        return false;
    uint64_t width = Le16(p), height = Le16(p + 2), planes = Le16(p + 6), bits = Le16(p + 8);
    if (width == 0 || height == 0)
        return true;
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
        width * height > kMaxCopyPixels)
        return false;
    return height * ((width * bits + 15) / 16) <= words - 5;
}

bool WmfRecordOk(const WmfRecordRule& rule, const unsigned char* p, uint64_t words, uint32_t objects)
{
    // p: the parameter words; words: how many.
    if (words < rule.fixedWords)
        return false;
    for (uint32_t k = 0; k < 32; ++k)
        if ((rule.indexes >> k) & 1)
            if (Le16(p + 2 * k) >= objects)
                return false;
    uint64_t bytes = words * 2;
    switch (rule.kind) {
    case WmfKind::Fixed:
        if (rule.function == 0x0139)   // RESIZEPALETTE
            return Le16(p) >= 1 && Le16(p) <= kMaxPaletteEntries;
        if (rule.function == 0x0410 || rule.function == 0x0412)   // the scales' denominators divide
            return Le16(p) != 0 && Le16(p + 4) != 0;
        return true;
    case WmfKind::Poly:
        return 1 + 2 * (uint64_t)Le16(p) <= words;
    case WmfKind::PolyPoly: {
        uint64_t polys = Le16(p);
        if (1 + polys > words)
            return false;
        uint64_t points = 0;
        for (uint64_t i = 0; i < polys; ++i)
            points += Le16(p + 2 + 2 * i);
        return 1 + polys + 2 * points <= words;
    }
    case WmfKind::TextOut:
        // Playback takes the count as signed: a negative one places the text
        // by words before the record.
        return Le16(p) <= 0x7FFF && 1 + ((uint64_t)Le16(p) + 1) / 2 + 2 <= words;
    case WmfKind::ExtTextOut: {
        uint64_t count = Le16(p + 4), options = Le16(p + 6);
        uint64_t at = 4 + ((options & 0x0006) ? 4 : 0);   // ETO_OPAQUE, ETO_CLIPPED: a rectangle
        uint64_t after = at + (count + 1) / 2;
        if (after > words)
            return false;
        // ETO_GLYPH_INDEX: the string is read as a word a character.
        if ((options & 0x0010) && at + count > words)
            return false;
        // The spacing is read when the record holds more than the string, a
        // word a character; ETO_PDY would read two.
        return after == words || (after + count <= words && !(options & 0x2000));
    }
    case WmfKind::Palette: {
        // CREATEPALETTE: a version and 1 to 1,024 entries; the others: a start
        // and a count inside such a palette.
        uint64_t start = Le16(p), count = Le16(p + 2);
        bool sized = rule.function == 0x00F7 ? count >= 1 && count <= kMaxPaletteEntries
                                             : start + count <= kMaxPaletteEntries;
        return sized && 2 + 2 * count <= words;
    }
    case WmfKind::Escape:
        return 2 + ((uint64_t)Le16(p + 2) + 1) / 2 <= words;
    case WmfKind::Region: {
        // The header: the next in chain, the object type (6, a region), the
        // object count, the region's bytes, the scan count, the widest scan
        // and the bounding box; then the scans, each a count of edges, top,
        // bottom, the edges and the count again. Sizes and counts stay within
        // the record, as the scans do.
        if (Le16(p + 2) != 6 || Le16(p + 8) > bytes + 6)
            return false;
        uint64_t scans = Le16(p + 10), widest = 0;
        uint64_t at = 11;
        for (uint64_t i = 0; i < scans; ++i) {
            if (at + 3 > words)
                return false;
            uint64_t count = Le16(p + 2 * at);
            if (count % 2 || at + 4 + count > words || Le16(p + 2 * (at + 3 + count)) != count)
                return false;
            widest = count > widest ? count : widest;
            at += 4 + count;
        }
        return Le16(p + 12) <= widest;
    }
    case WmfKind::Font:   // the face name's 32 bytes are read whole
        return FontSizeOk((int16_t)Le16(p), (int16_t)Le16(p + 2));
    case WmfKind::Dib:
        return PackedDibOk(p + 2 * rule.a, bytes - 2 * rule.a, rule.b == kNoUsage ? 0 : Le16(p + 2 * rule.b),
                           PackedUseOf(rule.function));
    case WmfKind::OptionalDib:
        return words == rule.a + 1 || PackedDibOk(p + 2 * rule.a, bytes - 2 * rule.a, 0, PackedUseOf(rule.function));
    case WmfKind::Blit16:
        // The bitmap as the format lays it and as playback reads it.
        return OldBitmapOk(p + 2 * rule.a, bytes - 2 * rule.a, 0) && PlayedBitmapOk(p + 2 * rule.b, words - rule.b);
    case WmfKind::PatternBrush:
        // Playback takes the bitmap's type as a brush style, and on
        // BS_PATTERN (3) or BS_DIBPATTERN (5) reads a bitmap of another
        // layout; the rows follow the bits' place and the reserved bytes.
        return Le16(p) != 3 && Le16(p) != 5 && OldBitmapOk(p, bytes, 22);
    }
    return false;
}

// A picture of w x h in 0.01 mm is drawn at the screen's pixels per inch
// (96): held to the raster pictures' bounds there, as the surfaces made to
// draw it are.
bool FrameSizeOk(uint64_t w, uint64_t h)
{
    const uint64_t pw = (w * 96 + 2539) / 2540, ph = (h * 96 + 2539) / 2540;
    return pw <= (uint64_t)kMaxPictureSide && ph <= (uint64_t)kMaxPictureSide && pw * ph <= (uint64_t)kMaxPicturePixels;
}

uint64_t Span(uint32_t from, uint32_t to)
{
    int64_t d = (int64_t)(int32_t)to - (int32_t)from;
    return (uint64_t)(d < 0 ? -d : d);
}

} // namespace

bool CheckEmfRecords(const unsigned char* b, size_t n)
{
    if (n < 88 || Le32(b) != 1)
        return false;
    uint32_t headerSize = Le32(b + 4), bytes = Le32(b + 48), records = Le32(b + 52);
    uint32_t handles = Le16(b + 56);
    if (headerSize < 88 || headerSize % 4 || bytes > n || bytes < headerSize || handles == 0)
        return false;
    // The frame, in 0.01 mm, gives the picture's size.
    if (!FrameSizeOk(Span(Le32(b + 24), Le32(b + 32)), Span(Le32(b + 28), Le32(b + 36))))
        return false;
    // The reference device in pixels and millimetres (and micrometres when the
    // header holds them): playback scales by them.
    if (!ReferenceSizeOk(b + 72, kMaxReferenceSide) || !ReferenceSizeOk(b + 80, kMaxReferenceSide) ||
        (headerSize >= 108 && !ReferenceSizeOk(b + 100, kMaxReferenceSide * 1000)))
        return false;
    // The description (UTF-16 characters) and the pixel format inside the header.
    uint32_t descriptionChars = Le32(b + 60), descriptionAt = Le32(b + 64);
    if (descriptionChars && !RangeInside(descriptionAt, (uint64_t)descriptionChars * 2, headerSize))
        return false;
    if (headerSize >= 100) {
        uint32_t formatBytes = Le32(b + 88), formatAt = Le32(b + 92);
        if (formatBytes && !RangeInside(formatAt, formatBytes, headerSize))
            return false;
    }
    size_t at = headerSize;
    uint32_t count = 1;
    EmfWorldReach reach(b);
    while (RangeInside(at, 8, bytes)) {
        const unsigned char* r = b + at;
        uint32_t type = Le32(r), size = Le32(r + 4);
        if (size < 8 || size % 4 || !RangeInside(at, size, bytes))
            return false;
        const EmfRecordRule* rule = EmfRuleFor(type);
        if (!rule || !EmfRecordOk(*rule, r, size, handles) || !reach.Record(type, r))
            return false;
        ++count;
        if (type == 14)   // EMR_EOF
            return at + size == bytes && count == records;
        at += size;
    }
    return false;
}

bool CheckWmfRecords(const unsigned char* b, size_t n)
{
    // The placeable header (22 bytes): its resolution must not be 0 (the
    // picture's size is its bounding box over it).
    if (n < 22 + 18)
        return false;
    int left = (int16_t)Le16(b + 6), top = (int16_t)Le16(b + 8);
    int right = (int16_t)Le16(b + 10), bottom = (int16_t)Le16(b + 12);
    uint32_t inch = Le16(b + 14);
    if (inch == 0 || left == right || top == bottom)
        return false;
    const uint64_t w = (uint64_t)(right > left ? right - left : left - right);
    const uint64_t h = (uint64_t)(bottom > top ? bottom - top : top - bottom);
    if (!FrameSizeOk(w * 2540 / inch, h * 2540 / inch))
        return false;
    const unsigned char* m = b + 22;
    uint32_t type = Le16(m), headerWords = Le16(m + 2), words = Le32(m + 6), objects = Le16(m + 10);
    if ((type != 1 && type != 2) || headerWords != 9 || words < 9 || (size_t)words > (n - 22) / 2)
        return false;
    // Records: a size in words (at least 3) and a function; 0 ends them.
    size_t end = 22 + 2 * (size_t)words;
    size_t at = 22 + 18;
    WmfWindowReach reach(b);
    while (RangeInside(at, 6, end)) {
        uint32_t recordWords = Le32(b + at);
        uint32_t function = Le16(b + at + 4);
        if (recordWords < 3 || (size_t)recordWords > (end - at) / 2)
            return false;
        if (function == 0)
            return true;
        const WmfRecordRule* rule = WmfRuleFor(function);
        if (!rule || !WmfRecordOk(*rule, b + at + 6, recordWords - 3, objects) ||
            !reach.Record(function, b + at + 6, recordWords - 3))
            return false;
        at += 2 * (size_t)recordWords;
    }
    return false;
}
