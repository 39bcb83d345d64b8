// Stand-in definitions of the transition families that are not written yet.
// Each ends its patterns on the new picture at once. They are plain
// definitions: the cross toolchain's weak definitions do not resolve
// references from other objects. So remove a family's line here in the same
// commit that defines the family in its own file (were both kept, the linker
// would either report the family twice or silently keep this stand-in).
// Delete this file when no line is left.
#include "show/transition.h"

#define TRANSITION_PENDING(name) \
    int ChangeSlide::name(const TransitionStep& step) { \
        BitBlt(step.destination.dc, 0, 0, step.width, step.height, \
               step.newPicture.dc, 0, 0, SRCCOPY); \
        return 1; \
    }

// first transitions engineer
TRANSITION_PENDING(BlendOverlay)
TRANSITION_PENDING(Push)
TRANSITION_PENDING(CardOut)
TRANSITION_PENDING(CardOutQuarters)
TRANSITION_PENDING(CardIn)
TRANSITION_PENDING(CardInQuarters)
TRANSITION_PENDING(GateOpen)
TRANSITION_PENDING(ShapedGateOpen)
TRANSITION_PENDING(GateOpenTurn)
TRANSITION_PENDING(GateClose)
TRANSITION_PENDING(ShapedGateClose)
TRANSITION_PENDING(GateCloseTurn)
TRANSITION_PENDING(RevolvingDoor)
TRANSITION_PENDING(Blinds)
TRANSITION_PENDING(Bounce)
TRANSITION_PENDING(Ufo)
TRANSITION_PENDING(UfoZigzag)
TRANSITION_PENDING(Boomerang)
TRANSITION_PENDING(Spiral)
TRANSITION_PENDING(Radar)
TRANSITION_PENDING(MultiRadar)
TRANSITION_PENDING(Shutter)
TRANSITION_PENDING(DrawingPaper)
TRANSITION_PENDING(Halftone)
TRANSITION_PENDING(RollFromCentre)
TRANSITION_PENDING(Roll)
TRANSITION_PENDING(ClockHands)
TRANSITION_PENDING(TimeTunnel)
TRANSITION_PENDING(CutIn)
TRANSITION_PENDING(Sesame)
TRANSITION_PENDING(Peephole)
TRANSITION_PENDING(ThunderGod)
