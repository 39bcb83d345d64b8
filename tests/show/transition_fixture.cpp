/*
 * Builds the test pictures and compares their pixel buffers. A Picture owns one bitmap selected
 * into its own memory DC: a screen-compatible device bitmap when asked for 0 bits per pixel,
 * otherwise a top-down DIB section. Bits and SetBits move whole buffers of Stride bytes per row,
 * which FillPattern and the two comparison functions index as y * stride + x * bytes per pixel.
 * The destructor puts the DC's first object back before deleting the DC and then the bitmap.
 */
#include "tests/show/transition_fixture.h"
#include <cstdlib>

namespace transition_test {

Picture::Picture(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), bits_(bitsPerPixel) {
    if (bitsPerPixel == 0) {
        HDC screen = GetDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        dc_ = CreateCompatibleDC(nullptr);
        if (bitmap_ && dc_) first_ = SelectObject(dc_, bitmap_);
        return;
    }
    // A top-down DIB section: under the test display only sections keep
    // 16- and 24-bit pictures intact through block copies.
    struct {
        BITMAPINFOHEADER h;
        DWORD masks[3];
        RGBQUAD more[256];   // room for the colour table of an 8-bit picture
    } info = {};
    info.h.biSize = sizeof info.h;
    info.h.biWidth = width;
    // A negative height makes the rows run top down, so row 0 of the buffer is the picture's top
    // line.
    info.h.biHeight = -height;
    info.h.biPlanes = 1;
    info.h.biBitCount = (WORD)bitsPerPixel;
    // The 565 masks only take effect at 16 bits through BI_BITFIELDS; with BI_RGB at 24 and 32
    // bits they are ignored.
    info.h.biCompression = bitsPerPixel == 16 ? BI_BITFIELDS : BI_RGB;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               &bits, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    if (bitmap_ && dc_) first_ = SelectObject(dc_, bitmap_);
}

Picture::~Picture() {
    if (dc_) {
        // Restoring the first object unselects the bitmap, so it is no longer held by the DC when
        // DeleteObject runs below.
        if (first_) SelectObject(dc_, first_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
}

int Picture::Stride() const {
    BITMAP bm;
    GetObject(bitmap_, sizeof bm, &bm);
    return ChangeSlide::BitmapRowBytes(bm);   // rows as GetBitmapBits gives them
}

std::vector<uint8_t> Picture::Bits() const {
    std::vector<uint8_t> bits((size_t)Stride() * height_);
    // Pending GDI drawing is flushed first so the copy holds every finished draw.
    GdiFlush();
    GetBitmapBits(bitmap_, (LONG)bits.size(), bits.data());
    return bits;
}

void Picture::SetBits(const std::vector<uint8_t>& bits) {
    SetBitmapBits(bitmap_, (DWORD)bits.size(), bits.data());
}

void Picture::FillPattern(int seed) {
    std::vector<uint8_t> bits((size_t)Stride() * height_, 0);
    const int bpp = bits_ / 8;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t* p = &bits[(size_t)y * Stride() + x * bpp];
            // Each channel stays within 20..219; for example x = 10 and seed 1 give a blue of (70
            // + 41) % 200 + 20 = 131.
            const int b = (x * 7 + seed * 41) % 200 + 20;
            const int g = (y * 5 + seed * 67) % 200 + 20;
            const int r = ((x + y) * 3 + seed * 89) % 200 + 20;
            if (bpp == 2) {
                // Packs to 565: blue's top 5 bits low, green's top 6 in the middle, red's top 5
                // high. At 32 bits the fourth byte of each pixel stays 0.
                const unsigned v = (b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11);
                p[0] = (uint8_t)v;
                p[1] = (uint8_t)(v >> 8);
            } else {
                p[0] = (uint8_t)b;
                p[1] = (uint8_t)g;
                p[2] = (uint8_t)r;
            }
        }
    SetBits(bits);
}

double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                      const Picture& format) {
    const int bpp = format.BytesPerPixel(), stride = format.Stride();
    double sum = 0;
    long count = 0;
    for (int y = 0; y < format.Height(); ++y)
        for (int x = 0; x < format.Width(); ++x) {
            const size_t o = (size_t)y * stride + x * bpp;
            if (bpp == 2) {
                const int va = a[o] | (a[o + 1] << 8), vb = b[o] | (b[o + 1] << 8);
                // The 5-bit levels are scaled by 8 and the 6-bit ones by 4 so that differences
                // read near 8-bit units; three is still added to the count per pixel, giving a
                // mean per channel.
                sum += std::abs((va & 31) - (vb & 31)) * 8 +
                       std::abs(((va >> 5) & 63) - ((vb >> 5) & 63)) * 4 +
                       std::abs((va >> 11) - (vb >> 11)) * 8;
            } else {
                for (int c = 0; c < 3; ++c) sum += std::abs(a[o + c] - b[o + c]);
            }
            count += 3;
        }
    // An empty picture gives 0 rather than dividing by zero.
    return count ? sum / count : 0;
}

double ShareEqual(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& reference,
                  const Picture& format) {
    const int bpp = format.BytesPerPixel(), stride = format.Stride();
    // At 16 bits both bytes of the pixel are compared, otherwise the three colour bytes, so the
    // fourth byte of a 32-bit pixel never counts.
    const int n = bpp == 2 ? 2 : 3;
    long same = 0;
    for (int y = 0; y < format.Height(); ++y)
        for (int x = 0; x < format.Width(); ++x) {
            const size_t o = (size_t)y * stride + x * bpp;
            bool eq = true;
            for (int c = 0; c < n; ++c) eq = eq && frame[o + c] == reference[o + c];
            same += eq;
        }
    return (double)same / ((double)format.Width() * format.Height());
}

}  // namespace transition_test
