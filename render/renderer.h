// The slide renderer: the one painter of a slide. RenderMode 0 paints the
// editing view (handles, grid, rotation circles, labels); RenderMode 1 paints
// every other use (thumbnail, clipboard, export, print, show). Each mode keeps
// its own outlines and text layout in the ObjectRuntime records, so a paint
// in one mode never disturbs the other's.
#pragma once
#include <windows.h>
#include <string>
#include "core/document_pools.h"
#include "render/document_at_zoom.h"
#include "render/render_context.h"
#include "render/render_view.h"

struct ObjectRecord;

// ---- the slide -------------------------------------------------------------

// Paints the context's slide into its surface. Its view may be null (the
// editing view is idle: nothing dragged, no text-frame mode).
void RenderSlide(const RenderContext& rc);
// Background of a slide whose gradient pattern is not -1.
void DrawGradientBackground(const RenderContext& rc);
// Background of a slide whose gradient pattern is -1.
void DrawPlainBackground(const RenderContext& rc);
// The editing grid; kinds other than 1 to 5 draw nothing.
void DrawGrid(const RenderContext& rc);
// The object pass.
void DrawObjects(const RenderContext& rc);
// The line from an object to its detached text.
void DrawTextConnection(const RenderContext& rc, HDC dc, int index, int mode);
// Handle circles of a selected node (forShape 1) or of its detached text
// rectangle (forShape 0).
void DrawSelectionMarks(const RenderContext& rc, HDC dc, const RenderView* view, int index, int forShape);
// Marks of the four sides of an object whose sides carry side attributes.
void DrawSideMarks(const RenderContext& rc, const POINT* points, const RenderView* view, HDC dc, int index);
// The rotation circle of a selected object (forShape 1) or its text (0).
void DrawRotationCircle(const RenderContext& rc, int index, HDC dc, int forShape);
// The number of a rotation circle or dial in 8-point "Meiryo UI", centred in
// the 40 x 40 box around (x, y).
void DrawCircleLabel(HDC dc, int value, int x, int y, COLORREF colour);
// The slide coordinates of the adjustment handle being dragged.
void DrawPositionLabel(const RenderContext& rc, HDC dc, int x, int y);

// The number the rotation circle shows for an angle: 360 - trunc(degrees),
// with 0 degrees counted as 360.
int RotationLabelValue(double angle);

// The layout the object pass runs when a mode's cache is not valid
// (LayoutObjectText unless another was put in, as a test does to make one
// object's layout fail). Returns the one it replaces; null restores
// LayoutObjectText.
using TextLayoutFunction = int (*)(const DocumentAtZoom& at, HDC dc, int index, int mode);
TextLayoutFunction SetTextLayoutFunction(TextLayoutFunction layout);

// Grid colours of a background fill colour: fine and strong.
void GridColours(int fillColour, int& fine, int& strong);
// Grid step of a grid kind in device pixels (10, 40, 70, 100 for kinds 1-4),
// 0 for every other kind.
int GridStep(int gridKind);

// ---- the text layout cache -------------------------------------------------

// InvalidateTextLayout: see core/document_pools.h.
// Called by the editor after objects were deleted or reordered: runtime
// records stay with their index, so every layout is cleared, and the
// selection flags and link-mark rectangles with it.
void InvalidateRuntimesAfterReorder(const DocumentAtZoom& at);
// The layout cache of a mode is made for one zoom and one device resolution;
// when either changes, every layout of that mode is cleared. Called by the
// object pass and the text shadow before they use the cache; any other
// caller that lays out or draws object texts itself calls it first.
void CheckTextLayoutScale(const DocumentAtZoom& at, int mode, HDC dc);

// ---- object text -----------------------------------------------------------

// What the text shadow of a shape changes for one paint, without writing the
// record: the text colour and a shift of the object's centre (slide units).
struct TextPaintOverride {
    int textColour;
    int centreDx;
    int centreDy;
};

// Fills the text layout cache of the mode. 1, or 0 when the font could not
// be made.
int LayoutObjectText(const DocumentAtZoom& at, HDC dc, int index, int mode);
// Draws the object's text from the cache of the mode. 1 after drawing, 0
// when nothing was drawn.
int DrawObjectText(const DocumentAtZoom& at, int mode, HDC dc, const RenderView* view, int index);
int DrawObjectTextWith(const DocumentAtZoom& at, int mode, HDC dc, const RenderView* view, int index,
                       const TextPaintOverride* change);
// The horizontal and the vertical painter over the box quadrilateral.
void DrawTextLines(const DocumentAtZoom& at, HDC dc, int index, int mode, const POINT quad[4], int width, int height);
void DrawTextColumns(const DocumentAtZoom& at, HDC dc, int index, int mode, const POINT quad[4], int width, int height);
// One text output at a point with the record's back colour.
void DrawTextRun(const DocumentAtZoom& at, const char* text, int length, int x, int y, int index, HDC dc);
// The text-frame shadow offset of a point list.
void OffsetTextShadow(const DocumentAtZoom& at, int index, int count, const POINT* in, POINT* out);
// The corners (TL, TR, BR, BL) of rect turned about its centre by angle
// (counter-clockwise on screen for a positive angle; below 0.015 radians not
// turned) and their bounding box. 0 for an inverted rectangle.
int RotatedRectCorners(POINT corners[4], RECT& bounds, double angle, const RECT& rect);
// The feedback frame of a text rectangle being dragged.
void DrawTextDragFrame(const DocumentAtZoom& at, HDC dc, const RenderView* view);
// The working text of an object: its text with every tab as four spaces.
// (The painters walk it with the "\n" removed.)
std::string WorkingText(const char* text, int length);
// Creates and selects the object's font at the zoom: "@" face for vertical
// writing (escapement degrees + 270), else escapement degrees. Returns the
// font that was selected before; font is null when it could not be made.
HFONT SelectObjectFont(HDC dc, const ObjectRecord& r, float zoom, bool vertical,
                       int degrees, HFONT& font);
// The description SelectObjectFont makes the object's font from.
void ObjectFontDescription(LOGFONTA& lf, HDC dc, const ObjectRecord& r, float zoom,
                           bool vertical, int degrees);
// The colour a text colour is drawn in.
int DrawnTextColour(int colour);
// Pitch of the text lines: lineHeight - trunc((5 - spacing) * zoom), at least 1.
int TextLinePitch(int lineHeight, int lineSpacing, float zoom);
// The text rectangle R of an object in view pixels (centre shifted by the
// given slide units).
void ObjectTextRect(const DocumentAtZoom& at, int index, RECT& out, int centreDx, int centreDy);
