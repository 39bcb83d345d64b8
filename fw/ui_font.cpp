/*
 * Builds the system message font once in a local static; the stock GUI font when the metrics or
 * CreateFontIndirectA fail.
 */
#include "fw/ui_font.h"

HFONT FwMessageFont()
{
    static HFONT font = [] {
        NONCLIENTMETRICSA ncm = {};
        ncm.cbSize = sizeof(ncm);
        HFONT made = nullptr;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
            made = CreateFontIndirectA(&ncm.lfMessageFont);
        return made ? made : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}
