// What the document, undo and refresh code needs of the editing view and the
// slide strip. The editor window fills these in when its view is made; each
// one left null does nothing (as while no view exists, and in tests).
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// The undo and redo stacks of the editing view: snapshot paths, oldest first.
// Between operations each count is 0 to 9 and the two together at most 9.
const int kUndoSlots = 10;
const int kUndoDepth = 9;
struct UndoStacks {
    std::string undoPaths[kUndoSlots];
    int undoCount = 0;
    std::string redoPaths[kUndoSlots];
    int redoCount = 0;
};

struct DocViewLink {
    // The view's undo and redo stacks (null: the stacks kept here for a
    // program without a view).
    UndoStacks* (*undoStacks)(CM30715View* view) = nullptr;
    // True while the in-place text editor of the view is open.
    bool (*isInPlaceEditing)(CM30715View* view) = nullptr;
    // Switches the view's text-frame mode off.
    void (*endTextFrameMode)(CM30715View* view) = nullptr;
    // DrawZoomConsole.
    void (*drawZoomConsole)(CM30715View* view) = nullptr;
    // CPageView::LayoutThumbnails and a redraw of the strip.
    void (*relayoutStrip)() = nullptr;
    // RefreshPropertyPane(selection code, view).
    void (*refreshPropertyPane)(int code, CM30715View* view) = nullptr;
    // Redraws the view at once (invalidate, erase, update).
    void (*redrawView)(CM30715View* view) = nullptr;
    // The strip: thumbnail height, number of thumbnail surfaces and the zoom
    // of thumbnails; false when there is no strip.
    bool (*stripInfo)(int* thumbnailHeight, int* surfaces, float* zoom) = nullptr;
    // Renders the current slide (as the header says now) into thumbnail i.
    void (*renderThumbnail)(int index) = nullptr;
    // Redraws the strip.
    void (*redrawStrip)() = nullptr;
    // The view's window (for reading screen pixels).
    HWND (*viewWindow)(CM30715View* view) = nullptr;
    // Whether the slide strip exists.
    bool (*stripExists)() = nullptr;
    // UpdateStatusBar(clear).
    void (*updateStatusBar)(int clear) = nullptr;
    // The side of the main selection selected in the view (-1 none).
    int (*selectedSide)(CM30715View* view) = nullptr;
    // Sets the view's scroll sizes from the slide size and zoom and scrolls
    // to the document's saved position.
    void (*applyScrollSizes)(CM30715View* view) = nullptr;
    // EditObjectText: the text window on the main selection; 1 when stored.
    int (*editObjectText)(CM30715View* view) = nullptr;
};

// Installs the editor's functions (a copy is kept).
void SetDocViewLink(const DocViewLink& link);
const DocViewLink& GetDocViewLink();
