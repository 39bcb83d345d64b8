// The object editor's shape: the default block, the history's nine states,
// adding and deleting points (anchor 0 deleted keeps the on-curve points),
// new, pasted, deleted and reordered blocks, the paint repair, block files
// appended to the shape and the name check.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "plus/block_file.h"
#include "plus/obj_edit_model.h"
#include "tests/core/app_test_support.h"

namespace {

// Copies only the first pointCount entries of the model's shape into a vector, so entries left
// past the end after a delete never reach the comparison.
std::vector<POINT> List(const CObjEditModel& m)
{
    return std::vector<POINT>(m.shape.points, m.shape.points + m.shape.pointCount);
}

// Compares lengths first, then each x and y in order; two empty lists compare equal, and any
// single differing coordinate gives false.
bool Equal(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

class ObjEditTest : public ::testing::Test {
protected:
    // Gives block k the fill k % 8, so the first three blocks carry fills 0, 1 and 2; the block
    // tests later follow those numbers to see which block moved where.
    void Load(const std::vector<POINT>& points)
    {
        PlusObjectRecord r = {};
        r.pointCount = static_cast<int>(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            r.points[i] = points[i];
        for (int k = 0; k < kPlusMaxBlocks; ++k)
            r.blockFill[k] = k % 8;
        m.Open(r);
    }
    // An empty string stands in when nothing was recorded, so a find on it yields npos instead of
    // calling back() on an empty list.
    std::string LastMessage() const
    {
        return messages.Messages().empty() ? std::string() : messages.Messages().back().text;
    }
    CObjEditModel m;
    apptest::MessageRecorder messages;
};

// One block of three anchors: A0 a b A1 c d A2 e f, end mark.
const std::vector<POINT> kThree = {{100, 100}, {110, 110}, {120, 120}, {200, 200}, {210, 210}, {220, 220},
                                   {300, 300}, {310, 310}, {320, 320}, {100, 100}, {100, 100}, {100, 100}};

// A record with pointCount 0 opens as the six-entry default block, anchor 0 main and selected.
TEST_F(ObjEditTest, AnEmptyObjectOpensAsTheDefaultBlock)
{
    PlusObjectRecord r = {};
    m.Open(r);
    const std::vector<POINT> expected = {{500, 500}, {600, 600}, {400, 600}, {500, 500}, {500, 500}, {500, 500}};
    EXPECT_TRUE(Equal(expected, List(m)));
    EXPECT_EQ(0, m.mainPoint);
    EXPECT_EQ(1, m.pointSelected[0]);
    EXPECT_EQ(1, m.CountBlocks());
    // The comma operator selects block 0 before its text is taken: the entry count 006, then each
    // point's x and y in three digits, which gives 3 + 12 × 3 = 39 characters for these six
    // points.
    EXPECT_EQ("006500500600600400600500500500500500500", (m.selectedBlock = 0, m.SelectedBlockText()));
}

TEST_F(ObjEditTest, DeletingAnchorZeroKeepsTheOnCurvePoints)
{
    // In kThree the anchors are entries 0, 3 and 6, each followed by two control points, and the
    // three-entry end mark repeats anchor 0.
    Load(kThree);
    m.ClearPointSelection();
    m.pointSelected[0] = 1;
    m.mainPoint = 0;
    // Removing A0 drops it with a and the end mark; A1 leads, the end mark now repeats A1, and no
    // main point is left (-1).
    ASSERT_TRUE(m.DeletePoints());
    // A1 becomes anchor 0; the segment from A2 comes back to it through e, b.
    const std::vector<POINT> expected = {{200, 200}, {210, 210}, {220, 220}, {300, 300}, {310, 310},
                                         {120, 120}, {200, 200}, {200, 200}, {200, 200}};
    EXPECT_TRUE(Equal(expected, List(m)));
    EXPECT_EQ(1, m.CountBlocks());
    EXPECT_EQ(-1, m.mainPoint);
    // A middle anchor: its neighbours join through their own control points.
    Load(kThree);
    m.ClearPointSelection();
    m.pointSelected[3] = 1;
    m.mainPoint = 3;
    // Deleting A1 removes b and c with it, so A0 joins A2 through a (110) and d (220): nine
    // entries remain.
    ASSERT_TRUE(m.DeletePoints());
    const std::vector<POINT> middle = {{100, 100}, {110, 110}, {220, 220}, {300, 300}, {310, 310},
                                       {320, 320}, {100, 100}, {100, 100}, {100, 100}};
    EXPECT_TRUE(Equal(middle, List(m)));
}

TEST_F(ObjEditTest, DeletionsThatWouldEmptyABlockAreRefused)
{
    Load(kThree);
    m.ClearPointSelection();
    for (int a : {0, 3, 6})
        m.pointSelected[a] = 1;
    m.mainPoint = 0;
    // Deleting all three anchors would leave the block without a drawable point, so the call is
    // refused with a message and neither the shape nor the history changes.
    EXPECT_FALSE(m.DeletePoints());
    EXPECT_NE(std::string::npos, LastMessage().find("最低描画点数"));
    EXPECT_TRUE(Equal(kThree, List(m)));
    EXPECT_EQ(0, m.UndoCount());
    // Six entries in all: nothing happens.
    PlusObjectRecord r = {};
    m.Open(r);
    messages.Clear();
    // The default block has just six entries, so the delete is refused without any message.
    EXPECT_FALSE(m.DeletePoints());
    EXPECT_TRUE(messages.Messages().empty());
    // No main point.
    m.ClearPointSelection();
    EXPECT_FALSE(m.DeletePoints());
    EXPECT_NE(std::string::npos, LastMessage().find("主選択点がありません"));
}

TEST_F(ObjEditTest, PointsAreAddedAfterAndBeforeAnAnchor)
{
    PlusObjectRecord r = {};
    m.Open(r);   // (500,500) (600,600) (400,600), end mark
    // Splits the segment from anchor 0 (500,500) to (600,600): the new anchor sits at the midpoint
    // 550 and its controls at the quarter points 525 and 575, taking the shape from 6 to 9
    // entries.
    ASSERT_TRUE(m.AddPoint(true));
    const std::vector<POINT> after = {{500, 500}, {525, 525}, {550, 550}, {575, 575}, {600, 600},
                                      {400, 600}, {500, 500}, {500, 500}, {500, 500}};
    EXPECT_TRUE(Equal(after, List(m)));
    m.Open(r);
    // Inserting before anchor 0 splits the closing segment from (400,600) back to (500,500),
    // giving quarter steps of 25: 425,575 then 450,550 then 475,525.
    ASSERT_TRUE(m.AddPoint(false));   // anchor 0: towards the last control point
    const std::vector<POINT> before = {{500, 500}, {600, 600}, {400, 600}, {425, 575}, {450, 550},
                                       {475, 525}, {500, 500}, {500, 500}, {500, 500}};
    EXPECT_TRUE(Equal(before, List(m)));
    EXPECT_EQ(1, m.CountBlocks());
    // A control point is no place to split a segment.
    m.mainPoint = 1;
    EXPECT_FALSE(m.AddPoint(true));
}

TEST_F(ObjEditTest, HistoryKeepsNineStates)
{
    PlusObjectRecord r = {};
    m.Open(r);
    // Ten edits, but the history keeps only nine undo states.
    for (int k = 0; k < 10; ++k) {
        m.selectedBlock = 0;
        ASSERT_TRUE(m.AddNewBlock(1));
    }
    EXPECT_EQ(9, m.UndoCount());
    const std::vector<POINT> last = List(m);
    int undone = 0;
    while (m.Undo())
        ++undone;
    EXPECT_EQ(9, undone);
    // Nine undos stop at the state after the first edit: the default 6 entries plus one new
    // 6-entry block.
    EXPECT_EQ(6 + 6, m.shape.pointCount);   // the state after the first edit
    while (m.Redo()) {
    }
    EXPECT_TRUE(Equal(last, List(m)));
    m.Undo();
    // A new edit after an undo drops everything that could be redone.
    ASSERT_TRUE(m.AddNewBlock(2));
    EXPECT_EQ(0, m.RedoCount());
    EXPECT_FALSE(m.Redo());
}

TEST_F(ObjEditTest, NewBlocksStopAtThirtyBlocksAndTwoHundredFortyPoints)
{
    PlusObjectRecord r = {};
    m.Open(r);
    // 29 new blocks plus the default block make 30, the cap; the 31st is refused with the
    // block-count message.
    for (int k = 0; k < 29; ++k)
        ASSERT_TRUE(m.AddNewBlock(1)) << k;
    EXPECT_EQ(30, m.CountBlocks());
    EXPECT_FALSE(m.AddNewBlock(1));
    EXPECT_EQ("ブロック数が既定の個数を超過。追加できません", LastMessage());
    std::vector<POINT> big;   // 19 blocks of three anchors: 228 entries
    for (int b = 0; b < 19; ++b)
        for (const POINT& p : std::vector<POINT>{{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60},
                                                 {70, 70}, {80, 80}, {90, 90}, {10, 10}, {10, 10}, {10, 10}})
            big.push_back(p);
    Load(big);
    // 19 blocks × 12 entries = 228; block 2 would add 15 more, and 228 + 15 = 243 reaches the 240
    // limit, so it is refused and the count stays 228.
    EXPECT_FALSE(m.AddNewBlock(2));
    EXPECT_EQ("243 >= 240(max)\n点の数が既定の個数を超過。貼り付けできません", LastMessage());
    EXPECT_EQ(228, m.shape.pointCount);
}

TEST_F(ObjEditTest, CopiedBlocksPasteMovedAndDeletedBlocksTakeTheirFills)
{
    std::vector<POINT> three;
    for (int b = 0; b < 3; ++b)
        for (const POINT& p : std::vector<POINT>{{997, 100}, {998, 998}, {100, 998}, {997, 100}, {997, 100}, {997, 100}})
            three.push_back(POINT{p.x - b, p.y});
    // Each copy is shifted left by b, so block 0 starts at x 997, block 1 at 996 and block 2 at
    // 995, with fills 0, 1 and 2.
    Load(three);
    m.selectedBlock = 0;
    m.CopyBlock();
    // The pasted block becomes block 3 at entries 18 to 23, keeps the copied block's fill 0 and
    // lies moved against the 999 edge.
    ASSERT_TRUE(m.PasteBlock());
    EXPECT_EQ(4, m.CountBlocks());
    EXPECT_EQ(999, m.shape.points[18].x);
    EXPECT_EQ(999, m.shape.points[19].y);
    EXPECT_EQ(3, m.selectedBlock);
    EXPECT_EQ(0, m.shape.blockFill[3]);   // the copied block's fill
    m.selectedBlock = 0;
    // After block 0 is deleted, the fills read 1, 2, 0 and the former block 1 (x 996) comes first.
    ASSERT_TRUE(m.DeleteBlock());
    EXPECT_EQ(3, m.CountBlocks());
    EXPECT_EQ(1, m.shape.blockFill[0]);
    EXPECT_EQ(2, m.shape.blockFill[1]);
    EXPECT_EQ(996, m.shape.points[0].x);
    // To the front: drawn last.
    m.selectedBlock = 0;
    // Moving block 0 to the end turns the fills 1, 2, 0 into 2, 0, 1, and its points now start at
    // entry 12.
    ASSERT_TRUE(m.ReorderBlock(true));
    EXPECT_EQ(2, m.shape.blockFill[0]);
    EXPECT_EQ(1, m.shape.blockFill[2]);
    EXPECT_EQ(996, m.shape.points[12].x);
    m.selectedBlock = 2;
    // Stepping forward from the last block wraps round to block 0 and makes its anchor the main
    // point; fills run 0 to 7, so 8 is refused.
    ASSERT_TRUE(m.SelectAdjacentBlock(true));
    EXPECT_EQ(0, m.selectedBlock);
    EXPECT_EQ(0, m.mainPoint);
    EXPECT_TRUE(m.SetBlockFill(7));
    EXPECT_EQ(7, m.shape.blockFill[0]);
    EXPECT_FALSE(m.SetBlockFill(8));
}

TEST_F(ObjEditTest, ACollapsedStartIsRepairedBeforePainting)
{
    Load({{999, 5}, {999, 5}, {999, 5}, {400, 400}, {500, 500}, {600, 600}, {999, 5}, {999, 5}, {999, 5}});
    // Anchor and both controls coincide at (999,5); the repair moves control 1 to x 998 and leaves
    // control 2 at 999.
    m.RepairBeforePaint();
    EXPECT_EQ(998, m.shape.points[1].x);
    EXPECT_EQ(999, m.shape.points[2].x);
}

TEST_F(ObjEditTest, BlockFilesAppendOneWholeBlock)
{
    const std::string file = "006500500600600400600500500500500500500";
    std::vector<POINT> many;
    for (int b = 0; b < 39; ++b)
        for (const POINT& p : std::vector<POINT>{{1, 1}, {2, 2}, {3, 3}, {1, 1}, {1, 1}, {1, 1}})
            many.push_back(p);
    many.resize(234);
    // 39 blocks of 6 entries make 234 entries, more blocks than the editor keeps, so the append
    // returns 0 before reading the file.
    Load(many);
    // 39 blocks is more than the editor keeps: refused before anything.
    EXPECT_EQ(0, m.AppendBlockFile(file));
    std::vector<POINT> fewer(many.begin(), many.begin() + 24);
    std::vector<POINT> tail(210, POINT{5, 5});
    for (size_t i = 0; i < tail.size(); ++i)
        tail[i] = POINT{static_cast<LONG>(10 + i % 3), 7};
    fewer.insert(fewer.end(), tail.begin(), tail.end());
    Load(fewer);   // 234 entries, 4 blocks and a long open tail
    // 4 blocks (24 entries) and a 210-entry open tail give 234; the file's six entries fill it to
    // exactly 240, recorded as one undo state.
    EXPECT_EQ(6, m.AppendBlockFile(file));
    EXPECT_EQ(240, m.shape.pointCount);
    EXPECT_EQ(1, m.UndoCount());
    fewer.push_back(POINT{1, 1});
    fewer.push_back(POINT{1, 1});
    fewer.push_back(POINT{1, 1});
    // The bound 235 - 235 % 3 + 3 = 237 entries, and 237 + 6 = 243 reaches the limit, so nothing
    // is appended.
    Load(std::vector<POINT>(fewer.begin(), fewer.begin() + 235 - 235 % 3 + 3));
    const int before = m.shape.pointCount;
    EXPECT_EQ(0, m.AppendBlockFile(file));
    EXPECT_EQ(before, m.shape.pointCount);
    EXPECT_NE(std::string::npos, LastMessage().find(">= 240(max)\n"));
    // A damaged file adds nothing and records nothing.
    PlusObjectRecord r = {};
    m.Open(r);
    EXPECT_EQ(0, m.AppendBlockFile("abc"));
    EXPECT_EQ(0, m.UndoCount());
    EXPECT_EQ("ファイル形式が異なります", LastMessage());
    // The last point here is (400,400) while the first is (500,500), so the block does not close
    // and is refused.
    EXPECT_EQ(0, m.AppendBlockFile("006500500600600400600500500500500400400"));
    EXPECT_EQ("ブロックの最初と最後が違います", LastMessage());
    // No block selected: no text, so no file is written over.
    m.selectedBlock = -1;
    // With no block selected the text is empty, which is what keeps a save from writing over a
    // file.
    EXPECT_EQ("", m.SelectedBlockText());
}

TEST_F(ObjEditTest, NamesOfTwentyBytesAreAccepted)
{
    // Names are limited to 20 bytes: 20 passes, 21 is refused with the length message, and an
    // empty name is refused as missing text.
    EXPECT_TRUE(CObjEditModel::AcceptName(nullptr, std::string(20, 'a')));
    EXPECT_TRUE(CObjEditModel::AcceptName(nullptr, "無題"));
    EXPECT_FALSE(CObjEditModel::AcceptName(nullptr, std::string(21, 'a')));
    EXPECT_EQ("最大長 20バイト\n文字数が既定の長さを超えています", LastMessage());
    EXPECT_FALSE(CObjEditModel::AcceptName(nullptr, ""));
    EXPECT_EQ("テキストが入力されていません", LastMessage());
}

}  // namespace
