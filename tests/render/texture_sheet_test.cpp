// The textures cut from the sheet the editing view names, each when a fill
// first asks for it.
#include <gtest/gtest.h>
#include <vector>
#include "filters/filter.h"
#include "render/texture_table.h"
#include "res/editor_ids.h"

namespace {

const int kTile = 40, kColumns = 20, kCount = 400;

// A bitmap's pixels, 32-bit, top row first.
std::vector<DWORD> PixelsOf(HBITMAP bitmap, int width, int height)
{
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height)
        pixels.clear();
    return pixels;
}

class TextureSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        HBITMAP sheet = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdbTextures),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(nullptr, sheet);
        BITMAP info = {};
        GetObject(sheet, sizeof(info), &info);
        width_ = info.bmWidth;
        sheet_ = PixelsOf(sheet, info.bmWidth, info.bmHeight);
        DeleteObject(sheet);
        ASSERT_FALSE(sheet_.empty());
        SetTextureSheet(GetModuleHandleA(nullptr), kIdbTextures, kTile, kColumns, kCount);
    }
    void TearDown() override { SetTextureSheet(nullptr, 0, 0, 0, 0); }

    // Texture n's square as it stands on the sheet.
    std::vector<DWORD> OnTheSheet(int n) const
    {
        std::vector<DWORD> tile;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                tile.push_back(sheet_[static_cast<size_t>(kTile * (n / kColumns) + y) * width_ +
                                      kTile * (n % kColumns) + x]);
        return tile;
    }

    int width_ = 0;
    std::vector<DWORD> sheet_;
};

}  // namespace

TEST_F(TextureSheet, EachTextureIsItsOwnSquareOfTheSheetAndItsTurnedCopy)
{
    // The first and last of a row, the start of the next, the last of all.
    for (int n : {0, 1, 19, 20, 21, 237, 399}) {
        HBITMAP plain = TextureBitmapForKind(kTextureKindFirst + n);
        HBITMAP turned = TextureBitmapForKind(kTextureKindTurned + n);
        ASSERT_NE(nullptr, plain) << n;
        ASSERT_NE(nullptr, turned) << n;
        EXPECT_EQ(OnTheSheet(n), PixelsOf(plain, kTile, kTile)) << n;
        // The turned copy is the one the transposing filter makes of the texture.
        HDC screen = GetDC(nullptr);
        HBITMAP expected = CreateCompatibleBitmap(screen, kTile, kTile);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(1, CFilter::Transpose(plain, expected)) << n;
        EXPECT_EQ(PixelsOf(expected, kTile, kTile), PixelsOf(turned, kTile, kTile)) << n;
        DeleteObject(expected);
        // Made once: the next fill gets the same bitmaps.
        EXPECT_EQ(plain, TextureBitmapForKind(kTextureKindFirst + n)) << n;
        EXPECT_EQ(turned, TextureBitmapForKind(kTextureKindTurned + n)) << n;
    }
}

TEST_F(TextureSheet, KindsBesideTheSheetHaveNoBitmap)
{
    for (int kind : {-2147483647 - 1, -5, 0, 100, kTextureKindTurned + kCount, 2000000000, 2147483647})
        EXPECT_EQ(nullptr, TextureBitmapForKind(kind)) << kind;
}

TEST_F(TextureSheet, AForgottenSheetOrOneThatCannotBeReadGivesNone)
{
    ASSERT_NE(nullptr, TextureBitmapForKind(kTextureKindFirst));
    SetTextureSheet(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(nullptr, TextureBitmapForKind(kTextureKindFirst));
    // A sheet smaller than its tiles: no texture is cut from it.
    SetTextureSheet(GetModuleHandleA(nullptr), kIdbTextures, kTile, kColumns * 2, kCount);
    EXPECT_EQ(nullptr, TextureBitmapForKind(kTextureKindFirst));
    // No such bitmap.
    SetTextureSheet(GetModuleHandleA(nullptr), 1, kTile, kColumns, kCount);
    EXPECT_EQ(nullptr, TextureBitmapForKind(kTextureKindFirst + 3));
}

TEST_F(TextureSheet, AHandedTableIsUsedWhileItIsSet)
{
    HDC screen = GetDC(nullptr);
    HBITMAP own = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    HBITMAP table[2] = {own, nullptr};
    SetTextureBitmaps(table, 2);
    EXPECT_EQ(own, TextureBitmapForKind(kTextureKindFirst));
    EXPECT_EQ(nullptr, TextureBitmapForKind(kTextureKindFirst + 1));
    SetTextureBitmaps(nullptr, 0);
    HBITMAP cut = TextureBitmapForKind(kTextureKindFirst);
    EXPECT_NE(nullptr, cut);
    EXPECT_NE(own, cut);
    DeleteObject(own);
}
