// The rendered text as a 24-bit BMP file in the work folder, written
// directly from the surface's bits (the picture is loaded back from it).
#include <cstdio>
#include <cstring>
#include <vector>
#include "decotext/deco3dtext.h"

int WriteDecoPictureFile(HBITMAP bitmap, int width, int height, const std::string& path)
{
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
    std::vector<unsigned char> bits;
    try {
        bits.resize(imageBytes);
    } catch (...) {
        return 0;
    }
    HDC screen = GetDC(nullptr);
    if (!screen)
        return 0;
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bits.data(), &info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height)
        return 0;

    BITMAPFILEHEADER file;
    std::memset(&file, 0, sizeof(file));
    file.bfType = 0x4D42;   // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + imageBytes);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    bool ok = std::fwrite(&file, sizeof(file), 1, f) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof(BITMAPINFOHEADER), 1, f) == 1 &&
              std::fwrite(bits.data(), 1, imageBytes, f) == imageBytes;
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}
