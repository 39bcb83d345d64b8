// Work surfaces of finished transitions kept for the next one: a transition's
// first frame at full HD would otherwise make its surfaces anew and fault in
// megabytes of fresh memory.
#pragma once
#include "render/work_surface.h"

namespace transition_spare_pairs {

// Takes the pair over as a spare (the pair is left empty). A few spares are
// kept, the oldest given up first.
void Keep(WorkSurfacePair& pair);
// Moves a spare of the format key and size into the (empty) pair; false when
// there is none.
bool Take(WorkSurfacePair& pair, unsigned formatKey, int width, int height);

}  // namespace transition_spare_pairs
