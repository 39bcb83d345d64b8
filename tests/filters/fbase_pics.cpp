/*
 * Turns in-memory Image pictures into device-dependent bitmaps and reads them back, so filter
 * tests can give a filter known pixels and inspect what it wrote. Pixels are packed into a byte
 * buffer laid out with the bitmap's own row stride, with colour channels going through
 * CFilter::PutChannels and the fourth byte written raw at 32 bits. Reading unpacks the same layout
 * with CFilter::GetChannels. The other helpers make uniformly filled bitmaps, seeded noise, red
 * masks and the channel values of a colour at each depth.
 */
#include "tests/filters/fbase_pics.h"

#include <gtest/gtest.h>

#include "filters/filter.h"

namespace fbase {

namespace {

// Uses the row length GDI reports, which includes padding past the last pixel, so every byte
// offset below is y * stride rather than y * w * c.
int Stride(HBITMAP bmp) {
    BITMAP bm{};
    GetObjectA(bmp, sizeof(bm), &bm);
    return bm.bmWidthBytes;
}

}  // namespace

HBITMAP MakeBitmap(const Image& img, uint8_t padding) {
    HBITMAP bmp = CreateBitmap(img.w, img.h, 1, img.bpp, nullptr);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void; a failed creation is reported and the test goes on.
    EXPECT_NE(bmp, nullptr);
    int stride = Stride(bmp);
    int c = img.bpp / 8;
    // Starting every byte at padding means only the bytes past each row's last pixel keep that
    // value. For example, a 3-pixel 24-bit row has 9 pixel bytes in a 10-byte stride, so one byte
    // keeps the padding.
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * img.h, padding);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const auto& p = img.At(x, y);
            uint8_t* b = &bits[static_cast<size_t>(y) * stride + x * c];
            int ch[3] = {p[0], p[1], p[2]};
            CFilter::PutChannels(b, c, ch);
            if (c == 4) b[3] = static_cast<uint8_t>(p[3]);
        }
    SetBitmapBits(bmp, static_cast<DWORD>(bits.size()), bits.data());
    return bmp;
}

HBITMAP MakeFilled(int w, int h, int bpp, uint8_t fill) {
    HBITMAP bmp = CreateBitmap(w, h, 1, bpp, nullptr);
    EXPECT_NE(bmp, nullptr);
    std::vector<uint8_t> bits(static_cast<size_t>(Stride(bmp)) * h, fill);
    SetBitmapBits(bmp, static_cast<DWORD>(bits.size()), bits.data());
    return bmp;
}

std::vector<uint8_t> ReadBytes(HBITMAP bmp) {
    BITMAP bm{};
    GetObjectA(bmp, sizeof(bm), &bm);
    std::vector<uint8_t> bits(static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight);
    GetBitmapBits(bmp, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

Image ReadImage(HBITMAP bmp) {
    BITMAP bm{};
    GetObjectA(bmp, sizeof(bm), &bm);
    Image img(bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
    std::vector<uint8_t> bits = ReadBytes(bmp);
    int c = bm.bmBitsPixel / 8;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* b = &bits[static_cast<size_t>(y) * bm.bmWidthBytes + x * c];
            int ch[3];
            CFilter::GetChannels(b, c, ch);
            img.At(x, y) = {ch[0], ch[1], ch[2], c == 4 ? b[3] : 0};
        }
    return img;
}

bool AllBytes(HBITMAP bmp, uint8_t value) {
    for (uint8_t b : ReadBytes(bmp))
        if (b != value) return false;
    return true;
}

Image Noise(int w, int h, int bpp, unsigned seed) {
    Image img(w, h, bpp);
    Lcg r(seed);
    // The braced list draws red, green, blue and the fourth byte in that order, each modulo full
    // scale plus one (green at 16 bits gets Next() % 64). The same seed therefore always gives the
    // same picture.
    for (auto& p : img.px)
        p = {r.Next() % (ChannelMax(bpp, 0) + 1), r.Next() % (ChannelMax(bpp, 1) + 1),
             r.Next() % (ChannelMax(bpp, 2) + 1), bpp == 32 ? r.Next() % 256 : 0};
    return img;
}

Image RedMask(int w, int h, int bpp, const std::vector<int>& selected) {
    Image img(w, h, bpp);
    for (int i = 0; i < w * h; ++i)
        if (selected[i]) img.px[i] = {ChannelMax(bpp, 0), 0, 0, 0};
    return img;
}

std::array<int, 3> Channels(COLORREF colour, int bpp) {
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // At 16 bits the bytes become levels the way the filters quantize them, so the result compares
    // directly with channels read by ReadImage.
    if (bpp == 16) CFilter::QuantizeTo565(r, g, b);
    return {r, g, b};
}

}  // namespace fbase
