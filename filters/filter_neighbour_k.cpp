// Pixel passes of the neighbourhood filters.
#include "filters/filter_neighbour_k.h"

#include <climits>
#include <cstdlib>
#include <new>
#include <vector>

#include "filters/filter_px.h"
#include "filters/filter_scratch.h"

namespace neighk {

using namespace filterpx;

namespace {

inline size_t Off(const Layout& l, int x, int y) {
    return static_cast<size_t>(y) * l.stride + static_cast<size_t>(x) * l.bytesPixel;
}

// The clipped window [lo, hi] of position p for size n along an axis of length len.
inline void Span(int p, int n, int len, int& lo, int& hi) {
    const int half = (n - 1) / 2;
    long long a = static_cast<long long>(p) - half;
    long long b = a + n - 1;
    lo = static_cast<int>(a < 0 ? 0 : a);
    hi = static_cast<int>(b > len - 1 ? len - 1 : b);
}

// Sliding minimum or maximum of in[0..len) over the clipped windows of size n,
// with a monotonic queue; q is scratch of len entries.
void SlideExtreme(const int* in, int* out, int len, int n, bool wantMax, int* q) {
    int head = 0, tail = 0, next = 0;
    for (int p = 0; p < len; ++p) {
        int lo, hi;
        Span(p, n, len, lo, hi);
        for (; next <= hi; ++next) {
            const int v = in[next];
            while (tail > head && (wantMax ? in[q[tail - 1]] <= v : in[q[tail - 1]] >= v)) --tail;
            q[tail++] = next;
        }
        while (q[head] < lo) ++head;
        out[p] = in[q[head]];
    }
}

// The same as SlideExtreme for windows of at most kMaxFilterWindow, in a
// constant number of steps a position: the line is padded with values that
// never win (so the clipped windows at its ends come out as before), cut
// into blocks of n, and each window is the extreme of the running extremes
// from its start to the end of its block and from the next block's start to
// its end. scratch holds 3 * (len + n - 1) entries.
template <bool wantMax>
void SlideExtremeBlocks(const int* in, int* out, int len, int n, int* scratch) {
    const int half = (n - 1) / 2;
    const int padded = len + n - 1;
    const int neutral = wantMax ? INT_MIN : INT_MAX;
    int* p = scratch;
    int* fromStart = scratch + padded;
    int* toEnd = scratch + 2 * static_cast<size_t>(padded);
    auto pick = [](int a, int b) { return wantMax ? (a > b ? a : b) : (a < b ? a : b); };
    for (int i = 0; i < half && i < padded; ++i) p[i] = neutral;
    for (int i = 0; i < len; ++i) p[half + i] = in[i];
    for (int i = half + len; i < padded; ++i) p[i] = neutral;
    for (int b = 0; b < padded; b += n) {
        const int e = b + n < padded ? b + n : padded;
        fromStart[b] = p[b];
        for (int i = b + 1; i < e; ++i) fromStart[i] = pick(fromStart[i - 1], p[i]);
        toEnd[e - 1] = p[e - 1];
        for (int i = e - 2; i >= b; --i) toEnd[i] = pick(toEnd[i + 1], p[i]);
    }
    for (int i = 0; i < len; ++i) out[i] = pick(toEnd[i], fromStart[i + n - 1]);
}

}  // namespace

bool Rank(const uint8_t* src, uint8_t* dst, const Layout& l, int mode, int n) {
    const int w = l.width, h = l.height;
    const size_t count = static_cast<size_t>(w) * h;
    const size_t longest = static_cast<size_t>(h > w ? h : w);
    // Windows up to the filters' largest take the block passes, which need
    // their padded line three times over.
    const bool blocks = n <= kMaxFilterWindow;
    const size_t scratch = blocks ? 3 * (longest + static_cast<size_t>(n)) : longest;
    filterscratch::Array<int> plane, pass, line, lineOut, queue;
    if (!plane.Make(count * 3, false) || !pass.Make(count * 3, false) || !line.Make(longest, false) ||
        !lineOut.Make(longest, false) || !queue.Make(scratch, false))
        return false;
    int ch[3];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            CFilter::GetChannels(src + Off(l, x, y), l.bytesPixel, ch);
            for (int k = 0; k < 3; ++k) plane[k * count + static_cast<size_t>(y) * w + x] = ch[k];
        }

    if (mode == 1) {
        // Mean: the window is a product of two clipped spans, so its sum is the
        // sum of the row sums of its columns; truncated by the window's count.
        filterscratch::Array<long long> rowSum, prefix, colPrefix;
        if (!rowSum.Make(count, false) || !prefix.Make(static_cast<size_t>(w) + 1, false) ||
            !colPrefix.Make(static_cast<size_t>(h) + 1, false))
            return false;
        for (int k = 0; k < 3; ++k) {
            const int* pl = &plane[k * count];
            for (int y = 0; y < h; ++y) {
                prefix[0] = 0;
                for (int x = 0; x < w; ++x)
                    prefix[x + 1] = prefix[x] + pl[static_cast<size_t>(y) * w + x];
                for (int x = 0; x < w; ++x) {
                    int lo, hi;
                    Span(x, n, w, lo, hi);
                    rowSum[static_cast<size_t>(y) * w + x] = prefix[hi + 1] - prefix[lo];
                }
            }
            for (int x = 0; x < w; ++x) {
                colPrefix[0] = 0;
                for (int y = 0; y < h; ++y)
                    colPrefix[y + 1] = colPrefix[y] + rowSum[static_cast<size_t>(y) * w + x];
                int xlo, xhi;
                Span(x, n, w, xlo, xhi);
                for (int y = 0; y < h; ++y) {
                    int ylo, yhi;
                    Span(y, n, h, ylo, yhi);
                    long long s = colPrefix[yhi + 1] - colPrefix[ylo];
                    long long cnt = static_cast<long long>(xhi - xlo + 1) * (yhi - ylo + 1);
                    pass[k * count + static_cast<size_t>(y) * w + x] = static_cast<int>(s / cnt);
                }
            }
        }
    } else {
        const bool wantMax = mode != 0;
        auto slide = [&](const int* in, int* out, int len) {
            if (!blocks)
                SlideExtreme(in, out, len, n, wantMax, queue.data());
            else if (wantMax)
                SlideExtremeBlocks<true>(in, out, len, n, queue.data());
            else
                SlideExtremeBlocks<false>(in, out, len, n, queue.data());
        };
        filterscratch::Array<int> rows;
        if (!rows.Make(count, false)) return false;
        for (int k = 0; k < 3; ++k) {
            const int* pl = &plane[k * count];
            for (int y = 0; y < h; ++y)
                slide(pl + static_cast<size_t>(y) * w, &rows[static_cast<size_t>(y) * w], w);
            for (int x = 0; x < w; ++x) {
                for (int y = 0; y < h; ++y) line[y] = rows[static_cast<size_t>(y) * w + x];
                slide(line.data(), lineOut.data(), h);
                for (int y = 0; y < h; ++y) pass[k * count + static_cast<size_t>(y) * w + x] = lineOut[y];
            }
        }
    }

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < 3; ++k) ch[k] = pass[k * count + static_cast<size_t>(y) * w + x];
            CFilter::PutChannels(dst + Off(l, x, y), l.bytesPixel, ch);
        }
    return true;
}

void Emboss(const uint8_t* src, uint8_t* dst, const Layout& l, int depth, int direction, int sign) {
    const int d = depth / 7 + 1;
    const double k = depth / 20.0;
    int dx1, dy1, dx2, dy2;
    if (direction == 1) {
        dx1 = -d; dy1 = 0; dx2 = d; dy2 = 0;
    } else if (direction == 2) {
        dx1 = 0; dy1 = -d; dx2 = 0; dy2 = d;
    } else {
        dx1 = -d; dy1 = -d; dx2 = d; dy2 = d;
    }
    const int* mx = ChannelMax(l.bytesPixel);
    const int mid8[3] = {128, 128, 128}, mid16[3] = {15, 31, 15};
    const int* mid = l.bytesPixel == 2 ? mid16 : mid8;
    // The relief of every sum a channel can give (two channel values, each
    // possibly negated or replaced by the middle, plus the middle), worked
    // out once.
    const int lowest = -2 * 255, span = 4 * 255 + 3 * 128 + 1;
    filterscratch::Array<int> relief;
    const bool table = relief.Make(3 * static_cast<size_t>(span), false);
    for (int c = 0; table && c < 3; ++c)
        for (int i = 0; i < span; ++i) {
            const int h = mid[c];
            long long s = lowest + i;
            if (s > h)
                s += TruncD(k * static_cast<double>(s));
            else if (s < h)
                s -= TruncD(k * static_cast<double>(s));
            relief[static_cast<size_t>(c) * span + i] = static_cast<int>(s < 0 ? 0 : (s > mx[c] ? mx[c] : s));
        }
    int a[3], b[3], out[3];
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            const long long x1 = static_cast<long long>(x) + dx1, y1 = static_cast<long long>(y) + dy1;
            const long long x2 = static_cast<long long>(x) + dx2, y2 = static_cast<long long>(y) + dy2;
            const bool in1 = x1 >= 0 && y1 >= 0 && x1 < l.width && y1 < l.height;
            const bool in2 = x2 >= 0 && y2 >= 0 && x2 < l.width && y2 < l.height;
            if (in1) CFilter::GetChannels(src + Off(l, static_cast<int>(x1), static_cast<int>(y1)), l.bytesPixel, a);
            if (in2) CFilter::GetChannels(src + Off(l, static_cast<int>(x2), static_cast<int>(y2)), l.bytesPixel, b);
            for (int c = 0; c < 3; ++c) {
                const int h = mid[c];
                const int first = in1 ? (sign == 1 ? a[c] : -a[c]) : h;
                const int second = in2 ? (sign != 0 ? -b[c] : b[c]) : h;
                long long s = static_cast<long long>(first) + second + h;
                if (table) {
                    out[c] = relief[static_cast<size_t>(c) * span + static_cast<size_t>(s - lowest)];
                    continue;
                }
                if (s > h)
                    s += TruncD(k * static_cast<double>(s));
                else if (s < h)
                    s -= TruncD(k * static_cast<double>(s));
                out[c] = static_cast<int>(s < 0 ? 0 : (s > mx[c] ? mx[c] : s));
            }
            CFilter::PutChannels(dst + Off(l, x, y), l.bytesPixel, out);
        }
}

void BuildEdgeKernel(int n, int* out) {
    if (n < 1 || out == nullptr) return;
    const int half = (n - 1) / 2;
    int start = -half;
    for (int i = 0; i < n; ++i) {
        int c = start;
        for (int j = 0; j < n; ++j) {
            if (j == half) {
                out[i * n + j] = 0;
                c = 1 - c;
            } else {
                out[i * n + j] = c;
                c += 1;
            }
        }
        start += i < half ? -1 : 1;
    }
}

// Small kernels: O(n) per pixel from row and column prefix sums.
static bool EdgePlaneSmall(const int* plane, int w, int h, int n, int type, int* out) {
    // Kernel entry (i, j) of the odd kernel is sign(j - half) * (|j - half| + a_i)
    // with a_i = min(i, n - 1 - i). So with column sums C_j and signed row sums
    // S_i (right half minus left half) of the window,
    //   Gx = sum_j (j - half) C_j + sum_i a_i S_i,
    // and Gy is the same with rows and columns exchanged. Window pixels outside
    // the picture add nothing, as on a zero border.
    const int half = (n - 1) / 2;
    const int pw = w + 2 * half, ph = h + 2 * half;
    std::vector<int> hp, vp;  // prefix sums along rows (pw + 1 per row) and columns
    try {
        hp.assign(static_cast<size_t>(ph) * (pw + 1), 0);
        vp.assign(static_cast<size_t>(ph + 1) * pw, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    auto P = [&](int px, int py) -> int {
        int x = px - half, y = py - half;
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : plane[static_cast<size_t>(y) * w + x];
    };
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const int v = P(x, y);
            hp[static_cast<size_t>(y) * (pw + 1) + x + 1] = hp[static_cast<size_t>(y) * (pw + 1) + x] + v;
            vp[static_cast<size_t>(y + 1) * pw + x] = vp[static_cast<size_t>(y) * pw + x] + v;
        }
    auto H = [&](int y, int x) { return hp[static_cast<size_t>(y) * (pw + 1) + x]; };
    auto V = [&](int y, int x) { return vp[static_cast<size_t>(y) * pw + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Window top-left in padded coordinates is (x, y).
            long long gx = 0, gy = 0;
            for (int t = 0; t < n; ++t) {
                const int a = t < n - 1 - t ? t : n - 1 - t;
                const int colSum = V(y + n, x + t) - V(y, x + t);
                const int rowSgn = (H(y + t, x + n) - H(y + t, x + half + 1)) -
                                   (H(y + t, x + half) - H(y + t, x));
                gx += static_cast<long long>(t - half) * colSum + static_cast<long long>(a) * rowSgn;
                if (type != 1) {
                    const int rowSum = H(y + t, x + n) - H(y + t, x);
                    const int colSgn = (V(y + n, x + t) - V(y + half + 1, x + t)) -
                                       (V(y + half, x + t) - V(y, x + t));
                    gy += static_cast<long long>(t - half) * rowSum + static_cast<long long>(a) * colSgn;
                }
            }
            long long r;
            if (type == 1)
                r = gx + 128;
            else if (type == 2)
                r = gy + 128;
            else
                r = static_cast<long long>((std::llabs(gx) + std::llabs(gy)) * 0.5);
            out[static_cast<size_t>(y) * w + x] = static_cast<int>(r < 0 ? 0 : (r > 255 ? 255 : r));
        }
    return true;
}

// Large kernels: O(1) per pixel from two-dimensional prefix sums.
static bool EdgePlaneLarge(const int* plane, int w, int h, int n, int type, int* out) {
    // Kernel entry (i, j) of the odd kernel is sign(j - half) * (|j - half| + a_i)
    // with a_i = half - |i - half|. Summed over the window this is
    //   Gx = sum (X - xc) v + half * (right - left) - T,
    //   T  = sum over the four corner blocks of sign(X - xc) * |Y - yc| * v,
    // and Gy the same with rows and columns exchanged; all of these are
    // rectangle sums of v, X * v and Y * v, taken from prefix sums. Window
    // pixels outside the picture add nothing, as on a zero border.
    const int half = (n - 1) / 2;
    const int pw = w + 2 * half, ph = h + 2 * half;
    const size_t rowLen = static_cast<size_t>(pw) + 1;
    std::vector<long long> s0, sx, sy;  // sums over [0, X) x [0, Y)
    try {
        s0.assign(rowLen * (ph + 1), 0);
        sx.assign(rowLen * (ph + 1), 0);
        sy.assign(rowLen * (ph + 1), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int Y = 0; Y < ph; ++Y) {
        long long r0 = 0, rx = 0, ry = 0;
        const int y = Y - half;
        for (int X = 0; X < pw; ++X) {
            const int x = X - half;
            const long long v =
                (x < 0 || y < 0 || x >= w || y >= h) ? 0 : plane[static_cast<size_t>(y) * w + x];
            r0 += v;
            rx += v * X;
            ry += v * Y;
            const size_t at = (Y + 1) * rowLen + X + 1, above = Y * rowLen + X + 1;
            s0[at] = s0[above] + r0;
            sx[at] = sx[above] + rx;
            sy[at] = sy[above] + ry;
        }
    }
    struct Sums {
        long long v, x, y;
    };
    auto rect = [&](int x0, int y0, int x1, int y1) -> Sums {
        const size_t a = y0 * rowLen + x0, b = y0 * rowLen + x1, c = y1 * rowLen + x0,
                     d = y1 * rowLen + x1;
        return {s0[d] - s0[b] - s0[c] + s0[a], sx[d] - sx[b] - sx[c] + sx[a],
                sy[d] - sy[b] - sy[c] + sy[a]};
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The window in padded coordinates: columns x .. x + n - 1, rows
            // y .. y + n - 1, centre (xc, yc).
            const long long xc = x + half, yc = y + half;
            const int xm = x + half, ym = y + half, xe = x + n, ye = y + n;
            const Sums all = rect(x, y, xe, ye);
            const Sums tl = rect(x, y, xm, ym), tr = rect(xm + 1, y, xe, ym);
            const Sums bl = rect(x, ym + 1, xm, ye), br = rect(xm + 1, ym + 1, xe, ye);
            const long long left = rect(x, y, xm, ye).v, right = rect(xm + 1, y, xe, ye).v;
            const long long top = rect(x, y, xe, ym).v, bottom = rect(x, ym + 1, xe, ye).v;
            const long long t = (br.y - yc * br.v) - (bl.y - yc * bl.v) + (yc * tr.v - tr.y) -
                                (yc * tl.v - tl.y);
            const long long tt = (br.x - xc * br.v) - (tr.x - xc * tr.v) + (xc * bl.v - bl.x) -
                                 (xc * tl.v - tl.x);
            const long long gx = (all.x - xc * all.v) + half * (right - left) - t;
            const long long gy = (all.y - yc * all.v) + half * (bottom - top) - tt;
            long long r;
            if (type == 1)
                r = gx + 128;
            else if (type == 2)
                r = gy + 128;
            else
                r = static_cast<long long>((std::llabs(gx) + std::llabs(gy)) * 0.5);
            out[static_cast<size_t>(y) * w + x] = static_cast<int>(r < 0 ? 0 : (r > 255 ? 255 : r));
        }
    return true;
}

bool EdgePlane(const int* plane, int w, int h, int n, int type, int* out) {
    // Both give the same sums; the small-kernel pass touches less memory.
    return n <= 7 ? EdgePlaneSmall(plane, w, h, n, type, out)
                  : EdgePlaneLarge(plane, w, h, n, type, out);
}

}  // namespace neighk
