// What a change of the document tells its views (the hint of
// FwView::OnUpdate), and the one call that tells them. The views decide
// what each hint means to them: the editing view redraws, the slide strip
// draws its thumbnails again; a view that has nothing to do ignores it.
#pragma once

class FwView;

enum ViewHint {
    // The slide was changed: draw it again now.
    kHintRedraw = 1,
    // The status bar shows the document's state again.
    kHintStatusBar,
    // Every slide may have changed: the strip draws all its thumbnails again.
    kHintAllThumbnails,
    // One slide changed; detail: the slide's index (int*).
    kHintSlideThumbnail,
    // The slides' size or count changed: the strip lays its thumbnails out.
    kHintSlideLayout,
    // The slide size changed: the editing view takes scroll sizes from it
    // and scrolls to the position the header keeps.
    kHintScrollSizes,
    // The zoom in the header changed under the view (an undo step).
    kHintZoom,
    // An undo or redo step replaced the document; selections are gone.
    kHintUndoStep,
    // The property pane's text button: the editing view opens its text
    // window on the main selection; detail: an int set to 1 when a text was
    // stored.
    kHintEditText,
};

// Tells every view of the running program's document through the document
// context's observer (none without one).
void NotifyViews(FwView* sender, int hint, void* detail = nullptr);
