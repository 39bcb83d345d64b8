// The pixel buffers of the transition families that compute every pixel:
// the old picture (black when absent), the new picture and the output, each
// bmHeight rows of a device-dependent bitmap of 16 (RGB565),
// 24 or 32 bits per pixel.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>
#include "show/transition.h"
#include "show/transition_workers.h"

struct TransitionPixels {
    int width = 0;           // pixels
    int height = 0;
    int stride = 0;          // bytes of one row
    int bytesPerPixel = 0;   // 2, 3 or 4
    // The buffers live from one frame to the next (transitions run on the
    // UI thread only), so that a large output does not allocate and fault in
    // megabytes on every tick.
    std::vector<uint8_t>& oldBits = Storage(0);
    std::vector<uint8_t>& newBits = Storage(1);
    std::vector<uint8_t>& out = Storage(2);
    static std::vector<uint8_t>& Storage(int i);
    // Says that the old and new buffers no longer hold the pictures Load
    // read (another pass wrote into them); the next Load reads again.
    static void Forget();

    // Reads the new picture's description and bits and the old picture's
    // bits (or keeps those read at an earlier step of the same run); the output starts black (or, with blackOutput clear, is left as
    // it is, for a pass that writes every byte of it). 0 for a depth outside
    // 16 to 32 bits per pixel, a missing picture or short memory.
    int Load(const TransitionStep& step, bool blackOutput = true);
    // Writes the output into the destination bitmap and selects that bitmap
    // into the destination DC.
    void Store(const TransitionStep& step);

    size_t Offset(int x, int y) const { return (size_t)y * stride + (size_t)x * bytesPerPixel; }
};

namespace transition_pixel {

inline int Clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// The three channels of a pixel: blue, green, red (0..255), or at 16 bits per
// pixel blue 0..31, green 0..63, red 0..31.
template <int Bpp>
struct Px {
    static inline void Get(const uint8_t* p, int c[3]) {
        if (Bpp == 2) {
            unsigned v = p[0] | (p[1] << 8);
            c[0] = v & 31;
            c[1] = (v >> 5) & 63;
            c[2] = (v >> 11) & 31;
        } else {
            c[0] = p[0];
            c[1] = p[1];
            c[2] = p[2];
        }
    }
    // Stores the channels, each clamped to its range.
    static inline void Put(uint8_t* p, const int c[3]) {
        if (Bpp == 2) {
            unsigned v = (unsigned)Clamp(c[0], 31) | ((unsigned)Clamp(c[1], 63) << 5) |
                         ((unsigned)Clamp(c[2], 31) << 11);
            p[0] = (uint8_t)v;
            p[1] = (uint8_t)(v >> 8);
        } else {
            p[0] = (uint8_t)Clamp(c[0], 255);
            p[1] = (uint8_t)Clamp(c[1], 255);
            p[2] = (uint8_t)Clamp(c[2], 255);
        }
    }
    // A whole pixel copied: 2 bytes at 16 bits, 3 at 24 and 32.
    static inline void Copy(uint8_t* d, const uint8_t* s) {
        d[0] = s[0];
        d[1] = s[1];
        if (Bpp != 2) d[2] = s[2];
    }
    // (int)(w x OLD + (1 - w) x NEW) per channel.
    static inline void Blend(uint8_t* d, const uint8_t* o, const uint8_t* n, float w) {
        int a[3], b[3], r[3];
        Get(o, a);
        Get(n, b);
        const float v = 1.0f - w;
        for (int i = 0; i < 3; ++i) r[i] = (int)(w * a[i] + v * b[i]);
        Put(d, r);
    }
    // The blended border of the soft wipes: (byte)(int)(NEW x wN) +
    // (byte)(int)(OLD x wO) per channel, clamped.
    static inline void SoftBlend(uint8_t* d, const uint8_t* o, const uint8_t* n, float wOld,
                                 float wNew) {
        int a[3], b[3], r[3];
        Get(o, a);
        Get(n, b);
        for (int i = 0; i < 3; ++i)
            r[i] = (int)(uint8_t)(int)(b[i] * wNew) + (int)(uint8_t)(int)(a[i] * wOld);
        Put(d, r);
    }
};

// Calls f with std::integral_constant<int, bytesPerPixel>.
template <class F>
inline void ForDepth(int bytesPerPixel, F&& f) {
    switch (bytesPerPixel) {
    case 2: f(std::integral_constant<int, 2>()); break;
    case 3: f(std::integral_constant<int, 3>()); break;
    default: f(std::integral_constant<int, 4>()); break;
    }
}

// Calls band(bpp, out, old, new, y0, y1) for bands of rows covering the
// picture, on the worker threads, with bpp as ForDepth gives it. The buffers
// come as raw pointers: a byte stored through the vectors would make the
// compiler reload everything on every pixel.
template <class F>
inline void ForPixelBands(TransitionPixels& px, F&& band) {
    ForDepth(px.bytesPerPixel, [&](auto bpp) {
        uint8_t* const outBits = px.out.data();
        const uint8_t* const oldBits = px.oldBits.data();
        const uint8_t* const newBits = px.newBits.data();
        transition_workers::ForRowBands(px.height, [&](int y0, int y1) {
            band(bpp, outBits, oldBits, newBits, y0, y1);
        });
    });
}

// Whether block copies between the two bitmaps move raw bytes: one depth of
// 16, 24 or 32 bits per pixel and one layout (a 16-bit section only with a
// 16-bit section of the same channel masks; 24- and 32-bit sections only of
// the plain layout, which device bitmaps share).
bool SameBlockFormat(HBITMAP a, HBITMAP b);

// Block copies standing in for a pixel family that copies whole pixels from
// the old or the new picture (the hard wipes). Usable when the new, the old
// (when present) and the destination bitmap are of one size and one pixel
// format, each selected into a memory DC that draws one to one: a block copy
// then moves the same bytes the pixel buffers would. The fourth byte of a
// 32-bit pixel comes along from the picture.
struct BlockCopies {
    int width = 0, height = 0;
    HDC dst = nullptr;
    TransitionPicture oldPicture, newPicture;
    // False when the pictures do not allow it; the caller takes the pixel
    // buffers. Selects the destination bitmap into its DC, as Store does.
    bool Open(const TransitionStep& step);
    // Copies the rectangle [x0, x1) x [y0, y1) (clipped to the picture) from
    // the new picture, or from the old one (black when absent).
    void Copy(bool fromNew, int x0, int y0, int x1, int y1) const;
};

}  // namespace transition_pixel
