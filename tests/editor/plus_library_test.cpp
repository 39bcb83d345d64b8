// The plus-object library without its window: the grid's cells, stepping the
// selection, built-in imports up to the limit, deleting objects in use or
// shown by patterns, deleting the unused ones after asking, file imports.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "editor/app.h"
#include "plus/clip_art.h"
#include "plus/plus_dlg.h"
#include "plus/plus_objects.h"
#include "res/plus_ids.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"

namespace {

class PlusLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
    }
    void TearDown() override { Doc().FreeTexts(); }
    apptest::MessageRecorder messages{IDYES};
    CPlusLibraryDlg dialog{nullptr};
};

TEST(PlusLibraryGrid, CellsAndSteps)
{
    const RECT area = {10, 20, 510, 420};
    const RECT c = CPlusLibraryDlg::CellRect(area, 23);
    EXPECT_EQ(160, c.left);
    EXPECT_EQ(100, c.top);
    EXPECT_EQ(210, c.right);
    EXPECT_EQ(140, c.bottom);
    EXPECT_EQ(23, CPlusLibraryDlg::HitCell(area, 170, 110));
    EXPECT_EQ(0, CPlusLibraryDlg::HitCell(area, 10, 20));
    EXPECT_EQ(99, CPlusLibraryDlg::HitCell(area, 509, 419));
    EXPECT_EQ(-1, CPlusLibraryDlg::HitCell(area, 9, 30));
    EXPECT_EQ(-1, CPlusLibraryDlg::HitCell(area, 100, 420));
    // With 25 objects: Up on 3 wraps to the last, Down on 20 and Right on
    // 24 wrap to the first.
    struct Case {
        int index, d, expected;
    } cases[] = {{3, -10, 24}, {20, 10, 0}, {24, 1, 0}, {0, -1, 24}, {5, 10, 15}, {7, 1, 8}};
    for (const Case& k : cases)
        EXPECT_EQ(k.expected, CPlusLibraryDlg::SteppedIndex(k.index, k.d, 25)) << k.index << " " << k.d;
    EXPECT_EQ(-1, CPlusLibraryDlg::SteppedIndex(0, 1, 0));
}

TEST_F(PlusLibraryTest, EnlargedTheListGrowsAboveItsButtons)
{
    ASSERT_TRUE(dialog.Create());
    const HWND h = dialog.Handle();
    using testsupport::ChildRect;
    RECT client;
    GetClientRect(h, &client);
    const RECT list = ChildRect(dialog.Item(kIdcPlusList));
    const RECT ok = ChildRect(dialog.Item(IDOK));
    RECT window;
    GetWindowRect(h, &window);
    for (int grow : {150, 300}) {
        SetWindowPos(h, nullptr, 0, 0, window.right - window.left + grow, window.bottom - window.top + grow,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT now;
        GetClientRect(h, &now);
        const int dy = now.bottom - client.bottom;
        ASSERT_GT(dy, 0) << grow;
        const RECT grown = ChildRect(dialog.Item(kIdcPlusList));
        EXPECT_EQ(list.top, grown.top) << grow;
        EXPECT_EQ(list.bottom + dy, grown.bottom) << grow;
        EXPECT_EQ(now.right - 2, grown.right) << grow;
        // Every button of the row stays below the list, as far from the bottom as before.
        for (int id : {kIdcPlusNew, kIdcPlusImport, kIdcPlusCount, IDOK, IDCANCEL}) {
            const RECT b = ChildRect(dialog.Item(id));
            EXPECT_GE(b.top, grown.bottom) << id << " " << grow;
        }
        EXPECT_EQ(ok.top + dy, ChildRect(dialog.Item(IDOK)).top) << grow;
    }
    DestroyWindow(h);
}

TEST_F(PlusLibraryTest, BuiltInImportsSelectAndStopAtTheLimit)
{
    EXPECT_EQ(1, dialog.ImportBuiltIn(0, 0));
    EXPECT_STREQ("青色のリボン", Doc().plusObjects[0].name);
    EXPECT_EQ(0, dialog.selectedIndex);
    EXPECT_TRUE(dialog.changed);
    // The empty end entry adds nothing.
    EXPECT_EQ(0, dialog.ImportBuiltIn(4, 4));
    dialog.ImportFamily(4);   // the four special entries
    EXPECT_EQ(5, Doc().header.plusObjectCount);
    EXPECT_EQ(4, dialog.selectedIndex);
    Doc().header.plusObjectCount = 100;
    messages.Clear();
    EXPECT_EQ(0, dialog.ImportBuiltIn(0, 1));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_NE(std::string::npos, messages.Messages()[0].text.find("制限(100)"));
}

// A long name's caption stays in its own cell: the empty cell beside it
// and the cell below keep nothing but white.
TEST_F(PlusLibraryTest, ACaptionStaysInItsCell)
{
    ASSERT_EQ(1, dialog.ImportBuiltIn(0, 0));
    std::strcpy(Doc().plusObjects[0].name, "ながいながいリボンだ");
    ASSERT_TRUE(dialog.Create());
    ShowWindow(dialog.Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(dialog.Handle());
    HDC dc = GetDC(dialog.Handle());
    RECT list = testsupport::ChildRect(dialog.Item(kIdcPlusList));
    InflateRect(&list, -3, -3);
    for (int neighbour : {1, 10}) {
        RECT cell = CPlusLibraryDlg::CellRect(list, neighbour);
        InflateRect(&cell, -2, -2);
        int inked = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                inked += GetPixel(dc, x, y) != RGB(255, 255, 255);
        EXPECT_EQ(0, inked) << "cell " << neighbour;
    }
    // The grid was painted: the chosen cell is filled.
    RECT own = CPlusLibraryDlg::CellRect(list, 0);
    EXPECT_NE(RGB(255, 255, 255), GetPixel(dc, own.left + 3, own.top + 3));
    ReleaseDC(dialog.Handle(), dc);
    DestroyWindow(dialog.Handle());
}

TEST_F(PlusLibraryTest, DeletingKeepsWhatIsShown)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(1, dialog.ImportBuiltIn(0, i));
    Doc().header.objectCount = 2;
    ObjectRecord* o = Doc().objects;
    std::memset(o, 0, 2 * sizeof(ObjectRecord));
    o[0].kind = kObjectKindNode;
    o[0].nodeType = kNodeTypePlusBase + 1;
    for (int k = 0; k < 15; ++k)
        o[0].params[k] = -1;
    o[1].kind = kObjectKindNode;
    o[1].nodeType = 2;
    o[1].sides[0].sidePatternOn = 1;
    o[1].sides[0].sidePatternKind = 3;
    // In use by a node: refused with the offer to show it.
    dialog.selectedIndex = 1;
    messages.Clear();
    dialog.DeleteSelected();
    EXPECT_EQ(4, Doc().header.plusObjectCount);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_NE(std::string::npos, messages.Messages()[0].text.find("使用中"));
    // Shown by a pattern: asked first; No keeps it.
    dialog.selectedIndex = 3;
    messages.Clear();
    messages.SetAnswer(IDNO);
    dialog.DeleteSelected();
    EXPECT_EQ(4, Doc().header.plusObjectCount);
    EXPECT_EQ(1u, messages.Messages().size());
    // Delete the unused: asked, then only object 0 and 2 go.
    messages.SetAnswer(IDNO);
    dialog.DeleteUnused();
    EXPECT_EQ(4, Doc().header.plusObjectCount);
    messages.SetAnswer(IDYES);
    dialog.DeleteUnused();
    EXPECT_EQ(2, Doc().header.plusObjectCount);
    EXPECT_EQ(kNodeTypePlusBase + 0, o[0].nodeType);
    EXPECT_EQ(1, o[1].sides[0].sidePatternKind);
    EXPECT_EQ(1, dialog.selectedIndex);   // held to the last object
}

TEST_F(PlusLibraryTest, FileImportsNameObjectsAfterTheirFiles)
{
    const std::string folder = testsupport::MakeTempFolder("plusimport");
    ASSERT_EQ(1, dialog.ImportBuiltIn(1, 2));
    const std::string path = folder + "\\花.plus";
    ASSERT_TRUE(WritePlusFile(path, Doc().plusObjects[0]));
    EXPECT_EQ(100 + 6 * Doc().plusObjects[0].pointCount,
              static_cast<int>(testsupport::ReadFileBytes(path).size()));
    EXPECT_EQ(2, dialog.ImportPaths({path, folder + "\\noextension", path}));
    EXPECT_EQ(3, Doc().header.plusObjectCount);
    EXPECT_STREQ("花", Doc().plusObjects[1].name);
    EXPECT_EQ(2, dialog.selectedIndex);
    Doc().header.plusObjectCount = 100;
    messages.Clear();
    EXPECT_EQ(0, dialog.ImportPaths({path}));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("セット可能な件数を超えました", messages.Messages()[0].text);
    testsupport::RemoveTree(folder);
}

}  // namespace
