// Whether a range a file names lies inside the bytes there are. Counts,
// lengths and offsets read from outside bytes, and the products and sums
// made of them, are taken in 64 bits: a size_t of 32 bits would cut
// 0x80000003 shorts (0x100000006 bytes) to 6 bytes, and a range that passes
// cut is then read far past the buffer.
#pragma once
#include <cstdint>

// True when [at, at + size) lies inside n bytes, without overflow.
constexpr bool RangeInside(uint64_t at, uint64_t size, uint64_t n) { return at <= n && size <= n - at; }
