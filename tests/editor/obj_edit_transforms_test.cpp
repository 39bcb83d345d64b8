// The object editor's transforms on small point lists: block and shape turns
// and flips, fitting and scaling (no division by an empty extent), alignment,
// the moves that end the canvas drags, nudges, arranging on a circle, the
// point stepping of Tab and a character's outline taken as the shape.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "decotext/glyph_segments.h"
#include "plus/glyph_outline.h"
#include "plus/obj_edit_model.h"
#include "tests/core/app_test_support.h"

namespace {

using Points = std::vector<POINT>;

const Points kDefault = {{500, 500}, {600, 600}, {400, 600}, {500, 500}, {500, 500}, {500, 500}};

Points List(const CObjEditModel& m)
{
    return Points(m.shape.points, m.shape.points + m.shape.pointCount);
}

std::string Text(const Points& p)
{
    std::string s;
    for (const POINT& q : p)
        s += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
    return s;
}

// A block of k anchors placed on the given points, each control point on
// its anchor's segment, closed by its end mark.
Points Block(const Points& anchors)
{
    Points out;
    for (size_t j = 0; j < anchors.size(); ++j) {
        const POINT a = anchors[j], b = anchors[(j + 1) % anchors.size()];
        out.push_back(a);
        out.push_back(POINT{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
        out.push_back(POINT{a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3});
    }
    for (int k = 0; k < 3; ++k)
        out.push_back(anchors[0]);
    return out;
}

class TransformTest : public ::testing::Test {
protected:
    void Load(const Points& points)
    {
        PlusObjectRecord r = {};
        r.pointCount = static_cast<int>(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            r.points[i] = points[i];
        m.Open(r);
    }
    void SelectBlock(int n)
    {
        m.ClearPointSelection();
        m.selectedBlock = n;
    }
    apptest::MessageRecorder messages{IDOK};
    CObjEditModel m;
};

TEST_F(TransformTest, ShapeTurnsAndFlipsUseTheWholeGrid)
{
    struct Case {
        const char* name;
        bool (*run)(CObjEditModel&);
        POINT from, to;
    } cases[] = {
        {"90", [](CObjEditModel& m) { return m.RotateShape(90); }, {100, 200}, {799, 100}},
        {"180", [](CObjEditModel& m) { return m.RotateShape(180); }, {100, 200}, {899, 799}},
        {"270", [](CObjEditModel& m) { return m.RotateShape(270); }, {100, 200}, {200, 899}},
        {"flip h", [](CObjEditModel& m) { return m.FlipShape(true); }, {100, 200}, {899, 200}},
        {"flip v", [](CObjEditModel& m) { return m.FlipShape(false); }, {100, 200}, {100, 799}},
    };
    for (const Case& c : cases) {
        Load(Block({{100, 200}, {300, 200}, {300, 400}}));
        ASSERT_TRUE(c.run(m)) << c.name;
        EXPECT_EQ(c.to.x, m.shape.points[0].x) << c.name;
        EXPECT_EQ(c.to.y, m.shape.points[0].y) << c.name;
        EXPECT_EQ(1, m.UndoCount()) << c.name;
        EXPECT_EQ(1, m.CountBlocks()) << c.name;
    }
}

TEST_F(TransformTest, BlockTurnedBy90And270ComesBack)
{
    Load(kDefault);
    SelectBlock(0);
    ASSERT_TRUE(m.RotateShape(90));
    // About (500, 550): (600, 600) goes to (450, 650).
    EXPECT_EQ(450, m.shape.points[1].x);
    EXPECT_EQ(650, m.shape.points[1].y);
    ASSERT_TRUE(m.RotateShape(270));
    EXPECT_EQ(Text(kDefault), Text(List(m)));
}

TEST_F(TransformTest, BlockFlipTakesTheCentreBeforeDoubling)
{
    Load(Block({{100, 100}, {201, 100}, {201, 300}}));
    SelectBlock(0);
    ASSERT_TRUE(m.FlipShape(true));
    // (100 + 201) / 2 * 2 = 300: the box becomes 99..200.
    EXPECT_EQ(200, m.shape.points[0].x);
    EXPECT_EQ(99, m.shape.points[3].x);
    EXPECT_EQ(1, m.CountBlocks());
}

TEST_F(TransformTest, FitRecordsNothingWhenThereIsNothingToStretch)
{
    // Already spanning the grid.
    Load(Block({{0, 0}, {999, 0}, {999, 999}, {0, 999}}));
    EXPECT_FALSE(m.FitToBox(CObjEditModel::kBoth));
    EXPECT_EQ(0, m.UndoCount());
    // Every point on one vertical line: the width cannot be stretched and
    // nothing is divided by zero; the height still can.
    Load(Block({{300, 400}, {300, 500}, {300, 600}}));
    EXPECT_FALSE(m.FitToBox(CObjEditModel::kWidth));
    EXPECT_EQ(0, m.UndoCount());
    ASSERT_TRUE(m.FitToBox(CObjEditModel::kBoth));
    EXPECT_EQ(300, m.shape.points[0].x);
    EXPECT_EQ(0, m.shape.points[0].y);
    EXPECT_EQ(999, m.shape.points[6].y);
    EXPECT_EQ(1, m.CountBlocks());
}

TEST_F(TransformTest, FitStretchesOnlyTheChosenAxis)
{
    Load(Block({{100, 200}, {600, 200}, {600, 700}}));
    ASSERT_TRUE(m.FitToBox(CObjEditModel::kWidth));
    EXPECT_EQ(0, m.shape.points[0].x);
    EXPECT_EQ(999, m.shape.points[3].x);
    EXPECT_EQ(200, m.shape.points[0].y);
    EXPECT_EQ(700, m.shape.points[6].y);
}

TEST_F(TransformTest, StepScalingHoldsTheGridAndRatioScalingDoesNot)
{
    Load(Block({{500, 100}, {999, 500}, {500, 900}}));
    ASSERT_TRUE(m.ScaleStep(CObjEditModel::kBoth, 1.1f));
    EXPECT_EQ(999, m.shape.points[3].x);   // touching 999 stays there
    EXPECT_EQ(1, m.CountBlocks());

    Load(Block({{300, 300}, {700, 300}, {700, 700}}));
    ASSERT_TRUE(m.ScaleByRatio(2.0f, 2.0f));
    EXPECT_EQ(100, m.shape.points[0].x);
    EXPECT_EQ(900, m.shape.points[3].x);
    EXPECT_EQ(900, m.shape.points[6].y);
    Load(Block({{300, 300}, {700, 300}, {700, 700}}));
    ASSERT_TRUE(m.ScaleByRatio(3.0f, 1.0f));
    EXPECT_EQ(-100, m.shape.points[0].x);
    EXPECT_EQ(1100, m.shape.points[3].x);
    EXPECT_EQ(300, m.shape.points[0].y);
    // Ratio 1 keeps every point.
    Load(kDefault);
    ASSERT_TRUE(m.ScaleByRatio(1.0f, 1.0f));
    EXPECT_EQ(Text(kDefault), Text(List(m)));
}

TEST_F(TransformTest, NudgesStopAtTheGridEdgeAndCarryTheEndMark)
{
    Load(Block({{995, 500}, {900, 600}, {800, 500}}));
    // Anchor 0 is selected and main.
    ASSERT_TRUE(m.NudgePoints(10, 0));
    EXPECT_EQ(999, m.shape.points[0].x);
    for (int k = 9; k < 12; ++k)
        EXPECT_EQ(999, m.shape.points[k].x) << k;
    ASSERT_TRUE(m.NudgePoints(0, -1));
    EXPECT_EQ(499, m.shape.points[0].y);
    EXPECT_EQ(499, m.shape.points[11].y);
    EXPECT_EQ(0, m.UndoCount());   // not recorded
    m.ClearPointSelection();
    EXPECT_FALSE(m.NudgePoints(10, 0));
}

TEST_F(TransformTest, AlignOnLineAndToTheMainPoint)
{
    Load(Block({{100, 100}, {400, 300}, {900, 500}}));
    m.ClearPointSelection();
    for (int i : {0, 3, 6})
        m.pointSelected[i] = 1;
    m.mainPoint = 3;
    ASSERT_TRUE(m.AlignOnLine());
    // Along x from (100, 100) to (900, 500): the middle anchor lands on the line.
    const POINT p = m.shape.points[3];
    EXPECT_NEAR(100 + (p.x - 100) / 2, p.y, 2) << p.x << "," << p.y;
    EXPECT_EQ(100, m.shape.points[9].x);   // end mark untouched with anchor 0

    // A point on both ends of a line of no length: no division by zero.
    Load(Block({{500, 500}, {500, 500}, {500, 500}}));
    for (int i : {0, 3, 6})
        m.pointSelected[i] = 1;
    ASSERT_TRUE(m.AlignOnLine());
    EXPECT_EQ(500, m.shape.points[3].x);

    Load(Block({{100, 100}, {400, 300}, {900, 500}}));
    m.ClearPointSelection();
    m.pointSelected[0] = m.pointSelected[3] = 1;
    m.mainPoint = 3;
    ASSERT_TRUE(m.AlignToMainPoint(true));
    EXPECT_EQ(300, m.shape.points[0].y);
    for (int k = 9; k < 12; ++k)
        EXPECT_EQ(300, m.shape.points[k].y) << k;   // the end mark follows anchor 0
    EXPECT_EQ(1, m.CountBlocks());
    m.pointSelected[0] = 0;
    EXPECT_FALSE(m.AlignToMainPoint(false));   // one selected point is not enough
}

TEST_F(TransformTest, DragMovesRecordOnlyRealOffsetsAndSnapOntoPoints)
{
    Load(kDefault);
    // 999 x 999 canvas: pixels are thousandths.
    EXPECT_FALSE(m.MoveSelectedPoints(0, 0, 999, 999, -1));
    EXPECT_EQ(0, m.UndoCount());
    ASSERT_TRUE(m.MoveSelectedPoints(50, -20, 999, 999, -1));
    EXPECT_EQ(550, m.shape.points[0].x);
    EXPECT_EQ(480, m.shape.points[0].y);
    EXPECT_EQ(550, m.shape.points[5].x);
    EXPECT_EQ(1, m.UndoCount());
    // Released over entry 1: the main point takes its place exactly, the
    // other selected point moves by the offset.
    m.pointSelected[2] = 1;
    ASSERT_TRUE(m.MoveSelectedPoints(7, 7, 999, 999, 1));
    EXPECT_EQ(600, m.shape.points[0].x);
    EXPECT_EQ(600, m.shape.points[0].y);
    EXPECT_EQ(407, m.shape.points[2].x);
    EXPECT_EQ(600, m.shape.points[3].x);   // end mark
}

TEST_F(TransformTest, ResizeByHandleAndAFlatBlock)
{
    Load(Block({{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    SelectBlock(0);
    RECT box;
    ASSERT_TRUE(m.BlockBoxPixels(999, 999, &box));
    EXPECT_EQ(100, box.left);
    EXPECT_EQ(300, box.right);
    // Bottom-right handle: twice as wide and high, the top-left stays.
    ASSERT_TRUE(m.ResizeBlock(2, RECT{100, 100, 500, 500}, 999, 999));
    EXPECT_EQ(100, m.shape.points[0].x);
    EXPECT_EQ(500, m.shape.points[3].x);
    EXPECT_EQ(500, m.shape.points[6].y);
    // Left handle: only x changes, the right side stays.
    ASSERT_TRUE(m.ResizeBlock(7, RECT{300, 100, 500, 500}, 999, 999));
    EXPECT_EQ(300, m.shape.points[0].x);
    EXPECT_EQ(500, m.shape.points[3].x);
    EXPECT_EQ(100, m.shape.points[0].y);
    // The same box changes nothing.
    EXPECT_FALSE(m.ResizeBlock(2, RECT{300, 100, 500, 500}, 999, 999));

    // A block without width: no division by zero, x kept.
    Load(Block({{400, 100}, {400, 300}, {400, 500}}));
    SelectBlock(0);
    ASSERT_TRUE(m.ResizeBlock(5, RECT{400, 100, 600, 500}, 999, 999));
    EXPECT_EQ(400, m.shape.points[3].x);
    EXPECT_FALSE(m.ResizeBlock(2, RECT{400, 100, 400, 500}, 999, 999));   // empty box
}

TEST_F(TransformTest, RingTurnAndCircle)
{
    Load(Block({{400, 400}, {600, 400}, {600, 600}, {400, 600}}));
    SelectBlock(0);
    EXPECT_FALSE(m.RotateBlock(0.001, 999, 999));
    EXPECT_FALSE(m.RotateBlock(2 * 3.14159265358979 + 0.001, 999, 999));
    ASSERT_TRUE(m.RotateBlock(3.14159265358979 / 2, 999, 999));
    // A quarter turn about (500, 500) keeps the square on itself (within the
    // truncation of the turned coordinates); anchor 0 goes to the top right.
    const Points turned = List(m);
    EXPECT_NEAR(600, turned[0].x, 1) << Text(turned);
    EXPECT_NEAR(400, turned[0].y, 1) << Text(turned);
    EXPECT_NEAR(600, turned[3].x, 1) << Text(turned);
    EXPECT_NEAR(600, turned[3].y, 1) << Text(turned);
    EXPECT_EQ(turned[0].x, turned[12].x);

    Load(Block({{200, 500}, {500, 200}, {800, 500}, {500, 800}}));
    SelectBlock(0);
    ASSERT_TRUE(m.ArrangeOnCircle(999, 999));
    const Points c = List(m);
    for (int k = 0; k < 12; ++k) {
        const double r = std::hypot(c[k].x - 500.0, c[k].y - 500.0);
        EXPECT_NEAR(300.0, r, 3.0) << k;
    }
    EXPECT_EQ(500, c[0].x);
    EXPECT_EQ(200, c[0].y);   // entry 0 straight above the centre
    EXPECT_EQ(Text({c[0], c[0], c[0]}), Text(Points(c.begin() + 12, c.end())));
    m.selectedBlock = -1;
    EXPECT_FALSE(m.ArrangeOnCircle(999, 999));
}

TEST_F(TransformTest, TabStepsOverEndMarksAndNeverIndexesAnEmptyList)
{
    Load(kDefault);
    const Points two = {{100, 100}, {200, 200}, {150, 250}, {100, 100}, {100, 100}, {100, 100}};
    Points both = kDefault;
    both.insert(both.end(), two.begin(), two.end());
    Load(both);
    m.mainPoint = 2;
    ASSERT_TRUE(m.StepMainPoint(true));
    EXPECT_EQ(6, m.mainPoint);   // past the end mark 3..5
    m.mainPoint = 8;
    ASSERT_TRUE(m.StepMainPoint(true));
    EXPECT_EQ(0, m.mainPoint);   // wraps
    ASSERT_TRUE(m.StepMainPoint(false));
    EXPECT_EQ(8, m.mainPoint);   // count - 4
    // An empty list has nothing to step to.
    m.shape.pointCount = 0;
    m.mainPoint = -1;
    EXPECT_FALSE(m.StepMainPoint(false));
    EXPECT_EQ(-1, m.mainPoint);
}

// `count` blocks of one anchor each (6 entries), side by side.
Points SmallBlocks(int count)
{
    Points out;
    for (int k = 0; k < count; ++k) {
        const int x = 10 * k;
        const Points b = {{x, 0}, {x + 5, 10}, {x, 10}, {x, 0}, {x, 0}, {x, 0}};
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// A glyph buffer of `contours` polygons of one line record each.
std::vector<BYTE> Contours(int contours, WORD type)
{
    std::vector<BYTE> out;
    for (int k = 0; k < contours; ++k) {
        TTPOLYGONHEADER h = {};
        h.cb = sizeof h + 4 + 2 * sizeof(POINTFX);
        h.dwType = TT_POLYGON_TYPE;
        h.pfxStart.x.value = static_cast<short>(10 * k);
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        out.insert(out.end(), p, p + sizeof h);
        const WORD record[2] = {type, 2};
        const BYTE* r = reinterpret_cast<const BYTE*>(record);
        out.insert(out.end(), r, r + 4);
        POINTFX fx[2] = {};
        fx[0].x.value = static_cast<short>(10 * k + 5);
        fx[0].y.value = 8;
        fx[1].x.value = static_cast<short>(10 * k);
        fx[1].y.value = 8;
        const BYTE* f = reinterpret_cast<const BYTE*>(fx);
        out.insert(out.end(), f, f + sizeof fx);
    }
    return out;
}

bool ConvertersBuilt()
{
    POINT out[6];
    TTPOLYCURVE probe = {TT_PRIM_LINE, 1, {{{0, 1}, {0, 1}}}};
    return GlyphLineToPoints(out, &probe, POINT{0, 0}) > 0;
}

TEST_F(TransformTest, CharacterOutlineRefusesEmptyOversizedAndTooManyContours)
{
    Load(kDefault);
    // Nothing read: the shape stays.
    EXPECT_FALSE(m.SetGlyphOutline(nullptr, 0, 0));
    GlyphPoints none;
    EXPECT_FALSE(ReadGlyphContours(nullptr, nullptr, 0, &none));
    // Contours without a segment the reader can take give no block at all.
    const std::vector<BYTE> skipped = Contours(3, TT_PRIM_CSPLINE);
    EXPECT_FALSE(ReadGlyphContours(nullptr, skipped.data(), static_cast<DWORD>(skipped.size()), &none));
    EXPECT_EQ(0, none.contours);
    EXPECT_EQ(Text(kDefault), Text(List(m)));

    // 31 contours would need 31 blocks: refused, the shape stays.
    const Points many = SmallBlocks(31);
    messages.Clear();
    EXPECT_FALSE(m.SetGlyphOutline(many.data(), static_cast<int>(many.size()), 31));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_NE(std::string::npos, messages.Messages()[0].text.find("ブロック数が既定の個数を超過"));
    EXPECT_EQ(Text(kDefault), Text(List(m)));

    // 240 points: message 30070 with its detail line.
    Points big(240, POINT{1, 1});
    messages.Clear();
    EXPECT_FALSE(m.SetGlyphOutline(big.data(), 240, 1));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(0u, messages.Messages()[0].text.find("240 >= 240(max)\n"));
    EXPECT_EQ(Text(kDefault), Text(List(m)));

    // 30 blocks fit: stretched onto the whole grid, not recorded.
    const Points thirty = SmallBlocks(30);
    ASSERT_TRUE(m.SetGlyphOutline(thirty.data(), static_cast<int>(thirty.size()), 30));
    EXPECT_EQ(180, m.shape.pointCount);
    EXPECT_EQ(30, m.CountBlocks());
    EXPECT_EQ(0, m.shape.points[0].x);
    EXPECT_EQ(0, m.shape.points[0].y);
    EXPECT_EQ(999, m.shape.points[1].y);
    EXPECT_EQ(999, m.shape.points[175].x);   // the last block's first control point
    EXPECT_EQ(0, m.mainPoint);
    EXPECT_EQ(0, m.UndoCount());
}

TEST_F(TransformTest, GlyphReaderTakesEveryContourAsABlock)
{
    if (!ConvertersBuilt())
        GTEST_SKIP() << "the glyph segment converters are not built yet";
    GlyphPoints read;
    const std::vector<BYTE> buffer = Contours(31, TT_PRIM_LINE);
    ASSERT_TRUE(ReadGlyphContours(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()), &read));
    EXPECT_EQ(31, read.contours);
    Load(kDefault);
    EXPECT_FALSE(m.SetGlyphOutline(read.points.data(), static_cast<int>(read.points.size()), read.contours));
    EXPECT_EQ(Text(kDefault), Text(List(m)));
    const std::vector<BYTE> three = Contours(3, TT_PRIM_LINE);
    ASSERT_TRUE(ReadGlyphContours(nullptr, three.data(), static_cast<DWORD>(three.size()), &read));
    ASSERT_TRUE(m.SetGlyphOutline(read.points.data(), static_cast<int>(read.points.size()), read.contours));
    EXPECT_EQ(3, m.CountBlocks());
}

// A polygon whose byte count wraps 32 bits with its offset ends the reading
// there: taken for the few bytes the sum wraps to, it sent the reader back
// to the first polygon, taken again and again.
TEST(GlyphOutline, PolygonSizesThatWrap32BitsEndTheReading)
{
    if (!ConvertersBuilt())
        GTEST_SKIP() << "the glyph segment converters are not built yet";
    const std::vector<BYTE> two = Contours(2, TT_PRIM_LINE);
    const DWORD second = static_cast<DWORD>(two.size() / 2);
    for (DWORD type : {static_cast<DWORD>(TT_POLYGON_TYPE), 0ul}) {
        std::vector<BYTE> buffer = two;
        TTPOLYGONHEADER header;
        std::memcpy(&header, &buffer[second], sizeof header);
        header.cb = 0u - second;   // second + cb is 0 in 32 bits
        header.dwType = type;
        std::memcpy(&buffer[second], &header, sizeof header);
        GlyphPoints read;
        EXPECT_TRUE(ReadGlyphContours(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()), &read)) << type;
        EXPECT_EQ(1, read.contours) << type;
    }
}

TEST(GlyphOutline, FirstCharacterCode)
{
    EXPECT_EQ(0x38u, FirstCharacterCode("8x"));
    EXPECT_EQ(0x82A0u, FirstCharacterCode("\x82\xA0\x82\xA2"));
    EXPECT_EQ(0u, FirstCharacterCode(""));
}

// With a TrueType-outline font the digit 8 has three contours. The outline's
// segments come from the decorated-text engine's converters.
TEST(GlyphOutline, EightHasThreeBlocks)
{
    if (!ConvertersBuilt())
        GTEST_SKIP() << "the glyph segment converters are not built yet";
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateGlyphFont(dc, "Tahoma", false, false);
    HGDIOBJ old = SelectObject(dc, font);
    GlyphPoints eight, space;
    ASSERT_TRUE(GetGlyphPoints(nullptr, dc, '8', &eight));
    EXPECT_FALSE(GetGlyphPoints(nullptr, dc, ' ', &space));
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    EXPECT_EQ(3, eight.contours);
    CObjEditModel m;
    PlusObjectRecord r = {};
    m.Open(r);
    ASSERT_TRUE(m.SetGlyphOutline(eight.points.data(), static_cast<int>(eight.points.size()), eight.contours));
    EXPECT_EQ(3, m.CountBlocks());
}

}  // namespace
