// Cut-out shapes: the square spiral of cells, radar sweeps, the clock face,
// the camera shutter, halftone dots and the time tunnel.
#include <algorithm>
#include <cstring>
#include <utility>
#include "show/transition_cutout.h"
#include "show/transition_cover.h"
#include "show/transition_cover_bits.h"
#include <vector>
#include "core/mathsub.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "render/figure_fill.h"
#include "show/transition_pixels.h"
#include "show/transition_dashed_ring.h"
#include "show/transition_filter_bits.h"
#include "show/transition_workers.h"

using namespace transition_cutout;
using transition_cover::CoverOnSection;

namespace {

const double kTurn = 6.283185307;
const double kClockStep = 0.20943951023333335;   // a thirtieth of a turn

// The sector of the circle (square `box`) from `from` anticlockwise to `to`,
// closed through the centre.
void Sector(HDC dc, const RECT& box, POINT c, POINT from, POINT to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    ChangeSlide::ArcToRect(box, dc, from, to);
    LineTo(dc, c.x, c.y);
    LineTo(dc, from.x, from.y);
}

// Whether lines drawn on the destination take the pixels and values they take
// on the work pair: two W x H bitmaps of one pixel format, each in a memory
// DC that draws one to one.
bool DrawsAlike(const WorkSurfacePair& pair, const TransitionPicture& d, int W, int H) {
    BITMAP a, b;
    return pair.Ready() && d.Present() && GetCurrentObject(d.dc, OBJ_BITMAP) == d.bitmap &&
           GetObject(pair.bitmap, sizeof a, &a) && GetObject(d.bitmap, sizeof b, &b) &&
           a.bmWidth == W && a.bmHeight == H && b.bmWidth == W && b.bmHeight == H &&
           transition_pixel::SameBlockFormat(pair.bitmap, d.bitmap) &&
           FigureDrawsOneToOne(pair.dc) && FigureDrawsOneToOne(d.dc);
}

}  // namespace

void ChangeSlide::BuildSpiralPath(POINT cells[49], int cx, int cy, int cw, int ch, int firstRight,
                                  int inward) {
    // Moves of a square spiral: 0 the first horizontal way, 1 down, 2 the
    // other horizontal way, 3 up; 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6 moves.
    static const int kRuns[13][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 4},
                                     {3, 4}, {0, 5}, {1, 5}, {2, 6}, {3, 6}, {0, 6}};
    const int h = firstRight ? 1 : -1;
    int x = cx, y = cy, n = 0;
    cells[n++] = {x, y};
    for (const auto& run : kRuns)
        for (int i = 0; i < run[1]; ++i) {
            switch (run[0]) {
            case 0: x += h * cw; break;
            case 1: y += ch; break;
            case 2: x -= h * cw; break;
            default: y -= ch; break;
            }
            cells[n++] = {x, y};
        }
    if (inward) std::reverse(cells, cells + 49);
}

int ChangeSlide::Spiral(const TransitionStep& s) {
    if (!Cover(s, s.oldPicture, s.newPicture)) return 0;
    const int cw = s.width / 7, ch = s.height / 7;
    const int v = s.variant;   // 0 out cw, 1 out acw, 2 in cw, 3 in acw
    POINT cells[49];
    BuildSpiralPath(cells, s.thisCentre.x, s.thisCentre.y, cw, ch, v == 0 || v == 3, v >= 2);
    const int n = 49 - (int)(s.k * 49 / 30);
    for (int i = 0; i < n && i < 49; ++i) {
        const RECT r = Around(cells[i], cw / 2 + 1, ch / 2 + 1);
        FillSolid(s.engine->pair1.dc, r.left, r.top, r.right, r.bottom, TransitionKeyColour);
    }
    Finish(s);
    return 1;
}

int ChangeSlide::Radar(const TransitionStep& s) {
    if (s.k == 30) return 1;
    if (!CoverOnSection(s, s.oldPicture, s.newPicture)) return 0;
    const int W = s.width, H = s.height, k = s.k;
    const POINT c = s.thisCentre;
    const int R = std::max(W, H);
    const RECT box = Around(c, 2 * R, 2 * R);
    const bool clockwise = s.variant == 0 || s.variant == 2;
    const POINT S = {c.x, s.variant < 2 ? c.y - R : c.y + R};
    const double g = clockwise ? -k * kClockStep : k * kTurn / 30;
    const POINT P = Turned(c, S, g);
    HDC dc = s.engine->pair1.dc;
    FillShape(dc, TransitionKeyColour, [&] {
        if (clockwise) Sector(dc, box, c, P, S);
        else Sector(dc, box, c, S, P);
    });
    // The green trail behind the beam, drawn on pair 1 before the keyed
    // copy; or, where the destination takes the lines' pixels exactly as
    // pair 1 does, on the destination after it: the same frame, without the
    // fine lines splitting the keyed copy into thousands of runs.
    const bool trailAfter = DrawsAlike(s.engine->pair1, s.destination, W, H);
    if (trailAfter) Finish(s);
    HDC trailDc = trailAfter ? s.destination.dc : dc;
    for (int i = 0; i < 64; ++i) {
        FwPen pen(CreatePen(PS_SOLID, 1, RGB(0, 92 + i, (92 + i) / 2)));
        FwSelect withPen(trailDc, pen);
        const POINT e = Turned(c, S, g + 0.002 * i);
        MoveToEx(trailDc, c.x, c.y, nullptr);
        LineTo(trailDc, e.x, e.y);
    }
    if (!trailAfter) Finish(s);
    return 1;
}

int ChangeSlide::MultiRadar(const TransitionStep& s) {
    if (s.k == 30) return 1;
    if (!CoverOnSection(s, s.oldPicture, s.newPicture)) return 0;
    const int W = s.width, H = s.height, t = 30 - s.k;
    const POINT c = s.thisCentre;
    const int R = std::max(W, H);
    const RECT box = Around(c, 2 * R, 2 * R);
    static const int kSectors[3] = {2, 4, 8};
    const int n = kSectors[s.variant / 2];
    const bool clockwise = s.variant % 2 == 0;
    const double x = kTurn / n * t / 30;
    POINT starts[8];
    int count = 0;
    if (n == 2) {
        starts[count++] = {c.x, c.y - R};
        starts[count++] = {c.x, c.y + R};
    } else if (n == 4) {
        starts[count++] = {c.x, c.y - R};
        starts[count++] = {c.x + R, c.y};
        starts[count++] = {c.x, c.y + R};
        starts[count++] = {c.x - R, c.y};
    } else {
        const int d[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
        for (const auto& q : d) starts[count++] = {c.x + q[0] * R, c.y + q[1] * R};
    }
    HDC dc = s.engine->pair1.dc;
    for (int i = 0; i < count; ++i) {
        const POINT P = Turned(c, starts[i], clockwise ? x + kTurn : kTurn - x);
        FillShape(dc, TransitionKeyColour, [&] {
            if (clockwise) Sector(dc, box, c, P, starts[i]);
            else Sector(dc, box, c, starts[i], P);
        });
    }
    Finish(s);
    return 1;
}

int ChangeSlide::ClockHands(const TransitionStep& s) {
    if (s.k == 30) return 1;
    CoverOnBits cover;
    if (!cover.Begin(s, s.oldPicture, s.newPicture)) return 0;
    const int W = s.width, H = s.height, k = s.k;
    const POINT c = s.thisCentre;
    const int R = std::max(W, H);
    const RECT box = Around(c, R, R);
    const POINT T = {c.x, c.y - R};
    const bool rewind = s.variant == 1;
    const double x = rewind ? k * kTurn / 30 : -k * kClockStep;
    const POINT P = Turned(c, T, x);
    HDC dc = s.engine->pair1.dc;
    FillShape(dc, TransitionKeyColour, [&] {
        if (rewind) Sector(dc, box, c, T, P);
        else Sector(dc, box, c, P, T);
    });
    const int sz = std::max(std::max(W, H) / 40, 2);
    const int black = 0, grey = 0x808080;
    // The long hand: a triangle from behind the centre to the middle of the
    // radius towards P.
    {
        const POINT tip = {(c.x + P.x) / 2, (c.y + P.y) / 2};
        const POINT behind = Towards(CMathSub::Distance(P, c) + sz, P, c);
        POINT tri[3] = {tip, Turned(c, behind, 1.5707963), Turned(c, behind, 4.71238898025)};
        Figure(dc, 3, tri, black, grey, 14, 1);
    }
    // The short hand, at a twelfth of the long hand's angle.
    {
        const POINT Q = Turned(c, T, x / 12);
        POINT a5, a20, a35;
        CMathSub::PointAtPercent(a5, c, Q, 5.0f);
        CMathSub::PointAtPercent(a20, c, Q, 20.0f);
        CMathSub::PointAtPercent(a35, c, Q, 35.0f);
        const POINT tail = Towards(-(R / 10), c, Q);
        const POINT l5 = Turned(a5, Towards(sz, a5, Q), 4.71238898025);
        const POINT r5 = Turned(a5, Towards(sz, a5, Q), 1.5707963);
        const POINT l20 = Turned(a20, Towards(3 * sz, a20, Q), 4.71238898025);
        const POINT r20 = Turned(a20, Towards(3 * sz, a20, Q), 1.5707963);
        POINT b[16] = {tail, tail, l5, l5, l20, l20, a35, r20, r20, r5, r5, tail, tail, tail, tail, tail};
        Figure(dc, -16, b, black, grey, 15, 1);
    }
    cover.Finish(s);
    return 1;
}

int ChangeSlide::Shutter(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    const int r0 = std::min(W / 2, H / 2), M = std::max(W, H);
    HDC d = s.destination.dc;
    POINT c;
    int rho;
    if (k > 14) {
        if (!s.oldPicture.Present()) {
            FillSolid(d, 0, 0, W, H, RGB(0, 0, 0));
            return 1;
        }
        BitBlt(d, 0, 0, W, H, s.oldPicture.dc, 0, 0, SRCCOPY);
        c = s.previousCentre;
        rho = r0 * (k / 2) / 15;
    } else {
        BitBlt(d, 0, 0, W, H, s.newPicture.dc, 0, 0, SRCCOPY);
        c = s.thisCentre;
        rho = (15 - k) * r0 / 15;
    }
    if (!MakeWorkPair(s.engine->pair1, d, W, H)) return 0;
    HDC dc = s.engine->pair1.dc;
    FillSolid(dc, 0, 0, W, H, RGB(0, 0, 0));
    POINT q[10];
    q[0] = {c.x, c.y - rho};
    for (int i = 1; i < 10; ++i) q[i] = Turned(c, q[0], i * 0.6283185307);
    Figure(dc, 10, q, 0xFFFFFF, 0x808080, 0, 3);
    const double blade = s.variant == 0 ? 4.71238898 : 1.5707963;
    for (int i = 0; i < 10; ++i) {
        const POINT& from = q[(i + 5) % 10];
        const POINT outer = Towards(CMathSub::Distance(from, q[i]) + M, from, q[i]);
        POINT line[2] = {q[i], Turned(q[i], outer, blade)};
        Figure(dc, 1, line, -1, 0x808080, 0, 3);
    }
    Finish(s, RGB(255, 255, 255));
    return 1;
}

namespace {

// Draws the dot (an ellipse or a rectangle of half size a, b, with a white pen
// and brush) centred on centreAt(i) for i = 0 .. count - 1.
template <class F>
void DrawWhiteDots(HDC dc, bool ellipse, int a, int b, int count, F centreAt) {
    FwBrush brush(CreateSolidBrush(RGB(255, 255, 255)));
    FwPen pen(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    FwSelect withBrush(dc, brush), withPen(dc, pen);
    for (int i = 0; i < count; ++i) {
        const POINT c = centreAt(i);
        if (ellipse) Ellipse(dc, c.x - a, c.y - b, c.x + a, c.y + b);
        else Rectangle(dc, c.x - a, c.y - b, c.x + a, c.y + b);
    }
}

// The centre of dot i of a grid of cols columns of cells cw x ch, row by row.
POINT GridCentre(int i, int cols, int cw, int ch) {
    return {(i % cols) * cw + cw / 2, (i / cols) * ch + ch / 2};
}

// A top-down section of one bit per pixel, black 0 and white 1: the stamp a
// dot is drawn on. A large dot on a 32-bit stamp would take megabytes of
// fresh memory on every frame; at one bit it takes a thirty-second of that.
HBITMAP MakeStamp(int width, int height, const uint8_t** bits, int* stride) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info = {};
    info.header = TopDownBitmapInfo(width, height, 1).bmiHeader;
    info.colours[1] = {255, 255, 255, 0};
    void* p = nullptr;
    FwBitmap stamp(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &p,
                                    nullptr, 0));
    if (!stamp || !p) return nullptr;
    *bits = static_cast<const uint8_t*>(p);
    *stride = ((width + 31) / 32) * 4;
    return stamp.Release();
}

// The white runs of one dot drawn by GDI on a small black surface, row by
// row relative to its centre: (row, from, to), to excluded. False when the
// surface cannot be made.
bool DotRuns(HDC dc, bool ellipse, int a, int b, std::vector<int>* runs) {
    // The shape's box runs from -a to a; a pen pixel may reach one beyond.
    const int m = 2, sw = 2 * a + 2 * m + 1, sh = 2 * b + 2 * m + 1;
    const uint8_t* bits = nullptr;
    int stride = 0;
    FwBitmap stamp(MakeStamp(sw, sh, &bits, &stride));
    if (!stamp) return false;
    FwMemoryDC sdc(dc);
    if (!sdc) return false;
    FwSelect onStamp(sdc, stamp);
    const int ox = a + m, oy = b + m;   // the dot's centre on the stamp
    DrawWhiteDots(sdc, ellipse, a, b, 1, [&](int) { return POINT{ox, oy}; });
    GdiFlush();
    runs->clear();
    auto white = [&](int x, int y) { return (bits[(size_t)y * stride + (x >> 3)] >> (7 - (x & 7))) & 1; };
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw;) {
            if (!white(x, y)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < sw && white(x, y)) ++x;
            runs->push_back(y - oy);
            runs->push_back(from - ox);
            runs->push_back(x - ox);
        }
    return true;
}

// One white dot drawn by GDI, then copied as runs of white to every centre of
// the grid on dc's bits. False when dc has no bits to write (nothing drawn
// then).
bool StampDots(HDC dc, bool ellipse, int a, int b, int cols, int rows, int cw, int ch) {
    FigureFillTarget t;
    std::vector<int> runs;
    if (!FigureFillTargetOf(dc, &t) || !DotRuns(dc, ellipse, a, b, &runs)) return false;
    const DWORD white = FigureFillPixel(t, RGB(255, 255, 255));
    for (int i = 0; i < cols * rows; ++i) {
        const POINT c = GridCentre(i, cols, cw, ch);
        const int cx = c.x, cy = c.y;
        for (size_t r = 0; r < runs.size(); r += 3) {
            const int y = cy + runs[r];
            const int x0 = std::max(cx + runs[r + 1], 0), x1 = std::min(cx + runs[r + 2], t.width);
            if (y < 0 || y >= t.height || x0 >= x1) continue;
            FigureFillSpan(t, y, x0, x1, white);
        }
    }
    return true;
}

// The whole frame made on the bits: the picture where a dot lies, black
// elsewhere, as the dots drawn white on black and keyed on white over the
// picture leave it. Each row takes the union of the dots' runs that reach it.
// False when the pictures' bits cannot be had (nothing drawn then).
bool HalftoneOnBits(const TransitionStep& s, const TransitionPicture& picture, bool ellipse, int a,
                    int b, int cols, int rows, int cw, int ch) {
    namespace fb = transition_filter_bits;
    fb::Bits source, frame;
    std::vector<int> runs;
    if (!DotRuns(s.destination.dc, ellipse, a, b, &runs) || !fb::Open(s, picture, &source, &frame))
        return false;
    const int W = s.width, H = s.height, bpp = frame.bytesPerPixel;
    // The runs of each row offset of the dot (they come row by row):
    // runs[first[dy - top] .. first[dy - top + 1]).
    const int top = runs.empty() ? 0 : runs.front(), bottom = runs.empty() ? -1 : runs[runs.size() - 3];
    std::vector<size_t> first((size_t)(bottom - top + 2), 0);
    for (size_t r = 0; r < runs.size(); r += 3) first[(size_t)(runs[r] - top + 1)] = r + 3;
    for (size_t i = 1; i < first.size(); ++i) first[i] = std::max(first[i], first[i - 1]);
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        std::vector<std::pair<int, int>> spans;
        for (int y = y0; y < y1; ++y) {
            spans.clear();
            for (int row = 0; row < rows; ++row) {
                const int dy = y - (row * ch + ch / 2);
                if (dy < top || dy > bottom) continue;
                for (size_t r = first[(size_t)(dy - top)]; r < first[(size_t)(dy - top + 1)]; r += 3) {
                    for (int col = 0; col < cols; ++col) {
                        const int cx = col * cw + cw / 2;
                        const int x0 = std::max(cx + runs[r + 1], 0), x1 = std::min(cx + runs[r + 2], W);
                        if (x0 < x1) spans.push_back({x0, x1});
                    }
                }
            }
            std::sort(spans.begin(), spans.end());
            uint8_t* out = frame.data + frame.Offset(0, y);
            const uint8_t* in = source.data + source.Offset(0, y);
            // Black from x0 to x1; a 32-bit pixel keeps the picture's fourth
            // byte, as the keyed copy of black over it leaves it.
            auto black = [&](int x0, int x1) {
                if (bpp != 4) {
                    std::memset(out + (size_t)x0 * bpp, 0, (size_t)(x1 - x0) * bpp);
                    return;
                }
                for (int x = x0; x < x1; ++x) {
                    uint8_t* p = out + (size_t)x * 4;
                    p[0] = p[1] = p[2] = 0;
                    p[3] = in[(size_t)x * 4 + 3];
                }
            };
            int done = 0;   // pixels before it are written
            for (size_t i = 0; i < spans.size();) {
                const int from = std::max(spans[i].first, done);
                int to = spans[i].second;
                for (++i; i < spans.size() && spans[i].first <= to; ++i) to = std::max(to, spans[i].second);
                if (from < to) {
                    black(done, from);
                    std::memcpy(out + (size_t)from * bpp, in + (size_t)from * bpp, (size_t)(to - from) * bpp);
                    done = to;
                }
            }
            black(done, W);
        }
    });
    fb::Store(s, frame);
    return true;
}

}  // namespace

bool ChangeSlide::halftoneStamps = true;

int ChangeSlide::Halftone(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    const bool small = s.variant == 0 || s.variant == 2;
    const bool dots = s.variant >= 2;
    const int cols = small ? 30 : 10, rows = small ? 20 : 6;
    const int cw = W / cols, ch = H / rows;
    const int j = k > 14 ? k - 15 : 15 - k;
    const int a = (int)(j * (cw / 7.0)), b = (int)((ch / 7.0) * j);
    const TransitionPicture& picture = k > 14 ? s.oldPicture : s.newPicture;
    if (halftoneStamps && HalftoneOnBits(s, picture, dots, a, b, cols, rows, cw, ch)) return 1;
    CopyOrBlack(s.destination.dc, picture, W, H);
    if (!MakeWorkPair(s.engine->pair1, s.destination.dc, W, H, true)) return 0;
    HDC dc = s.engine->pair1.dc;
    FillSolid(dc, 0, 0, W, H, RGB(0, 0, 0));
    // Every dot is the same shape at whole-pixel offsets: drawn once and
    // stamped on the bits where the surface has them.
    if (!(halftoneStamps && StampDots(dc, dots, a, b, cols, rows, cw, ch)))
        DrawWhiteDots(dc, dots, a, b, cols * rows, [&](int i) { return GridCentre(i, cols, cw, ch); });
    Finish(s, RGB(255, 255, 255));
    return 1;
}

namespace {

// True when the ellipse drawn in box covers the whole W x H surface with its
// fill and its outline stays at least a few pixels outside it: the rectangle's
// corners lie inside the ellipse shrunk towards its centre by that margin.
bool EllipseCoversSurface(const POINT box[2], int W, int H) {
    const double a = (box[1].x - box[0].x) / 2.0, b = (box[1].y - box[0].y) / 2.0;
    const double m = a < b ? a : b;
    const double margin = 6.0;
    if (m <= 2 * margin) return false;
    const double cx = (box[0].x + box[1].x) / 2.0, cy = (box[0].y + box[1].y) / 2.0;
    const double rho = 1.0 - margin / m;
    const double xs[2] = {-1.0, W + 1.0}, ys[2] = {-1.0, H + 1.0};
    for (double x : xs)
        for (double y : ys) {
            const double u = (x - cx) / a, v = (y - cy) / b;
            if (u * u + v * v >= rho * rho) return false;
        }
    return true;
}

}  // namespace

int ChangeSlide::TimeTunnel(const TransitionStep& s) {
    const int W = s.width, H = s.height, k = s.k;
    const int n = 60 - 2 * k;
    if (!MakeWorkPair(s.engine->pair1, s.destination.dc, W, H, tunnelLaysDashes)) return 0;
    HDC dc = s.engine->pair1.dc;
    double rx = k > 14 ? 0.9 * W : 1.8 * W;
    double ry = k > 14 ? 0.7 * H : 1.4 * H;
    const POINT a = s.previousCentre, b = s.thisCentre;
    // The rings, outermost first; every ring is drawn over the ones before it.
    struct Ring {
        POINT box[2];
        int fill;
    };
    Ring rings[64];
    int count = 0;
    int drawn = 0;
    for (int i = 0; i < n && count < 64; ++i) {
        const double f = (double)i / n;
        const POINT c = {a.x + (int)((b.x - a.x) * f), a.y + (int)((b.y - a.y) * f)};
        const POINT box[2] = {{c.x - (int)rx, c.y - (int)ry}, {c.x + (int)rx, c.y + (int)ry}};
        rx *= 0.8;
        ry *= 0.8;
        if (k <= 14 && i < 15 - k) continue;
        const int fill = i == n - 1 ? (int)TransitionKeyColour : (drawn % 2 == 0 ? 0 : 0xFFFFFF);
        rings[count].box[0] = box[0];
        rings[count].box[1] = box[1];
        rings[count].fill = fill;
        ++count;
        ++drawn;
    }
    // A ring that covers the whole surface hides the picture and every ring
    // before it: the surface is filled with its colour instead.
    int first = 0;
    for (int i = count - 1; i >= 0 && tunnelSkipsHidden; --i)
        if (EllipseCoversSurface(rings[i].box, W, H)) {
            first = i + 1;
            break;
        }
    if (first > 0) FillSolid(dc, 0, 0, W, H, (COLORREF)rings[first - 1].fill);
    else CopyOrBlack(dc, k > 14 ? s.oldPicture : s.newPicture, W, H);
    // The dashed outlines are laid on the rings' pixels where that gives the
    // pen's own pixels: the pen costs most of the frame on large rings.
    DashedRings dashed(dc);
    for (int i = first; i < count; ++i)
        if (!(tunnelLaysDashes && dashed.Draw(rings[i].box, (COLORREF)rings[i].fill, 0x808080)))
            Figure(dc, 2, rings[i].box, rings[i].fill, 0x808080, 1, 1);
    Finish(s);
    return 1;
}

bool ChangeSlide::tunnelSkipsHidden = true;
bool ChangeSlide::tunnelLaysDashes = true;
