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
// Centres the selection as one block on the slide, vertically (1) or horizontally (0).
void CentreSelection(CM30715View* view, int vertical);
// Equal gaps between neighbours, the outermost items staying; needs three items.
void DistributeSelection(CM30715View* view, int vertical);
// The main selection's width (width 1), height (width 0) or both (both 1).
void MakeSameSize(CM30715View* view, int width, int both);
// Mirrors every selected object left to right (0) or top to bottom (1).
void FlipSelection(CM30715View* view, int vertical);
// Mirrors an unconnected connector about the midpoint of its ends.
void MirrorConnector(int index, int vertical);
// Mirrors the ends of the connectors attached to the object's points about its centre.
void MirrorAttachedEnds(int index, int vertical);
