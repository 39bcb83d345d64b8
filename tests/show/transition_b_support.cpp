/*
 * Builds the pictures the transition tests draw on and read. Each Frame is a top-down DIB section
 * selected into its own memory DC, so GDI draws into it through the DC while Pixel, Count and
 * CountEqual read the same memory through pixels_. Drawing calls end with GdiFlush so that those
 * reads see finished drawing. Show steps its engine over its three frames, and Prepare paints the
 * old and new pictures with seeds 1 and 2.
 */
#include "tests/show/transition_b_support.h"
#include <cstdlib>

namespace transb_test {

Frame::Frame(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), bits_(bitsPerPixel)
{
    // The three masks follow the header so that at 16 bits BI_BITFIELDS reads them as RGB565;
    // BI_RGB ignores them.
    struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height makes the rows top-down, so row y of pixels_ is screen row y.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = (WORD)bitsPerPixel;
    info.header.biCompression = bitsPerPixel == 16 ? BI_BITFIELDS : BI_RGB;
    info.masks[0] = 0xF800;
    info.masks[1] = 0x07E0;
    info.masks[2] = 0x001F;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    pixels_ = static_cast<uint8_t*>(bits);
    // Rows are padded to four bytes: width 6 at 24 bits gives (144 + 31) / 32 = 5 words, that is
    // 20 bytes, two of them padding.
    stride_ = ((width * bitsPerPixel + 31) / 32) * 4;
    // The DC's original bitmap is kept so the destructor can select it back before deleting the DC
    // and then the DIB.
    if (bitmap_ && dc_) first_ = SelectObject(dc_, bitmap_);
}

Frame::~Frame()
{
    if (dc_) {
        if (first_) SelectObject(dc_, first_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
}

const uint8_t* Frame::At(int x, int y) const
{
    return pixels_ + (size_t)y * stride_ + (size_t)x * (bits_ / 8);
}

void Frame::Fill(COLORREF colour)
{
    RECT r = {0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
    GdiFlush();
}

void Frame::FillPattern(int seed)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Each channel stays between 40 and 219, never 0 or 255.
            const int r = ((x + y) * 3 + seed * 89) % 180 + 40;
            const int g = (y * 5 + seed * 67) % 180 + 40;
            const int b = (x * 7 + seed * 41) % 180 + 40;
            SetPixelV(dc_, x, y, RGB(r, g, b));
        }
    GdiFlush();
}

COLORREF Frame::Pixel(int x, int y) const
{
    const uint8_t* p = At(x, y);
    if (bits_ == 16) {
        const int w = p[0] | (p[1] << 8);
        const int r = w >> 11, g = (w >> 5) & 63, b = w & 31;
        // A 5-bit level of 16 expands to (16 * 255 + 15) / 31 = 132 and 31 to 255.
        return RGB((r * 255 + 15) / 31, (g * 255 + 31) / 63, (b * 255 + 15) / 31);
    }
    // At 24 and 32 bits the bytes are blue, green, red.
    return RGB(p[2], p[1], p[0]);
}

int Frame::Count(COLORREF colour) const
{
    GdiFlush();
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) n += Pixel(x, y) == colour;
    return n;
}

int Frame::CountEqual(const Frame& other) const
{
    GdiFlush();
    // The fourth byte of a 32-bit pixel is not compared.
    const int c = bits_ == 16 ? 2 : 3;
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint8_t* a = At(x, y);
            const uint8_t* b = other.At(x, y);
            bool same = true;
            for (int i = 0; i < c; ++i) same = same && a[i] == b[i];
            n += same;
        }
    return n;
}

void Frame::CopyFrom(const Frame& other)
{
    BitBlt(dc_, 0, 0, width_, height_, other.dc_, 0, 0, SRCCOPY);
    GdiFlush();
}

int Show::StepAt(int pattern, int k, int fast)
{
    const int W = destination.Width(), H = destination.Height();
    const POINT middle = {W / 2, H / 2};
    const POINT previous = previousCentre.x < 0 ? middle : previousCentre;
    const POINT own = thisCentre.x < 0 ? middle : thisCentre;
    TransitionPicture old = oldPicture.Handle();
    int counter = k;
    // The old picture is passed only when withOld is set; Step changes counter, which is returned.
    ChangeSlide::Step(engine, fast, withOld ? &old : nullptr, newPicture.Handle(), destination.Handle(), W, H,
                      pattern, 0, counter, previous, own);
    GdiFlush();
    return counter;
}

int PixelsOffByMoreThanALevel(const Frame& a, const Frame& b) {
    // One 5-bit level moves an expanded value by about 8 (16 gives 132, 17 gives 140) and one
    // 6-bit level by about 4, hence 9 and 5.
    const int redBlue = a.Bits() == 16 ? 9 : 1, green = a.Bits() == 16 ? 5 : 1;
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const COLORREF p = a.Pixel(x, y), q = b.Pixel(x, y);
            if (std::abs(GetRValue(p) - GetRValue(q)) > redBlue ||
                std::abs(GetGValue(p) - GetGValue(q)) > green ||
                std::abs(GetBValue(p) - GetBValue(q)) > redBlue)
                ++n;
        }
    return n;
}

void Show::Prepare(POINT previous, POINT current, bool old) {
    oldPicture.FillPattern(1);
    newPicture.FillPattern(2);
    withOld = old;
    previousCentre = previous;
    thisCentre = current;
}

}  // namespace transb_test
