// The zoom of the editing view and its on-canvas zoom console, as plain
// functions of the document's header and the client area, so that the view,
// the wheel, the console and the tests share one rule.
#pragma once
#include <windows.h>

struct DocumentHeader;

const float kZoomMin = 0.08f;
const float kZoomMax = 4.0f;
const int kZoomMaxPixels = 5000;   // a zoomed slide side never exceeds this
const int kConsoleSize = 130;
const int kConsoleHalf = 65;
const int kConsoleInset = 5;
const POINT kConsoleHome = {79, 79};

// The zoom the view takes for a requested one: 8 % to 400 %, and no side of
// the zoomed slide above 5000 pixels (the height rule wins over the width's).
float ClampZoom(float requested, int slideWidth, int slideHeight);
// The zoom that fits the slide into a client area.
float FitZoom(int clientWidth, int clientHeight, int slideWidth, int slideHeight);
// The scroll size of the view at a zoom: the slide and a 50-pixel margin.
SIZE ViewScrollSize(int slideWidth, int slideHeight, float zoom);
// The zoomed slide's width or height (float product truncated).
int ZoomedLength(int length, float zoom);
// The zoom in whole percent that the console shows.
int ZoomPercent(float zoom);

// The console's centre kept inside the client area: 65 + 5 pixels from every
// edge, the left and top bound winning in a window too small for it.
POINT ClampConsolePosition(const RECT& client, POINT position);
// Where the console's digits start for a percentage (1, 2 or 3 digits).
int ConsoleDigitsLeft(int percent);
// What a point relative to the console's top-left corner hits: 2 the plus
// mark, 3 the minus mark, 1 elsewhere on the console.
int ConsoleMarkAt(int x, int y);
// Whether a client point lies on the console (within 65 pixels of its centre).
bool IsOnConsole(POINT centre, int x, int y);
// Dot k (1..68) of the console ring around centre c, and its colour.
POINT ConsoleRingDot(POINT c, int k);
COLORREF ConsoleRingColour(int k);
