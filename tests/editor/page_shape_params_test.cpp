// The shape parameter items of a node: which items each type shows, their
// write-back (clamp, slot, copy, outline rebuild) and the multi-draw items
// of a plus-object node.
#include "tests/editor/page_fixture.h"

namespace {

// The fixture adds nothing to PageTest, so every test here relies only on its grid, its document
// and its commit flags.
class ShapeParamTest : public PageTest {};

// The label of the group that ObjectGroup builds; every Item, Must and Commit call in this file
// looks its item up under it.
const char kGroup[] = "オブジェクト";

// One row of ItemsOfEachType: a node type and the shape-parameter labels expected for it in their
// shown order; an empty list means the type must show none.
struct TypeCase {
    int type;
    std::vector<std::string> labels;
};

TEST_F(ShapeParamTest, ItemsOfEachType)
{
    // Types 3, 5 and 24 expect empty lists, so the test also checks that parameter items stay
    // away, not only which ones appear.
    const TypeCase cases[] = {
        {2, {"丸みヘコミ率"}},
        {3, {}},
        {5, {}},
        {24, {}},
        {7, {"軸の太さ", "矢の長さ", "矢尻の幅", "ターン位置"}},
        {17, {"軸の太さ", "矢1の長さ", "矢1の幅", "矢2の長さ", "矢2の幅", "矢3の長さ", "矢3の幅", "矢4の長さ",
              "矢4の幅", "ターン位置1", "ターン位置2"}},
        {19, {"水平隆起率", "垂直隆起率"}},
        {27, {"ラインの太さ", "中央の幅", "ターン位置"}},
        {30, {"くびれ位置", "支線の幅", "支線の口の位置", "支線の曲率"}},
        {34, {"丸みヘコミ率", "角の水平位置1", "角の水平位置2", "角の垂直位置1", "角の垂直位置2"}},
    };
    for (const TypeCase& c : cases) {
        // Clearing the grid before each type keeps ShownLabels from seeing groups left over from
        // earlier cases.
        grid.RemoveAll();
        const int i = Node(c.type);
        EXPECT_EQ(c.labels, ShownLabels(ObjectGroup(i))) << "type " << c.type;
    }
}

TEST_F(ShapeParamTest, ValuesRangesAndTexts)
{
    // A new database shows its default width 100 although the spin stops at 99.
    const int db = Node(23);
    // The returned group is not kept; building it only places it in the grid, where Item finds it.
    ObjectGroup(db);
    FwPropItem* width = Item(kGroup, "データベースの幅");
    ASSERT_NE(nullptr, width);
    // The shown value 100 is above Max 99, so building the item does not clamp what it reads from
    // the record.
    EXPECT_EQ(100, width->Value().AsInt());
    EXPECT_EQ(99, width->Max());
    EXPECT_EQ("データベースの幅を指定します。\n(0[幅極小]～99[幅極大])", width->Description());
    grid.RemoveAll();
    const int rect = Node(2);
    // Slot 0 is set before the group is built, because the item takes its value from the record at
    // build time.
    Doc().objects[rect].params[0] = -20;
    ObjectGroup(rect);
    FwPropItem* dent = Item(kGroup, "丸みヘコミ率");
    ASSERT_NE(nullptr, dent);
    EXPECT_EQ(-20, dent->Value().AsInt());
    EXPECT_EQ(-99, dent->Min());
    EXPECT_EQ("角の丸みまたはヘコミの度合いを指定します。\n負のときは、ヘコミます。\n(-99[ヘコミ極大]～99[丸み極大])",
              dent->Description());
    grid.RemoveAll();
    ObjectGroup(Node(27));
    EXPECT_EQ("方向変換する位置を端から中央に向けての割合で指定します。\n(0[端寄り]～99[中央寄り])",
              Must(kGroup, "ターン位置").Description());
}

// typed is the committed value, slot the params index it must land in, stored the value after
// clamping, attributeId the single id expected in services.applied, and geometry whether the
// commit flags an outline rebuild.
struct WriteCase {
    int type;
    const char* label;
    int typed;
    int slot;
    int stored;
    int attributeId;
    bool geometry;
};

TEST_F(ShapeParamTest, WriteBackClampsStoresCopiesAndRebuilds)
{
    // Example rows: 150 for type 23 lands in params[4] as 99, and -5 for type 31 lands as 0, so
    // that item's floor is 0. Slot 12 appears for several types with ids 266 or 162 and either
    // geometry flag, so the id and the rebuild follow the item, not the slot.
    const WriteCase cases[] = {
        {23, "データベースの幅", 150, 4, 99, 154, true},
        {2, "丸みヘコミ率", -150, 0, -99, 15, true},
        {2, "丸みヘコミ率", 150, 0, 99, 15, true},
        {28, "支線の曲率", 30, 12, 30, 266, false},
        {31, "下辺の曲率", -5, 12, 0, 162, true},
        {25, "俯瞰角度", 70, 12, 70, 162, true},
        {17, "矢4の幅", 77, 14, 77, 268, false},
        {17, "矢4の長さ", 12, 13, 12, 267, false},
        {34, "角の垂直位置2", 5, 13, 5, 267, false},
        {17, "ターン位置2", 60, 12, 60, 162, true},
        {33, "垂直方向の幅", 33, 7, 33, 157, true},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        grid.RemoveAll();
        // Services are reset per case, so applied and snapshots count this commit only.
        services = RecordingServices();
        const int i = Node(c.type);
        ObjectGroup(i);
        ASSERT_TRUE(CommitInt(kGroup, c.label, c.typed));
        EXPECT_TRUE(handled);
        EXPECT_EQ(c.stored, Doc().objects[i].params[c.slot]);
        EXPECT_EQ(std::vector<int>{c.attributeId}, services.applied);
        // Exactly one snapshot per changing commit, which is the undo step.
        EXPECT_EQ(1, services.snapshots);
        EXPECT_TRUE(changed);
        EXPECT_EQ(c.geometry, geometry);
    }
}

TEST_F(ShapeParamTest, TheStoredValueAgainWritesNothing)
{
    const int i = Node(7);
    ObjectGroup(i);
    ASSERT_TRUE(CommitInt(kGroup, "軸の太さ", 40));
    EXPECT_TRUE(handled);
    EXPECT_FALSE(changed);
    EXPECT_EQ(0, services.snapshots);
    EXPECT_TRUE(services.applied.empty());
    // 140 is held to 99; once 99 is stored, 120 changes nothing either.
    ASSERT_TRUE(CommitInt(kGroup, "軸の太さ", 140));
    // Services are not reset between these commits: 140 is clamped to 99 and takes the one
    // snapshot, then 120 also clamps to 99, equals the stored value and adds none.
    ASSERT_TRUE(CommitInt(kGroup, "軸の太さ", 120));
    EXPECT_EQ(99, Doc().objects[i].params[2]);
    EXPECT_EQ(1, services.snapshots);
}

// Before each test this registers five plus objects and builds the object group of a node of the
// type one above kNodeTypePlusBase.
class MultiDrawTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The five names become the overlay options: "000 設定なし" followed by one numbered entry per
        // name, six in all.
        PlusObjects({"星", "花", "雲", "月", "鳥"});
        node = Node(kNodeTypePlusBase + 1);
        ObjectGroup(node);
    }
    int node = -1;
};

TEST_F(MultiDrawTest, ShowsTheCopiesAndOverlays)
{
    const ObjectRecord& r = Doc().objects[node];
    // params[15] is the 水平個数 slot and params[2] the 多重描画03 slot (see WriteBack), so a new node
    // starts with 1 and with overlay 03 unset as -1.
    EXPECT_EQ(1, r.params[15]);
    EXPECT_EQ(-1, r.params[2]);
    const std::vector<std::string> labels = ShownLabels(grid.Group(0));
    // 26 labels: six items come first, the fifteen overlays 01 to 15 sit at indexes 6 to 20, and
    // five items follow.
    ASSERT_EQ(26u, labels.size());
    EXPECT_EQ("水平個数", labels[0]);
    EXPECT_EQ("多重描画01", labels[6]);
    EXPECT_EQ("多重描画15", labels[20]);
    EXPECT_EQ("配置", labels[21]);
    EXPECT_EQ("色の範囲", labels[25]);
    EXPECT_EQ("設定なし", Must(kGroup, "多重描画01").Value().ToText());
    const std::vector<std::string>& options = Must(kGroup, "多重描画01").Options();
    ASSERT_EQ(6u, options.size());
    EXPECT_EQ("000 設定なし", options[0]);
    // Option numbers are the zero-based name index plus one, padded to three digits: 花 has index
    // 1, so its option is "002 花".
    EXPECT_EQ("002 花", options[2]);
    EXPECT_EQ("不規則なし", Must(kGroup, "配置").Value().ToText());
    EXPECT_EQ("遠近感の消失点方向を指定します。\n-50(左) 0(中央) +50(右)", Must(kGroup, "消失点方向").Description());
    grid.RemoveAll();
    // Overlay NN lives in params[NN-1], so slot 4 is 多重描画05 and value 1 shows the name 花.
    Doc().objects[node].params[4] = 1;   // 花
    // 9 has no name among five plus objects; the item falls back to 設定なし rather than failing.
    Doc().objects[node].params[5] = 9;   // no such plus object
    ObjectGroup(node);
    EXPECT_EQ("花", Must(kGroup, "多重描画05").Value().ToText());
    EXPECT_EQ("設定なし", Must(kGroup, "多重描画06").Value().ToText());
}

// The value is an FwPropValue because the items differ in kind: numbers, a check box and text
// choices.
struct MultiCase {
    const char* label;
    FwPropValue value;
    int slot;
    int stored;
    int attributeId;
    bool geometry;
};

TEST_F(MultiDrawTest, WriteBack)
{
    // Worked rows: "005 鳥" is stored as 4 (number minus one), "不規則10" as its trailing 10, -80
    // clamps to -50 and 200 to 100, a true check box is stored as 1, and only 配置 flags geometry.
    const MultiCase cases[] = {
        {"水平個数", FwPropValue::Int(150), 15, 100, 269, false},
        {"垂直個数", FwPropValue::Int(200), 16, 100, 2700, false},
        {"水平重なり度", FwPropValue::Int(120), 17, 99, 2701, false},
        {"垂直互い違い", FwPropValue::Bool(true), 20, 1, 2704, false},
        {"多重描画03", FwPropValue::Text("005 鳥"), 2, 4, 2003, false},
        {"多重描画15", FwPropValue::Text("001 星"), 14, 0, 2015, false},
        {"配置", FwPropValue::Text("不規則10"), 24, 10, 2707, true},
        {"配置", FwPropValue::Text("不規則3"), 24, 3, 2707, true},
        {"消失点方向", FwPropValue::Int(-80), 23, -50, 2706, false},
        {"空白度合い", FwPropValue::Int(100), 21, 99, 2708, false},
        {"色の範囲", FwPropValue::Int(12), 26, 12, 2709, false},
    };
    // The group is built once in SetUp and never rebuilt, so each case edits the same node and
    // earlier writes persist; the second 配置 row overwrites the first.
    for (const MultiCase& c : cases) {
        SCOPED_TRACE(c.label);
        services = RecordingServices();
        ASSERT_TRUE(Commit(kGroup, c.label, c.value));
        EXPECT_EQ(c.stored, Doc().objects[node].params[c.slot]);
        EXPECT_EQ(std::vector<int>{c.attributeId}, services.applied);
        EXPECT_EQ(c.geometry, geometry);
    }
    // "000 設定なし" takes the overlay away again.
    ASSERT_TRUE(CommitText(kGroup, "多重描画03", "000 設定なし"));
    // The 000 option stores -1, the same value a new node holds in this slot.
    EXPECT_EQ(-1, Doc().objects[node].params[2]);
}

}  // namespace
