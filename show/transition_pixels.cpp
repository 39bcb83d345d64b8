// Loading and storing the pixel buffers of the pixel transition families.
#include "show/transition_pixels.h"
#include <new>

std::vector<uint8_t>& TransitionPixels::Storage(int i) {
    static std::vector<uint8_t> buffers[3];
    return buffers[i];
}

int TransitionPixels::Load(const TransitionStep& step) {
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
        oldBits.assign(size, 0);
        newBits.resize(size);
        out.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    GetBitmapBits(step.newPicture.bitmap, (LONG)size, newBits.data());
    if (step.oldPicture.Present()) {
        BITMAP ob;
        if (GetObject(step.oldPicture.bitmap, sizeof ob, &ob) && ChangeSlide::BitmapRowBytes(ob) == stride &&
            ob.bmBitsPixel == bm.bmBitsPixel)
            GetBitmapBits(step.oldPicture.bitmap, (LONG)size, oldBits.data());
    }
    return 1;
}

void TransitionPixels::Store(const TransitionStep& step) {
    SetBitmapBits(step.destination.bitmap, (DWORD)out.size(), out.data());
    SelectObject(step.destination.dc, step.destination.bitmap);
}
