// Connector editing in the view: dragging an end (attach it to an object or
// pull it free), dragging the body (move, possibly cutting every
// attachment), moving the pattern mark, and the same by arrow-key steps.
// The mouse dispatch of the view calls these; the shape handles are the
// connector editing (arcedit::BeginHandleDrag / ApplyHandleDrag).
//
// Coordinates: "client" points are the mouse message's; "scrolled" points
// are client points plus the scroll position (zoomed slide pixels). A delta
// (dx, dy) of (0, 0) means "take it from the pointer"; any other delta is a
// key step in view pixels.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// ---- end drag (the document's selectedHandle says which end: 0 start, 9 end)

// Feedback while an end of the main selection is dragged: the rubber line
// from the fixed end to the pointer, the attach candidate of the dragged end.
void DrawArcEndFeedback(CM30715View* view, int clientX, int clientY);
// Commit of an end drag at the scrolled point (x, y), or a key step (dx, dy).
// 1 when the connector changed.
int EndArcEndDrag(CM30715View* view, int x, int y, int dx, int dy);

// ---- body move

// Feedback while connectors are dragged by the body.
void DrawArcMoveFeedback(CM30715View* view, int clientX, int clientY);
// Commit of a body move to the client point (x, y), or a key step; with
// `continuing` another mover has taken the undo snapshot, moves the other
// kinds and redraws. 1 when moved.
int MoveSelectedArcs(CM30715View* view, int x, int y, int dx, int dy, bool continuing);
// Moves connector `index` whole by a slide delta with both ends cut loose;
// every connector attached to one of its points has that end cut.
void DetachArc(int index, int dx, int dy);
// Moves the ends of the connectors joined at the points of `index` by a
// slide delta, and onwards along their chains.
void MoveJoinedArcs(int index, int dx, int dy);
// Keeps the ends of connector `index` on the slide (midpointMode 1: their
// midpoint only) by shifting both ends; 1 when shifted.
int ClampArcToSlide(int index, int midpointMode);

// ---- pattern mark

void DrawArcMarkFeedback(CM30715View* view, int clientX, int clientY);
// Commit of a mark drag, or a key step while view->arcMarkIndex is set.
int MoveArcMark(CM30715View* view, int x, int y, int dx, int dy);

// ---- what the feedback shows (also used by the tests)

// The status text of an end drag: the attach text when the candidate has a
// connection point, else the one of the "Lock" switch.
std::string ArcEndDragText(bool lockOn, bool attaching);
// The status text of a body move by a view delta.
std::string ArcMoveText(int index, int dx, int dy, bool attaching);
// True when the move of connector `index` by a view delta cuts its
// attachments (something attached and the move longer than 100 px).
bool ArcMoveDetaches(int index, int dx, int dy);
// The attach candidate of connector `self` at a scrolled point: an object
// other than the connector with a connection point (-1 centre, n point n);
// false when there is none.
bool FindArcAttachCandidate(CM30715View* view, int self, POINT scrolled, int* object, int* point);
// Stores the candidate of end `end` (object -1, point -2 resets it); true
// when it changed (the view is then redrawn by the caller).
bool SetAttachCandidate(CM30715View* view, int end, int object, int point);
void ResetAttachCandidates(CM30715View* view);
