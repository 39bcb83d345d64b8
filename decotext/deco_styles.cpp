// The sixteen decorated-text styles: each turns the character cell (surface
// 2, the glyph filled on its cell background, with its edge mask in surface
// 5) into its look and places it into the text picture (surface 1).
#include "decotext/deco3dtext.h"
#include "decotext/deco_params.h"
#include "decotext/deco_style_ops.h"
#include "decotext/deco_style_tones.h"
#include "filters/filter.h"

namespace {

// Surface numbers as DecoStyleRun takes them (1-based).
enum { P1 = 1, P2, P3, P4, P5 };

const COLORREF kWhite = 0xFFFFFF;
const COLORREF kBlack = 0x000000;
// White highlights are kept just off white, which is the picture's
// transparency key.
const COLORREF kHighlight = 0xF7FFF7;
const COLORREF kSunkenGlyph = 0x808080;
const COLORREF kSunkenShade = 0x5A5A5A;
const COLORREF kAngularDefaultEdge = 0x404040;

// Modes of the rank filter (0 takes the minimum).
const int kRankMean = 1;
// Maximum grows the light pixels; Edged uses it to widen the edge.
const int kRankMaximum = 2;

const int kBlendAddition = 3;
const int kBlendScreen = 7;
const int kBlendGrainMerge = 11;
const int kBlendDifference = 12;

const int kAngularSmearDirection = 8;

// The three colours are already cut to 24 bits; the tones come from the uncut glyph colour, so -1
// still reaches DecoToneColoursOf and gives mid grey.
struct StyleInput {
    COLORREF glyph;
    COLORREF back;
    COLORREF edge;
    const DecoTextParams& p;
    DecoToneColours tones;
};

// Four colours for two stops (count + 2): dark, light, light, dark, from the shade pair.
void Shade(DecoStyleRun& r, int src, int dst, const StyleInput& in) {
    const COLORREF c[4] = {in.tones.shadeDark, in.tones.shadeLight, in.tones.shadeLight,
                           in.tones.shadeDark};
    const int stops[2] = {in.p.tonePoint1, in.p.tonePoint2};
    r.GradientMap(src, dst, c, stops, 2);
}

// Same layout as Shade but light, dark, light, dark, from the brighter tone pair.
void Tone(DecoStyleRun& r, int src, int dst, const StyleInput& in) {
    const COLORREF c[4] = {in.tones.toneLight, in.tones.toneDark, in.tones.toneLight,
                           in.tones.toneDark};
    const int stops[2] = {in.p.tonePoint1, in.p.tonePoint2};
    r.GradientMap(src, dst, c, stops, 2);
}

// The cell goes to the picture as it is, with white left out.
void Plain(DecoStyleRun& r, const StyleInput&) { r.Place(P2, kWhite); }

void WhiteTop(DecoStyleRun& r, const StyleInput& in) {
    // The white cell background takes the glyph colour and everything else turns white, so the
    // later filters spread the area around the glyph.
    r.Map(P2, P3, kWhite, in.glyph, kWhite);
    r.Rank(P3, P3, in.p.emphasisBasis, in.p.emphasisSize);
    r.Blur(P3, P3, in.p.edgeSize);
    r.Adjust();
    // White becomes the highlight so that Place's white key keeps these pixels.
    r.Replace(P3, P4, kWhite, kHighlight);
    // The glyph pixels of surface 2 are not copied, so the glyph shows the filtered layer through
    // it.
    r.CopyKeyed(P2, P4, in.glyph);
    r.Place(P4, kWhite);
}

void FlatTop(DecoStyleRun& r, const StyleInput& in) {
    r.Map(P2, P3, kWhite, in.glyph, kWhite);
    r.Rank(P3, P3, in.p.emphasisBasis, in.p.emphasisSize);
    r.Grey(P3, P3, 70, 128);
    r.Emboss(P3, P3);
    r.Blur(P3, P4, in.p.edgeSize);
    // Surface 2 is blended over the blurred relief in surface 4, and the result goes back into
    // surface 3.
    r.Blend(P2, P4, P3, kBlendScreen);
    r.Adjust();
    r.Replace(P3, P3, kWhite, kHighlight);
    r.CopyKeyed(P2, P3, in.glyph);
    r.Place(P3, kWhite);
}

void Embroidered(DecoStyleRun& r, const StyleInput& in) {
    r.Grey(P2, P3, 80, 180);
    r.Blur(P3, P3, in.p.edgeSize);
    r.Emboss(P3, P3);
    r.Blur(P3, P3, in.p.edgeSize);
    Shade(r, P3, P3, in);
    r.Adjust();
    r.CopyKeyed(P2, P3, kWhite);
    r.Place(P3, kBlack);
}

void Icy(DecoStyleRun& r, const StyleInput& in) {
    // The motion blur runs twice with the same direction.
    r.Motion(P2, P3, in.p.shakeDirection);
    r.Motion(P3, P3, in.p.shakeDirection);
    r.Emboss(P3, P3);
    // Black and white bands stand in for the tone colours.
    const COLORREF c[4] = {kBlack, kWhite, kBlack, kWhite};
    const int stops[2] = {in.p.tonePoint1, in.p.tonePoint2};
    r.GradientMap(P3, P3, c, stops, 2);
    r.Adjust();
    r.CopyKeyed(P2, P3, in.glyph);
    r.Place(P3, kBlack);
}

void Metallic(DecoStyleRun& r, const StyleInput& in) {
    r.Rank(P2, P3, in.p.emphasisBasis, in.p.emphasisSize);
    r.Grey(P3, P3, 80, 180);
    r.Blur(P3, P3, in.p.edgeSize);
    Tone(r, P3, P3, in);
    Tone(r, P3, P3, in);
    r.Adjust();
    r.CopyKeyed(P2, P3, kWhite);
    r.Place(P3, kBlack);
}

void Crystalline(DecoStyleRun& r, const StyleInput& in) {
    r.Motion(P2, P3, in.p.shakeDirection);
    r.Fill(P4, kBlack);
    // Surface 4 is black first, so the strip that the left shift by shakeWidth uncovers stays
    // black; the difference blend then marks where the blur and its shifted copy differ.
    r.CopyPlain(P3, P4, -in.p.shakeWidth, 0);
    r.Blend(P3, P4, P3, kBlendDifference);
    Tone(r, P3, P3, in);
    r.Adjust();
    r.CopyKeyed(P2, P3, kWhite);
    r.Place(P3, kBlack);
}

void Shining(DecoStyleRun& r, const StyleInput& in) {
    r.Blur(P2, P3, in.p.edgeSize);
    r.Fill(P4, kBlack);
    // The copy is moved against the parameter offsets.
    r.CopyPlain(P3, P4, -in.p.offsetX, -in.p.offsetY);
    r.Blur(P3, P3, in.p.edgeSize);
    r.Blend(P3, P4, P3, kBlendDifference);
    Tone(r, P3, P3, in);
    r.Adjust();
    r.SmoothBlurMasked(P3, P4, 3);
    r.CopyKeyed(P2, P4, kWhite);
    r.Place(P4, kBlack);
}

void Plastic(DecoStyleRun& r, const StyleInput& in) {
    r.Rank(P2, P3, in.p.emphasisBasis, in.p.emphasisSize);
    r.Fill(P4, kBlack);
    r.CopyPlain(P3, P4);
    r.Grey(P4, P4, 80, 180);
    r.Emboss(P4, P4);
    r.Blur(P4, P4, in.p.edgeSize);
    r.Blend(P3, P4, P4, kBlendDifference);
    // Surface 4 is toned into surface 3, because Adjust works only on surface 3.
    Tone(r, P4, P3, in);
    r.Adjust();
    // The masked blur writes to surface 4; the glyph and Place then read surface 4.
    r.BoxBlurMasked(P3, P4, 7);
    r.CopyKeyed(P2, P4, kWhite);
    r.Place(P4, kBlack);
}

void Sunken(DecoStyleRun& r, const StyleInput& in) {
    // Only pixels of the fixed sunken grey turn into the darker shade before the relief.
    r.Replace(P2, P3, kSunkenGlyph, kSunkenShade);
    r.Emboss(P3, P3);
    r.Blend(P3, P2, P4, kBlendScreen);
    Tone(r, P4, P3, in);
    r.Adjust();
    r.CopyKeyed(P2, P3, kSunkenGlyph);
    r.Place(P3, kBlack);
}

void DarkTop(DecoStyleRun& r, const StyleInput& in) {
    r.Rank(P2, P3, in.p.emphasisBasis, in.p.emphasisSize);
    r.Grey(P3, P3, 80, 180);
    r.Blur(P3, P3, in.p.edgeSize);
    r.Emboss(P3, P3);
    Tone(r, P3, P3, in);
    r.Adjust();
    r.CopyKeyed(P2, P3, kWhite);
    r.Place(P3, kBlack);
}

// Takes no colour adjustment.
void Angular(DecoStyleRun& r, const StyleInput& in) {
    r.CopyPlain(P2, P3);
    const int direction =
        in.p.shakeDirection < 2 ? kAngularSmearDirection : in.p.shakeDirection;
    r.Motion(P3, P3, direction);
    r.CopyPlain(P3, P4);
    // An edge colour of 0 stands for none and takes the default dark grey; every pixel other than
    // the glyph colour becomes the edge colour.
    r.Map(P4, P4, in.glyph, in.glyph, in.edge == 0 ? kAngularDefaultEdge : in.edge);
    // Background pixels become white and all others black, which gives a mask for the next keyed
    // copy.
    r.Map(P3, P3, in.back, kWhite, kBlack);
    r.CopyKeyed(P3, P4, kBlack);
    r.CopyKeyed(P2, P4, in.back);
    r.Place(P4, kWhite);
}

void Voluminous(DecoStyleRun& r, const StyleInput& in) {
    // The shifted copy leaves a strip of the scratch surface uncovered: give
    // it the cell background first.
    r.Fill(P3, kBlack);
    r.CopyPlain(P2, P3, in.p.offsetX, in.p.offsetY);
    r.Replace(P3, P3, in.glyph, kWhite);
    r.Rank(P3, P3, kRankMean, in.p.emphasisSize);
    r.Blend(P3, P2, P3, kBlendGrainMerge);
    r.Blur(P3, P3, in.p.edgeSize);
    r.Adjust();
    r.CopyKeyed(P2, P3, in.glyph);
    r.Fill(P4, in.back);
    r.CopyKeyed(P3, P4, kBlack);
    r.Place(P4, in.back);
}

// Takes no colour adjustment.
void Burnt(DecoStyleRun& r, const StyleInput& in) {
    // A strength of 0 skips the frosted glass and only copies.
    if (in.p.strength > 0)
        r.FrostedGlass(P2, P3, in.p.strength);
    else
        r.CopyPlain(P2, P3);
    r.Blur(P3, P3, in.p.edgeSize);
    r.CopyPlain(P3, P4);
    r.Crystal(P3, P3, in.p.rangeSize);
    r.Blur(P3, P3, in.p.edgeSize);
    r.Blend(P4, P3, P4, kBlendAddition);
    // A black glyph becomes the key-safe blue, so the gradient never produces the black that other
    // styles use as their key.
    const COLORREF g = (in.glyph & 0xFFFFFF) == 0 ? kDecoKeySafeBlack : in.glyph;
    const COLORREF c[4] = {g, g, kWhite, kWhite};
    const int stops[2] = {in.p.tonePoint1, in.p.tonePoint2};
    r.GradientMap(P4, P3, c, stops, 2);
    r.Place(P3, kWhite);
}

void Edged(DecoStyleRun& r, const StyleInput& in) {
    r.Fill(P4, kWhite);
    r.Fill(P3, kWhite);
    r.CopyPlain(P2, P4);
    r.CopyPlain(P2, P3);
    r.Replace(P2, P2, in.edge, in.glyph);
    // edgeSize is odd and at least 1, so only 3 and more widen the edge.
    if (in.p.edgeSize > 1) r.Rank(P2, P2, kRankMaximum, in.p.edgeSize);
    r.CopyKeyed(P2, P3, kWhite);
    r.Adjust();
    // The original cell kept in surface 4 is laid back over the widened edge, without its
    // edge-colour pixels.
    r.CopyKeyed(P4, P3, in.edge);
    r.Place(P3, kWhite);
}

void Thermography(DecoStyleRun& r, const StyleInput& in) {
    r.Rank(P2, P3, in.p.emphasisBasis, in.p.emphasisSize);
    r.Blur(P3, P3, in.p.edgeSize);
    int stops[kDecoThermoStopCount];
    DecoThermoStops(in.p.tonePoint1, in.p.tonePoint2, stops);
    // Eight colours for six stops, which is the count + 2 the gradient map takes.
    r.GradientMap(P3, P3, kDecoThermoColours, stops, kDecoThermoStopCount);
    r.Adjust();
    r.Place(P3, kBlack);
}

using StyleChain = void (*)(DecoStyleRun&, const StyleInput&);

// Indexed by DecoTextStyle.
const StyleChain kStyleChains[] = {
    Plain,      WhiteTop, FlatTop,    Embroidered, Icy,   Metallic, Crystalline, Shining,
    Plastic,    Sunken,   DarkTop,    Angular,     Voluminous, Burnt, Edged,    Thermography,
};
// Sixteen chains; any style index from here on is refused.
const int kStyleCount = sizeof(kStyleChains) / sizeof(kStyleChains[0]);

}  // namespace

int C3DText::ApplyStyle(C3DText& engine, int x, int style, int y, int w, int h, int glyphColour,
                        int backColourUsed, int edgeColourUsed, const DecoTextParams& params) {
    // An unknown style does nothing and still reports success (1).
    if (style < 0 || style >= kStyleCount) return 1;
    // Parameters may come from anywhere: the filters get them in range.
    const DecoTextParams p = ClampDecoTextParams(params);
    DecoStyleRun run(engine, x, y, w, h, p);
    // Plain uses only surface 2; every other style needs scratch surfaces 3 and 4 too. A missing
    // surface returns 0 before any step runs.
    if (!run.PictureReady() || !run.CellsReady(style == 0 ? P2 : P4)) return 0;
    const StyleInput in = {static_cast<COLORREF>(glyphColour) & 0xFFFFFF,
                           static_cast<COLORREF>(backColourUsed) & 0xFFFFFF,
                           static_cast<COLORREF>(edgeColourUsed) & 0xFFFFFF, p,
                           DecoToneColoursOf(glyphColour)};
    kStyleChains[style](run, in);
    // 0 when any step failed; the steps after the first failure did nothing.
    return run.Result();
}

int C3DText::ApplyColorAdjust(const DecoTextParams& params, C3DText& engine) {
    // pairs[2] is surface 3.
    WorkSurfacePair& s = engine.pairs[2];
    if (!s.Ready()) return 0;
    // With all three balances at 0, no colour balance pass runs.
    if (params.balanceRed != 0 || params.balanceGreen != 0 || params.balanceBlue != 0) {
        if (!CFilter::ColorBalance(s.bitmap, s.bitmap, s.dc, params.balanceRed, params.balanceGreen,
                                   params.balanceBlue))
            return 0;
    }
    // A failed balance returns 0 before brightness is tried.
    if (params.brightness != 0) {
        if (!CFilter::Brightness(s.bitmap, s.bitmap, s.dc, params.brightness)) return 0;
    }
    return 1;
}
