// Layer blend modes.
#include "filters/filter.h"
#include "filters/filter_blend_k.h"

int CFilter::BlendLayers(HBITMAP layer, HBITMAP base, HBITMAP dst, HDC dc, int mode) {
    if (mode < 0 || mode >= kBlendModeCount) return 0;
    FilterBits l, b, out;
    if (!l.Load(layer)) return 0;
    // The base is read with the layer's layout; another size would be read
    // past its end.
    if (!b.LoadMatching(base, l.Layout())) return 0;
    if (!out.Allocate(l.Layout())) return 0;
    const FilterLayout& lay = l.Layout();
    blendk::Blend(l.Data(), b.Data(), out.Data(), lay.width, lay.height, lay.stride, lay.bytesPixel,
                  mode);
    return out.Store(dst, dc) ? 1 : 0;
}
