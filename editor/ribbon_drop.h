// A ribbon button or gallery cell dragged onto the editing view: it inserts
// there what a click with its insertion mode would.
#pragma once

class CM30715View;

// Inserts kind `value` at client point (x, y) of the view as a click there
// would: a table, or a node or connector of the kind; 1 when something was made.
int InsertDroppedKind(CM30715View* view, int value, int x, int y);
