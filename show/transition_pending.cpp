// Weak definitions of the transition families that are not written yet.
// Each ends its patterns on the new picture at once. Remove a family's weak
// definition here in the same commit that defines the family in its own file:
// the linker never pulls in an archive member whose symbols are all already
// defined here. Delete this file when it is empty.
#include "show/transition.h"

#define TRANSITION_PENDING(name) \
    __attribute__((weak)) int ChangeSlide::name(const TransitionStep& step) { \
        BitBlt(step.destination.dc, 0, 0, step.width, step.height, \
               step.newPicture.dc, 0, 0, SRCCOPY); \
        return 1; \
    }

// first transitions engineer
TRANSITION_PENDING(BlendOverlay)
TRANSITION_PENDING(FadeOutIn)
TRANSITION_PENDING(CrossFade)
TRANSITION_PENDING(CrossFadeSweep)
TRANSITION_PENDING(CrossFadeRadial)
TRANSITION_PENDING(Wipe)
TRANSITION_PENDING(CircleWipe)
TRANSITION_PENDING(SquareWipe)
TRANSITION_PENDING(SoftWipe)
TRANSITION_PENDING(SoftCircleWipe)
TRANSITION_PENDING(SoftSquareWipe)
TRANSITION_PENDING(SpinZoom)
TRANSITION_PENDING(SpinBack)
TRANSITION_PENDING(SideRipple)
TRANSITION_PENDING(Twist)
TRANSITION_PENDING(Swirl)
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
