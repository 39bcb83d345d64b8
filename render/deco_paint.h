// Decorated text on a slide: the picture the record keeps (made by the
// decorated-text engine after every change) drawn zoomed, mirrored, turned,
// with its shadow, frame line and side patterns; in the editing view a
// selected one also gets its frame, margin frame, baseline and handles, whose
// positions go to the object's runtime for the view's hit tests. The
// renderer never renders text here: an object without a picture draws
// nothing.
#pragma once
#include <windows.h>
#include "render/render_context.h"

struct WorkSurfacePair;

// Draws decorated text `index` with the node engine's work surfaces. 1 when
// drawn, 0 when the object has no picture or a surface cannot be made.
int DrawDecoTextObject(const RenderContext& rc, int mode, HDC dc, int index, const RenderView* view);

// The key colour of a decorated text's letter-shaped shadow: black for white
// and for the light blues 15770001..15799999, white for every other colour.
COLORREF DecoShadowKey(int shadowColour);

// The shadow of the letters themselves: `scratch` (w x h, white empty)
// stretched by the shadow size, turned into a silhouette in the shadow
// colour and drawn at (x, y) moved by the shadow offset; blurred when the
// record's shadow blur is set. 1, or 0 when a surface cannot be made.
int DrawDecoTextImageShadow(const RenderContext& rc, int index, HDC dc, WorkSurfacePair& scratch, int x, int y, int w, int h);

// The margin frame inside the frame corners `frame` (the drawn picture is
// pw x ph pixels): q[0..3] its corners (top-left first), q[4] = q[0]; the
// inner width and height. 0 when the frame has collapsed (nothing written).
int ComputeDecoMarginQuad(const DocumentPools& doc, int index, const POINT frame[4], int pw, int ph, POINT q[5],
                          int& innerWidth, int& innerHeight);

// A decorated text's tilt or arc as its guides and dials take it: the stored
// value, or 0 when it lies outside -200..200. Dial 2 exists only where the
// arc taken so is not 0.
int DecoGuideValue(int stored);
