// Placeable Windows metafiles written from a table of the records (each
// record's parameter words and what each one is): a drawing record with its
// coordinates at the extremes, or kept as they are under a map mode, window
// and viewport at the extremes; a record with its parameter words at 0, 1,
// the object count and 0xFFFF; a record cut short, or naming fewer words
// than its reader takes, followed by a long record.
#include "fuzz/metafile_writer.h"
#include <algorithm>

namespace {

// What follows a record's words.
enum class Tail {
    None,
    Points,       // a count, then the points
    PolyPoints,   // polygons, each polygon's count, then the points
    Bitmap,       // a packed bitmap of 2 x 2
    OldBitmap,    // the rows of an 8 x 8 bitmap of a bit a pixel
    Face,         // a font's face name of 32 bytes
};

struct WmfRecordRow {
    uint16_t function;
    // One letter for each parameter word (in the record's own order, last
    // argument first): 'n' a near coordinate, 'f' a far one, 's' a size,
    // 'r' the index of a region made just before, '-' any other value.
    const char* words;
    uint16_t values[24];
    Tail tail;
    bool draws;
    bool fromCurrent;   // draws from the current position: a move goes first
};

const uint16_t kPatCopy[2] = {0x0021, 0x00F0}, kSrcCopy[2] = {0x0020, 0x00CC};

const WmfRecordRow kWmfRows[] = {
    // Drawing records.
    {0x0418, "ffnn", {30, 40, 0, 0}, Tail::None, true, false},                           // ELLIPSE: bottom, right, top, left
    {0x041B, "ffnn", {30, 40, 0, 0}, Tail::None, true, false},                           // RECTANGLE
    {0x061C, "ssffnn", {6, 8, 30, 40, 0, 0}, Tail::None, true, false},                   // ROUNDRECT: corner, box
    {0x0817, "ffnnffnn", {15, 0, 15, 40, 30, 40, 0, 0}, Tail::None, true, false},        // ARC: end, start, box
    {0x081A, "ffnnffnn", {15, 0, 15, 40, 30, 40, 0, 0}, Tail::None, true, false},        // PIE
    {0x0830, "ffnnffnn", {15, 0, 15, 40, 30, 40, 0, 0}, Tail::None, true, false},        // CHORD
    {0x0213, "ff", {30, 40}, Tail::None, true, true},                                    // LINETO
    {0x041F, "--nn", {0xFF, 0, 5, 5}, Tail::None, true, false},                          // SETPIXEL: colour, y, x
    {0x0419, "--nn", {0, 0, 5, 5}, Tail::None, true, false},                             // FLOODFILL
    {0x0548, "---nn", {1, 0, 0, 5, 5}, Tail::None, true, false},                         // EXTFLOODFILL: mode, colour, y, x
    {0x0324, "", {}, Tail::Points, true, false},                                         // POLYGON
    {0x0325, "", {}, Tail::Points, true, false},                                         // POLYLINE
    {0x0538, "", {}, Tail::PolyPoints, true, false},                                     // POLYPOLYGON
    {0x0521, "--nn", {2, 0x6261, 5, 5}, Tail::None, true, false},                        // TEXTOUT: count, "ab", y, x
    {0x0A32, "nn---", {5, 5, 2, 0, 0x6261}, Tail::None, true, false},                    // EXTTEXTOUT: y, x, count, options, "ab"
    {0x0A32, "nn--nnff-", {5, 5, 2, 4, 0, 0, 40, 30, 0x6261}, Tail::None, true, false},  // ... clipped to a rectangle
    {0x0A32, "nn---ss", {5, 5, 2, 0, 0x6261, 8, 8}, Tail::None, true, false},            // ... with its spacing
    {0x061D, "--ssnn", {kPatCopy[0], kPatCopy[1], 30, 40, 0, 0}, Tail::None, true, false},  // PATBLT
    // BITBLT and STRETCHBLT without a bitmap: operation, source, a reserved word, destination.
    {0x0922, "--nn-ssnn", {kPatCopy[0], kPatCopy[1], 0, 0, 0, 30, 40, 0, 0}, Tail::None, true, false},
    {0x0B23, "--ssnn-ssnn", {kPatCopy[0], kPatCopy[1], 2, 2, 0, 0, 0, 30, 40, 0, 0}, Tail::None, true, false},
    // The same with a bitmap of 8 x 8 of a bit: operation, source, destination,
    // then the bitmap's type, width, height, row bytes, planes and bits, rows.
    {0x0922, "--nnssnn-----", {kSrcCopy[0], kSrcCopy[1], 0, 0, 8, 8, 0, 0, 0, 8, 8, 2, 0x0101}, Tail::OldBitmap, true,
     false},
    {0x0B23, "--ssnnssnn-----", {kSrcCopy[0], kSrcCopy[1], 8, 8, 0, 0, 30, 40, 0, 0, 0, 8, 8, 2, 0x0101},
     Tail::OldBitmap, true, false},
    // DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB (with its usage) and SETDIBTODEV
    // (usage, scans, first scan) with a bitmap.
    {0x0940, "--nnssnn", {kSrcCopy[0], kSrcCopy[1], 0, 0, 2, 2, 0, 0}, Tail::Bitmap, true, false},
    {0x0B41, "--ssnnssnn", {kSrcCopy[0], kSrcCopy[1], 2, 2, 0, 0, 30, 40, 0, 0}, Tail::Bitmap, true, false},
    {0x0F43, "---ssnnssnn", {kSrcCopy[0], kSrcCopy[1], 0, 2, 2, 0, 0, 30, 40, 0, 0}, Tail::Bitmap, true, false},
    {0x0D33, "---nnssnn", {0, 2, 0, 0, 0, 2, 2, 0, 0}, Tail::Bitmap, true, false},
    {0x012B, "r", {0}, Tail::None, true, false},                                         // PAINTREGION
    {0x012A, "r", {0}, Tail::None, true, false},                                         // INVERTREGION
    {0x0228, "r-", {0, 1}, Tail::None, true, false},                                     // FILLREGION: region, brush
    {0x0429, "r-ss", {0, 1, 2, 2}, Tail::None, true, false},                             // FRAMEREGION: ... and the frame's size
    {0x012C, "r", {0}, Tail::None, true, false},                                         // SELECTCLIPREGION
    {0x0415, "ffnn", {10, 10, 5, 5}, Tail::None, true, false},                           // EXCLUDECLIPRECT
    {0x0416, "ffnn", {30, 40, 0, 0}, Tail::None, true, false},                           // INTERSECTCLIPRECT
    {0x0220, "nn", {5, 5}, Tail::None, true, false},                                     // OFFSETCLIPRGN
    // The objects.
    {0x02FA, "-s---", {0, 1, 0, 0xFF, 0}, Tail::None, false, false},                     // CREATEPENINDIRECT: style, width, colour
    {0x02FC, "----", {0, 0x4080, 0, 0}, Tail::None, false, false},                       // CREATEBRUSHINDIRECT: style, colour, hatch
    // CREATEFONTINDIRECT: height, width, angles, weight, then bytes of flags.
    {0x02FB, "ss-------", {0xFFF4, 0, 0, 0, 400, 0, 0x0100, 0, 0}, Tail::Face, false, false},
    {0x00F7, "------", {0x300, 2, 0xFF, 0, 0xFF00, 0}, Tail::None, false, false},        // CREATEPALETTE: version, entries
    // CREATEREGION: the next in chain, a region, its object count and bytes,
    // scans, the widest, the bounds; then two scans of one span.
    {0x06FF, "-------nnff-nfnf--nfnf-", {0, 6, 0, 0, 46, 2, 2, 0, 0, 40, 30, 2, 0, 15, 0, 40, 2, 2, 15, 30, 10, 30, 2},
     Tail::None, false, false},
    {0x0142, "--", {5, 0}, Tail::Bitmap, false, false},                                  // DIBCREATEPATTERNBRUSH: style, usage
    // CREATEPATTERNBRUSH: type, width, height, row bytes, planes and bits, reserved.
    {0x01F9, "--------------", {0, 8, 8, 2, 0x0101}, Tail::OldBitmap, false, false},
    {0x012D, "-", {1}, Tail::None, false, false},                                        // SELECTOBJECT
    {0x0234, "-", {3}, Tail::None, false, false},                                        // SELECTPALETTE
    {0x01F0, "-", {0}, Tail::None, false, false},                                        // DELETEOBJECT
    {0x0037, "------", {0, 2, 0xFF, 0, 0xFF00, 0}, Tail::None, false, false},            // SETPALENTRIES: start, count, entries
    {0x0436, "------", {0, 2, 0xFF, 0, 0xFF00, 0}, Tail::None, false, false},            // ANIMATEPALETTE
    {0x0139, "-", {4}, Tail::None, false, false},                                        // RESIZEPALETTE
    {0x0035, "", {}, Tail::None, false, false},                                          // REALIZEPALETTE
    // The state.
    {0x001E, "", {}, Tail::None, false, false},                                          // SAVEDC
    {0x0127, "-", {0xFFFF}, Tail::None, false, false},                                   // RESTOREDC
    {0x0102, "-", {1}, Tail::None, false, false},                                        // SETBKMODE
    {0x0103, "-", {8}, Tail::None, false, false},                                        // SETMAPMODE
    {0x0104, "-", {13}, Tail::None, false, false},                                       // SETROP2
    {0x0105, "-", {1}, Tail::None, false, false},                                        // SETRELABS
    {0x0106, "-", {1}, Tail::None, false, false},                                        // SETPOLYFILLMODE
    {0x0107, "-", {3}, Tail::None, false, false},                                        // SETSTRETCHBLTMODE
    {0x0108, "-", {0}, Tail::None, false, false},                                        // SETTEXTCHAREXTRA
    {0x012E, "-", {0}, Tail::None, false, false},                                        // SETTEXTALIGN
    {0x0149, "--", {0, 0}, Tail::None, false, false},                                    // SETLAYOUT
    {0x0201, "--", {0xFFFF, 0xFF}, Tail::None, false, false},                            // SETBKCOLOR
    {0x0209, "--", {0, 0}, Tail::None, false, false},                                    // SETTEXTCOLOR
    {0x020A, "--", {0, 0}, Tail::None, false, false},                                    // SETTEXTJUSTIFICATION
    {0x0231, "--", {0, 0}, Tail::None, false, false},                                    // SETMAPPERFLAGS
    {0x020B, "nn", {0, 0}, Tail::None, false, false},                                    // SETWINDOWORG
    {0x020C, "ss", {300, 400}, Tail::None, false, false},                                // SETWINDOWEXT
    {0x020D, "nn", {0, 0}, Tail::None, false, false},                                    // SETVIEWPORTORG
    {0x020E, "ss", {300, 400}, Tail::None, false, false},                                // SETVIEWPORTEXT
    {0x020F, "nn", {1, 1}, Tail::None, false, false},                                    // OFFSETWINDOWORG
    {0x0211, "nn", {1, 1}, Tail::None, false, false},                                    // OFFSETVIEWPORTORG
    {0x0214, "nn", {0, 0}, Tail::None, false, false},                                    // MOVETO
    {0x0410, "----", {1, 1, 1, 1}, Tail::None, false, false},                            // SCALEWINDOWEXT
    {0x0412, "----", {1, 1, 1, 1}, Tail::None, false, false},                            // SCALEVIEWPORTEXT
    {0x0626, "----", {15, 4, 0x6261, 0x6463}, Tail::None, false, false},                 // ESCAPE: a comment of 4 bytes
};

const WmfRecordRow& RowOf(uint16_t function)
{
    for (const WmfRecordRow& row : kWmfRows)
        if (row.function == function)
            return row;
    return kWmfRows[0];
}

MetaRecord Record(uint16_t function, std::initializer_list<uint16_t> words)
{
    MetaRecord r(function);
    for (uint16_t w : words)
        r.U16(w);
    return r;
}

// An ordinary figure the point tails draw.
const int16_t kFigure[][2] = {{0, 0}, {40, 30}, {0, 30}, {40, 0}, {20, 15}, {10, 5}};

void Points(MetaRecord& r, uint32_t count)
{
    for (uint32_t k = 0; k < count; ++k) {
        const Role role = k % 2 ? Role::Far : Role::Near;
        r.C16(kFigure[k % 6][0], role);
        r.C16(kFigure[k % 6][1], role);
    }
}

// The row's record with its own values.
MetaRecord Words(const WmfRecordRow& row)
{
    MetaRecord r(row.function);
    for (size_t k = 0; row.words[k]; ++k)
        r.Field(row.words[k], row.values[k], true);
    switch (row.tail) {
    case Tail::None: break;
    case Tail::Points:
        r.U16(4);
        Points(r, 4);
        break;
    case Tail::PolyPoints:
        r.U16(2);
        r.U16(3);
        r.U16(3);
        Points(r, 6);
        break;
    case Tail::Bitmap: r.Append(TinyPackedBitmap()); break;
    case Tail::OldBitmap:
        for (int k = 0; k < 8; ++k)
            r.U16(k % 2 ? 0x55 : 0xAA);
        break;
    case Tail::Face: {
        Bytes face(32, 0);
        const char name[] = "Arial";
        std::copy(name, name + 5, face.begin());
        r.Append(face);
        break;
    }
    }
    return r;
}

// Appends the row's record, after the region it takes (made for it) and a
// move when it draws from the current position; `objects` counts the
// objects made.
void Append(const WmfRecordRow& row, std::vector<MetaRecord>& out, uint16_t& objects)
{
    MetaRecord r = Words(row);
    for (size_t k = 0; row.words[k]; ++k)
        if (row.words[k] == 'r') {
            out.push_back(Words(RowOf(0x06FF)));
            r.Set16(2 * k, objects++);
        }
    if (row.fromCurrent) {
        MetaRecord move(0x0214);
        move.C16(0, Role::Near);
        move.C16(0, Role::Near);
        out.push_back(move);
    }
    out.push_back(r);
}

// A pen, a brush, a font, a palette and a region (objects 0 to 4), the
// first three and the palette selected.
uint16_t MakeObjects(std::vector<MetaRecord>& out)
{
    for (uint16_t f : {0x02FA, 0x02FC, 0x02FB, 0x00F7, 0x06FF})
        out.push_back(Words(RowOf(f)));
    for (uint16_t k : {0, 1, 2})
        out.push_back(Record(0x012D, {k}));
    out.push_back(Record(0x0234, {3}));
    return 5;
}

// Boxes of the placeable header and their units an inch.
struct Box {
    int16_t box[4];
    uint16_t inch;
};
const Box kBoxes[] = {{{0, 0, 400, 300}, 1440}, {{0, 0, 40, 30}, 96},           {{0, 0, 1000, 1000}, 1000},
                      {{-100, -100, 100, 100}, 96}, {{0, 0, 32767, 32767}, 1440}, {{0, 0, 1, 1}, 1}};

// A map mode (each of them, and values past them), the window and viewport
// extents at the extremes (a window of 1 x 1 on a viewport of 32767 units
// among them), their origins and their scaling.
void Mapping(std::vector<MetaRecord>& out, const std::function<size_t(size_t)>& below)
{
    static const uint16_t modes[] = {1, 2, 3, 4, 5, 6, 7, 8, 7, 8, 8, 8, 0, 9, 0xFFFF};
    static const uint16_t extents[] = {1, 2, 3, 10, 100, 0x4000, 0x7FFF, 0x8000, 0xFFFF, 0, 0x8001};
    static const uint16_t large[] = {0x7FFF, 0x4000, 0x8000, 0x1000};
    const uint16_t mode = OneOf(modes, below);
    out.push_back(Record(0x0103, {mode}));
    if (mode == 7 || mode == 8 || below(4) == 0) {
        const Extents<uint16_t> e = PickExtents(extents, large, below);
        const MetaRecord window = Record(0x020C, {e.wy, e.wx}), viewport = Record(0x020E, {e.vy, e.vx});
        out.push_back(e.viewportFirst ? viewport : window);
        out.push_back(e.viewportFirst ? window : viewport);
    }
    static const uint16_t values[] = {0, 1, 0xFFFF, 0x7FFF, 0x8000, 0x4000, 2, 1000};
    if (below(100) < 25) {   // a window's or viewport's origin, set or moved
        static const uint16_t origins[] = {0x020B, 0x020D, 0x020F, 0x0211};
        out.push_back(Record(OneOf(origins, below), {OneOf(values, below), OneOf(values, below)}));
    }
    if (below(100) < 20)   // the window or the viewport scaled
        out.push_back(Record(below(2) ? 0x0410 : 0x0412, {OneOf(values, below), OneOf(values, below),
                                                           OneOf(values, below), OneOf(values, below)}));
}

// A long record whose first words (its size) a record naming fewer words
// than its reader takes is read with: a polyline or a comment of `size`
// words, some past 65535.
MetaRecord LongRecord(const std::function<size_t(size_t)>& below)
{
    static const uint32_t sizes[] = {4, 5, 6, 8, 0xFF, 0x100, 0x1000, 0x7FFF, 0x8000, 0xFFFF, 0x10003, 0x10005};
    const uint32_t size = OneOf(sizes, below);
    if (size % 2 == 0 && below(2)) {
        MetaRecord r(0x0325);
        r.U16((size - 4) / 2);
        r.fields.resize(2 * (size - 3), 0);
        return r;
    }
    MetaRecord r(0x0626);
    r.U16(15);
    r.U16(std::min<uint32_t>(2 * (size - 5), 0xFFFE));
    r.fields.resize(2 * (size - 3), 0);
    return r;
}

// The last record as the format has it (its reader may take more words than
// that), or cut: its words gone, or its size naming fewer words than it
// holds; then, more often than not, a long record.
void CutShort(std::vector<MetaRecord>& records, const std::function<size_t(size_t)>& below)
{
    MetaRecord& r = records.back();
    const size_t words = r.Words();
    const size_t kept = below(2) ? words : words - below(words + 1);
    const size_t how = below(3);
    if (how == 1)
        r.claimed = (int64_t)(3 + kept);   // the rest read as records
    else
        r.fields.resize(2 * kept);
    if (how == 2 || below(2))
        records.push_back(LongRecord(below));
}

// Whether the row is a copy of a bitmap or a pattern.
bool IsCopy(const WmfRecordRow& row)
{
    static const uint16_t copies[] = {0x0922, 0x0B23, 0x0940, 0x0B41, 0x0F43, 0x0D33};
    return std::find(std::begin(copies), std::end(copies), row.function) != std::end(copies);
}

Bytes Drawing(const std::function<size_t(size_t)>& below)
{
    // One drawing in three a copy whose extents alone take the extremes.
    const bool extents = below(3) == 0;
    std::vector<const WmfRecordRow*> drawing;
    for (const WmfRecordRow& row : kWmfRows)
        if (row.draws && (!extents || IsCopy(row)))
            drawing.push_back(&row);
    const WmfRecordRow& row = *drawing[below(drawing.size())];
    std::vector<MetaRecord> records;
    uint16_t objects = MakeObjects(records);
    const Box& b = OneOf(kBoxes, below);
    if (below(100) < 70) {   // the window on the box, as drawing programs set it
        records.push_back(Record(0x020B, {(uint16_t)b.box[1], (uint16_t)b.box[0]}));
        records.push_back(Record(0x020C, {(uint16_t)(b.box[3] - b.box[1]), (uint16_t)(b.box[2] - b.box[0])}));
    }
    const bool mapped = below(100) < 40;
    if (mapped)
        Mapping(records, below);
    const size_t first = records.size();
    Append(row, records, objects);
    DamageDrawing(records, first, mapped, below, CutShort, extents);
    return PlaceableMetafile(records, b.box, b.inch, objects);
}

// A record with parameter words at 0, 1, the object count or 0xFFFF: one
// word, two, or all of them, and perhaps words past those the format gives
// it; alone, or after objects were made and selected, and followed by a
// drawing that uses what was selected.
Bytes EveryWord(const std::function<size_t(size_t)>& below)
{
    const WmfRecordRow& row = OneOf(kWmfRows, below);
    std::vector<MetaRecord> records;
    const bool alone = below(100) < 30;
    uint16_t objects = alone ? 0 : MakeObjects(records);
    Append(row, records, objects);
    if (alone) {
        static const uint16_t counts[] = {1, 2, 4, 5, 8};
        objects = std::max(objects, OneOf(counts, below));
    }
    MetaRecord& r = records.back();
    const size_t own = r.Words();
    const size_t extra = below(2) ? 1 + below(2) : 0;
    for (size_t k = 0; k < extra; ++k)
        r.U16(0);
    const size_t words = r.Words();
    const uint32_t values[] = {0, 1, objects, 0xFFFF};
    if (words) {
        const size_t how = below(10);
        if (how >= 8) {
            for (size_t k = 0; k < words; ++k)
                r.Set16(2 * k, OneOf(values, below));
        } else {
            for (size_t n = how >= 6 ? 2 : 1; n > 0; --n) {
                const size_t k = extra && below(2) ? own + below(extra) : below(words);
                r.Set16(2 * k, OneOf(values, below));
            }
        }
    }
    if (below(2)) {
        records.push_back(Words(RowOf(0x041B)));
        records.push_back(Words(RowOf(0x0521)));
    }
    const Box& b = OneOf(kBoxes, below);
    return PlaceableMetafile(records, b.box, b.inch, objects);
}

Bytes Short(const std::function<size_t(size_t)>& below)
{
    const WmfRecordRow& row = OneOf(kWmfRows, below);
    std::vector<MetaRecord> records;
    uint16_t objects = below(100) < 30 ? 0 : MakeObjects(records);
    Append(row, records, objects);
    CutShort(records, below);
    if (objects == 0)
        objects = 1 + (uint16_t)below(5);
    const Box& b = OneOf(kBoxes, below);
    return PlaceableMetafile(records, b.box, b.inch, objects);
}

} // namespace

Bytes WmfRecordDamage(const std::function<size_t(size_t)>& below)
{
    const size_t kind = below(20);
    if (kind < 7)
        return Drawing(below);
    if (kind < 15)
        return EveryWord(below);
    return Short(below);
}
