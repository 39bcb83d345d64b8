// The main window of the editor.
#pragma once
#include "fw/frame.h"

class CMainFrame : public FwFrameWnd {
public:
    CMainFrame();

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnPaint(HDC dc, const RECT& client) override;
};
