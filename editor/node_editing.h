// Editing of a node's shape in the editing view: the yellow adjustment
// handles by mouse and by keyboard, and the tail of the balloons. Each
// change takes an undo step and redraws the view; the node engine
// (render/nodesub.h, render/node_defaults.h) finds the handles and
// computes the tail.
#pragma once
#include <windows.h>

class CM30715View;

namespace nodeedit {

// Applies the drop of the current handle of the main selection at (x, y).
void DragAdjustHandle(int x, int y);
// Keyboard step of the current handle of the main selection.
void StepAdjustHandle(int dx, int dy);
// Drag feedback of the tail of the main selection on the view's window.
void DragBalloonTail(CM30715View* view, int x, int y);
// Stores the dropped tail of the main selection.
void EndBalloonTailDrag(int x, int y);

}  // namespace nodeedit
