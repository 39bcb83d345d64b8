// A video that has played to its end, in the editor's show and in the
// portable show written from the same deck: once the show leaves its slide,
// its window is seen nowhere (neither over the next slide's video in the same
// place nor as a window of its own), and the keys stay with the show, which
// real keys move on and end; whenever its slide comes back, it stands at the
// frame it ended at, in every coding the insertion takes.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sstream>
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

// A new deck of `count` slides, each with its square, shown at their own
// size and changed directly.
void MakeSquaresDeck(int count)
{
    ASSERT_TRUE(testsupport::NewEmptyDocument());
    DocumentHeader& h = Doc().header;
    h.slideCount = count;
    h.slideShow.noEnlarge = 1;
    for (int s = 0; s < count; ++s) {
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
}

// Three slides; the first two hold a video in the same place: the first a
// short one played once, the second one played again and again.
void MakeEndedVideoDeck(const std::vector<unsigned char>& shortVideo, const std::vector<unsigned char>& longVideo)
{
    MakeSquaresDeck(3);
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

// Where the 120 x 80 video centred at the slide's point stands on the screen.
RECT VideoOnScreen(POINT centre)
{
    const POINT at = OnScreen(centre);
    return RECT{at.x - 60, at.y - 40, at.x + 60, at.y + 40};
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
    // Whether the show's video k, at `place` on the screen, has ended and the
    // show has taken its end, a frame of it standing there: its last one, or
    // where a busy system dropped the last ones, the last one it showed. It
    // lasts `lengthMs`.
    virtual bool VideoEnded(size_t k, const RECT& place, DWORD lengthMs) = 0;
    // How many messages the show has told so far (each closed as the user would).
    virtual size_t Told() = 0;
    // What VideoEnded saw last, for a failure's message.
    std::string lastSeen;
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
    bool VideoEnded(size_t k, const RECT& place, DWORD) override
    {
        const CShowDlg& show = *RunningSlideShow();
        std::string colours;
        const int frame = testvideo::FrameIn(place, &colours);
        if (k >= show.videos.size())
            return false;
        const CVideo& video = *show.videos[k];
        lastSeen = "video " + std::to_string(k) + (video.IsOpen() ? " open" : " not open") + ", plays left " +
                   std::to_string(video.repeatLeft) + (video.paused ? ", paused" : ", running") + ", frame " +
                   std::to_string(frame) + " (colours" + colours + ")";
        return video.IsOpen() && video.repeatLeft < 1 && video.paused && frame >= 0;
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

// The portable show, seen from outside its process. A video's end is seen
// on the screen: a frame of it standing for three times its length.
class PortableEndedShow : public EndedShow {
public:
    explicit PortableEndedShow(showtest::RunningShow& show, DWORD pid) : show_(show), pid_(pid) {}
    HWND Window() override { return show_.window; }
    DWORD Process() override { return pid_; }
    std::vector<HWND> Beside() override { return {}; }
    bool VideoEnded(size_t k, const RECT& place, DWORD lengthMs) override
    {
        if (standing_.size() <= k)
            standing_.resize(k + 1);
        Standing& seen = standing_[k];
        std::string colours;
        const int frame = testvideo::FrameIn(place, &colours);
        lastSeen = "video " + std::to_string(k) + ", frame " + std::to_string(frame) + " (colours" + colours + ")";
        if (frame < 0 || frame != seen.frame) {
            seen = {frame, GetTickCount()};
            return false;
        }
        return GetTickCount() - seen.since > 3 * lengthMs;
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
    // The frame seen at a video's place, and since when.
    struct Standing {
        int frame = -1;
        DWORD since = 0;
    };
    showtest::RunningShow& show_;
    DWORD pid_;
    std::vector<Standing> standing_;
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
// stands at the frame it ended at. The real Escape that ends the show comes
// after them.
std::vector<std::function<bool()>> EndedVideoSteps(EndedShow& seen)
{
    const bool decodes = testvideo::SystemDecodesVideo();
    const RECT place = VideoOnScreen({300, 200});
    auto frames = std::make_shared<testvideo::FramesSeen>();
    auto ended = std::make_shared<int>(-1);
    return {
        [&seen, decodes, place, ended] {
            if (!decodes)
                return Waited(seen.Told() == 1);
            if (!seen.VideoEnded(0, place, 1000u * kShortFrames / kShortRate))
                return Waited(false);
            *ended = testvideo::FrameIn(place);
            return true;
        },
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
        // Back on its slide, the ended video stands in its place at the frame
        // it ended at.
        [&seen, decodes, place, ended] {
            if (!Waited(SlideOnScreen(0)))
                return false;
            seen.DrawStillVideosAgain();
            if (decodes && !Waited(testvideo::FrameIn(place) == *ended))
                return false;
            EXPECT_EQ("", Beside(seen)) << "windows beside the show";
            return true;
        },
    };
}

// The steps of a show, made from what the show lets be seen.
using StepsOf = std::function<std::vector<std::function<bool()>>(EndedShow&)>;

bool PressEscape()
{
    PressKey(VK_ESCAPE);
    return true;
}

// The codings: one video of each the insertion takes, and an MPEG program
// stream too short for the system to tell its length.
std::vector<const testvideo::UsersVideo*> Codings()
{
    std::vector<const testvideo::UsersVideo*> codings;
    for (size_t k = 0; k < testvideo::kUsersVideoCount; ++k)
        codings.push_back(&testvideo::kUsersVideos[k]);
    codings.push_back(&testvideo::kShortEndedMpeg);
    return codings;
}

// The codings' videos on the first of two slides, four to a row, each
// played once; the longest one's length.
POINT CodingPlace(size_t k)
{
    return POINT{150 + 230 * (int)(k % 4), 130 + 170 * (int)(k / 4)};
}
const DWORD kCodingVideoMs = 2000;

void MakeCodingsDeck(const std::vector<const testvideo::UsersVideo*>& codings,
                     const std::vector<std::vector<unsigned char>>& videos)
{
    MakeSquaresDeck(2);
    for (size_t k = 0; k < videos.size(); ++k) {
        const POINT at = CodingPlace(k);
        const int i =
            AddShowVideo(videos[k], at.x, 0, codings[k]->mediaType, showtest::SolidPicture(kStill), at.y);
        Doc().objects[i].params[kParamMediaRepeat] = 1;
    }
    InvalidateTextLayout(-1);
}

// What was seen at the place of a coding's video.
struct CodingSeen {
    static constexpr int kNone = -2;
    const testvideo::UsersVideo* video = nullptr;
    int ended = kNone;       // the frame there once it had ended (-1: none, its still)
    int back = kNone;        // the frame there once its slide had come back
    int after = kNone;       // a frame other than that seen there later on
    COLORREF backPixel = 0;  // the middle of its place then
};

// The steps of a video on the first of two slides: `ended` until its end has
// been taken, a real Page Down to the second slide, a real Page Up back to the
// first, and there, once it is on the screen (the show's still videos drawn
// again where the test drives its timers), `back` until it holds.
std::vector<std::function<bool()>> EndedLeftAndBack(EndedShow& seen, const std::function<bool()>& ended,
                                                    const std::function<bool()>& back)
{
    return {
        ended,
        [] {
            PressKey(VK_NEXT);
            return true;
        },
        [] { return Waited(SlideOnScreen(1)); },
        [] {
            PressKey(VK_PRIOR);
            return true;
        },
        [&seen, back] {
            if (!Waited(SlideOnScreen(0)))
                return false;
            seen.DrawStillVideosAgain();
            return back();
        },
    };
}

// How long the videos back on their slide are given to stand at their ends.
const DWORD kBackPatienceMs = 30000;

// The steps, the same for both shows: every video played to its end (where
// the system plays none, the show's one message told and closed), a real
// Page Down to the second slide and a real Page Up back to the first, where
// each video stands at the frame it ended at, and stays there for a video's
// length.
std::vector<std::function<bool()>> CodingsSteps(EndedShow& seen, std::vector<CodingSeen>& rows)
{
    const bool decodes = testvideo::SystemDecodesVideo();
    auto since = std::make_shared<DWORD>(0);
    auto standing = std::make_shared<DWORD>(0);
    return EndedLeftAndBack(
        seen,
        [&seen, &rows, decodes] {
            if (!decodes && !Waited(seen.Told() == 1))
                return false;
            bool all = true;
            for (size_t k = 0; decodes && k < rows.size(); ++k)
                all = seen.VideoEnded(k, VideoOnScreen(CodingPlace(k)), kCodingVideoMs) && all;
            if (!all)
                return Waited(false);
            // Where nothing played, each place shows its video's still.
            for (size_t k = 0; k < rows.size(); ++k)
                rows[k].ended = testvideo::FrameIn(VideoOnScreen(CodingPlace(k)));
            return true;
        },
        [&rows, since, standing] {
            const DWORD now = GetTickCount();
            if (!*since)
                *since = now;
            if (!*standing) {
                bool all = true;
                for (size_t k = 0; k < rows.size(); ++k) {
                    const RECT place = VideoOnScreen(CodingPlace(k));
                    rows[k].back = testvideo::FrameIn(place);
                    rows[k].backPixel = showtest::ScreenPixels({{(place.left + place.right) / 2,
                                                                 (place.top + place.bottom) / 2}})[0];
                    all = all && rows[k].back == rows[k].ended;
                }
                if (all)
                    *standing = now;
                return Waited(!all && now - *since > kBackPatienceMs);
            }
            for (size_t k = 0; k < rows.size(); ++k) {
                const int frame = testvideo::FrameIn(VideoOnScreen(CodingPlace(k)));
                if (frame != rows[k].back && rows[k].after == CodingSeen::kNone)
                    rows[k].after = frame;
            }
            return Waited(now - *standing > kCodingVideoMs);
        });
}

// Each coding's video stood at the frame it ended at, from its slide's
// return on, never its first; where the system plays no video, its still
// picture. The frame it ended at is its last (picture 7) where the
// system played it whole: an MPEG program stream is cut short here (its
// length counts from its first time stamp, but it is cut where its frames'
// own stamps pass that length), and a busy system drops late frames, the
// last ones among them.
void ExpectStandingAtTheirEnds(const std::vector<CodingSeen>& rows)
{
    const bool decodes = testvideo::SystemDecodesVideo();
    for (size_t k = 0; k < rows.size(); ++k) {
        const testvideo::UsersVideo& video = *rows[k].video;
        SCOPED_TRACE(video.form);
        EXPECT_EQ(rows[k].ended, rows[k].back) << "the frame it ended at, then the frame back on its slide";
        EXPECT_EQ(CodingSeen::kNone, rows[k].after) << "a frame seen after it stood at " << rows[k].back;
        if (!decodes) {
            EXPECT_TRUE(showtest::Near(rows[k].backPixel, kStill, 40)) << std::hex << rows[k].backPixel;
            continue;
        }
        EXPECT_LE(0, rows[k].ended) << "no frame of it shown at its end";
        EXPECT_NE(testvideo::kEndedFirstPicture, rows[k].ended) << "its first frame";
    }
}

// The deck played in the editor's show and then in the portable show
// written from it, each through the steps and then a real Escape.
class EndedVideoShows : public SlideShowWindow {
protected:
    // `makeDeck` makes the deck before each show, `stepsOf` gives its steps,
    // `checkShow` checks what they saw after each, within its trace;
    // `describe` tells what the portable show's window showed where its
    // steps stopped.
    void InBothShows(const std::function<void()>& makeDeck, const StepsOf& stepsOf,
                     const std::function<void()>& checkShow, const std::function<std::string(HWND)>& describe)
    {
        const size_t told = testvideo::SystemDecodesVideo() ? 0 : 1;
        {
            SCOPED_TRACE("the editor's show");
            makeDeck();
            messages.Clear();
            EditorEndedShow seen(messages, window, timers);
            script.next = 0;
            script.steps = {[] { return RunningSlideShow()->showStarted; }};
            for (auto& step : stepsOf(seen))
                script.steps.push_back(step);
            script.steps.push_back(PressEscape);
            RunCommand(ID_HONBAN_MODE);
            EXPECT_EQ(script.steps.size(), script.next) << "last seen: " << seen.lastSeen;
            EXPECT_EQ(nullptr, RunningSlideShow()) << "the real Escape ended the show";
            EXPECT_EQ(told, messages.Messages().size());
            EXPECT_EQ("", testvideo::WindowsBeside(GetCurrentProcessId(), {window}));
            checkShow();
        }
        {
            SCOPED_TRACE("the portable show");
            makeDeck();
            const std::string folder = testsupport::MakeTempFolder("ended");
            const std::string exe = showtest::WritePortableShow(Doc(), folder, BuiltProgram(L"TessalyCtrl.dll"));
            {
                showtest::RunningShow show(exe);
                ASSERT_NE(nullptr, show.window);
                PortableEndedShow seen(show, ProcessOf(show.window));
                size_t held = 0;
                std::vector<std::function<bool()>> steps = stepsOf(seen);
                steps.push_back(PressEscape);
                for (auto& step : steps) {
                    if (!show.WaitFor(step))
                        break;
                    ++held;
                }
                EXPECT_EQ(steps.size(), held) << "the steps held; then " << describe(show.window) << "; last seen: "
                                              << seen.lastSeen;
                if (held == steps.size()) {
                    EXPECT_TRUE(show.WaitFor([&] { return !show.Running(); })) << "the real Escape ended the show";
                }
                EXPECT_EQ(told, seen.Told());
            }
            testsupport::RemoveTree(folder);
            checkShow();
        }
    }
};

}  // namespace

// The first slide's video is played to its end, then the show is moved on by
// real keys and ended by a real Escape.
TEST_F(EndedVideoShows, AVideoPlayedToItsEndLeavesWithItsSlideAndTheKeysStayWithTheShow)
{
    const std::vector<unsigned char> shortVideo = testvideo::UncompressedAvi(
        GetWorkFolder() + "\\ended_short.avi", 64, 48, kShortRate, kShortFrames);
    const std::vector<unsigned char> longVideo =
        testvideo::UncompressedAvi(GetWorkFolder() + "\\ended_long.avi", 64, 48, 25, 25);
    ASSERT_FALSE(shortVideo.empty());
    ASSERT_FALSE(longVideo.empty());
    InBothShows([&] { MakeEndedVideoDeck(shortVideo, longVideo); }, EndedVideoSteps, [] {},
                [](HWND window) {
                    std::ostringstream text;
                    text << "the frame on the screen was " << testvideo::FrameOnScreen(window) << ", slide 0 "
                         << (SlideOnScreen(0) ? "shown" : "not shown") << ", the first video's place " << std::hex
                         << showtest::ScreenPixels({OnScreen({300, 200})})[0] << ", placed video window "
                         << testvideo::PlacedVideoWindow(window);
                    return text.str();
                });
}

// The table of the codings (Codings), each a video whose first and last
// frames no other frame shows, all on one slide: played to their ends, the
// slide left and come back to, each stands at the frame it ended at.
TEST_F(EndedVideoShows, AnEndedVideoStandsAtItsEndWheneverItsSlideComesBackInEveryCoding)
{
    const std::vector<const testvideo::UsersVideo*> codings = Codings();
    std::vector<std::vector<unsigned char>> videos;
    for (const testvideo::UsersVideo* coding : codings) {
        videos.push_back(testvideo::EndedVideoBytes(*coding));
        ASSERT_FALSE(videos.back().empty()) << coding->file;
        // As if inserted in this session, which looked into them then: the
        // editor's show plays them without looking again (the player, a
        // program of its own, looks into each).
        NoteVideoPlays(videos.back().data(), videos.back().size());
    }
    std::vector<CodingSeen> rows;
    InBothShows([&] { MakeCodingsDeck(codings, videos); },
                [&](EndedShow& seen) {
                    rows.assign(codings.size(), CodingSeen());
                    for (size_t k = 0; k < codings.size(); ++k)
                        rows[k].video = codings[k];
                    return CodingsSteps(seen, rows);
                },
                [&] { ExpectStandingAtTheirEnds(rows); },
                [&](HWND) {
                    std::ostringstream text;
                    text << "slide 0 " << (SlideOnScreen(0) ? "shown" : "not shown") << ", the frames";
                    for (size_t k = 0; k < rows.size(); ++k)
                        text << " " << testvideo::FrameIn(VideoOnScreen(CodingPlace(k)));
                    return text.str();
                });
}

// An ended video played again by a real double-click, to its end once more:
// it stands there when its slide comes back, as after its first play.
TEST_F(SlideShowWindow, AnEndedVideoPlayedAgainByADoubleClickStandsAtItsEndAgain)
{
    const testvideo::UsersVideo& wmv = testvideo::kUsersVideos[10];
    ASSERT_STREQ("wmv1.wmv", wmv.file);
    const std::vector<unsigned char> video = testvideo::EndedVideoBytes(wmv);
    ASSERT_FALSE(video.empty());
    NoteVideoPlays(video.data(), video.size());
    MakeSquaresDeck(2);
    const int i = AddShowVideo(video, CodingPlace(0).x, 0, wmv.mediaType, showtest::SolidPicture(kStill),
                               CodingPlace(0).y);
    Doc().objects[i].params[kParamMediaRepeat] = 1;
    InvalidateTextLayout(-1);
    const RECT place = VideoOnScreen(CodingPlace(0));
    const bool decodes = testvideo::SystemDecodesVideo();
    EditorEndedShow seen(messages, window, timers);
    int ended = -1;
    // The end, seen and taken, then left and come back to, where it stands.
    const auto standsAtItsEnd = [&] {
        return EndedLeftAndBack(
            seen,
            [&] {
                if (!decodes)
                    return Waited(seen.Told() == 1);
                if (!seen.VideoEnded(0, place, kCodingVideoMs))
                    return Waited(false);
                ended = testvideo::FrameIn(place);
                return true;
            },
            [&] {
                return Waited(decodes ? testvideo::FrameIn(place) == ended
                                      : showtest::Near(showtest::ScreenPixels({OnScreen(CodingPlace(0))})[0], kStill,
                                                       40));
            });
    };
    script.next = 0;
    script.steps = {[] { return RunningSlideShow()->showStarted; }};
    for (auto& step : standsAtItsEnd())
        script.steps.push_back(step);
    // Where the system plays no video there is nothing to play again: a
    // double-click there is one on the slide, which moves the show on.
    if (decodes) {
        script.steps.push_back([&] {
            const POINT at = OnScreen(CodingPlace(0));
            ClickAt(at.x, at.y, 2);
            return true;
        });
        // Played again: its other frames seen in its place.
        script.steps.push_back([&] {
            const int frame = testvideo::FrameIn(place);
            return Waited(frame >= 0 && frame != ended);
        });
        for (auto& step : standsAtItsEnd())
            script.steps.push_back(step);
    }
    script.steps.push_back(PressEscape);
    RunCommand(ID_HONBAN_MODE);
    EXPECT_EQ(script.steps.size(), script.next) << "last seen: " << seen.lastSeen;
}
