// Edits of these pages copied to the rest of the selection through the
// pane's bridge: a pattern's sizes only to objects of the same kind (a
// corner pattern and a connector pattern read them differently), and the
// wave parameters to the wave connectors as the connector page writes them.
#include "tests/editor/page_fixture.h"

namespace {

class PageSelectionCopyTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        services.realBridge = true;
    }
};

TEST_F(PageSelectionCopyTest, PatternSizesGoOnlyToObjectsOfTheSameKind)
{
    const int n1 = Node(2), n2 = Node(3), arc = Connector(1);
    Doc().objects[arc].patternSizes[0] = 40;
    Doc().objects[arc].patternKind = 0;
    Select(n1, true);
    Select(n2);
    Select(arc);
    AddGroup(BuildCornerPatternGroup(Doc(), n1), n1);
    ASSERT_TRUE(CommitInt("角模様", "外幅", 3));
    ASSERT_TRUE(CommitText("角模様", "種別", "000 『(カギ)模様"));   // stored already: nothing
    ASSERT_TRUE(CommitInt("角模様", "枠線太さ", 6));
    EXPECT_EQ(3, Doc().objects[n2].patternSizes[0]);
    EXPECT_EQ(6, Doc().objects[n2].patternLineWidth);
    EXPECT_EQ(40, Doc().objects[arc].patternSizes[0]);
    EXPECT_EQ(0, Doc().objects[arc].patternLineWidth);
}

struct WaveCase {
    int mainKind;
    const char* label;
    int typed;
    int slot;
    int otherKind;
    bool copied;
};

TEST_F(PageSelectionCopyTest, WaveParametersGoToTheWaveKinds)
{
    const WaveCase cases[] = {
        {16, "波長", 70, 0, 17, true},
        {16, "振幅", 44, 1, 19, true},
        {16, "振幅", 44, 1, kArcRail, false},
        {18, "フラット長", 9, 2, 19, true},
        {18, "フラット長", 9, 2, 16, false},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " to kind " + std::to_string(c.otherKind));
        grid.RemoveAll();
        Doc().header.objectCount = 0;
        const int main = Connector(c.mainKind);
        const int other = Connector(c.otherKind);
        Select(main, true);
        Select(other);
        const int before = Doc().objects[other].params[c.slot];
        ObjectGroup(main);
        ASSERT_TRUE(CommitInt("オブジェクト", c.label, c.typed));
        EXPECT_EQ(c.typed, Doc().objects[main].params[c.slot]);
        EXPECT_EQ(c.copied ? c.typed : before, Doc().objects[other].params[c.slot]);
    }
}

}  // namespace
