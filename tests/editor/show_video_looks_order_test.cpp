// The order of a show's looks into its videos when it has more of them than
// it looks into at once aside: the videos of the slide on screen at once,
// whatever else is under way, and of the others those the show comes to
// first. Videos whose looks hang hold the places aside.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "show/show_video_looks.h"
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

// What was seen when the playing video had its outcome.
struct Seen {
    bool hangingLooksUnderWay = false;   // none of them had ended
    int looksRunning = -1;               // the processes looking into videos
};

class ShowLooksOrder : public SlideShowWindow {
protected:
    // Shows a deck of five slides: videos whose looks hang on the slides
    // `hanging` (the show's first videos), then one that plays on slide
    // `playing`; moves the show to slide `goTo` at once, and waits for the
    // playing video's outcome there: seen playing when that is its slide
    // and the system decodes videos, else its look taken (its opening then
    // fails where the system decodes none).
    Seen AtThePlayingVideosOutcome(const std::vector<int>& hanging, int playing, int goTo)
    {
        Seen seen;
        EXPECT_TRUE(testvideo::UseFailingSource());
        EXPECT_TRUE(testsupport::NewEmptyDocument());
        Doc().header.slideCount = 5;
        Doc().header.slideShow.noEnlarge = 1;
        std::vector<std::vector<unsigned char>> hangs;
        for (int slide : hanging) {
            hangs.push_back(HangingVideo((unsigned char)hangs.size()));
            AddShowVideo(hangs.back(), 150 + 150 * (int)hangs.size(), slide);
        }
        const std::vector<unsigned char> plays = testvideo::UsersVideoBytes(testvideo::kUsersVideos[0]);
        EXPECT_FALSE(plays.empty());
        AddShowVideo(plays, 700, playing, testvideo::kUsersVideos[0].mediaType);
        InvalidateTextLayout(-1);
        messages.Clear();
        const size_t played = hangs.size();
        const int runningBefore = showtest::ProcessesOf("Tessaly.exe");
        const bool seenPlaying = playing == goTo && testvideo::SystemDecodesVideo();
        script.next = 0;
        script.steps = {
            [goTo] {
                if (!RunningSlideShow()->showStarted)
                    return false;
                if (goTo > 0)
                    RunningSlideShow()->GoToSlide(goTo, true);   // as the slide chooser does
                return true;
            },
            [&, seenPlaying, playedOn = VideoSeenPlaying((int)played)] {
                const bool outcome =
                    seenPlaying ? playedOn() : Waited(RunningSlideShow()->show.videos[played].bytes.empty());
                if (!outcome)
                    return false;
                seen.looksRunning = showtest::ProcessesOf("Tessaly.exe") - runningBefore;
                seen.hangingLooksUnderWay = true;
                for (const std::vector<unsigned char>& bytes : hangs)
                    seen.hangingLooksUnderWay = seen.hangingLooksUnderWay &&
                        KnownVideoVerdict(bytes.data(), bytes.size(), kMediaTypeAvi) == VideoVerdict::Unknown;
                return true;
            },
            [] {
                PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
                return true;
            },
        };
        RunCommand(ID_HONBAN_MODE);
        EXPECT_EQ(script.steps.size(), script.next) << "the steps held";
        return seen;
    }
};

}  // namespace

// The show is moved from its first slide to the fifth at once, while the
// looks into the second and third slides' videos hang and the fourth's
// waits for a place: the fifth slide's video is looked into at once and
// plays, and the fourth's still waits.
TEST_F(ShowLooksOrder, TheSlideOnScreenIsLookedIntoWhileThePlacesAsideAreHeld)
{
    const Seen seen = AtThePlayingVideosOutcome({1, 2, 3}, 4, 4);
    EXPECT_TRUE(seen.hangingLooksUnderWay) << "the fifth slide's video waited for a hanging look to end";
    const int aside = ShowVideoLooks::kLooksAside;
    EXPECT_EQ(aside, seen.looksRunning) << "looks aside at a time";
}

// The show stays on its first slide. Of its videos, those of the fourth and
// fifth slides come first in the show, but the second slide's is looked
// into first, beside the nearer hanging one: its look ends while both
// hanging looks go on.
TEST_F(ShowLooksOrder, TheSlidesTheShowComesToFirstAreLookedIntoFirst)
{
    EXPECT_TRUE(AtThePlayingVideosOutcome({3, 4}, 1, 0).hangingLooksUnderWay)
        << "the second slide's video waited behind a farther one's hanging look";
}
