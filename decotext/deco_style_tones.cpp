// Tone colours of the styles and the thermography stops.
#include "decotext/deco_style_tones.h"

namespace {

// Mid grey stands in for every tone when there is no glyph colour, and for any tone that would
// come out as pure black or pure white.
const COLORREF kMidGrey = 0x808080;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Applies f to each 8-bit channel of g.
template <class F>
COLORREF PerChannel(COLORREF g, F f) {
    return RGB(f(GetRValue(g)), f(GetGValue(g)), f(GetBValue(g)));
}

}  // namespace

const COLORREF kDecoThermoColours[kDecoThermoColourCount] = {
    0x000000, 0xFF0000, 0x007100, 0x00B200, 0x00FFFF, 0x0082FF, 0x0000FF, 0xFFE7FF};

// Each channel c is shifted on its own. For example, c = 200 gives toneDark 72, toneLight 255,
// shadeDark 168 and shadeLight 255, while c = 100 gives 0, 228, 68 and 192.
DecoToneColours DecoToneColoursOf(int g) {
    DecoToneColours t;
    if (g == -1) {
        t.toneDark = t.toneLight = t.shadeDark = t.shadeLight = kMidGrey;
        return t;
    }
    const COLORREF base = static_cast<COLORREF>(g) & 0xFFFFFF;
    // A black glyph takes its tones from the key-safe blue; its dark shade becomes mid grey.
    const COLORREF toneBase = base == 0 ? kDecoKeySafeBlack : base;
    t.toneDark = PerChannel(toneBase, [](int c) { return c >= 128 ? c - 128 : 0; });
    // Pure white would vanish under the white key, so the white glyph's light tone and light shade
    // are mid grey.
    t.toneLight = base == 0xFFFFFF ? kMidGrey
                                   : PerChannel(toneBase, [](int c) { return c >= 128 ? 255 : c + 128; });
    t.shadeDark = base == 0 ? kMidGrey : PerChannel(base, [](int c) { return c >= 32 ? c - 32 : 0; });
    t.shadeLight = base == 0xFFFFFF ? kMidGrey
                                    : PerChannel(base, [](int c) { return c + 92 <= 255 ? c + 92 : 255; });
    return t;
}

// The stops are clamped into 0..255: tone points 20 and 240 give 0, 20, 56, 204, 240 and 255.
void DecoThermoStops(int tonePoint1, int tonePoint2, int stops[kDecoThermoStopCount]) {
    const int p[kDecoThermoStopCount] = {tonePoint1 - 36, tonePoint1, tonePoint1 + 36,
                                         tonePoint2 - 36, tonePoint2, tonePoint2 + 36};
    for (int i = 0; i < kDecoThermoStopCount; ++i) stops[i] = Clamp(p[i], 0, 255);
}
