// The manual window: a modeless window that shows one manual (a PDF beside
// the program) in the system's browser control, titled with the manual's
// name. At most one exists (the application's HelpWindow); its place and size
// are kept in the profile section "HelpDlg".
#pragma once
#include <string>
#include "fw/dialog.h"

class CHelpDlg : public FwDialog {
public:
    explicit CHelpDlg(HWND parent);
    ~CHelpDlg() override;
    static CHelpDlg* CreateObject();
    // Shows the address in the browser control and titles the window; 1, or
    // 0 when no browser control could be made here.
    int ShowPage(const std::string& address, const std::string& title);
    // The smallest size the window may be dragged to (its first size; 0 until known).
    SIZE minTrackSize = {0, 0};

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnCancel() override;

private:
    HWND browser_ = nullptr;
};

// Where the window goes: the stored top-left corner pulled back so that a
// window of the initial size lies on the desktop.
POINT HelpWindowPosition(int lastX, int lastY, SIZE initial, SIZE desktop);
