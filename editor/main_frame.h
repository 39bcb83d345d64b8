// CMainFrame: the editor's one top-level window: the ribbon, the status bar
// of seven panes, the splitter with the editing view above the slide strip,
// and the property pane docked at the right.
#pragma once
#include <memory>
#include <string>
#include "fw/dock_pane.h"
#include "fw/frame.h"
#include "fw/ribbon_status_bar.h"
#include "fw/splitter.h"

class CMyRibbonBar;
class CM30715View;

// CMySplitterWnd: the two-row splitter with the strip's limits (collapsed
// below 50, open at least one row of painted thumbnails with their scroll
// bar and at most 300, opened at 60 or that row) and the guide over a
// collapsed bar.
// Hands the table of commands whose work is not built yet to the update rule.
void RegisterCommandsWithoutWork();

class CMySplitterWnd : public FwRowSplitter, public FwSplitterHost {
public:
    void InitToolTip();
    // Collapses an open strip (higher than 49), else opens it at 60 pixels.
    void ToggleSlideList();
    void OnSplitterHint(const std::string& text) override;
};

// The seven panes of the status bar.
struct StatusPaneSpec {
    UINT id;
    const char* label;
    const char* text;
    const char* widthText;
    const char* tooltip;
};
extern const StatusPaneSpec kStatusPaneSpecs[7];

class CMainFrame : public FwFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    bool LoadFrame(UINT resourceId) override;
    void OnDocumentReady(bool created) override;
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(FwCmdUI& ui) override;
    // The frame's accelerators, then the view's for keys typed anywhere else
    // in the window (a text entry keeps its own editing keys).
    bool FilterMessage(MSG& msg) override;

    // Installs the look `id` and remembers it as "ApplicationLook".
    void SetVisualLook(UINT id);
    bool CreatePropertiesPane();
    void SetPaneIcon(int highColour);
    // Deletes the leftover undo snapshots ("V2A*") of the work folder.
    static void DeleteTempFiles();
    // Arms insertion kind `mode` unless its button is an empty placeholder.
    void SetInsertMode(int mode);
    void RecalcLayout();
    // The smallest frame: 400 x 300.
    static void ApplyMinimumSize(UINT edge, RECT& r);

    CMySplitterWnd* Splitter() const { return splitter_.get(); }
    CMyRibbonBar* Ribbon() const { return ribbon_.get(); }
    FwRibbonStatusBar* StatusBar() const { return statusBar_.get(); }
    FwDockPane* PropertyPane() const { return propertyPane_.get(); }

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnCreateClient();
    bool TranslateViewKeys(MSG& msg);
    bool CreateStatusBar();
    bool HandleSwitchCommand(UINT id);
    bool UpdateSwitchCommand(FwCmdUI& ui);
    std::unique_ptr<CMySplitterWnd> splitter_;
    std::unique_ptr<CM30715View> view_;
    std::unique_ptr<FwWnd> strip_;
    std::unique_ptr<CMyRibbonBar> ribbon_;
    std::unique_ptr<FwRibbonStatusBar> statusBar_;
    std::unique_ptr<FwDockPane> propertyPane_;
    std::unique_ptr<FwWnd> paneContent_;
    HACCEL frameAccelerators_ = nullptr;
    // The client size the children were last laid out in; -1 before the first layout.
    SIZE laidOut_ = {-1, -1};
};
