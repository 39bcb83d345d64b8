// Slide sizes from the view's menu: the question when contents would fall
// outside, scaling in the shrinking direction only, clamping, one undo step.
#include <gtest/gtest.h>
#include "core/message_ids.h"
#include "editor/view_image_commands.h"
#include "tests/editor/editor_command_fixture.h"

namespace {

// Every test starts from a 1280 by 720 deck of two slides.
class SlideSizeTest : public EditorCommandTest {
protected:
    void SetUp() override
    {
        EditorCommandTest::SetUp();
        Doc().header.slideWidth = 1280;
        Doc().header.slideHeight = 720;
        Doc().header.slideCount = 2;
    }
    // A node on `slide` reaching x = 1000 and y = 380.
    int AddWide(int slide)
    {
        // Add leaves a half width of 100 and a half height of 80, as the checks below bear out, so
        // this centre gives the reach of 1000 and 380 and puts the right edge past an 800 width.
        const int i = Add(kObjectKindNode, slide, false);
        Doc().objects[i].centreX = 900;
        Doc().objects[i].centreY = 300;
        return i;
    }
    // Compared whole with the box's text, so any change in the question's wording must be made
    // here too.
    const char* kQuestion = "オブジェクトの位置を自動調整しますか\n\n余白のみを変更する -「いいえ」\n中止-「キャンセル」";
};

}   // namespace

TEST_F(SlideSizeTest, ShrinkingAsksAndYesScalesTheShrinkingDirectionOnly)
{
    const int i = AddWide(0);
    messages.SetAnswer(IDYES);
    ASSERT_TRUE(Command(810));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(kQuestion, messages.Messages()[0].text);
    EXPECT_EQ(800, Doc().header.slideWidth);
    EXPECT_EQ(600, Doc().header.slideHeight);
    const ObjectRecord& r = Doc().objects[i];
    // Scale 800 / 1280 = 0.625: 900 becomes about 562 and the half width 100 about 62, hence the
    // tolerance of 1; y and the half height stay, although the height also went from 720 to 600.
    EXPECT_NEAR(900 * 800 / 1280, r.centreX, 1);
    EXPECT_NEAR(100 * 800 / 1280, r.halfWidth, 1);
    EXPECT_EQ(300, r.centreY);
    EXPECT_EQ(80, r.halfHeight);
    EXPECT_EQ(1, UndoCount());
    UndoRedo(&view, 1);
    EXPECT_EQ(1280, Doc().header.slideWidth);
    EXPECT_EQ(900, Doc().objects[i].centreX);
}

TEST_F(SlideSizeTest, NoKeepsTheObjectsAndTheSlideHoldsThem)
{
    const int i = AddWide(0);
    messages.SetAnswer(IDNO);
    ASSERT_TRUE(Command(810));
    // No widens the slide to the node's right edge, 900 + 100 = 1000, instead of 800; the height
    // of 600 already holds its bottom at 380.
    EXPECT_EQ(1000, Doc().header.slideWidth);
    EXPECT_EQ(600, Doc().header.slideHeight);
    EXPECT_EQ(900, Doc().objects[i].centreX);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

TEST_F(SlideSizeTest, CancelChangesNothing)
{
    AddWide(0);
    messages.SetAnswer(IDCANCEL);
    ASSERT_TRUE(Command(810));
    EXPECT_EQ(1280, Doc().header.slideWidth);
    EXPECT_EQ(720, Doc().header.slideHeight);
    EXPECT_EQ(0, UndoCount());
    EXPECT_FALSE(Modified());
}

TEST_F(SlideSizeTest, GrowingAsksNothingButCanBeUndone)
{
    AddWide(0);
    ASSERT_TRUE(Command(813));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(1920, Doc().header.slideWidth);
    EXPECT_EQ(1080, Doc().header.slideHeight);
    EXPECT_EQ(900, Doc().objects[0].centreX);
    EXPECT_EQ(1, UndoCount());
    UndoRedo(&view, 1);
    EXPECT_EQ(1280, Doc().header.slideWidth);
    EXPECT_EQ(720, Doc().header.slideHeight);
    // The same size again: no step.
    EXPECT_EQ(0, SetSlideSize(&view, 1280, 720));
}

TEST_F(SlideSizeTest, ContentsOfAnotherSlideAreAskedForToo)
{
    Doc().header.currentSlide = 0;
    const int i = AddWide(1);
    messages.SetAnswer(IDYES);
    ASSERT_TRUE(Command(810));
    // Only one question, although the node is on slide 1 and slide 0 is current.
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(800, Doc().header.slideWidth);
    EXPECT_NEAR(900 * 800 / 1280, Doc().objects[i].centreX, 1);
}

TEST_F(SlideSizeTest, SizesStayWithinTheirBounds)
{
    struct Case {
        int w, h, expectW, expectH;
    } cases[] = {{9000, 100, 5000, 500}, {499, 5001, 500, 5000}, {-1, 0, 500, 500}, {2560, 1600, 2560, 1600}};
    // Each side is held between 500 and 5000: 9000 gives 5000, and so does 5001; 100, 499, -1 and
    // 0 all give 500. Every case starts from 1280 by 720, so each call changes the size and
    // returns 1.
    for (const Case& c : cases) {
        Doc().header.slideWidth = 1280;
        Doc().header.slideHeight = 720;
        ASSERT_EQ(1, SetSlideSize(&view, c.w, c.h));
        EXPECT_EQ(c.expectW, Doc().header.slideWidth) << c.w;
        EXPECT_EQ(c.expectH, Doc().header.slideHeight) << c.h;
    }
    // The monitor's size is clamped alike.
    ASSERT_TRUE(Command(809));
    EXPECT_GE(Doc().header.slideWidth, kSlideSizeMin);
    EXPECT_LE(Doc().header.slideWidth, kSlideSizeMax);
}
