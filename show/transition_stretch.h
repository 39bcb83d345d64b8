// Halftone stretching done on the bits of the pictures: the bilinear scale
// that StretchBlt in HALFTONE mode gives (each output pixel of a w x h
// rectangle samples the source at (i * sw / w, j * sh / h), between its four
// nearest pixels, the last row and column repeated), in fixed point, within
// one level per channel of the system's. The system call costs tens of
// milliseconds for a whole picture; this pass a few.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

struct TransitionStep;

class TransitionStretch {
public:
    // Reads the bitmaps selected into the destination and source DCs. False
    // (nothing read) when they are not both 16, 24 or 32-bit bitmaps of one
    // depth, or when stretching on the bits is switched off; the caller then
    // stretches with StretchBlt. Without readDestination the destination's
    // bits are left unread, for a caller that paints all of them.
    bool Open(HDC destination, HDC source, bool readDestination = true);
    // The same for a step whose source is the step's old or new picture:
    // that picture's bits are read at the run's first step and kept for the
    // steps after it (see ChangeSlide::PicturesChanged).
    bool Open(const TransitionStep& step, HDC destination, HDC source, bool readDestination = true);
    // The destination's bits as they are now, to draw more on them.
    uint8_t* Bits() { return dest_.data(); }
    int Stride() const { return destStride_; }
    int BytesPerPixel() const { return bpp_; }
    // The source rectangle (sx, sy, sw, sh) stretched into (x, y, w, h),
    // clipped by the destination.
    void Stretch(int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    // The same, for only the pixels whose byte in `where` (one a destination
    // pixel, row after row) is set; the others are left as they are. A null
    // `where` stretches every pixel.
    void StretchWhere(const uint8_t* where, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    // StretchWhere for a caller that works the destination's rows in bands
    // of its own: Plan sets the stretch up (false when nothing shows) and
    // PlannedRows then stretches the destination rows [r0, r1) of it, which
    // bands apart may do at once on the worker threads. `where` is read
    // only by PlannedRows, a row's bytes when that row is stretched.
    bool Plan(const uint8_t* where, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    void PlannedRows(int r0, int r1);
    // Writes the bits into the destination bitmap.
    void Store();

    // Stretching on the bits (set, the default) or through StretchBlt in
    // HALFTONE mode (clear).
    static bool onBits;
    // At 32 bits a pixel, the three channels of a pixel worked at once (set,
    // the default) or one after another (clear): the same bytes either way.
    static bool sideBySide;

    // StretchBlt in HALFTONE mode with the brush origin at (0, 0).
    static void WithSystem(HDC d, int x, int y, int w, int h, HDC src, int sx, int sy, int sw,
                           int sh);

private:
    bool OpenFor(const TransitionStep* step, HDC destination, HDC source, bool readDestination);
    HBITMAP destBitmap_ = nullptr;
    int bpp_ = 0;
    int destWidth_ = 0, destHeight_ = 0, destStride_ = 0;
    int srcWidth_ = 0, srcHeight_ = 0, srcStride_ = 0;
    std::vector<uint8_t>& dest_ = Buffer(0);
    std::vector<uint8_t>& src_ = Buffer(1);
    static std::vector<uint8_t>& Buffer(int i);
    // The stretch Plan set up, kept like the buffers.
    struct Planned;
    Planned& plan_ = ThePlan();
    static Planned& ThePlan();
};
