// Moving the selection of the editing view (by dragging a node, dropping it
// on a thumbnail of another slide, or by arrow-key steps), moving detached
// text frames, keeping objects and text frames on the slide, the feedback
// of those drags, and the rubber-band selection.
#pragma once
#include <windows.h>

class CM30715View;

// A view-pixel delta in slide units: divided by the zoom and truncated; a
// step of exactly +-1 that truncates to 0 stays +-1.
int SlideDelta(int viewDelta, float zoom);

// Moves every selected object by (dx, dy) view pixels; (0, 0) takes the
// delta from the client point (x, y) and the grab offset of the drag (a
// move under 2 px in both directions does nothing). continuing: a
// caller that has taken the undo snapshot and moves the other kinds itself.
// 1 when moved.
int MoveSelection(CM30715View* view, int x, int y, int dx, int dy, bool continuing);
// Moves the detached text frames of the selected objects of the current
// slide, the same way. 1 when moved.
int MoveTextFrames(CM30715View* view, int x, int y, int dx, int dy);
// centreMode 1: the centre is brought into the slide; 0: the whole turned
// box with its line. 1 when the object was shifted.
int ClampObjectToSlide(int index, int centreMode);
// The turned text frame with its line is brought into the slide.
void ClampTextFrameToSlide(int index);

// Feedback of a node move and a text-frame move at a client point.
void DrawNodeMoveFeedback(CM30715View* view, int clientX, int clientY);
void DrawTextFrameMoveFeedback(CM30715View* view, int clientX, int clientY);

// Rubber-band selection; band in scrolled coordinates, normalised.
int BandSelectTextFrames(CM30715View* view, RECT band);
void BandSelectObjects(CM30715View* view, RECT band);
void BandSelectTables(RECT band);
// The whole band selection: text frames, else objects and tables.
void BandSelect(CM30715View* view, RECT band);
