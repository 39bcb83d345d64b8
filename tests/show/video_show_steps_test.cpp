// The video player's steps on an opened graph: placing its window, seeking
// within the start and end, restarting, the rate and volume, and the count
// of plays at each end of the video. A stand-in graph takes the place of
// DirectShow, which cannot demultiplex video files here.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/work_folder.h"
#include "show/video_player.h"
#include "tests/show/fake_graph.h"

namespace {

using Calls = std::vector<std::string>;

class VideoStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlugFakeGraph(video, fake);
        video.owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
        const std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F'};
        ASSERT_EQ(1, video.OpenForShow(bytes.size(), bytes.data(), kMediaAvi, 7));
        fake.calls.clear();
    }
    void TearDown() override { DeleteFileA((GetWorkFolder() + "\\temp000007.avi").c_str()); }

    FakeGraph fake;   // outlives the player, which releases it
    CVideo video;
};

}  // namespace

TEST_F(VideoStepsTest, OpeningRendersTheTempFileAndAsksForEventsWithTheIndex)
{
    EXPECT_TRUE(video.IsOpen());
    EXPECT_EQ(7, video.objectIndex);
    EXPECT_EQ(1, video.paused);
    EXPECT_EQ(0x1234, fake.notifyWindow);
    EXPECT_EQ(0x8001, fake.notifyMessage);
    EXPECT_EQ(7, fake.notifyInstance);
    // Its window shows only where it is placed: a start of the stream (a
    // video that ended, paused as its slide is left) must not show it.
    EXPECT_EQ(OAFALSE, fake.autoShow);
    // Opening another index after a type that has no extension fails before the graph.
    EXPECT_EQ(0, video.OpenForShow(4, "RIFF", 99, 8));
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(7, video.objectIndex);
}

TEST_F(VideoStepsTest, PlacingMakesAChildOfTheOwnerAndDetachingHidesIt)
{
    video.PlaceWindow(10, 20, 300, 200);
    EXPECT_EQ(1, video.placed);
    EXPECT_EQ(0x1234, fake.owner);
    EXPECT_EQ(WS_CHILD | WS_CLIPSIBLINGS, static_cast<DWORD>(fake.style));
    EXPECT_EQ(10, fake.placedAt.left);
    EXPECT_EQ(20, fake.placedAt.top);
    EXPECT_EQ(310, fake.placedAt.right);
    EXPECT_EQ(220, fake.placedAt.bottom);
    EXPECT_EQ(SW_SHOW, fake.state);
    EXPECT_EQ(OATRUE, fake.visible);
    EXPECT_EQ(OAFALSE, fake.foreground);
    // Detached, it is hidden where it was: still the owner's, never a
    // window of its own.
    video.Detach();
    EXPECT_EQ(0, video.placed);
    EXPECT_EQ(OAFALSE, fake.visible);
    EXPECT_EQ(0x1234, fake.owner);
    EXPECT_EQ(WS_CHILD | WS_CLIPSIBLINGS, static_cast<DWORD>(fake.style));
}

TEST_F(VideoStepsTest, SeekToPausesFirstAndRunsOnlyWhenAsked)
{
    ASSERT_EQ(1, video.Run());
    fake.calls.clear();
    EXPECT_EQ(1, video.SeekTo(0, 2.5));
    EXPECT_EQ((Calls{"pause", "seek 2.500000"}), fake.calls);
    EXPECT_EQ(1, video.paused);
    fake.calls.clear();
    EXPECT_EQ(1, video.SeekTo(1, 1.0));   // already paused: no second pause
    EXPECT_EQ((Calls{"seek 1.000000", "run"}), fake.calls);
    EXPECT_EQ(0, video.paused);
    // A failed pause leaves the marks and the position alone.
    fake.failPause = true;
    fake.calls.clear();
    EXPECT_EQ(0, video.SeekTo(0, 3.0));
    EXPECT_EQ((Calls{"pause failed"}), fake.calls);
    EXPECT_EQ(0, video.paused);
    EXPECT_EQ(1.0, fake.position);
}

TEST_F(VideoStepsTest, SeekByStaysWithinStartAndEndAndLeavesTheVideoRunning)
{
    const struct {
        double at, delta;
        double expected;
    } cases[] = {{3.0, -5.0, 1.0}, {9.5, 15.0, 10.0}, {4.0, 3.0, 7.0}, {4.0, -1.0, 3.0}};
    for (const auto& c : cases) {
        fake.position = c.at;
        fake.calls.clear();
        EXPECT_EQ(1, video.SeekBy(c.delta, 1000, 10000)) << c.at;
        EXPECT_DOUBLE_EQ(c.expected, fake.position) << c.at;
        EXPECT_EQ("run", fake.calls.back()) << c.at;
        EXPECT_EQ(0, video.paused) << c.at;
    }
    fake.failSeek = true;
    fake.calls.clear();
    EXPECT_EQ(0, video.SeekBy(1.0, 1000, 10000));
    EXPECT_EQ((Calls{"pause"}), fake.calls);
    EXPECT_EQ(1, video.paused);
}

TEST_F(VideoStepsTest, RestartGoesBackToTheStartAndRuns)
{
    ASSERT_EQ(1, video.Run());
    fake.position = 8.0;
    fake.calls.clear();
    EXPECT_EQ(1, video.Restart(1500));
    EXPECT_EQ((Calls{"pause", "seek 1.500000", "run"}), fake.calls);
    EXPECT_EQ(0, video.paused);
    fake.failPause = true;
    fake.position = 8.0;
    fake.calls.clear();
    EXPECT_EQ(0, video.Restart(1500));
    EXPECT_EQ(8.0, fake.position);
    EXPECT_EQ(0, video.paused);
}

TEST_F(VideoStepsTest, RateAndVolume)
{
    EXPECT_EQ(1, video.SetRate(1.2, 120));
    EXPECT_EQ(120, video.rateMark);
    EXPECT_EQ(1.2, fake.rate);
    fake.failRate = true;
    EXPECT_EQ(0, video.SetRate(0.6, 60));
    EXPECT_EQ(120, video.rateMark);   // the old check mark stays
    const int volumes[][2] = {{100, 0}, {50, -5000}, {0, -10000}, {1, -9900}, {150, 0}, {-20, -10000}};
    for (const auto& v : volumes) {
        EXPECT_EQ(1, video.SetVolume(v[0])) << v[0];
        EXPECT_EQ(v[1], fake.volume) << v[0];
    }
}

// Each end of the video counts one play: a repeat of 3 plays three times
// from the start and then stays paused where it ended; other events are
// only freed.
TEST_F(VideoStepsTest, EndsOfTheVideoCountThePlays)
{
    video.repeatLeft = VideoPlaysFromRepeat(3);
    ASSERT_EQ(1, video.Run());
    int plays = 1;
    for (int round = 0; round < 5 && video.repeatLeft > 0; ++round) {
        fake.pending = {EC_PAUSED, EC_COMPLETE, EC_CLOCK_CHANGED};
        fake.position = 9.0;
        fake.calls.clear();
        const int restarted = video.HandleGraphEvents(2000);
        EXPECT_TRUE(fake.pending.empty());
        if (restarted) {
            ++plays;
            EXPECT_EQ((Calls{"pause", "seek 2.000000", "run"}), fake.calls);
            EXPECT_EQ(0, fake.notifyFlags);
        }
    }
    EXPECT_EQ(3, plays);
    EXPECT_EQ(0, video.repeatLeft);
    // Paused where it ended: the graph keeps its place.
    EXPECT_EQ((Calls{"pause"}), fake.calls);
    EXPECT_EQ(1, video.paused);
    EXPECT_EQ(AM_MEDIAEVENT_NONOTIFY, fake.notifyFlags);
    EXPECT_EQ(9.0, fake.position);
    EXPECT_EQ(9, fake.freedEvents);
}

// After its last end nothing more is told of the graph, until the video is
// played again from the start or sought: its next end is told again, and
// taken as an end.
TEST_F(VideoStepsTest, PlayedAgainAfterItsLastEndItsNextEndIsToldAgain)
{
    video.repeatLeft = 1;
    ASSERT_EQ(1, video.Run());
    for (int again = 0; again < 2; ++again) {
        fake.pending = {EC_COMPLETE};
        EXPECT_EQ(0, video.HandleGraphEvents(0));
        EXPECT_EQ(AM_MEDIAEVENT_NONOTIFY, fake.notifyFlags);
        EXPECT_EQ(1, video.paused);
        if (again == 0)
            EXPECT_EQ(1, video.Restart(500));
        else
            EXPECT_EQ(1, video.SeekBy(-5, 0, 2000));
        EXPECT_EQ(0, fake.notifyFlags);
        EXPECT_EQ(0, video.paused);
    }
}

TEST_F(VideoStepsTest, EndlessRepeatNeverStops)
{
    video.repeatLeft = VideoPlaysFromRepeat(0);
    for (int k = 0; k < 20; ++k) {
        fake.pending = {EC_COMPLETE};
        EXPECT_EQ(1, video.HandleGraphEvents(0)) << k;
    }
    EXPECT_EQ(0, fake.notifyFlags);
}

// Placed or detached, the window leaves the owner as the player goes.
TEST(VideoSteps, DestroyingAPlayerTakesItsWindowOffAndReleasesTheGraph)
{
    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached ? "detached" : "placed");
        FakeGraph fake;
        {
            CVideo video;
            PlugFakeGraph(video, fake);
            video.owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x99));
            ASSERT_EQ(1, video.OpenForShow(4, "RIFF", kMediaAvi, 1));
            video.PlaceWindow(0, 0, 10, 10);
            if (detached)
                video.Detach();
            EXPECT_EQ(0x99, fake.owner);
            EXPECT_EQ(7u, fake.references);
        }
        EXPECT_EQ(0, fake.owner);
        EXPECT_EQ(OAFALSE, fake.visible);
        EXPECT_EQ(1u, fake.references);
    }
    DeleteFileA((GetWorkFolder() + "\\temp000001.avi").c_str());
}

// A paused video shows its frame again where it stands; at its end, which
// has no frame of its own, half a frame before it.
TEST(VideoSteps, TheFrameShownAgainIsWhereTheVideoStandsOrJustBeforeItsEnd)
{
    const struct {
        double now, duration, perFrame, shown;
    } cases[] = {
        {1.0, 4.0, 0.04, 1.0},        // within the video
        {4.0, 4.0, 0.04, 3.98},       // at its end
        {3.99, 4.0, 0.04, 3.98},      // in the last half frame
        {0.75, 0.75, 0.125, 0.6875},  // a short one's end
        {5.0, 4.0, 0.04, 3.98},       // told past its end
        {2.0, 0.0, 0.04, 2.0},        // no length known
        {2.0, 4.0, 0.0, 2.0},         // no frame time known
        {0.01, 0.02, 0.04, 0.01},     // shorter than a frame
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.shown, FrameSecondsToShow(c.now, c.duration, c.perFrame))
            << c.now << " of " << c.duration << " by " << c.perFrame;
}
