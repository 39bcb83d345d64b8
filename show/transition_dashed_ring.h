// Filled ellipses outlined with the dash of a one-pixel geometric pen (three
// pixels drawn, one left), the dash laid on the outline's pixels here instead
// of by the pen: the system strokes such a pen through a region built dash by
// dash, which costs tens of milliseconds for an ellipse larger than the picture.
#pragma once
#include <windows.h>
#include <vector>
#include "render/figure_fill.h"

class DashedRings {
public:
    // Rings drawn into dc (its bits when it is a DIB section drawing one to
    // one, else through GDI).
    explicit DashedRings(HDC dc);

    // Draws the ellipse in the box (right and bottom excluded) filled with
    // `fill` and outlined in `line`, as the figure painter's ellipse with a
    // one-pixel dashed geometric line draws it. False, with nothing drawn,
    // when the ring must be left to the figure painter: a box too thin for
    // an outline of its own, or a system whose pen lays its dash otherwise.
    bool Draw(const POINT box[2], COLORREF fill, COLORREF line);

    // Whether the dash laid here gives the system pen's pixels on this
    // system (checked once, on a small picture).
    static bool MatchesSystemPen();

private:
    // The outline's pixels in the order the dash counts them: anticlockwise
    // from the rightmost pixel of the middle row, the pixels where the
    // quarters meet counted twice. Empty for a box thinner than three pixels.
    static std::vector<POINT> OutlinePixels(const RECT& box);
    // Draw, whatever the system's pen does.
    bool Lay(const POINT box[2], COLORREF fill, COLORREF line);

    HDC dc_;
    FigureFillTarget bits_;
    bool onBits_;
    std::vector<POINT> outline_;
    std::vector<POINT> segments_;
    std::vector<DWORD> counts_;
};
