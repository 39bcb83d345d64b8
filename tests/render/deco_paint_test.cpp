// Decorated text on a slide: the renderer draws the picture the record
// keeps, mirrored, with its shadow, and nothing without one.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <algorithm>
#include <cmath>
#include "core/picture_io.h"
#include "render/deco_paint.h"
#include "render/render_view.h"
#include "tests/render/renderer_support.h"

using namespace rendtest;

namespace {

// A picture of w x h: its left half `left`, its right half `right`.
IPicture* TwoColourPicture(int w, int h, COLORREF left, COLORREF right)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT l = {0, 0, w / 2, h}, r = {w / 2, 0, w, h};
    HBRUSH a = CreateSolidBrush(left), b = CreateSolidBrush(right);
    FillRect(dc, &l, a);
    FillRect(dc, &r, b);
    DeleteObject(a);
    DeleteObject(b);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return MakeBitmapPicture(bitmap);
}

class DecoPaintTest : public RendererTest {
protected:
    void TearDown() override
    {
        for (int i = 0; i < Doc().header.objectCount; ++i)
            if (IPicture* p = Doc().objects[i].picture) {
                p->Release();
                Doc().objects[i].picture = nullptr;
            }
        RendererTest::TearDown();
    }
    // A decorated text at (cx, cy) whose picture is w x h, red left, blue right.
    ObjectRecord& AddDeco(int cx, int cy, int w, int h)
    {
        ObjectRecord& r = AddNode(cx, cy, w / 2, h / 2);
        r.kind = kObjectKindDecoText;
        r.nodeType = 0;
        r.fill.fillKind = kFillNone;
        r.lineColour = kNoColour;
        r.picture = TwoColourPicture(w, h, RGB(255, 0, 0), RGB(0, 0, 255));
        return r;
    }
};

}  // namespace

TEST_F(DecoPaintTest, DrawsTheCachedPictureWhereTheObjectIs)
{
    AddDeco(100, 60, 80, 40);
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(RGB(255, 0, 0), d.At(80, 60));
    EXPECT_EQ(RGB(0, 0, 255), d.At(120, 60));
    const RECT box = d.BoxNot(RGB(255, 255, 255));
    EXPECT_GE(box.left, 59);
    EXPECT_LE(box.right, 141);
    EXPECT_GE(box.top, 39);
    EXPECT_LE(box.bottom, 81);
    // The frame corners are recorded for the view's hit tests: the drawn
    // surface is one pixel short of the object's box, centred on it.
    EXPECT_EQ(61, Runtime(0).controlPoints[1][0].x);
    EXPECT_EQ(41, Runtime(0).controlPoints[1][0].y);
    EXPECT_EQ(140, Runtime(0).controlPoints[1][2].x);
    EXPECT_EQ(80, Runtime(0).controlPoints[1][2].y);
}

TEST_F(DecoPaintTest, WithoutAPictureNothingIsDrawn)
{
    ObjectRecord& r = AddDeco(100, 60, 80, 40);
    r.picture->Release();
    r.picture = nullptr;
    r.shadowColour = 0x404040;
    r.lineColour = 0;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    const RECT box = d.BoxNot(RGB(255, 255, 255));
    EXPECT_TRUE(IsRectEmpty(&box));
    EXPECT_EQ(0, DrawDecoTextObject(SlideContext(Doc(), 1, d.dc()), 1, d.dc(), 0, nullptr));
}

TEST_F(DecoPaintTest, FlipsMirrorThePicture)
{
    struct Case {
        int flipH, flipV;
        COLORREF left;
    } cases[] = {{0, 0, RGB(255, 0, 0)}, {1, 0, RGB(0, 0, 255)}, {0, 1, RGB(255, 0, 0)}, {1, 1, RGB(0, 0, 255)}};
    for (const Case& c : cases) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddDeco(100, 60, 80, 40);
        r.flipH = c.flipH;
        r.flipV = c.flipV;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        EXPECT_EQ(c.left, d.At(75, 60)) << c.flipH << c.flipV;
        r.picture->Release();
        r.picture = nullptr;
    }
}

TEST_F(DecoPaintTest, LettersCastTheirOwnShadowWithoutAFrameFill)
{
    ObjectRecord& r = AddDeco(100, 60, 80, 40);
    r.shadowColour = 0x404040;
    r.shadowX = 12;
    r.shadowY = 12;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // Beyond the picture's bottom-right corner, within the shadow's.
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), d.At(145, 85));
    EXPECT_EQ(RGB(255, 255, 255), d.At(165, 85));
    EXPECT_EQ(RGB(255, 0, 0), d.At(70, 50));   // the picture lies above it
}

TEST_F(DecoPaintTest, ShadowKeyIsBlackOnlyForWhiteAndTheLightBlues)
{
    struct Case {
        int colour;
        COLORREF key;
    } cases[] = {{0xFFFFFF, RGB(0, 0, 0)},        {0xF0FBFF, RGB(0, 0, 0)},
                 {15770000, RGB(255, 255, 255)},  {15800000, RGB(255, 255, 255)},
                 {15770001, RGB(0, 0, 0)},        {0xC6C6C6, RGB(255, 255, 255)},
                 {0, RGB(255, 255, 255)}};
    for (const Case& c : cases)
        EXPECT_EQ(c.key, DecoShadowKey(c.colour)) << c.colour;
}

TEST_F(DecoPaintTest, MarginFrameFollowsTheDrawnFrameAndSurvivesACollapsedOne)
{
    ObjectRecord& r = AddDeco(100, 60, 200, 100);
    r.marginLeft = 20;
    r.marginTop = 10;
    r.marginRight = 40;
    r.marginBottom = 30;
    // The picture drawn at half its size: the margins halve with it.
    const POINT frame[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    POINT q[5];
    int w = 0, h = 0;
    ASSERT_EQ(1, ComputeDecoMarginQuad(Doc(), 0, frame, 200, 100, q, w, h));
    EXPECT_EQ(10, q[0].x);
    EXPECT_EQ(5, q[0].y);
    EXPECT_EQ(80, q[2].x);
    EXPECT_EQ(35, q[2].y);
    EXPECT_EQ(70, w);
    EXPECT_EQ(30, h);
    const POINT point[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    EXPECT_EQ(0, ComputeDecoMarginQuad(Doc(), 0, point, 200, 100, q, w, h));
    EXPECT_EQ(0, ComputeDecoMarginQuad(Doc(), 0, frame, 0, 100, q, w, h));
}

// A selected decorated text with its guides, handles, dials and their value
// labels, and with its shadow, puts back the DC's pen, brush and font and
// deletes what it made.
TEST_F(DecoPaintTest, SelectionMarksAndDialsLeaveTheDcAsFound)
{
    ObjectRecord& r = AddDeco(110, 85, 80, 40);
    r.params[26] = 40;   // the arc cell: with an arc the third dial shows too
    r.shadowColour = 0x808080;
    r.shadowSize = 100;
    r.shadowX = r.shadowY = 4;
    Runtime(0).selected = 1;
    Doc().header.mainSelection = 0;
    Switches().DspRound = 1;
    Dib d(220, 170);
    rtest::ExpectPaintLeavesDcAsFound(d.dc(), "selected", [&] { RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr)); });
    EXPECT_GT(d.Count(0x8C4067), 0) << "a dial's value label";
}

namespace {

// The share of dial 1's dots found in their own colour on the ring of
// `radius` round the arc handle the painter recorded for object 0.
double DialOneShare(const Dib& d, int radius)
{
    const POINT c = Doc().objectRuntimes[0].arcHandle;
    int seen = 0, found = 0;
    for (int k = 1; k <= radius - 2; ++k) {
        const double a = static_cast<double>(k) / radius * 2.0 * 3.141592653589793;
        const int x = c.x + static_cast<int>(radius * std::cos(a));
        const int y = c.y + static_cast<int>(radius * std::sin(a));
        if (x < 0 || y < 0 || x >= 600 || y >= 500)
            continue;
        ++seen;
        found += d.At(x, y) == RGB(255, std::min(3 * k, 255), k >= 127 ? 255 : 2 * k);
    }
    return seen ? static_cast<double>(found) / seen : 0.0;
}

}  // namespace

// The dials of a selected decorated text are drawn at the radii the view
// gives, kept within 40..140; without a view at 50.
TEST_F(DecoPaintTest, DialOneIsDrawnAtTheRadiusTheViewGives)
{
    const struct {
        bool withView;
        int given;
        int drawn;
    } cases[] = {{true, 90, 90}, {true, 130, 130}, {true, 10, 40}, {true, 400, 140}, {false, 0, 50}};
    const int saved = Switches().DspRound;
    Switches().DspRound = 1;
    AddDeco(300, 250, 120, 60);
    Runtime(0).selected = 1;
    Doc().header.mainSelection = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        RenderView view;
        view.decoDialRadius[0] = c.given;
        Dib d(600, 500);
        RenderSlide(SlideContext(Doc(), kRenderModeEditing, d.dc(), c.withView ? &view : nullptr));
        EXPECT_GT(DialOneShare(d, c.drawn), 0.7);
        for (int other : {40, 50, 90, 130, 140})
            if (other != c.drawn) {
                EXPECT_LT(DialOneShare(d, other), 0.2) << other;
            }
    }
    Switches().DspRound = saved;
}

namespace {

double Along(const POINT& from, const POINT& to, const POINT& p)
{
    return std::hypot(static_cast<double>(p.x - from.x), static_cast<double>(p.y - from.y)) /
           std::hypot(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y));
}

}  // namespace

// On a straight baseline the tilt and spacing handles sit 8 % and 16 % of
// the way in from its end, on the line, horizontal or vertical, and the
// markers are drawn there.
TEST_F(DecoPaintTest, TiltAndSpacingHandlesSit8And16PercentFromTheEnd)
{
    const int saved = Switches().DspRound;
    Switches().DspRound = 0;
    for (int vertical : {0, 1}) {
        SCOPED_TRACE(vertical);
        Doc().header.objectCount = 0;
        // A 540 x 540 picture with margins of 20: a baseline of about 500.
        ObjectRecord& r = AddDeco(300, 300, 540, 540);
        r.picture->Release();
        r.picture = TwoColourPicture(540, 540, RGB(200, 200, 200), RGB(200, 200, 200));
        SetText(r, "ABCD");
        r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 20;
        r.verticalWriting = vertical;
        Runtime(0).selected = 1;
        Doc().header.mainSelection = 0;
        Dib d(600, 600);
        RenderSlide(SlideContext(Doc(), kRenderModeEditing, d.dc(), nullptr));
        const ObjectRuntime& rt = Runtime(0);
        const POINT s = rt.baselineStart, e = rt.baselineEnd[0];
        ASSERT_GT(std::hypot(double(e.x - s.x), double(e.y - s.y)), 480.0);
        EXPECT_NEAR(0.08, Along(e, s, rt.tiltHandle), 0.005);
        EXPECT_NEAR(0.16, Along(e, s, rt.spacingHandle), 0.005);
        // On the line: as far from the start as the rest of the way.
        EXPECT_NEAR(0.92, Along(s, e, rt.tiltHandle), 0.005);
        EXPECT_NEAR(0.84, Along(s, e, rt.spacingHandle), 0.005);
        EXPECT_EQ(RGB(0, 0, 255), d.At(rt.tiltHandle.x, rt.tiltHandle.y));        // brush 0xFF0000
        EXPECT_EQ(RGB(255, 0xF2, 0), d.At(rt.spacingHandle.x, rt.spacingHandle.y));   // brush 0x00F2FF
        r.picture->Release();
        r.picture = nullptr;
    }
    Switches().DspRound = saved;
}
