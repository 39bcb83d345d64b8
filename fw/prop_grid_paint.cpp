// Painting of the property grid: the rows (groups with their expand boxes,
// items with label and value), the buttons, and the description area.
#include <algorithm>
#include "fw/gdi.h"
#include "fw/prop_editor.h"
#include "fw/prop_grid.h"

// Painting draws the whole client area into an off-screen bitmap and copies it to the target in
// one step. OnPaint fills the list, hands each visible row to PaintRow, and then paints the
// splitter and the description area. PaintRow draws a group as a heading with an expand box, and
// any other item as a gutter, a label cell and a value cell, which PaintValue fills with the
// button, the kind's picture and the text from DisplayText. All of them read the grid's shared
// colours_, fonts, selected_ and editor_, and change nothing.
std::string FwPropertyGrid::DisplayText(const FwPropItem* item) const
{
    // A null item or a group has no value text, so the result is empty.
    if (!item || item->IsGroup())
        return std::string();
    switch (item->Kind()) {
    case FwPropKind::kColour: {
        COLORREF c = item->Value().AsColour();
        // The no-colour value shows the automatic label, which can be empty, instead of a
        // formatted colour.
        return c == kFwNoColour ? item->AutomaticLabel() : FwFormatColour(c);
    }
    case FwPropKind::kCheck:
        // A check shows FlagLabel's text for the flag rather than the value's own ToText.
        return FlagLabel(item->Value().AsBool());
    default:
        return item->Value().ToText();
    }
}

static void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    // ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background colour.
    // That colour stays set on the dc afterwards.
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

static void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour)
{
    // The select is declared after the pen, so it is destroyed first, while the pen still exists.
    FwPen pen(CreatePen(PS_SOLID, 1, colour));
    FwSelect select(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// The rectangle is taken by value because DrawTextA takes a non-const pointer. The transparent
// mode lets the fill painted beforehand show behind the text.
static void Text(HDC dc, const std::string& text, RECT r, COLORREF colour, UINT extra = 0)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_EXPANDTABS | extra);
}

void FwPropertyGrid::OnPaint(HDC target, const RECT& client)
{
    int width = client.right - client.left, height = client.bottom - client.top;
    // An empty client area is skipped, which also avoids making a zero-sized bitmap.
    if (width <= 0 || height <= 0)
        return;
    // Drawn off screen and copied at once: no flicker while scrolling.
    FwMemoryDC dc(target);
    // The bitmap is made compatible with the target and not the memory dc, whose default bitmap is
    // monochrome.
    FwBitmap bitmap(CreateCompatibleBitmap(target, width, height));
    FwSelect selectBitmap(dc, bitmap);
    FwSelect selectFont(dc, GridFont());
    RECT list = ListRect();
    Fill(dc, list, colours_.background);
    // Drawing starts at top_, the first row shown, and stops at the first row whose RowRect is
    // empty.
    for (int i = top_; i < RowCount(); ++i) {
        RECT row = RowRect(rows_[static_cast<size_t>(i)]);
        if (IsRectEmpty(&row))
            break;
        PaintRow(dc, rows_[static_cast<size_t>(i)], row);
    }
    RECT description = DescriptionRect();
    // The splitter band and description are painted only when the description area has height. The
    // band spans from the list's bottom to the description's top.
    if (description.bottom > description.top) {
        RECT splitter = {client.left, list.bottom, client.right, description.top};
        Fill(dc, splitter, GetSysColor(COLOR_BTNFACE));
        PaintDescription(dc, description);
    }
    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
}

void FwPropertyGrid::PaintRow(HDC dc, const FwPropItem* item, const RECT& row) const
{
    bool focused = GetFocus() == hwnd_;
    bool selected = item == selected_;
    // The selection is drawn in the highlight colour only while the grid has focus, and in the
    // shadow colour otherwise.
    COLORREF highlight = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
    COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // The gutter is as wide as a row is high, and a group's expand box sits in it.
    int margin = rowHeight_;
    if (item->IsGroup()) {
        Fill(dc, row, colours_.groupBackground);
        RECT box = ExpandBoxRect(item);
        Fill(dc, box, RGB(255, 255, 255));
        FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        // The minus line is always drawn, and the vertical line makes it a plus when collapsed.
        // For a box from 0 to 9, cx is 4 and the lines run from 2 to 7.
        int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        Line(dc, box.left + 2, cy, box.right - 2, cy, colours_.groupText);
        if (!item->IsExpanded())
            Line(dc, cx, box.top + 2, cx, box.bottom - 2, colours_.groupText);
        RECT label = {row.left + margin, row.top, row.right, row.bottom};
        FwSelect bold(dc, boldFont_);
        if (selected) {
            SIZE extent = {};
            GetTextExtentPoint32A(dc, item->Label().c_str(), static_cast<int>(item->Label().size()), &extent);
            // The mark is the text's width plus 6, clamped to the row. The label is moved 3 pixels
            // in, so the mark leaves 3 pixels on each side.
            RECT mark = {label.left, row.top + 1, std::min(label.right, label.left + extent.cx + 6), row.bottom - 1};
            Fill(dc, mark, highlight);
        }
        label.left += 3;
        Text(dc, item->Label(), label, selected ? highlightText : colours_.groupText);
        Line(dc, row.left, row.bottom - 1, row.right, row.bottom - 1, colours_.lines);
        return;
    }
    bool enabled = item->IsEnabled();
    COLORREF text = enabled ? colours_.text : GetSysColor(COLOR_GRAYTEXT);
    int divider = LabelWidth();
    RECT gutter = {row.left, row.top, row.left + margin, row.bottom};
    Fill(dc, gutter, colours_.groupBackground);
    // Stopping 1 pixel short of the bottom keeps the grid line drawn below from being covered.
    RECT label = {row.left + margin, row.top, divider, row.bottom - 1};
    Fill(dc, label, selected ? highlight : colours_.background);
    RECT labelText = {label.left + 4, label.top, label.right - 2, label.bottom};
    Text(dc, item->Label(), labelText, selected ? highlightText : text);
    RECT value = ValueRect(item);
    Fill(dc, value, colours_.background);
    // While an edit box covers the value, only the button beside it is painted.
    if (!(editor_ && &editor_->Item() == item) || item->HasButton())
        PaintValue(dc, item, value, text);
    Line(dc, divider, row.top, divider, row.bottom, colours_.lines);
    // The bottom line starts after the gutter so the gutter stays one unbroken band.
    Line(dc, row.left + margin, row.bottom - 1, row.right, row.bottom - 1, colours_.lines);
}

void FwPropertyGrid::PaintValue(HDC dc, const FwPropItem* item, const RECT& value, COLORREF textColour) const
{
    RECT r = value;
    bool enabled = item->IsEnabled();
    RECT button = ButtonRect(item);
    if (!IsRectEmpty(&button)) {
        // The text area ends where the button begins.
        r.right = button.left;
        if (item->HasDropDown()) {
            DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (enabled ? 0 : DFCS_INACTIVE));
        } else {
            DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH | (enabled ? 0 : DFCS_INACTIVE));
            int cx = 0, cy = 0;
            // The icon is used only when the item has an image list, a non-negative image and a
            // known icon size, and "..." is drawn otherwise. For a button from 100 to 118 and a
            // 16-pixel icon, x is (100+118-16)/2 = 101.
            if (item->ImageList() && item->ButtonImage() >= 0 && ImageList_GetIconSize(item->ImageList(), &cx, &cy)) {
                ImageList_Draw(item->ImageList(), item->ButtonImage(), dc, (button.left + button.right - cx) / 2,
                               (button.top + button.bottom - cy) / 2, ILD_TRANSPARENT);
            } else {
                Text(dc, "...", button, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT), DT_CENTER);
            }
        }
    }
    // The edit box covers the text area, so only the button is painted.
    if (editor_ && &editor_->Item() == item)
        return;
    r.left += 4;
    switch (item->Kind()) {
    case FwPropKind::kColour: {
        COLORREF c = item->Value().AsColour();
        // The swatch is 6 pixels shorter than the row and 1.5 times as wide as it is high. For a
        // 20-pixel row, side is 14 and the swatch is 21 pixels wide.
        int side = r.bottom - r.top - 6;
        RECT swatch = {r.left, r.top + 3, r.left + side * 3 / 2, r.bottom - 3};
        // The no-colour value leaves the swatch empty, framed in the shadow colour.
        if (c != kFwNoColour) {
            FwBrush brush(CreateSolidBrush(c));
            FillRect(dc, &swatch, brush);
        }
        FrameRect(dc, &swatch, GetSysColorBrush(c == kFwNoColour ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
        r.left = swatch.right + 4;
        break;
    }
    case FwPropKind::kCheck: {
        RECT box = CheckBoxRect(item);
        UINT state = DFCS_BUTTONCHECK | (item->Value().AsBool() ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE);
        DrawFrameControl(dc, &box, DFC_BUTTON, state);
        r.left = box.right + 4;
        break;
    }
    case FwPropKind::kCombo: {
        int cx = 0, cy = 0;
        // The chosen option's image is drawn, and -1 means no option is chosen, so no image is
        // drawn.
        int image = item->ChosenIndex() >= 0 ? item->OptionImage(static_cast<size_t>(item->ChosenIndex())) : -1;
        if (item->ImageList() && image >= 0 && ImageList_GetIconSize(item->ImageList(), &cx, &cy)) {
            ImageList_Draw(item->ImageList(), image, dc, r.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
            r.left += cx + 4;
        }
        break;
    }
    default:
        break;
    }
    // The value is drawn bold only when the grid marks modified values and this value differs from
    // its original.
    bool bold = markModified_ && item->IsModified();
    FwSelect font(dc, bold ? static_cast<HFONT>(boldFont_) : GridFont());
    Text(dc, DisplayText(item), r, textColour);
}

void FwPropertyGrid::PaintDescription(HDC dc, const RECT& area) const
{
    Fill(dc, area, colours_.descriptionBackground);
    FrameRect(dc, &area, GetSysColorBrush(COLOR_BTNSHADOW));
    // Without a selection, the area stays empty and framed.
    if (!selected_)
        return;
    RECT r = {area.left + 4, area.top + 3, area.right - 4, area.bottom - 3};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours_.descriptionText);
    {
        FwSelect bold(dc, boldFont_);
        RECT title = {r.left, r.top, r.right, r.top + lineHeight_};
        // A length of -1 makes DrawTextA measure the label up to its terminating nul.
        DrawTextA(dc, selected_->Label().c_str(), -1, &title,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_EXPANDTABS);
    }
    r.top += lineHeight_;
    const std::string& text = selected_->Description();
    // DT_EDITCONTROL leaves out a last line that would be only partly visible, and DT_WORDBREAK
    // wraps the text within the area.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_EDITCONTROL);
}
