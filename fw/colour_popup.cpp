/*
 * Lays out, paints and runs the drop-down palette. EntryRect computes each entry's client
 * rectangle from the cell and bar sizes that Open derives from the font, and hit testing, painting
 * and keyboard moves all go through it. Open sizes and places the window, picks the starting hot
 * entry and takes the mouse capture. Mouse and key input then move hot_ or end the popup through
 * Finish, which closes the window before it tells the host. While Close runs, closing_ keeps the
 * capture loss that Close itself causes from being taken as a cancel.
 */
#include "fw/colour_popup.h"
#include <algorithm>
#include "fw/gdi.h"
#include "fw/prop_value.h"

static const char kPopupClass[] = "FwColourPopup";
static const int kPad = 4;

// Five rows of eight: dark shades, strong colours, bright, light, pale.
static const COLORREF kPalette[FwColourPopup::kPaletteSize] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),
    RGB(0, 51, 102),    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),
    RGB(128, 0, 0),     RGB(255, 102, 0),   RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153), RGB(128, 128, 128),
    RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153),
    RGB(255, 0, 255),   RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 204, 255),   RGB(153, 51, 102),  RGB(192, 192, 192),
    RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153), RGB(204, 255, 204),
    RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};

COLORREF FwColourPopup::PaletteColour(int i)
{
    // Out-of-range indexes, kAutomatic (-1) and kOther (40) among them, give kFwNoColour rather
    // than reading past the table.
    return i >= 0 && i < kPaletteSize ? kPalette[i] : kFwNoColour;
}

bool FwColourPopup::HasEntry(int entry) const
{
    if (entry == kAutomatic)
        return !options_.automaticLabel.empty();
    if (entry == kOther)
        return !options_.otherLabel.empty();
    // Indexes 0..39 are the palette cells; anything else, -2 included, is no entry.
    return entry >= 0 && entry < kPaletteSize;
}

RECT FwColourPopup::EntryRect(int entry) const
{
    RECT r = {0, 0, 0, 0};
    if (!HasEntry(entry))
        return r;
    int width = kColumns * cell_;
    // The palette starts below the automatic bar only when there is one: with the default 22-pixel
    // bar that is 4 + 22 + 4 = 30, otherwise 4.
    int paletteTop = kPad + (options_.automaticLabel.empty() ? 0 : barHeight_ + kPad);
    if (entry == kAutomatic)
        return RECT{kPad, kPad, kPad + width, kPad + barHeight_};
    if (entry == kOther) {
        // The bottom bar sits one pad below the five palette rows; with 18-pixel cells and no
        // automatic bar its top is 4 + 5*18 + 4 = 98.
        int top = paletteTop + (kPaletteSize / kColumns) * cell_ + kPad;
        return RECT{kPad, top, kPad + width, top + barHeight_};
    }
    // Cells run row by row: entry 13 is column 5 of row 1, so x = 4 + 5*cell.
    int x = kPad + (entry % kColumns) * cell_;
    int y = paletteTop + (entry / kColumns) * cell_;
    return RECT{x, y, x + cell_, y + cell_};
}

int FwColourPopup::HitTest(POINT pt) const
{
    // Tries kAutomatic, the 40 cells and kOther in turn; an entry the popup lacks has an empty
    // rectangle that contains no point, so it is never returned.
    for (int entry = kAutomatic; entry <= kOther; ++entry) {
        RECT r = EntryRect(entry);
        if (PtInRect(&r, pt))
            return entry;
    }
    // -2 is the popup's "no entry" value, which HasEntry rejects.
    return -2;
}

bool FwColourPopup::Open(HWND owner, const RECT& anchor, const Options& options, FwColourPopupHost* host)
{
    // Reopening closes the old window first, and Close tells no host, so the earlier host hears
    // nothing.
    if (hwnd_)
        Close();
    options_ = options;
    host_ = host;
    closing_ = false;
    {
        // Measures the font on a screen DC: a 16-pixel font gives 24-pixel bars and 20-pixel
        // cells, while small fonts keep the 18-pixel minimum cell.
        FwClientDC dc(nullptr);
        FwSelect font(dc, options.font);
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        barHeight_ = tm.tmHeight + 8;
        cell_ = std::max(18, static_cast<int>(tm.tmHeight) + 4);
    }
    int width = kColumns * cell_ + 2 * kPad;
    // The lowest entry fixes the height: the colour-dialog bar when there is one, else cell 39.
    RECT last = EntryRect(HasEntry(kOther) ? kOther : kPaletteSize - 1);
    int height = last.bottom + kPad;
    RECT frame = {0, 0, width, height};
    // Grows the client size by the border so the client area keeps the computed layout.
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // Below the anchor, or above it when the screen ends first.
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Right-aligns with the anchor and clamps to the work area; the max comes last, so a popup
    // wider than the work area starts at its left edge.
    int x = std::max<int>(work.left, std::min<int>(anchor.right - w, work.right - w));
    // When it fits neither below nor above, the popup is pinned to the top of the work area.
    int y = anchor.bottom + h <= work.bottom ? anchor.bottom : std::max<int>(work.top, anchor.top - h);
    if (!RegisterClassFor(kPopupClass, 0, nullptr, nullptr))
        return false;
    FwCreateArgs args;
    args.className = kPopupClass;
    args.style = WS_POPUP | WS_BORDER;
    args.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    args.parent = owner;
    args.rect = {x, y, x + w, y + h};
    if (!Create(args))
        return false;
    // The hot entry starts on the current colour: the automatic bar for kFwNoColour when it
    // exists, else the matching cell, or cell 0 when the colour is not in the palette.
    if (options.current == kFwNoColour)
        hot_ = HasEntry(kAutomatic) ? kAutomatic : 0;
    else {
        hot_ = 0;
        for (int i = 0; i < kPaletteSize; ++i) {
            if (kPalette[i] == options.current)
                hot_ = i;
        }
    }
    // Shown without activation so the owner keeps the focus and goes on passing keys to Key; the
    // capture sends every click, inside or outside, to OnMouse.
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    SetCapture(hwnd_);
    return true;
}

void FwColourPopup::Close()
{
    if (!hwnd_)
        return;
    // Releasing the capture sends WM_CAPTURECHANGED; with closing_ set, WindowProc ignores it
    // instead of calling Finish again.
    closing_ = true;
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    ::DestroyWindow(hwnd_);
    closing_ = false;
}

void FwColourPopup::Finish(int entry, bool cancelled)
{
    // The host is taken first and called only after Close, so the popup is already closed when the
    // host hears the result.
    FwColourPopupHost* host = host_;
    Close();
    if (!host)
        return;
    // kAutomatic reports kFwNoColour, palette cells report their colour, and kOther asks the host
    // for its dialog instead of giving a colour.
    if (cancelled)
        host->OnColourCancelled();
    else if (entry == kOther)
        host->OnColourOther();
    else
        host->OnColourPicked(entry == kAutomatic ? kFwNoColour : kPalette[entry]);
}

void FwColourPopup::Pick(int entry)
{
    // Ignored when closed or when the entry is absent, such as kAutomatic without a label.
    if (hwnd_ && HasEntry(entry))
        Finish(entry, false);
}

void FwColourPopup::SetHot(int entry)
{
    // Absent entries, -2 from a missed HitTest among them, leave the highlight as it was; a
    // repaint happens only on a real change.
    if (entry != hot_ && HasEntry(entry)) {
        hot_ = entry;
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

bool FwColourPopup::Key(UINT virtualKey)
{
    if (!hwnd_)
        return false;
    int next = hot_;
    switch (virtualKey) {
    case VK_ESCAPE:
        Finish(-2, true);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        // Enter or Space without a valid hot entry still counts as used, so the owner does not act
        // on the key.
        if (HasEntry(hot_))
            Finish(hot_, false);
        return true;
    case VK_LEFT:
        // Left and Right step through the 40 cells as one run, so Left from 8 goes to 7 at the end
        // of the row above; they stop at 0 and 39 and do nothing on the bars.
        next = hot_ > 0 && hot_ < kPaletteSize ? hot_ - 1 : hot_;
        break;
    case VK_RIGHT:
        next = hot_ >= 0 && hot_ < kPaletteSize - 1 ? hot_ + 1 : hot_;
        break;
    case VK_UP:
        // Up from the colour-dialog bar lands on the first cell of the last row (32); from the top
        // row it goes to the automatic bar when there is one.
        if (hot_ == kOther)
            next = kPaletteSize - kColumns;
        else if (hot_ >= kColumns)
            next = hot_ - kColumns;
        else if (hot_ >= 0 && HasEntry(kAutomatic))
            next = kAutomatic;
        break;
    case VK_DOWN:
        // Down moves a row (20 goes to 28); from the bottom row (32..39) it goes to the
        // colour-dialog bar when there is one.
        if (hot_ == kAutomatic)
            next = 0;
        else if (hot_ >= 0 && hot_ < kPaletteSize - kColumns)
            next = hot_ + kColumns;
        else if (hot_ >= 0 && hot_ < kPaletteSize && HasEntry(kOther))
            next = kOther;
        break;
    default:
        return false;
    }
    // SetHot drops entries the popup lacks, so a move toward a missing bar leaves the highlight
    // unchanged.
    SetHot(next);
    return true;
}

bool FwColourPopup::OnMouse(const FwMouseEvent& e)
{
    // With the capture held, clicks outside the window arrive here too, as client points outside
    // the client rectangle.
    POINT pt = {e.x, e.y};
    RECT client;
    GetClientRect(hwnd_, &client);
    switch (e.message) {
    case WM_MOUSEMOVE:
        SetHot(HitTest(pt));
        return true;
    // A press inside picks nothing; the choice is made on button up, so a press can be dragged to
    // another entry first.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (!PtInRect(&client, pt))
            Finish(-2, true);   // a click elsewhere closes the palette
        return true;
    case WM_LBUTTONUP: {
        // Releasing over a gap or the padding leaves the popup open.
        int entry = HitTest(pt);
        if (HasEntry(entry))
            Finish(entry, false);
        return true;
    }
    default:
        return false;
    }
}

LRESULT FwColourPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A click must not activate the popup, or the owner would lose the focus and stop passing
    // keys.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    // The capture going to another window while open counts as a cancel.
    if (message == WM_CAPTURECHANGED && !closing_ && hwnd_) {
        Finish(-2, true);
        return 0;
    }
    return FwWnd::WindowProc(message, wParam, lParam);
}

// A bar of text (the automatic entry or the colour-dialog button).
static void PaintBar(HDC dc, RECT r, const std::string& text, bool hot, bool current)
{
    // Hot bars take the highlight colours; the current entry is drawn sunken, others raised.
    FillRect(dc, &r, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (current)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    else
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    DrawTextA(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void FwColourPopup::OnPaint(HDC dc, const RECT& client)
{
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    FwSelect font(dc, options_.font);
    if (HasEntry(kAutomatic))
        PaintBar(dc, EntryRect(kAutomatic), options_.automaticLabel, hot_ == kAutomatic,
                 options_.current == kFwNoColour);
    for (int i = 0; i < kPaletteSize; ++i) {
        RECT r = EntryRect(i);
        // The hot cell's highlight fill shows around its swatch, and the cell of the current
        // colour gets a sunken edge.
        if (i == hot_) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        if (kPalette[i] == options_.current)
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        // The swatch is inset 3 pixels so the highlight and the edge stay visible around it.
        RECT swatch = {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        FwBrush brush(CreateSolidBrush(kPalette[i]));
        FillRect(dc, &swatch, brush);
        FrameRect(dc, &swatch, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    // The colour-dialog bar is never drawn as current, since it stands for no colour.
    if (HasEntry(kOther))
        PaintBar(dc, EntryRect(kOther), options_.otherLabel, hot_ == kOther, false);
}
