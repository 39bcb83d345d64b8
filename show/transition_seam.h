// The shaped gates cut the two halves of their picture once per transition
// and keep them on the engine's pairs 1 and 2 (set, the default), or cut
// them afresh on every frame (clear); both give the same frames.
// With halves kept, they are drawn straight on the pictures' bits where the
// pictures allow it (halvesOnBits set, the default), from the runs of pixels
// each seam leaves; clear keeps to the pairs and keyed copies.
#pragma once

namespace transition_seam {
extern bool keepHalves;
extern bool halvesOnBits;
}
