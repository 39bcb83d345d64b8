// Nearest-neighbour rotation of the picture in a work surface.
#include "render/nodesub.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Row stride of the bits GetBitmapBits and SetBitmapBits exchange.
int BitmapBitsStride(int width, int bitsPerPixel)
{
    // Bits per row rounded up to a multiple of 16 bits, as GetBitmapBits lays out rows: a 3-pixel
    // row at 24 bits is 72 bits, (72 + 15) >> 4 = 5 words, 10 bytes.
    return ((width * bitsPerPixel + 15) >> 4) << 1;
}

// ReadBits admits only depths 16 to 32, so every depth but 24 and 32 is read as 2 bytes.
int BytesPerPixel(int bitsPerPixel)
{
    if (bitsPerPixel == 24) return 3;
    if (bitsPerPixel == 32) return 4;
    return 2;
}

// False when the bitmap can't be described, isn't one plane of 16 to 32 bits, the buffer can't be
// allocated, or fewer bytes than the whole picture come back.
bool ReadBits(HBITMAP bitmap, BITMAP& info, std::vector<unsigned char>& bits, int& stride)
{
    if (GetObject(bitmap, sizeof(info), &info) != sizeof(info))
        return false;
    if (info.bmBitsPixel < 16 || info.bmBitsPixel > 32 || info.bmPlanes != 1)
        return false;
    stride = BitmapBitsStride(info.bmWidth, info.bmBitsPixel);
    const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(info.bmHeight);
    try {
        bits.assign(size, 0);
    } catch (...) {
        return false;
    }
    return GetBitmapBits(bitmap, static_cast<LONG>(size), bits.data()) == static_cast<LONG>(size);
}

}  // namespace

// Each pixel of the turned picture is turned back by angle to find the source pixel it shows;
// pixels landing outside the source keep the background colour. Any failure returns 0 with
// engine[0] as it was.
int CNodeSub::RotateSurface(WorkSurfacePair* engine, HDC dc, int srcWidth, int srcHeight,
                            int& outWidth, int& outHeight, POINT corners[4], POINT& outOffset,
                            int background, double angle, const TurnWindow* window)
{
    WorkSurfacePair& pair = engine[0];
    if (!pair.Ready())
        return 0;
    BITMAP srcInfo;
    std::vector<unsigned char> src;
    int srcStride = 0;
    // Pending GDI drawing is flushed so the bits read include everything drawn into the source.
    GdiFlush();
    bool read = false;
    {
        FwSelect bitmapOut(pair.dc, pair.dcFirstBitmap);
        read = ReadBits(pair.bitmap, srcInfo, src, srcStride);
    }
    if (!read)
        return 0;
    const int bpp = BytesPerPixel(srcInfo.bmBitsPixel);

    const double s = std::sin(angle);
    const double c = std::cos(angle);
    POINT offset = {0, 0};
    int fullWidth = 0, fullHeight = 0;
    // Fills corners and the full turned size; offset is where the source origin lands, since dx =
    // dy = 0 gives u = v = 0 below.
    CMathSub::RotatedCornersBounds(corners, offset, angle, fullWidth, fullHeight);
    // The part made: the whole turn, or the window's part of it.
    RECT out = {0, 0, fullWidth, fullHeight};
    POINT from = {0, 0};
    // A window makes only its out rectangle of the full turn, from source bits that begin at
    // window->source.
    if (window) {
        out = window->out;
        from = window->source;
        if (out.right <= out.left || out.bottom <= out.top)
            return 0;
    }
    const int width = out.right - out.left;
    const int height = out.bottom - out.top;

    // The turned picture is made beside the old one, which stays in place
    // when anything fails.
    WorkSurfacePair turned;
    if (!turned.Make(dc, width, height))
        return 0;
    {
        FwBrush brush(CreateSolidBrush(static_cast<COLORREF>(background)));
        FwPen pen(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(background)));
        if (!brush || !pen)
            return 0;
        FwSelect brushSelected(turned.dc, brush), penSelected(turned.dc, pen);
        // Pen and brush share the background colour, so the whole surface, edge included, starts
        // as background.
        Rectangle(turned.dc, 0, 0, width, height);
    }
    GdiFlush();
    {
        // The bits are exchanged while the bitmap is out of its DC.
        FwSelect bitmapOut(turned.dc, turned.dcFirstBitmap);
        BITMAP dstInfo;
        std::vector<unsigned char> dst;
        int dstStride = 0;
        // Whole pixels are copied by bpp, so both bitmaps must share one depth.
        if (!ReadBits(turned.bitmap, dstInfo, dst, dstStride) || dstInfo.bmBitsPixel != srcInfo.bmBitsPixel)
            return 0;

        // u and v count from the source origin while the bits start at from, so the limits are cut
        // to what the bits hold.
        if (srcWidth > from.x + srcInfo.bmWidth) srcWidth = from.x + srcInfo.bmWidth;
        if (srcHeight > from.y + srcInfo.bmHeight) srcHeight = from.y + srcInfo.bmHeight;
        const size_t srcSize = src.size();
        const size_t dstSize = dst.size();
        for (int y = 0; y < height; ++y) {
            const double dy = y + out.top - offset.y;
            for (int x = 0; x < width; ++x) {
                const double dx = x + out.left - offset.x;
                // Rounded by adding 0.5 before truncating; at angle 0, c = 1 and s = 0, so u = dx
                // and v = dy.
                const int u = static_cast<int>(0.5 + c * dx - s * dy);
                const int v = static_cast<int>(0.5 + c * dy + s * dx);
                if (u < from.x || u >= srcWidth || v < from.y || v >= srcHeight)
                    continue;
                const size_t at = static_cast<size_t>(v - from.y) * srcStride +
                                  static_cast<size_t>(u - from.x) * bpp;
                const size_t to = static_cast<size_t>(y) * dstStride + static_cast<size_t>(x) * bpp;
                if (at + bpp > srcSize || to + bpp > dstSize)
                    continue;
                std::memcpy(&dst[to], &src[at], bpp);
            }
        }
        if (SetBitmapBits(turned.bitmap, static_cast<DWORD>(dstSize), dst.data()) == 0)
            return 0;
    }

    // Pair 1 becomes the turned picture.
    pair.TakeFrom(turned);
    // The full turn's size and offset are reported even when only a window was made.
    outWidth = fullWidth;
    outHeight = fullHeight;
    outOffset = offset;
    return 1;
}
