/*
 * Keeps, for each gradation pattern 0..16, the set of colour cells it uses, and builds the colour
 * edits on that table. GradeColourUsed is the shared lookup. ReverseGradeColours relies on it to
 * swap only pairs of cells the pattern really uses.
 */
#include "props/grade_colours.h"
#include <utility>

namespace {

// The cells each pattern 0..16 uses, bit i for colour i.
constexpr unsigned Bits(std::initializer_list<int> cells)
{
    // Each listed cell sets its own bit, so Bits({0, 2}) gives binary 101, which is 5.
    unsigned mask = 0;
    for (int c : cells)
        mask |= 1u << c;
    return mask;
}
// Patterns 7..9 have a mask of 0, so no cell counts as used for them.
const unsigned kCellsOfPattern[17] = {
    Bits({0, 2}),                                  // 0 水平方向
    Bits({0, 2}),                                  // 1 垂直方向
    Bits({0, 2, 4, 6}),                            // 2 水平方向（２分割）
    Bits({0, 2, 5, 7}),                            // 3 垂直方向（２分割）
    Bits({0, 2, 4, 5, 6, 7, 8}),                   // 4 上下２段水平方向
    Bits({0, 2, 4, 6, 9, 10, 13, 14}),             // 5 水平方向（４分割）
    Bits({0, 2, 5, 7, 11, 12, 15, 16}),            // 6 垂直方向（４分割）
    0, 0, 0,                                       // 7..9 have no button
    Bits({0, 1, 2, 3}),                            // 10 左上から右下方向
    Bits({0, 1, 2, 3}),                            // 11 左下から右上方向
    Bits({0, 1, 2, 3, 8}),                         // 12 対角線方向（４分割）
    Bits({0, 1, 2, 3, 4, 5, 6, 7, 8}),             // 13 対角線方向（８分割）
    Bits({0, 1, 2, 3, 4, 6, 9, 10, 13, 14}),       // 14 水平方向（８分割）
    Bits({0, 1, 2, 3, 5, 7, 11, 12, 15, 16}),      // 15 垂直方向（８分割）
    (1u << kGradeColourCount) - 1,                 // 16 対角線方向（１６分割）
};

struct SwapPair {
    int a, b;
};
// Pairs of cells that trade colours when a pattern is reversed.
const SwapPair kOpposite[] = {{0, 2}, {1, 3}, {4, 6}, {5, 7}, {9, 13}, {10, 14}, {11, 15}, {12, 16}};

} // namespace

bool IsGradePatternWithButton(int pattern)
{
    return (pattern >= 0 && pattern <= 6) || (pattern >= 10 && pattern <= 16);
}

int GradePatternForOpening(int stored)
{
    // Values outside -1..16 open as -1, while -1 itself and 7..9 pass through unchanged.
    return stored >= -1 && stored <= 16 ? stored : -1;
}

bool GradeColourUsed(int pattern, int colour)
{
    // Bounds are checked first so an out-of-range pattern or colour reads false instead of
    // indexing past the table.
    if (pattern < 0 || pattern > 16 || colour < 0 || colour >= kGradeColourCount)
        return false;
    return (kCellsOfPattern[pattern] >> colour) & 1u;
}

void SetRainbowColours(int colours[kGradeColourCount])
{
    // Cells 0..16 are each set once, whichever pattern is active.
    const int red = RGB(255, 0, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
    const int orange = RGB(255, 130, 0), green = RGB(0, 255, 0);
    colours[0] = red;
    for (int i : {1, 2, 3})
        colours[i] = blue;
    for (int i = 4; i <= 8; ++i)
        colours[i] = yellow;
    for (int i : {9, 11, 14, 16})
        colours[i] = orange;
    for (int i : {10, 12, 13, 15})
        colours[i] = green;
}

void AdjustGradeBrightness(int colours[kGradeColourCount], int delta)
{
    // Each channel is clamped after the shift: 200 + 80 gives 255, and 30 - 50 gives 0.
    auto channel = [delta](int value) {
        value += delta;
        return value < 0 ? 0 : value > 255 ? 255 : value;
    };
    for (int i = 0; i < kGradeColourCount; ++i) {
        const COLORREF c = (COLORREF)colours[i];
        colours[i] = (int)RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
    }
}

void ReverseGradeColours(int pattern, int colours[kGradeColourCount])
{
    // Pattern 4 does not use the opposite-pair table and gets its own swaps.
    if (pattern == 4) {
        // The middles of neighbouring edges change places: top with right,
        // bottom with left.
        for (SwapPair p : {SwapPair{0, 2}, SwapPair{4, 5}, SwapPair{6, 7}})
            std::swap(colours[p.a], colours[p.b]);
        return;
    }
    // Pattern 2 uses cells 0, 2, 4 and 6, so only 0↔2 and 4↔6 swap.
    for (SwapPair p : kOpposite)
        if (GradeColourUsed(pattern, p.a) && GradeColourUsed(pattern, p.b))
            std::swap(colours[p.a], colours[p.b]);
}
