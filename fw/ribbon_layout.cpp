/*
 * Computes the ribbon's geometry from its definition and the window width, and answers where the
 * parts of galleries, split buttons and sliders lie. Compute places the tab row in up to three
 * passes that tighten it. It then lays out the active category's panels through LayoutPanels and
 * LayoutPanel, which measure each element with ElementSize. While the panels are wider than the
 * window, galleries first lose columns and then panels collapse from the right. The gallery
 * helpers all derive columns from the same rectangle arithmetic, so sizing, drawing and hit
 * testing agree.
 */
#include "fw/ribbon_layout.h"
#include <algorithm>

namespace fw_ribbon {

int TextWidth(HDC dc, const std::string& text)
{
    // Empty text is width 0 without asking GDI.
    if (text.empty())
        return 0;
    SIZE s = {0, 0};
    // The extent uses the font selected into dc. If the call fails, s stays {0,0} and the width is
    // 0.
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
    return s.cx;
}

void CaptionLines(const std::string& text, std::string& first, std::string& second)
{
    // Splits only at the first space and skips any further spaces: "Paste  Special Items" gives
    // "Paste" and "Special Items". "Copy " gives an empty second line.
    size_t space = text.find(' ');
    if (space == std::string::npos) {
        first = text;
        second.clear();
        return;
    }
    first = text.substr(0, space);
    size_t rest = text.find_first_not_of(' ', space);
    second = rest == std::string::npos ? std::string() : text.substr(rest);
}

// The columns a gallery asks for: its own, else as many as fit its width (three items by default).
static int GalleryColumnsWanted(const FwRibbonElement& e)
{
    if (e.columns > 0)
        return e.columns;
    // The max(1, …) guards keep this at least 1 and never divide by zero. With width 0 and
    // itemWidth 40: 3*40/40 = 3. With width 100: 100/40 = 2.
    return std::max(1, (e.width > 0 ? e.width : 3 * e.itemWidth) / std::max(1, e.itemWidth));
}

static int ContentHeight()
{
    // The height given to large buttons, galleries and separators: the panel area less its caption
    // and 6 more.
    return FwRibbon::kPanelAreaHeight - kCaptionHeight - 6;
}

SIZE ElementSize(const FwRibbonElement& e, HDC dc)
{
    int h = kSmallHeight;
    switch (e.kind) {
    case FwRibbonKind::kSeparator:
        return {7, ContentHeight()};
    case FwRibbonKind::kGallery: {
        // This inverts GalleryColumns, which subtracts the same kGalleryArrows + 4. For 3 columns
        // of 40: 120 + 14 + 4 = 138, and 138 - 18 = 120, and 120/40 = 3 again.
        return {GalleryColumnsWanted(e) * e.itemWidth + kGalleryArrows + 4, ContentHeight()};
    }
    case FwRibbonKind::kSlider: {
        int w = e.width > 0 ? e.width : 100;
        // SliderTrackRect insets both sides by kZoomButton, so the track keeps the width w.
        return {w + (e.zoomButtons ? 2 * kZoomButton : 0), h};
    }
    case FwRibbonKind::kEditBox:
        return {e.width > 0 ? e.width : 80, h};
    case FwRibbonKind::kComboBox:
        return {e.width > 0 ? e.width : 100, h};
    case FwRibbonKind::kLabel:
        return {TextWidth(dc, e.text) + 8, h};
    case FwRibbonKind::kCheckBox:
        // The 13-wide box, a 6 gap, the text and a 6 margin.
        return {13 + 6 + TextWidth(dc, e.text) + 6, h};
    case FwRibbonKind::kButton:
    default:
        break;
    }
    bool menu = !e.menu.empty();
    if (e.large) {
        std::string a, b;
        CaptionLines(e.text, a, b);
        // The arrow's width counts against the second caption line only.
        int w = std::max(TextWidth(dc, a), TextWidth(dc, b) + (menu ? kArrowWidth : 0));
        // At least the large image plus 12, so a short caption never narrows the button below its
        // picture.
        return {std::max(FwRibbon::kLargeImage + 12, w + 10), ContentHeight()};
    }
    int w = 6;
    // A button with neither image nor text still reserves the picture area, so it never shrinks to
    // just the 6 margin.
    if (e.image >= 0 || e.text.empty())
        w += FwRibbon::kSmallImage + 4;
    if (!e.text.empty())
        w += TextWidth(dc, e.text) + 4;
    if (menu)
        w += kArrowWidth;
    return {w, h};
}

static bool StartsColumn(const FwRibbonElement& e)
{
    // These take the full content height, so each sits in a column of its own.
    return e.large || e.kind == FwRibbonKind::kGallery || e.kind == FwRibbonKind::kSeparator;
}

// Lays out the elements of one panel from x; returns the right edge of its content.
static int LayoutPanel(const FwRibbonPanel& panel, HDC dc, int x, int top, std::vector<RECT>& rects)
{
    // One rectangle per element, aligned with panel.elements by index.
    rects.assign(panel.elements.size(), RECT{0, 0, 0, 0});
    int column = x;   // left of the current column of small elements
    int columnWidth = 0;
    // A column holds three small rows, so 3 doubles as "full or none open": the next small element
    // starts a new column.
    int row = 3;   // rows used in the column (3: none open)
    int right = x;
    for (size_t i = 0; i < panel.elements.size(); ++i) {
        const FwRibbonElement& e = panel.elements[i];
        SIZE s = ElementSize(e, dc);
        if (StartsColumn(e)) {
            // Closes a partly filled small column by stepping past its widest member plus the 2
            // gap. Example: small 50 and 70 wide from x = 10, then a large one: column = 10 + 70 +
            // 2 = 82.
            if (row < 3 && columnWidth > 0)
                column += columnWidth + 2;
            rects[i] = {column, top, column + s.cx, top + s.cy};
            column += s.cx + 2;
            columnWidth = 0;
            row = 3;
        } else {
            // A column is started when the current one is full, or when the element asks for
            // newColumn and the column already holds one. At row 0, newColumn changes nothing.
            if (row >= 3 || (e.newColumn && row > 0)) {
                if (columnWidth > 0)
                    column += columnWidth + 2;
                columnWidth = 0;
                row = 0;
            }
            // Rows are kSmallHeight + 3 = 25 apart.
            int y = top + row * (kSmallHeight + 3);
            rects[i] = {column, y, column + s.cx, y + s.cy};
            columnWidth = std::max(columnWidth, static_cast<int>(s.cx));
            ++row;
        }
        // The result stays x when the panel has no elements.
        right = std::max(right, static_cast<int>(rects[i].right));
    }
    return right;
}

// Panels from index `collapseFrom` on are laid out as one button each.
static void LayoutPanels(FwRibbon::Layout& out, const FwRibbonCategory& category, HDC dc, int row,
                         size_t collapseFrom = static_cast<size_t>(-1))
{
    // The four vectors are parallel per panel. Each panel below pushes exactly one entry to each.
    out.panels.clear();
    out.panelCaptions.clear();
    out.elements.clear();
    out.collapsed.clear();
    // Panels start 3 below the tab row and end 2 above the panel area's bottom; the caption takes
    // the last kCaptionHeight of them.
    int top = row + 3;
    int bottom = row + FwRibbon::kPanelAreaHeight;
    int x = 4;
    for (const FwRibbonPanel& panel : category.panels) {
        // The default collapseFrom of size_t(-1) collapses nothing.
        if (out.panels.size() >= collapseFrom) {
            int width = std::max(kCollapsedPanel, TextWidth(dc, panel.name) + 12);
            out.panels.push_back({x, top, x + width, bottom - 2});
            out.panelCaptions.push_back({x, bottom - 2 - kCaptionHeight, x + width, bottom - 2});
            // Empty rectangles keep elements[panel] as long as panel.elements.
            out.elements.push_back(std::vector<RECT>(panel.elements.size(), RECT{0, 0, 0, 0}));
            out.collapsed.push_back(true);
            x += width + kPanelGap;
            continue;
        }
        std::vector<RECT> rects;
        // The content starts 4 in from the panel's left and 2 below its top.
        int contentRight = LayoutPanel(panel, dc, x + 4, top + 2, rects);
        // contentRight - x + 4 is the content plus a 4 margin on each side. The caption needs its
        // text plus 12.
        int width = std::max(contentRight - x + 4, TextWidth(dc, panel.name) + 12);
        // Centre the content of a panel made wide by its caption.
        int shift = (width - (contentRight - x + 4)) / 2;
        // Example: content spanning 60 under a caption needing 100 gives a shift of (100 - 60) / 2
        // = 20.
        for (RECT& r : rects)
            OffsetRect(&r, shift, 0);
        out.panels.push_back({x, top, x + width, bottom - 2});
        out.panelCaptions.push_back({x, bottom - 2 - kCaptionHeight, x + width, bottom - 2});
        out.elements.push_back(std::move(rects));
        out.collapsed.push_back(false);
        x += width + kPanelGap;
    }
}

void Compute(FwRibbon::Layout& out, const Input& in)
{
    // in.def and in.visible must point to live objects; both are read without checks.
    const FwRibbonDefinition& def = *in.def;
    const int row = FwRibbon::kTabRowHeight;
    // The tab row: application button, quick access toolbar, tabs; the row's elements at the right.
    int appWidth = std::max(54, TextWidth(in.dc, def.appMenu.caption) + 24);
    out.appButton = {0, 0, appWidth, row};
    // A narrow window first tightens the tabs, then shows the quick access
    // and tab-row buttons by their pictures alone, then hides tab-row
    // buttons, so that nothing overlaps.
    for (int squeeze = 0; squeeze <= 2; ++squeeze) {
        // At squeeze 2, small buttons with an image measure as picture only: the image term of
        // ElementSize without the text.
        auto rowSize = [&](const FwRibbonElement& e) {
            SIZE s = ElementSize(e, in.dc);
            if (squeeze >= 2 && !e.large && e.kind == FwRibbonKind::kButton && e.image >= 0)
                s.cx = 6 + FwRibbon::kSmallImage + 4 + (e.menu.empty() ? 0 : kArrowWidth);
            return s;
        };
        int x = appWidth + 4;
        out.quickAccess.clear();
        for (const FwRibbonElement& e : def.quickAccess) {
            SIZE s = rowSize(e);
            out.quickAccess.push_back({x, 2, x + s.cx, 2 + kSmallHeight});
            x += s.cx;
        }
        x += 8;
        // Tabs get 20 of padding around their names, or 8 from the first squeeze on.
        const int tabPadding = squeeze >= 1 ? 8 : 20;
        out.tabs.assign(def.categories.size(), RECT{0, 0, 0, 0});
        for (size_t i = 0; i < def.categories.size(); ++i) {
            // Hidden categories keep a zero rectangle, so tabs stays indexed by category.
            // Categories past the end of visible count as shown.
            if (i < in.visible->size() && !(*in.visible)[i])
                continue;
            int w = TextWidth(in.dc, def.categories[i].name) + tabPadding;
            out.tabs[i] = {x, 3, x + w, row};
            x += w + 1;
        }
        int right = in.width - 2;
        out.tabRow.assign(def.tabRowRight.size(), RECT{0, 0, 0, 0});
        // Placed right to left from the window's edge, so the last element is rightmost.
        for (size_t i = def.tabRowRight.size(); i-- > 0;) {
            SIZE s = rowSize(def.tabRowRight[i]);
            out.tabRow[i] = {right - s.cx, 2, right, 2 + kSmallHeight};
            right -= s.cx;
        }
        // A width of 0 or less means unknown and takes the first pass as is.
        if (in.width <= 0 || x <= right)
            break;
        // Narrower still: the tab-row buttons give way to the tabs, the
        // leftmost first, rather than lie over their labels.
        for (size_t i = 0; squeeze == 2 && x > right && i < out.tabRow.size(); ++i) {
            // Freeing element i moves the limit to its right edge, which is the left edge of the
            // remaining ones. Example: elements at 500–540 and 540–600 with tabs ending at 520:
            // the first is cleared, right = 540, and 520 fits.
            right = out.tabRow[i].right;
            out.tabRow[i] = RECT{0, 0, 0, 0};
        }
    }
    // The panels of the active category.
    LayoutPanels(out, FwRibbonCategory(), in.dc, row);
    if (in.minimized || in.active < 0 || in.active >= static_cast<int>(def.categories.size()))
        return;
    // A category wider than the window gives its widest gallery one column
    // less at a time, until it fits or every gallery has one column.
    FwRibbonCategory category = def.categories[static_cast<size_t>(in.active)];
    // The category is a copy, so the columns set below never change the definition.
    for (;;) {
        LayoutPanels(out, category, in.dc, row);
        // The right edge of the last panel, or 0 with no panels.
        int used = out.panels.empty() ? 0 : static_cast<int>(out.panels.back().right);
        if (in.width <= 0 || used <= in.width)
            break;
        FwRibbonElement* widest = nullptr;
        for (FwRibbonPanel& panel : category.panels) {
            for (FwRibbonElement& e : panel.elements) {
                // Only galleries with more than one column qualify. On equal widths the first one
                // found is kept.
                if (e.kind == FwRibbonKind::kGallery && GalleryColumnsWanted(e) > 1 &&
                    (!widest || ElementSize(e, in.dc).cx > ElementSize(*widest, in.dc).cx))
                    widest = &e;
            }
        }
        if (!widest)
            break;
        // Fixing columns one lower narrows the gallery by one itemWidth on the next pass. The loop
        // ends once every gallery is at one column.
        widest->columns = GalleryColumnsWanted(*widest) - 1;
    }
    // Still too wide: the panels collapse from the right, one at a time,
    // into a button each, until the rest fits.
    auto used = [&out] { return out.panels.empty() ? 0 : static_cast<int>(out.panels.back().right); };
    // from is decremented before each layout. The first pass collapses only the last panel, the
    // next the last two, and so on down to all of them.
    for (size_t from = category.panels.size(); in.width > 0 && used() > in.width && from-- > 0;)
        LayoutPanels(out, category, in.dc, row, from);
}

RECT SplitArrowRect(const FwRibbonElement& e, const RECT& r)
{
    // The part below the image and an 8 gap.
    if (e.large)
        return {r.left, r.top + FwRibbon::kLargeImage + 8, r.right, r.bottom};
    // The rightmost kArrowWidth of the button.
    return {r.right - kArrowWidth, r.top, r.right, r.bottom};
}

RECT SliderMinusRect(const FwRibbonElement& e, const RECT& r)
{
    if (!e.zoomButtons)
        return {0, 0, 0, 0};
    // Inset 3 at the top and bottom.
    return {r.left, r.top + 3, r.left + kZoomButton, r.bottom - 3};
}

RECT SliderPlusRect(const FwRibbonElement& e, const RECT& r)
{
    if (!e.zoomButtons)
        return {0, 0, 0, 0};
    return {r.right - kZoomButton, r.top + 3, r.right, r.bottom - 3};
}

RECT SliderTrackRect(const FwRibbonElement& e, const RECT& r)
{
    int inset = e.zoomButtons ? kZoomButton : 0;
    return {r.left + inset, r.top, r.right - inset, r.bottom};
}

int GalleryColumns(const FwRibbonElement& e, const RECT& r)
{
    // The same margins ElementSize adds for a gallery.
    int area = r.right - r.left - kGalleryArrows - 4;
    return std::max(1, area / std::max(1, e.itemWidth));
}

int GalleryVisibleRows(const FwRibbonElement& e, const RECT& r)
{
    // 4 leaves the 2 margin above and below that GalleryItemRect uses.
    return std::max(1, static_cast<int>(r.bottom - r.top - 4) / std::max(1, e.itemHeight));
}

int GalleryRowCount(const FwRibbonElement& e, const RECT& r)
{
    int columns = GalleryColumns(e, r);
    // Ceiling division: 10 items in 3 columns give 4 rows. GalleryColumns is at least 1, so this
    // never divides by zero.
    return (e.itemCount + columns - 1) / columns;
}

// The three buttons share the gallery's height in thirds.
static RECT GalleryButton(const RECT& r, int index)
{
    int h = r.bottom - r.top;
    // Integer thirds tile the height without gaps: a height of 65 gives 0–21, 21–43 and 43–65.
    return {r.right - kGalleryArrows, r.top + h * index / 3, r.right, r.top + h * (index + 1) / 3};
}

RECT GalleryUpRect(const RECT& r)
{
    return GalleryButton(r, 0);
}

RECT GalleryDownRect(const RECT& r)
{
    return GalleryButton(r, 1);
}

RECT GalleryDropRect(const RECT& r)
{
    return GalleryButton(r, 2);
}

RECT GalleryItemRect(const FwRibbonElement& e, const RECT& r, int firstRow, int item)
{
    if (item < 0 || item >= e.itemCount)
        return {0, 0, 0, 0};
    int columns = GalleryColumns(e, r);
    // Example: 3 columns, item 7, firstRow 1: row 7/3 - 1 = 1, column 7%3 = 1.
    int rowIndex = item / columns - firstRow;
    // Only rows scrolled into view get a rectangle; the rest are empty.
    if (rowIndex < 0 || rowIndex >= GalleryVisibleRows(e, r))
        return {0, 0, 0, 0};
    int x = r.left + 2 + (item % columns) * e.itemWidth;
    int y = r.top + 2 + rowIndex * e.itemHeight;
    return {x, y, x + e.itemWidth, y + e.itemHeight};
}

int GalleryItemAt(const FwRibbonElement& e, const RECT& r, int firstRow, POINT p)
{
    int columns = GalleryColumns(e, r);
    int rows = GalleryVisibleRows(e, r);
    // Only the visible items are scanned. -1 means the point is on no item.
    int first = firstRow * columns;
    int last = std::min(e.itemCount, first + rows * columns);
    for (int i = first; i < last; ++i) {
        RECT ir = GalleryItemRect(e, r, firstRow, i);
        if (PtInRect(&ir, p))
            return i;
    }
    return -1;
}

}   // namespace fw_ribbon
