// The rehearsal's result graph without its window: pages, bar widths,
// border drags, the time table's OK and Cancel, and saving the times into
// the document (held to 1 .. 65535 seconds, as one undo step).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include "core/document_defaults.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/result_graph.h"
#include "editor/result_graph_rules.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"

namespace {

TEST(ResultGraphRules, PagesOfTwentySlides)
{
    // Each case gives a slide count, the page count it needs and the number of slides on the last
    // page. Pages hold 20 slides, so 99 slides make 5 pages with 99 - 80 = 19 on the last.
    const struct {
        int slides, pages, lastItems;
    } cases[] = {{1, 1, 1}, {20, 1, 20}, {21, 2, 1}, {40, 2, 20}, {100, 5, 20}, {99, 5, 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.pages, ResultPageCount(c.slides)) << c.slides;
        EXPECT_EQ(c.lastItems, ResultItemsOnPage(c.slides, c.pages - 1)) << c.slides;
        // A page index one past the last holds no slides.
        EXPECT_EQ(0, ResultItemsOnPage(c.slides, c.pages)) << c.slides;
    }
}

TEST(ResultGraphRules, EachBarIsItsShareAndTheLastTakesTheRest)
{
    const struct {
        std::vector<int> times;
        int width;
        std::vector<int> bars;
    } cases[] = {
        {{1, 1, 1}, 100, {33, 33, 34}},
        {{10}, 282, {282}},                  // one slide fills the graph
        {{1, 2, 7}, 282, {28, 56, 198}},
        {{1000, 1000, 1}, 10, {4, 4, 2}},    // the last bar takes the rest
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bars, ResultBarWidths(c.times, c.width));
}

TEST(ResultGraphRules, ADraggedBorderGivesAtLeastOneSecond)
{
    const struct {
        int time;
        long long total;
        int width, dx, result;
    } cases[] = {
        {10, 100, 200, 20, 20}, {10, 100, 200, -10, 5}, {10, 100, 200, -1000, 1}, {10, 100, 200, 0, 10},
        {1, 3, 300, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, DraggedBorderTime(c.time, c.total, c.width, c.dx)) << c.dx;
}

TEST(ResultGraphRules, StoredTimesAreHeldToTheDocumentsRange)
{
    const struct {
        int seconds;
        int stored;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {65535, 65535}, {65536, 65535}, {70000, 65535}};
    for (const auto& c : cases)
        EXPECT_EQ(c.stored, StoredSlideTime(c.seconds)) << c.seconds;
}

class ResultGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a freshly set-up document header with three slides and an empty
        // undo history. This lets the undo count in the save test be compared against a known
        // start.
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        SetNewDocumentHeader(Doc().header);
        Doc().header.slideCount = 3;
        DiscardUndoSnapshots();
    }
    void TearDown() override { DiscardUndoSnapshots(); }
    apptest::ProfileSandbox profile;
    // The recorder stands in for message boxes and answers IDYES unless a test sets another
    // answer.
    apptest::MessageRecorder messages{IDYES};
};

TEST_F(ResultGraph, OpeningTurnsZeroTimesIntoOneAndTheMeasuredTimesCountAsChanged)
{
    // A zero time becomes 1 when the graph is built. Built with 3 as its first argument, the graph
    // counts its times as changed; built with 9, as below, it does not.
    CResultDlg measured(3, {0, 5, 0}, nullptr);
    EXPECT_EQ((std::vector<int>{1, 5, 1}), measured.times);
    EXPECT_EQ(1, measured.timesModified);
    CResultDlg stored(9, {4, 4, 4}, nullptr);
    EXPECT_EQ(0, stored.timesModified);
}

TEST_F(ResultGraph, SavingStoresHeldTimesAsOneUndoStepAndMarksNothingChangedAfter)
{
    CResultDlg graph(9, {0, 65536, 12}, nullptr);
    // The zero is written after construction, so Save itself has to raise it to 1.
    graph.times[0] = 0;
    const int undoBefore = GetUndoStacks().undoCount;
    graph.Save();
    EXPECT_EQ(1, Doc().header.slideTimes[0]);
    EXPECT_EQ(65535, Doc().header.slideTimes[1]) << "not wrapped to 0";
    EXPECT_EQ(12, Doc().header.slideTimes[2]);
    EXPECT_EQ(0, graph.timesModified);
    EXPECT_EQ(undoBefore + 1, GetUndoStacks().undoCount);
    // Saving reports once, with a message beginning "保存しました".
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(0u, messages.Messages()[0].text.find("保存しました"));
}

TEST_F(ResultGraph, TheTimeTablesCancelLeavesTheTimesAndItsOkSavesThem)
{
    CResultDlg graph(9, {3, 4, 5}, nullptr);
    // The cancelled pass runs first, so the OK pass starts from the untouched {3, 4, 5}.
    for (int answer : {0, 1}) {
        // runTimeTable stands in for the table window. It gets the times to edit, and its return
        // value says OK (1) or Cancel (0).
        graph.runTimeTable = answer ? [](CResultDlg&, std::vector<int>& t, int) {
            t = {7, 7, 7};
            return 1;
        }
                                    : [](CResultDlg&, std::vector<int>& t, int) {
                                          t = {9, 9, 9};   // edited, then cancelled
                                          return 0;
                                      };
        graph.OpenTimeTable();
        // On Cancel the edits made inside the table are dropped and the document keeps its 3.
        if (!answer) {
            EXPECT_EQ((std::vector<int>{3, 4, 5}), graph.times);
            EXPECT_EQ(0, graph.timesModified);
            EXPECT_EQ(3, Doc().header.slideTimes[0]) << "nothing saved";
        } else {
            EXPECT_EQ((std::vector<int>{7, 7, 7}), graph.times);
            EXPECT_EQ(0, graph.timesModified);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(7, Doc().header.slideTimes[k]) << k;
        }
    }
}

// The time table driven through its window: a time set in a field and
// "保存して終了" clicked store the times in the document, and the graph then
// closes without asking about unsaved times.
struct TableDriver {
    // Enumeration callback for the thread's windows: the time table is taken to be the first
    // visible window that has both a control 1027 and an OK button, and returning FALSE stops the
    // enumeration there.
    static BOOL CALLBACK IsTable(HWND w, LPARAM out)
    {
        if (IsWindowVisible(w) && GetDlgItem(w, 1027) && GetDlgItem(w, IDOK)) {
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
        }
        return TRUE;
    }
    // Returns nullptr while the time table is not yet shown.
    static HWND Find()
    {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), IsTable, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // Thread timer callback. OpenTimeTable does not return until the table closes, so the edit has
    // to come from a timer that fires while the table is up. Ticks before the table is visible do
    // nothing, and the timer is killed on the first tick that finds it, so the edit is made once.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD)
    {
        HWND table = Find();
        if (!table)
            return;
        KillTimer(nullptr, timer);
        // Slide 2's field set to 0:01:05, as the field reports a change.
        HWND field = GetDlgItem(table, 1028);
        NMDATETIMECHANGE change = {};
        change.nmhdr.hwndFrom = field;
        change.nmhdr.idFrom = 1028;
        change.nmhdr.code = DTN_DATETIMECHANGE;
        change.dwFlags = GDT_VALID;
        // Year, month and day only make the SYSTEMTIME valid. The expected time comes from minute
        // and second: 1 * 60 + 5 = 65 seconds.
        change.st.wYear = 2020, change.st.wMonth = 1, change.st.wDay = 1;
        change.st.wMinute = 1, change.st.wSecond = 5;
        // DTM_SETSYSTEMTIME sets what the field shows. The table only hears of it through the
        // WM_NOTIFY that follows, which is what the window gets when a user edits the field.
        SendMessageA(field, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&change.st));
        SendMessageA(table, WM_NOTIFY, 1028, reinterpret_cast<LPARAM>(&change));
        // Clicks OK, the table's "保存して終了" button, which ends its modal loop.
        SendMessageA(GetDlgItem(table, IDOK), BM_CLICK, 0, 0);
    }
};

TEST_F(ResultGraph, TheTimeTablesSaveAndCloseSavesTheTimes)
{
    // The table's fields are date-time controls, so their common-control class has to be
    // registered before the table opens.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    CResultDlg graph(3, {3, 4, 5}, nullptr);
    ASSERT_EQ(1, graph.timesModified);
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &TableDriver::Tick);
    graph.OpenTimeTable();
    // Kills the timer in case it never found the table, so it cannot fire in a later test.
    KillTimer(nullptr, timer);
    EXPECT_EQ((std::vector<int>{3, 65, 5}), graph.times);
    EXPECT_EQ(3, Doc().header.slideTimes[0]);
    EXPECT_EQ(65, Doc().header.slideTimes[1]);
    EXPECT_EQ(5, Doc().header.slideTimes[2]);
    EXPECT_EQ(0, graph.timesModified);
    messages.Clear();
    // Answering No means a question about unsaved times, had one been asked, would not have saved.
    // The loop only checks that no such question appears among the recorded messages.
    messages.SetAnswer(IDNO);
    graph.End();
    for (const auto& m : messages.Messages())
        EXPECT_EQ(std::string::npos, m.text.find("変更した時間が保存されていません")) << "asked after saving";
}

TEST_F(ResultGraph, ABorderDragChangesItsSlidesTimeOnRelease)
{
    CResultDlg graph(9, {10, 10, 10}, nullptr);
    // In this layout the graph's right end is at x = 300, 178 pixels from the 478 edge.
    graph.Layout(478, 508);   // graph 282 wide
    const RECT first = graph.borderRects[0];
    // Presses two pixels inside the first border, which lies between slide 1 and slide 2.
    ASSERT_TRUE(graph.PressBorder(first.left + 2, first.top + 5));
    // Dragging 1000 pixels left asks for far less than zero seconds, which is held to 1 on
    // release.
    graph.DragBorderTo(first.left + 2 - 1000);
    EXPECT_EQ((std::vector<int>{10, 10, 10}), graph.times) << "the graph changes only on release";
    graph.ReleaseBorder();
    EXPECT_EQ((std::vector<int>{1, 10, 10}), graph.times);
    EXPECT_EQ(1, graph.timesModified);
    // The last border lies at the graph's right end.
    EXPECT_EQ(478 - 178 - 2, graph.borderRects[2].left);
}

// The pointer's tooltip and cursor: each button names its work, the graph
// explains its borders, a border offers the drag and elsewhere shows nothing.
TEST_F(ResultGraph, TheButtonsAndTheGraphShowTheirTooltips)
{
    CResultDlg graph(9, {10, 10, 10}, nullptr);
    graph.Layout(600, 600);
    const char* const buttonTips[5] = {
        "【次頁へ】\n次の頁を表示します",
        "【前頁へ】\n前の頁を表示します",
        "【時間セット】\n一覧表を表示して、\n時間をセットします\n※ スライド数が多く、\nドラッグ＆ドロップでは\n"
        "セットできないときに使用できます",
        "【保存】\n現在の各スライドの時間を\n自動切替えリハーサル時の\nスライド切替え時間\nとして保存します",
        "【終了】\n終了します",
    };
    for (int i = 0; i < 5; ++i) {
        const RECT& b = graph.buttonRects[i];
        // Both a button's top-left corner and its centre count as on the button.
        for (const POINT p : {POINT{b.left, b.top}, POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}}) {
            const CResultDlg::Hover hover = graph.HoverAt(p.x, p.y);
            ASSERT_NE(nullptr, hover.tip) << i;
            EXPECT_STREQ(buttonTips[i], hover.tip) << i;
            EXPECT_EQ(CResultDlg::kHoverHand, hover.cursor) << i;
        }
    }
    // Between two buttons and above the graph: nothing.
    const RECT& first = graph.buttonRects[0];
    // One pixel past the first button's right edge is between buttons: the arrow cursor and no
    // tip.
    const CResultDlg::Hover gap = graph.HoverAt(first.right + 1, first.top + 5);
    EXPECT_EQ(nullptr, gap.tip);
    EXPECT_EQ(CResultDlg::kHoverArrow, gap.cursor);
    EXPECT_EQ(nullptr, graph.HoverAt(100, 20).tip);
    // In the graph, away from the borders: the help text.
    const RECT& area = graph.graphRect;
    const CResultDlg::Hover inside = graph.HoverAt(area.left + 10, (area.top + area.bottom) / 2);
    EXPECT_STREQ("※ グラフ内の境界線をドラッグ＆ドロップして各スライドの時間を変更し、自動切替え時間として保存できます\n"
                 "※ スライド数が多いときは右下のメニューで【時間セット】をクリックし、一覧表を表示して時間をセットすることができます",
                 inside.tip);
    EXPECT_EQ(CResultDlg::kHoverHand, inside.cursor);
    // On a border: no tooltip, the border's cursor.
    for (const RECT& border : graph.borderRects) {
        // One pixel in and three down from each border rect's corner, including the last border at
        // the graph's right end.
        const CResultDlg::Hover on = graph.HoverAt(border.left + 1, border.top + 3);
        EXPECT_EQ(nullptr, on.tip);
        EXPECT_EQ(CResultDlg::kHoverBorder, on.cursor);
    }
}

}  // namespace
