// Pictures decoded through the system's imaging components a band of rows
// at a time, straight into the 32-bit bitmap that holds them: beside it, no
// whole copy of the pixels is made but the decoder's own. Only the pixel
// kinds whose 32-bit form is plain are taken (24-bit colour, made opaque,
// and 32-bit colour with alpha, kept as it is), the pixels GDI+ and the
// system's picture loader make of them; any other kind is left to those.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A top-down 32-bit DIB section and its pixels, deleted with it.
class BandBitmap {
public:
    BandBitmap() = default;
    ~BandBitmap() { Reset(); }
    BandBitmap(const BandBitmap&) = delete;
    BandBitmap& operator=(const BandBitmap&) = delete;
    // False (nothing held) when memory cannot be had.
    bool Make(int width, int height);
    void Reset();
    // The bitmap handed over: the caller deletes it.
    HBITMAP Release();
    HBITMAP bitmap() const { return bitmap_; }
    uint32_t* bits() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    HBITMAP bitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0, height_ = 0;
};

// How a decoding ended: the decoder refused the bytes, or gave a kind of
// pixels left to the other decoders, or memory could not be had for the
// bitmap; or the bitmap holds opaque or alpha pixels.
enum class BandResult { Refused, OtherKind, NoMemory, Opaque, Alpha };

// The row (or column) of `from` at the centre of row t of `to`, for a
// picture held smaller: each pixel of the bitmap takes the one at its centre.
inline UINT CentreSample(UINT t, UINT from, UINT to)
{
    return (UINT)(((unsigned long long)t * 2 + 1) * from / (2ull * to));
}

// Decodes checked PNG bytes at their own size: 24-bit colour as opaque
// pixels (alpha 255), 32-bit colour with alpha as it is. The bitmap is made
// first, at the size the header gives, and its memory is mapped on another
// thread while the decoder works.
BandResult DecodePngInBands(const unsigned char* bytes, size_t n, BandBitmap& out);

// Decodes a JPEG of w x h from the stream into a bitmap of bw x bh: the
// picture itself, or smaller, each pixel the one at its centre (rows and
// columns alike), as GDI+ holds a large picture; alpha 255. `out` is the
// bitmap of bw x bh to decode into: one just made (`mapAhead`: its memory is
// mapped on another thread while the decoder works) or one whose pixels the
// caller gives up once it is told; or it is empty, and the bitmap is made
// once the decoder holds the pixels. `decoded` tells it then, before `out`
// is made or written (what the caller frees there is not held beside it).
// Only 24-bit colour is taken (not grey or CMYK); a size other than w x h
// is refused.
BandResult DecodeJpegInBands(IStream* stream, UINT w, UINT h, UINT bw, UINT bh, const std::function<void()>& decoded,
                             BandBitmap& out, bool mapAhead);

// The first frame of checked picture bytes as the system's imaging
// components decode them (PNG, TIFF, icons), read into 32-bit pixels with
// their alpha (255 where the frame has none) band by band, as GDI+ would
// give them: beside the bitmap read into, only the decoder's own pixels
// and a band are held, and all of it is given back when the frame is
// closed or destroyed, whatever happened. A thread without COM has it
// while the frame is open.
class ImagingFrame {
public:
    ImagingFrame();
    ~ImagingFrame();
    ImagingFrame(const ImagingFrame&) = delete;
    ImagingFrame& operator=(const ImagingFrame&) = delete;
    // Opens the first frame of the container's decoder over the n bytes,
    // which must outlive the frame: Opaque when it is open; Refused when the
    // decoder refuses the bytes, NoMemory when it runs out of memory,
    // OtherKind when the components cannot be had or the frame's pixels
    // cannot be converted or are premultiplied (GDI+ reads those).
    BandResult Open(const unsigned char* bytes, size_t n, const GUID& container);
    UINT width() const { return width_; }
    UINT height() const { return height_; }
    // Into a new bitmap of bw x bh, at most the frame's size: the frame, or
    // smaller, each pixel the one at its centre (rows and columns alike).
    // Alpha when read; Refused when the decoder fails on the way, NoMemory
    // when memory runs out (`out` is then empty).
    BandResult Read(UINT bw, UINT bh, BandBitmap& out);
    void Close();

private:
    struct Parts;
    Parts* parts_ = nullptr;
    UINT width_ = 0, height_ = 0;
};

// A read-only stream over n bytes in memory, which must outlive it (no copy
// is made); null when it cannot be made. Released by the caller.
IStream* StreamOverBytes(const unsigned char* bytes, size_t n);

// The bytes of a file being made on another thread, read as a stream while
// they are made: a read waits until its bytes are there or the making has
// ended. The maker adds pieces in order and then ends.
class GrowingBytes {
public:
    GrowingBytes();
    ~GrowingBytes();
    GrowingBytes(const GrowingBytes&) = delete;
    GrowingBytes& operator=(const GrowingBytes&) = delete;
    // The maker's side: false when memory ran out (the making then ends).
    bool Add(const unsigned char* bytes, size_t n);
    void End();
    // The reader's side: a stream over the bytes (released by the caller),
    // and, once the making has ended, the bytes whole (false when it failed
    // or memory ran out); the pieces are given up as they are moved.
    IStream* Stream();
    bool TakeAll(std::vector<unsigned char>& bytes);

private:
    struct State;
    class Reader;
    std::shared_ptr<State> state_;
};
