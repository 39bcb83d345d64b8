/*
 * Saves a GDI bitmap as a BMP file in one of eight formats, picked by save-filter row.
 * WriteBmpFile reads the bitmap's rows with GetDIBits. It then run-length encodes them (RLE4 or
 * RLE8), packs them into bit-field pixels (16 or 32 bits), or keeps them as they are. Finally it
 * builds the headers and writes everything through PutBmpFile. WriteTransparentBmp writes 32-bit
 * pixels whose alpha marks the one transparent colour. Each failure shows the bitmap-save message
 * naming the failed step and returns 0. Writes go through the function held by BmpFileWrite, which
 * callers may replace.
 */
#include "show/bmp_writer.h"
#include <cstring>
#include "core/show_message.h"
#include "fw/gdi.h"
#include "res/tessaly_ids.h"

namespace {

struct BmpRow {
    DWORD compression;
    int bitCount;
};
// Rows 1..8 of the picture save filter.
const BmpRow kBmpRows[8] = {
    {BI_RGB, 1}, {BI_RGB, 4}, {BI_RLE4, 4}, {BI_RGB, 8}, {BI_RLE8, 8}, {BI_BITFIELDS, 16}, {BI_RGB, 24}, {BI_BITFIELDS, 32},
};

// Returns 0 so that callers can end with return Fail(step).
int Fail(const char* step)
{
    ShowMessage(kMsgBitmapSaveFailed, nullptr, std::string(step) + "\n", MB_OK | MB_ICONERROR);
    return 0;
}

// Length of the run of equal values starting at i, at most 255.
template <class Get>
int RunAt(Get get, int i, int width)
{
    // For values 5, 5, 5, 7 at i = 0 the result is 3. The cap keeps the count within one byte.
    int n = 1;
    while (i + n < width && n < 255 && get(i + n) == get(i))
        ++n;
    return n;
}

// The shared shape of both encoders: runs of two or more equal pixels are
// encoded, stretches of three or more pixels without such a run go in
// absolute mode, anything shorter as runs of one.
template <class Get, class PutRun, class PutAbsolute>
void EncodeRow(Get get, int width, PutRun putRun, PutAbsolute putAbsolute)
{
    // Absolute mode needs at least three pixels, because in the BMP RLE format a zero byte
    // followed by 0, 1 or 2 is an escape. Row 1,2,3,4,4 becomes one absolute stretch of 5, since
    // the scan stops only at runs of three. Row 1,2,5,5,5 becomes runs of one for 1 and 2, then a
    // run of 3.
    int i = 0;
    while (i < width) {
        const int run = RunAt(get, i, width);
        if (run >= 2) {
            putRun(run, get(i));
            i += run;
            continue;
        }
        int j = i;
        while (j < width && j - i < 255 && RunAt(get, j, width) < 3)
            ++j;
        if (j - i >= 3) {
            putAbsolute(i, j - i);
        } else {
            for (int k = i; k < j; ++k)
                putRun(1, get(k));
        }
        i = j;
    }
}

// 0,0 ends a line; 0,1 ends the bitmap and replaces the end-of-line on the last row.
void EndRow(std::vector<uint8_t>& out, bool last)
{
    out.push_back(0);
    out.push_back(last ? 1 : 0);
}

// Writes the file header, the info block and the pixels; a file that could not be
// written whole is deleted, and the step that failed is reported.
int PutBmpFile(const std::string& path, const BITMAPFILEHEADER& file, const void* info, size_t infoSize,
               const void* pixels, size_t pixelBytes)
{
    // An existing file is replaced, and no one else may open it while it is written.
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return Fail("ファイルオープンエラー");
    const BmpWriteCall write = BmpFileWrite();
    auto put = [out, write](const void* bytes, size_t n) {
        DWORD written = 0;
        return write(out, bytes, (DWORD)n, &written, nullptr) && written == n;
    };
    const char* failed = nullptr;
    if (!put(&file, sizeof(file)))
        failed = "BITMAPFILEHEADER書き込みエラー";
    else if (!put(info, infoSize))
        failed = "BITMAPINFO書き込みエラー";
    else if (!put(pixels, pixelBytes))
        failed = "ビット配列書き込みエラー";
    // A failed close counts only when nothing failed before it, and it reports the pixel-write
    // step.
    if (!CloseHandle(out) && !failed)
        failed = "ビット配列書き込みエラー";
    if (failed) {
        DeleteFileA(path.c_str());
        return Fail(failed);
    }
    return 1;
}

} // namespace

// Returns a reference to a static that starts as WriteFile, so assigning through it changes how
// every later file is written.
BmpWriteCall& BmpFileWrite()
{
    static BmpWriteCall write = WriteFile;
    return write;
}

// The 40-byte header plus a palette of 2, 16 or 256 four-byte entries, or three four-byte masks
// for 16 and 32 bits. 24 bits has neither. Any other count gives 0, which WriteBmpFile rejects.
int BmpInfoSize(int bitCount)
{
    switch (bitCount) {
    case 1: return 40 + 2 * 4;
    case 4: return 40 + 16 * 4;
    case 8: return 40 + 256 * 4;
    case 16:
    case 32: return 40 + 3 * 4;
    case 24: return 40;
    default: return 0;
    }
}

// Rows count from 1: row 3 gives BI_RLE4 with 4 bits.
bool BmpFormatOfRow(int row, DWORD* compression, int* bitCount)
{
    if (row < 1 || row > 8)
        return false;
    *compression = kBmpRows[row - 1].compression;
    *bitCount = kBmpRows[row - 1].bitCount;
    return true;
}

// A run is a count byte then the value. An absolute stretch is 0, n, the n bytes, and a pad byte
// when n is odd so the stretch ends on a word boundary: n = 5 takes 8 bytes.
std::vector<uint8_t> EncodeRle8(const uint8_t* rows, int width, int height, int stride)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows + (size_t)y * stride;
        auto get = [row](int x) { return row[x]; };
        EncodeRow(
            get, width,
            [&out](int n, uint8_t v) {
                out.push_back((uint8_t)n);
                out.push_back(v);
            },
            [&out, row](int from, int n) {
                out.push_back(0);
                out.push_back((uint8_t)n);
                out.insert(out.end(), row + from, row + from + n);
                if (n & 1)
                    out.push_back(0);
            });
        EndRow(out, y == height - 1);
    }
    return out;
}

std::vector<uint8_t> EncodeRle4(const uint8_t* rows, int width, int height, int stride)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows + (size_t)y * stride;
        // Even pixels sit in the high nibble and odd ones in the low nibble.
        auto get = [row](int x) { return (uint8_t)((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4); };
        EncodeRow(
            get, width,
            [&out](int n, uint8_t v) {
                out.push_back((uint8_t)n);
                // The value goes in both nibbles so that every pixel of the run, alternating
                // between the nibbles, gets it.
                out.push_back((uint8_t)(v << 4 | v));
            },
            [&out, get](int from, int n) {
                out.push_back(0);
                out.push_back((uint8_t)n);
                // n = 5 packs into 3 bytes, with 0 in the last low nibble; the odd byte count then
                // adds a pad byte.
                const int bytes = (n + 1) / 2;
                for (int k = 0; k < bytes; ++k) {
                    const uint8_t hi = get(from + 2 * k);
                    const uint8_t lo = 2 * k + 1 < n ? get(from + 2 * k + 1) : 0;
                    out.push_back((uint8_t)(hi << 4 | lo));
                }
                if (bytes & 1)
                    out.push_back(0);
            });
        EndRow(out, y == height - 1);
    }
    return out;
}

int WriteBmpFile(const std::string& path, DWORD compression, HDC dc, HBITMAP bitmap, int bitCount)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    BITMAP info = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof(info), &info))
        return Fail("BITMAPINFOHEADER取得エラー");
    // With no bits buffer, GetDIBits only fills the header with the bitmap's size and format.
    if (!GetDIBits(dc, bitmap, 0, (UINT)info.bmHeight, nullptr, (BITMAPINFO*)&header, DIB_RGB_COLORS) ||
        header.biWidth <= 0 || header.biHeight == 0)
        return Fail("BITMAPINFOHEADER取得エラー");
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const int infoSize = BmpInfoSize(bitCount);
    const bool rle = compression == BI_RLE4 || compression == BI_RLE8;
    // RLE4 needs 4 bits and RLE8 needs 8 bits; any other pairing is refused.
    if (infoSize == 0 || (rle && bitCount != (compression == BI_RLE4 ? 4 : 8)))
        return Fail("BITMAPINFOHEADER取得エラー");

    // The system's rows: uncompressed rows of the bit count (the run-length
    // rows are encoded from these); the bit-field rows are packed here from
    // 32-bit rows, with masks 5-5-5 and 8-8-8.
    const bool fields = compression == BI_BITFIELDS;
    const int readBits = fields ? 32 : bitCount;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = (WORD)readBits;
    header.biCompression = BI_RGB;
    // Width 10 at 16 bits is read 32 bits wide: readStride = (320 + 31) / 32 * 4 = 40 and stride =
    // (160 + 31) / 32 * 4 = 20. For the other formats the two strides are equal.
    const size_t readStride = (((size_t)readBits * (size_t)width + 31) / 32) * 4;
    const size_t stride = (((size_t)bitCount * (size_t)width + 31) / 32) * 4;
    header.biSizeImage = (DWORD)(readStride * (size_t)height);
    header.biClrUsed = 0;
    header.biClrImportant = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> infoBytes;
    try {
        pixels.assign(readStride * (size_t)height, 0);
    } catch (...) {
        return Fail("配列確保用領域作成エラー");
    }
    try {
        // Room is made for the largest palette, 256 entries, so GetDIBits can fill an 8-bit colour
        // table. Only infoSize bytes are written.
        infoBytes.assign(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
    } catch (...) {
        return Fail("BITMAPINFO用領域作成エラー");
    }
    std::memcpy(infoBytes.data(), &header, sizeof(header));
    BITMAPINFO* bi = (BITMAPINFO*)infoBytes.data();

    // The source bitmap must not be selected while it is read.
    int got = 0;
    {
        FwBitmap work(CreateCompatibleBitmap(dc, width, height));
        FwSelect workSelected(dc, work);
        // Selecting a new bitmap into dc takes the source out of it. The check confirms that the
        // new one really is selected.
        if (!work || GetCurrentObject(dc, OBJ_BITMAP) != work.Get())
            return Fail("作業用ビットマップ作成エラー");
        // The first GetDIBits changed nothing but the header, so this read returns rows in the
        // format set just above.
        got = GetDIBits(dc, bitmap, 0, (UINT)height, pixels.data(), bi, DIB_RGB_COLORS);
    }
    if (got != height)
        return Fail("ビット配列取得エラー");

    if (rle) {
        pixels = compression == BI_RLE8 ? EncodeRle8(pixels.data(), width, height, (int)stride)
                                        : EncodeRle4(pixels.data(), width, height, (int)stride);
    } else if (fields) {
        std::vector<uint8_t> packed;
        try {
            packed.assign(stride * (size_t)height, 0);
        } catch (...) {
            return Fail("配列確保用領域作成エラー");
        }
        for (int y = 0; y < height; ++y) {
            const uint32_t* from = (const uint32_t*)(pixels.data() + (size_t)y * readStride);
            uint8_t* to = packed.data() + (size_t)y * stride;
            for (int x = 0; x < width; ++x) {
                // Example p = 0xFF8040 keeps the top five bits of each channel: 0x1F, 0x10 and
                // 0x08, giving 0x7E08.
                const uint32_t p = from[x] & 0xFFFFFF;
                if (bitCount == 16) {
                    const uint16_t v = (uint16_t)(((p >> 19) & 0x1F) << 10 | ((p >> 11) & 0x1F) << 5 | ((p >> 3) & 0x1F));
                    std::memcpy(to + 2 * x, &v, 2);
                } else {
                    std::memcpy(to + 4 * x, &p, 4);
                }
            }
        }
        pixels.swap(packed);
        // The masks follow the header and match the packing above.
        DWORD* masks = (DWORD*)(infoBytes.data() + sizeof(BITMAPINFOHEADER));
        masks[0] = bitCount == 16 ? 0x7C00 : 0xFF0000;
        masks[1] = bitCount == 16 ? 0x03E0 : 0x00FF00;
        masks[2] = bitCount == 16 ? 0x001F : 0x0000FF;
    }
    bi->bmiHeader.biBitCount = (WORD)bitCount;
    bi->bmiHeader.biCompression = compression;
    // For the RLE formats this is the encoded length, not the raw length.
    bi->bmiHeader.biSizeImage = (DWORD)pixels.size();
    bi->bmiHeader.biHeight = height;

    BITMAPFILEHEADER file = {};
    // The BMP signature.
    file.bfType = 0x4D42;
    // Pixels start after the 14-byte file header and infoSize bytes of header and palette or
    // masks.
    file.bfOffBits = (DWORD)(sizeof(file) + infoSize);
    file.bfSize = file.bfOffBits + (DWORD)pixels.size();

    return PutBmpFile(path, file, infoBytes.data(), (size_t)infoSize, pixels.data(), pixels.size());
}

int WriteTransparentBmp(const std::string& path, HBITMAP bitmap, int width, int height, COLORREF transparentColour)
{
    if (!bitmap || width <= 0 || height <= 0)
        return Fail("BITMAPINFOHEADER取得エラー");
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = (DWORD)((size_t)width * (size_t)height * 4);
    std::vector<uint32_t> pixels;
    try {
        pixels.assign((size_t)width * (size_t)height, 0);
    } catch (...) {
        return Fail("配列確保用領域作成エラー");
    }
    // GetDIBits may write into the header it is given, so a copy is passed and the written header
    // stays as set.
    BITMAPINFOHEADER query = header;
    const int got = [&] {
        FwClientDC screen(nullptr);
        return screen ? GetDIBits(screen, bitmap, 0, (UINT)height, pixels.data(), (BITMAPINFO*)&query,
                                  DIB_RGB_COLORS)
                      : 0;
    }();
    if (got != height)
        return Fail("ビット配列取得エラー");
    // A COLORREF holds red in its low byte, while the DIB pixel holds blue there. RGB(255, 0, 0)
    // therefore becomes 0xFF0000.
    const uint32_t clear = (uint32_t)GetRValue(transparentColour) << 16 | (uint32_t)GetGValue(transparentColour) << 8 |
                           GetBValue(transparentColour);
    for (uint32_t& p : pixels) {
        // The top byte is cleared first, so the transparent colour ends with alpha 0 and every
        // other pixel with alpha 0xFF.
        p &= 0xFFFFFF;
        if (p != clear)
            p |= 0xFF000000u;
    }
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = (DWORD)(sizeof(file) + sizeof(header));
    file.bfSize = file.bfOffBits + header.biSizeImage;
    return PutBmpFile(path, file, &header, sizeof(header), pixels.data(), header.biSizeImage);
}
