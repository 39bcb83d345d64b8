// Copies with a colour key between the render's surfaces.
#include "decotext/deco3dtext.h"
#include "render/keyed_blit.h"

int DecoKeyedCopy(WorkSurfacePair& dst, int x, int y, WorkSurfacePair& src, int width, int height,
                  COLORREF key)
{
    if (!dst.Ready() || !src.Ready() || width <= 0 || height <= 0)
        return 0;
    return KeyedBlit(dst.dc, x, y, width, height, src.dc, key);
}
