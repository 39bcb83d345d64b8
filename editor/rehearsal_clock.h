// CTimeDlg: the rehearsal's clock, a borderless 260 x 54 popup owned by the
// show window with the show's elapsed time in red seven-segment digits and,
// when the show advances by the stored times, a green bar of the current
// slide's share that has passed. It can be dragged, it pauses and restarts
// the show's clock (a double-click or its menu), and its menu chooses one of
// four notations.
#pragma once
#include <windows.h>
#include <string>
#include "fw/dialog.h"
#include "render/work_surface.h"

class CShowDlg;

class CTimeDlg : public FwDialog {
public:
    explicit CTimeDlg(CShowDlg& show);
    ~CTimeDlg() override;

    // Written by the show every second.
    std::string clockText;
    int dateFormat = 1;      // 1 h:m:s, 2 m:s, 3 minutes, 4 seconds
    int paused = 0;
    int slideSeconds = 0;    // seconds on the current slide and its stored seconds
    int slideTotal = 0;

    void TogglePause();
    void SetNotation(int notation);
    // The green bar's width in a box `width` pixels wide.
    static int ProgressWidth(int width, int seconds, int total);

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    bool OnMouse(const FwMouseEvent& e) override;
    bool OnCommand(UINT id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override {}
    void OnOK() override {}

private:
    void Paint(HDC dc);
    void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
    void OpenMenu();
    CShowDlg& show_;
    WorkSurfacePair digits_;
    bool dragging_ = false;
    POINT pressPoint_ = {0, 0};
};
