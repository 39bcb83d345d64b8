// Where an object is: its centre, rectangle, connection points, outline
// bounds, repaint area and turned corners; lookup by object number; the
// default side attributes of a new object; the resize-cursor class of a
// direction. Each reads the document it is given. Results are view pixels
// (slide units times the given zoom, truncated toward zero) unless the
// caller asks for slide units. Indexes outside the pool give empty results.
#pragma once
#include <windows.h>
#include "render/document_at_zoom.h"

// The record's centre for nodes and decorated text, the midpoint of the two
// ends for a connector.
void GetObjectCentre(const DocumentAtZoom& at, int index, POINT& out, int inSlideUnits);

// Centre +- (half width, half height). In view units the left and top edges
// and the width and height are zoomed separately.
void GetObjectRect(const DocumentAtZoom& at, RECT& out, int index, int inSlideUnits);

// Connection point n of the object in outline segment `segment` (0 or 1).
// n = -1 is a node's centre. Returns 1; 0 when the object has no such point
// (n outside 0..240, past the outline's end, or a segment other than 0 or
// 1): `out` is then the object's centre.
int GetConnectionPoint(const DocumentAtZoom& at, int index, int segment, POINT& out, int n, int inSlideUnits);

// The box of outline segment 0 (a connector end attached to an object's
// centre counts at that centre). An empty outline gives
// (0x7FFFFFFF, 0x7FFFFFFF, 0, 0), which IsRectEmpty reports as empty.
RECT GetOutlineBounds(const DocumentAtZoom& at, int index);

// The area to repaint around a node or decorated text: the turned box plus
// 20 slide pixels, and for a selected object room for its rotation circle.
RECT GetObjectUpdateRect(const DocumentAtZoom& at, int index);

// Recomputes the RenderMode-0 control points of the object from its
// rectangle (forShape 1) or its text rectangle (forShape 0).
void GetRotatedBounds(const DocumentAtZoom& at, int index, int forShape);

// The corners of a w x h box centred on (cx, cy) turned by angle, in the
// order top-left, top-right, bottom-right, bottom-left of the unturned box
// (the turn of CMathSub::RotatedCornersBounds, sizes less 1).
void RotatedBoxCorners(int cx, int cy, int w, int h, double angle, POINT out[4]);

// The first index whose objectNumber is n, or -1.
int FindObjectByNumber(const DocumentPools& doc, int objectNumber);

// The default attributes of the four sides of a new object.
void InitSideStyles(ObjectRecord& r);

// One of the eight resize-cursor classes (0-7) of a direction in degrees.
int GetDirectionClass(int degrees);
