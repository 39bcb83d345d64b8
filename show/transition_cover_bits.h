// Covering one picture over another with a shape cut out, made on the bits:
// the shapes are drawn on a 32-bit work surface that starts in a colour no
// shape uses instead of on a copy of the top picture, and the frame is put
// together in one pass: the top picture where the surface kept that colour,
// the picture beneath where it holds the key colour (or the top picture
// does), the shape's own colour elsewhere. The frames are those of the top
// picture copied onto the surface and keyed over the picture beneath.
#pragma once
#include "show/transition.h"

namespace transition_cutout {

class CoverOnBits {
public:
    // Starts the cover of `top` over `under` (each black when absent) on
    // work-surface pair 1; with the pictures not all 32-bit bitmaps of the
    // step's size, or when off, the plain way (pair 1 receives `top`, the
    // destination `under`). False when pair 1 cannot be made.
    bool Begin(const TransitionStep& s, const TransitionPicture& top, const TransitionPicture& under);
    // Draws the frame: pair 1 keyed on the key colour over `under`.
    void Finish(const TransitionStep& s, COLORREF key = TransitionKeyColour);

    // On the bits where the pictures allow it (set, the default), or always
    // the plain way (clear); both give the same frames.
    static bool enabled;

private:
    bool onBits_ = false;
    TransitionPicture top_, under_;
};

}  // namespace transition_cutout
