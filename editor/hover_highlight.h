// The hover highlight: tilted orbit rings with fading trails around the
// object under the pointer, one frame per tick of the view's timer 11, drawn
// straight onto the window over the save-under surface.
#pragma once
#include <windows.h>

class CM30715View;
struct HoverState;

// The ring colours, ring 0 to 9.
extern const COLORREF kHoverColours[10];

// Builds the highlight of object `index` for the pointer at `point`
// (client point plus the scroll position) and starts timer 11. 1 when it runs.
int StartHoverAnimation(CM30715View* view, int index, POINT point);
// One frame: the screen under the previous one put back, the trails drawn,
// the rings advanced.
void DrawHoverFrame(CM30715View* view);
// Puts the screen back and stops the timer.
void StopHoverAnimation(CM30715View* view);
// Samples ring `ring` of the highlight: the ellipse inscribed in `orbit` turned
// by `tiltDegrees` about its centre, 60 points in order; points right of the
// centre inside `object` are marked not drawn. 0 when the half axes are not
// both above 1 px.
int BuildHoverRing(HoverState& hover, int ring, const RECT& orbit, const RECT& object, int tiltDegrees);
// The timer period of "SpeedAnime" (ms).
int HoverTimerPeriod(int speedAnime);
// The pen colour of trail step k (0 the ring's own colour, each next 8 darker
// per channel; 0 or -1 is drawn grey).
COLORREF HoverTrailColour(COLORREF base, int k);
