/*
 * Builds GIF byte streams for the block-walk tests by taking the encoder's output for a single
 * frame and reassembling its pieces. Split cuts an encoder still GIF at fixed offsets into colour
 * table, transparency index and image data. MakeAnimatedGif writes a new header without a global
 * table and places each frame's data under a local table, while RepeatWithGlobalTable keeps the
 * encoder's header and table and repeats its image. PutControl writes the graphic control
 * extension that carries each frame's delay, disposal and transparency.
 */
#include "tests/show/gif_maker.h"
#include <cstring>
#include <stdexcept>
#include "core/gif_encoder.h"

namespace gif_test {

namespace {

// Writes v as two bytes, low byte first, as GIF stores its 16-bit fields.
void Put16(std::vector<unsigned char>& out, int v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// The parts of an encoder GIF: its colour table and its image data.
struct Still {
    int tableBits = 0;                     // packed & 7
    std::vector<unsigned char> table;
    int transparentIndex = -1;
    std::vector<unsigned char> imageData;  // LZW minimum code size and chain
};

// Relies on the encoder's fixed layout: a 13-byte header, the global table, an 8-byte control
// extension, a 10-byte image descriptor without a local table, the data and the trailer.
Still Split(const std::vector<unsigned char>& gif)
{
    Still s;
    const int packed = gif[10];
    s.tableBits = packed & 7;
    // Size bits b give 2^(b+1) entries of 3 bytes each; bits 0 give 6 bytes.
    const size_t tableSize = 3u << (s.tableBits + 1);
    s.table.assign(gif.begin() + 13, gif.begin() + 13 + tableSize);
    const size_t gce = 13 + tableSize;
    if (gif[gce] != 0x21 || gif[gce + 1] != 0xF9)
        throw std::runtime_error("unexpected encoder output");
    // Bit 0 of the control extension's packed byte flags transparency; the index follows
    // introducer, label, length, packed byte and the 16-bit delay, at offset 6.
    if (gif[gce + 3] & 1)
        s.transparentIndex = gif[gce + 6];
    const size_t image = gce + 8;
    // Skips the 10-byte image descriptor and drops the trailer, keeping the LZW minimum code size
    // and its sub-blocks.
    s.imageData.assign(gif.begin() + image + 10, gif.end() - 1);
    return s;
}

void PutControl(std::vector<unsigned char>& out, const Frame& f, int transparentIndex)
{
    const unsigned char head[] = {0x21, 0xF9, 0x04};
    out.insert(out.end(), head, head + 3);
    // Disposal sits in bits 2 to 4 of the packed byte and the transparency flag in bit 0.
    out.push_back(static_cast<unsigned char>((f.disposal << 2) | (transparentIndex >= 0 ? 1 : 0)));
    Put16(out, f.delay);
    out.push_back(static_cast<unsigned char>(transparentIndex >= 0 ? transparentIndex : 0));
    out.push_back(0);
}

}  // namespace

Frame Solid(int left, int top, int width, int height, uint32_t colour, int delay, int disposal)
{
    Frame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    // The size_t cast keeps width times height from overflowing int.
    f.pixels.assign(static_cast<size_t>(width) * height, colour);
    f.delay = delay;
    f.disposal = disposal;
    return f;
}

std::vector<unsigned char> StillGif(const Frame& frame)
{
    std::vector<unsigned char> gif;
    if (!EncodeGif(frame.pixels.data(), frame.width, frame.height, frame.transparent, gif))
        throw std::runtime_error("encoder failed");
    return gif;
}

std::vector<unsigned char> MakeAnimatedGif(int screenWidth, int screenHeight, const std::vector<Frame>& frames,
                                           bool comment, bool plainText)
{
    std::vector<unsigned char> out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, screenWidth);
    Put16(out, screenHeight);
    // Packed byte 0, followed by background index 0 and aspect ratio 0.
    out.push_back(0);   // no global colour table
    out.push_back(0);
    out.push_back(0);
    // A NETSCAPE2.0 application extension whose 3-byte sub-block, 1 then a loop count of 0, asks
    // for endless looping.
    const unsigned char loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                  0x03, 0x01, 0x00, 0x00, 0x00};
    out.insert(out.end(), loop, loop + sizeof loop);
    if (comment) {
        const unsigned char text[] = {0x21, 0xFE, 0x05, 'h', 'e', 'l', 'l', 'o', 0x00};
        out.insert(out.end(), text, text + sizeof text);
    }
    for (const Frame& f : frames) {
        const Still s = Split(StillGif(f));
        if (f.delay >= 0)
            PutControl(out, f, s.transparentIndex);
        out.push_back(0x2C);
        Put16(out, f.left);
        Put16(out, f.top);
        Put16(out, f.width);
        Put16(out, f.height);
        // 0x80 sets the local table flag, and the encoder's size bits make its table fit as the
        // local one.
        out.push_back(static_cast<unsigned char>(0x80 | s.tableBits));
        out.insert(out.end(), s.table.begin(), s.table.end());
        out.insert(out.end(), s.imageData.begin(), s.imageData.end());
    }
    if (plainText) {
        // Twelve bytes of grid position, grid size, cell size and colour indices, then one
        // sub-block holding "hi" and the terminator.
        const unsigned char text[] = {0x21, 0x01, 0x0C, 0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 1, 0,
                                      0x02, 'h', 'i', 0x00};
        out.insert(out.end(), text, text + sizeof text);
    }
    out.push_back(0x3B);
    return out;
}

std::vector<unsigned char> RepeatWithGlobalTable(const Frame& frame, const std::vector<int>& delays)
{
    const std::vector<unsigned char> still = StillGif(frame);
    const size_t tableSize = 3u << ((still[10] & 7) + 1);
    const size_t gce = 13 + tableSize;
    std::vector<unsigned char> out(still.begin(), still.begin() + gce);
    // Image descriptor plus data without the trailer; the encoder's descriptor has no local table,
    // so every copy uses the global one.
    const std::vector<unsigned char> image(still.begin() + gce + 8, still.end() - 1);
    for (int delay : delays) {
        Frame timed = frame;
        timed.delay = delay;
        PutControl(out, timed, (still[gce + 3] & 1) ? still[gce + 6] : -1);
        out.insert(out.end(), image.begin(), image.end());
    }
    out.push_back(0x3B);
    return out;
}

uint32_t Rgb(unsigned long colorref)
{
    // Swaps bytes 0 and 2, so 0x00123456 becomes 0x00563412.
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

}  // namespace gif_test
