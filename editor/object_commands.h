// Commands of the editing view on the selection as a whole: selecting by
// kind, the text of the selection, the stacking order, quarter turns and the
// text attributes (bold, left-top alignment, text only, centred text frame).
// "Selected objects" are the selected objects of the current slide.
#pragma once
#include <string>

class CM30715View;

// What SelectByType selects.
enum SelectKind {
    kSelectAll = 0,
    kSelectNodes = 1,
    kSelectConnectors = 2,
    kSelectTables = 4,
    kSelectTextFrames = 5,
};
void SelectByType(CM30715View* view, int type);

// The text dialog on the main selection's text; 1 when a text changed.
int EditObjectText(CM30715View* view);
// A new text for the selection, as the text dialog gives it: asks whether every selected
// object takes the text when more than one item is selected, then replaces
// (or, for an empty text, removes) the texts under an undo snapshot.
// 1 when a text changed; 0 without an object as main selection or on Cancel.
int ReplaceSelectedTexts(CM30715View* view, const std::string& text);

// The selected objects (tables) to the front or to the back of the pool, in
// their old order among themselves; the main selection becomes the moved
// item nearest the front or back. 1 on success, 0 after message 30001.
int ReorderObjects(CM30715View* view, bool toFront);
int ReorderTables(CM30715View* view, bool toFront);
// Two selected objects (and/or two selected tables) of the current slide
// exchange their places in the pool. 1 when anything was exchanged.
int SwapSelectedPair(CM30715View* view);

// relative adds `degrees` (0 resets the angle), else it sets it. Angles are
// stored counter-clockwise in radians within one turn.
void RotateSelection(CM30715View* view, bool relative, int degrees);

// Bold on or off for the selected objects' texts (the opposite of the main
// selection's), or for the selected cells when no object is selected.
void ToggleBold(CM30715View* view);
void AlignTextLeftTop(CM30715View* view);
// No fill and no line: the text frame's for a detached text, else the shape's.
void MakeTextOnly(CM30715View* view);
// Moves each detached text frame so that its middle is its object's centre.
void CentreTextFrames(CM30715View* view);

// Whether the object holds a text (a video or animated GIF holds its file instead).
struct ObjectRecord;
bool HasObjectText(const ObjectRecord& r);
