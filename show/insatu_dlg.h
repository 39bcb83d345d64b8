// CInsatuDlg: printing (dialog "印刷"). It prints the slides 1, 2 or 6 to a
// sheet with margins in millimetres, an optional frame and the slide numbers,
// on the application's printer, and shows one sheet as it will come out. The
// printer settings (device mode and names) are the application's: the
// dialog changes their orientation and paper in place, so the choice lasts.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <string>
#include "fw/dialog.h"
#include "fw/gdi.h"
#include "show/print_sheet.h"

// The registry section of the print settings.
extern const char kInsatuSection[];   // "Insatu"

// The settings the dialog keeps in "Insatu" (defaults when nothing is stored).
struct InsatuSettings {
    int margins[4] = {25, 25, 10, 10};   // left, top, right, bottom mm
    int rangeMode = 1;                   // "Hani"
    int slidesPerSheet = 1;              // "Warituke"
    int frame = 1;                       // "WakuAri"
    int rowsFirst = 1;                   // "JunH"
    int showMargins = 0;                 // "DspYohaku"
    void Read();
    // 1 or 2 or 6 slides a sheet, and rangeMode 1..3, whatever is stored.
    void Normalise();
};

// Prints the whole deck with the stored settings, without the dialog.
// 1 when it was printed, 0 after a message.
int QuickPrint(DocumentPools& doc, PRINTDLGA& printer, HWND owner);

class CInsatuDlg : public FwDialog {
public:
    CInsatuDlg(HWND parent, PRINTDLGA& printer, DocumentPools& doc);
    ~CInsatuDlg() override;

    // A DC of the application's printer; null after message 30182 (shown
    // once a dialog).
    FwCreatedDC GetPrinterDC();
    void SetSlidesPerSheet(int n);
    void UpdatePaperGeometry();
    // The margin line under a point of the preview: 0 left, 1 top, 2 right,
    // 3 bottom, -1 none.
    int MarginLineAt(int x, int y) const;
    // Moves the dragged line to the point (held within its bounds), and ends
    // the drag, taking the margin.
    void DragMarginLine(int x, int y);
    void ApplyMarginDrag();

    // State (read by the tests).
    InsatuSettings settings;
    int sheetCount = 1;
    int previewFirstSlide = 1;
    int minMarginX = 0, minMarginY = 0;
    double paperWidthMm = 0, paperHeightMm = 0;
    RECT previewArea = {};
    RECT paperRect = {};
    RECT sheetArea = {};
    int dragLine = -1;
    int dragDistance = 0;
    // Set when the printed sheets all reached the printer.
    bool printed = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnMouse(const FwMouseEvent& e) override;
    void OnSize(int width, int height) override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintPreview(HDC dc);
    void RedrawPreview();
    void TakeMarginField(int side);
    void TakePreviewSheet();
    void SetOrientation(int orientation);
    void OnPrinterSetup();
    void ShowPaperLabels();
    void FillSpin(int spin, int low, int high, int position);
    int DevModeValue(bool orientation) const;
    void SetDevModeOrientation(int orientation);
    double PixelsPerMm(int side) const;

    PRINTDLGA& printer_;
    DocumentPools& doc_;
    int paperSize_ = 0;
    int orientation_ = 1;
    bool dcMessageShown_ = false;
    bool filling_ = false;
    bool initialised_ = false;
    SIZE firstSize_ = {};
    RECT feedbackRect_ = {};
    FwBitmap buttons_[5];
};
