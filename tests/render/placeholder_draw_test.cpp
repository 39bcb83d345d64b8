// A picture a document keeps as its bytes alone (its bytes refused, or
// beyond the budget of decoded pixels) draws as a grey placeholder in its
// place on the slide, and costs no more than that place: it is rendered on a
// surface of at most the size it is shown at, never of the size its header
// claims (up to 32,767 pixels a side), in the editing view, on the slide
// strip's thumbnail and in the outputs (printing, picture export and the
// portable show writer render the slide the same way).
#include <gtest/gtest.h>
#include <ocidl.h>
#include <string>
#include <vector>
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "tests/common/surface_spy.h"
#include "tests/common/test_support.h"
#include "tests/render/renderer_support.h"

using namespace rendtest;
using testsupport::SurfaceSpy;

namespace {

using PlaceholderDrawTest = RendererTest;

// A 16 x 16 JPEG whose header claims 8,192 x 8,192: read while the budget
// of decoded pixels is taken, it is kept as its bytes.
std::vector<unsigned char> ClaimingJpeg()
{
    uint32_t* bits = nullptr;
    HBITMAP small = MakeDib32(16, 16, &bits);
    if (!small)
        return {};
    const std::string folder = testsupport::MakeTempFolder("placeholderjpeg");
    const std::string path = folder + "\\small.jpeg";
    const bool saved = SaveBitmapAsImageFile(16, small, path, 16, "jpeg", 90, 0) == 1;
    DeleteObject(small);
    std::vector<unsigned char> jpeg = saved ? testsupport::ReadFileBytes(path) : std::vector<unsigned char>();
    testsupport::RemoveTree(folder);
    return testsupport::JpegClaiming(jpeg, 8192, 8192);
}

}  // namespace

TEST_F(PlaceholderDrawTest, APictureKeptAsItsBytesIsRenderedAtNoMoreThanItsPlace)
{
    CoInitialize(nullptr);
    struct Kept {
        std::string what;
        std::vector<unsigned char> bytes;
        bool beyondBudget;
    };
    std::vector<Kept> pictures;
    for (const testsupport::ClaimingPicture& c : testsupport::ClaimingPictures())
        pictures.push_back({c.what, c.bytes, false});
    pictures.push_back({"a JPEG claiming 8,192 x 8,192 beyond the budget", ClaimingJpeg(), true});
    struct Pass {
        const char* what;
        int mode;
        float zoom;
    };
    const Pass passes[] = {
        {"the editing view", kRenderModeEditing, 1.0f},
        {"the slide strip's thumbnail", kRenderModeOutput, 0.1f},
        {"an output at twice the size", kRenderModeOutput, 2.0f},
    };
    const int kinds[] = {kObjectKindNode, kObjectKindDecoText};
    for (const Kept& k : pictures)
        for (int kind : kinds)
            for (const Pass& pass : passes) {
                SCOPED_TRACE(k.what + (kind == kObjectKindNode ? ", a picture node, " : ", a decorated text, ") +
                             pass.what);
                ASSERT_FALSE(k.bytes.empty());
                const long long room = k.beyondBudget ? kDecodedPixelBudget - DecodedPixelsHeld() : 0;
                ASSERT_TRUE(TakeDecodedPixels(room));
                IPicture* kept = LoadPictureFromBytes(k.bytes.data(), k.bytes.size(), DocumentPictureHold());
                GiveBackDecodedPixels(room);
                ASSERT_NE(nullptr, kept);
                SurfaceSpy* spy = new SurfaceSpy(kept);
                Doc().header.objectCount = 0;
                ObjectRecord& r = AddNode(100, 75, 80, 50);
                r.lineColour = kNoColour;
                r.transparentColour = -1;
                if (kind == kObjectKindNode) {
                    r.nodeType = kNodeTypePicture;
                } else {
                    r.kind = kObjectKindDecoText;
                    r.nodeType = 0;
                    r.fill.fillKind = kFillNone;
                }
                r.picture = spy;
                Doc().header.zoom = pass.zoom;
                const int width = (int)(200 * pass.zoom) + 20, height = (int)(150 * pass.zoom) + 20;
                Dib d(width, height);
                RenderSlide(SlideContext(Doc(), pass.mode, d.dc(), nullptr));
                // The node's place at the zoom, and a pixel of rounding.
                const int placeW = (int)(160 * pass.zoom) + 1, placeH = (int)(100 * pass.zoom) + 1;
                EXPECT_TRUE(spy->RenderedWithin(placeW, placeH))
                    << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
                EXPECT_EQ(RGB(0xC0, 0xC0, 0xC0), d.At((int)(100 * pass.zoom), (int)(75 * pass.zoom)));
                r.picture = nullptr;
                spy->Release();
            }
}
