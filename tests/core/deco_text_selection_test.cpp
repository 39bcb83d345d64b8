// Which decorated texts the commands and pages on them act on: a slot that
// holds one, the selected ones of the current slide, the main one.
#include <gtest/gtest.h>
#include "core/deco_text_selection.h"

namespace {

class DecoTextSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, d.AllocatePools());
        d.header.currentSlide = 1;
        // 0 a selected decorated text of slide 1, 1 one not selected,
        // 2 a selected one of slide 0, 3 a selected node, 4 past the count.
        const struct {
            int kind, slide, selected;
        } slots[] = {
            {kObjectKindDecoText, 1, 1}, {kObjectKindDecoText, 1, 0}, {kObjectKindDecoText, 0, 1},
            {kObjectKindNode, 1, 1},     {kObjectKindDecoText, 1, 1},
        };
        for (int i = 0; i < 5; ++i) {
            d.objects[i].kind = slots[i].kind;
            d.objects[i].slideIndex = slots[i].slide;
            d.objectRuntimes[i].selected = slots[i].selected;
        }
        d.header.objectCount = 4;
    }
    DocumentPools d;
};

TEST_F(DecoTextSelectionTest, SlotsOfTheSlideThatAreSelected)
{
    const struct {
        int index;
        bool at, onSlide, selected;
    } cases[] = {
        {0, true, true, true},     {1, true, true, false},    {2, true, false, false},
        {3, false, false, false},  {4, false, false, false},  {-1, false, false, false},
        {kMaxObjects, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.at, IsDecoTextAt(d, c.index)) << c.index;
        EXPECT_EQ(c.onSlide, IsDecoTextOnSlide(d, c.index)) << c.index;
        EXPECT_EQ(c.selected, IsSelectedDecoText(d, c.index)) << c.index;
    }
}

TEST_F(DecoTextSelectionTest, TheMainOneOnlyWhenItIsASelectedDecoratedText)
{
    const struct {
        int main, expected;
    } cases[] = {{0, 0}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {-1, -1}, {10000 + 0, -1}};
    for (const auto& c : cases) {
        d.header.mainSelection = c.main;
        EXPECT_EQ(c.expected, MainDecoText(d)) << c.main;
    }
}

TEST(DecoTextSelection, NothingWithoutPools)
{
    DocumentPools empty;
    empty.header.objectCount = 3;
    empty.header.mainSelection = 0;
    EXPECT_FALSE(IsDecoTextAt(empty, 0));
    EXPECT_EQ(-1, MainDecoText(empty));
}

}  // namespace
