// What the drawing benchmarks render: a plain white square slide of n
// objects, into a square 32-bit DIB section selected into a memory DC.
#pragma once
#include <windows.h>
#include "core/document_header.h"
#include "core/object_record.h"

namespace bench {

// The header of a white size x size slide at zoom 1 holding n objects,
// nothing selected, no grid, tables or plus objects.
inline void PlainSlideHeader(DocumentHeader& h, int size, int n)
{
    h.objectCount = n;
    h.tableCount = 0;
    h.plusObjectCount = 0;
    h.mainSelection = -1;
    h.selectedHandle = -1;
    h.zoom = 1.0f;
    h.slideWidth = size;
    h.slideHeight = size;
    h.backgroundGradient = -1;
    h.backgroundFillKind = kFillSolid;
    h.backgroundColour = 0xFFFFFF;
    h.borderColour = -1;
    h.currentSlide = 0;
    h.gridKind = -1;
}

class SlideSurface {
public:
    explicit SlideSurface(int size)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = size;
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
