// The parameters of a decorated text's style, read from its record (ints
// 226..252, int 239 excepted) and clamped before every layout
// (C3DText::GetStyleParams). Every field is a 32-bit signed integer, in record
// order.
#pragma once
#include <cstdint>

struct DecoTextParams {
    int32_t emphasisBasis = 0;     // 0 minimum, 1 mean, 2 maximum
    int32_t emphasisSize = 1;      // odd, 1..21 (from emphasisRange)
    int32_t edgeSize = 1;          // odd, 1..21 (from edgeWidth)
    int32_t brightness = 0;        // -127..127
    int32_t letterSpacing = 0;     // -100..100
    int32_t strength = 0;          // 0..20
    int32_t direction = 0;         // 0 diagonal, 1 horizontal, 2 vertical
    int32_t reverse = 0;           // 0..1
    int32_t blendMode = 0;         // 0..14
    int32_t tonePoint1 = 0;        // 0..255
    int32_t tonePoint2 = 0;        // 0..255
    int32_t shakeWidth = 0;        // 0..20
    int32_t shakeDirection = 0;    // 0..9
    int32_t offsetX = 0;           // -50..50
    int32_t offsetY = 0;           // -50..50
    int32_t rangeSize = 0;         // 0..50
    int32_t reverseOrder = 0;      // 0..1
    int32_t drawFromEnd = 0;       // 0..1
    int32_t balanceRed = 0;        // -127..127
    int32_t balanceGreen = 0;      // -127..127
    int32_t balanceBlue = 0;       // -127..127
    int32_t characterAngle = 0;    // 0..359
    int32_t symmetricAngle = 0;    // 0..359
    int32_t tilt = 0;              // -200..200
    int32_t arc = 0;               // -200..200
    int32_t shadowBlurSize = 1;    // odd, 1..21 (from shadowBlur)
};

// Number of record cells behind the parameters (ints 226..252).
const int kDecoParamCells = 27;

// The parameters of record ints 226..252 (cells[0] = int 226), each clamped
// into its range and odd sizes formed as 2 x value + 1.
DecoTextParams DecoParamsFromCells(const int32_t cells[kDecoParamCells]);

// A parameter set from elsewhere brought back into the ranges the filters
// take: sizes 1..21, every other field its range. Clamped parameters come
// back unchanged.
DecoTextParams ClampDecoTextParams(const DecoTextParams& params);

// The edge width behind edgeSize (0..10) and the pen width of the edge mask,
// 4 x edge width + 2, for clamped parameters; the stored cell may hold any
// value.
inline int DecoEdgeWidth(const DecoTextParams& p) {
    int e = (p.edgeSize - 1) / 2;
    return e < 0 ? 0 : (e > 10 ? 10 : e);
}
inline int DecoEdgeMaskPenWidth(const DecoTextParams& p) { return 4 * DecoEdgeWidth(p) + 2; }

// The pad around a glyph in its cell in the straight layout: 5 pixels, and
// for the angular style (11) 5 + shakeWidth, shakeWidth taken clamped.
const int kDecoCellPad = 5;
const int kDecoStyleAngular = 11;
inline int DecoCellPad(int style, const DecoTextParams& p) {
    int shake = p.shakeWidth < 0 ? 0 : (p.shakeWidth > 20 ? 20 : p.shakeWidth);
    return style == kDecoStyleAngular ? kDecoCellPad + shake : kDecoCellPad;
}
