// The connector's items: which parameters each kind shows, the kind change
// (defaults, the page shown again for the new kind, re-attachment of what
// was on lost points, also on the other selected connectors) and the clamps.
#include "tests/editor/page_fixture.h"

namespace {

class ArcPageTest : public PageTest {};

const char kGroup[] = "オブジェクト";

struct KindCase {
    int kind;
    std::vector<std::string> labels;
};

TEST_F(ArcPageTest, EachKindShowsItsOwnParameters)
{
    const KindCase cases[] = {
        {1, {"アーク種別"}},
        {15, {"アーク種別"}},
        {16, {"アーク種別", "波長", "振幅"}},
        {19, {"アーク種別", "波長", "振幅", "フラット長"}},
        {20, {"アーク種別", "アークの幅", "描画密度", "描画方向"}},
        {21, {"アーク種別", "アークの幅", "描画密度", "内面色"}},
        {22, {"アーク種別", "アークの幅", "描画密度", "描画方向", "内面色"}},
        {23, {"アーク種別", "発側軸幅", "着側軸幅", "途中幅1", "途中幅2", "途中幅3", "発側角度", "着側角度"}},
    };
    for (const KindCase& c : cases) {
        grid.RemoveAll();
        EXPECT_EQ(c.labels, ShownLabels(ObjectGroup(Connector(c.kind)))) << "kind " << c.kind;
    }
    grid.RemoveAll();
    ObjectGroup(Connector(22));
    EXPECT_EQ("数珠玉の大きさを指定します。\n(0～99ピクセル)", Must(kGroup, "アークの幅").Description());
    EXPECT_EQ("数珠玉の内部の色を指定します。", Must(kGroup, "内面色").Description());
}

TEST_F(ArcPageTest, KindZeroShowsTheFirstKindAndChoosingItStoresIt)
{
    const int a = Connector(0);
    ObjectGroup(a);
    EXPECT_EQ("単純直線", Must(kGroup, "アーク種別").Value().ToText());
    ASSERT_TRUE(CommitText(kGroup, "アーク種別", "単純直線"));
    EXPECT_EQ(1, Doc().objects[a].arcKind);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(geometry);
    EXPECT_EQ(1, services.snapshots);
}

TEST_F(ArcPageTest, KindChangeShowsTheNewKindsItemsAndValues)
{
    const int a = Connector(16);
    Select(a, true);
    ObjectGroup(a);
    ASSERT_TRUE(CommitText(kGroup, "アーク種別", "数珠線"));
    const ObjectRecord& r = Doc().objects[a];
    EXPECT_EQ(22, r.arcKind);
    EXPECT_EQ(5, r.params[10]);
    EXPECT_EQ(20, r.params[11]);
    EXPECT_EQ(std::vector<int>{11}, services.applied);
    EXPECT_EQ(1, services.snapshots);
    const FwPropItem* g = grid.Group(0);
    EXPECT_EQ((std::vector<std::string>{"アーク種別", "アークの幅", "描画密度", "描画方向", "内面色"}), ShownLabels(g));
    // The items show the new kind's values, not those read for the wave.
    EXPECT_EQ(5, Must(kGroup, "アークの幅").Value().AsInt());
    EXPECT_EQ(20, Must(kGroup, "描画密度").Value().AsInt());
    EXPECT_EQ("数珠玉の大きさを指定します。\n(0～99ピクセル)", Must(kGroup, "アークの幅").Description());
    // On to the wide curve: the same items take its labels and values.
    ASSERT_TRUE(CommitText(kGroup, "アーク種別", "幅のある曲線"));
    EXPECT_EQ((std::vector<std::string>{"アーク種別", "発側軸幅", "着側軸幅", "途中幅1", "途中幅2", "途中幅3",
                                        "発側角度", "着側角度"}),
              ShownLabels(g));
    EXPECT_EQ(270, Must(kGroup, "着側角度").Value().AsInt());
    EXPECT_EQ("発側の軸幅を指定します。\n(0～99ピクセル)", Must(kGroup, "発側軸幅").Description());
    // Further edits go to the new kind's slots.
    ASSERT_TRUE(CommitInt(kGroup, "着側軸幅", 0));
    EXPECT_EQ(0, Doc().objects[a].params[11]);
}

TEST_F(ArcPageTest, KindChangeReattachesWhatWasOnLostPointsOfEverySelectedConnector)
{
    const int a = Connector(kArcVertical3);
    const int b = Connector(kArcVertical3);
    const int c = Connector(kArcVertical3);   // not selected
    const int d = Connector(kArcStraight);
    const int e = Connector(kArcStraight);
    ASSERT_EQ(5, Doc().objects[a].pointCount);
    ObjectRecord& onAB = Doc().objects[d];
    onAB.fromObject = Doc().objects[a].objectNumber;
    onAB.fromPoint = 4;
    onAB.toObject = Doc().objects[b].objectNumber;
    onAB.toPoint = 3;
    Doc().objects[e].fromObject = Doc().objects[c].objectNumber;
    Doc().objects[e].fromPoint = 4;
    Select(a, true);
    Select(b);
    services.realBridge = true;
    ObjectGroup(a);
    ASSERT_TRUE(CommitText(kGroup, "アーク種別", "単純直線"));
    EXPECT_EQ(3, Doc().objects[a].pointCount);
    EXPECT_EQ(kArcStraight, Doc().objects[b].arcKind);
    EXPECT_EQ(3, Doc().objects[b].pointCount);
    // The ends on lost points, of the main connector and of the other
    // selected one, go to their last point.
    EXPECT_EQ(2, onAB.fromPoint);
    EXPECT_EQ(2, onAB.toPoint);
    EXPECT_EQ(Doc().objects[a].toX, onAB.fromX);
    EXPECT_EQ(Doc().objects[b].toY, onAB.toY);
    EXPECT_EQ(kArcVertical3, Doc().objects[c].arcKind);
    EXPECT_EQ(4, Doc().objects[e].fromPoint);
    // A kind with more points loses none: nothing to re-attach.
    services.reattached.clear();
    ASSERT_TRUE(CommitText(kGroup, "アーク種別", "垂直2点関係線"));
    EXPECT_TRUE(services.reattached.empty());
}

struct ClampCase {
    int kind;
    const char* label;
    int typed;
    int slot;
    int stored;
    int attributeId;
};

TEST_F(ArcPageTest, ParametersAreClampedStoredAndCopied)
{
    const ClampCase cases[] = {
        {23, "発側角度", -1, 15, 359, 2685},
        {23, "発側角度", 360, 15, 0, 2685},
        {23, "着側角度", 400, 16, 0, 2686},
        {16, "振幅", 3, 1, 5, 28},
        {16, "振幅", 120, 1, 100, 28},
        {17, "波長", 0, 0, 5, 27},
        {18, "フラット長", 25, 2, 20, 29},
        {20, "描画密度", 100, 11, 99, 265},
        // A density of 0 would draw no shape at all: it is held to 1.
        {21, "描画密度", 0, 11, 1, 265},
        {22, "描画密度", -7, 11, 1, 265},
        {23, "着側軸幅", 0, 11, 0, 265},
        {20, "アークの幅", 120, 10, 99, 26},
        {23, "途中幅3", -1, 14, 0, 268},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.label);
        grid.RemoveAll();
        services = RecordingServices();
        const int a = Connector(c.kind);
        ObjectGroup(a);
        ASSERT_TRUE(CommitInt(kGroup, c.label, c.typed));
        EXPECT_EQ(c.stored, Doc().objects[a].params[c.slot]);
        EXPECT_EQ(std::vector<int>{c.attributeId}, services.applied);
        EXPECT_TRUE(changed);
        EXPECT_FALSE(geometry);
    }
}

// The items are known by the tag they carry, not by their caption: a
// caption changed on the way (or one that reads like another kind's) does
// not change what is written or how it is held.
TEST_F(ArcPageTest, ParametersAreKnownByTheirTagNotTheirCaption)
{
    const struct {
        int kind;
        const char* label;     // the item as the page shows it
        const char* caption;   // the caption it is given before the edit
        int typed, slot, stored;
    } cases[] = {
        {kArcBeads, "描画密度", "着側軸幅", 0, 11, 1},
        {kArcWideCurve, "着側軸幅", "描画密度", 0, 11, 0},
        {kArcBeads, "アークの幅", "", 42, 10, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        grid.RemoveAll();
        services = RecordingServices();
        const int a = Connector(c.kind);
        ObjectGroup(a);
        FwPropItem* item = Item(kGroup, c.label);
        ASSERT_NE(nullptr, item);
        item->SetLabel(c.caption);
        ASSERT_TRUE(grid.CommitValue(item, FwPropValue::Int(c.typed)));
        EXPECT_TRUE(handled);
        EXPECT_EQ(c.stored, Doc().objects[a].params[c.slot]);
    }
}

TEST_F(ArcPageTest, DirectionList)
{
    const int a = Connector(kArcRail);
    Doc().objects[a].params[12] = 7;
    ObjectGroup(a);
    EXPECT_EQ("両側", Must(kGroup, "描画方向").Value().ToText());
    ASSERT_TRUE(CommitText(kGroup, "描画方向", "左右交互"));
    EXPECT_EQ(3, Doc().objects[a].params[12]);
    EXPECT_EQ(std::vector<int>{266}, services.applied);
    ASSERT_TRUE(CommitText(kGroup, "描画方向", "両側"));
    EXPECT_EQ(0, Doc().objects[a].params[12]);
}

TEST_F(ArcPageTest, InnerColourMakesTheConnectorsOwnFillOneColour)
{
    const int a = Connector(kArcBeads);
    const int b = Connector(kArcBand);
    Doc().objects[a].fill.fillKind = kFillGradient;
    Doc().objects[b].fill.fillKind = kFillGradient;
    Select(a, true);
    Select(b);
    services.realBridge = true;
    ObjectGroup(a);
    ASSERT_TRUE(Commit(kGroup, "内面色", FwPropValue::Colour(RGB(10, 20, 30))));
    EXPECT_EQ(static_cast<int>(RGB(10, 20, 30)), Doc().objects[a].fill.fillColour);
    EXPECT_EQ(kFillSolid, Doc().objects[a].fill.fillKind);
    EXPECT_EQ(std::vector<int>{14}, services.applied);
    EXPECT_EQ(1, services.snapshots);
    // The other selected connector takes the colour but keeps its fill kind.
    EXPECT_EQ(static_cast<int>(RGB(10, 20, 30)), Doc().objects[b].fill.fillColour);
    EXPECT_EQ(kFillGradient, Doc().objects[b].fill.fillKind);
}

}  // namespace
