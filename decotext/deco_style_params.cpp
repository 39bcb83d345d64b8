// Reading a decorated text's style parameters from its record.
#include "decotext/deco3dtext.h"
#include "decotext/deco_params.h"

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// 2 x clamp(0..10) + 1: the odd window sizes of the rank and blur filters.
int OddSize(int stored) { return 2 * Clamp(stored, 0, 10) + 1; }

// Where each field lies among the cells and what range it takes. Sizes are
// formed from their stored value; the range then applies to the form.
struct ParamCell {
    int32_t DecoTextParams::*field;
    int cell;       // record int - 226; int 239 carries no parameter
    int lo, hi;
    bool oddSize;
};

const ParamCell kParamCells[] = {
    {&DecoTextParams::emphasisBasis, 0, 0, 2, false},
    {&DecoTextParams::emphasisSize, 1, 1, 21, true},
    {&DecoTextParams::edgeSize, 2, 1, 21, true},
    {&DecoTextParams::brightness, 3, -127, 127, false},
    {&DecoTextParams::letterSpacing, 4, -100, 100, false},
    {&DecoTextParams::strength, 5, 0, 20, false},
    {&DecoTextParams::direction, 6, 0, 2, false},
    {&DecoTextParams::reverse, 7, 0, 1, false},
    {&DecoTextParams::blendMode, 8, 0, 14, false},
    {&DecoTextParams::tonePoint1, 9, 0, 255, false},
    {&DecoTextParams::tonePoint2, 10, 0, 255, false},
    {&DecoTextParams::shakeWidth, 11, 0, 20, false},
    {&DecoTextParams::shakeDirection, 12, 0, 9, false},
    {&DecoTextParams::offsetX, 14, -50, 50, false},
    {&DecoTextParams::offsetY, 15, -50, 50, false},
    {&DecoTextParams::rangeSize, 16, 0, 50, false},
    {&DecoTextParams::reverseOrder, 17, 0, 1, false},
    {&DecoTextParams::drawFromEnd, 18, 0, 1, false},
    {&DecoTextParams::balanceRed, 19, -127, 127, false},
    {&DecoTextParams::balanceGreen, 20, -127, 127, false},
    {&DecoTextParams::balanceBlue, 21, -127, 127, false},
    {&DecoTextParams::characterAngle, 22, 0, 359, false},
    {&DecoTextParams::symmetricAngle, 23, 0, 359, false},
    {&DecoTextParams::tilt, 24, -200, 200, false},
    {&DecoTextParams::arc, 25, -200, 200, false},
    {&DecoTextParams::shadowBlurSize, 26, 1, 21, true},
};

}  // namespace

DecoTextParams DecoParamsFromCells(const int32_t cells[kDecoParamCells]) {
    DecoTextParams p;
    for (const ParamCell& c : kParamCells) {
        const int stored = cells[c.cell];
        p.*c.field = c.oddSize ? OddSize(stored) : Clamp(stored, c.lo, c.hi);
    }
    return p;
}

DecoTextParams ClampDecoTextParams(const DecoTextParams& params) {
    DecoTextParams p = params;
    for (const ParamCell& c : kParamCells) p.*c.field = Clamp(p.*c.field, c.lo, c.hi);
    return p;
}

DecoTextParams C3DText::GetStyleParams(const DocumentPools& doc, int objectIndex) {
    // A slot outside the pool reads as a record of zeros.
    if (doc.objects == nullptr || objectIndex < 0 || objectIndex >= kObjectPoolSlots) {
        const int32_t zeros[kDecoParamCells] = {};
        return DecoParamsFromCells(zeros);
    }
    // params[0] is the style (int 225); the parameters follow it.
    return DecoParamsFromCells(&doc.objects[objectIndex].params[1]);
}
