// Gates whose halves swing about their outer corners, the revolving door and
// the blinds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "show/transition.h"
#include "show/transition_stretch.h"
#include "show/transition_slide_turn.h"
#include "show/transition_blinds.h"
#include "show/transition_frame_bits.h"
#include "show/transition_workers.h"

namespace {

using transition_frame_bits::Bits;

const double kQuarter = 1.5707963;
const double kFull = 6.283185307;

// Turns the half picture now on pair 1 (hw x H) and draws it keyed over the
// destination. `left` chooses the placement of the left or the right half.
int SwingHalf(const TransitionStep& s, int hw, double angle, bool left, bool up) {
    ChangeSlide& e = *s.engine;
    const int W = s.width, H = s.height;
    POINT c[4] = {{-1, -1}, {hw, -1}, {hw, H}, {-1, H}};
    int nw = 0, nh = 0;
    POINT offset;
    if (!ChangeSlide::RotateWorkPair1(e, s.destination.dc, hw, H, c, &nw, &nh, &offset, angle))
        return 0;
    int x, y;
    if (left) {
        if (up) { x = -1 - c[3].x; y = c[1].y + H - c[3].y; }
        else { x = c[3].x + 1; y = 0; }
    } else {
        if (up) { x = c[3].x + W - c[2].x; y = H - 1 - c[2].y; }
        else { x = W - 1 - c[1].x; y = 0; }
    }
    ChangeSlide::KeyedCopy(s.destination.dc, x, y, nw, nh, e.pair1.dc, TransitionKeyColour);
    return 1;
}

// The columns [*from, *to) of a row where a + x * coef may lie in
// (-1, limit), widened by two pixels; the caller checks each pixel exactly.
void NarrowRow(double a, double coef, int limit, int* from, int* to) {
    if (std::fabs(coef) < 1e-9) {
        if (a <= -1 - 1e-6 || a >= limit + 1e-6) *to = *from;
        return;
    }
    double lo = (-1 - a) / coef, hi = (limit - a) / coef;
    if (lo > hi) std::swap(lo, hi);
    const double l = std::floor(lo) - 2, h = std::ceil(hi) + 2;
    if (l > *from) *from = l > *to ? *to : (int)l;
    if (h < *to) *to = h < *from ? *from : (int)h;
}

// One half (hw x H, from column sx0 of the picture) turned by theta as
// RotateWorkPair1 turns it, and where SwingHalf draws the turned surface.
// A pixel (tx, ty) of the turned surface shows the picture's pixel
// ((int)(0.5 + dx c - dy s), (int)(0.5 + dy c + dx s)) with dx = tx - ox and
// dy = ty - oy: the terms of dx are the same on every row and are worked out
// once, column by column, as `across` (0.5 + dx c) and `down` (dx s).
struct TurnedHalf {
    double co = 1, si = 0;
    int ox = 0, oy = 0, nw = 0, nh = 0, x = 0, y = 0, sx0 = 0;
    std::vector<double> across, down;
};

void PlanHalf(const TransitionStep& s, int hw, double theta, bool left, bool up, TurnedHalf& t) {
    const int W = s.width, H = s.height;
    POINT c[4] = {{-1, -1}, {hw, -1}, {hw, H}, {-1, H}};
    const transition_filter_bits::Turned turn = transition_filter_bits::TurnCorners(c, theta);
    t.co = turn.c;
    t.si = turn.s;
    t.ox = turn.ox;
    t.oy = turn.oy;
    t.nw = turn.width;
    t.nh = turn.height;
    t.sx0 = left ? 0 : hw;
    if (left) {
        if (up) { t.x = -1 - c[3].x; t.y = c[1].y + H - c[3].y; }
        else { t.x = c[3].x + 1; t.y = 0; }
    } else {
        if (up) { t.x = c[3].x + W - c[2].x; t.y = H - 1 - c[2].y; }
        else { t.x = W - 1 - c[1].x; t.y = 0; }
    }
    t.across.resize(std::max(t.nw, 1));
    t.down.resize(std::max(t.nw, 1));
    for (int tx = 0; tx < t.nw; ++tx) {
        const double dx = tx - t.ox;
        t.across[tx] = 0.5 + dx * t.co;
        t.down[tx] = dx * t.si;
    }
}

// The rows [y0, y1) of the frame that the turned half covers, drawn keyed:
// the same pixels as the turned surface copied keyed over the frame.
void DrawHalfRows(const TurnedHalf& t, const uint8_t* picture, Bits& frame, int hw,
                  const uint8_t key[4], int y0, int y1) {
    // Everything in locals: a byte stored through the frame could otherwise
    // be taken to change them, and they would be read again on every pixel.
    const int H = frame.height, bpp = frame.bytesPerPixel, stride = frame.stride;
    const int n = bpp == 2 ? 2 : 3;
    const double co = t.co, si = t.si;
    const uint8_t k0 = key[0], k1 = key[1], k2 = key[2];
    const uint8_t* const source = picture + (size_t)t.sx0 * bpp;
    y0 = std::max(y0, std::max(t.y, 0));
    y1 = std::min(y1, t.y + t.nh);
    std::vector<int> xs(std::max(t.nw, 1)), ys(std::max(t.nw, 1));
    // A row of the frame reads a piece of many picture rows, and the next row
    // the pieces beside them. The rows go from the bottom up where the turn
    // is anticlockwise, so that every picture row is read forwards, as the
    // processor reads ahead; turned by a small angle, the frame goes in
    // stripes of columns that each read a few picture rows at a time. The
    // order changes no pixel.
    const bool upwards = si > 0;
    const double span = std::fabs(si) > 1e-9 ? 8.0 / std::fabs(si) : 1e9;
    const int stripe = span >= 64 ? (int)std::min(span, 4096.0) : std::max(t.nw, 1);
    for (int s0 = 0; s0 < t.nw; s0 += stripe) {
    for (int i = y0; i < y1; ++i) {
        const int row = upwards ? y1 - 1 - (i - y0) : i;
        const double dy = row - t.y - t.oy;   // from the turned surface's origin
        // Columns of the turned surface whose pixel is inside the picture.
        int from = std::max(s0, -t.x), to = std::min(std::min(t.nw, s0 + stripe), frame.width - t.x);
        if (from >= to) continue;
        NarrowRow(0.5 + (0 - t.ox) * co - dy * si, co, hw, &from, &to);
        NarrowRow(0.5 + dy * co + (0 - t.ox) * si, si, H, &from, &to);
        const double dys = dy * si, dyc = 0.5 + dy * co;
        const double* across = t.across.data();
        const double* down = t.down.data();
        int* X = xs.data();
        int* Y = ys.data();
        for (int tx = from; tx < to; ++tx) {
            X[tx] = (int)(across[tx] - dys);
            Y[tx] = (int)(dyc + down[tx]);
        }
        uint8_t* const out = frame.data + (size_t)row * stride + (ptrdiff_t)t.x * bpp;
        for (int tx = from; tx < to; ++tx) {
            const int sx = X[tx], sy = Y[tx];
            if ((unsigned)sx >= (unsigned)hw || (unsigned)sy >= (unsigned)H) continue;
            const uint8_t* p = source + (size_t)sy * stride + (size_t)sx * bpp;
            if (p[0] == k0 && p[1] == k1 && (n == 2 || p[2] == k2)) continue;
            uint8_t* o = out + (ptrdiff_t)tx * bpp;
            o[0] = p[0];
            o[1] = p[1];
            if (n == 3) o[2] = p[2];
        }
    }
    }
}

// The whole frame on the bits: `base` (black when absent) with both halves of
// `picture` swung by b over it. False (nothing drawn) when the pictures'
// formats do not allow it.
bool SwingGateOnBits(const TransitionStep& s, const TransitionPicture& base,
                     const TransitionPicture& picture, double b) {
    const int hw = s.width / 2;
    if (hw < 1 || s.height < 1) return false;
    Bits frame;
    if (!transition_frame_bits::Open(s, &frame)) return false;
    const uint8_t* bits = transition_frame_bits::Kept(s, picture, frame, 0);
    const uint8_t* under = transition_frame_bits::Kept(s, base, frame, 1);
    if (!bits || !under) return false;
    uint8_t key[4] = {0, 0, 0, 0};
    transition_filter_bits::KeyPixel(TransitionKeyColour, frame.bytesPerPixel * 8, key);
    const bool up = s.variant == 0;
    static TurnedHalf halves[2];
    PlanHalf(s, hw, up ? b : kFull - b, true, up, halves[0]);
    PlanHalf(s, hw, up ? kFull - b : b, false, up, halves[1]);
    // The left half goes down first in every row, as on the surfaces.
    transition_workers::ForRowBands(frame.height, [&](int y0, int y1) {
        transition_frame_bits::CopyRows(frame, under, y0, y1);
        for (const TurnedHalf& t : halves) DrawHalfRows(t, bits, frame, hw, key, y0, y1);
    });
    transition_frame_bits::Store(s, frame);
    return true;
}

// Both halves of `picture` (black when absent) swing by b; 73 and 83 turn
// about the outer bottom corners, 74 and 84 about the outer top corners.
int SwingGate(const TransitionStep& s, const TransitionPicture& picture, double b) {
    ChangeSlide& e = *s.engine;
    const int W = s.width, H = s.height, hw = W / 2;
    const bool up = s.variant == 0;
    if (!ChangeSlide::MakeWorkPair(e.pair1, s.destination.dc, hw, H)) return 0;
    if (!ChangeSlide::MakeWorkPair(e.pair2, s.destination.dc, hw, H)) return 0;
    if (picture.Present()) {
        BitBlt(e.pair1.dc, 0, 0, hw, H, picture.dc, 0, 0, SRCCOPY);
        BitBlt(e.pair2.dc, 0, 0, hw, H, picture.dc, hw, 0, SRCCOPY);
    } else {
        ChangeSlide::FillSolid(e.pair1.dc, 0, 0, hw, H, RGB(0, 0, 0));
        ChangeSlide::FillSolid(e.pair2.dc, 0, 0, hw, H, RGB(0, 0, 0));
    }
    if (!SwingHalf(s, hw, up ? b : kFull - b, true, up)) return 0;
    if (!ChangeSlide::MakeWorkPair(e.pair1, s.destination.dc, hw, H)) return 0;
    BitBlt(e.pair1.dc, 0, 0, hw, H, e.pair2.dc, 0, 0, SRCCOPY);
    return SwingHalf(s, hw, up ? kFull - b : b, false, up);
}

// Stretches source rectangles into destination rectangles with halftone
// smoothing: on the pictures' bits, all of a frame's at once, when they allow
// it, else through StretchBlt.
class Squeezer {
public:
    Squeezer(HDC d, HDC src) : d_(d), src_(src) { onBits_ = stretch_.Open(d, src); }
    ~Squeezer() {
        if (onBits_) stretch_.Store();
    }
    void operator()(int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
        if (w <= 0 || h <= 0) return;
        if (onBits_) stretch_.Stretch(x, y, w, h, sx, sy, sw, sh);
        else TransitionStretch::WithSystem(d_, x, y, w, h, src_, sx, sy, sw, sh);
    }

private:
    HDC d_, src_;
    TransitionStretch stretch_;
    bool onBits_ = false;
};

}  // namespace

bool transition_turn::gatesOnBits = true;

int ChangeSlide::GateOpenTurn(const TransitionStep& s) {
    const double b = (30 - s.k) * kQuarter / 30;
    if (transition_turn::gatesOnBits && SwingGateOnBits(s, s.newPicture, s.oldPicture, b)) return 1;
    BitBlt(s.destination.dc, 0, 0, s.width, s.height, s.newPicture.dc, 0, 0, SRCCOPY);
    return SwingGate(s, s.oldPicture, b);
}

int ChangeSlide::GateCloseTurn(const TransitionStep& s) {
    const double b = s.k * kQuarter / 30;
    if (transition_turn::gatesOnBits && SwingGateOnBits(s, s.oldPicture, s.newPicture, b)) return 1;
    CopyOrBlack(s.destination.dc, s.oldPicture, s.width, s.height);
    return SwingGate(s, s.newPicture, b);
}

int ChangeSlide::RevolvingDoor(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    HDC d = s.destination.dc;
    FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
    const bool first = k > 14;
    if (first && !s.oldPicture.Present()) return 1;
    HDC src = first ? s.oldPicture.dc : s.newPicture.dc;
    const int c = first ? k - 15 : 15 - k;
    Squeezer squeeze(d, src);
    if (s.variant == 0) {
        const int h = (int)(H * c / 15);
        squeeze(0, (H - h) / 2, W, h, 0, 0, W, H);
    } else {
        const int w = (int)(W * c / 15);
        squeeze((W - w) / 2, 0, w, H, 0, 0, W, H);
    }
    return 1;
}

int ChangeSlide::Blinds(const TransitionStep& s) {
    static const int kStrips[3] = {2, 16, 32};
    const int W = s.width, H = s.height, k = s.k;
    HDC d = s.destination.dc;
    const bool first = k > 14;
    const int c = first ? k - 15 : 15 - k;
    const int n = kStrips[s.variant / 2];
    const bool rows = s.variant % 2 == 0;   // 87, 89, 91 fold top and bottom
    const TransitionPicture& picture = first ? s.oldPicture : s.newPicture;
    if (picture.Present() && transition_blinds::OnBits(s, picture, n, rows, c)) return 1;
    FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
    if (first && !s.oldPicture.Present()) return 1;
    HDC src = picture.dc;
    const int strip = rows ? H / n : W / n;
    const int squeezed = (int)(c * strip / 15);
    Squeezer squeeze(d, src);
    for (int i = 0; i < n; ++i) {
        const int at = i * strip + (strip - squeezed) / 2;
        if (rows)
            squeeze(0, at, W, squeezed, 0, i * strip, W, strip);
        else
            squeeze(at, 0, squeezed, H, i * strip, 0, strip, H);
    }
    return 1;
}
