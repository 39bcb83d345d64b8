// Drawing and printing sheets of slides: one sheet into any device context
// (the preview and the printer share it), a printer device context made from
// a device mode, and the page loop that prints a range of sheets.
#pragma once
#include <windows.h>
#include <string>
#include "core/document_pools.h"
#include "show/print_layout.h"

struct SheetStyle {
    int slidesPerSheet = 1;   // 1, 2 or 6
    int rowsFirst = 1;        // six slides row by row (1) or column by column (0)
    int frame = 1;            // a frame around each slide
};

// Draws the sheet whose first slide is `firstSlide` (0-based) into the area
// (x, y, width, height) of dc. On a printer each slide is rendered at full
// size and stretched onto its cell, elsewhere at the cell's scale; `window`
// gives the screen the slide surfaces are made for. 1, or 0 when no surface
// could be made for a slide (the sheet is then not complete).
int DrawSheet(DocumentPools& doc, HDC dc, int firstSlide, int x, int y, int width, int height, const SheetStyle& style, HWND window);
// Renders slide `slide` at `scale` into dc at (0, 0) as printing shows it:
// the slide border in white; the document's current slide and border colour
// are left alone and its zoom put back.
void RenderSheetSlide(DocumentPools& doc, HDC dc, int slide, float scale);

// A device context of the printer named in the device mode; null when there
// is none.
HDC CreatePrinterDC(HGLOBAL devMode);
// The figures of a printer DC.
PrinterMetrics ReadPrinterMetrics(HDC printer);

// Prints sheets first..last (1-based) on the printer DC with the margins
// (mm, left, top, right, bottom), as one document named after the
// application. 1 when every sheet reached the printer; 0 after the message
// of the step that failed (the document is then aborted, so no blank or
// half-drawn sheets come out).
int PrintSheets(DocumentPools& doc, HDC printer, const int marginsMm[4], int first, int last, const SheetStyle& style, HWND owner);

// The spooler's calls PrintSheets makes on the printer DC: the system's own.
// The system's printer driver seldom refuses a page or the document's end, so
// a test puts in calls that do.
struct PrintSpoolerCalls {
    int(WINAPI* startDoc)(HDC dc, const DOCINFOA* info);
    int(WINAPI* startPage)(HDC dc);
    int(WINAPI* endPage)(HDC dc);
    int(WINAPI* endDoc)(HDC dc);
    int(WINAPI* abortDoc)(HDC dc);
};
PrintSpoolerCalls& PrintSpooler();
