// A frame whose layers are keyed over it on its bits: the destination is read
// once, every layer (a work surface, a kept curtain) is drawn over it keyed on
// a colour, and the result is written back once. Each layer comes out as
// ChangeSlide::KeyedCopy draws it: a pixel equal to the key leaves the frame
// as it is, any other replaces the pixel's colour bytes (the fourth byte of a
// 32-bit pixel stays).
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include "show/transition.h"

namespace transition_keyed {

// Rows of pixels in a bitmap's own format, row 0 at the top.
struct Rows {
    uint8_t* top = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool Empty() const { return top == nullptr; }
    uint8_t* Row(int y) const { return top + (ptrdiff_t)y * stride; }
};

// True when the destination and the picture (when present) are device
// bitmaps of one depth (16, 24 or 32 bits per pixel) and of the step's size:
// their bytes mean the same colours.
bool SharesDeviceFormat(const TransitionStep& step, const TransitionPicture& picture);

class Frame {
public:
    // Reads the destination of the step: a bitmap of 16, 24 or 32 bits per
    // pixel of the step's size. False: the caller draws the plain way.
    bool Open(const TransitionStep& step);
    // The same after the picture (black when absent) has been copied over the
    // whole destination. A picture of the destination's own format is read
    // straight into the frame, without the copy.
    bool OpenWith(const TransitionStep& step, const TransitionPicture& picture);
    // The pixels of the bitmap selected in dc: in place for a DIB section,
    // else read into the buffer kept for slot 0 or 1. Empty when the bitmap
    // is not of the frame's depth or (unless anySize) smaller than the frame.
    Rows SurfaceRows(HDC dc, int slot, bool anySize = false);
    // src drawn with its top left corner at (x, y), keyed on the colour;
    // what falls outside the frame is left out.
    void KeyOver(const Rows& src, int x, int y, COLORREF key);
    // Writes the frame into the destination bitmap.
    void Store();

    const Rows& Pixels() const { return rows_; }

private:
    Rows rows_;
    const TransitionStep* step_ = nullptr;
};

}  // namespace transition_keyed
