// Object text layout and drawing: measured against the extents of the same
// font, never against fixed glyph pixels.
#include <algorithm>
#include <cstring>
#include "tests/render/renderer_support.h"
#include "render/nodesub.h"
#include "core/app_helpers.h"
#include "core/mathsub.h"
#include "render/polygon_shadow.h"

using rendtest::Dib;
using rendtest::RendererTest;

namespace {

// The extent of a text in the font the record asks for at the zoom.
SIZE Extent(HDC dc, const ObjectRecord& r, const std::string& text)
{
    // The font made by SelectTextFont comes back in `font`. It is deleted only after the old font
    // is selected again, so the DC never holds a deleted font. Expected values come from this same
    // font at fontSize * zoom.
    HFONT font = nullptr;
    HFONT old = SelectTextFont(r.faceName, static_cast<int>(r.fontSize * Doc().header.zoom),
                               0, 0, 0, 0, 0, font, dc);
    SIZE s = {0, 0};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &s);
    SelectObject(dc, old);
    DeleteObject(font);
    return s;
}

int Wrapped(HDC dc, const ObjectRecord& r, int width, const std::string& text)
{
    HFONT font = nullptr;
    HFONT old = SelectTextFont(r.faceName, static_cast<int>(r.fontSize * Doc().header.zoom),
                               0, 0, 0, 0, 0, font, dc);
    // This counts how many lines the text wraps into at `width`, in the record's font at the
    // current zoom.
    const int n = CMathSub::CountWrappedLines(dc, width, text);
    SelectObject(dc, old);
    DeleteObject(font);
    return n;
}

}  // namespace

TEST_F(RendererTest, TabCountsAsFourSpaces)
{
    ObjectRecord& r = AddNode(100, 75, 90, 30);
    SetText(r, "a\tb");
    Dib d(220, 170);
    // The layout arrays are indexed by mode, and the tests read index 1 after a mode 1 layout.
    ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 1));
    EXPECT_EQ(1, Runtime(0).lineCount[1]);
    // "a\tb" is 3 bytes, but with the tab counted as four spaces the line holds 6, both as source
    // length and as drawn length.
    EXPECT_EQ(6, Runtime(0).sourceLength[1][0]);
    EXPECT_EQ(6, Runtime(0).drawnLength[1][0]);
    EXPECT_EQ(Extent(d.dc(), r, "a    b").cx, Runtime(0).displayLineWidth[1][0]);
    // Line height is the font's cell height, which does not depend on the text, so any sample text
    // gives the same cy.
    EXPECT_EQ(Extent(d.dc(), r, "DUMMY").cy, Runtime(0).lineHeight[1]);
}

// Editing replaces an object's text without always bringing textLength up to
// date: a stale length, short or long, neither cuts the text nor reads past it.
TEST_F(RendererTest, LayoutTakesTheWholeTextWhateverItsStoredLength)
{
    // Stale lengths 0, 1 and 2 are shorter than the text, and 400 runs far past its end.
    for (int stale : {0, 1, 2, 400}) {
        // Resetting the count makes AddNode reuse record 0 on every round.
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 90, 30);
        SetText(r, "一行目\n二行目\nabc");
        r.textLength = stale;
        Dib d(220, 170);
        ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 1)) << stale;
        ASSERT_EQ(3, Runtime(0).lineCount[1]) << stale;
        EXPECT_EQ(3, Runtime(0).sourceLength[1][2]) << stale;
        EXPECT_EQ(Extent(d.dc(), r, "二行目").cx, Runtime(0).displayLineWidth[1][1]) << stale;
    }
}

TEST_F(RendererTest, AHundredDisplayLinesAtMost)
{
    for (int wrap : {0, 1}) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 90, 30);
        r.wordWrap = wrap;
        std::string text;
        for (int i = 0; i < 150; ++i)
            text += "行\n";
        SetText(r, text);
        Dib d(220, 170);
        ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 0));
        EXPECT_EQ(100, Runtime(0).lineCount[0]) << wrap;
    }
}

TEST_F(RendererTest, WordWrapFollowsTheMeasuredWidth)
{
    ObjectRecord& r = AddNode(100, 75, 50, 60);
    r.wordWrap = 1;
    r.marginLeft = 4;
    r.marginRight = 6;
    std::string line;
    for (int i = 0; i < 8; ++i)
        line += "あいうえおかきくけこ";
    SetText(r, line + "\n" + "短い");
    Dib d(220, 170);
    ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 1));
    // Box width 2 * 50 = 100, less the left margin 4 and the right margin 6, leaves 90 for the
    // text.
    const int W = 100 - 4 - 6;
    // The +1 is the second source line, "短い", which fits on one line.
    const int expected = Wrapped(d.dc(), r, W, line) + 1;
    // The long line must wrap into several lines; otherwise the per-line checks below would prove
    // nothing.
    ASSERT_GT(expected, 3);
    const ObjectRuntime& rt = Runtime(0);
    EXPECT_EQ(expected, rt.lineCount[1]);
    long long total = 0;
    for (int k = 0; k < rt.lineCount[1]; ++k) {
        total += rt.sourceLength[1][k];
        EXPECT_LE(rt.displayLineWidth[1][k], W) << k;
        EXPECT_EQ(0, rt.sourceLength[1][k] % 2) << k;   // never half a character
    }
    // Display lines together cover every byte of both source lines. The 4 is the second line's
    // length, and newlines count in no line.
    EXPECT_EQ(static_cast<long long>(line.size() + 4), total);
}

TEST_F(RendererTest, LongSourceLinesKeepTheirLength)
{
    ObjectRecord& r = AddNode(100, 75, 90, 30);
    const std::string longLine(40000, 'a');
    SetText(r, longLine + "\nXYZ");
    Dib d(220, 170);
    ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 1));
    EXPECT_EQ(2, Runtime(0).lineCount[1]);
    // sourceLength keeps all 40000 bytes, while drawnLength is cut to what the box can show.
    EXPECT_EQ(40000, Runtime(0).sourceLength[1][0]);
    EXPECT_EQ(3, Runtime(0).sourceLength[1][1]);
    EXPECT_LT(Runtime(0).drawnLength[1][0], 40000);
    EXPECT_EQ(1, DrawObjectText(Doc(), 1, d.dc(), nullptr, 0));
}

TEST_F(RendererTest, MarginsWiderThanTheBoxLeaveNoWidth)
{
    ObjectRecord& r = AddNode(100, 75, 40, 30);
    // Margins totalling 1000 against an 80-wide box leave no width. Nothing is drawn, but the line
    // count and source lengths are still kept.
    r.marginLeft = 500;
    r.marginRight = 500;
    SetText(r, "abc\ndef");
    Dib d(220, 170);
    ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 1));
    EXPECT_EQ(2, Runtime(0).lineCount[1]);
    EXPECT_EQ(0, Runtime(0).drawnLength[1][0]);
    EXPECT_EQ(3, Runtime(0).sourceLength[1][0]);
    EXPECT_EQ(1, DrawObjectText(Doc(), 1, d.dc(), nullptr, 0));
}

TEST_F(RendererTest, OneWideMarginStillLeavesTheBoxLessItsMargins)
{
    // The node's text rectangle is (10, 45) - (190, 105). A margin over half
    // the box is valid as long as the margins together fit: the text starts
    // at the margin, not at the centre.
    struct Case { int writing; int left, top, right; int x; int y; } cases[] = {
        {kWriteHorizontal, 100, 40, 0, 110, 85},    // x: left edge of the ink
        {kWriteHorizontal, 30, 10, 0, 40, 55},
        {kWriteVerticalRtl, 0, 0, 100, 90, 45},     // x: right edge of the columns
        {kWriteVerticalRtl, 0, 35, 20, 170, 80},
    };
    // Worked numbers: a left margin of 100 puts the ink at 10 + 100 = 110, and a top margin of 40
    // at 45 + 40 = 85. For the columns, a right margin of 100 ends them at 190 - 100 = 90, and a
    // right margin of 20 at 170.
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        // Record 0 is rebuilt with different settings on each round, so its cached layout is
        // dropped first.
        InvalidateTextLayout(-1);
        ObjectRecord& r = AddNode(100, 75, 90, 30, 0xFFFFFF);
        r.verticalWriting = c.writing;
        r.alignH = c.writing == kWriteVerticalRtl ? kAlignRight : kAlignLeft;
        r.marginLeft = c.left;
        r.marginTop = c.top;
        r.marginRight = c.right;
        SetText(r, "A");
        Dib d(220, 170);
        ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 1)) << c.writing;
        ASSERT_EQ(1, DrawObjectText(Doc(), 1, d.dc(), nullptr, 0)) << c.writing << " " << c.left;
        // textBounds[1] is filled by the mode 1 draw just above.
        const RECT b = Runtime(0).textBounds[1];
        ASSERT_FALSE(IsRectEmpty(&b)) << c.writing << " " << c.left;
        if (c.writing == kWriteVerticalRtl)
            EXPECT_EQ(c.x, b.right) << c.right;
        else
            EXPECT_EQ(c.x, b.left) << c.left;
        EXPECT_EQ(c.y, b.top) << c.writing << " " << c.top;
    }
}

TEST_F(RendererTest, PitchIsAtLeastOnePixel)
{
    // These cases fit height + (spacing - 5) * zoom, clamped to at least 1. For example, 20 + (7 -
    // 5) * 1 = 22, 20 + (3 - 5) * 2 = 16, and 20 - 105 gives 1.
    EXPECT_EQ(20, TextLinePitch(20, 5, 1.0f));
    EXPECT_EQ(22, TextLinePitch(20, 7, 1.0f));
    EXPECT_EQ(16, TextLinePitch(20, 3, 2.0f));
    EXPECT_EQ(1, TextLinePitch(20, -100, 1.0f));
    EXPECT_EQ(1, TextLinePitch(0, 5, 1.0f));
}

// Lays a text out in mode 1 and sizes the node to `pitches` line pitches.
class AlignedText : public RendererTest {
protected:
    // The layout runs first in a short box to learn the pitch p. The box is then grown to at least
    // pitches * p. For p = 19 and 5 pitches, 95 gives halfHeight 47, raised to 48, so H = 96.
    int Setup(const std::string& text, int alignV, int pitches)
    {
        ObjectRecord& r = AddNode(100, 100, 80, 10);
        r.alignV = alignV;
        SetText(r, text);
        // ASSERT_EQ can only return from a void function, so the assertion sits in a void helper,
        // while Setup returns the pitch.
        ASSERT_LAYOUT(r);
        const int p = Runtime(0).lineHeight[1];
        r.halfHeight = (pitches * p) / 2;
        if ((pitches * p) % 2) ++r.halfHeight;   // even box, H >= pitches * p
        return p;
    }
    void ASSERT_LAYOUT(ObjectRecord&) { ASSERT_EQ(1, LayoutObjectText(Doc(), d.dc(), 0, 1)); }
    Dib d{220, 220};
};

TEST_F(AlignedText, BottomAlignedLinesSitAtTheBottom)
{
    const int p = Setup("AB\nCD", kAlignBottom, 5);
    const ObjectRecord& r = Doc().objects[0];
    ASSERT_EQ(1, DrawObjectText(Doc(), 1, d.dc(), nullptr, 0));
    const int H = 2 * r.halfHeight;
    const int top = r.centreY - r.halfHeight;
    // Two bottom-aligned lines start two pitches above the bottom of the box.
    EXPECT_EQ(top + H - 2 * p, Runtime(0).textBounds[1].top);
    // Three lines in the same box sit at pad = 2 lines.
    Doc().header.objectCount = 0;
    texts_.clear();
    const int p3 = Setup("A\nB\nC", kAlignBottom, 5);
    ASSERT_EQ(1, DrawObjectText(Doc(), 1, d.dc(), nullptr, 0));
    const ObjectRecord& r3 = Doc().objects[0];
    // Three lines in five pitches start two pitches below the box top, and the lines fill the
    // bottom three pitches.
    EXPECT_EQ(r3.centreY - r3.halfHeight + 2 * p3, Runtime(0).textBounds[1].top);
}

TEST_F(AlignedText, MiddleAlignmentShowsTheMiddleLines)
{
    std::string text;
    // Line k holds k letters W, so the widest visible line shows which lines were drawn.
    for (int k = 1; k <= 10; ++k)
        text += std::string(k, 'W') + (k < 10 ? "\n" : "");
    const int p = Setup(text, kAlignMiddle, 4);
    const ObjectRecord& r = Doc().objects[0];
    ASSERT_EQ(1, DrawObjectText(Doc(), 1, d.dc(), nullptr, 0));
    // v = 4 of n = 10: lines 3..6 are drawn, the widest has 7 letters.
    const RECT b = Runtime(0).textBounds[1];
    EXPECT_EQ(Extent(d.dc(), r, std::string(7, 'W')).cx, b.right - b.left);
    EXPECT_EQ(r.centreY - r.halfHeight, b.top);
    // Four drawn lines span three pitches plus the height of the last line.
    EXPECT_EQ(3 * p + Extent(d.dc(), r, "W").cy, b.bottom - b.top);
}

TEST_F(RendererTest, TextColoursAreDrawnAsTheRuleSays)
{
    // Pure black is drawn as 0x000100, 0xFFF7FF is drawn as black, and other colours are drawn
    // unchanged.
    EXPECT_EQ(0x000100, DrawnTextColour(0));
    EXPECT_EQ(0, DrawnTextColour(0xFFF7FF));
    EXPECT_EQ(0x123456, DrawnTextColour(0x123456));
    ObjectRecord& r = AddNode(100, 75, 90, 40, 0xFFFFFF);
    r.lineColour = -1;
    r.fontSize = 20;
    SetText(r, "日本語テキスト");
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    const RECT b = Runtime(0).textBounds[1];
    EXPECT_FALSE(IsRectEmpty(&b));
    EXPECT_GT(d.Count(0x000100, &b), 20);
    // No pure black inside the text bounds shows that the rule is also applied when a slide is
    // rendered.
    EXPECT_EQ(0, d.Count(0x000000, &b));
    // The text stays inside the node.
    EXPECT_GE(b.left, 10);
    EXPECT_LE(b.right, 190);
}

TEST_F(RendererTest, VerticalColumnsStartAtTheirSide)
{
    for (int writing : {kWriteVerticalRtl, kWriteVerticalLtr}) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 90, 60, 0xFFFFFF);
        r.lineColour = -1;
        r.verticalWriting = writing;
        r.alignH = writing == kWriteVerticalRtl ? kAlignRight : kAlignLeft;
        SetText(r, "縦書き\n二列");
        InvalidateTextLayout(-1);
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        EXPECT_EQ(2, Runtime(0).lineCount[1]);
        RECT ink = d.BoxNot(0xFFFFFF);
        ASSERT_FALSE(IsRectEmpty(&ink)) << writing;
        if (writing == kWriteVerticalRtl)
            EXPECT_GT(ink.left, 100) << "columns from the right";
        else
            EXPECT_LT(ink.right, 100) << "columns from the left";
        // Columns run down: the ink is taller than wide.
        EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
    }
}

TEST_F(RendererTest, EachModeKeepsItsOwnLayoutAndZoom)
{
    ObjectRecord& r = AddNode(100, 75, 90, 40);
    SetText(r, "キャッシュ");
    Dib d(440, 340);
    // Mode 0 is laid out at zoom 1, and mode 1 then at zoom 0.5, each in its own cache.
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    const int height0 = Runtime(0).lineHeight[0];
    ASSERT_GT(height0, 0);
    Doc().header.zoom = 0.5f;
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    const int small = Runtime(0).lineHeight[1];
    EXPECT_LT(small, height0);
    // Laying out mode 1 leaves mode 0's cached height as it was.
    EXPECT_EQ(height0, Runtime(0).lineHeight[0]);
    // A later output at another zoom lays out again.
    Doc().header.zoom = 2.0f;
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // No invalidation happens here; a change of zoom alone makes mode 1 lay out again.
    EXPECT_GT(Runtime(0).lineHeight[1], height0);
}

// An object's text is drawn no taller than a zoomed slide can be (5,000
// pixels), whatever size a damaged document gives it: the system would make
// each glyph whole at that size, seconds a line and gigabytes at 20,000
// pixels. The largest size the pane sets, at the largest zoom, is drawn as
// asked.
TEST_F(RendererTest, AnObjectsTextIsNoTallerThanAZoomedSlide)
{
    struct Case {
        int size;
        float zoom;
        int least, most;   // line height in pixels
    };
    // Each case bounds the line height. The first three ask far more than 5,000 pixels and must
    // land near the cap. 500 points at zoom 4 is 2,000 points, about 2,667 pixels, and is drawn as
    // asked.
    const Case cases[] = {
        {100000, 0.16f, 4000, 5500},   // 21,333 pixels asked for
        {1048576, 1.0f, 4000, 5500},
        {INT_MAX, 4.0f, 4000, 5500},
        {500, 4.0f, 2600, 3200},       // 2,000 points
        {12, 1.0f, 10, 30},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 90, 40, 0xFFFFFF);
        r.fontSize = c.size;
        SetText(r, "AB");
        Doc().header.zoom = c.zoom;
        InvalidateTextLayout(-1);
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        const int height = Runtime(0).lineHeight[1];
        EXPECT_GE(height, c.least) << c.size << " at " << c.zoom;
        EXPECT_LE(height, c.most) << c.size << " at " << c.zoom;
    }
    Doc().header.zoom = 1.0f;
}

TEST_F(RendererTest, TextShadowUsesTheCallersModeAndLeavesTheRecord)
{
    ObjectRecord& r = AddNode(100, 75, 90, 40, 0xFFFFFF);
    // With no fill and no line, the shape's only ink is its text, so the shadow is the text's
    // shadow.
    r.fill.fillKind = 0;
    r.lineColour = -1;
    r.shadowColour = 0x3050A0;
    r.shadowX = 8;
    r.shadowY = 8;
    r.fontSize = 20;
    r.textColour = 0x00C000;
    SetText(r, "影付き");
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // A painter asks for the shadow of the shape; without fill and line it
    // is the text, drawn in the caller's mode.
    ASSERT_EQ(1, NodeEngine().BuildOutline(Doc(), 0, 1));
    const POINT* q = Runtime(0).controlPoints[1];
    POINT quad[5] = {q[0], q[1], q[2], q[3], q[0]};
    EXPECT_EQ(0, DrawPolygonShadow(SlideContext(Doc(), kRenderModeOutput, d.dc()), quad, d.dc(),
                                   NodeEngine().workPairs, 0, 10, 35, 180, 80, 4, 4, 1));
    // Index 0 is the editing view's layout, which the output-mode shadow must not build.
    EXPECT_EQ(0, Runtime(0).lineCount[0]);   // the editing view's cache untouched
    EXPECT_GT(d.Count(0x3050A0), 10);
    EXPECT_GT(d.Count(0x00C000), 10);
    EXPECT_EQ(0x3050A0, r.shadowColour);
    EXPECT_EQ(0x00C000, r.textColour);
    EXPECT_EQ(100, r.centreX);
    EXPECT_EQ(75, r.centreY);
    // The shadow is the text moved by the shadow offset.
    auto firstInk = [&d](COLORREF colour, bool byColumn) {
        for (int a = 0; a < (byColumn ? d.width() : d.height()); ++a)
            for (int b = 0; b < (byColumn ? d.height() : d.width()); ++b)
                if (d.At(byColumn ? a : b, byColumn ? b : a) == colour)
                    return a;
        return -1;
    };
    // shadowX = 8 shifts the shadow 8 pixels right, and shadowY = 8 shifts it 8 pixels down.
    EXPECT_EQ(firstInk(0x00C000, true) + 8, firstInk(0x3050A0, true));
    EXPECT_EQ(firstInk(0x00C000, false) + 8, firstInk(0x3050A0, false));
}

TEST_F(RendererTest, ReorderClearsLayoutsAndSelection)
{
    ObjectRecord& r = AddNode(100, 75, 90, 40);
    SetText(r, "abc");
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    Runtime(0).selected = 1;
    ASSERT_GT(Runtime(0).lineCount[0], 0);
    ASSERT_GT(Runtime(0).lineCount[1], 0);
    // Reordering drops both modes' layouts and the selection, since runtimes are kept by index and
    // the indexes change.
    InvalidateRuntimesAfterReorder(Doc());
    EXPECT_EQ(0, Runtime(0).lineCount[0]);
    EXPECT_EQ(0, Runtime(0).lineCount[1]);
    EXPECT_EQ(0, Runtime(0).selected);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    EXPECT_EQ(1, Runtime(0).lineCount[0]);
    // Passing a single index drops only that object's layout.
    InvalidateTextLayout(0);
    EXPECT_EQ(0, Runtime(0).lineCount[0]);
}

TEST_F(RendererTest, TextShadowOffsetByDirection)
{
    ObjectRecord& r = AddNode(100, 75, 50, 25);
    r.frameShadowX = 4;
    r.frameShadowY = 3;
    const POINT in[2] = {{60, 55}, {140, 95}};   // left-top and right-bottom of centre
    // With frameShadowX 4 and frameShadowY 3, directions 0-8 walk a 3 by 3 grid: 0 moves right and
    // down, (60, 55) to (64, 58); 7 moves straight up. Direction 4 spreads the pair apart instead:
    // the first point moves up-left and the second down-right. -9 gives the same result as 8.
    struct Case { int direction; POINT first; POINT second; } cases[] = {
        {0, {64, 58}, {144, 98}}, {1, {60, 58}, {140, 98}}, {2, {56, 58}, {136, 98}},
        {3, {64, 55}, {144, 95}}, {5, {56, 55}, {136, 95}}, {6, {64, 52}, {144, 92}},
        {7, {60, 52}, {140, 92}}, {8, {56, 52}, {136, 92}}, {4, {56, 52}, {144, 98}},
        {-9, {56, 52}, {136, 92}},
    };
    for (const Case& c : cases) {
        r.frameShadowDirection = c.direction;
        POINT out[2];
        OffsetTextShadow(Doc(), 0, 2, in, out);
        EXPECT_EQ(c.first.x, out[0].x) << c.direction;
        EXPECT_EQ(c.first.y, out[0].y) << c.direction;
        EXPECT_EQ(c.second.x, out[1].x) << c.direction;
        EXPECT_EQ(c.second.y, out[1].y) << c.direction;
    }
}

TEST_F(RendererTest, RotatedRectCornersTurnsAboutTheCentre)
{
    RECT rect = {0, 0, 100, 50}, bounds;
    POINT c[4];
    // At 0.01 radians the bottom-right corner c[2] still rounds to (100, 50).
    ASSERT_EQ(1, RotatedRectCorners(c, bounds, 0.01, rect));
    EXPECT_EQ(100, c[2].x);
    EXPECT_EQ(50, c[2].y);
    ASSERT_EQ(1, RotatedRectCorners(c, bounds, CMathSub::kQuarterTurn, rect));
    // A quarter turn counter-clockwise: the top-left corner goes to the bottom-left.
    EXPECT_NEAR(c[0].x, 25, 1);
    EXPECT_NEAR(c[0].y, 75, 1);
    // The bounds of a quarter-turned 100 by 50 rectangle are 50 wide and 100 tall.
    EXPECT_NEAR(bounds.right - bounds.left, 50, 1);
    EXPECT_NEAR(bounds.bottom - bounds.top, 100, 1);
    RECT inverted = {10, 10, 0, 0};
    // A rectangle with right < left and bottom < top is refused with 0.
    EXPECT_EQ(0, RotatedRectCorners(c, bounds, 0.5, inverted));
}

TEST_F(RendererTest, TextTurnsWithTheObjectOnlyWhenAsked)
{
    for (int rotates : {0, 1}) {
        Doc().header.objectCount = 0;
        InvalidateTextLayout(-1);
        // The 160 by 160 box holds the text turned either way, so only the ink's proportions
        // change.
        ObjectRecord& r = AddNode(110, 110, 80, 80, 0xFFFFFF);
        r.lineColour = -1;
        r.rotation = 1.5708;   // a quarter turn
        r.textRotates = rotates;
        r.textColour = 0x0000C0;
        r.fontSize = 16;
        r.alignH = kAlignCentre;
        r.alignV = kAlignMiddle;
        SetText(r, "ABCDEFGH");
        Dib d(220, 220);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        // The box of the text-colour ink starts inverted, so right >= left after the scan proves
        // some ink was found.
        int left = 220, right = -1, top = 220, bottom = -1;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x)
                if (d.At(x, y) == 0x0000C0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << rotates;
        if (rotates)
            EXPECT_GT(bottom - top, 2 * (right - left));
        else
            EXPECT_GT(right - left, 2 * (bottom - top));
    }
}

TEST_F(RendererTest, DetachedTextFrameFollowsTheTextRectangle)
{
    ObjectRecord& r = AddNode(50, 50, 20, 20, 0xFFFFFF);
    r.rotation = 0.5;   // the object's turn does not move the frame
    r.textDetached = 1;
    r.frameLineColour = 0x00A000;
    r.frameLineWidth = 1;
    r.frameFillColour = 0xE0FFFF;
    // The text rectangle sits well away from the node, which spans 30 to 70, so frame ink can only
    // come from the text rectangle.
    SetRect(&r.textRect, 100, 100, 200, 150);
    SetText(r, "枠");
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    int onFrame = 0;
    for (int x = 105; x < 195; ++x)
        if (d.At(x, 100) == 0x00A000 || d.At(x, 101) == 0x00A000) ++onFrame;
    EXPECT_GT(onFrame, 80);
    EXPECT_EQ(0xE0FFFFu, d.At(190, 140));
    // The point lies above the frame, so it stays white.
    EXPECT_EQ(0xFFFFFFu, d.At(150, 96));
}

TEST_F(RendererTest, DraggedTextShowsOnlyItsDragFrame)
{
    ObjectRecord& r = AddNode(100, 75, 60, 40, 0xFFFFFF);
    r.lineColour = -1;
    r.textColour = 0x0000C0;
    SetText(r, "ドラッグ");
    RenderView view;
    // dragTarget holds the index of the object whose text is being dragged.
    view.dragTarget = 0;
    SetRect(&view.dragRect, 30, 30, 150, 120);
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 0, d.dc(), &view));
    EXPECT_EQ(0, d.Count(0x0000C0));
    EXPECT_GT(d.Count(0x7B0000), 50);   // the dotted frame and the handle fills
    // Mode 1 ignores the drag.
    Dib e(220, 170);
    RenderSlide(SlideContext(Doc(), 1, e.dc(), &view));
    EXPECT_GT(e.Count(0x0000C0), 5);
    EXPECT_EQ(0, e.Count(0x7B0000));
}

// Laying out and drawing texts (across, down, turned, detached and being
// dragged) puts back the DC's font, pen and brush and deletes what it made.
TEST_F(RendererTest, TextDrawingLeavesTheDcAsFound)
{
    struct Case {
        const char* what;
        int vertical;
        double rotation;
        int detached;
        bool dragged;
    } cases[] = {
        {"across", kWriteHorizontal, 0.0, 0, false},
        {"down", kWriteVerticalRtl, 0.0, 0, false},
        {"turned", kWriteHorizontal, 0.7, 0, false},
        {"detached", kWriteVerticalLtr, 0.0, 1, false},
        {"dragged", kWriteHorizontal, 0.0, 0, true},
    };
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        InvalidateTextLayout(-1);
        ObjectRecord& r = AddNode(100, 75, 60, 40, 0xFFFFFF);
        r.verticalWriting = c.vertical;
        r.rotation = c.rotation;
        r.textRotates = 1;
        r.textDetached = c.detached;
        r.frameLineColour = 0x00A000;
        r.frameLineWidth = 1;
        SetRect(&r.textRect, 20, 20, 150, 120);
        SetText(r, "一行目\nline two");
        // A selected object in text frame mode also draws frames and handles, so their pens and
        // brushes are checked too.
        Runtime(0).selected = 1;
        RenderView view;
        view.textFrameMode = 1;
        if (c.dragged) {
            view.dragTarget = 0;
            SetRect(&view.dragRect, 30, 30, 150, 120);
        }
        Dib d(220, 170);
        rtest::ExpectPaintLeavesDcAsFound(d.dc(), c.what, [&] {
            // Each mode is laid out afresh, so font creation and selection run on every pass.
            for (int mode : {0, 1}) {
                InvalidateTextLayout(-1);
                LayoutObjectText(Doc(), d.dc(), 0, mode);
                DrawObjectText(Doc(), mode, d.dc(), &view, 0);
            }
            DrawTextDragFrame(Doc(), d.dc(), &view);
        });
    }
}
