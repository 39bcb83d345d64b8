/*
 * Turns selections (image-pixel rectangles, each with a shape code) into GDI drawing.
 * SelectionOutline works out polygon and star corners, and PaintSelection fills any of the four
 * shapes in one colour. The two mask painters build on PaintSelection: one makes a flat
 * red-on-black mask, the other a mask of ten graded levels. ScreenToImage and ImageToScreen scale
 * rectangles between the picture on screen and its pixels by the ratio of the two sizes. No state
 * is kept between calls; each function draws only into the DC it is given.
 */
#include "props/image_selection.h"
#include <algorithm>
#include "core/mathsub.h"
#include "fw/gdi.h"

namespace {

// Indexed by graded level 0..9. GradedLevelColour clamps into this table, and PaintGradedMask
// paints ring s with entry s inside, or entry s - 1 outside.
const COLORREF kLevelColours[10] = {
    RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(255, 0, 255),   RGB(0, 255, 255), RGB(0, 128, 0),   RGB(128, 0, 0), RGB(0, 0, 128),
};

// True when code lies in base + 3 .. base + 80. For example, 205 with base 200 is a pentagon,
// while 202 and 281 fall outside and count as no shape.
bool PolygonCode(int code, int base)
{
    return code >= base + kMinCorners && code <= base + kMaxCorners;
}

// Fills r with a solid brush made for this one call.
void FillRectColour(HDC dc, const RECT& r, COLORREF colour)
{
    FwBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush);
}

} // namespace

// Rectangle and ellipse keep their shape number, while polygon and star become shape * 100 +
// corners, which matches the two code bases. A polygon (2) of 6 corners gives 206, and a star (3)
// of 5 corners gives 305. Corners are not range-checked here, so a count outside 3..80 makes a
// code that paints nothing.
int SelectionCodeOf(int shape, int corners)
{
    if (shape == kShapeRectangle || shape == kShapeEllipse)
        return shape;
    return shape * 100 + corners;
}

std::vector<POINT> SelectionOutline(const RECT& rect, int code)
{
    std::vector<POINT> points;
    // The shape is centred in rect and sized by the shorter side d, so a non-square rect still
    // gets a regular shape. A 100 x 60 rect gives d = 60, so the outer points are 30 from the
    // centre.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const int d = std::min(rect.right - rect.left, rect.bottom - rect.top);
    if (PolygonCode(code, kPolygonCodeBase)) {
        const int n = code - kPolygonCodeBase;
        for (int i = 0; i < n; ++i) {
            POINT p;
            // Each corner is the point straight above the centre at distance d/2, passed with
            // angle i * kFullTurn / n, so the n corners split one kFullTurn into equal steps
            // starting from the top.
            CMathSub::RotatePoint(0, cx, cy, cx, cy - d / 2, i * CMathSub::kFullTurn / n, p);
            points.push_back(p);
        }
    } else if (PolygonCode(code, kStarCodeBase)) {
        const int n = code - kStarCodeBase;
        for (int i = 0; i < n; ++i) {
            POINT outer, inner;
            CMathSub::RotatePoint(0, cx, cy, cx, cy - d / 2, i * CMathSub::kFullTurn / n, outer);
            // Inner points sit at d/4 and at half a step past each outer angle, so a 5-corner star
            // gives 10 points that alternate outer and inner.
            CMathSub::RotatePoint(0, cx, cy, cx, cy - d / 4,
                                  i * CMathSub::kFullTurn / n + CMathSub::kFullTurn / (2 * n), inner);
            points.push_back(outer);
            points.push_back(inner);
        }
    }
    // Because the first point is repeated, a triangle comes back as 4 points and a 5-corner star
    // as 11.
    if (!points.empty())
        points.push_back(points.front());
    return points;
}

// The rectangle uses FillRect, which draws no outline. The other shapes select a same-coloured
// brush and a one-pixel pen together, so their edge matches their fill.
void PaintSelection(HDC dc, const RECT& rect, int code, COLORREF colour)
{
    if (code == kShapeRectangle) {
        FillRectColour(dc, rect, colour);
        return;
    }
    FwBrush brush(CreateSolidBrush(colour));
    FwPen pen(CreatePen(PS_SOLID, 1, colour));
    FwSelect b(dc, brush), p(dc, pen);
    if (code == kShapeEllipse) {
        Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    const std::vector<POINT> points = SelectionOutline(rect, code);
    // Only codes that SelectionOutline recognises give three or more points; any other code leaves
    // the DC untouched.
    if (points.size() >= 3)
        Polygon(dc, points.data(), (int)points.size());
}

// Subtracts the picture's screen origin, then scales by image size over shown size. For example, a
// 400-pixel-wide image shown 200 wide gives fx = 2, so screen x 50 past shown.left becomes pixel
// 100. Casting to int truncates fractions. A shown rect with no width or height returns an empty
// rect instead of dividing by zero.
RECT ScreenToImage(const RECT& screen, const RECT& shown, int imageWidth, int imageHeight)
{
    const int sw = shown.right - shown.left, sh = shown.bottom - shown.top;
    if (sw <= 0 || sh <= 0)
        return RECT{0, 0, 0, 0};
    const float fx = (float)imageWidth / (float)sw, fy = (float)imageHeight / (float)sh;
    RECT r;
    r.left = (int)((screen.left - shown.left) * fx);
    r.top = (int)((screen.top - shown.top) * fy);
    r.right = (int)((screen.right - shown.left) * fx);
    r.bottom = (int)((screen.bottom - shown.top) * fy);
    return r;
}

// The inverse of ScreenToImage: scale first, then add the shown origin. A zero image size returns
// an empty rect. Both directions truncate, so a round trip can lose a pixel.
RECT ImageToScreen(const RECT& image, const RECT& shown, int imageWidth, int imageHeight)
{
    if (imageWidth <= 0 || imageHeight <= 0)
        return RECT{0, 0, 0, 0};
    const float fx = (float)(shown.right - shown.left) / (float)imageWidth;
    const float fy = (float)(shown.bottom - shown.top) / (float)imageHeight;
    RECT r;
    r.left = shown.left + (int)(image.left * fx);
    r.top = shown.top + (int)(image.top * fy);
    r.right = shown.left + (int)(image.right * fx);
    r.bottom = shown.top + (int)(image.bottom * fy);
    return r;
}

// Overlapping selections just paint red over red, so the red area is their union.
void PaintSelectionMask(HDC mask, int width, int height, const std::vector<ImageSelection>& selections)
{
    FillRectColour(mask, RECT{0, 0, width, height}, RGB(0, 0, 0));
    for (const ImageSelection& s : selections)
        PaintSelection(mask, s.rect, s.code, RGB(255, 0, 0));
}

// Levels outside 0..9 are clamped: -3 gives white and 12 gives the level-9 colour.
COLORREF GradedLevelColour(int level)
{
    return kLevelColours[std::max(0, std::min(9, level))];
}

void PaintGradedMask(HDC mask, int width, int height, const std::vector<ImageSelection>& given, bool inside)
{
    // Works on a copy, so the default selection can be added without touching the caller's list.
    std::vector<ImageSelection> selections = given;
    if (selections.empty()) {
        const int cx = width / 2, cy = height / 2;
        selections.push_back({inside ? RECT{0, 0, width, height} : RECT{cx - 5, cy - 5, cx + 5, cy + 5},
                              kShapeRectangle});
    }
    if (inside) {
        FillRectColour(mask, RECT{0, 0, width, height}, RGB(0, 0, 0));
        // Levels run outermost first, and each level is shrunk on every side by s twentieths of
        // the selection's width and height. Later levels overwrite earlier ones, so the strength
        // rises toward the middle. A 200-wide selection shrinks 10 pixels per side per level,
        // leaving 20 wide at level 9.
        for (int s = 0; s <= 9; ++s)
            for (const ImageSelection& sel : selections) {
                const int dx = s * ((sel.rect.right - sel.rect.left) / 20);
                const int dy = s * ((sel.rect.bottom - sel.rect.top) / 20);
                const RECT r = {sel.rect.left + dx, sel.rect.top + dy, sel.rect.right - dx, sel.rect.bottom - dy};
                // Once a selection has shrunk to nothing, its remaining levels are skipped, so
                // small selections stop short of level 9.
                if (r.right > r.left && r.bottom > r.top)
                    PaintSelection(mask, r, sel.code, kLevelColours[s]);
            }
        return;
    }
    // Everything starts at the strongest level. Rings are then painted from the widest inward,
    // each grown by s tenths of the size per side and painted one level lower. The selection
    // itself (s == 0) is painted black. For example, a 100-wide selection gets a ring grown 90
    // pixels per side painted at level 8.
    FillRectColour(mask, RECT{0, 0, width, height}, kLevelColours[9]);
    for (int s = 9; s >= 0; --s)
        for (const ImageSelection& sel : selections) {
            const int dx = s * ((sel.rect.right - sel.rect.left) / 10);
            const int dy = s * ((sel.rect.bottom - sel.rect.top) / 10);
            const RECT r = {sel.rect.left - dx, sel.rect.top - dy, sel.rect.right + dx, sel.rect.bottom + dy};
            PaintSelection(mask, r, sel.code, s == 0 ? RGB(0, 0, 0) : kLevelColours[s - 1]);
        }
}
