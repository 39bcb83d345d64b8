// Geometry of the ribbon: where the application button, the quick access
// toolbar, the tabs, the tab row's elements, the panels of the active
// category and their elements lie, and the parts of galleries, split buttons
// and sliders. Pure computation over the definition (a DC measures texts).
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "fw/ribbon.h"

struct FwRibbon::Layout {
    RECT appButton = {0, 0, 0, 0};
    std::vector<RECT> quickAccess;   // per quick access element
    std::vector<RECT> tabs;          // per category; empty when hidden
    std::vector<RECT> tabRow;        // per tab-row element
    std::vector<RECT> panels;        // panels of the active category
    std::vector<RECT> panelCaptions;
    std::vector<std::vector<RECT>> elements;   // [panel][element]
    // Panels shown as one button that drops their commands down (when the
    // window is too narrow for them); their elements have empty rectangles.
    std::vector<bool> collapsed;
};

namespace fw_ribbon {

const int kSmallHeight = 22;     // a small element's row
const int kCaptionHeight = 17;   // the panel's caption at its foot
const int kPanelGap = 3;
const int kArrowWidth = 12;      // menu arrow of a small menu button
const int kGalleryArrows = 14;   // the scroll arrows at a gallery's right
const int kZoomButton = 16;      // "-" and "+" of a slider
const int kCollapsedPanel = 58;  // the least width of a collapsed panel's button

struct Input {
    const FwRibbonDefinition* def;
    const std::vector<bool>* visible;   // per category
    int active;
    bool minimized;
    int width;
    HDC dc;   // with the ribbon's font selected
};

void Compute(FwRibbon::Layout& out, const Input& in);
int TextWidth(HDC dc, const std::string& text);
// A large button's caption in at most two lines (split at the first space).
void CaptionLines(const std::string& text, std::string& first, std::string& second);
SIZE ElementSize(const FwRibbonElement& e, HDC dc);
// The menu part of a split button (the lower part of a large one, the right of a small one).
RECT SplitArrowRect(const FwRibbonElement& e, const RECT& r);
// Slider parts: the trackbar and its two zoom buttons (empty without them).
RECT SliderTrackRect(const FwRibbonElement& e, const RECT& r);
RECT SliderMinusRect(const FwRibbonElement& e, const RECT& r);
RECT SliderPlusRect(const FwRibbonElement& e, const RECT& r);
// Galleries: items shown in rows of Columns() from row `firstRow`.
int GalleryColumns(const FwRibbonElement& e, const RECT& r);
int GalleryVisibleRows(const FwRibbonElement& e, const RECT& r);
int GalleryRowCount(const FwRibbonElement& e, const RECT& r);
// The gallery's buttons at its right: scroll up, scroll down, open the drop-down.
RECT GalleryUpRect(const RECT& r);
RECT GalleryDownRect(const RECT& r);
RECT GalleryDropRect(const RECT& r);
RECT GalleryItemRect(const FwRibbonElement& e, const RECT& r, int firstRow, int item);
int GalleryItemAt(const FwRibbonElement& e, const RECT& r, int firstRow, POINT p);

}   // namespace fw_ribbon
