/*
 * Shows per-slide times as a page of up to 20 thumbnails (5 columns by 4 rows), each with its
 * number and time, above a bar graph where each slide's bar width follows its time. The five drawn
 * buttons page through the thumbnails, open the time table, save, and end. The constructor copies
 * the times and raises any zero times. Dragging a border between bars or editing in the table
 * changes the copy. Save writes the copy into the document header after an undo snapshot. Paint
 * calls Layout for the hit-test rectangles used by the mouse code. The thumbnailsStale_ flag
 * decides whether Paint renders thumbnails again or reuses them.
 */
#include "editor/result_graph.h"
#include <commctrl.h>
#include <cstdio>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/result_graph_rules.h"
#include "editor/time_table.h"
#include "fw/document.h"
#include "render/nodesub.h"
#include "render/renderer.h"
#include "res/tessaly_ids.h"
#include "fw/gdi.h"

namespace {

// Each thumbnail column and each graph bar (slide i uses i % 5) gets its colour from kColumn;
// kLabel gives the number's text colour on that column's colour.
const COLORREF kColumn[5] = {0x0008F7, 0x0082FF, 0x08F7F7, 0x10F710, 0xBD3100};
const COLORREF kLabel[5] = {0x08F7F7, 0x08F7F7, 0x000000, 0x000000, 0x08F7F7};
// The smallest window size, used as the default size, as the lower bound for the stored size, and
// as the minimum tracking size.
const int kMinWidth = 478;
const int kMinHeight = 508;

void FillBox(HDC dc, const RECT& r, COLORREF c)
{
    FwBrush b(CreateSolidBrush(c));
    FillRect(dc, &r, b);
}

void FrameBox(HDC dc, const RECT& r, COLORREF c)
{
    FwBrush b(CreateSolidBrush(c));
    FrameRect(dc, &r, b);
}

// The five buttons drawn as their pictures: right arrow, left arrow, grid,
// disk, cross.
void DrawButton(HDC dc, int i, const RECT& r)
{
    FillBox(dc, r, 0xF7E7D6);
    FrameBox(dc, r, 0x9C6B42);
    FwPen pen(CreatePen(PS_SOLID, 2, 0x9C6B42));
    FwSelect penSelected(dc, pen);
    const int l = r.left + 6, t = r.top + 6, rr = r.right - 6, b = r.bottom - 6, cy = (t + b) / 2;
    switch (i) {
    case 0:
        MoveToEx(dc, l, cy, nullptr), LineTo(dc, rr, cy), LineTo(dc, rr - 5, cy - 5);
        MoveToEx(dc, rr, cy, nullptr), LineTo(dc, rr - 5, cy + 5);
        break;
    case 1:
        MoveToEx(dc, rr, cy, nullptr), LineTo(dc, l, cy), LineTo(dc, l + 5, cy - 5);
        MoveToEx(dc, l, cy, nullptr), LineTo(dc, l + 5, cy + 5);
        break;
    case 2:
        for (int k = 0; k < 3; ++k) {
            MoveToEx(dc, l, t + k * 6, nullptr), LineTo(dc, rr, t + k * 6);
            MoveToEx(dc, l + k * 6, t, nullptr), LineTo(dc, l + k * 6, b);
        }
        break;
    case 3:
        Rectangle(dc, l, t, rr, b);
        MoveToEx(dc, l + 3, t + 4, nullptr), LineTo(dc, rr - 3, t + 4);
        break;
    default:
        MoveToEx(dc, l, t, nullptr), LineTo(dc, rr, b);
        MoveToEx(dc, rr, t, nullptr), LineTo(dc, l, b);
        break;
    }
}

const char* const kGraphHelp =
    "※ グラフ内の境界線をドラッグ＆ドロップして各スライドの時間を変更し、自動切替え時間として保存できます\n"
    "※ スライド数が多いときは右下のメニューで【時間セット】をクリックし、一覧表を表示して時間をセットすることができます";

const char* const kButtonTips[5] = {
    "【次頁へ】\n次の頁を表示します",
    "【前頁へ】\n前の頁を表示します",
    "【時間セット】\n一覧表を表示して、\n時間をセットします\n※ スライド数が多く、\nドラッグ＆ドロップでは\nセットできないときに使用できます",
    "【保存】\n現在の各スライドの時間を\n自動切替えリハーサル時の\nスライド切替え時間\nとして保存します",
    "【終了】\n終了します",
};

int RunTimeTableDialog(CResultDlg& graph, std::vector<int>& times, int page)
{
    CTimeSetDlg table(times, page, graph.Handle());
    // The edited times are copied back only when the table closes with IDOK; any other result
    // returns 0 and leaves times untouched.
    if (table.DoModal() != IDOK)
        return 0;
    times = table.times;
    return 1;
}

}  // namespace

CResultDlg::CResultDlg(int mode, std::vector<int> t, HWND parent)
    : FwDialog(kIddResultGraph, parent), resultMode(mode), timesModified(mode == 3 ? 1 : 0), times(std::move(t))
{
    RaiseZeroTimes(times);
    pageCount = ResultPageCount((int)times.size());
    borderRects.assign(times.size(), RECT{0, 0, 0, 0});
    // runTimeTable is a replaceable pointer, and OpenTimeTable goes through it instead of calling
    // the dialog directly.
    runTimeTable = &RunTimeTableDialog;
}

BOOL CResultDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (toolTip_) {
        SendMessageA(toolTip_, TTM_SETDELAYTIME, TTDT_INITIAL, 50);
        SendMessageA(toolTip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 5000);
        SendMessageA(toolTip_, TTM_SETDELAYTIME, TTDT_RESHOW, 500);
        SendMessageA(toolTip_, TTM_SETTIPBKCOLOR, 0xF79E7B, 0);
        SendMessageA(toolTip_, TTM_SETTIPTEXTCOLOR, 0xC6F7FF, 0);
        SendMessageA(toolTip_, TTM_SETMAXTIPWIDTH, 0, 512);
    }
    // The stored size is raised to at least 478 x 508 and the window is centred on the desktop.
    int sx = theApp.GetProfileInt("ResultDlg", "SX", kMinWidth);
    int sy = theApp.GetProfileInt("ResultDlg", "SY", kMinHeight);
    sx = sx < kMinWidth ? kMinWidth : sx;
    sy = sy < kMinHeight ? kMinHeight : sy;
    RECT desk;
    GetClientRect(GetDesktopWindow(), &desk);
    SetWindowPos(hwnd_, HWND_TOPMOST, (desk.right - sx) / 2, (desk.bottom - sy) / 2, sx, sy, SWP_SHOWWINDOW);
    if (theApp.GetProfileInt("ResultDlg", "Zoomed", 0) == 1)
        ShowWindow(hwnd_, SW_MAXIMIZE);
    RECT client;
    GetClientRect(hwnd_, &client);
    lastWidth_ = client.right;
    lastHeight_ = client.bottom;
    // opened_ gates WM_GETMINMAXINFO and WM_SIZE handling, so messages that arrive while the
    // window is being created are left alone.
    opened_ = true;
    return TRUE;
}

void CResultDlg::OnDestroy()
{
    WINDOWPLACEMENT place = {};
    place.length = sizeof(place);
    const bool zoomed = IsZoomed(hwnd_) != 0;
    RECT r;
    GetWindowRect(hwnd_, &r);
    // When the window is maximised, the saved size comes from its normal placement, so a later
    // restore does not reopen it at full screen.
    if (zoomed && GetWindowPlacement(hwnd_, &place))
        r = place.rcNormalPosition;
    theApp.WriteProfileInt("ResultDlg", "Zoomed", zoomed ? 1 : 0);
    theApp.WriteProfileInt("ResultDlg", "SX", r.right - r.left);
    theApp.WriteProfileInt("ResultDlg", "SY", r.bottom - r.top);
    for (WorkSurfacePair& t : thumbnails_)
        t.Release();
    if (toolTip_)
        ::DestroyWindow(toolTip_);
    toolTip_ = nullptr;
}

void CResultDlg::Layout(int W, int H)
{
    // The constants here match Paint. Example: W = 478 and H = 508 give cellH = 67, top = 407 and
    // G = 282, so graphRect is {17, 406, 301, 498}.
    const int cellH = (H - 238) / 4;
    const int top = 4 * cellH + 139;
    const int G = W - 196;
    graphRect = {17, top - 1, 18 + G + 1, top + 91};
    const std::vector<int> widths = ResultBarWidths(times, G);
    int x = 18;
    for (size_t i = 0; i < times.size(); ++i) {
        x += widths[i];
        // Border i sits on the right edge of bar i, 4 pixels wide, for every bar but the last.
        if (i + 1 < times.size())
            borderRects[i] = {x - 2, top, x + 2, top + 90};
    }
    if (!borderRects.empty())
        borderRects.back() = {W - 178 - 2, top, W - 178 + 2, top + 90};
    for (int i = 0; i < 5; ++i)
        buttonRects[i] = {W - 158 + 28 * i, top + 62, W - 158 + 28 * i + 26, top + 88};
}

void CResultDlg::RenderThumbnail(int slide, WorkSurfacePair& surface, float scale)
{
    DocumentHeader& h = Doc().header;
    const int savedSlide = h.currentSlide;
    const float savedZoom = h.zoom;
    const int savedBorder = h.borderColour;
    // The output mode's layout was made at the show's scale: made again
    // here at the thumbnail's, and once more after it.
    InvalidateTextLayout(-1);
    // The header's slide, zoom and border colour are changed only for this render and set back
    // straight after, so the editing view sees no change.
    h.currentSlide = slide;
    h.zoom = scale;
    h.borderColour = 0xFFFFFF;
    RenderSlide(SlideContext(Doc(), kRenderModeOutput, surface.dc, nullptr));
    h.currentSlide = savedSlide;
    h.zoom = savedZoom;
    h.borderColour = savedBorder;
    InvalidateTextLayout(-1);
}

void CResultDlg::Paint(HDC dc)
{
    RECT client;
    GetClientRect(hwnd_, &client);
    const int W = client.right, H = client.bottom;
    int colours[17];
    for (int& c : colours)
        c = 0xFFFFFF;
    colours[0] = 0xD7F3F7;
    colours[2] = 0xFFC3AD;
    colours[4] = colours[6] = 0x420000;
    CNodeSub::GradientFill(colours, dc, 2, 0, 0, W, H);
    SetBkMode(dc, TRANSPARENT);
    {
        TextFontSelection titleFont(dc, "Meiryo UI", 24, 0, 0, 0, 0, 1);
        SetTextColor(dc, 0x08F7F7);
        RECT title = {0, 0, W, 58};
        DrawTextA(dc, resultMode == 9 ? "自動切替え時間の設定" : "時間計測結果", -1, &title,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Five cells plus six 18-pixel gaps fill the width: W = 478 gives cellW = 74, and 5 * 74 + 108
    // = 478.
    const int cellW = (W - 108) / 5, cellH = (H - 238) / 4;
    const DocumentHeader& h = Doc().header;
    if (cellW < 1 || cellH < 1 || h.slideWidth < 1 || h.slideHeight < 1)
        return;
    const float scaleX = (float)cellW / h.slideWidth, scaleY = (float)cellH / h.slideHeight;
    float scale;
    int tw, th, ox = 0, oy = 0;
    // The thumbnail keeps the slide's shape. Example: an 800 x 600 slide in a 74 x 67 cell gives
    // scaleX = 0.0925 and scaleY = 0.1117, so scale = 0.0925, tw = 74, th = 55 and oy = 6.
    if (scaleY > scaleX) {
        scale = scaleX, tw = cellW, th = (int)(h.slideHeight * scale), oy = (cellH - th) / 2;
    } else {
        scale = scaleY, th = cellH, tw = (int)(h.slideWidth * scale), ox = (cellW - tw) / 2;
    }
    if (thumbnailsStale_)
        for (WorkSurfacePair& t : thumbnails_)
            if (!t.Make(dc, tw, th))
                return;
    TextFontSelection textFont(dc, "ＭＳ Ｐゴシック", W < 600 ? 9 : (W < 1200 ? 10 : 11), 0, 0, 0, 0, 1);
    const int items = ResultItemsOnPage((int)times.size(), page);
    const int rows = (items - 1) / 5 + 1;
    // The used rows are centred vertically. Example: 7 items give rows = 2, and with cellH = 67,
    // y0 = 2 * 85 / 2 + 58 = 143.
    const int y0 = (4 - rows) * (cellH + 18) / 2 + 58;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 5; ++c) {
            // k is the slide number across pages; the surface index r * 5 + c is the cell's place
            // on the current page.
            const int k = page * 20 + r * 5 + c;
            // Past the last slide the row stops; the later rows stop the same way at their first
            // cell.
            if (k >= (int)times.size())
                break;
            const int x = c * (cellW + 18) + 18, y = y0 + r * (cellH + 18);
            WorkSurfacePair& t = thumbnails_[r * 5 + c];
            if (thumbnailsStale_)
                RenderThumbnail(k, t, scale);
            BitBlt(dc, x + ox, y + oy, tw, th, t.dc, 0, 0, SRCCOPY);
            RECT frame = {x + ox, y + oy, x + ox + tw, y + oy + th};
            FrameBox(dc, frame, kColumn[c]);
            InflateRect(&frame, 1, 1);
            FrameBox(dc, frame, kColumn[c]);
            char number[16];
            std::snprintf(number, sizeof(number), "%d", k + 1);
            SIZE size;
            GetTextExtentPoint32A(dc, number, (int)strlen(number), &size);
            {
                FwBrush brush(CreateSolidBrush(kColumn[c]));
                FwSelect brushSelected(dc, brush), penSelected(dc, GetStockObject(NULL_PEN));
                RoundRect(dc, x - 2, y + cellH, x + size.cx + 2, y + cellH + 18, 8, 5);
            }
            RECT strip = {x, y + cellH, x + cellW, y + cellH + 18};
            SetTextColor(dc, kLabel[c]);
            DrawTextA(dc, number, -1, &strip, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            SetTextColor(dc, kColumn[c]);
            DrawTextA(dc, FormatSeconds(times[(size_t)k]).c_str(), -1, &strip, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    // The graph.
    Layout(W, H);
    const int top = 4 * cellH + 139, G = W - 196;
    const RECT area = {18, top, 18 + G, top + 90};
    FillBox(dc, area, 0);
    const std::vector<int> widths = ResultBarWidths(times, G);
    long long total = 0;
    for (int t : times)
        total += t;
    int x = 18;
    for (size_t i = 0; i < times.size(); ++i) {
        const RECT bar = {x, top, x + widths[i], top + 90};
        FillBox(dc, bar, kColumn[i % 5]);
        char number[16];
        std::snprintf(number, sizeof(number), "%d", (int)i + 1);
        const std::string time = FormatSeconds(times[i]);
        SIZE ts;
        GetTextExtentPoint32A(dc, time.c_str(), (int)time.size(), &ts);
        RECT upper = {bar.left, bar.top, bar.right, bar.bottom - ts.cy};
        SetTextColor(dc, 0x9C6B42);
        DrawTextA(dc, number, -1, &upper, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The time is written under the number only if it fits inside the bar's width.
        if (ts.cx < widths[i]) {
            RECT lower = {bar.left, bar.top + ts.cy, bar.right, bar.bottom};
            SetTextColor(dc, 0x9A6B42);
            DrawTextA(dc, time.c_str(), -1, &lower, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        x += widths[i];
    }
    FrameBox(dc, area, 0x9C6B42);
    FrameBox(dc, graphRect, 0x9C6B42);
    SetTextColor(dc, 0xDE1010);
    RECT totalBox = {W - 160, top, W - 18, top + 30};
    // The total is kept in a long long and capped at INT_MAX before FormatSeconds, so a very large
    // sum cannot wrap to a negative time.
    DrawTextA(dc, ("Total-" + FormatSeconds((int)(total > 2147483647LL ? 2147483647LL : total))).c_str(), -1, &totalBox,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    char pageText[32];
    std::snprintf(pageText, sizeof(pageText), "(%d/%d) ", page + 1, pageCount);
    RECT pageBox = {W - 160, top + 30, W - 18, top + 60};
    DrawTextA(dc, pageText, -1, &pageBox, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (int i = 0; i < 5; ++i)
        DrawButton(dc, i, buttonRects[i]);
}

void CResultDlg::RepaintKeepingThumbnails()
{
    if (!hwnd_)
        return;
    // The flag is cleared only for the synchronous paint that UpdateWindow forces, so the drawn
    // times change while the thumbnails are reused. It is then set again, so the next ordinary
    // paint renders them fresh.
    thumbnailsStale_ = 0;
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
    thumbnailsStale_ = 1;
}

void CResultDlg::NextPage()
{
    if (page < pageCount - 1) {
        ++page;
        // Changing the page leaves thumbnailsStale_ as it is, so the new page's thumbnails are
        // rendered.
        if (hwnd_)
            InvalidateRect(hwnd_, nullptr, FALSE), UpdateWindow(hwnd_);
    }
}

void CResultDlg::PrevPage()
{
    if (page >= 1) {
        --page;
        if (hwnd_)
            InvalidateRect(hwnd_, nullptr, FALSE), UpdateWindow(hwnd_);
    }
}

void CResultDlg::OpenTimeTable()
{
    std::vector<int> edited = times;
    // The table works on a copy, so cancelling, or having no table function, leaves the graph's
    // times unchanged.
    if (!runTimeTable || !runTimeTable(*this, edited, page))
        return;   // Cancel: the graph's times stay as they were
    // The table's "保存して終了": its times become the document's at once,
    // as the graph's own save button would store them.
    times = edited;
    Save();
    RepaintKeepingThumbnails();
}

void CResultDlg::Save()
{
    DocumentHeader& h = Doc().header;
    // The snapshot is taken before the header changes, so an undo brings back the previous slide
    // times.
    TakeUndoSnapshot();
    RaiseZeroTimes(times);
    // Only the first kMaxSlides times are stored; any beyond that stay in the graph and are not
    // written.
    for (size_t k = 0; k < times.size() && k < (size_t)kMaxSlides; ++k)
        h.slideTimes[k] = StoredSlideTime(times[k]);
    timesModified = 0;
    ShowMessage(kMsgTimesSaved, hwnd_, std::string(), MB_ICONINFORMATION);
    if (theApp.Document())
        theApp.Document()->SetModifiedFlag(true);
}

void CResultDlg::End()
{
    // With unsaved changes, any answer but Yes keeps the dialog open.
    if (timesModified &&
        ShowMessage(kMsgTimesUnsaved, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(IDOK);
}

bool CResultDlg::PressBorder(int x, int y)
{
    const POINT p = {x, y};
    // The first border containing the point wins. dragValue -1 marks a press with no move yet.
    for (size_t i = 0; i < borderRects.size(); ++i)
        if (PtInRect(&borderRects[i], p)) {
            draggedBorder = (int)i;
            pressPoint_ = p;
            dragValue = -1;
            return true;
        }
    return false;
}

void CResultDlg::DragBorderTo(int x)
{
    if (draggedBorder < 0)
        return;
    long long total = 0;
    for (int t : times)
        total += t;
    // The new value is worked out from the slide's time before the drag, the total, the graph's
    // width and the horizontal distance from the press, not from the previous move.
    const int v = DraggedBorderTime(times[(size_t)draggedBorder], total, graphRect.right - graphRect.left,
                                    x - pressPoint_.x);
    // Repeating the same value would only make the tip flicker, so it is skipped.
    if (v == dragValue)
        return;
    dragValue = v;
    if (toolTip_)
        SendMessageA(toolTip_, TTM_POP, 0, 0);
    // tipText_ is cleared so ShowTip does not treat the new value as the same text as before.
    tipText_.clear();
    ShowTip(FormatSeconds(v));
}

void CResultDlg::ShowTip(const std::string& text)
{
    if (!toolTip_ || !hwnd_ || text == tipText_)
        return;   // the same text again: the tip goes on as it is
    tipText_ = text;
    TTTOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = hwnd_;
    // The old tool is removed and a new one added that covers the whole client area with the new
    // text, because the text is given only when the tool is added.
    SendMessageA(toolTip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    GetClientRect(hwnd_, &tool.rect);
    tool.lpszText = const_cast<char*>(text.c_str());   // the control keeps its own copy
    SendMessageA(toolTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(toolTip_, TTM_ACTIVATE, TRUE, 0);
}

void CResultDlg::HideTip()
{
    if (toolTip_)
        SendMessageA(toolTip_, TTM_ACTIVATE, FALSE, 0);
    tipText_.clear();
}

CResultDlg::Hover CResultDlg::HoverAt(int x, int y) const
{
    const POINT p = {x, y};
    // The buttons lie outside graphRect, so they are tested only when the point is outside the
    // graph.
    if (!PtInRect(&graphRect, p)) {
        for (int i = 0; i < 5; ++i)
            if (PtInRect(&buttonRects[i], p))
                return Hover{kButtonTips[i], kHoverHand};
        return Hover{nullptr, kHoverArrow};
    }
    for (const RECT& r : borderRects)
        if (PtInRect(&r, p))
            return Hover{nullptr, kHoverBorder};
    return Hover{kGraphHelp, kHoverHand};
}

void CResultDlg::ReleaseBorder()
{
    // A press that never moved leaves dragValue at -1 and changes nothing. A committed value is at
    // least 1 second and marks the times as modified.
    if (draggedBorder >= 0 && dragValue != -1) {
        times[(size_t)draggedBorder] = dragValue < 1 ? 1 : dragValue;
        timesModified = 1;
        dragValue = -1;
        RepaintKeepingThumbnails();
    }
    if (toolTip_)
        SendMessageA(toolTip_, TTM_POP, 0, 0);
    draggedBorder = -1;
    windowDrag_ = false;
}

bool CResultDlg::OnMouse(const FwMouseEvent& e)
{
    switch (e.message) {
    case WM_LBUTTONDOWN: {
        // Borders are tested before buttons, and a press on neither starts moving the window.
        if (PressBorder(e.x, e.y)) {
            SetCapture(hwnd_);
            return true;
        }
        const POINT p = {e.x, e.y};
        for (int i = 0; i < 5; ++i)
            if (PtInRect(&buttonRects[i], p)) {
                switch (i) {
                case 0: NextPage(); break;
                case 1: PrevPage(); break;
                case 2: OpenTimeTable(); break;
                case 3: Save(); break;
                default: End(); break;
                }
                return true;
            }
        windowDrag_ = true;
        pressPoint_ = p;
        SetCapture(hwnd_);
        return true;
    }
    case WM_MOUSEMOVE: {
        if (toolTip_) {
            MSG msg = {hwnd_, WM_MOUSEMOVE, e.keys, MAKELPARAM(e.x, e.y)};
            // The move is passed on to the tooltip control so it can show and hide tips for this
            // window's tool.
            SendMessageA(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
        if (windowDrag_) {
            POINT at;
            GetCursorPos(&at);
            RECT desk, client;
            GetClientRect(GetDesktopWindow(), &desk);
            GetClientRect(hwnd_, &client);
            int x = at.x - pressPoint_.x, y = at.y - pressPoint_.y;
            // The window is clamped like the clock: its client size is kept inside the desktop and
            // its top-left is not allowed below 0.
            x = x > desk.right - client.right ? desk.right - client.right : x;
            y = y > desk.bottom - client.bottom ? desk.bottom - client.bottom : y;
            SetWindowPos(hwnd_, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        } else if (draggedBorder >= 0) {
            DragBorderTo(e.x);
        } else {
            const Hover hover = HoverAt(e.x, e.y);
            if (hover.tip)
                ShowTip(hover.tip);
            else
                HideTip();
            if (hover.cursor == kHoverArrow) {
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
                if (GetCapture() == hwnd_)
                    ReleaseCapture();
            } else {
                // The pointer is followed out of the window to put the arrow back.
                if (GetCapture() != hwnd_)
                    SetCapture(hwnd_);
                const HCURSOR border = theApp.view && theApp.view->ViewCursor(8) ? theApp.view->ViewCursor(8)
                                                                                 : LoadCursor(nullptr, IDC_SIZEWE);
                SetCursor(hover.cursor == kHoverBorder ? border : LoadCursor(nullptr, IDC_HAND));
            }
        }
        return true;
    }
    case WM_LBUTTONUP:
        ReleaseBorder();
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        return true;
    case WM_LBUTTONDBLCLK:
        ShowWindow(hwnd_, IsZoomed(hwnd_) ? SW_RESTORE : SW_MAXIMIZE);
        return true;
    default:
        return false;
    }
}

LRESULT CResultDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_GETMINMAXINFO:
        if (opened_) {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {kMinWidth, kMinHeight};
        }
        return 0;
    case WM_SIZE:
        if (opened_) {
            const int w = LOWORD(lParam), h = HIWORD(lParam);
            // Changes of 10 pixels or less in either direction do not repaint, which avoids
            // re-rendering thumbnails on every small step of a resize.
            if (std::abs(w - lastWidth_) > 10 || std::abs(h - lastHeight_) > 10) {
                lastWidth_ = w;
                lastHeight_ = h;
                InvalidateRect(hwnd_, nullptr, FALSE);
                UpdateWindow(hwnd_);
            }
        }
        return 0;
    default:
        return FwDialog::WindowProc(message, wParam, lParam);
    }
}

void RunResultGraph(int mode, const std::vector<int>& times, HWND parent)
{
    // The dialog works on its own copy of the times; only Save changes the document.
    CResultDlg graph(mode, times, parent);
    graph.DoModal();
}
