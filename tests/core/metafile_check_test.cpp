// Metafiles are walked record by record before the system plays or converts
// them, and they are decoded through the metafile calls: a placeable header
// whose bytes also read as a tag and a length cannot smuggle another picture
// type past the check.
#include <gtest/gtest.h>
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "tests/core/doc_test_support.h"
#include "tests/core/metafile_test_support.h"
#include <algorithm>
#include <cstring>
#include <utility>

using namespace doctest;
using namespace metafiletest;

namespace {

class MetafileCheck : public OleFolderTest {
protected:
    MetafileCheck() : OleFolderTest("metafilecheck") {}
};

// ---- Windows metafiles -------------------------------------------------------

const WmfRecord kPen = {0x02FA, {0, 1, 0, 0x00FF, 0}};          // CREATEPENINDIRECT, red
const WmfRecord kSelect = {0x012D, {0}};                          // SELECTOBJECT 0
const WmfRecord kPolyline = {0x0325, {3, 0, 0, 1440, 720, 0, 720}};
const WmfRecord kTextOut = {0x0521, {2, 'a' | ('b' << 8), 10, 10}};
const WmfRecord kExtTextOut = {0x0A32, {20, 20, 2, 0, 'a' | ('b' << 8), 8, 8}};
const WmfRecord kDelete = {0x01F0, {0}};                          // DELETEOBJECT 0

std::vector<WmfRecord> GoodWmfRecords() { return {kPen, kSelect, kPolyline, kTextOut, kExtTextOut, kDelete}; }

SHORT TypeOf(IPicture* p)
{
    SHORT type = 0;
    p->get_Type(&type);
    return type;
}

// ---- enhanced metafiles ------------------------------------------------------

// The bytes of the metafile drawn into dc, which is closed.
Bytes EmfBits(HDC dc)
{
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    Bytes b(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)b.size(), b.data());
    DeleteEnhMetaFile(emf);
    return b;
}

// The Windows metafile drawn into dc (closed) behind a placeable header of
// w x h units at `inch` units an inch.
Bytes PlaceableBits(HDC dc, uint32_t w, uint32_t h, uint32_t inch)
{
    HMETAFILE wmf = CloseMetaFile(dc);
    UINT size = GetMetaFileBitsEx(wmf, 0, nullptr);
    Bytes b(22 + size, 0);
    GetMetaFileBitsEx(wmf, size, b.data() + 22);
    DeleteMetaFile(wmf);
    Put32(b, 0, 0x9AC6CDD7);
    Put16(b, 10, w);
    Put16(b, 12, h);
    Put16(b, 14, inch);
    return b;
}

// A metafile drawn through GDI: a pen selected and deleted, a polyline, a
// stretched 2 x 2 bitmap and a text.
Bytes DrawnEmf()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    POINT points[3] = {{0, 0}, {40, 30}, {0, 30}};
    Polyline(dc, points, 3);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 2;
    bi.bmiHeader.biHeight = 2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    const uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    StretchDIBits(dc, 0, 0, 20, 20, 0, 0, 2, 2, pixels, &bi, DIB_RGB_COLORS, SRCCOPY);
    ExtTextOutW(dc, 2, 2, 0, nullptr, L"ab", 2, nullptr);
    SelectObject(dc, old);
    DeleteObject(pen);
    return EmfBits(dc);
}

// The same drawing through a Windows metafile DC, behind a placeable header
// of 400 x 300 units at 1440 units an inch.
Bytes DrawnWmf()
{
    HDC dc = CreateMetaFileA(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    POINT points[3] = {{0, 0}, {400, 300}, {0, 300}};
    Polyline(dc, points, 3);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 16};
    const uint32_t pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    StretchDIBits(dc, 0, 0, 20, 20, 0, 0, 2, 2, pixels, &bi, DIB_RGB_COLORS, SRCCOPY);
    TextOutA(dc, 5, 5, "ab", 2);
    SelectObject(dc, old);
    DeleteObject(pen);
    return PlaceableBits(dc, 400, 300, 1440);
}

// Where the first record of the type starts; 0 when there is none.
size_t FindRecord(const Bytes& b, uint32_t type)
{
    for (size_t at = Get32(b, 4); at + 8 <= b.size(); at += Get32(b, at + 4)) {
        if (Get32(b, at) == type)
            return at;
        if (Get32(b, at + 4) < 8)
            break;
    }
    return 0;
}

} // namespace

// A drawn metafile passes its walk, loads as an enhanced metafile and gives
// back the very bytes it was made from, which a document stores.
TEST_F(MetafileCheck, DrawnMetafilesAreAcceptedAndKeptAsMetafiles)
{
    const std::pair<const char*, Bytes> cases[] = {{"enhanced", DrawnEmf()},
                                                   {"placeable", MakeWmf(GoodWmfRecords())},
                                                   {"placeable, drawn through GDI", DrawnWmf()}};
    for (const auto& c : cases) {
        PictureFormat format = CheckPictureBytes(c.second.data(), c.second.size());
        EXPECT_NE(format, PictureFormat::Unknown) << c.first;
        IPicture* p = LoadPictureFromBytes(c.second.data(), c.second.size());
        ASSERT_NE(p, nullptr) << c.first;
        EXPECT_EQ(TypeOf(p), PICTYPE_ENHMETAFILE) << c.first;
        Bytes saved;
        ASSERT_EQ(GetPictureBytes(p, saved), 1) << c.first;
        EXPECT_EQ(saved, c.second) << c.first;
        p->Release();
    }
}

// The placeable header's box over its resolution gives the picture's size,
// and the converted records draw (the red polyline).
TEST_F(MetafileCheck, PlaceableMetafileKeepsTheSizeOfItsHeaderAndDraws)
{
    Bytes wmf = MakeWmf(GoodWmfRecords());
    IPicture* p = LoadPictureFromBytes(wmf.data(), wmf.size());
    ASSERT_NE(p, nullptr);
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    p->get_Width(&w);
    p->get_Height(&h);
    EXPECT_NEAR(w, 2540, 30);   // one inch
    EXPECT_NEAR(h, 1270, 30);
    HBITMAP drawn = RenderPictureToBitmap(p, 96, 48);
    ASSERT_NE(drawn, nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 96, -48, 1, 32, BI_RGB};
    std::vector<uint32_t> px(96 * 48);
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDIBits(screen, drawn, 0, 48, px.data(), &bi, DIB_RGB_COLORS), 48);
    ReleaseDC(nullptr, screen);
    DeleteObject(drawn);
    int red = 0, white = 0;
    for (uint32_t c : px) {
        c &= 0xFFFFFF;
        red += c == 0xFF0000;
        white += c == 0xFFFFFF;
    }
    EXPECT_GT(red, 40);     // the polyline's strokes
    EXPECT_GT(white, 2000); // the rest stays the background
    p->Release();
}

// Bytes 4-7 of a placeable header (the handle and the box's left edge) read
// as a small length; behind them, bytes 8-13 hold the start of another
// picture type. The picture is a metafile or nothing, never that other type.
TEST_F(MetafileCheck, PlaceableHeaderCannotSmuggleAnotherPictureType)
{
    struct Case {
        const char* what;
        Bytes start;   // bytes 8 to 13
    };
    const Case cases[] = {
        {"icon directory claiming 65,535 entries", {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF}},
        {"cursor directory claiming 65,535 entries", {0x00, 0x00, 0x02, 0x00, 0xFF, 0xFF}},
        {"bitmap", {'B', 'M', 0xFF, 0xFF, 0x00, 0x00}},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a'}},
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A}},
        {"TIFF", {'I', 'I', '*', 0, 0xF0, 0xFF}},
        {"enhanced metafile", {0x01, 0x00, 0x00, 0x00, 0x6C, 0x00}},
    };
    for (const Case& c : cases) {
        Bytes b = MakeWmf(GoodWmfRecords());
        Put32(b, 4, 64);   // the handle 64, the left edge 0
        std::copy(c.start.begin(), c.start.end(), b.begin() + 8);
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        if (p) {
            EXPECT_EQ(TypeOf(p), PICTYPE_ENHMETAFILE) << c.what;
            p->Release();
        }
    }
    // The icon case keeps a box (of a unit), a resolution and records that
    // are sound: they draw in a window the size of their drawing.
    std::vector<WmfRecord> windowed = GoodWmfRecords();
    windowed.insert(windowed.begin(), {0x020C, {720, 1440}});   // SETWINDOWEXT
    Bytes b = MakeWmf(windowed);
    Put32(b, 4, 64);
    const unsigned char icon[] = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF};
    std::copy(icon, icon + sizeof icon, b.begin() + 8);
    ASSERT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Wmf);
    IPicture* p = LoadPictureFromBytes(b.data(), b.size());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(TypeOf(p), PICTYPE_ENHMETAFILE);
    p->Release();
}

TEST_F(MetafileCheck, HostileWindowsMetafileRecordsAreRefused)
{
    struct Case {
        const char* what;
        std::vector<WmfRecord> records;
    };
    std::vector<WmfRecord> wrongIndex = GoodWmfRecords();
    wrongIndex[1].params[0] = 1;   // one object slot only
    std::vector<WmfRecord> longPolyline = GoodWmfRecords();
    longPolyline[2].params[0] = 100;
    std::vector<WmfRecord> longText = GoodWmfRecords();
    longText[3].params[0] = 200;
    std::vector<WmfRecord> partialSpacing = GoodWmfRecords();
    partialSpacing[4].params.pop_back();   // one spacing of two
    std::vector<WmfRecord> hugeCount = GoodWmfRecords();
    hugeCount[4].params[2] = 0xFFFF;
    const Case cases[] = {
        {"selected object past the object slots", wrongIndex},
        {"polyline counting more points than its record", longPolyline},
        {"text longer than its record", longText},
        {"text spacing cut short", partialSpacing},
        {"extended text of 65,535 characters", hugeCount},
        {"deleted object past the slots", {kPen, {0x01F0, {5}}}},
        {"font whose face name runs out of its record", {{0x02FB, {12, 0, 0, 0, 400, 0, 0, 0, 0, 'A' | ('B' << 8)}}}},
        {"bitmap whose rows run past its record",
         {{0x0F43, {0x20, 0xCC, 0, 2, 2, 0, 0, 2, 2, 0, 0,                       // the blit
                   40, 0, 64, 0, 64, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // 64 x 64, 24 bits
                   1, 2, 3, 4}}}},
        {"region whose scans run past its record", {{0x06FF, {0, 6, 0, 0, 0, 3, 0, 0, 0, 10, 10, 2, 0}}}},
        {"record of an unknown function", {{0x0999, {1, 2}}}},
    };
    for (const Case& c : cases) {
        Bytes b = MakeWmf(c.records);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what;
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        EXPECT_EQ(p, nullptr) << c.what;
        if (p)
            p->Release();
    }
    // Damage to the frame of the records.
    Bytes good = MakeWmf(GoodWmfRecords());
    Bytes noResolution = good;
    Put16(noResolution, 14, 0);
    Bytes pastEnd = good;
    Put32(pastEnd, 40, 0x10000);   // the first record's size
    Bytes noEnd = good;
    noEnd.resize(noEnd.size() - 6);
    Put32(noEnd, 28, (uint32_t)(noEnd.size() - 22) / 2);
    const std::pair<const char*, Bytes> frames[] = {
        {"resolution of 0", noResolution}, {"record past the end", pastEnd}, {"no end record", noEnd}};
    for (const auto& f : frames)
        EXPECT_EQ(CheckPictureBytes(f.second.data(), f.second.size()), PictureFormat::Unknown) << f.first;
}

TEST_F(MetafileCheck, HostileEnhancedMetafileRecordsAreRefused)
{
    const Bytes good = DrawnEmf();
    ASSERT_EQ(CheckPictureBytes(good.data(), good.size()), PictureFormat::Emf);
    const uint32_t handles = good[56] | (good[57] << 8);
    struct Case {
        const char* what;
        uint32_t type;     // the record damaged; 0 for the header
        size_t field;      // its byte offset in the record
        uint32_t value;    // what is written there; kRecordSize for the record's own size
    };
    const uint32_t kRecordSize = 0xFFFFFFFE;
    const uint32_t kPolyline16 = 87, kCreatePen = 38, kSelect = 37, kDelete = 40, kStretchDib = 81, kText = 84;
    const Case cases[] = {
        {"polyline counting more points than its record", kPolyline16, 24, 0x10000000},
        {"pen created past the handle count", kCreatePen, 8, handles},
        {"pen created in the metafile's own slot", kCreatePen, 8, 0},
        {"object selected past the handle count", kSelect, 8, 0x7FFF},
        {"stock object past the last one", kSelect, 8, 0x80000040},
        {"object deleted past the handle count", kDelete, 8, handles + 3},
        {"bitmap info placed past its record", kStretchDib, 48, kRecordSize},
        {"bitmap info larger than its record", kStretchDib, 52, 0x100000},
        {"bitmap bits placed past its record", kStretchDib, 56, kRecordSize},
        {"bitmap bits fewer than its rows", kStretchDib, 60, 4},
        {"bitmap stretched 0x7FFFFFFF units high", kStretchDib, 76, 0x7FFFFFFF},
        {"bitmap taken from far outside itself", kStretchDib, 32, 0x80000000},
        {"text of 0x7FFFFFFF characters", kText, 44, 0x7FFFFFFF},
        {"text placed past its record", kText, 48, kRecordSize},
        {"spacing placed past its record", kText, 72, kRecordSize},
        {"record of an unknown type", kPolyline16, 0, 200},
        {"second header record", kPolyline16, 0, 1},
        {"record count one short", 0, 52, 0},
        {"handle count of 0", 0, 56, 0},
        {"handle count below the objects made", 0, 56, 1},
        {"reference device of no width", 0, 72, 0},
        {"reference millimetres at an extreme", 0, 80, 0x10000014},
        {"pen 340 million units wide", kCreatePen, 16, 0xEBACB40F},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        size_t at = 0;
        if (c.type) {
            at = FindRecord(b, c.type);
            ASSERT_NE(at, 0u) << c.what;
        }
        uint32_t value = c.value == kRecordSize ? Get32(b, at + 4) : c.value;
        if (c.type == 0 && c.field == 52)
            value = Get32(b, 52) - 1;
        if (c.type == 0 && c.field == 56)
            Put16(b, 56, c.value);
        else
            Put32(b, at + c.field, value);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what;
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        EXPECT_EQ(p, nullptr) << c.what;
        if (p)
            p->Release();
    }
}

namespace {

// A font record of the given height (an EXTCREATEFONTINDIRECTW of the fixed
// part's 104 bytes: slot 1, then the LOGFONT from its height on).
EmfRecord Font(uint32_t height)
{
    std::vector<uint32_t> f(24, 0);
    f[0] = 1;
    f[1] = height;
    f[5] = 400;
    return {82, f};
}

// A palette of n entries, made in slot 1: the count goes with as many entries.
std::vector<uint32_t> Entries(uint32_t n)
{
    std::vector<uint32_t> f(2 + n, 0);
    f[0] = 1;
    f[1] = 0x300 | (n << 16);
    return f;
}

} // namespace

// Records the walk let through that the system's playback cannot take (it
// crashes, hangs or takes gigabytes on them) are refused; the same records
// with sound values pass.
TEST_F(MetafileCheck, RecordValuesPlaybackCannotTakeAreRefused)
{
    const uint32_t kMax = 0x7FFFFFFF, kNaN = 0x7FC00000;
    const uint32_t one = FloatBits(1.0f);
    struct Case {
        const char* what;
        EmfRecord sound, hostile;
    };
    const Case cases[] = {
        {"palette resized to 0 entries", {51, {1, 16}}, {51, {1, 0}}},
        {"palette created with 1,025 entries", {49, {1, 0x10300, 0}}, {49, Entries(1025)}},
        {"font 0x7FFF units high", Font(400), Font(0x7FFF)},
        {"font 2^31 units high", Font(0xFFFFFE70), Font(0x80000000)},
        {"line to x = 0x7FFFFFFF", {54, {100, 100}}, {54, {kMax, 100}}},
        {"rectangle to y = -2^31", {43, {0, 0, 100, 100}}, {43, {0, 0, 100, 0x80000000}}},
        {"polyline through 0x7FFFFFFF", {4, {0, 0, 100, 100, 2, 0, 0, 100, 100}}, {4, {0, 0, 100, 100, 2, 0, 0, kMax, 100}}},
        {"world transform of NaN", {35, {one, 0, 0, one, 0, 0}}, {35, {kNaN, 0, 0, one, 0, 0}}},
        {"world transform moved 2^31", {35, {one, 0, 0, one, 0, 0}}, {35, {one, 0, 0, one, FloatBits(2147483648.0f), 0}}},
        {"window extent scaled by 1/0", {32, {1, 2, 1, 2}}, {32, {1, 0, 1, 2}}},
        {"window extent of 0x7FFFFFFF", {9, {1000, 1000}}, {9, {kMax, 1000}}},
        {"state restored 2^31 levels back", {34, {0xFFFFFFFF}}, {34, {0x80000000}}},
    };
    for (const Case& c : cases) {
        Bytes sound = MakeEmf({c.sound}), hostile = MakeEmf({c.hostile});
        EXPECT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Emf) << c.what;
        EXPECT_EQ(CheckPictureBytes(hostile.data(), hostile.size()), PictureFormat::Unknown) << c.what;
    }
    // The same in Windows metafiles.
    struct WmfCase {
        const char* what;
        WmfRecord sound, hostile;
    };
    const WmfCase wmfCases[] = {
        {"font 0x7FFF units high", WmfFont(400), WmfFont(0x7FFF)},
        {"palette resized to 0 entries", {0x0139, {16}}, {0x0139, {0}}},
        {"palette created with 0 entries", {0x00F7, {0x300, 1, 0, 0}}, {0x00F7, {0x300, 0}}},
        {"window extent scaled by 1/0", {0x0410, {2, 1, 2, 1}}, {0x0410, {0, 1, 2, 1}}},
    };
    // A stretched bitmap of 4 bits a pixel (2 x 2, 16 colours): the metafile's
    // conversion breaks the heap on it; one of 8 bits passes.
    std::vector<uint16_t> dib8 = {0x20, 0xCC, 0, 2, 2, 0, 0, 2, 2, 0, 0,             // the blit
                                  40, 0, 2, 0, 2, 0, 1, 8, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        dib8.insert(dib8.end(), {(uint16_t)(i * 0x1010), 0});
    dib8.insert(dib8.end(), {0x0201, 0x0403, 0x0605, 0x0807});   // two rows of 4 bytes
    std::vector<uint16_t> dib4 = dib8;
    dib4[18] = 4;
    const WmfCase bitmapCase = {"stretched bitmap of 4 bits", {0x0F43, dib8}, {0x0F43, dib4}};
    std::vector<WmfCase> allWmf(std::begin(wmfCases), std::end(wmfCases));
    allWmf.push_back(bitmapCase);
    for (const WmfCase& c : allWmf) {
        Bytes sound = MakeWmf({c.sound}), hostile = MakeWmf({c.hostile});
        EXPECT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Wmf) << c.what;
        EXPECT_EQ(CheckPictureBytes(hostile.data(), hostile.size()), PictureFormat::Unknown) << c.what;
    }
}

// Records other than the selecting ones find their object in the metafile's
// own handle table: playback reads past it on a stock index (the system's
// region, palette and colour-space code then crashes). The same records on
// an object of the metafile pass.
TEST_F(MetafileCheck, StockObjectsOutsideSelectionAreRefused)
{
    const uint32_t kSystemFont = 0x8000000D, kWhiteBrush = 0x80000000, kDefaultPalette = 0x8000000F;
    // A region of one 10 x 10 rectangle: header, bounds, the rectangle.
    auto region = [](uint32_t type, uint32_t brush) {
        return EmfRecord{type, {0, 0, 10, 10, 48, brush, 32, 1, 1, 16, 0, 0, 10, 10, 0, 0, 10, 10}};
    };
    struct Case {
        const char* what;
        EmfRecord sound, hostile;
    };
    const Case cases[] = {
        {"colour space set to a stock font", {100, {1}}, {100, {kSystemFont}}},
        {"colour space set to stock object 0", {100, {1}}, {100, {kWhiteBrush}}},
        {"region filled with a stock brush", region(71, 1), region(71, kWhiteBrush)},
        {"stock palette resized", {51, {1, 16}}, {51, {kDefaultPalette, 16}}},
        {"entries set in a stock palette", {50, {1, 0, 1, 0}}, {50, {kDefaultPalette, 0, 1, 0}}},
        {"stock palette corrected", {111, {1, 0, 1, 0}}, {111, {kDefaultPalette, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        Bytes sound = MakeEmf({c.sound}), hostile = MakeEmf({c.hostile});
        EXPECT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Emf) << c.what;
        EXPECT_EQ(CheckPictureBytes(hostile.data(), hostile.size()), PictureFormat::Unknown) << c.what;
    }
    // Selecting a stock object stays as the system's recorder writes it.
    Bytes select = MakeEmf({{37, {kWhiteBrush}}});
    EXPECT_EQ(CheckPictureBytes(select.data(), select.size()), PictureFormat::Emf);
}

// A bitmap in a record is played with a colour table of RGB entries or of
// palette indexes only, and its bit-field masks at bytes 40-51 lie inside
// its info.
TEST_F(MetafileCheck, RecordBitmapsOfOtherUsagesOrCutMasksAreRefused)
{
    const Bytes good = DrawnEmf();
    const size_t at = FindRecord(good, 81);   // STRETCHDIBITS
    ASSERT_NE(at, 0u);
    struct Case {
        const char* what;
        size_t field;
        uint32_t value;
    };
    const Case cases[] = {
        {"colour usage 0xFF", 64, 0xFF},
        {"colour usage 2", 64, 2},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        Put32(b, at + c.field, c.value);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what;
    }
    // A 44-byte info header with bit fields whose masks run past the info of
    // 44 bytes the record gives.
    Bytes b = good;
    const uint32_t offBmi = Get32(b, at + 48);
    Put32(b, at + offBmi, 44);         // biSize
    Put32(b, at + offBmi + 16, 3);     // BI_BITFIELDS
    Put32(b, at + 52, 44);             // cbBmiSrc
    EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown);
}

// A bitmap of bit fields in a record needs three masks: with any of them 0
// the system makes no surface for it and playback copies the bits into none.
TEST_F(MetafileCheck, RecordBitmapsOfBitFieldsNeedEveryMask)
{
    auto alphaBlend = [](uint32_t red, uint32_t green, uint32_t blue) {
        std::vector<uint32_t> f = {
            0, 10, 15, 17,                                   // bounds
            0, 10, 16, 8,                                    // destination
            0x00FF0000,                                      // blend: constant alpha only
            0, 0,                                            // source origin
            0x3F800000, 0, 0, 0x3F800000, 0, 0,              // source transform: none
            0xFFFFFF, 0,                                     // background, RGB colours
            108, 52, 160, 64,                                // info and bits
            4, 4,                                            // source size
            40, 4, 4, 0x00200001, 3, 64, 0, 0, 0, 0,         // 4 x 4, 32 bits, bit fields
            red, green, blue,
        };
        f.resize(f.size() + 16, 0x00808080);   // the pixels
        return MakeEmf({{114, f}});
    };
    struct Case {
        const char* what;
        uint32_t red, green, blue;
        bool accepted;
    };
    const Case cases[] = {
        {"every mask", 0xFF0000, 0xFF00, 0xFF, true},
        {"no red mask", 0, 0xFF00, 0xFF, false},
        {"no green mask", 0xFF0000, 0, 0xFF, false},
        {"no blue mask", 0xFF0000, 0xFF00, 0, false},
    };
    for (const Case& c : cases) {
        Bytes b = alphaBlend(c.red, c.green, c.blue);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), c.accepted ? PictureFormat::Emf : PictureFormat::Unknown)
            << c.what;
    }
}

// A metafile is held to a raster picture's bounds at the screen's 96 pixels
// an inch: its frame (0.01 mm) or its placeable box over its resolution.
TEST_F(MetafileCheck, FramesBeyondARasterPicturesBoundsAreRefused)
{
    struct Case {
        const char* what;
        uint32_t w, h;   // 0.01 mm
        bool accepted;
    };
    const Case cases[] = {
        {"a frame of 20 x 10 cm", 20000, 10000, true},
        {"a frame of 8,000 x 8,000 pixels", 211666, 211666, true},
        {"a frame of 81 million pixels", 238125, 238125, false},
        {"a frame 32,768 pixels wide", 866990, 100, false},
        {"a frame from -2^31 to 2^31 - 1", 0xFFFFFFFF, 100, false},
    };
    for (const Case& c : cases) {
        Bytes b = MakeEmf({{54, {100, 100}}}, c.w, c.h);
        if (c.w == 0xFFFFFFFF) {
            Put32(b, 24, 0x80000000);
            Put32(b, 32, 0x7FFFFFFF);
        }
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()) == PictureFormat::Emf, c.accepted) << c.what;
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        EXPECT_EQ(p != nullptr, c.accepted) << c.what;
        if (p)
            p->Release();
    }
    // A placeable box of 32,000 units at 10 units an inch: 307,200 pixels a side.
    Bytes wmf = MakeWmf(GoodWmfRecords());
    Put16(wmf, 10, 32000);
    Put16(wmf, 12, 32000);
    Put16(wmf, 14, 10);
    testsupport::SealPlaceableHeader(wmf);
    EXPECT_EQ(CheckPictureBytes(wmf.data(), wmf.size()), PictureFormat::Unknown);
}

namespace {

// Calls draw(memory, mono) with a memory device holding an 8 x 8 bitmap of
// 32 bits and an 8 x 8 mask.
template <typename Draw>
void WithSource(Draw draw)
{
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB};
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP source = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memset(bits, 0x80, 8 * 8 * 4);
    HGDIOBJ old = SelectObject(memory, source);
    const uint16_t rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
    draw(memory, mono);
    SelectObject(memory, old);
    DeleteObject(mono);
    DeleteObject(source);
    DeleteDC(memory);
}

// Records only the system's own recorder writes this way, drawn through it
// into dc: palettes, masked and turned copies from a memory device, an alpha
// blend, pattern brushes and a transform reset (enhanced only), a region and
// a stretched bitmap given its image size.
void DrawExoticRecords(HDC dc, bool enhanced)
{
    HRGN region = CreateRectRgn(2, 2, 30, 20);
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    FillRgn(dc, region, green);
    FrameRgn(dc, region, green, 1, 1);
    DeleteObject(region);
    DeleteObject(green);
    struct {
        WORD version, count;
        PALETTEENTRY entries[4];
    } palette = {0x300, 4, {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
    // A Windows metafile records a palette's selection in one word, which
    // playback reads in two (see SelectedPalettesAreReadWithTheirSlotInTheSecondWord).
    HPALETTE oldPal = enhanced ? SelectPalette(dc, pal, FALSE) : nullptr;
    ResizePalette(pal, 8);
    RealizePalette(dc);
    if (enhanced)
        SelectPalette(dc, oldPal, FALSE);
    DeleteObject(pal);
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colours[16];
    } info8 = {{sizeof(BITMAPINFOHEADER), 8, 4, 1, 8, BI_RGB, 32, 0, 0, 16}, {}};
    unsigned char indexes[32];
    for (int i = 0; i < 32; ++i)
        indexes[i] = (unsigned char)(i % 16);
    StretchDIBits(dc, 0, 0, 16, 8, 0, 0, 8, 4, indexes, reinterpret_cast<BITMAPINFO*>(&info8), DIB_RGB_COLORS, SRCCOPY);
    if (!enhanced)
        return;
    WithSource([dc](HDC memory, HBITMAP mono) {
        MaskBlt(dc, 0, 20, 8, 8, memory, 0, 0, mono, 0, 0, MAKEROP4(SRCCOPY, PATCOPY));
        POINT turned[3] = {{50, 50}, {60, 52}, {48, 60}};
        PlgBlt(dc, turned, memory, 0, 0, 8, 8, mono, 0, 0);
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, 20, 20, 16, 8, memory, 0, 0, 8, 8, blend);
        GdiTransparentBlt(dc, 0, 40, 16, 16, memory, 0, 0, 8, 8, RGB(1, 2, 3));
        struct {
            BITMAPINFOHEADER h;
            uint32_t px[64];
        } packed = {{sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB}, {}};
        HBRUSH dib = CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS);
        HBRUSH pattern = CreatePatternBrush(mono);
        HGDIOBJ oldBrush = SelectObject(dc, dib);
        Rectangle(dc, 0, 0, 10, 10);
        SelectObject(dc, pattern);
        Rectangle(dc, 10, 0, 20, 10);
        SelectObject(dc, oldBrush);
        DeleteObject(dib);
        DeleteObject(pattern);
    });
    SetGraphicsMode(dc, GM_ADVANCED);
    XFORM turn = {0.8f, 0.6f, -0.6f, 0.8f, 5.0f, 5.0f};
    SetWorldTransform(dc, &turn);
    Ellipse(dc, 0, 0, 10, 8);
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
}

Bytes ExoticEmf()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    DrawExoticRecords(dc, true);
    return EmfBits(dc);
}

// Behind a placeable header of 40 x 30 units at 96 units an inch.
Bytes ExoticWmf()
{
    HDC dc = CreateMetaFileA(nullptr);
    DrawExoticRecords(dc, false);
    return PlaceableBits(dc, 40, 30, 96);
}

// Where the first record of the function starts in a placeable metafile; 0
// when there is none.
size_t FindWmfRecord(const Bytes& b, uint32_t function)
{
    for (size_t at = 22 + 18; at + 6 <= b.size(); at += 2 * (size_t)Get32(b, at)) {
        if ((uint32_t)(b[at + 4] | (b[at + 5] << 8)) == function)
            return at;
        if (Get32(b, at) < 3)
            break;
    }
    return 0;
}

} // namespace

// Metafiles the system's own recorder writes pass the walk, load and draw: a
// palette it records with no entries then resizes, masks it records without
// a colour table, and the rest of its rarer records.
TEST_F(MetafileCheck, MetafilesTheSystemRecordsWithRareRecordsPass)
{
    const std::pair<const char*, Bytes> cases[] = {
        {"enhanced", ExoticEmf()},
        {"placeable", ExoticWmf()},
        {"enhanced, a palette of no entries resized", MakeEmf({{49, {1, 4, 0x0000FF}}, {48, {1}}, {51, {1, 8}}, {52, {}}})},
    };
    for (const auto& c : cases) {
        EXPECT_NE(CheckPictureBytes(c.second.data(), c.second.size()), PictureFormat::Unknown) << c.first;
        IPicture* p = LoadPictureFromBytes(c.second.data(), c.second.size());
        ASSERT_NE(p, nullptr) << c.first;
        HBITMAP drawn = RenderPictureToBitmap(p, 64, 48);
        EXPECT_NE(drawn, nullptr) << c.first;
        if (drawn)
            DeleteObject(drawn);
        p->Release();
    }
}

// The bitmaps records carry: a header of a size there is, an image size
// within the bits, a mask of one bit whose usage playback knows, and an alpha
// blend only from RGB colours (playback writes through a null pointer on
// palette colours). The system's own recording of each passes.
TEST_F(MetafileCheck, RecordBitmapsPlaybackCannotTakeAreRefused)
{
    const Bytes good = ExoticEmf();
    ASSERT_EQ(CheckPictureBytes(good.data(), good.size()), PictureFormat::Emf);
    struct Case {
        const char* what;
        uint32_t type;       // the record
        uint32_t infoAt;     // where its bitmap's info offset lies, 0 for the record itself
        size_t field;        // the byte changed, in the info or the record
        uint32_t value;
    };
    const uint32_t kTransparentBlt = 116, kMaskBlt = 78, kPlgBlt = 79, kStretchDib = 81, kAlphaBlend = 114, kDibBrush = 94;
    const Case cases[] = {
        {"alpha blend from palette colours", kAlphaBlend, 0, 80, 1},
        {"alpha blend from colour usage 2", kAlphaBlend, 0, 80, 2},
        {"header of 44 bytes", kAlphaBlend, 84, 0, 44},
        {"header of 48 bytes", kAlphaBlend, 84, 0, 48},
        {"image size past the bits", kStretchDib, 48, 20, 0x10000},
        {"image size of 0x7FFFFFF0", kDibBrush, 16, 20, 0x7FFFFFF0},
        {"mask of 4 bits", kMaskBlt, 112, 14, 4},
        {"mask of colour usage 3", kMaskBlt, 0, 108, 3},
        {"turned copy's mask of colour usage 0xFF", kPlgBlt, 0, 120, 0xFF},
        {"transparent copy from colour usage 2", kTransparentBlt, 0, 80, 2},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        size_t at = FindRecord(b, c.type);
        ASSERT_NE(at, 0u) << c.what;
        size_t base = c.infoAt ? at + Get32(b, at + c.infoAt) : at;
        if (c.field == 14)
            Put16(b, base + c.field, c.value);
        else
            Put32(b, base + c.field, c.value);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what;
    }
}

// A region's header (object type, bytes, widest scan) agrees with the scans
// its record holds; the region as the system records it passes.
TEST_F(MetafileCheck, RegionHeadersBeyondTheirRecordAreRefused)
{
    const Bytes good = ExoticWmf();
    ASSERT_EQ(CheckPictureBytes(good.data(), good.size()), PictureFormat::Wmf);
    const size_t region = FindWmfRecord(good, 0x06FF);
    ASSERT_NE(region, 0u);
    struct Case {
        const char* what;
        size_t word;   // of the region's parameters
        uint32_t value;
    };
    const Case cases[] = {
        {"object type of a palette", 1, 8},
        {"region of 65,535 bytes", 4, 0xFFFF},
        {"region longer than its record", 4, 2 * Get32(good, region) + 2},
        {"widest scan of 32,767 edges", 6, 0x7FFF},
        {"widest scan wider than every scan", 6, 4},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        Put16(b, region + 6 + 2 * c.word, c.value);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what;
    }
}

// A framed region's record holds the frame's height and width, then the
// brush's and the region's object slots: playback takes both handles from
// those slots unchecked (a slot far past the table kills it), while the
// frame's size is no slot at all.
TEST_F(MetafileCheck, FramedRegionsTakeTheirBrushAndRegionFromTheSlots)
{
    const Bytes good = ExoticWmf();
    ASSERT_EQ(CheckPictureBytes(good.data(), good.size()), PictureFormat::Wmf);
    const size_t frame = FindWmfRecord(good, 0x0429);
    ASSERT_NE(frame, 0u);
    struct Case {
        const char* what;
        size_t word;   // of the record's parameters
        uint32_t value;
        bool accepted;
    };
    const Case cases[] = {
        {"brush in slot 26,546", 2, 0x67B2, false},
        {"region in slot 65,535", 3, 0xFFFF, false},
        {"frame 20 units high", 0, 20, true},
        {"frame 20 units wide", 1, 20, true},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        Put16(b, frame + 6 + 2 * c.word, c.value);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()) == PictureFormat::Wmf, c.accepted) << c.what;
        IPicture* p = LoadPictureFromBytes(b.data(), b.size());
        EXPECT_EQ(p != nullptr, c.accepted) << c.what;
        if (p) {
            HBITMAP drawn = RenderPictureToBitmap(p, 64, 48);
            EXPECT_NE(drawn, nullptr) << c.what;
            if (drawn)
                DeleteObject(drawn);
            p->Release();
        }
    }
}

namespace {

// What the system records of one drawing, given the source of WithSource.
template <typename Draw>
Bytes Recorded(Draw draw)
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    WithSource([&](HDC memory, HBITMAP mono) { draw(dc, memory, mono); });
    return EmfBits(dc);
}

// A turned copy of the 8 x 8 source without a mask, as the system records it.
Bytes TurnedCopy()
{
    return Recorded([](HDC dc, HDC memory, HBITMAP) {
        POINT turned[3] = {{50, 50}, {60, 52}, {48, 60}};
        PlgBlt(dc, turned, memory, 0, 0, 8, 8, nullptr, 0, 0);
    });
}

// True when the picture loads and draws.
bool LoadsAndDraws(const Bytes& b)
{
    IPicture* p = LoadPictureFromBytes(b.data(), b.size());
    if (!p)
        return false;
    HBITMAP drawn = RenderPictureToBitmap(p, 64, 48);
    p->Release();
    if (drawn)
        DeleteObject(drawn);
    return drawn != nullptr;
}

} // namespace

// A record carries no bitmap when its info and bits offsets and sizes are
// all 0, as the system records it; playback takes an info offset that is set
// for a bitmap there whatever the sizes say (100,001 bytes off, it crashes).
// So an offset set with no bytes is refused in every record that carries a
// bitmap, and a record as recorded passes and draws.
TEST_F(MetafileCheck, BitmapOffsetsSetWithoutBytesAreRefused)
{
    struct Record {
        const char* what;
        Bytes picture;
        uint32_t type;
        size_t infoAt;   // the info offset's field; the info size, bits offset and size follow
        bool required;   // the record always carries its bitmap
    };
    const Bytes exotic = ExoticEmf();
    std::vector<uint32_t> pen(11, 0);   // EXTCREATEPEN of slot 1: geometric, solid, 1 wide, no bitmap
    pen[0] = 1;
    pen[5] = PS_GEOMETRIC;
    pen[6] = 1;
    const Record records[] = {
        {"bit copy without a source", Recorded([](HDC dc, HDC, HBITMAP) { PatBlt(dc, 0, 0, 10, 10, PATCOPY); }), 76, 84,
         false},
        {"bit copy", Recorded([](HDC dc, HDC memory, HBITMAP) { BitBlt(dc, 0, 0, 8, 8, memory, 0, 0, SRCCOPY); }), 76,
         84, false},
        {"stretched copy",
         Recorded([](HDC dc, HDC memory, HBITMAP) { StretchBlt(dc, 0, 0, 16, 16, memory, 0, 0, 8, 8, SRCCOPY); }), 77,
         84, false},
        {"masked copy's source", exotic, 78, 84, false},
        {"masked copy's mask", exotic, 78, 112, false},
        {"masked copy without a mask, its mask",
         Recorded([](HDC dc, HDC memory, HBITMAP) {
             MaskBlt(dc, 0, 0, 8, 8, memory, 0, 0, nullptr, 0, 0, MAKEROP4(SRCCOPY, PATCOPY));
         }),
         78, 112, false},
        {"turned copy's source", exotic, 79, 96, false},
        {"turned copy's mask", exotic, 79, 124, false},
        {"turned copy without a mask, its mask", TurnedCopy(), 79, 124, false},
        {"bits set on the device",
         Recorded([](HDC dc, HDC, HBITMAP) {
             BITMAPINFO bi = {};
             bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB};
             const uint32_t px[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
             SetDIBitsToDevice(dc, 0, 0, 2, 2, 0, 0, 0, 2, px, &bi, DIB_RGB_COLORS);
         }),
         80, 48, true},
        {"stretched bits", exotic, 81, 48, true},
        {"alpha blend", exotic, 114, 84, false},
        {"transparent copy", exotic, 116, 84, false},
        {"pattern brush", exotic, 94, 16, true},
        {"pen", MakeEmf({{95, pen}}), 95, 12, false},
    };
    struct Fields {
        const char* what;
        uint32_t offBmi, cbBmi, offBits, cbBits;   // kKeep leaves the field as it is
        bool refused;                              // else as the record allows no bitmap
    };
    const uint32_t kKeep = 0xFFFFFFFF;
    const Fields fields[] = {
        {"as recorded", kKeep, kKeep, kKeep, kKeep, false},
        {"offsets and sizes all 0", 0, 0, 0, 0, false},
        {"its offsets kept, its sizes 0", kKeep, 0, kKeep, 0, true},
        {"info 100,001 bytes off, no bytes", 100001, 0, 0, 0, true},
        {"info 0x400000 bytes off, no bytes", 0x400000, 0, 0, 0, true},
        {"info at byte 8, no bytes", 8, 0, 0, 0, true},
        {"bits at byte 8, no bytes", 0, 0, 8, 0, true},
    };
    for (const Record& r : records) {
        ASSERT_EQ(CheckPictureBytes(r.picture.data(), r.picture.size()), PictureFormat::Emf) << r.what;
        const size_t at = FindRecord(r.picture, r.type);
        ASSERT_NE(at, 0u) << r.what;
        const bool carries = Get32(r.picture, at + r.infoAt) != 0;
        for (const Fields& f : fields) {
            if (!carries && f.offBmi == kKeep && f.cbBmi == 0)
                continue;   // nothing to keep
            Bytes b = r.picture;
            const uint32_t values[4] = {f.offBmi, f.cbBmi, f.offBits, f.cbBits};
            for (size_t k = 0; k < 4; ++k)
                if (values[k] != kKeep)
                    Put32(b, at + r.infoAt + 4 * k, values[k]);
            const bool none = Get32(b, at + r.infoAt) == 0 && Get32(b, at + r.infoAt + 4) == 0 &&
                              Get32(b, at + r.infoAt + 8) == 0 && Get32(b, at + r.infoAt + 12) == 0;
            const bool accepted = !f.refused && !(none && r.required);
            EXPECT_EQ(CheckPictureBytes(b.data(), b.size()) == PictureFormat::Emf, accepted) << r.what << ", " << f.what;
            if (accepted) {
                EXPECT_TRUE(LoadsAndDraws(b)) << r.what << ", " << f.what;
            }
        }
    }
}

// A turned copy's bounds stay within a raster picture's side of the origin,
// and its source transform is held as the world transform is (a shear of
// 1e9 divides by zero). Playback reads the mask of a copy without one from
// the record's own first fields, as many rows as the bounds' left edge (a
// left edge of 2^20 takes it gigabytes, one of 0x400000 crashes it): there
// the left edge stays within the pixels a copy may make. Both sides of each
// limit; what passes draws.
TEST_F(MetafileCheck, TurnedCopiesBoundsAndSourceTransformArePlayable)
{
    const Bytes masked = Recorded([](HDC dc, HDC memory, HBITMAP mono) {
        POINT turned[3] = {{50, 50}, {60, 52}, {48, 60}};
        PlgBlt(dc, turned, memory, 0, 0, 8, 8, mono, 0, 0);
    });
    const Bytes unmasked = TurnedCopy();
    struct Case {
        const char* what;
        size_t field;      // in the record
        uint32_t value;
        bool accepted;
        bool withMask = true;
    };
    const uint32_t side = 32767;
    const Case cases[] = {
        {"left edge at 32,767", 8, side, true},
        {"left edge at 32,768", 8, side + 1, false},
        {"left edge at -32,767", 8, (uint32_t)-(int32_t)side, true},
        {"left edge at -32,768", 8, (uint32_t)-(int32_t)(side + 1), false},
        {"left edge at 2^20", 8, 1 << 20, false},
        {"left edge at 0x400000", 8, 0x400000, false},
        {"left edge at 1,000 without a mask", 8, 1000, true, false},
        {"left edge at 32,767 without a mask", 8, side, false, false},
        {"left edge at -32,767 without a mask", 8, (uint32_t)-(int32_t)side, false, false},
        {"top edge at 32,768", 12, side + 1, false},
        {"right edge at 32,767", 16, side, true},
        {"right edge at 32,768", 16, side + 1, false},
        {"bottom edge at -2^31", 20, 0x80000000, false},
        {"source sheared by 0", 68, FloatBits(0), true},
        {"source sheared by 1,000", 68, FloatBits(1000), true},
        {"source sheared by 1,000.5", 68, FloatBits(1000.5f), false},
        {"source sheared by 1e6", 68, FloatBits(1e6f), false},
        {"source sheared by 1e9", 68, FloatBits(1e9f), false},
        {"source sheared by -1e9", 72, FloatBits(-1e9f), false},
        {"source scaled by -1,000", 64, FloatBits(-1000), true},
        {"source scaled by NaN", 76, 0x7FC00000, false},
        {"source moved 2^22", 80, FloatBits(4194304.0f), true},
        {"source moved 2^22 + 512", 84, FloatBits(4194816.0f), false},
    };
    for (const Case& c : cases) {
        Bytes b = c.withMask ? masked : unmasked;
        const size_t at = FindRecord(b, 79);
        ASSERT_NE(at, 0u) << c.what;
        ASSERT_EQ(Get32(b, at + 124) != 0, c.withMask) << c.what;
        Put32(b, at + c.field, c.value);
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()) == PictureFormat::Emf, c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_TRUE(LoadsAndDraws(b)) << c.what;
        }
    }
}

// An angle arc's radius stops at 2^19 units, and its circle within the
// reach of a curve from the frame (core/metafile_reach.h): the system's arc
// code writes out of its bounds on a radius of 2^20 pixels drawn. Both sides
// of each limit; what passes draws.
TEST_F(MetafileCheck, AngleArcRadiiPastWhatPlaybackTakesAreRefused)
{
    struct Case {
        const char* what;
        uint32_t radius;
        bool large;   // a frame of 10 x 10 mm on a device of 100,000 pixels a millimetre
        bool accepted;
    };
    // Round (50, 50) in the frame of 64 x 32 pixels, whose curves reach
    // 7 frames above it and below: 256 pixels down.
    const Case cases[] = {
        {"radius 0", 0, false, true},
        {"radius 206: 7 frames down", 206, false, true},
        {"radius 207", 207, false, false},
        {"radius 2^20", 1 << 20, false, false},
        {"radius 2^19 in a large frame", 1 << 19, true, true},
        {"radius 2^19 + 1 in a large frame", (1 << 19) + 1, true, false},
        {"radius 2^20 in a large frame", 1 << 20, true, false},
        {"radius 2^32 - 1 in a large frame", 0xFFFFFFFF, true, false},
    };
    for (const Case& c : cases) {
        Bytes b = MakeEmf({{41, {50, 50, c.radius, 0, FloatBits(90)}}}, c.large ? 1000 : 2000);
        if (c.large) {
            Put32(b, 72, 100000);
            Put32(b, 76, 100000);
            Put32(b, 80, 1);
            Put32(b, 84, 1);
        }
        EXPECT_EQ(CheckPictureBytes(b.data(), b.size()) == PictureFormat::Emf, c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_TRUE(LoadsAndDraws(b)) << c.what;
        }
    }
}

namespace {

// A packed 2 x 2 bitmap of 24 bits a pixel: its header and two rows.
std::vector<uint16_t> PackedDib2x2()
{
    std::vector<uint16_t> dib = {40, 0, 2, 0, 2, 0, 1, 24, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    dib.insert(dib.end(), 8, 0x8040);
    return dib;
}

std::vector<uint16_t> Joined(std::vector<uint16_t> a, const std::vector<uint16_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The objects every record below plays with: a brush in slot 0, a region
// in slot 1 and a palette in slot 2.
const uint32_t kSlots = 3;
std::vector<WmfRecord> SlotObjects()
{
    return {{0x02FC, {0, 0x00FF, 0, 0}},
            {0x06FF, {0, 6, 0, 0, 34, 1, 2, 0, 0, 10, 10, 2, 0, 10, 0, 10, 2}},
            {0x00F7, {0x300, 1, 0x00FF, 0}}};
}

// A long record to follow the one played: a record cut short would have
// playback read its words.
const WmfRecord kLongRecord = {0x0325, std::vector<uint16_t>(1 + 2 * 300, 0x0100)};

struct PlayedRecord {
    const char* what;
    WmfRecord shortest;   // the shortest record whose words playback reads whole
    uint32_t slots;       // bit k set: word k is an object slot
};

// Every record the walk takes, each as short as playback reads it whole.
std::vector<PlayedRecord> EveryPlayedRecord()
{
    const uint16_t ab = 'a' | ('b' << 8);
    // Copies of an old bitmap: 8 x 1 pixels of 1 bit behind the copy's
    // words, which playback reads as a bitmap of no width.
    const std::vector<uint16_t> oldBitmap = {0, 8, 1, 2, 0x0101, 0x00AA};
    return {
        {"SAVEDC", {0x001E, {}}, 0},
        {"REALIZEPALETTE", {0x0035, {}}, 0},
        {"SETPALENTRIES", {0x0037, {0, 0}}, 0},
        {"CREATEPALETTE", {0x00F7, {0x300, 1, 0x00FF, 0}}, 0},
        {"SETBKMODE", {0x0102, {1}}, 0},
        {"SETMAPMODE", {0x0103, {1}}, 0},
        {"SETROP2", {0x0104, {13}}, 0},
        {"SETRELABS", {0x0105, {1}}, 0},
        {"SETPOLYFILLMODE", {0x0106, {1}}, 0},
        {"SETSTRETCHBLTMODE", {0x0107, {3}}, 0},
        {"SETTEXTCHAREXTRA", {0x0108, {1}}, 0},
        {"RESTOREDC", {0x0127, {0xFFFF}}, 0},
        {"INVERTREGION", {0x012A, {1}}, 1},
        {"PAINTREGION", {0x012B, {1}}, 1},
        {"SELECTCLIPREGION", {0x012C, {1}}, 1},
        {"SELECTOBJECT", {0x012D, {0}}, 1},
        {"SETTEXTALIGN", {0x012E, {0}}, 0},
        {"RESIZEPALETTE", {0x0139, {8}}, 0},
        {"DIBCREATEPATTERNBRUSH", {0x0142, Joined({5, 0}, PackedDib2x2())}, 0},
        {"SETLAYOUT", {0x0149, {0, 0}}, 0},
        {"DELETEOBJECT", {0x01F0, {0}}, 1},
        {"CREATEPATTERNBRUSH", {0x01F9, {0, 8, 1, 2, 0x0101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00AA}}, 0},
        {"SETBKCOLOR", {0x0201, {0x00FF, 0}}, 0},
        {"SETTEXTCOLOR", {0x0209, {0x00FF, 0}}, 0},
        {"SETTEXTJUSTIFICATION", {0x020A, {1, 1}}, 0},
        {"SETWINDOWORG", {0x020B, {5, 5}}, 0},
        {"SETWINDOWEXT", {0x020C, {100, 100}}, 0},
        {"SETVIEWPORTORG", {0x020D, {5, 5}}, 0},
        {"SETVIEWPORTEXT", {0x020E, {100, 100}}, 0},
        {"OFFSETWINDOWORG", {0x020F, {5, 5}}, 0},
        {"OFFSETVIEWPORTORG", {0x0211, {5, 5}}, 0},
        {"LINETO", {0x0213, {10, 10}}, 0},
        {"MOVETO", {0x0214, {10, 10}}, 0},
        {"OFFSETCLIPRGN", {0x0220, {1, 1}}, 0},
        {"FILLREGION", {0x0228, {0, 1}}, 3},
        {"SETMAPPERFLAGS", {0x0231, {0, 0}}, 0},
        {"SELECTPALETTE", {0x0234, {0, 2}}, 2},
        {"CREATEPENINDIRECT", {0x02FA, {0, 1, 0, 0x00FF, 0}}, 0},
        {"CREATEFONTINDIRECT", WmfFont(12), 0},
        {"CREATEBRUSHINDIRECT", {0x02FC, {0, 0x00FF, 0, 0}}, 0},
        {"POLYGON", {0x0324, {2, 0, 0, 10, 10}}, 0},
        {"POLYLINE", {0x0325, {2, 0, 0, 10, 10}}, 0},
        {"SCALEWINDOWEXT", {0x0410, {1, 1, 1, 1}}, 0},
        {"SCALEVIEWPORTEXT", {0x0412, {1, 1, 1, 1}}, 0},
        {"EXCLUDECLIPRECT", {0x0415, {10, 10, 0, 0}}, 0},
        {"INTERSECTCLIPRECT", {0x0416, {10, 10, 0, 0}}, 0},
        {"ELLIPSE", {0x0418, {10, 10, 0, 0}}, 0},
        {"FLOODFILL", {0x0419, {0, 0, 5, 5}}, 0},
        {"RECTANGLE", {0x041B, {10, 10, 0, 0}}, 0},
        {"SETPIXEL", {0x041F, {0x00FF, 0, 5, 5}}, 0},
        {"FRAMEREGION", {0x0429, {1, 1, 0, 1}}, 12},
        {"ANIMATEPALETTE", {0x0436, {0, 0}}, 0},
        {"TEXTOUT", {0x0521, {2, ab, 10, 10}}, 0},
        {"POLYPOLYGON", {0x0538, {1, 3, 0, 0, 10, 0, 0, 10}}, 0},
        {"EXTFLOODFILL", {0x0548, {0, 0, 0, 5, 5}}, 0},
        {"ROUNDRECT", {0x061C, {4, 4, 10, 10, 0, 0}}, 0},
        {"PATBLT", {0x061D, {0x0021, 0x00F0, 10, 10, 0, 0}}, 0},
        {"ESCAPE", {0x0626, {15, 2, ab}}, 0},
        {"CREATEREGION", {0x06FF, {0, 6, 0, 0, 34, 1, 2, 0, 0, 10, 10, 2, 0, 10, 0, 10, 2}}, 0},
        {"ARC", {0x0817, {0, 5, 10, 5, 10, 10, 0, 0}}, 0},
        {"PIE", {0x081A, {0, 5, 10, 5, 10, 10, 0, 0}}, 0},
        {"CHORD", {0x0830, {0, 5, 10, 5, 10, 10, 0, 0}}, 0},
        {"BITBLT", {0x0922, Joined({0x0020, 0x00CC, 0, 0, 1, 8, 0, 0}, oldBitmap)}, 0},
        {"DIBBITBLT without a bitmap", {0x0940, {0x0021, 0x00F0, 0, 0, 0, 10, 10, 0, 0}}, 0},
        {"DIBBITBLT", {0x0940, Joined({0x0020, 0x00CC, 0, 0, 2, 2, 0, 0}, PackedDib2x2())}, 0},
        {"EXTTEXTOUT", {0x0A32, {20, 20, 2, 0, ab}}, 0},
        {"STRETCHBLT", {0x0B23, Joined({0x0020, 0x00CC, 1, 8, 0, 0, 10, 10, 0, 0}, oldBitmap)}, 0},
        {"DIBSTRETCHBLT", {0x0B41, Joined({0x0020, 0x00CC, 2, 2, 0, 0, 4, 4, 0, 0}, PackedDib2x2())}, 0},
        {"SETDIBTODEV", {0x0D33, Joined({0, 2, 0, 0, 0, 2, 2, 0, 0}, PackedDib2x2())}, 0},
        {"STRETCHDIB", {0x0F43, Joined({0x0020, 0x00CC, 0, 2, 2, 0, 0, 4, 4, 0, 0}, PackedDib2x2())}, 0},
    };
}

// The placeable metafile of the slot objects, the record and a long record.
Bytes PlayedWmf(const WmfRecord& record)
{
    std::vector<WmfRecord> records = SlotObjects();
    records.push_back(record);
    records.push_back(kLongRecord);
    return MakeWmf(records, kSlots);
}

} // namespace

// Every record the walk takes is held to the words the system's player reads
// of it: the shortest record it reads whole passes, loads and draws; one word
// shorter, playback would read the next record's first word as its own, and
// it is refused; a word playback takes as an object slot at the object count
// or at 65,535 (read unchecked past the table) is refused.
TEST_F(MetafileCheck, EveryRecordIsHeldToTheWordsPlaybackReads)
{
    for (const PlayedRecord& c : EveryPlayedRecord()) {
        const Bytes sound = PlayedWmf(c.shortest);
        EXPECT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Wmf) << c.what;
        EXPECT_TRUE(LoadsAndDraws(sound)) << c.what;
        if (!c.shortest.params.empty()) {
            WmfRecord cut = c.shortest;
            cut.params.pop_back();
            const Bytes b = PlayedWmf(cut);
            EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown) << c.what << ", a word short";
        }
        for (uint32_t k = 0; k < 32; ++k) {
            if (!((c.slots >> k) & 1))
                continue;
            for (uint16_t slot : {(uint16_t)kSlots, (uint16_t)0xFFFF}) {
                WmfRecord past = c.shortest;
                past.params[k] = slot;
                const Bytes b = PlayedWmf(past);
                EXPECT_EQ(CheckPictureBytes(b.data(), b.size()), PictureFormat::Unknown)
                    << c.what << ", word " << k << " at slot " << slot;
            }
        }
    }
}

// A palette's selection is played with a flag in its first word and its slot
// in the second. The metafile of that one record whose slot is 65,535 (56
// bytes) crashed the conversion on open; the format's one-word record, as
// the system also records it, has playback take the next record's first word
// as the slot.
TEST_F(MetafileCheck, SelectedPalettesAreReadWithTheirSlotInTheSecondWord)
{
    struct Case {
        const char* what;
        Bytes picture;
        bool accepted;
    };
    HDC dc = CreateMetaFileA(nullptr);
    struct {
        WORD version, count;
        PALETTEENTRY entries[2];
    } palette = {0x300, 2, {{0, 0, 0, 0}, {255, 0, 0, 0}}};
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
    SelectPalette(dc, pal, FALSE);
    Rectangle(dc, 0, 0, 10, 10);
    const Bytes recorded = PlaceableBits(dc, 40, 30, 96);
    DeleteObject(pal);
    const Case cases[] = {
        {"slot 65,535 in the second word", MakeWmf({{0x0234, {0, 0xFFFF}}}), false},
        {"slot 1 of 1 in the second word", MakeWmf({{0x0234, {0, 1}}}), false},
        {"slot 0 in the second word, 65,535 in the first", MakeWmf({{0x0234, {0xFFFF, 0}}}), true},
        {"one word, a long record after it", MakeWmf({{0x0234, {0}}, kLongRecord}), false},
        {"as the system records it", recorded, false},
    };
    EXPECT_EQ(cases[0].picture.size(), 56u);
    ASSERT_NE(FindWmfRecord(recorded, 0x0234), 0u);
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPictureBytes(c.picture.data(), c.picture.size()) == PictureFormat::Wmf, c.accepted) << c.what;
        EXPECT_EQ(LoadsAndDraws(c.picture), c.accepted) << c.what;
    }
}

// Records whose playback reads them otherwise than the format lays them out
// are held to that reading; the same records read as playback reads them
// pass.
TEST_F(MetafileCheck, RecordsAreHeldToHowPlaybackReadsThem)
{
    const uint16_t ab = 'a' | ('b' << 8);
    // A text of 32,767 characters and one of 32,768, which playback takes as
    // -32,768 and places by words before the record.
    WmfRecord longText = {0x0521, std::vector<uint16_t>(1 + 16384 + 2, ab)};
    longText.params[0] = 0x7FFF;
    longText.params[16385] = longText.params[16386] = 10;
    WmfRecord negativeText = longText;
    negativeText.params[0] = 0x8000;
    // A copy whose words 7 and 8 (the destination's x, the old bitmap's type
    // as the format has them) playback reads as a bitmap of 64 x 64.
    const std::vector<uint16_t> copy = {0x0020, 0x00CC, 0, 0, 1, 8, 0, 0, 0, 8, 1, 8, 0x0101, 1, 2, 3, 4};
    std::vector<uint16_t> farCopy = copy;
    farCopy[7] = farCopy[8] = 64;
    std::vector<uint16_t> reserved(9, 0);
    std::vector<uint16_t> brush = Joined(Joined({0, 8, 1, 2, 0x0101, 0, 0}, reserved), {0x00AA});
    std::vector<uint16_t> styledBrush = brush;
    styledBrush[0] = 3;   // BS_PATTERN
    std::vector<uint16_t> cutBrush = brush;
    cutBrush.erase(cutBrush.begin() + 5);   // the rows where the bits' place is
    struct Case {
        const char* what;
        WmfRecord sound, hostile;
    };
    const Case cases[] = {
        {"text of 32,768 characters", longText, negativeText},
        {"spacing read in pairs", {0x0A32, {20, 20, 2, 0, ab, 8, 8}}, {0x0A32, {20, 20, 2, 0x2000, ab, 8, 8}}},
        {"glyphs past the record", {0x0A32, {20, 20, 2, 0x0010, ab, 8, 8}}, {0x0A32, {20, 20, 4, 0x0010, ab, ab}}},
        {"stretched copy without its bitmap",
         {0x0B41, Joined({0x0021, 0x00F0, 2, 2, 0, 0, 4, 4, 0, 0}, PackedDib2x2())},
         {0x0B41, {0x0021, 0x00F0, 0, 0, 0, 0, 4, 4, 0, 0, 0}}},
        {"copy without its bitmap", {0x0922, copy}, {0x0922, {0x0021, 0x00F0, 0, 0, 0, 4, 4, 0, 0}}},
        {"copy whose bitmap playback reads past the record", {0x0922, copy}, {0x0922, farCopy}},
        {"pattern brush of a bitmap brush's style", {0x01F9, brush}, {0x01F9, styledBrush}},
        {"pattern brush whose rows start at the bits' place", {0x01F9, brush}, {0x01F9, cutBrush}},
        {"font whose face name is cut", WmfFont(12), {0x02FB, {12, 0, 0, 0, 400, 0, 0, 0, 0, 'A'}}},
    };
    for (const Case& c : cases) {
        const Bytes sound = MakeWmf({c.sound, kLongRecord}), hostile = MakeWmf({c.hostile, kLongRecord});
        EXPECT_EQ(CheckPictureBytes(sound.data(), sound.size()), PictureFormat::Wmf) << c.what;
        EXPECT_TRUE(LoadsAndDraws(sound)) << c.what;
        EXPECT_EQ(CheckPictureBytes(hostile.data(), hostile.size()), PictureFormat::Unknown) << c.what;
    }
}

// A document holding a metafile whose palette selection names slot 65,535
// opens: the picture is kept as its bytes, never played, and the records
// around it keep theirs.
TEST_F(MetafileCheck, DocumentWithAPaletteSelectionPastTheSlotsOpens)
{
    const Bytes good = MakeWmf({{0x0234, {0, 0}}, kPen, kSelect, kPolyline});
    ThreePictureStream stream = ThreePictureNodesStream(good, folder);
    ASSERT_FALSE(stream.bytes.empty());
    // The selection's second word: after the placeable and standard headers
    // and the record's size and function.
    const size_t slot = stream.middle + 22 + 18 + 6 + 2;
    stream.bytes[slot] = stream.bytes[slot + 1] = 0xFF;
    const Bytes hostile(stream.bytes.begin() + stream.middle, stream.bytes.begin() + stream.middle + good.size());

    TestModel back;
    MessageLog log;
    ASSERT_EQ(ReadStreamBytes(back.model, stream.bytes, folder), 1);
    // Never played: kept as its bytes, and written back as they were.
    ExpectMiddlePictureKept(back.model, hostile);
    EXPECT_TRUE(StreamBytes(back.model, folder) == stream.bytes);
}
