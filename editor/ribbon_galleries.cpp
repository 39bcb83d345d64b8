// The three gallery strips of the ribbon, drawn at start-up: the 18
// decorated-text presets (a word in each preset's look), the 27 flares (the
// flare pictures made small) and the 22 decorative frames.
#include "editor/ribbon_icons.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "render/figure.h"
#include "core/object_record.h"
#include <cmath>

namespace {

struct DecoLook {
    COLORREF face, edge, shadow;
    int edgeWidth;
    int shadowOffset;
    bool italic;
};
// A look per preset: face, outline, shadow.
const DecoLook kDecoLooks[18] = {
    {RGB(40, 40, 40), RGB(255, 255, 255), RGB(200, 200, 200), 0, 0, false},
    {RGB(230, 60, 40), RGB(120, 20, 10), RGB(160, 160, 160), 1, 2, false},
    {RGB(250, 210, 40), RGB(160, 90, 0), RGB(90, 60, 0), 1, 3, false},
    {RGB(180, 230, 255), RGB(40, 120, 200), RGB(150, 190, 220), 1, 2, false},
    {RGB(200, 200, 210), RGB(80, 80, 90), RGB(40, 40, 40), 2, 2, false},
    {RGB(255, 255, 255), RGB(0, 80, 200), RGB(0, 40, 120), 2, 3, false},
    {RGB(60, 180, 90), RGB(10, 80, 30), RGB(150, 200, 160), 1, 2, true},
    {RGB(255, 120, 200), RGB(150, 20, 90), RGB(220, 160, 200), 1, 2, false},
    {RGB(120, 60, 20), RGB(240, 200, 140), RGB(60, 30, 10), 1, 1, false},
    {RGB(30, 30, 120), RGB(200, 200, 255), RGB(100, 100, 180), 2, 2, true},
    {RGB(255, 160, 0), RGB(255, 255, 200), RGB(200, 80, 0), 1, 3, false},
    {RGB(0, 0, 0), RGB(255, 230, 0), RGB(120, 120, 120), 2, 0, false},
    {RGB(140, 0, 160), RGB(230, 180, 255), RGB(80, 0, 90), 1, 2, false},
    {RGB(0, 160, 160), RGB(220, 255, 255), RGB(0, 80, 80), 2, 2, false},
    {RGB(250, 250, 250), RGB(120, 120, 120), RGB(60, 60, 60), 1, 4, false},
    {RGB(200, 30, 30), RGB(255, 220, 0), RGB(100, 0, 0), 2, 2, true},
    {RGB(90, 140, 255), RGB(255, 255, 255), RGB(20, 40, 120), 1, 3, false},
    {RGB(255, 90, 40), RGB(60, 0, 0), RGB(250, 200, 120), 2, 2, false},
};

void OutlinedText(HDC dc, int x, int y, const char* text, const DecoLook& look)
{
    if (look.shadowOffset) {
        SetTextColor(dc, look.shadow);
        TextOutA(dc, x + look.shadowOffset, y + look.shadowOffset, text, lstrlenA(text));
    }
    SetTextColor(dc, look.edge);
    for (int dx = -look.edgeWidth; dx <= look.edgeWidth; ++dx)
        for (int dy = -look.edgeWidth; dy <= look.edgeWidth; ++dy)
            if (dx || dy)
                TextOutA(dc, x + dx, y + dy, text, lstrlenA(text));
    SetTextColor(dc, look.face);
    TextOutA(dc, x, y, text, lstrlenA(text));
}

// A strip of `count` cells of w x h filled with `background`; `draw` paints
// cell i at x = i * w.
template <typename Draw>
HBITMAP MakeStrip(int w, int h, int count, int background, Draw draw)
{
    uint32_t* bits = nullptr;
    HBITMAP strip = MakeDib32(w * count, h, &bits);
    if (!strip)
        return nullptr;
    FwMemoryDC dc;
    FwSelect keep(dc, strip);
    RECT all = {0, 0, w * count, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(background)));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < count; ++i)
        draw(dc.Get(), i);
    return strip;
}

}   // namespace

HBITMAP MakeDecoTextStrip()
{
    const int w = 252;
    return MakeStrip(w, 48, 18, WHITE_BRUSH, [w](HDC dc, int i) {
        const DecoLook& look = kDecoLooks[i];
        FwFont font(CreateFontA(-30, 0, 0, 0, FW_HEAVY, look.italic, 0, 0, SHIFTJIS_CHARSET, 0, 0,
                                ANTIALIASED_QUALITY, 0, "MS UI Gothic"));
        FwSelect f(dc, font);
        OutlinedText(dc, i * w + 16, 7, "装飾文字 Tessaly", look);
    });
}

HBITMAP MakeFlareStrip()
{
    const int s = 48;
    // The flare pictures themselves, made small.
    return MakeStrip(s, s, 27, WHITE_BRUSH, [s](HDC dc, int i) {
        FwBitmap flare(static_cast<HBITMAP>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(7001 + i), IMAGE_BITMAP, 0, 0, 0)));
        if (!flare)
            return;
        BITMAP info = {};
        GetObject(flare, sizeof info, &info);
        {
            FwMemoryDC source;
            FwSelect keep(source, flare);
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, i * s, 0, s, s, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        }
    });
}

HBITMAP MakeDecoFrameStrip()
{
    const int w = 86, h = 48;
    // Frame i: a line style of the renderer's 40, a colour, corner ornaments on every third.
    return MakeStrip(w, h, 22, WHITE_BRUSH, [w, h](HDC dc, int i) {
        static const int styles[22] = {5,  6,  7,  14, 15, 16, 19, 20, 21, 22, 23,
                                       25, 27, 29, 31, 33, 35, 37, 10, 11, 12, 13};
        const int x0 = i * w + 6, y0 = 6, x1 = i * w + w - 6, y1 = h - 6;
        const COLORREF colour = RGB(40 + (i * 53) % 200, 60 + (i * 31) % 160, 90 + (i * 71) % 150);
        POINT q[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        DrawFigureAtZoom(1.0f, dc, 4, q, -1, static_cast<int>(colour), styles[i], kLineCapRound,
                         kLineJoinRound, i % 2 ? 4 : 6);
        if (i % 3 == 0) {   // corner ornaments
            for (const POINT& c : q) {
                POINT box[2] = {{c.x - 4, c.y - 4}, {c.x + 4, c.y + 4}};
                DrawFigureAtZoom(1.0f, dc, kFigureEllipse, box, static_cast<int>(colour), -1, 0, 0, 0, 1);
            }
        }
    });
}
