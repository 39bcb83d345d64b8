// CResultDlg: the rehearsal's result graph. A sizable captionless popup with
// a page of up to 20 slide thumbnails and their times, a bar graph of every
// slide's share of the total whose bar borders can be dragged to change the
// times, the total, the page and five buttons: next page, previous page,
// the time table (whose "保存して終了" saves what it set), save (the times
// become the document's slide times, as one undo step) and end (asking
// first when changes are not saved).
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "fw/dialog.h"
#include "render/work_surface.h"

class CResultDlg : public FwDialog {
public:
    // `mode` 3 after a measuring rehearsal (its times count as changed),
    // 9 for the stored times alone. The times are the graph's own copy.
    CResultDlg(int mode, std::vector<int> times, HWND parent);

    int resultMode;
    int timesModified;
    std::vector<int> times;
    int page = 0;
    int pageCount = 1;
    int dragValue = -1;
    int draggedBorder = -1;
    RECT graphRect = {0, 0, 0, 0};
    std::vector<RECT> borderRects;
    RECT buttonRects[5] = {};

    // The buttons' work.
    void NextPage();
    void PrevPage();
    void OpenTimeTable();
    void Save();
    void End();
    // A border drag: press, move to x, release.
    bool PressBorder(int x, int y);
    void DragBorderTo(int x);
    void ReleaseBorder();
    // Lays out the graph for a client size (what the paint does without
    // drawing): border and button rectangles.
    void Layout(int width, int height);
    // What the pointer at client point (x, y) shows while no drag runs: the
    // tooltip's text (null: the tooltip is switched off) and the cursor.
    enum HoverCursor { kHoverArrow, kHoverHand, kHoverBorder };
    struct Hover {
        const char* tip;
        HoverCursor cursor;
    };
    Hover HoverAt(int x, int y) const;
    // The time table's answer, for tests: run it or take this instead.
    int (*runTimeTable)(CResultDlg& graph, std::vector<int>& times, int page) = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    bool OnMouse(const FwMouseEvent& e) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
    void RenderThumbnail(int slide, WorkSurfacePair& surface, float scale);
    void RepaintKeepingThumbnails();
    // The whole window becomes the tooltip's tool with `text`, shown.
    void ShowTip(const std::string& text);
    void HideTip();
    int thumbnailsStale_ = 1;
    WorkSurfacePair thumbnails_[20];
    int lastWidth_ = 0, lastHeight_ = 0;
    bool opened_ = false;
    bool windowDrag_ = false;
    POINT pressPoint_ = {0, 0};
    HWND toolTip_ = nullptr;
    std::string tipText_;   // the text the tooltip shows, empty while it is off
};

// Runs the graph modally on a copy of the times. 
void RunResultGraph(int mode, const std::vector<int>& times, HWND parent);
