// Deleting the selection (objects, tables, detached texts, cell texts),
// cycling the selection and the selected side with Tab, and a dropped text
// stored as the link of the node under the drop point.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// Command 32795 and the Delete key.
void DeleteSelection(CM30715View* view);
// Command 697: the detached texts of the selection go, without a question.
void DeleteDetachedTextCommand(CM30715View* view);
void DeleteDetachedTexts(CM30715View* view);
// Removes every selected table and object; the others keep their order.
void DeleteSelectedObjects(CM30715View* view);
// Removes the selected tables, keeping the order of the others; the number removed.
int CompactTables();

// Tab (backwards with Shift): the next object of the current slide.
void CycleSelection(CM30715View* view, bool backwards);
// Tab while a side is selected: the next side (3 wraps to 0).
void CycleSelectedSide(CM30715View* view, bool backwards);

// Stores `text` as the link of the node under dropPoint; 1 when stored.
int SetLinkFromDrop(CM30715View* view, const std::string& text);
// The topmost node of the current slide whose outline holds the scrolled point; -1 none.
int HitNodeOutline(POINT point);
