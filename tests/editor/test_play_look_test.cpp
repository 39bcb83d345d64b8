// The test play's look into a video before it first plays: it looks into a
// copy of the video's bytes, plays only the bytes it looked into, says so
// when there is no room for the copy, and while it lasts the pointer says
// that work goes on over the slide too.
#include <gtest/gtest.h>
#include <vector>
#include "editor/app.h"
#include "editor/view_feedback.h"
#include "fw/ribbon_status_bar.h"
#include "tests/common/real_mouse.h"
#include "tests/editor/failing_allocations.h"
#include "tests/editor/test_play_look_fixture.h"

// The look is of the bytes the video held when it was asked to play: when
// the object holds others by the time the look ends (an undo, say, put them
// there), those are not played on that look's word, and nothing is said.
// Asked again, they are looked into before they play.
TEST_F(TestPlayLook, BytesThatChangedWhileTheLookRanAreNotPlayedOnItsWord)
{
    const std::vector<unsigned char> looked = PlayableVideo();
    ASSERT_FALSE(looked.empty());
    // A pixel of a frame: a video of the same length, but another.
    std::vector<unsigned char> changed = looked;
    changed[changed.size() / 2] ^= 0xFF;
    const int v = AddVideo(looked);
    StartTestPlay();
    ASSERT_TRUE(TestLookUnderWay(View(), v));
    SetBytes(v, changed);
    WaitForTheLook();
    EXPECT_EQ(VideoVerdict::MayPlay, Known(looked));
    EXPECT_EQ(VideoVerdict::Unknown, Known(changed));
    EXPECT_EQ(0, View()->videoPreview.active);
    EXPECT_EQ(nullptr, View()->videoPreview.player);
    EXPECT_TRUE(messages.Messages().empty());
    StartTestPlay();
    EXPECT_TRUE(TestLookUnderWay(View(), v)) << "the changed bytes are looked into";
    ExpectPlaysOrIsToldItCannot();
    EXPECT_EQ(VideoVerdict::MayPlay, Known(changed));
}

// The look holds a copy of the video's bytes. When the process has no room
// for it (a 32-bit editor has none for a video of a gigabyte and more), the
// user is told there is no memory, nothing starts and no look is under way,
// and the editor goes on: asked again with room, the video is looked into.
TEST_F(TestPlayLook, ACopyForTheLookWithoutRoomIsToldAndStartsNothing)
{
    const std::vector<unsigned char> bytes = PlayableVideo();
    ASSERT_FALSE(bytes.empty());
    AddVideo(bytes);
    {
        const FailingAllocations noRoom(bytes.size());
        StartTestPlay();
        EXPECT_EQ(1u, FailingAllocations::Failed()) << "the copy of the bytes was refused";
    }
    ExpectToldOnce(kMsgNoMemory);
    EXPECT_FALSE(TestLookUnderWay(View(), -1));
    EXPECT_EQ(VideoVerdict::Unknown, Known(bytes));
    EXPECT_NE(LoadCursor(nullptr, IDC_APPSTARTING), View()->ViewCursor(kCursorArrow));
    messages.Clear();
    StartTestPlay();
    EXPECT_TRUE(TestLookUnderWay(View(), -1));
    ExpectPlaysOrIsToldItCannot();
}

// While the look is under way (a look that hangs lasts till its bound, a
// minute), the pointer moved over the slide by the user's mouse says that
// work goes on: over the selected video, where the view shows the move
// arrow, and beside it, where it shows the arrow. Before the look and once
// it has ended, the view's own pointers show there.
TEST_F(TestPlayLook, ThePointerOverTheSlideSaysWorkGoesOnWhileTheLookLasts)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const HCURSOR working = LoadCursor(nullptr, IDC_APPSTARTING);
    const int v = AddVideo(testvideo::FailingVideo(testvideo::Failure::Hang));
    const POINT* c = Doc().objectRuntimes[v].controlPoints[0];
    const POINT scroll = View()->GetScrollPosition();
    const int middleY = (c[0].y + c[3].y) / 2 - scroll.y;
    const struct {
        const char* where;
        POINT at;     // in the view
        int cursor;   // the view's own there
    } places[] = {
        {"over the selected video", {(c[0].x + c[1].x) / 2 - scroll.x, middleY}, kCursorMove},
        {"beside it", {c[1].x - scroll.x + 80, middleY}, kCursorArrow},
    };
    // The pane that shows where on the slide the pointer is (in slide
    // pixels, at the fixture's zoom of 1).
    FwStatusPane* pointerPane = theApp.statusBar->Pane(313);
    ASSERT_NE(nullptr, pointerPane);
    SetForegroundWindow(window);
    // The pointer shown once the view has taken the mouse's move to each
    // place in turn.
    const auto expectPointers = [&](const char* when, bool lookUnderWay) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(when) + ", " + place.where);
            const HCURSOR expected = lookUnderWay ? working : View()->ViewCursor(place.cursor);
            ASSERT_NE(nullptr, expected);
            POINT screen = place.at;
            ClientToScreen(View()->Handle(), &screen);
            pointerPane->SetText("");
            // Through a point beside it: a pointer that rests at its place
            // already would not move there.
            ASSERT_TRUE(realmouse::Send({screen.x + 7, screen.y + 5}, {}));
            ASSERT_TRUE(realmouse::Send(screen, {}));
            const std::string shown =
                std::to_string(place.at.x + scroll.x) + ", " + std::to_string(place.at.y + scroll.y);
            EXPECT_TRUE(PumpUntil([&] { return pointerPane->GetText() == shown; }))
                << "the move reached the view at " << pointerPane->GetText();
            EXPECT_EQ(expected, GetCursor());
            EXPECT_EQ(lookUnderWay, TestLookUnderWay(View(), v));
        }
    };
    expectPointers("before the look", false);
    EXPECT_NE(working, View()->ViewCursor(kCursorMove));
    StartTestPlay();
    expectPointers("while the look lasts", true);
    // The look is called off, as when the view goes away.
    ReleaseTestPlayback(View());
    expectPointers("after the look", false);
}
