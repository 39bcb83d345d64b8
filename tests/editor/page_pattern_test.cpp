// The corner pattern of a node and the pattern of a connector: the items of
// the hook and plus-object patterns, the clamps of each group, and the
// inside's fill kind with its dialogs (a cancelled dialog changes nothing).
#include "tests/editor/page_fixture.h"

namespace {

// Group labels of the corner pattern and the connector pattern, used to find items and to pick
// which object a case edits.
const char kCorner[] = "角模様";
const char kArc[] = "アーク模様";

// Registers three plus objects, then makes node type 2 and connector kind 1. Corner and ArcGroup
// build each object's pattern group and add it to the grid for that object.
class PatternPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The corner list numbers the hook pattern 000 and these 001 to 003, while the connector
        // list starts them at 000. So "花" is "002" on a corner and "001" on a connector.
        PlusObjects({"星", "花", "雲"});
        node = Node(2);
        arc = Connector(1);
    }
    FwPropItem* Corner() { return AddGroup(BuildCornerPatternGroup(Doc(), node), node); }
    FwPropItem* ArcGroup() { return AddGroup(BuildArcPatternGroup(Doc(), arc), arc); }
    int node = -1, arc = -1;
};

TEST_F(PatternPageTest, HookAndPlusObjectCornerItems)
{
    FwPropItem* g = Corner();
    ASSERT_NE(nullptr, g);
    EXPECT_EQ((std::vector<std::string>{"模様付加", "適用部位", "種別", "丸み率", "外幅", "内幅", "始点外幅", "始点内幅",
                                        "始点距離", "枠線太さ", "内面種別", "内面色"}),
              ShownLabels(g));
    // Kind 0 shows the hook pattern, with four options: the hook and the three plus objects.
    EXPECT_EQ("000 『(カギ)模様", Must(kCorner, "種別").Value().ToText());
    EXPECT_EQ(4u, Must(kCorner, "種別").Options().size());
    ASSERT_TRUE(CommitText(kCorner, "種別", "002 花"));
    // Choosing "002 花" stores kind 2 and reports attribute 2769 once.
    EXPECT_EQ(2, Doc().objects[node].patternKind);
    EXPECT_EQ(std::vector<int>{2769}, services.applied);
    // Built again, the page shows the plus object's items.
    grid.RemoveAll();
    g = Corner();
    EXPECT_EQ((std::vector<std::string>{"模様付加", "適用部位", "種別", "幅", "高さ", "位置", "描画基準線", "描画方向",
                                        "枠線太さ", "内面種別", "内面色"}),
              ShownLabels(g));
    EXPECT_EQ("002 花", Must(kCorner, "種別").Value().ToText());
}

TEST_F(PatternPageTest, StoredKindsBeyondTheLibraryShowTheLastPlusObject)
{
    // Kind 7 lies past all four corner entries and all three connector entries. Both lists show
    // their last plus object: 003 on the corner and 002 on the connector.
    Doc().objects[node].patternKind = 7;
    Doc().objects[arc].patternKind = 7;
    Corner();
    ArcGroup();
    EXPECT_EQ("003 雲", Must(kCorner, "種別").Value().ToText());
    EXPECT_EQ("002 雲", Must(kArc, "種別").Value().ToText());
    // The connector list has no hook entry, so its first option is the first plus object.
    EXPECT_EQ("000 星", Must(kArc, "種別").Options().at(0));
}

// One commit: the group and label, the typed value, what must be stored and the attribute id that
// must be reported.
struct PatternCase {
    const char* group;
    const char* label;
    FwPropValue value;
    int stored;
    int attributeId;
};

TEST_F(PatternPageTest, EachGroupClampsToItsOwnRanges)
{
    // Kind 1 is the first plus object, so the corner group shows width, height and position items.
    Doc().objects[node].patternKind = 1;   // plus-object corner items
    Corner();
    ArcGroup();
    // The same label clamps differently per group. Width 3 stays 3 on a corner but becomes 5 on a
    // connector, and height stops at 99 on a corner and at 500 on a connector.
    const PatternCase cases[] = {
        {kArc, "幅", FwPropValue::Int(3), 5, 2763},
        {kCorner, "幅", FwPropValue::Int(3), 3, 2763},
        {kCorner, "高さ", FwPropValue::Int(300), 99, 2766},
        {kArc, "高さ", FwPropValue::Int(900), 500, 2766},
        {kArc, "水平距離", FwPropValue::Int(600), 500, 2767},
        {kArc, "水平距離", FwPropValue::Int(-600), -500, 2767},
        {kArc, "垂直距離", FwPropValue::Int(-501), -500, 2764},
        {kCorner, "位置", FwPropValue::Int(-150), -99, 2764},
        {kCorner, "枠線太さ", FwPropValue::Int(30), 20, 2768},
        {kCorner, "描画基準線", FwPropValue::Text("水平線"), 2, 2762},
        {kCorner, "描画方向", FwPropValue::Text("内向き"), 1, 2765},
        {kArc, "上の方向", FwPropValue::Text("左"), 3, 2765},
        {kCorner, "適用部位", FwPropValue::Text("凹のみ"), 2, 2770},
        {kArc, "模様付加", FwPropValue::Bool(true), 1, 2761},
        {kArc, "種別", FwPropValue::Text("002 雲"), 2, 2769},
    };
    // One pointer per case, in the same order as cases; a new case needs its field added here at
    // the same index.
    const int32_t* fields[] = {&Doc().objects[arc].patternSizes[0], &Doc().objects[node].patternSizes[0],
                               &Doc().objects[node].patternSizes[4], &Doc().objects[arc].patternSizes[4],
                               &Doc().objects[arc].patternSizes[5], &Doc().objects[arc].patternSizes[5],
                               &Doc().objects[arc].patternSizes[1], &Doc().objects[node].patternSizes[1],
                               &Doc().objects[node].patternLineWidth, &Doc().objects[node].patternSizes[2],
                               &Doc().objects[node].patternSizes[3], &Doc().objects[arc].patternSizes[3],
                               &Doc().objects[node].patternPlace, &Doc().objects[arc].patternOn,
                               &Doc().objects[arc].patternKind};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const PatternCase& c = cases[i];
        SCOPED_TRACE(std::string(c.group) + " " + c.label);
        // shown tells the commit which object the case's group belongs to.
        shown = c.group == kCorner ? node : arc;
        // Services are reset so that each case must report exactly one attribute id and one
        // snapshot.
        services = RecordingServices();
        ASSERT_TRUE(Commit(c.group, c.label, c.value));
        EXPECT_EQ(c.stored, *fields[i]);
        EXPECT_EQ(std::vector<int>{c.attributeId}, services.applied);
        EXPECT_EQ(1, services.snapshots);
    }
}

// The corner fill starts as gradient pattern 4 with a set first colour, so each test can see
// whether a dialog's result replaced them.
class PatternFillTest : public PatternPageTest {
protected:
    void SetUp() override
    {
        PatternPageTest::SetUp();
        FillStyle& f = Doc().objects[node].patternFill;
        f.fillKind = kFillGradient;
        f.gradientPattern = 4;
        f.colours[0] = 0xABCDEF;
        Corner();
        shown = node;
    }
    const FillStyle& Fill() { return Doc().objects[node].patternFill; }
    // The text the fill-kind item currently shows.
    std::string Shown() { return Must(kCorner, "内面種別").Value().ToText(); }
};

TEST_F(PatternFillTest, TextureCancelKeepsTheGradient)
{
    // While the fill is a gradient, option 2 reads "グラデーション変更".
    EXPECT_EQ("グラデーション変更", Must(kCorner, "内面種別").Options().at(2));
    ASSERT_TRUE(CommitText(kCorner, "内面種別", "テクスチャ"));
    // A cancelled texture dialog takes no snapshot, leaves changed false and shows the gradient
    // kind again.
    EXPECT_EQ(1, services.texturesOpened);
    EXPECT_EQ(kFillGradient, Fill().fillKind);
    EXPECT_EQ(4, Fill().gradientPattern);
    EXPECT_EQ(0, services.snapshots);
    EXPECT_FALSE(changed);
    EXPECT_EQ("グラデーション", Shown());
}

TEST_F(PatternFillTest, TextureOkStoresTheTileAndDropsTheGradient)
{
    // The texture dialog is made to return 150.
    services.textureKind = 150;
    ASSERT_TRUE(CommitText(kCorner, "内面種別", "テクスチャ"));
    EXPECT_EQ(150, Fill().fillKind);
    // Choosing a texture drops the gradient pattern to -1, as a solid fill also does.
    EXPECT_EQ(-1, Fill().gradientPattern);
    EXPECT_EQ(std::vector<int>{2771}, services.applied);
    EXPECT_EQ(1, services.snapshots);
    EXPECT_EQ("テクスチャ", Shown());
    // Once the fill is a texture, option 6 becomes "テクスチャ変更".
    EXPECT_EQ("テクスチャ変更", Must(kCorner, "内面種別").Options().at(6));
}

TEST_F(PatternFillTest, OneColourDropsTheGradientPattern)
{
    ASSERT_TRUE(CommitText(kCorner, "内面種別", "単色"));
    EXPECT_EQ(kFillSolid, Fill().fillKind);
    EXPECT_EQ(-1, Fill().gradientPattern);
    // A solid fill opens no dialog.
    EXPECT_EQ(0, services.texturesOpened + services.gradientsOpened);
    EXPECT_EQ(std::vector<int>{2771}, services.applied);
}

TEST_F(PatternFillTest, GradientDialogWritesOnlyOnOk)
{
    // Re-editing the gradient and cancelling leaves the fill as it was,
    // whatever the dialog did to what it was given.
    ASSERT_TRUE(CommitText(kCorner, "内面種別", "グラデーション変更"));
    EXPECT_EQ(4, Fill().gradientPattern);
    EXPECT_EQ(0, services.snapshots);
    EXPECT_EQ("グラデーション", Shown());
    services.gradientOk = true;
    // Checks at snapshot time that the pattern is still 4, so the snapshot is taken before the
    // dialog's values are written.
    services.atSnapshot = [&] { EXPECT_EQ(4, Fill().gradientPattern); };
    ASSERT_TRUE(CommitText(kCorner, "内面種別", "グラデーション変更"));
    // 7 and 0x123456 come from the gradient dialog on OK.
    EXPECT_EQ(7, Fill().gradientPattern);
    EXPECT_EQ(0x123456, Fill().colours[0]);
    EXPECT_EQ(1, services.snapshots);
    EXPECT_EQ(std::vector<int>{2771}, services.applied);
    EXPECT_TRUE(changed);
}

TEST_F(PatternFillTest, GradientChosenFromAnotherKind)
{
    // A kind other than the gradient is stored, and the group is rebuilt to show it.
    Doc().objects[node].patternFill.fillKind = 3;
    grid.RemoveAll();
    Corner();
    // A cancelled gradient choice keeps kind 3 and the old pattern; only OK switches the kind.
    ASSERT_TRUE(CommitText(kCorner, "内面種別", "グラデーション"));   // cancelled
    EXPECT_EQ(3, Fill().fillKind);
    EXPECT_EQ(4, Fill().gradientPattern);
    EXPECT_EQ(0, services.snapshots);
    services.gradientOk = true;
    ASSERT_TRUE(CommitText(kCorner, "内面種別", "グラデーション"));
    EXPECT_EQ(kFillGradient, Fill().fillKind);
    EXPECT_EQ(7, Fill().gradientPattern);
}

}  // namespace
