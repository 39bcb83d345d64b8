// Painting of the ribbon (off screen, one copy to the window).
#include "fw/gdi.h"
#include "fw/ribbon.h"
#include "fw/ribbon_layout.h"

namespace {
const COLORREF kBackground = RGB(219, 230, 244);
const COLORREF kPanelArea = RGB(236, 242, 250);
const COLORREF kPanelFrame = RGB(170, 190, 218);
const COLORREF kCaption = RGB(205, 218, 236);
const COLORREF kHot = RGB(255, 231, 162);
const COLORREF kPressed = RGB(251, 176, 96);
const COLORREF kChecked = RGB(252, 200, 120);
const COLORREF kAppButton = RGB(40, 90, 170);
const COLORREF kSelection = RGB(230, 120, 20);

void Fill(HDC dc, const RECT& r, COLORREF c)
{
    FwBrush brush(CreateSolidBrush(c));
    FillRect(dc, &r, brush);
}

void Frame(HDC dc, const RECT& r, COLORREF c)
{
    FwBrush brush(CreateSolidBrush(c));
    FrameRect(dc, &r, brush);
}

void Text(HDC dc, const std::string& text, RECT r, UINT format, bool enabled)
{
    SetTextColor(dc, enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), -1, &r, format | DT_NOPREFIX);
}

// A small downward triangle centred at (x, y).
void Arrow(HDC dc, int x, int y, bool up = false)
{
    FwBrush brush(CreateSolidBrush(RGB(60, 60, 60)));
    FwPen pen(CreatePen(PS_SOLID, 1, RGB(60, 60, 60)));
    FwSelect b(dc, brush), p(dc, pen);
    POINT pts[3] = {{x - 3, y - (up ? -2 : 1)}, {x + 3, y - (up ? -2 : 1)}, {x, y + (up ? -2 : 2)}};
    Polygon(dc, pts, 3);
}
}   // namespace

void FwRibbon::OnPaint(HDC dc, const RECT& client)
{
    int w = client.right - client.left, h = client.bottom - client.top;
    if (w <= 0 || h <= 0)
        return;
    FwMemoryDC mem(dc);
    FwBitmap bitmap(CreateCompatibleBitmap(dc, w, h));
    if (!mem || !bitmap) {
        Paint(dc, client);
        return;
    }
    {
        FwSelect sel(mem, bitmap);
        Paint(mem, client);
        BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    }
}

void FwRibbon::Paint(HDC dc, const RECT& client)
{
    FwSelect font(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    Fill(dc, client, kBackground);
    const Layout& l = *layout_;

    // The application button.
    Fill(dc, l.appButton, kAppButton);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT appText = l.appButton;
    DrawTextA(dc, def_.appMenu.caption.c_str(), -1, &appText,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    // Tabs: context tabs carry their colour band; the active tab joins the panel area.
    for (size_t i = 0; i < l.tabs.size(); ++i) {
        RECT r = l.tabs[i];
        if (IsRectEmpty(&r))
            continue;
        const FwRibbonCategory& c = def_.categories[i];
        bool isActive = static_cast<int>(i) == active_;
        bool isHot = hover_.area == FwRibbonHit::kTab && hover_.category == static_cast<int>(i);
        if (isActive && !minimized_) {
            Fill(dc, r, kPanelArea);
            Frame(dc, {r.left, r.top, r.right, r.bottom + 1}, kPanelFrame);
        } else if (isActive || isHot) {
            Fill(dc, r, isActive ? kPanelArea : kHot);
        }
        if (c.contextId)
            Fill(dc, {r.left + 1, r.top, r.right - 1, r.top + 4}, c.contextColour);
        Text(dc, c.name, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
    }

    auto paintRow = [&](const std::vector<RECT>& rects, const std::vector<FwRibbonElement>& elements,
                        FwRibbonHit::Area area) {
        for (size_t i = 0; i < rects.size() && i < elements.size(); ++i) {
            if (IsRectEmpty(&rects[i]))
                continue;   // hidden in a narrow window
            FwRibbonHit self;
            self.area = area;
            self.element = static_cast<int>(i);
            PaintElement(dc, elements[i], rects[i], self);
        }
    };
    paintRow(l.quickAccess, def_.quickAccess, FwRibbonHit::kQuickAccess);
    paintRow(l.tabRow, def_.tabRowRight, FwRibbonHit::kTabRow);

    if (minimized_ || active_ < 0)
        return;
    RECT area = {client.left, kTabRowHeight, client.right, kTabRowHeight + kPanelAreaHeight};
    Fill(dc, area, kPanelArea);
    Frame(dc, {area.left, area.top, area.right, area.bottom}, kPanelFrame);
    const FwRibbonCategory& c = def_.categories[static_cast<size_t>(active_)];
    for (size_t pi = 0; pi < c.panels.size() && pi < l.panels.size(); ++pi) {
        Frame(dc, l.panels[pi], kPanelFrame);
        RECT cap = l.panelCaptions[pi];
        Fill(dc, {cap.left + 1, cap.top, cap.right - 1, cap.bottom - 1}, kCaption);
        Text(dc, c.panels[pi].name, cap, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, true);
        if (pi < l.collapsed.size() && l.collapsed[pi]) {
            // One button for the whole panel: its name and the arrow of its drop-down.
            const RECT& pr = l.panels[pi];
            const bool hot = hover_.area == FwRibbonHit::kCollapsedPanel && hover_.panel == static_cast<int>(pi);
            RECT face = {pr.left + 3, pr.top + 3, pr.right - 3, cap.top - 2};
            if (hot)
                Frame(dc, face, kPanelFrame);
            RECT name = {face.left, face.top + 8, face.right, face.top + 40};
            Text(dc, c.panels[pi].name, name, DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS, true);
            RECT arrow = {face.left, face.bottom - 18, face.right, face.bottom - 2};
            Text(dc, "▼", arrow, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
            continue;
        }
        for (size_t ei = 0; ei < c.panels[pi].elements.size(); ++ei) {
            FwRibbonHit self;
            self.area = FwRibbonHit::kElement;
            self.category = active_;
            self.panel = static_cast<int>(pi);
            self.element = static_cast<int>(ei);
            PaintElement(dc, c.panels[pi].elements[ei], l.elements[pi][ei], self);
        }
    }
}

void FwRibbon::PaintElement(HDC dc, const FwRibbonElement& e, const RECT& r, const FwRibbonHit& self)
{
    bool enabled = e.id == 0 || IsCommandEnabled(e.id);
    bool checked = e.id != 0 && IsCommandChecked(e.id);
    auto same = [&](const FwRibbonHit& h) {
        return h.area == self.area && h.panel == self.panel && h.element == self.element &&
               (self.area != FwRibbonHit::kElement || h.category == self.category);
    };
    bool hot = enabled && same(hover_);
    bool pressed = enabled && same(pressed_);
    switch (e.kind) {
    case FwRibbonKind::kSeparator: {
        int x = (r.left + r.right) / 2;
        Fill(dc, {x, r.top + 2, x + 1, r.bottom - 2}, kPanelFrame);
        return;
    }
    case FwRibbonKind::kLabel:
        Text(dc, e.text, {r.left + 2, r.top, r.right, r.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE, true);
        return;
    case FwRibbonKind::kEditBox:
    case FwRibbonKind::kComboBox:
        return;   // common controls paint themselves
    case FwRibbonKind::kSlider: {
        RECT minus = fw_ribbon::SliderMinusRect(e, r), plus = fw_ribbon::SliderPlusRect(e, r);
        if (!IsRectEmpty(&minus)) {
            Frame(dc, minus, kPanelFrame);
            Frame(dc, plus, kPanelFrame);
            Text(dc, "-", minus, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
            Text(dc, "+", plus, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
        }
        return;
    }
    case FwRibbonKind::kGallery:
        PaintGallery(dc, e, r, enabled);
        return;
    case FwRibbonKind::kCheckBox: {
        if (hot)
            Fill(dc, r, kHot);
        RECT box = {r.left + 3, r.top + (r.bottom - r.top - 13) / 2, 0, 0};
        box.right = box.left + 13;
        box.bottom = box.top + 13;
        DrawFrameControl(dc, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
        Text(dc, e.text, {box.right + 5, r.top, r.right, r.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
             enabled);
        return;
    }
    case FwRibbonKind::kButton:
        break;
    }
    // Buttons.
    if (pressed || checked || hot) {
        Fill(dc, r, pressed ? kPressed : checked ? kChecked : kHot);
        Frame(dc, r, pressed || checked ? kSelection : kPanelFrame);
    }
    bool menu = !e.menu.empty();
    HIMAGELIST images = e.large ? large_ : small_;
    int imageSize = e.large ? kLargeImage : kSmallImage;
    EnsureImage(e.image);
    if (e.large) {
        if (images && e.image >= 0)
            ImageList_Draw(images, e.image, dc, (r.left + r.right - imageSize) / 2, r.top + 4,
                           enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
        std::string a, b;
        fw_ribbon::CaptionLines(e.text, a, b);
        int y = r.top + imageSize + 8;
        Text(dc, a, {r.left, y, r.right, y + 15}, DT_CENTER | DT_TOP | DT_SINGLELINE, enabled);
        int bw = fw_ribbon::TextWidth(dc, b);
        int bx = (r.left + r.right - bw - (menu ? fw_ribbon::kArrowWidth : 0)) / 2;
        Text(dc, b, {bx, y + 15, bx + bw + 1, y + 30}, DT_LEFT | DT_TOP | DT_SINGLELINE, enabled);
        if (menu)
            Arrow(dc, bx + bw + (b.empty() ? 0 : 4) + 3, b.empty() ? y + 20 : y + 22);
        if (e.split && (hot || pressed)) {
            RECT arrow = fw_ribbon::SplitArrowRect(e, r);
            Fill(dc, {arrow.left + 2, arrow.top - 1, arrow.right - 2, arrow.top}, kPanelFrame);
        }
        return;
    }
    int x = r.left + 3;
    if (e.image >= 0 || e.text.empty()) {
        if (images && e.image >= 0)
            ImageList_Draw(images, e.image, dc, x, (r.top + r.bottom - imageSize) / 2,
                           enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
        x += kSmallImage + 4;
    }
    // A button squeezed to its picture shows no label rather than a cut one.
    const RECT label = {x, r.top, r.right - (menu ? fw_ribbon::kArrowWidth : 0), r.bottom};
    if (!e.text.empty() && fw_ribbon::TextWidth(dc, e.text) <= label.right - label.left)
        Text(dc, e.text, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
    if (menu) {
        RECT arrow = fw_ribbon::SplitArrowRect(e, r);
        if (e.split && (hot || pressed))
            Fill(dc, {arrow.left, arrow.top + 2, arrow.left + 1, arrow.bottom - 2}, kPanelFrame);
        Arrow(dc, (arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    }
}

void FwRibbon::PaintGallery(HDC dc, const FwRibbonElement& e, const RECT& r, bool enabled)
{
    Frame(dc, r, kPanelFrame);
    Fill(dc, {r.left + 1, r.top + 1, r.right - fw_ribbon::kGalleryArrows, r.bottom - 1}, RGB(255, 255, 255));
    auto g = galleries_.find(e.id);
    int firstRow = g == galleries_.end() ? 0 : g->second.firstRow;
    int selection = g == galleries_.end() ? -1 : g->second.selection;
    if (e.strip) {
        int first = -1, last = -1;
        for (int i = 0; i < e.itemCount; ++i) {
            RECT ir = fw_ribbon::GalleryItemRect(e, r, firstRow, i);
            if (IsRectEmpty(&ir))
                continue;
            first = first < 0 ? i : first;
            last = i;
        }
        if (host_ && first >= 0)
            host_->PrepareGalleryItems(e.id, first, last);
        FwMemoryDC mem(dc);
        FwSelect sel(mem, e.strip);
        for (int i = 0; i < e.itemCount; ++i) {
            RECT ir = fw_ribbon::GalleryItemRect(e, r, firstRow, i);
            if (IsRectEmpty(&ir))
                continue;
            BitBlt(dc, ir.left, ir.top, e.itemWidth, e.itemHeight, mem, i * e.itemWidth, 0, SRCCOPY);
        }
    }
    auto mark = [&](int item, COLORREF colour) {
        RECT ir = fw_ribbon::GalleryItemRect(e, r, firstRow, item);
        if (IsRectEmpty(&ir))
            return;
        Frame(dc, ir, colour);
        InflateRect(&ir, -1, -1);
        Frame(dc, ir, colour);
    };
    if (enabled && hover_.area == FwRibbonHit::kElement && hover_.id == e.id && hover_.galleryItem >= 0)
        mark(hover_.galleryItem, kHot);
    if (selection >= 0)
        mark(selection, kSelection);
    RECT up = fw_ribbon::GalleryUpRect(r), down = fw_ribbon::GalleryDownRect(r);
    RECT drop = fw_ribbon::GalleryDropRect(r);
    for (const RECT* b : {&up, &down, &drop}) {
        Fill(dc, *b, kCaption);
        Frame(dc, *b, kPanelFrame);
    }
    Arrow(dc, (up.left + up.right) / 2, (up.top + up.bottom) / 2, true);
    Arrow(dc, (down.left + down.right) / 2, (down.top + down.bottom) / 2);
    // The drop-down button: a bar over the arrow.
    int cx = (drop.left + drop.right) / 2, cy = (drop.top + drop.bottom) / 2;
    Fill(dc, {cx - 3, cy - 4, cx + 4, cy - 3}, RGB(60, 60, 60));
    Arrow(dc, cx, cy);
}
