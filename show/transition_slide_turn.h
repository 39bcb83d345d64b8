// The turning gates (73, 74, 83, 84) draw their halves straight on the
// destination's bits (set, the default) or through a turned work surface and
// a keyed copy (clear); both give the same frames.
#pragma once

namespace transition_turn {
extern bool gatesOnBits;
}
