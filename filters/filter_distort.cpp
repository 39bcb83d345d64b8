// Distortions: mosaic, crystal, ripple, bulge and pinch, the two warps, transpose.
#include <cstring>

#include "filters/filter.h"
#include "filters/filter_distort_k.h"

namespace {

// Source and a result that starts as a copy of it.
bool LoadWithCopy(HBITMAP src, FilterBits& in, FilterBits& out) {
    // The result starts as the source so any pixel a pass skips keeps its original colour.
    return in.Load(src) && out.CopyOf(in);
}

}  // namespace

int CFilter::Mosaic(HBITMAP src, HBITMAP dst, HDC dc, int a) {
    // a is the side of a mosaic cell in pixels.
    if (a < 1) return 0;
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    distortk::Mosaic(in.Data(), out.Data(), in.Layout(), a);
    return out.Store(dst, dc) ? 1 : 0;
}

int CFilter::Crystal(HBITMAP src, HBITMAP dst, HDC dc, int size) {
    // The pass gets size + 5, so -4 gives cells of 1 pixel and 0 cells of 5; the upper bound keeps
    // the sum inside an int.
    if (size < -4 || size > 0x7FFFFFF0) return 0;  // the side must be at least 1
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    if (!distortk::Crystal(in.Data(), out.Data(), in.Layout(), size + 5)) return 0;
    return out.Store(dst, dc) ? 1 : 0;
}

int CFilter::Ripple(HBITMAP src, HBITMAP dst, HDC dc, int range, int wavelength, int shade,
                    const POINT* centres, int count) {
    // A wavelength of 1 has no half wave to shade by; below 0 it has no phase.
    if (range == 0 || wavelength < 2) return 0;
    // centres may be null only when count is 0.
    if (count < 0 || (count > 0 && centres == nullptr)) return 0;
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    if (!distortk::Ripple(in.Data(), out.Data(), in.Layout(), range, wavelength, shade, centres,
                          count))
        return 0;
    return out.Store(dst, dc) ? 1 : 0;
}

int CFilter::BulgePinch(HBITMAP src, HBITMAP dst, HDC dc, int outward, int shift, int keep,
                        COLORREF fill, int cx, int cy) {
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    uint8_t fillPixel[4] = {0, 0, 0, 0};
    // The fill is converted to the bitmap's pixel format once; at 16 bits that quantizes it to
    // 5-6-5.
    WriteColour(fillPixel, in.Layout().bytesPixel, fill);
    distortk::BulgePinch(in.Data(), out.Data(), in.Layout(), outward, shift, keep, fillPixel, cx,
                         cy);
    return out.Store(dst, dc) ? 1 : 0;
}

// Gives the size SqueezeWarp will need so a matching destination can be made first; the 4-byte
// layout only feeds the memory check.
bool CFilter::SqueezeWarpSize(int width, int height, float a, float b, int& newWidth,
                              int& newHeight) {
    FilterLayout l, o;
    l.width = width;
    l.height = height;
    l.bytesPixel = 4;
    if (width < 1 || height < 1 || !distortk::SqueezeSize(l, a, b, o)) return false;
    newWidth = o.width;
    newHeight = o.height;
    return true;
}

bool CFilter::PerspectiveWarpSize(int width, int height, float e, int& newWidth, int& newHeight) {
    FilterLayout l, o;
    l.width = width;
    l.height = height;
    l.bytesPixel = 4;
    // A zero e is refused here, while PerspectiveWarp reports success for it without writing.
    if (width < 1 || height < 1 || e == 0.0f || !distortk::PerspectiveSize(l, e, o)) return false;
    newWidth = o.width;
    newHeight = o.height;
    return true;
}

int CFilter::SqueezeWarp(HBITMAP src, HBITMAP dst, HDC dc, float a, float b, int direction,
                         int curve) {
    // a divides the column index in the squeeze pass.
    if (a == 0.0f) return 0;
    FilterBits in, out;
    if (!in.Load(src)) return 0;
    FilterLayout size;
    if (!distortk::SqueezeSize(in.Layout(), a, b, size)) return 0;
    // The destination must already have the new size and depth; otherwise nothing is written.
    if (!FilterBits::FitsDestination(dst, size)) return 0;
    if (!out.Allocate(size)) return 0;  // all black
    distortk::Squeeze(in.Data(), out.Data(), in.Layout(), size, a, b, direction, curve);
    return out.Store(dst, dc) ? 1 : 0;
}

int CFilter::PerspectiveWarp(HBITMAP src, HBITMAP dst, HDC dc, float e, int direction, int down) {
    // With e zero, dst is left untouched and success is reported.
    if (e == 0.0f) return 1;
    FilterBits in, out;
    if (!in.Load(src)) return 0;
    FilterLayout size;
    if (!distortk::PerspectiveSize(in.Layout(), e, size)) return 0;
    if (!FilterBits::FitsDestination(dst, size)) return 0;
    if (!out.Allocate(size)) return 0;  // all black
    distortk::Perspective(in.Data(), out.Data(), in.Layout(), size, e, direction, down);
    return out.Store(dst, dc) ? 1 : 0;
}

int CFilter::Transpose(HBITMAP src, HBITMAP dst) {
    FilterBits in, out;
    if (!in.Load(src)) return 0;
    // Only a square tile maps onto itself; any other would be read past its end.
    if (in.Layout().width != in.Layout().height) return 0;
    if (!out.CopyOf(in)) return 0;
    distortk::Transpose(in.Data(), out.Data(), in.Layout());
    if (!out.Store(dst, nullptr)) return 0;
    // The recorded dimensions are swapped, which for the square tile required above are equal.
    SetBitmapDimensionEx(dst, in.Layout().height, in.Layout().width, nullptr);
    return 1;
}
