/*
 * Stateless helpers that the print dialog uses to turn the printer's device figures and margins in
 * millimetres into rectangles. One set of rectangles is for the on-screen preview and one for the
 * printer page. They also split a sheet area into cells for 1, 2 or 6 slides and fit each slide's
 * picture into its cell. CheckSheetRange checks the chosen sheet range, and PaperSizeName gives
 * the label for a paper size.
 */
#include "show/print_layout.h"
#include <cstdlib>
#include "res/tessaly_ids.h"

namespace {

// Indexed by paper size minus 1 through PaperSizeName, which checks the range 1 to 41 first.
const char* const kPaperSizeNames[41] = {
    "Letter, 81/2x11inch",
    "LetterSmall, 81/2x11inch",
    "Tabloid, 11x17inch",
    "Ledger, 17x11inch",
    "Legal, 81/2x14inch",
    "Statement, 51/2x81/2inch",
    "Executive, 71/4x101/2inch",
    "A3Sheet, 297x420mm",
    "A4Sheet, 210x297mm",
    "A4smallSheet, 210x297mm",
    "A5Sheet, 148x210mm",
    "B4Sheet, 250x354mm",
    "B5Sheet, 182x257mm",
    "Folio, 81/2x13inch",
    "Quarto, 215x275mm",
    "10x14inchSheet",
    "11x17inchSheet",
    "Note, 81/2x11inch",
    "#9Envelope, 37/8x87/8inch",
    "#10Envelope, 41/8x91/2inch",
    "#11Envelope, 41/2x103/8inch",
    "#12Envelope, 43/4x11inch",
    "#14Envelope, 5x111/2inch",
    "CSheet, 17x22inch",
    "DSheet, 22x34inch",
    "ESheet, 34x44inch",
    "DLEnvelope, 110x220mm",
    "C5Envelope, 162x229mm",
    "C3Envelope, 324x458mm",
    "C4Envelope, 229x324mm",
    "C6Envelope, 114x162mm",
    "C65Envelope, 114x229mm",
    "B4Envelope, 250x353mm",
    "B5Envelope, 176x250mm",
    "B6Envelope, 176x125mm",
    "ItalyEnvelope, 110x230mm",
    "MonarchEnvelope, 37/8x71/2inch",
    "63/4Envelope, 35/8x61/2inch",
    "USStdFanfold, 147/8x11inch",
    "GermanStdFanfold, 81/2x12inch",
    "GermanLegalFanfold, 81/2x13inch",
};

// The integer product is divided by 25.4 and truncated. For example, 25 mm at 600 dpi gives 15000
// / 25.4 = 590.55, so 590.
int MmToPixels(int mm, int dpi)
{
    return (int)(mm * dpi / 25.4);
}

// A sheet number typed into a field: 1..sheetCount, else 0.
int SheetNumber(const std::string& text, int sheetCount)
{
    if (text.empty())
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol skips leading blanks, so " 3" is accepted. "3x" fails the *end check, as do "0" and
    // anything above sheetCount: with 4 sheets, "5" gives 0.
    if (end == text.c_str() || *end != '\0' || value < 1 || value > sheetCount)
        return 0;
    return (int)value;
}

} // namespace

// The result is truncated. For example, an offset of 118 px at 600 dpi is 4.99 mm, so 4. A dpi of
// 0 gives 0.
void MinimumMargins(const PrinterMetrics& printer, int* minX, int* minY)
{
    *minX = printer.dpiX > 0 ? (int)(printer.offsetX / (double)printer.dpiX * 25.4) : 0;
    *minY = printer.dpiY > 0 ? (int)(printer.offsetY / (double)printer.dpiY * 25.4) : 0;
}

int LeastMargin(int side, int minX, int minY)
{
    // Right uses minX just as left does. For example, minY 4 gives top 12 and bottom 28, while
    // minY 8 gives bottom 56, which is held to 50.
    int least = minX;
    if (side == kMarginTop)
        least = 3 * minY;
    else if (side == kMarginBottom)
        least = 7 * minY;
    return least < kMarginMostMm ? least : kMarginMostMm;
}

// For example, 4960 px at 600 dpi is 209.97 mm. Zero dpi gives 0, which PreviewPaperRect turns
// into an empty paper.
double PaperWidthMm(const PrinterMetrics& printer)
{
    return printer.dpiX > 0 ? printer.paperWidth / (double)printer.dpiX * 25.4 : 0.0;
}

double PaperHeightMm(const PrinterMetrics& printer)
{
    return printer.dpiY > 0 ? printer.paperHeight / (double)printer.dpiY * 25.4 : 0.0;
}

RECT PreviewPaperRect(const RECT& previewArea, double paperWidthMm, double paperHeightMm)
{
    const int areaW = previewArea.right - previewArea.left;
    const int areaH = previewArea.bottom - previewArea.top;
    // For example, a 300x428 area with A4 paper (210x297 mm) leaves 272x400. The ratio is 1.414,
    // so the height is (int)(272 × 1.414) = 384, which is under 400. The paper is therefore
    // 272x384, placed 14 pixels in from the left and 22 down from the top. Square paper takes the
    // else branch, and a zero size gives a 0x0 rectangle at the centre.
    const int w = areaW - 28, h = areaH - 28;
    int pw = 0, ph = 0;
    if (paperWidthMm > 0 && paperHeightMm > 0) {
        if (paperHeightMm > paperWidthMm) {
            const double r = paperHeightMm / paperWidthMm;
            pw = w;
            ph = (int)(w * r);
            if (ph >= h) {
                pw = (int)(h / r);
                ph = h;
            }
        } else {
            const double r = paperWidthMm / paperHeightMm;
            pw = (int)(h * r);
            ph = h;
            if (pw >= w) {
                pw = w;
                ph = (int)(w / r);
            }
        }
    }
    RECT paper;
    paper.left = previewArea.left + (int)((areaW - pw) * 0.5);
    paper.top = previewArea.top + (int)((areaH - ph) * 0.5);
    paper.right = paper.left + pw;
    paper.bottom = paper.top + ph;
    return paper;
}

int MarginPixels(int marginMm, int paperPixels, double paperMm)
{
    // For example, 25 mm on a paper 272 px wide that stands for 210 mm gives 6800 / 210 = 32.38,
    // so 32.
    return paperMm > 0 ? (int)(marginMm * paperPixels / paperMm) : 0;
}

RECT SheetAreaOnPaper(const RECT& paper, const int marginsMm[4], double paperWidthMm, double paperHeightMm)
{
    const int w = paper.right - paper.left, h = paper.bottom - paper.top;
    RECT area;
    area.left = paper.left + MarginPixels(marginsMm[kMarginLeft], w, paperWidthMm);
    area.top = paper.top + MarginPixels(marginsMm[kMarginTop], h, paperHeightMm);
    area.right = paper.right - MarginPixels(marginsMm[kMarginRight], w, paperWidthMm);
    area.bottom = paper.bottom - MarginPixels(marginsMm[kMarginBottom], h, paperHeightMm);
    return area;
}

// The printer's origin is at its printable corner, so the offsets are subtracted. For example, 25
// mm at 600 dpi is 590, and an offset of 118 makes left 472.
RECT SheetAreaOnPrinter(const PrinterMetrics& printer, const int marginsMm[4])
{
    RECT area;
    area.left = MmToPixels(marginsMm[kMarginLeft], printer.dpiX) - printer.offsetX;
    area.top = MmToPixels(marginsMm[kMarginTop], printer.dpiY) - printer.offsetY;
    area.right = printer.paperWidth - MmToPixels(marginsMm[kMarginRight], printer.dpiX) - printer.offsetX;
    area.bottom = printer.paperHeight - MmToPixels(marginsMm[kMarginBottom], printer.dpiY) - printer.offsetY;
    return area;
}

// For example, 7 slides at 6 a sheet gives 6 / 6 + 1 = 2 sheets. No slides still gives 1 sheet,
// and a count below 1 a sheet is taken as 1.
int SheetCount(int slideCount, int slidesPerSheet)
{
    if (slidesPerSheet < 1)
        slidesPerSheet = 1;
    return slideCount < 1 ? 1 : (slideCount - 1) / slidesPerSheet + 1;
}

// With 2 a sheet, each cell is 8/17 of the height, so a height of 340 gives 160 with a 20-pixel
// gap. With 6, each cell is 8/17 of the width and 8/26 of the height. Any other count takes the
// whole area.
SIZE SheetCellSize(int slidesPerSheet, int width, int height)
{
    SIZE s = {width, height};
    if (slidesPerSheet == 2) {
        s.cy = 8 * height / 17;
    } else if (slidesPerSheet == 6) {
        s.cx = 8 * width / 17;
        s.cy = 8 * height / 26;
    }
    return s;
}

POINT SheetCellOrigin(int slidesPerSheet, bool rowsFirst, int k, int x, int y, int width, int height)
{
    const SIZE cell = SheetCellSize(slidesPerSheet, width, height);
    POINT p = {x, y};
    if (slidesPerSheet == 2) {
        if (k == 1)
            p.y = y + height - cell.cy;
    } else if (slidesPerSheet == 6) {
        // With rowsFirst, k = 0 to 5 fills across: (column, row) = (0,0), (1,0), (0,1), (1,1),
        // (0,2), (1,2). Otherwise k fills down with column k / 3 and row k % 3. The right column
        // sits against the right edge, the middle row is centred and the last row sits against the
        // bottom.
        const int column = rowsFirst ? k % 2 : k / 3;
        const int row = rowsFirst ? k / 2 : k % 3;
        p.x = column == 0 ? x : x + width - cell.cx;
        p.y = row == 0 ? y : (row == 1 ? y + height / 2 - cell.cy / 2 : y + height - cell.cy);
    }
    return p;
}

RECT SlideImageRect(const POINT& cell, const SIZE& cellSize, int slideWidth, int slideHeight, float* scale)
{
    const float sx = (float)cellSize.cx / (float)slideWidth;
    const float sy = (float)cellSize.cy / (float)slideHeight;
    RECT r;
    // The smaller scale wins, so the picture fills one side of the cell and is centred along the
    // other. For example, a 400x200 cell with a 640x480 slide gives sy 0.417 < sx 0.625, so the
    // width is 266 and the picture is inset by 67.
    if (sy < sx) {
        *scale = sy;
        const int w = (int)(slideWidth * sy);
        r.left = cell.x + (cellSize.cx - w) / 2;
        r.top = cell.y;
        r.right = r.left + w;
        r.bottom = cell.y + cellSize.cy;
    } else {
        *scale = sx;
        const int h = (int)(slideHeight * sx);
        r.left = cell.x;
        r.top = cell.y + (cellSize.cy - h) / 2;
        r.right = cell.x + cellSize.cx;
        r.bottom = r.top + h;
    }
    return r;
}

int CheckSheetRange(int rangeMode, int sheetCount, const std::string& previewed, const std::string& from,
                    const std::string& to, int* first, int* last)
{
    // Mode 2 takes the previewed sheet field and mode 3 checks first, then last, then their order;
    // an equal first and last passes. Any other mode prints every sheet.
    if (rangeMode == 2) {
        const int sheet = SheetNumber(previewed, sheetCount);
        if (!sheet)
            return kMsgPreviewSheet;
        *first = *last = sheet;
        return 0;
    }
    if (rangeMode == 3) {
        const int a = SheetNumber(from, sheetCount);
        if (!a)
            return kMsgFirstSheet;
        const int b = SheetNumber(to, sheetCount);
        if (!b)
            return kMsgLastSheet;
        if (b < a)
            return kMsgSheetOrder;
        *first = a;
        *last = b;
        return 0;
    }
    *first = 1;
    *last = sheetCount;
    return 0;
}

const char* PaperSizeName(int paperSize)
{
    // Paper sizes outside 1 to 41, including 0, are given the label "etc.".
    return paperSize >= 1 && paperSize <= 41 ? kPaperSizeNames[paperSize - 1] : "etc.";
}
