// The interlude picture's overlay: scaled on the bits and blended on the
// bits, its frames stay within one level per channel of the system's stretch
// and blend; the scaled picture kept from the first frame gives at the middle
// of the transition (where the picture moves to the slide's own centre) the
// frames a build from nothing gives.
#include <gtest/gtest.h>
#include <olectl.h>
#include <cstdlib>
#include <string>
#include "core/picture_io.h"
#include "show/transition.h"
#include "show/transition_overlay_art.h"
#include "show/transition_stretch.h"
#include "tests/common/surface_spy.h"
#include "tests/common/test_support.h"
#include "tests/show/show_package_support.h"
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

// The player holds its interlude picture to the show's size: a picture that
// claims more is rendered at no more than the bitmap it holds before it is
// scaled to its place, never on a surface of the size it claims (a JPEG of a
// few hundred bytes claiming 32,767 x 2,048 took seconds and hundreds of
// megabytes there); a picture held at its own size is rendered at that size.
TEST(TransitionInterlude, APictureHeldSmallerThanItClaimsIsRenderedAtWhatItHolds) {
    const std::string folder = testsupport::MakeTempFolder("interludeheld");
    const std::vector<unsigned char> jpeg = pkgtest::MakeJpeg(folder, 16, 12, RGB(0, 160, 0));
    testsupport::RemoveTree(folder);
    ASSERT_FALSE(jpeg.empty());
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"a JPEG claiming 6,000 x 400, wider than a slide shows", testsupport::JpegClaiming(jpeg, 6000, 400)},
        {"a JPEG claiming 1,200 x 900", testsupport::JpegClaiming(jpeg, 1200, 900)},
        {"a JPEG of 16 x 12, held at its own size", jpeg},
    };
    for (const Case& c : cases)
        for (int fit : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (fit ? ", fitted" : ""));
            IPicture* decoded = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), HoldWithin(100, 75));
            ASSERT_NE(nullptr, decoded);
            OLE_HANDLE handle = 0;
            BITMAP held = {};
            ASSERT_TRUE(SUCCEEDED(decoded->get_Handle(&handle)));
            ASSERT_NE(0, GetObject((HBITMAP)(UINT_PTR)handle, sizeof held, &held));
            // Held within the show's size (the size the picture claims is its own).
            EXPECT_LE(held.bmWidth, 100);
            EXPECT_LE(held.bmHeight, 75);
            testsupport::SurfaceSpy* spy = new testsupport::SurfaceSpy(decoded);
            g_picture = spy;
            g_fit = fit;
            ChangeSlide::SetDocumentSource(&Document);
            Show show(160, 120, 32);
            Prepare(show);
            for (int k = 30; k >= 1; --k) {
                show.StepAt(1, k);
                if (k == 15) {
                    EXPECT_FALSE(show.destination.SameAs(show.newPicture)) << "the overlay shows";
                }
            }
            ChangeSlide::SetDocumentSource(nullptr);
            ChangeSlide::ReleaseOverlaySurface();
            g_picture = nullptr;
            g_fit = 0;
            EXPECT_GT(spy->renders, 0);
            EXPECT_EQ(held.bmWidth, spy->largest.cx);
            EXPECT_EQ(held.bmHeight, spy->largest.cy);
            spy->Release();
        }
}

// A metafile larger than a slide shows is rendered at what a slide shows
// before it is scaled to its place, not at the size of its frame.
TEST(TransitionInterlude, AMetafileLargerThanASlideShowsIsRenderedAtWhatASlideShows) {
    // A frame of 8,000 x 1,000 pixels (0.01 mm at 96 an inch).
    const RECT frame = {0, 0, MulDiv(8000, 2540, 96), MulDiv(1000, 2540, 96)};
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    ASSERT_NE(nullptr, recorder);
    Rectangle(recorder, 10, 10, 7990, 990);
    HENHMETAFILE emf = CloseEnhMetaFile(recorder);
    std::vector<unsigned char> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)bytes.size(), bytes.data());
    DeleteEnhMetaFile(emf);
    IPicture* decoded = LoadPictureFromBytes(bytes.data(), bytes.size(), HoldWithin(100, 75));
    ASSERT_NE(nullptr, decoded);
    testsupport::SurfaceSpy* spy = new testsupport::SurfaceSpy(decoded);
    g_picture = spy;
    ChangeSlide::SetDocumentSource(&Document);
    {
        Show show(160, 120, 32);
        Prepare(show);
        for (int k = 30; k >= 1; --k) show.StepAt(1, k);
    }
    ChangeSlide::SetDocumentSource(nullptr);
    ChangeSlide::ReleaseOverlaySurface();
    g_picture = nullptr;
    EXPECT_TRUE(spy->RenderedWithin(kMaxShownPictureSide, kMaxShownPictureSide))
        << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
    spy->Release();
}
