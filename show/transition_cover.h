// Work surfaces for the families that lay a picture on pair 1 whole, paint a
// shape on it in a key colour and draw it keyed over the other picture.
#pragma once
#include "show/transition.h"

namespace transition_cover {

// ChangeSlide::MakeWorkPair for a pair whose every pixel the caller is about
// to cover (a whole picture copied onto it): a pair that is kept is put back
// to the state of a new DC but not cleared first.
int MakeWorkPairToCover(WorkSurfacePair& pair, HDC dc, int width, int height, bool section);

// Covers `top` over `under`: pair 1 receives `top` (black when absent) and
// the destination `under` (black when absent). Pair 1 is a DIB section where
// the destination holds a 32-bit device bitmap, so that the shapes and the
// keyed copy work on its bits in place. 0 when pair 1 cannot be made.
int CoverOnSection(const TransitionStep& s, const TransitionPicture& top,
                   const TransitionPicture& under);

}  // namespace transition_cover
