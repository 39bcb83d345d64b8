// The selection of the editing view as a whole: what is selected, clearing
// it, and the Esc command that ends what the view is doing.
#pragma once

class CM30715View;
struct ObjectRecord;

// The main selection's index when it names an object of the pool, else -1
// (nothing, or a table).
int MainObjectIndex();
// The main selection's record when it is an object, else null.
ObjectRecord* MainObject();
// Whether object i is selected and lies on the current slide.
bool SelectedOnSlide(int i);
// The selected objects and tables of the whole document.
void CountSelected(int& objects, int& tables);
int SelectedItemCount();

// Puts the ribbon's colour sliders back to 0 and hides the colour tab (and
// the test-playback tab unless a video is being test-played): the ribbon of
// nothing selected.
void HideSelectionTabs(CM30715View* view);
// Clears the selected flag of every object and table, the table engine's
// cell selection, the main selection
// and the handles, the view's side, mark and text-frame state, and hides
// the tabs of a selection (HideSelectionTabs). Redraws the view
// (and the status bar once the slide strip exists) when anything was selected.
void ClearSelection(CM30715View* view);
// Ends the table engine's cell selection, as selecting anything else does;
// redraws the view when there was one (its cells lose their tint). Returns
// whether there was one.
bool EndCellSelection(CM30715View* view);
// Whether copy, cut, paste and Delete act on the selected cells: a cell
// range of a table on the current slide, and no object or table selected.
bool CellRangeInUse();
// Esc. Without a running drag: the selection (and a cell selection) is
// cleared and the property pane emptied, an armed insertion kind stays. During a drag: every drag ends, its feedback is forgotten, the
// arrow shows, the capture goes, the insertion kind is disarmed and the
// objects are deselected (a table keeps its selected flag).
void CancelModes(CM30715View* view);
// Makes the object with this objectNumber the only selection, on its slide and in view.
void ShowObjectById(int objectNumber, CM30715View* view);
// The end of every insertion: `index` becomes the main selection, the view
// is refreshed (the document marked modified) and the pane shows the object.
void SelectInsertedObject(CM30715View* view, int index);
// Whether the main selection names an object or a table of the document.
bool HasMainSelection();
