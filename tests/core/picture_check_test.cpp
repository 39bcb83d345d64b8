// Picture bytes are checked before a decoder sees them: damaged and hostile
// pictures are refused, the pictures the system loader misreads are decoded
// through GDI+, and a document with a bad picture still opens.
#include <gtest/gtest.h>
#include "core/picture_check.h"
#include "core/picture_io.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include <algorithm>
#include <cstring>

using namespace doctest;

namespace {

using Bytes = std::vector<unsigned char>;

class PictureCheck : public OleFolderTest {
protected:
    PictureCheck() : OleFolderTest("picturecheck") {}
};

void PutLe32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(v >> (8 * i));
}

Bytes Cut(Bytes b, size_t keep)
{
    b.resize(std::min(keep, b.size()));
    return b;
}

// An icon of one 2 x 2 image of 32 bits, built by hand.
Bytes TinyIcon()
{
    Bytes b(6 + 16 + 40 + 16 + 8, 0);
    b[2] = 1;
    b[4] = 1;
    unsigned char* e = &b[6];
    e[0] = 2;
    e[1] = 2;
    e[4] = 1;
    e[6] = 32;
    PutLe32(b, 6 + 8, 40 + 16 + 8);
    PutLe32(b, 6 + 12, 22);
    PutLe32(b, 22, 40);
    PutLe32(b, 26, 2);
    PutLe32(b, 30, 4);   // colour image and mask
    b[34] = 1;
    b[36] = 32;
    for (int i = 0; i < 4; ++i)
        PutLe32(b, 62 + 4 * i, 0xFF2040C0);
    return b;
}

// An enhanced metafile with one rectangle.
Bytes TinyEmf()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    Bytes b(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)b.size(), b.data());
    DeleteEnhMetaFile(emf);
    return b;
}

} // namespace

TEST_F(PictureCheck, DamagedAndHostilePicturesAreRefusedBeforeAnyDecoder)
{
    Bytes bmp = EncodeTestImage(L"image/bmp", 16, 12, false);
    Bytes jpeg = EncodeTestImage(L"image/jpeg", 16, 12, false);
    Bytes png = EncodeTestImage(L"image/png", 16, 12, false);
    Bytes tiff = EncodeTestImage(L"image/tiff", 16, 12, false);
    Bytes gif = TinyGif();
    Bytes emf = TinyEmf();
    ASSERT_FALSE(bmp.empty() || jpeg.empty() || png.empty() || tiff.empty() || emf.empty());

    Bytes wideBmp = bmp;
    PutLe32(wideBmp, 18, 0x7FFFFFFF);
    Bytes shiftedBmp = bmp;
    PutLe32(shiftedBmp, 10, (uint32_t)bmp.size() - 8);
    Bytes gifOutside = gif;
    // The image descriptor of the tiny GIF follows its 13-byte header and
    // 2-entry table: move the frame's left edge past the screen.
    size_t descriptor = 13 + 6;
    while (descriptor < gif.size() && gif[descriptor] != 0x2C)
        descriptor += 1;
    ASSERT_LT(descriptor, gif.size());
    gifOutside[descriptor + 1] = 5;
    Bytes gifNoTable = gif;
    gifNoTable[10] = 0;   // neither a global table nor a local one
    gifNoTable.erase(gifNoTable.begin() + 13, gifNoTable.begin() + 19);
    Bytes gifWide = gif;
    gifWide[6] = (unsigned char)((kMaxGifSide + 1) & 0xFF);
    gifWide[7] = (unsigned char)((kMaxGifSide + 1) >> 8);
    Bytes pngFlipped = png;
    pngFlipped[png.size() - 20] ^= 0x10;
    Bytes tiffFar = tiff;
    PutLe32(tiffFar, 4, 0x7FFFFFF0);
    Bytes emfLong = emf;
    PutLe32(emfLong, 4 + emf.size() - 20, 0x40000000);   // the EOF record's size
    Bytes iconFar = TinyIcon();
    PutLe32(iconFar, 6 + 12, 1000);
    Bytes iconCut = Cut(TinyIcon(), TinyIcon().size() - 4);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"icon directory claiming 65,535 entries", {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
        {"icon image placed past the end", iconFar},
        {"icon image cut short", iconCut},
        {"BMP whose pixels are cut", Cut(bmp, bmp.size() - 10)},
        {"BMP claiming a huge width", wideBmp},
        {"BMP whose pixels start near the end", shiftedBmp},
        {"BMP header alone", Cut(bmp, 20)},
        {"GIF frame outside its screen", gifOutside},
        {"GIF cut inside its colour table", Cut(gif, 15)},
        {"GIF without any colour table", gifNoTable},
        {"GIF screen wider than the largest slide", gifWide},
        {"PNG with a flipped bit", pngFlipped},
        {"PNG cut before its end", Cut(png, png.size() - 13)},
        {"JPEG cut before its scan", Cut(jpeg, 20)},
        {"TIFF whose directory lies past the end", tiffFar},
        {"TIFF signature alone", Cut(tiff, 6)},
        {"metafile record running past the end", emfLong},
        {"metafile cut short", Cut(emf, emf.size() - 8)},
        {"unknown bytes", {'T', 'L', 'Y', 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPictureBytes(c.bytes.data(), c.bytes.size()), PictureFormat::Unknown) << c.what;
        IPicture* p = LoadPictureFromBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(p, nullptr) << c.what;
        if (p)
            p->Release();
    }
}

// The directory's size is checked against the bytes before any entry is
// read: an icon claiming 65,535 entries whose 8 bytes end right before a page
// that cannot be read is refused without touching that page.
TEST(PictureCheckBounds, AnIconDirectoryLongerThanItsBytesIsRefusedBeforeItIsRead)
{
    testsupport::PageEnd end;
    ASSERT_TRUE(end.ok());
    const unsigned char icon[8] = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    const unsigned char* at = end.Place(icon, sizeof icon);
    EXPECT_EQ(PictureFormat::Icon, IdentifyPicture(at, sizeof icon));
    EXPECT_EQ(PictureFormat::Unknown, CheckPictureBytes(at, sizeof icon));
}

TEST_F(PictureCheck, EveryKindTheSystemWritesIsAcceptedAndLoads)
{
    struct Case {
        const char* what;
        Bytes bytes;
        PictureFormat format;
        SHORT type;
    };
    const Case cases[] = {
        {"bmp", EncodeTestImage(L"image/bmp", 16, 12, false), PictureFormat::Bmp, PICTYPE_BITMAP},
        {"jpeg", EncodeTestImage(L"image/jpeg", 16, 12, false), PictureFormat::Jpeg, PICTYPE_BITMAP},
        {"gif", EncodeTestImage(L"image/gif", 16, 12, false), PictureFormat::Gif, PICTYPE_BITMAP},
        {"png", EncodeTestImage(L"image/png", 16, 12, false), PictureFormat::Png, PICTYPE_BITMAP},
        {"png with alpha", EncodeTestImage(L"image/png", 16, 12, true), PictureFormat::Png, PICTYPE_BITMAP},
        {"tiff", EncodeTestImage(L"image/tiff", 16, 12, false), PictureFormat::Tiff, PICTYPE_BITMAP},
        {"tiff with alpha", EncodeTestImage(L"image/tiff", 16, 12, true), PictureFormat::Tiff, PICTYPE_BITMAP},
        {"icon", TinyIcon(), PictureFormat::Icon, PICTYPE_ICON},
        {"metafile", TinyEmf(), PictureFormat::Emf, PICTYPE_ENHMETAFILE},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        EXPECT_EQ(CheckPictureBytes(c.bytes.data(), c.bytes.size()), c.format) << c.what;
        IPicture* p = LoadPictureFromBytes(c.bytes.data(), c.bytes.size());
        ASSERT_NE(p, nullptr) << c.what;
        SHORT type = 0;
        p->get_Type(&type);
        EXPECT_EQ(type, c.type) << c.what;
        p->Release();
    }
}

// The system loader takes a TIFF for an icon and reads past its end; decoded
// through GDI+ it keeps its pixels, and so does a PNG.
TEST_F(PictureCheck, TiffAndPngAreDecodedWithTheirPixels)
{
    for (const wchar_t* mime : {L"image/tiff", L"image/png"}) {
        Bytes b = EncodeTestImage(mime, 16, 12, false);
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        ASSERT_NE(p, nullptr);
        int w = 0, h = 0;
        std::vector<uint32_t> px = PicturePixels(p, w, h);
        ASSERT_EQ(w, 16);
        ASSERT_EQ(h, 12);
        for (int y = 0; y < h; y += 5)
            for (int x = 0; x < w; x += 3) {
                uint32_t expected = ((uint32_t)(x * 255 / 16) << 16) | ((uint32_t)(y * 255 / 12) << 8) | 0x80;
                EXPECT_EQ(px[(size_t)y * w + x], expected) << x << "," << y;
            }
        // Written again, the picture's bytes are the ones it was read from.
        Bytes again;
        ASSERT_EQ(GetPictureBytes(p, again), 1);
        EXPECT_TRUE(again == b);
        p->Release();
    }
}

// A document whose picture was damaged opens with it kept as its bytes, never
// decoded: the records around it keep theirs and the texts after the
// pictures are read in step.
TEST_F(PictureCheck, DocumentWithAHostilePictureOpensWithItKeptAsBytes)
{
    Bytes good = EncodeTestImage(L"image/bmp", 8, 8, false);
    ThreePictureStream stream = ThreePictureNodesStream(good, folder);
    ASSERT_FALSE(stream.bytes.empty());
    // The three pictures are the same bytes: the second one becomes an icon
    // directory claiming 65,535 entries, its length unchanged.
    auto second = stream.bytes.begin() + stream.middle;
    std::fill(second, second + good.size(), 0);
    const unsigned char hostile[] = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF};
    std::copy(hostile, hostile + sizeof hostile, second);
    const Bytes kept(second, second + good.size());

    TestModel back;
    MessageLog log;
    ASSERT_EQ(ReadStreamBytes(back.model, stream.bytes, folder), 1);
    EXPECT_TRUE(log.entries.empty());
    ExpectMiddlePictureKept(back.model, kept);
    EXPECT_TRUE(testsupport::DrawsPlaceholder(back.object(1).picture, 8, 8));
}

// A GIF's frames are each decoded onto its whole screen: their count is
// bounded, and so is the number of pixels they decode to together.
TEST_F(PictureCheck, GifFramesAreBoundedByCountAndDecodedPixels)
{
    // The tiny GIF: header and table (19 bytes), one frame with its graphic
    // control extension, the trailer.
    const Bytes tiny = TinyGif();
    const Bytes frame(tiny.begin() + 19, tiny.end() - 1);
    auto withFrames = [&](int frames, int side) {
        Bytes b(tiny.begin(), tiny.begin() + 19);
        b[6] = (unsigned char)side;
        b[7] = (unsigned char)(side >> 8);
        b[8] = b[6];
        b[9] = b[7];
        for (int i = 0; i < frames; ++i)
            b.insert(b.end(), frame.begin(), frame.end());
        b.push_back(0x3B);
        return b;
    };
    struct Case {
        const char* what;
        int frames, side;
        PictureFormat expected;
    };
    const int side = 4096;   // 16 M pixels: four frames fill the bound
    const Case cases[] = {
        {"frames at the count bound", kMaxGifFrames, 1, PictureFormat::Gif},
        {"one frame past the count bound", kMaxGifFrames + 1, 1, PictureFormat::Unknown},
        {"frames decoding to the pixel bound", (int)(kMaxPicturePixels / ((long long)side * side)), side,
         PictureFormat::Gif},
        {"one frame past the pixel bound", (int)(kMaxPicturePixels / ((long long)side * side)) + 1, side,
         PictureFormat::Unknown},
    };
    for (const Case& c : cases) {
        Bytes b = withFrames(c.frames, c.side);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), c.expected) << c.what;
    }
}
