// Frames composed straight on the pictures' bits by the gates, the blinds and
// the doors: the frame starts as one picture's bits (black when absent), the
// moving parts are drawn over it, and it goes into the destination bitmap in
// one transfer. The pictures are read on the first frame of a transition and
// kept while the counter falls, so that a frame only copies them in row
// bands on the worker threads.
#pragma once
#include <cstdint>
#include "show/transition.h"
#include "show/transition_filter_bits.h"

namespace transition_frame_bits {

using Bits = transition_filter_bits::Bits;

// What a thing kept from frame to frame (a picture's bits, cut halves) was
// made for. It holds while the same transition goes on: the same engine,
// size, pattern and centre, and a counter below the one of its last frame
// (a new transition starts again at the top).
struct KeptFor {
    const ChangeSlide* engine = nullptr;
    int width = 0, height = 0, pattern = 0, cx = 0, cy = 0, k = 0;
    unsigned generation = 0;   // ChangeSlide::PicturesGeneration when made
    bool valid = false;
    // True, with the counter noted, while it holds for the step.
    bool Holds(const TransitionStep& step);
    // Notes what it is now made for.
    void Set(const TransitionStep& step);
};

// Lays the frame buffer (kept from frame to frame) out as the destination's
// bits; its bytes are left as they are, for the caller to write every one.
// False when the destination is not a 16, 24 or 32-bit bitmap of the step's
// size, or when the old or the new picture is present with another size or
// depth; the caller then draws the plain way.
bool Open(const TransitionStep& step, Bits* frame);

// The bits of a picture of the step (all 0 when absent) in the frame's
// layout. Read on the first call of a transition and kept while the counter
// falls with the same engine, picture, pattern and size; read again
// otherwise. Two pictures can be kept at once, in slots 0 and 1. Null when
// the bits cannot be had.
const uint8_t* Kept(const TransitionStep& step, const TransitionPicture& picture, const Bits& frame,
                    int slot = 0);

// The same bits seen as Bits of the frame's layout, to be read only; false
// when they cannot be had.
bool KeptBits(const TransitionStep& step, const TransitionPicture& picture, const Bits& frame, int slot,
              Bits* bits);

// Copies the rows [y0, y1) of a picture's bits (as Kept gives them) into the
// frame: the picture the moving parts are drawn over, row band by row band.
void CopyRows(Bits& frame, const uint8_t* picture, int y0, int y1);
// The same for every row, in bands on the worker threads.
void CopyFrame(Bits& frame, const uint8_t* picture);

// Writes the frame into the destination bitmap and selects it into its DC.
void Store(const TransitionStep& step, const Bits& frame);

}  // namespace transition_frame_bits
