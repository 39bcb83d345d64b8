/*
 * Builds small test pictures as byte buffers laid out like device-dependent GDI bitmaps and moves
 * them into and out of real HBITMAPs. RunInto makes a source bitmap from the Pic and a destination
 * filled with the byte 0x5A, hands both to the filter with a memory DC, then reads the destination
 * back, so Untouched can tell whether the filter wrote anything. Noise gives pseudo-random pixels
 * that repeat for a given seed.
 */
#include "tests/filters/frest_pics.h"

#include <gtest/gtest.h>

namespace frest {

Pic Pic::Make(int w, int h, int bpp) {
    Pic p;
    p.w = w;
    p.h = h;
    p.bpp = bpp;
    p.c = bpp / 8;
    // Rows are rounded up to whole 16-bit words: w = 3 at 24 bits is 72 bits, (72 + 15) / 16 = 5
    // words, so a stride of 10 bytes, which ToBitmap checks against bmWidthBytes.
    p.stride = ((w * bpp + 15) / 16) * 2;
    p.bits.assign(static_cast<size_t>(p.stride) * h, 0);
    return p;
}

void Pic::Set(int x, int y, int r, int g, int b) {
    uint8_t* p = At(x, y);
    if (c == 2) {
        // 5-6-5 packing with red in the top bits, stored low byte first: levels (16, 32, 16) make
        // 0x8410, bytes 0x10, 0x84.
        int w = (r << 11) | (g << 5) | b;
        p[0] = static_cast<uint8_t>(w & 0xFF);
        p[1] = static_cast<uint8_t>(w >> 8);
    } else {
        // At 24 and 32 bits the bytes run blue, green, red; a fourth byte is left to SetExtra.
        p[0] = static_cast<uint8_t>(b);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(r);
    }
}

std::array<int, 3> Pic::Get(int x, int y) const {
    const uint8_t* p = At(x, y);
    if (c == 2) {
        int w = p[0] | (p[1] << 8);
        return {w >> 11, (w >> 5) & 63, w & 31};
    }
    return {p[2], p[1], p[0]};
}

void Pic::Fill(int r, int g, int b) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Set(x, y, r, g, b);
}

HBITMAP ToBitmap(const Pic& p) {
    // The bitmap is created empty and then filled by SetBitmapBits, which copies the buffer row by
    // row at the bitmap's own stride, so the strides must agree.
    HBITMAP bmp = CreateBitmap(p.w, p.h, 1, p.bpp, nullptr);
    EXPECT_NE(bmp, nullptr);
    BITMAP bm{};
    GetObjectA(bmp, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidthBytes, p.stride);
    EXPECT_EQ(bm.bmBitsPixel, p.bpp);
    SetBitmapBits(bmp, static_cast<DWORD>(p.bits.size()), p.bits.data());
    return bmp;
}

Pic FromBitmap(HBITMAP bmp) {
    BITMAP bm{};
    GetObjectA(bmp, sizeof(bm), &bm);
    Pic p = Pic::Make(bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
    EXPECT_EQ(bm.bmWidthBytes, p.stride);
    GetBitmapBits(bmp, static_cast<LONG>(p.bits.size()), p.bits.data());
    return p;
}

int RunInto(const Pic& src, int dstW, int dstH, Pic& result, const Filter1& f) {
    // The destination has the source's depth but may have another size; every byte starts as the
    // marker.
    Pic marker = Pic::Make(dstW, dstH, src.bpp);
    std::fill(marker.bits.begin(), marker.bits.end(), 0x5A);
    HBITMAP s = ToBitmap(src);
    HBITMAP d = ToBitmap(marker);
    HDC dc = CreateCompatibleDC(nullptr);
    // The DC's first bitmap is kept so it can be selected back before the DC is deleted, leaving
    // neither test bitmap selected when DeleteObject is called on it.
    HGDIOBJ old = GetCurrentObject(dc, OBJ_BITMAP);
    int rc = f(s, d, dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The destination is read back before the bitmaps are deleted.
    result = FromBitmap(d);
    DeleteObject(s);
    DeleteObject(d);
    return rc;
}

int Run(const Pic& src, Pic& result, const Filter1& f) { return RunInto(src, src.w, src.h, result, f); }

bool Untouched(const Pic& p) {
    // Row padding is not kept by the bitmap, so only pixel bytes count.
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            for (int k = 0; k < p.c; ++k)
                if (p.At(x, y)[k] != 0x5A) return false;
    return true;
}

Pic Noise(int w, int h, int bpp, unsigned seed) {
    Pic p = Pic::Make(w, h, bpp);
    // The seed is scrambled once, then a linear congruential step runs per value, and bits 16 to
    // 23 of the state are used.
    unsigned s = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v[4];
            for (int k = 0; k < 4; ++k) {
                s = s * 1103515245u + 12345u;
                v[k] = (s >> 16) & 0xFF;
            }
            // Taking each value modulo the channel's full scale plus one keeps 16-bit levels in
            // range; the fourth value is used only as a 32-bit pixel's extra byte.
            p.Set(x, y, v[0] % (p.Max(0) + 1), v[1] % (p.Max(1) + 1), v[2] % (p.Max(2) + 1));
            if (p.c == 4) p.SetExtra(x, y, v[3]);
        }
    return p;
}

}  // namespace frest
