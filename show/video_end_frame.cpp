// Video player: the frame a video has ended at, kept as a bitmap of its
// place, and drawn there again when its slide comes back.
#include "show/video_player.h"
#include <cstdlib>
#include "show/video_frame_pixels.h"

int CVideo::KeepEndFrame()
{
    endFrame.Reset();
    const int width = placedAt.right - placedAt.left, height = placedAt.bottom - placedAt.top;
    if (!opened || !placed || width <= 0 || height <= 0)
        return 0;
    // The owner's DC with its children's pixels: the video window's among them.
    HDC ownerDc = GetDCEx(owner, nullptr, DCX_CACHE);
    if (!ownerDc)
        return 0;
    FwBitmap frame(CreateCompatibleBitmap(ownerDc, width, height));
    bool drawn = false;
    if (frame) {
        FwMemoryDC dc(ownerDc);
        FwSelect selected(dc, frame);
        std::vector<unsigned char> dib;
        if (dc && CurrentImage(dib) == 0 && MakeFrameRgb(dib) && IsReadableFrameDib(dib)) {
            const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
            SetStretchBltMode(dc, HALFTONE);
            drawn = StretchDIBits(dc, 0, 0, width, height, 0, 0, info->bmiHeader.biWidth,
                                  std::abs(info->bmiHeader.biHeight), dib.data() + PackedDibPixelOffset(dib), info,
                                  DIB_RGB_COLORS, SRCCOPY) > 0;
        }
        // Renderers that will not hand their image over (Wine's) have drawn
        // it in their window.
        if (dc && !drawn)
            drawn = BitBlt(dc, 0, 0, width, height, ownerDc, placedAt.left, placedAt.top, SRCCOPY) != FALSE;
    }
    ReleaseDC(owner, ownerDc);
    if (!drawn)
        return 0;
    endFrame = std::move(frame);
    return 1;
}

bool CVideo::DrawEndFrame(HDC dc, const RECT& place) const
{
    BITMAP bm = {};
    if (!endFrame || !GetObjectA(endFrame, sizeof bm, &bm))
        return false;
    FwMemoryDC source(dc);
    FwSelect selected(source, endFrame);
    const int mode = SetStretchBltMode(dc, HALFTONE);
    const bool drawn = StretchBlt(dc, place.left, place.top, place.right - place.left, place.bottom - place.top,
                                  source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY) != FALSE;
    if (mode)
        SetStretchBltMode(dc, mode);
    return drawn;
}
