// Tone and colour adjustments: brightness, colour balance, gradient map, greyscale.
#include <cmath>

#include "filters/filter.h"
#include "filters/filter_px.h"

namespace {

using filterpx::Clamp;

// The pixel's channels as 8-bit values (levels expanded at 16 bits).
inline void Get8(const uint8_t* p, int c, int ch[3]) {
    // At two bytes a pixel GetChannels gives raw levels (red and blue on a 5-bit scale, green on a
    // 6-bit one), so each goes through its expand table before any 8-bit arithmetic.
    CFilter::GetChannels(p, c, ch);
    if (c == 2) {
        ch[0] = ChannelExpand5[ch[0]];
        ch[1] = ChannelExpand6[ch[1]];
        ch[2] = ChannelExpand5[ch[2]];
    }
}

// Writes 8-bit values (quantized to levels at 16 bits); the fourth byte stays.
inline void Put8(uint8_t* p, int c, int r, int g, int b) {
    // Clamping first means the quantizer and PutChannels only ever see 0..255, even when the HLS
    // round trip or an interpolation overshoots.
    int ch[3] = {Clamp(r, 0, 255), Clamp(g, 0, 255), Clamp(b, 0, 255)};
    if (c == 2) CFilter::QuantizeTo565(ch[0], ch[1], ch[2]);
    CFilter::PutChannels(p, c, ch);
}

// out starts as a full copy of in, so any pixel a filter skips (white in ColorBalance) or any
// fourth byte keeps its input value; false when either the load or the copy fails.
bool LoadWithCopy(HBITMAP src, FilterBits& in, FilterBits& out) {
    return in.Load(src) && out.CopyOf(in);
}

// One channel from u at position lo to w at position hi, for position v.
int Interpolate(int u, int w, double v, double lo, double hi) {
    // Both branches add a truncated, non-negative step to the smaller end, so results round toward
    // the darker colour: u=0, w=100, v=50 over 0..200 gives 25; u=100, w=0 gives
    // 0+trunc(100*150/200)=75.
    double r;
    if (u == w)
        r = u;
    else if (u < w)
        r = u + std::trunc((w - u) * (v - lo) / (hi - lo));
    else
        r = w + std::trunc((u - w) * (hi - v) / (hi - lo));
    return Clamp(static_cast<int>(r), 0, 255);
}

}  // namespace

int CFilter::Brightness(HBITMAP src, HBITMAP dst, HDC dc, int amount) {
    // The slider gives -127..127; 255 would divide by zero.
    amount = Clamp(amount, -127, 127);
    int table[256];
    // Lightness is rescaled by 252/(255-amount): with amount 0, 255 maps to 252; with 127,
    // 255*252/128≈502 is clamped to HLS_MAX; with -127, 255*252/382 gives 168.
    for (int i = 0; i < 256; ++i)
        table[i] = Clamp(static_cast<int>(i * 252.0 / (255 - amount)), 0, HLS_MAX);
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    const FilterLayout& l = in.Layout();
    int ch[3];
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            Get8(in.At(x, y), l.bytesPixel, ch);
            int hue, light, sat, r, g, b;
            RgbToHls(ch[0], ch[1], ch[2], hue, light, sat);
            // The clamp keeps the lightness a valid index into the 256-entry table.
            light = table[Clamp(light, 0, 255)];
            HlsToRgb(sat, light, hue, r, g, b);
            Put8(out.At(x, y), l.bytesPixel, r, g, b);
        }
    return out.Store(dst, dc) ? 1 : 0;
}

int CFilter::ColorBalance(HBITMAP src, HBITMAP dst, HDC dc, int red, int green, int blue) {
    // All-zero sliders return success without loading or storing, so dst is left as it was.
    if (red == 0 && green == 0 && blue == 0) return 1;
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    const FilterLayout& l = in.Layout();
    const int c = l.bytesPixel;
    // Curves work in the pixel's own levels: 31/63/31 at two bytes a pixel, 255 otherwise.
    const int full[3] = {c == 2 ? 31 : 255, c == 2 ? 63 : 255, c == 2 ? 31 : 255};
    // The sliders give -127..127; wider values have no level at 16 bits.
    int v[3] = {Clamp(red, -127, 127) + 100, Clamp(green, -127, 127) + 100,
                Clamp(blue, -127, 127) + 100};
    // v runs -27..227; a channel whose value is below 1 keeps an identity curve, others get
    // exponent 0.6^(v/100). Slider 0 gives v=100 and exponent 0.6, so 128 of 255 becomes
    // trunc(0.502^0.6*255)=168.
    bool active[3];
    float e[3];
    if (c == 2) {
        int lv[3] = {v[0], v[1], v[2]};
        QuantizeTo565(lv[0], lv[1], lv[2]);
        // 12.156863 is 100*31/255 and 24.705883 is 100*63/255, so a quantized level over its scale
        // matches v/100 on the 8-bit scale.
        const float scale[3] = {12.156863f, 24.705883f, 12.156863f};
        for (int k = 0; k < 3; ++k) {
            active[k] = lv[k] >= 1;
            e[k] = std::pow(0.6f, static_cast<float>(lv[k]) / scale[k]);
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            active[k] = v[k] >= 1;
            e[k] = std::pow(0.6f, static_cast<float>(v[k]) / 100.0f);
        }
    }
    // The curve of each channel, value by value.
    int curve[3][256];
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i <= full[k]; ++i) {
            const float f = static_cast<float>(full[k]);
            curve[k][i] = active[k]
                              ? Clamp(filterpx::TruncF(std::pow(static_cast<float>(i) / f, e[k]) * f),
                                      0, full[k])
                              : i;
        }
    int ch[3];
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            GetChannels(in.At(x, y), c, ch);
            // out already holds the input, so skipping leaves pure white unchanged.
            if (ch[0] == full[0] && ch[1] == full[1] && ch[2] == full[2]) continue;  // white stays
            for (int k = 0; k < 3; ++k) ch[k] = curve[k][ch[k]];
            PutChannels(out.At(x, y), c, ch);
        }
    return out.Store(dst, dc) ? 1 : 0;
}

// colours must hold a+2 entries: 0 for black, 1..a for the stops, a+1 for white. At two bytes a
// pixel they are snapped in place, which changes the caller's array.
int CFilter::GradientMap(HBITMAP src, HBITMAP dst, HDC dc, COLORREF* colours, const int* stops,
                         int a) {
    // At least one stop (a = 0 has no stop to read), at most six.
    if (a < 1 || a > 6 || colours == nullptr || stops == nullptr) return 0;
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    const FilterLayout& l = in.Layout();
    if (l.bytesPixel == 2)
        for (int i = 0; i < a + 2; ++i) colours[i] = SnapTo16BitColor(colours[i]);

    int p[6];
    double s[6];
    for (int i = 0; i < a; ++i) {
        p[i] = Clamp(stops[i], 0, 255);
        // A stop is compared in squared terms: a grey pixel at level p has r²+g²+b² = 3p² exactly.
        // A stop of 128 gives 49152, which is what (128,128,128) yields.
        s[i] = 3.0 * p[i] * p[i];
    }
    const double top = 3.0 * 255 * 255;
    int cr[8], cg[8], cb[8];
    for (int i = 0; i < a + 2; ++i) {
        cr[i] = GetRValue(colours[i]);
        cg[i] = GetGValue(colours[i]);
        cb[i] = GetBValue(colours[i]);
    }
    int ch[3];
    // Pictures hold long runs of one colour: the last pixel's result is
    // used again for the same colour.
    int last[3] = {-1, -1, -1}, lastOut[3] = {0, 0, 0};
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            Get8(in.At(x, y), l.bytesPixel, ch);
            // last starts at -1, so the first pixel never reuses a result.
            if (ch[0] == last[0] && ch[1] == last[1] && ch[2] == last[2]) {
                Put8(out.At(x, y), l.bytesPixel, lastOut[0], lastOut[1], lastOut[2]);
                continue;
            }
            const double L = static_cast<double>(ch[0]) * ch[0] + static_cast<double>(ch[1]) * ch[1] +
                             static_cast<double>(ch[2]) * ch[2];
            // A pixel exactly at a stop takes that stop's colour.
            int r = cr[1], g = cg[1], b = cb[1];
            if (L < s[0]) {
                r = Interpolate(cr[0], cr[1], L, 0, s[0]);
                g = Interpolate(cg[0], cg[1], L, 0, s[0]);
                b = Interpolate(cb[0], cb[1], L, 0, s[0]);
            } else if (L > s[a - 1]) {
                r = Interpolate(cr[a], cr[a + 1], L, s[a - 1], top);
                g = Interpolate(cg[a], cg[a + 1], L, s[a - 1], top);
                b = Interpolate(cb[a], cb[a + 1], L, s[a - 1], top);
            } else {
                // The loop does not stop at the first match: a pixel on a shared stop takes the
                // later segment. Segment i blends colours i+1 and i+2.
                for (int i = 0; i + 1 < a; ++i) {
                    if (!(s[i] <= L && L <= s[i + 1])) continue;
                    // Equal stops make an empty range, so the colour is taken directly rather than
                    // interpolated.
                    if (p[i] == p[i + 1]) {
                        r = cr[i + 1];
                        g = cg[i + 1];
                        b = cb[i + 1];
                    } else {
                        r = Interpolate(cr[i + 1], cr[i + 2], L, s[i], s[i + 1]);
                        g = Interpolate(cg[i + 1], cg[i + 2], L, s[i], s[i + 1]);
                        b = Interpolate(cb[i + 1], cb[i + 2], L, s[i], s[i + 1]);
                    }
                }
            }
            Put8(out.At(x, y), l.bytesPixel, r, g, b);
            for (int k = 0; k < 3; ++k) last[k] = ch[k];
            lastOut[0] = r;
            lastOut[1] = g;
            lastOut[2] = b;
        }
    return out.Store(dst, dc) ? 1 : 0;
}

int CFilter::Grayscale(HBITMAP src, HBITMAP dst, HDC dc, int lo, int hi) {
    FilterBits in, out;
    if (!LoadWithCopy(src, in, out)) return 0;
    const FilterLayout& l = in.Layout();
    const int c = l.bytesPixel;
    // Grey of every green value.
    int grey[256];
    for (int green = 0; green < 256; ++green) {
        // Only green sets the grey. With hi=200 and lo=50, green 51 gives trunc(40.0)=40, raised
        // to 50; green 255 gives 200.
        int g = filterpx::TruncF(static_cast<float>(hi) * (static_cast<float>(green) / 255.0f));
        int v = g < lo ? lo : (g > hi ? hi : g);
        grey[green] = Clamp(v, 0, 255);
    }
    int ch[3];
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            Get8(in.At(x, y), c, ch);
            const int v = grey[ch[1]];
            uint8_t* o = out.At(x, y);
            if (c == 2) {
                // q becomes a 5-bit level; green gets 2q capped at 63, so q=31 gives 62 on the
                // 6-bit channel.
                int q = v, unusedG = 0, unusedB = 0;
                QuantizeTo565(q, unusedG, unusedB);
                int lv[3] = {q, 2 * q < 63 ? 2 * q : 63, q};
                PutChannels(o, c, lv);
            } else {
                // Only the first three bytes are written; a fourth stays as copied from the input.
                o[0] = o[1] = o[2] = static_cast<uint8_t>(v);
            }
        }
    return out.Store(dst, dc) ? 1 : 0;
}
