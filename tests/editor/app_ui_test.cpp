// The status bar texts, the About box, dialog data exchange, document titles,
// the Explorer command and the recent-file names.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "editor/about_dlg.h"
#include "editor/app.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "fw/dialog.h"
#include "fw/document.h"
#include "fw/status_pane.h"
#include "tests/core/app_test_support.h"

namespace {

// The fake pane stores the text and counts redraws. Its starting text "untouched" shows whether
// SetText was ever called.
class FakePane : public FwStatusPane {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() const override { return text_; }
    void Redraw() override { ++redraws; }
    int redraws = 0;

private:
    std::string text_ = "untouched";
};

class StatusBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pools must exist before the header is zeroed and the objects and tables below are
        // filled in. TearDown zeroes the header again and frees the pools.
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        for (int i = 0; i < kStatusPaneCount; ++i)
            theApp.StatusPanes[i] = &panes[i];
        DocumentHeader& h = Doc().header;
        h.currentSlide = 1;
        // Slide 1 holds objects 0 and 2 and tables 0 and 2, four items in all. Object 1 and table
        // 1 lie elsewhere, so the total is 6.
        h.slideCount = 3;
        h.objectCount = 3;
        h.tableCount = 3;
        ObjectRecord* o = Doc().objects;
        // Object 0 is a node with centre 112, 114 and half sizes 100, 80. It should show at 12, 34
        // with size 200×160.
        o[0] = ObjectRecord();
        o[0].slideIndex = 1;
        o[0].kind = kObjectKindNode;
        o[0].objectNumber = 3;
        o[0].centreX = 112;
        o[0].centreY = 114;
        o[0].halfWidth = 100;
        o[0].halfHeight = 80;
        o[1].slideIndex = 0;
        o[1].kind = kObjectKindNode;
        o[2].slideIndex = 1;
        o[2].kind = kObjectKindConnector;
        o[2].objectNumber = 7;
        o[2].pointCount = 5;
        // The router's route: the points, then the (-1, -1) marker.
        POINT* route = Doc().objectRuntimes[2].outline[0];
        // The whole outline is filled with the marker first, so the route ends at the first (-1,
        // -1) after the five points.
        for (int i = 0; i < kOutlinePoints; ++i)
            route[i] = POINT{-1, -1};
        const POINT points[5] = {{300, 40}, {300, 60}, {200, 60}, {200, 90}, {120, 90}};
        for (int i = 0; i < 5; ++i)
            route[i] = points[i];
        Doc().tables[0].slideIndex = 1;
        Doc().tables[1].slideIndex = 2;
        Doc().tables[2].slideIndex = 1;
        Doc().tables[2].left = 10;
        Doc().tables[2].top = 20;
        Doc().tables[2].right = 410;
        Doc().tables[2].bottom = 220;
    }
    void TearDown() override
    {
        for (FwStatusPane*& p : theApp.StatusPanes)
            p = nullptr;
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        Doc().FreePools();
    }
    std::string Text(StatusPaneIndex i) const { return panes[i].GetText(); }
    FakePane panes[kStatusPaneCount];
};

TEST_F(StatusBar, NamePositionAndSizeOfEachSelectionKind)
{
    // The connector's route spans x 120 to 300 and y 40 to 90, giving 120, 40 and 180×50.
    // Selection 10002 picks tables[2], whose rectangle 10..410 by 20..220 gives 10, 20 and
    // 400×200.
    struct { int selection; const char* name; const char* position; const char* size; } cases[] = {
        {0, "Node 3", "12, 34", "200×160"},
        {2, "Arc 7", "120, 40", "180×50"},
        {10002, "Table 2", "10, 20", "400×200"},
    };
    for (const auto& c : cases) {
        Doc().header.mainSelection = c.selection;
        UpdateStatusBar(0);
        EXPECT_EQ("6", Text(kPaneTotal));
        // The current slide index 1 is shown as page 2 of 3, followed by the 4 items on that
        // slide.
        EXPECT_EQ("2/3頁 4", Text(kPaneOnSlide));
        EXPECT_EQ(c.name, Text(kPaneName));
        EXPECT_EQ(c.position, Text(kPanePosition));
        EXPECT_EQ(c.size, Text(kPaneSize));
    }
    for (const FakePane& p : panes)
        EXPECT_EQ(3, p.redraws);
}

TEST_F(StatusBar, CurveConnectorSpansItsWholeRoute)
{
    // A one-bend curve offers two connection points but routes four points
    // (start, two control points, end): the panes span start to end.
    ObjectRecord& arc = Doc().objects[2];
    // pointCount is 2, so the route's end must be found by the (-1, -1) marker, not by the count.
    // Only the start (50, 300) and the end (350, 260) count: 300 wide and 40 high. The control
    // points at y 100 are left out.
    arc.pointCount = 2;
    POINT* route = Doc().objectRuntimes[2].outline[0];
    for (int i = 0; i < kOutlinePoints; ++i)
        route[i] = POINT{-1, -1};
    const POINT points[4] = {{50, 300}, {150, 100}, {250, 100}, {350, 260}};
    for (int i = 0; i < 4; ++i)
        route[i] = points[i];
    Doc().header.mainSelection = 2;
    UpdateStatusBar(0);
    EXPECT_EQ("Arc 7", Text(kPaneName));
    EXPECT_EQ("50, 260", Text(kPanePosition));
    EXPECT_EQ("300×40", Text(kPaneSize));
}

TEST_F(StatusBar, ClearOrNoSelectionEmptiesTheSelectionPanes)
{
    Doc().header.mainSelection = 0;
    // An argument of 1 empties the name, position and size panes even though node 0 is selected.
    // The total pane is still written.
    UpdateStatusBar(1);
    EXPECT_EQ("", Text(kPaneName));
    EXPECT_EQ("", Text(kPanePosition));
    EXPECT_EQ("", Text(kPaneSize));
    EXPECT_EQ("6", Text(kPaneTotal));
    // A main selection of -1 means nothing is selected, which also empties the name pane.
    Doc().header.mainSelection = -1;
    UpdateStatusBar(0);
    EXPECT_EQ("", Text(kPaneName));
}

TEST_F(StatusBar, NothingWithoutPanes)
{
    // With every pane slot null, UpdateStatusBar writes nothing, so the fake keeps its starting
    // text.
    for (FwStatusPane*& p : theApp.StatusPanes)
        p = nullptr;
    UpdateStatusBar(0);
    EXPECT_EQ("untouched", panes[kPaneTotal].GetText());
}

// A dialog over the About box's template whose history edit holds a number.
class NumberDialog : public FwDialog {
public:
    NumberDialog() : FwDialog(kIddAboutBox, nullptr) {}
    int number = 0;
    std::string text;
    void DoDataExchange(FwDataExchange& dx) override
    {
        // The history edit is exchanged as an integer held to 1..100. The title is exchanged as
        // text of at most 4 bytes.
        dx.Int(kIdcAboutHistory, number, 1, 100);
        dx.Text(kIdcAboutTitle, text, 4);
    }
};

TEST(Dialogs, AboutBoxShowsTheTitleAndTheHistory)
{
    CAboutDlg about(nullptr);
    ASSERT_TRUE(about.Create());
    EXPECT_EQ("Tessaly", about.GetItemText(kIdcAboutTitle));
    EXPECT_EQ(CAboutDlg::VersionHistory(), about.GetItemText(kIdcAboutHistory));
    char caption[64] = {0};
    GetWindowTextA(about.Handle(), caption, sizeof(caption));
    EXPECT_STREQ("バージョン情報", caption);
    char button[64] = {0};
    GetWindowTextA(about.Item(IDOK), button, sizeof(button));
    EXPECT_STREQ("確認(&Y)", button);
    about.DestroyWindow();
    // DestroyWindow also clears the dialog's handle.
    EXPECT_EQ(nullptr, about.Handle());
}

TEST(Dialogs, DataExchangeBothWaysAndValidation)
{
    NumberDialog dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.number = 42;
    dlg.text = "表示テスト";
    // Passing false copies the fields into the controls. Passing true reads them back and
    // validates.
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ("42", dlg.GetItemText(kIdcAboutHistory));
    EXPECT_EQ("表示テスト", dlg.GetItemText(kIdcAboutTitle));
    // The spaces around 77 are accepted on the read.
    dlg.SetItemText(kIdcAboutHistory, " 77 ");
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(77, dlg.number);
    EXPECT_EQ("表示", dlg.text);   // cut to 4 bytes at a whole character
    // The bad inputs are below the range, above it, a number with trailing letters, and an empty
    // field. Each makes UpdateData fail and leaves number at 5.
    for (const char* bad : {"0", "101", "12a", ""}) {
        dlg.number = 5;
        dlg.SetItemText(kIdcAboutHistory, bad);
        EXPECT_FALSE(dlg.UpdateData(true)) << bad;
        EXPECT_EQ(5, dlg.number) << bad;
    }
    dlg.DestroyWindow();
}

TEST(DocumentTitle, FileNamePartOfTheFullPath)
{
    FwDocument doc;
    // The characters 表 and ソ have a trailing byte in code page 932 equal to the backslash byte.
    // The title must split only at a real separator, or these names would be cut inside a
    // character.
    doc.SetPathName("C:\\表\\発表資料.tly", false);
    EXPECT_EQ("C:\\表\\発表資料.tly", doc.GetPathName());
    EXPECT_EQ("発表資料.tly", doc.GetTitle());
    doc.SetPathName("C:\\ソ.tly", false);
    EXPECT_EQ("ソ.tly", doc.GetTitle());
}

TEST(ExplorerCommand, WindowsFolderAndQuotedFolder)
{
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof(windows));
    std::string explorer = std::string(windows) + "\\explorer.exe";
    std::string application, line;
    // The application is explorer.exe in the Windows folder. The command line quotes it and then
    // the quoted folder part of the path, which here holds a space and a comma.
    ASSERT_TRUE(ExplorerCommand("D:\\My Docs, old\\a.tly", &application, &line));
    EXPECT_EQ(explorer, application);
    EXPECT_EQ("\"" + explorer + "\" \"D:\\My Docs, old\"", line);
    ASSERT_TRUE(ExplorerCommand("C:\\ソフト\\表.tly", &application, &line));
    EXPECT_EQ("\"" + explorer + "\" \"C:\\ソフト\"", line);
    // A bare file name has no folder part, so the line holds only the quoted explorer path.
    ASSERT_TRUE(ExplorerCommand("a.tly", &application, &line));
    EXPECT_EQ("\"" + explorer + "\"", line);
}

TEST(RecentFileNames, InOrderThenEmpty)
{
    apptest::ProfileSandbox profile;
    // The list is loaded with 16 entries from the sandboxed profile before the two files are
    // added.
    theApp.LoadStdProfileSettings(16);
    theApp.AddToRecentFileList("C:\\a.tly");
    theApp.AddToRecentFileList("C:\\b.tly");
    std::string names[16];
    names[5] = "stale";
    // The names come newest first. Every slot after the last entry is emptied, the stale value in
    // slot 5 included.
    CopyRecentFileNames(names);
    EXPECT_EQ("C:\\b.tly", names[0]);
    EXPECT_EQ("C:\\a.tly", names[1]);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ("", names[i]) << i;
    theApp.LoadStdProfileSettings(16);
}

}  // namespace

#include <commctrl.h>

namespace {

TEST(NumberListRows, RowNumbersInTheFirstColumn)
{
    // The list-view class must be registered through InitCommonControlsEx before CreateWindowA can
    // make one.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    // A report-style list with no WS_VISIBLE and no parent. Three rows of "x" go into its single
    // column.
    HWND list = CreateWindowA(WC_LISTVIEWA, "", LVS_REPORT, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(list);
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 50;
    column.pszText = const_cast<char*>("No");
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 3; ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<char*>("x");
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    // NumberListRows replaces the first column of each row with its 1-based row number.
    NumberListRows(list);
    for (int i = 0; i < 3; ++i) {
        char text[16] = {0};
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        // LVM_GETITEMTEXTA takes the row in wParam and the subitem in the LVITEMA.
        SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::to_string(i + 1), std::string(text));
    }
    DestroyWindow(list);
}

}  // namespace
