// The blinds drawn straight on the pictures' bits: every strip squeezed about
// its middle line with the halftone stretch that TransitionStretch does on
// the bits (the same samples and weights), black around the strips, the
// whole frame in one pass over the rows.
#pragma once
#include "show/transition.h"

namespace transition_blinds {

// n strips of `picture` (W / n columns wide when `rows` is clear, H / n rows
// high when set), each squeezed to (int)(c * strip / 15) about its middle,
// into the destination. False (nothing drawn) when the pictures' formats do
// not allow it or stretching on the bits is switched off.
bool OnBits(const TransitionStep& step, const TransitionPicture& picture, int n, bool rows, int c);

}  // namespace transition_blinds
