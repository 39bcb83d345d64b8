/*
 * Holds the decorative frame presets and applies one to a new node. Each preset is a row of the
 * static table in Presets, written with K wherever the node's existing value should stay. Dress
 * copies a row onto an ObjectRecord through Set, ApplySide and ApplyCorner, which skip every K.
 * Side and corner patterns name clip art by code and are resolved through FindClipArt only when
 * applied. Callers map an insert mode with PresetOf and take the node type from PresetNodeType and
 * the box from FrameBox. Dress reads the node's half sizes for its cut-out margins, so those must
 * be on the record before it is called.
 */
#include "plus/deco_frame.h"
#include "plus/clip_art.h"
#include <climits>
#include <cstdlib>
#include <cstring>

const char kDecoFrameText[] = "装飾枠";

namespace {

// INT_MIN marks "leave unchanged"; no value in the table uses it for anything else.
const int K = INT_MIN;   // a value the preset leaves alone

// Packs a colour in COLORREF byte order, red lowest, so Rgb(255, 130, 0) is 0x0082FF.
constexpr int Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// Values for the sides named in `sides` ("02": sides 0 and 2).
struct SideSet {
    // Each character is a side digit from '0' to '3', which Dress turns into an index into
    // r.sides.
    const char* sides;
    int drawSide, dent, oppositeLink, patternOn, symmetry, flip;
    const char* code;   // the clip art of the side pattern, null: unchanged
    int width, height, offsetX, offsetY, fillKind, fillColour;
};

// The corner pattern; code null with on set: the built-in hook pattern.
struct CornerSet {
    // K here means the preset leaves the whole corner pattern alone, as kNoCorner does.
    int on;
    const char* code;
    int applyTo, width, position, baseLine, direction, height, distance;
    int fillKind, gradientPattern;
    const int* colours;   // 17, or null
};

struct Param {
    int index, value;
};

struct Preset {
    int nodeType;
    int fillKind, fillColour;
    // Room for five shape parameters; only the first paramCount are written.
    Param params[5];
    int paramCount;
    int lineColour, lineWidth, lineStyle, lineCap;
    // Side sets are applied in order, so a later set overrides an earlier one on the sides they
    // share.
    SideSet sides[4];
    int sideSetCount;
    CornerSet corner;
};

const int kYellow = Rgb(255, 255, 0);
const int kOrange = Rgb(255, 130, 0);
const int kGreen = Rgb(0, 255, 0);
// Seventeen gradient colours for the hook corner of preset 21, copied as they stand.
const int kHookColours[17] = {0xFFFFFF, 0, 0xFFFFFF, 0,       kYellow, kYellow, kYellow, kYellow, kYellow,
                              kOrange,  kGreen, kOrange, kGreen, kGreen, kOrange, kGreen, kOrange};

// Because on is K, ApplyCorner returns at once and every corner field keeps its value.
const CornerSet kNoCorner = {K, nullptr, K, K, K, K, K, K, K, K, K, nullptr};

SideSet Sides(const char* s, int draw, int dent, int opp)
{
    // A side set that changes only drawSide, dent and oppositeLink; every pattern field stays K.
    return SideSet{s, draw, dent, opp, K, K, K, nullptr, K, K, K, K, K, K};
}

SideSet Pattern(const char* s, int draw, int dent, int opp, int symmetry, int flip, const char* code,
                int width, int height, int offX, int offY, int fillKind, int fillColour = K)
{
    // patternOn is forced to 1, and fillColour defaults to K, so most patterns keep the side's
    // fill colour.
    return SideSet{s, draw, dent, opp, 1, symmetry, flip, code, width, height, offX, offY, fillKind, fillColour};
}

CornerSet Corner(const char* code, int applyTo, int width, int height, int position, int baseLine,
                 int fillKind)
{
    // The arguments come in a different order from the fields, and direction, distance, gradient
    // and colours stay K. For example, Corner("F11", 1, 2, 2, 0, K, 3) sets applyTo 1, width 2,
    // height 2, position 0 and fillKind 3.
    return CornerSet{1, code, applyTo, width, position, baseLine, K, height, K, fillKind, K, nullptr};
}

const Preset* Presets()
{
    // The table is built once, on the first call. In preset 0, sides 0 to 3 first get drawSide 0;
    // then sides 0 and 2 get pattern P09, and they keep drawSide 0 because that set leaves it as
    // K.
    static const Preset table[kDecoFramePresets] = {
        // 0
        {2, K, K, {}, 0, K, K, K, K,
         {Sides("0123", 0, K, K), Pattern("02", K, K, K, 9, K, "P09", 99, 29, K, K, 5)}, 2, kNoCorner},
        // 1
        {2, 1, Rgb(239, 245, 252), {{0, 45}}, 1, Rgb(223, 236, 249), 6, 19, K,
         {Pattern("0", 0, K, 0, 22, K, "S01", 99, 40, K, K, 5),
          Pattern("13", K, K, K, 17, K, "F10", 99, 20, K, K, 5),
          Pattern("2", K, K, 0, 17, K, "F10", 99, 33, K, K, 5)},
         3, kNoCorner},
        // 2
        {2, 3, K, {{0, 27}}, 1, Rgb(249, 236, 223), 1, 21, K,
         {Sides("0123", K, K, 1), Sides("02", K, -27, K), Sides("13", K, -36, K)}, 3,
         Corner("A01", K, 5, 5, 0, K, 5)},
        // 3
        {2, 1, Rgb(255, 233, 255), {{0, 45}}, 1, Rgb(255, 160, 255), 1, 26, K,
         {Sides("0123", K, K, 0), Sides("3", K, -77, K), Pattern("0", K, K, K, 9, K, "S03", 99, 77, K, K, 5)},
         3, kNoCorner},
        // 4
        {2, 1, Rgb(255, 233, 255), {{0, 31}}, 1, Rgb(255, 160, 255), 3, 4, K,
         {Sides("13", K, K, 0), Pattern("1", K, K, K, -1, K, "F07", 34, 20, K, K, 5)}, 2, kNoCorner},
        // 5
        {35, 3, Rgb(166, 202, 240), {{0, 59}, {3, 75}, {6, 25}, {8, 36}, {13, 18}}, 5, Rgb(87, 128, 255), 1, 18, K,
         {Sides("0", K, -50, 0), Sides("13", K, -55, K), Pattern("2", K, K, 0, 25, K, "P10", 99, 60, K, K, 5)},
         3, kNoCorner},
        // 6
        {2, K, K, {}, 0, Rgb(0, 128, 0), K, 28, 2, {Sides("13", 0, K, K)}, 1, kNoCorner},
        // 7
        {2, 3, Rgb(239, 245, 252), {{0, 69}}, 1, Rgb(128, 128, 0), 1, 20, K,
         {Pattern("02", K, K, K, 8, K, "F10", 92, 37, K, 4, 5),
          Pattern("13", K, -24, K, -1, K, "F01", 20, 18, K, K, 1, Rgb(255, 120, 120))},
         2, kNoCorner},
        // 8
        {5, 3, K, {{7, 9}, {8, 87}}, 2, Rgb(249, 236, 223), 1, 22, K, {}, 0, Corner("F11", 1, 2, 2, 0, K, 3)},
        // 9
        {2, 1, Rgb(243, 247, 252), {{0, -19}}, 1, Rgb(128, 0, 128), 1, 16, K, {}, 0,
         Corner("F08", K, 1, 1, 5, K, 5)},
        // 10
        {2, 1, Rgb(255, 255, 213), {{0, 80}}, 1, Rgb(128, 128, 0), 1, 14, K,
         {Sides("13", K, K, 0), Pattern("1", K, K, K, -1, K, "F12", 20, 20, 50, K, 5)}, 2, kNoCorner},
        // 11
        {2, 1, Rgb(255, 255, 213), {{0, 52}}, 1, Rgb(128, 0, 128), 1, 5, K,
         {Pattern("0123", 0, K, K, 11, K, "P10", 99, 37, K, K, 3)}, 1, kNoCorner},
        // 12
        {2, K, K, {}, 0, K, K, K, K,
         {Sides("0123", 0, K, K), Pattern("02", K, K, K, 9, K, "P03", 99, 20, K, K, 5)}, 2, kNoCorner},
        // 13
        {2, K, K, {}, 0, K, K, K, K,
         {Sides("0123", 0, K, K), Pattern("02", K, K, K, 9, K, "S02", 99, 86, K, K, 5)}, 2, kNoCorner},
        // 14
        {3, 3, Rgb(255, 255, 213), {{0, 7}}, 1, Rgb(128, 128, 128), 1, 20, K, {}, 0,
         Corner("F03", K, 1, 1, -12, K, 3)},
        // 15
        {2, 3, K, {}, 0, K, K, K, K, {Pattern("0123", 0, K, K, 0, K, "F09", 99, 20, K, K, 5)}, 1, kNoCorner},
        // 16
        {2, 1, Rgb(255, 233, 255), {{0, 45}}, 1, Rgb(223, 236, 249), 6, 14, 2,
         {Pattern("0", 0, 83, 0, -1, K, "C03", 30, 30, K, -1, 5), Sides("13", 0, -46, K), Sides("2", K, K, 0)}, 3,
         Corner("C04", K, 2, 2, K, 1, 3)},
        // 17
        {2, K, K, {}, 0, Rgb(0, 128, 0), K, 34, 2,
         {Sides("13", 0, K, K), Pattern("0", K, K, 0, 0, K, "F09", 50, 37, K, 1, 5),
          Pattern("2", K, K, 0, 0, 1, "F10", 60, 26, K, K, 5)},
         3, kNoCorner},
        // 18
        {2, K, K, {}, 0, Rgb(0, 128, 0), 4, 12, K, {Sides("02", K, K, 0), Sides("2", K, -50, K)}, 2, kNoCorner},
        // 19
        {5, 3, K, {{7, 9}, {8, 87}}, 2, Rgb(0, 128, 0), 1, 35, K, {}, 0, Corner("F12", 1, 7, 7, 0, K, 5)},
        // 20
        {2, 3, K, {{0, 41}}, 1, Rgb(192, 192, 192), 1, 26, K,
         {Sides("2", K, K, 0), Pattern("0", K, -65, 0, -1, K, "A02", 30, 30, 50, 14, 5)}, 2, kNoCorner},
        // 21
        {2, 3, K, {}, 0, Rgb(128, 128, 128), 1, 23, K, {}, 0,
         CornerSet{1, nullptr, K, 17, 23, K, 17, 20, 29, 2, 11, kHookColours}},
    };
    return table;
}

void Set(int32_t& field, int value)
{
    if (value != K)
        field = value;
}

void ApplySide(SideStyle& s, const SideSet& v)
{
    Set(s.drawSide, v.drawSide);
    Set(s.dent, v.dent);
    Set(s.oppositeLink, v.oppositeLink);
    Set(s.sidePatternOn, v.patternOn);
    Set(s.mirrorOverlap, v.symmetry);
    Set(s.patternFlipV, v.flip);
    if (v.code)
        s.sidePatternKind = CDecoFrame::FindClipArt(v.code);
    Set(s.sidePatternWidth, v.width);
    Set(s.sidePatternHeight, v.height);
    Set(s.sidePatternX, v.offsetX);
    Set(s.sidePatternY, v.offsetY);
    Set(s.sideFill.fillKind, v.fillKind);
    Set(s.sideFill.fillColour, v.fillColour);
}

void ApplyCorner(ObjectRecord& r, const CornerSet& c)
{
    if (c.on == K)
        return;
    // on cannot be K past the check, so it is copied without Set.
    r.patternOn = c.on;
    // A plus object's corner pattern counts its kinds from 1; 0 is the hook.
    r.patternKind = c.code ? CDecoFrame::FindClipArt(c.code) + 1 : 0;
    Set(r.patternPlace, c.applyTo);
    // The patternSizes slots are 0 width, 1 position, 2 baseLine, 3 direction, 4 height and 5
    // distance.
    Set(r.patternSizes[0], c.width);
    Set(r.patternSizes[1], c.position);
    Set(r.patternSizes[2], c.baseLine);
    Set(r.patternSizes[3], c.direction);
    Set(r.patternSizes[4], c.height);
    Set(r.patternSizes[5], c.distance);
    Set(r.patternFill.fillKind, c.fillKind);
    Set(r.patternFill.gradientPattern, c.gradientPattern);
    // Without colours, the gradient colours stay as they are. With them, kGradientColours entries
    // are read, so the array must hold that many.
    if (c.colours)
        for (int k = 0; k < kGradientColours; ++k)
            r.patternFill.colours[k] = c.colours[k];
}

}  // namespace

int CDecoFrame::PresetOf(int insertMode)
{
    // InsertMode 3005 gives preset 5, while 2999 and 3022 give -1.
    const int n = insertMode - kDecoFrameFirstMode;
    return n >= 0 && n < kDecoFramePresets ? n : -1;
}

int CDecoFrame::PresetNodeType(int preset)
{
    if (preset < 0 || preset >= kDecoFramePresets)
        return 2;
    return Presets()[preset].nodeType;
}

void CDecoFrame::FrameBox(int x1, int y1, int x2, int y2, int* centreX, int* centreY, int* halfWidth,
                          int* halfHeight)
{
    if (x2 == -1 && y2 == -1) {
        *centreX = x1;
        *centreY = y1;
        *halfWidth = 50;
        *halfHeight = 40;
        return;
    }
    *centreX = (x1 + x2) / 2;
    *centreY = (y1 + y2) / 2;
    *halfWidth = std::abs(x2 - x1) / 2;
    *halfHeight = std::abs(y2 - y1) / 2;
}

bool CDecoFrame::Dress(ObjectRecord& r, int preset, bool outMode, bool outDraw, int refLine)
{
    if (preset < 0 || preset >= kDecoFramePresets)
        return false;
    if (outMode) {
        // The cut-out is set before the preset, from the halves already on r: halves 50 x 40 give
        // margins 25 and 20.
        r.cutOut = 1;
        r.cutOutOutline = outDraw ? 1 : 0;
        r.cutOutMarginH = r.halfWidth / 2;
        r.cutOutMarginV = r.halfHeight / 2;
    }
    const Preset& p = Presets()[preset];
    Set(r.fill.fillKind, p.fillKind);
    Set(r.fill.fillColour, p.fillColour);
    // Parameters are written by index with no K check, so every listed value applies.
    for (int k = 0; k < p.paramCount; ++k)
        r.params[p.params[k].index] = p.params[k].value;
    Set(r.lineColour, p.lineColour);
    Set(r.lineWidth, p.lineWidth);
    Set(r.lineStyle, p.lineStyle);
    Set(r.lineCap, p.lineCap);
    for (int k = 0; k < p.sideSetCount; ++k)
        for (const char* s = p.sides[k].sides; *s; ++s)
            ApplySide(r.sides[*s - '0'], p.sides[k]);
    ApplyCorner(r, p.corner);
    // This runs after the preset, so only a line colour still -1 is filled in, and a refLine of -1
    // gives 0.
    if (outMode && outDraw && r.lineColour == -1)
        r.lineColour = refLine == -1 ? 0 : refLine;
    return true;
}
