// The status bar under a ribbon frame: an information area on the left that
// takes the free width (operation guides, timed messages) and panes of fixed
// width at the right, each wide enough for its width text, with its own
// tooltip and centred or left text. A right click opens a menu listing the
// panes by label; choosing one shows or hides it.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "fw/gdi.h"
#include "fw/status_pane.h"
#include "fw/wnd.h"

struct FwStatusPaneDef {
    UINT id = 0;             // the pane's id
    std::string label;       // its name in the customisation menu
    std::string text;        // initial text
    std::string widthText;   // the pane is made wide enough for this text
    std::string tooltip;
    bool centred = true;
};

class FwRibbonStatusBar : public FwWnd {
public:
    static constexpr int kHeight = 22;

    FwRibbonStatusBar();
    ~FwRibbonStatusBar() override;

    // Makes the bar as child `id` of `parent`; the owner places it (Height()).
    bool Create(HWND parent, UINT id);
    int Height() const { return kHeight; }

    // Adds a pane at the right of the others; false for an id already there.
    bool AddPane(const FwStatusPaneDef& def);
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    int PaneIndex(UINT id) const;   // -1 when unknown
    UINT PaneId(int index) const;
    bool SetPaneText(UINT id, const std::string& text);
    std::string PaneText(UINT id) const;
    void SetPaneTooltip(UINT id, const std::string& text);
    std::string PaneTooltip(UINT id) const;
    void ShowPane(UINT id, bool show);
    bool IsPaneVisible(UINT id) const;
    // The pane's rectangle in client coordinates; empty when hidden or unknown.
    RECT PaneRect(UINT id) const;
    // The pane as an FwStatusPane (owned by the bar), null when unknown.
    FwStatusPane* Pane(UINT id);

    // The information area. A text with a duration (ms) is cleared after it
    // by a timer (unless another text came in the meantime).
    void SetInformation(const std::string& text, UINT durationMs = 0);
    std::string Information() const { return information_; }
    RECT InformationRect() const;

    // The customisation menu (labels of the panes, checked when shown); the
    // item of pane i has id kMenuBase + i. The caller destroys it.
    static constexpr UINT kMenuBase = 0x7F00;
    HMENU BuildCustomizeMenu() const;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnSize(int width, int height) override;
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnTimer(UINT_PTR id) override;
    bool OnContextMenu(HWND window, int x, int y) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class PaneAdapter;
    struct PaneData {
        FwStatusPaneDef def;
        int width = 0;
        bool visible = true;
        RECT rect = {0, 0, 0, 0};
        std::unique_ptr<PaneAdapter> adapter;
        // The pane's tool in the tooltip as last given to it (added, its
        // rectangle and text), so that a new layout only moves what moved.
        bool tipAdded = false;
        RECT tipRect = {0, 0, 0, 0};
        std::string tipText;
    };
    void Recalc();
    void UpdateTips();
    void EnsureTooltip(UINT message, WPARAM wParam, LPARAM lParam);
    int MeasureText(const std::string& text) const;

    std::vector<PaneData> panes_;
    std::string information_;
    HWND tooltip_ = nullptr;   // made when the pointer first moves over the bar
    FwFont font_;
};
