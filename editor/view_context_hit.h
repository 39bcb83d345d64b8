// The right button's hit tests in the editing view: what lies under the
// pointer for the choice of the context menu, and the selection the menu
// then works on.
#pragma once
#include <windows.h>
#include "editor/view_menu_choice.h"

class CM30715View;

// Fills the table and object fields of hit for the scrolled point.
void ContextHitAt(CM30715View* view, POINT scrolled, ContextHit& hit);
// Makes what was hit the main selection (the view's menu clears the selection).
void SelectForContextMenu(CM30715View* view, const ContextHit& hit, const ContextMenuChoice& choice);
