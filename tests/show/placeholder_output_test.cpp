// A picture a document keeps as its bytes alone (refused, or beyond the
// budget of decoded pixels) claims up to 32,767 pixels a side; every output
// draws its grey placeholder at no more than the place it is shown in:
// printing, the saved slide and picture, the portable show writer, the
// editor's show, the player's slide stretched over the display, the
// interlude picture of a transition and the transition's test outputs.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "core/document_context.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "show/print_sheet.h"
#include "show/show_from_document.h"
#include "show/show_package_writer.h"
#include "show/slide_stretch.h"
#include "show/transition.h"
#include "show/transition_output.h"
#include "tests/common/surface_spy.h"
#include "tests/common/test_support.h"
#include "tests/show/output_support.h"
#include "tests/show/transition_b_support.h"

using testsupport::SurfaceSpy;

namespace {

const COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);

// The picture as a document's reading keeps it, seen through a spy.
SurfaceSpy* KeptPicture(const testsupport::ClaimingPicture& c)
{
    IPicture* kept = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
    return kept ? new SurfaceSpy(kept) : nullptr;
}

}  // namespace

// A picture node on a slide of 400 x 300 whose picture cannot be shown, in
// a place of 200 x 150, drawn by each output of the slide.
TEST(PlaceholderOutputs, EachOutputOfASlideDrawsThePlaceholderAtNoMoreThanItsPlace)
{
    CoInitialize(nullptr);
    const std::string folder = testsupport::MakeTempFolder("placeholderout");
    std::vector<outtest::SlideOutput> outputs = outtest::SlideOutputs(folder);
    int saves = 0;   // each save to a file of its own
    // The picture saved to a file of its own: the placeholder's grey at
    // width x height.
    const auto savesPictureAt = [&](int width, int height) {
        outtest::ScriptedFileIO io;
        io.path = folder + "\\picture" + std::to_string(++saves) + ".png";
        io.row = kRowPng;
        outtest::Answers answers({IDNO});
        if (io.SavePictureObject(Doc(), 0) != 1)
            return false;
        int w = 0, h = 0;
        const std::vector<uint32_t> px = testsupport::DecodePicture(testsupport::ReadFileBytes(io.path), &w, &h);
        return w == width && h == height && px[(size_t)(height / 2) * width + width / 2] == 0xC0C0C0;
    };
    // At the node's size on the slide.
    outputs.push_back({"the picture saved to a file", 1.0f, [&](COLORREF* middle) {
                           *middle = CLR_INVALID;
                           return savesPictureAt(200, 150);
                       }});
    // A node of 800 x 600, larger than its slide: at no more than the slide,
    // twice the usual place.
    outputs.push_back({"the picture of a node larger than the slide saved to a file", 2.0f, [&](COLORREF* middle) {
                           *middle = CLR_INVALID;
                           Doc().objects[0].halfWidth = 400;
                           Doc().objects[0].halfHeight = 300;
                           return savesPictureAt(400, 300);
                       }});
    for (const testsupport::ClaimingPicture& c : testsupport::ClaimingPictures())
        for (const outtest::SlideOutput& output : outputs) {
            SCOPED_TRACE(std::string(c.what) + ", " + output.what);
            outtest::Deck deck(1, 400, 300);
            SurfaceSpy* spy = KeptPicture(c);
            ASSERT_NE(nullptr, spy);
            ObjectRecord& r = Doc().objects[0];
            r.nodeType = kNodeTypePicture;
            r.fill.fillKind = 0;
            r.picture = spy;
            COLORREF middle = CLR_INVALID;
            EXPECT_TRUE(output.draw(&middle));
            if (middle != CLR_INVALID) {
                EXPECT_EQ(kGrey, middle);
            }
            // The node's place of 200 x 150 at the output's scale.
            const int width = (int)(200 * output.scale), height = (int)(150 * output.scale);
            EXPECT_TRUE(spy->RenderedWithin(width, height))
                << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
            r.picture = nullptr;
            spy->Release();
        }
    testsupport::RemoveTree(folder);
}

// The player draws a slide's picture at its own size and stretches it over
// the display: one kept as its bytes is drawn at no more than the display.
TEST(PlaceholderOutputs, APlayersSlideKeptAsItsBytesIsDrawnAtNoMoreThanTheDisplay)
{
    for (const testsupport::ClaimingPicture& c : testsupport::ClaimingPictures()) {
        SCOPED_TRACE(c.what);
        SurfaceSpy* spy = KeptPicture(c);
        ASSERT_NE(nullptr, spy);
        outtest::Canvas display(320, 240);
        EXPECT_TRUE(DrawPictureStretched(spy, display.dc, 320, 240));
        EXPECT_TRUE(spy->RenderedWithin(320, 240))
            << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
        EXPECT_EQ(kGrey, display.At(160, 120));
        HBITMAP ahead = DrawPictureStretchedAhead(spy, 320, 240);
        EXPECT_NE(nullptr, ahead);
        if (ahead)
            DeleteObject(ahead);
        EXPECT_TRUE(spy->RenderedWithin(320, 240));
        spy->Release();
    }
}

namespace {

IPicture* g_interlude = nullptr;
int g_fit = 0;

TransitionDocumentInfo InterludeDocument()
{
    TransitionDocumentInfo info;
    info.interludePicture = g_interlude;
    info.interludeFitToSlide = g_fit;
    info.slideWidth = 640;
    info.slideHeight = 480;
    return info;
}

// The interlude picture the engine reads while it lives.
struct InterludeSource {
    explicit InterludeSource(IPicture* picture, int fit = 0)
    {
        g_interlude = picture;
        g_fit = fit;
        ChangeSlide::SetDocumentSource(&InterludeDocument);
    }
    ~InterludeSource()
    {
        ChangeSlide::SetDocumentSource(nullptr);
        ChangeSlide::ReleaseOverlaySurface();
        g_interlude = nullptr;
        g_fit = 0;
    }
};

}  // namespace

// The interlude picture of a transition (pattern 1), fitted to the output or
// not, kept as its bytes: the overlay shows its grey in the middle of the
// output, and it is drawn at no more than the output's size.
TEST(PlaceholderOutputs, AnInterludeKeptAsItsBytesIsDrawnAtNoMoreThanTheOutput)
{
    for (const testsupport::ClaimingPicture& c : testsupport::ClaimingPictures())
        for (int fit : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (fit ? ", fitted" : ""));
            SurfaceSpy* spy = KeptPicture(c);
            ASSERT_NE(nullptr, spy);
            {
                InterludeSource source(spy, fit);
                transb_test::Show show(320, 240, 32);
                show.Prepare({-1, -1}, {-1, -1}, true);
                for (int k = 30; k >= 1; --k) {
                    show.StepAt(1, k);
                    if (k == 15) {
                        EXPECT_EQ(kGrey, show.destination.Pixel(160, 120)) << "the overlay whole";
                    }
                }
            }
            EXPECT_TRUE(spy->RenderedWithin(320, 240))
                << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
            spy->Release();
        }
}

// The transition's test outputs of a slide whose pattern is the interlude
// picture: each draws the placeholder at no more than its pictures' size.
TEST(PlaceholderOutputs, TheTransitionOutputsDrawAnInterludeKeptAsItsBytesAtNoMoreThanTheirSize)
{
    const std::string folder = testsupport::MakeTempFolder("placeholdertransition");
    struct Writer {
        const char* what;
        std::string (*write)(const TransitionOutputJob&);
    };
    const Writer writers[] = {
        {"the video", &WriteTransitionAvi},
        {"the animated GIF", &WriteTransitionGif},
        {"the picture strip", &WriteTransitionStrip},
    };
    const std::vector<testsupport::ClaimingPicture> pictures = testsupport::ClaimingPictures();
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        SurfaceSpy* spy = KeptPicture(pictures[0]);
        ASSERT_NE(nullptr, spy);
        {
            InterludeSource source(spy, 1);
            transb_test::Frame first(544, 272, 32), second(544, 272, 32), work(544, 272, 32);
            first.Fill(RGB(200, 0, 0));
            second.Fill(RGB(0, 0, 200));
            TransitionOutputJob job;
            job.previews = {first.Handle(), second.Handle()};
            job.work = work.Handle();
            job.width = 544;
            job.height = 272;
            job.slides.resize(2);
            for (TransitionSlideSetting& s : job.slides) {
                s.pattern = 1;
                s.centre = POINT{272, 136};
            }
            job.testSlide = 1;
            job.folder = folder + "\\";
            job.title = "deck.tly";
            outtest::Answers answers({});
            EXPECT_FALSE(w.write(job).empty());
        }
        EXPECT_TRUE(spy->RenderedWithin(544, 272))
            << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
        spy->Release();
    }
    testsupport::RemoveTree(folder);
}
