// Editing of connectors in the editing view: the shape handles of the
// selected connectors, their drag and arrow-key steps, and the straightening
// of curves. Every change goes into the shape parameters with an undo step
// and a redraw; the connector engine (render/arcsub.h) routes and draws.
#pragma once
#include <windows.h>
#include "render/arcsub.h"

class CM30715View;

// What the editing view keeps for the shape-handle drag of a connector. The
// view owns one and passes it to the editing operations.
struct ArcHandleState {
    CM30715View* view = nullptr;   // redrawn and marked modified
    int handleIndex = 0;           // the connector handle worked (0-4)
    int cursorClass = 2;           // the resize-cursor class to show
    POINT dragStart = {0, 0};      // view pixels, scroll included
    int dragging = 0;              // a handle drag is in progress
    POINT scroll = {0, 0};         // the view's scroll position
};

namespace arcedit {

// The selected connector of the current slide whose shape handle lies
// within 5 px of (x, y) (view pixels, scroll included), -1 none; sets the
// handle, its cursor class and the document's selected handle.
int HitHandle(CArcSub& arcs, ArcHandleState& state, int x, int y);
// A press at client point (x, y): 1 when it grabbed a shape handle.
int BeginHandleDrag(CArcSub& arcs, ArcHandleState& state, int x, int y);
// The release of a handle drag at (x, y), view pixels with the scroll.
void ApplyHandleDrag(CArcSub& arcs, ArcHandleState& state, int x, int y);
// An arrow-key step of the selected handle by a view-pixel delta.
void StepHandle(ArcHandleState& state, int dx, int dy);
// Straightens the main selection's curve, with its own undo step.
void Straighten(CArcSub& arcs);

}  // namespace arcedit
