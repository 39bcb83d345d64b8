#include "core/jpeg_writer.h"
#include <cstring>
#include <new>
#include "core/memory_shortage.h"

// The encoder is the header-only image writer of the system's include folder
// (Debian package libstb-dev), compiled here only, for the JPEG writer only.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

// Where the encoder's output goes, and whether a piece was refused.
struct Output {
    const JpegSink* sink;
    bool failed;
};

void Append(void* context, void* data, int size)
{
    Output* out = static_cast<Output*>(context);
    if (out->failed || size <= 0)
        return;
    out->failed = !(*out->sink)(static_cast<const unsigned char*>(data), (size_t)size);
}

// Top-down rows of pixels Step bytes each (blue, green, red first), `stride`
// bytes apart, packed as tight red, green, blue rows. Forward, pixel by
// pixel: a packed pixel never lies beyond the one it is read from, so
// packing in place reads nothing already overwritten.
template <int Step>
void PackRows(const unsigned char* rows, size_t stride, int width, int height, unsigned char* rgb)
{
    for (int y = 0; y < height; ++y) {
        const unsigned char* s = rows + (size_t)y * stride;
        unsigned char* d = rgb + (size_t)y * (size_t)width * 3;
        for (int x = 0; x < width; ++x, s += Step, d += 3) {
            const unsigned char b = s[0], g = s[1], r = s[2];
            d[0] = r;
            d[1] = g;
            d[2] = b;
        }
    }
}

}  // namespace

void PackBgrRowsAsRgb(const unsigned char* rows, int stride, int width, int height, unsigned char* rgb)
{
    PackRows<3>(rows, (size_t)stride, width, height, rgb);
}

void PackBgraRowsAsRgb(const unsigned char* rows, int width, int height, unsigned char* rgb)
{
    PackRows<4>(rows, (size_t)width * 4, width, height, rgb);
}

bool EncodeJpegTo(const unsigned char* rgb, int width, int height, int quality, const JpegSink& sink)
{
    // The encoder indexes the pixels with an int.
    if (!rgb || width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF ||
        (long long)width * height * 3 > 0x7FFFFFFF)
        return false;
    const int q = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    Output out = {&sink, false};
    return stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb, q) && !out.failed;
}

bool EncodeJpeg(const unsigned char* rgb, int width, int height, int quality, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    const bool made = EncodeJpegTo(rgb, width, height, quality, [&](const unsigned char* p, size_t n) {
        try {
            bytes.insert(bytes.end(), p, p + n);
        } catch (const std::bad_alloc&) {
            NoteMemoryShortage();
            return false;
        }
        return true;
    });
    if (!made || bytes.empty()) {
        bytes.clear();
        return false;
    }
    return true;
}
