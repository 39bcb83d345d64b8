// Pictures: loading every kind with its transparency, the GIF and PNG
// helpers, colour walks, and pictures of every kind through a document.
#include <gtest/gtest.h>
#include "core/gifsub.h"
#include "core/gif_encoder.h"
#include "core/gifsub.h"
#include "core/picture_budget.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/pngsub.h"
#include "core/work_folder.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include <gdiplus.h>
#include <cstring>
#include <memory>

using namespace doctest;

namespace {

// The record made a picture node without a picture yet.
ObjectRecord& PictureNode(ObjectRecord& r)
{
    // The record becomes a picture node with four points, both ends unattached, one copy across
    // and down, and transparentColour -1, the value LoadEveryKindByType reads as "no key colour";
    // the caller loads the picture afterwards.
    r.kind = kObjectKindNode;
    r.nodeType = kNodeTypePicture;
    r.pointCount = 4;
    r.fromPoint = r.toPoint = kConnectFree;
    r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
    r.transparentColour = -1;
    return r;
}

class DocPicture : public OleFolderTest {
protected:
    DocPicture() : OleFolderTest("docpicture") {}
    // Writes the bytes to a file of that name in the fixture's folder and returns its full path,
    // so a test can load, patch or read back the same file. The result of WriteFileBytes is not
    // checked here.
    std::string Write(const char* name, const std::vector<unsigned char>& bytes)
    {
        std::string path = folder + "\\" + name;
        WriteFileBytes(path, bytes);
        return path;
    }
};

// Appends v most significant byte first, as PNG stores its lengths and CRCs: 13 becomes 00 00 00
// 0D.
void Be32(std::vector<unsigned char>& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back((unsigned char)(v >> s));
}

// A PNG made of the chunks given (CRCs are not looked at by the helper).
std::vector<unsigned char> Png(int colourType, const std::vector<std::pair<std::string, std::vector<unsigned char>>>& chunks)
{
    // The eight-byte PNG signature, followed by an IHDR chunk of 13 data bytes.
    std::vector<unsigned char> b = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    Be32(b, 13);
    // IHDR data: width 1 and height 1 as big-endian words, bit depth 8, the colour type given,
    // then compression, filter and interlace all 0.
    b.insert(b.end(), {'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, (unsigned char)colourType, 0, 0, 0});
    // A zero CRC for IHDR, and below for every chunk, since the helper reads chunks without
    // checking CRCs.
    Be32(b, 0);
    // Each chunk is laid out as its data length, its four-letter type, its data and a zero CRC, in
    // the order given.
    for (auto& c : chunks) {
        Be32(b, (uint32_t)c.second.size());
        b.insert(b.end(), c.first.begin(), c.first.end());
        b.insert(b.end(), c.second.begin(), c.second.end());
        Be32(b, 0);
    }
    return b;
}

} // namespace

// A count of 0 gives -1. Otherwise the result is a colour from the list, not its index: an exact
// entry is returned as it is, and any other colour gets the closest entry, so (0,10,180) gives
// (0,0,200) and (5,5,5) gives (10,10,10).
TEST_F(DocPicture, NearestColorPrefersAnExactEntry)
{
    const COLORREF list[] = {RGB(10, 10, 10), RGB(200, 0, 0), RGB(0, 0, 200)};
    EXPECT_EQ(CGIFSub::NearestColor(RGB(1, 2, 3), list, 0), -1);
    EXPECT_EQ(CGIFSub::NearestColor(RGB(200, 0, 0), list, 3), (int)RGB(200, 0, 0));
    EXPECT_EQ(CGIFSub::NearestColor(RGB(0, 10, 180), list, 3), (int)RGB(0, 0, 200));
    EXPECT_EQ(CGIFSub::NearestColor(RGB(5, 5, 5), list, 3), (int)RGB(10, 10, 10));
}

// Flags 0xF7 announce a 256-entry global table of 768 bytes after the 13-byte header, so the
// graphic control extension starts at 781. Its packed byte sits at 784 and its transparent index
// at 787.
TEST_F(DocPicture, TransparentIndexIsPatchedAfterA256ColourTable)
{
    std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0xF7, 0, 0};
    for (int i = 0; i < 256; ++i)
        gif.insert(gif.end(), {(unsigned char)i, (unsigned char)(255 - i), 7});
    // The control extension's packed byte is 0x08 with the transparency bit clear and index 0. A 1
    // x 1 image, an LZW minimum code size of 2, one two-byte data block, a terminator and the
    // trailer follow it.
    gif.insert(gif.end(), {0x21, 0xF9, 0x04, 0x08, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B});
    std::string path = Write("g.gif", gif);
    CGIFSub sub;
    // Entry i of the table is (i, 255 - i, 7), so RGB(100, 155, 7) is entry 100. The packed byte
    // gains its transparency bit (0x08 becomes 0x09) and the index byte becomes 100.
    sub.SetTransparentIndex(path.c_str(), RGB(100, 155, 7));
    std::vector<unsigned char> after = ReadFileBytes(path);
    ASSERT_EQ(after.size(), gif.size());
    EXPECT_EQ(after[784], 0x09);
    EXPECT_EQ(after[787], 100);
    // Both patched bytes are put back so the comparison shows that no other byte of the file was
    // touched.
    after[784] = gif[784];
    after[787] = gif[787];
    EXPECT_TRUE(after == gif);
}

TEST_F(DocPicture, TransparentIndexWithOnlyALocalTable)
{
    // Graphic control extension at 13, image descriptor at 21 with a local table.
    std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x00, 0, 0,
                                      0x21, 0xF9, 0x04, 0x00, 0, 0, 0, 0,
                                      0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x81,
                                      0, 0, 0, 255, 255, 255, 9, 9, 9, 200, 0, 0,
                                      2, 2, 0x44, 1, 0, 0x3B};
    // The local table has four entries, (0,0,0), (255,255,255), (9,9,9) and (200,0,0), after the
    // image descriptor's flags 0x81. RGB(201,1,0) matches none exactly and is closest to entry 3,
    // which ends up at byte 19 with the transparency bit set at 16.
    std::string path = Write("l.gif", gif);
    CGIFSub().SetTransparentIndex(path.c_str(), RGB(201, 1, 0));
    std::vector<unsigned char> after = ReadFileBytes(path);
    EXPECT_EQ(after[16], 0x01);
    EXPECT_EQ(after[19], 3);
    // Without a graphic control extension where one is expected, nothing changes.
    std::vector<unsigned char> bare = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x00, 0, 0,
                                       0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x81,
                                       0, 0, 0, 255, 255, 255, 9, 9, 9, 200, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    path = Write("bare.gif", bare);
    CGIFSub().SetTransparentIndex(path.c_str(), RGB(201, 1, 0));
    EXPECT_TRUE(ReadFileBytes(path) == bare);
    // A table cut short, and a file that is not there: unchanged, no crash.
    std::vector<unsigned char> cut(gif.begin(), gif.begin() + 35);
    path = Write("cut.gif", cut);
    CGIFSub().SetTransparentIndex(path.c_str(), 0);
    EXPECT_TRUE(ReadFileBytes(path) == cut);
    // Passing a file that does not exist must simply return.
    CGIFSub().SetTransparentIndex((folder + "\\none.gif").c_str(), 0);
}

TEST_F(DocPicture, PngTransparentColourCases)
{
    // show decides whether a failure raises a message. result is the return value and colour the
    // value written through the pointer. message and prefix are the last log entry's id and text,
    // 0 and "" when nothing was shown.
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int show;
        int result;
        int colour;
        UINT message;
        const char* prefix;
    };
    std::vector<unsigned char> notPng = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Twenty bytes hold the signature, the IHDR length, its type and the width, so the file ends
    // before the colour type byte at offset 25.
    std::vector<unsigned char> cut = Png(6, {});
    cut.resize(20);
    const Case cases[] = {
        {"palette, entry 2 first see-through", Png(3, {{"PLTE", {1, 1, 1, 2, 2, 2, 30, 40, 50, 4, 4, 4}}, {"tRNS", {255, 255, 128, 0}}}), 1, 1, (int)RGB(30, 40, 50), 0, ""},
        {"palette, all opaque", Png(3, {{"PLTE", {1, 1, 1, 2, 2, 2}}, {"tRNS", {255, 255}}}), 1, 1, -1, 0, ""},
        {"palette, tRNS past PLTE", Png(3, {{"PLTE", {1, 1, 1}}, {"tRNS", {255, 255, 0}}}), 1, 1, -1, 0, ""},
        {"RGBA with background", Png(6, {{"bKGD", {0, 0xFF, 0, 0, 0, 0}}}), 1, 1, (int)RGB(255, 0, 0), 0, ""},
        {"RGBA without background", Png(6, {}), 1, 0, 0xFFFFFF, kMsgPngInfo, "透明度情報取得エラー(カラータイプ6)\n"},
        {"RGBA without background, quiet", Png(6, {}), 0, 0, 0xFFFFFF, 0, ""},
        {"grey with alpha", Png(4, {{"bKGD", {0, 0x40}}}), 1, 1, (int)RGB(0x40, 0x40, 0x40), 0, ""},
        {"grey with alpha, no background", Png(4, {}), 1, 0, 0xFFFFFF, kMsgPngInfo, "透明度情報取得エラー(カラータイプ4)\n"},
        {"plain RGB", Png(2, {}), 1, 1, -1, 0, ""},
        {"not a PNG", notPng, 1, 0, -1, kMsgPngInfo, "PNGファイル識別エラー\n"},
        {"cut inside IHDR", cut, 1, 0, -1, kMsgPngInfo, "カラータイプ識別エラー\n"},
    };
    // Every case overwrites the same t.png and reads it through a fresh CPNGSub with a log of its
    // own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = Write("t.png", c.bytes);
        MessageLog log;
        // 12345 is a value no case expects, so each case proves that the call wrote the colour.
        // Even the failures write one, -1 or 0xFFFFFF.
        int colour = 12345;
        // In the palette cases the colour comes from the first tRNS entry below 255 that has a
        // PLTE entry: alphas 255, 255, 128, 0 pick entry 2. A tRNS entry past the palette, or an
        // all-opaque table, gives -1 with success.
        EXPECT_EQ(CPNGSub().GetTransparentColor(path.c_str(), &colour, c.show), c.result);
        // A bKGD chunk gives the key for types 4 and 6, read as 16-bit big-endian samples: 00 FF,
        // 00 00, 00 00 is red and grey 00 40 is (0x40,0x40,0x40). Without one, the call returns 0
        // with 0xFFFFFF, and shows the message only when show is 1.
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(log.LastId(), c.message);
        EXPECT_EQ(log.LastPrefix(), c.prefix);
    }
    MessageLog log;
    int colour = 0;
    // A missing file fails with the file-open message as its prefix.
    EXPECT_EQ(CPNGSub().GetTransparentColor((folder + "\\missing.png").c_str(), &colour, 1), 0);
    EXPECT_EQ(log.LastPrefix(), "ファイルオープンエラー\n");
}

TEST_F(DocPicture, BmpTransparencyProbe)
{
    // Builds a 70-byte BMP whose pixel data offset, bit count and image size are given, followed
    // by four 32-bit pixels stored blue, green, red, alpha.
    auto bmp = [](int bits, unsigned char firstAlpha, uint32_t offset, uint32_t imageSize) {
        std::vector<unsigned char> b(54 + 16, 0);
        b[0] = 'B';
        b[1] = 'M';
        std::memcpy(&b[10], &offset, 4);
        b[28] = (unsigned char)bits;
        std::memcpy(&b[34], &imageSize, 4);
        // Pixel 0 is opaque, pixel 1 has blue 0x10, green 0x20, red 0x30 and the alpha given, and
        // pixels 2 and 3 have alpha 0.
        unsigned char px[16] = {1, 2, 3, 255, 0x10, 0x20, 0x30, firstAlpha, 5, 5, 5, 0, 7, 7, 7, 0};
        std::memcpy(&b[54], px, 16);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int result;
        int colour;
        UINT message;
    };
    // With alpha 237 pixel 1 supplies the colour, as COLORREF 0x00102030. With alpha 9 the colour
    // is pixel 2's (5,5,5). A 24-bit file or a data offset past the end gives 0 and -1 without a
    // message, while an image size past the end still lets the pixels be read.
    const Case cases[] = {
        {"alpha 237", bmp(32, 237, 54, 16), 1, 0x00102030, 0},
        {"alpha 0 later", bmp(32, 9, 54, 16), 1, (int)RGB(5, 5, 5), 0},
        {"24 bits", bmp(24, 0, 54, 16), 0, -1, 0},
        {"offset past the end", bmp(32, 0, 0x7FFFFFF0, 16), 0, -1, 0},
        {"size past the end", bmp(32, 9, 54, 0xFFFFFFF0), 1, (int)RGB(5, 5, 5), 0},
        {"not a BMP", std::vector<unsigned char>(60, 'x'), 0, -1, kMsgBitmapInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = Write("t.bmp", c.bytes);
        MessageLog log;
        int colour = 0;
        EXPECT_EQ(ProbeBmpTransparency(path, &colour), c.result);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(log.LastId(), c.message);
    }
}

// 37 x 23 pixels with i % 200 give at most 200 distinct colours, which fits one GIF colour table.
// The encoded GIF, drawn back into a bitmap, must therefore return every pixel exactly.
TEST_F(DocPicture, GifWriterKeepsEveryColourOfASmallPicture)
{
    const int w = 37, h = 23;
    std::vector<uint32_t> px((size_t)w * h);
    for (int i = 0; i < w * h; ++i)
        px[i] = (uint32_t)((i % 200) * 0x010203) & 0xFFFFFF;
    std::vector<unsigned char> gif;
    ASSERT_TRUE(EncodeGif(px.data(), w, h, -1, gif));
    IPicture* p = LoadPictureFromBytes(gif.data(), gif.size());
    ASSERT_NE(p, nullptr);
    HBITMAP bmp = RenderPictureToBitmap(p, w, h);
    ASSERT_NE(bmp, nullptr);
    IPicture* drawn = MakeBitmapPicture(bmp, true);
    int rw = 0, rh = 0;
    std::vector<uint32_t> back = PicturePixels(drawn, rw, rh);
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    EXPECT_TRUE(back == px);
    drawn->Release();
    p->Release();
}

// Each kind made with GDI+ is loaded by its type; transparency ends in a key
// colour, a picture without it in JPEG bytes.
TEST_F(DocPicture, LoadEveryKindByType)
{
    // alpha asks EncodeTestImage for a picture with transparency. expectKey says whether loading
    // must report a key colour, and firstBytes opens the bytes the loaded picture stores.
    struct Case {
        const char* file;
        const wchar_t* mime;
        bool alpha;
        bool expectKey;
        const char* firstBytes;   // of the stored picture
    };
    // Only the PNG and TIFF with alpha end up as a bitmap with a key colour ("BM"). Every other
    // case is stored as JPEG, whose bytes open with FF D8 FF.
    const Case cases[] = {
        {"a.jpg", L"image/jpeg", false, false, "\xFF\xD8\xFF"},
        {"a.png", L"image/png", true, true, "BM"},
        {"b.png", L"image/png", false, false, "\xFF\xD8\xFF"},
        {"a.gif", L"image/gif", false, false, "\xFF\xD8\xFF"},
        {"a.bmp", L"image/bmp", false, false, "\xFF\xD8\xFF"},
        {"a.tif", L"image/tiff", false, false, "\xFF\xD8\xFF"},
        {"b.tif", L"image/tiff", true, true, "BM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<unsigned char> bytes = EncodeTestImage(c.mime, 20, 10, c.alpha);
        ASSERT_FALSE(bytes.empty());
        std::string path = Write(c.file, bytes);
        // The name past "a." is the extension, and jpg and tif become the type names jpeg and
        // tiff.
        std::string ext = std::string(c.file).substr(2);
        std::string type = ext == "jpg" ? "jpeg" : ext == "tif" ? "tiff" : ext;
        int w = 0, h = 0, key = -1;
        MessageLog log;
        IPicture* p = LoadPictureByType(path, type, &w, &h, &key);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(key != -1, c.expectKey);
        std::vector<unsigned char> stored;
        ASSERT_EQ(GetPictureBytes(p, stored), 1);
        EXPECT_EQ(0, std::memcmp(stored.data(), c.firstBytes, std::strlen(c.firstBytes)));
        int sw = 0, sh = 0;
        // The size is allowed to differ from 20 x 10 by one pixel.
        GetPictureSize(p, nullptr, &sw, &sh);
        EXPECT_NEAR(sw, 20, 1);
        EXPECT_NEAR(sh, 10, 1);
        p->Release();
    }
}

TEST_F(DocPicture, PngBackgroundBecomesTheKeyAndKeyColouredPixelsStayVisible)
{
    // 4 × 1 RGBA: transparent black, opaque red (the key), half-transparent
    // white, opaque blue; bKGD names red.
    std::vector<unsigned char> png;
    {
        std::vector<unsigned char> made;
        Gdiplus::GdiplusStartupInput in;
        ULONG_PTR token;
        // GDI+ is started only for this block. The Bitmap sits in an inner scope so that it is
        // destroyed before GdiplusShutdown.
        Gdiplus::GdiplusStartup(&token, &in, nullptr);
        {
            Gdiplus::Bitmap b(4, 1, PixelFormat32bppARGB);
            b.SetPixel(0, 0, Gdiplus::Color(0, 0, 0, 0));
            b.SetPixel(1, 0, Gdiplus::Color(255, 255, 0, 0));
            b.SetPixel(2, 0, Gdiplus::Color(128, 255, 255, 255));
            b.SetPixel(3, 0, Gdiplus::Color(255, 0, 0, 255));
            CLSID clsid;
            ASSERT_TRUE(GetEncoderClsid(L"image/png", &clsid));
            std::wstring wpath(folder.begin(), folder.end());
            wpath += L"\\k0.png";
            ASSERT_EQ(b.Save(wpath.c_str(), &clsid, nullptr), Gdiplus::Ok);
        }
        Gdiplus::GdiplusShutdown(token);
        made = ReadFileBytes(folder + "\\k0.png");
        // A bKGD chunk of red, as three 16-bit samples, is added to the PNG that GDI+ wrote.
        png = PngWithChunk(made, "bKGD", {0, 0xFF, 0, 0, 0, 0});   // red
    }
    std::string path = Write("k.png", png);
    int w = 0, h = 0, key = -1;
    IPicture* p = LoadPictureByType(path, "png", &w, &h, &key);
    ASSERT_NE(p, nullptr);
    // The key is red as a COLORREF, while PicturePixels below gives each pixel as 0xRRGGBB.
    EXPECT_EQ(key, (int)RGB(255, 0, 0));
    int bw = 0, bh = 0;
    std::vector<uint32_t> px = PicturePixels(p, bw, bh);
    ASSERT_EQ(px.size(), 4u);
    EXPECT_EQ(px[0], 0xFF0000u);                   // transparent: the key
    // A fully transparent pixel takes the key colour. An opaque pixel that already had that colour
    // is moved off it, so it is not drawn as see-through.
    EXPECT_EQ(px[1], 0xFF0800u);   // the key colour itself: green 0 + 8
    EXPECT_EQ(px[3], 0x0000FFu);
    // Half-transparent white keeps red at 255 and drops green to about 128, as white mixed half
    // with the red key would. Blue is not checked.
    uint32_t half = px[2];
    EXPECT_NEAR((int)((half >> 16) & 0xFF), 255, 1);
    EXPECT_NEAR((int)((half >> 8) & 0xFF), 128, 2);
    p->Release();
}

// The 300 pixels have 300 distinct colours: (x, 0, 50) for x below 256 and (x - 256, 100, 50)
// after that.
TEST_F(DocPicture, ColourCollectionStopsAt256)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 300, 1);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int x = 0; x < 300; ++x)
        SetPixel(dc, x, 0, RGB(x % 256, x / 256 * 100, 50));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    IPicture* p = MakeBitmapPicture(bmp, true);
    COLORREF colours[256];
    int count = 0, overflow = 0;
    SIZE size = {};
    // Collection stops at 256 colours and sets overflow. Colours are kept in scan order, so entry
    // 5 is pixel 5's colour.
    ASSERT_EQ(CollectPictureColours(colours, &count, &overflow, p, &size), 1);
    EXPECT_EQ(count, 256);
    EXPECT_EQ(overflow, 1);
    EXPECT_EQ(size.cx, 300);
    EXPECT_EQ(colours[5], RGB(5, 0, 50));
    COLORREF c = RGB(7, 0, 50);
    // A colour that is in the picture stays as it is.
    ASSERT_EQ(SnapToPictureColour(p, &c), 1);
    EXPECT_EQ(c, RGB(7, 0, 50));
    // (10,100,50) is pixel 266's colour, past the 256 collected above, so the snap searches the
    // picture itself. The return value of this second call is not checked.
    c = RGB(10, 100, 52);
    SnapToPictureColour(p, &c);
    EXPECT_EQ(c, RGB(10, 100, 50));
    p->Release();
}

TEST_F(DocPicture, BrightenRaisesChannelsButNotWhite)
{
    uint32_t* bits = nullptr;
    BITMAPINFO bi = {};
    // A 2 x 1 32-bit top-down DIB (negative height) whose bits this test reads directly.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB};
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, (void**)&bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    bits[0] = 0x808080;
    bits[1] = 0xFFFFFF;
    // Grey 128 moves to red 168 and green 149 while blue, given 0, stays at 128. White is left
    // exactly as it was.
    BrightenBitmapChannels(bmp, 100, 50, 0);
    // GDI may batch its drawing, so it is flushed before the DIB's memory is read.
    GdiFlush();
    EXPECT_EQ((bits[0] >> 16) & 0xFF, 168u);
    EXPECT_EQ((bits[0] >> 8) & 0xFF, 149u);
    EXPECT_EQ(bits[0] & 0xFF, 128u);
    EXPECT_EQ(bits[1] & 0xFFFFFF, 0xFFFFFFu);
    DeleteObject(bmp);
}

TEST_F(DocPicture, PictureToGifGivesAGifAndMapsTheKey)
{
    // An 8 x 8 picture of a single colour, (0,200,0).
    IPicture* p = MakeTestBitmapPicture(8, 8, RGB(0, 200, 0));
    int key = RGB(0, 198, 3);
    // On success the picture behind p is replaced by a GIF. The key (0,198,3), which is not in the
    // picture, becomes the picture's nearest colour, (0,200,0).
    ASSERT_EQ(CGIFSub().PictureToGif(nullptr, &p, &key), 1);
    std::vector<unsigned char> bytes;
    ASSERT_EQ(GetPictureBytes(p, bytes), 1);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    EXPECT_EQ(key, (int)RGB(0, 200, 0));
    p->Release();
}

// A GIF written but not readable back (wider than a GIF may be read) is a
// failure that keeps the old picture and its colour.
TEST_F(DocPicture, PictureToGifFailsWhenItsGifCannotBeReadBack)
{
    // One pixel wider than kMaxGifSide, so the GIF it is turned into cannot be read back.
    IPicture* p = MakeTestBitmapPicture(kMaxGifSide + 1, 2, RGB(0, 200, 0));
    ASSERT_NE(p, nullptr);
    IPicture* before = p;
    int key = RGB(0, 198, 3);
    // A return of 0 leaves both the pointer and the key as they were, so the test still owns p and
    // releases it.
    EXPECT_EQ(CGIFSub().PictureToGif(nullptr, &p, &key), 0);
    EXPECT_EQ(p, before);
    EXPECT_EQ(key, (int)RGB(0, 198, 3));
    p->Release();
}

// A picture kept as its bytes alone is never turned into a GIF of its grey
// placeholder: the picture, its bytes and its colour stay.
TEST_F(DocPicture, PictureToGifLeavesAPictureKeptAsItsBytes)
{
    // Each kept picture must come back from the call with its pointer, its file bytes and the key
    // all unchanged.
    for (const KeptPicture& c : KeptPictures()) {
        SCOPED_TRACE(c.what);
        IPicture* p = LoadKeptPicture(c);
        ASSERT_NE(p, nullptr);
        IPicture* before = p;
        int key = RGB(0, 198, 3);
        EXPECT_EQ(CGIFSub().PictureToGif(nullptr, &p, &key), 0);
        EXPECT_EQ(p, before);
        EXPECT_TRUE(testsupport::PictureFileBytes(p) == c.bytes);
        EXPECT_EQ(key, (int)RGB(0, 198, 3));
        p->Release();
    }
}

// Every kind of picture in one document: written, read and written again,
// the streams say the same.
TEST_F(DocPicture, EveryKindRoundTripsThroughADocument)
{
    struct Kind {
        const char* file;
        const wchar_t* mime;
        bool alpha;
        const char* type;
    };
    const Kind kinds[] = {{"r.jpg", L"image/jpeg", false, "jpeg"}, {"r.png", L"image/png", true, "png"},
                          {"r.gif", L"image/gif", false, "gif"},   {"r.bmp", L"image/bmp", false, "bmp"},
                          {"r.tif", L"image/tiff", false, "tiff"}, {"s.tif", L"image/tiff", true, "tiff"}};
    // Each kind goes into its own record 0 to 5, then an animated GIF goes into record 6, and
    // objectCount is set to 7.
    TestModel t;
    int i = 0;
    for (const Kind& k : kinds) {
        std::string path = Write(k.file, EncodeTestImage(k.mime, 16, 12, k.alpha));
        ObjectRecord& r = PictureNode(t.object(i++));
        int w, h;
        // The load writes the picture's key colour straight into the record, -1 if it has none.
        r.picture = LoadPictureByType(path, k.type, &w, &h, &r.transparentColour);
        ASSERT_NE(r.picture, nullptr) << k.file;
        std::strcpy(r.faceName, "Meiryo UI");
    }
    // The animated GIF record stores its file in text with textLength as its size, and also holds
    // a picture decoded from the same bytes.
    std::vector<unsigned char> gif = TinyGif();
    ObjectRecord& g = t.object(i++);
    g.kind = kObjectKindNode;
    g.nodeType = kNodeTypePicture;
    g.params[kParamMediaKind] = kMediaAnimatedGif;
    g.params[kParamCopiesAcross] = g.params[kParamCopiesDown] = 1;
    g.text = MakeBytes(gif);
    g.textLength = (int32_t)gif.size();
    g.picture = LoadPictureFromBytes(gif.data(), gif.size());
    std::strcpy(g.faceName, "Meiryo UI");
    t.header().objectCount = i;
    std::vector<unsigned char> first = StreamBytes(t.model, folder);
    ASSERT_FALSE(first.empty());
    TestModel back;
    MessageLog log;
    // The stream is read into a fresh model, and every record must come back with a picture.
    ASSERT_EQ(ReadStreamBytes(back.model, first, folder), 1);
    for (int k = 0; k < i; ++k)
        EXPECT_NE(back.object(k).picture, nullptr) << k;
    // The stream written from what was read must equal the first one once both pass through
    // WithoutPointers.
    EXPECT_TRUE(WithoutPointers(StreamBytes(back.model, folder)) == WithoutPointers(first));
    // The animated GIF's bytes come back in the record's text.
    EXPECT_EQ(0, std::memcmp(back.object(i - 1).text, gif.data(), gif.size()));
}

namespace {

// Alpha values of a 32-bit image file read back with GDI+, left to right.
std::vector<int> AlphaRow(const std::string& path, int count)
{
    std::vector<int> out;
    Gdiplus::GdiplusStartupInput in;
    ULONG_PTR token;
    // Started here and shut down below. The Bitmap lives in the inner block so it is gone before
    // GdiplusShutdown.
    Gdiplus::GdiplusStartup(&token, &in, nullptr);
    {
        std::wstring w(path.begin(), path.end());
        Gdiplus::Bitmap b(w.c_str());
        for (int x = 0; x < count; ++x) {
            Gdiplus::Color c;
            // GetPixel's status is not checked.
            b.GetPixel(x, 0, &c);
            out.push_back(c.GetA());
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return out;
}

HBITMAP ThreePixels()
{
    uint32_t* bits = nullptr;
    BITMAPINFO bi = {};
    // A 3 x 1 top-down 32-bit DIB holding black, white and one other colour. Each pixel value is
    // 0x00RRGGBB.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, -1, 1, 32, BI_RGB};
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, (void**)&bits, nullptr, 0);
    bits[0] = 0x000000;
    bits[1] = 0xFFFFFF;
    bits[2] = 0x0A141E;   // red 10, green 20, blue 30
    GdiFlush();
    return bmp;
}

} // namespace

TEST_F(DocPicture, TransparencyOfSavedBitmaps)
{
    HBITMAP bmp = ThreePixels();
    std::string path = folder + "\\t.png";
    MessageLog log;
    // With a key colour, only pixels of that colour become transparent: here the third one. The
    // type name is accepted in capitals too.
    ASSERT_EQ(SaveBitmapWithTransparency(bmp, 1, 3, path, "PNG", (int)RGB(10, 20, 30), 0), 1);
    EXPECT_EQ(AlphaRow(path, 3), (std::vector<int>{255, 255, 0}));
    // With a key of -1 the last argument chooses the colour made transparent: 1 chooses black and
    // 0 chooses white.
    ASSERT_EQ(SaveBitmapWithTransparency(bmp, 1, 3, path, "png", -1, 1), 1);
    std::vector<int> black = AlphaRow(path, 3);
    EXPECT_EQ(black[0], 0);      // black mode: black is transparent
    EXPECT_EQ(black[1], 255);
    ASSERT_EQ(SaveBitmapWithTransparency(bmp, 1, 3, path, "png", -1, 0), 1);
    std::vector<int> white = AlphaRow(path, 3);
    EXPECT_EQ(white[0], 255);
    EXPECT_EQ(white[1], 0);      // white mode: white is transparent
    EXPECT_TRUE(log.entries.empty());
    // An encoder that does not exist is reported.
    EXPECT_EQ(SaveBitmapWithTransparency(bmp, 1, 3, path, "xyz", -1, 0), 0);
    EXPECT_EQ(log.LastId(), (UINT)kMsgNoMemory);
    EXPECT_EQ(SaveBitmapAsImageFile(3, bmp, path, 1, "xyz", 100, 0), 0);
    EXPECT_EQ(SaveTransparentImage(bmp, 1, 3, path, "xyz", -1, 0), kImageNotMade);
    // A file that cannot be written is no lack of memory: the caller tells it.
    log.entries.clear();
    const std::string nowhere = folder + "\\no such folder\\t.png";
    EXPECT_EQ(SaveBitmapWithTransparency(bmp, 1, 3, nowhere, "png", -1, 0), 0);
    // Both calls fail without a message, and SaveTransparentImage reports kImageNotWritten so that
    // its caller can tell the user.
    EXPECT_EQ(SaveTransparentImage(bmp, 1, 3, nowhere, "png", -1, 0), kImageNotWritten);
    EXPECT_TRUE(log.entries.empty());
    DeleteObject(bmp);
}

TEST_F(DocPicture, ReencodeKeepsTheOldPictureUntilTheNewOneIsMade)
{
    IPicture* p = MakeTestBitmapPicture(6, 4, RGB(9, 99, 199));
    // With 1 as the last argument the new picture stores BMP bytes, opening with 'B'.
    IPicture* q = ReencodePicture(4, 6, p, 1);
    ASSERT_NE(q, nullptr);
    std::vector<unsigned char> bytes;
    GetPictureBytes(q, bytes);
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 'B');
    // With 0 it stores JPEG bytes, FF D8. The result replaces q, the picture passed in.
    q = ReencodePicture(4, 6, q, 0);
    ASSERT_NE(q, nullptr);
    GetPictureBytes(q, bytes);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    MessageLog log;
    // When nothing can be drawn the result is null with a no-memory message, and q is still the
    // test's to release.
    EXPECT_EQ(ReencodePicture(0, 0, q, 0), nullptr);   // nothing to draw: q stays ours
    EXPECT_EQ(log.LastId(), (UINT)kMsgNoMemory);
    q->Release();
}

TEST_F(DocPicture, ClipboardBitmapGoesToAFile)
{
    std::string path = folder + "\\clip.png";
    // The clipboard is emptied first so that the first save finds no bitmap.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    MessageLog log;
    EXPECT_EQ(SaveClipboardImageToFile(path, "png"), 0);   // no bitmap: nothing, no message
    EXPECT_TRUE(log.entries.empty());
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 5, 5);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once set, the bitmap handle belongs to the clipboard, so the test does not delete it.
    SetClipboardData(CF_BITMAP, bmp);
    CloseClipboard();
    EXPECT_EQ(SaveClipboardImageToFile(path, "png"), 1);
    std::vector<unsigned char> b = ReadFileBytes(path);
    ASSERT_GT(b.size(), 8u);
    // Bytes 1 to 3 of a PNG signature spell "PNG".
    EXPECT_EQ(b[1], 'P');
    EXPECT_EQ(b[2], 'N');
    EXPECT_EQ(b[3], 'G');
    // Emptied again so no bitmap is left on the clipboard for later tests.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}

namespace {

// The red channel of the part [x0, x1) of the picture's width (its whole
// height), drawn through the picture's own Render into one pixel.
int RedOfPart(IPicture* p, double x0, double x1)
{
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    // Width and height in HIMETRIC, the units Render takes for the source rectangle.
    p->get_Width(&w);
    p->get_Height(&h);
    uint32_t* bits = nullptr;
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB};
    HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, (void**)&bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    // HALFTONE averages the whole source part into the single target pixel instead of sampling one
    // point of it.
    SetStretchBltMode(dc, HALFTONE);
    // The source starts at height h and runs -h, the way IPicture::Render takes a bitmap's full
    // height. Its x range is the part from x0 to x1 of the width.
    p->Render(dc, 0, 0, 1, 1, (OLE_XPOS_HIMETRIC)(w * x0), h, (OLE_XSIZE_HIMETRIC)(w * (x1 - x0)), -h, nullptr);
    GdiFlush();
    // The DIB holds 0x00RRGGBB, so red is bits 16 to 23.
    int red = (int)((bits[0] >> 16) & 0xFF);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
    return red;
}

// A BMP of 16,384 x 4,096 at 4 bits, run-length encoded: its 2 bytes of
// pixels end the bitmap at once (120 bytes in all).
std::vector<unsigned char> HugeRle4Bmp()
{
    // 14 bytes of file header, 40 of info header, 16 palette entries of 4 bytes, then 2 bytes of
    // pixels: 120 bytes in all.
    std::vector<unsigned char> b(14 + 40 + 64 + 2, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = (unsigned char)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, (uint32_t)b.size());
    // Pixel data starts at 118, just after the palette.
    put32(10, 14 + 40 + 64);
    put32(14, 40);
    // 16,384 x 4,096 is 67,108,864 pixels claimed for two bytes of runs.
    put32(18, 16384);
    put32(22, 4096);
    b[26] = 1;
    b[28] = 4;
    put32(30, 2);   // BI_RLE4
    put32(34, 2);
    for (int i = 0; i < 16; ++i)
        put32(54 + 4 * i, 0x00111111u * (uint32_t)i);
    b[119] = 1;     // 00 01: the end of the bitmap
    return b;
}

} // namespace

// A picture decoded into a bitmap of its own keeps the bytes it came from
// (a save writes them back, not a bitmap of every pixel) and is held to what
// the largest slide shows, keeping its proportions, while it keeps its size
// and draws any part of itself.
TEST_F(DocPicture, DecodedPicturesKeepTheirBytesAndAreHeldToASlide)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int width, height, bitmapWidth, bitmapHeight;
    };
    const Case cases[] = {
        {"a PNG of 6,000 x 10", EncodeTestImage(L"image/png", 6000, 10, false), 6000, 10, 5000, 8},
        {"a PNG of 40 x 30", EncodeTestImage(L"image/png", 40, 30, false), 40, 30, 40, 30},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        // Decoding keeps the file's bytes for saving but holds the bitmap to at most 5,000 pixels
        // wide, keeping its proportions: 6,000 x 10 becomes 5,000 x 8, while 40 x 30 stays as it
        // is.
        IPicture* p = LoadPictureFromBytes(c.bytes.data(), c.bytes.size());
        ASSERT_NE(p, nullptr) << c.what;
        std::vector<unsigned char> saved;
        ASSERT_EQ(GetPictureBytes(p, saved), 1) << c.what;
        EXPECT_TRUE(saved == c.bytes) << c.what << ": " << saved.size() << " bytes saved";
        int w = 0, h = 0;
        // The size reported is still the file's, not the bitmap's.
        GetPictureSize(p, nullptr, &w, &h);
        EXPECT_NEAR(w, c.width, 1) << c.what;
        EXPECT_NEAR(h, c.height, 1) << c.what;
        OLE_HANDLE handle = 0;
        ASSERT_TRUE(SUCCEEDED(p->get_Handle(&handle))) << c.what;
        BITMAP info = {};
        // The picture's handle is its bitmap, whose own dimensions GetObject reads.
        GetObject((HBITMAP)(UINT_PTR)handle, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.bitmapWidth) << c.what;
        EXPECT_EQ(info.bmHeight, c.bitmapHeight) << c.what;
        p->Release();
    }
    // The test picture's red grows from left to right: its last tenth drawn
    // alone is red, its first tenth is not.
    std::vector<unsigned char> wide = EncodeTestImage(L"image/png", 6000, 10, false);
    IPicture* p = LoadPictureFromBytes(wide.data(), wide.size());
    ASSERT_NE(p, nullptr);
    // Drawing only the last tenth must still give that part's colours, even though the bitmap
    // behind the picture is smaller than the picture.
    EXPECT_GT(RedOfPart(p, 0.9, 1.0), 200);
    EXPECT_LT(RedOfPart(p, 0.0, 0.1), 50);
    p->Release();
}

// Rows a PNG claims beyond what its compressed data can hold (Deflate makes
// at most 1,032 bytes of one), and pixels a run-length BMP claims beyond what
// its runs give, are refused before any decoding.
TEST_F(DocPicture, PicturesClaimingMoreThanTheirDataHoldsAreRefused)
{
    const std::vector<unsigned char> rle = HugeRle4Bmp();
    EXPECT_EQ(rle.size(), 120u);
    // The check refuses the RLE file by its claim alone, and loading it gives no picture.
    EXPECT_EQ(CheckPictureBytes(rle.data(), rle.size()), PictureFormat::Unknown);
    EXPECT_EQ(LoadPictureFromBytes(rle.data(), rle.size()), nullptr);
    std::vector<unsigned char> png = EncodeTestImage(L"image/png", 40, 30, false);
    ASSERT_GT(png.size(), 33u);
    ASSERT_EQ(CheckPictureBytes(png.data(), png.size()), PictureFormat::Png);
    // The header claims 8,000 x 8,000 (192 MB of rows) for a few hundred
    // bytes of data; its checksum is made again.
    std::vector<unsigned char> huge = png;
    // IHDR's width sits at 16 and its height at 20, each big-endian, and both become 8,000.
    for (size_t at : {16, 20}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 8000 >> 8;
        huge[at + 3] = 8000 & 0xFF;
    }
    // The CRC covers the chunk type and its 13 data bytes, which start at 12, and is stored
    // big-endian at 29 to 32. The changed header therefore passes its checksum and is refused for
    // its claim alone.
    const uint32_t sum = PngCrc(huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = (unsigned char)(sum >> (24 - 8 * i));
    EXPECT_EQ(CheckPictureBytes(huge.data(), huge.size()), PictureFormat::Unknown);
    EXPECT_EQ(LoadPictureFromBytes(huge.data(), huge.size()), nullptr);
}

// Sixteen JPEGs of a few hundred bytes, each claiming 8,192 x 8,192: the
// document's pictures hold at most the budget of decoded pixels together.
// Those beyond it keep their bytes (the document writes back the same
// stream), report their own size, and the user is told once.
TEST_F(DocPicture, PicturesBeyondTheBudgetKeepTheirBytesAndAreReportedOnce)
{
    const std::vector<unsigned char> small = EncodeTestImage(L"image/jpeg", 16, 16, false);
    // The same small JPEG with its header rewritten to claim 8,192 x 8,192.
    const std::vector<unsigned char> huge = testsupport::JpegClaiming(small, 8192, 8192);
    ASSERT_NE(huge, small);
    ASSERT_EQ(CheckPictureBytes(huge.data(), huge.size()), PictureFormat::Jpeg);
    // The pixels already held before this test form the baseline, since other pictures may be
    // alive.
    const long long heldBefore = DecodedPixelsHeld();
    const int count = 16;
    std::vector<unsigned char> first;
    {
        TestModel t;
        for (int i = 0; i < count; ++i) {
            ObjectRecord& r = PictureNode(t.object(i));
            r.picture = LoadPictureFromBytes(huge.data(), huge.size());
            ASSERT_NE(r.picture, nullptr) << i;
        }
        t.header().objectCount = count;
        EXPECT_LE(DecodedPixelsHeld(), kDecodedPixelBudget);
        first = StreamBytes(t.model, folder);
        ASSERT_FALSE(first.empty());
    }
    EXPECT_EQ(DecodedPixelsHeld(), heldBefore);

    TestModel back;
    MessageLog log;
    // Counts are taken relative to the value before, since the counter is not reset between tests.
    const long keptBefore = UndecodedPictureCount();
    {
        // The report lives only over the read, and the log must end with exactly one message for
        // all the pictures kept as bytes.
        UndecodedPictureReport report;
        ASSERT_EQ(ReadStreamBytes(back.model, first, folder), 1);
    }
    EXPECT_LE(DecodedPixelsHeld(), kDecodedPixelBudget);
    const long kept = UndecodedPictureCount() - keptBefore;
    // Some of the sixteen pictures are decoded and some are kept as bytes.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, count);
    int shown = 0;
    for (const MessageLog::Entry& e : log.entries)
        shown += e.id == kMsgPicturesKeptAsBytes;
    EXPECT_EQ(shown, 1);
    // Decoded or not, every picture reports the claimed 8,192 x 8,192 and gives back the very
    // bytes it was read from.
    for (int i = 0; i < count; ++i) {
        ASSERT_NE(back.object(i).picture, nullptr) << i;
        int w = 0, h = 0;
        GetPictureSize(back.object(i).picture, nullptr, &w, &h);
        EXPECT_NEAR(w, 8192, 1) << i;
        EXPECT_NEAR(h, 8192, 1) << i;
        std::vector<unsigned char> bytes;
        ASSERT_EQ(GetPictureBytes(back.object(i).picture, bytes), 1) << i;
        EXPECT_TRUE(bytes == huge) << i;
    }
    EXPECT_TRUE(WithoutPointers(StreamBytes(back.model, folder)) == WithoutPointers(first));
    // Clearing the model frees every decoded pixel, bringing the count back to the baseline.
    back.Clear();
    EXPECT_EQ(DecodedPixelsHeld(), heldBefore);
}

// A picture file read while the budget is taken keeps its bytes and reports
// its own size; the read tells the user once, and only then.
TEST_F(DocPicture, APictureFileKeptAsBytesIsReportedOnceByItsRead)
{
    const std::string png = Write("small.png", EncodeTestImage(L"image/png", 12, 8, false));
    const std::string bmp = Write("small.bmp", EncodeTestImage(L"image/bmp", 12, 8, false));
    // 64 bytes of 'x' are no picture at all.
    const std::string none = Write("none.png", std::vector<unsigned char>(64, 'x'));
    struct Case {
        const std::string& path;
        bool budgetTaken;
        bool read;
        int told;
    };
    // With the budget taken, a PNG or BMP is read but kept as bytes, counted once and told once.
    // With the budget free nothing is told. A file that is no picture gives no picture and no
    // message.
    const Case cases[] = {
        {png, true, true, 1}, {bmp, true, true, 1}, {png, false, true, 0}, {none, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.budgetTaken ? " with the budget taken" : ""));
        MessageLog log;
        const long keptBefore = UndecodedPictureCount();
        IPicture* picture = nullptr;
        int w = 0, h = 0;
        {
            // The budget is held full only while the file loads and is given back before the
            // checks.
            std::unique_ptr<FullPictureBudget> full(c.budgetTaken ? new FullPictureBudget : nullptr);
            picture = LoadPictureFile(c.path, &w, &h);
        }
        EXPECT_EQ(c.read, picture != nullptr);
        EXPECT_EQ(c.told, log.Count(kMsgPicturesKeptAsBytes));
        EXPECT_EQ(c.told, UndecodedPictureCount() - keptBefore);
        if (!picture)
            continue;
        EXPECT_EQ(12, w);
        EXPECT_EQ(8, h);
        std::vector<unsigned char> bytes;
        ASSERT_EQ(1, GetPictureBytes(picture, bytes));
        // A picture kept as bytes still reports the file's 12 x 8 and gives back the file exactly.
        EXPECT_TRUE(bytes == ReadFileBytes(c.path));
        picture->Release();
    }
}
