// Small pictures for the filter tests: device-dependent bitmaps of 16, 24 and
// 32 bits made from and read back into plain pixel buffers.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace frest {

struct Pic {
    int w = 0, h = 0, bpp = 0, c = 0, stride = 0;
    std::vector<uint8_t> bits;

    // All zero (black); the stride of a bitmap row (an even number of bytes).
    static Pic Make(int w, int h, int bpp);
    uint8_t* At(int x, int y) { return &bits[static_cast<size_t>(y) * stride + x * c]; }
    const uint8_t* At(int x, int y) const { return &bits[static_cast<size_t>(y) * stride + x * c]; }
    // Channel values red, green, blue: levels at 16 bits, bytes at 24 and 32 bits.
    void Set(int x, int y, int r, int g, int b);
    std::array<int, 3> Get(int x, int y) const;
    void Fill(int r, int g, int b);
    // Fourth byte of a 32-bit pixel.
    void SetExtra(int x, int y, int v) { At(x, y)[3] = static_cast<uint8_t>(v); }
    int Extra(int x, int y) const { return At(x, y)[3]; }
    // Full scale of channel k (0 red, 1 green, 2 blue).
    int Max(int k) const { return c == 2 ? (k == 1 ? 63 : 31) : 255; }
};

HBITMAP ToBitmap(const Pic& p);
Pic FromBitmap(HBITMAP bmp);

// Runs a filter with one source: the destination starts filled with the byte
// 0x5A so that an untouched destination can be recognised.
using Filter1 = std::function<int(HBITMAP src, HBITMAP dst, HDC dc)>;
int Run(const Pic& src, Pic& result, const Filter1& f);
// The same with a destination of another size (the warps).
int RunInto(const Pic& src, int dstW, int dstH, Pic& result, const Filter1& f);
// True when every byte of the picture is the untouched marker.
bool Untouched(const Pic& p);

// A picture of pseudo-random pixels (repeatable for a seed).
Pic Noise(int w, int h, int bpp, unsigned seed);

}  // namespace frest
