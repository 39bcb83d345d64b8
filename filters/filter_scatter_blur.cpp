// Directional and scatter blurs: radial (zoom) blur, motion blur, the graded
// motion blur and the two frosted-glass filters.
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "filters/filter.h"

namespace {

// Distances of the graded motion blur and radii of the graded frosted glass,
// by gradation row.
const int kGradedMotionDistance[kGradationColourCount] = {1, 2, 3, 5, 7, 10, 13, 17, 22, 27};
const int kGradedGlassRadius[kGradationColourCount] = {1, 2, 3, 5, 8, 12, 17, 23, 30, 50};

// Sums of the channels over a number of samples.
struct SampleSum {
    long long sum[3] = {0, 0, 0};
    int count = 0;

    void Add(const FilterBits& src, int x, int y) {
        int v[3];
        CFilter::GetChannels(src.At(x, y), src.Layout().bytesPixel, v);
        sum[0] += v[0];
        sum[1] += v[1];
        sum[2] += v[2];
        ++count;
    }
    // The truncated mean into `p`; 0 in every channel when no sample counted.
    void Write(uint8_t* p, int c) const {
        int v[3] = {0, 0, 0};
        if (count > 0)
            for (int ch = 0; ch < 3; ++ch)
                v[ch] = sum[ch] <= 0x7FFFFFFF ? static_cast<int>(sum[ch]) / count
                                              : static_cast<int>(sum[ch] / count);
        CFilter::PutChannels(p, c, v);
    }
};

// Integer distance of two points, truncated.
int Distance(long long x1, long long y1, long long x2, long long y2) {
    double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    double d = std::sqrt(dx * dx + dy * dy);
    return d >= 2147483647.0 ? 2147483647 : static_cast<int>(d);
}

// Truncation of a single-precision offset, kept inside the int range.
int TruncOffset(float v) {
    if (!(v > -2147483520.0f)) return -2147483647;
    if (v >= 2147483520.0f) return 2147483647;
    return static_cast<int>(v);
}

// Adds the samples of the four corners (x -+ a, y -+ a) that lie inside.
void AddCorners(SampleSum& s, const FilterBits& src, int x, int y, long long a) {
    const FilterLayout& l = src.Layout();
    const long long xs[2] = {x - a, x + a}, ys[2] = {y - a, y + a};
    for (long long sy : ys)
        for (long long sx : xs)
            if (sx >= 0 && sy >= 0 && sx < l.width && sy < l.height)
                s.Add(src, static_cast<int>(sx), static_cast<int>(sy));
}

// Copies the colour bytes (not the fourth byte) of one pixel.
inline void CopyColour(uint8_t* to, const uint8_t* from, int c) {
    to[0] = from[0];
    to[1] = from[1];
    if (c != 2) to[2] = from[2];
}

// The common start of the one-source filters: source, optional red mask and
// the result as a copy of the source.
struct Frame {
    FilterBits src, mask, out;
    bool useMask = false;

    bool Open(HBITMAP hsrc, HBITMAP dst, int use, HBITMAP hmask) {
        if (!src.Load(hsrc) || !FilterBits::FitsDestination(dst, src.Layout())) return false;
        useMask = use != 0;
        if (useMask && !mask.LoadMatching(hmask, src.Layout())) return false;
        return out.CopyOf(src);
    }
    bool Selected(int x, int y) const {
        return !useMask || CFilter::IsMaskSelected(mask.At(x, y), src.Layout().bytesPixel);
    }
};

}  // namespace

namespace {

// Sums of the channels and pixel count of the 3 x 3 block around every point
// from (-1, -1) to (W, H): the blocks of the radial blur, taken once.
struct BlockSums {
    int w2 = 0, h2 = 0;
    std::unique_ptr<int[]> data;  // 4 ints per point: red, green, blue, count

    bool Build(const FilterBits& src) {
        const FilterLayout& l = src.Layout();
        w2 = l.width + 2;
        h2 = l.height + 2;
        size_t n = static_cast<size_t>(w2) * static_cast<size_t>(h2) * 4;
        data.reset(new (std::nothrow) int[n]);
        if (!data) return false;
        std::fill(data.get(), data.get() + n, 0);
        for (int y = 0; y < l.height; ++y)
            for (int x = 0; x < l.width; ++x) {
                int v[3];
                CFilter::GetChannels(src.At(x, y), l.bytesPixel, v);
                // The pixel belongs to the blocks around (x-1..x+1, y-1..y+1),
                // stored at those points + 1.
                for (int by = y; by <= y + 2; ++by) {
                    int* row = data.get() + (static_cast<size_t>(by) * w2 + x) * 4;
                    for (int bx = 0; bx < 3; ++bx) {
                        row[bx * 4] += v[0];
                        row[bx * 4 + 1] += v[1];
                        row[bx * 4 + 2] += v[2];
                        row[bx * 4 + 3] += 1;
                    }
                }
            }
        return true;
    }
    // Adds the block around (x, y); false for points further than one pixel
    // outside the picture, whose blocks are empty.
    bool AddBlock(SampleSum& s, long long x, long long y) const {
        if (x < -1 || y < -1 || x > w2 - 2 || y > h2 - 2) return false;
        const int* p = data.get() + (static_cast<size_t>(y + 1) * w2 + static_cast<size_t>(x + 1)) * 4;
        s.sum[0] += p[0];
        s.sum[1] += p[1];
        s.sum[2] += p[2];
        s.count += p[3];
        return true;
    }
};

}  // namespace

int CFilter::RadialBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int steps,
                        int cx, int cy) {
    Frame f;
    if (!f.Open(src, dst, useMask, mask)) return 0;
    BlockSums blocks;
    if (!blocks.Build(f.src)) return 0;
    const FilterLayout& l = f.src.Layout();
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            if (!f.Selected(x, y)) continue;
            int d = Distance(x, y, cx, cy);
            if (d == 0) continue;
            SampleSum s;
            for (int k = 0; k < steps && k < d; ++k) {
                // The point at distance d - k from the centre on the way to (x, y).
                float t = static_cast<float>(d - k) / static_cast<float>(d);
                long long sx = cx + static_cast<long long>(TruncOffset(static_cast<float>(static_cast<long long>(x) - cx) * t));
                long long sy = cy + static_cast<long long>(TruncOffset(t * static_cast<float>(static_cast<long long>(y) - cy)));
                // Each coordinate moves monotonically toward the centre, so
                // once the sample has left the picture it never comes back.
                if (!blocks.AddBlock(s, sx, sy)) break;
            }
            if (s.count == 0) continue;
            s.Write(f.out.At(x, y), l.bytesPixel);
        }
    return f.out.Store(dst, dc) ? 1 : 0;
}

int CFilter::MotionBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int a,
                        int pattern) {
    if (pattern < 0 || pattern > 9 || a < 0) return 0;
    if (a == 0) return 1;
    Frame f;
    if (!f.Open(src, dst, useMask, mask)) return 0;
    const FilterLayout& l = f.src.Layout();
    const int c = l.bytesPixel;
    // Direction of the streak of patterns 2 to 9.
    static const int kStep[10][2] = {{0, 0}, {0, 0}, {0, 1},  {0, -1}, {1, 0},
                                     {-1, 0}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // No sample beyond the picture's larger side can lie inside it.
    const int side = l.width > l.height ? l.width : l.height;
    const int reach = a < side ? a : side;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            if (!f.Selected(x, y)) continue;
            SampleSum s;
            if (pattern == 0) {
                AddCorners(s, f.src, x, y, a);
            } else if (pattern == 1) {
                const long long pts[4][2] = {{x, static_cast<long long>(y) - a},
                                             {x, static_cast<long long>(y) + a},
                                             {static_cast<long long>(x) - a, y},
                                             {static_cast<long long>(x) + a, y}};
                for (const auto& pt : pts)
                    if (pt[0] >= 0 && pt[1] >= 0 && pt[0] < l.width && pt[1] < l.height)
                        s.Add(f.src, static_cast<int>(pt[0]), static_cast<int>(pt[1]));
            } else {
                const int dx = kStep[pattern][0], dy = kStep[pattern][1];
                for (int k = 0; k < reach; ++k) {
                    if (c != 2) {
                        // The whole square of half-side k must lie inside.
                        if (x - k < 0 || y - k < 0 || x + k >= l.width || y + k >= l.height) break;
                    }
                    int sx = x + dx * k, sy = y + dy * k;
                    if (sx < 0 || sy < 0 || sx >= l.width || sy >= l.height) break;
                    s.Add(f.src, sx, sy);
                }
            }
            s.Write(f.out.At(x, y), c);
        }
    return f.out.Store(dst, dc) ? 1 : 0;
}

int CFilter::GradedMotionBlur(HBITMAP src, HBITMAP gradMask, HBITMAP dst, HDC dc) {
    Frame f;
    if (!f.Open(src, dst, 0, nullptr)) return 0;
    const FilterLayout& l = f.src.Layout();
    FilterBits m;
    if (!m.LoadMatching(gradMask, l)) return 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            int row = GradationRow(m.At(x, y), l.bytesPixel);
            if (row < 0) continue;
            SampleSum s;
            AddCorners(s, f.src, x, y, kGradedMotionDistance[row]);
            s.Write(f.out.At(x, y), l.bytesPixel);
        }
    return f.out.Store(dst, dc) ? 1 : 0;
}

int CFilter::FrostedGlass(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int r) {
    if (r < 1) return 0;
    Frame f;
    if (!f.Open(src, dst, useMask, mask)) return 0;
    const FilterLayout& l = f.src.Layout();
    const long long span = 2LL * r;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            if (!f.Selected(x, y)) continue;
            int rowDraw = std::rand();
            int colDraw = std::rand();
            long long sy = y + rowDraw % span - r;
            long long sx = x + colDraw % span - r;
            if (sx >= 0 && sy >= 0 && sx < l.width && sy < l.height)
                CopyColour(f.out.At(x, y), f.src.At(static_cast<int>(sx), static_cast<int>(sy)), l.bytesPixel);
        }
    return f.out.Store(dst, dc) ? 1 : 0;
}

int CFilter::GradedFrostedGlass(HBITMAP src, HBITMAP gradMask, HBITMAP dst, HDC dc) {
    Frame f;
    if (!f.Open(src, dst, 0, nullptr)) return 0;
    const FilterLayout& l = f.src.Layout();
    FilterBits m;
    if (!m.LoadMatching(gradMask, l)) return 0;
    const int c = l.bytesPixel;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            int row = GradationRow(m.At(x, y), c);
            if (row < 0) continue;
            const int r = kGradedGlassRadius[row];
            int rowDraw = std::rand();
            int colDraw = std::rand();
            int oy, ox;
            if (c == 2) {
                // The 16-bit picture takes its pixels only from below and to the right.
                oy = rowDraw % r;
                ox = colDraw % r;
            } else {
                oy = rowDraw % (2 * r) - r;
                ox = colDraw % (2 * r) - r;
            }
            int sx = x + ox, sy = y + oy;
            if (sx >= 0 && sy >= 0 && sx < l.width && sy < l.height)
                CopyColour(f.out.At(x, y), f.src.At(sx, sy), c);
        }
    return f.out.Store(dst, dc) ? 1 : 0;
}
