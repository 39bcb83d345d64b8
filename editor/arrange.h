// Arranging the selection of the editing view: aligning to an edge of the
// main selection, centring on the slide, even spacing, same size, mirroring;
// and cutting connector ends that a move to another slide left dangling.
//
// The items of a command are the selected tables and objects of the current
// slide. Connectors take part only while nothing is attached to them (as the
// reference of an alignment or a same-size command any connector serves).
// In text-frame mode an object with a detached text is worked through its
// text frame. Every command ends with a redraw, the modified mark and the
// status bar; none of them takes an undo snapshot except FlipSelection (the
// command handlers take it for the others).
#pragma once

class CM30715View;

// Edge 1 left, 2 right, 3 top, 4 bottom of the main selection.
void AlignSelection(CM30715View* view, int edge);
// Centres the selection as one block on the slide, vertically or horizontally.
void CentreSelection(CM30715View* view, bool vertical);
// Equal gaps between neighbours, the outermost items staying; needs three items.
void DistributeSelection(CM30715View* view, bool vertical);
// The main selection's width (takeWidth), height (not takeWidth) or both.
void MakeSameSize(CM30715View* view, bool takeWidth, bool both);
// Mirrors every selected object left to right, or top to bottom when vertical.
void FlipSelection(CM30715View* view, bool vertical);
// Mirrors an unconnected connector about the midpoint of its ends.
void MirrorConnector(int index, bool vertical);
// Mirrors the ends of the connectors attached to the object's points about its centre.
void MirrorAttachedEnds(int index, bool vertical);
