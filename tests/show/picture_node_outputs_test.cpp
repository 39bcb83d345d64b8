// A picture node of the largest size the readers keep (a half height or
// width of 2^20 and more is held to 32,767) costs each output of its slide
// what the output's own surface costs: printing, the saved slide picture,
// the portable show writer (whose slides the player shows) and the editor's
// show draw it only where their surfaces show it. The cost is seen in the
// bitmaps they ask for: none larger than the output's width plus height and
// a margin a side.
#include <gtest/gtest.h>
#include <string>
#include "core/doc_stream.h"
#include "core/document_context.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "tests/common/bitmap_spy.h"
#include "tests/common/test_support.h"
#include "tests/show/output_support.h"

using testsupport::BitmapSpy;

namespace {

struct Node {
    const char* what;
    int halfWidth, halfHeight;
    double rotation;
    int blur;   // of a shadow, -1 for none
};

}  // namespace

TEST(PictureNodeOutputs, EachOutputDrawsANodeOfTheLargestSizeAtTheCostOfItsOwnSurface)
{
    CoInitialize(nullptr);
    const std::string folder = testsupport::MakeTempFolder("hugenodeout");
    const std::vector<outtest::SlideOutput> outputs = outtest::SlideOutputs(folder);
    const int R = kMaxObjectReach;
    const Node nodes[] = {
        {"half height 2^20 + 80, kept as 32,767", 100, R, 0.0, -1},
        {"half width 2^30 + 100, kept as 32,767, turned", R, 80, 0.3, -1},
        {"both halves the largest, a soft shadow", R, R, 0.0, 5},
    };
    IPicture* picture = testsupport::PictureOfPixels(16, 12, [](int, int) { return 0x3070B0u; });
    ASSERT_NE(nullptr, picture);
    for (const Node& n : nodes)
        for (const outtest::SlideOutput& output : outputs) {
            SCOPED_TRACE(std::string(n.what) + ", " + output.what);
            outtest::Deck deck(1, 400, 300);
            ObjectRecord& r = Doc().objects[0];
            r.nodeType = kNodeTypePicture;
            r.fill.fillKind = 0;
            r.picture = picture;
            r.halfWidth = n.halfWidth;
            r.halfHeight = n.halfHeight;
            r.rotation = n.rotation;
            r.shadowColour = n.blur < 0 ? -1 : 0x404040;
            r.shadowX = r.shadowY = 6;
            r.shadowSize = 100;
            r.params[kParamShadowBlur] = n.blur < 0 ? 0 : n.blur;
            // The output's own surface: the slide of 400 x 300 at its scale.
            const int side = (int)(700 * output.scale) + 128;
            BitmapSpy spy;
            ASSERT_TRUE(spy.ok());
            EXPECT_TRUE(output.draw(nullptr));
            EXPECT_GT(spy.count(), 0);
            EXPECT_LE(spy.largest().cx, side) << "a bitmap of " << spy.largest().cx << " x " << spy.largest().cy;
            EXPECT_LE(spy.largest().cy, side) << "a bitmap of " << spy.largest().cx << " x " << spy.largest().cy;
            r.picture = nullptr;
        }
    picture->Release();
    testsupport::RemoveTree(folder);
}
