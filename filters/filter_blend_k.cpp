// Channel formulas of the layer blend modes.
#include "filters/filter_blend_k.h"

#include "filters/filter.h"

#include <cstdlib>
#include <cstring>

#include "filters/filter_px.h"

namespace blendk {

// L is the layer value, B the base value, M the full scale, h the middle and D the divisor, per
// channel.
int Channel(int mode, int L, int B, int M, int h, int D) {
    int r = 0;
    switch (mode) {
    // The double result is truncated toward zero before the clamp below.
    case 0: {  // overlay, in real arithmetic with one truncation
        double v = (B + 2.0 * L * (M - B) / M) * B / M;
        r = static_cast<int>(v);
        break;
    }
    // The branch follows whether the layer value lies above the middle h.
    case 1:  // hard light
        if (L > h)
            r = 2 * L * B / D;
        else
            r = M - (M + 2 * (M - B) * (h - L)) / D;
        break;
    case 2: {  // soft light
        int s = M - (M - L) * (M - B) / M;
        r = B * ((s + (M - B) * L) / M);
        break;
    }
    // Sums past full scale are clamped: at 8 bits 200 + 100 = 300 gives 255.
    case 3: r = L + B; break;
    case 4: r = B - L; break;
    case 5: r = L * B / M; break;
    // L + 1 keeps the divisor at least 1 when L is 0.
    case 6: r = B * D / (L + 1); break;
    case 7: r = M - (M - B) * (M - L) / M; break;
    case 8: r = B * D / (D - L); break;
    case 9: r = M - (M - B) * D / (L + 1); break;
    case 10: r = B - L + h; break;
    case 11: r = B + L - h; break;
    case 12: r = std::abs(B - L); break;
    case 13: r = L < B ? L : B; break;
    default: r = L > B ? L : B; break;  // 14
    }
    return filterpx::Clamp(r, 0, M);
}

void Blend(const uint8_t* layer, const uint8_t* base, uint8_t* out, int w, int h, int wb, int c,
           int mode) {
    // 16-bit pixels use the 5-6-5 level ranges (31, 63, 31), wider ones 0..255; h is about half of
    // M and D is M + 1.
    static const int kM16[3] = {31, 63, 31}, kH16[3] = {15, 31, 15}, kD16[3] = {32, 64, 32};
    static const int kM8[3] = {255, 255, 255}, kH8[3] = {128, 128, 128}, kD8[3] = {256, 256, 256};
    const int* M = c == 2 ? kM16 : kM8;
    const int* H = c == 2 ? kH16 : kH8;
    const int* D = c == 2 ? kD16 : kD8;
    int lc[3], bc[3], rc[3];
    for (int y = 0; y < h; ++y) {
        const size_t row = static_cast<size_t>(y) * wb;
        for (int x = 0; x < w; ++x) {
            const size_t o = row + static_cast<size_t>(x) * c;
            CFilter::GetChannels(layer + o, c, lc);
            CFilter::GetChannels(base + o, c, bc);
            for (int k = 0; k < 3; ++k) rc[k] = Channel(mode, lc[k], bc[k], M[k], H[k], D[k]);
            CFilter::PutChannels(out + o, c, rc);
            // The fourth byte of a 32-bit pixel is taken from the layer, not blended.
            if (c == 4) out[o + 3] = layer[o + 3];
        }
    }
}

}  // namespace blendk
