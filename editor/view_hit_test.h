// What lies under a point of the editing view: objects (with the connector
// handle, connection point, text frame and side hit), node sides, link
// marks, connector pattern marks and pictures. Points are scrolled view
// coordinates (client point plus the scroll position).
#pragma once
#include <windows.h>

class CM30715View;

// The result of an object hit test.
struct ObjectHit {
    int kind = -1;       // 1 node, 2 connector, 6 decorated text, -1 none
    int index = -1;      // the object
    int handle = 99;     // connector: 0 first point, 9 last point, 99 other point or segment
    int point = -2;      // connection point: -2 none, -1 centre, n outline point n
    int textFrame = 0;   // the detached text frame was hit
    int side = -1;       // side 0-3 of a node or decorated text, -1 none
};

// Tests the main selection first (when it is an unlocked object of the
// current slide), then every object of the current slide from the top of
// the z-order; skipTextFrames skips the first test and the text frames.
// endDragged: a connector end is being dragged (its own connector is then
// passed over). Returns out.kind.
int HitTestObjects(CM30715View* view, bool skipTextFrames, bool endDragged, POINT point, ObjectHit& out);
// The test of object `index` alone (see HitTestObjects); the kind or -1.
int HitTestObject(CM30715View* view, bool skipTextFrames, int index, POINT point, ObjectHit& out);
// The side 0-3 of a picture or rounded node, a stepped node (types 34-36)
// or a decorated text within the object's line tolerance; -1 none.
int HitSide(int index, POINT point);
// The node of the current slide whose link mark holds the point; -1 none.
int HitLink(POINT point);
// The connector of the current slide whose pattern mark holds the point; -1 none.
int HitArcMark(POINT point);
// The topmost node of the current slide whose frame quadrilateral holds the point; -1 none.
int HitPictureQuad(POINT point);

// The object's line tolerance: its line width x zoom + 1.
int HitTolerance(int index);
// Node types without a centre connection point: the E-, F-, H-, L-, T- and Z-shaped arrows.
bool NodeTypeHasNoCentre(int nodeType);
// The main selection when it is a picture node of the current slide whose
// control quadrilateral holds the point (scrolled view coordinates), with
// the view's screen colour there. 1 when found.
int PickImageColourAt(CM30715View* view, int x, int y, int* index, COLORREF* colour);
