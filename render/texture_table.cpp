// The texture bitmaps of the texture fills.
#include "render/texture_table.h"
#include "filters/filter.h"
#include <cstring>
#include <vector>

namespace {

const HBITMAP* g_textures = nullptr;
int g_textureCount = 0;

// The sheet: its pixels are read at the first texture asked for, and each
// texture's pair of bitmaps when it is first asked for.
struct Sheet {
    HINSTANCE module = nullptr;
    UINT resourceId = 0;
    int tile = 0, columns = 0, count = 0;
    bool read = false;   // pixels read, or found unreadable
    int width = 0, height = 0;
    std::vector<DWORD> pixels;   // 32-bit, top row first
    std::vector<HBITMAP> made;   // 2 * count entries, null until made
};
Sheet g_sheet;

void ForgetSheet()
{
    for (HBITMAP b : g_sheet.made)
        if (b)
            DeleteObject(b);
    g_sheet = Sheet();
}

BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

void ReadSheet(HDC screen)
{
    g_sheet.read = true;
    HBITMAP sheet = static_cast<HBITMAP>(LoadImageA(g_sheet.module, MAKEINTRESOURCEA(g_sheet.resourceId),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info = {};
    const int rows = (g_sheet.count + g_sheet.columns - 1) / g_sheet.columns;
    if (sheet && GetObject(sheet, sizeof(info), &info) && info.bmWidth >= g_sheet.tile * g_sheet.columns &&
        info.bmHeight >= g_sheet.tile * rows) {
        std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
        BITMAPINFO bi = TopDown32(info.bmWidth, info.bmHeight);
        if (GetDIBits(screen, sheet, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS) ==
            info.bmHeight) {
            g_sheet.pixels.swap(pixels);
            g_sheet.width = info.bmWidth;
            g_sheet.height = info.bmHeight;
        }
    }
    if (sheet)
        DeleteObject(sheet);
}

// Texture n and its turned copy, made from the sheet: bitmaps of the
// screen's format made without the display driver (made through it, all of
// them took half a second under Wine).
void MakeTexture(int n)
{
    HDC screen = GetDC(nullptr);
    if (!g_sheet.read)
        ReadSheet(screen);
    const int tile = g_sheet.tile;
    if (!g_sheet.pixels.empty()) {
        const UINT depth = static_cast<UINT>(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES));
        HBITMAP plain = CreateBitmap(tile, tile, 1, depth, nullptr);
        HBITMAP turned = CreateBitmap(tile, tile, 1, depth, nullptr);
        if (plain && turned) {
            std::vector<DWORD> tilePixels(static_cast<size_t>(tile) * tile);
            const DWORD* from = &g_sheet.pixels[static_cast<size_t>(tile) * (n / g_sheet.columns) * g_sheet.width +
                                                static_cast<size_t>(tile) * (n % g_sheet.columns)];
            for (int y = 0; y < tile; ++y)
                std::memcpy(&tilePixels[static_cast<size_t>(y) * tile], from + static_cast<size_t>(y) * g_sheet.width,
                            tile * sizeof(DWORD));
            BITMAPINFO bi = TopDown32(tile, tile);
            SetDIBits(screen, plain, 0, static_cast<UINT>(tile), tilePixels.data(), &bi, DIB_RGB_COLORS);
            CFilter::Transpose(plain, turned);
            g_sheet.made[2 * n] = plain;
            g_sheet.made[2 * n + 1] = turned;
        } else {
            if (plain)
                DeleteObject(plain);
            if (turned)
                DeleteObject(turned);
        }
    }
    ReleaseDC(nullptr, screen);
}

}  // namespace

void SetTextureBitmaps(const HBITMAP* bitmaps, int count)
{
    g_textures = count > 0 ? bitmaps : nullptr;
    g_textureCount = bitmaps ? (count > 0 ? count : 0) : 0;
}

void SetTextureSheet(HINSTANCE module, UINT resourceId, int tile, int columns, int count)
{
    ForgetSheet();
    if (!module || tile <= 0 || columns <= 0 || count <= 0)
        return;
    g_sheet.module = module;
    g_sheet.resourceId = resourceId;
    g_sheet.tile = tile;
    g_sheet.columns = columns;
    g_sheet.count = count;
    g_sheet.made.assign(2 * static_cast<size_t>(count), nullptr);
}

HBITMAP TextureBitmapForKind(int fillKind)
{
    if (fillKind < kTextureKindFirst)
        return nullptr;
    // Kinds come from documents: any value is possible, and one past the
    // table must not be read.
    long long index;
    if (fillKind < kTextureKindTurned)
        index = 2LL * (fillKind - kTextureKindFirst);
    else
        index = 2LL * (static_cast<long long>(fillKind) - 400 - kTextureKindFirst) + 1;
    if (g_textures)
        return index >= 0 && index < g_textureCount ? g_textures[index] : nullptr;
    if (!g_sheet.module || index < 0 || index >= static_cast<long long>(g_sheet.made.size()))
        return nullptr;
    if (!g_sheet.made[index] && !(g_sheet.read && g_sheet.pixels.empty()))
        MakeTexture(static_cast<int>(index / 2));
    return g_sheet.made[index];
}
