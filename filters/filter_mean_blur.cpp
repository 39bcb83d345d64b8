// Mean blurs: the exact smooth blur, the grid-interpolated box blur and the
// smooth blur whose window a gradation mask chooses per pixel.
#include <new>
#include <memory>

#include "filters/filter.h"

namespace {

// Window sides of the graded smooth blur, by gradation row.
const int kGradedWindow[kGradationColourCount] = {3, 5, 7, 9, 11, 13, 15, 17, 19, 21};

// Full levels + 1 of the 16-bit channels (red, green, blue).
const int kLevelCap[3] = {32, 64, 32};

// Selection test of the mean blurs: at 24 and 32 bits blue 0 and red 255
// (green is not looked at), at 16 bits the word 0xF800.
inline bool MeanMaskSelected(const uint8_t* p, int c) {
    if (c == 2) return p[0] == 0x00 && p[1] == 0xF8;
    return p[0] == 0 && p[2] == 255;
}

// Mean of one channel from the window's sum and pixel count. At 16 bits the
// sum is of levels and the program's mean adds one level.
inline int MeanOf(unsigned sum, int count, int c, int ch) {
    if (c != 2) {
        int m = static_cast<int>(sum / static_cast<unsigned>(count));
        return m > 255 ? 255 : m;
    }
    // Every level l counts as l + 1.
    int m = static_cast<int>((sum + static_cast<unsigned>(count)) / static_cast<unsigned>(count)) + 1;
    if (m < 3) m = 1;
    if (m > kLevelCap[ch]) m = kLevelCap[ch];
    return m - 1;
}

// The channels of a picture as three planes of ints (levels at 16 bits,
// bytes at 24 and 32 bits), row by row, `width` per row.
struct Planes {
    int width = 0, height = 0;
    filterscratch::Array<int> data;
    int* plane[3] = {nullptr, nullptr, nullptr};

    bool Decode(const FilterBits& bits) {
        const FilterLayout& l = bits.Layout();
        width = l.width;
        height = l.height;
        size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        if (!data.Make(n * 3, false)) return false;
        for (int ch = 0; ch < 3; ++ch) plane[ch] = data.data() + n * ch;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int v[3];
                CFilter::GetChannels(bits.At(x, y), l.bytesPixel, v);
                size_t i = static_cast<size_t>(y) * width + x;
                plane[0][i] = v[0];
                plane[1][i] = v[1];
                plane[2][i] = v[2];
            }
        return true;
    }
    int& At(int ch, int x, int y) { return plane[ch][static_cast<size_t>(y) * width + x]; }
};

// Summed-area table of the three channels: entry (x, y) holds the sum over
// columns < x and rows < y. Sums are taken modulo 2^32; window sums, which
// are small, come out exact from the differences.
struct SumTable {
    int w1 = 0, h1 = 0;
    filterscratch::Array<unsigned> data;

    bool Build(Planes& p) {
        w1 = p.width + 1;
        h1 = p.height + 1;
        size_t n = static_cast<size_t>(w1) * static_cast<size_t>(h1);
        if (!data.Make(n * 3, false)) return false;
        for (int ch = 0; ch < 3; ++ch) {
            unsigned* t = data.data() + n * ch;
            for (int x = 0; x < w1; ++x) t[x] = 0;
            for (int y = 1; y < h1; ++y) {
                unsigned row = 0;
                unsigned* line = t + static_cast<size_t>(y) * w1;
                const unsigned* above = line - w1;
                line[0] = 0;
                for (int x = 1; x < w1; ++x) {
                    row += static_cast<unsigned>(p.At(ch, x - 1, y - 1));
                    line[x] = above[x] + row;
                }
            }
        }
        return true;
    }
    // Sum over columns x0..x1-1, rows y0..y1-1.
    unsigned Sum(int ch, int x0, int y0, int x1, int y1) const {
        const unsigned* t = data.data() + static_cast<size_t>(w1) * h1 * ch;
        return t[static_cast<size_t>(y1) * w1 + x1] - t[static_cast<size_t>(y0) * w1 + x1] -
               t[static_cast<size_t>(y1) * w1 + x0] + t[static_cast<size_t>(y0) * w1 + x0];
    }
};

// Writes into `out` at (x, y) the mean of the n x n window around (x, y),
// clipped to the picture.
void WindowMeanFromTable(const SumTable& sums, FilterBits& out, int x, int y, int n) {
    const FilterLayout& l = out.Layout();
    int half = (n - 1) / 2;
    int x0 = x - half, y0 = y - half, x1 = x0 + n, y1 = y0 + n;
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > l.width) x1 = l.width;
    if (y1 > l.height) y1 = l.height;
    int count = (x1 - x0) * (y1 - y0);
    int v[3];
    for (int ch = 0; ch < 3; ++ch) v[ch] = MeanOf(sums.Sum(ch, x0, y0, x1, y1), count, l.bytesPixel, ch);
    CFilter::PutChannels(out.At(x, y), l.bytesPixel, v);
}

// Source copy, result, planes and sums shared by the smooth blurs.
struct SmoothFrame {
    FilterBits src, out;
    Planes planes;
    SumTable sums;

    bool Open(HBITMAP hsrc, HBITMAP dst) {
        if (!src.Load(hsrc) || !FilterBits::FitsDestination(dst, src.Layout())) return false;
        if (!out.CopyOf(src)) return false;
        if (!planes.Decode(src)) return false;
        return sums.Build(planes);
    }
};

}  // namespace

int CFilter::SmoothBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int n) {
    if (n < 1 || n > kMaxFilterWindow) return 0;
    FilterLayout layout;
    if (!FilterBits::ReadLayout(src, layout)) return 0;
    FilterBits m;
    if (useMask && !m.LoadMatching(mask, layout)) return 0;
    SmoothFrame f;
    if (!f.Open(src, dst)) return 0;
    const FilterLayout& l = f.src.Layout();
    if (!l.SameAs(layout)) return 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            if (useMask && !MeanMaskSelected(m.At(x, y), l.bytesPixel)) continue;
            WindowMeanFromTable(f.sums, f.out, x, y, n);
        }
    return f.out.Store(dst, dc) ? 1 : 0;
}

int CFilter::GradedSmoothBlur(HBITMAP src, HBITMAP gradMask, HBITMAP dst, HDC dc) {
    FilterLayout layout;
    if (!FilterBits::ReadLayout(src, layout)) return 0;
    FilterBits m;
    if (!m.LoadMatching(gradMask, layout)) return 0;
    SmoothFrame f;
    if (!f.Open(src, dst)) return 0;
    const FilterLayout& l = f.src.Layout();
    if (!l.SameAs(layout)) return 0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            int row = GradationRow(m.At(x, y), l.bytesPixel);
            if (row < 0) continue;
            WindowMeanFromTable(f.sums, f.out, x, y, kGradedWindow[row]);
        }
    return f.out.Store(dst, dc) ? 1 : 0;
}

// ---- box blur --------------------------------------------------------------------

namespace {

// Channel access to the bytes of a 24- or 32-bit buffer (channel 0 red,
// 1 green, 2 blue).
struct ByteImage {
    FilterBits* bits;
    int Get(int ch, int x, int y) const { return bits->At(x, y)[2 - ch]; }
    void Set(int ch, int x, int y, int v) { bits->At(x, y)[2 - ch] = static_cast<uint8_t>(v); }
};

// Channel access to decoded 16-bit levels.
struct LevelImage {
    Planes* planes;
    int Get(int ch, int x, int y) const { return planes->At(ch, x, y); }
    void Set(int ch, int x, int y, int v) { planes->At(ch, x, y) = v; }
};

// Fills the points strictly between positions 0 and s of a line by midpoint
// subdivision: at distance s first, then s / 2, ... down to 2.
template <class Img, class Pos>
void FillByHalves(Img& img, int s, Pos pos) {
    for (int d = s; d >= 2; d /= 2)
        for (int p = 0; p + d <= s; p += d) {
            int mid = p + d / 2;
            int ax, ay, bx, by, mx, my;
            pos(p, ax, ay);
            pos(p + d, bx, by);
            pos(mid, mx, my);
            for (int ch = 0; ch < 3; ++ch)
                img.Set(ch, mx, my, (img.Get(ch, ax, ay) + img.Get(ch, bx, by)) / 2);
        }
}

// One pass of the box blur: `sums` is read for the window sums, `out` takes
// the results and the interpolated cells (at 16 bits both are the one level
// store, so later sums read earlier results).
template <class SumImg, class OutImg>
void BoxPass(const SumImg& sums, OutImg& out, const FilterLayout& l, const FilterBits* mask, int n) {
    const int c = l.bytesPixel;
    const int s = n < 9 ? 2 : (n <= 15 ? 4 : 8);
    const int lastX = s * ((l.width - 1) / s);
    const int lastY = s * ((l.height - 1) / s);
    const int half = (n - 1) / 2;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            bool grid = (x % s == 0) && (y % s == 0);
            if (!grid && x <= lastX && y <= lastY) continue;
            if (mask != nullptr && !MeanMaskSelected(mask->At(x, y), c)) continue;
            int x0 = x - half, y0 = y - half, x1 = x0 + n, y1 = y0 + n;
            if (x0 < 0) x0 = 0;
            if (y0 < 0) y0 = 0;
            if (x1 > l.width) x1 = l.width;
            if (y1 > l.height) y1 = l.height;
            int count = (x1 - x0) * (y1 - y0);
            unsigned sum[3] = {0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx)
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += static_cast<unsigned>(sums.Get(ch, xx, yy));
            for (int ch = 0; ch < 3; ++ch) out.Set(ch, x, y, MeanOf(sum[ch], count, c, ch));
            if (!grid || (x == 0 && y == 0)) continue;
            // Fill the cell whose bottom-right corner this grid point is.
            if (y == 0) {
                FillByHalves(out, s, [&](int p, int& px, int& py) { px = x - s + p; py = 0; });
            } else if (x == 0) {
                FillByHalves(out, s, [&](int p, int& px, int& py) { px = 0; py = y - s + p; });
            } else {
                FillByHalves(out, s, [&](int p, int& px, int& py) { px = x; py = y - s + p; });
                for (int r = y; r >= y - s + 1; --r)
                    FillByHalves(out, s, [&](int p, int& px, int& py) { px = x - s + p; py = r; });
            }
        }
}

}  // namespace

int CFilter::BoxBlur(HBITMAP src, HBITMAP dst, HDC dc, int useMask, HBITMAP mask, int n) {
    if (n < 1 || n > kMaxFilterWindow) return 0;
    FilterBits in;
    if (!in.Load(src) || !FilterBits::FitsDestination(dst, in.Layout())) return 0;
    const FilterLayout& l = in.Layout();
    FilterBits m;
    if (useMask && !m.LoadMatching(mask, l)) return 0;
    FilterBits out;
    if (!out.CopyOf(in)) return 0;
    const FilterBits* mp = useMask ? &m : nullptr;
    if (l.bytesPixel == 2) {
        Planes levels;
        if (!levels.Decode(in)) return 0;
        LevelImage store{&levels};
        BoxPass(store, store, l, mp, n);
        for (int y = 0; y < l.height; ++y)
            for (int x = 0; x < l.width; ++x) {
                int v[3] = {levels.At(0, x, y), levels.At(1, x, y), levels.At(2, x, y)};
                PutChannels(out.At(x, y), 2, v);
            }
    } else {
        ByteImage from{&in};
        ByteImage to{&out};
        BoxPass(from, to, l, mp, n);
    }
    return out.Store(dst, dc) ? 1 : 0;
}
