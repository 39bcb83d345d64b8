/*
 * Stretches one bitmap's bits into another's with a fixed-point bilinear filter, and offers
 * WithSystem as the StretchBlt fallback for when Open refuses. Open reads the destination and
 * source bitmaps into two static buffers; when the source is one of the step's own pictures, its
 * bits are read once and kept for the steps of the run that follow. Plan clips the rectangle and
 * works out one column sample per visible column, PlannedRows fills destination rows from that
 * plan, and Store writes the destination buffer back. Calls go Open, then Stretch, StretchWhere or
 * Plan with PlannedRows, then Store. The buffers and the plan are static, so every instance shares
 * them.
 */
#include "show/transition_stretch.h"
#include "filters/bilinear_stretch.h"
#include <algorithm>
#include <cstring>
#include "show/transition.h"
#include "show/transition_frame_bits.h"
#include "show/transition_pixels.h"
#include "show/transition_workers.h"

bool TransitionStretch::onBits = true;
bool TransitionStretch::sideBySide = true;

// Index 0 holds the destination's bits and index 1 the source's. Every instance binds its dest_
// and src_ to these same two vectors, so resizing reuses their capacity from frame to frame.
std::vector<uint8_t>& TransitionStretch::Buffer(int i) {
    // Kept from frame to frame: the engine runs on the UI thread only.
    static std::vector<uint8_t> buffers[2];
    return buffers[i];
}

void TransitionStretch::WithSystem(HDC d, int x, int y, int w, int h, HDC src, int sx, int sy,
                                   int sw, int sh) {
    // In HALFTONE mode the brush origin must be set again after the mode is chosen, hence the
    // SetBrushOrgEx call that follows.
    SetStretchBltMode(d, HALFTONE);
    SetBrushOrgEx(d, 0, 0, nullptr);
    StretchBlt(d, x, y, w, h, src, sx, sy, sw, sh, SRCCOPY);
}

namespace {

// The source picture src_ holds when it was read for a run of an engine (see
// KeptFor): while the run goes on, that picture's bits are not read again.
struct KeptSource {
    transition_frame_bits::KeptFor made;
    HBITMAP bitmap = nullptr;
};

KeptSource& TheKeptSource() {
    static KeptSource kept;
    return kept;
}

}  // namespace

bool TransitionStretch::Open(HDC destination, HDC source, bool readDestination) {
    return OpenFor(nullptr, destination, source, readDestination);
}

bool TransitionStretch::Open(const TransitionStep& step, HDC destination, HDC source, bool readDestination) {
    return OpenFor(&step, destination, source, readDestination);
}

bool TransitionStretch::OpenFor(const TransitionStep* step, HDC destination, HDC source, bool readDestination) {
    // The kept flag is saved and cleared first, so any early return leaves nothing kept and the
    // next Open reads the source bits again.
    KeptSource& kept = TheKeptSource();
    const bool keptBefore = kept.made.valid;
    kept.made.valid = false;
    if (!onBits || !destination || !source) return false;
    HBITMAP db = (HBITMAP)GetCurrentObject(destination, OBJ_BITMAP);
    HBITMAP sb = (HBITMAP)GetCurrentObject(source, OBJ_BITMAP);
    BITMAP d, s;
    if (!db || !sb || !GetObject(db, sizeof d, &d) || !GetObject(sb, sizeof s, &s)) return false;
    if (d.bmBitsPixel != s.bmBitsPixel) return false;
    if (d.bmBitsPixel != 16 && d.bmBitsPixel != 24 && d.bmBitsPixel != 32) return false;
    bpp_ = d.bmBitsPixel / 8;
    destWidth_ = d.bmWidth;
    destHeight_ = d.bmHeight;
    destStride_ = ChangeSlide::BitmapRowBytes(d);
    srcWidth_ = s.bmWidth;
    srcHeight_ = s.bmHeight;
    srcStride_ = ChangeSlide::BitmapRowBytes(s);
    try {
        dest_.resize((size_t)destStride_ * destHeight_);
        src_.resize((size_t)srcStride_ * srcHeight_);
    } catch (...) {
        return false;
    }
    // Flushes pending GDI drawing into the bitmaps before their bits are read.
    GdiFlush();
    if (readDestination && GetBitmapBits(db, (LONG)dest_.size(), dest_.data()) != (LONG)dest_.size())
        return false;
    // Only one of the step's own pictures is kept: a work surface changes
    // from frame to frame.
    const bool picture = step && (sb == step->newPicture.bitmap ||
                                  (step->oldPicture.Present() && sb == step->oldPicture.bitmap));
    // The flag is restored only for the Holds test and cleared again at once. Only Set below marks
    // the kept source as valid again.
    kept.made.valid = keptBefore;
    const bool same = picture && kept.bitmap == sb && kept.made.Holds(*step);
    kept.made.valid = false;
    // The read is skipped only for the same bitmap still held for this step's run, whose bits are
    // still in src_ from the earlier read. A short read counts as failure.
    if (!same && GetBitmapBits(sb, (LONG)src_.size(), src_.data()) != (LONG)src_.size()) return false;
    if (picture) {
        kept.bitmap = sb;
        kept.made.Set(*step);
    }
    // Set only by a successful Open; Store writes through it.
    destBitmap_ = db;
    return true;
}

namespace {

using transition_pixel::Px;
using bilinear::AcrossWeight;
using bilinear::AcrossWeights;
using bilinear::DownWeights;
using bilinear::Sample;
using bilinear::SampleAt;

// One output pixel: the four source pixels round column sample c on the rows
// top and bottom, weighed across by c's weight and down by wy (at 32 bits,
// bilinear::BlendInto4 gives the same bytes with the channels side by side).
template <int Bpp>
inline void BlendInto(uint8_t* out, const uint8_t* top, const uint8_t* bottom, const Sample& c, int wy) {
    // Weights are out of 256, so the product is scaled by 65536; adding 32768 rounds it. For
    // example, with top pixels 100, bottom pixels 200 and wy 64: (25600 * 192 + 51200 * 64 +
    // 32768) >> 16 gives 125.
    int p[3], q[3], s[3], t[3], v[3];
    Px<Bpp>::Get(top + (size_t)c.a * Bpp, p);
    Px<Bpp>::Get(top + (size_t)c.b * Bpp, q);
    Px<Bpp>::Get(bottom + (size_t)c.a * Bpp, s);
    Px<Bpp>::Get(bottom + (size_t)c.b * Bpp, t);
    const int wx = c.weight;
    for (int k = 0; k < 3; ++k) {
        const int upper = p[k] * (256 - wx) + q[k] * wx;
        const int lower = s[k] * (256 - wx) + t[k] * wx;
        v[k] = (upper * (256 - wy) + lower * wy + 32768) >> 16;
    }
    Px<Bpp>::Put(out, v);
}

template <int Bpp>
void StretchRows(uint8_t* dest, int destStride, const uint8_t* src, int srcStride,
                 const std::vector<Sample>& columns, const AcrossWeight* across, int x0, int y0, int y1, int y, int h,
                 int sy, int sh, int srcHeight) {
    for (int row = y0; row < y1; ++row) {
        // y and h here are the clipped rectangle's top and height, and sy and sh are its widened
        // source span from VisibleSource. Rows are therefore sampled across the visible part only.
        const Sample r = SampleAt(row - y, h, sy, sh, srcHeight);
        const uint8_t* top = src + (size_t)r.a * srcStride;
        const uint8_t* bottom = src + (size_t)r.b * srcStride;
        uint8_t* out = dest + (size_t)row * destStride + (size_t)x0 * Bpp;
        const int wy = r.weight;
        // The side-by-side path runs only at 32 bits, and only when Plan built the across weights;
        // otherwise across is null.
        if (Bpp == 4 && across) {
            const DownWeights w(wy);
            for (size_t i = 0; i < columns.size(); ++i, out += 4)
                bilinear::BlendInto4(out, top, bottom, columns[i], across[i], w);
            continue;
        }
        for (const Sample& c : columns) {
            BlendInto<Bpp>(out, top, bottom, c, wy);
            out += Bpp;
        }
    }
}

// StretchRows for only the pixels whose byte in `where` is set (where points
// at the first column of the span on row 0).
template <int Bpp>
void StretchRowsWhere(uint8_t* dest, int destStride, const uint8_t* src, int srcStride,
                      const std::vector<Sample>& columns, const AcrossWeight* across, int x0, int y0, int y1, int y,
                      int h, int sy, int sh, int srcHeight, const uint8_t* where, int whereStride) {
    const int count = (int)columns.size();
    const Sample* const cols = columns.data();
    for (int row = y0; row < y1; ++row) {
        // `where` has one byte per destination pixel and rows destWidth_ bytes apart; it was
        // already offset to column x0.
        const uint8_t* shown = where + (size_t)row * whereStride;
        int i = 0;
        while (i < count && !shown[i]) ++i;
        if (i == count) continue;
        const Sample r = SampleAt(row - y, h, sy, sh, srcHeight);
        const uint8_t* top = src + (size_t)r.a * srcStride;
        const uint8_t* bottom = src + (size_t)r.b * srcStride;
        uint8_t* const out = dest + (size_t)row * destStride + (size_t)x0 * Bpp;
        const int wy = r.weight;
        if (Bpp == 4 && across) {
            const DownWeights w(wy);
            for (; i < count; ++i)
                if (shown[i]) bilinear::BlendInto4(out + (size_t)i * 4, top, bottom, cols[i], across[i], w);
            continue;
        }
        for (; i < count; ++i) {
            if (!shown[i]) continue;
            BlendInto<Bpp>(out + (size_t)i * Bpp, top, bottom, cols[i], wy);
        }
    }
}

// The part of the source rectangle that the visible part [v0, v1) of an
// output span [at, at + size) shows: as the system's stretch takes it, from
// one pixel before the first source pixel of v0 to one pixel after that of
// v1, within the source rectangle. The visible part is then stretched from it
// alone.
void VisibleSource(int at, int size, int v0, int v1, int from, int count, int* first, int* span) {
    // Long long keeps the products from overflowing int. For example, with at -50, size 200, v0 0,
    // v1 100, from 10 and count 400: lo is 99 and hi is 301, giving first 109 and span 202. The
    // span is never below 1.
    const long long lo = (long long)(v0 - at) * count / size - 1;
    const long long hi = (long long)(v1 - at) * count / size + 1;
    const int a = (int)std::max(0LL, lo), b = (int)std::min((long long)count, hi);
    *first = from + a;
    *span = std::max(1, b - a);
}

}  // namespace

struct TransitionStretch::Planned {
    std::vector<Sample> columns;
    std::vector<AcrossWeight> across;
    const uint8_t* where = nullptr;
    int x0 = 0, y0 = 0, y1 = 0, fy = 0, fh = 0;
};

TransitionStretch::Planned& TransitionStretch::ThePlan() {
    static Planned plan;
    return plan;
}

void TransitionStretch::Stretch(int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    StretchWhere(nullptr, x, y, w, h, sx, sy, sw, sh);
}

void TransitionStretch::StretchWhere(const uint8_t* where, int x, int y, int w, int h, int sx, int sy,
                                     int sw, int sh) {
    if (!Plan(where, x, y, w, h, sx, sy, sw, sh)) return;
    // Bands cover the visible rows counted from 0 and are shifted by y0. Each band writes only its
    // own destination rows and reads the shared plan.
    transition_workers::ForRowBands(plan_.y1 - plan_.y0, [&](int b0, int b1) {
        PlannedRows(plan_.y0 + b0, plan_.y0 + b1);
    });
}

bool TransitionStretch::Plan(const uint8_t* where, int x, int y, int w, int h, int sx, int sy, int sw,
                             int sh) {
    // Clearing the row range first means PlannedRows does nothing after a failed Plan.
    plan_.y0 = plan_.y1 = 0;
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
    // The source rectangle must start inside the source; only its origin is checked here, and
    // SampleAt is given the source's size.
    if (sx < 0 || sy < 0 || sx >= srcWidth_ || sy >= srcHeight_) return false;
    const int x0 = std::max(x, 0), x1 = std::min(x + w, destWidth_);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, destHeight_);
    if (x0 >= x1 || y0 >= y1) return false;
    int fx, fw;
    VisibleSource(x, w, x0, x1, sx, sw, &fx, &fw);
    VisibleSource(y, h, y0, y1, sy, sh, &plan_.fy, &plan_.fh);
    plan_.columns.resize(x1 - x0);
    for (int col = x0; col < x1; ++col)
        plan_.columns[col - x0] = SampleAt(col - x0, x1 - x0, fx, fw, srcWidth_);
    // At 32 bits the channels of a pixel are worked side by side.
    plan_.across.clear();
    // Otherwise across stays empty, and PlannedRows passes null so the channels are blended one at
    // a time.
    if (bpp_ == 4 && sideBySide) plan_.across = AcrossWeights(plan_.columns);
    plan_.where = where;
    plan_.x0 = x0;
    plan_.y0 = y0;
    plan_.y1 = y1;
    return true;
}

void TransitionStretch::PlannedRows(int r0, int r1) {
    // Rows outside the planned range are clamped away, so bands may reach past it.
    r0 = std::max(r0, plan_.y0);
    r1 = std::min(r1, plan_.y1);
    if (r0 >= r1) return;
    uint8_t* dest = dest_.data();
    const uint8_t* src = src_.data();
    const int ds = destStride_, ss = srcStride_, sH = srcHeight_, vh = plan_.y1 - plan_.y0, dw = destWidth_;
    const int x0 = plan_.x0, y0 = plan_.y0, fy = plan_.fy, fh = plan_.fh;
    const std::vector<Sample>& columns = plan_.columns;
    const AcrossWeight* across = plan_.across.empty() ? nullptr : plan_.across.data();
    if (!plan_.where) {
        switch (bpp_) {
        case 2: StretchRows<2>(dest, ds, src, ss, columns, across, x0, r0, r1, y0, vh, fy, fh, sH); break;
        case 3: StretchRows<3>(dest, ds, src, ss, columns, across, x0, r0, r1, y0, vh, fy, fh, sH); break;
        // Open accepts only 16, 24 or 32 bits, so the default case is 4 bytes a pixel.
        default: StretchRows<4>(dest, ds, src, ss, columns, across, x0, r0, r1, y0, vh, fy, fh, sH); break;
        }
        return;
    }
    // The mask is offset to column x0 so that shown[i] matches output column x0 + i, with
    // destWidth_ as its row stride.
    const uint8_t* at = plan_.where + x0;
    switch (bpp_) {
    case 2: StretchRowsWhere<2>(dest, ds, src, ss, columns, across, x0, r0, r1, y0, vh, fy, fh, sH, at, dw); break;
    case 3: StretchRowsWhere<3>(dest, ds, src, ss, columns, across, x0, r0, r1, y0, vh, fy, fh, sH, at, dw); break;
    default: StretchRowsWhere<4>(dest, ds, src, ss, columns, across, x0, r0, r1, y0, vh, fy, fh, sH, at, dw); break;
    }
}

void TransitionStretch::Store() {
    // Nothing is written until a successful Open has recorded the destination bitmap.
    if (destBitmap_) SetBitmapBits(destBitmap_, (DWORD)dest_.size(), dest_.data());
}
