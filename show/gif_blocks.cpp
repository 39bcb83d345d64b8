// The GIF block walk of the animated-GIF player.
#include "show/gif_blocks.h"
#include <cstring>

namespace {

int Read16(const unsigned char* p)
{
    // Little-endian 16-bit value; the caller makes sure both bytes lie inside the data.
    return p[0] | (p[1] << 8);
}

size_t ColourTableBytes(int packed)
{
    // Bit 0x80 means a table of 2^(n+1) RGB entries follows. Example: packed 0xF7 gives 3 x 256 =
    // 768 bytes, and 0x70 gives 0.
    return (packed & 0x80) ? 3u * (1u << ((packed & 7) + 1)) : 0u;
}

// Size of a block made of `head` fixed bytes and the chain after them.
size_t HeadAndChain(const unsigned char* data, size_t length, size_t pos, size_t head)
{
    // Written as a subtraction so pos + head cannot overflow; callers reach here only with pos <
    // length.
    if (head > length - pos)
        return 0;
    // A chain that runs past the end makes the whole block's size 0.
    const size_t chain = GifChainSize(data, length, pos + head);
    return chain ? head + chain : 0;
}

// Moves pos past the block; false when the block is invalid.
bool Skip(const unsigned char* data, size_t length, size_t& pos)
{
    const size_t size = GifBlockSize(data, length, pos);
    // Guards the addition, so pos never moves beyond length.
    if (size == 0 || size > length - pos)
        return false;
    pos += size;
    return true;
}

void ReadGraphicBlock(const unsigned char* data, size_t pos, GifBlockType type, GifFrameSpan& frame)
{
    if (type != kGifBlockImage)
        return;   // a plain text frame has no image descriptor
    // The descriptor's fields follow the ',' at offsets 1, 3, 5 and 7. Skip has already proved the
    // block holds at least 11 bytes.
    frame.left = Read16(data + pos + 1);
    frame.top = Read16(data + pos + 3);
    frame.width = Read16(data + pos + 5);
    frame.height = Read16(data + pos + 7);
}

}  // namespace

bool GifReadHeader(const unsigned char* data, size_t length, GifHeader& header)
{
    header = GifHeader();
    // 13 bytes: the 6-byte signature and the 7-byte logical screen descriptor.
    if (!data || length < 13)
        return false;
    if (std::memcmp(data, "GIF", 3) != 0 ||
        (std::memcmp(data + 3, "87a", 3) != 0 && std::memcmp(data + 3, "89a", 3) != 0))
        return false;
    header.screenWidth = Read16(data + 6);
    header.screenHeight = Read16(data + 8);
    header.packed = data[10];
    header.backgroundIndex = data[11];
    header.colourTableSize = ColourTableBytes(header.packed);
    header.firstBlock = 13 + header.colourTableSize;
    // firstBlock may equal length; the walk then finds no frame.
    return header.firstBlock <= length;
}

GifBlockType GifBlockTypeAt(const unsigned char* data, size_t length, size_t pos)
{
    if (!data || pos >= length)
        return kGifBlockOther;
    switch (data[pos]) {
    case ',': return kGifBlockImage;
    case ';': return kGifBlockTrailer;
    case '!': break;
    default: return kGifBlockOther;
    }
    // An extension needs its label byte after the '!'.
    if (pos + 1 >= length)
        return kGifBlockOther;
    switch (data[pos + 1]) {
    case 0xFF: return kGifBlockApplication;
    case 0xFE: return kGifBlockComment;
    case 0xF9: return kGifBlockGraphicControl;
    case 0x01: return kGifBlockPlainText;
    default: return kGifBlockOther;
    }
}

size_t GifChainSize(const unsigned char* data, size_t length, size_t pos)
{
    size_t at = pos;
    // Example: the bytes 03 a b c 00 at pos give 5. The 3 moves at to pos+4, the 0 ends the chain,
    // and 4 + 1 bytes are counted.
    while (at < length) {
        const size_t n = data[at];
        if (n == 0)
            return at + 1 - pos;
        // The n data bytes and the next length byte must all lie inside the data.
        if (n >= length - at)
            return 0;   // the sub-block runs past the end
        at += 1 + n;
    }
    return 0;
}

size_t GifBlockSize(const unsigned char* data, size_t length, size_t pos)
{
    switch (GifBlockTypeAt(data, length, pos)) {
    // Application: '!', label, size byte 11 and 11 bytes = 14. Comment: introducer and label = 2.
    // Plain text: '!', label, size 12 and 12 bytes = 15. Graphic control is a fixed 8 bytes whose
    // terminator is not read.
    case kGifBlockApplication: return HeadAndChain(data, length, pos, 14);
    case kGifBlockComment: return HeadAndChain(data, length, pos, 2);
    case kGifBlockGraphicControl: return length - pos >= 8 ? 8 : 0;
    case kGifBlockPlainText: return HeadAndChain(data, length, pos, 15);
    case kGifBlockImage: {
        if (length - pos < 11)
            return 0;
        // Image: the 10-byte descriptor plus the LZW minimum code size byte = 11, plus any local
        // colour table named by the descriptor's packed byte at pos + 9.
        return HeadAndChain(data, length, pos, 11 + ColourTableBytes(data[pos + 9]));
    }
    case kGifBlockTrailer: return 1;
    default: return 0;
    }
}

bool GifNextFrame(const unsigned char* data, size_t length, size_t& pos, GifFrameSpan& frame)
{
    frame = GifFrameSpan();
    for (;;) {
        const GifBlockType type = GifBlockTypeAt(data, length, pos);
        if (type == kGifBlockApplication || type == kGifBlockComment) {
            if (!Skip(data, length, pos))
                return false;
            continue;
        }
        if (type == kGifBlockImage || type == kGifBlockPlainText) {
            const size_t start = pos;
            if (!Skip(data, length, pos))
                return false;
            frame.start = start;
            frame.end = pos;
            ReadGraphicBlock(data, start, type, frame);
            return true;
        }
        if (type != kGifBlockGraphicControl)
            return false;   // unknown block or the trailer
        const size_t control = pos;
        if (!Skip(data, length, pos))
            return false;
        // Up to its graphic block, other extensions are passed over.
        for (;;) {
            const GifBlockType next = GifBlockTypeAt(data, length, pos);
            // A second graphic control before the graphic block is skipped like any other
            // extension; the first control's delay and disposal are the ones kept.
            if (next == kGifBlockOther || next == kGifBlockTrailer)
                return false;
            const size_t at = pos;
            if (!Skip(data, length, pos))
                return false;
            if (next == kGifBlockImage || next == kGifBlockPlainText) {
                frame.start = control;
                frame.end = pos;
                // The delay is at control + 4 and 5, and the disposal is bits 2 to 4 of the packed
                // byte at control + 3.
                frame.delay = Read16(data + control + 4);
                frame.disposal = (data[control + 3] >> 2) & 7;
                ReadGraphicBlock(data, at, next, frame);
                return true;
            }
        }
    }
}

int GifCountFrames(const unsigned char* data, size_t length, const GifHeader& header)
{
    size_t pos = header.firstBlock;
    GifFrameSpan frame;
    int count = 0;
    // Each call resets frame and moves pos forward, so every frame is counted once. The count
    // stops at the first invalid block or at the trailer.
    while (GifNextFrame(data, length, pos, frame))
        ++count;
    return count;
}

void GifStandaloneFrame(const unsigned char* data, const GifHeader& header,
                        const GifFrameSpan& frame, std::vector<unsigned char>& out)
{
    out.clear();
    // frame must come from GifNextFrame on the same data, and header from GifReadHeader, so every
    // range lies inside the data.
    out.reserve(header.firstBlock + (frame.end - frame.start) + 1);
    out.insert(out.end(), data, data + header.firstBlock);
    out.insert(out.end(), data + frame.start, data + frame.end);
    out.push_back(0x3B);
}

unsigned GifFrameWaitMs(int delay)
{
    // Example: delay 10 gives 100 ms. Delays 0 to 4, and -1 for a frame without a graphic control,
    // give 100 ms.
    return delay >= 5 ? static_cast<unsigned>(delay) * 10u : 100u;
}
