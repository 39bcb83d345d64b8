// The selection of the editing view as a whole: clearing it, and the Esc
// command that ends what the view is doing.
#pragma once

class CM30715View;

// Clears the selected flag of every object and table, the main selection
// and the handles, the view's side, mark and text-frame state, puts the
// ribbon's colour sliders back to 0 and hides the colour tab (and the
// test-playback tab unless a video is being test-played). Redraws the view
// (and the status bar once the slide strip exists) when anything was selected.
void ClearSelection(CM30715View* view);
// Esc. Without a running drag: the selection is cleared, an armed insertion
// kind stays. During a drag: every drag ends, its feedback is forgotten, the
// arrow shows, the capture goes, the insertion kind is disarmed and the
// objects are deselected (a table keeps its selected flag).
void CancelModes(CM30715View* view);
