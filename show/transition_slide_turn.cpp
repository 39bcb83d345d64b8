// Gates whose halves swing about their outer corners, the revolving door and
// the blinds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "show/transition.h"
#include "show/transition_stretch.h"
#include "show/transition_slide_turn.h"

namespace {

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

// Pixel buffers kept from one frame to the next.
std::vector<unsigned char>& TurnBuffer(int i) {
    static std::vector<unsigned char> buffers[2];
    return buffers[i];
}

// The key as the bitmaps hold it (the keyed copy compares two bytes at 16
// bits per pixel, the three colour bytes otherwise).
void TurnKey(int bitsPerPixel, unsigned char out[3]) {
    const int r = GetRValue(TransitionKeyColour), g = GetGValue(TransitionKeyColour),
              b = GetBValue(TransitionKeyColour);
    if (bitsPerPixel == 16) {
        const unsigned v = (unsigned)(b >> 3) | ((unsigned)(g >> 2) << 5) | ((unsigned)(r >> 3) << 11);
        out[0] = (unsigned char)v;
        out[1] = (unsigned char)(v >> 8);
        out[2] = 0;
    } else {
        out[0] = (unsigned char)b;
        out[1] = (unsigned char)g;
        out[2] = (unsigned char)r;
    }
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

// One half (hw x H, taken from column sx0 of the picture's bits, or black
// when `picture` is null) turned by theta and drawn keyed on the
// destination's bits: the same pixels as turning it on pair 1 and copying
// it keyed over the destination.
void SwingHalfOnBits(const TransitionStep& s, const unsigned char* picture, int pStride,
                     int sx0, unsigned char* dst, int dStride, int dWidth, int dHeight, int bpp,
                     const unsigned char key[3], int hw, double theta, bool left, bool up) {
    const int W = s.width, H = s.height;
    POINT c[4] = {{-1, -1}, {hw, -1}, {hw, H}, {-1, H}};
    const double co = std::cos(theta), si = std::sin(theta);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 1; i < 4; ++i) {
        const double px = c[i].x, py = c[i].y;
        c[i].x = (int)(px * co + py * si);
        c[i].y = (int)(-px * si + py * co);
        const double x = c[i].x, y = c[i].y;
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    const int ox = (int)(-minX), oy = (int)(-minY);
    const int nw = (int)(maxX - minX + 1.5), nh = (int)(maxY - minY + 1.5);
    int x, y;
    if (left) {
        if (up) { x = -1 - c[3].x; y = c[1].y + H - c[3].y; }
        else { x = c[3].x + 1; y = 0; }
    } else {
        if (up) { x = c[3].x + W - c[2].x; y = H - 1 - c[2].y; }
        else { x = W - 1 - c[1].x; y = 0; }
    }
    const int n = bpp == 2 ? 2 : 3;
    const unsigned char black[4] = {0, 0, 0, 0};
    const int y0 = std::max(y, 0), y1 = std::min(y + nh, dHeight);
    for (int row = y0; row < y1; ++row) {
        const int ty = row - y;   // the row of the turned surface
        const double dy = ty - oy;
        // Columns of the turned surface whose pixel is inside the picture.
        int from = std::max(0, -x), to = std::min(nw, dWidth - x);
        NarrowRow(0.5 + (0 - ox) * co - dy * si, co, hw, &from, &to);
        NarrowRow(0.5 + dy * co + (0 - ox) * si, si, H, &from, &to);
        unsigned char* out = dst + (size_t)row * dStride;
        for (int tx = from; tx < to; ++tx) {
            const double dx = tx - ox;
            const int X = (int)(0.5 + dx * co - dy * si);
            const int Y = (int)(0.5 + dy * co + dx * si);
            if (X < 0 || X >= hw || Y < 0 || Y >= H) continue;
            const unsigned char* p =
                picture ? picture + (size_t)Y * pStride + (size_t)(sx0 + X) * bpp : black;
            if (p[0] == key[0] && p[1] == key[1] && (n == 2 || p[2] == key[2])) continue;
            unsigned char* o = out + (size_t)(x + tx) * bpp;
            o[0] = p[0];
            o[1] = p[1];
            if (n == 3) o[2] = p[2];
        }
    }
}

// SwingGate on the bits of the destination and the picture; 0 (nothing
// drawn) when their formats do not allow it.
int SwingGateOnBits(const TransitionStep& s, const TransitionPicture& picture, double b, bool up) {
    const int W = s.width, H = s.height, hw = W / 2;
    HBITMAP db = (HBITMAP)GetCurrentObject(s.destination.dc, OBJ_BITMAP);
    BITMAP d;
    if (!db || !GetObject(db, sizeof d, &d)) return 0;
    if (d.bmBitsPixel != 16 && d.bmBitsPixel != 24 && d.bmBitsPixel != 32) return 0;
    if (d.bmWidth < W || d.bmHeight < H || hw < 1 || H < 1) return 0;
    const int bpp = d.bmBitsPixel / 8;
    const int dStride = ChangeSlide::BitmapRowBytes(d);
    BITMAP p = {};
    HBITMAP pb = nullptr;
    if (picture.Present()) {
        pb = (HBITMAP)GetCurrentObject(picture.dc, OBJ_BITMAP);
        if (!pb || !GetObject(pb, sizeof p, &p)) return 0;
        if (p.bmBitsPixel != d.bmBitsPixel || p.bmWidth < W || p.bmHeight < H) return 0;
    }
    GdiFlush();
    std::vector<unsigned char>& dbits = TurnBuffer(0);
    dbits.resize((size_t)dStride * d.bmHeight);
    if (!GetBitmapBits(db, (LONG)dbits.size(), dbits.data())) return 0;
    const unsigned char* pbits = nullptr;
    int pStride = 0;
    if (pb) {
        std::vector<unsigned char>& buffer = TurnBuffer(1);
        pStride = ChangeSlide::BitmapRowBytes(p);
        buffer.resize((size_t)pStride * p.bmHeight);
        if (!GetBitmapBits(pb, (LONG)buffer.size(), buffer.data())) return 0;
        pbits = buffer.data();
    }
    unsigned char key[3];
    TurnKey(d.bmBitsPixel, key);
    SwingHalfOnBits(s, pbits, pStride, 0, dbits.data(), dStride, d.bmWidth, d.bmHeight, bpp, key, hw,
                    up ? b : kFull - b, true, up);
    SwingHalfOnBits(s, pbits, pStride, hw, dbits.data(), dStride, d.bmWidth, d.bmHeight, bpp, key, hw,
                    up ? kFull - b : b, false, up);
    SetBitmapBits(db, (DWORD)dbits.size(), dbits.data());
    return 1;
}

// Both halves of `picture` (black when absent) swing by b; 73 and 83 turn
// about the outer bottom corners, 74 and 84 about the outer top corners.
int SwingGate(const TransitionStep& s, const TransitionPicture& picture, double b) {
    ChangeSlide& e = *s.engine;
    const int W = s.width, H = s.height, hw = W / 2;
    const bool up = s.variant == 0;
    if (transition_turn::gatesOnBits && SwingGateOnBits(s, picture, b, up)) return 1;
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
    BitBlt(s.destination.dc, 0, 0, s.width, s.height, s.newPicture.dc, 0, 0, SRCCOPY);
    return SwingGate(s, s.oldPicture, (30 - s.k) * kQuarter / 30);
}

int ChangeSlide::GateCloseTurn(const TransitionStep& s) {
    CopyOrBlack(s.destination.dc, s.oldPicture, s.width, s.height);
    return SwingGate(s, s.newPicture, s.k * kQuarter / 30);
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
    FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
    const bool first = k > 14;
    if (first && !s.oldPicture.Present()) return 1;
    HDC src = first ? s.oldPicture.dc : s.newPicture.dc;
    const int c = first ? k - 15 : 15 - k;
    const int n = kStrips[s.variant / 2];
    const bool rows = s.variant % 2 == 0;   // 87, 89, 91 fold top and bottom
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
