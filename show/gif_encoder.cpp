/*
 * Builds a GIF89a file in out_: the header, the global colour table, an optional Netscape loop
 * extension, then frames. Each frame has a graphic control extension, a full-size image descriptor
 * and its pixel data. The palette is either a fixed 5x5x5 colour cube padded to 128 entries, or
 * 128 or 256 colours given by the caller through UsePalette; in that case WriteScreenTable must
 * follow WriteGifHeader(false) to complete the screen descriptor. Every pixel becomes one
 * fixed-width code, and Clear codes stop the decoder's table before codes would widen.
 * ReadGifColourTable reads such a table back.
 */
#include "show/gif_encoder.h"
#include <cstdlib>
#include <cstring>

void GifEncoder::UseFixedPalette()
{
    gifPaletteSize = 128;
    std::memset(gifPalette, 0, sizeof gifPalette);
    for (int i = 0; i < 125; ++i) {
        // Example: i = 37 gives levels 1, 2, 2, which is (63, 127, 127). The levels map to 0, 63,
        // 127, 191 and 255, and entries 125 to 127 stay black.
        const int levels[3] = {i / 25, (i / 5) % 5, i % 5};
        for (int c = 0; c < 3; ++c)
            gifPalette[i][c] = (unsigned char)(levels[c] * 255 / 4);
    }
    for (int v = 0; v < 256; ++v) {
        // The nearest of the five levels, with a tie keeping the lower one. Example: v = 32 is 32
        // from 0 and 31 from 63, so it gets level 1.
        int best = 0;
        for (int k = 1; k < 5; ++k)
            if (std::abs(v - k * 255 / 4) < std::abs(v - best * 255 / 4))
                best = k;
        levelOf_[v] = (unsigned char)best;
    }
    fixed_ = true;
}

bool GifEncoder::UsePalette(const std::vector<unsigned char>& rgb)
{
    // Only 128 or 256 colours are accepted, matching the 7- and 8-bit code sizes the frames use.
    if (rgb.size() != 128 * 3 && rgb.size() != 256 * 3)
        return false;
    gifPaletteSize = (int)rgb.size() / 3;
    fixed_ = false;
    std::memset(gifPalette, 0, sizeof gifPalette);
    std::memcpy(gifPalette, rgb.data(), rgb.size());
    return true;
}

void GifEncoder::Put16(int value)
{
    out_.push_back((unsigned char)(value & 0xFF));
    out_.push_back((unsigned char)((value >> 8) & 0xFF));
}

void GifEncoder::WriteGifHeader(bool fixedPalette)
{
    const char signature[] = "GIF89a";
    out_.insert(out_.end(), signature, signature + 6);
    Put16(gifWidth);
    Put16(gifHeight);
    if (fixedPalette) {
        UseFixedPalette();
        WriteScreenTable();
    }
}

void GifEncoder::WriteScreenTable()
{
    // 0xF6 sets the global table flag, colour resolution 7 and a table of 128 entries; 0xF7 sets
    // 256 entries. Background index and aspect ratio follow as 0.
    out_.push_back(gifPaletteSize == 256 ? 0xF7 : 0xF6);
    out_.push_back(0);
    out_.push_back(0);
    for (int i = 0; i < gifPaletteSize; ++i)
        out_.insert(out_.end(), gifPalette[i], gifPalette[i] + 3);
}

void GifEncoder::WriteNetscapeLoop()
{
    // An application extension whose sub-block gives a loop count of 0xFFFF, then the chain
    // terminator.
    static const unsigned char loop[19] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                           'E',  '2',  '.',  '0', 0x03, 0x01, 0xFF, 0xFF, 0x00};
    out_.insert(out_.end(), loop, loop + 19);
}

void GifEncoder::WriteGifFrame(int delay, const std::vector<uint32_t>& pixels)
{
    // Packed byte 0x08 sets disposal 2 without a transparent index. The delay is in hundredths,
    // stored little-endian.
    const unsigned char control[8] = {0x21, 0xF9, 0x04, 0x08, (unsigned char)(delay & 0xFF),
                                      (unsigned char)((delay >> 8) & 0xFF), 0x00, 0x00};
    out_.insert(out_.end(), control, control + 8);
    WriteGifImageDescriptor();
    WriteGifPixels(pixels);
}

void GifEncoder::WriteGifImageDescriptor()
{
    out_.push_back(0x2C);
    Put16(0);
    Put16(0);
    Put16(gifWidth);
    Put16(gifHeight);
    out_.push_back(0x00);
    // No local table. The LZW minimum code size is 7 for 128 colours and 8 for 256.
    out_.push_back(gifPaletteSize == 128 ? 7 : 8);
}

void GifEncoder::PutGifCode(unsigned code, int width)
{
    // Bits are packed least significant first. Each full 255-byte sub-block goes to out_ with its
    // length byte in front.
    gifBits |= code << gifBitCount;
    gifBitCount += width;
    while (gifBitCount >= 8) {
        gifBlock[gifBlockLength++] = (unsigned char)(gifBits & 0xFF);
        if (gifBlockLength == 255) {
            const size_t at = out_.size();
            out_.resize(at + 256);
            out_[at] = 255;
            std::memcpy(&out_[at + 1], gifBlock, 255);
            gifBlockLength = 0;
        }
        gifBits >>= 8;
        gifBitCount -= 8;
    }
}

void GifEncoder::WriteGifPixels(const std::vector<uint32_t>& pixels)
{
    gifBits = 0;
    gifBitCount = 0;
    gifBlockLength = 0;
    gifCodesSinceClear = 1;
    const bool small = gifPaletteSize == 128;
    gifClearCode = small ? 128 : 256;
    gifEndCode = small ? 129 : 257;
    gifClearLimit = small ? 125 : 253;
    // One bit more than the minimum code size. The width never grows, because Clear resets the
    // table first.
    const int width = small ? 8 : 9;
    const size_t count = (size_t)gifWidth * (size_t)gifHeight;
    out_.reserve(out_.size() + count * (size_t)width / 8 + count / 64 + 64);
    for (size_t i = 0; i < count; ++i) {
        // Pixels missing from a short vector are written as colour 0.
        const int index = NearestPaletteIndex(i < pixels.size() ? pixels[i] : 0);
        if (gifCodesSinceClear >= gifClearLimit) {
            // The first Clear comes one code early; every later one after a
            // full run, before a decoder's table would need a wider code.
            if (gifClearLimit == 125)
                gifClearLimit = 126;
            else if (gifClearLimit == 253)
                gifClearLimit = 254;
            PutGifCode((unsigned)gifClearCode, width);
            gifCodesSinceClear = 0;
        }
        PutGifCode((unsigned)index, width);
        ++gifCodesSinceClear;
    }
    PutGifCode((unsigned)gifEndCode, width);
    // Seven zero bits push out the last partial byte of the end code.
    PutGifCode(0, 7);
    if (gifBlockLength > 0) {
        out_.push_back((unsigned char)gifBlockLength);
        out_.insert(out_.end(), gifBlock, gifBlock + gifBlockLength);
        gifBlockLength = 0;
    }
    // The zero-length sub-block ends the image data.
    out_.push_back(0x00);
}

int GifEncoder::NearestPaletteIndex(uint32_t colour) const
{
    if (fixed_)
        return 25 * levelOf_[(colour >> 16) & 0xFF] + 5 * levelOf_[(colour >> 8) & 0xFF] + levelOf_[colour & 0xFF];
    return NearestBySearch(colour);
}

int GifEncoder::NearestBySearch(uint32_t colour) const
{
    const int red = (int)(colour >> 16) & 0xFF, green = (int)(colour >> 8) & 0xFF, blue = (int)colour & 0xFF;
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < gifPaletteSize; ++i) {
        const int dr = red - gifPalette[i][0], dg = green - gifPalette[i][1], db = blue - gifPalette[i][2];
        const int distance = dr * dr + dg * dg + db * db;
        // Squared RGB distance; a tie keeps the lower index.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int ReadGifColourTable(const std::vector<unsigned char>& file, std::vector<unsigned char>* rgb)
{
    // Returns -1 when the data is not a GIF or its table is cut short, and 0 for any flag byte
    // other than the two this encoder writes.
    if (file.size() < 13 || std::memcmp(file.data(), "GIF8", 4) != 0)
        return -1;
    const unsigned char flags = file[10];
    if (flags != 0xF6 && flags != 0xF7)
        return 0;
    const size_t bytes = (flags == 0xF6 ? 128u : 256u) * 3u;
    if (file.size() < 13 + bytes)
        return -1;
    rgb->assign(file.begin() + 13, file.begin() + 13 + (long)bytes);
    return 1;
}
