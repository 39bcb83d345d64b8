// Neighbourhood filters: rank (minimum, mean, maximum), emboss, edge enhancement.
#include <new>
#include <vector>

#include "filters/filter.h"
#include "filters/filter_neighbour_k.h"

namespace {

// in is only read and out is only written, so out starts as a copy of in. Returns false if either
// step fails.
bool LoadWithCopy(HBITMAP src, FilterBits& in, FilterBits& out) {
    return in.Load(src) && out.CopyOf(in);
}

}  // namespace

// Sizes below 3 change nothing and count as success without writing dst. Otherwise 0 means a load,
// memory or store failure.
int CFilter::RankFilter(HBITMAP src, HBITMAP dst, HDC dc, int mode, int n) {
    if (n < 3) return 1;
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    if (!neighk::Rank(in.Data(), out.Data(), in.Layout(), mode, n)) return 0;
    return out.Store(dst, dc) ? 1 : 0;
}

// Depth 0 leaves the picture as it is and returns 1 without writing dst.
int CFilter::Emboss(HBITMAP src, HBITMAP dst, HDC dc, int depth, int direction, int sign) {
    if (depth == 0) return 1;
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    neighk::Emboss(in.Data(), out.Data(), in.Layout(), depth, direction, sign);
    return out.Store(dst, dc) ? 1 : 0;
}

// Forwards to the kernel builder, which fills n * n entries of out.
void CFilter::BuildEdgeKernel(int n, int* out) { neighk::BuildEdgeKernel(n, out); }

int CFilter::EdgeEnhance(HBITMAP src, HBITMAP dst, HDC dc, int n, int type) {
    // The window tables hold 21 x 21 entries, and the kernel has a middle
    // column only for odd sizes.
    if (n < 3 || n > kMaxFilterWindow || n % 2 == 0) return 0;
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    const FilterLayout& l = in.Layout();
    const int c = l.bytesPixel;
    // Holds three int planes for the input and three for the results. An allocation failure
    // returns 0 instead of throwing.
    const size_t count = static_cast<size_t>(l.width) * l.height;
    std::vector<int> planes, results;
    try {
        planes.resize(count * 3);
        results.resize(count * 3);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // The channels as 8-bit values (levels expanded at 16 bits).
    int ch[3];
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            GetChannels(in.At(x, y), c, ch);
            if (c == 2) {
                // Levels are expanded so that EdgePlane's sums, its +128 offset and its 0..255
                // clamp work on the same 8-bit scale at every depth.
                ch[0] = ChannelExpand5[ch[0]];
                ch[1] = ChannelExpand6[ch[1]];
                ch[2] = ChannelExpand5[ch[2]];
            }
            const size_t i = static_cast<size_t>(y) * l.width + x;
            for (int k = 0; k < 3; ++k) planes[k * count + i] = ch[k];
        }
    for (int k = 0; k < 3; ++k)
        if (!neighk::EdgePlane(&planes[k * count], l.width, l.height, n, type, &results[k * count]))
            return 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            const size_t i = static_cast<size_t>(y) * l.width + x;
            for (int k = 0; k < 3; ++k) ch[k] = results[k * count + i];
            // Results lie in 0..255, so at 16 bits they are brought back to levels before packing.
            if (c == 2) QuantizeTo565(ch[0], ch[1], ch[2]);
            PutChannels(out.At(x, y), c, ch);
        }
    return out.Store(dst, dc) ? 1 : 0;
}
