// The colours of one decorated-text render and of its character cells.
#include "core/app_helpers.h"
#include "decotext/deco3dtext.h"
#include "filters/filter.h"
#include "fw/gdi.h"

int DecoKeySafeColour(int colour)
{
    if (colour == kDecoKeyWhite)
        return kDecoSafeWhite;
    if (colour == kDecoKeyBlack)
        return kDecoSafeBlack;
    return colour;
}

// True for a gradient and for any kind above 100; FillPattern renders the latter as textures, and
// ComposeFills puts both through pair 5 instead of drawing a flat colour.
bool DecoFillIsPattern(int fillKind)
{
    return fillKind == kFillGradient || fillKind > 100;
}

static bool DisplayHas16Bits()
{
    // A screen DC that cannot be had counts as not 16 bits.
    FwClientDC screen(nullptr);
    return screen && GetDeviceCaps(screen, BITSPIXEL) == 16;
}

static int Darker64(int colour)
{
    // Each channel drops by 64 and stops at 0, e.g. 0x2080C0 becomes 0x004080.
    auto down = [](int c) { return c < 64 ? 0 : c - 64; };
    return down(colour & 0xFF) | (down((colour >> 8) & 0xFF) << 8) |
           (down((colour >> 16) & 0xFF) << 16);
}

DecoRenderColours C3DText::PrepareColours(const DocumentPools& doc, int objectIndex)
{
    const ObjectRecord& r = doc.objects[objectIndex];
    DecoRenderColours out;
    // Pattern and other unlisted character kinds give glyph colour 0, which GetCellColours
    // replaces with the black key for style 0.
    const int charKind = r.patternFill.fillKind;
    const int frameKind = r.fill.fillKind;

    switch (charKind) {
    case kFillSolid: out.glyphColour = DecoKeySafeColour(r.textColour); break;
    case kFillRandomBright: out.glyphColour = RandomLightColour(255); break;
    case kFillRandomDark: out.glyphColour = RandomLightColour(0); break;
    default: out.glyphColour = 0; break;
    }

    switch (frameKind) {
    case kFillNone: out.frameColour = kDecoKeyWhite; break;
    case kFillRandomBright: out.frameColour = RandomLightColour(255); break;
    case kFillRandomDark: out.frameColour = RandomLightColour(0); break;
    case kFillSolid:
        // A solid frame is part of the picture: white would vanish as the
        // transparent key and black would take the character pattern, so both
        // are drawn key-safe.
        out.frameColour = DecoKeySafeColour(r.fill.fillColour);
        break;
    default: out.frameColour = r.fill.fillColour; break;
    }

    // -1 takes the document background snapped to 16-bit colour; a white back colour is moved off
    // the transparent key.
    if (r.textBackColour == -1)
        out.backColourUsed = static_cast<int>(
            CFilter::SnapTo16BitColor(static_cast<COLORREF>(doc.header.backgroundColour)));
    else if (r.textBackColour == kDecoKeyWhite)
        out.backColourUsed = kDecoSafeWhite;
    else
        out.backColourUsed = r.textBackColour;

    // A darker shade of none or of black is grey (black text is drawn as its
    // key-safe stand-in, which counts as black here).
    if (r.edgeColour == -1)
        out.edgeColourUsed =
            (out.glyphColour == -1 || out.glyphColour == 0 || out.glyphColour == kDecoSafeBlack)
                ? 0x808080
                : Darker64(out.glyphColour);
    else
        out.edgeColourUsed = r.edgeColour;
    // Only an explicit edge colour can be key white here, since Darker64 never yields 0xFFFFFF.
    if (out.edgeColourUsed == kDecoKeyWhite)
        out.edgeColourUsed = kDecoSafeWhite;

    // Only the glyph and back colours are snapped on a 16-bit display; the frame and edge colours
    // keep their full values.
    if (DisplayHas16Bits()) {
        out.glyphColour = static_cast<int>(CFilter::SnapTo16BitColor(out.glyphColour));
        out.backColourUsed = static_cast<int>(CFilter::SnapTo16BitColor(out.backColourUsed));
    }
    return out;
}

// Chooses per style the colour a cell's background is cleared to and the colour its characters are
// drawn in; key colours mark what later steps keep, cut or fill, while styles 11 and 14 draw in
// real colours.
DecoCellColours C3DText::GetCellColours(int style, int charFillKind,
                                        const DecoRenderColours& colours)
{
    DecoCellColours c;
    switch (style) {
    case 0:
        c.background = kDecoKeyWhite;
        // Pattern or empty character fills draw black so ComposeFills' black-keyed copy later lets
        // the pattern through the characters.
        c.shape = (DecoFillIsPattern(charFillKind) || charFillKind == kFillNone)
                      ? kDecoKeyBlack
                      : colours.glyphColour;
        break;
    case 1:
    case 2:
        c.background = kDecoKeyWhite;
        c.shape = colours.glyphColour;
        break;
    case 4:
    case 12:
        c.background = kDecoKeyBlack;
        c.shape = colours.glyphColour;
        break;
    case 9:
        c.background = kDecoKeyBlack;
        c.shape = 0x808080;
        break;
    case 11:
        c.background = colours.backColourUsed;
        c.shape = colours.glyphColour;
        break;
    case 13:
        c.background = kDecoKeyWhite;
        c.shape = kDecoKeyBlack;
        break;
    case 14:
        c.background = kDecoKeyWhite;
        c.shape = colours.edgeColourUsed;
        break;
    default:   // 3, 5, 6, 7, 8, 10, 15 (and styles no layout knows)
        c.background = kDecoKeyBlack;
        c.shape = kDecoKeyWhite;
        break;
    }
    return c;
}
