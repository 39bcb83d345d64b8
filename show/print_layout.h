// The geometry of printing: where the paper lies in the preview, where the
// sheet area lies on the paper and on the printer's page, the cells of the
// slides on a sheet, the margins' bounds and the sheet range check.
#pragma once
#include <windows.h>
#include <string>

// The printer's figures that the geometry needs (GetDeviceCaps).
struct PrinterMetrics {
    int dpiX = 0, dpiY = 0;              // LOGPIXELSX, LOGPIXELSY
    int paperWidth = 0, paperHeight = 0; // PHYSICALWIDTH, PHYSICALHEIGHT (device pixels)
    int offsetX = 0, offsetY = 0;        // PHYSICALOFFSETX, PHYSICALOFFSETY
};

// Margins in whole millimetres, in the order left, top, right, bottom.
enum MarginSide { kMarginLeft = 0, kMarginTop = 1, kMarginRight = 2, kMarginBottom = 3 };
const int kMarginMostMm = 50;

// The printer's unprintable offsets in whole millimetres (x, y).
void MinimumMargins(const PrinterMetrics& printer, int* minX, int* minY);
// The least margin a side takes: the horizontal offset for left and right,
// three and seven times the vertical offset for top and bottom; never more
// than the largest margin, so that every side keeps a range to choose from.
int LeastMargin(int side, int minX, int minY);
// The paper size in millimetres.
double PaperWidthMm(const PrinterMetrics& printer);
double PaperHeightMm(const PrinterMetrics& printer);

// The paper inside a preview area: the largest rectangle of the paper's
// proportions within the area less 28 pixels each way, centred.
RECT PreviewPaperRect(const RECT& previewArea, double paperWidthMm, double paperHeightMm);
// A margin in pixels of a paper drawn `paperPixels` wide (or high) for a
// paper `paperMm` wide (or high).
int MarginPixels(int marginMm, int paperPixels, double paperMm);
// The sheet area of a paper rectangle less its four margins (mm) at the
// paper rectangle's own scale.
RECT SheetAreaOnPaper(const RECT& paper, const int marginsMm[4], double paperWidthMm, double paperHeightMm);
// The sheet area in the printer's page coordinates, whose origin lies at
// the printable corner: the margins are measured from the paper's edges.
RECT SheetAreaOnPrinter(const PrinterMetrics& printer, const int marginsMm[4]);

// Sheets of n slides a sheet: (slideCount - 1) / n + 1.
int SheetCount(int slideCount, int slidesPerSheet);
// The size of one cell of a sheet area of width x height.
SIZE SheetCellSize(int slidesPerSheet, int width, int height);
// The top-left corner of the k-th cell (0-based) of the sheet area.
POINT SheetCellOrigin(int slidesPerSheet, bool rowsFirst, int k, int x, int y, int width, int height);
// The slide's picture inside a cell, keeping the slide's proportions: its
// rectangle, and the scale in *scale.
RECT SlideImageRect(const POINT& cell, const SIZE& cellSize, int slideWidth, int slideHeight, float* scale);

// The checked range of sheets to print. rangeMode 1 all sheets, 2 the
// previewed sheet, 3 first..last. 0 when it may be printed (first and last
// set), else the message to show: 30183 (previewed sheet), 30184 (first),
// 30185 (last), 30186 (last before first).
int CheckSheetRange(int rangeMode, int sheetCount, const std::string& previewed, const std::string& from,
                    const std::string& to, int* first, int* last);

// The paper label of a DEVMODE paper size: the named paper for 1 to 41,
// "etc." for any other.
const char* PaperSizeName(int paperSize);
