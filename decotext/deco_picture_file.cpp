// The rendered text as a picture: the surface's bitmap itself, saved as the
// 24-bit BMP file of its bits, made when the picture is first saved. The
// file in the work folder is written only when a caller asks for it.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>
#include "core/byte_picture.h"
#include "core/picture_io.h"
#include "decotext/deco3dtext.h"
#include "fw/gdi.h"

namespace {

// A bitmap picture saved as the 24-bit BMP file of its bitmap: the file a
// BMP loader would have read the same pixels from. Drawing, size and handle
// are the inner picture's; the bytes are made at the first save and kept.
class DecoPicture : public BytePicture {
public:
    DecoPicture(HBITMAP bitmap, int width, int height)
        : bitmap_(bitmap), width_(width), height_(height)
    {
    }
    // Makes the inner picture, which takes the bitmap; false (the bitmap
    // untouched) when it could not be made.
    bool Open()
    {
        inner_ = MakeBitmapPicture(bitmap_, true);
        return inner_ != nullptr;
    }

private:
    const std::vector<unsigned char>* Bytes() override
    {
        if (bytes_.empty() && !DecoPictureBytes(bitmap_, width_, height_, bytes_))
            return nullptr;
        return &bytes_;
    }

    HBITMAP bitmap_;   // the inner picture's
    int width_, height_;
    std::vector<unsigned char> bytes_;
};

const size_t kFileHeader = sizeof(BITMAPFILEHEADER);
const size_t kInfoHeader = sizeof(BITMAPINFOHEADER);

}  // namespace

int DecoPictureBytes(HBITMAP bitmap, int width, int height, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!bitmap || width <= 0 || height <= 0)
        return 0;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    const size_t imageBytes = stride * static_cast<size_t>(height);
    if (imageBytes > 0x7FFFFFFF - 64)
        return 0;
    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;   // bottom-up, as BMP files are stored
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(imageBytes);
    BITMAPFILEHEADER file;
    std::memset(&file, 0, sizeof(file));
    file.bfType = 0x4D42;   // "BM"
    file.bfOffBits = static_cast<DWORD>(kFileHeader + kInfoHeader);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + imageBytes);
    try {
        bytes.resize(file.bfSize);
    } catch (...) {
        return 0;
    }
    FwClientDC screen(nullptr);
    if (!screen) {
        bytes.clear();
        return 0;
    }
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height),
                               bytes.data() + file.bfOffBits, &info, DIB_RGB_COLORS);
    if (rows != height) {
        bytes.clear();
        return 0;
    }
    // The headers as they were asked for, whatever the call wrote back.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(imageBytes);
    info.bmiHeader.biClrUsed = 0;
    info.bmiHeader.biClrImportant = 0;
    std::memcpy(bytes.data(), &file, kFileHeader);
    std::memcpy(bytes.data() + kFileHeader, &info.bmiHeader, kInfoHeader);
    return 1;
}

IPicture* MakeDecoPicture(HBITMAP bitmap)
{
    BITMAP bm;
    std::memset(&bm, 0, sizeof(bm));
    if (!bitmap || GetObjectA(bitmap, sizeof(bm), &bm) != static_cast<int>(sizeof(bm)) ||
        bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    DecoPicture* picture = new (std::nothrow) DecoPicture(bitmap, bm.bmWidth, bm.bmHeight);
    if (picture && !picture->Open()) {
        picture->Release();
        picture = nullptr;
    }
    return picture;
}

int WriteDecoPictureFile(IPicture* picture, const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!picture || path.empty() || !GetPictureBytes(picture, bytes) || bytes.empty())
        return 0;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}
