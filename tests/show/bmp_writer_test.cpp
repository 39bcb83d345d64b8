// The program's own BMP writer: the header fields of every row, the
// run-length rows read back by a decoder of the tests' own, and a file that
// cannot be written.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "show/bmp_writer.h"
#include "tests/common/test_support.h"
#include "tests/show/output_support.h"

using namespace outtest;

namespace {

// Decodes run-length rows (bottom-up) into `height` rows of `width` pixel
// indexes; false on a mark the format does not have or data past its end.
bool DecodeRle(const std::vector<unsigned char>& data, bool four, int width, int height,
               std::vector<std::vector<int>>* rows)
{
    rows->assign((size_t)height, std::vector<int>((size_t)width, -1));
    int x = 0, y = 0;
    size_t i = 0;
    auto put = [&](int v) {
        if (x >= width || y >= height)
            return false;
        (*rows)[(size_t)y][(size_t)x++] = v;
        return true;
    };
    while (i + 1 < data.size()) {
        const int a = data[i], b = data[i + 1];
        i += 2;
        if (a > 0) {
            for (int k = 0; k < a; ++k)
                if (!put(four ? ((k & 1) ? b & 15 : b >> 4) : b))
                    return false;
        } else if (b == 0) {
            x = 0;
            ++y;
        } else if (b == 1) {
            return i == data.size();
        } else if (b == 2) {
            return false;   // the writer never moves the position
        } else {
            const size_t bytes = four ? (size_t)(b + 1) / 2 : (size_t)b;
            if (i + bytes > data.size())
                return false;
            for (int k = 0; k < b; ++k)
                if (!put(four ? ((k & 1) ? data[i + k / 2] & 15 : data[i + k / 2] >> 4) : data[i + k]))
                    return false;
            i += bytes + (bytes & 1);
        }
    }
    return false;
}

class BmpWriter : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testsupport::MakeTempFolder("bmpw"); }
    void TearDown() override { testsupport::RemoveTree(folder_); }
    std::vector<unsigned char> Write(HBITMAP bitmap, DWORD compression, int bitCount)
    {
        const std::string path = folder_ + "\\out.bmp";
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        const int ok = WriteBmpFile(path, compression, dc, bitmap, bitCount);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(1, ok);
        return testsupport::ReadFileBytes(path);
    }
    std::string folder_;
};

}  // namespace

TEST_F(BmpWriter, HeaderFieldsOfEveryRowForA3x2Bitmap)
{
    struct Case {
        int row;
        uint32_t offBits, size, sizeImage, compression;
        int bitCount;
    };
    // The uncompressed rows: info sizes 48, 104, 1064, 52, 40, rows rounded to 4 bytes.
    const Case cases[] = {
        {1, 62, 70, 8, BI_RGB, 1},        {2, 118, 126, 8, BI_RGB, 4},   {4, 1078, 1086, 8, BI_RGB, 8},
        {6, 66, 82, 16, BI_BITFIELDS, 16}, {7, 54, 78, 24, BI_RGB, 24},   {8, 66, 90, 24, BI_BITFIELDS, 32},
    };
    HBITMAP bitmap = MakeBitmap(3, 2, {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        DWORD compression = 99;
        int bitCount = 0;
        ASSERT_TRUE(BmpFormatOfRow(c.row, &compression, &bitCount));
        EXPECT_EQ(c.bitCount, bitCount);
        EXPECT_EQ(c.compression, compression);
        const std::vector<unsigned char> f = Write(bitmap, compression, bitCount);
        ASSERT_EQ(c.size, f.size());
        EXPECT_EQ(0x4D42, Le16(f, 0));
        EXPECT_EQ(c.size, Le32(f, 2));
        EXPECT_EQ(0u, Le32(f, 6));
        EXPECT_EQ(c.offBits, Le32(f, 10));
        EXPECT_EQ(40u, Le32(f, 14));
        EXPECT_EQ(3u, Le32(f, 18));
        EXPECT_EQ(2u, Le32(f, 22));   // positive: bottom-up rows
        EXPECT_EQ(1, Le16(f, 26));
        EXPECT_EQ(c.bitCount, Le16(f, 28));
        EXPECT_EQ(c.compression, Le32(f, 30));
        EXPECT_EQ(c.sizeImage, Le32(f, 34));
    }
    DeleteObject(bitmap);
}

TEST_F(BmpWriter, MasksOfTheBitFieldRowsMatchTheirPixels)
{
    // Bottom row first in the file: the top row's red pixel comes last.
    HBITMAP bitmap = MakeBitmap(1, 2, {0xFF0000, 0x0000FF});
    std::vector<unsigned char> f = Write(bitmap, BI_BITFIELDS, 16);
    ASSERT_EQ(74u, f.size());
    EXPECT_EQ(0x7C00u, Le32(f, 54));
    EXPECT_EQ(0x03E0u, Le32(f, 58));
    EXPECT_EQ(0x001Fu, Le32(f, 62));
    EXPECT_EQ(0x001F, Le16(f, 66));   // blue, bottom row
    EXPECT_EQ(0x7C00, Le16(f, 70));   // red, top row
    f = Write(bitmap, BI_BITFIELDS, 32);
    EXPECT_EQ(0xFF0000u, Le32(f, 54));
    EXPECT_EQ(0x00FF00u, Le32(f, 58));
    EXPECT_EQ(0x0000FFu, Le32(f, 62));
    EXPECT_EQ(0x0000FFu, Le32(f, 66) & 0xFFFFFF);
    EXPECT_EQ(0xFF0000u, Le32(f, 70) & 0xFFFFFF);
    DeleteObject(bitmap);
}

TEST_F(BmpWriter, RunLengthRowsDecodeToTheUncompressedOnes)
{
    // Runs, stretches without runs (odd and even lengths), single pixels
    // between runs, and a row longer than one run can hold.
    const int w = 301, h = 4;
    std::vector<uint32_t> px((size_t)w * h);
    const uint32_t palette[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int k;
            if (y == 0)
                k = x < 280 ? 1 : (x % 6);              // a run of 280, then changes
            else if (y == 1)
                k = x % 6;                               // no runs at all
            else if (y == 2)
                k = (x / 7) % 2 ? 2 : (x % 3 ? 3 : 4);   // short runs between literals
            else
                k = x == 150 ? 5 : 0;                    // one pixel in a long run
            px[(size_t)y * w + x] = palette[k];
        }
    HBITMAP bitmap = MakeBitmap(w, h, px);
    for (int bits : {8, 4}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        const DWORD rle = bits == 8 ? BI_RLE8 : BI_RLE4;
        const std::vector<unsigned char> plain = Write(bitmap, BI_RGB, bits);
        const std::vector<unsigned char> packed = Write(bitmap, rle, bits);
        ASSERT_GT(plain.size(), 54u);
        ASSERT_GT(packed.size(), 54u);
        const uint32_t offPlain = Le32(plain, 10), offPacked = Le32(packed, 10);
        EXPECT_EQ(offPlain, offPacked);
        EXPECT_EQ(rle, Le32(packed, 30));
        EXPECT_EQ(packed.size() - offPacked, Le32(packed, 34));
        EXPECT_EQ(packed.size(), Le32(packed, 2));
        // The same colour table.
        EXPECT_EQ(0, std::memcmp(plain.data() + 54, packed.data() + 54, offPlain - 54));
        std::vector<std::vector<int>> rows;
        ASSERT_TRUE(DecodeRle(std::vector<unsigned char>(packed.begin() + offPacked, packed.end()), bits == 4, w, h,
                              &rows));
        const size_t stride = ((size_t)bits * w + 31) / 32 * 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char byte = plain[offPlain + y * stride + (bits == 8 ? x : x / 2)];
                const int expected = bits == 8 ? byte : ((x & 1) ? byte & 15 : byte >> 4);
                ASSERT_EQ(expected, rows[y][x]) << "x " << x << " y " << y;
            }
        EXPECT_LT(packed.size(), plain.size());
    }
    DeleteObject(bitmap);
}

TEST(RleEncoder, MarksOfSmallRows)
{
    // 8 bits: a run of 3, then a stretch without a run of 3 in absolute
    // mode (padded to a word).
    const uint8_t rows8[] = {7, 7, 7, 1, 2, 3, 9, 9, 0, 0, 0, 0};
    EXPECT_EQ((std::vector<uint8_t>{3, 7, 0, 5, 1, 2, 3, 9, 9, 0, 0, 1}), EncodeRle8(rows8, 8, 1, 12));
    // Two different pixels: runs of one; the next row a run of two.
    const uint8_t pair[] = {1, 2, 0, 0, 5, 5, 0, 0};
    EXPECT_EQ((std::vector<uint8_t>{1, 1, 1, 2, 0, 0, 2, 5, 0, 1}), EncodeRle8(pair, 2, 2, 4));
    // 4 bits: nibbles 0xA 0xA 0xA 0xA 0x1 0x2 0x3.
    const uint8_t rows4[] = {0xAA, 0xAA, 0x12, 0x30};
    EXPECT_EQ((std::vector<uint8_t>{4, 0xAA, 0, 3, 0x12, 0x30, 0, 1}), EncodeRle4(rows4, 7, 1, 4));
}

TEST_F(BmpWriter, AFileThatCannotBeCreatedIsReportedAndLeavesNothing)
{
    HBITMAP bitmap = MakeBitmap(2, 2, {0, 0, 0, 0});
    const std::string path = folder_ + "\\missing\\out.bmp";
    Answers answers({IDOK});
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    EXPECT_EQ(0, WriteBmpFile(path, BI_RGB, dc, bitmap, 24));
    EXPECT_EQ(0, WriteBmpFile(folder_ + "\\x.bmp", BI_RLE8, dc, bitmap, 4));   // RLE8 is 8 bits only
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(2u, Answers::Texts().size());
    EXPECT_EQ(Answers::Text(30025, "ファイルオープンエラー\n"), Answers::Texts()[0]);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder_ + "\\x.bmp").c_str()));
    DeleteObject(bitmap);
}

namespace {

// Writes the first `g_writesLeft` parts, then fails as a full disk does.
int g_writesLeft = 0;
BOOL WINAPI WriteUntilFull(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED overlapped)
{
    if (g_writesLeft-- > 0)
        return WriteFile(file, bytes, count, written, overlapped);
    SetLastError(ERROR_DISK_FULL);
    if (written)
        *written = 0;
    return FALSE;
}

}  // namespace

// A file whose header, info block or pixels could not be written is reported
// by its step and deleted: no partial picture is left behind, neither of the
// plain writer nor of the transparent one.
TEST_F(BmpWriter, AFailedWriteIsReportedAndItsPartialFileDeleted)
{
    struct Case {
        int writes;
        const char* step;
    };
    const Case cases[] = {
        {0, "BITMAPFILEHEADER書き込みエラー\n"},
        {1, "BITMAPINFO書き込みエラー\n"},
        {2, "ビット配列書き込みエラー\n"},
    };
    HBITMAP bitmap = MakeBitmap(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF, 0x808080});
    const std::string path = folder_ + "\\partial.bmp";
    const BmpWriteCall system = BmpFileWrite();
    BmpFileWrite() = WriteUntilFull;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    for (const Case& c : cases) {
        for (int transparent = 0; transparent < 2; ++transparent) {
            Answers answers({IDOK});
            g_writesLeft = c.writes;
            const int ok = transparent ? WriteTransparentBmp(path, bitmap, 3, 2, 0xFFFFFF)
                                       : WriteBmpFile(path, BI_RGB, dc, bitmap, 24);
            EXPECT_EQ(0, ok) << c.step;
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << c.step << " " << transparent;
            ASSERT_EQ(1u, Answers::Texts().size());
            EXPECT_EQ(Answers::Text(30025, c.step), Answers::Texts()[0]);
        }
    }
    BmpFileWrite() = system;
    // With the disk's room back, the same file is written whole.
    EXPECT_EQ(1, WriteBmpFile(path, BI_RGB, dc, bitmap, 24));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
}
