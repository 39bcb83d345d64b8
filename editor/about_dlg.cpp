/*
 * Fills the About box when it opens: the title control gets AppTitleText, and the history control
 * gets string-table entries read from the last id down to the first.
 */
#include "editor/about_dlg.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/resource_text.h"

CAboutDlg::CAboutDlg(HWND parent) : FwDialog(kIddAboutBox, parent) {}

std::string CAboutDlg::VersionHistory()
{
    std::string text;
    // Counting down puts the newest entry at the top.
    for (int id = kMsgHistoryLast; id >= kMsgHistoryFirst; --id)
        text += FwLoadString(static_cast<UINT>(id)) + "\r\n";
    return text;
}

BOOL CAboutDlg::OnInitDialog()
{
    SetItemText(kIdcAboutTitle, AppTitleText());
    SetItemText(kIdcAboutHistory, VersionHistory());
    return TRUE;
}
