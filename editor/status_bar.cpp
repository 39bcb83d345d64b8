// The status bar's counts and the name, position and size of the main selection.
#include "editor/app.h"
#include "core/app_helpers.h"
#include "editor/editor_services.h"
#include "fw/sjis.h"
#include "fw/status_pane.h"
#include <cstdlib>

// A pane that was never made is skipped, so a partial status bar still works.
static void SetPane(StatusPaneIndex index, const std::string& text)
{
    FwStatusPane* pane = theApp.StatusPanes[index];
    if (!pane)
        return;
    pane->SetText(text);
    pane->Redraw();
}

void UpdateStatusBar(bool clear)
{
    CM30715App& app = theApp;
    DocumentPools& doc = Doc();
    bool anyPane = false;
    // With no pane at all, nothing is updated, not even the strip thumbnail below.
    for (FwStatusPane* p : app.StatusPanes)
        anyPane = anyPane || p != nullptr;
    if (!anyPane)
        return;
    DocumentHeader& h = doc.header;
    RefreshStripThumbnail(h.currentSlide);

    // Missing pools count as empty, so the loops below never touch a null pointer.
    int objectCount = doc.objects ? h.objectCount : 0;
    int tableCount = doc.tables ? h.tableCount : 0;
    SetPane(kPaneTotal, sjis::Format("%d", objectCount + tableCount));
    // Objects and tables are counted together; for example, slide index 2 of 5 holding 7 items
    // shows "3/5頁 7".
    int onSlide = 0;
    for (int i = 0; i < objectCount; ++i)
        onSlide += doc.objects[i].slideIndex == h.currentSlide ? 1 : 0;
    for (int t = 0; t < tableCount; ++t)
        onSlide += doc.tables[t].slideIndex == h.currentSlide ? 1 : 0;
    // Which slide is current goes with its count: nothing else shows it.
    SetPane(kPaneOnSlide, sjis::Format("%d/%d頁 %d", h.currentSlide + 1, h.slideCount, onSlide));

    int sel = h.mainSelection;
    // Tables are selected as kTableSelectionBase plus their index; an index at or past tableCount
    // counts as no selection.
    bool isTable = sel >= kTableSelectionBase && sel - kTableSelectionBase < tableCount;
    bool isObject = sel >= 0 && sel < objectCount;
    // A clear request, no selection or a stale index blanks all three panes.
    if (clear || sel == -1 || (!isTable && !isObject)) {
        SetPane(kPaneName, std::string());
        SetPane(kPanePosition, std::string());
        SetPane(kPaneSize, std::string());
        return;
    }
    std::string name;
    int x, y, w, hgt;
    if (isTable) {
        int t = sel - kTableSelectionBase;
        const TableRecord& table = doc.tables[t];
        name = sjis::Format("Table %d", t);
        x = table.left;
        y = table.top;
        w = table.right - table.left;
        hgt = table.bottom - table.top;
    } else {
        const ObjectRecord& r = doc.objects[sel];
        // A connector without runtimes falls through to the node form and uses its record's centre
        // and half sizes.
        if (r.kind == kObjectKindConnector && doc.objectRuntimes) {
            const ObjectRuntime& rt = doc.objectRuntimes[sel];
            // The last route point is the one before the (-1, -1) marker: the
            // curve and figure kinds have more route points than connection
            // points.
            int last = 0;
            // Stops at the last slot when no marker is found. Example: points (50,30), (10,10),
            // then (-1,-1), give last = 1.
            while (last + 1 < kOutlinePoints &&
                   !(rt.outline[0][last + 1].x == -1 && rt.outline[0][last + 1].y == -1))
                ++last;
            POINT a = rt.outline[0][0];
            POINT b = rt.outline[0][last];
            name = sjis::Format("Arc %d", r.objectNumber);
            // The box spans the first and last route points in either direction: a = (50,30) and b
            // = (10,10) give position 10, 10 and size 40×20.
            x = a.x < b.x ? a.x : b.x;
            y = a.y < b.y ? a.y : b.y;
            w = std::abs(b.x - a.x);
            hgt = std::abs(b.y - a.y);
        } else {
            name = sjis::Format("Node %d", r.objectNumber);
            // Example: a centre at (100,80) with half sizes 30 and 20 gives position 70, 60 and
            // size 60×40.
            x = r.centreX - r.halfWidth;
            y = r.centreY - r.halfHeight;
            w = 2 * r.halfWidth;
            hgt = 2 * r.halfHeight;
        }
    }
    SetPane(kPaneName, name);
    SetPane(kPanePosition, sjis::Format("%d, %d", x, y));
    SetPane(kPaneSize, sjis::Format("%d×%d", w, hgt));
}
