// Editing a selected decorated text on the canvas: its margin, tilt, spacing
// and arc handles, the three dials (the object's turn, the character angle,
// the symmetric angle) and their radii, moves by drag and by arrow keys.
// The view's mouse and key handlers call these; every hit test reads the
// positions the last drawing recorded in the object's runtime (view pixels,
// scrolled points). The engine only renders: a drag shows draft renders
// (C3DText::RenderDraft) and the release renders at full quality.
//
// Undo: each edit takes one snapshot just before its first write; an edit
// that writes nothing (a click without a move) takes none.
#pragma once
#include <windows.h>

class CM30715View;

// What a handle drag holds (-1 none).
enum DecoTextHandle {
    kDecoHandleNone = -1,
    kDecoHandleFrame = 0,     // one of the eight frame handles: the view resizes
    kDecoHandleMargin = 1,    // one of the four margin handles (draggedMarginSide)
    kDecoHandleTilt = 2,
    kDecoHandleSpacing = 3,
    kDecoHandleArc = 4,
};

// The dials (the view's dialRotating / dialRadiusDragging hold the kind).
enum DecoTextDial { kDecoDialObject = 0, kDecoDialCharacter = 1, kDecoDialSymmetric = 2 };

const int kDecoDialRadiusMin = 40;
const int kDecoDialRadiusMax = 140;
const int kDecoMarginMax = 100;
const int kDecoRatioMax = 200;          // tilt and arc, either sign
const int kDecoSpacingMax = 100;        // letter spacing, either sign

// ---- the arithmetic of the handles (no view, no document) ----

// Direction code 1..8 (multiples of 45 degrees) of a hit handle: frame
// handles 0-7 (corners top-left, top-right, bottom-right, bottom-left, then
// the middles of the top, right, bottom and left sides), margin sides 0-3
// (left, top, right, bottom); the baseline handles 8. 0 for no handle.
int DecoCursorCode(int handleKind, int index);
// The resize-cursor class of a direction code on an object turned by
// `rotation` radians and mirrored by the flips.
int DecoCursorClass(int code, double rotation, bool flipH, bool flipV);
// Degrees brought into 0..359 (modulo 360).
int WrapDecoDegrees(int degrees);
// A stored angle in degrees turned back by `delta` radians, truncated to
// whole degrees after the conversion and wrapped.
int DecoAngleAfterDelta(int degrees, double delta);
// The margin the pointer gives when dragging side `side` of the frame whose
// corners (top-left, top-right, bottom-right, bottom-left) are `frame`: its
// distance from that side, in slide pixels, 0..100. 0 for a collapsed frame.
int DecoMarginAt(const POINT frame[4], int side, POINT pointer, float zoom);
// Tilt ratio of the pointer against the baseline S-E; false when the pointer
// gives no value (no intersection, a collapsed baseline, beyond 200).
bool DecoTiltAt(POINT s, POINT e, POINT pointer, bool vertical, int* value);
// Letter spacing of the pointer: the spacing handle at `handle` shows
// `spacing`; false for a handle on the baseline start.
bool DecoSpacingAt(POINT s, POINT handle, POINT pointer, int spacing, int* value);
// Arc ratio of the pointer: the apex moves on the perpendicular through M,
// the middle of S and the second baseline end; `length` is the text's length
// across the quad. False for a zero length, a collapsed baseline or beyond 200.
bool DecoArcAt(POINT s, POINT m, POINT pointer, int length, int* value);
// The dial radius a drag to x gives from the centre's x: 40..140.
int DecoDialRadiusAt(int centreX, int x);

// ---- the editor ----

class CDecoTextEditor {
public:
    static const int kUnset = 0x7FFFFFFF;

    // The values of a running handle drag (kUnset: not set).
    int marginPreview = kUnset;
    int tiltPreview = kUnset;
    int spacingPreview = kUnset;
    int arcPreview = kUnset;
    int draggedMarginSide = -1;
    int draggedHandleKind = kDecoHandleNone;   // the running drag
    int hitHandleKind = kDecoHandleNone;       // what the last HitHandle found
    POINT dialCentre = {0, 0};                 // of the dial turned or resized
    POINT lastPointer = {0, 0};                // of a dial turn
    bool snapshotTaken = false;                // the running edit's undo step

    // Handles.
    int HitHandle(CM30715View* view, int x, int y);
    int BeginHandleDrag(CM30715View* view, int x, int y);
    void DragMarginHandle(CM30715View* view, int x, int y);
    void CommitMarginDrag(CM30715View* view);
    void DragTiltHandle(CM30715View* view, int x, int y);
    void DragSpacingHandle(CM30715View* view, int x, int y);
    void DragArcHandle(CM30715View* view, int x, int y);
    void EndTiltDrag(CM30715View* view);
    void EndSpacingDrag(CM30715View* view);
    void EndArcDrag(CM30715View* view);
    // The button's release of a handle drag of any kind.
    void EndHandleDrag(CM30715View* view);
    // Forgets a running drag.
    void CancelDrag();
    // Escape during a drag: what a handle drag or dial turn wrote stays (one
    // undo step) and is rendered at full quality; the drag is forgotten.
    void AbandonDrag();
    void ApplyDragPreview(CM30715View* view, int objectIndex);
    void RenderDraft(int objectIndex);

    // Dials.
    int HitDialRing(CM30715View* view, int kind, int x, int y);
    int HitDialHandle(CM30715View* view, int kind, bool select, int x, int y);
    void TrackDialRadius(CM30715View* view, int x);
    void SetDialRadius(CM30715View* view, int kind, int x);
    void RotateByMouse(CM30715View* view, bool final, int x, int y);
    void ApplyAngleDelta(CM30715View* view, bool final, double delta);
    // The wheel over a dial ring: one turn of `delta` radians, one undo step.
    // 1 when the pointer was on a ring.
    int TurnDialByWheel(CM30715View* view, int x, int y, double delta);

    // Moves.
    int MoveSelected(CM30715View* view, bool secondary, int x, int y, int dx, int dy);
    void DrawMoveFeedback(CM30715View* view, int objectIndex, int clientX, int clientY);
    void ClampCentre(int objectIndex);

private:
    int spacingAtStart_ = kUnset;   // the letter spacing the spacing handle was drawn for
    void Snapshot();
    void RedrawWithoutShadow(CM30715View* view, int objectIndex);
};

// The decorated text the view shows with its handles: the main selection
// when it is one, else the first selected one of the slide; -1 none.
int DecoEditReference();
