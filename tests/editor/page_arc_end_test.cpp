// The connector end group: which end it shows, what the end is attached to,
// and the write-back to that end, or to both ends when no end handle is held.
#include "tests/editor/page_fixture.h"
#include "core/vocabulary.h"

namespace {

// Caption of the group under test; every lookup below goes through it.
const char kGroup[] = "アーク終端";

class ArcEndPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // target is a node and other a second connector, so attachment can be tested against both
        // object types; arc is the connector whose ends the page edits.
        target = Node(2);
        arc = Connector(1);
        other = Connector(1);
    }
    FwPropItem* Build(int handle)
    {
        // The selected handle decides which end the group shows, so it is set before the group is
        // built; the grid is cleared so only this build's group is looked up.
        Doc().header.selectedHandle = handle;
        grid.RemoveAll();
        return AddGroup(BuildArcEndGroup(Doc(), arc, PageImages()), arc);
    }
    // Hold -1 until SetUp stores the document indices.
    int target = -1, arc = -1, other = -1;
};

TEST_F(ArcEndPageTest, OnlyForAnEndHandle)
{
    // These handles are not end handles, so no group is built.
    for (int handle : {-1, 1, 4})
        EXPECT_EQ(nullptr, Build(handle)) << handle;
    ASSERT_NE(nullptr, Build(0));
    EXPECT_EQ("発側", Must(kGroup, "発側・着側の別").Value().ToText());
    ASSERT_NE(nullptr, Build(9));
    EXPECT_EQ("着側", Must(kGroup, "発側・着側の別").Value().ToText());
}

TEST_F(ArcEndPageTest, AttachedTo)
{
    ObjectRecord& r = Doc().objects[arc];
    Doc().objects[target].objectNumber = 5;
    Doc().objects[other].objectNumber = 8;
    // Handle 9 reads the to-end and shows "Node 5(3)"; handle 0 reads the from-end and shows "Arc
    // 8(0)".
    r.toObject = 5;
    r.toPoint = 3;
    r.fromObject = 8;
    r.fromPoint = 0;
    Build(9);
    EXPECT_EQ("Node 5(3)", Must(kGroup, "結合先").Value().ToText());
    Build(0);
    EXPECT_EQ("Arc 8(0)", Must(kGroup, "結合先").Value().ToText());
    r.fromObject = 77;   // no such object
    Build(0);
    EXPECT_EQ("なし", Must(kGroup, "結合先").Value().ToText());
    r.fromObject = kNoObject;
    Build(0);
    EXPECT_EQ("なし", Must(kGroup, "結合先").Value().ToText());
}

TEST_F(ArcEndPageTest, ShownValuesAreHeldToTheirRanges)
{
    ArcEndStyle& e = Doc().objects[arc].endEnd;
    // Stored values lie outside their ranges; the page shows them held in range: length 0 as 1,
    // width 40 as 20, style 55 as index 39.
    e.endKind = 7;
    e.endLength = 0;
    e.endLineWidth = 40;
    e.endLineStyle = 55;
    Build(9);
    EXPECT_EQ("四角形", Must(kGroup, "終端種別").Value().ToText());
    EXPECT_EQ(1, Must(kGroup, "長さ・縦サイズ").Value().AsInt());
    EXPECT_EQ(20, Must(kGroup, "枠線太さ").Value().AsInt());
    EXPECT_EQ(39, Must(kGroup, "枠線種別").ChosenIndex());
}

struct EndCase {
    const char* label;
    FwPropValue value;
    // Pointer to the ArcEndStyle field the commit should write; stored is the expected value after
    // clamping, and attributeId is the one id expected in services.applied.
    int32_t ArcEndStyle::*field;
    int stored;
    int attributeId;
};

TEST_F(ArcEndPageTest, WritesTheHeldEnd)
{
    const EndCase cases[] = {
        {"終端種別", FwPropValue::Text("円形"), &ArcEndStyle::endKind, 2, 71},
        {"長さ・縦サイズ", FwPropValue::Int(150), &ArcEndStyle::endLength, 100, 72},
        {"幅・横サイズ", FwPropValue::Int(0), &ArcEndStyle::endSize, 1, 73},
        {"内面色", FwPropValue::Colour(kFwNoColour), &ArcEndStyle::endFillColour, -1, 74},
        {"枠線色", FwPropValue::Colour(RGB(1, 2, 3)), &ArcEndStyle::endLineColour, (int)RGB(1, 2, 3), 75},
        {"枠線太さ", FwPropValue::Int(0), &ArcEndStyle::endLineWidth, 1, 76},
        {"枠線太さ", FwPropValue::Int(25), &ArcEndStyle::endLineWidth, 20, 76},
        {"枠線種別", FwPropValue::Text(LineStyleNames[12]), &ArcEndStyle::endLineStyle, 12, 77},
    };
    // Both fills start at 0x4040, so writing no colour (stored as -1) is a change on the held end.
    Doc().objects[arc].startEnd.endFillColour = 0x4040;
    Doc().objects[arc].endEnd.endFillColour = 0x4040;
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.label);
        Build(9);
        // Fresh services each case, so applied and snapshots count this commit alone.
        services = RecordingServices();
        // A copy of the start end, compared byte for byte after the commit, proves only the held
        // end was written.
        const ArcEndStyle start = Doc().objects[arc].startEnd;
        ASSERT_TRUE(Commit(kGroup, c.label, c.value));
        EXPECT_EQ(c.stored, Doc().objects[arc].endEnd.*c.field);
        EXPECT_EQ(0, std::memcmp(&start, &Doc().objects[arc].startEnd, sizeof start));
        EXPECT_EQ(std::vector<int>{c.attributeId}, services.applied);
        EXPECT_EQ(1, services.snapshots);
    }
}

TEST_F(ArcEndPageTest, BothEndsWithoutAHeldEnd)
{
    Build(0);
    // The handle is let go before the edit arrives: both ends take it.
    Doc().header.selectedHandle = -1;
    // The start end already has kind 1, so the first commit changes the end end and still takes
    // one snapshot; repeating it changes nothing.
    Doc().objects[arc].startEnd.endKind = 1;
    ASSERT_TRUE(CommitText(kGroup, "終端種別", "矢印"));
    EXPECT_EQ(1, Doc().objects[arc].endEnd.endKind);
    EXPECT_EQ(1, services.snapshots);
    services = RecordingServices();
    ASSERT_TRUE(CommitText(kGroup, "終端種別", "矢印"));
    EXPECT_EQ(0, services.snapshots);
    EXPECT_FALSE(changed);
}

}  // namespace
