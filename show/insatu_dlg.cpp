/*
 * Runs the print dialog for the slides, and a direct print that skips the dialog. Settings come
 * from the profile section kInsatuSection into InsatuSettings and are normalised; the dialog then
 * raises the margins to what the printer can reach. It keeps the settings in `settings` as
 * controls change and writes them back on OK. Whenever geometry is needed, a fresh printer DC is
 * made from the shared DEVMODE, and UpdatePaperGeometry turns its metrics into the preview's paper
 * and sheet rectangles. Painting, margin-line hit tests and drags all use those rectangles. While
 * the code itself writes into controls, filling_ is set, so their change notifications are not
 * taken as the user's.
 */
#include "show/insatu_dlg.h"
#include "fw/dialog_owner.h"
#include <commctrl.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "core/document_context.h"
#include "core/show_message.h"
#include "fw/gdi.h"
#include "fw/profile.h"
#include "fw/sjis.h"
#include "res/tessaly_ids.h"

const char kInsatuSection[] = "Insatu";

namespace {

// Ties each side's edit and spin controls to its profile entry. The table is indexed by the same
// side numbers as settings.margins.
struct MarginControls {
    int edit, spin;
    const char* entry;
};
// By side: left, top, right, bottom.
const MarginControls kMarginControls[4] = {
    {kIdcPrnLeft, kIdcPrnLeftSpin, "MarginLmm"},
    {kIdcPrnTop, kIdcPrnTopSpin, "MarginTmm"},
    {kIdcPrnRight, kIdcPrnRightSpin, "MarginRmm"},
    {kIdcPrnBottom, kIdcPrnBottomSpin, "MarginBmm"},
};

// These are parallel arrays. The first three buttons choose 1, 2 or 6 slides per sheet in that
// order, and SetSlidesPerSheet relies on that by index.
const UINT kButtonIds[5] = {kIdcPrnOne, kIdcPrnTwo, kIdcPrnSix, kIdcPrnRowsFirst, kIdcPrnColumnsFirst};
const UINT kButtonBitmaps[5] = {kIdbPrnOne, kIdbPrnTwo, kIdbPrnSix, kIdbPrnRowsFirst, kIdbPrnColumnsFirst};

// Lets an edit and its spin share one handler; any other control gives -1.
int SideOfControl(int id)
{
    for (int side = 0; side < 4; ++side)
        if (id == kMarginControls[side].edit || id == kMarginControls[side].spin)
            return side;
    return -1;
}

void DottedLine(HDC dc, int x0, int y0, int x1, int y1)
{
    FwPen pen(CreatePen(PS_DOT, 1, RGB(0xC6, 0xC6, 0xC6)));
    FwSelect penSelected(dc, pen);
    // A transparent background lets the preview beneath show through the gaps between dots,
    // instead of the background colour; the old mode is put back afterwards.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SetBkMode(dc, oldMode);
}

void FillColour(HDC dc, const RECT& r, COLORREF colour)
{
    FwBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush);
}

// *ok is true only if the text is non-empty and strtol used all of it: "12" gives 12, while "",
// "x" and "12mm" fail. strtol skips leading white space, and the long is narrowed to int.
int NumberOf(const std::string& text, bool* ok)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    *ok = !text.empty() && end != text.c_str() && *end == '\0';
    return (int)value;
}

} // namespace

void InsatuSettings::Read()
{
    margins[kMarginLeft] = FwProfile::GetInt(kInsatuSection, "MarginLmm", 25);
    margins[kMarginRight] = FwProfile::GetInt(kInsatuSection, "MarginRmm", 10);
    margins[kMarginTop] = FwProfile::GetInt(kInsatuSection, "MarginTmm", 25);
    margins[kMarginBottom] = FwProfile::GetInt(kInsatuSection, "MarginBmm", 10);
    rangeMode = FwProfile::GetInt(kInsatuSection, "Hani", 1);
    slidesPerSheet = FwProfile::GetInt(kInsatuSection, "Warituke", 1);
    frame = FwProfile::GetInt(kInsatuSection, "WakuAri", 1);
    rowsFirst = FwProfile::GetInt(kInsatuSection, "JunH", 1);
    showMargins = FwProfile::GetInt(kInsatuSection, "DspYohaku", 0);
    // Normalise runs last, so no value read from the profile leaves its range.
    Normalise();
}

void InsatuSettings::Normalise()
{
    // Any stored mode other than 2 or 3 becomes 1, and any count other than 2 or 6 becomes 1.
    // Margins are clamped to 0 .. kMarginMostMm, e.g. -5 becomes 0.
    if (rangeMode != 2 && rangeMode != 3)
        rangeMode = 1;
    if (slidesPerSheet != 2 && slidesPerSheet != 6)
        slidesPerSheet = 1;
    for (int& m : margins)
        m = m < 0 ? 0 : (m > kMarginMostMm ? kMarginMostMm : m);
}

// Prints every sheet, from 1 to SheetCount of the slides, with the stored settings and no dialog.
// The stored range mode is not used, and margins are only clamped by Normalise, not raised to the
// printer's minimum as the dialog does. Returns 0 without a printer DC, otherwise PrintSheets'
// result.
int QuickPrint(DocumentPools& doc, PRINTDLGA& printer, HWND owner)
{
    FwCreatedDC dc(CreatePrinterDC(printer.hDevMode));
    if (!dc) {
        ShowMessage(kMsgPrinterDc, owner, "CreateDC At SetPaperSize\n", MB_OK | MB_ICONERROR);
        return 0;
    }
    InsatuSettings s;
    s.Read();
    SheetStyle style;
    style.slidesPerSheet = s.slidesPerSheet;
    style.rowsFirst = s.rowsFirst;
    style.frame = s.frame;
    InvalidateTextLayout(-1);
    const int ok = PrintSheets(doc, dc, s.margins, 1, SheetCount(doc.header.slideCount, s.slidesPerSheet), style, owner);
    InvalidateTextLayout(-1);
    return ok;
}

CInsatuDlg::CInsatuDlg(HWND parent, PRINTDLGA& printer, DocumentPools& doc)
    : FwDialog(kIddInsatuDlg, parent), printer_(printer), doc_(doc)
{
}

CInsatuDlg::~CInsatuDlg() = default;

FwCreatedDC CInsatuDlg::GetPrinterDC()
{
    FwCreatedDC dc(CreatePrinterDC(printer_.hDevMode));
    if (!dc && !dcMessageShown_) {
        // Once: every later geometry update would repeat it.
        dcMessageShown_ = true;
        ShowMessage(kMsgPrinterDc, hwnd_, "CreateDC At SetPaperSize\n", MB_OK | MB_ICONERROR);
    }
    return dc;
}

int CInsatuDlg::DevModeValue(bool orientation) const
{
    // These are the fallbacks when no DEVMODE can be locked: 1 for the orientation, which the
    // dialog reads as portrait, and 9 for the paper.
    int value = orientation ? 1 : 9;
    if (const DEVMODEA* mode = printer_.hDevMode ? (const DEVMODEA*)GlobalLock(printer_.hDevMode) : nullptr) {
        value = orientation ? mode->dmOrientation : mode->dmPaperSize;
        GlobalUnlock(printer_.hDevMode);
    }
    return value;
}

void CInsatuDlg::SetDevModeOrientation(int orientation)
{
    if (DEVMODEA* mode = printer_.hDevMode ? (DEVMODEA*)GlobalLock(printer_.hDevMode) : nullptr) {
        // The next printer DC is made from this DEVMODE, so UpdatePaperGeometry then measures the
        // turned paper. DM_ORIENTATION marks the field as set.
        mode->dmOrientation = (short)orientation;
        mode->dmFields |= DM_ORIENTATION;
        GlobalUnlock(printer_.hDevMode);
    }
}

void CInsatuDlg::ShowPaperLabels()
{
    SetItemText(kIdcPrnPaperName, PaperSizeName(paperSize_));
    if (const DEVMODEA* mode = printer_.hDevMode ? (const DEVMODEA*)GlobalLock(printer_.hDevMode) : nullptr) {
        // dmDeviceName need not end in a zero; copying it into a zeroed buffer one byte longer
        // ensures one. The lock is dropped before the label is set.
        char device[CCHDEVICENAME + 1] = {0};
        std::memcpy(device, mode->dmDeviceName, CCHDEVICENAME);
        GlobalUnlock(printer_.hDevMode);
        SetItemText(kIdcPrnPrinter, device);
    }
}

void CInsatuDlg::FillSpin(int spin, int low, int high, int position)
{
    SendMessageA(Item(spin), UDM_SETRANGE32, (WPARAM)low, (LPARAM)high);
    SendMessageA(Item(spin), UDM_SETPOS32, 0, (LPARAM)position);
}

BOOL CInsatuDlg::OnInitDialog()
{
    FwDialog::OnInitDialog();
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrMainFrame));
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, (LPARAM)icon);
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, (LPARAM)icon);
    for (int i = 0; i < 5; ++i) {
        buttons_[i].Reset((HBITMAP)LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kButtonBitmaps[i]),
                                              IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
        SendMessageA(Item(kButtonIds[i]), BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)buttons_[i].Get());
    }
    HWND preview = Item(kIdcPrnPreview);
    // The hidden placeholder only marks where the preview goes. Its screen rectangle is mapped to
    // client coordinates, and the dialog paints that area itself.
    GetWindowRect(preview, &previewArea);
    MapWindowPoints(nullptr, hwnd_, (POINT*)&previewArea, 2);
    ShowWindow(preview, SW_HIDE);

    // Set while the controls are filled, so change notifications from From and To do not switch
    // the range to mode 3.
    filling_ = true;
    settings.Read();
    FwCreatedDC dc = GetPrinterDC();
    if (dc) {
        orientation_ = DevModeValue(true);
        paperSize_ = DevModeValue(false);
        CheckRadioButton(hwnd_, kIdcPrnPortrait, kIdcPrnLandscape,
                         orientation_ == 1 ? kIdcPrnPortrait : kIdcPrnLandscape);
        ShowPaperLabels();
        // The printer's minimum margins are read before the spins are given their ranges.
        MinimumMargins(ReadPrinterMetrics(dc), &minMarginX, &minMarginY);
        dc.Reset();
        for (int side = 0; side < 4; ++side) {
            // A stored margin outside its range is taken as the spin holds it.
            const int least = LeastMargin(side, minMarginX, minMarginY);
            int& m = settings.margins[side];
            // For example, a stored 2 mm with a least of 5 mm becomes 5 in settings too, so the
            // preview and a later OK both use 5.
            m = m < least ? least : m;
            FillSpin(kMarginControls[side].spin, least, kMarginMostMm, m);
        }
        CheckRadioButton(hwnd_, kIdcPrnAll, kIdcPrnRange,
                         settings.rangeMode == 2 ? kIdcPrnPreviewed
                                                 : (settings.rangeMode == 3 ? kIdcPrnRange : kIdcPrnAll));
        CheckDlgButton(hwnd_, kIdcPrnFrame, settings.frame ? BST_CHECKED : BST_UNCHECKED);
        // These two push buttons act as a toggle pair: BM_SETSTATE keeps exactly one of them drawn
        // pressed.
        SendMessageA(Item(kIdcPrnRowsFirst), BM_SETSTATE, settings.rowsFirst ? TRUE : FALSE, 0);
        SendMessageA(Item(kIdcPrnColumnsFirst), BM_SETSTATE, settings.rowsFirst ? FALSE : TRUE, 0);
        SetSlidesPerSheet(settings.slidesPerSheet);
        CheckDlgButton(hwnd_, kIdcPrnShowMargins, settings.showMargins ? BST_CHECKED : BST_UNCHECKED);
        UpdatePaperGeometry();
    } else {
        // No printer: nothing here can print.
        EnableWindow(Item(IDOK), FALSE);
        EnableWindow(Item(kIdcPrnSetup), FALSE);
    }
    filling_ = false;

    RECT window;
    GetWindowRect(hwnd_, &window);
    // The template's size. It is the smallest the window may be dragged to (see WM_GETMINMAXINFO)
    // and the floor for a stored size.
    firstSize_.cx = window.right - window.left;
    firstSize_.cy = window.bottom - window.top;
    // Until the dialog has been closed once it has no place of its own: it
    // opens centred on its owner (the editor), kept on the screen.
    const int kNotStored = -32768;
    const int px = FwProfile::GetInt(kInsatuSection, "PX", kNotStored);
    const int py = FwProfile::GetInt(kInsatuSection, "PY", kNotStored);
    // A stored size smaller than the template is raised to it; 640 by 480 is used when none is
    // stored.
    int sx = FwProfile::GetInt(kInsatuSection, "SX", 640), sy = FwProfile::GetInt(kInsatuSection, "SY", 480);
    sx = sx < firstSize_.cx ? firstSize_.cx : sx;
    sy = sy < firstSize_.cy ? firstSize_.cy : sy;
    if (px == kNotStored || py == kNotStored) {
        RECT owner, work;
        if (!parent_ || !GetWindowRect(parent_, &owner))
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &owner, 0);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        // Centre on the owner, then clamp into the work area. Right and bottom are clamped first,
        // so a window larger than the work area ends pinned to its left and top. E.g. an owner
        // spanning 0..1000 with sx 640 gives x = 180.
        int x = (owner.left + owner.right - sx) / 2, y = (owner.top + owner.bottom - sy) / 2;
        x = x + sx > work.right ? work.right - sx : x;
        y = y + sy > work.bottom ? work.bottom - sy : y;
        x = x < work.left ? work.left : x;
        y = y < work.top ? work.top : y;
        MoveWindow(hwnd_, x, y, sx, sy, TRUE);
    } else if (px < GetSystemMetrics(SM_CXSCREEN) && py < GetSystemMetrics(SM_CYSCREEN)) {
        MoveWindow(hwnd_, px, py, sx, sy, TRUE);
    }
    if (FwProfile::GetInt(kInsatuSection, "Zoomed", 0) == 1)
        ShowWindow(hwnd_, SW_MAXIMIZE);
    // OnSize ignores every size until this point, including those sent by the moves above.
    initialised_ = true;
    return TRUE;
}

void CInsatuDlg::SetSlidesPerSheet(int n)
{
    settings.slidesPerSheet = n;
    // Button i shows as pressed when n matches its count, which is 1, 2 or 6.
    for (int i = 0; i < 3; ++i)
        SendMessageA(Item(kButtonIds[i]), BM_SETSTATE, (n == (i == 0 ? 1 : (i == 1 ? 2 : 6))) ? TRUE : FALSE, 0);
    // The reading-order buttons are enabled only for six slides per sheet.
    EnableWindow(Item(kIdcPrnRowsFirst), n == 6);
    EnableWindow(Item(kIdcPrnColumnsFirst), n == 6);
    // The preview returns to sheet 1 and every sheet field is rewritten, because the sheet count
    // changes with n.
    previewFirstSlide = 1;
    sheetCount = SheetCount(doc_.header.slideCount, n);
    // filling_ is saved and restored rather than cleared, because OnInitDialog calls this while it
    // is already filling.
    const bool wasFilling = filling_;
    filling_ = true;
    FillSpin(kIdcPrnSheetSpin, 1, sheetCount, 1);
    SetItemText(kIdcPrnSheet, "1");
    SetItemText(kIdcPrnSheetCount, sjis::Format("/ %d頁", sheetCount));
    SetItemText(kIdcPrnFrom, "1");
    SetItemText(kIdcPrnTo, sjis::Format("%d", sheetCount));
    filling_ = wasFilling;
    RedrawPreview();
}

// Preview pixels per paper millimetre along the side's axis. E.g. 210 mm shown 420 px wide gives
// 2.0 for left and right. Returns 0 while the paper size is not known.
double CInsatuDlg::PixelsPerMm(int side) const
{
    const bool across = side == kMarginLeft || side == kMarginRight;
    const double mm = across ? paperWidthMm : paperHeightMm;
    const int px = across ? paperRect.right - paperRect.left : paperRect.bottom - paperRect.top;
    return mm > 0 ? px / mm : 0.0;
}

// Without a DC it returns and keeps the old geometry; GetPrinterDC has already shown its message
// once.
void CInsatuDlg::UpdatePaperGeometry()
{
    FwCreatedDC dc = GetPrinterDC();
    if (!dc)
        return;
    const PrinterMetrics m = ReadPrinterMetrics(dc);
    dc.Reset();
    MinimumMargins(m, &minMarginX, &minMarginY);
    paperWidthMm = PaperWidthMm(m);
    paperHeightMm = PaperHeightMm(m);
    SetItemText(kIdcPrnPaperSize, sjis::Format("%.1f X %.1fmm", paperWidthMm, paperHeightMm));
    paperRect = PreviewPaperRect(previewArea, paperWidthMm, paperHeightMm);
    // The margins at the preview paper's own scale, so that the preview
    // shows the sheet as the paper will.
    sheetArea = SheetAreaOnPaper(paperRect, settings.margins, paperWidthMm, paperHeightMm);
}

void CInsatuDlg::RedrawPreview()
{
    // FALSE means no erase, since PaintPreview covers the whole area with one blit. Nothing
    // happens before the window exists.
    if (hwnd_)
        InvalidateRect(hwnd_, &previewArea, FALSE);
}

void CInsatuDlg::PaintPreview(HDC target)
{
    const int w = previewArea.right - previewArea.left, h = previewArea.bottom - previewArea.top;
    if (w <= 0 || h <= 0)
        return;
    // The preview is double buffered: it is drawn into a bitmap the size of the preview and copied
    // in one blit, so the area is replaced whole on each repaint.
    FwMemoryDC dc(target);
    FwBitmap bitmap(CreateCompatibleBitmap(target, w, h));
    FwSelect bitmapSelected(dc, bitmap);
    // Shifting the viewport lets all the drawing below use dialog client coordinates inside the
    // bitmap.
    SetViewportOrgEx(dc, -previewArea.left, -previewArea.top, nullptr);
    FillColour(dc, previewArea, RGB(0xF7, 0xF7, 0xF7));
    RECT shadow = paperRect;
    // The shadow is drawn first, so the paper covers all of it except its right and bottom 5
    // pixels.
    OffsetRect(&shadow, 5, 5);
    FillColour(dc, shadow, RGB(0x80, 0x80, 0x80));
    {
        FwPen pen(CreatePen(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0)));
        FwSelect penSelected(dc, pen), brushSelected(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, paperRect.left, paperRect.top, paperRect.right, paperRect.bottom);
    }
    SheetStyle style;
    style.slidesPerSheet = settings.slidesPerSheet;
    style.rowsFirst = settings.rowsFirst;
    // The frame setting is read from the checkbox itself; settings.frame is updated only on OK.
    style.frame = IsDlgButtonChecked(hwnd_, kIdcPrnFrame) == BST_CHECKED;
    // DrawSheet takes a 0-based first slide, while previewFirstSlide is 1-based.
    DrawSheet(doc_, dc, previewFirstSlide - 1, sheetArea.left, sheetArea.top, sheetArea.right - sheetArea.left,
              sheetArea.bottom - sheetArea.top, style, hwnd_);
    if (settings.showMargins) {
        const RECT& p = paperRect;
        DottedLine(dc, sheetArea.left, p.top, sheetArea.left, p.bottom);
        DottedLine(dc, sheetArea.right, p.top, sheetArea.right, p.bottom);
        DottedLine(dc, p.left, sheetArea.top, p.right, sheetArea.top);
        DottedLine(dc, p.left, sheetArea.bottom, p.right, sheetArea.bottom);
    }
    // While a line is dragged, it is drawn dragDistance pixels in from the paper edge of its side.
    if (dragLine >= 0) {
        const RECT& p = paperRect;
        switch (dragLine) {
        case kMarginLeft: DottedLine(dc, p.left + dragDistance, p.top, p.left + dragDistance, p.bottom); break;
        case kMarginRight: DottedLine(dc, p.right - dragDistance, p.top, p.right - dragDistance, p.bottom); break;
        case kMarginTop: DottedLine(dc, p.left, p.top + dragDistance, p.right, p.top + dragDistance); break;
        default: DottedLine(dc, p.left, p.bottom - dragDistance, p.right, p.bottom - dragDistance); break;
        }
        feedbackRect_ = p;
    }
    // Reset so that the blit's source is the bitmap's own top-left.
    SetViewportOrgEx(dc, 0, 0, nullptr);
    BitBlt(target, previewArea.left, previewArea.top, w, h, dc, 0, 0, SRCCOPY);
}

LRESULT CInsatuDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        PaintPreview(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    // The window gets a minimum track size only once OnInitDialog has measured firstSize_.
    if (message == WM_GETMINMAXINFO && firstSize_.cx > 0) {
        MINMAXINFO* info = (MINMAXINFO*)lParam;
        info->ptMinTrackSize.x = firstSize_.cx;
        info->ptMinTrackSize.y = firstSize_.cy;
        return 0;
    }
    return FwDialog::WindowProc(message, wParam, lParam);
}

void CInsatuDlg::OnSize(int width, int height)
{
    if (!initialised_ || width <= 0 || height <= 0)
        return;
    // The preview grows with the window: its right and bottom stay 2 px inside the client, and its
    // left and top stay where the template put them.
    previewArea.right = width - 2;
    previewArea.bottom = height - 2;
    UpdatePaperGeometry();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void CInsatuDlg::TakeMarginField(int side)
{
    const MarginControls& c = kMarginControls[side];
    bool ok = false;
    int value = NumberOf(GetItemText(c.edit), &ok);
    const int least = LeastMargin(side, minMarginX, minMarginY);
    // Invalid or out-of-range text is replaced by the nearest limit (the least one for invalid or
    // too small text), and nothing is taken. E.g. with a least of 5, the text 3 is shown as 5 and
    // the margin stays as it was.
    if (!ok || value < least || value > kMarginMostMm) {
        filling_ = true;
        SetItemText(c.edit, sjis::Format("%d", !ok || value < least ? least : kMarginMostMm));
        filling_ = false;
        return;
    }
    // An unchanged value causes no geometry update.
    if (settings.margins[side] == value)
        return;
    settings.margins[side] = value;
    UpdatePaperGeometry();
    RedrawPreview();
}

void CInsatuDlg::TakePreviewSheet()
{
    bool ok = false;
    const int value = NumberOf(GetItemText(kIdcPrnSheet), &ok);
    if (!ok || value < 1 || value > sheetCount) {
        filling_ = true;
        SetItemText(kIdcPrnSheet, sjis::Format("%d", !ok || value < 1 ? 1 : sheetCount));
        filling_ = false;
        return;
    }
    // Sheet n starts at slide (n-1) * slidesPerSheet + 1, so sheet 3 with 6 per sheet starts at
    // slide 13.
    previewFirstSlide = (value - 1) * settings.slidesPerSheet + 1;
    RedrawPreview();
}

void CInsatuDlg::SetOrientation(int orientation)
{
    // Orientation 1 is portrait and 2 is landscape, matching the radio buttons.
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    SetDevModeOrientation(orientation);
    UpdatePaperGeometry();
    RedrawPreview();
    FwProfile::WriteInt(kInsatuSection, "Orientation", orientation);
}

void CInsatuDlg::OnPrinterSetup()
{
    // PrintDlgA gets a copy, so a cancel leaves printer_ untouched.
    PRINTDLGA pd = printer_;
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = FwDialogOwner(hwnd_);
    pd.Flags = PD_PRINTSETUP;
    if (!PrintDlgA(&pd))
        return;
    printer_.hDevMode = pd.hDevMode;
    printer_.hDevNames = pd.hDevNames;
    // The printer name label is refreshed every time, but the geometry only when the paper or the
    // orientation has changed.
    const int paper = DevModeValue(false), orientation = DevModeValue(true);
    const bool changed = paper != paperSize_ || orientation != orientation_;
    paperSize_ = paper;
    ShowPaperLabels();
    if (changed) {
        CheckRadioButton(hwnd_, kIdcPrnPortrait, kIdcPrnLandscape,
                         orientation == 1 ? kIdcPrnPortrait : kIdcPrnLandscape);
        orientation_ = orientation;
        FwProfile::WriteInt(kInsatuSection, "PaperSize", paper);
        UpdatePaperGeometry();
        RedrawPreview();
    }
}

bool CInsatuDlg::OnControlCommand(UINT id, UINT code, HWND control)
{
    const int side = SideOfControl((int)id);
    // A margin value is taken when its edit loses focus, not on each keystroke.
    if (side >= 0 && code == EN_KILLFOCUS) {
        TakeMarginField(side);
        return true;
    }
    switch (id) {
    case kIdcPrnSheet:
        if (code == EN_KILLFOCUS)
            TakePreviewSheet();
        return true;
    case kIdcPrnFrom:
    case kIdcPrnTo:
        // Typing a first or last sheet selects range mode; filling_ stops the dialog's own writes
        // from doing so.
        if (code == EN_CHANGE && !filling_) {
            CheckRadioButton(hwnd_, kIdcPrnAll, kIdcPrnRange, kIdcPrnRange);
            settings.rangeMode = 3;
        }
        return true;
    case kIdcPrnPortrait:
    case kIdcPrnLandscape:
        if (code == BN_CLICKED)
            SetOrientation(id == kIdcPrnPortrait ? 1 : 2);
        return true;
    case kIdcPrnAll:
    case kIdcPrnPreviewed:
        if (code == BN_CLICKED) {
            settings.rangeMode = id == kIdcPrnAll ? 1 : 2;
            UpdatePaperGeometry();
            RedrawPreview();
        }
        return true;
    case kIdcPrnRange:
        if (code == BN_CLICKED)
            settings.rangeMode = 3;
        return true;
    case kIdcPrnOne:
    case kIdcPrnTwo:
    case kIdcPrnSix: {
        const int n = id == kIdcPrnOne ? 1 : (id == kIdcPrnTwo ? 2 : 6);
        if (code == BN_CLICKED && n != settings.slidesPerSheet)
            SetSlidesPerSheet(n);
        return true;
    }
    case kIdcPrnRowsFirst:
    case kIdcPrnColumnsFirst:
        if (code == BN_CLICKED) {
            const int rows = id == kIdcPrnRowsFirst ? 1 : 0;
            SendMessageA(Item(kIdcPrnRowsFirst), BM_SETSTATE, rows ? TRUE : FALSE, 0);
            SendMessageA(Item(kIdcPrnColumnsFirst), BM_SETSTATE, rows ? FALSE : TRUE, 0);
            if (rows != settings.rowsFirst) {
                settings.rowsFirst = rows;
                RedrawPreview();
            }
        }
        return true;
    case kIdcPrnFrame:
        // Only a redraw is needed, because PaintPreview reads the checkbox directly.
        if (code == BN_CLICKED)
            RedrawPreview();
        return true;
    case kIdcPrnShowMargins:
        if (code == BN_CLICKED) {
            settings.showMargins = settings.showMargins ? 0 : 1;
            RedrawPreview();
        }
        return true;
    case kIdcPrnSetup:
        if (code == BN_CLICKED)
            OnPrinterSetup();
        return true;
    default:
        return FwDialog::OnControlCommand(id, code, control);
    }
}

bool CInsatuDlg::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    (void)wParam;
    // Spin controls report through WM_VSCROLL with their own handle in lParam. The value is then
    // read from the field, as if it had been typed.
    if (message != WM_VSCROLL || !lParam)
        return false;
    const int id = GetDlgCtrlID((HWND)lParam);
    const int side = SideOfControl(id);
    if (side >= 0)
        TakeMarginField(side);
    else if (id == kIdcPrnSheetSpin)
        TakePreviewSheet();
    else
        return false;
    result = 0;
    return true;
}

int CInsatuDlg::MarginLineAt(int x, int y) const
{
    // Lines can be grabbed only while they are shown.
    if (!settings.showMargins)
        return -1;
    const RECT& p = paperRect;
    const bool acrossX = x >= p.left && x <= p.right, acrossY = y >= p.top && y <= p.bottom;
    // A point hits a line when it is within 3 px of a sheet-area edge and inside the paper along
    // the other axis. Lines are tested left, top, right, bottom, so at a corner the left or top
    // line wins.
    if (acrossY && std::abs(x - sheetArea.left) < 3)
        return kMarginLeft;
    if (acrossX && std::abs(y - sheetArea.top) < 3)
        return kMarginTop;
    if (acrossY && std::abs(x - sheetArea.right) < 3)
        return kMarginRight;
    if (acrossX && std::abs(y - sheetArea.bottom) < 3)
        return kMarginBottom;
    return -1;
}

void CInsatuDlg::DragMarginLine(int x, int y)
{
    if (dragLine < 0)
        return;
    const RECT& p = paperRect;
    int distance = 0;
    switch (dragLine) {
    // The distance is measured inward from the paper edge of the side being dragged.
    case kMarginLeft: distance = x - p.left; break;
    case kMarginTop: distance = y - p.top; break;
    case kMarginRight: distance = p.right - x; break;
    default: distance = p.bottom - y; break;
    }
    const double perMm = PixelsPerMm(dragLine);
    // The distance is clamped between the side's least margin and kMarginMostMm, both turned into
    // whole pixels. E.g. a least of 5 mm at 2 px per mm keeps the line at least 10 px in.
    const int least = (int)(LeastMargin(dragLine, minMarginX, minMarginY) * perMm);
    const int most = (int)(kMarginMostMm * perMm);
    distance = distance < least ? least : (distance > most ? most : distance);
    dragDistance = distance;
    RedrawPreview();
}

void CInsatuDlg::ApplyMarginDrag()
{
    if (dragLine < 0)
        return;
    const int side = dragLine;
    // Cleared first, so the repaint draws the sheet edge instead of the drag line.
    dragLine = -1;
    const double perMm = PixelsPerMm(side);
    int margin = perMm > 0 ? (int)(dragDistance / perMm) : settings.margins[side];
    // The most distance was truncated to whole pixels, so dividing it back can land just under the
    // limit and truncate one millimetre short. That one value is treated as the limit itself.
    if (margin == kMarginMostMm - 1)
        margin = kMarginMostMm;
    const int least = LeastMargin(side, minMarginX, minMarginY);
    margin = margin < least ? least : (margin > kMarginMostMm ? kMarginMostMm : margin);
    // The spin and the edit are updated under filling_, so their notifications are ignored.
    filling_ = true;
    SendMessageA(Item(kMarginControls[side].spin), UDM_SETPOS32, 0, (LPARAM)margin);
    SetItemText(kMarginControls[side].edit, sjis::Format("%d", margin));
    filling_ = false;
    settings.margins[side] = margin;
    UpdatePaperGeometry();
    RedrawPreview();
}

bool CInsatuDlg::OnMouse(const FwMouseEvent& e)
{
    switch (e.message) {
    case WM_MOUSEMOVE:
        if (dragLine >= 0) {
            DragMarginLine(e.x, e.y);
            return true;
        }
        if (const int line = MarginLineAt(e.x, e.y); line >= 0) {
            SetCursor(LoadCursor(nullptr, line == kMarginLeft || line == kMarginRight ? IDC_SIZEWE : IDC_SIZENS));
            // The mouse is captured while it is over a line, so the move that leaves the line
            // still arrives, restoring the arrow and releasing capture.
            if (GetCapture() != hwnd_)
                SetCapture(hwnd_);
        } else if (GetCapture() == hwnd_) {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            ReleaseCapture();
        }
        return true;
    case WM_LBUTTONDOWN:
        dragLine = MarginLineAt(e.x, e.y);
        if (dragLine >= 0) {
            // Capture keeps the drag's moves and the button release arriving even outside the
            // dialog.
            SetCapture(hwnd_);
            DragMarginLine(e.x, e.y);
        }
        return true;
    case WM_LBUTTONUP:
        if (dragLine >= 0) {
            ApplyMarginDrag();
            if (GetCapture() == hwnd_)
                ReleaseCapture();
        }
        return true;
    default:
        return false;
    }
}

void CInsatuDlg::OnOK()
{
    settings.frame = IsDlgButtonChecked(hwnd_, kIdcPrnFrame) == BST_CHECKED;
    // Settings are written before the range is checked, so they are kept even when the range is
    // refused.
    FwProfile::WriteInt(kInsatuSection, "Hani", settings.rangeMode);
    FwProfile::WriteInt(kInsatuSection, "Warituke", settings.slidesPerSheet);
    FwProfile::WriteInt(kInsatuSection, "WakuAri", settings.frame);
    for (int side = 0; side < 4; ++side)
        FwProfile::WriteInt(kInsatuSection, kMarginControls[side].entry, settings.margins[side]);
    FwProfile::WriteInt(kInsatuSection, "JunH", settings.rowsFirst);

    int first = 1, last = 1;
    // Returns 0 with first and last set, or otherwise the id of the message to show.
    const int message = CheckSheetRange(settings.rangeMode, sheetCount, GetItemText(kIdcPrnSheet),
                                        GetItemText(kIdcPrnFrom), GetItemText(kIdcPrnTo), &first, &last);
    if (message) {
        ShowMessage((UINT)message, hwnd_, std::string(), MB_OK | MB_ICONERROR);
        // Focus goes to the field the message is about: the preview sheet, the first sheet, or
        // otherwise the last sheet.
        const int field = message == kMsgPreviewSheet ? kIdcPrnSheet
                                                      : (message == kMsgFirstSheet ? kIdcPrnFrom : kIdcPrnTo);
        SetFocus(Item(field));
        return;
    }
    FwCreatedDC dc = GetPrinterDC();
    if (!dc)
        return;
    SheetStyle style;
    style.slidesPerSheet = settings.slidesPerSheet;
    style.rowsFirst = settings.rowsFirst;
    style.frame = settings.frame;
    printed = PrintSheets(doc_, dc, settings.margins, first, last, style, hwnd_) == 1;
    dc.Reset();
    // A failed print leaves the dialog open: its message told what went wrong.
    if (printed)
        FwDialog::OnOK();
}

void CInsatuDlg::OnDestroy()
{
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    FwProfile::WriteInt(kInsatuSection, "DspYohaku", settings.showMargins);
    FwProfile::WriteInt(kInsatuSection, "Zoomed", IsZoomed(hwnd_) ? 1 : 0);
    // rcNormalPosition is the restored place, so a maximised dialog still stores its normal size.
    // Negative coordinates are stored as 0.
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    if (GetWindowPlacement(hwnd_, &wp)) {
        const RECT& r = wp.rcNormalPosition;
        FwProfile::WriteInt(kInsatuSection, "PX", r.left < 0 ? 0 : r.left);
        FwProfile::WriteInt(kInsatuSection, "PY", r.top < 0 ? 0 : r.top);
        FwProfile::WriteInt(kInsatuSection, "SX", r.right - r.left);
        FwProfile::WriteInt(kInsatuSection, "SY", r.bottom - r.top);
    }
}
