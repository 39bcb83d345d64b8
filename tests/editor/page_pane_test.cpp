// The pages inside the real property pane: each page shows its groups for
// the selection, and an edit routed by the pane reaches the page's
// write-back, with one undo step.
#include "tests/editor/page_fixture.h"
#include "core/undo.h"
#include "props/properties_wnd.h"
#include <algorithm>

namespace {

// Uses a CPropertiesWnd built on the test document instead of the main window's pane. Show picks
// the object and the page by hand, and commits go through this pane's grid.
class PagePaneTest : public PageTest {
protected:
    // Snapshots are discarded before the base fixture's own teardown runs.
    void TearDown() override
    {
        DiscardUndoSnapshots();
        PageTest::TearDown();
    }
    void Show(int index, int type)
    {
        // shownIndex must be set before ShowProperties builds the groups for that object.
        pane.shownIndex = index;
        pane.ShowProperties(type);
    }
    std::vector<std::string> Groups()
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < pane.Grid().GroupCount(); ++i)
            out.push_back(pane.Grid().Group(i)->Label());
        return out;
    }
    // Returns false when the item is missing, after EXPECT_NE has reported it.
    bool PaneCommit(const std::string& group, const std::string& label, const FwPropValue& v)
    {
        FwPropItem* item = pane.Grid().FindItem(group, label);
        EXPECT_NE(nullptr, item) << group << " / " << label;
        return item && pane.Grid().CommitValue(item, v);
    }
    int UndoSteps() { return GetUndoStacks().undoCount; }
    CPropertiesWnd pane{Doc()};
};

TEST_F(PagePaneTest, ConnectorPagesShowAndWriteTheirGroups)
{
    // The arc page has its pattern group but no arc-end group until the end handle is selected.
    const int a = Connector(kArcPeaks);
    Select(a, true);
    Show(a, kPaneArc);
    const std::vector<std::string> groups = Groups();
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ("オブジェクト", groups[0]);
    EXPECT_EQ("アーク模様", groups[1]);
    EXPECT_EQ(0, std::count(groups.begin(), groups.end(), std::string("アーク終端")));
    ASSERT_NE(nullptr, pane.Grid().FindItem("オブジェクト", "アーク種別"));
    const int steps = UndoSteps();
    // Amplitude 200 is stored as 100, and each commit adds one undo step.
    ASSERT_TRUE(PaneCommit("オブジェクト", "振幅", FwPropValue::Int(200)));
    EXPECT_EQ(100, Doc().objects[a].params[1]);
    EXPECT_EQ(steps + 1, UndoSteps());
    // A pattern width of 1 is raised to 5.
    ASSERT_TRUE(PaneCommit("アーク模様", "幅", FwPropValue::Int(1)));
    EXPECT_EQ(5, Doc().objects[a].patternSizes[0]);
    EXPECT_EQ(steps + 2, UndoSteps());

    // With the arc end handle selected, the arc-end page shows only the object group and the
    // arc-end group.
    Doc().header.selectedHandle = kArcEndHandle;
    Show(a, kPaneArcEnd);
    EXPECT_EQ((std::vector<std::string>{"オブジェクト", "アーク終端"}), Groups());
    ASSERT_TRUE(PaneCommit("アーク終端", "終端種別", FwPropValue::Text("矢印")));
    EXPECT_EQ(kEndArrow, Doc().objects[a].endEnd.endKind);
    EXPECT_EQ(steps + 3, UndoSteps());
}

TEST_F(PagePaneTest, APaneShowsAndWritesTheDocumentItIsMadeFor)
{
    // The program's document and another one each hold a connector in the
    // same slot; a pane made for the other shows and writes only its own.
    const int a = Connector(kArcPeaks);
    Select(a, true);
    // Only the header and slot a are copied, so both documents hold the same connector with
    // pattern widths 30 and 10.
    DocumentPools other;
    ASSERT_EQ(1, other.AllocatePools());
    other.header = Doc().header;
    other.objects[a] = Doc().objects[a];
    other.objectRuntimes[a] = Doc().objectRuntimes[a];
    other.objects[a].patternSizes[0] = 30;
    Doc().objects[a].patternSizes[0] = 10;
    CPropertiesWnd otherPane{other};
    otherPane.shownIndex = a;
    otherPane.ShowProperties(kPaneArc);
    FwPropItem* width = otherPane.Grid().FindItem("アーク模様", "幅");
    ASSERT_NE(nullptr, width);
    EXPECT_EQ(30, width->Value().AsInt(0));
    ASSERT_TRUE(otherPane.Grid().CommitValue(width, FwPropValue::Int(40)));
    EXPECT_EQ(40, other.objects[a].patternSizes[0]);
    EXPECT_EQ(10, Doc().objects[a].patternSizes[0]);
    // The grid is emptied before the pane and the pools leave scope.
    otherPane.Grid().RemoveAll();
}

TEST_F(PagePaneTest, NodePageHasTheShapeParametersAndCornerPattern)
{
    const int n = Node(7);
    Select(n, true);
    Show(n, kPaneNode);
    const std::vector<std::string> groups = Groups();
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ("角模様", groups[1]);
    ASSERT_TRUE(PaneCommit("オブジェクト", "矢尻の幅", FwPropValue::Int(120)));
    // Arrowhead width 120 is stored as 99, and start distance -1 is stored as 0.
    EXPECT_EQ(99, Doc().objects[n].params[4]);
    ASSERT_TRUE(PaneCommit("角模様", "始点距離", FwPropValue::Int(-1)));
    EXPECT_EQ(0, Doc().objects[n].patternSizes[5]);
}

TEST_F(PagePaneTest, TablePageWritesTheSelectedCells)
{
    Doc().header.tableCount = 1;
    CTableSub::DefaultTable(Doc().tables[0], 0, 100, 100, 500, 400, 3, 3);
    // The table page is shown for index 10000; until the table engine has a cell range, only the
    // table group appears.
    Doc().header.mainSelection = 10000;
    Show(10000, kPaneTable);
    EXPECT_EQ(std::vector<std::string>{"表"}, Groups());
    CTableSub& e = TableEngine();
    // Column 1, rows 0 to 2 of table 0 are picked, and the page is shown again to add the cell
    // group.
    e.cellTable = 0;
    e.firstColumn = e.lastColumn = 1;
    e.firstRow = 0;
    e.lastRow = 2;
    Show(10000, kPaneTable);
    EXPECT_EQ((std::vector<std::string>{"表", "セル"}), Groups());
    const int steps = UndoSteps();
    ASSERT_TRUE(PaneCommit("セル", "左余白", FwPropValue::Int(250)));
    // Left margin 250 is stored as 100 in each of the three picked cells; with the outline width
    // that makes two undo steps.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(100, Doc().tables[0].cells[1][r].marginLeft);
    ASSERT_TRUE(PaneCommit("表", "外周線の太さ", FwPropValue::Int(9)));
    EXPECT_EQ(9, Doc().tables[0].outlineWidth);
    EXPECT_EQ(steps + 2, UndoSteps());
}

}  // namespace
