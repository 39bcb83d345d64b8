// The cell-text clipboard through the system clipboard: copying ranges as
// tab and line separated text, pasting it back and pasting other programs'
// text, bounded to the table and cut at whole characters.
#include "tests/common/test_support.h"
#include "core/app_helpers.h"
#include "tests/render/table_support.h"
#include "editor/table_editing.h"

using rendtest::TableTest;

namespace {


void EmptySystemClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

}  // namespace

TEST_F(TableTest, CopiedRangesAreTabAndLineSeparated)
{
    const int t = AddTable(10, 10, 310, 110, 3, 2);
    SetTexts(t, {"a\tb\tz", "c\td\tz"});
    Select(t, 0, 1, 0, 1);
    ASSERT_EQ(1, tableedit::CopyCellText(engine));
    EXPECT_EQ("a\tb\t\nc\td\t\n", engine.cellClipboard);
    EXPECT_EQ("a\tb\t\r\nc\td\t\r\n", testsupport::ClipboardText());
    // Line breaks inside a cell travel as "|@"; a tab inside a cell is dropped.
    CTableSub::SetCellText(Cell(t, 0, 0), "x\ny\tz");
    Select(t, 0, 0, 0, 0);
    ASSERT_EQ(1, tableedit::CopyCellText(engine));
    EXPECT_EQ("x|@yz\t\n", engine.cellClipboard);
    Select(t, 2, 2, 1, 1);
    ASSERT_EQ(1, tableedit::PasteCellText(engine));
    EXPECT_EQ("x\nyz", CTableSub::CellText(Cell(t, 2, 1)));
    // Cut: copy, then clear.
    Select(t, 0, 0, 0, 0);
    ASSERT_EQ(1, tableedit::CopyCellText(engine));
    ASSERT_EQ(1, tableedit::ClearCellText(engine));
    EXPECT_EQ("x|@yz\t\r\n", testsupport::ClipboardText());
    EXPECT_EQ(0, CTableSub::TextLength(Cell(t, 0, 0)));
}

TEST_F(TableTest, PastingPutsEachFieldInItsCell)
{
    struct Case {
        const char* name;
        std::string clipboard;     // on the system clipboard; empty = none
        int column, row;
        int result;
        const char* texts;
    } cases[] = {
        {"own copy", "a\tb\t\r\nc\td\t\r\n", 0, 0, 1, "a|b|-/c|d|-/-|-|-"},
        {"other program", "p\tq\r\nr", 1, 1, 1, "-|-|-/-|p|q/-|r|-"},
        {"at the last column", "a\tb\t\r\nc\td\t\r\n", 2, 0, 1, "-|-|a/-|-|c/-|-|-"},
        {"the marker text", "空\t\r\n", 0, 2, 1, "-|-|-/-|-|-/空|-|-"},
        {"empty field", "\tx\t\r\n", 0, 0, 1, "|x|-/-|-|-/-|-|-"},
        {"empty line", "a\r\n\r\nb\r\n", 0, 0, 1, "a|-|-/-|-|-/b|-|-"},
        {"nothing", "", 0, 0, 0, "-|-|-/-|-|-/-|-|-"},
    };
    for (const Case& c : cases) {
        Doc().header.tableCount = 0;
        const int t = AddTable(10, 10, 310, 110, 3, 3);
        SetTexts(t, {"-\t-\t-", "-\t-\t-", "-\t-\t-"});
        engine.cellClipboard.clear();
        if (c.clipboard.empty())
            EmptySystemClipboard();
        else
            ASSERT_EQ(1, SetClipboardText(c.clipboard, 0));
        Select(t, c.column, c.column, c.row, c.row);
        DiscardUndoSnapshots();
        ClearModified();
        EXPECT_EQ(c.result, tableedit::PasteCellText(engine)) << c.name;
        EXPECT_EQ(c.texts, Texts(t)) << c.name;
        EXPECT_EQ(c.result, UndoSteps()) << c.name;
        EXPECT_EQ(c.result == 1, Modified()) << c.name;
    }
}

TEST_F(TableTest, TheEnginesOwnCopyServesWhenTheClipboardHoldsNoCellText)
{
    const int t = AddTable(10, 10, 310, 110, 2, 1);
    engine.cellClipboard = "own\tcopy\t\n";
    EmptySystemClipboard();
    Select(t, 0, 0, 0, 0);
    ASSERT_EQ(1, tableedit::PasteCellText(engine));
    EXPECT_EQ("own|copy", Texts(t));
    // Nor is the marker of copied objects or tables.
    for (const char* marker : {"[OBJ]", "[TABLE]"}) {
        SetTexts(t, {"\t"});
        ASSERT_EQ(1, SetClipboardText(marker, 0));
        ASSERT_EQ(1, tableedit::PasteCellText(engine));
        EXPECT_EQ("own|copy", Texts(t)) << marker;
    }
}

TEST_F(TableTest, HostilePastesStayInsideTheGridAndCutWholeCharacters)
{
    const int t = AddTable(0, 0, 400, 300, 20, 20);
    // 30 lines of 30 fields, more than the grid holds.
    std::string text;
    for (int r = 0; r < 30; ++r) {
        for (int f = 0; f < 30; ++f)
            text += std::to_string(r) + "." + std::to_string(f) + "\t";
        text += "\r\n";
    }
    ASSERT_EQ(1, SetClipboardText(text, 0));
    Select(t, 0, 0, 0, 0);
    ASSERT_EQ(1, tableedit::PasteCellText(engine));
    EXPECT_EQ("19.19", CTableSub::CellText(Cell(t, 19, 19)));
    EXPECT_EQ("0.0", CTableSub::CellText(Cell(t, 0, 0)));
    // Starting further in, the rest falls outside the table.
    Select(t, 18, 18, 18, 18);
    ASSERT_EQ(1, tableedit::PasteCellText(engine));
    EXPECT_EQ("1.1", CTableSub::CellText(Cell(t, 19, 19)));
    // A long field of double-byte characters after one single byte.
    std::string field = "A";
    for (int i = 0; i < 60; ++i)
        field += "漢";
    ASSERT_EQ(1, SetClipboardText(field + "\t" + std::string(300, 'b'), 0));
    Select(t, 0, 0, 0, 0);
    ASSERT_EQ(1, tableedit::PasteCellText(engine));
    EXPECT_EQ(field.substr(0, 99), CTableSub::CellText(Cell(t, 0, 0)));
    EXPECT_EQ(std::string(100, 'b'), CTableSub::CellText(Cell(t, 1, 0)));
    EXPECT_EQ(0, Cell(t, 1, 0).unused140 & 0xFF);   // the NUL after a full text
}
