// Warp transitions: doors swinging open in perspective and the page of a picture book or of
// a notebook turned over.
#include "filters/filter.h"
#include "filters/filter_px.h"
#include "show/transition.h"
#include "show/transition_pixels.h"
#include "show/transition_workers.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>
#include "show/transition_frame_bits.h"
#include "show/transition_workers.h"

namespace {

using transition_frame_bits::Bits;

// Warps the door picture held in work pair 2 (w x H) into work pair 3 with the perspective
// factor b, then brings the top-left w x H of the warped door back into a fresh pair 2,
// black where the door does not reach. The door's drawn width, 0 when it has none, or -1
// when a surface cannot be made.
int WarpDoor(const TransitionStep& step, int w, float b, bool side, bool push)
{
    ChangeSlide& engine = *step.engine;
    const int H = step.height;
    int dw = 0, dh = 0;
    if (!CFilter::PerspectiveWarpSize(w, H, b, dw, dh)) return 0;
    if (!ChangeSlide::MakeWorkPair(engine.pair3, step.destination.dc, dw, dh)) return -1;
    CFilter::PerspectiveWarp(engine.pair2.bitmap, engine.pair3.bitmap, engine.pair3.dc, b, side ? 1 : 0,
                             push ? 1 : 0);
    if (!ChangeSlide::MakeWorkPair(engine.pair2, step.destination.dc, w, H)) return -1;
    ChangeSlide::FillSolid(engine.pair2.dc, 0, 0, w, H, RGB(0, 0, 0));
    BitBlt(engine.pair2.dc, 0, 0, dw < w ? dw : w, H, engine.pair3.dc, 0, 0, SRCCOPY);
    return dw;
}

// One door on the bits: the columns from `first` to first + w of the old
// picture, warped as the filter's perspective warp does it with factor e and
// drawn with its left edge at x. Each drawn column j shows the old picture's
// column first + source[j] (none when negative), shifted by shift[j] rows,
// down or up.
struct DoorPlan {
    int first = 0, x = 0, drawn = 0;
    bool down = false;
    std::vector<int> source, shift;
};

// Plans the door and gives its drawn width as WarpDoor gives it.
int PlanDoor(DoorPlan& door, int W, int H, int first, int w, float e, bool direction, bool down,
             bool atRight) {
    door.drawn = 0;
    int dw = 0, dh = 0;
    if (!CFilter::PerspectiveWarpSize(w, H, e, dw, dh)) return 0;
    const int p = (int)((1.0f - e) * (float)w * 0.5f);
    const int nw = dw;
    door.first = first;
    door.down = down;
    door.x = atRight ? W - dw : 0;
    door.drawn = dw < w ? dw : w;
    door.source.assign(door.drawn, -1);
    door.shift.assign(door.drawn, 0);
    for (int j = 0; j < door.drawn; ++j) {
        const int X = door.x + j;
        if (X < 0 || X >= W) continue;
        const int sxp = (int)((float)j / e);
        if (sxp < 0 || sxp >= w) continue;
        const float k = direction ? (float)j / (float)nw : (float)(nw - j) / (float)nw;
        door.source[j] = sxp;
        door.shift[j] = (int)((float)p * k);
    }
    return dw;
}

// The rows [y0, y1) of a planned door drawn on the frame. A black pixel of the
// picture is drawn as the warp marks it (blue 36), so that the door never
// lets the new picture through.
void DrawDoorRows(const DoorPlan& door, const uint8_t* old, Bits& frame, int y0, int y1) {
    // Everything in locals: a byte stored through the frame could otherwise
    // be taken to change the plan, and it would be read again on every pixel.
    const int H = frame.height, bpp = frame.bytesPerPixel, stride = frame.stride;
    const int drawn = door.drawn, first = door.first;
    const bool down = door.down;
    const int* const source = door.source.data();
    const int* const shift = door.shift.data();
    uint8_t* const frameBits = frame.data;
    // Columns of one shift read one row of the picture. Where such runs are
    // long (a door nearly closed), each run is drawn down the rows on its
    // own, so that reading ahead along a picture row does not fetch what the
    // next run, on another row, never uses; short runs go row by row.
    const int distinct = drawn > 0 ? std::abs(shift[drawn - 1] - shift[0]) + 1 : 1;
    const bool byRuns = drawn / distinct >= 16;
    for (int j0 = 0, j1 = 0; j0 < drawn; j0 = j1) {
        j1 = drawn;
        if (byRuns)
            for (j1 = j0 + 1; j1 < drawn && shift[j1] == shift[j0];) ++j1;
        for (int i = y0; i < y1; ++i) {
            uint8_t* row = frameBits + (size_t)i * stride + (size_t)door.x * bpp;
            for (int j = j0; j < j1; ++j) {
                const int sxp = source[j];
                if (sxp < 0) continue;
                const int syp = down ? shift[j] + i : i - shift[j];
                if (syp < 0 || syp >= H) continue;
                uint8_t* d = row + (size_t)j * bpp;
                const uint8_t* s = old + (size_t)syp * stride + (size_t)(first + sxp) * bpp;
                const bool black = bpp == 2 ? (s[0] | s[1]) == 0 : (s[0] | s[1] | s[2]) == 0;
                d[0] = black ? 36 : s[0];
                d[1] = s[1];
                if (bpp > 2) d[2] = s[2];
            }
        }
    }
}

// Both kinds of door on the bits: the new picture with the old one's door or
// doors over it; false when the pictures' formats do not allow it (the
// caller then takes the surfaces' way).
bool DoorsOnBits(const TransitionStep& step, int split, bool single, bool leftDoor, bool push)
{
    const int W = step.width, H = step.height;
    Bits frame;
    if (!transition_frame_bits::Open(step, &frame)) return false;
    const uint8_t* old = transition_frame_bits::Kept(step, step.oldPicture, frame, 0);
    const uint8_t* under = transition_frame_bits::Kept(step, step.newPicture, frame, 1);
    if (!old || !under) return false;
    const float e = step.k / 30.0f;
    static DoorPlan doors[2];
    int count = 0;
    if (single) {
        PlanDoor(doors[count++], W, H, 0, W, e, !leftDoor, push, leftDoor);
    } else {
        if (split > 0) PlanDoor(doors[count++], W, H, 0, split, e, true, push, false);
        if (W - split > 0) PlanDoor(doors[count++], W, H, split, W - split, e, false, push, true);
    }
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        transition_frame_bits::CopyRows(frame, under, y0, y1);
        for (int i = 0; i < count; ++i) DrawDoorRows(doors[i], old, frame, y0, y1);
    });
    transition_frame_bits::Store(step, frame);
    return true;
}

// The bits of a picture of the destination's format (black when absent); false
// when it has another format or cannot be read.
bool ReadPage(const TransitionPicture& picture, const BITMAP& format, std::vector<uint8_t>& bits)
{
    const size_t size = bits.size();
    if (!picture.Present()) {
        std::memset(bits.data(), 0, size);
        return true;
    }
    BITMAP b;
    if (!GetObject(picture.bitmap, sizeof b, &b) || b.bmBitsPixel != format.bmBitsPixel ||
        b.bmWidth != format.bmWidth || b.bmHeight != format.bmHeight)
        return false;
    return GetBitmapBits(picture.bitmap, (LONG)size, bits.data()) == (LONG)size;
}

// The book page on the pictures' bits: the old picture with the uncovered half
// of the new one, and the page narrowed onto the spine and raised as the
// filter's squeeze warps it, drawn keyed on black (every pixel the page
// reaches, as the squeeze never leaves a picture's pixel black). `f` is the
// squeeze factor (0: no page); the page is the old picture's (oldPage set) or
// the new picture's.
// False when the pictures are not bitmaps of one format of 16, 24 or 32 bits
// (the caller then takes the surfaces' way).
bool PageOnBits(const TransitionStep& step, bool rightToLeft, bool notebook, float f, bool oldPage,
                bool side, bool atSpine)
{
    const int W = step.width, H = step.height, half = W / 2;
    BITMAP db;
    if (!step.destination.Present() || !step.newPicture.Present() ||
        !GetObject(step.destination.bitmap, sizeof db, &db))
        return false;
    if (db.bmBitsPixel != 16 && db.bmBitsPixel != 24 && db.bmBitsPixel != 32) return false;
    if (db.bmWidth != W || db.bmHeight != H || W < 1 || H < 1) return false;
    const int stride = ChangeSlide::BitmapRowBytes(db), bpp = db.bmBitsPixel / 8;
    const size_t size = (size_t)stride * H;
    // The pixel transitions' buffers, kept from frame to frame.
    std::vector<uint8_t>& oldBits = TransitionPixels::Storage(0);
    std::vector<uint8_t>& newBits = TransitionPixels::Storage(1);
    std::vector<uint8_t>& out = TransitionPixels::Storage(2);
    TransitionPixels::Forget();
    try {
        oldBits.resize(size);
        newBits.resize(size);
        out.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    GdiFlush();
    if (!ReadPage(step.oldPicture, db, oldBits) || !ReadPage(step.newPicture, db, newBits)) return false;

    // The page: pw columns of ph rows, its top row at H - ph, its left edge at
    // x; column j shows the page picture's column sourceOf[j] moved down by
    // shiftOf[j] rows (the warp's own arithmetic).
    int pw = 0, ph = 0;
    const bool drawn = f != 0 && half > 0 && CFilter::SqueezeWarpSize(half, H, f, 0.3f, pw, ph);
    const int x = atSpine ? half : half - pw;
    std::vector<int> sourceOf(drawn ? pw : 0, -1), shiftOf(drawn ? pw : 0, 0);
    if (drawn) {
        const int o = filterpx::TruncF((float)half * 0.3f);
        const float t = (float)o * (1.0f - f);
        const float q = t / (float)pw;
        const float r = t * t / (float)pw;
        for (int j = 0; j < pw; ++j) {
            const int sx = filterpx::TruncF((float)j / f);
            if (sx < 0 || sx >= half || x + j < 0 || x + j >= W) continue;
            sourceOf[j] = sx;
            if (notebook) {
                const float v = side ? r * (float)(pw - j) : r * (float)j;
                shiftOf[j] = filterpx::TruncF(std::sqrt(v));
            } else {
                shiftOf[j] = side ? -filterpx::TruncF(q * (float)j) : filterpx::TruncF(q * (float)j - t);
            }
        }
    }
    // Without the old picture the turning old page is the dark blue fill.
    const bool filled = oldPage && !step.oldPicture.Present();
    uint8_t fill[4] = {0, 0, 0, 0};
    if (filled) {
        // The fill as GDI paints it at this depth.
        WorkSurfacePair& probe = step.engine->pair1;
        if (!ChangeSlide::MakeWorkPair(probe, step.destination.dc, 1, 1)) return false;
        ChangeSlide::FillSolid(probe.dc, 0, 0, 1, 1, 0x240000);
        GdiFlush();
        uint8_t row[4];
        if (GetBitmapBits(probe.bitmap, sizeof row, row) < bpp) return false;
        std::memcpy(fill, row, bpp);
    }
    const uint8_t* pageBits = oldPage ? oldBits.data() : newBits.data();
    const int pageLeft = oldPage == rightToLeft ? half : 0;
    // The uncovered half of the new picture and the covered half of the old one.
    const size_t halfBytes = (size_t)half * bpp, rowBytes = (size_t)W * bpp;
    const uint8_t* const olds = oldBits.data();
    const uint8_t* const news = newBits.data();
    uint8_t* const outs = out.data();
    const int* const sources = sourceOf.data();
    const int* const shifts = shiftOf.data();
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = outs + (size_t)y * stride;
            const uint8_t* o = olds + (size_t)y * stride;
            const uint8_t* n = news + (size_t)y * stride;
            if (rightToLeft) {
                std::memcpy(row, o, halfBytes);
                std::memcpy(row + halfBytes, n + halfBytes, rowBytes - halfBytes);
            } else {
                std::memcpy(row, n, halfBytes);
                std::memcpy(row + halfBytes, o + halfBytes, rowBytes - halfBytes);
            }
            if (!drawn) continue;
            const int pageRow = y - (H - ph);
            uint8_t* d = row + (size_t)x * bpp;
            for (int j = 0; j < pw; ++j, d += bpp) {
                const int sx = sources[j];
                if (sx < 0) continue;
                const long long sy = (long long)pageRow + shifts[j];
                if (sy < 0 || sy >= H) continue;
                const uint8_t* s = filled ? fill : pageBits + (size_t)sy * stride + (size_t)(pageLeft + sx) * bpp;
                const bool black = filterpx::IsBlack(s, bpp);
                if (bpp == 2) {
                    d[0] = black ? 0x21 : s[0];
                    d[1] = black ? 0x08 : s[1];
                } else {
                    // The fourth byte of a 32-bit pixel comes with the page, as a block copy
                    // of the warped page brings it.
                    d[0] = black ? 36 : s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    if (bpp == 4) d[3] = s[3];
                }
            }
        }
    });
    SetBitmapBits(step.destination.bitmap, (DWORD)size, out.data());
    SelectObject(step.destination.dc, step.destination.bitmap);
    return true;
}

}  // namespace

bool ChangeSlide::doorsOnBits = true;
bool ChangeSlide::pagesOnBits = true;

// 161 to 164: the old picture swings open as a door hinged on the right edge (161 pushed,
// 162 pulled) or on the left edge (163 pushed, 164 pulled).
int ChangeSlide::Door(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height;
    const float b = step.k / 30.0f;
    const bool leftDoor = step.variant <= 1;
    if (doorsOnBits && DoorsOnBits(step, 0, true, leftDoor, step.variant == 0 || step.variant == 2))
        return 1;
    CopyOrBlack(step.destination.dc, step.newPicture, W, H);
    if (!MakeWorkPair(engine.pair2, step.destination.dc, W, H)) return 0;
    CopyOrBlack(engine.pair2.dc, step.oldPicture, W, H);
    const int d = WarpDoor(step, W, b, !leftDoor, step.variant == 0 || step.variant == 2);
    if (d < 0) return 0;
    if (d > 0)
        KeyedCopy(step.destination.dc, leftDoor ? W - d : 0, 0, W, H, engine.pair2.dc, RGB(0, 0, 0));
    return 1;
}

// 165 pushed, 166 pulled: two doors split at the x of the slide's centre.
int ChangeSlide::DoubleDoor(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height;
    const float b = step.k / 30.0f;
    const bool push = step.variant == 0;
    HDC dest = step.destination.dc;
    // A centre beyond an edge leaves a single door; a door of no width is not drawn.
    int cx = step.thisCentre.x;
    if (cx < 0) cx = 0;
    if (cx > W) cx = W;
    if (doorsOnBits && DoorsOnBits(step, cx, false, false, push)) return 1;

    CopyOrBlack(dest, step.newPicture, W, H);
    if (!MakeWorkPair(engine.pair1, dest, W, H)) return 0;
    CopyOrBlack(engine.pair1.dc, step.oldPicture, W, H);

    if (cx > 0) {
        if (!MakeWorkPair(engine.pair2, dest, cx, H)) return 0;
        BitBlt(engine.pair2.dc, 0, 0, cx, H, engine.pair1.dc, 0, 0, SRCCOPY);
        const int d = WarpDoor(step, cx, b, true, push);
        if (d < 0) return 0;
        if (d > 0) KeyedCopy(dest, 0, 0, cx, H, engine.pair2.dc, RGB(0, 0, 0));
    }
    const int rightWidth = W - cx;
    if (rightWidth > 0) {
        if (!MakeWorkPair(engine.pair2, dest, rightWidth, H)) return 0;
        BitBlt(engine.pair2.dc, 0, 0, rightWidth, H, engine.pair1.dc, cx, 0, SRCCOPY);
        const int d = WarpDoor(step, rightWidth, b, false, push);
        if (d < 0) return 0;
        if (d > 0) KeyedCopy(dest, W - d, 0, rightWidth, H, engine.pair2.dc, RGB(0, 0, 0));
    }
    return 1;
}

// 117, 118 a picture book, 119, 120 a notebook; 117 and 119 turn from left to right.
int ChangeSlide::BookPage(const TransitionStep& step)
{
    ChangeSlide& engine = *step.engine;
    const int W = step.width, H = step.height, k = step.k;
    const bool rightToLeft = step.variant == 1 || step.variant == 3;
    const bool notebook = step.variant >= 2;
    const int half = W / 2;
    HDC dest = step.destination.dc;

    const bool first = k >= 15;
    // The old page turning away, then the new page coming over.
    const float f = first ? (float)((k - 15) / 15.0) : (float)((15 - k) / 15.0);
    // The page is hinged at the spine, its free edge raised.
    const bool side = first ? !rightToLeft : rightToLeft;
    const bool atSpine = first == rightToLeft;
    if (pagesOnBits &&
        PageOnBits(step, rightToLeft, notebook, f, first, side, atSpine))
        return 1;

    // The half of the new picture that the turning page uncovers is there at once.
    CopyOrBlack(dest, step.oldPicture, W, H);
    if (rightToLeft) BitBlt(dest, half, 0, W - half, H, step.newPicture.dc, half, 0, SRCCOPY);
    else BitBlt(dest, 0, 0, half, H, step.newPicture.dc, 0, 0, SRCCOPY);
    if (half <= 0) return 1;

    if (!MakeWorkPair(engine.pair1, dest, half, H)) return 0;
    if (first) {
        if (step.oldPicture.Present())
            BitBlt(engine.pair1.dc, 0, 0, half, H, step.oldPicture.dc, rightToLeft ? half : 0, 0, SRCCOPY);
        else
            FillSolid(engine.pair1.dc, 0, 0, half, H, 0x240000);
    } else {
        BitBlt(engine.pair1.dc, 0, 0, half, H, step.newPicture.dc, rightToLeft ? 0 : half, 0, SRCCOPY);
    }
    int pw = 0, ph = 0;
    if (f == 0 || !CFilter::SqueezeWarpSize(half, H, f, 0.3f, pw, ph)) return 1;
    if (!MakeWorkPair(engine.pair2, dest, pw, ph)) return 0;
    CFilter::SqueezeWarp(engine.pair1.bitmap, engine.pair2.bitmap, engine.pair2.dc, f, 0.3f, side ? 1 : 0,
                         notebook ? 1 : 0);
    KeyedCopy(dest, atSpine ? half : half - pw, H - ph, pw, ph, engine.pair2.dc, RGB(0, 0, 0));
    return 1;
}
