// Inserting a decorated text from one of the gallery's presets and a flare
// picture from the flare gallery.
#pragma once
#include <windows.h>

class CM30715View;

// Renders object `index` into its cached picture: 1 when it has a new one.
typedef int (*DecoTextRenderer)(int index);

// Inserts a decorated text of preset `preset` (0..17) at the middle of the
// visible part of the slide, renders it and selects it, as one undo step.
// With 10,000 objects message 30163 and nothing changes; when the render
// fails the new record goes again and nothing is left of it. 1 when
// inserted. `render` null: the application's decorated-text engine.
int InsertDecoText(CM30715View* view, int preset, DecoTextRenderer render = nullptr);

// The record of a new decorated text of preset `preset`, made and rendered
// as the last object of the document (centred as InsertDecoText centres it),
// without an undo step or a selection: its index, or -1 when the document is
// full, the preset unknown or the render failed (nothing is left then).
int MakeDecoTextRecord(CM30715View* view, int preset, DecoTextRenderer render = nullptr);
// Takes the last record of the document out again, with its text and picture.
void DropLastObjectRecord();

// The centre of a new decorated text: the middle of the view's visible area
// in slide pixels, or the slide's middle in a direction where the visible
// area is wider than the slide.
POINT DecoTextInsertionCentre(CM30715View* view);

// Inserts flare `flareIndex` (0..26; bitmap 7001 + index, 113 x 113, white
// transparent) as a translucent picture node at (x, y)-(x2, y2), slide
// pixels. 1 when inserted; message 30102 to `owner` when the bitmap cannot
// be loaded.
int InsertFlare(CM30715View* view, HWND owner, int flareIndex, int x, int y, int x2, int y2);
// Where the ribbon puts a flare: 200 pixels right of and 100 below the top
// left of the view's visible area, in slide pixels.
POINT FlareInsertionPoint(CM30715View* view);

const int kFlareCount = 27;
const int kFlareFirstBitmap = 7001;
const int kFlareSize = 113;
