// Drops from other programs: the decoding of their URLs, texts and bitmaps,
// and what a drop of each kind inserts in the editing view.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/drop_decoding.h"
#include "editor/drop_target.h"
#include "editor/m30715view.h"
#include "tests/common/test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

// ---- decoding --------------------------------------------------------------

TEST(DropDecoding, PercentDecoding)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a%20b", "a b"},
        {"%41%42c", "ABc"},
        {"%e3%81%82", "あ"},                       // UTF-8 hiragana
        {"%E3%81%82x", "あx"},
        {"%82%A0", "あ"},                          // a Shift-JIS double byte
        {"%", ""},                                 // cut short: nothing is trusted
        {"ab%4", ""},
        {"%zz", ""},                               // not hexadecimal
        {"%E3%81", ""},                            // a UTF-8 character cut short
        {"%E3%81%8", ""},
        {"%E3x81x82", ""},                         // the pairs must be percent-encoded
        {"%82", ""},                               // a lead byte without its second byte
        {"%82A0", ""},
        {"%00x", "x"},
        {"%FC%41", "\xFC\x41"},                   // the last lead byte takes its pair
        {"%FCA", ""},
        {"%FDA", "\xFD" "A"},                      // 0xFD stands alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, drop::PercentDecode(c.in)) << c.in;
}

TEST(DropDecoding, Utf8RecognitionAndConversionStayInsideTheBytes)
{
    EXPECT_EQ(1, drop::IsUtf8("\xE3\x81\x82"));
    EXPECT_EQ(0, drop::IsUtf8("plain"));
    EXPECT_EQ(0, drop::IsUtf8("\xE3\x81"));          // a lead byte at the end
    EXPECT_EQ(0, drop::IsUtf8(std::string("\xC3", 1)));
    EXPECT_EQ("あい", drop::Utf8ToShiftJis("\xE3\x81\x82\xE3\x81\x84"));
    // Malformed or cut-short sequences never reach past the end.
    for (const char* bad : {"\xE3", "\xE3\x81", "a\xC3", "\xF0\x9F\x98", "\xFF\xFE"}) {
        const std::string out = drop::Utf8ToShiftJis(bad);
        EXPECT_LE(out.size(), 2 * std::strlen(bad) + 2) << bad;
    }
}

TEST(DropDecoding, ShiftJisScore)
{
    struct Case {
        std::string bytes;
        int score;
    } cases[] = {
        {"abc", 1},          {"あい", 1},        {"\xB1\xB2", 1},   // half-width katakana
        {"\x82", -1},        {"\x82\x20", -1},   {"\x80", -1},
        {"\xE3\x81\x82", -1},   // a lead byte left at the end
        {"\xFC\x40", 1},   {"\xFD\x40", -1},   // 0xFC is the last lead byte
        {std::string("a\0b", 3), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.score, drop::ShiftJisScore(c.bytes.data(), c.bytes.size())) << c.bytes;
}

TEST(DropDecoding, PictureTypesOfUrls)
{
    struct Case {
        std::string url, type, result;
    } cases[] = {
        {"http://x.invalid/a.jpeg", "JPEG", "http://x.invalid/a.jpeg"},
        {"http://x.invalid/a.JPG", "JPEG", "http://x.invalid/a.JPG"},
        {"http://x.invalid/a.tif", "TIFF", "http://x.invalid/a.tif"},
        {"http://x.invalid/a.png", "PNG", "http://x.invalid/a.png"},
        {"http://x.invalid/page.html", "", "http://x.invalid/page.html"},
        // A search link carrying the picture's address, percent-encoded.
        {"https://search.invalid/url?u=http%3A%2F%2Fp.invalid%2Fcat.gif&x=1", "GIF", "http://p.invalid/cat.gif"},
        {"https://search.invalid/r?img=https://p.invalid/dog.png&s=2", "PNG", "https://p.invalid/dog.png"},
        // Letters of either case, in the address and in its type.
        {"HtTpS://search.invalid/r?img=hTtP://p.invalid/Dog.PnG&s=2", "PNG", "hTtP://p.invalid/Dog.PnG"},
        // The last address begun before the type is taken, not one after it.
        {"https://s.invalid/r?a=http://p.invalid/cat.gif&b=http://q.invalid/x", "GIF", "http://p.invalid/cat.gif"},
        // A type whose letters only begin at the end is none.
        {"http://x.invalid/a.pn", "", "http://x.invalid/a.pn"},
    };
    for (const Case& c : cases) {
        std::string url = c.url;
        EXPECT_EQ(c.type, drop::DetectUrlPictureType(url)) << c.url;
        EXPECT_EQ(c.result, url) << c.url;
    }
}

// An address carried inside another is percent-decoded a few layers deep at
// most: one encoded thousands of times is refused, not decoded layer by layer.
TEST(DropDecoding, EmbeddedAddressesAreDecodedAFewLayersDeepAtMost)
{
    // "http://p.invalid/cat.gif" inside a search link, its ':' encoded `layers` times.
    auto carried = [](int layers) {
        std::string colon = "%";
        for (int i = 1; i < layers; ++i)
            colon += "25";
        return "https://s.invalid/r?u=http" + colon + "3A//p.invalid/cat.gif&x=1";
    };
    struct Case {
        std::string url, type, result;
    } cases[] = {
        {carried(1), "GIF", "http://p.invalid/cat.gif"},
        {carried(8), "GIF", "http://p.invalid/cat.gif"},
        {carried(9), "", carried(9)},
        {carried(8000), "", carried(8000)},
    };
    for (const Case& c : cases) {
        std::string url = c.url;
        EXPECT_EQ(c.type, drop::DetectUrlPictureType(url)) << c.url.size();
        EXPECT_EQ(c.result, url) << c.url.size();
    }
}

TEST(DropDecoding, HtmlSourceUrl)
{
    const char html[] = "Version:0.9\r\nStartHTML:1\r\nSourceURL:http://x.invalid/p.html\r\n<html>";
    EXPECT_EQ("http://x.invalid/p.html", drop::HtmlSourceUrl(html, sizeof html));
    EXPECT_EQ("", drop::HtmlSourceUrl("Version:0.9\r\n", 13));
    // The block's end bounds the search even without a terminating zero.
    const char cut[] = {'S', 'o', 'u', 'r', 'c', 'e', 'U', 'R', 'L', ':', 'a', 'b'};
    EXPECT_EQ("ab", drop::HtmlSourceUrl(cut, sizeof cut));
}

// A packed DIB of w x h pixels: header of `headerSize` bytes, the given
// bit count and compression, masks (for bit fields after a 40-byte header)
// and colour table, rows of `fill`.
std::vector<unsigned char> Dib(int headerSize, int w, int h, int bits, DWORD compression, int colours,
                               int tableEntries, bool masksAfterHeader, unsigned char fill = 0x55)
{
    std::vector<unsigned char> d(headerSize, 0);
    BITMAPINFOHEADER bi = {};
    bi.biSize = headerSize;
    bi.biWidth = w;
    bi.biHeight = h;
    bi.biPlanes = 1;
    bi.biBitCount = (WORD)bits;
    bi.biCompression = compression;
    bi.biClrUsed = colours;
    std::memcpy(d.data(), &bi, sizeof bi);
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    const DWORD masks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    const DWORD* m = bits == 16 ? masks : masks32;
    if (compression == BI_BITFIELDS) {
        if (masksAfterHeader)
            d.insert(d.end(), (const unsigned char*)m, (const unsigned char*)m + 12);
        else if (headerSize >= 52)
            std::memcpy(d.data() + 40, m, 12);
    }
    for (int i = 0; i < tableEntries; ++i) {
        const unsigned char entry[4] = {(unsigned char)i, (unsigned char)(255 - i), 0x80, 0};
        d.insert(d.end(), entry, entry + 4);
    }
    const int stride = ((w * bits + 31) / 32) * 4;
    d.insert(d.end(), (size_t)stride * (h < 0 ? -h : h), fill);
    return d;
}

// A 1 x 1, 32-bit bit-field DIB whose header of `headerSize` (41-51) bytes
// ends inside the masks at bytes 40-51, the pixel after them.
std::vector<unsigned char> ShortHeaderWithMasks(int headerSize)
{
    std::vector<unsigned char> d = Dib(headerSize, 1, 1, 32, BI_BITFIELDS, 0, 0, false);
    d.insert(d.begin() + headerSize, 52 - headerSize, 0);
    const DWORD masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    std::memcpy(d.data() + 40, masks, 12);
    return d;
}

TEST(DropDecoding, DibsOfEveryHeaderAndTheirDamage)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> dib;
        size_t cut;   // bytes taken off the end
        bool ok;
    } cases[] = {
        {"24 bits, 40-byte header", Dib(40, 5, 3, 24, BI_RGB, 0, 0, false), 0, true},
        {"top-down", Dib(40, 5, -3, 24, BI_RGB, 0, 0, false), 0, true},
        {"V5 header, 32 bits", Dib(124, 4, 4, 32, BI_RGB, 0, 0, false), 0, true},
        {"V5 header with bit fields", Dib(124, 4, 4, 16, BI_BITFIELDS, 0, 0, false), 0, true},
        {"bit fields after a 40-byte header", Dib(40, 4, 4, 32, BI_BITFIELDS, 0, 0, true), 0, true},
        {"8 bits, no colour count: a full table", Dib(40, 3, 3, 8, BI_RGB, 0, 256, false), 0, true},
        {"8 bits, 4 colours", Dib(40, 3, 3, 8, BI_RGB, 4, 4, false), 0, true},
        {"8 bits, the full table missing", Dib(40, 3, 3, 8, BI_RGB, 0, 4, false), 0, false},
        {"pixels cut short", Dib(40, 5, 3, 24, BI_RGB, 0, 0, false), 1, false},
        {"V5 pixels cut short", Dib(124, 4, 4, 32, BI_RGB, 0, 0, false), 4, false},
        {"header cut short", Dib(40, 5, 3, 24, BI_RGB, 0, 0, false), 45 + 10, false},
        {"more colours than the depth", Dib(40, 3, 3, 4, BI_RGB, 17, 17, false), 0, false},
        {"a header larger than the data", Dib(40, 1, 1, 24, BI_RGB, 0, 0, false), 0, false},
        {"bit fields on 24 bits", Dib(40, 2, 2, 24, BI_BITFIELDS, 0, 0, true), 0, false},
        {"run-length data", Dib(40, 2, 2, 8, BI_RLE8, 0, 256, false), 0, false},
        // Headers of 41-51 bytes end inside the masks at bytes 40-51: the
        // masks and the pixels after them must be in the block.
        {"bit fields and a 44-byte header, 1 x 1 in 48 bytes", Dib(44, 1, 1, 32, BI_BITFIELDS, 0, 0, false), 0, false},
        {"bit fields and a 51-byte header, no room for the masks", Dib(51, 2, 1, 16, BI_BITFIELDS, 0, 0, false), 0, false},
        {"bit fields and a 44-byte header, the masks whole", ShortHeaderWithMasks(44), 0, true},
    };
    // The larger-than-data case: say the header is huge.
    {
        BITMAPINFOHEADER* bi = reinterpret_cast<BITMAPINFOHEADER*>(cases[12].dib.data());
        bi->biSize = 4000;
    }
    for (Case& c : cases) {
        std::vector<unsigned char> d = c.dib;
        d.resize(d.size() > c.cut ? d.size() - c.cut : 0);
        HBITMAP b = drop::DibToBitmap(d.data(), d.size());
        EXPECT_EQ(c.ok, b != nullptr) << c.what;
        if (b) {
            BITMAP info;
            GetObject(b, sizeof info, &info);
            const BITMAPINFOHEADER* bi = reinterpret_cast<const BITMAPINFOHEADER*>(c.dib.data());
            EXPECT_EQ(bi->biWidth, info.bmWidth) << c.what;
            EXPECT_EQ(bi->biHeight < 0 ? -bi->biHeight : bi->biHeight, info.bmHeight) << c.what;
            DeleteObject(b);
        }
    }
}

// A header of 41-51 bytes ends inside the bit-field masks at bytes 40-51:
// the decoder counts the masks' bytes past the header before it reads them.
// Each block, its masks real so that the system would take the bitmap, ends
// right before a page that cannot be read: a read past the block faults.
TEST(DropDecoding, BitFieldMasksPastAShortHeaderAreNotReadPastTheBlock)
{
    testsupport::PageEnd end;
    ASSERT_TRUE(end.ok());
    // A 44-byte header and a 1 x 1 pixel: 48 bytes, holding the red and green
    // masks (the pixel is the green one); the blue mask would lie past the end.
    std::vector<unsigned char> cut = Dib(44, 1, 1, 32, BI_BITFIELDS, 0, 0, false);
    const DWORD redAndGreen[2] = {0xFF0000, 0x00FF00};
    std::memcpy(cut.data() + 40, redAndGreen, sizeof redAndGreen);
    const struct {
        const char* what;
        std::vector<unsigned char> dib;
        bool ok;
    } cases[] = {
        {"44-byte header, the blue mask past the block", cut, false},
        {"44-byte header, the masks whole", ShortHeaderWithMasks(44), true},
        {"51-byte header, the masks whole", ShortHeaderWithMasks(51), true},
    };
    for (const auto& c : cases) {
        const unsigned char* at = end.Place(c.dib.data(), c.dib.size());
        HBITMAP b = drop::DibToBitmap(at, c.dib.size());
        EXPECT_EQ(c.ok, b != nullptr) << c.what;
        if (b) {
            EXPECT_EQ(0x555555u, testsupport::ReadPixels(b, 1, 1)[0]) << c.what;
            DeleteObject(b);
        }
    }
}

// ---- drops on the view -------------------------------------------------------

// A data object holding the given formats as global memory.
class TestData : public IDataObject {
public:
    void Put(CLIPFORMAT format, const void* bytes, size_t n)
    {
        formats_[format].assign((const char*)bytes, (const char*)bytes + n);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* fe, STGMEDIUM* medium) override
    {
        auto f = formats_.find(fe->cfFormat);
        if (f == formats_.end())
            return DV_E_FORMATETC;
        HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, f->second.size());
        std::memcpy(GlobalLock(g), f->second.data(), f->second.size());
        GlobalUnlock(g);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = g;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* fe) override
    {
        return formats_.count(fe->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::map<CLIPFORMAT, std::vector<char>> formats_;
};

class DropOnView : public EditingWindow {
protected:
    void TearDown() override
    {
        for (int i = 0; i < Doc().header.objectCount; ++i)
            if (IPicture* p = Doc().objects[i].picture) {
                p->Release();
                Doc().objects[i].picture = nullptr;
            }
        EditingWindow::TearDown();
    }
};

TEST_F(DropOnView, UnicodeTextBecomesANodeInShiftJis)
{
    TestData data;
    const wchar_t text[] = L"かな漢字";
    data.Put(CF_UNICODETEXT, text, sizeof text);
    // The same text as UTF-8 bytes offered as plain text must not win.
    data.Put(CF_TEXT, "\xE3\x81\x8B\xE3\x81\xAA", 7);
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, DropEffectFor(&data));
    HandleDrop(View(), &data, POINT{200, 150});
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_STREQ("かな漢字", (const char*)Doc().objects[0].text);
}

TEST_F(DropOnView, Utf8PlainTextIsConverted)
{
    TestData data;
    data.Put(CF_TEXT, "\xE3\x81\x8B\xE3\x81\xAA", 7);
    HandleDrop(View(), &data, POINT{200, 150});
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_STREQ("かな", (const char*)Doc().objects[0].text);
}

TEST_F(DropOnView, AHtmlDropGivesItsSourceAsTheLinkOfTheText)
{
    TestData data;
    const char html[] = "Version:0.9\r\nSourceURL:http://x.invalid/page.html\r\n<html>x</html>";
    data.Put((CLIPFORMAT)RegisterClipboardFormatA("HTML Format"), html, sizeof html);
    data.Put(CF_TEXT, "dropped", 8);
    HandleDrop(View(), &data, POINT{200, 150});
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_STREQ("dropped", (const char*)Doc().objects[0].text);
    EXPECT_STREQ("http://x.invalid/page.html", (const char*)Doc().objects[0].link);
}

TEST_F(DropOnView, ABitmapBecomesAPictureNode)
{
    TestData data;
    const std::vector<unsigned char> dib = Dib(124, 8, 6, 32, BI_BITFIELDS, 0, 0, false, 0x40);
    data.Put(CF_DIB, dib.data(), dib.size());
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, DropEffectFor(&data));
    HandleDrop(View(), &data, POINT{200, 150});
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_EQ(kNodeTypePicture, Doc().objects[0].nodeType);
    EXPECT_NE(nullptr, (IPicture*)Doc().objects[0].picture);
    // Kept as a JPEG of quality 100.
    EXPECT_EQ(1, testsupport::JpegLargestQuantiser(testsupport::PictureFileBytes(Doc().objects[0].picture)));
}

TEST_F(DropOnView, ADamagedBitmapInsertsNothing)
{
    TestData data;
    std::vector<unsigned char> dib = Dib(40, 8, 6, 24, BI_RGB, 0, 0, false);
    dib.resize(dib.size() - 20);
    data.Put(CF_DIB, dib.data(), dib.size());
    HandleDrop(View(), &data, POINT{200, 150});
    EXPECT_EQ(0, Doc().header.objectCount);
}

TEST_F(DropOnView, AFileListIsInsertedAndTheFileMessageAfterItPassedOver)
{
    // A picture file to drop.
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "drop_test.bmp";
    {
        std::vector<unsigned char> dib = Dib(40, 4, 4, 24, BI_RGB, 0, 0, false, 0x99);
        BITMAPFILEHEADER fh = {};
        fh.bfType = 0x4D42;
        fh.bfSize = (DWORD)(sizeof fh + dib.size());
        fh.bfOffBits = sizeof fh + 40;
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        fwrite(&fh, 1, sizeof fh, f);
        fwrite(dib.data(), 1, dib.size(), f);
        fclose(f);
    }
    std::vector<char> drop(sizeof(DROPFILES));
    DROPFILES* df = reinterpret_cast<DROPFILES*>(drop.data());
    df->pFiles = sizeof(DROPFILES);
    drop.insert(drop.end(), path.begin(), path.end());
    drop.push_back(0);
    drop.push_back(0);
    TestData data;
    data.Put(CF_HDROP, drop.data(), drop.size());
    HandleDrop(View(), &data, POINT{200, 150});
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_EQ(kNodeTypePicture, Doc().objects[0].nodeType);
    EXPECT_FALSE(View()->dropFileGuard.empty());
    DeleteFileA(path.c_str());
}

// A file list is read within its block: its start and the empty name that
// closes it must lie inside, or no name is taken.
TEST(DropDecoding, FileListsAreReadWithinTheirBlock)
{
    auto list = [](DWORD pFiles, bool wide, const std::vector<std::string>& names, bool closed) {
        std::vector<char> b(sizeof(DROPFILES));
        DROPFILES* df = reinterpret_cast<DROPFILES*>(b.data());
        df->pFiles = pFiles;
        df->fWide = wide;
        for (const std::string& n : names) {
            for (char c : n) {
                b.push_back(c);
                if (wide)
                    b.push_back(0);
            }
            b.insert(b.end(), wide ? 2 : 1, 0);
        }
        if (closed)
            b.insert(b.end(), wide ? 2 : 1, 0);
        return b;
    };
    const std::vector<std::string> two = {"C:\\a.bmp", "C:\\b c.png"};
    const std::string longName(300, 'x');
    struct Case {
        const char* what;
        std::vector<char> block;
        std::vector<std::string> names;
    } cases[] = {
        {"two names", list(sizeof(DROPFILES), false, two, true), two},
        {"two wide names", list(sizeof(DROPFILES), true, two, true), two},
        {"an empty list", list(sizeof(DROPFILES), false, {}, true), {}},
        {"start at 0x7FFFFFFF", list(0x7FFFFFFF, false, two, true), {}},
        {"start at 0xFFFFFFF0", list(0xFFFFFFF0, false, two, true), {}},
        {"start inside the header", list(4, false, two, true), {}},
        {"no closing empty name", list(sizeof(DROPFILES), false, two, false), {}},
        {"a wide list cut inside a name", list(sizeof(DROPFILES), true, {"abc"}, false), {}},
        {"a name too long to open", list(sizeof(DROPFILES), false, {longName, "C:\\a.bmp"}, true), {"C:\\a.bmp"}},
    };
    cases[7].block.pop_back();
    for (const Case& c : cases)
        EXPECT_EQ(c.names, drop::DroppedFileNames(c.block.data(), c.block.size())) << c.what;
    EXPECT_TRUE(drop::DroppedFileNames(nullptr, 0).empty());
}

// A hostile file list dropped on the view inserts nothing.
TEST_F(DropOnView, AFileListPointingOutsideItsBlockInsertsNothing)
{
    for (DWORD pFiles : {0x7FFFFFFFu, 0xFFFFFFF0u}) {
        std::vector<char> drop(sizeof(DROPFILES));
        reinterpret_cast<DROPFILES*>(drop.data())->pFiles = pFiles;
        drop.insert(drop.end(), {'a', 0, 0});
        TestData data;
        data.Put(CF_HDROP, drop.data(), drop.size());
        HandleDrop(View(), &data, POINT{200, 150});
        EXPECT_EQ(0, Doc().header.objectCount) << pFiles;
    }
}

}  // namespace
