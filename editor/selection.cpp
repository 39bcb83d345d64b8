#include "editor/selection.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/ribbon_bar.h"
#include "core/app_helpers.h"
#include "res/editor_ids.h"

void ClearSelection(CM30715View* view)
{
    DocumentHeader& h = theApp.header;
    bool cleared = false;
    for (int t = 0; theApp.tableRuntimes && t < h.tableCount; ++t) {
        cleared = cleared || theApp.tableRuntimes[t].selected;
        theApp.tableRuntimes[t].selected = 0;
    }
    for (int i = 0; theApp.objectRuntimes && i < h.objectCount; ++i) {
        cleared = cleared || theApp.objectRuntimes[i].selected;
        theApp.objectRuntimes[i].selected = 0;
    }
    h.mainSelection = -1;
    h.selectedHandle = -1;
    h.currentAdjustHandle = -1;
    if (view) {
        view->selectedSide = -1;
        view->arcMarkIndex = -1;
        view->textFrameTargeted = 0;
    }
    if (CMyRibbonBar* ribbon = theApp.ribbonBar) {
        for (UINT id : {ID_SLIDER_R, ID_SLIDER_G, ID_SLIDER_B, ID_SLIDER_BRIGHT})
            ribbon->SetSliderPos(id, 0);
        ribbon->ShowContextCategory(ID_CONTEXT1, false);
        if (!view || !view->videoTestActive)
            ribbon->ShowContextCategory(ID_CONTEXT2, false);
    }
    if (!cleared)
        return;
    if (view)
        view->Redraw();
    if (theApp.pageView)
        UpdateStatusBar(1);
}

void CancelModes(CM30715View* view)
{
    if (view &&
        (view->bandActive || view->consoleDragging || view->consoleRingDragging || view->editFrameDragging)) {
        view->bandActive = 0;
        view->consoleDragging = 0;
        view->consoleRingDragging = 0;
        view->editFrameDragging = 0;
        if (view->Handle() && GetCapture() == view->Handle())
            ReleaseCapture();
        theApp.InsertMode = 0;
    }
    ClearSelection(view);
}
