// The order of a show's looks into its videos when it has more of them than
// it looks into at once aside: the videos of the slide on screen at once,
// whatever else is under way, and of the others those the show comes to
// first. Two videos whose looks hang hold both places aside.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "tests/editor/slideshow_fixture.h"
#include "tests/show/written_show_support.h"

namespace {

using namespace slideshowtest;

// A video whose look hangs, told from another such by its last byte.
std::vector<unsigned char> HangingVideo(unsigned char tag)
{
    std::vector<unsigned char> bytes = testvideo::FailingVideo(testvideo::Failure::Hang);
    bytes.back() = tag;
    return bytes;
}

class ShowLooksOrder : public SlideShowWindow {
protected:
    // Shows a deck of five slides: videos whose looks hang on the slides
    // `hanging` (the show's first videos), then one that plays on slide
    // `playing`; moves the show to slide `goTo` at once, and waits for the
    // playing video's outcome there: seen playing when that is its slide
    // and the system decodes videos, else its look taken (its opening then
    // fails where the system decodes none). Whether both hanging looks were
    // still under way then.
    bool HangingLooksUnderWayAtTheOutcome(const int (&hanging)[2], int playing, int goTo)
    {
        EXPECT_TRUE(testvideo::UseFailingSource());
        EXPECT_TRUE(testsupport::NewEmptyDocument());
        Doc().header.slideCount = 5;
        Doc().header.slideShow.noEnlarge = 1;
        const std::vector<unsigned char> hangs[2] = {HangingVideo(1), HangingVideo(2)};
        for (int k = 0; k < 2; ++k)
            AddShowVideo(hangs[k], 200 + 200 * k, hanging[k]);
        const std::vector<unsigned char> plays = testvideo::UsersVideoBytes(testvideo::kUsersVideos[0]);
        EXPECT_FALSE(plays.empty());
        AddShowVideo(plays, 700, playing, testvideo::kUsersVideos[0].mediaType);
        InvalidateTextLayout(-1);
        messages.Clear();
        const auto lookUnderWay = [&](int k) {
            return KnownVideoVerdict(hangs[k].data(), hangs[k].size(), kMediaTypeAvi) == VideoVerdict::Unknown;
        };
        const bool seenPlaying = playing == goTo && testvideo::SystemDecodesVideo();
        bool underWay = false;
        script.next = 0;
        script.steps = {
            [goTo] {
                if (!RunningSlideShow()->showStarted)
                    return false;
                if (goTo > 0)
                    RunningSlideShow()->GoToSlide(goTo, true);   // as the slide chooser does
                return true;
            },
            [&, seenPlaying, playedOn = VideoSeenPlaying(2)] {
                const bool outcome =
                    seenPlaying ? playedOn() : Waited(RunningSlideShow()->show.videos[2].bytes.empty());
                if (!outcome)
                    return false;
                underWay = lookUnderWay(0) && lookUnderWay(1);
                return true;
            },
            [] {
                PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
                return true;
            },
        };
        RunCommand(ID_HONBAN_MODE);
        EXPECT_EQ(script.steps.size(), script.next) << "the steps held";
        return underWay;
    }
};

}  // namespace

// The show is moved from its first slide to the fifth at once, while the
// looks into the second and third slides' videos hang: the fifth slide's
// video is looked into at once and plays.
TEST_F(ShowLooksOrder, TheSlideOnScreenIsLookedIntoWhileThePlacesAsideAreHeld)
{
    EXPECT_TRUE(HangingLooksUnderWayAtTheOutcome({1, 2}, 4, 4))
        << "the fifth slide's video waited for a hanging look to end";
}

// The show stays on its first slide. Of its videos, those of the fourth and
// fifth slides come first in the show, but the second slide's is looked
// into first, beside the nearer hanging one: its look ends while both
// hanging looks go on.
TEST_F(ShowLooksOrder, TheSlidesTheShowComesToFirstAreLookedIntoFirst)
{
    EXPECT_TRUE(HangingLooksUnderWayAtTheOutcome({3, 4}, 1, 0))
        << "the second slide's video waited behind a farther one's hanging look";
}
