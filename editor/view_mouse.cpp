// What the editing view's mouse handlers share with the in-place editor.
#include "editor/view_mouse.h"
#include "editor/m30715view.h"

void SyncTableView(CM30715View* v)
{
    v->tableView.window = v->Handle();
    v->tableView.scroll = v->GetScrollPosition();
    v->tableView.saveUnderDC = v->saveUnderSurface.dc;
}
