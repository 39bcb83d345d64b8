// Small pictures for the transition tests: bitmaps of 16 (RGB565), 24 or
// 32 bits per pixel, or (0) a device bitmap compatible with the screen, each
// selected into its own memory DC. Keep widths a multiple of 4 so that every
// row has the same length in all layouts.
#pragma once
#include <windows.h>
#include <cstdint>
#include <ctime>
#include <vector>
#include "show/transition.h"

namespace transition_test {

class Picture {
public:
    Picture(int width, int height, int bitsPerPixel);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Ok() const { return bitmap_ && dc_; }
    TransitionPicture Handle() const { return {bitmap_, dc_}; }
    std::vector<uint8_t> Bits() const;
    void SetBits(const std::vector<uint8_t>& bits);
    // Fills every pixel with a pattern of the seed (never the key colour).
    void FillPattern(int seed);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const;
    int BytesPerPixel() const { return bits_ / 8; }

private:
    int width_, height_, bits_;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ first_ = nullptr;
};

// Mean absolute difference per colour byte of two buffers of one format,
// counting only the three colour bytes of 24- and 32-bit pixels.
double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                      const Picture& format);
// The share (0..1) of pixels of `frame` whose colour equals `reference`'s.
double ShareEqual(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& reference,
                  const Picture& format);

// The concentration patterns shuffle their tiles afresh at every step, from
// the clock's second: two runs of theirs draw the same only when both are
// made within one second.
inline bool SeededByTheClock(int pattern)
{
    return pattern == 131 || pattern == 132;
}

// Makes `both` (two runs of a pattern to be compared); for a pattern seeded
// by the clock, within one second: made again where the second turned
// before they were done (the next try begins just after it turned). False
// when five tries could not.
template <class Both>
bool WithinOneSecond(int pattern, Both both)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const time_t began = time(nullptr);
        both();
        if (!SeededByTheClock(pattern) || time(nullptr) == began)
            return true;
    }
    return false;
}

}  // namespace transition_test
