// What the application core asks of the editor window (main frame, ribbon,
// editing view, slide strip). Each answers sensibly while the window in
// question does not exist yet.
#pragma once
#include <windows.h>
#include <string>

// True while the editing view test-plays a video (file commands are off then).
bool ViewIsTestPlayingVideo();
// Activates the first ribbon category whose name begins with the text
// (at most four bytes compared); true when one was activated.
bool ActivateRibbonCategoryByPrefix(const std::string& prefix);
// The name of the active ribbon category, empty when there is none.
std::string ActiveRibbonCategoryName();
// Re-renders the slide strip's thumbnail of a slide and redraws its cell.
void RefreshStripThumbnail(int slide);
// Shows the manual `path` in the help window titled `name`, a window without
// owner, so that it stays when the main window is minimised: the window is
// reused when it shows that manual already, else made anew. False when no
// window could show it.
bool ShowManualWindow(const std::string& path, const std::string& name);
