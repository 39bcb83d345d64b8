/*
 * Composes frames straight on pictures' bits. Layout accepts only a destination of 16, 24 or 32
 * bits and the step's size, with each present picture of that depth and size, then sizes one
 * static frame buffer. Kept reads a picture into one of two static slots and reuses it while
 * KeptFor::Holds sees the same engine, size, pattern, centre and pictures generation with a
 * falling counter. CopyFrame or CopyRows then copy those bits into the frame, and Store writes the
 * frame out. Open comes first, since the other calls take the frame's layout from it.
 */
#include "show/transition_frame_bits.h"
#include <cstring>
#include <new>
#include <vector>
#include "show/transition_workers.h"

namespace transition_frame_bits {

namespace {

// Kept from frame to frame: the engine runs on the UI thread only.
std::vector<uint8_t>& FrameBuffer() {
    static std::vector<uint8_t> buffer;
    return buffer;
}

// The picture kept by Kept and what it was read for.
struct KeptPicture {
    std::vector<uint8_t> bits;
    KeptFor made;
    HBITMAP bitmap = nullptr;
    int bytesPerPixel = 0;
};

KeptPicture& TheKept(int slot) {
    static KeptPicture kept[2];
    // Any slot but 1 falls to slot 0.
    return kept[slot == 1 ? 1 : 0];
}

bool SameFormat(const TransitionPicture& picture, const BITMAP& d) {
    // An absent picture is drawn black, so it sets no format to match.
    if (!picture.Present()) return true;
    BITMAP s;
    return GetObject(picture.bitmap, sizeof s, &s) && s.bmBitsPixel == d.bmBitsPixel &&
           s.bmWidth == d.bmWidth && s.bmHeight == d.bmHeight;
}

// The frame's layout, with its buffer sized; false as Open says.
bool Layout(const TransitionStep& step, Bits* frame) {
    BITMAP d;
    if (!step.destination.Present() || !GetObject(step.destination.bitmap, sizeof d, &d)) return false;
    if (d.bmBitsPixel != 16 && d.bmBitsPixel != 24 && d.bmBitsPixel != 32) return false;
    if (d.bmWidth != step.width || d.bmHeight != step.height || d.bmWidth < 1 || d.bmHeight < 1)
        return false;
    if (!SameFormat(step.oldPicture, d) || !SameFormat(step.newPicture, d)) return false;
    Bits b;
    b.width = d.bmWidth;
    b.height = d.bmHeight;
    b.stride = ChangeSlide::BitmapRowBytes(d);
    b.bytesPerPixel = d.bmBitsPixel / 8;
    std::vector<uint8_t>& buffer = FrameBuffer();
    try {
        // The bytes left from the last frame stay as they are; the caller writes every one.
        buffer.resize((size_t)b.stride * b.height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    b.data = buffer.data();
    *frame = b;
    // Pending GDI drawing is finished before callers touch the bitmaps' bits.
    GdiFlush();
    return true;
}

}  // namespace

bool KeptFor::Holds(const TransitionStep& s) {
    // The counter must fall strictly: after a frame at k = 10, a step at 9 holds, while a step at
    // 10 or above counts as a new transition.
    if (!valid || engine != s.engine || width != s.width || height != s.height ||
        pattern != s.pattern || cx != s.thisCentre.x || cy != s.thisCentre.y || s.k >= k ||
        generation != ChangeSlide::PicturesGeneration())
        return false;
    // The next frame is compared against this one's counter.
    k = s.k;
    return true;
}

void KeptFor::Set(const TransitionStep& s) {
    engine = s.engine;
    width = s.width;
    height = s.height;
    pattern = s.pattern;
    cx = s.thisCentre.x;
    cy = s.thisCentre.y;
    k = s.k;
    generation = ChangeSlide::PicturesGeneration();
    valid = true;
}

bool Open(const TransitionStep& step, Bits* frame) {
    return Layout(step, frame);
}

const uint8_t* Kept(const TransitionStep& step, const TransitionPicture& picture, const Bits& frame,
                    int slot) {
    KeptPicture& kept = TheKept(slot);
    const HBITMAP bitmap = picture.Present() ? picture.bitmap : nullptr;
    if (kept.bitmap == bitmap && kept.bytesPerPixel == frame.bytesPerPixel && kept.made.Holds(step))
        return kept.bits.data();
    // Marked stale first, so a failed resize or read leaves no slot claiming the half-written
    // bits.
    kept.made.valid = false;
    Bits b = frame;
    try {
        kept.bits.resize((size_t)frame.stride * frame.height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    b.data = kept.bits.data();
    if (!transition_filter_bits::ReadInto(picture, b)) return nullptr;
    kept.bitmap = bitmap;
    kept.bytesPerPixel = frame.bytesPerPixel;
    kept.made.Set(step);
    return kept.bits.data();
}

bool KeptBits(const TransitionStep& step, const TransitionPicture& picture, const Bits& frame, int slot,
              Bits* bits) {
    const uint8_t* const kept = Kept(step, picture, frame, slot);
    if (!kept) return false;
    *bits = frame;
    bits->data = const_cast<uint8_t*>(kept);   // only read
    return true;
}

void CopyFrame(Bits& frame, const uint8_t* picture) {
    transition_workers::ForRowBands(frame.height, [&](int y0, int y1) { CopyRows(frame, picture, y0, y1); });
}

void CopyRows(Bits& frame, const uint8_t* picture, int y0, int y1) {
    if (y1 <= y0) return;
    // Both buffers share one stride, so a band is one contiguous block and a single memcpy covers
    // it.
    const size_t offset = (size_t)y0 * frame.stride;
    std::memcpy(frame.data + offset, picture + offset, (size_t)(y1 - y0) * frame.stride);
}

void Store(const TransitionStep& step, const Bits& frame) {
    transition_filter_bits::Store(step, frame);
}

}  // namespace transition_frame_bits
