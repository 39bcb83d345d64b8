// The player show window's rules that need no window: the transition timer's
// interval, the auto-advance clock, the control bar's layout, the slide
// chooser's cells, the closing text's lines and the pointer stick's size.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

// The transition timer's interval for a TransitionSpeed (the package holds
// 1 .. 7; anything else is held to that range so the timer never stops).
int TransitionInterval(int speed);

// What the one-second clock does at `elapsed` seconds of the show, with the
// slides' seconds: at their total the show ends (closing screen or restart);
// before it, one move to the next slide for every slide whose end falls on
// this second (slides of 0 seconds pass with the one before them).
struct ShowClockStep {
    bool atEnd = false;
    int moves = 0;
};
ShowClockStep AdvanceShowClock(const std::vector<uint16_t>& seconds, int elapsed);

// The control bar in the lower right corner of a screen: its rectangle and
// the mouse rectangles of its seven buttons.
const int kShowButtonCount = 7;
enum ShowButton { kButtonNext, kButtonPrev, kButtonChoose, kButtonStick, kButtonErase, kButtonColour, kButtonEnd };
void ShowBarLayout(int screenWidth, int screenHeight, RECT& bar, RECT buttons[kShowButtonCount]);
// Where the mouse keeps the bar open: the bar widened 10 pixels right and down.
RECT ShowBarHoverArea(const RECT& bar);
// The tooltip text of a button.
const char* ShowButtonTip(int button);

// One cell of the slide chooser, from the top.
struct ChooserCell {
    std::string label;   // "%d" or "%d-%d"
    bool current = false;
    int target = 0;      // the slide (0-based) or, in the group list, the group
};
const int kChooserCellWidth = 59;
const int kChooserCellHeight = 30;
// More than this many slides are offered in groups of ten.
const int kChooserSingleLimit = 20;
// The chooser's first list: one cell per slide (the last at the top), or for
// more than 20 slides one cell per group of ten.
std::vector<ChooserCell> ChooserCells(int slideCount, int currentSlide, bool* groups);
// The slides of group g (top cell first).
std::vector<ChooserCell> ChooserGroupCells(int slideCount, int group, int currentSlide);

// The lines of a closing text ("@" separates them).
int CountTextLines(const char* text);
std::vector<std::string> ClosingTextLines(const char* text);

// The pointer stick's size after a change, held to 1 .. 3.
int ClampPointerSize(int size, int delta);
