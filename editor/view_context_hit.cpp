/*
 * Decides what a right-click lands on and turns it into the selection that the context menu works
 * on. ContextHitAt tests tables first and tries the objects through HitTestObjects only when no
 * table is hit; it never clears fields of hit that it does not set. SelectForContextMenu then
 * reads that ContextHit and makes the table, a known kind of object, or nothing the selection. It
 * does this by setting the header's main selection and the runtime selected flags, then redraws.
 */
#include "editor/view_context_hit.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/ribbon_bar.h"
#include "editor/selection.h"
#include "editor/view_hit_test.h"
#include "res/editor_ids.h"

void ContextHitAt(CM30715View* view, POINT p, ContextHit& hit)
{
    const CTableSub& e = theApp.tableSub;
    int col = -1, row = -1;
    hit.table = e.HitTest(Doc(), p, nullptr, nullptr, &col, &row, nullptr);
    if (hit.table >= 0) {
        // The point is inside the cell selection only when the hit table is the one holding the
        // cell range and both indexes fall in it; the last two tests reject the -1 that col and
        // row start with.
        hit.inCellSelection = e.cellTable == hit.table && col >= e.firstColumn && col <= e.lastColumn &&
                              row >= e.firstRow && row <= e.lastRow && col >= 0 && row >= 0;
        return;
    }
    ObjectHit o;
    if (HitTestObjects(view, false, false, p, o) < 0)
        return;
    hit.object = o.index;
    // A detached text frame is reported as kHitTextFrame rather than the object's own kind, so the
    // selection below can tell it from the body.
    hit.hitKind = o.textFrame ? kHitTextFrame : o.kind;
    hit.handle = o.handle;
}

void SelectForContextMenu(CM30715View* view, const ContextHit& hit, const ContextMenuChoice& choice)
{
    DocumentHeader& h = Doc().header;
    if (hit.videoTestActive || hit.onConsole)
        return;
    if (hit.table >= 0) {
        // A right-click inside the cell selection keeps that selection, so the menu acts on those
        // cells.
        if (hit.inCellSelection)
            return;
        ClearSelection(view);
        // Tables share mainSelection with objects, told apart by kTableSelectionBase added to the
        // table index.
        h.mainSelection = kTableSelectionBase + hit.table;
        Doc().tableRuntimes[hit.table].selected = 1;
        view->Redraw();
        return;
    }
    const bool known = hit.object >= 0 && hit.object < h.objectCount &&
                       (hit.hitKind == kHitTextFrame || hit.hitKind == kHitNode ||
                        hit.hitKind == kHitConnector || hit.hitKind == kHitDecoText);
    if (!known) {
        ClearSelection(view);
        return;
    }
    // An object that is already selected keeps the rest of the selection with it; an unselected
    // one replaces the selection.
    if (!Doc().objectRuntimes[hit.object].selected)
        ClearSelection(view);
    EndCellSelection(view);
    if (hit.hitKind == kHitConnector)
        h.selectedHandle = hit.handle;
    if (choice.subMenu == kSubVideo && choice.menu == kIdrViewMenu && theApp.ribbonBar)
        theApp.ribbonBar->ShowVideoContext(hit.object);
    h.mainSelection = hit.object;
    Doc().objectRuntimes[hit.object].selected = 1;
    // Decorated text leaves textFrameTargeted as it was, and every other known kind clears it.
    if (hit.hitKind == kHitTextFrame)
        view->textFrameTargeted = 1;
    else if (hit.hitKind != kHitDecoText)
        view->textFrameTargeted = 0;
    view->Redraw();
}
