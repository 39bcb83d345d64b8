#include "decotext/deco3dtext.h"

// The five pairs start empty; the three baseline previews are unset and no
// handle is dragged (the member initialisers say so).
C3DText::C3DText() = default;

// Each pair deletes its memory DC and then its bitmap, where they exist.
C3DText::~C3DText() = default;

int C3DText::CreateWorkPair5(C3DText& engine, HDC dc, int width, int height)
{
    return engine.pairs[4].Make(dc, width, height);
}
