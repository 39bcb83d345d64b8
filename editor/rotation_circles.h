// Rotation circles of the selected objects: hit tests of their rings and
// radius handles, the radius drag and the rotation by dragging along a ring.
// Points are scrolled points (client point plus the scroll position).
#pragma once
#include <windows.h>

class CM30715View;

const int kCircleRadiusMin = 40;
const int kCircleRadiusMax = 140;

// Ring hit tests: the selected object whose circle the point lies on (its
// distance from the centre differs from the radius by less than 6); the
// centre goes to circleCentre. -1 when none.
int HitNodeCircle(CM30715View* view, POINT point);
int HitTextCircle(CM30715View* view, POINT point);
int HitArcCircle(CM30715View* view, POINT point);
// Radius handle hit tests (the 11 x 11 square around centre + (radius, 0)).
// With `select` the object becomes the main selection and circleKind is set
// (0 connector, 1 node, 2 text frame). 1 when hit.
int HitNodeCircleHandle(CM30715View* view, POINT point, bool select);
int HitTextCircleHandle(CM30715View* view, POINT point, bool select);
int HitArcCircleHandle(CM30715View* view, POINT point, bool select);

// The radius a drag to scrolled x gives, limited to 40..140.
int CircleRadiusAt(CM30715View* view, int x);
void DrawCircleRadiusFeedback(CM30715View* view, int x);
void SetCircleRadius(CM30715View* view, int x);
// Turns the selection by the angle the pointer moved about circleCentre since dragStart.
void RotateByCircleDrag(CM30715View* view, int x, int y);
// Turns every selected object of the current slide by `angle` radians (its
// text when textFrameTargeted). Returns how many angles changed.
int RotateSelectionBy(CM30715View* view, double angle);
