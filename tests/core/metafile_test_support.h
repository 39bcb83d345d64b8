// Metafiles built record by record for the metafile tests: a placeable
// Windows metafile and an enhanced one around the records given.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include "tests/common/test_support.h"

namespace metafiletest {

using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

inline void Put32(Bytes& b, size_t at, uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

inline uint32_t Get32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

inline uint32_t FloatBits(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// ---- Windows metafiles -------------------------------------------------------

struct WmfRecord {
    uint32_t function;
    std::vector<uint16_t> params;
};

// A font of the height in a record that holds its whole 32-byte face name
// ("A"), as playback reads it.
inline WmfRecord WmfFont(uint16_t height)
{
    WmfRecord font = {0x02FB, {height, 0, 0, 0, 400, 0, 0, 0, 0, 'A'}};
    font.params.resize(25, 0);
    return font;
}

// A placeable metafile of the records (the end record added) whose bounding
// box is 1440 x 720 at 1440 units an inch (96 x 48 pixels at the screen's
// 96 an inch), with `objects` object slots.
inline Bytes MakeWmf(const std::vector<WmfRecord>& records, uint32_t objects = 1)
{
    Bytes b(22 + 18, 0);
    Put32(b, 0, 0x9AC6CDD7);
    Put16(b, 10, 1440);
    Put16(b, 12, 720);
    Put16(b, 14, 1440);
    testsupport::SealPlaceableHeader(b);
    uint32_t largest = 3;
    for (const WmfRecord& r : records) {
        size_t at = b.size();
        b.resize(at + 6 + 2 * r.params.size());
        Put32(b, at, (uint32_t)(3 + r.params.size()));
        Put16(b, at + 4, r.function);
        for (size_t k = 0; k < r.params.size(); ++k)
            Put16(b, at + 6 + 2 * k, r.params[k]);
        largest = std::max(largest, (uint32_t)(3 + r.params.size()));
    }
    b.insert(b.end(), {3, 0, 0, 0, 0, 0});
    Put16(b, 22, 1);
    Put16(b, 24, 9);
    Put16(b, 26, 0x300);
    Put32(b, 28, (uint32_t)(b.size() - 22) / 2);
    Put16(b, 32, objects);
    Put32(b, 34, largest);
    return b;
}

// ---- enhanced metafiles ------------------------------------------------------

// One record: its type, then its fields after the type and size, as 32-bit values.
struct EmfRecord {
    uint32_t type;
    std::vector<uint32_t> fields;
};

// An enhanced metafile of the records, a frame of w x h in 0.01 mm on a
// reference device of 1,024 x 768 pixels and 320 x 240 mm (3.2 pixels a
// millimetre: the frame of 2,000 x 1,000 is 64 x 32 pixels), bounds of
// 100 x 50 pixels, two handle slots, and the end record.
inline Bytes MakeEmf(const std::vector<EmfRecord>& records, uint32_t frameW = 2000, uint32_t frameH = 1000)
{
    Bytes b(88, 0);
    Put32(b, 0, 1);
    Put32(b, 4, 88);
    Put32(b, 16, 100);   // the bounds
    Put32(b, 20, 50);
    Put32(b, 32, frameW);
    Put32(b, 36, frameH);
    Put32(b, 40, 0x464D4520);   // " EMF"
    Put32(b, 44, 0x10000);
    Put16(b, 56, 2);            // handles: the metafile's own and one
    Put32(b, 72, 1024);         // the reference device: pixels and millimetres
    Put32(b, 76, 768);
    Put32(b, 80, 320);
    Put32(b, 84, 240);
    std::vector<EmfRecord> all = records;
    all.push_back({14, {0, 16, 20}});
    for (const EmfRecord& r : all) {
        size_t at = b.size();
        b.resize(at + 8 + 4 * r.fields.size());
        Put32(b, at, r.type);
        Put32(b, at + 4, (uint32_t)(8 + 4 * r.fields.size()));
        for (size_t k = 0; k < r.fields.size(); ++k)
            Put32(b, at + 8 + 4 * k, r.fields[k]);
    }
    Put32(b, 48, (uint32_t)b.size());
    Put32(b, 52, (uint32_t)all.size() + 1);
    return b;
}

} // namespace metafiletest
