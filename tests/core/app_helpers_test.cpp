// The application helpers: counts, colours, file types, times, file sizes,
// the text font and the clipboard.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include "core/app_helpers.h"
#include "core/picture_extensions.h"
#include "tests/common/test_support.h"

namespace {

// Bytes come out highest first: 0x12345678 gives 12 34 56 78, and 258 = 0x102 gives 00 00 01 02.
TEST(WriteCount32, MostSignificantByteFirst)
{
    struct { uint32_t value; unsigned char bytes[4]; } cases[] = {
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
        {static_cast<uint32_t>(-1), {0xFF, 0xFF, 0xFF, 0xFF}},
        {258, {0x00, 0x00, 0x01, 0x02}},
        {0x12345678, {0x12, 0x34, 0x56, 0x78}},
        {0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The 0xAA fill makes a byte the writer skipped show as a mismatch, even for zero.
        unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        WriteCount32(c.value, out);
        EXPECT_EQ(0, std::memcmp(out, c.bytes, 4)) << c.value;
    }
}

// Commas go every three digits from the right for four to nine characters; a ten-character text
// and the empty text come back as they are.
TEST(InsertThousandsSeparators, ByLength)
{
    struct { const char* in; const char* out; } cases[] = {
        {"123", "123"}, {"1234", "1,234"}, {"123456", "123,456"}, {"1234567", "1,234,567"},
        {"123456789", "123,456,789"}, {"1234567890", "1234567890"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, InsertThousandsSeparators(c.in)) << c.in;
}

// A positive amount darkens and a negative one lightens each channel, clamped to 0..0xFF: 0x102030
// less 0x20 gives 0x000010. Black told to darken and white told to lighten both become grey
// 0x808080.
TEST(ShadeColour, ChannelsClampedAndGreyForBlackAndWhite)
{
    struct { int colour, amount, expected; } cases[] = {
        {0, 10, 0x808080}, {0, -10, 0x0A0A0A}, {0xFFFFFF, -10, 0x808080},
        {0x102030, 0x20, 0x000010}, {0xFFFFFF, 64, 0xBFBFBF}, {0x80FF40, -0x40, 0xC0FF80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ShadeColour(c.colour, c.amount)) << std::hex << c.colour << " " << c.amount;
}

// MM:SS below 3600 seconds, HH:MM:SS from then on; 65535 = 18 × 3600 + 12 × 60 + 15 gives
// 18:12:15.
TEST(FormatSeconds, MinutesBelowAnHourHoursFromThen)
{
    struct { int seconds; const char* text; } cases[] = {
        {0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {65535, "18:12:15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatSeconds(c.seconds)) << c.seconds;
}

// Each check returns its type name or an empty text, so every path is expected to be at most one
// kind.
TEST(FileTypes, ByExtensionInLowerCase)
{
    // Only the extension of the last path part counts, in any case: dir.jpg\file has its dot only
    // in the folder, and mp4 is known to neither check.
    struct { const char* path; const char* image; const char* video; } cases[] = {
        {"a.JPG", "jpeg", ""}, {"a.jpeg", "jpeg", ""}, {"b.gif", "gif", ""}, {"c.Bmp", "bmp", ""},
        {"d.png", "png", ""}, {"a.tif", "tiff", ""}, {"a.TIFF", "tiff", ""}, {"a", "", ""},
        {"dir.jpg\\file", "", ""}, {"v.AVI", "", "avi"}, {"a.mpg", "", "mpeg"}, {"a.mpeg", "", "mpeg"},
        {"a.wmv", "", "wmv"}, {"a.wmx", "", "wmx"}, {"a.asf", "", "asf"}, {"a.mp4", "", ""},
        {"C:\\表\\写真.png", "png", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.image, IsImageFile(c.path)) << c.path;
        EXPECT_EQ(c.video, IsVideoFile(c.path)) << c.path;
    }
}

// One table turns an extension into a picture type, for the insertions,
// the drops and the export alike; an extension it does not name is none.
TEST(FileTypes, OneTableOfPictureExtensions)
{
    // Apart from case the match is exact: jpe, pngx and jpg with a trailing space name no type,
    // nor does mpeg.
    const char* const cases[][2] = {
        {"jpg", "jpeg"}, {"JPEG", "jpeg"}, {"Tif", "tiff"}, {"tiff", "tiff"}, {"gif", "gif"},
        {"BMP", "bmp"},  {"png", "png"},   {"jpe", ""},     {"", ""},         {"jpg ", ""},
        {"mpeg", ""},    {"foo", ""},      {"pngx", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], PictureTypeOfExtension(c[0])) << c[0];
        EXPECT_EQ(c[1], IsImageFile(std::string("C:\\写真\\x.") + c[0])) << c[0];
    }
}

// The first n characters are binary digits, highest first; any character but '1' counts as 0, so
// '1x1-' reads as 1010 = 10.
TEST(BitsTextToInt, BinaryMostSignificantFirst)
{
    EXPECT_EQ(11, BitsTextToInt(4, "1011"));
    EXPECT_EQ(2, BitsTextToInt(2, "1011"));
    EXPECT_EQ(10, BitsTextToInt(4, "1x1-"));
    EXPECT_EQ(0, BitsTextToInt(0, "1"));
    // A text shorter than the length is read as if padded with zeros, never beyond its end.
    EXPECT_EQ(4, BitsTextToInt(3, "1"));
}

TEST(IsPointTripleAt, AllThreeMustEqual)
{
    POINT p[5] = {{1, 1}, {5, 6}, {5, 6}, {5, 6}, {5, 7}};
    EXPECT_TRUE(IsPointTripleAt(p, 1, 5, 6));
    EXPECT_FALSE(IsPointTripleAt(p, 2, 5, 6));
    // Index 0 starts at p[0] = (1, 1); index 2 reaches p[4] = (5, 7).
    EXPECT_FALSE(IsPointTripleAt(p, 0, 5, 6));
}

TEST(RandomLightColour, LightChannelsAndOneChosenChannel)
{
    // The colour comes from rand(), so the same seed repeats it.
    std::srand(1234);
    int first = RandomLightColour(255);
    std::srand(1234);
    EXPECT_EQ(first, RandomLightColour(255));
    // With 0 as argument, each draw has exactly one zero channel, the others multiples of 8 from
    // 192 to 248.
    for (int i = 0; i < 200; ++i) {
        int c = RandomLightColour(0);
        int channels[3] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
        int zeros = 0;
        for (int v : channels) {
            if (v == 0)
                ++zeros;
            else
                EXPECT_TRUE(v >= 192 && v <= 248 && v % 8 == 0) << v;
        }
        EXPECT_EQ(1, zeros);
    }
}

TEST(SecondsToTimeToday, TimeOfDay)
{
    SYSTEMTIME t = SecondsToTimeToday(3 * 3600 + 25 * 60 + 7);
    EXPECT_EQ(3, t.wHour);
    EXPECT_EQ(25, t.wMinute);
    EXPECT_EQ(7, t.wSecond);
}

// The folder is the text before the last backslash; no backslash gives an empty folder, and commas
// and spaces stay.
TEST(FolderOfPath, UpToTheLastBackslashOfTheText)
{
    struct { const char* path; const char* folder; } cases[] = {
        {"C:\\docs\\a.tly", "C:\\docs"}, {"a.tly", ""}, {"C:\\a.tly", "C:"},
        // "表" and "ソ" end in the byte 0x5C: it is no folder separator.
        {"C:\\表", "C:"}, {"C:\\ソフト\\表.tly", "C:\\ソフト"}, {"D:\\My Docs, old\\x", "D:\\My Docs, old"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder, FolderOfPath(c.path)) << c.path;
}

class FileSize : public ::testing::Test {
protected:
    void SetUp() override { folder = testsupport::MakeTempFolder("size"); }
    void TearDown() override { testsupport::RemoveTree(folder); }
    std::string folder;
};

TEST_F(FileSize, MissingFileGivesMinusOne)
{
    // A missing file gives -1, kept apart from an empty file's 0.
    EXPECT_EQ(-1, GetFileSizeOfPath(folder + "\\none.bin"));
}

// 5 GiB + 7 = 5368709127 bytes needs more than 32 bits, so both halves of the size must be joined.
TEST_F(FileSize, SizesOfFourGigabytesAndMoreComeOutWhole)
{
    std::string path = folder + "\\big.bin";
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    LARGE_INTEGER size;
    size.QuadPart = 5LL * 1024 * 1024 * 1024 + 7;   // a sparse file: nothing is written
    ASSERT_TRUE(SetFilePointerEx(h, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(h));
    CloseHandle(h);
    EXPECT_EQ(size.QuadPart, GetFileSizeOfPath(path));
}

TEST_F(FileSize, SmallFile)
{
    std::string path = folder + "\\small.bin";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite("12345", 1, 5, f);
    std::fclose(f);
    EXPECT_EQ(5, GetFileSizeOfPath(path));
}

// SelectTextFont selects a new font into the DC, stores it through its reference argument and
// returns the font the DC had before.
TEST(SelectTextFont, ReplacedFontIsDeselectedAndDeleted)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(dc);
    HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    HFONT font = nullptr;
    // An empty face name gives the default face checked below; the last flag asks for bold.
    HFONT previous = SelectTextFont("", 12, 0, 0, 0, 0, 1, font, dc);
    EXPECT_EQ(original, previous);
    ASSERT_TRUE(font);
    EXPECT_EQ(font, GetCurrentObject(dc, OBJ_FONT));
    LOGFONTA lf;
    ASSERT_TRUE(GetObjectA(font, sizeof(lf), &lf));
    EXPECT_STREQ("Meiryo UI", lf.lfFaceName);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    // Height is the point size in pixels at the DC's vertical resolution, negative to ask for
    // character height: 12 points at 96 dpi is -16.
    EXPECT_EQ(-MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 72), lf.lfHeight);

    // The second call replaces the font that is selected in dc: it must be
    // deleted for real, and what comes back is safe to select again.
    HFONT first = font;
    HFONT again = SelectTextFont("MS UI Gothic", 1, 1, 1, 1, 90, 0, font, dc);
    EXPECT_NE(first, font);
    // GetObjectType gives 0 once a handle names no GDI object, so the first font is gone.
    EXPECT_EQ(0u, GetObjectType(first));
    EXPECT_NE(first, again);
    EXPECT_NE(0u, GetObjectType(again));
    ASSERT_TRUE(GetObjectA(font, sizeof(lf), &lf));
    // Size 1 is raised to 2 points, and the angle 90 is kept in tenths of a degree as 900.
    EXPECT_EQ(-MulDiv(2, GetDeviceCaps(dc, LOGPIXELSY), 72), lf.lfHeight);   // at least 2 points
    EXPECT_EQ(900, lf.lfEscapement);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);
    EXPECT_TRUE(lf.lfItalic && lf.lfStrikeOut && lf.lfUnderline);

    // The font is deselected first, since an object still selected into a DC cannot be deleted.
    SelectObject(dc, original);
    EXPECT_TRUE(DeleteObject(font));
    DeleteDC(dc);
}

// The owner selects a font made like SelectTextFont's for its life, then
// puts the DC's font back and deletes its own.
TEST(TextFontSelection, SelectsForItsLifeThenRestoresAndDeletes)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(dc);
    HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    HGDIOBJ held = nullptr;
    {
        // The flag right after the size asks for italic and the last for bold.
        TextFontSelection font(dc, "MS UI Gothic", 14, 1, 0, 0, 0, 1);
        held = GetCurrentObject(dc, OBJ_FONT);
        ASSERT_NE(original, held);
        LOGFONTA lf;
        ASSERT_TRUE(GetObjectA(held, sizeof(lf), &lf));
        EXPECT_STREQ("MS UI Gothic", lf.lfFaceName);
        EXPECT_EQ(FW_BOLD, lf.lfWeight);
        EXPECT_TRUE(lf.lfItalic);
        EXPECT_EQ(-MulDiv(14, GetDeviceCaps(dc, LOGPIXELSY), 72), lf.lfHeight);
    }
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(0u, GetObjectType(held));
    DeleteDC(dc);
}

TEST(SetClipboardText, PutsTheTextAndReportsSuccess)
{
    std::string text = "クリップボード\nline 2";
    // 1 means the text was placed; multibyte characters and the newline read back unchanged as
    // CF_TEXT.
    ASSERT_EQ(1, SetClipboardText(text, 0));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(data);
    const char* p = static_cast<const char*>(GlobalLock(data));
    ASSERT_TRUE(p);
    EXPECT_EQ(text, std::string(p));
    GlobalUnlock(data);
    CloseClipboard();
}

// Manual-reset events: ready once the helper thread holds the clipboard, done to make it let go.
struct HoldArgs {
    HANDLE ready, done;
};

DWORD WINAPI HoldClipboard(LPVOID p)
{
    HoldArgs* a = static_cast<HoldArgs*>(p);
    // The clipboard is opened for a window of this thread and stays held until CloseClipboard
    // below.
    HWND w = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    OpenClipboard(w);
    SetEvent(a->ready);
    // Held until the test has tried, however long a busy machine makes it.
    WaitForSingleObject(a->done, INFINITE);
    CloseClipboard();
    DestroyWindow(w);
    return 0;
}

// While another window holds the clipboard open, nothing can be put there:
// that is a failure, not a success.
TEST(SetClipboardText, ReportsFailureWhenTheClipboardIsHeld)
{
    HWND holder = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(holder);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HoldArgs args = {ready, done};
    HANDLE thread = CreateThread(nullptr, 0, &HoldClipboard, &args, 0, nullptr);
    ASSERT_TRUE(thread);
    // The calls are made only once the helper holds the clipboard; made earlier, they could
    // succeed.
    WaitForSingleObject(ready, INFINITE);
    EXPECT_EQ(0, SetClipboardText("held", 0));
    // Both values of the second argument report 0.
    EXPECT_EQ(0, SetClipboardText("held", 1));
    SetEvent(done);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(ready);
    CloseHandle(done);
    DestroyWindow(holder);
}

}  // namespace

#include <ole2.h>
#include <olectl.h>
#include <vector>
#include "core/picture_io.h"
#include <algorithm>

namespace {

// Each test starts with one picture: a 3 × 2 screen-compatible bitmap turned into BMP bytes and
// loaded back.
class WritePictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        folder = testsupport::MakeTempFolder("pict");
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
        ReleaseDC(nullptr, screen);
        ASSERT_TRUE(BitmapToBmpBytes(bitmap, bmp));
        DeleteObject(bitmap);
        picture = LoadPictureFromBytes(bmp.data(), bmp.size());
        ASSERT_TRUE(picture);
    }
    void TearDown() override
    {
        if (picture)
            picture->Release();
        testsupport::RemoveTree(folder);
        OleUninitialize();
    }
    // A file that cannot be opened gives an empty vector.
    std::vector<unsigned char> ReadAll(const std::string& path)
    {
        std::vector<unsigned char> data;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return data;
        int c;
        while ((c = std::fgetc(f)) != EOF)
            data.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
        return data;
    }
    std::string folder;
    std::vector<unsigned char> bmp;
    IPicture* picture = nullptr;
};

TEST_F(WritePictureTest, WithAndWithoutTheLength)
{
    std::string withPath = folder + "\\with.bin", withoutPath = folder + "\\without.bin";
    FILE* f = std::fopen(withPath.c_str(), "wb");
    ASSERT_TRUE(f);
    // 1 puts the length before the picture's bytes; 0 writes the bytes alone.
    EXPECT_EQ(1, WritePicture(f, 1, picture));
    std::fclose(f);
    f = std::fopen(withoutPath.c_str(), "wb");
    ASSERT_TRUE(f);
    EXPECT_EQ(1, WritePicture(f, 0, picture));
    std::fclose(f);
    std::vector<unsigned char> with = ReadAll(withPath), without = ReadAll(withoutPath);
    ASSERT_GT(without.size(), 0u);
    ASSERT_EQ(without.size() + 4, with.size());
    // The length is read back highest byte first, as WriteCount32 writes it.
    size_t n = (size_t(with[0]) << 24) | (size_t(with[1]) << 16) | (size_t(with[2]) << 8) | with[3];
    EXPECT_EQ(without.size(), n);
    EXPECT_TRUE(std::equal(without.begin(), without.end(), with.begin() + 4));
    EXPECT_EQ('B', without[0]);
    EXPECT_EQ('M', without[1]);
}

// A write that fails is reported, not taken for success.
TEST_F(WritePictureTest, FailedWriteAndNoPictureGiveZero)
{
    std::string path = folder + "\\ro.bin";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
    // Opened read-only, the stream refuses every write, with or without the length.
    f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    EXPECT_EQ(0, WritePicture(f, 1, picture));
    EXPECT_EQ(0, WritePicture(f, 0, picture));
    std::fclose(f);
    f = std::fopen(path.c_str(), "wb");
    // With no picture nothing is written, not even the length, so the file stays empty.
    EXPECT_EQ(0, WritePicture(f, 1, nullptr));
    std::fclose(f);
    EXPECT_EQ(0, GetFileSizeOfPath(path));
}

}  // namespace
