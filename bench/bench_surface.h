// A square 32-bit DIB section selected into a memory DC: what the drawing
// benchmarks render into.
#pragma once
#include <windows.h>

namespace bench {

// The same surface as benchslide::Surface, but its side must be given. It owns its memory DC and
// DIB section and cannot be copied, so each is released exactly once.
class SlideSurface {
public:
    explicit SlideSurface(int size)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = size;
        // A negative height makes the DIB top-down.
        info.bmiHeader.biHeight = -size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~SlideSurface()
    {
        // The original bitmap is put back into the DC before the section is deleted.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    SlideSurface(const SlideSurface&) = delete;
    SlideSurface& operator=(const SlideSurface&) = delete;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace bench
