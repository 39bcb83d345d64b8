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
