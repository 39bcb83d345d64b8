// The remaining drags of the editing view: the zoom console (moving it,
// zooming with its ring), the slide's right and bottom borders (the slide
// size, with the document scaled on request) and the rubber band.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// The console ring: 65 to 73 px from the console centre (client points).
int IsOnConsoleRing(POINT clientPoint);
// Zooms by the angle the pointer turned about the console centre since the
// last step (radians x 100, in percent); the point becomes the next reference.
void ZoomByConsoleRing(CM30715View* view, int x, int y);
void DrawConsoleMoveFeedback(CM30715View* view, int clientX, int clientY);
// Moves the console by (dx, dy) (keys), or from the mouse (dx = dy = 0) by
// (x, y) - dragStart, where a move under 4 px is a click. 1 when it moved.
int EndConsoleDrag(CM30715View* view, int x, int y, int dx, int dy);

// Whether a scrolled point is on the zoomed slide's right border (within 4
// pixels of it, above the bottom) or on its bottom border (within 4 pixels of
// it, left of the right border); a corner point is on both.
bool OnSlideRightBorder(POINT scrolled);
bool OnSlideBottomBorder(POINT scrolled);
// The tooltip of the border under a scrolled point (the bottom border's on
// both), empty elsewhere.
std::string SlideBorderTip(POINT scrolled);
// Slide border feedbacks (scrolled point of the pointer).
void DrawSlideWidthFeedback(CM30715View* view, int x, int y);
void DrawSlideHeightFeedback(CM30715View* view, int x, int y);
// The border position the pointer gives, limited to 500..5000 slide units (view units).
int SlideBorderPosition(int position, float zoom);
// Ends a border drag at scrolled (x, y): asks whether the objects follow when
// the slide holds any, then sets the new width or height.
void EndSlideBorderDrag(CM30715View* view, bool isWidth, int x, int y);
// Scales every table and non-connector object of the document by the new
// slide size against the old one (0: that direction is unchanged).
void ScaleDocumentObjects(int oldWidth, int oldHeight);

// The rubber band from bandStart to the client pointer.
void DrawBandFeedback(CM30715View* view, int x, int y);
// Columns and rows a table band of w x h view pixels is labelled with (1..20).
void BandTableSize(int width, int height, int& columns, int& rows);
