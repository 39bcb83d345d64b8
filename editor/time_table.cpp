/*
 * Edits its own vector of per-slide times in seconds, one page of slides at a time in a fixed row
 * of time pickers. Refresh redraws the page label, the total and every picker row from times and
 * page. SetTime, AllLikeTheFirst and TurnPage change that state and then call Refresh. Picker
 * edits arrive as DTN_DATETIMECHANGE notifications and go through SetTime, while the page and
 * all-same buttons arrive as commands. pageCount is fixed at construction from the number of
 * times.
 */
#include "editor/time_table.h"
#include <commctrl.h>
#include <cstdio>
#include "core/app_helpers.h"
#include "core/show_message.h"
#include "editor/result_graph_rules.h"
#include "res/tessaly_ids.h"

namespace {

const int kFirstPicker = kIdcTimePicker1;
const int kFirstNumber = kIdcTimeNumber1;
const int kTotalText = kIdcTimeTotal;
const int kPageText = kIdcTimePage;
const int kAllSame = kIdcTimeAllSame;
const int kPrevPage = kIdcTimePrevPage;
const int kNextPage = kIdcTimeNextPage;

}  // namespace

CTimeSetDlg::CTimeSetDlg(const std::vector<int>& t, int p, HWND parent)
    : FwDialog(kIddTimeTable, parent), times(t), page(p)
{
    pageCount = ResultPageCount((int)times.size());
}

BOOL CTimeSetDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    ShowPageButtons();
    Refresh();
    return TRUE;
}

void CTimeSetDlg::ShowPageButtons()
{
    ShowWindow(Item(kNextPage), page < pageCount - 1 ? SW_SHOW : SW_HIDE);
    ShowWindow(Item(kPrevPage), page >= 1 ? SW_SHOW : SW_HIDE);
}

void CTimeSetDlg::Refresh()
{
    // Refresh can run before the window exists, for example through SetTime. It then does nothing,
    // and OnInitDialog draws the page later.
    if (!hwnd_)
        return;
    char text[64];
    std::snprintf(text, sizeof(text), "(%d/%d)", page + 1, pageCount);
    SetItemText(kPageText, text);
    long long total = 0;
    for (int t : times)
        total += t;
    // The sum is kept in long long so many large times cannot overflow, and it is capped at
    // INT_MAX before formatting.
    SetItemText(kTotalText, "Total-" + FormatSeconds((int)(total > 2147483647LL ? 2147483647LL : total)));
    const int items = ResultItemsOnPage((int)times.size(), page);
    for (int i = 0; i < kResultSlidesPerPage; ++i) {
        HWND picker = Item(kFirstPicker + i);
        if (i < items) {
            // k indexes times. For example, page 2 and row 3 give 2*kResultSlidesPerPage+3, shown
            // as that number plus one.
            const int k = page * kResultSlidesPerPage + i;
            std::snprintf(text, sizeof(text), "%d", k + 1);
            SetItemText(kFirstNumber + i, text);
            SYSTEMTIME st = SecondsToTimeToday(times[(size_t)k]);
            SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            ShowWindow(picker, SW_SHOW);
        } else {
            SetItemText(kFirstNumber + i, "");
            ShowWindow(picker, SW_HIDE);
        }
    }
}

void CTimeSetDlg::SetTime(int item, int hours, int minutes, int seconds)
{
    const int k = page * kResultSlidesPerPage + item;
    // Rows past the last time on the final page, and ids outside the row range, are ignored.
    if (item < 0 || item >= kResultSlidesPerPage || k >= (int)times.size())
        return;
    // Only h:m:s is used, and the picker's date is dropped. For example, 0:01:30 gives 90. Zero is
    // raised to 1, so no slide gets under one second.
    const long long v = (long long)hours * 3600 + minutes * 60 + seconds;
    times[(size_t)k] = v < 1 ? 1 : (v > 2147483647LL ? 2147483647 : (int)v);
    Refresh();
}

void CTimeSetDlg::AllLikeTheFirst()
{
    for (size_t i = 1; i < times.size(); ++i)
        times[i] = times[0];
    Refresh();
}

void CTimeSetDlg::TurnPage(int delta)
{
    const int to = page + delta;
    if (to < 0 || to >= pageCount)
        return;
    page = to;
    ShowPageButtons();
    Refresh();
}

bool CTimeSetDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case kNextPage:
        TurnPage(1);
        return true;
    case kPrevPage:
        TurnPage(-1);
        return true;
    case kAllSame:
        if (ShowMessage(kMsgTimesAllSame, hwnd_, std::string(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            AllLikeTheFirst();
        return true;
    default:
        return FwDialog::OnControlCommand(id, code, control);
    }
}

bool CTimeSetDlg::OnNotify(NMHDR& header, LRESULT& result)
{
    const int item = (int)header.idFrom - kFirstPicker;
    // Only time changes from the picker id block are handled. Anything else returns false so the
    // base class can see it.
    if (header.code != DTN_DATETIMECHANGE || item < 0 || item >= kResultSlidesPerPage)
        return false;
    const NMDATETIMECHANGE& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
    SetTime(item, change.st.wHour, change.st.wMinute, change.st.wSecond);
    result = 0;
    return true;
}
