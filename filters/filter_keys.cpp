// Colour keys and compositing: two-colour mapping, colour replacement, mask
// fill, the anti-aliased composite over a key colour and the transparency ramp.
#include <cmath>

#include "filters/filter.h"

namespace {

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Truncation toward zero of a channel value that may lie far outside 0..255.
inline int TruncChannel(double v) {
    // Written as a negated test so that a NaN also lands here, and the later Clamp to 0..255 turns
    // it into 0. Bounding to ±1e6 keeps the conversion to int in range.
    if (!(v > -1.0e6)) return -1000000;
    if (v > 1.0e6) return 1000000;
    return static_cast<int>(v);
}

}  // namespace

// Pixels equal to a become b and all others become c. The colour tests read the untouched input
// while the writes go into a copy.
int CFilter::MapTwoColors(HBITMAP src, HBITMAP dst, HDC dc, COLORREF a, COLORREF b, COLORREF c) {
    FilterBits in;
    if (!in.Load(src) || !FilterBits::FitsDestination(dst, in.Layout())) return 0;
    FilterBits out;
    if (!out.CopyOf(in)) return 0;
    const FilterLayout& l = in.Layout();
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            uint8_t* p = out.At(x, y);
            WriteColour(p, l.bytesPixel, PixelEquals(in.At(x, y), l.bytesPixel, a) ? b : c);
        }
    return out.Store(dst, dc) ? 1 : 0;
}

// Each pixel depends only on itself, so the loaded bits are changed in place with no second
// buffer. Only pixels equal to a are rewritten.
int CFilter::ReplaceColor(HBITMAP src, HBITMAP dst, HDC dc, COLORREF a, COLORREF b) {
    FilterBits out;
    if (!out.Load(src) || !FilterBits::FitsDestination(dst, out.Layout())) return 0;
    const FilterLayout& l = out.Layout();
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            uint8_t* p = out.At(x, y);
            if (PixelEquals(p, l.bytesPixel, a)) WriteColour(p, l.bytesPixel, b);
        }
    return out.Store(dst, dc) ? 1 : 0;
}

// The mask is loaded to the picture's layout. Pixels it does not select are painted with colour,
// and selected ones keep the source.
int CFilter::MaskFill(HBITMAP src, HBITMAP mask, HBITMAP dst, HDC dc, COLORREF colour) {
    FilterBits out;
    if (!out.Load(src) || !FilterBits::FitsDestination(dst, out.Layout())) return 0;
    const FilterLayout& l = out.Layout();
    FilterBits m;
    if (!m.LoadMatching(mask, l)) return 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (!IsMaskSelected(m.At(x, y), l.bytesPixel)) WriteColour(out.At(x, y), l.bytesPixel, colour);
    return out.Store(dst, dc) ? 1 : 0;
}

// Front pixels of colour a stay, pixels of key b take the back pixel, and the rest are treated as
// edge blends of a over b and recomposited over the back.
int CFilter::AlphaComposite(HBITMAP front, HBITMAP back, HBITMAP dst, HDC dc, COLORREF a,
                            COLORREF b) {
    FilterBits out;  // starts as the front picture: carries its fourth byte
    if (!out.Load(front) || !FilterBits::FitsDestination(dst, out.Layout())) return 0;
    const FilterLayout& l = out.Layout();
    FilterBits bk;
    if (!bk.LoadMatching(back, l)) return 0;
    const int c = l.bytesPixel;
    // Dropping the high byte lets the a == b test below compare colours only.
    a &= 0xFFFFFF;  // only the colour bytes count
    b &= 0xFFFFFF;
    const int ar = GetRValue(a), ag = GetGValue(a), ab = GetBValue(a);
    const int br = GetRValue(b), bg = GetGValue(b), bb = GetBValue(b);
    // Distance from a to b in RGB. It is zero only when a equals b, and that case is handled
    // before the division below.
    const double d2 = std::sqrt(static_cast<double>((br - ar) * (br - ar) + (bg - ag) * (bg - ag) +
                                                    (bb - ab) * (bb - ab)));
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            uint8_t* p = out.At(x, y);
            if (PixelEquals(p, c, a)) continue;  // the front colour itself
            const uint8_t* q = bk.At(x, y);
            if (PixelEquals(p, c, b)) {  // key colour: the back shows through
                // At 16 bits the two bytes are one packed word. Otherwise only blue, green and red
                // are copied, and the front's fourth byte stays.
                if (c == 2) {
                    p[0] = q[0];
                    p[1] = q[1];
                } else {
                    p[0] = q[0];
                    p[1] = q[1];
                    p[2] = q[2];
                }
                continue;
            }
            // With a equal to b the distance d2 is zero, so the pixel is set to a instead of being
            // divided by it.
            if (a == b) {
                WriteColour(p, c, a);
                continue;
            }
            // An edge pixel, taken as a mix k * a + (1 - k) * b.
            COLORREF pc = ReadColour(p, c);
            COLORREF qc = ReadColour(q, c);
            int pr = GetRValue(pc), pg = GetGValue(pc), pb = GetBValue(pc);
            double d1 = std::sqrt(static_cast<double>((br - pr) * (br - pr) + (bg - pg) * (bg - pg) +
                                                      (bb - pb) * (bb - pb)));
            // k is the pixel's distance from b over the distance from a to b. With a white, b
            // black and a grey 128 pixel, k = 128/255, about 0.5, so the result lies about halfway
            // between the back pixel and white. k can exceed 1, and Clamp then bounds each
            // channel.
            double k = d1 / d2;
            int rr = Clamp(TruncChannel((1.0 - k) * GetRValue(qc) + k * ar), 0, 255);
            int rg = Clamp(TruncChannel((1.0 - k) * GetGValue(qc) + k * ag), 0, 255);
            int rb = Clamp(TruncChannel((1.0 - k) * GetBValue(qc) + k * ab), 0, 255);
            if (c == 2) {
                QuantizeTo565(rr, rg, rb);
                // The shifts put red in the top five bits, green in the middle six and blue in the
                // low five of the word.
                WriteWord(p, (rr << 11) | (rg << 5) | rb);
            } else {
                p[0] = static_cast<uint8_t>(rb);
                p[1] = static_cast<uint8_t>(rg);
                p[2] = static_cast<uint8_t>(rr);
            }
        }
    return out.Store(dst, dc) ? 1 : 0;
}

// Black and white pixels either show the background or keep the picture, as blackTransparent
// chooses. Pixels of colour protect are kept, and every other pixel is blended by a weight that
// grows with its distance from the transparent extreme.
int CFilter::TransparencyRamp(HBITMAP picture, HBITMAP background, HBITMAP dst, HDC dc,
                              COLORREF protect, int level, int blackTransparent) {
    FilterBits out;  // starts as the picture: carries its fourth byte
    if (!out.Load(picture) || !FilterBits::FitsDestination(dst, out.Layout())) return 0;
    const FilterLayout& l = out.Layout();
    FilterBits bk;
    if (!bk.LoadMatching(background, l)) return 0;
    const int c = l.bytesPixel;
    // GetChannels gives 5-6-5 levels at 16 bits, so there the white test and the clamp use those
    // maxima.
    const int maxLevel[3] = {c == 2 ? 31 : 255, c == 2 ? 63 : 255, c == 2 ? 31 : 255};
    // Distance from black to white, about 441.7, so the weight X below lies in 0..1.
    const float maxd = std::sqrt(3.0f * 255.0f * 255.0f);
    // Square roots beyond 64 no longer change a single-precision value.
    int roots = 5 - level;
    // Level 5 takes no roots and level 0 takes five. A level above 5 makes roots negative, and the
    // loop then does nothing.
    if (roots > 64) roots = 64;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            uint8_t* p = out.At(x, y);
            const uint8_t* q = bk.At(x, y);
            int pch[3], qch[3];
            GetChannels(p, c, pch);
            bool black = pch[0] == 0 && pch[1] == 0 && pch[2] == 0;
            bool white = pch[0] == maxLevel[0] && pch[1] == maxLevel[1] && pch[2] == maxLevel[2];
            bool showBack;
            if (black)
                showBack = blackTransparent != 0;
            else if (white)
                showBack = blackTransparent == 0;
            else if (PixelEquals(p, c, protect))
                showBack = false;
            else {
                COLORREF pc = ReadColour(p, c);
                int dr = GetRValue(pc), dg = GetGValue(pc), db = GetBValue(pc);
                // When white is the transparent colour, the distance is measured from white by
                // inverting the channels.
                if (!blackTransparent) {
                    dr = 255 - dr;
                    dg = 255 - dg;
                    db = 255 - db;
                }
                float X = std::sqrt(static_cast<float>(dr * dr + dg * dg + db * db)) / maxd;
                // Weights of 0.01 or less stay as they are. Larger ones are pulled toward 1: with
                // two roots, 0.25 becomes 0.5 and then about 0.707.
                if (X > 0.01f)
                    for (int i = 0; i < roots; ++i) X = std::sqrt(X);
                GetChannels(q, c, qch);
                int res[3];
                for (int ch = 0; ch < 3; ++ch) {
                    // Weight X goes to the picture and 1 - X to the background, on raw channel
                    // values.
                    float v = X * static_cast<float>(pch[ch]) + (1.0f - X) * static_cast<float>(qch[ch]);
                    res[ch] = Clamp(TruncChannel(v), 0, maxLevel[ch]);
                }
                PutChannels(p, c, res);
                continue;
            }
            // The background's channels replace the pixel. Kept pixels need no write, because out
            // already holds the picture.
            if (showBack) {
                GetChannels(q, c, qch);
                PutChannels(p, c, qch);
            }
        }
    return out.Store(dst, dc) ? 1 : 0;
}
