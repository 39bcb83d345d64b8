// The side page: groups "辺" and "辺模様" of the selected side with their
// items, labels, ranges and ids; the linked opposite side following each
// edit; the shared symmetry field; the plus-object list; the pattern's fill
// with a cancelled dialog leaving it as it was; edits with no side selected;
// and copies that reach only the nodes with editable sides.
#include "tests/editor/page_fixture.h"
#include "render/object_geometry.h"

namespace {

// The labels of the two groups Build adds, in that order.
const char kSide[] = "辺";
const char kPattern[] = "辺模様";

// The fixture registers three plus objects for the pattern kind list and keeps rect, a type-2 node
// whose side styles are initialised.
class SidePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        PlusObjects({"星", "花", "雲"});
        rect = Shape(2);
    }
    // Node alone does not fill the sides; InitSideStyles gives them the plain linked state that
    // the first test checks.
    int Shape(int type)
    {
        const int i = Node(type);
        InitSideStyles(Doc().objects[i]);
        return i;
    }
    // A decorated-text record is added by kind rather than through Node, and its sides are
    // initialised the same way.
    int Deco()
    {
        const int i = AddRecord(kObjectKindDecoText);
        InitSideStyles(Doc().objects[i]);
        return i;
    }
    // Build must be rerun whenever the side changes: it rebuilds both groups for side s and sets
    // the fixture's side, which the commit reads. EditsWithoutASelectedSideWriteNothing shows that
    // the side is read at commit time, not at build time.
    void Build(int i, int s)
    {
        grid.RemoveAll();
        side = s;
        AddGroup(BuildSideGroup(Doc(), i, s), i);
        AddGroup(BuildSidePatternGroup(Doc(), i, s), i);
    }
    // Returns a reference into the document, so writes through S change the stored record itself.
    SideStyle& S(int i, int s) { return Doc().objects[i].sides[s]; }
    // Linear search by label that returns the first matching group, or null when the label is
    // absent.
    const FwPropItem* Group(const std::string& label)
    {
        for (size_t i = 0; i < grid.GroupCount(); ++i)
            if (grid.Group(i)->Label() == label)
                return grid.Group(i);
        return nullptr;
    }
    int rect = -1;
};

TEST_F(SidePageTest, ANewRectangleHasPlainLinkedSides)
{
    for (int s = 0; s < 4; ++s) {
        const SideStyle& st = S(rect, s);
        // Only a non-zero draw flag is required here, not one particular value.
        EXPECT_NE(0, st.drawSide);
        EXPECT_EQ(0, st.dent);
        EXPECT_EQ(kOppositeSame, st.oppositeLink);
        EXPECT_EQ(0, st.sidePatternOn);
        EXPECT_EQ(0, st.sidePatternKind);
        EXPECT_EQ(50, st.sidePatternWidth);
        EXPECT_EQ(20, st.sidePatternHeight);
    }
}

// min and max are compared only for number items; other rows carry 0, 0 as filler.
struct SideItem {
    const char* label;
    int id;
    int min, max;
};

TEST_F(SidePageTest, ItemsLabelsRangesAndIds)
{
    Build(rect, 1);
    // The rows follow the children of 辺 and then 辺模様, concatenated. 左右対称 and 重なり度 share id 27905
    // because both write the one mirrorOverlap field.
    const SideItem rows[] = {
        {"描画", 2787, 0, 0},          {"ヘコミ率", 2788, -99, 99},  {"対辺連動", 2789, 0, 0},
        {"模様付加", 2790, 0, 0},      {"左右対称", 27905, 0, 0},    {"重なり度", 27905, 0, 99},
        {"左右逆転", 27906, 0, 0},     {"上下逆転", 27907, 0, 0},    {"種別", 2791, 0, 0},
        {"幅", 2792, 0, 99},           {"高さ", 2793, 0, 99},        {"水平位置", 2794, -99, 99},
        {"垂直位置", 2795, -99, 99},   {"枠線太さ", 2796, 0, 20},    {"内面種別", 27965, 0, 0},
        {"内面色", 2797, 0, 0},
    };
    std::vector<const FwPropItem*> items;
    for (const char* g : {kSide, kPattern}) {
        const FwPropItem* group = Group(g);
        ASSERT_NE(nullptr, group) << g;
        for (size_t i = 0; i < group->ChildCount(); ++i)
            items.push_back(group->Child(i));
    }
    // The counts must match before the loop indexes rows by the item index.
    ASSERT_EQ(sizeof rows / sizeof rows[0], items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(rows[i].label, items[i]->Label());
        EXPECT_EQ(rows[i].id, static_cast<int>(items[i]->Id()));
        if (items[i]->Kind() == FwPropKind::kNumber) {
            EXPECT_EQ(rows[i].min, items[i]->Min());
            EXPECT_EQ(rows[i].max, items[i]->Max());
        }
    }
    EXPECT_EQ("辺のヘコミ率を指定します。\n(-99[膨らみ極大]～99[ヘコミ極大])", Must(kSide, "ヘコミ率").Description());
    // The horizontal range runs reversed, from 99 on the left to -99 on the right.
    EXPECT_EQ("辺模様の水平位置を指定します。\n(99[最も左側]～-99[最も右側])", Must(kPattern, "水平位置").Description());
    EXPECT_EQ((std::vector<std::string>{"001 星", "002 花", "003 雲"}), Must(kPattern, "種別").Options());
    // The kind item shows the bare name, while its options carry the numbers.
    EXPECT_EQ("星", Must(kPattern, "種別").Value().ToText());
    // at(5) throws if the fill list has fewer than six entries, failing the test rather than
    // reading past the end.
    EXPECT_EQ("設定色", Must(kPattern, "内面種別").Options().at(5));
}

TEST_F(SidePageTest, PicturesAndDecoratedTextsShowOnlyTheLink)
{
    // A picture node and a decorated text both show only the link item in the side group.
    for (int i : {Shape(kNodeTypePicture), Deco()}) {
        Build(i, 0);
        EXPECT_EQ(std::vector<std::string>{"対辺連動"}, ShownLabels(Group(kSide)));
    }
}

TEST_F(SidePageTest, NoGroupsWithoutASide)
{
    // Sides outside 0..3, here -1 and 4, yield no group at all.
    EXPECT_EQ(nullptr, BuildSideGroup(Doc(), rect, -1));
    EXPECT_EQ(nullptr, BuildSidePatternGroup(Doc(), rect, 4));
}

struct DentCase {
    int link;
    int typed;
    int stored;
    int opposite;
};

TEST_F(SidePageTest, TheDentTakesTheLinkedOppositeSideAlong)
{
    // Worked case: mirrored with -150 clamps to -99 on side 0 and negates to 99 on side 2; with no
    // link, side 2 keeps the 0 from InitSideStyles.
    const DentCase cases[] = {
        {kOppositeSame, 30, 30, 30},
        {kOppositeMirrored, 30, 30, -30},
        {kOppositeSame, 150, 99, 99},
        {kOppositeMirrored, -150, -99, 99},
        {kOppositeNone, 40, 40, 0},
    };
    for (const DentCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.link) + " " + std::to_string(c.typed));
        // Reinitialising makes every case start from plain sides with dent 0; sides 0 and 2 are
        // the opposite pair.
        InitSideStyles(Doc().objects[rect]);
        S(rect, 0).oppositeLink = S(rect, 2).oppositeLink = c.link;
        Build(rect, 0);
        services = RecordingServices();
        ASSERT_TRUE(CommitInt(kSide, "ヘコミ率", c.typed));
        EXPECT_EQ(c.stored, S(rect, 0).dent);
        EXPECT_EQ(c.opposite, S(rect, 2).dent);
        EXPECT_EQ(std::vector<int>{2788}, services.applied);
        EXPECT_EQ(1, services.snapshots);
        EXPECT_TRUE(geometry);
    }
}

TEST_F(SidePageTest, TheLinkIsShownOnBothSidesAndTakesEffectAtOnce)
{
    // Side 1 gets dent 30 while sides 1 and 3 are unlinked, so the link commit alone must carry
    // the dent over.
    S(rect, 1).dent = 30;
    S(rect, 1).oppositeLink = S(rect, 3).oppositeLink = kOppositeNone;
    Build(rect, 1);
    // Choosing 逆連動 sets the link on both sides and at once writes the mirrored dent, -30, to side
    // 3 without any dent edit.
    ASSERT_TRUE(CommitText(kSide, "対辺連動", "逆連動"));
    EXPECT_EQ(kOppositeMirrored, S(rect, 1).oppositeLink);
    EXPECT_EQ(kOppositeMirrored, S(rect, 3).oppositeLink);
    EXPECT_EQ(-30, S(rect, 3).dent);
    EXPECT_EQ(std::vector<int>{2789}, services.applied);
    // Rebuilding for side 3 shows the link reads the same from the other side.
    Build(rect, 3);
    EXPECT_EQ("逆連動", Must(kSide, "対辺連動").Value().ToText());
    // Unlinked, the two sides are set apart.
    ASSERT_TRUE(CommitText(kSide, "対辺連動", "しない"));
    // Once unlinked, side 3 takes 10 and side 1 keeps its 30.
    ASSERT_TRUE(CommitInt(kSide, "ヘコミ率", 10));
    EXPECT_EQ(10, S(rect, 3).dent);
    EXPECT_EQ(30, S(rect, 1).dent);
}

// mirrorOverlap holds both items: unchecking symmetry stores -1, which shows as unchecked with
// overlap 0; any overlap commit then stores its value and shows symmetry as checked.
TEST_F(SidePageTest, SymmetryAndOverlapShareOneField)
{
    Build(rect, 0);
    ASSERT_TRUE(Commit(kPattern, "左右対称", FwPropValue::Bool(false)));
    EXPECT_EQ(-1, S(rect, 0).mirrorOverlap);
    Build(rect, 0);
    EXPECT_FALSE(Must(kPattern, "左右対称").Value().AsBool());
    EXPECT_EQ(0, Must(kPattern, "重なり度").Value().AsInt());
    ASSERT_TRUE(CommitInt(kPattern, "重なり度", 40));
    EXPECT_EQ(40, S(rect, 0).mirrorOverlap);
    Build(rect, 0);
    EXPECT_TRUE(Must(kPattern, "左右対称").Value().AsBool());
    // 140 clamps to 99, and side 2 receives it too because sides 0 and 2 are linked by default.
    ASSERT_TRUE(CommitInt(kPattern, "重なり度", 140));
    EXPECT_EQ(99, S(rect, 0).mirrorOverlap);
    EXPECT_EQ(99, S(rect, 2).mirrorOverlap);   // linked
}

// field is a pointer to member, so one loop checks different SideStyle fields.
struct PatternCase {
    const char* label;
    FwPropValue value;
    int32_t SideStyle::*field;
    int stored;
    int id;
};

TEST_F(SidePageTest, PatternItemsClampAndCopyByTheirIds)
{
    Build(rect, 2);
    const PatternCase cases[] = {
        {"模様付加", FwPropValue::Bool(true), &SideStyle::sidePatternOn, -1, 2790},
        {"左右逆転", FwPropValue::Bool(true), &SideStyle::patternFlipH, -1, 27906},
        {"上下逆転", FwPropValue::Bool(true), &SideStyle::patternFlipV, -1, 27907},
        {"種別", FwPropValue::Text("002 花"), &SideStyle::sidePatternKind, 1, 2791},
        {"幅", FwPropValue::Int(120), &SideStyle::sidePatternWidth, 99, 2792},
        {"高さ", FwPropValue::Int(-4), &SideStyle::sidePatternHeight, 0, 2793},
        {"水平位置", FwPropValue::Int(-300), &SideStyle::sidePatternX, -99, 2794},
        {"垂直位置", FwPropValue::Int(300), &SideStyle::sidePatternY, 99, 2795},
        {"枠線太さ", FwPropValue::Int(21), &SideStyle::sidePatternLineWidth, 20, 2796},
        {"描画", FwPropValue::Bool(false), &SideStyle::drawSide, 0, 2787},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.label);
        services = RecordingServices();
        const char* group = c.id == 2787 ? kSide : kPattern;
        ASSERT_TRUE(Commit(group, c.label, c.value));
        EXPECT_EQ(c.stored, S(rect, 2).*c.field);
        EXPECT_EQ(c.stored, S(rect, 0).*c.field);   // the linked opposite side
        EXPECT_EQ(std::vector<int>{c.id}, services.applied);
        EXPECT_EQ(1, services.snapshots);
        // The same value committed again takes no snapshot and sets changed false.
        services = RecordingServices();
        ASSERT_TRUE(Commit(group, c.label, c.value));
        EXPECT_EQ(0, services.snapshots);
        EXPECT_FALSE(changed);
    }
}

TEST_F(SidePageTest, WithoutPlusObjectsTheKindListIsEmpty)
{
    // Clearing the plus-object list after SetUp, and before Build, leaves the kind item with no
    // options and an empty text.
    PlusObjects({});
    Build(rect, 0);
    EXPECT_EQ("", Must(kPattern, "種別").Value().ToText());
    EXPECT_TRUE(Must(kPattern, "種別").Options().empty());
}

TEST_F(SidePageTest, EditsWithoutASelectedSideWriteNothing)
{
    Build(rect, 0);
    const ObjectRecord before = Doc().objects[rect];
    // The groups are built for side 0, but side -1 at commit time makes both edits handled while
    // the record stays byte-equal and no snapshot is taken.
    side = -1;
    ASSERT_TRUE(CommitInt(kSide, "ヘコミ率", 30));
    ASSERT_TRUE(CommitText(kPattern, "内面種別", "単色"));
    EXPECT_TRUE(handled);
    EXPECT_EQ(0, std::memcmp(&before, &Doc().objects[rect], sizeof before));
    EXPECT_EQ(0, services.snapshots);
}

// Side 1 gets gradient fill pattern 4 and the header gets background gradient 6, so tests can tell
// the side's gradient apart from the header's.
class SideFillTest : public SidePageTest {
protected:
    void SetUp() override
    {
        SidePageTest::SetUp();
        FillStyle& f = S(rect, 1).sideFill;
        f.fillKind = kFillGradient;
        f.gradientPattern = 4;
        Doc().header.backgroundGradient = 6;
        Build(rect, 1);
    }
};

TEST_F(SideFillTest, CancelledDialogsLeaveTheSideAsItWas)
{
    const ObjectRecord before = Doc().objects[rect];
    // With the services' defaults the texture and gradient dialogs are declined, so neither choice
    // writes or snapshots, and the item still shows グラデーション.
    ASSERT_TRUE(CommitText(kPattern, "内面種別", "テクスチャ"));
    ASSERT_TRUE(CommitText(kPattern, "内面種別", "グラデーション変更"));
    EXPECT_EQ(0, std::memcmp(&before, &Doc().objects[rect], sizeof before));
    EXPECT_EQ(0, services.snapshots);
    EXPECT_EQ("グラデーション", Must(kPattern, "内面種別").Value().ToText());
}

TEST_F(SideFillTest, OneColourDropsOnlyTheSidesGradient)
{
    // 単色 sets side 1 to solid with gradientPattern -1 and copies this to the linked side 3, while
    // the header's gradient 6 is untouched.
    ASSERT_TRUE(CommitText(kPattern, "内面種別", "単色"));
    EXPECT_EQ(kFillSolid, S(rect, 1).sideFill.fillKind);
    EXPECT_EQ(-1, S(rect, 1).sideFill.gradientPattern);
    EXPECT_EQ(kFillSolid, S(rect, 3).sideFill.fillKind);   // linked
    EXPECT_EQ(6, Doc().header.backgroundGradient);
    EXPECT_EQ(std::vector<int>{27965}, services.applied);
}

TEST_F(SideFillTest, GradientOkFollowsToTheOppositeSide)
{
    // With gradientOk set the dialog is accepted; the resulting pattern 7 reaches both linked
    // sides in a single snapshot.
    services.gradientOk = true;
    ASSERT_TRUE(CommitText(kPattern, "内面種別", "グラデーション変更"));
    EXPECT_EQ(7, S(rect, 1).sideFill.gradientPattern);
    EXPECT_EQ(7, S(rect, 3).sideFill.gradientPattern);
    EXPECT_EQ(1, services.snapshots);
}

// ---- copies to a mixed selection ----

TEST_F(SidePageTest, CopiesReachOnlyNodesWithEditableSides)
{
    // realBridge is set so that the commit's copy to the other selected objects is expected to
    // take effect.
    services.realBridge = true;
    const int rect2 = Shape(2), deco = Deco(), ellipse = Shape(3), picture = Shape(kNodeTypePicture);
    Select(rect, true);
    for (int i : {rect2, deco, ellipse, picture})
        Select(i);
    Build(rect, 2);
    ASSERT_TRUE(Commit(kPattern, "左右逆転", FwPropValue::Bool(true)));
    // The picture receives the flip although its own side page shows only the link item; the
    // decorated text and the ellipse keep 0.
    for (int i : {rect, rect2, picture}) {
        EXPECT_NE(0, S(i, 2).patternFlipH) << i;
        EXPECT_NE(0, S(i, 0).patternFlipH) << i;   // linked
    }
    EXPECT_EQ(0, S(deco, 2).patternFlipH);
    EXPECT_EQ(0, S(ellipse, 2).patternFlipH);
}

TEST_F(SidePageTest, TheLinkLeavesMainAndCopiesAlike)
{
    services.realBridge = true;
    const int rect2 = Shape(2);
    for (int i : {rect, rect2}) {
        S(i, 1).dent = 30;
        S(i, 1).oppositeLink = S(i, 3).oppositeLink = kOppositeNone;
    }
    Select(rect, true);
    Select(rect2);
    Build(rect, 1);
    ASSERT_TRUE(CommitText(kSide, "対辺連動", "逆連動"));
    // After the link change through the main object, all four sides of rect and rect2 are
    // byte-equal: the copy gets the same link and the same mirrored dent.
    EXPECT_EQ(0, std::memcmp(Doc().objects[rect].sides, Doc().objects[rect2].sides,
                             sizeof Doc().objects[rect].sides));
}

}  // namespace
