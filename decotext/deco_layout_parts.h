// What the two decorated-text layouts share: the font of a layout, the
// measuring of every character and the wait cursor.
#pragma once
#include <windows.h>
#include <string>
#include "decotext/deco3dtext.h"
#include "fw/gdi.h"

// The text font made and selected into a dc for one layout, and put back.
class DecoFontScope {
public:
    DecoFontScope(HDC dc, const ObjectRecord& record, int angle);
    DecoFontScope(const DecoFontScope&) = delete;
    DecoFontScope& operator=(const DecoFontScope&) = delete;
    // Remakes the font at another angle (degrees).
    bool Turn(int angle);
    bool ok() const { return font_.Get() != nullptr; }

private:
    HDC dc_;
    const ObjectRecord& record_;
    std::string face_;
    FwFontSelection font_;
};

// The box of all glyphs of a text, in the font selected into the dc.
struct DecoTextBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Loads every character's outline and writes its box into the runtime
// record (a character without an outline counts as 0 x 0); returns the box
// of all of them together.
DecoTextBox MeasureDecoText(C3DText& engine, HDC dc, ObjectRuntime& runtime);

// Shows the wait cursor while it lives.
class DecoWaitCursor {
public:
    DecoWaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~DecoWaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

// Whether a style's chain reads the edge mask of its character (its blurs are
// limited to the mask's red pixels).
bool DecoStyleReadsEdgeMask(int style);

// Pictures larger than this on a side are not made (a damaged record's sizes).
const long long kDecoPictureMaxSide = 16000;

// Pair 1 made at width x height and filled as the frame fill asks.
int MakeDecoTextSurface(C3DText& engine, HDC dc, const ObjectRecord& record,
                        const DecoRenderColours& colours, int width, int height);
