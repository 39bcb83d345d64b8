// Undo and redo by whole-document snapshots, and the refresh helpers every
// change calls afterwards. The stacks belong to the document being edited;
// the views hear of each step through the document (core/view_hints.h).
// `view` in the calls below is the view the command came from (null when
// none); every view of the document is told, that one included.
#pragma once
#include <windows.h>
#include <string>

class FwView;

// The undo and redo stacks: snapshot paths, oldest first. Between
// operations each count is 0 to 9 and the two together at most 9.
const int kUndoSlots = 10;
const int kUndoDepth = 9;
struct UndoStacks {
    std::string undoPaths[kUndoSlots];
    int undoCount = 0;
    std::string redoPaths[kUndoSlots];
    int redoCount = 0;
};

// A new snapshot file of the present document in the work folder (prefix
// "V2A"); its path, or empty when it could not be made (no file is left then).
std::string MakeSnapshot();
// Writes the present document to the file; 1, or 0 when any write failed.
int WriteSnapshotFile(const std::string& path);
// Reads the document from a snapshot file; 1, or 0 (nothing changed when
// the file does not exist; an empty document after a failed read).
int ReadSnapshotFile(const std::string& path);

// Called by every command before it changes the document.
void TakeUndoSnapshot();
// undo: back to the newest undo snapshot; else forward to the newest redo
// one. The views hear kHintUndoStep, then the refresh of
// RefreshViewAndThumbnails. (The editor does not ask for a step while its
// in-place text editor is open.)
void UndoRedo(FwView* view, bool undo);
// Swaps the present document with snapshot P. 1 when the model was replaced;
// 0 when P could not be read (the present document is back as it was); -1
// when the present document could not be kept (nothing was changed). The
// views hear kHintZoom when the zoom changed, kHintSlideLayout when the
// slides' size or count did.
int LoadSnapshot(FwView* view, bool undo, const std::string& path);
// Deletes every snapshot file of both stacks and empties them (at exit).
void DiscardUndoSnapshots();
// The document's stacks.
UndoStacks& GetUndoStacks();

// Redraw helpers. RefreshView: kHintRedraw, the modified flag when asked,
// then kHintStatusBar.
void RefreshView(FwView* view, bool modified);
// kHintRedraw, the modified flag, then kHintAllThumbnails.
void RefreshViewAndThumbnails(FwView* view);
// kHintSlideThumbnail: the strip renders the thumbnail of one slide again.
void RefreshSlideThumbnail(int slide);
// Marks the document modified.
void MarkDocumentModified();

// The topmost picture node of the current slide whose control quadrilateral
// holds the point (view coordinates); -1 when none.
int FindImageObjectAt(int x, int y);
// Whether object `index` is a picture node of the current slide whose
// control quadrilateral holds the point (view coordinates).
bool IsImageObjectAt(int index, int x, int y);
