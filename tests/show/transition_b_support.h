// Pictures for the tests of the spinning, tile, filter, warp and curtain transitions: DIB
// sections of 16 (RGB565), 24 or 32 bits per pixel, each selected into its own memory DC, so
// that every work surface the transitions make compatible with them has the same depth.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "show/transition.h"

namespace transb_test {

class Frame {
public:
    Frame(int width, int height, int bitsPerPixel);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool Ok() const { return bitmap_ && dc_; }
    TransitionPicture Handle() const { return {bitmap_, dc_}; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Bits() const { return bits_; }

    // Every pixel in one colour (a COLORREF that the depth shows exactly).
    void Fill(COLORREF colour);
    // A pattern of the seed that never holds the key colour or black.
    void FillPattern(int seed);
    // The colour of a pixel as 8-bit red, green and blue (levels expanded at 16 bits). GDI
    // drawing is flushed after every Step; after drawing of one's own call GdiFlush first.
    COLORREF Pixel(int x, int y) const;
    // Number of pixels of exactly that colour.
    int Count(COLORREF colour) const;
    // Number of pixels equal to the same pixel of another frame of the same format.
    int CountEqual(const Frame& other) const;
    bool SameAs(const Frame& other) const { return CountEqual(other) == width_ * height_; }
    void CopyFrom(const Frame& other);

private:
    const uint8_t* At(int x, int y) const;
    int width_, height_, bits_, stride_;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ first_ = nullptr;
    uint8_t* pixels_ = nullptr;
};

// The number of pixels whose channels differ by more than one level (at 16
// bits one 5- or 6-bit level, as the expanded values show it).
int PixelsOffByMoreThanALevel(const Frame& a, const Frame& b);

// The old, new and destination pictures of one transition and the engine that draws it.
struct Show {
    Show(int width, int height, int bitsPerPixel)
        : oldPicture(width, height, bitsPerPixel),
          newPicture(width, height, bitsPerPixel),
          destination(width, height, bitsPerPixel) {}
    Frame oldPicture, newPicture, destination;
    ChangeSlide engine;
    bool withOld = true;
    POINT previousCentre = {-1, -1};  // -1: the middle of the picture
    POINT thisCentre = {-1, -1};

    // One Step at counter k (fast steps off); the counter after it.
    int StepAt(int pattern, int k, int fast = 0);
    // The two pictures painted with the patterns of seeds 1 and 2, the old
    // one shown or not, and the two centres.
    void Prepare(POINT previous, POINT current, bool old);
};

}  // namespace transb_test
