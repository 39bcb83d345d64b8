// The decorated-text editor the view holds: the values of a running handle
// drag or dial turn, and the steps the view's mouse and key handlers take on a
// selected decorated text (made in deco_edit.cpp, deco_edit_dials.cpp and
// deco_edit_move.cpp; the arithmetic they share is in deco_edit.h).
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
