// The turned work surface: every pixel whose turned source lies inside the
// picture holds that source pixel, every other pixel the key colour.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "show/transition.h"

namespace {

// Reads the bitmap's description into info, then copies its pixels into a buffer of one
// BitmapRowBytes-sized row per scan line; GdiFlush first lets pending GDI drawing land before
// GetBitmapBits copies the bits.
std::vector<unsigned char> BitsOf(HBITMAP b, BITMAP* info) {
    GetObject(b, sizeof *info, info);
    std::vector<unsigned char> bits((size_t)ChangeSlide::BitmapRowBytes(*info) * info->bmHeight);
    GdiFlush();
    GetBitmapBits(b, (LONG)bits.size(), bits.data());
    return bits;
}

// The turned picture as a plain pass gives it: every pixel in the key colour,
// then each pixel whose turned source lies inside the picture copied over.
std::vector<unsigned char> PlainTurn(HDC dc, const std::vector<unsigned char>& source,
                                     const BITMAP& src, int nw, int nh, POINT offset,
                                     double theta) {
    // The expected picture starts from a real key-filled bitmap compatible with dc, so its depth,
    // row size and key bytes are the ones the engine's surface has, not bytes written by hand.
    HBITMAP keyed = CreateCompatibleBitmap(dc, nw, nh);
    HDC kdc = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(kdc, keyed);
    ChangeSlide::FillSolid(kdc, 0, 0, nw, nh, TransitionKeyColour);
    // The keyed bitmap is deselected and its DC deleted before its bits are read and the bitmap is
    // deleted.
    SelectObject(kdc, old);
    DeleteDC(kdc);
    BITMAP kb;
    std::vector<unsigned char> out = BitsOf(keyed, &kb);
    DeleteObject(keyed);
    const int bpp = src.bmBitsPixel / 8, srcStride = ChangeSlide::BitmapRowBytes(src),
              outStride = ChangeSlide::BitmapRowBytes(kb);
    // Each output pixel is mapped back to its source: its offset from the turned origin is turned
    // by theta and rounded by adding 0.5 and truncating; at theta 0 with offset (0,0), pixel (x,y)
    // takes source (x,y).
    const double c = std::cos(theta), s = std::sin(theta);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            const double dx = x - offset.x, dy = y - offset.y;
            const int X = (int)(0.5 + dx * c - dy * s), Y = (int)(0.5 + dy * c + dx * s);
            // A source outside the picture leaves the key colour in place; a value such as -0.2
            // truncates to 0 and so still counts as inside.
            if (X >= 0 && X < src.bmWidth && Y >= 0 && Y < src.bmHeight)
                std::memcpy(out.data() + (size_t)y * outStride + x * bpp,
                            source.data() + (size_t)Y * srcStride + X * bpp, bpp);
        }
    return out;
}

}  // namespace

TEST(TransitionRotate, TurnedSurfaceMatchesAPlainTurnOfAKeyFilledSurface) {
    // 523 is odd, so at 16 and 24 bits the row ends fall off any 4-byte boundary.
    const int W = 523, H = 401;  // large enough for bands of rows
    for (int bpp : {16, 24, 32}) {
        for (double theta : {0.0, 0.7, 2.5, 4.1}) {
            HDC dc = CreateCompatibleDC(nullptr);
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = W;
            // A negative height makes the target a top-down DIB section; with it selected into dc,
            // surfaces made compatible with dc take its depth.
            info.bmiHeader.biHeight = -H;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = (WORD)bpp;
            info.bmiHeader.biCompression = BI_RGB;
            void* targetBits = nullptr;
            HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &targetBits, nullptr, 0);
            ASSERT_TRUE(target != nullptr);
            HGDIOBJ oldTarget = SelectObject(dc, target);
            {
                ChangeSlide engine;
                ASSERT_TRUE(ChangeSlide::MakeWorkPair(engine.pair1, dc, W, H));
                BITMAP sb;
                std::vector<unsigned char> source = BitsOf(engine.pair1.bitmap, &sb);
                // A fixed linear congruential sequence, seeded differently at each depth, fills
                // the source, so every run turns the same bytes.
                unsigned seed = 77u + bpp;
                for (unsigned char& v : source) {
                    seed = seed * 1103515245u + 12345u;
                    v = (unsigned char)(seed >> 16);
                }
                SetBitmapBits(engine.pair1.bitmap, (DWORD)source.size(), source.data());
                // Reread after writing, so the expected picture uses the bytes the surface
                // actually holds.
                source = BitsOf(engine.pair1.bitmap, &sb);

                // Corners one pixel outside each edge of the picture.
                POINT corners[4] = {{-1, -1}, {W, -1}, {W, H}, {-1, H}};
                POINT offset = {0, 0};
                int nw = 0, nh = 0;
                // RotateWorkPair1 leaves the turned picture in pair1 and reports its size and the
                // offset that PlainTurn turns about.
                ASSERT_TRUE(ChangeSlide::RotateWorkPair1(engine, dc, W, H, corners, &nw, &nh,
                                                         &offset, theta));
                BITMAP nb;
                const std::vector<unsigned char> got = BitsOf(engine.pair1.bitmap, &nb);
                ASSERT_EQ(nb.bmWidth, nw);
                ASSERT_EQ(nb.bmHeight, nh);
                const std::vector<unsigned char> expect =
                    PlainTurn(dc, source, sb, nw, nh, offset, theta);
                ASSERT_EQ(expect.size(), got.size());
                // Only the bytes of the nw pixels in each row are compared; whatever fills the row
                // padding is ignored.
                const int stride = ChangeSlide::BitmapRowBytes(nb), used = nw * (bpp / 8);
                int wrongRows = 0;
                for (int y = 0; y < nh; ++y)
                    if (std::memcmp(expect.data() + (size_t)y * stride,
                                    got.data() + (size_t)y * stride, used) != 0)
                        ++wrongRows;
                EXPECT_EQ(wrongRows, 0) << bpp << " bits, theta " << theta;
            }
            // The original object goes back into dc before the DIB section is deleted and the DC
            // freed.
            SelectObject(dc, oldTarget);
            DeleteObject(target);
            DeleteDC(dc);
        }
    }
}
