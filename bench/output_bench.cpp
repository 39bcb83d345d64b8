// Printing and picture export: a 100-slide deck printed at six slides a sheet
// on the default printer (the time until every sheet is spooled), and one
// 1920 x 1080 slide written in every export row next to rendering it alone.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <commdlg.h>
#include <cstdio>
#include <string>
#include "core/app_helpers.h"
#include "editor/app.h"
#include "fw/message_box.h"
#include "render/renderer.h"
#include "show/bmp_writer.h"
#include "show/fileio.h"
#include "show/print_sheet.h"

namespace {

// No message box may wait for an answer while the figures are taken.
int AnswerNo(HWND, const std::string&, const std::string&, UINT) { return IDNO; }

// Makes slides × 20 objects on one slide, then deals them out in turn: object i goes to slide i %
// slides, so 100 slides get 20 objects each (object 205 lands on slide 5).
void MakeDeck(int slides, int width, int height)
{
    benchslide::MakeSlide(slides * 20);
    DocumentHeader& h = Doc().header;
    h.slideWidth = width;
    h.slideHeight = height;
    h.slideCount = slides;
    for (int i = 0; i < h.objectCount; ++i)
        Doc().objects[i].slideIndex = i % slides;
}

void PrintDeck()
{
    PRINTDLGA printer = {};
    printer.lStructSize = sizeof printer;
    // With PD_RETURNDEFAULT no dialog is shown; the default printer's settings come back in
    // hDevMode and hDevNames, which are freed once printing is done.
    printer.Flags = PD_RETURNDEFAULT;
    if (!PrintDlgA(&printer)) {
        bench::Report("print 100 slides, 6 a sheet", 0, "ms", "no default printer (scripts/printer.sh makes one)");
        return;
    }
    MakeDeck(100, 1000, 1000);
    const int margins[4] = {25, 25, 10, 10};
    SheetStyle style;
    style.slidesPerSheet = 6;
    bool ok = true;
    // The printer DC is made and deleted inside the timed part, so its setup counts. ok only stays
    // true while every run succeeds.
    const double seconds = bench::Time([&] {
        HDC dc = CreatePrinterDC(printer.hDevMode);
        // 100 slides at 6 a sheet need 17 sheets: 16 full sheets hold 96 slides and the last one
        // holds 4.
        ok = dc && PrintSheets(Doc(), dc, margins, 1, SheetCount(100, 6), style, nullptr) && ok;
        if (dc)
            DeleteDC(dc);
    }, 1, 1);
    bench::Report("print 100 slides, 6 a sheet", ok ? seconds * 1e3 : 0, "ms",
                  ok ? "17 sheets spooled to the default printer" : "printing failed");
    GlobalFree(printer.hDevMode);
    GlobalFree(printer.hDevNames);
    benchslide::ClearSlide();
}

void ExportRows()
{
    const int w = 1920, h = 1080;
    MakeDeck(1, w, h);
    const std::string folder = bench::TempFolder("export");
    HDC screen = GetDC(nullptr);
    // The slide is drawn into a screen-compatible bitmap selected into a memory DC, which is the
    // picture every export row then writes.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    Doc().header.currentSlide = 0;
    const double render = bench::Time([&] {
        // The text layout is invalidated before each render so that every timed run includes
        // laying the text out again.
        InvalidateTextLayout(-1);
        RenderSlide(SlideContext(Doc(), kRenderModeOutput, dc, nullptr));
        // GdiFlush makes batched GDI drawing finish inside the timed span.
        GdiFlush();
    }, 1, 3);
    // The bitmap is deselected before the writers use it, since GetDIBits needs a bitmap that no
    // DC holds.
    SelectObject(dc, old);
    bench::Report("export 1920x1080, rendering alone", render * 1e3, "ms", "");
    // Both tables are indexed by row from 1 to 16; index 0 is not used.
    const char* const names[17] = {"", "1-bit BMP", "4-bit BMP", "4-bit RLE BMP", "8-bit BMP", "8-bit RLE BMP",
                                   "16-bit BMP", "24-bit BMP", "32-bit BMP", "JPEG q100", "GIF", "PNG", "TIFF",
                                   "transparent BMP", "transparent GIF", "transparent PNG", "transparent TIFF"};
    const char* const extensions[17] = {"", "bmp", "bmp", "bmp", "bmp", "bmp", "bmp", "bmp", "bmp",
                                        "jpeg", "gif", "png", "tiff", "bmp", "gif", "png", "tiff"};
    CFileIO io;
    for (int row = 1; row <= 16; ++row) {
        const std::string path = folder + "\\row." + extensions[row];
        bool ok = true;
        const double seconds = bench::Time([&] {
            // Rows 1 to 8 are BMPs whose compression and depth come from the row; the others go
            // through the image writer, with transparency from row 13 on and quality 100.
            if (row <= 8) {
                DWORD compression = 0;
                int bits = 0;
                BmpFormatOfRow(row, &compression, &bits);
                ok = WriteBmpFile(path, compression, dc, bitmap, bits) && ok;
            } else {
                ok = io.WriteImage(bitmap, w, h, path, extensions[row], row >= 13, 100, 0) && ok;
            }
        }, 1, 2);
        char note[120];
        // A write of 30 ms against a 10 ms render reads "3.0 x rendering"; the size is whole KB.
        std::snprintf(note, sizeof(note), "%.1f x rendering; %lld KB", render > 0 ? seconds / render : 0.0,
                      GetFileSizeOfPath(path) / 1024);
        bench::Report(std::string("export 1920x1080, ") + names[row], ok ? seconds * 1e3 : 0, "ms",
                      ok ? note : "not written");
        // Each file is deleted once measured, so the folder is empty for RemoveDirectoryA.
        DeleteFileA(path.c_str());
    }
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    RemoveDirectoryA(folder.c_str());
    benchslide::ClearSlide();
}

}  // namespace

TESSALY_BENCH(printing_and_export)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("printing_and_export pools", 0, "", "pools could not be made");
        return;
    }
    // Any message box is answered No at once, and the previous hook is put back at the end.
    const FwMessageBoxHook previous = FwSetMessageBoxHook(&AnswerNo);
    // MakeDeck overwrites the slide size and count, so the header is restored afterwards, with its
    // object count set to 0.
    const DocumentHeader saved = Doc().header;
    ExportRows();
    PrintDeck();
    Doc().header = saved;
    Doc().header.objectCount = 0;
    FwSetMessageBoxHook(previous);
}
