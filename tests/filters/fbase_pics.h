// Pictures for the pixel filter tests: device-dependent bitmaps of 16, 24 and
// 32 bits built from channel values and read back.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <vector>

namespace fbase {

// A picture in memory: channel values red, green, blue (levels at 16 bits,
// bytes at 24 and 32 bits) and the fourth byte of 32-bit pixels.
struct Image {
    int w = 0, h = 0, bpp = 0;
    std::vector<std::array<int, 4>> px;  // r, g, b, fourth byte

    Image() = default;
    Image(int width, int height, int bits) : w(width), h(height), bpp(bits), px(width * height) {}
    std::array<int, 4>& At(int x, int y) { return px[y * w + x]; }
    const std::array<int, 4>& At(int x, int y) const { return px[y * w + x]; }
    void Set(int x, int y, int r, int g, int b, int extra = 0) { At(x, y) = {r, g, b, extra}; }
    void Fill(int r, int g, int b, int extra = 0) {
        for (auto& p : px) p = {r, g, b, extra};
    }
    // Colour channels only (the fourth byte not compared).
    bool SameColour(int x, int y, int r, int g, int b) const {
        const auto& p = At(x, y);
        return p[0] == r && p[1] == g && p[2] == b;
    }
};

// Owns a bitmap handle.
struct Bitmap {
    HBITMAP h = nullptr;
    Bitmap() = default;
    explicit Bitmap(HBITMAP bmp) : h(bmp) {}
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap() {
        if (h) DeleteObject(h);
    }
    operator HBITMAP() const { return h; }
};

// A bitmap holding the image; row padding bytes are filled with `padding`.
HBITMAP MakeBitmap(const Image& img, uint8_t padding = 0xA5);
// A bitmap of the size and depth whose every byte is `fill` (an untouched
// destination).
HBITMAP MakeFilled(int w, int h, int bpp, uint8_t fill = 0x5A);
Image ReadImage(HBITMAP bmp);
std::vector<uint8_t> ReadBytes(HBITMAP bmp);
bool AllBytes(HBITMAP bmp, uint8_t value);

// Repeatable pseudo-random pixels in the depth's channel ranges.
Image Noise(int w, int h, int bpp, unsigned seed);
// Mask images: pure red (selected) where `selected` says so, black elsewhere.
Image RedMask(int w, int h, int bpp, const std::vector<int>& selected);
// The channel values of a COLORREF at a depth (quantized levels at 16 bits).
std::array<int, 3> Channels(COLORREF colour, int bpp);
// Full scale of a channel (0 red, 1 green, 2 blue) at a depth.
inline int ChannelMax(int bpp, int ch) { return bpp == 16 ? (ch == 1 ? 63 : 31) : 255; }

// The C run-time generator, as the filters must see it.
struct Lcg {
    unsigned s;
    explicit Lcg(unsigned seed) : s(seed) {}
    int Next() {
        s = s * 214013u + 2531011u;
        return static_cast<int>((s >> 16) & 0x7FFF);
    }
};

}  // namespace fbase
