// Video frames made into bitmaps: the YUV forms renderers and decoders hand
// frames over in, turned into 24-bit RGB with the studio-range BT.601 matrix
// that video of this kind is coded with.
#include "show/video_frame_pixels.h"
#include <windows.h>
#include <cstring>
#include "core/picture_check.h"

namespace {

DWORD FourCc(const char* code)
{
    return static_cast<DWORD>(static_cast<unsigned char>(code[0])) |
           static_cast<DWORD>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<DWORD>(static_cast<unsigned char>(code[3])) << 24;
}

// How a YUV form lays out its samples.
enum class Layout { Planar420, SemiPlanar420, Packed422 };

struct YuvForm {
    const char* code;
    Layout layout;
    bool vFirst;   // planar: the V plane before the U plane; semi-planar: V before U in each pair
    int y0, u, y1, v;   // packed: the byte of each sample within a group of two pixels
};

// For Packed422 the offsets name each byte in a four-byte group: UYVY stores U, Y, V, Y, so its
// first luma is byte 1. The other layouts leave the offsets at zero.
const YuvForm kYuvForms[] = {
    {"YV12", Layout::Planar420, true, 0, 0, 0, 0},
    {"I420", Layout::Planar420, false, 0, 0, 0, 0},
    {"IYUV", Layout::Planar420, false, 0, 0, 0, 0},
    {"NV12", Layout::SemiPlanar420, false, 0, 0, 0, 0},
    {"YUY2", Layout::Packed422, false, 0, 1, 2, 3},
    {"YUYV", Layout::Packed422, false, 0, 1, 2, 3},
    {"YVYU", Layout::Packed422, false, 0, 3, 2, 1},
    {"UYVY", Layout::Packed422, false, 1, 0, 3, 2},
};

// Any compression not listed, BI_RGB and BI_BITFIELDS among them, gives nullptr.
const YuvForm* YuvFormOf(DWORD compression)
{
    for (const YuvForm& form : kYuvForms)
        if (FourCc(form.code) == compression)
            return &form;
    return nullptr;
}

bool ReadHeader(const std::vector<unsigned char>& dib, BITMAPINFOHEADER& info)
{
    if (dib.size() < sizeof info)
        return false;
    std::memcpy(&info, dib.data(), sizeof info);
    // A header longer than 40 bytes is allowed as long as it lies within the bytes. A negative
    // height means rows from the top, and LONG_MIN is refused because its magnitude fits no LONG.
    if (info.biSize < sizeof info || info.biSize > dib.size() || info.biWidth < 1 || info.biHeight == 0 ||
        info.biHeight == LONG_MIN)
        return false;
    const long long width = info.biWidth, height = info.biHeight < 0 ? -static_cast<long long>(info.biHeight)
                                                                        : info.biHeight;
    return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

long long Rows(const BITMAPINFOHEADER& info)
{
    return info.biHeight < 0 ? -static_cast<long long>(info.biHeight) : info.biHeight;
}

// Bytes an uncompressed frame's table and pixels take after the header; -1
// for a form this program does not read.
long long RgbBytesAfterHeader(const BITMAPINFOHEADER& info)
{
    long long table = 0;
    switch (info.biBitCount) {
    case 1:
    case 4:
    case 8:
        // A table longer than the 2^bits colours the depth can index is refused.
        if (info.biCompression != BI_RGB || info.biClrUsed > (1u << info.biBitCount))
            return -1;
        // With biClrUsed 0 the table is full: 8 bits gives 256 entries, 1024 bytes.
        table = 4LL * (info.biClrUsed ? info.biClrUsed : (1u << info.biBitCount));
        break;
    case 16:
    case 32:
        if (info.biCompression == BI_BITFIELDS)
            table = info.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
        else if (info.biCompression != BI_RGB)
            return -1;
        break;
    case 24:
        if (info.biCompression != BI_RGB)
            return -1;
        break;
    default:
        return -1;
    }
    // Rows are padded to whole DWORDs: 3 pixels at 24 bits need 9 bytes, and (72 + 31) / 32 * 4
    // gives 12.
    const long long row = (static_cast<long long>(info.biWidth) * info.biBitCount + 31) / 32 * 4;
    return table + row * Rows(info);
}

// Bytes a YUV frame's samples take; each plane's rows as wide as the frame.
long long YuvBytes(const YuvForm& form, const BITMAPINFOHEADER& info)
{
    const long long width = info.biWidth, height = Rows(info);
    // Halves round up, so odd sides keep a sample for their last pixel. A 5x3 frame takes 15 + 2 *
    // 3 * 2 = 27 bytes in 4:2:0, and 4 * 3 * 3 = 36 in 4:2:2.
    const long long halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
    switch (form.layout) {
    case Layout::Planar420:
    case Layout::SemiPlanar420:
        return width * height + 2 * halfWidth * halfHeight;
    case Layout::Packed422:
        return 4 * halfWidth * height;
    }
    return -1;
}

unsigned char Clamp(int value)
{
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// One pixel from its luma and chroma (studio range, BT.601), written as
// blue, green, red. Fixed point in 1/1024.
void WriteRgb(unsigned char* out, int y, int u, int v)
{
    // 1192 is about 255/219 in 1/1024 and stretches luma 16..235 to 0..255; the 512 rounds before
    // the shift. White (y 235, u and v 128) gives (261048 + 512) >> 10 = 255.
    const int c = 1192 * (y - 16), d = u - 128, e = v - 128;
    out[0] = Clamp((c + 2066 * d + 512) >> 10);
    out[1] = Clamp((c - 401 * d - 833 * e + 512) >> 10);
    out[2] = Clamp((c + 1634 * e + 512) >> 10);
}

}  // namespace

bool IsReadableFrameDib(const std::vector<unsigned char>& dib)
{
    BITMAPINFOHEADER info;
    if (!ReadHeader(dib, info))
        return false;
    const long long after = RgbBytesAfterHeader(info);
    return after >= 0 && static_cast<long long>(dib.size()) - info.biSize >= after;
}

bool MakeFrameRgb(std::vector<unsigned char>& dib)
{
    BITMAPINFOHEADER info;
    if (!ReadHeader(dib, info))
        return false;
    const YuvForm* form = YuvFormOf(info.biCompression);
    // Frames in no YUV form are left untouched; only their readability decides the result.
    if (!form)
        return IsReadableFrameDib(dib);
    const long long samples = YuvBytes(*form, info);
    if (samples < 0 || static_cast<long long>(dib.size()) - info.biSize < samples)
        return false;
    // YUV frames run from the top, whichever sign their height has.
    const int width = info.biWidth, height = static_cast<int>(Rows(info));
    const int halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
    const unsigned char* y = dib.data() + info.biSize;
    // Planar forms find the second chroma plane after the first. Semi-planar forms use only
    // firstChroma, as interleaved pairs, and packed forms read every sample from y.
    const unsigned char* firstChroma = y + static_cast<size_t>(width) * height;
    const unsigned char* secondChroma = firstChroma + static_cast<size_t>(halfWidth) * halfHeight;
    const unsigned char* uPlane = form->vFirst ? secondChroma : firstChroma;
    const unsigned char* vPlane = form->vFirst ? firstChroma : secondChroma;

    // Output rows are padded to four bytes: width 5 gives 15 bytes, stored as 16.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    BITMAPINFOHEADER out = {};
    out.biSize = sizeof out;
    out.biWidth = width;
    out.biHeight = height;
    out.biPlanes = 1;
    out.biBitCount = 24;
    out.biCompression = BI_RGB;
    out.biSizeImage = static_cast<DWORD>(rowBytes * height);
    std::vector<unsigned char> rgb(sizeof out + rowBytes * height, 0);
    std::memcpy(rgb.data(), &out, sizeof out);
    for (int row = 0; row < height; ++row) {
        // A positive height makes the bitmap bottom-up, so source row 0 goes to the last stored
        // row.
        unsigned char* line = rgb.data() + sizeof out + rowBytes * static_cast<size_t>(height - 1 - row);
        for (int x = 0; x < width; ++x) {
            int luma = 0, u = 128, v = 128;
            switch (form->layout) {
            case Layout::Planar420: {
                // Each chroma sample covers a 2x2 block: pixel (4, 3) reads entry 1 * halfWidth +
                // 2.
                const size_t at = static_cast<size_t>(row / 2) * halfWidth + x / 2;
                luma = y[static_cast<size_t>(row) * width + x];
                u = uPlane[at];
                v = vPlane[at];
                break;
            }
            case Layout::SemiPlanar420: {
                // Each row holds halfWidth pairs of U and V bytes, so a chroma row takes the width
                // rounded up to even.
                const unsigned char* pair = firstChroma + static_cast<size_t>(row / 2) * halfWidth * 2 + (x / 2) * 2;
                luma = y[static_cast<size_t>(row) * width + x];
                u = pair[form->vFirst ? 1 : 0];
                v = pair[form->vFirst ? 0 : 1];
                break;
            }
            case Layout::Packed422: {
                // Each four-byte group holds two pixels, so a row takes 4 * halfWidth bytes; the
                // odd pixel of a pair reads the y1 byte.
                const unsigned char* group = y + static_cast<size_t>(row) * halfWidth * 4 + (x / 2) * 4;
                luma = group[x % 2 ? form->y1 : form->y0];
                u = group[form->u];
                v = group[form->v];
                break;
            }
            }
            WriteRgb(line + 3 * x, luma, u, v);
        }
    }
    // The swap comes last, so every earlier return leaves the caller's frame as it was.
    dib.swap(rgb);
    return true;
}

// Reads the header without ReadHeader's checks and clamps each step to the size, so a frame too
// short for a header gives its size and no pixels. An 8-bit frame with biClrUsed 0 and a 40-byte
// header gives 40 + 1024 = 1064.
size_t PackedDibPixelOffset(const std::vector<unsigned char>& dib)
{
    if (dib.size() < sizeof(BITMAPINFOHEADER))
        return dib.size();
    BITMAPINFOHEADER info;
    std::memcpy(&info, dib.data(), sizeof info);
    size_t colours = info.biClrUsed;
    if (info.biBitCount <= 8 && colours == 0)
        colours = size_t(1) << info.biBitCount;
    if (colours > dib.size())
        colours = dib.size();   // a count no table of this size can hold
    size_t offset = (info.biSize < dib.size() ? info.biSize : dib.size()) + 4 * colours;
    if (info.biCompression == BI_BITFIELDS && info.biSize == sizeof(BITMAPINFOHEADER))
        offset += 12;
    return offset < dib.size() ? offset : dib.size();
}
