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
#include "editor/deco_text_editor.h"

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
