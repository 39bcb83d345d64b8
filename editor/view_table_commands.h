// The view's table and cell commands (context menu TABLE and CELL), the
// slide navigation commands and the automatic scrolling near the view's
// edges while something is dragged.
#pragma once
#include <windows.h>
#include "res/view_ids.h"

class CM30715View;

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
