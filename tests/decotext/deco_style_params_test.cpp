// Reading the style parameters from a decorated text's record: ranges, the
// odd window sizes, and the widths the layouts take from them.
#include <gtest/gtest.h>

#include <climits>

#include "core/document_context.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_params.h"
#include "tests/render/render_support.h"

namespace {

// Record int 226 + i is params[1 + i].
void SetCell(ObjectRecord& r, int recordInt, int value) { r.params[recordInt - 225] = value; }

// One table row: the record cell written, the value stored there, the field read back through a
// member pointer, and the value GetStyleParams must give.
struct ClampCase {
    int recordInt;
    int stored;
    int32_t DecoTextParams::*field;
    int expected;
};

// The size rows read a stored s as 2s + 1 kept within 1..21: emphasis 3 gives 7, blur 4 gives 9,
// edge 10 gives 21, and 0 or below gives 1. The other rows clamp straight into ranges, such as
// brightness into -127..127 and the angle into 0..359.
const ClampCase kClampCases[] = {
    {226, 3, &DecoTextParams::emphasisBasis, 2},
    {226, -1, &DecoTextParams::emphasisBasis, 0},
    {227, 3, &DecoTextParams::emphasisSize, 7},
    {227, 0, &DecoTextParams::emphasisSize, 1},
    {227, INT_MAX, &DecoTextParams::emphasisSize, 21},
    {227, INT_MIN, &DecoTextParams::emphasisSize, 1},
    {228, 0, &DecoTextParams::edgeSize, 1},
    {228, 10, &DecoTextParams::edgeSize, 21},
    {228, 1000000, &DecoTextParams::edgeSize, 21},
    {228, -7, &DecoTextParams::edgeSize, 1},
    {229, 255, &DecoTextParams::brightness, 127},
    {229, INT_MIN, &DecoTextParams::brightness, -127},
    {230, -60, &DecoTextParams::letterSpacing, -60},
    {230, 500, &DecoTextParams::letterSpacing, 100},
    {231, 50, &DecoTextParams::strength, 20},
    {231, -3, &DecoTextParams::strength, 0},
    {232, 7, &DecoTextParams::direction, 2},
    {233, 9, &DecoTextParams::reverse, 1},
    {234, 99, &DecoTextParams::blendMode, 14},
    {235, 300, &DecoTextParams::tonePoint1, 255},
    {236, -300, &DecoTextParams::tonePoint2, 0},
    {237, 1000000000, &DecoTextParams::shakeWidth, 20},
    {237, -5, &DecoTextParams::shakeWidth, 0},
    {238, 10, &DecoTextParams::shakeDirection, 9},
    {240, -51, &DecoTextParams::offsetX, -50},
    {241, 51, &DecoTextParams::offsetY, 50},
    {242, 51, &DecoTextParams::rangeSize, 50},
    {243, 2, &DecoTextParams::reverseOrder, 1},
    {244, -2, &DecoTextParams::drawFromEnd, 0},
    {245, 128, &DecoTextParams::balanceRed, 127},
    {246, -128, &DecoTextParams::balanceGreen, -127},
    {247, 40, &DecoTextParams::balanceBlue, 40},
    {248, 360, &DecoTextParams::characterAngle, 359},
    {249, -1, &DecoTextParams::symmetricAngle, 0},
    {250, 201, &DecoTextParams::tilt, 200},
    {251, -201, &DecoTextParams::arc, -200},
    {252, 15, &DecoTextParams::shadowBlurSize, 21},
    {252, 10, &DecoTextParams::shadowBlurSize, 21},
    {252, 0, &DecoTextParams::shadowBlurSize, 1},
    {252, 4, &DecoTextParams::shadowBlurSize, 9},
};

TEST(DecoStyleParams, EachCellIsClampedIntoItsField) {
    for (const ClampCase& c : kClampCases) {
        // A fresh pool for each row keeps earlier writes out of the next case, and reading record
        // 2 checks that the index given is the one read.
        rtest::PoolScope pools(3);
        SetCell(pools.Record(2), c.recordInt, c.stored);
        const DecoTextParams p = C3DText::GetStyleParams(Doc(), 2);
        EXPECT_EQ(c.expected, p.*(c.field)) << "record int " << c.recordInt << " = " << c.stored;
    }
}

TEST(DecoStyleParams, NewObjectValuesGiveTheirForms) {
    rtest::PoolScope pools(1);
    // Cells 226 to 238 in order; 227 and 228 hold 3, giving sizes of 7, while blur is left at 0
    // and so reads as 1.
    const int stored[] = {0, 3, 3, 0, 0, 5, 0, 0, 0, 175, 181, 4, 0};
    for (int i = 0; i < 13; ++i) SetCell(pools.Record(0), 226 + i, stored[i]);
    const DecoTextParams p = C3DText::GetStyleParams(Doc(), 0);
    EXPECT_EQ(7, p.emphasisSize);
    EXPECT_EQ(7, p.edgeSize);
    EXPECT_EQ(5, p.strength);
    EXPECT_EQ(175, p.tonePoint1);
    EXPECT_EQ(181, p.tonePoint2);
    EXPECT_EQ(4, p.shakeWidth);
    EXPECT_EQ(1, p.shadowBlurSize);
}

TEST(DecoStyleParams, CellTwoThirtyNineIsNoParameterAndTheStyleCellIsNotRead) {
    rtest::PoolScope pools(1);
    ObjectRecord& r = pools.Record(0);
    // Cell 225 is params[0]; a 12 there leaves emphasisBasis at 0, and 239's 33 shows up in
    // neither neighbour, so 238 is read as shakeDirection and 240 as offsetX.
    SetCell(r, 225, 12);
    SetCell(r, 239, 33);
    SetCell(r, 238, 4);
    SetCell(r, 240, -9);
    const DecoTextParams p = C3DText::GetStyleParams(Doc(), 0);
    EXPECT_EQ(0, p.emphasisBasis);
    EXPECT_EQ(4, p.shakeDirection);
    EXPECT_EQ(-9, p.offsetX);
    EXPECT_EQ(0, p.offsetY);
}

TEST(DecoStyleParams, ExtremeRecordsStayInEveryRange) {
    for (int fill : {INT_MAX, INT_MIN, -1}) {
        rtest::PoolScope pools(1);
        // Every cell 226 to 252 holds the same extreme value, so each field meets its upper bound,
        // its lower bound, or -1.
        for (int i = 226; i <= 252; ++i) SetCell(pools.Record(0), i, fill);
        const DecoTextParams p = C3DText::GetStyleParams(Doc(), 0);
        // Every field is already in range: clamping again changes nothing.
        const DecoTextParams again = ClampDecoTextParams(p);
        // The stored result equals a second clamp of itself, so GetStyleParams leaves every field
        // already in range.
        EXPECT_EQ(0, memcmp(&p, &again, sizeof p)) << fill;
        EXPECT_GE(p.emphasisSize, 1);
        EXPECT_LE(p.emphasisSize, 21);
        EXPECT_EQ(1, p.emphasisSize % 2);
        EXPECT_EQ(1, p.edgeSize % 2);
        EXPECT_EQ(1, p.shadowBlurSize % 2);
    }
}

TEST(DecoStyleParams, AnIndexOutsideThePoolReadsAsZeros) {
    rtest::PoolScope pools(1);
    // Indices below the pool and one past its last slot give what an all-zero record gives: sizes
    // of 1 from a stored 0, and tone point 0.
    for (int index : {-1, INT_MIN, kObjectPoolSlots}) {
        const DecoTextParams p = C3DText::GetStyleParams(Doc(), index);
        EXPECT_EQ(1, p.emphasisSize);
        EXPECT_EQ(1, p.edgeSize);
        EXPECT_EQ(0, p.tonePoint2);
    }
}

TEST(DecoStyleParams, HandedInParametersAreBroughtIntoRange) {
    DecoTextParams hostile;
    hostile.emphasisSize = INT_MAX;
    hostile.edgeSize = -40;
    hostile.brightness = 255;
    hostile.shakeWidth = INT_MIN;
    hostile.shakeDirection = 77;
    hostile.tonePoint1 = 9999;
    // ClampDecoTextParams bounds the fields themselves with no 2s + 1 step: an emphasisSize of
    // INT_MAX becomes 21 and an edgeSize of -40 becomes 1.
    const DecoTextParams p = ClampDecoTextParams(hostile);
    EXPECT_EQ(21, p.emphasisSize);
    EXPECT_EQ(1, p.edgeSize);
    EXPECT_EQ(127, p.brightness);
    EXPECT_EQ(0, p.shakeWidth);
    EXPECT_EQ(9, p.shakeDirection);
    EXPECT_EQ(255, p.tonePoint1);
}

// The edge mask's pen and the angular style's pad come from clamped values:
// a stored width of any size gives a pen of at most 42 pixels and a pad of
// at most 25.
TEST(DecoStyleParams, EdgePenAndPadFollowTheClampedWidths) {
    // The pen is twice the edge size: a stored 3 gives size 7 and pen 14, 0 gives 2, and any large
    // value gives 21 and 42. In style 11 the pad is the shake width plus 5, so 4 gives 9 and the
    // cap of 20 gives 25; style 3 gives 5 even with a shake width of 16.
    struct Case {
        int edgeWidth, shakeWidth, style, pen, pad;
    } cases[] = {
        {3, 4, 11, 14, 9},         {0, 0, 11, 2, 5},        {INT_MAX, INT_MAX, 11, 42, 25},
        {-5, -100, 11, 2, 5},      {1000, 16, 3, 42, 5},    {10, 20, 11, 42, 25},
    };
    for (const Case& c : cases) {
        rtest::PoolScope pools(1);
        SetCell(pools.Record(0), 228, c.edgeWidth);
        SetCell(pools.Record(0), 237, c.shakeWidth);
        const DecoTextParams p = C3DText::GetStyleParams(Doc(), 0);
        EXPECT_EQ(c.pen, DecoEdgeMaskPenWidth(p)) << c.edgeWidth;
        EXPECT_EQ(c.pad, DecoCellPad(c.style, p)) << c.shakeWidth;
    }
}

}  // namespace
