// Colours the styles derive from the glyph colour, and the stops of the
// thermography style.
#pragma once
#include <windows.h>

struct DecoToneColours {
    COLORREF toneDark;
    COLORREF toneLight;
    COLORREF shadeDark;
    COLORREF shadeLight;
};

// The four tone colours of a base colour g (COLORREF, -1 none).
DecoToneColours DecoToneColoursOf(int g);

// The glyph colour 0 is drawn as this dark blue, so that black stays the key
// of the character pixels.
const COLORREF kDecoKeySafeBlack = 0x240000;

// The thermography style's eight colours, cold to hot, and its six stops
// around the two tone points (each 0..255).
const int kDecoThermoColourCount = 8;
const int kDecoThermoStopCount = 6;
extern const COLORREF kDecoThermoColours[kDecoThermoColourCount];
void DecoThermoStops(int tonePoint1, int tonePoint2, int stops[kDecoThermoStopCount]);
