// What an edit of the property pane does to the rest of the selection: the
// attribute copied from the main selection to every other selected object
// of the slide that has it, the cell attribute written into the selected
// cell range, the linked opposite side kept in step, and connectors moved
// off the points a node lost.
#pragma once
#include <windows.h>
#include <string>

class DocumentPools;
struct FillStyle;

// Copies attribute `attributeId` from the main selection to every other
// selected object of the current slide that has that attribute (same kind,
// and for kind-specific slots the same family of shapes). Takes no undo
// snapshot and does not redraw. `selectedSide` is the view's side (-1 none).
void ApplyToSelection(DocumentPools& doc, int attributeId, int selectedSide);

// Writes one cell attribute into every cell of the table engine's selected
// cell range; 1 when any cell changed.
int ApplyToSelectedCells(DocumentPools& doc, int value, int table, int cellCode, COLORREF colour,
                         const std::string& fontText, int bold);

// Side `side` of object `index` passes its attributes to the opposite side
// when the two are linked (the dent negated for a mirrored link).
void SyncOppositeSide(DocumentPools& doc, int index, int side);
// 1 for a decorated text and for node types 1, 2, 34, 35 and 36.
int HasEditableSides(const DocumentPools& doc, int index);

// The gradient of fill `from` (its pattern, whether it turns with the
// object, its colours) into fill `to`.
void CopyGradient(const FillStyle& from, FillStyle& to);

// Connectors attached to node `index` at points from its present pointCount
// up to oldCount - 1 are attached to its last point and moved onto it.
void ReattachArcsAfterVertexChange(DocumentPools& doc, int index, int oldCount);
