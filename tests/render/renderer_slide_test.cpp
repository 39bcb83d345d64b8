// Slide renderer: backgrounds, grid, both render modes, shadows, pictures,
// turned nodes, editing marks, and documents with damaged values.
#include <olectl.h>
#include <cmath>
#include <vector>
#include "tests/render/renderer_support.h"
#include "render/render_hooks.h"
#include "core/mathsub.h"
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "tests/common/test_support.h"
#include "core/picture_io.h"
#include "render/nodesub.h"

using rendtest::Dib;
using rendtest::RendererTest;

namespace {

int TopRowGrey(const Dib& d)
{
    int n = 0;
    for (int x = 0; x < d.width(); ++x)
        if (d.At(x, 0) == 0x808080)
            ++n;
    return n;
}

}  // namespace

TEST_F(RendererTest, WhiteSlideWithoutBorderIsDottedGreyOnlyInTheEditingView)
{
    Doc().header.borderColour = -1;
    Dib edit(220, 170), out(220, 170, RGB(1, 2, 3));
    RenderSlide(SlideContext(Doc(), 0, edit.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 1, out.dc(), nullptr));
    const int grey = TopRowGrey(edit);
    EXPECT_GT(grey, 20);
    EXPECT_LT(grey, 190);   // dotted, not solid
    EXPECT_EQ(0, TopRowGrey(out));
    EXPECT_EQ(0xFFFFFFu, out.At(0, 0));
    EXPECT_EQ(0xFFFFFFu, out.At(100, 75));
}

TEST_F(RendererTest, GridStepsAreDevicePixelsAndOnlyInModeZero)
{
    // The spacing of the lines on the screen, whatever the zoom.
    struct Case { int kind; float zoom; int step; } cases[] = {
        {1, 1.0f, 10}, {1, 2.0f, 10}, {2, 1.0f, 40}, {3, 1.0f, 70}, {4, 0.5f, 100}};
    for (const Case& c : cases) {
        Doc().header.gridKind = c.kind;
        Doc().header.zoom = c.zoom;
        Doc().header.slideWidth = 300;
        Doc().header.slideHeight = 200;
        const int step = c.step;
        Dib edit(700, 500), out(700, 500);
        RenderSlide(SlideContext(Doc(), 0, edit.dc(), nullptr));
        RenderSlide(SlideContext(Doc(), 1, out.dc(), nullptr));
        const int w = static_cast<int>(300 * c.zoom);
        const int h = static_cast<int>(200 * c.zoom);
        // Column `step` carries a line; the column between two lines none.
        int onLine = 0, between = 0, inOutput = 0;
        for (int y = 2; y < h - 2; ++y) {
            if (y % step == 0)
                continue;   // where a horizontal line crosses
            if (edit.At(step, y) != 0xFFFFFF) ++onLine;
            if (edit.At(step / 2 + 1, y) != 0xFFFFFF) ++between;
            if (out.At(step, y) != 0xFFFFFF) ++inOutput;
        }
        EXPECT_GT(onLine, 0) << c.kind;
        EXPECT_EQ(0, between) << c.kind;
        EXPECT_EQ(0, inOutput) << c.kind;
        // Every tenth line is solid in the strong colour.
        if (10 * step < w) {
            for (int y = 2; y < h - 2; y += 7)
                EXPECT_EQ(0x7F7F7Fu, edit.At(10 * step, y)) << c.kind << " y " << y;
        }
    }
}

TEST_F(RendererTest, GridColoursFollowTheBackground)
{
    int fine, strong;
    GridColours(0xFFFFFF, fine, strong);
    EXPECT_EQ(0xBFBFBF, fine);
    EXPECT_EQ(0x7F7F7F, strong);
    GridColours(-1, fine, strong);
    EXPECT_EQ(0x808080, fine);
    EXPECT_EQ(0x808080, strong);
    GridColours(0, fine, strong);
    EXPECT_EQ(0x808080, strong);
    GridColours(0x2080F0, fine, strong);   // channels below the amount become 0
    EXPECT_EQ(0x0040B0, fine);
    EXPECT_EQ(0x000070, strong);
}

TEST_F(RendererTest, RandomBackgroundRepeatsAndFollowsTheSlideWidth)
{
    Doc().header.backgroundFillKind = kFillRandomBright;
    Dib a(220, 170), b(220, 170), c(220, 170);
    RenderSlide(SlideContext(Doc(), 1, a.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 1, b.dc(), nullptr));
    EXPECT_EQ(a.At(50, 50), b.At(50, 50));
    Doc().header.slideWidth = 210;
    RenderSlide(SlideContext(Doc(), 1, c.dc(), nullptr));
    EXPECT_NE(a.At(50, 50), c.At(50, 50));
}

TEST_F(RendererTest, NodesPaintInZOrderAndOnlyOnTheCurrentSlide)
{
    AddNode(60, 60, 40, 30, 0x0000FF);
    AddNode(90, 70, 40, 30, 0x00FF00);
    ObjectRecord& other = AddNode(150, 110, 20, 20, 0xFF0000);
    other.slideIndex = 1;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(0x0000FFu, d.At(30, 50));    // only the first node
    EXPECT_EQ(0x00FF00u, d.At(80, 65));    // the later node on top
    EXPECT_EQ(0xFFFFFFu, d.At(150, 110));  // the other slide's node
}

TEST_F(RendererTest, SelectionHandlesAndRotationCircleOnlyInTheEditingView)
{
    AddNode(100, 75, 40, 30, 0xFFFFFF);
    Runtime(0).selected = 1;
    Doc().header.mainSelection = 0;
    Dib edit(220, 170), out(220, 170);
    RenderSlide(SlideContext(Doc(), 0, edit.dc(), nullptr));
    RenderSlide(SlideContext(Doc(), 1, out.dc(), nullptr));
    EXPECT_GT(edit.Count(0x7B0000), 20);   // handle circles of the main selection
    EXPECT_EQ(0, out.Count(0x7B0000));
    // The dial dots: blue 255 for the main selection.
    int dial = 0;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 220; ++x)
            if (GetBValue(edit.At(x, y)) == 255 && GetRValue(edit.At(x, y)) < 200)
                ++dial;
    EXPECT_GT(dial, 30);
    // The adjustment handles of a rectangle are stored in mode 0 only.
    EXPECT_NE(-1, Runtime(0).handlePoints[0].x);
    EXPECT_EQ(-1, Runtime(0).handlePoints[5].x);
}

TEST_F(RendererTest, LockedSelectionShowsFrameAndLabelWithoutHandles)
{
    for (int locked : {0, 1}) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(100, 75, 60, 40, 0xFFFFFF);
        r.locked = locked;
        Runtime(0).selected = 1;
        Doc().header.mainSelection = 0;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
        // The label in black at corner 0 + (4, 4).
        RECT label = {44, 39, 100, 70};
        if (locked)
            EXPECT_GT(d.Count(0x000000, &label), 5);
        else
            EXPECT_EQ(0, d.Count(0x000000, &label));
        // The side handle of the top side reaches below the top edge only
        // when handles are drawn.
        RECT handle = {100, 36, 112, 39};   // 55 % along the top side
        EXPECT_EQ(locked ? 0 : 1, d.Count(0x7B0000, &handle) > 0 ? 1 : 0) << locked;
    }
}

TEST_F(RendererTest, SharpShadowIsTheOutlineMovedByTheZoomedOffset)
{
    for (float zoom : {1.0f, 2.0f}) {
        Doc().header.zoom = zoom;
        ObjectRecord& r = AddNode(50, 40, 20, 15, 0xFFFFFF);
        r.shadowColour = 0x404040;
        r.shadowX = 5;
        r.shadowY = 5;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        const int dx = static_cast<int>(5 * zoom);
        // The node's box right / bottom edges and the shadow beyond them.
        const int right = static_cast<int>(70 * zoom), bottom = static_cast<int>(55 * zoom);
        EXPECT_EQ(0x404040u, d.At(right + dx / 2, bottom + dx / 2)) << zoom;
        EXPECT_EQ(0xFFFFFFu, d.At(right + dx + 3, bottom + dx + 3)) << zoom;
        EXPECT_EQ(0xFFFFFFu, d.At(static_cast<int>(30 * zoom) + 1, bottom + dx / 2 - 1 + 2 * dx))
            << zoom;
        Doc().header.objectCount = 0;
    }
}

TEST_F(RendererTest, HalfSizeShadowIsCentredOnTheOffsetCentre)
{
    ObjectRecord& r = AddNode(100, 75, 40, 30, 0xFFFFFF);
    r.lineColour = -1;
    r.fill.fillColour = 0xFFFFFF;
    r.shadowColour = 0x404040;
    r.shadowSize = 50;
    r.shadowX = 60;
    r.shadowY = 0;
    Dib d(260, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    RECT box = d.BoxNot(0xFFFFFF);
    // Half of 80 x 60 around (160, 75), less what the white node covers.
    EXPECT_NEAR(box.right, 180, 2);
    EXPECT_NEAR(box.top, 60, 2);
    EXPECT_NEAR(box.bottom, 90, 2);
}

TEST_F(RendererTest, BlurredShadowSoftensOnlyItsEdge)
{
    int soft[2] = {0, 0};
    for (int blur : {0, 4}) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(80, 70, 40, 30, 0xFFFFFF);
        r.shadowColour = 0x000000;
        r.shadowX = 10;
        r.shadowY = 10;
        r.params[kParamShadowBlur] = blur;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        // Grey levels strictly between the shadow and the slide along the
        // shadow's right edge (x = 130).
        for (int x = 120; x < 142; ++x) {
            const int g = GetGValue(d.At(x, 90));
            if (g > 16 && g < 240) ++soft[blur ? 1 : 0];
        }
        // Deep inside the shadow (under the node's line) it stays dark or
        // covered by the node.
        if (blur) {
            EXPECT_LT(GetGValue(d.At(125, 105)), 80);
        }
    }
    EXPECT_EQ(0, soft[0]);
    EXPECT_GT(soft[1], 3);
}

TEST_F(RendererTest, TurnedNodeCoversItsTurnedBox)
{
    ObjectRecord& r = AddNode(100, 80, 40, 40, 0x0000FF);
    r.rotation = 0.78539816;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    RECT box = d.BoxNot(0xFFFFFF);
    const int side = box.right - box.left + 1;
    EXPECT_NEAR(side, 113, 4);   // 80 * sqrt(2)
    EXPECT_NEAR(box.bottom - box.top + 1, 113, 4);
    // The corners of the unturned box are slide, the centre is fill.
    EXPECT_EQ(0xFFFFFFu, d.At(63, 43));
    EXPECT_EQ(0x0000FFu, d.At(100, 80));
}

namespace {

// A w x h picture, left half red and right half green.
IPicture* MakeTwoColourPicture(int w, int h)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    HBRUSH red = CreateSolidBrush(0x0000FF), green = CreateSolidBrush(0x00FF00);
    RECT left = {0, 0, w / 2, h}, right = {w / 2, 0, w, h};
    FillRect(mem, &left, red);
    FillRect(mem, &right, green);
    DeleteObject(red);
    DeleteObject(green);
    SelectObject(mem, old);
    DeleteDC(mem);
    PICTDESC desc = {};
    desc.cbSizeofstruct = sizeof(desc);
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    if (FAILED(OleCreatePictureIndirect(&desc, IID_IPicture, TRUE,
                                        reinterpret_cast<void**>(&picture))))
        return nullptr;
    return picture;
}

}  // namespace

TEST_F(RendererTest, PictureNodeDropsItsTransparentColour)
{
    CoInitialize(nullptr);
    IPicture* picture = MakeTwoColourPicture(40, 40);
    ASSERT_NE(nullptr, picture);
    for (int transparent : {-1, 0x00FF00}) {
        Doc().header.objectCount = 0;
        Doc().header.backgroundColour = 0xFF0000;   // blue slide
        ObjectRecord& r = AddNode(100, 75, 50, 40);
        r.nodeType = kNodeTypePicture;
        r.picture = picture;
        r.transparentColour = transparent;
        r.lineColour = -1;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        EXPECT_EQ(0x0000FFu, d.At(70, 75)) << transparent;
        EXPECT_EQ(transparent == -1 ? 0x00FF00u : 0xFF0000u, d.At(130, 75)) << transparent;
        // The record keeps its own values.
        EXPECT_EQ(kFillSolid, r.fill.fillKind);
        r.picture = nullptr;
    }
    // A shadow under a transparent picture leaves the fill kind alone.
    Doc().header.objectCount = 0;
    ObjectRecord& r = AddNode(100, 75, 50, 40);
    r.nodeType = kNodeTypePicture;
    r.picture = picture;
    r.fill.fillKind = 0;
    r.shadowColour = 0x202020;
    r.shadowX = r.shadowY = 6;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(0x202020u, d.At(152, 118));
    EXPECT_EQ(0, r.fill.fillKind);
    r.picture = nullptr;
    picture->Release();
}

TEST_F(RendererTest, DamagedValuesRenderWithoutHangOrCrash)
{
    DocumentHeader& h = Doc().header;
    h.gridKind = 0;
    h.backgroundFillKind = 0x7FFFFFF0;   // no texture of this kind: white
    h.mainSelection = 0;
    h.plusObjectCount = 2;
    Doc().plusObjects[1].pointCount = 99999;
    struct Damage { int type; int param7; } damages[] = {
        {4, 1000000}, {5, -7}, {5, 99999999}, {0, 0}, {-3, 0}, {37, 0}, {999, 0}, {1001, 0},
        {1077, 0}, {3, 0}, {36, 0}};
    int i = 0;
    for (const Damage& dmg : damages) {
        ObjectRecord& r = AddNode(20 + (i % 6) * 30, 20 + (i / 6) * 40, 12, 12);
        r.nodeType = dmg.type;
        r.params[kParamVertexCount] = dmg.param7;
        r.dialRadius = (i % 2) ? 2000000000 : -5;
        r.pointCount = 1000000;
        Runtime(i).selected = 1;
        r.lineSpacing = -100000;    // line pitch far below zero
        r.marginLeft = r.marginRight = 100000;
        r.marginTop = r.marginBottom = -100000;
        r.wordWrap = i % 2;
        SetText(r, "テキスト\tabc\n二行目");
        ++i;
    }
    RenderView view;
    view.targetObject[0] = 0;
    view.targetPoint[0] = 3;
    for (int kind : {0, -1, 6, 1000, 0x7FFFFFFF}) {
        h.gridKind = kind;
        Dib edit(220, 170), out(220, 170);
        RenderSlide(SlideContext(Doc(), 0, edit.dc(), &view));
        RenderSlide(SlideContext(Doc(), 1, out.dc(), nullptr));
        if (kind != 0x7FFFFFFF)
            continue;
        // No grid was drawn and the texture fill is white.
        EXPECT_EQ(0xFFFFFFu, out.At(210, 160));
        EXPECT_EQ(0xFFFFFFu, edit.At(210, 160));
    }
    // Point counts stay in the outline array.
    EXPECT_EQ(-1, Runtime(0).outline[0][240].x);
}

namespace {

int FailForObjectOne(const DocumentAtZoom& at, HDC dc, int index, int mode)
{
    return index == 1 ? 0 : LayoutObjectText(at, dc, index, mode);
}

}  // namespace

TEST_F(RendererTest, AnObjectWhoseLayoutFailsLosesOnlyItsText)
{
    for (int i = 0; i < 3; ++i) {
        ObjectRecord& r = AddNode(40 + 60 * i, 75, 28, 30, 0xFFFFFF);
        r.lineColour = -1;
        r.textColour = 0x0000C0;
        r.fontSize = 14;
        SetText(r, "字字");
    }
    TextLayoutFunction previous = SetTextLayoutFunction(FailForObjectOne);
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    SetTextLayoutFunction(previous);
    RECT first = {12, 40, 68, 110}, second = {72, 40, 128, 110}, third = {132, 40, 188, 110};
    EXPECT_GT(d.Count(0x0000C0, &first), 5);
    EXPECT_EQ(0, d.Count(0x0000C0, &second));
    EXPECT_GT(d.Count(0x0000C0, &third), 5);
    EXPECT_EQ(0, Runtime(1).lineCount[1]);
}

TEST_F(RendererTest, RotationLabelCountsTheOtherWay)
{
    EXPECT_EQ(0, RotationLabelValue(0.0));
    EXPECT_EQ(270, RotationLabelValue(1.5708));
    EXPECT_EQ(180, RotationLabelValue(3.1416));
    EXPECT_EQ(359, RotationLabelValue(0.0175));
}

TEST_F(RendererTest, TextConnectionRunsFromTheOutlineToTheDetachedText)
{
    ObjectRecord& r = AddNode(50, 75, 30, 20, 0xFFFFFF);
    r.textDetached = 1;
    r.showConnection = 1;
    SetRect(&r.textRect, 140, 60, 200, 90);
    SetText(r, "離れ");
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // Along y = 75 between the node's right side (80) and the text box (140).
    RECT between = {82, 73, 138, 78};
    EXPECT_GT(d.Count(0xBE9270, &between), 40);
    RECT inside = {30, 60, 78, 90};
    EXPECT_EQ(0, d.Count(0xBE9270, &inside));
    // Switched off: no line.
    r.showConnection = 0;
    Dib e(220, 170);
    RenderSlide(SlideContext(Doc(), 1, e.dc(), nullptr));
    EXPECT_EQ(0, e.Count(0xBE9270, &between));
}

TEST_F(RendererTest, BlurRangeAboveTenBlursAsTen)
{
    std::vector<COLORREF> rows[2];
    int round = 0;
    for (int blur : {10, 12}) {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(80, 70, 40, 30, 0xFFFFFF);
        r.shadowColour = 0x000000;
        r.shadowX = r.shadowY = 10;
        r.params[kParamShadowBlur] = blur;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        for (int x = 100; x < 160; ++x)
            rows[round].push_back(d.At(x, 95));
        ++round;
    }
    EXPECT_EQ(rows[0], rows[1]);
}

TEST_F(RendererTest, WhiteBlurredShadowStaysVisible)
{
    Doc().header.backgroundColour = 0x800000;
    ObjectRecord& r = AddNode(80, 70, 40, 30, 0x0000FF);
    r.shadowColour = 0xFFFFFF;
    r.shadowX = r.shadowY = 12;
    r.params[kParamShadowBlur] = 2;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    // Below the node, inside the shadow: white.
    RECT under = {80, 101, 125, 110};
    EXPECT_GT(d.Count(0xFFFFFF, &under), 100);
}

namespace {

// Pixels of either colour along a horizontal or vertical span of 11 pixels
// centred on (x, y).
int MarkedAround(const Dib& d, int x, int y, bool horizontal, COLORREF a, COLORREF b)
{
    int n = 0;
    for (int k = -5; k <= 5; ++k) {
        const COLORREF c = horizontal ? d.At(x + k, y) : d.At(x, y + k);
        if (c == a || c == b) ++n;
    }
    return n;
}

}  // namespace

TEST_F(RendererTest, SideMarksOfSteppedShapesAreShortened)
{
    ObjectRecord& r = AddNode(110, 85, 100, 50, 0xFFFFFF);
    r.nodeType = 35;
    r.params[3] = 80;    // c: 80 % of the top side
    r.params[6] = 20;    // a: 20 %
    r.params[8] = 50;    // b: 50 % of the left side
    r.params[13] = 30;   // e: 30 %
    Doc().header.mainSelection = 0;
    const POINT corners[4] = {{10, 35}, {210, 35}, {210, 135}, {10, 135}};
    RenderView view;
    view.selectedSide = 2;
    Dib d(230, 170);
    DrawSideMarks(SlideContext(Doc(), kRenderModeEditing, d.dc()), corners, &view, d.dc(), 0);
    auto marked = [&d](int x, int y, bool horizontal) {
        return MarkedAround(d, x, y, horizontal, 0xC47D7D, 0xF0E6DD);
    };
    // Side 0 runs from 20 % to 80 % of the top side.
    EXPECT_EQ(11, marked(110, 35, true));
    EXPECT_EQ(0, marked(25, 35, true));
    EXPECT_EQ(0, marked(195, 35, true));
    // Side 1 from half the right side down to corner 2.
    EXPECT_EQ(0, marked(210, 60, false));
    EXPECT_EQ(11, marked(210, 110, false));
    // Side 2, the selected one, in its own colours along the whole bottom.
    EXPECT_EQ(11, MarkedAround(d, 30, 135, true, 0x241CED, 0xC0A8F5));
    EXPECT_EQ(11, MarkedAround(d, 190, 135, true, 0x241CED, 0xC0A8F5));
    EXPECT_GT(MarkedAround(d, 190, 135, true, 0x241CED, 0x241CED), 2);
    // Side 3 from 30 % of the left side to corner 3.
    EXPECT_EQ(0, marked(10, 50, false));
    EXPECT_EQ(11, marked(10, 120, false));
}

// A picture claiming 8,192 x 8,192 that holds a smaller bitmap (here one
// kept as its bytes alone, the document's budget of decoded pixels being
// taken) is rendered at the size of what it holds, not into a surface of
// the size it claims.
TEST_F(RendererTest, APictureHeldSmallerThanItClaimsIsRenderedAtWhatItHolds)
{
    CoInitialize(nullptr);
    // A JPEG of 16 x 16 whose header claims 8,192 x 8,192.
    uint32_t* bits = nullptr;
    HBITMAP small = MakeDib32(16, 16, &bits);
    ASSERT_NE(nullptr, small);
    const std::string path = testsupport::MakeTempFolder("heldpicture") + "\\small.jpeg";
    ASSERT_EQ(1, SaveBitmapAsImageFile(16, small, path, 16, "jpeg", 90, 0));
    DeleteObject(small);
    const std::vector<unsigned char> jpeg = testsupport::JpegClaiming(testsupport::ReadFileBytes(path), 8192, 8192);
    testsupport::RemoveTree(path.substr(0, path.rfind('\\')));
    const long long room = kDecodedPixelBudget - DecodedPixelsHeld();
    ASSERT_TRUE(TakeDecodedPixels(room));
    IPicture* picture = LoadPictureFromBytes(jpeg.data(), jpeg.size());
    GiveBackDecodedPixels(room);
    ASSERT_NE(nullptr, picture);
    ObjectRecord& r = AddNode(100, 75, 50, 40);
    r.nodeType = kNodeTypePicture;
    r.picture = picture;
    r.transparentColour = -1;
    r.lineColour = -1;
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    BITMAP rendered = {};
    ASSERT_NE(0, GetObject(NodeEngine().workPairs[1].bitmap, sizeof rendered, &rendered));
    EXPECT_LE(rendered.bmWidth, kMaxShownPictureSide);
    EXPECT_LE(rendered.bmHeight, kMaxShownPictureSide);
    EXPECT_EQ(0xC0C0C0u, d.At(100, 75));   // the placeholder's grey
    r.picture = nullptr;
    picture->Release();
}

// A picture held in a bitmap smaller than the picture it claims to be is
// rendered at the size of that bitmap, not at a size made from its claim:
// one decoded smaller (here into a box of 600 x 600) as well as one kept as
// its bytes alone, the budget of decoded pixels being taken (a grey pixel).
// What it holds still fills the node, each part in its place.
TEST_F(RendererTest, APictureIsRenderedAtTheBitmapItHolds)
{
    CoInitialize(nullptr);
    const std::string folder = testsupport::MakeTempFolder("heldbitmap");
    // A file of the picture encoded from a bitmap of w x h, its left half
    // `left` and its right half `right`.
    const auto encoded = [&](int w, int h, COLORREF left, COLORREF right, const char* type) {
        uint32_t* bits = nullptr;
        HBITMAP bitmap = MakeDib32(w, h, &bits);
        for (int y = 0; bits && y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = x < w / 2 ? left : right;
                bits[(size_t)y * w + x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        const std::string path = folder + "\\picture." + type;
        const bool saved = bitmap && SaveBitmapAsImageFile(w, bitmap, path, h, type, 90, 0) == 1;
        if (bitmap)
            DeleteObject(bitmap);
        return saved ? testsupport::ReadFileBytes(path) : std::vector<unsigned char>();
    };
    const COLORREF red = RGB(220, 20, 30), blue = RGB(20, 30, 220);
    const std::vector<unsigned char> wide = encoded(6000, 300, red, blue, "png");
    const std::vector<unsigned char> claiming =
        testsupport::JpegClaiming(encoded(16, 16, red, red, "jpeg"), 8192, 8192);
    testsupport::RemoveTree(folder);
    ASSERT_FALSE(wide.empty());
    ASSERT_FALSE(claiming.empty());
    IPicture* decoded = LoadPictureFromBytes(wide.data(), wide.size(), HoldWithin(600, 600));
    const long long room = kDecodedPixelBudget - DecodedPixelsHeld();
    ASSERT_TRUE(TakeDecodedPixels(room));
    IPicture* kept = LoadPictureFromBytes(claiming.data(), claiming.size());
    GiveBackDecodedPixels(room);
    ASSERT_NE(nullptr, decoded);
    ASSERT_NE(nullptr, kept);
    struct Case {
        const char* what;
        IPicture* picture;
        SIZE held;
        COLORREF left, right;   // what the node shows a quarter of its width in from each side
    };
    const Case cases[] = {
        {"decoded smaller", decoded, {600, 30}, red, blue},
        {"kept as its bytes", kept, {1, 1}, RGB(192, 192, 192), RGB(192, 192, 192)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(110, 75, 80, 40);
        r.nodeType = kNodeTypePicture;
        r.picture = c.picture;
        r.transparentColour = -1;
        r.lineColour = -1;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        r.picture = nullptr;
        BITMAP rendered = {};
        ASSERT_NE(0, GetObject(NodeEngine().workPairs[1].bitmap, sizeof rendered, &rendered));
        EXPECT_EQ(c.held.cx, rendered.bmWidth);
        EXPECT_EQ(c.held.cy, rendered.bmHeight);
        for (const auto& at : {std::make_pair(70, c.left), std::make_pair(150, c.right)}) {
            const COLORREF shown = d.At(at.first, 75);
            EXPECT_NEAR(GetRValue(at.second), GetRValue(shown), 24) << at.first;
            EXPECT_NEAR(GetBValue(at.second), GetBValue(shown), 24) << at.first;
        }
    }
    decoded->Release();
    kept->Release();
}
