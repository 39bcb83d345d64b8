// The framework's layout controls in real windows: the scroll view, the
// two-row splitter, the dockable side pane and the ribbon status bar.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "fw/dock_pane.h"
#include "fw/message_loop.h"
#include "fw/ribbon_status_bar.h"
#include "fw/scroll_view.h"
#include "fw/splitter.h"
#include "tests/common/test_support.h"

namespace {

const char kHostClass[] = "FwPanesTestHost";

// A top-level window to hold the controls.
class Host : public FwWnd {
public:
    bool Make(int width, int height)
    {
        // Make fails if the class cannot be registered. COLOR_WINDOW + 1 is the system's way of
        // naming the window colour as a class background brush.
        if (!RegisterClassFor(kHostClass, 0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return false;
        FwCreateArgs args;
        args.className = kHostClass;
        // WS_CLIPCHILDREN keeps the host's own painting off its child controls.
        args.style = WS_POPUP | WS_CLIPCHILDREN;
        args.rect = {0, 0, width, height};
        return Create(args);
    }
};

// Runs the message loop for `ms` milliseconds (timers need it).
void PumpFor(DWORD ms)
{
    // The end time is kept as a DWORD and compared by signed difference, so the wait still ends
    // correctly when GetTickCount wraps past its largest value.
    DWORD end = GetTickCount() + ms;
    while (static_cast<int>(end - GetTickCount()) > 0) {
        // Waits at most 20 ms for any input or message, so timers are served without a busy loop.
        // Whatever arrived then runs through the framework's loop.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        FwMessageLoop::Main().PumpPending();
    }
}

// GetClientRect always gives left and top 0, so right and bottom are the width and height.
SIZE ClientSize(HWND w)
{
    RECT r;
    GetClientRect(w, &r);
    return {r.right, r.bottom};
}

using testsupport::ChildRect;

// Pixels darker than mid-grey inside `r` of the window's own painting (WM_PRINTCLIENT).
int DarkPixels(HWND w, const RECT& r)
{
    RECT c;
    GetClientRect(w, &c);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, c.right, c.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    // WM_PRINTCLIENT asks the window to paint its client area into the memory DC. This lets the
    // checks read what the control draws without reading the screen.
    SendMessageA(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            COLORREF p = GetPixel(mem, x, y);
            // A pixel counts as dark when its three channels sum below 3 * 96. For example, black
            // (0, 0, 0) counts and white does not.
            dark += GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 96;
        }
    }
    // The old bitmap is selected back before the bitmap is deleted, because a bitmap still
    // selected into a DC cannot be deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return dark;
}

// ---- Scroll view ----

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Make(400, 300));
        ASSERT_TRUE(view.CreateView(host.Handle(), 5, {0, 0, 400, 300}));
        // The area is 1050 by 1050 and no steps are given. The next test shows that the default
        // page is a tenth of the area (105) and a line is 10 pixels.
        view.SetScrollSizes({1050, 1050});
    }
    void TearDown() override { host.DestroyWindow(); }
    Host host;
    FwScrollView view;
};

TEST_F(ScrollViewTest, DefaultStepsAndRange)
{
    EXPECT_EQ(105, view.PageSize().cx);
    EXPECT_EQ(105, view.PageSize().cy);
    EXPECT_EQ(10, view.LineSize().cy);
    SIZE c = ClientSize(view.Handle());
    POINT m = view.MaxPosition();
    // At the furthest position the end of the area meets the window's edge, so the maximum is the
    // area size minus the client size.
    EXPECT_EQ(1050 - c.cx, m.x);
    EXPECT_EQ(1050 - c.cy, m.y);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(view.Handle(), SB_VERT, &si));
    EXPECT_EQ(0, si.nMin);
    // The scroll bar's range is inclusive, 0 to 1049 for 1050 pixels, and its page is the visible
    // client height.
    EXPECT_EQ(1049, si.nMax);
    EXPECT_EQ(static_cast<UINT>(c.cy), si.nPage);
}

TEST_F(ScrollViewTest, PositionsStayInTheArea)
{
    POINT m = view.MaxPosition();
    struct {
        POINT to, expected;
    } cases[] = {
        {{100, 200}, {100, 200}},
        {{-5, -1}, {0, 0}},
        {{5000, 5000}, {m.x, m.y}},
        {{m.x, 3}, {m.x, 3}},
    };
    // Positions are clamped to 0..MaxPosition on each axis separately. For example, (5000, 5000)
    // becomes MaxPosition and (-5, -1) becomes (0, 0). The vertical bar must show the same
    // position as the view.
    for (const auto& c : cases) {
        view.ScrollToPosition(c.to);
        EXPECT_EQ(c.expected.x, view.GetScrollPosition().x) << c.to.x;
        EXPECT_EQ(c.expected.y, view.GetScrollPosition().y) << c.to.y;
        EXPECT_EQ(c.expected.y, GetScrollPos(view.Handle(), SB_VERT));
    }
    // A smaller area pulls the position back; an area that fits scrolls to 0.
    view.ScrollToPosition({600, 600});
    // For a 500 by 700 area the new maximum is below 600 on each axis, so the position is pulled
    // back to it.
    view.SetScrollSizes({500, 700});
    EXPECT_EQ(view.MaxPosition().x, view.GetScrollPosition().x);
    EXPECT_EQ(view.MaxPosition().y, view.GetScrollPosition().y);
    // A 100 by 100 area fits in the client area, so the maximum is 0 on each axis.
    view.SetScrollSizes({100, 100});
    EXPECT_EQ(0, view.GetScrollPosition().x);
    EXPECT_EQ(0, view.GetScrollPosition().y);
}

TEST_F(ScrollViewTest, ScrollBarMessagesAndWheel)
{
    HWND h = view.Handle();
    POINT m = view.MaxPosition();
    struct {
        UINT message;
        WPARAM wParam;
        POINT expected;
    } steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, {0, 10}},
        {WM_VSCROLL, SB_PAGEDOWN, {0, 115}},
        {WM_HSCROLL, SB_PAGEDOWN, {105, 115}},
        {WM_HSCROLL, SB_LINEUP, {95, 115}},
        {WM_VSCROLL, SB_BOTTOM, {95, m.y}},
        {WM_VSCROLL, SB_LINEDOWN, {95, m.y}},
        {WM_VSCROLL, SB_TOP, {95, 0}},
        {WM_VSCROLL, SB_LINEUP, {95, 0}},
        {WM_HSCROLL, SB_TOP, {0, 0}},
        // Wheel towards the user: three lines down; with Shift: sideways.
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), {0, 30}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), {0, 0}},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)), {30, 0}},
        // Half a notch does nothing until the other half comes.
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), {30, 0}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), {30, 30}},
    };
    // Each message starts from the position the step before left. A line down gives 10, then a
    // page down adds 105 for 115, and moves past either end stop at 0 or at the maximum. One wheel
    // notch, WHEEL_DELTA, moves three lines, which is 30 pixels.
    for (const auto& s : steps) {
        SendMessageA(h, s.message, s.wParam, 0);
        EXPECT_EQ(s.expected.x, view.GetScrollPosition().x) << s.message << " " << s.wParam;
        EXPECT_EQ(s.expected.y, view.GetScrollPosition().y) << s.message << " " << s.wParam;
    }
}

TEST_F(ScrollViewTest, ExplicitStepsAndPreparedOrigin)
{
    // Explicit steps: the page is (200, 300) and the line is (7, 9). A vertical page plus a
    // vertical line gives 300 + 9 = 309, and one horizontal line gives 7.
    view.SetScrollSizes({2000, 2000}, {200, 300}, {7, 9});
    SendMessageA(view.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageA(view.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(view.Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(309, view.GetScrollPosition().y);
    EXPECT_EQ(7, view.GetScrollPosition().x);
    // Area coordinates of the scroll position fall on the window's (0, 0).
    HDC dc = GetDC(view.Handle());
    // PrepareDC shifts the DC's origin by the scroll position, so LPtoDP maps the area point (7,
    // 309) to device (0, 0).
    view.PrepareDC(dc);
    POINT p = {7, 309};
    LPtoDP(dc, &p, 1);
    ReleaseDC(view.Handle(), dc);
    EXPECT_EQ(0, p.x);
    EXPECT_EQ(0, p.y);
}

// A view that paints a black square at area coordinates (500, 500)-(520, 520).
class SquareView : public FwScrollView {
protected:
    void OnDraw(HDC dc) override
    {
        // The whole area is painted white first, so any dark pixel found can only belong to the
        // square.
        RECT all = {0, 0, 2000, 2000};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT square = {500, 500, 520, 520};
        FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
};

TEST(ScrollViewDrawTest, OnDrawPaintsInAreaCoordinates)
{
    Host host;
    ASSERT_TRUE(host.Make(400, 300));
    SquareView view;
    ASSERT_TRUE(view.CreateView(host.Handle(), 5, {0, 0, 400, 300}));
    view.SetScrollSizes({2000, 2000});
    // Scrolled to (450, 480), the square at 500..520 falls on window pixels 50..70 across and
    // 20..40 down. That is 20 by 20, so 400 dark pixels.
    view.ScrollToPosition({450, 480});
    EXPECT_EQ(400, DarkPixels(view.Handle(), {50, 20, 70, 40}));
    EXPECT_EQ(0, DarkPixels(view.Handle(), {0, 0, 50, 20}));
    view.ScrollToPosition({0, 0});
    SIZE c = ClientSize(view.Handle());
    // At (0, 0) the square at 500 lies past the client area, so nothing dark is drawn.
    EXPECT_EQ(0, DarkPixels(view.Handle(), {0, 0, c.cx, c.cy}));
    host.DestroyWindow();
}

// ---- Splitter ----

class SplitHost : public FwSplitterHost {
public:
    // Records each row change as a POINT, with the top height in x and the bottom height in y.
    void OnSplitterRowsChanged(int top, int bottom) override { rows.push_back({top, bottom}); }
    void OnSplitterHint(const std::string& text) override { hints.push_back(text); }
    std::vector<POINT> rows;
    std::vector<std::string> hints;
};

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Make(400, 506));
        // The splitter is 506 high with a top row of 300. The first test below shows the bar takes
        // 6 pixels, which leaves 200 for the bottom row.
        ASSERT_TRUE(splitter.Create(host.Handle(), 59648, {0, 0, 400, 506}, 300, &splitHost));
        top = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, splitter.Handle(), nullptr,
                              nullptr, nullptr);
        bottom = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, splitter.Handle(),
                                 nullptr, nullptr, nullptr);
        splitter.SetPanes(top, bottom);
        // With these limits the bottom row collapses to 0 below 50, grows no higher than 300, and
        // opens at 60 on a double click.
        splitter.SetBottomLimits(50, 300, 60);
    }
    void TearDown() override { host.DestroyWindow(); }
    // Drags the bar so that the bottom row would be `bottomHeight` high.
    void DragTo(int bottomHeight, bool escape = false)
    {
        // Presses 2 pixels into the bar and moves by the same offset, so the bar's top lands at
        // 500 - bottomHeight. 500 is the splitter's 506 less the bar.
        RECT bar = splitter.BarRect();
        HWND h = splitter.Handle();
        int grab = bar.top + 2;
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, grab));
        int newTop = 500 - bottomHeight;
        SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, newTop + 2));
        if (escape) {
            // The key reaches the loop's filters first, wherever the focus is.
            MSG esc = {host.Handle(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
            // True shows that the dragging splitter took Esc through the loop's filters. The
            // cancel test checks that Esc is no longer taken once the drag is over.
            EXPECT_TRUE(FwMessageLoop::Main().PreTranslate(esc));
        }
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(10, newTop + 2));
    }
    Host host;
    SplitHost splitHost;
    FwRowSplitter splitter;
    HWND top = nullptr, bottom = nullptr;
};

TEST_F(SplitterTest, PanesFollowTheRows)
{
    EXPECT_EQ(300, splitter.TopHeight());
    EXPECT_EQ(200, splitter.BottomHeight());
    RECT t = ChildRect(top), b = ChildRect(bottom);
    EXPECT_EQ(300, t.bottom - t.top);
    // The bottom pane starts below the 6-pixel bar, at 300 + 6 = 306, and runs down to 506.
    EXPECT_EQ(306, b.top);
    EXPECT_EQ(506, b.bottom);
    EXPECT_EQ(400, b.right - b.left);
}

TEST_F(SplitterTest, DraggingKeepsTheBottomRowWithinItsLimits)
{
    struct {
        int dragged, expected;
    } cases[] = {{120, 120}, {40, 0}, {350, 300}, {50, 50}, {49, 0}, {300, 300}};
    // Each case starts from a top height of 250. Drags to 40 and 49 collapse the row to 0, 350
    // stops at 300, and 50 itself stays open. A collapsed bottom pane is hidden.
    for (const auto& c : cases) {
        splitter.SetTopHeight(250);
        DragTo(c.dragged);
        EXPECT_FALSE(splitter.IsDragging());
        EXPECT_EQ(c.expected, splitter.BottomHeight()) << c.dragged;
        EXPECT_EQ(500 - c.expected, splitter.TopHeight()) << c.dragged;
        ASSERT_FALSE(splitHost.rows.empty());
        // The host was told the final bottom height, in y.
        EXPECT_EQ(c.expected, splitHost.rows.back().y);
        EXPECT_EQ(c.expected > 0, (GetWindowLongPtrA(bottom, GWL_STYLE) & WS_VISIBLE) != 0) << c.dragged;
    }
}

TEST_F(SplitterTest, EscapeCancelsADrag)
{
    // The drag is cancelled before the button goes up, so the release moves nothing and the rows
    // stay at 300 and 200.
    DragTo(120, true);
    EXPECT_EQ(300, splitter.TopHeight());
    EXPECT_EQ(200, splitter.BottomHeight());
    EXPECT_FALSE(splitter.IsDragging());
    MSG esc = {host.Handle(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    // Once no drag is running, Esc is not taken, so the splitter's filter no longer consumes it.
    EXPECT_FALSE(FwMessageLoop::Main().PreTranslate(esc));
}

TEST_F(SplitterTest, DoubleClickTogglesTheBottomRow)
{
    // A top height of 500 leaves nothing for the bottom row, which then counts as collapsed.
    splitter.SetTopHeight(500);
    ASSERT_TRUE(splitter.IsBottomCollapsed());
    RECT bar = splitter.BarRect();
    SendMessageA(splitter.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, bar.top + 2));
    // A double click on the collapsed row opens it at its open height of 60, leaving 500 - 60 =
    // 440 for the top.
    EXPECT_EQ(60, splitter.BottomHeight());
    EXPECT_EQ(440, splitter.TopHeight());
    bar = splitter.BarRect();
    SendMessageA(splitter.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, bar.top + 2));
    EXPECT_EQ(0, splitter.BottomHeight());
    // A double click away from the bar does nothing.
    SendMessageA(splitter.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 100));
    EXPECT_EQ(0, splitter.BottomHeight());
}

TEST_F(SplitterTest, CollapsedBarHintIsWithdrawnByATimer)
{
    // A multi-line tip text. The test only needs the same text to reach the host.
    const std::string tip = "【スライド一覧エリア】\n上方へドラッグ＆ドロップするか、Ｗクリックすると\nスライ"
                            "ド一覧エリアを表示します";
    splitter.SetCollapsedTip(tip, 0xF79E6B, 0xC6F7FF);
    // Over the bar of an open bottom row: no hint.
    RECT bar = splitter.BarRect();
    SendMessageA(splitter.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, bar.top + 2));
    EXPECT_TRUE(splitHost.hints.empty());
    EXPECT_FALSE(splitter.IsTipActive());
    // Ends this pointer visit before the row is collapsed for the next one.
    SendMessageA(splitter.Handle(), WM_MOUSELEAVE, 0, 0);

    splitter.SetTopHeight(500);
    bar = splitter.BarRect();
    SendMessageA(splitter.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, bar.top + 2));
    // The move returns at once with the hint still shown; the thread did not wait.
    ASSERT_EQ(1u, splitHost.hints.size());
    EXPECT_EQ(tip, splitHost.hints[0]);
    EXPECT_TRUE(splitter.IsTipActive());
    EXPECT_TRUE(splitter.IsHintShown());
    // More moves over the bar do not repeat it.
    SendMessageA(splitter.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, bar.top + 3));
    EXPECT_EQ(1u, splitHost.hints.size());
    // Pumps 400 ms past kHintMs so the timer that withdraws the hint has run. The withdrawal
    // reaches the host as an empty text.
    PumpFor(FwRowSplitter::kHintMs + 400);
    ASSERT_EQ(2u, splitHost.hints.size());
    EXPECT_EQ("", splitHost.hints[1]);
    EXPECT_FALSE(splitter.IsHintShown());
}

// The splitter's tooltip is made when the pointer first moves over the bar,
// with the text and colours given before; those given after reach it too.
TEST_F(SplitterTest, TheTooltipIsMadeWhenThePointerFirstMovesOverTheBar)
{
    splitter.SetCollapsedTip("一覧を表示します", 0xF79E6B, 0xC6F7FF);
    splitter.SetTopHeight(500);
    // No tooltip with tools exists before the pointer's first move, even though the tip text is
    // already set.
    EXPECT_EQ(nullptr, testsupport::TooltipWithToolsOf(splitter.Handle()));
    const RECT bar = splitter.BarRect();
    SendMessageA(splitter.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, bar.top + 2));
    const HWND tip = testsupport::TooltipWithToolsOf(splitter.Handle());
    ASSERT_NE(nullptr, tip);
    // The tool's id is the splitter's own window handle.
    const UINT_PTR id = reinterpret_cast<UINT_PTR>(splitter.Handle());
    EXPECT_EQ("一覧を表示します", testsupport::ToolText(tip, splitter.Handle(), id));
    EXPECT_EQ(0xF79E6B, SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0));
    EXPECT_EQ(0xC6F7FF, SendMessageA(tip, TTM_GETTIPTEXTCOLOR, 0, 0));
    EXPECT_TRUE(splitter.IsTipActive());
    // Changing the tip after the tooltip exists updates that same tooltip and makes no new one.
    splitter.SetCollapsedTip("別の案内", 0x102030, 0x405060);
    EXPECT_EQ(tip, testsupport::TooltipWithToolsOf(splitter.Handle()));
    EXPECT_EQ("別の案内", testsupport::ToolText(tip, splitter.Handle(), id));
    EXPECT_EQ(0x102030, SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0));
    EXPECT_EQ(0x405060, SendMessageA(tip, TTM_GETTIPTEXTCOLOR, 0, 0));
}

TEST_F(SplitterTest, ACollapsedRowStaysCollapsedWhenTheWindowGrows)
{
    splitter.SetTopHeight(500);
    // At 606 the rows have 600 pixels. The collapsed row keeps 0 and the top row takes all 600.
    MoveWindow(splitter.Handle(), 0, 0, 400, 606, TRUE);
    EXPECT_EQ(0, splitter.BottomHeight());
    EXPECT_EQ(600, splitter.TopHeight());
    splitter.SetTopHeight(400);
    // At 706 the rows have 700. With a top of 400 asked for, the bottom row gets 300, exactly its
    // limit.
    MoveWindow(splitter.Handle(), 0, 0, 400, 706, TRUE);
    EXPECT_EQ(400, splitter.TopHeight());
    EXPECT_EQ(300, splitter.BottomHeight());
}

TEST_F(SplitterTest, AnOpenRowGrowsNoHigherThanItsLimitWhenTheWindowGrows)
{
    splitter.SetTopHeight(400);
    // At 1006 the rows have 1000 pixels. The bottom row stops at its 300 limit, so the top row
    // takes 700, more than the 400 asked for.
    MoveWindow(splitter.Handle(), 0, 0, 400, 1006, TRUE);
    EXPECT_EQ(300, splitter.BottomHeight());
    EXPECT_EQ(700, splitter.TopHeight());
    // Smaller again: the top row goes back to the height asked for first.
    MoveWindow(splitter.Handle(), 0, 0, 400, 906, TRUE);
    // The rows have 900 pixels and the bottom row is still at its 300 limit, so the top gets 900 -
    // 300 = 600.
    EXPECT_EQ(600, splitter.TopHeight());
    EXPECT_EQ(300, splitter.BottomHeight());
}

// The rows for a height, from the height asked for of the top row.
TEST(SplitterRows, TheBottomRowKeepsItsLimitsWhateverTheHeight)
{
    FwRowLimits limits;
    limits.collapseBelow = 50;
    limits.leastOpen = 66;
    limits.maxHeight = 300;
    limits.openHeight = 66;
    struct {
        int total, wanted;
        bool collapsed;
        int top;
    } cases[] = {
        {700, 400, false, 400},    // as asked
        {1000, 400, false, 700},   // the bottom row no higher than 300
        {450, 400, false, 384},    // nor lower than 66: the top row gives way
        {100, 400, false, 34},
        {40, 400, false, 0},       // too low for an open row: all of it
        {0, 400, false, 0},        // a minimised window
        {700, 700, false, 634},    // asked for all of it: the row stays open
        {700, 900, false, 634},
        {700, -5, false, 400},
        {700, 400, true, 700},     // collapsed stays collapsed
        {0, 400, true, 0},
    };
    // For 450 with 400 asked for, the bottom would get 50, below the 66 least height, so the top
    // gives way to 450 - 66 = 384. A total of 40 cannot hold 66, so the top gets 0. Asking 700 or
    // 900 still leaves 66 open. Asking -5 gives 400, because the bottom row may take no more than
    // 300.
    for (const auto& c : cases)
        EXPECT_EQ(c.top, FwRowsTopHeight(c.total, c.wanted, c.collapsed, limits)) << c.total << " " << c.wanted;
}

TEST_F(SplitterTest, ASmallerWindowNeverSqueezesAnOpenRowAway)
{
    // A least open height of 66 is added to the earlier limits.
    splitter.SetBottomLimits(50, 300, 60, 66);
    splitter.SetTopHeight(400);   // 100 for the bottom row
    struct {
        int height, bottom;
    } steps[] = {{1006, 300}, {306, 66}, {106, 66}, {40, 34}, {0, 0}, {506, 100}};
    // At 1006 the bottom row reaches its 300 limit. At 306 and 106 it keeps its least height of 66
    // and the top row yields. At 40 the bottom takes all 34 pixels left after the bar. At 506 it
    // is back to the 100 asked for.
    for (const auto& step : steps) {
        MoveWindow(splitter.Handle(), 0, 0, 400, step.height, TRUE);
        EXPECT_EQ(step.bottom, splitter.BottomHeight()) << step.height;
        // The top row gets whatever the bar and the bottom row leave, and never less than 0.
        EXPECT_EQ(std::max(0, step.height - FwRowSplitter::kBarHeight) - step.bottom, splitter.TopHeight())
            << step.height;
    }
    // Back at the first height the rows are as they were asked for.
    EXPECT_EQ(400, splitter.TopHeight());
    EXPECT_FALSE(splitter.IsBottomCollapsed());
    // What is kept for the next run is the height asked for, never a collapsed row.
    EXPECT_EQ(400, splitter.TopHeightToKeep());
    splitter.ToggleBottom();
    ASSERT_TRUE(splitter.IsBottomCollapsed());
    // While the row is collapsed, the value kept is the top height that leaves an open row of
    // least height: 500 - 66 = 434.
    EXPECT_EQ(500 - 66, splitter.TopHeightToKeep());
    splitter.ToggleBottom();
    EXPECT_EQ(66, splitter.BottomHeight());   // opened at its least height, above 60
}

TEST_F(SplitterTest, ADragBetweenCollapsingAndTheLeastHeightOpensTheLeastHeight)
{
    splitter.SetBottomLimits(50, 300, 60, 66);
    struct {
        int dragged, expected;
    } cases[] = {{55, 66}, {65, 66}, {66, 66}, {49, 0}, {120, 120}};
    // Drops between the collapse limit of 50 and the least height of 66 open the row at 66. 49
    // still collapses, and 120 is kept as it is.
    for (const auto& c : cases) {
        splitter.SetTopHeight(250);
        DragTo(c.dragged);
        EXPECT_EQ(c.expected, splitter.BottomHeight()) << c.dragged;
    }
}

TEST_F(SplitterTest, CollapsingNeedsRoomForAnOpenRow)
{
    splitter.SetBottomLimits(50, 300, 60, 66);
    // With 50 pixels for the rows there is no room for an open row of at least 66, so
    // CollapseBottom returns false.
    MoveWindow(splitter.Handle(), 0, 0, 400, 56, TRUE);   // 50 pixels for the rows
    EXPECT_FALSE(splitter.CollapseBottom());
    MoveWindow(splitter.Handle(), 0, 0, 400, 506, TRUE);
    EXPECT_EQ(200, splitter.BottomHeight());
    EXPECT_TRUE(splitter.CollapseBottom());
    EXPECT_TRUE(splitter.IsBottomCollapsed());
    EXPECT_FALSE(splitter.CollapseBottom());   // already
}

// ---- Dock pane ----

class DockPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Make(800, 600));
        // The pane is created 200 pixels wide with a caption.
        ASSERT_TRUE(pane.Create(host.Handle(), 150, "プロパティ", 200));
        content = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, pane.Handle(), nullptr,
                                  nullptr, nullptr);
        pane.SetContent(content);
        // The layout callback places the pane again in the same area and stores what is left for
        // the rest of the frame. Later Show, side and width changes can therefore be read off
        // rest.
        pane.SetOnLayout([this] {
            ++layouts;
            rest = pane.Place(area);
        });
        rest = pane.Place(area);
    }
    void TearDown() override { host.DestroyWindow(); }
    Host host;
    FwDockPane pane;
    HWND content = nullptr;
    RECT area = {0, 30, 800, 580};
    RECT rest = {};
    int layouts = 0;
};

TEST_F(DockPaneTest, DockedOnTheRightWithCaptionAndContent)
{
    // The pane is docked on the right and is 200 wide in the 800-wide area, so the rest runs from
    // 0 to 600.
    EXPECT_EQ(600, rest.right);
    EXPECT_EQ(0, rest.left);
    EXPECT_EQ(30, rest.top);
    RECT r = ChildRect(pane.Handle());
    EXPECT_EQ(600, r.left);
    EXPECT_EQ(800, r.right);
    EXPECT_EQ(30, r.top);
    EXPECT_EQ(580, r.bottom);
    EXPECT_EQ("プロパティ", pane.Caption());
    RECT c = ChildRect(content);
    // The content sits below the caption and right of the resizing edge. Its bottom, 550, is the
    // pane's height, 580 - 30.
    EXPECT_EQ(FwDockPane::kCaptionHeight, c.top);
    EXPECT_EQ(FwDockPane::kEdgeWidth, c.left);   // the resizing edge is on the inner (left) side
    EXPECT_EQ(550, c.bottom);
}

TEST_F(DockPaneTest, HiddenPaneTakesNothingAndOtherSide)
{
    pane.Show(false);
    EXPECT_FALSE(pane.IsShown());
    EXPECT_EQ(800, rest.right);
    EXPECT_EQ(0, rest.left);
    pane.Show(true);
    EXPECT_EQ(600, rest.right);
    pane.SetDockSide(FwDockPane::kLeft);
    EXPECT_EQ(200, rest.left);
    EXPECT_EQ(800, rest.right);
    EXPECT_EQ(0, ChildRect(pane.Handle()).left);
    EXPECT_EQ(0, ChildRect(content).left);   // the edge moved to the right side
    // Show(false), Show(true) and SetDockSide each ran the layout callback.
    EXPECT_GE(layouts, 3);
}

TEST_F(DockPaneTest, EdgeDragResizesWithinLimits)
{
    HWND h = pane.Handle();
    // The press is 2 pixels in from the pane's left edge, which is the resizing edge. Moving to
    // -48 drags it 50 pixels left, so the pane grows from 200 to 250 and the rest shrinks to 550.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 100));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-48, 100));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(-48, 100));
    EXPECT_EQ(250, pane.Width());
    EXPECT_EQ(550, rest.right);
    // Esc during a drag puts the width back.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 100));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-100, 100));
    // Esc is sent straight to the pane here, not through the message loop.
    SendMessageA(h, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(250, pane.Width());
    // A press away from the edge is not a drag.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 100));
    EXPECT_EQ(250, pane.Width());
    pane.SetWidth(10);
    // SetWidth clamps its value. 10 rises to kMinWidth, and 5000 falls to 400, half of the
    // 800-wide area placed last.
    EXPECT_EQ(FwDockPane::kMinWidth, pane.Width());
    pane.SetWidth(5000);
    EXPECT_EQ(400, pane.Width());   // never more than half of the frame
}

// The rest of the frame keeps at least half of its width: the pane narrows
// first and takes its width back as the frame widens.
TEST_F(DockPaneTest, TheRestKeepsAtLeastHalfTheWidth)
{
    // The pane is placed in a wide area first, so the 420 asked for is not cut by the half-width
    // rule.
    rest = pane.Place(RECT{0, 30, 1600, 580});
    pane.SetWidth(420);
    struct {
        int width, pane;
    } cases[] = {{1600, 420}, {840, 420}, {800, 400}, {784, 392}, {400, 200}, {90, 45}, {1200, 420}};
    for (const auto& c : cases) {
        area = RECT{0, 30, c.width, 580};
        rest = pane.Place(area);
        const RECT r = ChildRect(pane.Handle());
        EXPECT_EQ(c.pane, r.right - r.left) << c.width;
        EXPECT_EQ(c.width - c.pane, rest.right - rest.left) << c.width;
        EXPECT_GE(rest.right - rest.left, c.width / 2) << c.width;
    }
    // The width asked for is still 420 after the shown width was cut down.
    EXPECT_EQ(420, pane.Width());
}

// ---- Ribbon status bar ----

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Make(900, 400));
        ASSERT_TRUE(bar.Create(host.Handle(), 59393));
        // Panes are added in order. Each definition gives an id, a label for the customise menu, a
        // starting text, a width text and a tooltip.
        for (const FwStatusPaneDef& d : kPanes)
            ASSERT_TRUE(bar.AddPane(d));
    }
    void TearDown() override { host.DestroyWindow(); }
    Host host;
    FwRibbonStatusBar bar;
    const std::vector<FwStatusPaneDef> kPanes = {
        {121, "OBJECT", "", "Image 9999", "オブジェクト名 SNO", true},
        {311, "POS", "", "9999, 9999", "主選択位置(単位:Pixel)", true},
        {312, "SIZE", "", "999×999", "主選択サイズ(単位:Pixel)", true},
        {313, "CURSOR", "", "9999, 9999", "カーソル位置(単位:Pixel)", true},
        {314, "OBJECT CNT", "0", "9999", "全オブジェクト数", true},
        {315, "OBJECT CNT IN PAGE", "0", "9999", "現在の頁内のオブジェクト数", true},
        {316, "RGB", "", "255, 255, 255", "RGB", true},
    };
};

TEST_F(StatusBarTest, PanesInOrderWideEnoughForTheirWidthTexts)
{
    ASSERT_EQ(7, bar.PaneCount());
    // Adding an id that the bar already holds is refused.
    EXPECT_FALSE(bar.AddPane(kPanes[2]));
    HDC dc = GetDC(bar.Handle());
    // The bar's own font is selected so that the width texts are measured the way the bar draws
    // them.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(bar.Handle(), WM_GETFONT, 0, 0)));
    int previousRight = -1;
    for (int i = 0; i < 7; ++i) {
        const FwStatusPaneDef& d = kPanes[static_cast<size_t>(i)];
        EXPECT_EQ(d.id, bar.PaneId(i));
        EXPECT_EQ(i, bar.PaneIndex(d.id));
        EXPECT_EQ(d.text, bar.PaneText(d.id));
        EXPECT_EQ(d.tooltip, bar.PaneTooltip(d.id));
        RECT r = bar.PaneRect(d.id);
        SIZE s;
        GetTextExtentPoint32A(dc, d.widthText.c_str(), static_cast<int>(d.widthText.size()), &s);
        // Each pane must be wider than half of its width text's measured extent.
        EXPECT_GT(r.right - r.left, s.cx / 2) << d.label;
        if (previousRight >= 0) {
            // Panes touch: each one starts where the one before it ends.
            EXPECT_EQ(previousRight, r.left) << d.label;
        }
        previousRight = r.right;
    }
    SelectObject(dc, old);
    ReleaseDC(bar.Handle(), dc);
    // The last pane ends within 40 pixels of the 900-wide bar's right side.
    EXPECT_LE(previousRight, 900);
    EXPECT_GT(previousRight, 860);
    // The information area ends where the first pane begins.
    EXPECT_EQ(bar.PaneRect(121).left, bar.InformationRect().right);
}

TEST_F(StatusBarTest, TextsThroughTheBarAndThePaneInterface)
{
    EXPECT_TRUE(bar.SetPaneText(314, "12"));
    EXPECT_EQ("12", bar.PaneText(314));
    // Pane returns an interface whose text is the same text the bar reports. An unknown id gives
    // null, and SetPaneText returns false for it.
    FwStatusPane* pane = bar.Pane(316);
    ASSERT_NE(nullptr, pane);
    pane->SetText("255, 0, 0");
    EXPECT_EQ("255, 0, 0", bar.PaneText(316));
    EXPECT_EQ("255, 0, 0", pane->GetText());
    EXPECT_EQ(nullptr, bar.Pane(999));
    EXPECT_FALSE(bar.SetPaneText(999, "x"));
}

TEST_F(StatusBarTest, HiddenPaneLeavesRoomAndTheMenuListsLabels)
{
    RECT before = bar.PaneRect(311);
    bar.ShowPane(312, false);
    EXPECT_FALSE(bar.IsPaneVisible(312));
    RECT hidden = bar.PaneRect(312);
    EXPECT_TRUE(IsRectEmpty(&hidden));
    RECT after = bar.PaneRect(311);
    // Hiding 312 frees its room, and the panes to its left move right. 311 now starts further
    // right and ends where 313 begins.
    EXPECT_GT(after.left, before.left);
    EXPECT_EQ(bar.PaneRect(313).left, after.right);

    HMENU menu = bar.BuildCustomizeMenu();
    ASSERT_EQ(7, GetMenuItemCount(menu));
    for (int i = 0; i < 7; ++i) {
        char text[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        EXPECT_EQ(kPanes[static_cast<size_t>(i)].label, text);
        UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // Every label is listed, and each is checked while its pane is shown. Only index 2, pane
        // 312, is hidden. Item ids are kMenuBase plus the pane's index.
        EXPECT_EQ(i != 2, (state & MF_CHECKED) != 0) << i;
        EXPECT_EQ(FwRibbonStatusBar::kMenuBase + i, GetMenuItemID(menu, i));
    }
    DestroyMenu(menu);
}

// The tooltip of the bar: the tools it holds, by id, with their rectangles and texts.
struct BarTool {
    RECT rect;
    std::string text;
};

// Reads each tool of a tooltip with TTM_ENUMTOOLSA into a map keyed by tool id. The V1 size of
// TTTOOLINFOA is enough to get the id, rectangle and text.
std::map<UINT_PTR, BarTool> BarTools(HWND tooltip)
{
    std::map<UINT_PTR, BarTool> tools;
    const int n = static_cast<int>(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        TTTOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.lpszText = text;
        if (SendMessageA(tooltip, TTM_ENUMTOOLSA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti)))
            tools[ti.uId] = BarTool{ti.rect, text};
    }
    return tools;
}

// The bar's tooltip is made when the pointer first moves over the bar, with
// the tips as they are then; from then on each shown pane has one tool over it.
TEST_F(StatusBarTest, EachShownPaneHasOneTipOverItFromThePointersFirstMove)
{
    EXPECT_EQ(nullptr, testsupport::TooltipWithToolsOf(bar.Handle()));
    // A tip set before the tooltip exists must already be in it when it is made.
    bar.SetPaneTooltip(316, "色の値");
    const RECT first = bar.PaneRect(121);
    SendMessageA(bar.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(first.left + 2, first.top + 2));
    HWND tooltip = testsupport::TooltipWithToolsOf(bar.Handle());
    ASSERT_NE(nullptr, tooltip);
    const struct {
        const char* step;
        void (*act)(FwRibbonStatusBar&);
    } steps[] = {
        {"made", [](FwRibbonStatusBar&) {}},
        {"narrower", [](FwRibbonStatusBar& b) { MoveWindow(b.Handle(), 0, 0, 700, 24, TRUE); }},
        {"a pane hidden", [](FwRibbonStatusBar& b) { b.ShowPane(312, false); }},
        {"a tip changed", [](FwRibbonStatusBar& b) { b.SetPaneTooltip(314, "頁の中の数"); }},
        {"a tip taken away", [](FwRibbonStatusBar& b) { b.SetPaneTooltip(316, ""); }},
        {"wider", [](FwRibbonStatusBar& b) { MoveWindow(b.Handle(), 0, 0, 880, 24, TRUE); }},
        {"the pane shown again", [](FwRibbonStatusBar& b) { b.ShowPane(312, true); }},
        {"the tip given back", [](FwRibbonStatusBar& b) { b.SetPaneTooltip(316, "色"); }},
    };
    for (const auto& s : steps) {
        s.act(bar);
        std::map<UINT_PTR, BarTool> tools = BarTools(tooltip);
        size_t wanted = 0;
        for (int i = 0; i < bar.PaneCount(); ++i) {
            const UINT id = bar.PaneId(i);
            const std::string tip = bar.PaneTooltip(id);
            // Each tool's id is the pane's index plus one.
            auto it = tools.find(static_cast<UINT_PTR>(i + 1));
            // A hidden pane, or a pane with an empty tip, must have no tool.
            if (!bar.IsPaneVisible(id) || tip.empty()) {
                EXPECT_TRUE(it == tools.end()) << s.step << ": pane " << id;
                continue;
            }
            ++wanted;
            ASSERT_TRUE(it != tools.end()) << s.step << ": pane " << id;
            const RECT pane = bar.PaneRect(id);
            EXPECT_TRUE(EqualRect(&pane, &it->second.rect)) << s.step << ": pane " << id;
            EXPECT_EQ(tip, it->second.text) << s.step << ": pane " << id;
        }
        // After every step there are no tools beyond those of the shown panes that have tips.
        EXPECT_EQ(wanted, tools.size()) << s.step;
    }
}

TEST_F(StatusBarTest, PaneAndInformationTextsAreDrawnInTheirPlaces)
{
    // Inside the pane's frame, away from its sunken edge.
    RECT pane = bar.PaneRect(311);
    // Shrunk by 3 pixels so the sunken edge stays out of the count. emptyPane records what is
    // already dark there with no text.
    InflateRect(&pane, -3, -3);
    RECT info = bar.InformationRect();
    InflateRect(&info, -2, -3);
    int emptyPane = DarkPixels(bar.Handle(), pane);
    EXPECT_EQ(0, DarkPixels(bar.Handle(), info));
    bar.SetPaneText(311, "9999, 9999");
    bar.SetInformation("ステータスバーに操作ガイドを表示");
    // More than 10 extra dark pixels shows that text was drawn. Clearing the text gives back
    // exactly the empty count.
    EXPECT_GT(DarkPixels(bar.Handle(), pane), emptyPane + 10);
    EXPECT_GT(DarkPixels(bar.Handle(), info), 10);
    bar.SetPaneText(311, "");
    EXPECT_EQ(emptyPane, DarkPixels(bar.Handle(), pane));
}

TEST_F(StatusBarTest, TimedInformationIsClearedByATimer)
{
    bar.SetInformation("ガイド");
    EXPECT_EQ("ガイド", bar.Information());
    // Setting the bar's window text also sets its information text.
    SetWindowTextA(bar.Handle(), "設定しました");
    EXPECT_EQ("設定しました", bar.Information());
    bar.SetInformation("一秒", 150);
    EXPECT_EQ("一秒", bar.Information());
    // Pumps for 450 ms, three times the 150 ms given, so the timer that clears the text has run.
    PumpFor(450);
    EXPECT_EQ("", bar.Information());
    // A newer text without a duration stays.
    bar.SetInformation("古い", 150);
    // The newer text has no duration, so the older text's timer must leave it alone.
    bar.SetInformation("新しい");
    PumpFor(400);
    EXPECT_EQ("新しい", bar.Information());
}

}   // namespace
