// Files for the independent readers of tests/show/readback.sh: every export
// row of a rendered slide, with the slide's own pixels as the reference
// picture, and a deck printed on the default printer. The script names the
// folder (TESSALY_READBACK_DIR) and asks for the print (TESSALY_PRINT_CHECK);
// run without them, these tests are skipped.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/document_context.h"
#include "render/renderer.h"
#include "show/print_sheet.h"
#include "tests/common/test_support.h"
#include "tests/show/output_support.h"

using namespace outtest;

namespace {

// The current slide as rendered, written as a binary PPM by the test itself.
void WriteReference(const std::string& path)
{
    const DocumentHeader& h = Doc().header;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, h.slideWidth, h.slideHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    InvalidateTextLayout(-1);
    RenderSlide(SlideContext(Doc(), kRenderModeOutput, dc, nullptr));
    SelectObject(dc, old);
    const std::vector<uint32_t> px = ReadPixels(bitmap, h.slideWidth, h.slideHeight);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::vector<unsigned char> bytes;
    const std::string head = "P6\n" + std::to_string(h.slideWidth) + " " + std::to_string(h.slideHeight) + "\n255\n";
    bytes.assign(head.begin(), head.end());
    for (uint32_t p : px) {
        bytes.push_back((unsigned char)(p >> 16));
        bytes.push_back((unsigned char)(p >> 8));
        bytes.push_back((unsigned char)p);
    }
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
}

}  // namespace

TEST(Readback, EveryExportRow)
{
    const char* dir = std::getenv("TESSALY_READBACK_DIR");
    if (!dir)
        GTEST_SKIP() << "run by tests/show/readback.sh";
    const std::string folder = dir;
    // Pure colours, which every palette row holds: a red and a blue box on
    // white; the 1-bit row gets a black box instead.
    const char* const names[17] = {"",          "row01.bmp", "row02.bmp", "row03.bmp", "row04.bmp", "row05.bmp",
                                   "row06.bmp", "row07.bmp", "row08.bmp", "row09.jpg", "row10.gif", "row11.png",
                                   "row12.tif", "row13.bmp", "row14.gif", "row15.png", "row16.tiff"};
    for (int mono = 0; mono < 2; ++mono) {
        Deck deck(1, 64, 48);
        Doc().objects[0].fill.fillColour = mono ? RGB(0, 0, 0) : RGB(255, 0, 0);
        if (!mono)
            deck.AddBox(0, RGB(0, 0, 255), 10, 10, 6, 6);
        WriteReference(folder + (mono ? "\\reference-mono.ppm" : "\\reference.ppm"));
        for (int row = mono ? 1 : 2; row <= (mono ? 1 : 16); ++row) {
            SCOPED_TRACE(names[row]);
            ScriptedFileIO io;
            io.path = folder + "\\" + names[row];
            io.row = row;
            io.quality = 95;
            Answers answers({IDNO});
            EXPECT_EQ(1, io.SaveSlideImage(Doc(), "deck"));
        }
    }
}

TEST(Readback, SevenSlidesSixASheetOnThePrinter)
{
    if (!std::getenv("TESSALY_PRINT_CHECK"))
        GTEST_SKIP() << "run by tests/show/readback.sh";
    Deck deck(7, 200, 150);
    PRINTDLGA printer = {};
    printer.lStructSize = sizeof printer;
    printer.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&printer)) << "no default printer (scripts/printer.sh makes one)";
    HDC dc = CreatePrinterDC(printer.hDevMode);
    ASSERT_NE(nullptr, dc);
    const int margins[4] = {25, 25, 10, 10};
    SheetStyle style;
    style.slidesPerSheet = 6;
    Answers answers({});
    EXPECT_EQ(1, PrintSheets(Doc(), dc, margins, 1, SheetCount(7, 6), style, nullptr));
    EXPECT_TRUE(Answers::Texts().empty());
    DeleteDC(dc);
    GlobalFree(printer.hDevMode);
    GlobalFree(printer.hDevNames);
}
