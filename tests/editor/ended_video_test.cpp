// A video that has played to its end, in the editor's show and in the
// portable show written from the same deck: once the show leaves its slide,
// its window is seen nowhere (neither over the next slide's video in the same
// place nor as a window of its own), and the keys stay with the show, which
// real keys move on and end.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "tests/editor/slideshow_fixture.h"
#include "tests/show/written_show_support.h"

namespace {

using namespace slideshowtest;

// The colour of each slide's square, which tells the slide on the screen.
const COLORREF kSlideColours[3] = {RGB(200, 30, 30), RGB(30, 30, 200), RGB(30, 160, 30)};
const POINT kSquare = {800, 750};
// The still picture of the first slide's video, which shows where its
// window does not.
const COLORREF kStill = RGB(240, 120, 200);

// The short video's frames: the pictures of frames 0 to 5, its last one
// seen in no other frame, at 8 a second.
const int kShortFrames = 6;
const int kShortRate = 8;

// Three slides, each with its square; the first two hold a video in the same
// place: the first a short one played once, the second one played again and
// again. Shown at their own size, changed directly.
void MakeEndedVideoDeck(const std::vector<unsigned char>& shortVideo, const std::vector<unsigned char>& longVideo)
{
    ASSERT_TRUE(testsupport::NewEmptyDocument());
    DocumentHeader& h = Doc().header;
    h.slideCount = 3;
    h.slideShow.noEnlarge = 1;
    for (int s = 0; s < 3; ++s) {
        h.currentSlide = s;
        const int i = viewtest::Node(kSquare.x, kSquare.y, 60, 60);
        ObjectRecord& r = Doc().objects[i];
        r.slideIndex = s;
        r.fill.fillKind = kFillSolid;
        r.fill.gradientPattern = -1;
        r.fill.fillColour = (int32_t)kSlideColours[s];
        r.lineColour = (int32_t)kSlideColours[s];
    }
    h.currentSlide = 0;
    const int first = AddShowVideo(shortVideo, 300, 0, kMediaTypeAvi, showtest::SolidPicture(kStill));
    Doc().objects[first].params[kParamMediaRepeat] = 1;
    AddShowVideo(longVideo, 300, 1);
    InvalidateTextLayout(-1);
}

// Where the slide's point stands on the screen.
POINT OnScreen(POINT slidePoint)
{
    const ShowDisplayRect display = FitDisplayRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                   Doc().header.slideWidth, Doc().header.slideHeight, true);
    return POINT{display.x + slidePoint.x, display.y + slidePoint.y};
}

// Whether slide s is on the screen: its square's colour.
bool SlideOnScreen(int s)
{
    return showtest::Near(showtest::ScreenPixels({OnScreen(kSquare)})[0], kSlideColours[s], 40);
}

// What the steps see of a running show, the editor's or the portable one's.
class EndedShow {
public:
    virtual ~EndedShow() = default;
    virtual HWND Window() = 0;
    virtual DWORD Process() = 0;
    // Windows of the process that may stand beside the show.
    virtual std::vector<HWND> Beside() = 0;
    // Whether the first slide's video has ended and the show has taken its end.
    virtual bool FirstVideoEnded() = 0;
    // How many messages the show has told so far (each closed as the user would).
    virtual size_t Told() = 0;
    // The show's timer of the videos standing still, fired where the test
    // drives the show's timers.
    virtual void DrawStillVideosAgain() {}
};

class EditorEndedShow : public EndedShow {
public:
    EditorEndedShow(const apptest::MessageRecorder& messages, HWND frame, const DrivenTimers& timers)
        : messages_(messages), frame_(frame), timers_(timers)
    {
    }
    HWND Window() override { return RunningSlideShow()->Handle(); }
    DWORD Process() override { return GetCurrentProcessId(); }
    std::vector<HWND> Beside() override { return {frame_}; }
    bool FirstVideoEnded() override
    {
        const CVideo& video = *RunningSlideShow()->videos[0];
        return video.IsOpen() && video.repeatLeft < 1;
    }
    size_t Told() override { return messages_.Messages().size(); }
    void DrawStillVideosAgain() override
    {
        if (timers_.periods.count(kVideoFrameTimer))
            RunningSlideShow()->FireTimer(kVideoFrameTimer);
    }

private:
    const apptest::MessageRecorder& messages_;
    HWND frame_;
    const DrivenTimers& timers_;
};

// The portable show, seen from outside its process. Its video's end is seen
// on the screen: the last frame, which no other frame shows, standing for
// three times the video's length.
class PortableEndedShow : public EndedShow {
public:
    explicit PortableEndedShow(showtest::RunningShow& show, DWORD pid) : show_(show), pid_(pid) {}
    HWND Window() override { return show_.window; }
    DWORD Process() override { return pid_; }
    std::vector<HWND> Beside() override { return {}; }
    bool FirstVideoEnded() override
    {
        if (testvideo::FrameOnScreen(show_.window) != kShortFrames - 1) {
            lastSeenAt_ = 0;
            return false;
        }
        if (!lastSeenAt_)
            lastSeenAt_ = GetTickCount();
        return GetTickCount() - lastSeenAt_ > 3000u * kShortFrames / kShortRate;
    }
    size_t Told() override
    {
        if (!show_.MessageShown().empty()) {
            show_.CloseMessage();
            show_.WaitFor([&] { return show_.MessageShown().empty(); });
            ++told_;
        }
        return told_;
    }

private:
    showtest::RunningShow& show_;
    DWORD pid_;
    DWORD lastSeenAt_ = 0;
    size_t told_ = 0;
};

// The process that made `window`.
DWORD ProcessOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// The windows of the show's process standing beside it and those it may stand beside.
std::string Beside(EndedShow& seen)
{
    std::vector<HWND> allowed = seen.Beside();
    allowed.push_back(seen.Window());
    return testvideo::WindowsBeside(seen.Process(), allowed);
}

// The steps, the same for both shows: the first slide's video played to its
// end (where the system plays no video, the show's one message told and
// closed), a real Page Down, the second slide's video seen playing in the
// same place with no window outside the show, a second real Page Down to the
// third slide, and two real Page Ups back to the first, where the ended video
// stands at its end. The real Escape that ends the show comes after them.
std::vector<std::function<bool()>> EndedVideoSteps(EndedShow& seen)
{
    const bool decodes = testvideo::SystemDecodesVideo();
    auto frames = std::make_shared<testvideo::FramesSeen>();
    return {
        [&seen, decodes] { return Waited(decodes ? seen.FirstVideoEnded() : seen.Told() == 1); },
        [] {
            PressKey(VK_NEXT);
            return true;
        },
        [&seen, decodes, frames] {
            const std::string stray = Beside(seen);
            if (!stray.empty()) {
                ADD_FAILURE() << "windows beside the show: " << stray;
                return true;
            }
            if (!SlideOnScreen(1))
                return Waited(false);
            return Waited(!decodes || frames->Look(seen.Window()) >= 2);
        },
        [] {
            PressKey(VK_NEXT);
            return true;
        },
        [] { return Waited(SlideOnScreen(2)); },
        [&seen] {
            EXPECT_EQ("", Beside(seen)) << "windows beside the show";
            EXPECT_EQ(nullptr, testvideo::PlacedVideoWindow(seen.Window())) << "a video placed on the third slide";
            PressKey(VK_PRIOR);
            return true;
        },
        [] { return Waited(SlideOnScreen(1)); },
        [] {
            PressKey(VK_PRIOR);
            return true;
        },
        // Back on its slide, the ended video stands in its place at its last
        // frame.
        [&seen, decodes] {
            if (!Waited(SlideOnScreen(0)))
                return false;
            seen.DrawStillVideosAgain();
            if (decodes && !Waited(testvideo::FrameOnScreen(seen.Window()) == kShortFrames - 1))
                return false;
            EXPECT_EQ("", Beside(seen)) << "windows beside the show";
            return true;
        },
    };
}

}  // namespace

// The table of both shows: the first slide's video is played to its end,
// then the show is moved on by real keys and ended by a real Escape.
TEST_F(SlideShowWindow, AVideoPlayedToItsEndLeavesWithItsSlideAndTheKeysStayWithTheShow)
{
    const std::vector<unsigned char> shortVideo = testvideo::UncompressedAvi(
        GetWorkFolder() + "\\ended_short.avi", 64, 48, kShortRate, kShortFrames);
    const std::vector<unsigned char> longVideo =
        testvideo::UncompressedAvi(GetWorkFolder() + "\\ended_long.avi", 64, 48, 25, 25);
    ASSERT_FALSE(shortVideo.empty());
    ASSERT_FALSE(longVideo.empty());
    const size_t told = testvideo::SystemDecodesVideo() ? 0 : 1;
    {
        SCOPED_TRACE("the editor's show");
        MakeEndedVideoDeck(shortVideo, longVideo);
        messages.Clear();
        EditorEndedShow seen(messages, window, timers);
        script.next = 0;
        script.steps = {[] { return RunningSlideShow()->showStarted; }};
        for (auto& step : EndedVideoSteps(seen))
            script.steps.push_back(step);
        script.steps.push_back([] {
            PressKey(VK_ESCAPE);
            return true;
        });
        RunCommand(ID_HONBAN_MODE);
        EXPECT_EQ(script.steps.size(), script.next);
        EXPECT_EQ(nullptr, RunningSlideShow()) << "the real Escape ended the show";
        EXPECT_EQ(told, messages.Messages().size());
        EXPECT_EQ("", testvideo::WindowsBeside(GetCurrentProcessId(), {window}));
    }
    {
        SCOPED_TRACE("the portable show");
        MakeEndedVideoDeck(shortVideo, longVideo);
        const std::string folder = testsupport::MakeTempFolder("ended");
        const std::string exe = showtest::WritePortableShow(Doc(), folder, BuiltProgram(L"TessalyCtrl.dll"));
        {
            showtest::RunningShow show(exe);
            ASSERT_NE(nullptr, show.window);
            PortableEndedShow seen(show, ProcessOf(show.window));
            size_t held = 0;
            std::vector<std::function<bool()>> steps = EndedVideoSteps(seen);
            steps.push_back([] {
                PressKey(VK_ESCAPE);
                return true;
            });
            for (auto& step : steps) {
                if (!show.WaitFor(step))
                    break;
                ++held;
            }
            EXPECT_EQ(steps.size(), held) << "the steps held; then the frame on the screen was "
                                          << testvideo::FrameOnScreen(show.window) << ", slide 0 "
                                          << (SlideOnScreen(0) ? "shown" : "not shown") << ", the first video's place "
                                          << std::hex << showtest::ScreenPixels({OnScreen({300, 200})})[0]
                                          << ", placed video window " << testvideo::PlacedVideoWindow(show.window);
            if (held == steps.size()) {
                EXPECT_TRUE(show.WaitFor([&] { return !show.Running(); })) << "the real Escape ended the show";
            }
            EXPECT_EQ(told, seen.Told());
        }
        testsupport::RemoveTree(folder);
    }
}
