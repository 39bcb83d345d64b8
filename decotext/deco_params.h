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
