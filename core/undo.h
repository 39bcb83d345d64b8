// Undo and redo by whole-document snapshots, and the refresh helpers every
// change calls afterwards.
#pragma once
#include <windows.h>
#include <string>
#include "core/doc_view_link.h"

class CM30715View;

// A new snapshot file of the present document in the work folder (prefix
// "V2A"); its path, or empty when it could not be made (no file is left then).
std::string MakeSnapshot();
// Writes the present document to the file; 1, or 0 when any write failed.
int WriteSnapshotFile(const std::string& path);
// Reads the document from a snapshot file; 1, or 0 (nothing changed when
// the file does not exist; an empty document after a failed read).
int ReadSnapshotFile(const std::string& path);

// Called by every command before it changes the document.
void TakeUndoSnapshot(CM30715View* view);
// undo = 1: back to the newest undo snapshot; 0: forward to the newest redo one.
void UndoRedo(CM30715View* view, int undo);
// Swaps the present document with snapshot P. 1 when the model was replaced;
// 0 when P could not be read (the present document is back as it was); -1
// when the present document could not be kept (nothing was changed).
int LoadSnapshot(CM30715View* view, int undo, const std::string& path);
// Deletes every snapshot file of both stacks and empties them (at exit).
void DiscardUndoSnapshots(CM30715View* view);
// The stacks of the view (or the ones kept here when there is no view link).
UndoStacks& GetUndoStacks(CM30715View* view);

// Redraw helpers.
void RefreshView(CM30715View* view, int modified);
void RefreshViewAndThumbnails(CM30715View* view);
// Renders the thumbnail of one slide again and redraws the strip, when the
// strip shows thumbnails at least 50 px tall.
void RefreshSlideThumbnail(int slide);
// Marks the document modified.
void MarkDocumentModified();

// The topmost picture node of the current slide whose control quadrilateral
// holds the point (view coordinates); -1 when none.
int FindImageObjectAt(int x, int y);
// Whether object `index` is a picture node of the current slide whose
// control quadrilateral holds the point (view coordinates).
bool IsImageObjectAt(int index, int x, int y);
