#include "fuzz/fuzz.h"
#include "core/cabinet_check.h"
#include "core/picture_check.h"
#include "show/show_package.h"
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>

namespace {

const size_t kHeaderAt = 10;
const size_t kInterludeCell = 1884;
const size_t kRecordBytes = 1304, kTableBytes = 86600, kPlusBytes = 2096;
const size_t kLinkCell = 1024, kLinkLength = 1028, kTextCell = 1032, kTextLength = 1036, kPictureCell = 1256;
// A show package's interlude length: after the slides' size, the counts,
// the start menu and end mode, two flag bytes and the closing text.
const size_t kInterludeLengthAt = 7 * 4 + 2 + kShowClosingTextBytes;

uint32_t GetLe(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24); }
uint32_t GetBe(const Bytes& b, size_t at) { return ((uint32_t)b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; }
void PutLe(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(v >> (8 * i));
}
void PutBe(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(v >> (24 - 8 * i));
}

struct Range {
    size_t at, size;
};

// Where the fields of a well-formed stream lie.
struct StreamMap {
    std::vector<size_t> counts;    // 4-byte big-endian counts and picture lengths
    std::vector<size_t> lengths;   // little-endian text and link lengths in records
    std::vector<size_t> cells;     // little-endian pointer cells
    std::vector<Range> pictures;   // picture bytes (after their length)
    std::vector<Range> sections;   // records, pictures, texts, links, tables, plus objects
};

bool MapStream(const Bytes& b, StreamMap& m)
{
    size_t at = kHeaderAt + 1908;
    if (b.size() < at + 12)
        return false;
    m.cells.push_back(kHeaderAt + kInterludeCell);
    auto picture = [&]() {
        if (at + 4 > b.size())
            return false;
        uint32_t n = GetBe(b, at);
        m.counts.push_back(at);
        if (n > b.size() - at - 4)
            return false;
        m.pictures.push_back({at + 4, n});
        m.sections.push_back({at, 4 + n});
        at += 4 + n;
        return true;
    };
    if (GetLe(b, kHeaderAt + kInterludeCell) && !picture())
        return false;
    m.counts.push_back(at);
    uint32_t count = GetBe(b, at);
    at += 4;
    size_t records = at;
    if (count > 10000 || records + count * kRecordBytes > b.size())
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        size_t r = records + i * kRecordBytes;
        m.sections.push_back({r, kRecordBytes});
        m.lengths.insert(m.lengths.end(), {r + kLinkLength, r + kTextLength});
        m.cells.insert(m.cells.end(), {r + kLinkCell, r + kTextCell, r + kPictureCell});
    }
    at = records + count * kRecordBytes;
    for (uint32_t i = 0; i < count; ++i)
        if (GetLe(b, records + i * kRecordBytes + kPictureCell) && !picture())
            return false;
    for (size_t field : {kTextCell, kLinkCell})
        for (uint32_t i = 0; i < count; ++i) {
            size_t r = records + i * kRecordBytes;
            uint32_t n = GetLe(b, r + field + 4);
            if (!GetLe(b, r + field) || n == 0)
                continue;
            if (n > b.size() - at)
                return false;
            m.sections.push_back({at, n});
            at += n;
        }
    for (size_t size : {kTableBytes, kPlusBytes}) {
        if (at + 4 > b.size())
            return false;
        m.counts.push_back(at);
        uint32_t n = GetBe(b, at);
        at += 4;
        if (n > 100 || at + n * size > b.size())
            return false;
        for (uint32_t i = 0; i < n; ++i)
            m.sections.push_back({at + i * size, size});
        at += n * size;
    }
    return true;
}

// The picture at r (its 4-byte big-endian length before it) replaced.
void ReplacePicture(Bytes& b, Range r, const Bytes& picture)
{
    b.erase(b.begin() + r.at, b.begin() + r.at + r.size);
    b.insert(b.begin() + r.at, picture.begin(), picture.end());
    PutBe(b, r.at - 4, (uint32_t)picture.size());
}

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}
    size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
    bool Chance(int percent) { return (int)Below(100) < percent; }
    // A count, length or offset at an extreme: one of the values below, one
    // that a 32-bit size_t cuts or wraps (Wrapping), or any. `unit` is the
    // size of what a count counts (0 when unknown), `from` where a length or
    // offset counts from.
    uint32_t Extreme(uint32_t was, uint32_t unit = 0, uint32_t from = 0)
    {
        if (Chance(25))
            return Wrapping(unit, from);
        const uint32_t values[] = {0, 1, 2, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x80000001, 100, 101,
                                   10000, 10001, 0xFFFF, 0x10000, 1304, was - 1, was + 1, was * 2};
        return Chance(85) ? values[Below(sizeof values / sizeof values[0])] : (uint32_t)rng_();
    }
    // A count near 2^31 or 2^32; one whose bytes (times `unit`, or a common
    // size of a value, a point or a record when 0) wrap 32 bits to nothing,
    // one unit or three, or pass 2^31; one whose sum with `from` wraps 32
    // bits to nothing or to a few bytes.
    uint32_t Wrapping(uint32_t unit, uint32_t from)
    {
        const uint32_t units[] = {2, 3, 4, 8, 12, 16, 40};
        const uint64_t u = unit > 1 ? unit : units[Below(sizeof units / sizeof units[0])];
        const uint64_t k32 = 1ull << 32;
        const uint32_t rows[] = {
            0x7FFFFFFF, 0x80000000, 0x80000001, 0x80000003,                              // near 2^31
            0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFC, 0xFFFFFFF8,                              // near 2^32
            (uint32_t)(k32 / u), (uint32_t)(k32 / u + 1), (uint32_t)(k32 / u + 3),       // times the unit wraps
            (uint32_t)(k32 / 2 / u + 1),                                                 // times the unit passes 2^31
            0u - from, 0u - from + 4, 0u - from + 12,                                     // plus where it counts from wraps
        };
        return rows[Below(sizeof rows / sizeof rows[0])];
    }
    // Two counts or lengths side by side whose sum wraps 32 bits to nothing
    // or to a few bytes, or passes 2^31 (big-endian or little-endian cells).
    void WrappingPair(Bytes& b, size_t at, bool bigEndian)
    {
        const uint32_t pairs[][2] = {{0x80000000, 0x80000000}, {0xFFFFFFFF, 1},          {0xFFFFFFF0, 0x14},
                                     {0x7FFFFFFF, 0x80000005}, {0x40000000, 0xC0000002}, {0x7FFFFFFF, 2}};
        if (at + 8 > b.size())
            return;
        const auto& pair = pairs[Below(sizeof pairs / sizeof pairs[0])];
        const bool swapped = Chance(50);
        for (int i = 0; i < 2; ++i) {
            const uint32_t v = pair[swapped ? 1 - i : i];
            bigEndian ? PutBe(b, at + 4 * i, v) : PutLe(b, at + 4 * i, v);
        }
    }
    // Cells of a block (a record, the header, a table) at the extremes a
    // position, size, width, angle or shape parameter could hold: one cell,
    // a few, or a whole run of them at the same value; 32-bit integers and
    // floats, or doubles. `skip` cells (pointer cells) keep their value.
    void ExtremeCells(Bytes& b, size_t at, size_t size, const std::vector<size_t>& skip = {})
    {
        if (size < 8 || at + size > b.size())
            return;
        const uint32_t values[] = {0x80000000, 0x7FFFFFFF, 0xFFFFFFFF, 0x40000000, 0xC0000000, 0x00100000,
                                   0xFFF00000, 0x7FFF,     0xFFFF8001, 100000,     0xFFFE7960, 0x7FC00000,
                                   0x7F800000, 0xFF800000, 0x4F000000, 0xCF000000, 0,          1};
        auto skipped = [&](size_t cell) {
            for (size_t s : skip)
                if (cell + 4 > s && cell < s + 4)
                    return true;
            return false;
        };
        const size_t cells = size / 4;
        size_t first = Below(cells), count = 1;
        switch (Below(4)) {
        case 0: count = 1 + Below(8); break;                    // a few cells from here
        case 1: count = 1 + Below(64); break;                   // a run of them
        case 2: first = 0; count = cells; break;                // every cell of the block
        default: break;
        }
        const bool same = Chance(60);
        uint32_t v = values[Below(sizeof values / sizeof values[0])];
        if (Chance(15)) {   // doubles: NaN, infinities and huge values at 8-byte cells
            const uint64_t doubles[] = {0x7FF8000000000000ull, 0x7FF0000000000000ull, 0xFFF0000000000000ull,
                                        0x47EFFFFFE0000000ull, 0xC1E0000000000000ull};
            uint64_t d = doubles[Below(5)];
            for (size_t c = first & ~(size_t)1; c + 1 < cells && c < first + count; c += 2) {
                if (skipped(at + 4 * c) || skipped(at + 4 * c + 4))
                    continue;
                PutLe(b, at + 4 * c, (uint32_t)d);
                PutLe(b, at + 4 * c + 4, (uint32_t)(d >> 32));
            }
            return;
        }
        for (size_t c = first; c < cells && c < first + count; ++c) {
            if (skipped(at + 4 * c))
                continue;
            PutLe(b, at + 4 * c, same ? v : values[Below(sizeof values / sizeof values[0])]);
        }
    }
    // A node's half width or half height, or both, past what any surface
    // shows: 2^k more than it held (k from 15 to 30), as a high bit flipped
    // in a size makes it, or the largest an int holds.
    void HugeHalfSizes(Bytes& b, size_t record)
    {
        const size_t cells[] = {offsetof(ObjectRecord, halfWidth), offsetof(ObjectRecord, halfHeight)};
        const size_t which = Below(3);   // the width, the height or both
        for (size_t i = 0; i < 2; ++i) {
            const size_t at = record + cells[i];
            if ((which == i || which == 2) && at + 4 <= b.size())
                PutLe(b, at, Chance(10) ? 0x7FFFFFFFu : GetLe(b, at) + (1u << (15 + Below(16))));
        }
    }
    void FlipBits(Bytes& b, size_t from, int flips)
    {
        if (b.size() <= from)
            return;
        for (int i = 0; i < flips; ++i)
            b[from + Below(b.size() - from)] ^= (unsigned char)(1 << Below(8));
    }
    // A random seed of the format; empty when there is none.
    Bytes SeedOf(const std::vector<Bytes>& seeds, PictureFormat format)
    {
        std::vector<const Bytes*> of;
        for (const Bytes& s : seeds)
            if (IdentifyPicture(s.data(), s.size()) == format)
                of.push_back(&s);
        return of.empty() ? Bytes() : *of[Below(of.size())];
    }
    uint32_t Extreme16(uint32_t was)
    {
        const uint32_t values[] = {0, 1, 2, 3, 0x7FFF, 0x8000, 0xFFFF, 0xFFFE, 100, was + 1, was - 1, was * 2};
        return (Chance(85) ? values[Below(sizeof values / sizeof values[0])] : (uint32_t)rng_()) & 0xFFFF;
    }
    // A placeable metafile whose bytes 4-7 read as a small length, followed
    // by another picture (whole, after 8 bytes) or by its first bytes in
    // place of the header's box and resolution.
    Bytes Smuggled(const std::vector<Bytes>& seeds)
    {
        Bytes p = SeedOf(seeds, PictureFormat::Wmf);
        const Bytes& other = seeds[Below(seeds.size())];
        if (p.size() < 40 || other.empty())
            return p;
        if (Chance(50)) {
            p.resize(8);
            p.insert(p.end(), other.begin(), other.end());
        } else {
            std::copy(other.begin(), other.begin() + std::min<size_t>(other.size(), 14), p.begin() + 8);
        }
        PutLe(p, 4, (uint32_t)Below(p.size() + 1));
        return p;
    }
    // A TIFF (either byte order) with a damaged header, directory or entry,
    // or an image past the size limits.
    Bytes DamagedTiff(const std::vector<Bytes>& seeds)
    {
        Bytes t = SeedOf(seeds, PictureFormat::Tiff);
        if (t.size() < 8)
            return t;
        bool big = t[0] == 'M';
        auto get16 = [&](size_t at) { return big ? (uint32_t)(t[at] << 8 | t[at + 1]) : (uint32_t)(t[at] | t[at + 1] << 8); };
        auto get32 = [&](size_t at) { return big ? GetBe(t, at) : GetLe(t, at); };
        auto put16 = [&](size_t at, uint32_t v) {
            t[at + (big ? 0 : 1)] = (unsigned char)(v >> 8);
            t[at + (big ? 1 : 0)] = (unsigned char)v;
        };
        auto put32 = [&](size_t at, uint32_t v) { big ? PutBe(t, at, v) : PutLe(t, at, v); };
        size_t ifd = get32(4);
        if (ifd + 2 > t.size() || Chance(5)) {
            put32(4, Extreme(get32(4)));
            return t;
        }
        uint32_t entries = get16(ifd);
        size_t next = ifd + 2 + 12 * (size_t)entries;
        if (next + 4 > t.size() || entries == 0)
            return t;
        size_t e = ifd + 2 + 12 * Below(entries);
        // The size of one value of the entry's type (0 for an unknown type).
        const uint32_t typeSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
        const uint32_t type = get16(e + 2), unit = type < 14 ? typeSizes[type] : 0;
        switch (Below(8)) {
        case 0: put16(ifd, Extreme16(entries)); break;
        case 1: put32(e + 4, Extreme(get32(e + 4), unit, get32(e + 8))); break;   // an entry's count
        case 2: put32(e + 8, Extreme(get32(e + 8), 1, get32(e + 4) * unit)); break;   // its value or offset
        case 7:   // a count whose bytes wrap 32 bits, its values placed inside the file
            put32(e + 4, Wrapping(unit, 0));
            put32(e + 8, (uint32_t)Below(t.size()));
            break;
        case 3: put16(e + 2, (uint32_t)Below(16)); break;                // its type
        case 4: put32(next, Chance(50) ? (uint32_t)ifd : Extreme(get32(next))); break;
        case 5: {   // width, height, samples or bits past the limits
            for (uint32_t i = 0; i < entries; ++i) {
                size_t at = ifd + 2 + 12 * (size_t)i;
                uint32_t tag = get16(at);
                if (tag == 256 || tag == 257 || tag == 258 || tag == 277) {
                    const uint32_t big16[] = {0xFFFF, 40000, 32767, 8192, 255, 64};
                    uint32_t v = big16[Below(6)];
                    if (get16(at + 2) == 3)
                        put16(at + 8, v);
                    else
                        put32(at + 8, v);
                }
            }
            break;
        }
        default: {   // the compression or photometric kind
            for (uint32_t i = 0; i < entries; ++i) {
                size_t at = ifd + 2 + 12 * (size_t)i;
                uint32_t tag = get16(at);
                if ((tag == 259 || tag == 262) && get16(at + 2) == 3)
                    put16(at + 8, Chance(50) ? (uint32_t)Below(12) : Extreme16(0));
            }
            break;
        }
        }
        return t;
    }
    // A metafile (enhanced or placeable) with one field of one record at an
    // extreme: counts, offsets, sizes and object indexes.
    Bytes HostileMetafile(const std::vector<Bytes>& seeds)
    {
        if (Chance(30))
            return HostileBlitRecords([this](size_t n) { return Below(n); });
        bool enhanced = Chance(50);
        Bytes m = SeedOf(seeds, enhanced ? PictureFormat::Emf : PictureFormat::Wmf);
        if (m.size() < 48)
            return m;
        std::vector<std::pair<size_t, size_t>> records;   // where, bytes
        if (enhanced) {
            for (size_t at = 0; at + 8 <= m.size();) {
                size_t size = GetLe(m, at + 4);
                if (size < 8 || size > m.size() - at)
                    break;
                records.push_back({at, size});
                at += size;
            }
        } else {
            for (size_t at = 40; at + 6 <= m.size();) {
                size_t size = 2 * (size_t)GetLe(m, at);
                if (size < 6 || size > m.size() - at)
                    break;
                records.push_back({at, size});
                at += size;
            }
        }
        if (records.empty())
            return m;
        auto r = records[Below(records.size())];
        if (enhanced) {
            size_t at = r.first + 8 + 4 * Below((r.second - 8) / 4 + 1);
            if (at + 8 <= r.first + r.second && Chance(15))
                WrappingPair(m, at, false);   // two counts, or an offset and a length
            else if (at + 4 <= r.first + r.second)
                PutLe(m, at, Extreme(GetLe(m, at), 0, (uint32_t)(at - r.first)));
            else
                PutLe(m, r.first, (uint32_t)Below(130));   // the type
        } else {
            size_t at = r.first + 6 + 2 * Below((r.second - 6) / 2 + 1);
            if (at + 2 <= r.first + r.second) {
                uint32_t v = Extreme16(m[at] | (m[at + 1] << 8));
                m[at] = (unsigned char)v;
                m[at + 1] = (unsigned char)(v >> 8);
            } else {
                m[r.first + 4] = (unsigned char)rng_();   // the function
            }
        }
        return m;
    }
    // A GIF without colour tables, with a screen at the format's limit, or
    // with its frames repeated many times.
    Bytes HostileGif(const std::vector<Bytes>& seeds)
    {
        Bytes g = SeedOf(seeds, PictureFormat::Gif);
        if (g.size() < 14)
            return g;
        size_t table = (g[10] & 0x80) ? (size_t)3 << ((g[10] & 7) + 1) : 0;
        switch (Below(3)) {
        case 0:
            if (13 + table <= g.size()) {
                g.erase(g.begin() + 13, g.begin() + 13 + table);
                g[10] &= 0x7F;
            }
            break;
        case 1: {
            const uint32_t sides[] = {0xFFFF, 0x8000, 5001, 4096};
            uint32_t w = sides[Below(4)], h = sides[Below(4)];
            g[6] = (unsigned char)w, g[7] = (unsigned char)(w >> 8);
            g[8] = (unsigned char)h, g[9] = (unsigned char)(h >> 8);
            break;
        }
        default: {
            size_t from = 13 + table;
            if (from >= g.size() - 1)
                break;
            Bytes frames(g.begin() + from, g.end() - 1);
            g.resize(from);
            for (size_t i = 0, n = 2 + Below(3000); i < n; ++i)
                g.insert(g.end(), frames.begin(), frames.end());
            g.push_back(0x3B);
            break;
        }
        }
        return g;
    }
    // A JPEG, PNG, GIF or BMP whose header claims the largest size a picture
    // may have (or just past it), its data left as it was: a few hundred
    // bytes that a decoder would make into a bitmap of up to 256 MB.
    Bytes ClaimingLargest(const std::vector<Bytes>& seeds)
    {
        struct Claim {
            uint32_t width, height;
        };
        static const Claim claims[] = {{8192, 8192}, {32767, 2048}, {2048, 32767}, {5001, 5001},
                                       {32767, 32767}, {8193, 8192}, {65535, 65535}, {5000, 5000}};
        const Claim c = claims[Below(sizeof claims / sizeof claims[0])];
        const PictureFormat formats[] = {PictureFormat::Jpeg, PictureFormat::Png, PictureFormat::Gif,
                                         PictureFormat::Bmp};
        Bytes p = SeedOf(seeds, formats[Below(4)]);
        switch (IdentifyPicture(p.data(), p.size())) {
        case PictureFormat::Jpeg:
            for (size_t at = 2; at + 9 < p.size() && p[at] == 0xFF;) {
                const unsigned char m = p[at + 1];
                if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
                    p[at + 5] = (unsigned char)(c.height >> 8), p[at + 6] = (unsigned char)c.height;
                    p[at + 7] = (unsigned char)(c.width >> 8), p[at + 8] = (unsigned char)c.width;
                    break;
                }
                at += 2 + (size_t)((p[at + 2] << 8) | p[at + 3]);
            }
            break;
        case PictureFormat::Png:
            if (p.size() >= 33) {   // IHDR's size and its checksum made again
                PutBe(p, 16, c.width);
                PutBe(p, 20, c.height);
                uint32_t crc = 0xFFFFFFFF;
                for (size_t i = 12; i < 29; ++i) {
                    crc ^= p[i];
                    for (int k = 0; k < 8; ++k)
                        crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
                }
                PutBe(p, 29, ~crc);
            }
            break;
        case PictureFormat::Gif:
            if (p.size() >= 10) {   // the screen; the first image too when it follows the table
                p[6] = (unsigned char)c.width, p[7] = (unsigned char)(c.width >> 8);
                p[8] = (unsigned char)c.height, p[9] = (unsigned char)(c.height >> 8);
            }
            break;
        case PictureFormat::Bmp:
            if (p.size() >= 26) {
                PutLe(p, 18, c.width);
                PutLe(p, 22, Chance(50) ? c.height : (uint32_t)-(int32_t)c.height);
            }
            break;
        default: break;
        }
        return p;
    }
    // A metafile written record by record: a drawing record at the
    // extremes, a record's words at the values that index objects, a record
    // cut short.
    Bytes RecordMetafile() { return RecordMetafileOf(Chance(50)); }
    Bytes RecordMetafileOf(bool enhanced)
    {
        auto below = [this](size_t n) { return Below(n); };
        return enhanced ? EmfRecordDamage(below) : WmfRecordDamage(below);
    }
    // A picture refused by its check whose header claims a large size, as a
    // document keeps it (as its bytes, drawn as a placeholder): a placeable
    // metafile of a large box at few units an inch, an enhanced one of a
    // large frame (each refused for that size, or damaged besides), or a
    // raster header claiming the largest sizes.
    Bytes RefusedClaimingLarge(const std::vector<Bytes>& seeds)
    {
        const size_t kind = Below(3);
        if (kind == 2)
            return ClaimingLargest(seeds);
        Bytes p;
        if (kind == 0) {
            struct Box {
                int16_t box[4];
                uint16_t inch;
            };
            static const Box boxes[] = {
                {{0, 0, 14400, 6100}, 4}, {{0, 0, 32767, 32767}, 1}, {{-32768, -32768, 32767, 32767}, 96},
                {{0, 0, 32767, 4}, 2},    {{0, 0, 8000, 6000}, 8},   {{-14400, -6100, 0, 0}, 4},
                {{0, 0, 14400, 6100}, 96}};
            p = Chance(50) ? SeedOf(seeds, PictureFormat::Wmf) : RecordMetafileOf(false);
            if (p.size() < 40)
                return p;
            const Box& b = boxes[Below(sizeof boxes / sizeof boxes[0])];
            auto put16 = [&p](size_t at, uint16_t v) {
                p[at] = static_cast<unsigned char>(v);
                p[at + 1] = static_cast<unsigned char>(v >> 8);
            };
            for (int i = 0; i < 4; ++i)
                put16(6 + 2 * i, static_cast<uint16_t>(b.box[i]));
            put16(14, b.inch);
            uint16_t sum = 0;   // the header's checksum made again
            for (int i = 0; i < 10; ++i)
                sum ^= static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8));
            put16(20, sum);
        } else {
            static const int32_t frames[][4] = {{0, 0, 2000000, 1000000},
                                                {0, 0, 0x7FFFFFFF, 0x7FFFFFFF},
                                                {-1000000, -1000000, 1000000, 1000000},
                                                {0, 0, 900000, 10},
                                                {INT32_MIN, 0, 0x7FFFFFFF, 500000}};
            p = Chance(50) ? SeedOf(seeds, PictureFormat::Emf) : RecordMetafileOf(true);
            if (p.size() < 40)
                return p;
            const int32_t* f = frames[Below(sizeof frames / sizeof frames[0])];
            for (int i = 0; i < 4; ++i)
                PutLe(p, 24 + 4 * i, static_cast<uint32_t>(f[i]));
        }
        if (Chance(30)) {   // damaged besides
            if (Chance(50))
                FlipBits(p, 40, 1 + static_cast<int>(Below(4)));
            else
                p.resize(40 + Below(p.size() - 39));
        }
        return p;
    }
    Bytes Picture(const std::vector<Bytes>& seeds)
    {
        switch (Below(13)) {
        case 0: return Smuggled(seeds);
        case 1: return DamagedTiff(seeds);
        case 2: return HostileMetafile(seeds);
        case 3: return HostileGif(seeds);
        case 4: return ClaimingLargest(seeds);
        case 5: return RefusedClaimingLarge(seeds);
        case 6:
        case 7:
        case 8: return RecordMetafile();
        default: break;
        }
        Bytes p = seeds[Below(seeds.size())];
        switch (Below(5)) {
        case 0: FlipBits(p, 0, 1 + (int)Below(8)); break;
        case 1: p.resize(Below(p.size() + 1)); break;
        case 2:   // a size or offset in the first header bytes goes to an extreme
            if (p.size() >= 8) {
                size_t at = Below(std::min<size_t>(p.size(), 64) - 3);
                PutLe(p, at, Extreme(GetLe(p, at), 0, (uint32_t)at));
            }
            break;
        case 3: p = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00}; break;
        default:
            if (p.size() > 16)
                for (size_t i = 8 + Below(8); i < p.size(); ++i)
                    p[i] = (unsigned char)rng_();
            break;
        }
        return p;
    }
    // One damage to a stream.
    void Stream(Bytes& b, const std::vector<Bytes>& pictures)
    {
        StreamMap m;
        MapStream(b, m);
        if (!m.pictures.empty() && Chance(25)) {   // a picture node's picture, or the interlude's, written record by record
            ReplacePicture(b, m.pictures[Below(m.pictures.size())], RecordMetafile());
            return;
        }
        if (Chance(8)) {   // a node far larger than any surface
            std::vector<size_t> records;
            for (const Range& r : m.sections)
                if (r.size == kRecordBytes)
                    records.push_back(r.at);
            if (!records.empty()) {
                HugeHalfSizes(b, records[Below(records.size())]);
                return;
            }
        }
        if (Chance(30)) {   // cells at extremes in records, the header or tables
            std::vector<Range> blocks = {{kHeaderAt, 1908}};
            for (const Range& r : m.sections)
                if (r.size == kRecordBytes || r.size == kTableBytes || r.size == kPlusBytes)
                    blocks.push_back(r);
            const Range r = blocks[Below(blocks.size())];
            std::vector<size_t> skip = {kHeaderAt + kInterludeCell};
            if (r.size == kRecordBytes)
                skip = {r.at + kLinkCell, r.at + kLinkLength, r.at + kTextCell, r.at + kTextLength, r.at + kPictureCell};
            for (int k = 1 + (int)Below(3); k > 0; --k)
                ExtremeCells(b, r.at, r.size, skip);
            return;
        }
        switch (Below(10)) {
        case 0:
            if (!m.counts.empty()) {
                size_t at = m.counts[Below(m.counts.size())];
                PutBe(b, at, Extreme(GetBe(b, at), 0, (uint32_t)at));
                return;
            }
            break;
        case 1:
            if (!m.lengths.empty()) {
                size_t at = m.lengths[Below(m.lengths.size())];
                PutLe(b, at, Extreme(GetLe(b, at), 1, (uint32_t)at));
                return;
            }
            break;
        case 2:
            if (!m.cells.empty()) {
                size_t at = m.cells[Below(m.cells.size())];
                PutLe(b, at, GetLe(b, at) ? 0 : 0x01010101);
                return;
            }
            break;
        case 3: b.resize(Below(b.size())); return;
        case 4: FlipBits(b, kHeaderAt, 1 + (int)Below(16)); return;
        case 5:
            b.resize(kHeaderAt + Below(6000));
            for (size_t i = kHeaderAt; i < b.size(); ++i)
                b[i] = (unsigned char)rng_();
            return;
        case 6:
            if (!m.pictures.empty()) {
                ReplacePicture(b, m.pictures[Below(m.pictures.size())], Picture(pictures));
                return;
            }
            break;
        case 7:
            if (m.sections.size() >= 2) {
                Range x = m.sections[Below(m.sections.size())], y = m.sections[Below(m.sections.size())];
                Bytes a(b.begin() + x.at, b.begin() + x.at + x.size), c(b.begin() + y.at, b.begin() + y.at + y.size);
                if (x.at > y.at)
                    std::swap(x, y), std::swap(a, c);
                if (x.at + x.size > y.at)
                    break;
                // Swapped in place: y's bytes where x was and x's where y was.
                Bytes out(b.begin(), b.begin() + x.at);
                out.insert(out.end(), c.begin(), c.end());
                out.insert(out.end(), b.begin() + x.at + x.size, b.begin() + y.at);
                out.insert(out.end(), a.begin(), a.end());
                out.insert(out.end(), b.begin() + y.at + y.size, b.end());
                b.swap(out);
                return;
            }
            break;
        case 8: {
            size_t at = kHeaderAt + Below(b.size() > kHeaderAt + 4 ? b.size() - kHeaderAt - 4 : 0);
            if (at + 4 <= b.size()) {
                PutLe(b, at, Extreme(GetLe(b, at)));
                return;
            }
            break;
        }
        default:
            if (!m.sections.empty()) {
                Range r = m.sections[Below(m.sections.size())];
                Bytes copy(b.begin() + r.at, b.begin() + r.at + r.size);
                b.insert(b.begin() + r.at, copy.begin(), copy.end());
                return;
            }
            break;
        }
        FlipBits(b, kHeaderAt, 4);
    }
    // One damage to a cabinet of one folder and one member.
    void Cabinet(Bytes& c, const std::string& path)
    {
        if (c.size() < 60)
            return;
        size_t blocks = GetLe(c, 36), files = GetLe(c, 16);
        bool restamp = false;
        switch (Below(6)) {
        case 0:   // damaged compressed data with the stored checksum
            FlipBits(c, std::min(blocks + 8, c.size()), 1 + (int)Below(4));
            break;
        case 1:   // damaged compressed data with new checksums
        case 2:   // ... and with none
            FlipBits(c, std::min(blocks + 8, c.size()), 1 + (int)Below(4));
            restamp = Below(2) == 0;
            for (size_t at = blocks; at + 8 <= c.size() && at < c.size();) {
                size_t n = c[at + 4] | (c[at + 5] << 8);
                PutLe(c, at, 0);
                at += 8 + n;
            }
            break;
        case 3:   // hostile member names
            if (files + 16 < c.size()) {
                const char* names[] = {"..\\x", "c:\\a.tly", "NUL", "a/b", "\\\\srv\\s\\x", ""};
                const char* name = names[Below(6)];
                size_t at = files + 16;
                if (Chance(20)) {
                    for (; at < c.size(); ++at)
                        c[at] = 'a';
                } else {
                    for (size_t i = 0; name[i] && at < c.size(); ++i)
                        c[at++] = (unsigned char)name[i];
                    if (at < c.size())
                        c[at] = 0;
                }
            }
            break;
        case 4: {   // counts, sizes and offsets of the header, folder, entry and first block
            const size_t fields[] = {8, 16, 26, 28, 30, 36, 40, 42, files, files + 4, files + 8, blocks + 4, blocks + 6};
            size_t at = fields[Below(sizeof fields / sizeof fields[0])];
            if (at + 4 <= c.size()) {
                uint32_t v = Extreme(GetLe(c, at), 1, (uint32_t)at);
                bool wide = at == 8 || at == 16 || at == 36 || at == files || at == files + 4;
                if (wide)
                    PutLe(c, at, v);
                else
                    c[at] = (unsigned char)v, c[at + 1] = (unsigned char)(v >> 8);
            }
            break;
        }
        default: c.resize(Below(c.size())); break;
        }
        WriteAll(path, c);
        if (restamp)
            StampCabinetChecksums(path);
    }

    // One damage to a portable show file (a stand-in player, the package,
    // the trailer): a big-endian field at an extreme, a slide or GIF swapped
    // for a hostile picture, cut bytes or flipped bits; the trailer is kept.
    // An animated GIF's placement (the record's edges and turn before its
    // length and bytes) at the extremes: far off the screen, thousands of
    // screens wide, turned or not.
    void GifPlacementAtExtremes(Bytes& p, size_t start, size_t end)
    {
        std::vector<size_t> found;
        for (size_t at = start + 40; at + 4 < end; ++at)
            if (std::memcmp(&p[at], "GIF8", 4) == 0)
                found.push_back(at);
        if (found.empty())
            return;
        const size_t edges = found[Below(found.size())] - 36;   // left, top, right, bottom, turn
        static const int32_t reaches[] = {0, 10000, 100000, 625000, 1250000, 0x3FFFFFFF, 0x7FFFFFFF};
        static const int32_t turns[] = {0, 30, 157, -157, 314, 31416, 0x7FFFFFFF, (int32_t)0x80000000};
        const int32_t across = reaches[Below(7)], down = reaches[Below(7)];
        const int32_t shift = Chance(30) ? (int32_t)(Below(2000001)) - 1000000 : 0;
        PutBe(p, edges, (uint32_t)(int32_t)((long long)-across + shift));
        PutBe(p, edges + 4, (uint32_t)(int32_t)-down);
        PutBe(p, edges + 8, (uint32_t)(int32_t)std::min<long long>(0x7FFFFFFF, 10000LL + across + shift));
        PutBe(p, edges + 12, (uint32_t)(int32_t)std::min<long long>(0x7FFFFFFF, 10000LL + down));
        PutBe(p, edges + 16, (uint32_t)turns[Below(8)]);
    }
    void Package(Bytes& p, const std::vector<Bytes>& pictures)
    {
        if (p.size() < 40)
            return;
        const size_t start = GetBe(p, p.size() - 4), end = p.size() - 8;
        if (start >= end)
            return;
        if (Chance(15)) {
            GifPlacementAtExtremes(p, start, end);
            return;
        }
        if (Chance(15)) {   // the interlude: a refused picture claiming a large size, or another hostile one
            const size_t at = start + kInterludeLengthAt;
            const uint32_t n = at + 4 <= end ? GetBe(p, at) : 0xFFFFFFFF;
            if (n <= end - at - 4) {
                ReplacePicture(p, {at + 4, n},
                               Chance(60) ? RefusedClaimingLarge(pictures) : Picture(pictures));
                return;
            }
        }
        // A slide (the package keeps them as JPEGs) written record by record,
        // or refused by its check while claiming a large size.
        if (Chance(20)) {
            std::vector<size_t> found;
            for (size_t at = start + 4; at + 4 < end; ++at)
                if (p[at] == 0xFF && p[at + 1] == 0xD8 && p[at + 2] == 0xFF && GetBe(p, at - 4) <= end - at)
                    found.push_back(at);
            if (!found.empty()) {
                const size_t at = found[Below(found.size())];
                ReplacePicture(p, {at, GetBe(p, at - 4)},
                               Chance(70) ? RecordMetafile() : RefusedClaimingLarge(pictures));
                return;
            }
        }
        switch (Below(5)) {
        case 0:
        case 1:
            for (int k = 1 + (int)Below(4); k > 0; --k) {
                size_t at = start + Below(end - start - 3);
                PutBe(p, at, Extreme(GetBe(p, at), 0, (uint32_t)(at - start)));
            }
            return;
        case 2: {   // a picture's bytes (after its big-endian length) replaced
            std::vector<size_t> found;
            for (size_t at = start + 4; at + 4 < end; ++at)
                if ((p[at] == 0xFF && p[at + 1] == 0xD8 && p[at + 2] == 0xFF) || std::memcmp(&p[at], "GIF8", 4) == 0)
                    found.push_back(at);
            if (found.empty())
                break;
            size_t at = found[Below(found.size())];
            size_t n = GetBe(p, at - 4);
            if (n > end - at)
                break;
            ReplacePicture(p, {at, n}, Picture(pictures));
            return;
        }
        case 3: {   // cut inside, the trailer kept
            size_t from = start + Below(end - start), n = 1 + Below(end - from);
            p.erase(p.begin() + from, p.begin() + from + n);
            return;
        }
        default: break;
        }
        for (int k = 1 + (int)Below(8); k > 0; --k)
            p[start + Below(end - start)] ^= (unsigned char)(1 << Below(8));
    }
    // One damage to a drop: a file list's start, flag and names, a URL's
    // percent layers, an HTML block, a dropped bitmap's header fields.
    void Drop(Bytes& d, const std::string& kind)
    {
        if (kind == ".drop" && d.size() >= 20) {
            switch (Below(4)) {
            case 0: {
                const uint32_t starts[] = {0x7FFFFFFF, 0xFFFFFFF0, 0, 19, 20, 21, (uint32_t)d.size(),
                                           (uint32_t)d.size() - 1};
                PutLe(d, 0, Chance(80) ? starts[Below(8)] : Extreme(GetLe(d, 0)));
                return;
            }
            case 1: d[16] ^= 1; return;   // narrow and wide names
            case 2: d.resize(20 + Below(d.size() - 19)); return;
            default:
                for (size_t i = 20; i < d.size(); ++i)
                    if (d[i] == 0 && Chance(50))
                        d[i] = 'x';
                return;
            }
        }
        if (kind == ".url" || kind == ".html") {
            std::string t(d.begin(), d.end());
            size_t at = Below(t.size() + 1);
            switch (Below(4)) {
            case 0: {   // many layers of percent-encoding
                std::string layers = "%";
                for (size_t i = 0, n = 1 + Below(9000); i < n; ++i)
                    layers += Chance(95) ? "25" : "%25";
                t.insert(at, layers + "3A");
                break;
            }
            case 1: t.insert(at, std::string(1 + Below(4000), "%E3%82%HTTP://.GIF"[Below(18)])); break;
            case 2: t.resize(at); break;
            default:
                for (int k = 1 + (int)Below(8); k > 0 && !t.empty(); --k)
                    t[Below(t.size())] = (char)rng_();
                break;
            }
            d.assign(t.begin(), t.end());
            return;
        }
        if (d.size() >= 40) {   // a packed bitmap's header
            switch (Below(3)) {
            case 0: PutLe(d, 0, 40 + (uint32_t)Below(90)); break;   // the header's size, 41-51 among them
            case 1: PutLe(d, 16, Chance(50) ? 3 : (uint32_t)Below(8)); d[14] = (unsigned char)(Chance(50) ? 32 : 16); break;
            default: {
                const size_t fields[] = {0, 4, 8, 12, 14, 16, 20, 32};
                size_t f = fields[Below(8)];
                PutLe(d, f, Extreme(GetLe(d, f)));
                break;
            }
            }
            if (Chance(30))
                d.resize(Below(d.size() + 1));
        }
    }

private:
    std::mt19937 rng_;
};

bool EndsWith(const std::string& s, const char* tail)
{
    size_t n = std::strlen(tail);
    return s.size() >= n && lstrcmpiA(s.c_str() + s.size() - n, tail) == 0;
}

} // namespace

bool MaskPointerCells(Bytes& stream)
{
    StreamMap m;
    if (!MapStream(stream, m))
        return false;
    for (size_t at : m.cells)
        PutLe(stream, at, GetLe(stream, at) ? 1 : 0);
    // A text or link of length 0 has nothing following, whatever its cell
    // says (a text that starts with a NUL is written with length 0).
    for (size_t at : m.lengths)
        if (GetLe(stream, at) == 0)
            PutLe(stream, at - 4, 0);
    return true;
}

namespace {

// The kinds of damaged input drawn from 0..13 below, for each reader; every
// kind when no reader is named. Kind 15, metafiles written record by record
// alone, is for passes that try those alone.
std::vector<int> KindsFor(const std::string& reader)
{
    if (reader.empty())
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    if (reader == "stream")
        return {2, 3, 4};
    if (reader == "cabinet")
        return {5, 6, 7, 8, 9};
    if (reader == "package")
        return {10};
    if (reader == "drop")
        return {12};
    if (reader == "clipboard")
        return {13};
    if (reader == "picture")
        return {14};
    if (reader == "metafile")
        return {15};
    return {};
}

} // namespace

int MakeVariants(const std::string& seedFolder, const std::string& outFolder, int count, uint32_t seed,
                 const std::string& reader)
{
    const std::vector<int> kinds = KindsFor(reader);
    if (kinds.empty())
        return 0;
    std::vector<Bytes> streams, pictures, clips, digits, packages, drops;
    std::vector<std::string> digitExtensions, dropExtensions;
    std::string scratch = outFolder + "\\scratch";
    CreateDirectoryA(scratch.c_str(), nullptr);
    for (const std::string& name : FilesOf(seedFolder)) {
        std::string path = seedFolder + "\\" + name;
        if (EndsWith(name, ".tly")) {
            std::string member = UnpackFile(path, scratch);
            if (!member.empty()) {
                streams.push_back(ReadAll(member));
                DeleteFileA(member.c_str());
            }
        } else if (EndsWith(name, ".clip")) {
            clips.push_back(ReadAll(path));
        } else if (EndsWith(name, ".show")) {
            packages.push_back(ReadAll(path));
        } else if (EndsWith(name, ".drop") || EndsWith(name, ".url") || EndsWith(name, ".html") ||
                   EndsWith(name, ".dib")) {
            drops.push_back(ReadAll(path));
            dropExtensions.push_back(name.substr(name.rfind('.')));
        } else if (EndsWith(name, ".plus") || EndsWith(name, ".block")) {
            digits.push_back(ReadAll(path));
            digitExtensions.push_back(EndsWith(name, ".plus") ? ".plus" : ".block");
        } else {
            pictures.push_back(ReadAll(path));
        }
    }
    if (streams.empty() || pictures.empty())
        return 0;
    Mutator mutate(seed);
    int made = 0;
    char name[32];
    for (int i = 0; i < count; ++i) {
        // Kind 14 is a damaged picture alone (kind 0 also gives one, or a clipboard file).
        int kind = reader.empty() ? (int)mutate.Below(14) : kinds[mutate.Below(kinds.size())];
        if (kind >= 10 && kind <= 11 && !packages.empty()) {   // a damaged portable show
            Bytes p = packages[mutate.Below(packages.size())];
            for (int damages = 1 + (int)mutate.Below(2); damages > 0; --damages)
                mutate.Package(p, pictures);
            std::snprintf(name, sizeof name, "\\%05d.show", i);
            made += WriteAll(outFolder + name, p);
            continue;
        }
        if (kind == 12 && !drops.empty()) {   // a damaged drop
            const size_t which = mutate.Below(drops.size());
            Bytes d = drops[which];
            mutate.Drop(d, dropExtensions[which]);
            std::snprintf(name, sizeof name, "\\%05d", i);
            made += WriteAll(outFolder + name + dropExtensions[which], d);
            continue;
        }
        if ((kind == 13 || (kind == 0 && mutate.Below(2) == 0)) && !clips.empty()) {   // a damaged slide clipboard file
            Bytes clip = clips[mutate.Below(clips.size())];
            const size_t records = 8 + 3 * sizeof(ObjectRecord);
            // The counts, a record's text or link length, the picture's length.
            const size_t cells[] = {0, 4, 8 + 259 * 4, 8 + 257 * 4, 8 + sizeof(ObjectRecord) + 259 * 4, records};
            switch (mutate.Below(8)) {
            case 7:   // a record's node far larger than any surface
                if (clip.size() >= records)
                    mutate.HugeHalfSizes(clip, 8 + mutate.Below(3) * sizeof(ObjectRecord));
                break;
            case 5:   // the picture node's picture, written record by record or another hostile one
            case 6: {
                const uint32_t n = clip.size() >= records + 4 ? GetBe(clip, records) : 0;
                if (n && n <= clip.size() - records - 4)
                    ReplacePicture(clip, {records + 4, n},
                                   mutate.Chance(70) ? mutate.RecordMetafile() : mutate.Picture(pictures));
                break;
            }
            case 4:   // cells of a record or the table at extremes
                if (clip.size() >= records) {
                    size_t r = mutate.Below(3);
                    size_t at = 8 + r * sizeof(ObjectRecord);
                    mutate.ExtremeCells(clip, at, sizeof(ObjectRecord),
                                        {at + kLinkLength, at + kTextLength, at + kPictureCell});
                }
                break;
            case 0: {
                const size_t at = cells[mutate.Below(sizeof cells / sizeof cells[0])];
                if (at == 0 && mutate.Chance(20))
                    mutate.WrappingPair(clip, 0, true);   // the two counts
                else if (at + 4 <= clip.size())
                    PutBe(clip, at, mutate.Extreme(GetBe(clip, at), at < 8 ? (uint32_t)sizeof(ObjectRecord) : 1,
                                                   (uint32_t)at));
                break;
            }
            case 1: clip.resize(mutate.Below(clip.size() + 1)); break;
            case 2: mutate.FlipBits(clip, 0, 1 + (int)mutate.Below(8)); break;
            default: clip = mutate.Picture({clip}); break;
            }
            std::snprintf(name, sizeof name, "\\%05d.clip", i);
            made += WriteAll(outFolder + name, clip);
            continue;
        }
        if (kind == 1 && !digits.empty() && mutate.Below(2) == 0) {   // a damaged digit file
            const size_t which = mutate.Below(digits.size());
            std::snprintf(name, sizeof name, "\\%05d", i);
            made += WriteAll(outFolder + name + digitExtensions[which],
                             DamageDigits(digits[which], (uint32_t)mutate.Below(0x7FFFFFFF)));
            continue;
        }
        if (kind == 15) {   // a metafile written record by record, alone
            std::snprintf(name, sizeof name, "\\%05d.pic", i);
            made += WriteAll(outFolder + name, mutate.RecordMetafile());
            continue;
        }
        if (kind == 0 || kind == 14) {   // a damaged picture alone
            std::snprintf(name, sizeof name, "\\%05d.pic", i);
            made += WriteAll(outFolder + name, mutate.Picture(pictures));
            continue;
        }
        Bytes stream = streams[mutate.Below(streams.size())];
        for (int damages = 1 + (int)mutate.Below(3); damages > 0; --damages)
            mutate.Stream(stream, pictures);
        if (kind < 5) {   // the stream alone
            std::snprintf(name, sizeof name, "\\%05d.tls", i);
            made += WriteAll(outFolder + name, stream);
            continue;
        }
        // The stream packed as a document, the cabinet itself damaged or not.
        std::string source = scratch + "\\member.tly";
        std::snprintf(name, sizeof name, "%05d.tly", i);
        if (!WriteAll(source, stream) || !PackFile(source, outFolder, name))
            continue;
        DeleteFileA(source.c_str());
        if (kind >= 7 && kind <= 9) {
            std::string path = outFolder + "\\" + name;
            Bytes cab = ReadAll(path);
            mutate.Cabinet(cab, path);
        }
        ++made;
    }
    RemoveDirectoryA(scratch.c_str());
    return made;
}
