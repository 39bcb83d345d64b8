// The in-memory JPEG encoder: its bytes are the file the GDI+ save writes of
// the same bitmap, on any thread and from several at once; it refuses what
// it cannot encode as it is.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <cmath>
#include <thread>
#include <vector>
#include "core/bitmap_jpeg.h"
#include "core/gdiplus_scope.h"
#include "core/picture_helpers.h"
#include "tests/common/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A picture with edges, gradients and text, so that every encoder stage has
// work: of the screen's format (a device bitmap) or a DIB section of `bits`.
HBITMAP MakeBusyBitmap(int width, int height, int bits)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = nullptr;
    if (bits == 0) {
        bitmap = CreateCompatibleBitmap(screen, width, height);
    } else {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = (WORD)bits;
        bi.bmiHeader.biCompression = BI_RGB;
        void* data = nullptr;
        bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &data, nullptr, 0);
    }
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 3)
            SetPixel(dc, x, y, RGB((x * 255) / width, (y * 255) / height, (x * y) & 0xFF));
    HBRUSH brush = CreateSolidBrush(RGB(200, 30, 60));
    const RECT box = {width / 4, height / 4, width / 2, height / 2};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 5, height - 20, "Tessaly 123", 11);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

class BitmapJpeg : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testsupport::MakeTempFolder("bjpeg"); }
    void TearDown() override { testsupport::RemoveTree(folder_); }
    // What the file save writes of the bitmap.
    Bytes SavedFile(HBITMAP bitmap, int width, int height, int quality)
    {
        const std::string path = folder_ + "\\saved.jpeg";
        if (!SaveBitmapAsImageFile(width, bitmap, path, height, "jpeg", quality, 0))
            return Bytes();
        return testsupport::ReadFileBytes(path);
    }
    std::string folder_;
};

}  // namespace

TEST_F(BitmapJpeg, TheBytesAreThoseOfTheFileSave)
{
    const struct {
        const char* name;
        int bits;   // 0: a device bitmap of the screen's format
        int width, height, quality;
    } cases[] = {
        {"device bitmap", 0, 211, 97, 100},
        {"32-bit DIB", 32, 160, 120, 100},
        {"24-bit DIB, odd row length", 24, 117, 43, 100},
        {"lower quality", 0, 120, 80, 60},
    };
    GdiPlusScope gdi;
    ASSERT_TRUE(gdi.ok());
    BitmapJpegEncoder encoder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bitmap = MakeBusyBitmap(c.width, c.height, c.bits);
        ASSERT_NE(nullptr, bitmap);
        const Bytes expected = SavedFile(bitmap, c.width, c.height, c.quality);
        ASSERT_GT(expected.size(), 100u);
        Bytes bytes;
        EXPECT_TRUE(encoder.Encode(bitmap, c.width, c.height, c.quality, bytes));
        EXPECT_TRUE(expected == bytes) << expected.size() << " bytes saved, " << bytes.size() << " encoded";
        DeleteObject(bitmap);
    }
}

// Encoders on four threads at once, each its own, over the same bitmaps
// many times: every result is the one the calling thread makes.
TEST_F(BitmapJpeg, ThreadsEncodingAtOnceGetTheSameBytes)
{
    GdiPlusScope gdi;
    ASSERT_TRUE(gdi.ok());
    std::vector<HBITMAP> bitmaps;
    std::vector<Bytes> expected;
    BitmapJpegEncoder here;
    for (int i = 0; i < 4; ++i) {
        bitmaps.push_back(MakeBusyBitmap(90 + 10 * i, 70, 0));
        expected.emplace_back();
        ASSERT_TRUE(here.Encode(bitmaps.back(), 90 + 10 * i, 70, 100, expected.back()));
    }
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            BitmapJpegEncoder encoder;
            Bytes bytes;
            for (int round = 0; round < 12; ++round) {
                const int i = (t + round) % 4;
                if (!encoder.Encode(bitmaps[(size_t)i], 90 + 10 * i, 70, 100, bytes) || bytes != expected[(size_t)i])
                    ++mismatches[(size_t)t];
            }
            CoUninitialize();
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(std::vector<int>(4, 0), mismatches);
    for (HBITMAP b : bitmaps)
        DeleteObject(b);
}

TEST_F(BitmapJpeg, WhatCannotBeEncodedAsItIsIsRefused)
{
    GdiPlusScope gdi;
    ASSERT_TRUE(gdi.ok());
    BitmapJpegEncoder encoder;
    HBITMAP bitmap = MakeBusyBitmap(40, 30, 0);
    Bytes bytes = {1, 2, 3};
    // Another size than the bitmap's own would need scaling.
    EXPECT_FALSE(encoder.Encode(bitmap, 41, 30, 100, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(encoder.Encode(bitmap, 40, 29, 100, bytes));
    EXPECT_FALSE(encoder.Encode(nullptr, 40, 30, 100, bytes));
    // The same encoder goes on after a refusal.
    EXPECT_TRUE(encoder.Encode(bitmap, 40, 30, 100, bytes));
    EXPECT_GT(bytes.size(), 100u);
    DeleteObject(bitmap);
}
