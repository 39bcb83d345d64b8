#include "core/picture_check.h"
#include "core/byte_order.h"
#include "core/byte_range.h"
#include "core/document_header.h"
#include "core/metafile_check.h"
#include "core/picture_claims.h"
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

static_assert(kMaxGifSide == kMaxSlideSize, "a GIF's screen is bounded by the largest slide");

namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
const uint32_t kPlaceableKey = 0x9AC6CDD7;
const uint32_t kEmfSignature = 0x464D4520;   // " EMF"

// The pixels a run-length byte gives at most (255 for two), and the pixels a
// run-length bitmap may leave to its background whatever its runs.
const uint64_t kRunMostPixels = 128;
const uint64_t kRunFreePixels = 1 << 20;

// The most bytes Deflate gives for one compressed byte.
const uint64_t kDeflateMostGain = 1032;

bool SizeOk(long long w, long long h)
{
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

bool BitCountOk(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

uint64_t Stride(uint32_t width, uint32_t bits) { return (((uint64_t)width * bits + 31) / 32) * 4; }

// ---- BMP -------------------------------------------------------------------

// The info header at p (size bytes available): colour table and bits sizes.
struct DibLayout {
    uint32_t headerSize = 0, width = 0, height = 0, bits = 0, compression = 0;
    uint64_t tableBytes = 0;   // masks and colour table after the header
};

bool ReadDibHeader(const unsigned char* p, size_t size, bool bottomUpOnly, DibLayout& d)
{
    if (size < 40)
        return false;
    d.headerSize = Le32(p);
    if (d.headerSize != 40 && d.headerSize != 52 && d.headerSize != 56 && d.headerSize != 108 &&
        d.headerSize != 124)
        return false;
    if (d.headerSize > size)
        return false;
    int32_t w = (int32_t)Le32(p + 4), h = (int32_t)Le32(p + 8);
    if (w <= 0 || h == 0 || h == INT32_MIN || (bottomUpOnly && h < 0))
        return false;
    d.width = (uint32_t)w;
    d.height = (uint32_t)(h < 0 ? -h : h);
    if (!SizeOk(d.width, d.height) || Le16(p + 12) != 1)
        return false;
    d.bits = Le16(p + 14);
    d.compression = Le32(p + 16);
    if (!BitCountOk(d.bits))
        return false;
    uint32_t used = Le32(p + 32);
    if (d.bits <= 8 && used > (1u << d.bits))
        return false;
    if (used > 256)
        return false;
    uint64_t colours = used ? used : (d.bits <= 8 ? (1u << d.bits) : 0);
    uint64_t masks = d.headerSize == 40 && d.compression == 3 ? 12 : 0;
    d.tableBytes = masks + colours * 4;
    return true;
}

bool CheckBmp(const unsigned char* b, size_t n)
{
    if (n < 14 + 12)
        return false;
    uint32_t offBits = Le32(b + 10);
    uint32_t headerSize = Le32(b + 14);
    if (headerSize == 12) {
        // The old core header: size fields of 16 bits, 3-byte colours.
        uint32_t w = Le16(b + 18), h = Le16(b + 20), bits = Le16(b + 24);
        if (!SizeOk(w, h) || Le16(b + 22) != 1 || !BitCountOk(bits) || bits == 16 || bits == 32)
            return false;
        uint64_t table = bits <= 8 ? (uint64_t)3 << bits : 0;
        return RangeInside(26, table, n) && offBits >= 26 && RangeInside(offBits, Stride(w, bits) * h, n);
    }
    DibLayout d;
    if (!RangeInside(14, 40, n) || !ReadDibHeader(b + 14, n - 14, false, d))
        return false;
    if (!RangeInside(14 + (uint64_t)d.headerSize, d.tableBytes, n) || offBits < 14 + (uint64_t)d.headerSize ||
        offBits > n)
        return false;
    switch (d.compression) {
    case 0:   // BI_RGB
    case 3:   // BI_BITFIELDS
        if (d.compression == 3 && d.bits != 16 && d.bits != 32)
            return false;
        return RangeInside(offBits, Stride(d.width, d.bits) * d.height, n);
    case 1:   // BI_RLE8
    case 2:   // BI_RLE4
        if ((d.compression == 1 && d.bits != 8) || (d.compression == 2 && d.bits != 4))
            return false;
        // A run of two bytes gives at most 255 pixels: pixels claimed beyond
        // what the runs can hold (rows skipped, the bitmap ended early) are
        // refused before a decoder makes a bitmap of them.
        return RangeInside(offBits, Le32(b + 14 + 20), n) &&
               (uint64_t)d.width * d.height <= (uint64_t)Le32(b + 14 + 20) * kRunMostPixels + kRunFreePixels;
    default:
        return false;
    }
}

// ---- JPEG ------------------------------------------------------------------

bool CheckJpeg(const unsigned char* b, size_t n)
{
    size_t at = 2;
    bool frame = false;
    while (at < n) {
        if (b[at] != 0xFF)
            return false;
        while (at < n && b[at] == 0xFF)
            ++at;
        if (at >= n)
            return false;
        unsigned char m = b[at++];
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8))
            continue;   // markers without a length
        if (m == 0xD9)
            return false;   // the end before any scan
        if (!RangeInside(at, 2, n))
            return false;
        uint32_t length = Be16(b + at);
        if (length < 2 || !RangeInside(at, length, n))
            return false;
        const unsigned char* s = b + at + 2;
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (length < 8)
                return false;
            uint32_t h = Be16(s + 1), w = Be16(s + 3), components = s[5];
            if (!SizeOk(w, h) || components < 1 || components > 4 || length < 8 + 3 * components)
                return false;
            frame = true;
        } else if (m == 0xDA) {
            // The scan's entropy-coded data follows; the decoder copes with it
            // ending early.
            return frame && length >= 6 + 2u * s[0] && s[0] >= 1 && s[0] <= 4;
        }
        at += length;
    }
    return false;
}

// ---- GIF -------------------------------------------------------------------

// Skips a chain of data sub-blocks; false when it runs past the end.
bool SkipSubBlocks(const unsigned char* b, size_t n, size_t& at)
{
    for (;;) {
        if (at >= n)
            return false;
        size_t size = b[at++];
        if (size == 0)
            return true;
        if (!RangeInside(at, size, n))
            return false;
        at += size;
    }
}

bool CheckGif(const unsigned char* b, size_t n)
{
    if (n < 13)
        return false;
    uint32_t sw = Le16(b + 6), sh = Le16(b + 8);
    if (!SizeOk(sw, sh) || sw > (uint32_t)kMaxGifSide || sh > (uint32_t)kMaxGifSide)
        return false;
    size_t at = 13;
    bool globalTable = (b[10] & 0x80) != 0;
    if (globalTable)
        at += (size_t)3 << ((b[10] & 7) + 1);
    if (at > n)
        return false;
    // Every frame is decoded onto the whole logical screen.
    long long frameLimit = kMaxPicturePixels / ((long long)sw * sh);
    if (frameLimit > kMaxGifFrames)
        frameLimit = kMaxGifFrames;
    int images = 0;
    while (at < n) {
        unsigned char c = b[at++];
        if (c == 0x3B)
            return images > 0;
        if (c == 0x21) {
            if (at >= n)
                return false;
            ++at;   // the label
            if (!SkipSubBlocks(b, n, at))
                return false;
        } else if (c == 0x2C) {
            if (!RangeInside(at, 9, n))
                return false;
            uint32_t left = Le16(b + at), top = Le16(b + at + 2), w = Le16(b + at + 4), h = Le16(b + at + 6);
            unsigned char flags = b[at + 8];
            // A frame must lie inside the logical screen it is copied into.
            if (w == 0 || h == 0 || left + w > sw || top + h > sh)
                return false;
            at += 9;
            // A frame without a colour table of its own uses the global one.
            if (!(flags & 0x80) && !globalTable)
                return false;
            if (flags & 0x80)
                at += (size_t)3 << ((flags & 7) + 1);
            if (at >= n)
                return false;
            unsigned char codeSize = b[at++];
            if (codeSize < 2 || codeSize > 8 || !SkipSubBlocks(b, n, at))
                return false;
            if (++images > frameLimit)
                return false;
        } else {
            return false;
        }
    }
    // No trailer: accepted when the data ends at a block boundary.
    return images > 0;
}

// ---- PNG -------------------------------------------------------------------

// The CRC of eight bytes at a time: entry[k][b] is the CRC of byte b
// followed by k zero bytes, so the eight table lookups of a step are
// independent of each other.
struct CrcTable {
    uint32_t entry[8][256];
    CrcTable()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entry[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k)
                entry[k][i] = entry[0][entry[k - 1][i] & 0xFF] ^ (entry[k - 1][i] >> 8);
    }
};

uint32_t Crc32(const unsigned char* p, size_t n)
{
    // Made once, on first use.
    static const CrcTable table;
    const uint32_t(&t)[8][256] = table.entry;
    uint32_t c = 0xFFFFFFFFu;
    for (; n >= 8; n -= 8, p += 8) {
        const uint32_t low = c ^ ((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
        c = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^ t[3][p[4]] ^
            t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool PngDepthOk(unsigned colour, unsigned depth)
{
    switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

bool CheckPng(const unsigned char* b, size_t n)
{
    if (n < 8 + 25 || std::memcmp(b, kPngSignature, 8) != 0)
        return false;
    size_t at = 8;
    bool header = false, data = false;
    uint64_t rowBytes = 0, rows = 0, compressed = 0;
    while (RangeInside(at, 12, n)) {
        uint32_t length = Be32(b + at);
        if (length > 0x7FFFFFFF || !RangeInside(at + 12, length, n))
            return false;
        const unsigned char* type = b + at + 4;
        const unsigned char* d = type + 4;
        if (Crc32(type, 4 + (size_t)length) != Be32(d + length))
            return false;
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return false;
            uint32_t w = Be32(d), h = Be32(d + 4);
            if (!SizeOk(w, h) || !PngDepthOk(d[9], d[8]) || d[10] != 0 || d[11] != 0 || d[12] > 1)
                return false;
            const uint32_t channels = d[9] == 2 ? 3 : d[9] == 4 ? 2 : d[9] == 6 ? 4 : 1;
            rowBytes = ((uint64_t)w * d[8] * channels + 7) / 8 + 1;   // a filter byte a row
            rows = h;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            data = true;
            compressed += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // Deflate makes at most 1,032 bytes of each compressed one: rows
            // claimed beyond what the data can hold are refused.
            return data && rowBytes * rows <= compressed * kDeflateMostGain + 4096;
        }
        at += 12 + (size_t)length;
    }
    return false;
}

// ---- icons -------------------------------------------------------------------

bool CheckIconImage(const unsigned char* p, size_t size)
{
    if (size >= 8 && std::memcmp(p, kPngSignature, 8) == 0)
        return CheckPng(p, size);
    DibLayout d;
    // The height counts the colour image and the mask.
    if (!ReadDibHeader(p, size, true, d) || d.compression != 0 || d.height % 2)
        return false;
    uint64_t rows = d.height / 2;
    uint64_t need = (uint64_t)d.headerSize + d.tableBytes + Stride(d.width, d.bits) * rows + Stride(d.width, 1) * rows;
    return need <= size;
}

bool CheckIcon(const unsigned char* b, size_t n)
{
    if (n < 6)
        return false;
    uint32_t count = Le16(b + 4);
    uint64_t directory = 6 + 16 * (uint64_t)count;
    if (count == 0 || directory > n)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* e = b + 6 + 16 * (size_t)i;
        uint32_t size = Le32(e + 8), offset = Le32(e + 12);
        if (offset < directory || size == 0 || !RangeInside(offset, size, n) || !CheckIconImage(b + offset, size))
            return false;
    }
    return true;
}

// ---- TIFF ------------------------------------------------------------------

// One directory entry: its tag, type, count and where its values lie.
struct TiffEntry {
    uint32_t tag = 0, type = 0, count = 0;
    size_t at = 0;   // the first value, inside the file
};

uint64_t TiffTypeSize(uint32_t type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;   // bytes, text, signed and undefined bytes
    case 3: case 8: return 2;                   // (signed) shorts
    case 4: case 9: case 11: case 13: return 4; // (signed) longs, floats, directory offsets
    case 5: case 10: case 12: return 8;         // (signed) rationals, doubles
    default: return 0;
    }
}

// The fields of one image directory the decoder reads.
struct TiffImage {
    uint64_t width = 0, height = 0, samples = 1, bits = 1, compression = 1, photometric = ~0ull;
    uint64_t rowsPerStrip = 0xFFFFFFFF, planar = 1, tileWidth = 0, tileHeight = 0;
    bool hasWidth = false, hasHeight = false;
    const TiffEntry* offsets = nullptr;
    const TiffEntry* counts = nullptr;
    bool tiled = false;
    std::vector<uint64_t> bitsEach;
    uint64_t colourMapCount = 0;
};

class TiffReader {
public:
    TiffReader(const unsigned char* b, size_t n) : b(b), n(n), little(b[0] == 'I') {}
    uint32_t U16(size_t at) const { return little ? Le16(b + at) : Be16(b + at); }
    uint32_t U32(size_t at) const { return little ? Le32(b + at) : Be32(b + at); }
    // The k-th value of a short or long entry.
    uint32_t Value(const TiffEntry& e, uint32_t k) const
    {
        return e.type == 3 ? U16(e.at + 2 * (size_t)k) : U32(e.at + 4 * (size_t)k);
    }
    bool Entry(size_t at, TiffEntry& e) const
    {
        e.tag = U16(at);
        e.type = U16(at + 2);
        e.count = U32(at + 4);
        const uint64_t size = TiffTypeSize(e.type);
        if (size == 0)
            return false;
        // In 64 bits: 0x80000003 shorts are 0x100000006 bytes, not 6.
        const uint64_t bytes = size * e.count;
        if (bytes <= 4) {
            e.at = at + 8;
            return true;
        }
        const uint32_t offset = U32(at + 8);
        e.at = offset;
        return RangeInside(offset, bytes, n);
    }
    bool CheckDirectory(size_t ifd, uint32_t& next) const;
    // A directory another one points to (sub-images, Exif, GPS): its entries
    // and their values inside the file, and so for the ones it points to.
    // Each linked directory is walked once: one met again (a loop, or many
    // links to one directory) is refused, and so is a file linking more
    // directories than kMaxLinkedDirectories.
    bool CheckLinkedDirectory(size_t ifd, int depth) const;
    bool CheckLinks(const TiffEntry& e, int depth) const;

private:
    static const size_t kMaxLinkedDirectories = 256;
    const unsigned char* b;
    size_t n;
    bool little;
    mutable std::vector<size_t> linked;   // the linked directories walked so far
};

bool ShortOrLong(const TiffEntry& e) { return e.type == 3 || e.type == 4; }

// The compressions the decoder reads: none, the CCITT kinds, LZW, JPEG,
// Deflate and PackBits.
bool TiffCompressionOk(uint64_t c)
{
    return c == 1 || c == 2 || c == 3 || c == 4 || c == 5 || c == 7 || c == 8 || c == 32773 || c == 32946;
}

// White or black is zero, RGB, palette, CMYK and YCbCr.
bool TiffPhotometricOk(uint64_t p) { return p <= 3 || p == 5 || p == 6; }

// Tags whose values are the offsets of further directories: sub-images,
// Exif, GPS and interoperability.
bool LinksDirectories(uint32_t tag) { return tag == 330 || tag == 34665 || tag == 34853 || tag == 40965; }

bool TiffReader::CheckLinks(const TiffEntry& e, int depth) const
{
    if (e.type != 4 && e.type != 13)
        return false;
    for (uint32_t k = 0; k < e.count; ++k)
        if (!CheckLinkedDirectory(U32(e.at + 4 * (size_t)k), depth + 1))
            return false;
    return true;
}

bool TiffReader::CheckLinkedDirectory(size_t ifd, int depth) const
{
    if (depth > 4 || ifd < 8 || !RangeInside(ifd, 2, n))
        return false;
    if (linked.size() >= kMaxLinkedDirectories || std::find(linked.begin(), linked.end(), ifd) != linked.end())
        return false;
    linked.push_back(ifd);
    uint32_t entries = U16(ifd);
    if (!RangeInside((uint64_t)ifd + 2, 12 * (uint64_t)entries + 4, n))
        return false;
    for (uint32_t i = 0; i < entries; ++i) {
        TiffEntry e;
        if (!Entry(ifd + 2 + 12 * (size_t)i, e) || (LinksDirectories(e.tag) && !CheckLinks(e, depth)))
            return false;
    }
    return true;
}

bool TiffReader::CheckDirectory(size_t ifd, uint32_t& next) const
{
    if (!RangeInside(ifd, 2, n))
        return false;
    uint32_t entries = U16(ifd);
    if (entries == 0 || !RangeInside((uint64_t)ifd + 2, 12 * (uint64_t)entries + 4, n))
        return false;
    std::vector<TiffEntry> list(entries);
    TiffImage im;
    for (uint32_t i = 0; i < entries; ++i) {
        TiffEntry& e = list[i];
        if (!Entry(ifd + 2 + 12 * (size_t)i, e) || (LinksDirectories(e.tag) && !CheckLinks(e, 0)))
            return false;
        bool number = ShortOrLong(e) && e.count >= 1;
        switch (e.tag) {
        case 256: if (!number) return false; im.width = Value(e, 0); im.hasWidth = true; break;
        case 257: if (!number) return false; im.height = Value(e, 0); im.hasHeight = true; break;
        case 258:
            if (e.type != 3 || e.count == 0)
                return false;
            for (uint32_t k = 0; k < e.count; ++k)
                im.bitsEach.push_back(Value(e, k));
            break;
        case 259: if (!number) return false; im.compression = Value(e, 0); break;
        case 262: if (!number) return false; im.photometric = Value(e, 0); break;
        case 273: if (!number) return false; im.offsets = &e; break;
        case 277: if (!number) return false; im.samples = Value(e, 0); break;
        case 278: if (!number) return false; im.rowsPerStrip = Value(e, 0); break;
        case 279: if (!number) return false; im.counts = &e; break;
        case 284: if (!number) return false; im.planar = Value(e, 0); break;
        case 320: if (e.type != 3) return false; im.colourMapCount = e.count; break;
        case 322: if (!number) return false; im.tileWidth = Value(e, 0); break;
        case 323: if (!number) return false; im.tileHeight = Value(e, 0); break;
        case 324: if (!number) return false; im.offsets = &e; im.tiled = true; break;
        case 325: if (!number) return false; im.counts = &e; im.tiled = true; break;
        default: break;
        }
    }
    next = U32(ifd + 2 + 12 * (size_t)entries);
    // The image: its size, kinds and samples.
    if (!im.hasWidth || !im.hasHeight || !SizeOk((long long)im.width, (long long)im.height))
        return false;
    if (!TiffCompressionOk(im.compression) || !TiffPhotometricOk(im.photometric))
        return false;
    if (im.samples < 1 || im.samples > 8 || (im.planar != 1 && im.planar != 2))
        return false;
    if (!im.bitsEach.empty() && im.bitsEach.size() != 1 && im.bitsEach.size() != im.samples)
        return false;
    uint64_t bits = im.bitsEach.empty() ? 1 : im.bitsEach[0];
    for (uint64_t each : im.bitsEach)
        if (each != bits)
            return false;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 32)
        return false;
    // The decoded samples fit the largest surface the program makes (32 bits a pixel).
    if (im.width * im.height * im.samples * ((bits + 7) / 8) > 4 * (uint64_t)kMaxPicturePixels)
        return false;
    if (im.photometric == 3 && (bits > 16 || im.colourMapCount != 3 * (1ull << bits)))
        return false;
    // The strips or tiles: as many as the image needs, each inside the file.
    if (!im.offsets || !im.counts || im.offsets->count != im.counts->count)
        return false;
    uint64_t planes = im.planar == 2 ? im.samples : 1;
    uint64_t pieces;
    uint64_t rowBytes, pieceRows;
    if (im.tiled) {
        if (im.tileWidth == 0 || im.tileHeight == 0 || im.tileWidth % 16 || im.tileHeight % 16 ||
            im.tileWidth > (uint64_t)kMaxPictureSide || im.tileHeight > (uint64_t)kMaxPictureSide)
            return false;
        pieces = ((im.width + im.tileWidth - 1) / im.tileWidth) * ((im.height + im.tileHeight - 1) / im.tileHeight);
        rowBytes = (im.tileWidth * bits * (im.planar == 2 ? 1 : im.samples) + 7) / 8;
        pieceRows = im.tileHeight;
    } else {
        if (im.rowsPerStrip == 0)
            return false;
        uint64_t rows = im.rowsPerStrip < im.height ? im.rowsPerStrip : im.height;
        pieces = (im.height + rows - 1) / rows;
        rowBytes = (im.width * bits * (im.planar == 2 ? 1 : im.samples) + 7) / 8;
        pieceRows = rows;
    }
    pieces *= planes;
    if (im.offsets->count < pieces)
        return false;
    for (uint32_t k = 0; k < (uint32_t)pieces; ++k) {
        uint32_t offset = Value(*im.offsets, k), bytes = Value(*im.counts, k);
        if (bytes == 0 || !RangeInside(offset, bytes, n))
            return false;
        // Uncompressed pieces hold their rows whole (the last strip may be shorter).
        if (im.compression == 1 && !im.tiled) {
            uint64_t first = (k % (pieces / planes)) * pieceRows;
            uint64_t rows = im.height - first < pieceRows ? im.height - first : pieceRows;
            if (bytes < rows * rowBytes)
                return false;
        } else if (im.compression == 1 && bytes < pieceRows * rowBytes) {
            return false;
        }
    }
    return true;
}

// The header and every image directory of the chain, before any decoder sees them.
bool CheckTiff(const unsigned char* b, size_t n)
{
    if (n < 8)
        return false;
    TiffReader t(b, n);
    uint32_t ifd = t.U32(4);
    std::vector<uint32_t> seen;
    const size_t kMaxDirectories = 256;
    while (ifd != 0) {
        if (ifd < 8 || seen.size() >= kMaxDirectories || std::find(seen.begin(), seen.end(), ifd) != seen.end())
            return false;
        seen.push_back(ifd);
        uint32_t next = 0;
        if (!t.CheckDirectory(ifd, next))
            return false;
        ifd = next;
    }
    return !seen.empty();
}

// ---- metafiles -------------------------------------------------------------

bool CheckWmf(const unsigned char* b, size_t n) { return CheckWmfRecords(b, n); }

bool CheckEmf(const unsigned char* b, size_t n) { return CheckEmfRecords(b, n); }

} // namespace

PictureFormat IdentifyPicture(const unsigned char* b, size_t n)
{
    if (!b)
        return PictureFormat::Unknown;
    if (n >= 2 && b[0] == 'B' && b[1] == 'M')
        return PictureFormat::Bmp;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return PictureFormat::Jpeg;
    if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
        return PictureFormat::Gif;
    if (n >= 8 && std::memcmp(b, kPngSignature, 8) == 0)
        return PictureFormat::Png;
    if (n >= 4 && (std::memcmp(b, "II*\0", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0))
        return PictureFormat::Tiff;
    if (n >= 4 && b[0] == 0 && b[1] == 0 && (b[2] == 1 || b[2] == 2) && b[3] == 0)
        return PictureFormat::Icon;
    if (n >= 4 && Le32(b) == kPlaceableKey)
        return PictureFormat::Wmf;
    if (n >= 44 && Le32(b) == 1 && Le32(b + 40) == kEmfSignature)
        return PictureFormat::Emf;
    return PictureFormat::Unknown;
}

bool PictureClaimedSize(const unsigned char* b, size_t n, long long& w, long long& h)
{
    w = h = 0;
    switch (IdentifyPicture(b, n)) {
    case PictureFormat::Gif:
        if (n < 10)
            return false;
        w = Le16(b + 6);
        h = Le16(b + 8);
        return true;
    case PictureFormat::Png:
        if (n < 24)
            return false;
        w = Be32(b + 16);
        h = Be32(b + 20);
        return true;
    case PictureFormat::Bmp:
        if (n < 26 || Le32(b + 14) < 40)
            return false;
        w = (int32_t)Le32(b + 18);
        h = (int32_t)Le32(b + 22);
        h = h < 0 ? -h : h;
        return true;
    case PictureFormat::Jpeg:
        // The first frame header's size.
        for (size_t at = 2; RangeInside(at, 4, n) && b[at] == 0xFF;) {
            const unsigned char m = b[at + 1];
            if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
                at += 2;
                continue;
            }
            const uint32_t length = Be16(b + at + 2);
            if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
                if (!RangeInside(at + 4, 5, n))
                    return false;
                h = Be16(b + at + 5);
                w = Be16(b + at + 7);
                return true;
            }
            if (length < 2)
                return false;
            at += 2 + (size_t)length;
        }
        return false;
    case PictureFormat::Icon:
        return IconClaimedSize(b, n, w, h);
    case PictureFormat::Tiff:
        return TiffClaimedSize(b, n, w, h);
    default:
        return false;
    }
}

PictureFormat CheckPictureBytes(const unsigned char* b, size_t n)
{
    PictureFormat f = IdentifyPicture(b, n);
    bool ok = false;
    switch (f) {
    case PictureFormat::Bmp: ok = CheckBmp(b, n); break;
    case PictureFormat::Jpeg: ok = CheckJpeg(b, n); break;
    case PictureFormat::Gif: ok = CheckGif(b, n); break;
    case PictureFormat::Png: ok = CheckPng(b, n); break;
    case PictureFormat::Icon: ok = CheckIcon(b, n); break;
    case PictureFormat::Tiff: ok = CheckTiff(b, n); break;
    case PictureFormat::Wmf: ok = CheckWmf(b, n); break;
    case PictureFormat::Emf: ok = CheckEmf(b, n); break;
    case PictureFormat::Unknown: break;
    }
    return ok ? f : PictureFormat::Unknown;
}

bool NeedsGdiPlusDecode(PictureFormat format, const unsigned char* b, size_t n)
{
    switch (format) {
    case PictureFormat::Png:
    case PictureFormat::Tiff:
        return true;
    case PictureFormat::Bmp:
        // The system loader is given only the plain info headers with
        // uncompressed or bit-field pixels.
        return n < 34 || Le32(b + 14) == 12 || (Le32(b + 30) != 0 && Le32(b + 30) != 3);
    case PictureFormat::Icon: {
        // Icons holding PNG images are decoded through GDI+ as well.
        uint32_t count = Le16(b + 4);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t offset = Le32(b + 6 + 16 * (size_t)i + 12);
            if (RangeInside(offset, 8, n) && std::memcmp(b + offset, kPngSignature, 8) == 0)
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool LoaderReadsFromStart(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp:    // "BM"
    case PictureFormat::Jpeg:   // FF D8
    case PictureFormat::Gif:    // "GIF8"
    case PictureFormat::Icon:   // 00 00 01 00 and 00 00 02 00
        return true;
    default:
        return false;
    }
}
