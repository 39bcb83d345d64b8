// Walking the blocks of a GIF file: the header, the frames one after the
// other, and each frame cut out as a GIF file of its own. Every read stays
// inside the data, whatever the bytes claim.
#pragma once
#include <cstddef>
#include <vector>

enum GifBlockType {
    kGifBlockOther = 0,           // anything else: the walk ends there
    kGifBlockApplication = 1,     // "!" 0xFF
    kGifBlockComment = 2,         // "!" 0xFE
    kGifBlockGraphicControl = 3,  // "!" 0xF9
    kGifBlockPlainText = 4,       // "!" 0x01
    kGifBlockImage = 5,           // ","
    kGifBlockTrailer = 6,         // ";"
};

// The logical screen of a GIF and where its blocks begin.
struct GifHeader {
    int screenWidth = 0;
    int screenHeight = 0;
    int packed = 0;
    int backgroundIndex = 0;
    size_t colourTableSize = 0;   // bytes of the global colour table, 0 when none
    size_t firstBlock = 0;        // 13 + colourTableSize
};

// One frame found by the walk: its bytes run from `start` (its graphic
// control extension, else its graphic block) to `end` (past its data).
struct GifFrameSpan {
    size_t start = 0;
    size_t end = 0;
    int delay = -1;      // hundredths of a second; -1 without a graphic control extension
    int disposal = 0;    // (packed >> 2) & 7 of the graphic control extension
    int left = 0, top = 0, width = 0, height = 0;   // from the image descriptor
};

// Reads the signature ("GIF87a" or "GIF89a") and the logical screen
// descriptor; false when the data is not a GIF or is too short to hold the
// descriptor and its global colour table.
bool GifReadHeader(const unsigned char* data, size_t length, GifHeader& header);

GifBlockType GifBlockTypeAt(const unsigned char* data, size_t length, size_t pos);
// Bytes of the sub-block chain at pos (length bytes, data and the zero
// terminator); 0 when the chain runs past the end.
size_t GifChainSize(const unsigned char* data, size_t length, size_t pos);
// Bytes of the block at pos; 0 when it is unknown, empty or runs past the end.
size_t GifBlockSize(const unsigned char* data, size_t length, size_t pos);

// Finds the next frame from pos and moves pos past it; false (pos left
// where the walk ended) when no further frame is found.
bool GifNextFrame(const unsigned char* data, size_t length, size_t& pos, GifFrameSpan& frame);
// Number of frames from the header's first block on.
int GifCountFrames(const unsigned char* data, size_t length, const GifHeader& header);
// The frame as a GIF of its own: the source's first 13 bytes, its global
// colour table, the frame's bytes and the trailer 0x3B.
void GifStandaloneFrame(const unsigned char* data, const GifHeader& header,
                        const GifFrameSpan& frame, std::vector<unsigned char>& out);
// Milliseconds a frame stands: delay x 10 from 5 hundredths on, else 100.
unsigned GifFrameWaitMs(int delay);
