// A deck made here, written as a portable slideshow by the writer, played by
// the player program: its window covers the screen, the first slide is seen
// on the screen in its place on black, and Esc ends the program cleanly. The
// videos of every format the insertion takes play in their places; a video
// whose decoder crashes or hangs costs the show nothing but that video.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "tests/common/test_support.h"
#include "tests/player/show_window_support.h"
#include "tests/show/test_videos.h"
#include "tests/show/written_show_support.h"

namespace {

using namespace showtest;

std::wstring PlayerPath()
{
    std::string path = TESSALY_PLAYER_PATH;
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::wstring wide(path.begin(), path.end());
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

class WrittenShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        SetNewDocumentHeader(Doc().header);
        folder_ = testsupport::MakeTempFolder("wshow");
    }
    void TearDown() override
    {
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().FreePools();
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        testsupport::RemoveTree(folder_);
    }
    // A rectangle of one colour over the whole slide.
    void FillSlide(int slide, COLORREF colour)
    {
        DocumentHeader& h = Doc().header;
        ObjectRecord& r = Doc().objects[h.objectCount++];
        FillObjectRecordDefaults(r, kObjectKindNode, false, slide, h.slideWidth / 2, h.slideHeight / 2);
        r.kind = kObjectKindNode;
        r.nodeType = 2;
        r.objectNumber = h.objectCount;
        r.halfWidth = h.slideWidth / 2 + 10;
        r.halfHeight = h.slideHeight / 2 + 10;
        r.shadowColour = kNoColour;
        r.lineColour = kNoColour;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.fill.fillKind = kFillSolid;
        r.fill.fillColour = colour;
    }
    // A video on the slide at (cx, cy), 2 x half wide and high, whose still
    // picture is of one colour; it plays again and again until its slide goes.
    void AddVideo(int slide, const std::vector<unsigned char>& bytes, int mediaType, COLORREF still, int cx, int cy,
                  int half)
    {
        DocumentHeader& h = Doc().header;
        ObjectRecord& r = Doc().objects[h.objectCount++];
        FillObjectRecordDefaults(r, kObjectKindNode, false, slide, cx, cy);
        r.kind = kObjectKindNode;
        r.objectNumber = h.objectCount;
        r.halfWidth = r.halfHeight = half;
        r.shadowColour = kNoColour;
        r.lineColour = kNoColour;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.picture = showtest::SolidPicture(still);
        testvideo::MakeVideoNode(r, bytes, mediaType);
    }
    // Writes the deck as a portable show; its program's path.
    std::string WriteShow() { return showtest::WritePortableShow(Doc(), folder_, PlayerPath()); }
    // Where a point of the slide stands on the screen, the slide not enlarged.
    static POINT OnScreen(int x, int y)
    {
        const ShowDisplayRect display = FitDisplayRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                       Doc().header.slideWidth, Doc().header.slideHeight, true);
        return {display.x + x, display.y + y};
    }
    std::string folder_;
};

// A test of the show's frames: whether frames of a video are seen one after
// another in a window of the show.
bool FramesFollow(RunningShow& show)
{
    testvideo::FramesSeen frames;
    return show.WaitFor([&] { return frames.Look(show.window) >= 2; });
}

}  // namespace

TEST_F(WrittenShow, ThePlayerShowsTheFirstSlideFullScreenAndEndsOnEscape)
{
    const COLORREF kSlideColour = RGB(210, 40, 30);
    Doc().header.slideCount = 2;
    FillSlide(0, kSlideColour);
    FillSlide(1, RGB(20, 60, 200));
    RunningShow show(WriteShow());
    EXPECT_NE(nullptr, show.window);
    if (show.window) {
        // A 1000 x 1000 slide, not enlarged, stands in the middle of the screen
        // on black, once the first slide is painted.
        const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        const std::vector<POINT> points = {{sw / 2, sh / 2}, {sw / 2 - 300, sh / 2 + 300}, {5, sh / 2}};
        std::vector<COLORREF> seen;
        show.WaitFor([&] {
            seen = ScreenPixels(points);
            return Near(kSlideColour, seen[0], 40) && Near(kSlideColour, seen[1], 40) && seen[2] == 0;
        });
        EXPECT_TRUE(Near(kSlideColour, seen[0], 40)) << std::hex << seen[0];
        EXPECT_TRUE(Near(kSlideColour, seen[1], 40)) << std::hex << seen[1];
        EXPECT_EQ(0u, seen[2]) << std::hex << seen[2];
    }
    EXPECT_EQ(0, show.End());
}

// A video of each format the insertion takes, in the codings users' files
// come in, plays in its place in the portable show: one slide each, the show
// moved on once each is seen playing.
TEST_F(WrittenShow, TheVideosOfEveryFormatPlayInTheirPlaces)
{
    Doc().header.slideCount = (int)testvideo::kUsersVideoCount;
    for (size_t k = 0; k < testvideo::kUsersVideoCount; ++k) {
        const testvideo::UsersVideo& video = testvideo::kUsersVideos[k];
        const std::vector<unsigned char> bytes = testvideo::UsersVideoBytes(video);
        ASSERT_FALSE(bytes.empty()) << video.file;
        AddVideo((int)k, bytes, video.mediaType, RGB(0, 0, 0), 500, 500, 100);
    }
    RunningShow show(WriteShow());
    ASSERT_NE(nullptr, show.window);
    HWND before = nullptr;
    for (size_t k = 0; k < testvideo::kUsersVideoCount; ++k) {
        SCOPED_TRACE(testvideo::kUsersVideos[k].form);
        if (testvideo::SystemDecodesVideo()) {
            // Each video has a window of its own: the one of the slide before
            // is gone first.
            EXPECT_TRUE(show.WaitFor([&] { return testvideo::PlacedVideoWindow(show.window) != before; }));
            EXPECT_TRUE(FramesFollow(show)) << "frames seen one after another";
            before = testvideo::PlacedVideoWindow(show.window);
            EXPECT_EQ("", show.MessageShown());
        } else if (k == 0) {
            EXPECT_TRUE(show.WaitFor([&] { return show.MessageShown() == FwLoadString(kMsgVideoCannotPlay); }));
            show.CloseMessage();
        }
        show.Key(VK_NEXT);
    }
    EXPECT_EQ(0, show.End());
}

// A video whose decoder crashes, or never lets its look end, costs the show
// nothing: the player plays it in no process of its own but the one that
// looked into it, its slide keeps the video's still picture, the other video
// of the slide plays, the user is told once, when the failing look has ended
// (the player given the tests' bound for a look that hangs), the show goes on
// to its next slide, and Esc ends the player, and with it every start of its
// program, at once. Where this system plays no video, the other one's
// opening fails first, after its look found it safe: that is the one
// message.
TEST_F(WrittenShow, AVideoWhoseDecoderCrashesOrHangsCostsTheShowNothing)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const PlayersLookBound bound;
    const COLORREF kStill = RGB(30, 200, 40), kNext = RGB(20, 60, 200);
    for (const testvideo::FailureCase& failure : testvideo::kFailures) {
        SCOPED_TRACE(failure.name);
        ASSERT_TRUE(testsupport::NewEmptyDocument());
        Doc().header.slideCount = 2;
        FillSlide(1, kNext);
        const std::vector<unsigned char> plays = testvideo::UsersVideoBytes(testvideo::kUsersVideos[0]);
        ASSERT_FALSE(plays.empty());
        AddVideo(0, plays, testvideo::kUsersVideos[0].mediaType, RGB(0, 0, 0), 300, 300, 100);
        AddVideo(0, testvideo::FailingVideo(failure.how), kMediaTypeAvi, kStill, 700, 700, 100);
        const std::string exe = WriteShow();
        RunningShow show(exe);
        ASSERT_NE(nullptr, show.window);
        const POINT still = OnScreen(700, 700);
        EXPECT_TRUE(show.WaitFor([&] { return Near(ScreenPixels({still})[0], kStill, 40); }))
            << "the failing video's still picture";
        if (testvideo::SystemDecodesVideo()) {
            EXPECT_TRUE(FramesFollow(show)) << "the other video plays";
        }
        EXPECT_TRUE(show.WaitFor([&] { return show.MessageShown() == FwLoadString(kMsgVideoCannotPlay); }));
        show.CloseMessage();
        EXPECT_TRUE(show.WaitFor([&] { return show.MessageShown().empty(); }));
        EXPECT_TRUE(Near(ScreenPixels({still})[0], kStill, 40)) << "nothing plays over the still picture";
        show.Key(VK_NEXT);
        EXPECT_TRUE(show.WaitFor([&] { return Near(ScreenPixels({OnScreen(500, 500)})[0], kNext, 40); }))
            << "the next slide";
        EXPECT_EQ("", show.MessageShown()) << "told once";
        EXPECT_EQ(0, show.End());
        EXPECT_EQ(0, ProcessesOf(exe)) << "no look left running";
    }
}
