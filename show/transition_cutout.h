// Shared steps of the cut-out shape families: one picture on work-surface
// pair 1, a shape painted on it in a key colour, pair 1 drawn keyed over
// the other picture in the destination.
#pragma once
#include "fw/gdi.h"
#include "show/transition.h"

namespace transition_cutout {

// Cover `top` over `under`: pair 1 receives `top` (black when absent), the
// destination receives `under` (black when absent). 0 when pair 1 cannot be
// made.
int Cover(const TransitionStep& s, const TransitionPicture& top, const TransitionPicture& under);
// Draws pair 1 over the destination keyed on the colour.
void Finish(const TransitionStep& s, COLORREF key = TransitionKeyColour);

// Runs `draw` between BeginPath and EndPath on dc and fills the path with a
// solid brush of the colour (pen: solid, width 1, same colour).
template <class F>
void FillShape(HDC dc, COLORREF colour, F draw) {
    FwBrush brush(CreateSolidBrush(colour));
    FwPen pen(CreatePen(PS_SOLID, 1, colour));
    FwSelect brushSelected(dc, brush), penSelected(dc, pen);
    BeginPath(dc);
    draw();
    EndPath(dc);
    FillPath(dc);
}

// The point turned about c by angle (clockwise on screen for a positive one).
POINT Turned(POINT c, POINT p, double angle);
// The point d from a towards b.
POINT Towards(int d, POINT a, POINT b);
// The point at radius r from c in the direction angle, measured clockwise
// from straight up.
POINT AtAngle(POINT c, int r, double angle);
// A square (or rectangle) of half size (a, b) around c.
RECT Around(POINT c, int a, int b);
// The figure painter at one pixel per unit.
void Figure(HDC dc, int code, const POINT* points, int fill, int line, int style, int width);

}  // namespace transition_cutout
