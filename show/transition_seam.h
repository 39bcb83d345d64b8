// The shaped gates cut the two halves of their picture once per transition
// and keep them on the engine's pairs 1 and 2 (set, the default), or cut
// them afresh on every frame (clear); both give the same frames.
#pragma once

namespace transition_seam {
extern bool keepHalves;
}
