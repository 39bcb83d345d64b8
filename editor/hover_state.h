// What the hover highlight of the editing view keeps while it runs: the
// object it circles, its timer and the rings with their trails.
#pragma once
#include <windows.h>

const int kHoverMaxRings = 10;
const int kHoverRingPoints = 60;
const UINT_PTR kHoverTimer = 11;

struct HoverState {
    UINT_PTR timerId = 0;
    int index = -1;                                               // the object highlighted; -1 none
    int ringCount = 0;                                            // rings of the running highlight
    POINT rings[kHoverMaxRings][kHoverRingPoints] = {};           // client points; (-1, -1) not drawn
    unsigned char drawn[kHoverMaxRings][kHoverRingPoints] = {};   // 0: behind the object
    int phase[kHoverMaxRings] = {};                               // newest trail point per ring
    RECT rect = {0, 0, 0, 0};
};
