// The view's table and cell commands (context menu TABLE and CELL), the
// slide navigation commands and the automatic scrolling near the view's
// edges while something is dragged.
#pragma once
#include <windows.h>

class CM30715View;

// Command numbers of the table and cell menus.
enum TableCommand {
    ID_TABLE_COPY = 597,
    ID_TABLE_DELETE = 598,
    ID_TABLE_EVEN_WIDTHS = 599,
    ID_TABLE_EVEN_HEIGHTS = 600,
    ID_TABLE_MERGE = 602,
    ID_TABLE_COLUMN_LEFT = 603,
    ID_TABLE_ROW_ABOVE = 604,
    ID_TABLE_DELETE_COLUMN = 605,
    ID_TABLE_DELETE_ROW = 606,
    ID_TABLE_FIT_ROWS = 607,
    ID_TABLE_SELECT_CELLS = 628,
    ID_TABLE_COLUMN_RIGHT = 672,
    ID_TABLE_ROW_BELOW = 673,
    ID_TABLES_IN_FRONT = 674,
    ID_CELL_TEXT_COPY = 691,
    ID_CELL_TEXT_PASTE = 692,
    ID_CELL_TEXT_CUT = 693,
    ID_CELL_TEXT_DELETE = 696,
};

// Slide navigation (menu VIEW and the view's accelerators).
enum SlideCommand {
    ID_SLIDE_NEXT = 608,
    ID_SLIDE_PREVIOUS = 609,
    ID_SLIDE_FIRST = 610,
    ID_SLIDE_LAST = 611,
};

// Runs a table, cell or navigation command; false when `id` is none of them.
bool OnTableCommand(CM30715View* view, UINT id);
bool OnSlideCommand(CM30715View* view, UINT id);

// The slide a navigation command goes to from `current` of `count` slides;
// `current` itself when it goes nowhere.
int SlideAfterCommand(UINT id, int current, int count);

// Removes the selected tables (every table when there is only one), with an
// undo step; the table clipboard is emptied.
void DeleteTablesCommand(CM30715View* view);

// The scroll step near the edges of a client area of width x height for
// the client point (x, y): 10 px towards the first edge band (50 px) that
// holds the point, (0, 0) outside them.
POINT AutoScrollStep(int width, int height, int x, int y);
// Scrolls the view by that step and redraws it (the drag feedback is
// dropped, not put back); true when the point was in a band.
bool AutoScrollAtEdge(CM30715View* view, int x, int y);
