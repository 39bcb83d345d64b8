// A look into a video whose process never began its work on the video (the
// system could not start it, or it ended before it came to the file) says
// nothing of the video: it is started again, a few times, before any
// verdict, in the test play and in the portable show alike. A look that
// began and then crashed is the video's fault, and is not started again.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "show/video_inspection.h"
#include "tests/common/test_support.h"
#include "tests/editor/slideshow_fixture.h"
#include "tests/editor/test_play_look_fixture.h"
#include "tests/show/written_show_support.h"

namespace {

using namespace slideshowtest;

// An environment variable set while it lives, for this program and those
// it starts.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
};

// How many lines the file holds (none when it is missing).
size_t LinesOf(const std::string& path)
{
    size_t lines = 0;
    for (unsigned char c : testsupport::ReadFileBytes(path))
        lines += c == '\n' ? 1 : 0;
    return lines;
}

class TestPlayLookRetry : public TestPlayLook {
protected:
    // The test play of a new video holding `bytes` on a slide emptied of
    // all else, nothing known of any video and the first `failed` starts of
    // the look failing; returns once the look has ended.
    void PlayAfreshAfterFailedStarts(const std::vector<unsigned char>& bytes, int failed)
    {
        StopTestPlayback(View());
        ClearAll();
        messages.Clear();
        ForgetVideoVerdicts();
        FailVideoLookStarts(failed);
        AddVideo(bytes);
        StartTestPlay();
        WaitForTheLook();
    }
};

}  // namespace

// The first starts of the look fail as a start the system cannot make does:
// the look is started again and the video plays (where the system decodes
// none, its look still finds it safe and its opening is what fails). When
// no start of the look comes to the video, it is not played and the user is
// told once; but nothing is known of it, and asked again it is looked into
// and plays.
TEST_F(TestPlayLookRetry, ALookWhoseStartsNeverBeganIsStartedAgain)
{
    const std::vector<unsigned char> bytes = PlayableVideo();
    ASSERT_FALSE(bytes.empty());
    for (int failed : {1, kVideoLookTries - 1, kVideoLookTries}) {
        SCOPED_TRACE(std::to_string(failed) + " starts failed");
        PlayAfreshAfterFailedStarts(bytes, failed);
        if (failed < kVideoLookTries) {
            EXPECT_EQ(VideoVerdict::MayPlay, Known(bytes));
            ExpectPlaysOrIsToldItCannot();
            continue;
        }
        EXPECT_EQ(VideoVerdict::Unknown, Known(bytes)) << "a look that never began says nothing of the video";
        ExpectToldOnce(kMsgVideoCannotPlay);
        messages.Clear();
        StartTestPlay();
        EXPECT_TRUE(TestLookUnderWay(View(), -1)) << "looked into again";
        ExpectPlaysOrIsToldItCannot();
        EXPECT_EQ(VideoVerdict::MayPlay, Known(bytes));
    }
}

// Three starts in all: a look whose first two starts never began is started
// a third time and comes to the video (which this system plays, or finds it
// cannot); one whose three starts never began has never begun.
TEST(VideoLookStarts, ALookIsStartedThreeTimesInAll)
{
    const std::string path = testvideo::TestVideosFolder() + "\\" + testvideo::kUsersVideos[0].file;
    FailVideoLookStarts(2);
    const VideoInspection third = InspectVideoApart(path);
    EXPECT_EQ(testvideo::SystemDecodesVideo() ? VideoInspection::Frame : VideoInspection::CannotPlay, third.result);
    FailVideoLookStarts(3);
    EXPECT_EQ(VideoInspection::NeverBegan, InspectVideoApart(path).result);
    FailVideoLookStarts(0);
}

// A decoder that crashes as the look comes to the video ends that look, and
// the video is counted as one that must not play: it is looked into once,
// after a start that failed too, and asked again it is not looked into
// again.
TEST_F(TestPlayLookRetry, ADecoderThatCrashesIsLookedIntoOnce)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const std::vector<unsigned char> bytes = testvideo::FailingVideo(testvideo::Failure::Crash);
    const std::string log = GetWorkFolder() + "\\failing_source.log";
    const ScopedVariable logged("TESSALY_FAILING_SOURCE_LOG", log);
    for (int failed : {0, 1}) {
        SCOPED_TRACE(std::to_string(failed) + " starts failed");
        DeleteFileA(log.c_str());
        PlayAfreshAfterFailedStarts(bytes, failed);
        EXPECT_EQ(VideoVerdict::MustNotPlay, Known(bytes));
        EXPECT_EQ(1u, LinesOf(log)) << "looks that came to the video";
        ExpectToldOnce(kMsgVideoCannotPlay);
        messages.Clear();
        StartTestPlay();
        EXPECT_FALSE(TestLookUnderWay(View(), -1));
        ExpectToldOnce(kMsgVideoCannotPlay);
        EXPECT_EQ(1u, LinesOf(log));
    }
    DeleteFileA(log.c_str());
}

// The portable show's player looks into its videos in starts of its own
// program: the first ones fail there (as the environment asks), and the
// video is looked into all the same and seen playing. Where the system
// decodes no video, the player tells once that it cannot play it, and ends
// cleanly.
TEST_F(SlideShowWindow, APortableShowsLookWhoseStartsNeverBeganIsStartedAgain)
{
    const std::vector<unsigned char> plays = testvideo::UsersVideoBytes(testvideo::kUsersVideos[0]);
    ASSERT_FALSE(plays.empty());
    ASSERT_TRUE(testsupport::NewEmptyDocument());
    Doc().header.slideCount = 1;
    Doc().header.slideShow.noEnlarge = 1;
    AddShowVideo(plays, 300, 0, testvideo::kUsersVideos[0].mediaType);
    InvalidateTextLayout(-1);
    const std::string folder = testsupport::MakeTempFolder("retry");
    {
        const ScopedVariable failing("TESSALY_VIDEO_LOOK_FAILED_STARTS", std::to_string(kVideoLookTries - 1));
        const std::string exe = showtest::WritePortableShow(Doc(), folder, BuiltProgram(L"TessalyCtrl.dll"));
        showtest::RunningShow show(exe);
        ASSERT_NE(nullptr, show.window);
        if (testvideo::SystemDecodesVideo()) {
            testvideo::FramesSeen frames;
            EXPECT_TRUE(show.WaitFor([&] { return frames.Look(show.window) >= 2; })) << "the video was seen playing";
            EXPECT_EQ("", show.MessageShown());
        } else {
            EXPECT_TRUE(show.WaitFor([&] { return !show.MessageShown().empty(); }));
            EXPECT_EQ(FwLoadString(kMsgVideoCannotPlay), show.MessageShown());
            show.CloseMessage();
            show.WaitFor([&] { return show.MessageShown().empty(); });
        }
        EXPECT_EQ(0, show.End());
        EXPECT_EQ(0, showtest::ProcessesOf(exe)) << "no look left running";
    }
    testsupport::RemoveTree(folder);
}
