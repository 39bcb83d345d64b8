// The table page: the outer line of the table, and the cell group shown from
// and written to the selected cells of the table that holds them.
#include "tests/editor/page_fixture.h"
#include "core/vocabulary.h"

namespace {

// Two tables are built by DefaultTable with arguments that differ only in the horizontal
// coordinates, and tableCount says both exist.
class TablePageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Doc().header.tableCount = 2;
        CTableSub::DefaultTable(Doc().tables[0], 0, 100, 100, 500, 400, 4, 3);
        CTableSub::DefaultTable(Doc().tables[1], 0, 600, 100, 900, 400, 4, 3);
    }
    // Writes the table engine's selection; the column and row bounds are inclusive, as the loops
    // in CellValuesAreClampedAndGoToEverySelectedCell show.
    void SelectCells(int table, int c0, int c1, int r0, int r1)
    {
        CTableSub& e = TableEngine();
        e.cellTable = table;
        e.firstColumn = c0;
        e.lastColumn = c1;
        e.firstRow = r0;
        e.lastRow = r1;
    }
    FwPropItem* Cells()
    {
        // The group is built from the engine's selection; shown is the owner id it is added under.
        return AddGroup(BuildCellGroup(Doc(), PageImages(), nullptr), shown);
    }
};

TEST_F(TablePageTest, OuterLine)
{
    // 10001 addresses tables[1] (its writes land there below); 9999 and 10005 give no group while
    // only two tables exist.
    ASSERT_EQ(nullptr, BuildTableGroup(Doc(), 9999, PageImages()));
    ASSERT_EQ(nullptr, BuildTableGroup(Doc(), 10005, PageImages()));
    Doc().tables[1].outlineStyle = 70;
    ASSERT_NE(nullptr, AddGroup(BuildTableGroup(Doc(), 10001, PageImages()), 10001));
    EXPECT_EQ(LineStyleNames[39], Must("表", "外周線の種類").Value().ToText());
    struct {
        int typed, stored;
    } widths[] = {{150, 100}, {-3, 0}, {7, 7}};
    for (auto w : widths) {
        ASSERT_TRUE(CommitInt("表", "外周線の太さ", w.typed));
        EXPECT_EQ(w.stored, Doc().tables[1].outlineWidth);
    }
    EXPECT_EQ(3, Doc().tables[0].outlineWidth);   // the other table keeps its own
    ASSERT_TRUE(CommitText("表", "外周線の種類", LineStyleNames[5]));
    EXPECT_EQ(5, Doc().tables[1].outlineStyle);
    // Table edits apply no attribute ids.
    EXPECT_TRUE(services.applied.empty());
}

TEST_F(TablePageTest, NoCellGroupWithoutCellSelection)
{
    EXPECT_EQ(nullptr, BuildCellGroup(Doc(), PageImages(), nullptr));
    // First column 2 is past last column 1, so the selection counts as empty.
    SelectCells(0, 2, 1, 0, 0);   // reversed range
    EXPECT_EQ(nullptr, BuildCellGroup(Doc(), PageImages(), nullptr));
}

TEST_F(TablePageTest, RightAndBottomLinesOfTheBlocksEdges)
{
    TableRecord& t = Doc().tables[0];
    t.cells[3][0].rightColour = RGB(9, 0, 0);
    t.cells[1][1].bottomColour = RGB(0, 9, 0);
    t.cells[1][0].fillColour = RGB(0, 0, 9);
    // With columns 1-3 and rows 0-1 selected, cells indexed [column][row], the right colour comes
    // from column 3, the bottom colour from row 1 and the fill from cell [1][0].
    SelectCells(0, 1, 3, 0, 1);
    shown = 10000;
    Cells();
    EXPECT_EQ(RGB(9, 0, 0), Must("セル", "右辺の色").Value().AsColour());
    EXPECT_EQ(RGB(0, 9, 0), Must("セル", "下辺の色").Value().AsColour());
    EXPECT_EQ(RGB(0, 0, 9), Must("セル", "内面色").Value().AsColour());
}

struct CellCase {
    const char* label;
    FwPropValue value;
    int32_t TableCell::*field;
    int stored;
};

TEST_F(TablePageTest, CellValuesAreClampedAndGoToEverySelectedCell)
{
    // Worked clamps: right width 0 becomes 1, bottom width 500 becomes 20, margins stay within
    // 0..100, line spacing -50 becomes -20; true is stored as -1, and kFwNoColour as -1.
    const CellCase cases[] = {
        {"右辺の太さ", FwPropValue::Int(0), &TableCell::rightWidth, 1},
        {"下辺の太さ", FwPropValue::Int(500), &TableCell::bottomWidth, 20},
        {"左余白", FwPropValue::Int(-50), &TableCell::marginLeft, 0},
        {"下余白", FwPropValue::Int(100000), &TableCell::marginBottom, 100},
        {"行間", FwPropValue::Int(-50), &TableCell::lineSpacing, -20},
        {"行間", FwPropValue::Int(12), &TableCell::lineSpacing, 12},
        {"垂直配置", FwPropValue::Text("中央"), &TableCell::verticalAlign, 1},
        {"水平配置", FwPropValue::Text("右"), &TableCell::horizontalAlign, 2},
        {"斜線の線種", FwPropValue::Text(LineStyleNames[3]), &TableCell::diagonalStyle, 3},
        {"文字色", FwPropValue::Colour(kFwNoColour), &TableCell::textColour, -1},
        {"太字", FwPropValue::Bool(true), &TableCell::fontBold, -1},
    };
    SelectCells(0, 0, 1, 1, 2);
    // The pane shows the other table: the cells still go to the selection's table.
    shown = 10001;
    Cells();
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Every cell of both tables is preset to stored+3, so each commit is a real change and any
        // cell it misses differs from stored.
        for (TableRecord* t : {&Doc().tables[0], &Doc().tables[1]})
            for (auto& column : t->cells)
                for (TableCell& cell : column)
                    cell.*c.field = c.stored + 3;
        services = RecordingServices();
        ASSERT_TRUE(Commit("セル", c.label, c.value));
        EXPECT_TRUE(changed);
        EXPECT_EQ(1, services.snapshots);
        for (int col = 0; col <= 1; ++col)
            for (int row = 1; row <= 2; ++row)
                EXPECT_EQ(c.stored, Doc().tables[0].cells[col][row].*c.field) << col << "," << row;
        // A cell beside the block, one above it and the same cell in the other table must all stay
        // untouched.
        EXPECT_NE(c.stored, Doc().tables[0].cells[2][1].*c.field);
        EXPECT_NE(c.stored, Doc().tables[0].cells[0][0].*c.field);
        EXPECT_NE(c.stored, Doc().tables[1].cells[0][1].*c.field);
    }
}

TEST_F(TablePageTest, ItemsAreKnownByTheirIdNotTheirCaption)
{
    SelectCells(0, 0, 0, 0, 0);
    shown = 10000;
    FwPropItem* cells = Cells();
    ASSERT_NE(nullptr, cells);
    FwPropItem* margin = Item("セル", "左余白");
    FwPropItem* bold = Item("セル", "太字");
    ASSERT_TRUE(margin && bold);
    // Captions may change; the write-back does not read them.
    margin->SetLabel("余白");
    bold->SetLabel("");
    ASSERT_TRUE(grid.CommitValue(margin, FwPropValue::Int(42)));
    EXPECT_TRUE(handled);
    EXPECT_EQ(42, Doc().tables[0].cells[0][0].marginLeft);
    ASSERT_TRUE(grid.CommitValue(bold, FwPropValue::Bool(true)));
    EXPECT_EQ(-1, Doc().tables[0].cells[0][0].fontBold);
    // An item that only borrows a caption of the group is none of its items.
    FwPropItem* stranger = cells->Add(FwPropItem::MakeNumber(0, "右余白", 5, 0, 100, ""));
    ASSERT_NE(nullptr, stranger);
    const int32_t right = Doc().tables[0].cells[0][0].marginRight;
    services = RecordingServices();
    ASSERT_TRUE(grid.CommitValue(stranger, FwPropValue::Int(77)));
    EXPECT_FALSE(handled);
    EXPECT_EQ(right, Doc().tables[0].cells[0][0].marginRight);
    EXPECT_EQ(0, services.snapshots);
    // The same holds for the table's own group.
    FwPropItem* outline = AddGroup(BuildTableGroup(Doc(), 10001, PageImages()), 10001);
    ASSERT_NE(nullptr, outline);
    FwPropItem* width = Item("表", "外周線の太さ");
    ASSERT_NE(nullptr, width);
    width->SetLabel("太さ");
    ASSERT_TRUE(grid.CommitValue(width, FwPropValue::Int(9)));
    EXPECT_EQ(9, Doc().tables[1].outlineWidth);
}

TEST_F(TablePageTest, UndoStepHoldsTheTableAsItWas)
{
    SelectCells(0, 0, 0, 0, 0);
    shown = 10000;
    Cells();
    const int before = Doc().tables[0].cells[0][0].marginTop;
    // The callback runs when the snapshot is taken and sees the old margin, so the snapshot is
    // taken before the write.
    services.atSnapshot = [&] { EXPECT_EQ(before, Doc().tables[0].cells[0][0].marginTop); };
    ASSERT_TRUE(CommitInt("セル", "上余白", before + 7));
    EXPECT_EQ(before + 7, Doc().tables[0].cells[0][0].marginTop);
    EXPECT_EQ(1, services.snapshots);
    // The same value again: no undo step, nothing changed.
    services = RecordingServices();
    ASSERT_TRUE(CommitInt("セル", "上余白", before + 7));
    EXPECT_FALSE(changed);
    EXPECT_EQ(0, services.snapshots);
}

TEST_F(TablePageTest, RightSideOfAMergedBlockGoesToItsLastColumn)
{
    TableRecord& t = Doc().tables[0];
    // Columns 1 and 2 of rows 0 and 1 are one block: the lines inside it are joined.
    t.cells[1][0].rightColour = kTableNoColour;
    t.cells[1][1].rightColour = kTableNoColour;
    t.cells[1][0].bottomColour = kTableNoColour;
    t.cells[2][0].bottomColour = kTableNoColour;
    SelectCells(0, 1, 1, 0, 1);
    shown = 10000;
    Cells();
    const int left = t.cells[1][0].rightWidth;
    // Only column 1 is selected, yet the right width goes to column 2, the block's last column, in
    // both rows, and column 1's own right width stays.
    ASSERT_TRUE(CommitInt("セル", "右辺の太さ", 3));
    EXPECT_EQ(3, t.cells[2][0].rightWidth);
    EXPECT_EQ(3, t.cells[2][1].rightWidth);
    EXPECT_EQ(left, t.cells[1][0].rightWidth);
}

TEST_F(TablePageTest, FontFromTheItemsText)
{
    SelectCells(0, 0, 1, 0, 0);
    shown = 10000;
    Cells();
    // The face is the text before the parenthesis; the size comes from the number inside it.
    ASSERT_TRUE(CommitText("セル", "フォント", "ＭＳ ゴシック(4)"));
    for (int col = 0; col <= 1; ++col) {
        EXPECT_STREQ("ＭＳ ゴシック", Doc().tables[0].cells[col][0].fontFace);
        EXPECT_EQ(8, Doc().tables[0].cells[col][0].fontSize);
    }
    // A face longer than the field is cut before a whole character.
    std::string face = "a";
    for (int i = 0; i < 16; ++i)
        face += "漢";   // 1 + 32 bytes
    ASSERT_TRUE(CommitText("セル", "フォント", face + "(12)"));
    EXPECT_EQ(std::string("a") + std::string(face.substr(1, 30)), std::string(Doc().tables[0].cells[0][0].fontFace));
    EXPECT_EQ(12, Doc().tables[0].cells[0][0].fontSize);
}

}  // namespace
