// Selections of the image-processing dialog: rectangles in image pixels with
// a shape code, their outlines, the conversion between the picture on screen
// and its pixels, and the masks the jobs read.
#pragma once
#include <windows.h>
#include <vector>

const int kMaxSelections = 100;

// The shape chosen for new selections.
enum SelectionShape { kShapeRectangle = 0, kShapeEllipse = 1, kShapePolygon = 2, kShapeStar = 3 };
// Stored codes: 0 rectangle, 1 ellipse, 200 + n polygon, 300 + n star.
const int kPolygonCodeBase = 200;
const int kStarCodeBase = 300;
const int kMinCorners = 3;
const int kMaxCorners = 80;

struct ImageSelection {
    RECT rect;   // image pixels
    int code;    // as above
};

// The code of a new selection made with `shape` and `corners`.
int SelectionCodeOf(int shape, int corners);
// The outline of a polygon or star code inside rect, closed (its first point
// repeated); empty for the rectangle, the ellipse and codes that are neither
// (a polygon or star of 3..80 corners).
std::vector<POINT> SelectionOutline(const RECT& rect, int code);
// Paints the selection's shape into rect, filled and outlined in `colour`;
// codes other than the four shapes paint nothing.
void PaintSelection(HDC dc, const RECT& rect, int code, COLORREF colour);

// Between the picture drawn into `shown` (screen pixels) and its pixels
// (imageWidth x imageHeight): a screen rectangle to image pixels and back.
RECT ScreenToImage(const RECT& screen, const RECT& shown, int imageWidth, int imageHeight);
RECT ImageToScreen(const RECT& image, const RECT& shown, int imageWidth, int imageHeight);

// Black, with every selection painted red.
void PaintSelectionMask(HDC mask, int width, int height, const std::vector<ImageSelection>& selections);
// The ten-ring mask of the graded blurs: level 0 (white) .. 9 (dark blue),
// black untouched. Inside: each selection's edge at level 0 rising to 9 in
// its middle; outside: black over the selections, stronger with distance.
// Without selections: inside the whole picture, outside all but a 10 x 10
// square at the centre.
void PaintGradedMask(HDC mask, int width, int height, const std::vector<ImageSelection>& selections, bool inside);
// The colour of graded level 0..9.
COLORREF GradedLevelColour(int level);
