// Loading and storing the pixel buffers of the pixel transition families.
#include "show/transition_pixels.h"
#include <cstring>
#include <new>
#include "show/transition_workers.h"

std::vector<uint8_t>& TransitionPixels::Storage(int i) {
    static std::vector<uint8_t> buffers[3];
    return buffers[i];
}

int TransitionPixels::Load(const TransitionStep& step, bool blackOutput) {
    if (!step.newPicture.Present() || !step.destination.Present()) return 0;
    BITMAP bm;
    if (!GetObject(step.newPicture.bitmap, sizeof bm, &bm)) return 0;
    if (bm.bmBitsPixel < 16 || bm.bmBitsPixel > 32) return 0;
    width = bm.bmWidth;
    height = bm.bmHeight;
    stride = ChangeSlide::BitmapRowBytes(bm);
    bytesPerPixel = bm.bmBitsPixel / 8;
    const size_t size = (size_t)stride * height;
    try {
        oldBits.resize(size);
        newBits.resize(size);
        out.resize(size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    GetBitmapBits(step.newPicture.bitmap, (LONG)size, newBits.data());
    bool oldRead = false;
    if (step.oldPicture.Present()) {
        BITMAP ob;
        if (GetObject(step.oldPicture.bitmap, sizeof ob, &ob) && ChangeSlide::BitmapRowBytes(ob) == stride &&
            ob.bmBitsPixel == bm.bmBitsPixel)
            oldRead = GetBitmapBits(step.oldPicture.bitmap, (LONG)size, oldBits.data()) == (LONG)size;
    }
    // The output starts black, and so does the old picture when there is none.
    uint8_t* o = out.data();
    uint8_t* b = oldBits.data();
    const size_t rowBytes = (size_t)stride;
    transition_workers::ForRowBands(height, [&](int y0, int y1) {
        if (blackOutput) std::memset(o + y0 * rowBytes, 0, (y1 - y0) * rowBytes);
        if (!oldRead) std::memset(b + y0 * rowBytes, 0, (y1 - y0) * rowBytes);
    });
    return 1;
}

void TransitionPixels::Store(const TransitionStep& step) {
    SetBitmapBits(step.destination.bitmap, (DWORD)out.size(), out.data());
    SelectObject(step.destination.dc, step.destination.bitmap);
}
