// Picture export: the save flows of the slide, of a picture node and of a
// picture file, their questions, the transparent colour of each kind of
// file, the extension that picks the encoder, and the quality dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>
#include <cstring>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/gdiplus_scope.h"
#include "core/gif_encoder.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "fw/profile.h"
#include "res/tessaly_ids.h"
#include "show/assuku_dlg.h"
#include "show/fileio.h"
#include "tests/common/import_slot.h"
#include "tests/common/test_support.h"
#include "tests/show/output_support.h"

using namespace outtest;

namespace {

// A picture of the file read by GDI+: its size and ARGB pixels.
struct ReadBack {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[(size_t)y * width + x]; }
};

ReadBack ReadWithGdiPlus(const std::string& path)
{
    ReadBack out;
    GdiPlusScope gdi;
    std::wstring wide(path.begin(), path.end());
    Gdiplus::Bitmap bitmap(wide.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return out;
    out.width = (int)bitmap.GetWidth();
    out.height = (int)bitmap.GetHeight();
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            Gdiplus::Color c;
            bitmap.GetPixel(x, y, &c);
            out.argb.push_back(c.GetValue());
        }
    return out;
}

// The colour a GIF file marks transparent (from its own colour table), -1 for none.
int GifTransparentColour(const std::vector<unsigned char>& gif)
{
    if (gif.size() < 13 || !(gif[10] & 0x80))
        return -2;
    const size_t tableSize = (size_t)3 << ((gif[10] & 7) + 1);
    for (size_t i = 13 + tableSize; i + 5 < gif.size(); ++i)
        if (gif[i] == 0x21 && gif[i + 1] == 0xF9 && gif[i + 2] == 4) {
            if (!(gif[i + 3] & 1))
                return -1;
            const size_t at = 13 + 3 * (size_t)gif[i + 6];
            return RGB(gif[at], gif[at + 1], gif[at + 2]);
        }
    return -1;
}

class PictureExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldRoot_ = FwProfile::Root();
        char root[96];
        wsprintfA(root, "Software\\OrvexSoftTest\\Export-%lu", GetCurrentProcessId());
        root_ = root;
        FwProfile::SetRoot(root_);
        folder_ = testsupport::MakeTempFolder("export");
    }
    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
        FwProfile::SetRoot(oldRoot_);
        testsupport::RemoveTree(folder_);
    }
    std::string Path(const char* name) const { return folder_ + "\\" + name; }
    std::string oldRoot_, root_, folder_;
};

}  // namespace

TEST(ExportNames, LowerExtensionsAndTheSlidePictureName)
{
    const char* const cases[][2] = {
        {"C:\\a\\x.jpg", "jpg"},   {"C:\\a\\x.JPEG", "jpeg"}, {"C:\\a\\x.Tif", "tif"},
        {"C:\\a\\x.tiff", "tiff"}, {"C:\\a\\x.GIF", "gif"},    {"C:\\a.b\\noext", ""},
        {"C:\\a\\x.png", "png"},   {"C:\\a\\x.foo", "foo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c[1], LowerExtension(c[0])) << c[0];
    EXPECT_EQ("deck.v1", SlidePictureName("deck.v1.tly"));
    EXPECT_EQ("twolines", SlidePictureName("two\r\nlines.tly"));
    EXPECT_EQ("plain", SlidePictureName("plain"));
}

TEST_F(PictureExport, SlideAtFullSizeAsksNoZoomQuestion)
{
    Deck deck(2, 80, 60);
    Doc().header.currentSlide = 1;
    ScriptedFileIO io;
    io.path = Path("slide.bmp");
    io.row = 7;
    Answers answers({IDNO});
    EXPECT_EQ(1, io.SaveSlideImage(Doc(), "My deck.tly"));
    EXPECT_EQ("My deck", io.askedName);
    EXPECT_EQ("gif", io.askedExtension);
    EXPECT_EQ(kRowJpeg, io.askedRow);
    EXPECT_EQ(0, io.qualityAsked);
    ASSERT_EQ(1u, Answers::Texts().size());
    EXPECT_EQ(Answers::Text(kMsgSaved), Answers::Texts()[0]);
    const ReadBack r = ReadWithGdiPlus(io.path);
    ASSERT_EQ(80, r.width);
    ASSERT_EQ(60, r.height);
    EXPECT_EQ(SlideColour(1), (COLORREF)(((r.At(40, 30) & 0xFF) << 16) | (r.At(40, 30) & 0xFF00) |
                                         ((r.At(40, 30) >> 16) & 0xFF)));
    EXPECT_EQ(0xFFFFFFFFu, r.At(2, 2));
}

TEST_F(PictureExport, SlideAtAnotherZoomAsksAndFollowsTheAnswer)
{
    Deck deck(1, 80, 60);
    Doc().header.zoom = 0.5f;
    struct Case {
        int answer;
        int written, width, height;
    };
    const Case cases[] = {{IDYES, 1, 40, 30}, {IDNO, 1, 80, 60}, {IDCANCEL, 0, 0, 0}};
    int n = 0;
    for (const Case& c : cases) {
        ScriptedFileIO io;
        io.path = Path(("zoom" + std::to_string(n++) + ".png").c_str());
        io.row = kRowPng;
        Answers answers({c.answer, IDNO});
        EXPECT_EQ(c.written, io.SaveSlideImage(Doc(), "deck.tly"));
        ASSERT_GE(Answers::Texts().size(), 1u);
        EXPECT_EQ(Answers::Text(kMsgKeepZoom), Answers::Texts()[0]);
        const ReadBack r = ReadWithGdiPlus(io.path);
        EXPECT_EQ(c.width, r.width);
        EXPECT_EQ(c.height, r.height);
        EXPECT_FLOAT_EQ(0.5f, Doc().header.zoom);
    }
}

TEST_F(PictureExport, TransparentGifOfASlideMarksWhiteWhateverTheBackground)
{
    Deck deck(1, 64, 48);
    // A background next to the box's red: marking the background's nearest
    // colour would make the box transparent.
    Doc().header.backgroundColour = RGB(210, 10, 10);
    ScriptedFileIO io;
    io.path = Path("slide.gif");
    io.row = kRowTransparentGif;
    Answers answers({IDNO});
    ASSERT_EQ(1, io.SaveSlideImage(Doc(), "deck"));
    EXPECT_EQ(RGB(255, 255, 255), GifTransparentColour(testsupport::ReadFileBytes(io.path)));
    // The background is put back after the white render.
    EXPECT_EQ(RGB(210, 10, 10), Doc().header.backgroundColour);
    // Not transparent: no colour marked.
    io.path = Path("plain.gif");
    io.row = kRowGif;
    ASSERT_EQ(1, io.SaveSlideImage(Doc(), "deck"));
    EXPECT_EQ(-1, GifTransparentColour(testsupport::ReadFileBytes(io.path)));
}

namespace {
// A 20 x 10 picture: the left half red, the right half green 0x00C800.
IPicture* RedAndGreenHalves()
{
    std::vector<uint32_t> px(20 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            px[(size_t)y * 20 + x] = x < 10 ? 0xFF0000 : 0x00C800;
    return MakeBitmapPicture(MakeBitmap(20, 10, px), true);
}

// Object 0 as a picture node of RedAndGreenHalves, whose transparent colour
// is the green, while it lives.
struct RedAndGreenNode {
    explicit RedAndGreenNode(DocumentPools& doc) : r(doc.objects[0]), picture(RedAndGreenHalves())
    {
        r.nodeType = 1;
        r.transparentColour = RGB(0, 200, 0);
        r.picture = picture;
    }
    ~RedAndGreenNode()
    {
        r.picture = nullptr;
        if (picture)
            picture->Release();
    }
    ObjectRecord& r;
    IPicture* picture;
};
}  // namespace

TEST_F(PictureExport, PictureNodeLeavesItsOwnTransparentColourOut)
{
    Deck deck(1, 100, 100);
    // Left half red, right half the node's transparent green.
    RedAndGreenNode node(Doc());
    ASSERT_NE(nullptr, node.picture);
    ObjectRecord& r = node.r;
    ScriptedFileIO io;
    io.path = Path("node.png");
    io.row = kRowTransparentPng;
    Answers answers({IDNO});
    ASSERT_EQ(1, io.SavePictureObject(Doc(), 0));
    EXPECT_EQ("無題", io.askedName);
    EXPECT_EQ("png", io.askedExtension);
    EXPECT_EQ(kRowTransparentPng, io.askedRow);
    const ReadBack back = ReadWithGdiPlus(io.path);
    ASSERT_EQ(20, back.width);
    ASSERT_EQ(10, back.height);
    EXPECT_EQ(0xFFFF0000u, back.At(3, 5));   // red stays, opaque
    EXPECT_EQ(0u, back.At(15, 5) >> 24);     // green is transparent
    // Without a transparent colour: JPEG first, and the node's picture in full.
    r.transparentColour = -1;
    io.path = Path("node.bmp");
    io.row = 7;
    ASSERT_EQ(1, io.SavePictureObject(Doc(), 0));
    EXPECT_EQ("jpeg", io.askedExtension);
    EXPECT_EQ(kRowJpeg, io.askedRow);
    const ReadBack bmp = ReadWithGdiPlus(io.path);
    ASSERT_EQ(20, bmp.width);
    EXPECT_EQ(0xFF00C800u, bmp.At(15, 5));
}

TEST_F(PictureExport, WhatAPictureLeavesTransparentComesOutWhite)
{
    // A GIF whose right half is its transparent colour: the picture draws
    // only its left half, and the file shows white beside it, never what a
    // surface held before.
    Deck deck(1, 100, 100);
    std::vector<uint32_t> px(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            px[(size_t)y * 16 + x] = x < 8 ? 0x0000FF : 0x00FF00;
    std::vector<unsigned char> gif;
    ASSERT_TRUE(EncodeGif(px.data(), 16, 8, 0x00FF00, gif));
    IPicture* picture = LoadPictureFromBytes(gif.data(), gif.size());
    ASSERT_NE(nullptr, picture);
    ObjectRecord& r = Doc().objects[0];
    r.nodeType = 1;
    r.transparentColour = -1;
    r.picture = picture;
    ScriptedFileIO io;
    io.path = Path("gif-node.bmp");
    io.row = 7;
    Answers answers({IDNO});
    ASSERT_EQ(1, io.SavePictureObject(Doc(), 0));
    const ReadBack back = ReadWithGdiPlus(io.path);
    ASSERT_EQ(16, back.width);
    EXPECT_EQ(0xFF0000FFu, back.At(3, 4));
    EXPECT_EQ(0xFFFFFFFFu, back.At(12, 4));
    r.picture = nullptr;
    picture->Release();
}

TEST_F(PictureExport, GifOfANodeWithATransparentColourAsksFirst)
{
    Deck deck(1, 100, 100);
    ObjectRecord& r = Doc().objects[0];
    r.nodeType = 1;
    r.transparentColour = RGB(0, 0, 0);
    IPicture* picture = MakeBitmapPicture(MakeBitmap(4, 4, std::vector<uint32_t>(16, 0xFF0000)), true);
    r.picture = picture;
    ScriptedFileIO io;
    io.path = Path("node.gif");
    io.row = kRowGif;
    {
        Answers answers({IDNO});
        EXPECT_EQ(0, io.SavePictureObject(Doc(), 0));
        ASSERT_EQ(1u, Answers::Texts().size());
        EXPECT_EQ(Answers::Text(kMsgGifColours), Answers::Texts()[0]);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(io.path.c_str()));
    }
    r.picture = nullptr;
    picture->Release();
}

TEST_F(PictureExport, GifOfANodeMarksTheColourNearestItsTransparentOne)
{
    Deck deck(1, 100, 100);
    ObjectRecord& r = Doc().objects[0];
    r.nodeType = 1;
    // Left half red, right half green: the node's colour is next to the green.
    IPicture* picture = RedAndGreenHalves();
    ASSERT_NE(nullptr, picture);
    r.picture = picture;
    const struct {
        int row;
        int transparentColour;
        int marked;
    } cases[] = {{kRowGif, RGB(0, 190, 0), RGB(0, 200, 0)},
                 {kRowGif, RGB(250, 5, 0), RGB(255, 0, 0)},
                 {kRowTransparentGif, RGB(0, 190, 0), RGB(0, 200, 0)},
                 {kRowGif, -1, -1}};
    int n = 0;
    for (const auto& c : cases) {
        r.transparentColour = c.transparentColour;
        ScriptedFileIO io;
        io.path = Path(("node" + std::to_string(n++) + ".gif").c_str());
        io.row = c.row;
        Answers answers(c.transparentColour == -1 ? std::deque<int>{IDNO} : std::deque<int>{IDYES, IDNO});
        ASSERT_EQ(1, io.SavePictureObject(Doc(), 0)) << n;
        EXPECT_EQ(c.marked, GifTransparentColour(testsupport::ReadFileBytes(io.path))) << n;
    }
    r.picture = nullptr;
    picture->Release();
}

// The extension names the picture type by the one table the program reads
// picture files by, whatever the row: what is exported under a name is a
// picture file of that type, which an insertion takes back by the same name.
// A name the table does not know is refused with the message that names it.
TEST_F(PictureExport, TheExtensionDecidesAndAnUnknownOneIsReported)
{
    Deck deck(1, 32, 32);
    const std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF}, tiff = {'I', 'I', 42, 0},
                                     png = {0x89, 'P', 'N', 'G'}, gif = {'G', 'I', 'F', '8'}, bmp = {'B', 'M'};
    struct Case {
        const char* name;
        int row;
        const char* type;   // empty: refused
        std::vector<unsigned char> magic;
    };
    const Case cases[] = {
        {"a.jpg", kRowJpeg, "jpeg", jpeg},  {"b.tif", kRowTiff, "tiff", tiff},
        {"c.jpeg", kRowPng, "jpeg", jpeg},  // the row says PNG, the name JPEG
        {"d.JPG", kRowGif, "jpeg", jpeg},   {"e.TIFF", kRowPng, "tiff", tiff},
        {"f.Png", kRowGif, "png", png},     {"g.gif", kRowPng, "gif", gif},
        {"h.bmp", kRowPng, "bmp", bmp},     {"i.jpe", kRowJpeg, "", {}},
        {"j.foo", kRowPng, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFileIO io;
        io.path = Path(c.name);
        io.row = c.row;
        Answers answers({IDNO});
        const bool written = c.type[0] != 0;
        EXPECT_EQ(written ? 1 : 0, io.SaveSlideImage(Doc(), "deck"));
        EXPECT_EQ(c.row == kRowJpeg ? 1 : 0, io.qualityAsked);
        EXPECT_EQ(c.type, IsImageFile(io.path));
        const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(io.path);
        if (written) {
            ASSERT_GE(bytes.size(), c.magic.size());
            EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin()));
            // Inserted again as the insertion does, by the file's extension.
            int w = 0, h = 0, key = -1;
            IPicture* back = LoadPictureByType(io.path, LowerExtension(io.path), &w, &h, &key);
            ASSERT_NE(nullptr, back);
            back->Release();
            EXPECT_EQ(32, w);
            EXPECT_EQ(32, h);
        } else {
            EXPECT_TRUE(bytes.empty());
            ASSERT_EQ(1u, Answers::Texts().size());
            EXPECT_EQ(Answers::Text(kMsgNoEncoder, "*." + LowerExtension(io.path) + "\n"), Answers::Texts()[0]);
        }
    }
}

namespace {

// The system's picture encoders as GDI+ lists them to this program, less
// the one of a MIME type, while it lives: the import slots of the two
// functions that list them are pointed at stand-ins that leave it out.
class SystemEncodersWithout {
public:
    explicit SystemEncodersWithout(const wchar_t* mime)
    {
        hidden_ = mime;
        sizeSlot_ = ImportSlot("GdipGetImageEncodersSize");
        listSlot_ = ImportSlot("GdipGetImageEncoders");
        if (!sizeSlot_ || !listSlot_)
            return;
        realSize_ = (SizeFunction)*sizeSlot_;
        realList_ = (ListFunction)*listSlot_;
        ok_ = Set(sizeSlot_, (void*)&Size) && Set(listSlot_, (void*)&List);
    }
    ~SystemEncodersWithout()
    {
        if (sizeSlot_ && realSize_)
            Set(sizeSlot_, (void*)realSize_);
        if (listSlot_ && realList_)
            Set(listSlot_, (void*)realList_);
    }
    SystemEncodersWithout(const SystemEncodersWithout&) = delete;
    SystemEncodersWithout& operator=(const SystemEncodersWithout&) = delete;
    bool ok() const { return ok_; }

private:
    typedef Gdiplus::Status(WINAPI* SizeFunction)(UINT*, UINT*);
    typedef Gdiplus::Status(WINAPI* ListFunction)(UINT, UINT, Gdiplus::ImageCodecInfo*);

    static void** ImportSlot(const char* function) { return testsupport::ImportSlot("gdiplus.dll", function); }
    static bool Set(void** slot, void* value) { return testsupport::SetImportSlot(slot, value); }
    // The system's list whole, in a block of its own.
    static bool RealList(std::vector<unsigned char>& block, UINT* count, UINT* size)
    {
        if (realSize_(count, size) != Gdiplus::Ok)
            return false;
        block.assign(*size, 0);
        return *size && realList_(*count, *size, (Gdiplus::ImageCodecInfo*)block.data()) == Gdiplus::Ok;
    }
    static Gdiplus::Status WINAPI Size(UINT* count, UINT* size)
    {
        std::vector<unsigned char> block;
        if (!RealList(block, count, size))
            return Gdiplus::GenericError;
        const Gdiplus::ImageCodecInfo* info = (const Gdiplus::ImageCodecInfo*)block.data();
        const UINT all = *count;
        for (UINT i = 0; i < all; ++i)
            if (std::wcscmp(info[i].MimeType, hidden_) == 0)
                --*count;
        return Gdiplus::Ok;
    }
    // The system's list written into the caller's block, the hidden entry
    // taken out of its table (the texts the entries point to stay where
    // they are, after the table).
    static Gdiplus::Status WINAPI List(UINT count, UINT size, Gdiplus::ImageCodecInfo* encoders)
    {
        UINT all = 0, needed = 0;
        if (realSize_(&all, &needed) != Gdiplus::Ok || size < needed ||
            realList_(all, needed, encoders) != Gdiplus::Ok)
            return Gdiplus::GenericError;
        UINT kept = 0;
        for (UINT i = 0; i < all; ++i)
            if (std::wcscmp(encoders[i].MimeType, hidden_) != 0)
                encoders[kept++] = encoders[i];
        return kept == count ? Gdiplus::Ok : Gdiplus::GenericError;
    }

    static const wchar_t* hidden_;
    static SizeFunction realSize_;
    static ListFunction realList_;
    void** sizeSlot_ = nullptr;
    void** listSlot_ = nullptr;
    bool ok_ = false;
};
const wchar_t* SystemEncodersWithout::hidden_ = L"";
SystemEncodersWithout::SizeFunction SystemEncodersWithout::realSize_ = nullptr;
SystemEncodersWithout::ListFunction SystemEncodersWithout::realList_ = nullptr;

bool SystemHasEncoder(const wchar_t* mime)
{
    GdiPlusScope gdi;
    CLSID clsid;
    return gdi.ok() && GetEncoderClsid(mime, &clsid);
}

}  // namespace

// JPEG files are written by the program's own writer: an export as JPEG
// needs no JPEG encoder of the system and is written where the system has
// none. A type that goes through the system's encoder is refused, with the
// message that names it, where that encoder is missing.
TEST_F(PictureExport, AJpegIsWrittenWhereTheSystemHasNoJpegEncoder)
{
    Deck deck(1, 32, 32);
    ASSERT_TRUE(SystemHasEncoder(L"image/jpeg"));
    {
        SystemEncodersWithout noJpeg(L"image/jpeg");
        ASSERT_TRUE(noJpeg.ok());
        ASSERT_FALSE(SystemHasEncoder(L"image/jpeg")) << "the system's JPEG encoder is hidden";
        ASSERT_TRUE(SystemHasEncoder(L"image/png")) << "and only that one";
        for (const char* name : {"a.jpg", "b.jpeg"}) {
            SCOPED_TRACE(name);
            ScriptedFileIO io;
            io.path = Path(name);
            io.row = kRowJpeg;
            io.quality = 80;
            Answers answers({IDNO});
            EXPECT_EQ(1, io.SaveSlideImage(Doc(), "deck"));
            ASSERT_EQ(1u, Answers::Texts().size());
            EXPECT_EQ(Answers::Text(kMsgSaved), Answers::Texts()[0]);
            const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(io.path);
            ASSERT_GE(bytes.size(), 3u);
            EXPECT_EQ(0xFF, bytes[0]);
            EXPECT_EQ(0xD8, bytes[1]);
            int w = 0, h = 0;
            EXPECT_FALSE(testsupport::DecodePicture(bytes, &w, &h).empty());
            EXPECT_EQ(32, w);
            EXPECT_EQ(32, h);
        }
    }
    SystemEncodersWithout noPng(L"image/png");
    ASSERT_TRUE(noPng.ok());
    ScriptedFileIO io;
    io.path = Path("c.png");
    io.row = kRowPng;
    Answers answers({IDNO});
    EXPECT_EQ(0, io.SaveSlideImage(Doc(), "deck"));
    EXPECT_TRUE(testsupport::ReadFileBytes(io.path).empty());
    ASSERT_EQ(1u, Answers::Texts().size());
    EXPECT_EQ(Answers::Text(kMsgNoEncoder, "*.png\n"), Answers::Texts()[0]);
}

// The slide saved as JPEG at the quality chosen in the quality dialog: a
// lower quality gives a smaller, coarser file; 100 keeps the slide as its
// plain 24-bit BMP shows it.
TEST_F(PictureExport, TheQualityChosenDecidesTheJpegFile)
{
    Deck deck(1, 240, 180);
    const COLORREF colours[] = {RGB(200, 30, 60), RGB(20, 160, 90), RGB(40, 60, 220), RGB(250, 200, 0)};
    for (int i = 0; i < 12; ++i)
        deck.AddBox(0, colours[i % 4], 20 + 19 * i, 30 + 11 * i, 6 + 2 * (i % 5), 9 + 3 * (i % 3));
    const int kRowBmp24 = 7;
    auto save = [&](const char* name, int row, int quality) {
        ScriptedFileIO io;
        io.path = Path(name);
        io.row = row;
        io.quality = quality;
        Answers answers({IDNO});
        EXPECT_EQ(1, io.SaveSlideImage(Doc(), "deck")) << name;
        EXPECT_EQ(row == kRowJpeg ? 1 : 0, io.qualityAsked) << name;
        return testsupport::ReadFileBytes(io.path);
    };
    const std::vector<unsigned char> low = save("low.jpeg", kRowJpeg, 10);
    const std::vector<unsigned char> high = save("high.jpeg", kRowJpeg, 100);
    const std::vector<unsigned char> plain = save("plain.bmp", kRowBmp24, 100);
    ASSERT_FALSE(low.empty());
    EXPECT_FALSE(low == high);
    EXPECT_LT(low.size(), high.size());
    int w = 0, h = 0;
    const std::vector<uint32_t> slide = testsupport::DecodePicture(plain, &w, &h);
    ASSERT_EQ(240, w);
    EXPECT_GE(testsupport::Psnr(slide, testsupport::DecodePicture(high, &w, &h)), 45.0);
    EXPECT_LT(testsupport::Psnr(slide, testsupport::DecodePicture(low, &w, &h)), 40.0);
}

// A file that cannot be written (its folder is missing) is told once, by the
// writer's failure message, transparent or not, for the slide and a picture
// node alike; nothing says it was saved.
TEST_F(PictureExport, AFileThatCannotBeWrittenIsToldOnce)
{
    Deck deck(1, 16, 16);
    RedAndGreenNode node(Doc());
    ASSERT_NE(nullptr, node.picture);
    struct Case {
        const char* name;
        int row;
        bool node;
    };
    const Case cases[] = {
        {"x.png", kRowTransparentPng, false}, {"x.tif", kRowTransparentTiff, false}, {"x.gif", kRowTransparentGif, false},
        {"x.png", kRowPng, false},            {"x.jpg", kRowJpeg, false},            {"x.bmp", kRowTransparentBmp, false},
        {"x.png", kRowTransparentPng, true},  {"x.png", kRowPng, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.node ? " of a picture node" : " of the slide"));
        ScriptedFileIO io;
        io.path = Path("no such folder\\") + c.name;
        io.row = c.row;
        Answers answers({IDYES, IDYES});
        EXPECT_EQ(0, c.node ? io.SavePictureObject(Doc(), 0) : io.SaveSlideImage(Doc(), "deck"));
        ASSERT_EQ(1u, Answers::Texts().size());
        // The BMP writer names its step in front of the message.
        const std::string& told = Answers::Texts()[0];
        const std::string failed = Answers::Text(kMsgBitmapSaveFailed);
        ASSERT_GE(told.size(), failed.size());
        EXPECT_EQ(failed, told.substr(told.size() - failed.size()));
    }
}

TEST_F(PictureExport, AnExistingFileIsKeptUnlessOverwritingIsAllowed)
{
    Deck deck(1, 16, 16);
    ScriptedFileIO io;
    io.path = Path("old.bmp");
    io.row = 7;
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    ASSERT_TRUE(testsupport::WriteFileBytes(io.path, old));
    {
        Answers answers({IDNO});
        EXPECT_EQ(0, io.SaveSlideImage(Doc(), "deck"));
        EXPECT_EQ(old, testsupport::ReadFileBytes(io.path));
        ASSERT_EQ(1u, Answers::Texts().size());
        EXPECT_EQ(Answers::Text(kMsgOverwrite), Answers::Texts()[0]);
    }
    {
        Answers answers({IDYES, IDNO});
        EXPECT_EQ(1, io.SaveSlideImage(Doc(), "deck"));
        EXPECT_EQ(16u * 16u * 3u + 54u, testsupport::ReadFileBytes(io.path).size());
    }
    io.cancel = true;
    Answers answers({});
    EXPECT_EQ(0, io.SaveSlideImage(Doc(), "deck"));
    EXPECT_TRUE(Answers::Texts().empty());
}

TEST_F(PictureExport, PictureFileOfADecoratedText)
{
    // The source: a BMP as the decorated text's render leaves it.
    const std::string source = Path("render.bmp");
    {
        HBITMAP b = MakeBitmap(12, 7, std::vector<uint32_t>(84, 0x3366CC));
        ScriptedFileIO writer;
        writer.path = source;
        writer.row = 7;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        Answers answers({IDNO});
        ASSERT_EQ(1, writer.WriteBmp(b, dc, source, 7));
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        DeleteObject(b);
    }
    ScriptedFileIO io;
    io.path = Path("text.png");
    io.row = kRowPng;
    Answers answers({IDNO});
    ASSERT_EQ(1, io.SavePictureFile(source, "飾り文字"));
    EXPECT_EQ("飾り文字", io.askedName);
    EXPECT_EQ("jpeg", io.askedExtension);
    const ReadBack r = ReadWithGdiPlus(io.path);
    ASSERT_EQ(12, r.width);
    ASSERT_EQ(7, r.height);
    EXPECT_EQ(0xFF3366CCu, r.At(5, 3));
    // A source that is no picture saves nothing.
    io.path = Path("none.png");
    EXPECT_EQ(0, io.SavePictureFile(Path("missing.bmp"), "x"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(io.path.c_str()));
}

TEST_F(PictureExport, QualityDialogShowsTheStoredQualityAndKeepsTheChosenOne)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    FwProfile::WriteInt("Last", "Quality", 70);
    {
        CAssukuDlg dialog(nullptr);
        ASSERT_TRUE(dialog.Create());
        HWND track = dialog.Item(kIdcAssukuTrack);
        EXPECT_EQ(10, SendMessageA(track, TBM_GETRANGEMIN, 0, 0));
        EXPECT_EQ(100, SendMessageA(track, TBM_GETRANGEMAX, 0, 0));
        EXPECT_EQ(70, SendMessageA(track, TBM_GETPOS, 0, 0));
        EXPECT_EQ("70", dialog.GetItemText(kIdcAssukuValue));
        SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(kIdcAssuku30, BN_CLICKED),
                     (LPARAM)dialog.Item(kIdcAssuku30));
        EXPECT_EQ(30, SendMessageA(track, TBM_GETPOS, 0, 0));
        EXPECT_EQ("30", dialog.GetItemText(kIdcAssukuValue));
        SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(70, FwProfile::GetInt("Last", "Quality", 0));   // cancel writes nothing
    }
    {
        CAssukuDlg dialog(nullptr);
        ASSERT_TRUE(dialog.Create());
        SendMessageA(dialog.Item(kIdcAssukuTrack), TBM_SETPOS, TRUE, 40);
        SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(40, dialog.quality);
        EXPECT_EQ(40, FwProfile::GetInt("Last", "Quality", 0));
    }
    FwProfile::DeleteValue("Last", "Quality");
    CAssukuDlg fresh(nullptr);
    ASSERT_TRUE(fresh.Create());
    EXPECT_EQ(100, SendMessageA(fresh.Item(kIdcAssukuTrack), TBM_GETPOS, 0, 0));
    fresh.DestroyWindow();
}
