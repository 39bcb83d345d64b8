// The interlude picture's overlay: scaled on the bits and blended on the
// bits, its frames stay within one level per channel of the system's stretch
// and blend; the scaled picture kept from the first frame gives at the middle
// of the transition (where the picture moves to the slide's own centre) the
// frames a build from nothing gives.
#include <gtest/gtest.h>
#include <olectl.h>
#include <cstdlib>
#include "show/transition.h"
#include "show/transition_overlay_art.h"
#include "show/transition_stretch.h"
#include "tests/show/transition_b_support.h"

using transb_test::PixelsOffByMoreThanALevel;
using transb_test::Show;

namespace {

IPicture* g_picture = nullptr;
int g_fit = 0;

TransitionDocumentInfo Document() {
    TransitionDocumentInfo info;
    info.interludePicture = g_picture;
    info.interludeFitToSlide = g_fit;
    info.slideWidth = 100;
    info.slideHeight = 75;
    return info;
}

// A 40 x 20 picture of bands and a gradient, so that a stretch shows.
IPicture* MakePicture() {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 20);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ first = SelectObject(mem, bitmap);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) SetPixelV(mem, x, y, RGB(x * 6, (x / 5) % 2 ? 220 : 30, y * 12));
    SelectObject(mem, first);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    PICTDESC desc = {sizeof desc, PICTYPE_BITMAP};
    desc.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, (void**)&picture);
    return picture;
}

void Prepare(Show& s) {
    s.oldPicture.FillPattern(1);
    s.newPicture.FillPattern(2);
    s.previousCentre = {40, 35};
    s.thisCentre = {110, 80};
}

struct Fixture {
    Fixture() {
        g_picture = MakePicture();
        ChangeSlide::SetDocumentSource(&Document);
    }
    ~Fixture() {
        ChangeSlide::SetDocumentSource(nullptr);
        ChangeSlide::ReleaseOverlaySurface();
        if (g_picture) g_picture->Release();
        g_picture = nullptr;
        g_fit = 0;
        TransitionStretch::onBits = true;
        transition_art::blendOnBits = true;
    }
};

}  // namespace

TEST(TransitionInterlude, OnBitsStaysWithinALevelOfTheSystemStretchAndBlend) {
    Fixture fixture;
    ASSERT_TRUE(g_picture != nullptr);
    for (int fit : {0, 1})
        for (int bpp : {16, 24, 32}) {
            g_fit = fit;
            Show bits(160, 120, bpp), system(160, 120, bpp);
            Prepare(bits);
            Prepare(system);
            for (int k = 30; k >= 1; --k) {
                bits.StepAt(1, k);
                TransitionStretch::onBits = false;
                transition_art::blendOnBits = false;
                system.StepAt(1, k);
                TransitionStretch::onBits = true;
                transition_art::blendOnBits = true;
                EXPECT_EQ(0, PixelsOffByMoreThanALevel(bits.destination, system.destination))
                    << "k " << k << ", " << bpp << " bits" << (fit ? ", fitted" : "");
            }
            // The overlay shows: the middle frame is not the new picture.
            EXPECT_FALSE(bits.destination.SameAs(bits.newPicture));
        }
}

TEST(TransitionInterlude, KeptPictureGivesTheFramesOfAFreshBuild) {
    Fixture fixture;
    ASSERT_TRUE(g_picture != nullptr);
    for (int bpp : {16, 32}) {
        Show kept(160, 120, bpp), fresh(160, 120, bpp);
        Prepare(kept);
        Prepare(fresh);
        for (int k = 30; k >= 13; --k) {
            kept.StepAt(1, k);
            if (k == 16) {
                EXPECT_NE(0u, kept.destination.Pixel(40, 35)) << "the picture at the previous centre";
            }
            if (k == 15) {
                // The overlay whole: black, with the picture moved to this slide's centre.
                EXPECT_EQ(0u, kept.destination.Pixel(40, 35));
                EXPECT_NE(0u, kept.destination.Pixel(110, 80));
            }
            if (k < 16) {
                // Built from nothing: no overlay, no scaled picture kept.
                ChangeSlide::ReleaseOverlaySurface();
                fresh.StepAt(1, k);
                EXPECT_TRUE(kept.destination.SameAs(fresh.destination)) << "k " << k << ", " << bpp << " bits";
            }
        }
    }
}
