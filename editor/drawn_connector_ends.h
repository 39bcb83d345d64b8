// The ends of a connector drawn with the mouse from one shape to another:
// an end released on a node joins it, so the connector follows the node when
// it moves, and an elbow line gets bends that keep it out of the shapes it
// joins.
#pragma once
#include <windows.h>

class CM30715View;
struct NewObjectParams;

// The node of the current slide that an end released at the slide point
// joins, topmost first: a connection point (or the centre) within reach of
// the pointer joins that point, any other point inside the node's outline
// joins its centre. The node's index and *point, or -1 when no node is there.
int FindDrawnEndJoin(CM30715View* view, POINT slidePoint, int* point);

// Joins the ends of a connector about to be made from a press at
// (startX, startY) to a release at (endX, endY): the parameters name the
// nodes and points and put the ends on them. Two ends inside one node stay
// free unless they lie on two different connection points of it.
void JoinDrawnConnectorEnds(CM30715View* view, NewObjectParams& p);

// After the connector `index` was made: its joined ends are laid on their
// points, and an elbow line (vertical, horizontal, vertical, horizontal)
// leaves its start shape and enters its end shape without crossing them.
void SettleDrawnConnector(int index);
