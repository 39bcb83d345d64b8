#include "editor/main_frame.h"
#include "editor/app.h"
#include "editor/main_factories.h"
#include "core/sys_switches.h"
#include "core/work_folder.h"
#include "fw/sjis.h"

CMainFrame::CMainFrame() = default;

bool CMainFrame::OnCreate()
{
    return true;
}

// Deletes the undo snapshot files ("V2A*.tmp") left in the work folder.
static void DeleteLeftoverSnapshots()
{
    char temp[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof(temp), temp);
    if (n == 0 || n > MAX_PATH)
        return;
    std::string folder = std::string(temp, n) + theApp.AppTitle();
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\V2A*.tmp").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        DeleteFileA((folder + "\\" + found.cFileName).c_str());   // errors ignored
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

void CMainFrame::OnDestroy()
{
    if (theApp.sysSwitchesRead)
        WriteSysSwitches(theApp.SysSwitches);
    DeleteLeftoverSnapshots();
}

void CMainFrame::OnPaint(HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
}

FwFrameWnd* CreateMainFrame()
{
    return new CMainFrame;
}
