/*
 * Builds enhanced and placeable Windows metafiles byte by byte from lists of MetaRecord, and
 * rewrites their coordinates for fuzzing. Fields are appended little-endian through U16/U32, or
 * through C16/C32/Field for coordinates, which also log each coordinate's offset, width and role
 * as a slot. SetCoordinates and SetSizes later overwrite those slots in place through Set16/Set32,
 * and DamageDrawing picks between the two and may then cut the records short. EnhancedMetafile and
 * PlaceableMetafile pad each record, append an end record and fill the header last, once the total
 * size is known. Every random choice goes through `below`, which must return less than its
 * argument, since its result indexes tables and slots.
 */
#include "fuzz/metafile_writer.h"
#include <algorithm>
#include <climits>

namespace {

// Appends the low 16 bits, low byte first; higher bits of v are dropped, so 0x12345 writes 0x45,
// 0x23.
void Put16(Bytes& b, uint32_t v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

void Put32(Bytes& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Overwrites bytes already in the buffer and does not grow it, so `at` + 2 must lie within it;
// Set16 checks this and the header writers stay inside the zeroed header.
void Poke16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

void Poke32(Bytes& b, size_t at, uint32_t v)
{
    Poke16(b, at, v & 0xFFFF);
    Poke16(b, at + 2, v >> 16);
}

// The extremes of a 32-bit coordinate, and of a 16-bit one.
const int32_t kWide[] = {0,          1,       -1,         1 << 15,       -(1 << 15),    1 << 16,
                         -(1 << 16), 1 << 19, 1 << 20,    -(1 << 20),    (1 << 20) + 1, 1 << 21,
                         -(1 << 21), 1 << 22, -(1 << 22), (1 << 22) + 1, INT32_MAX,     INT32_MIN,
                         32767,      -32768};
const int32_t kNarrow[] = {0, 1, -1, 32767, -32768, 16384, -16384, 4096, 32766, -32767, 1000, 255};

// Draws one entry of the 16-bit or 32-bit table, so a narrow slot never gets a value it cannot
// hold.
int32_t Extreme(bool narrow, const std::function<size_t(size_t)>& below)
{
    return narrow ? kNarrow[below(sizeof kNarrow / sizeof kNarrow[0])]
                  : kWide[below(sizeof kWide / sizeof kWide[0])];
}

void SetSlot(MetaRecord& r, const CoordinateSlot& s, int32_t value)
{
    if (s.narrow)
        r.Set16(s.at, static_cast<uint32_t>(value) & 0xFFFF);
    else
        r.Set32(s.at, static_cast<uint32_t>(value));
}

// A frame edge in 0.01 mm as a pixel of the reference device.
int32_t FramePixel(int32_t v, int32_t pixels, int32_t mm)
{
    // Widens to 64 bits because the product overflows 32 bits for large frames; e.g. v = 33800
    // (338 mm) gives 33800 * 1280 / 33800 = 1280, the full reference width.
    return (int32_t)((int64_t)v * pixels / (mm * 100));
}

} // namespace

void MetaRecord::U16(uint32_t v) { Put16(fields, v); }
void MetaRecord::U32(uint32_t v) { Put32(fields, v); }

void MetaRecord::C16(int32_t v, Role role)
{
    // The slot records the offset before the bytes are written, so it points at the coordinate's
    // first byte.
    slots.push_back({fields.size(), role, true});
    Put16(fields, (uint32_t)v & 0xFFFF);
}

void MetaRecord::C32(int32_t v, Role role)
{
    slots.push_back({fields.size(), role, false});
    Put32(fields, (uint32_t)v);
}

void MetaRecord::Field(char kind, uint32_t v, bool narrow)
{
    // A narrow value is sign-extended from its low 16 bits, so 0xFFFF becomes -1; the bytes
    // written are the same, but the value stays a signed coordinate.
    const int32_t c = narrow ? (int16_t)v : (int32_t)v;
    switch (kind) {
    case 'n':
    case 'f':
    case 's': {
        const Role role = kind == 'n' ? Role::Near : kind == 'f' ? Role::Far : Role::Size;
        if (narrow)
            C16(c, role);
        else
            C32(c, role);
        break;
    }
    default:
        if (narrow)
            U16(v);
        else
            U32(v);
        break;
    }
}

void MetaRecord::Set16(size_t at, uint32_t v)
{
    // An offset that no longer fits, as after a record is cut short, is silently skipped.
    if (at + 2 <= fields.size())
        Poke16(fields, at, v);
}

void MetaRecord::Set32(size_t at, uint32_t v)
{
    if (at + 4 <= fields.size())
        Poke32(fields, at, v);
}

Bytes EnhancedMetafile(const std::vector<MetaRecord>& records, const int32_t frame[4], uint32_t handles)
{
    // The 108-byte header is reserved as zeros and filled only after the records, because it holds
    // the file's total size.
    Bytes out(108, 0);
    for (const MetaRecord& r : records) {
        Bytes fields = r.fields;
        // Pads the fields to a multiple of 4 bytes; e.g. 6 bytes become 8, giving a size of 16
        // with the 8-byte type and size head.
        fields.resize((fields.size() + 3) & ~(size_t)3, 0);
        const uint32_t size = (uint32_t)(8 + fields.size());
        Put32(out, r.function);
        // A claimed size replaces the computed one in the head only; the padded fields are still
        // written whole.
        Put32(out, r.claimed >= 0 ? (uint32_t)r.claimed : size);
        out.insert(out.end(), fields.begin(), fields.end());
    }
    // The end: no palette, its size repeated last.
    for (uint32_t v : {14u, 20u, 0u, 16u, 20u})
        Put32(out, v);
    // The record count adds 2 for the header and the end record, and the size is taken after the
    // end record is appended.
    const uint32_t header[] = {
        1, 108,
        (uint32_t)FramePixel(frame[0], kReferenceWidth, kReferenceWidthMm),
        (uint32_t)FramePixel(frame[1], kReferenceHeight, kReferenceHeightMm),
        (uint32_t)FramePixel(frame[2], kReferenceWidth, kReferenceWidthMm),
        (uint32_t)FramePixel(frame[3], kReferenceHeight, kReferenceHeightMm),
        (uint32_t)frame[0], (uint32_t)frame[1], (uint32_t)frame[2], (uint32_t)frame[3],
        0x464D4520, 0x10000, (uint32_t)out.size(), (uint32_t)records.size() + 2, handles & 0xFFFF,
        0, 0, 0,                                                      // no description, no palette
        (uint32_t)kReferenceWidth, (uint32_t)kReferenceHeight,
        (uint32_t)kReferenceWidthMm, (uint32_t)kReferenceHeightMm,
        0, 0, 0,                                                      // no pixel format
        (uint32_t)kReferenceWidthMm * 1000, (uint32_t)kReferenceHeightMm * 1000,
    };
    for (size_t i = 0; i < sizeof header / sizeof header[0]; ++i)
        Poke32(out, 4 * i, header[i]);
    return out;
}

Bytes PlaceableMetafile(const std::vector<MetaRecord>& records, const int16_t box[4], uint16_t inch, uint16_t objects)
{
    // Reserves the 22-byte placeable header and the 18-byte standard header; both are filled in
    // after the records.
    Bytes out(22 + 18, 0);
    // Starts at 3, the word count of the end record, so the largest record is never below it.
    uint32_t largest = 3;
    for (const MetaRecord& r : records) {
        Bytes fields = r.fields;
        fields.resize((fields.size() + 1) & ~(size_t)1, 0);
        // The count includes the 3-word head (32-bit size, 16-bit function); e.g. 5 bytes of
        // fields pad to 6 and give 6 words.
        const uint32_t words = (uint32_t)(3 + fields.size() / 2);
        largest = std::max(largest, words);
        Put32(out, r.claimed >= 0 ? (uint32_t)r.claimed : words);
        Put16(out, r.function);
        out.insert(out.end(), fields.begin(), fields.end());
    }
    Put32(out, 3);
    Put16(out, 0);
    const uint16_t placeable[10] = {0xCDD7, 0x9AC6, 0, (uint16_t)box[0], (uint16_t)box[1], (uint16_t)box[2],
                                    (uint16_t)box[3], inch, 0, 0};
    // The checksum is the XOR of the ten words before it.
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) {
        Poke16(out, 2 * i, placeable[i]);
        sum ^= placeable[i];
    }
    Poke16(out, 20, sum);
    Poke16(out, 22, 1);        // in memory
    Poke16(out, 24, 9);        // the header's words
    Poke16(out, 26, 0x300);
    // The file size in words counts everything after the placeable header, the standard header
    // included.
    Poke32(out, 28, (uint32_t)((out.size() - 22) / 2));
    Poke16(out, 32, objects);
    Poke32(out, 34, largest);
    return out;
}

void SetCoordinates(std::vector<MetaRecord*> records, const std::function<size_t(size_t)>& below, int ordinary)
{
    struct Found {
        MetaRecord* record;
        CoordinateSlot slot;
    };
    std::vector<Found> all;
    for (MetaRecord* r : records)
        for (const CoordinateSlot& s : r->slots)
            all.push_back({r, s});
    // Keeps the records' own values `ordinary` percent of the time, and always when no record has
    // a coordinate.
    if (all.empty() || (int)below(100) < ordinary)
        return;
    auto extreme = [&](bool isNarrow) { return Extreme(isNarrow, below); };
    const int32_t vw = extreme(false), vn = extreme(true);
    // Negates in unsigned arithmetic, so INT32_MIN maps to itself instead of overflowing.
    auto negated = [](int32_t v) { return (int32_t)(0u - (uint32_t)v); };
    // Both are drawn whatever the pattern; `one` is used only by pattern 4.
    const size_t pattern = below(6), one = below(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const CoordinateSlot& s = all[i].slot;
        const int32_t v = s.narrow ? vn : vw;
        int32_t value = 0;
        switch (pattern) {
        case 0:   // a box from the origin
            value = s.role == Role::Near ? 0 : v;
            break;
        case 1:   // the same turned inside out
            // E.g. with v = 4096, near edges get 4096, far edges 0 and sizes -4096.
            value = s.role == Role::Near ? v : s.role == Role::Far ? 0 : negated(v);
            break;
        case 2:   // centred on the origin
            value = s.role == Role::Near ? negated(v) : v;
            break;
        case 3:   // each at an extreme of its own
            // Draws a fresh extreme for each slot instead of the shared vn or vw.
            value = extreme(s.narrow);
            break;
        case 4:   // one of them
            if (i != one)
                continue;
            value = v;
            break;
        default:   // all at the same place
            value = v;
            break;
        }
        SetSlot(*all[i].record, s, value);
    }
}

void SetSizes(std::vector<MetaRecord*> records, const std::function<size_t(size_t)>& below)
{
    std::vector<std::pair<MetaRecord*, CoordinateSlot>> sizes;
    for (MetaRecord* r : records)
        for (const CoordinateSlot& s : r->slots)
            if (s.role == Role::Size)
                sizes.push_back({r, s});
    if (sizes.empty())
        return;
    const int32_t vw = Extreme(false, below), vn = Extreme(true, below);
    // Patterns 0 and 1 change only the slot at index `one`, 2 puts all at the shared extreme, 3
    // draws one per slot.
    const size_t pattern = below(4), one = below(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const CoordinateSlot& s = sizes[i].second;
        if (pattern < 2 && i != one)   // one of them (half the time)
            continue;
        // All at one extreme, or each at its own.
        SetSlot(*sizes[i].first, s, pattern == 3 ? Extreme(s.narrow, below) : s.narrow ? vn : vw);
    }
}

Bytes TinyPackedBitmap()
{
    Bytes b;
    // A 40-byte info header: 2 x 2 pixels, one plane, 32 bits, no compression, 16 bytes of bits,
    // then four pixels.
    for (uint32_t v : {40u, 2u, 2u})
        Put32(b, v);
    Put16(b, 1);
    Put16(b, 32);
    for (uint32_t v : {0u, 16u, 0u, 0u, 0u, 0u})
        Put32(b, v);
    for (uint32_t v : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu})
        Put32(b, v);
    return b;
}

Bytes SourceBitmap(uint32_t side)
{
    Bytes b;
    for (uint32_t v : {40u, side, side})
        Put32(b, v);
    Put16(b, 1);
    Put16(b, 32);
    for (uint32_t v : {0u, side * side * 4, 0u, 0u, 0u, 0u})
        Put32(b, v);
    for (uint32_t y = 0; y < side; ++y)   // gradients
        for (uint32_t x = 0; x < side; ++x)
            Put32(b, (x * 255 / side) << 16 | (y * 255 / side) << 8 | 0x40u);
    return b;
}

Bytes MaskBitmap(uint32_t side)
{
    // Rows round up to whole 32-bit words; e.g. side 10 gives (41 / 32) * 4 = 4 bytes.
    const uint32_t row = (side + 31) / 32 * 4;
    Bytes b;
    for (uint32_t v : {40u, side, side})
        Put32(b, v);
    Put16(b, 1);
    Put16(b, 1);
    for (uint32_t v : {0u, row * side, 0u, 0u, 2u, 2u, 0x000000u, 0xFFFFFFu})
        Put32(b, v);
    for (uint32_t y = 0; y < side; ++y)   // a checker
        for (uint32_t k = 0; k < row; ++k)
            b.push_back(y % 2 ? 0x55 : 0xAA);
    return b;
}

void DamageDrawing(std::vector<MetaRecord>& records, size_t first, bool mapped,
                   const std::function<size_t(size_t)>& below, RecordsCut cutShort, bool sizes)
{
    std::vector<MetaRecord*> drawn;
    // Records before `first` are never changed.
    for (size_t k = first; k < records.size(); ++k)
        drawn.push_back(&records[k]);
    if (sizes)
        SetSizes(drawn, below);
    else
        SetCoordinates(drawn, below, mapped ? 50 : 5);
    // Runs after the pointers in `drawn` are last used, so a callback that resizes `records`
    // leaves no pointer in use.
    if (below(100) < 12)
        cutShort(records, below);
}
