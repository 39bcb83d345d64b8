// The editor's slideshow commands: the open document shown full screen in
// the shared show window (show/show_window.h) in one of its modes, with the
// rehearsal clock and the result graph where the mode has them.
#pragma once
#include <windows.h>
#include "show/show_window.h"

// The modes of the show (SlideShowMode).
enum SlideShowMode {
    kShowFromStart = 1,        // from slide 1
    kShowFromCurrent = 2,      // from the editor's current slide
    kRehearseMeasuring = 3,    // counts the seconds of each slide, then the result graph
    kRehearseByTimes = 4,      // advances by the stored times, with bells
    kEditTimesOnly = 9,        // the result graph on the stored times, no show
};

// Shows the running document in `mode`, owned by `owner`, and returns when
// the show has ended. The document is only read, except for the slide
// times that the result graph saves.
void RunSlideShow(int mode, HWND owner);

// The timers every later show runs on (null: the system's); a test drives
// the show's clock and transitions through its own.
void SetSlideShowTimers(ShowTimers* timers);

// A test sees the show window while it runs (null otherwise).
CShowDlg* RunningSlideShow();
