// The JPEG writers: the file is made at the quality asked for, and every
// writer keeps a picture of quality 100 close to its source. The in-memory
// encoder's bytes are the file the picture save writes of the same bitmap,
// on any thread and from several at once; it refuses what it cannot encode
// as it is.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <functional>
#include <thread>
#include <vector>
#include "core/bitmap_jpeg.h"
#include "core/gdiplus_scope.h"
#include "core/jpeg_writer.h"
#include "core/picture_helpers.h"
#include "tests/common/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

using testsupport::MakeBusyBitmap;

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

// How close a JPEG file's picture is to the bitmap it was made of.
double PsnrAgainst(HBITMAP source, int width, int height, const Bytes& jpeg)
{
    int w = 0, h = 0;
    const std::vector<uint32_t> decoded = testsupport::DecodePicture(jpeg, &w, &h);
    if (w != width || h != height)
        return 0;
    return testsupport::Psnr(testsupport::ReadPixels(source, width, height), decoded);
}

bool IsJpeg(const Bytes& b)
{
    return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

}  // namespace

TEST_F(BitmapJpeg, TheQualityAskedForDecidesTheFile)
{
    HBITMAP bitmap = MakeBusyBitmap(256, 256);
    ASSERT_NE(nullptr, bitmap);
    const Bytes low = SavedFile(bitmap, 256, 256, 10);
    const Bytes middle = SavedFile(bitmap, 256, 256, 75);
    const Bytes high = SavedFile(bitmap, 256, 256, 100);
    ASSERT_TRUE(IsJpeg(low));
    ASSERT_TRUE(IsJpeg(high));
    EXPECT_LT(low.size(), middle.size());
    EXPECT_LT(middle.size(), high.size());
    const double lowPsnr = PsnrAgainst(bitmap, 256, 256, low);
    const double highPsnr = PsnrAgainst(bitmap, 256, 256, high);
    EXPECT_GE(highPsnr, 45.0);
    EXPECT_GT(lowPsnr, 15.0);   // still the picture, only coarser
    EXPECT_LT(lowPsnr, highPsnr - 10.0);
    DeleteObject(bitmap);
}

TEST(JpegWriter, QualitiesOutsideTheRangeAndSizesItCannotWrite)
{
    std::vector<unsigned char> rgb(8 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = (unsigned char)(i * 37);
    Bytes below, one, top, above;
    ASSERT_TRUE(EncodeJpeg(rgb.data(), 8, 8, -5, below));
    ASSERT_TRUE(EncodeJpeg(rgb.data(), 8, 8, 1, one));
    ASSERT_TRUE(EncodeJpeg(rgb.data(), 8, 8, 100, top));
    ASSERT_TRUE(EncodeJpeg(rgb.data(), 8, 8, 250, above));
    EXPECT_TRUE(below == one);
    EXPECT_TRUE(above == top);
    EXPECT_FALSE(one == top);
    Bytes bytes = {1, 2};
    EXPECT_FALSE(EncodeJpeg(rgb.data(), 0, 8, 90, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(EncodeJpeg(rgb.data(), 70000, 1, 90, bytes));
    EXPECT_FALSE(EncodeJpeg(rgb.data(), 40000, 40000, 90, bytes));   // past what the encoder can index
    EXPECT_FALSE(EncodeJpeg(nullptr, 8, 8, 90, bytes));
}

TEST(JpegWriter, RowsInGdiOrderArePackedInPlace)
{
    // Two rows of two pixels, each row padded to 8 bytes.
    std::vector<unsigned char> rows = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
    PackBgrRowsAsRgb(rows.data(), 8, 2, 2, rows.data());
    const std::vector<unsigned char> packed = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), rows.begin()));
}

// Every way the program turns a bitmap into JPEG bytes, asked for quality
// 100, keeps the picture close to its source.
TEST_F(BitmapJpeg, EveryWriterKeepsAQuality100PictureClose)
{
    OleInitialize(nullptr);
    const int w = 160, h = 120;
    const struct {
        const char* name;
        std::function<Bytes()> write;
    } writers[] = {
        {"picture file", [&] {
             HBITMAP b = MakeBusyBitmap(w, h);
             Bytes bytes = SavedFile(b, w, h, 100);
             DeleteObject(b);
             return bytes;
         }},
        {"slide encoder", [&] {
             HBITMAP b = MakeBusyBitmap(w, h);
             Bytes bytes;
             BitmapJpegEncoder().Encode(b, w, h, 100, bytes);
             DeleteObject(b);
             return bytes;
         }},
        {"picture without alpha through a JPEG file", [&] {
             HBITMAP b = MakeBusyBitmap(w, h);
             Bytes bytes;
             if (IPicture* p = EncodeThroughJpeg(b, w, h)) {
                 GetPictureBytes(p, bytes);
                 p->Release();
             }
             DeleteObject(b);
             return bytes;
         }},
        {"re-encoded picture", [&] {
             Bytes bytes;
             IPicture* p = MakeBitmapPicture(MakeBusyBitmap(w, h));
             if (IPicture* q = p ? ReencodePicture(h, w, p, false) : nullptr) {
                 GetPictureBytes(q, bytes);
                 q->Release();
             } else if (p) {
                 p->Release();
             }
             return bytes;
         }},
        {"pasted picture", [&] {
             if (!OpenClipboard(nullptr))
                 return Bytes();
             EmptyClipboard();
             SetClipboardData(CF_BITMAP, MakeBusyBitmap(w, h));
             CloseClipboard();
             const std::string path = folder_ + "\\tmp.JPEG";
             Bytes bytes;
             if (SaveClipboardImageToFile(path, "JPEG"))
                 bytes = testsupport::ReadFileBytes(path);
             OpenClipboard(nullptr);
             EmptyClipboard();
             CloseClipboard();
             return bytes;
         }},
    };
    HBITMAP source = MakeBusyBitmap(w, h);
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const Bytes bytes = writer.write();
        ASSERT_TRUE(IsJpeg(bytes));
        EXPECT_GE(PsnrAgainst(source, w, h, bytes), 45.0);
    }
    DeleteObject(source);
    OleUninitialize();
}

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
