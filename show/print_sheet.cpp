/*
 * Draws sheets of slides and prints a range of them. DrawSheet places up to slidesPerSheet cells
 * in an area, renders each slide through RenderSheetSlide into a white memory bitmap made for the
 * window's screen, copies it onto its cell, then adds the slide number below and, when asked, a
 * frame. PrintSheets wraps one DrawSheet call per sheet in the spooler calls from PrintSpooler and
 * aborts the document at the first failure.
 */
#include "show/print_sheet.h"
#include <cstdio>
#include <cstring>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/show_message.h"
#include "fw/gdi.h"
#include "render/renderer.h"
#include "res/tessaly_ids.h"

namespace {

const char kNumberFace[] = "ＭＳ Ｐゴシック";

// A bitmap compatible with the screen of `window` in a memory DC, cleared to white.
struct SlideBitmap : FwBitmapDC {
    // Nothing is made for a missing screen DC or a zero or negative size, and the white fill runs
    // only once Make has succeeded, so a failed bitmap is never drawn on.
    SlideBitmap(HWND window, int width, int height)
    {
        FwClientDC screen(window);
        if (screen && width > 0 && height > 0 && Make(screen, CreateCompatibleBitmap(screen, width, height))) {
            RECT r = {0, 0, width, height};
            FillRect(Dc(), &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
        }
    }
};

void DrawSlideNumber(HDC dc, int number, const RECT& image, int slidesPerSheet)
{
    HFONT made = nullptr;
    FwFont font;
    // The size passed is 14 minus the slides per sheet, so numbers shrink as cells do: 13 for one
    // slide a sheet, 8 for six.
    FwPutBack oldFont(dc, SelectTextFont(kNumberFace, 14 - slidesPerSheet, 0, 0, 0, 0, 0, made, dc));
    font.Reset(made);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, RGB(0, 0, 0));
    char text[16];
    std::snprintf(text, sizeof(text), "%d", number);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    // The rectangle is the image stretched down by one line height and the text is bottom-aligned
    // in it, so the number sits in the line just below the slide, centred under it.
    RECT r = image;
    r.bottom += tm.tmHeight;
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void DrawFrame(const DocumentPools& doc, HDC dc, const RECT& image)
{
    const int border = doc.header.borderColour;
    // A border colour of -1 draws black; any other value is used by its low 24 bits as a COLORREF.
    FwPen pen(CreatePen(PS_SOLID, 1, border == -1 ? RGB(0, 0, 0) : (COLORREF)(border & 0xFFFFFF)));
    FwSelect penSelected(dc, pen), brushSelected(dc, GetStockObject(NULL_BRUSH));
    // The null brush leaves the slide inside untouched, and the one-pixel outset puts the frame
    // just outside the image rather than over its edge pixels.
    Rectangle(dc, image.left - 1, image.top - 1, image.right + 1, image.bottom + 1);
}

int Failed(const char* step, HWND owner)
{
    ShowMessage(kMsgPrintFailed, owner, std::string(step) + "\n", MB_OK | MB_ICONERROR);
    return 0;
}

} // namespace

void RenderSheetSlide(DocumentPools& doc, HDC dc, int slide, float scale)
{
    // The layout is dropped before and after, so neither this render nor the document's next one
    // reuses text laid out at another zoom.
    InvalidateTextLayout(-1);
    SetBkMode(dc, TRANSPARENT);
    RenderContext rc = SlideContext(doc, kRenderModeOutput, dc);
    rc.slide = slide;
    rc.zoom = scale;
    rc.borderColour = 0xFFFFFF;
    RenderSlide(rc);
    // Flushes batched GDI calls so the bitmap holds the whole slide before the caller copies it
    // onto the sheet.
    GdiFlush();
    InvalidateTextLayout(-1);
}

int DrawSheet(DocumentPools& doc, HDC dc, int firstSlide, int x, int y, int width, int height, const SheetStyle& style,
              HWND window)
{
    const DocumentHeader& h = doc.header;
    const int n = style.slidesPerSheet;
    if (h.slideWidth <= 0 || h.slideHeight <= 0 || width <= 0 || height <= 0)
        return 1;
    const SIZE cell = SheetCellSize(n, width, height);
    const bool printer = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
    for (int k = 0; k < n; ++k) {
        const int slide = firstSlide + k;
        // The last sheet may be partly filled: with six per sheet and ten slides, sheet two starts
        // at slide 6, draws 6 to 9 and stops at 10.
        if (slide < 0 || slide >= h.slideCount)
            break;
        const POINT origin = SheetCellOrigin(n, style.rowsFirst, k, x, y, width, height);
        float scale = 1.0f;
        const RECT image = SlideImageRect(origin, cell, h.slideWidth, h.slideHeight, &scale);
        const int iw = image.right - image.left, ih = image.bottom - image.top;
        bool drawn = false;
        // On a raster printer the slide is rendered at its design size and scaled down with
        // halftoning; the Win32 rules for HALFTONE require SetBrushOrgEx after setting that mode.
        if (printer) {
            SlideBitmap full(window, h.slideWidth, h.slideHeight);
            if (full.Ready()) {
                RenderSheetSlide(doc, full.Dc(), slide, 1.0f);
                SetBrushOrgEx(dc, 0, 0, nullptr);
                const int oldMode = SetStretchBltMode(dc, HALFTONE);
                drawn = StretchBlt(dc, image.left, image.top, iw, ih, full.Dc(), 0, 0, h.slideWidth, h.slideHeight,
                                   SRCCOPY) != 0;
                SetStretchBltMode(dc, oldMode);
            }
        }
        if (!drawn) {
            // Off the printer, and on a printer whose full-size surface could
            // not be had: the slide rendered at the cell's own size.
            SlideBitmap part(window, iw, ih);
            if (!part.Ready())
                return 0;
            RenderSheetSlide(doc, part.Dc(), slide, scale);
            if (!BitBlt(dc, image.left, image.top, iw, ih, part.Dc(), 0, 0, SRCCOPY))
                return 0;
        }
        DrawSlideNumber(dc, slide + 1, image, n);
        if (style.frame)
            DrawFrame(doc, dc, image);
    }
    return 1;
}

HDC CreatePrinterDC(HGLOBAL devMode)
{
    if (!devMode)
        return nullptr;
    const DEVMODEA* mode = (const DEVMODEA*)GlobalLock(devMode);
    if (!mode)
        return nullptr;
    // The name field may fill all CCHDEVICENAME characters without a terminator, so it is copied
    // into a zeroed buffer one character longer.
    char device[CCHDEVICENAME + 1] = {0};
    std::memcpy(device, mode->dmDeviceName, CCHDEVICENAME);
    HDC dc = CreateDCA(nullptr, device, nullptr, mode);
    GlobalUnlock(devMode);
    return dc;
}

PrinterMetrics ReadPrinterMetrics(HDC printer)
{
    PrinterMetrics m;
    m.dpiX = GetDeviceCaps(printer, LOGPIXELSX);
    m.dpiY = GetDeviceCaps(printer, LOGPIXELSY);
    m.paperWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
    m.paperHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
    m.offsetX = GetDeviceCaps(printer, PHYSICALOFFSETX);
    m.offsetY = GetDeviceCaps(printer, PHYSICALOFFSETY);
    return m;
}

PrintSpoolerCalls& PrintSpooler()
{
    // One static table returned by reference, so a test can swap its entries and PrintSheets picks
    // up the change on its next call.
    static PrintSpoolerCalls calls = {StartDocA, StartPage, EndPage, EndDoc, AbortDoc};
    return calls;
}

int PrintSheets(DocumentPools& doc, HDC printer, const int marginsMm[4], int first, int last, const SheetStyle& style, HWND owner)
{
    if (!printer)
        return 0;
    const PrintSpoolerCalls& spooler = PrintSpooler();
    SetBkMode(printer, TRANSPARENT);
    const RECT area = SheetAreaOnPrinter(ReadPrinterMetrics(printer), marginsMm);
    const std::string title = AppTitleText();
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = title.c_str();
    if (spooler.startDoc(printer, &info) <= 0)
        return Failed("StartDoc", owner);
    const int n = style.slidesPerSheet;
    for (int s = first; s <= last; ++s) {
        if (spooler.startPage(printer) <= 0) {
            spooler.abortDoc(printer);
            return Failed("StartPage", owner);
        }
        // Sheet s is 1-based and starts at slide (s - 1) * n; with six per sheet, sheet 3 starts
        // at slide 12.
        if (!DrawSheet(doc, printer, (s - 1) * n, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       style, owner)) {
            spooler.abortDoc(printer);
            ShowMessage(kMsgNoMemory, owner, std::string(), MB_OK | MB_ICONERROR);
            return 0;
        }
        if (spooler.endPage(printer) <= 0) {
            spooler.abortDoc(printer);
            return Failed("EndPage", owner);
        }
    }
    if (spooler.endDoc(printer) <= 0)
        return Failed("EndDoc", owner);
    return 1;
}
