// A picture node of any size the readers keep (a half width or height of
// 2^20 and more is held to 32,767, the node then 65,534 slide pixels across
// at any zoom) costs what the surface it is drawn on shows: it is stretched,
// turned, shadowed and blended only where the surface can show it, at the
// surface's pixels. Its cost is seen in the bitmaps the drawing asks for:
// none larger than the shown part's width plus height and a margin a side,
// against the node's whole stretch, its turned bounds or its shadow's box.
#include <gtest/gtest.h>
#include <ocidl.h>
#include <olectl.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/doc_stream.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "tests/common/bitmap_spy.h"
#include "tests/render/renderer_support.h"

using namespace rendtest;
using testsupport::BitmapSpy;

namespace {

// What a surface shows of a node may cost a surface of the shown part's
// width plus height a side (a turned part's source), with the reach of a
// soft shadow's blur around it.
const int kMargin = 128;

// A picture node as a document may hold it.
struct Node {
    const char* what;
    int cx, cy, halfWidth, halfHeight;
    double rotation;
    int shadow, blur;   // shadow colour (-1 none) and its blur
    int transparent, translucency, line;
};

const int R = kMaxObjectReach;
const Node kNodes[] = {
    {"half height 2^20 + 80, kept as 32,767", 100, 75, 100, R, 0.0, -1, 0, -1, 0, -1},
    {"half width 2^30 + 100, kept as 32,767", 100, 75, R, 80, 0.0, -1, 0, -1, 0, -1},
    {"both halves the largest", 100, 75, R, R, 0.0, -1, 0, -1, 0, -1},
    {"the largest half height, far below the slide", 100, R, 100, R, 0.0, -1, 0, -1, 0, -1},
    {"the largest half height, far left of the slide", -R, 75, R, R, 0.0, -1, 0, -1, 0, -1},
    {"the largest half height, turned", 100, 75, 100, R, 0.3, -1, 0, -1, 0, -1},
    {"the largest half height, turned a quarter", 100, 75, 100, R, 1.5707963267948966, -1, 0, -1, 0, -1},
    {"both halves the largest, turned", 100, 75, R, R, -1.2, -1, 0, -1, 0, -1},
    {"the largest half height, a sharp shadow", 100, 75, 100, R, 0.0, 0x808080, 0, -1, 0, -1},
    {"the largest half height, a soft shadow", 100, 75, 100, R, 0.0, 0x404040, 5, -1, 0, -1},
    {"both halves the largest, a soft shadow", 100, 75, R, R, 0.0, 0x404040, 10, -1, 0, -1},
    {"the largest half height, turned, a soft shadow", 100, 75, 100, R, 0.3, 0x404040, 5, -1, 0, -1},
    {"the largest half height, translucent", 100, 75, 100, R, 0.0, -1, 0, -1, 40, -1},
    {"the largest half height, keyed", 100, 75, 100, R, 0.0, -1, 0, (int)RGB(240, 220, 248), 0, -1},
    {"the largest half height, framed", 100, 75, 100, R, 0.0, -1, 0, -1, 0, 0},
};

// Where the slide is drawn: the surface, the part of it the drawing may
// touch (the view draws into the part of a desktop-sized surface its client
// shows, scrolled), and the zoom.
struct Place {
    const char* what;
    int mode;
    float zoom;
    int width, height;   // the surface
    RECT shown;          // in the surface's logical pixels; empty: all of it
    POINT scroll;        // the surface's window origin
};

const Place kPlaces[] = {
    {"the editing view's client of 400 x 300 at the largest zoom, scrolled", kRenderModeEditing, 10.0f, 1024, 768,
     {700, 500, 1100, 800}, {700, 500}},
    {"the editing view at the slide's size", kRenderModeEditing, 1.0f, 320, 240, {}, {0, 0}},
    {"the slide strip's thumbnail", kRenderModeOutput, 0.16f, 160, 120, {}, {0, 0}},
    {"an output at the largest zoom", kRenderModeOutput, 10.0f, 320, 240, {}, {0, 0}},
};

}  // namespace

class PictureNodeCostTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        CoInitialize(nullptr);
        // A 16 x 12 picture whose every pixel has a colour of its own.
        picture_ = testsupport::PictureOfPixels(16, 12, [](int x, int y) {
            return (uint32_t)((x * 16) << 16 | (y * 20) << 8 | (x * 7 + y * 13) % 256);
        });
        ASSERT_NE(nullptr, picture_);
    }
    void TearDown() override
    {
        Doc().objects[0].picture = nullptr;
        if (picture_)
            picture_->Release();
        RendererTest::TearDown();
    }
    // The slide's one node, as the table gives it.
    void PlaceNode(const Node& n)
    {
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddNode(n.cx, n.cy, n.halfWidth, n.halfHeight);
        r.nodeType = kNodeTypePicture;
        r.picture = picture_;
        r.rotation = n.rotation;
        r.shadowColour = n.shadow;
        r.shadowX = r.shadowY = 6;
        r.shadowSize = 100;
        r.params[kParamShadowBlur] = n.blur;
        r.transparentColour = n.transparent;
        r.translucency = n.translucency;
        r.lineColour = n.line;
        r.lineStyle = kLineDash;
    }
    // The node drawn as an output on both surfaces.
    void DrawOnBoth(const Node& n, const Dib& a, const Dib& b)
    {
        PlaceNode(n);
        for (const Dib* d : {&a, &b})
            RenderSlide(SlideContext(Doc(), kRenderModeOutput, d->dc(), nullptr));
    }
    IPicture* picture_ = nullptr;
};

TEST_F(PictureNodeCostTest, APictureNodeOfTheLargestSizeCostsWhatTheSurfaceShows)
{
    for (const Node& n : kNodes)
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(std::string(n.what) + ", " + place.what);
            PlaceNode(n);
            Doc().header.zoom = place.zoom;
            Dib d(place.width, place.height);
            SetWindowOrgEx(d.dc(), place.scroll.x, place.scroll.y, nullptr);
            RECT shown = place.shown;
            if (IsRectEmpty(&shown))
                shown = {0, 0, place.width, place.height};
            else
                IntersectClipRect(d.dc(), shown.left, shown.top, shown.right, shown.bottom);
            const int side = (shown.right - shown.left) + (shown.bottom - shown.top) + kMargin;
            BitmapSpy spy;
            ASSERT_TRUE(spy.ok());
            RenderSlide(SlideContext(Doc(), place.mode, d.dc(), nullptr));
            EXPECT_GT(spy.count(), 0) << "the picture is drawn through a surface of its own";
            EXPECT_LE(spy.largest().cx, side) << "a bitmap of " << spy.largest().cx << " x " << spy.largest().cy;
            EXPECT_LE(spy.largest().cy, side) << "a bitmap of " << spy.largest().cx << " x " << spy.largest().cy;
        }
}

// What a small surface shows of such a node is what a larger one shows
// there: it is drawn at the surface's pixels, each where the whole node
// has it, the smoothed stretch, the turn and the soft shadow too.
TEST_F(PictureNodeCostTest, ASmallSurfaceShowsOfTheLargestNodesWhatALargerOneShows)
{
    for (const Node& n : kNodes) {
        Dib small(200, 150), large(1200, 1200);
        DrawOnBoth(n, small, large);
        EXPECT_EQ(large.Pixels(0, 0, 200, 150), small.Pixels(0, 0, 200, 150)) << n.what;
    }
}

// A node the surface shows in part is drawn as one it shows whole: its
// pixels there are those of the system's smoothed stretch of the whole node,
// and of its soft shadow blurred on the whole shadow's grid, within a level of
// each channel, stretched up or down, turned or not, wherever the part lies.
TEST_F(PictureNodeCostTest, ANodeShownInPartIsDrawnAsOneShownWhole)
{
    const Node nodes[] = {
        {"stretched up", 150, 110, 140, 100, 0.0, -1, 0, -1, 0, -1},
        {"stretched up across, down upright", 150, 110, 140, 5, 0.0, -1, 0, -1, 0, -1},
        {"stretched down", 150, 110, 6, 4, 0.0, -1, 0, -1, 0, -1},
        {"turned", 150, 110, 100, 70, 0.4, -1, 0, -1, 0, -1},
        {"keyed white", 150, 110, 140, 100, 0.0, -1, 0, 0xFFFFFF, 0, -1},
        {"a soft shadow blurred by 5", 150, 110, 140, 100, 0.0, 0x404040, 5, -1, 0, -1},
        {"a soft shadow blurred by 10", 150, 110, 140, 100, 0.0, 0x404040, 10, -1, 0, -1},
    };
    // The part a surface shows, in the pixels of the whole drawing (which
    // holds the node and its shadow): its top left, and one scrolled into the
    // node's bottom right, whose clip cuts into the shadow's work box off the
    // blur's grids of 2, 4 and 8 pixels.
    const RECT parts[] = {{0, 0, 150, 110}, {203, 151, 320, 240}};
    for (const Node& n : nodes)
        for (const RECT& shown : parts) {
            SCOPED_TRACE(std::string(n.what) + ", the part from (" + std::to_string(shown.left) + ", " +
                         std::to_string(shown.top) + ")");
            const int width = shown.right - shown.left, height = shown.bottom - shown.top;
            Dib whole(320, 240), part(width, height);
            SetWindowOrgEx(part.dc(), shown.left, shown.top, nullptr);
            DrawOnBoth(n, whole, part);
            int worst = 0, off = 0;
            POINT worstAt = {0, 0};
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const COLORREF a = whole.At(shown.left + x, shown.top + y), b = part.At(x, y);
                    const int d = std::max({std::abs(GetRValue(a) - GetRValue(b)),
                                            std::abs(GetGValue(a) - GetGValue(b)), std::abs(GetBValue(a) - GetBValue(b))});
                    off += d > 1;
                    if (d > worst) {
                        worst = d;
                        worstAt = {shown.left + x, shown.top + y};
                    }
                }
            EXPECT_LE(worst, 1) << off << " pixels off by more than a level, the most at (" << worstAt.x << ", "
                                << worstAt.y << ")";
            if (shown.left == 0 && shown.top == 0) {
                EXPECT_NE(RGB(255, 255, 255), part.At(width - 1, height - 1)) << "the picture reaches the surface's corner";
            }
        }
}
