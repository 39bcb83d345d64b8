// The animated GIF89a encoder of the transition outputs: a global colour
// table (the program's fixed 128 colours, or 128 or 256 colours taken from
// another GIF), the loop extension and frames whose every pixel is one code
// of fixed width, so that nothing is compressed and no code ever grows.
#pragma once
#include <cstdint>
#include <vector>

class GifEncoder {
public:
    // Every byte written goes to `out` (the caller writes it to the file).
    explicit GifEncoder(std::vector<unsigned char>& out) : out_(out) {}

    // The fixed palette: entries 0 .. 124 every combination of the levels
    // 0, 63, 127, 191 and 255, red slowest; 125 .. 127 black.
    void UseFixedPalette();
    // A colour table taken from another GIF: 128 or 256 entries of red,
    // green, blue. False (nothing changed) for any other length.
    bool UsePalette(const std::vector<unsigned char>& rgb);

    // "GIF89a", the screen size; with the fixed palette also the screen
    // flags 0xF6, 0, 0 and the table.
    void WriteGifHeader(bool fixedPalette);
    // The screen flags, 0, 0 and the table of a palette set by UsePalette.
    void WriteScreenTable();
    // The loop extension: the 19 bytes of "NETSCAPE2.0", looping 65535 times.
    void WriteNetscapeLoop();
    // One frame: the graphic control extension with the delay (1/100 s),
    // the image descriptor and the pixels (0x00RRGGBB, rows from the top).
    void WriteGifFrame(int delay, const std::vector<uint32_t>& pixels);
    void WriteGifImageDescriptor();
    void WriteGifPixels(const std::vector<uint32_t>& pixels);
    void WriteTrailer() { out_.push_back(0x3B); }

    // The first palette entry nearest to the colour (0x00RRGGBB).
    int NearestPaletteIndex(uint32_t colour) const;
    // The same by comparing with every entry, whatever the palette.
    int NearestBySearch(uint32_t colour) const;

    int gifWidth = 0;
    int gifHeight = 0;
    unsigned char gifPalette[256][3] = {};
    int gifPaletteSize = 128;

private:
    void PutGifCode(unsigned code, int width);
    void Put16(int value);

    std::vector<unsigned char>& out_;
    // With the fixed palette the nearest entry is found channel by channel:
    // each channel's nearest level (the lower one on a tie).
    bool fixed_ = false;
    unsigned char levelOf_[256] = {};
    uint32_t gifBits = 0;
    int gifBitCount = 0;
    unsigned char gifBlock[255] = {};
    int gifBlockLength = 0;
    int gifCodesSinceClear = 0;
    int gifClearCode = 128;
    int gifEndCode = 129;
    int gifClearLimit = 125;
};

// The global colour table of a GIF file's bytes when its screen flags are
// 0xF6 (128 entries) or 0xF7 (256). Returns 1 with the table, 0 for other
// flags (use the fixed palette), -1 when the bytes are no GIF or too short.
int ReadGifColourTable(const std::vector<unsigned char>& file, std::vector<unsigned char>* rgb);
