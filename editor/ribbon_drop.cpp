// A ribbon button or gallery cell dragged onto the editing view.
#include "editor/ribbon_drop.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "editor/ribbon_bar.h"
#include "editor/table_editing.h"

// A drop counts only when the window under the release point is the view itself.
// DragInsertionValue maps the active tab, the button and the gallery cell to a kind; a negative
// value means nothing to insert.
void CMyRibbonBar::OnRibbonDragEnd(UINT id, int galleryItem, POINT screen, bool dropped)
{
    // A drag cancelled with Esc, or dropped anywhere but on the view, inserts nothing.
    CM30715View* view = theApp.view;
    if (!dropped || !view || !view->Handle() || WindowFromPoint(screen) != view->Handle())
        return;
    const int value = DragInsertionValue(ActiveCategoryName(), id, galleryItem);
    if (value < 0)
        return;
    POINT client = screen;
    ScreenToClient(view->Handle(), &client);
    InsertDroppedKind(view, value, client.x, client.y);
}

// Turns the client point into document units by adding the scroll offset and dividing by the zoom:
// x 100, scroll 50 and zoom 1.5 give 100. InsertMode holds the kind only while the create call
// runs, as a click would set it, and is cleared afterwards.
int InsertDroppedKind(CM30715View* view, int value, int x, int y)
{
    if (!view)
        return 0;
    const DocumentHeader& h = Doc().header;
    const POINT scroll = view->GetScrollPosition();
    const int sx = static_cast<int>(static_cast<float>(x + scroll.x) / h.zoom);
    const int sy = static_cast<int>(static_cast<float>(y + scroll.y) / h.zoom);
    theApp.InsertMode = value;
    const int made = value >= 66 && value <= 69
                         ? tableedit::CreateTable(theApp.tableSub, view->Handle(), sx, sy, -1, -1, value)
                         : CreateObjectAt(view, sx, sy, -1, -1);
    theApp.InsertMode = 0;
    return made;
}
