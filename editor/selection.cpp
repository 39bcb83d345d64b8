/*
 * Reads, counts and clears the editing view's selection. That selection is held in three places:
 * the document's per-object and per-table runtime selected flags, the header's mainSelection, and
 * the cell selection of theApp.tableSub. ClearSelection resets all three, plus the handle indexes,
 * the view's side, mark and text-frame state, and the ribbon's selection tabs. CancelModes and
 * ShowObjectById build on ClearSelection. SelectInsertedObject only sets mainSelection and
 * refreshes.
 */
#include "editor/selection.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/property_bridge.h"
#include "editor/ribbon_bar.h"
#include "core/app_helpers.h"
#include "core/undo.h"
#include "render/object_geometry.h"
#include "res/editor_ids.h"
#include <vector>

int MainObjectIndex()
{
    const DocumentHeader& h = Doc().header;
    // Gives -1 when there is no object pool or when mainSelection lies outside 0..objectCount-1.
    if (!Doc().objects || h.mainSelection < 0 || h.mainSelection >= h.objectCount)
        return -1;
    return h.mainSelection;
}

ObjectRecord* MainObject()
{
    const int m = MainObjectIndex();
    return m < 0 ? nullptr : &Doc().objects[m];
}

bool SelectedOnSlide(int i)
{
    return Doc().objectRuntimes && Doc().objectRuntimes[i].selected &&
           Doc().objects[i].slideIndex == Doc().header.currentSlide;
}

void CountSelected(int& objects, int& tables)
{
    const DocumentHeader& h = Doc().header;
    objects = tables = 0;
    // The pool check sits in the loop condition, so a missing runtime pool counts 0 rather than
    // being indexed.
    for (int i = 0; Doc().objectRuntimes && i < h.objectCount; ++i)
        objects += Doc().objectRuntimes[i].selected ? 1 : 0;
    for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t)
        tables += Doc().tableRuntimes[t].selected ? 1 : 0;
}

int SelectedItemCount()
{
    int objects, tables;
    CountSelected(objects, tables);
    return objects + tables;
}

void HideSelectionTabs(CM30715View* view)
{
    if (CMyRibbonBar* ribbon = theApp.ribbonBar) {
        for (UINT id : {ID_SLIDER_R, ID_SLIDER_G, ID_SLIDER_B, ID_SLIDER_BRIGHT})
            ribbon->SetSliderPos(id, 0);
        ribbon->ShowContextCategory(ID_CONTEXT1, false);
        // The test-playback tab stays visible while the view's video preview is active.
        if (!view || !view->videoPreview.active)
            ribbon->ShowContextCategory(ID_CONTEXT2, false);
    }
}

void ClearSelection(CM30715View* view)
{
    DocumentHeader& h = Doc().header;
    bool cleared = false;
    for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t) {
        // cleared records whether anything was selected. The flag is still zeroed on every pass,
        // even after cleared is true.
        cleared = cleared || Doc().tableRuntimes[t].selected;
        Doc().tableRuntimes[t].selected = 0;
    }
    for (int i = 0; Doc().objectRuntimes && i < h.objectCount; ++i) {
        cleared = cleared || Doc().objectRuntimes[i].selected;
        Doc().objectRuntimes[i].selected = 0;
    }
    CTableSub& cells = theApp.tableSub;
    // An active cell selection counts as a selection, so clearing it also triggers a redraw.
    if (cells.cellTable >= 0) {
        cleared = true;
        cells.cellTable = -1;
        cells.ClearCellSelection();
    }
    // These indexes are reset even when nothing was selected.
    h.mainSelection = -1;
    h.selectedHandle = -1;
    h.currentAdjustHandle = -1;
    if (view) {
        view->selectedSide = -1;
        view->arcMarkIndex = -1;
        view->textFrameTargeted = 0;
    }
    HideSelectionTabs(view);
    // When nothing was selected, the tabs are still hidden but the view and status bar are not
    // redrawn.
    if (!cleared)
        return;
    if (view)
        view->Redraw();
    if (theApp.pageView)
        UpdateStatusBar(true);
}

bool EndCellSelection(CM30715View* view)
{
    CTableSub& cells = theApp.tableSub;
    // Returns false only when table, first column and first row are all negative. A half-set
    // range, such as only firstRow set, is still ended and redrawn.
    if (cells.cellTable < 0 && cells.firstColumn < 0 && cells.firstRow < 0)
        return false;
    cells.cellTable = -1;
    cells.ClearCellSelection();
    if (view)
        view->Redraw();
    return true;
}

bool CellRangeInUse()
{
    const CTableSub& cells = theApp.tableSub;
    const DocumentHeader& h = Doc().header;
    // A cell range acts only while no object or table is the main selection and its table lies on
    // the current slide.
    return h.mainSelection == -1 && cells.HasCellSelection(Doc()) &&
           Doc().tables[cells.cellTable].slideIndex == h.currentSlide;
}

namespace {

// Whether a drag of the mouse editing is running, and ends them all.
bool DragRunning(const CM30715View* v)
{
    // Any one of these states counts as a running drag.
    return EndsOnEscape(v->drag) || v->bandActive || v->consoleDragging || v->consoleRingDragging ||
           v->editFrameDragging || v->dialRotating >= 0 || v->dialRadiusDragging >= 0 ||
           v->decoEditor.draggedHandleKind != kDecoHandleNone;
}

void EndDrags(CM30715View* v)
{
    if (EndsOnEscape(v->drag))
        v->EndDrag();
    v->decoEditor.AbandonDrag();
    // -1 is the idle value of both dial fields.
    v->dialRotating = v->dialRadiusDragging = -1;
    v->bandActive = v->consoleDragging = v->consoleRingDragging = v->editFrameDragging = 0;
}

}   // namespace

void CancelModes(CM30715View* view)
{
    DocumentHeader& h = Doc().header;
    // With no view or no drag, Esc only clears, and only when there is a main selection or a cell
    // table to clear.
    if (!view || !DragRunning(view)) {
        if (h.mainSelection != -1 || theApp.tableSub.cellTable >= 0) {
            ClearSelection(view);
            RefreshPropertyPane(0, view);
        }
        return;
    }
    EndDrags(view);
    view->feedbackRect = RECT{0, 0, 0, 0};
    SetCursor(view->ViewCursor(0));
    if (view->Handle() && GetCapture() == view->Handle())
        ReleaseCapture();
    theApp.InsertMode = 0;
    // With no main selection, Esc ends the drags and leaves the selection flags as they are.
    if (h.mainSelection == -1)
        return;
    // The objects are deselected; a table keeps its selected flag.
    std::vector<int32_t> tables;
    // Table flags are saved and written back after ClearSelection. mainSelection stays -1
    // afterwards even when a table was the main selection.
    for (int t = 0; Doc().tableRuntimes && t < h.tableCount; ++t)
        tables.push_back(Doc().tableRuntimes[t].selected);
    ClearSelection(view);
    for (size_t t = 0; t < tables.size(); ++t)
        Doc().tableRuntimes[t].selected = tables[t];
    RefreshPropertyPane(0, view);
    view->Redraw();
    if (theApp.pageView)
        UpdateStatusBar(true);
}

void ShowObjectById(int objectNumber, CM30715View* view)
{
    // -1 names no object.
    if (objectNumber == -1)
        return;
    const int i = FindObjectByNumber(Doc(), objectNumber);
    if (i < 0 || !Doc().objects)
        return;
    DocumentHeader& h = Doc().header;
    const ObjectRecord& r = Doc().objects[i];
    // Switches slides only when the object's slideIndex is a valid slide different from the
    // current one.
    if (r.slideIndex != h.currentSlide && r.slideIndex >= 0 && r.slideIndex < h.slideCount) {
        h.currentSlide = r.slideIndex;
        RefreshViewAndThumbnails(view);
    }
    // The record's centre is in document units, so it is zoomed into view coordinates before
    // scrolling.
    ScrollToCentre(view, static_cast<int>(r.centreX * h.zoom), static_cast<int>(r.centreY * h.zoom));
    ClearSelection(view);
    // The flag is set after ClearSelection, which would otherwise wipe it.
    if (Doc().objectRuntimes)
        Doc().objectRuntimes[i].selected = 1;
    h.mainSelection = i;
    RefreshView(view, false);
}

void SelectInsertedObject(CM30715View* view, int index)
{
    Doc().header.mainSelection = index;
    RefreshView(view, true);
    RefreshPropertyPane(1, view);
}

bool HasMainSelection()
{
    const DocumentHeader& h = Doc().header;
    const int m = h.mainSelection;
    // Values from kTableSelectionBase up encode a table as mainSelection - kTableSelectionBase.
    if (m >= kTableSelectionBase)
        return Doc().tables && m - kTableSelectionBase < h.tableCount;
    return Doc().objects && m >= 0 && m < h.objectCount;
}
