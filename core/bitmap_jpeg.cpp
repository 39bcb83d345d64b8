/*
 * Reads a bitmap's pixels back from GDI as top-down 24-bit rows into the encoder's reused buffer,
 * packs them in place and hands them to the JPEG encoder.
 */
#include "core/bitmap_jpeg.h"

#include <new>
#include "core/jpeg_writer.h"
#include "core/memory_shortage.h"
#include "core/picture_helpers.h"

bool BitmapJpegEncoder::Encode(HBITMAP bitmap, int width, int height, int quality, std::vector<unsigned char>& bytes)
{
    // Cleared first, so every false return below leaves the bytes empty.
    bytes.clear();
    BITMAP bm = {};
    if (!bitmap || width < 1 || height < 1 || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth != width ||
        bm.bmHeight != height)
        return false;
    // Top-down rows of 24-bit pixels, each row padded to 4 bytes, as GDI
    // gives them; then packed in place for the encoder.
    const int stride = ((width * 3) + 3) & ~3;
    try {
        // The stride rounds each row up to 4 bytes (width 5: 15 bytes, stride 16). The buffer
        // keeps its capacity from the picture before, so only a larger picture allocates.
        pixels_.resize((size_t)stride * (size_t)height);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        return false;
    }
    BITMAPINFO bi = TopDownBitmapInfo(width, height, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return false;
    // GetDIBits gives the number of rows copied; any count short of the height fails the encoding.
    const int lines = GetDIBits(dc, bitmap, 0, (UINT)height, pixels_.data(), &bi, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (lines != height)
        return false;
    // The same buffer is passed as source and destination, so no second buffer is made.
    PackBgrRowsAsRgb(pixels_.data(), stride, width, height, pixels_.data());
    return EncodeJpeg(pixels_.data(), width, height, quality, bytes);
}
