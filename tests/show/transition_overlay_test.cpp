// The season scenes: sprites drawn on the overlay's bits give the same
// picture as sprites drawn one by one with TransparentBlt, shrunk and
// enlarged, at every depth; the dawn sky kept from one scene to the next is
// the sky stretched afresh.
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "show/transition.h"
#include "show/transition_overlay_art.h"
#include "tests/show/transition_b_support.h"

using transb_test::Show;

namespace {

int g_slideWidth = 1000;

TransitionDocumentInfo Document() {
    TransitionDocumentInfo info;
    info.slideWidth = g_slideWidth;
    info.slideHeight = g_slideWidth * 3 / 4;
    return info;
}

std::vector<unsigned char> OverlayBits() {
    WorkSurfacePair& o = ChangeSlide::OverlaySurface();
    BITMAP bm = {};
    GetObject(o.bitmap, sizeof bm, &bm);
    std::vector<unsigned char> bits((size_t)ChangeSlide::BitmapRowBytes(bm) * bm.bmHeight);
    GdiFlush();
    GetBitmapBits(o.bitmap, (LONG)bits.size(), bits.data());
    return bits;
}

}  // namespace

TEST(TransitionOverlay, SpritesOnBitsMatchSpritesOneByOne) {
    ChangeSlide::SetDocumentSource(&Document);
    // 160 of 160 shrinks the 16-pixel sprites, 160 of 50 enlarges them.
    for (int slideWidth : {160, 50}) {
        g_slideWidth = slideWidth;
        for (int bpp : {16, 24, 32}) {
            for (int pattern : {3, 4, 5}) {
                Show show(160, 120, bpp);
                show.oldPicture.FillPattern(1);
                show.newPicture.FillPattern(2);
                srand(77);
                show.StepAt(pattern, 30);
                const std::vector<unsigned char> onBits = OverlayBits();
                transition_art::spritesOnBits = false;
                srand(77);
                show.StepAt(pattern, 30);
                transition_art::spritesOnBits = true;
                const std::vector<unsigned char> oneByOne = OverlayBits();
                ASSERT_EQ(oneByOne.size(), onBits.size());
                size_t differ = 0;
                for (size_t i = 0; i < onBits.size(); ++i) differ += onBits[i] != oneByOne[i];
                EXPECT_EQ(0u, differ) << pattern << ", " << bpp << " bits, slide " << slideWidth;
                // The sprites are there: the scene is not the plain colour.
                size_t varied = 0;
                for (size_t i = 0; i < onBits.size(); ++i) varied += onBits[i] != onBits[i % (bpp / 8)];
                EXPECT_GT(varied, 0u) << pattern;
            }
        }
    }
    ChangeSlide::SetDocumentSource(nullptr);
    ChangeSlide::ReleaseOverlaySurface();
}

TEST(TransitionOverlay, KeptDawnSkyIsTheSkyStretchedAfresh) {
    for (int bpp : {16, 32}) {
        for (int size : {120, 200}) {
            Show show(size, size * 3 / 4, bpp);
            show.StepAt(2, 30);
            show.StepAt(2, 30);   // from the kept sky
            const std::vector<unsigned char> kept = OverlayBits();
            WorkSurfacePair& o = ChangeSlide::OverlaySurface();
            HBITMAP sky = transition_art::DawnSky(o.dc);
            ASSERT_TRUE(sky != nullptr);
            HDC src = CreateCompatibleDC(o.dc);
            HGDIOBJ first = SelectObject(src, sky);
            SetStretchBltMode(o.dc, HALFTONE);
            SetBrushOrgEx(o.dc, 0, 0, nullptr);
            StretchBlt(o.dc, 0, 0, size, size * 3 / 4, src, 0, 0, 400, 200, SRCCOPY);
            SelectObject(src, first);
            DeleteDC(src);
            DeleteObject(sky);
            EXPECT_TRUE(kept == OverlayBits()) << bpp << " bits, " << size;
        }
    }
    ChangeSlide::ReleaseOverlaySurface();
}

// The overlay mixed in on the bits gives the frames AlphaBlend gives, over the
// old picture, over black without one, and over the new picture.
TEST(TransitionOverlay, BlendOnBitsMatchesAlphaBlend) {
    for (int bpp : {16, 24, 32}) {
        for (int pattern : {2, 5}) {
            for (bool withOld : {true, false}) {
                Show bits(120, 90, bpp), blended(120, 90, bpp);
                for (Show* s : {&bits, &blended}) {
                    s->oldPicture.FillPattern(1);
                    s->newPicture.FillPattern(2);
                    s->withOld = withOld;
                }
                srand(5);
                bits.StepAt(pattern, 30);   // builds the overlay both use
                for (int k : {29, 22, 16, 15, 14, 9, 1}) {
                    bits.StepAt(pattern, k);
                    transition_art::blendOnBits = false;
                    blended.StepAt(pattern, k);
                    transition_art::blendOnBits = true;
                    EXPECT_TRUE(bits.destination.SameAs(blended.destination))
                        << pattern << " k " << k << ", " << bpp << " bits"
                        << (withOld ? "" : ", no old picture");
                    EXPECT_FALSE(bits.destination.SameAs(bits.newPicture)) << pattern << " k " << k;
                }
            }
        }
    }
    ChangeSlide::ReleaseOverlaySurface();
}
