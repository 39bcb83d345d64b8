// Resizing with the eight handles: a node's shape, a decorated text's frame
// or a detached text frame, turned with its object. Handles: 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom,
// 7 left of the unturned rectangle.
#pragma once
#include <windows.h>

class CM30715View;

// The rectangle a handle drag makes of the turned rectangle q (corners in
// handle order 0-3): a corner handle moves that corner to the point's
// projection on the rectangle's axes, the opposite corner staying; an edge
// handle moves its side along the axis through the point's projection, the
// opposite side staying. No side becomes shorter than minSide. With
// pictureWidth and pictureHeight > 0 (a corner drag keeping a picture's
// aspect) both sides take the smaller of side / picture side, which goes
// to *scale. Doubles: out[k] = corner k.
struct ResizeQuad {
    double x[4], y[4];
    double width, height;     // |corner 1 - corner 0|, |corner 3 - corner 0|
    double centreX, centreY;  // the middle of the corners
};
ResizeQuad ResizeTurnedRect(const POINT q[4], int handle, POINT point, double minSide, int pictureWidth = 0,
                            int pictureHeight = 0, double* scale = nullptr);

// The resize handle of a selected unlocked node (or, with textFrameTargeted,
// of a selected detached text frame) of the current slide within the 11 x 11
// square around the point (scrolled); sets handleIndex and handleCursorClass
// and *isShape (the shape, else the text frame). The object, or -1.
int HitResizeHandle(CM30715View* view, POINT point, bool* isShape);
// Feedback of the drag of handleIndex of the main selection at a scrolled point.
void DrawResizeFeedback(CM30715View* view, bool isShape, int x, int y);
// Stores the new size of object `index` from the drag to (x, y); the
// ratios of new to old width and height. 0 when nothing could be computed.
int ComputeResize(CM30715View* view, double* ratioX, double* ratioY, int index, bool isShape, int x, int y);
// The release of a resize drag: under an undo snapshot the main selection
// takes the new size and every other selected object the same ratios.
void EndResize(CM30715View* view, bool isShape, int x, int y);
// The picture's size in screen pixels of a picture node that keeps its
// aspect at a corner drag (type 1, holding a picture, not a decorated
// text); false for any other object.
bool PictureAspectSize(CM30715View* view, int index, int* width, int* height);
