// A range that outside bytes name is checked in 64 bits in both builds: a
// count times a value's size, an offset past 4 GB, or an offset and a length
// whose sum wraps 32 (or 64) bits is never taken for a few bytes inside.
#include <gtest/gtest.h>
#include "core/byte_range.h"
#include <cstdint>

// The rows that wrap 32 bits, again at compile time: the 32-bit build, which
// cannot run here, still has to compile them, and a check that cut its
// values to a 32-bit size_t fails there (0x100000006 bytes would be 6).
static_assert(!RangeInside(8, 0x100000006ull, 432), "0x80000003 shorts past a 432-byte file");
static_assert(!RangeInside(8, 0x100000000ull, 432), "0x40000000 longs past a 432-byte file");
static_assert(!RangeInside(0x100000008ull, 4, 432), "an offset past 4 GB");

TEST(ByteRange, RangesInsideAreTakenAndRangesThatWrapAreNot)
{
    struct Case {
        const char* what;
        uint64_t at, size, n;
        bool inside;
    };
    const Case cases[] = {
        {"nothing in nothing", 0, 0, 0, true},
        {"the whole buffer", 0, 432, 432, true},
        {"the last byte", 431, 1, 432, true},
        {"nothing at the end", 432, 0, 432, true},
        {"one byte past the end", 432, 1, 432, false},
        {"nothing past the end", 433, 0, 432, false},
        {"one byte too many", 8, 425, 432, false},
        {"0x80000003 shorts (6 bytes cut to 32 bits)", 8, 0x100000006ull, 432, false},
        {"0x80000000 shorts (no bytes cut to 32 bits)", 8, 0x100000000ull, 432, false},
        {"0x20000001 rationals (8 bytes cut to 32 bits)", 8, 0x100000008ull, 432, false},
        {"an offset of 4 GB + 8", 0x100000008ull, 4, 432, false},
        {"an offset and a length whose sum wraps 32 bits", 0xFFFFFFFFull, 2, 432, false},
        {"a length whose sum with its offset wraps 32 bits", 16, 0xFFFFFFF4ull, 432, false},
        {"an offset and a length whose sum wraps 64 bits", 0xFFFFFFFFFFFFFFF0ull, 0x20, 432, false},
        {"the largest length", 8, 0xFFFFFFFFFFFFFFFFull, 432, false},
        {"up to 2^31 in 2 GB", 0x7FFFFFF0ull, 0x10, 0x80000000ull, true},
        {"past 2^31 in 2 GB", 0x7FFFFFF0ull, 0x11, 0x80000000ull, false},
        {"a range past 4 GB in a larger file", 0x100000000ull, 0x100000000ull, 0x200000000ull, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeInside(c.at, c.size, c.n), c.inside) << c.what;
}
