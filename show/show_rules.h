// The show window's rules that need no window: the transition timer's
// interval, the show clock (its advance, its text, the bells), the control
// bar's layout, the slide chooser's cells, the closing text's lines and the
// pointer stick's size.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "show/show_package.h"

// The transition timer's interval for a TransitionSpeed (the package holds
// 1 .. 7; anything else is held to that range so the timer never stops).
// (8 - speed) x unit ms: the player steps every 20 ms per speed step, the
// editor's show every 10.
int TransitionInterval(int speed, int unitMs = 20);

// What the one-second clock does at `elapsed` seconds of the show, with the
// slides' seconds: from their total on the show ends (closing screen or
// restart); before it, one move to the next slide for every slide whose end
// falls on this second (slides of 0 seconds pass with the one before them).
// When every slide has 0 seconds each counts as 1, as the times' editor
// makes them, so such a show still advances.
struct ShowClockStep {
    bool atEnd = false;
    int moves = 0;
};
ShowClockStep AdvanceShowClock(const std::vector<uint16_t>& seconds, int elapsed);

// The clock's text for `seconds` in a notation: 1 "hh:mm:ss", 2 "  mm:ss ",
// 3 whole minutes, any other whole seconds; a text without ":" is padded
// with blanks on both sides to eight characters.
std::string FormatClockText(int seconds, int notation);

// A bell of the show (the pre-bell, the end-of-time notice): while it
// blinks, every tick counts down and the picture shows on odd counts.
struct ShowBell {
    int blinking = 0;
    int counter = 0;
    int shown = 0;
    void Start(int count)
    {
        blinking = 1;
        counter = count;
    }
    // One tick; true when it was blinking (its picture must be redrawn).
    bool Tick();
    void Reset() { blinking = counter = shown = 0; }
};
const int kPreBellBlinks = 6;
const int kEndNoticeBlinks = 20;
// The bell picture's place on a screen of that height.
RECT ShowBellRect(int screenHeight);

// The scale the slide is drawn at on the display rectangle: 1 when it is
// kept at its own size, else the scale of the side that fills the screen.
float DisplayScale(const ShowDisplayRect& display, int slideWidth, int slideHeight);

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
