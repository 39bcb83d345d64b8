/*
 * Shows the application's recent-file list in a list view with check boxes, a number column and a
 * path column. OnInitDialog builds the columns and fills the rows through FillRecentList. The
 * delete buttons reach OnDeleteChecked and OnDeleteAll through OnControlCommand, and a double
 * click reaches OnListDblClk through OnNotify. Deletions go to both the application's recent list,
 * when there is one, and the rows on screen, so the two stay in step.
 */
#include "editor/recent_dlg.h"
#include "core/app_helpers.h"
#include "fw/app.h"
#include "fw/recent_files.h"
#include "fw/sjis.h"
#include "res/tessaly_ids.h"
#include <commctrl.h>
#include <string>

namespace {

// Null when there is no current application object; every caller checks for that before it touches
// the list.
FwRecentFileList* RecentList()
{
    return FwApp::Current() ? FwApp::Current()->RecentFiles() : nullptr;
}

std::string RowText(HWND list, int row, int column)
{
    // The buffer holds MAX_PATH * 2 characters, so a longer cell comes back cut short and still
    // ends in a zero.
    char text[MAX_PATH * 2] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

}   // namespace

CRecentDlg::CRecentDlg(HWND parent) : FwDialog(kIddRecentDlg, parent) {}

BOOL CRecentDlg::OnInitDialog()
{
    HWND list = Item(kIdcRecentList);
    ListView_SetExtendedListViewStyle(
        list, LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_CENTER;
    column.cx = 60;
    column.pszText = const_cast<char*>("№");
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    column.fmt = LVCFMT_LEFT;
    column.cx = 450;
    column.pszText = const_cast<char*>("パス");
    SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    FillRecentList();
    return TRUE;
}

void CRecentDlg::FillRecentList()
{
    HWND list = Item(kIdcRecentList);
    // The rows are cleared first so that calling FillRecentList again rebuilds the list instead of
    // adding duplicate rows.
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    std::string names[16];
    CopyRecentFileNames(names);
    // Filling stops at the first empty name, so at most 16 rows appear and none come after a gap.
    for (int i = 0; i < 16 && !names[i].empty(); ++i) {
        std::string number = sjis::Format("%d", i + 1);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<char*>(number.c_str());
        // The index the control returns is used for the path cell, in case it differs from i.
        int row = (int)SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        LVITEMA path = {};
        path.iSubItem = 1;
        path.pszText = const_cast<char*>(names[i].c_str());
        SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&path));
    }
}

void CRecentDlg::OnDeleteChecked()
{
    HWND list = Item(kIdcRecentList);
    FwRecentFileList* recent = RecentList();
    const int rows = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    // The loop walks from the last row to the first, so deleting row n leaves the indexes of the
    // rows still to be checked unchanged. Row n stands for recent entry n because the rows were
    // filled in list order.
    for (int n = rows - 1; n >= 0; --n) {
        if (!ListView_GetCheckState(list, n))
            continue;
        if (recent)
            recent->Remove(n);
        SendMessageA(list, LVM_DELETEITEM, n, 0);
    }
    NumberListRows(list);
}

void CRecentDlg::OnDeleteAll()
{
    FwRecentFileList* recent = RecentList();
    // The loop also runs from the end so each Remove leaves the lower indexes in place. With no
    // application object, n starts at -1 and nothing is removed.
    for (int n = recent ? recent->Count() - 1 : -1; n >= 0; --n)
        recent->Remove(n);
    SendMessageA(Item(kIdcRecentList), LVM_DELETEALLITEMS, 0, 0);
}

void CRecentDlg::OnListDblClk(int row)
{
    HWND list = Item(kIdcRecentList);
    // A double click away from any item arrives as row -1 and is ignored, as is any row past the
    // end.
    if (row < 0 || row >= (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0))
        return;
    OpenFolderInExplorer(RowText(list, row, 1), hwnd_);
}

bool CRecentDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED && id == kIdcRecentDeleteChecked) {
        OnDeleteChecked();
        return true;
    }
    if (code == BN_CLICKED && id == kIdcRecentDeleteAll) {
        OnDeleteAll();
        return true;
    }
    return FwDialog::OnControlCommand(id, code, control);
}

bool CRecentDlg::OnNotify(NMHDR& header, LRESULT& result)
{
    // Only double clicks from the recent list are handled here; every other notification is left
    // to the caller by returning false.
    if (header.idFrom == kIdcRecentList && header.code == NM_DBLCLK) {
        const NMITEMACTIVATE& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
        OnListDblClk(activate.iItem);
        result = 0;
        return true;
    }
    return false;
}
