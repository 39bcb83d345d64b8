// The test play's look into a video before it first plays: it looks into a
// copy of the video's bytes, plays only the bytes it looked into, says so
// when there is no room for the copy, and while it lasts the pointer says
// that work goes on over the slide too.
#include <gtest/gtest.h>
#include <vector>
#include "editor/view_feedback.h"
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
