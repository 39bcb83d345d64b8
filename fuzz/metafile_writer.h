// Metafiles written by hand, record by record, for the fuzzer's record-aware
// damage: each record keeps where its coordinates lie and what each one is
// (a box's near or far edge, or a size), so that a damage can set them all
// to the extremes in one pattern.
#pragma once
#include "fuzz/fuzz.h"

// What a coordinate is to the record: the near edge of a box (left, top, a
// line's or arc's start), its far edge (right, bottom, an end), or a size
// (an extent, a corner, a radius, a spacing).
enum class Role : uint8_t { Near, Far, Size };

struct CoordinateSlot {
    size_t at;     // in the record's fields
    Role role;
    bool narrow;   // 16 bits, else 32
};

// One record: an enhanced metafile's type or a Windows metafile's function,
// and its fields (after the type and size, or the parameter words).
struct MetaRecord {
    uint32_t function = 0;
    Bytes fields;
    std::vector<CoordinateSlot> slots;
    // The size the record names when it is not its own (enhanced: bytes,
    // Windows: words, both with the record's head); the fields are written
    // whole all the same.
    int64_t claimed = -1;

    explicit MetaRecord(uint32_t f = 0) : function(f) {}
    void U16(uint32_t v);
    void U32(uint32_t v);
    void C16(int32_t v, Role role);
    void C32(int32_t v, Role role);
    // A field the rows of the record tables spell by a letter: 'n' a near
    // edge, 'f' a far edge, 's' a size, anything else a plain value; 16 or
    // 32 bits wide.
    void Field(char kind, uint32_t v, bool narrow);
    void Append(const Bytes& b) { fields.insert(fields.end(), b.begin(), b.end()); }
    void Set16(size_t at, uint32_t v);
    void Set32(size_t at, uint32_t v);
    size_t Words() const { return fields.size() / 2; }
};

// The reference device of the enhanced metafiles written here: a 96-dpi
// screen of 1280 x 1024 pixels.
const int32_t kReferenceWidth = 1280, kReferenceHeight = 1024, kReferenceWidthMm = 338, kReferenceHeightMm = 270;

// An enhanced metafile of the records between its header and its end: a
// frame of frame[4] (left, top, right, bottom, in 0.01 mm) and a handle
// table of `handles` entries (the first the metafile's own).
Bytes EnhancedMetafile(const std::vector<MetaRecord>& records, const int32_t frame[4], uint32_t handles);

// A placeable Windows metafile of the records and its end record: a box of
// box[4] (left, top, right, bottom) at `inch` units an inch, and `objects`
// objects in its header.
Bytes PlaceableMetafile(const std::vector<MetaRecord>& records, const int16_t box[4], uint16_t inch, uint16_t objects);

// Sets the coordinates of the records in one pattern (their own values, a
// box from the origin to an extreme, the same turned inside out, centred on
// the origin, each at an extreme of its own, or one of them at an extreme),
// 32-bit ones from the extremes of a 32-bit coordinate, 16-bit ones from
// those of a 16-bit one. `ordinary` is how often, in percent, the records
// keep their own values.
void SetCoordinates(std::vector<MetaRecord*> records, const std::function<size_t(size_t)>& below, int ordinary);

// Sets the sizes of the records alone (a copy's source and destination
// extents), from the same extremes: one of them (half the time), all at
// one extreme, or each at its own.
void SetSizes(std::vector<MetaRecord*> records, const std::function<size_t(size_t)>& below);

// The damage every drawing gets: the coordinates of the records from `first`
// on set in one pattern (under an extreme mapping their own values are kept
// more often, as the mapping is what matters then), or with `sizes` their
// sizes alone; and about one time in eight the last record cut short as its
// format is cut (`cutShort`).
using RecordsCut = void (*)(std::vector<MetaRecord>&, const std::function<size_t(size_t)>&);
void DamageDrawing(std::vector<MetaRecord>& records, size_t first, bool mapped,
                   const std::function<size_t(size_t)>& below, RecordsCut cutShort, bool sizes = false);

// A packed bitmap of 2 x 2 pixels of 32 bits: its 40-byte header and bits.
Bytes TinyPackedBitmap();
// The source of the copies: a packed bitmap of side x side pixels of 32
// bits (a 40-byte header, then the bits).
Bytes SourceBitmap(uint32_t side);
// The mask of the masked copies: a packed bitmap of side x side pixels of a
// bit (a 40-byte header, two colours, then the bits).
Bytes MaskBitmap(uint32_t side);

// One of the values, drawn with `below`.
template <class T, size_t N>
const T& OneOf(const T (&values)[N], const std::function<size_t(size_t)>& below)
{
    return values[below(N)];
}

// The window and viewport extents of a mapping: a unit window on a viewport
// of one of `large` (40 times in 100), else each of them one of `extents`
// (the window and the viewport square 40 times in 100); the viewport set
// first one time in four.
template <class T>
struct Extents {
    T wx, wy, vx, vy;
    bool viewportFirst;
};
template <class T, size_t E, size_t L>
Extents<T> PickExtents(const T (&extents)[E], const T (&large)[L], const std::function<size_t(size_t)>& below)
{
    Extents<T> e;
    if (below(100) < 40) {
        e.wx = e.wy = 1;
        e.vx = e.vy = OneOf(large, below);
    } else {
        e.wx = OneOf(extents, below), e.vx = OneOf(extents, below);
        const bool square = below(100) < 40;
        e.wy = square ? e.wx : OneOf(extents, below);
        e.vy = square ? e.vx : OneOf(extents, below);
    }
    e.viewportFirst = below(4) == 0;
    return e;
}
