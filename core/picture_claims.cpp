/*
 * Reads the width and height an icon or TIFF claims from its header, without decoding, and finds
 * where an icon's first image lies. For icons, each directory entry's size is replaced by the
 * image's own header when that image lies inside the bytes, and the largest width and height over
 * all images are returned. For TIFF, only the first directory's width and height tags are read.
 */
#include "core/picture_claims.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "core/byte_order.h"
#include "core/byte_range.h"

namespace {

const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size an icon image's own header gives: a PNG's header, or a bitmap
// info header (whose height counts the colour image and the mask).
bool IconImageSize(const unsigned char* p, size_t size, long long& w, long long& h)
{
    // The PNG width and height are the IHDR fields at offsets 16 and 20, just past the signature
    // and the chunk's length and type.
    if (size >= 24 && std::memcmp(p, kPng, 8) == 0) {
        w = Be32(p + 16);
        h = Be32(p + 20);
        return true;
    }
    if (size < 16)
        return false;
    const uint32_t header = Le32(p);
    if (header == 12) {
        w = Le16(p + 4);
        // An icon bitmap's height counts the colour image and the mask, so a stored 64 gives 32.
        h = Le16(p + 6) / 2;
        return true;
    }
    if (header < 40)
        return false;
    // llabs turns the negative height of a top-down bitmap into its size.
    w = std::llabs((long long)(int32_t)Le32(p + 4));
    h = std::llabs((long long)(int32_t)Le32(p + 8)) / 2;
    return true;
}

}  // namespace

bool IconClaimedSize(const unsigned char* b, size_t n, long long& width, long long& height)
{
    width = height = 0;
    if (!b || n < 6)
        return false;
    const uint32_t count = Le16(b + 4);
    if (count == 0 || !RangeInside(6, 16ull * count, n))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* e = b + 6 + 16 * (size_t)i;
        const uint32_t size = Le32(e + 8), offset = Le32(e + 12);
        // A directory byte of zero means 256; these values stay when the image lies outside the
        // bytes or its header is too short or unknown.
        long long w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        if (RangeInside(offset, size, n))
            IconImageSize(b + offset, size, w, h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
    return true;
}

bool IconFirstImage(const unsigned char* b, size_t n, size_t& offset, size_t& size, bool& png)
{
    offset = size = 0;
    png = false;
    // At least 22 bytes keeps the first 16-byte directory entry, after the 6-byte header, inside
    // the buffer.
    if (!b || n < 22 || Le16(b + 4) == 0)
        return false;
    const uint32_t s = Le32(b + 6 + 8), o = Le32(b + 6 + 12);
    if (!RangeInside(o, s, n))
        return false;
    offset = o;
    size = s;
    png = s >= 8 && std::memcmp(b + o, kPng, 8) == 0;
    return true;
}

bool TiffClaimedSize(const unsigned char* b, size_t n, long long& width, long long& height)
{
    width = height = 0;
    if (!b || n < 8)
        return false;
    const bool little = b[0] == 'I';
    auto u16 = [&](size_t at) { return little ? Le16(b + at) : Be16(b + at); };
    auto u32 = [&](size_t at) { return little ? Le32(b + at) : Be32(b + at); };
    const uint32_t ifd = u32(4);
    if (!RangeInside(ifd, 2, n))
        return false;
    const uint32_t entries = u16(ifd);
    // The 4-byte next-directory offset is not read here, so only the entries must lie inside.
    if (!RangeInside((uint64_t)ifd + 2, 12ull * entries, n))
        return false;
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t at = (size_t)ifd + 2 + 12 * (size_t)i;
        const uint32_t tag = u16(at), type = u16(at + 2), count = u32(at + 4);
        // When a tag appears twice, the later entry's value wins.
        if ((tag != 256 && tag != 257) || count == 0 || (type != 3 && type != 4))
            continue;
        // One value of either kind lies in the entry itself.
        const long long value = type == 3 ? u16(at + 8) : u32(at + 8);
        (tag == 256 ? width : height) = value;
    }
    // Missing tags or zero values give false.
    return width > 0 && height > 0;
}
