// Animated GIFs made for the tests from still GIFs of our own encoder.
#pragma once
#include <cstdint>
#include <vector>

namespace gif_test {

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint32_t> pixels;   // 0x00RRGGBB, width x height, top-down
    int delay = 10;                 // hundredths; -1: no graphic control extension
    int disposal = 0;
    int transparent = -1;           // colour shown transparent, -1 none
};

// A frame of one colour.
Frame Solid(int left, int top, int width, int height, uint32_t colour, int delay = 10, int disposal = 0);

// An animated GIF89a: no global colour table, each frame with its own local
// table; a looping application extension and, when asked, a comment before
// the first frame and a plain text extension after the last one.
std::vector<unsigned char> MakeAnimatedGif(int screenWidth, int screenHeight, const std::vector<Frame>& frames,
                                           bool comment = false, bool plainText = false);

// The encoder's still GIF of the frame (global colour table, a graphic
// control extension without delay, one image, trailer).
std::vector<unsigned char> StillGif(const Frame& frame);

// A GIF whose frames share the global colour table of one still GIF: its
// image repeated with the given delays.
std::vector<unsigned char> RepeatWithGlobalTable(const Frame& frame, const std::vector<int>& delays);

// Colour of a canvas or DC pixel as 0x00RRGGBB (GetPixel gives 0x00BBGGRR).
uint32_t Rgb(unsigned long colorref);

}  // namespace gif_test
