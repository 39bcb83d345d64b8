#include <gtest/gtest.h>
#include <windows.h>
#include "core/document_context.h"
#include "fw/gdi.h"
#include "show/print_sheet.h"
#include "tests/show/output_support.h"

// A sheet drawn with its frames and slide numbers leaves the device as it
// found it: the same pen, brush, font and bitmap selected, the same text
// colour and background mode, and no object of its own left behind in it.
TEST(PrintSheets, DrawingASheetLeavesTheDevicesObjectsAndModesAsTheyWere)
{
    outtest::Deck deck(3, 200, 150);
    FwClientDC screen(nullptr);
    FwMemoryDC dc(screen);
    FwBitmap bitmap(CreateCompatibleBitmap(screen, 340, 520));
    FwSelect selected(dc, bitmap);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    const UINT kinds[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP};
    for (int perSheet : {1, 2, 6}) {
        HGDIOBJ before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = GetCurrentObject(dc, kinds[i]);
        SheetStyle style;
        style.slidesPerSheet = perSheet;
        style.frame = 1;
        ASSERT_EQ(1, DrawSheet(Doc(), dc, 0, 0, 0, 340, 520, style, nullptr)) << perSheet;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(before[i], GetCurrentObject(dc, kinds[i])) << perSheet << " per sheet, kind " << kinds[i];
        EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc)) << perSheet;
        EXPECT_EQ(OPAQUE, GetBkMode(dc)) << perSheet;
    }
}
