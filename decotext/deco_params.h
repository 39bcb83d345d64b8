// The parameters of a decorated text's style, read from its record and
// clamped before every layout (C3DText::GetStyleParams).
#pragma once
#include <cstdint>

struct DecoTextParams {
    int32_t emphasisBasis = 0;
    int32_t emphasisSize = 1;
    int32_t edgeSize = 1;
    int32_t brightness = 0;
    int32_t letterSpacing = 0;
    // The remaining fields follow in record order (see GetStyleParams).
};
