// Inserting a picture file: a JPEG, and a PNG of 24-bit colour or of 32-bit
// colour with alpha, are decoded band by band straight into the picture's
// bitmap, and a picture re-encoded as JPEG is decoded while it is encoded.
// What is inserted is what the whole decoding through GDI+ and the system's
// picture loader gives: the same size, key colour, stored bytes, bitmap and
// pixels, and the same pixels taken from the budget; and the insertion
// takes no more memory than the file and twice the picture's pixels.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "core/gdiplus_scope.h"
#include "core/gif_encoder.h"
#include "core/jpeg_writer.h"
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "fw/process_memory.h"
#include "tests/common/picture_maker.h"
#include "tests/core/doc_test_support.h"

using namespace doctest;

namespace {

class PictureInsertion : public OleFolderTest {
protected:
    PictureInsertion() : OleFolderTest("insertion") {}
    void TearDown() override
    {
        InsertedPictureDecoding::inBands = true;
        OleFolderTest::TearDown();
    }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const std::string path = folder + "\\" + name;
        WriteFileBytes(path, bytes);
        return path;
    }
};

// The colour of pixel (x, y) of a w x h picture of shading and grain.
uint32_t Shade(int x, int y, int w, int h)
{
    const uint32_t grain = ((uint32_t)x * 2654435761u ^ (uint32_t)y * 40503u) >> 27;
    return ((uint32_t)(x * 255 / w) << 16) | ((uint32_t)(y * 255 / h) << 8) | (0x60 + grain);
}

// How the alpha of a picture's pixels is laid out.
enum class Alpha {
    None,      // 24-bit colour
    LeftClear, // the left third clear, then a ramp, then opaque
    Half,      // every pixel half clear
};

uint8_t AlphaAt(Alpha a, int x, int w)
{
    switch (a) {
    case Alpha::LeftClear: return x < w / 3 ? 0 : x < 2 * w / 3 ? (uint8_t)(255 * (x - w / 3) / (w / 3 + 1)) : 255;
    case Alpha::Half: return 128;
    default: return 255;
    }
}

// A PNG of w x h through the system's encoder: 24-bit colour, or 32-bit
// colour with the alpha given.
std::vector<unsigned char> PngOf(int w, int h, Alpha alpha)
{
    std::vector<unsigned char> out;
    GdiPlusScope gdi;
    if (!gdi.ok())
        return out;
    const Gdiplus::PixelFormat format = alpha == Alpha::None ? PixelFormat24bppRGB : PixelFormat32bppARGB;
    Gdiplus::Bitmap bitmap(w, h, format);
    Gdiplus::BitmapData data;
    Gdiplus::Rect all(0, 0, w, h);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return out;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = (uint32_t*)((unsigned char*)data.Scan0 + (ptrdiff_t)y * data.Stride);
        for (int x = 0; x < w; ++x)
            row[x] = ((uint32_t)AlphaAt(alpha, x, w) << 24) | Shade(x, y, w, h);
    }
    bitmap.UnlockBits(&data);
    return SavedImageBytes(bitmap, L"image/png");
}

// A JPEG of w x h at the quality, through the program's own encoder.
std::vector<unsigned char> JpegOf(int w, int h, int quality)
{
    std::vector<unsigned char> rgb((size_t)w * h * 3), out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = Shade(x, y, w, h);
            unsigned char* p = &rgb[((size_t)y * w + x) * 3];
            p[0] = (unsigned char)(c >> 16);
            p[1] = (unsigned char)(c >> 8);
            p[2] = (unsigned char)c;
        }
    EncodeJpeg(rgb.data(), w, h, quality, out);
    return out;
}

// Everything that tells two inserted pictures apart.
struct Inserted {
    bool made = false;
    int width = 0, height = 0, key = -1;
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    std::vector<unsigned char> stored;
    int bitmapWidth = 0, bitmapHeight = 0;
    std::vector<uint32_t> pixels;   // of the bitmap, alpha and all
    long long charged = 0;          // pixels taken from the budget
};

Inserted Insert(const std::string& path, const char* type, bool inBands)
{
    InsertedPictureDecoding::inBands = inBands;
    Inserted out;
    const long long before = DecodedPixelsHeld();
    IPicture* p = LoadPictureByType(path, type, &out.width, &out.height, &out.key);
    InsertedPictureDecoding::inBands = true;
    if (!p)
        return out;
    out.made = true;
    out.charged = DecodedPixelsHeld() - before;
    p->get_Width(&out.himetricWidth);
    p->get_Height(&out.himetricHeight);
    GetPictureBytes(p, out.stored);
    OLE_HANDLE handle = 0;
    BITMAP bm = {};
    if (SUCCEEDED(p->get_Handle(&handle)) && handle && GetObject((HBITMAP)(UINT_PTR)handle, sizeof bm, &bm)) {
        out.bitmapWidth = bm.bmWidth;
        out.bitmapHeight = bm.bmHeight;
        BITMAPINFO bi = TopDownBitmapInfo(bm.bmWidth, bm.bmHeight, 32);
        out.pixels.resize((size_t)bm.bmWidth * bm.bmHeight);
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, (HBITMAP)(UINT_PTR)handle, 0, bm.bmHeight, out.pixels.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
    }
    p->Release();
    return out;
}

// Where two inserted pictures' pixels first differ, for a failure's message.
std::string FirstDifference(const Inserted& a, const Inserted& b)
{
    if (a.pixels.size() != b.pixels.size())
        return std::to_string(a.pixels.size()) + " and " + std::to_string(b.pixels.size()) + " pixels";
    const size_t w = (size_t)std::max(1, a.bitmapWidth);
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) {
            char text[80];
            std::snprintf(text, sizeof text, "first differing at (%u, %u): %08X and %08X", (unsigned)(i % w),
                          (unsigned)(i / w), (unsigned)a.pixels[i], (unsigned)b.pixels[i]);
            return text;
        }
    return "the same pixels";
}

// The rows of an inserted picture that are the same as the row above them.
int RowsLikeTheOneAbove(const Inserted& p)
{
    const size_t w = (size_t)p.bitmapWidth;
    int same = 0;
    for (size_t y = 1; w > 0 && (y + 1) * w <= p.pixels.size(); ++y)
        same += std::equal(&p.pixels[y * w], &p.pixels[y * w] + w, &p.pixels[(y - 1) * w]) ? 1 : 0;
    return same;
}

}  // namespace

// A large PNG and JPEG are inserted within the file's bytes and twice the
// picture's 32-bit pixels beyond what the program held before.
TEST_F(PictureInsertion, InsertingTakesNoMoreThanTheFileAndTwiceThePixels)
{
    const int w = 4000, h = 3000;
    struct Case {
        const char* file;
        const char* type;
        std::vector<unsigned char> bytes, small;
    };
    const Case cases[] = {
        {"large.png", "png", PngOf(w, h, Alpha::None), PngOf(32, 24, Alpha::None)},
        {"large.jpg", "jpeg", JpegOf(w, h, 90), JpegOf(32, 24, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_FALSE(c.bytes.empty());
        const std::string path = Write(c.file, c.bytes), small = Write(std::string("small_") + c.file, c.small);
        // What an insertion loads on first use is the program's own.
        ASSERT_TRUE(Insert(small, c.type, true).made);
        MemoryPeakWatch watch;
        int pw = 0, ph = 0, key = -1;
        IPicture* p = LoadPictureByType(path, c.type, &pw, &ph, &key);
        const bool made = p != nullptr;
        if (p)
            p->Release();
        const unsigned long long most = watch.Stop();
        EXPECT_TRUE(made);
        const unsigned long long bound = c.bytes.size() + 2ull * 4 * w * h;
        EXPECT_LE(most, bound) << most / (1 << 20) << " MB beyond, against " << bound / (1 << 20) << " MB";
    }
}

namespace {

// Samples of 16 bits whose high bytes differ from row to row and from
// column to column, opaque; and the same with the left half clear.
uint32_t Sixteen(int x, int y, int c)
{
    return c == 3 ? 0xFFFF : (uint32_t)(((x * 37 + y * 11 + c * 71) & 0xFF) << 8 | ((x + y) & 0xFF));
}

uint32_t SixteenLeftClear(int x, int y, int c)
{
    return c == 3 && x < 30 ? 0 : Sixteen(x, y, c);
}

}  // namespace

TEST_F(PictureInsertion, DecodingInBandsInsertsThePictureTheWholeDecodingGives)
{
    struct Case {
        const char* what;
        const char* file;
        const char* type;
        std::vector<unsigned char> bytes;
        bool stillPixels;   // a key colour: the bitmap is the picture
        // No row the same as the one above: a band placed a row off is seen.
        bool rowsDiffer = false;
    };
    const std::vector<unsigned char> background = {0, 0x20, 0, 0x40, 0, 0x60};
    const Case cases[] = {
        {"a JPEG of quality 90", "a.jpg", "jpeg", JpegOf(61, 47, 90), false},
        {"a JPEG of quality 100", "b.jpg", "jpeg", JpegOf(61, 47, 100), false},
        {"a JPEG wider than a slide holds", "c.jpg", "jpeg", JpegOf(5100, 40, 90), false},
        {"a JPEG taller than a slide holds", "d.jpg", "jpeg", JpegOf(30, 5050, 90), false},
        {"a PNG of 24-bit colour", "a.png", "png", PngOf(61, 47, Alpha::None), false},
        {"a PNG with clear pixels", "b.png", "png", PngOf(61, 47, Alpha::LeftClear), true},
        {"a PNG with clear pixels and a background", "c.png", "png",
         PngWithChunk(PngOf(61, 47, Alpha::LeftClear), "bKGD", background), true},
        {"a PNG of half clear pixels", "d.png", "png", PngOf(61, 47, Alpha::Half), false},
        {"a PNG of 24-bit colour wider than a slide holds", "e.png", "png", PngOf(5100, 30, Alpha::None), false},
        {"a PNG with clear pixels wider than a slide holds", "f.png", "png", PngOf(5100, 30, Alpha::LeftClear), true},
        // Of 16 bits a sample, which the imaging components convert in
        // place of GDI+: opaque, with clear pixels, and with a background.
        {"a PNG of 48-bit colour", "h16.png", "png", testsupport::MakePng(61, 47, 16, false, Sixteen), false, true},
        {"a PNG of 64-bit colour with clear pixels", "i16.png", "png",
         testsupport::MakePng(61, 47, 16, true, SixteenLeftClear), true, true},
        {"a PNG of 64-bit colour with a background", "j16.png", "png",
         PngWithChunk(testsupport::MakePng(61, 47, 16, true, SixteenLeftClear), "bKGD", background), true, true},
        // Several bands of 64 rows and a part of one, the green rising with
        // each row: every band after the first is placed at its own rows.
        {"a JPEG of several bands", "e.jpg", "jpeg", JpegOf(301, 230, 90), false, true},
        {"a PNG of 24-bit colour of several bands", "g.png", "png", PngOf(301, 230, Alpha::None), false, true},
        {"a PNG with clear pixels of several bands", "i.png", "png", PngOf(301, 230, Alpha::LeftClear), true, true},
        {"a PNG named as a JPEG", "g.jpg", "jpeg", PngOf(61, 47, Alpha::None), false},
        {"a JPEG named as a PNG", "h.png", "png", JpegOf(61, 47, 90), false},
        {"a GIF", "a.gif", "gif", EncodeTestImage(L"image/gif", 61, 47, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        const std::string path = Write(c.file, c.bytes);
        MessageLog log;
        const Inserted whole = Insert(path, c.type, false);
        const Inserted bands = Insert(path, c.type, true);
        ASSERT_TRUE(whole.made);
        ASSERT_TRUE(bands.made);
        EXPECT_EQ(whole.width, bands.width);
        EXPECT_EQ(whole.height, bands.height);
        EXPECT_EQ(whole.key, bands.key);
        EXPECT_EQ(c.stillPixels, bands.key != -1);
        EXPECT_EQ(whole.himetricWidth, bands.himetricWidth);
        EXPECT_EQ(whole.himetricHeight, bands.himetricHeight);
        EXPECT_TRUE(whole.stored == bands.stored) << whole.stored.size() << " and " << bands.stored.size() << " bytes";
        EXPECT_EQ(whole.bitmapWidth, bands.bitmapWidth);
        EXPECT_EQ(whole.bitmapHeight, bands.bitmapHeight);
        EXPECT_TRUE(whole.pixels == bands.pixels) << FirstDifference(whole, bands);
        if (c.rowsDiffer) {
            EXPECT_EQ(0, RowsLikeTheOneAbove(whole));
        }
        EXPECT_EQ(whole.charged, bands.charged);
        EXPECT_GT(bands.bitmapWidth, 0);
        EXPECT_EQ(0, log.Count(kMsgNoMemory));
    }
}

// Where the system's imaging components cannot be had (a thread without
// COM), a PNG is inserted through GDI+ and the system's loader: the same
// picture.
TEST_F(PictureInsertion, WithoutTheImagingComponentsThePictureIsTheSame)
{
    for (Alpha alpha : {Alpha::None, Alpha::LeftClear}) {
        const std::string path = Write(alpha == Alpha::None ? "opaque.png" : "clear.png", PngOf(61, 47, alpha));
        const Inserted whole = Insert(path, "png", false);
        Inserted bare;
        std::thread withoutCom([&] { bare = Insert(path, "png", true); });
        withoutCom.join();
        ASSERT_TRUE(whole.made);
        ASSERT_TRUE(bare.made);
        EXPECT_EQ(whole.key, bare.key);
        EXPECT_TRUE(whole.stored == bare.stored);
        EXPECT_TRUE(whole.pixels == bare.pixels);
    }
}
