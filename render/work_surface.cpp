// Work surfaces: a compatible bitmap with a memory DC holding it.
#include "render/work_surface.h"
#include "fw/gdi.h"

// Selects the first bitmap back before deleting the DC, so `bitmap` is not held by the DC when it
// is deleted. An empty pair can be released any number of times.
void WorkSurfacePair::Release()
{
    if (dc) {
        if (dcFirstBitmap)
            SelectObject(dc, dcFirstBitmap);
        DeleteDC(dc);
        dc = nullptr;
        dcFirstBitmap = nullptr;
    }
    if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    width = 0;
    height = 0;
    formatKey = 0;
}

int WorkSurfacePair::Make(HDC target, int w, int h)
{
    // The pair is left empty on every failure path below.
    Release();
    // A bitmap of no area would come back as the system's 1 x 1 monochrome
    // bitmap: refuse it.
    if (w <= 0 || h <= 0)
        return 0;
    FwBitmap made(CreateCompatibleBitmap(target, w, h));
    if (!made)
        return 0;
    HDC memory = CreateCompatibleDC(target);
    if (!memory)
        return 0;
    dcFirstBitmap = SelectObject(memory, made);
    bitmap = made.Release();
    dc = memory;
    width = w;
    height = h;
    return 1;
}

void WorkSurfacePair::TakeFrom(WorkSurfacePair& other)
{
    // Taking from itself would release the very handles it is about to take.
    if (&other == this)
        return;
    Release();
    bitmap = other.bitmap;
    dc = other.dc;
    dcFirstBitmap = other.dcFirstBitmap;
    width = other.width;
    height = other.height;
    formatKey = other.formatKey;
    other.bitmap = nullptr;
    other.dc = nullptr;
    other.dcFirstBitmap = nullptr;
    // The other pair's handles are nulled first, so this only zeroes its sizes and key.
    other.Release();
}

// Owns `made` whatever happens: it is deleted when no DC can hold it. The size comes from the
// bitmap, and formatKey stays 0.
int WorkSurfacePair::Adopt(HBITMAP made, HDC like)
{
    Release();
    if (!made)
        return 0;
    BITMAP info;
    HDC memory = CreateCompatibleDC(like);
    if (!memory || !GetObject(made, sizeof info, &info)) {
        if (memory)
            DeleteDC(memory);
        DeleteObject(made);
        return 0;
    }
    bitmap = made;
    dc = memory;
    dcFirstBitmap = SelectObject(dc, bitmap);
    width = info.bmWidth;
    height = info.bmHeight;
    return 1;
}
