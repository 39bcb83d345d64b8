// The show's own path, with no editor in the program: two slides of a document
// rendered by the drawing engine, then a transition from one to the other.
#include <gtest/gtest.h>
#include <cstring>
#include "core/document_context.h"
#include "render/renderer.h"
#include "show/transition.h"
#include "tests/show/transition_fixture.h"

using transition_test::Picture;

namespace {

// Fixture that fills the shared document context with two 64 by 64 white slides, each holding one
// filled box: red on slide 0 and blue on slide 1.
class SlideTransition : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, which would otherwise write boxes into object
        // pools that were never allocated.
        ASSERT_EQ(1, Doc().AllocatePools());
        DocumentHeader& h = Doc().header;
        // Zeroing the whole header first leaves every field not set below at zero, including
        // objectCount, which AddBox uses as the next free slot.
        std::memset(&h, 0, sizeof h);
        h.slideWidth = h.slideHeight = 64;
        h.slideCount = 2;
        h.zoom = 1.0f;
        h.backgroundColour = RGB(255, 255, 255);
        h.backgroundFillKind = 1;
        h.borderColour = -1;
        h.backgroundGradient = -1;
        h.gridKind = -1;
        h.mainSelection = -1;
        AddBox(0, RGB(200, 0, 0));
        AddBox(1, RGB(0, 0, 200));
    }
    void TearDown() override
    {
        Doc().FreePools();
        // The header is cleared as well as the pools, so the shared document carries no slide or
        // object count into the next test.
        std::memset(&Doc().header, 0, sizeof(Doc().header));
    }
    void AddBox(int slide, COLORREF colour)
    {
        // Takes the record at objectCount and advances the count, so boxes fill the pool in the
        // order they are added.
        ObjectRecord& r = Doc().objects[Doc().header.objectCount++];
        r.kind = kObjectKindNode;
        r.nodeType = 2;
        r.slideIndex = slide;
        // Centred at 32 with half sizes of 20, the box spans 12 to 52, covering the centre but not
        // pixel (2, 2), which the test reads as background.
        r.centreX = r.centreY = 32;
        r.halfWidth = r.halfHeight = 20;
        r.fill.fillKind = 1;
        r.fill.fillColour = colour;
        r.lineColour = kNoColour;
        r.shadowColour = kNoColour;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
    }
    static COLORREF Centre(const Picture& p)
    {
        // The top byte is masked off so the result compares equal to plain RGB() values.
        return GetPixel(p.Handle().dc, p.Width() / 2, p.Height() / 2) & 0xFFFFFF;
    }
};

}  // namespace

TEST_F(SlideTransition, RenderedSlidesChangeThroughAWipe)
{
    const int kPattern = 17;   // a change from top to bottom
    Picture first(64, 64, 32), second(64, 64, 32), screen(64, 64, 32);
    // The slide drawn follows currentSlide, as the two centre colours checked below show.
    Doc().header.currentSlide = 0;
    RenderSlide(SlideContext(Doc(), 1, first.Handle().dc, nullptr));
    Doc().header.currentSlide = 1;
    RenderSlide(SlideContext(Doc(), 1, second.Handle().dc, nullptr));
    EXPECT_EQ(RGB(200, 0, 0), Centre(first));
    EXPECT_EQ(RGB(0, 0, 200), Centre(second));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(first.Handle().dc, 2, 2) & 0xFFFFFF);

    // The centre shows the old slide's box first and the new slide's box once
    // the wipe has passed it.
    ChangeSlide engine;
    TransitionPicture from = first.Handle();
    int counter = 30, steps = 0;
    POINT c = {32, 32};
    bool sawOld = false, sawNew = false;
    // Step returns nonzero while frames remain; the 100-step cap stops a transition that never
    // ends, and the checks below require it to end within that cap.
    for (int more = 1; more && steps < 100; ++steps) {
        more = ChangeSlide::Step(engine, 0, &from, second.Handle(), screen.Handle(), 64, 64,
                                 kPattern, 0, counter, c, c);
        COLORREF centre = Centre(screen);
        // An old colour counts only if it comes before any new one, so a wipe that showed the new
        // box and then the old one would fail.
        sawOld = sawOld || (centre == RGB(200, 0, 0) && !sawNew);
        sawNew = sawNew || centre == RGB(0, 0, 200);
    }
    EXPECT_GT(steps, 1);
    EXPECT_LT(steps, 100);
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}
