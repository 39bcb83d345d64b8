// A show's videos looked into apart while the show goes on, in the editor's
// show and in the portable show written from the same deck: a video whose
// decoder crashes, or never lets its look end, keeps its still picture and
// is told once, and holds back no other video, neither one of its own slide
// nor one of the slide the show moves on to.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "tests/editor/slideshow_fixture.h"
#include "tests/show/written_show_support.h"

namespace {

using namespace slideshowtest;

// Bytes no decoder renders: their look finds nothing wrong (the system only
// declines them), and opening them then fails, as every video's opening
// does where the system plays none.
std::vector<unsigned char> DeclinedVideo()
{
    return std::vector<unsigned char>(3000, 0x5A);
}

// Whether the show has done with video i's look: its bytes go once it has
// been opened, or refused.
bool LookTaken(const CShowDlg& show, int i)
{
    return show.show.videos[(size_t)i].bytes.empty();
}

}  // namespace

// A video whose decoder crashes, or never lets its look end, is not played
// in the show: its still picture shows, the user is told once, and the show
// and the editor go on. Another video of the same slide, one the system
// plays, starts as soon as its own look has found it safe, and is seen
// playing in its place; one whose look finds it safe but whose opening then
// fails (as every video's does where the system plays none) is told of, and
// the failing one's end, which may come later, is not told again. The show
// does not wait for the looks to begin, and opens no video before its look.
TEST_F(SlideShowWindow, AVideoWhoseDecoderCrashesOrHangsShowsItsStillAndTheShowGoesOn)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const struct {
        const char* name;
        bool opens;
    } others[] = {{"beside a video that plays", true}, {"beside one whose opening fails after its look", false}};
    for (const testvideo::FailureCase& failure : testvideo::kFailures) {
        for (const auto& other : others) {
            SCOPED_TRACE(std::string(failure.name) + ", " + other.name);
            ASSERT_TRUE(testsupport::NewEmptyDocument());
            messages.Clear();
            script.next = 0;
            // A hang is ended at the tests' bound, which the other look keeps
            // however busy the machine.
            if (failure.how == testvideo::Failure::Hang)
                SetVideoInspector(BuiltProgram(L"Tessaly.exe"), testvideo::kHangBoundMs);
            MakeDeck();
            const std::vector<unsigned char> good =
                other.opens ? testvideo::UncompressedAvi(GetWorkFolder() + "\\show_video.avi", 64, 48, 25, 25)
                            : DeclinedVideo();
            AddShowVideo(good, 300);
            const std::vector<unsigned char> failing = testvideo::FailingVideo(failure.how);
            AddShowVideo(failing, 700);
            const std::vector<unsigned char>* bytes[2] = {&good, &failing};
            const bool plays = other.opens && testvideo::SystemDecodesVideo();
            script.steps = {
                [&] {
                    CShowDlg* show = RunningSlideShow();
                    if (!show->showStarted)
                        return false;
                    EXPECT_EQ(2u, show->videos.size());
                    for (size_t i = 0; i < show->videos.size(); ++i) {
                        if (show->videos[i]->IsOpen()) {
                            EXPECT_EQ(VideoVerdict::MayPlay,
                                      KnownVideoVerdict(bytes[i]->data(), bytes[i]->size(), kMediaTypeAvi))
                                << "video " << i << " opened before its look";
                        }
                    }
                    return true;
                },
                // Both looks have ended, in whatever order, and the show has
                // taken their verdicts.
                [&] {
                    CShowDlg* show = RunningSlideShow();
                    if (!LookTaken(*show, 0) || !LookTaken(*show, 1))
                        return Waited(false);
                    EXPECT_EQ(VideoVerdict::MustNotPlay,
                              KnownVideoVerdict(failing.data(), failing.size(), kMediaTypeAvi));
                    EXPECT_FALSE(show->videos[1]->IsOpen());
                    EXPECT_EQ(0, show->videos[1]->placed);
                    EXPECT_EQ(plays, show->videos[0]->IsOpen());
                    EXPECT_EQ(1u, messages.Messages().size());
                    return true;
                },
                plays ? VideoSeenPlaying(0) : [] { return true; },
                [&] {
                    PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
                    return true;
                },
            };
            RunCommand(ID_HONBAN_MODE);
            UseTheProgramsInspector();
            EXPECT_EQ(script.steps.size(), script.next);
            EXPECT_TRUE(IsWindowEnabled(window));
            ASSERT_EQ(1u, messages.Messages().size());
            EXPECT_EQ(FwLoadString(kMsgVideoCannotPlay), messages.Messages()[0].text);
        }
    }
}

namespace {

// What the steps below see of a running show, the editor's or the portable
// one's.
class ShowSeen {
public:
    virtual ~ShowSeen() = default;
    virtual HWND Window() = 0;
    virtual void Key(WORD key) = 0;
    // How many messages the show has told so far.
    virtual size_t Told() = 0;
    // Whether the look into the hanging video is still under way, as far as
    // it can be seen from here.
    virtual bool HangingLookUnderWay() = 0;
    // Whether that look has been ended and its verdict taken by the show.
    virtual bool HangingLookEnded() = 0;
};

// The editor's show, seen from its own thread.
class EditorShowSeen : public ShowSeen {
public:
    EditorShowSeen(const apptest::MessageRecorder& messages, const std::vector<unsigned char>& hanging)
        : messages_(messages), hanging_(hanging)
    {
    }
    HWND Window() override { return RunningSlideShow()->Handle(); }
    void Key(WORD key) override { PostMessageA(Window(), WM_KEYDOWN, key, 0); }
    size_t Told() override { return messages_.Messages().size(); }
    bool HangingLookUnderWay() override { return Known() == VideoVerdict::Unknown; }
    bool HangingLookEnded() override
    {
        return Known() == VideoVerdict::MustNotPlay && LookTaken(*RunningSlideShow(), 0) &&
               !RunningSlideShow()->videos[0]->IsOpen();
    }

private:
    VideoVerdict Known() const { return KnownVideoVerdict(hanging_.data(), hanging_.size(), kMediaTypeAvi); }
    const apptest::MessageRecorder& messages_;
    const std::vector<unsigned char>& hanging_;
};

// The portable show, seen from outside its process: its window, the screen
// and its message boxes, each closed as it is read, as the user would.
class PortableShowSeen : public ShowSeen {
public:
    explicit PortableShowSeen(showtest::RunningShow& show) : show_(show) {}
    HWND Window() override { return show_.window; }
    void Key(WORD key) override { show_.Key(key); }
    size_t Told() override
    {
        const std::string text = show_.MessageShown();
        if (!text.empty()) {
            told_.insert(text);
            show_.CloseMessage();
            show_.WaitFor([&] { return show_.MessageShown().empty(); });
            ++count_;
        }
        return count_;
    }
    // The player's verdicts are its own: where it plays videos, the hanging
    // look's end is its one message; where it plays none, the other video's
    // failed opening is, and that end is not seen.
    bool HangingLookUnderWay() override { return !testvideo::SystemDecodesVideo() || Told() == 0; }
    bool HangingLookEnded() override { return !testvideo::SystemDecodesVideo() || Told() == 1; }
    std::set<std::string> told_;

private:
    showtest::RunningShow& show_;
    size_t count_ = 0;
};

}  // namespace

// A video whose look hangs holds back no other video of the show: the show
// is moved on to the next slide at once, and that slide's video plays
// (where the system plays none, its failed opening is told) while the first
// slide's look is still under way. That look is ended at its bound: the
// first slide keeps its video's still picture, and the user is told once.
// In the editor's show and in the portable show written from the same deck.
TEST_F(SlideShowWindow, AVideoWhoseLookHangsHoldsBackNoOtherVideoOfTheShow)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const COLORREF kStill = RGB(30, 200, 40);
    const std::vector<unsigned char> hanging = testvideo::FailingVideo(testvideo::Failure::Hang);
    const std::vector<unsigned char> plays = testvideo::UsersVideoBytes(testvideo::kUsersVideos[0]);
    ASSERT_FALSE(plays.empty());
    // The deck: the hanging video on the first slide, one that plays on the
    // second, both slides shown at their own size and changed directly.
    const auto makeDeck = [&] {
        ASSERT_TRUE(testsupport::NewEmptyDocument());
        DocumentHeader& h = Doc().header;
        h.slideCount = 2;
        h.slideShow.noEnlarge = 1;
        AddShowVideo(hanging, 300, 0, kMediaTypeAvi, showtest::SolidPicture(kStill));
        AddShowVideo(plays, 700, 1, testvideo::kUsersVideos[0].mediaType);
        InvalidateTextLayout(-1);
    };
    // Where the hanging video's still picture stands on the screen.
    const auto stillOnScreen = [] {
        const ShowDisplayRect display = FitDisplayRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                       Doc().header.slideWidth, Doc().header.slideHeight, true);
        return POINT{display.x + 300, display.y + 200};
    };
    // The steps, the same for both shows; `underWayWhenPlaying` notes what
    // was seen of the hanging look when the second slide's video had its
    // outcome.
    bool underWayWhenPlaying = false;
    const auto stepsOn = [&](ShowSeen& seen) {
        auto frames = std::make_shared<testvideo::FramesSeen>();
        return std::vector<std::function<bool()>>{
            [&seen] {
                seen.Key(VK_NEXT);
                return true;
            },
            [&seen, &underWayWhenPlaying, frames] {
                const bool outcome = testvideo::SystemDecodesVideo() ? frames->Look(seen.Window()) >= 2
                                                                     : seen.Told() == 1;
                if (!Waited(outcome))
                    return false;
                underWayWhenPlaying = seen.HangingLookUnderWay();
                return true;
            },
            [&seen] { return Waited(seen.HangingLookEnded()); },
            [&seen] {
                seen.Key(VK_PRIOR);
                return true;
            },
            [&] {
                return Waited(showtest::Near(showtest::ScreenPixels({stillOnScreen()})[0], kStill, 40) &&
                              !testvideo::PlacedVideoWindow(seen.Window()));
            },
        };
    };

    {
        SCOPED_TRACE("the editor's show");
        makeDeck();
        messages.Clear();
        underWayWhenPlaying = false;
        SetVideoInspector(BuiltProgram(L"Tessaly.exe"), testvideo::kHangBoundMs);
        EditorShowSeen seen(messages, hanging);
        script.next = 0;
        script.steps = {[] { return RunningSlideShow()->showStarted; }};
        for (auto& step : stepsOn(seen))
            script.steps.push_back(step);
        script.steps.push_back([] {
            PostMessageA(RunningSlideShow()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        });
        RunCommand(ID_HONBAN_MODE);
        UseTheProgramsInspector();
        EXPECT_EQ(script.steps.size(), script.next);
        EXPECT_TRUE(underWayWhenPlaying) << "the second slide's video waited for the hanging look";
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(FwLoadString(kMsgVideoCannotPlay), messages.Messages()[0].text);
    }
    {
        SCOPED_TRACE("the portable show");
        makeDeck();
        underWayWhenPlaying = false;
        const std::string folder = testsupport::MakeTempFolder("looks");
        const showtest::PlayersLookBound bound;
        const std::string exe = showtest::WritePortableShow(Doc(), folder, BuiltProgram(L"TessalyCtrl.dll"));
        {
            showtest::RunningShow show(exe);
            ASSERT_NE(nullptr, show.window);
            PortableShowSeen seen(show);
            size_t held = 0;
            for (auto& step : stepsOn(seen)) {
                if (!show.WaitFor(step))
                    break;
                ++held;
            }
            EXPECT_EQ(5u, held) << "the steps held";
            EXPECT_TRUE(underWayWhenPlaying) << "the second slide's video waited for the hanging look";
            EXPECT_EQ(1u, seen.Told());
            EXPECT_EQ(std::set<std::string>({FwLoadString(kMsgVideoCannotPlay)}), seen.told_);
            EXPECT_EQ(0, show.End());
            EXPECT_EQ(0, showtest::ProcessesOf(exe)) << "no look left running";
        }
        testsupport::RemoveTree(folder);
    }
}
