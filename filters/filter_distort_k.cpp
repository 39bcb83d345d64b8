// Pixel passes of the distortion filters.
#include "filters/filter_distort_k.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "filters/filter_px.h"
#include "filters/filter_scratch.h"

namespace distortk {

using namespace filterpx;

namespace {

inline const uint8_t* At(const uint8_t* buf, const Layout& l, int x, int y) {
    return buf + static_cast<size_t>(y) * l.stride + static_cast<size_t>(x) * l.bytesPixel;
}
inline uint8_t* At(uint8_t* buf, const Layout& l, int x, int y) {
    return buf + static_cast<size_t>(y) * l.stride + static_cast<size_t>(x) * l.bytesPixel;
}

// Colour bytes only (the fourth byte of a 32-bit pixel is left).
inline void PutColour(uint8_t* p, int c, const uint8_t* colour) {
    p[0] = colour[0];
    p[1] = colour[1];
    if (c != 2) p[2] = colour[2];
}

// A copied pixel whose colour is pure black is marked so that black stays the
// empty background of a warped picture.
inline void CopyMarked(uint8_t* d, const uint8_t* s, int c, bool squeeze) {
    std::memcpy(d, s, c);
    if (!IsBlack(s, c)) return;
    if (c == 2 && squeeze) {
        CFilter::WriteWord(d, 0x0821);  // levels 1, 1, 1
    } else {
        d[0] = 36;  // 16 bits: word 0x0024; 24 and 32 bits: blue 36
    }
}

inline long long Clamp64(long long v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// A picture whose byte count cannot even be expressed is refused like one for
// which memory runs out (the byte count must fit a 32-bit size).
bool FitsMemory(long long w, long long h, int c) {
    if (w > (1LL << 28) || h > (1LL << 28)) return false;
    return ((w * c + 1) & ~1LL) * h <= 0x3FFFFFFFLL;
}

// Centres so far away that distances to them no longer fit the integer
// geometry are left out.
inline bool NearEnough(int cx, int cy) {
    const int kFar = 1 << 28;
    return cx > -kFar && cx < kFar && cy > -kFar && cy < kFar;
}

// No point farther than this from (cx, cy) lies inside the picture: the
// farthest corner plus a margin for the truncations of a point on a ray.
double Reach(const Layout& l, int cx, int cy) {
    double best = 0;
    for (int corner = 0; corner < 4; ++corner) {
        double dx = static_cast<double>(corner & 1 ? l.width : 0) - cx;
        double dy = static_cast<double>(corner & 2 ? l.height : 0) - cy;
        best = std::max(best, std::sqrt(dx * dx + dy * dy));
    }
    return best * 1.00001 + 4;
}

int EvenStride(long long w, int c) {
    long long b = w * c;
    return static_cast<int>((b + 1) & ~1LL);
}

}  // namespace

void Mosaic(const uint8_t* src, uint8_t* dst, const Layout& l, int cell) {
    for (int y0 = 0; y0 < l.height; y0 += cell) {
        int y1 = (l.height - y0 > cell) ? y0 + cell : l.height;
        for (int x0 = 0; x0 < l.width; x0 += cell) {
            int x1 = (l.width - x0 > cell) ? x0 + cell : l.width;
            double sum[3] = {0, 0, 0};
            int ch[3];
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    CFilter::GetChannels(At(src, l, x, y), l.bytesPixel, ch);
                    sum[0] += ch[0];
                    sum[1] += ch[1];
                    sum[2] += ch[2];
                }
            double n = static_cast<double>(y1 - y0) * (x1 - x0);
            int mean[3];
            for (int k = 0; k < 3; ++k) mean[k] = static_cast<int>(sum[k] / n);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) CFilter::PutChannels(At(dst, l, x, y), l.bytesPixel, mean);
            if (l.width - x0 <= cell) break;
        }
        if (l.height - y0 <= cell) break;
    }
}

bool Crystal(const uint8_t* src, uint8_t* dst, const Layout& l, int s) {
    const int n = l.width / s + 1;  // seed columns
    const int m = l.height / s + 1;  // seed rows
    const size_t seeds = static_cast<size_t>(n) * m;
    filterscratch::Array<int> sx, sy, owner, counts;
    filterscratch::Array<long long> sums;
    if (!sx.Make(seeds, false) || !sy.Make(seeds, false) ||
        !owner.Make(static_cast<size_t>(l.width) * l.height, false) || !sums.Make(seeds * 3) ||
        !counts.Make(seeds))
        return false;

    // The same size always gives the same cells.
    srand(static_cast<unsigned>(s));
    for (int r = 0; r < m; ++r) {
        int ry = rand() % s + r * s;
        for (int c = 0; c < n; ++c) {
            size_t i = static_cast<size_t>(r) * n + c;
            sx[i] = c * s + rand() % s;
            sy[i] = ry;
        }
    }

    // The seed of grid cell (c, r) lies inside that cell, so a pixel's own cell
    // offers a seed at most 2s - 2 away while any seed three or more cells away
    // lies at least 2s + 1 away: the nearest seed is among the 5 x 5 cells around
    // the pixel's cell. They are visited in seed order, so on equal distances
    // the earliest seed wins.
    int ch[3];
    for (int y = 0; y < l.height; ++y) {
        const int cy = y / s;
        const int r0 = cy - 2 < 0 ? 0 : cy - 2;
        const int r1 = cy + 2 > m - 1 ? m - 1 : cy + 2;
        for (int x = 0; x < l.width; ++x) {
            const int cx = x / s;
            const int c0 = cx - 2 < 0 ? 0 : cx - 2;
            const int c1 = cx + 2 > n - 1 ? n - 1 : cx + 2;
            int best = -1;
            int bestD = INT_MAX;
            for (int r = r0; r <= r1; ++r) {
                const size_t row = static_cast<size_t>(r) * n;
                const int dy = std::abs(y - sy[row]);
                if (dy >= bestD) continue;
                for (int c = c0; c <= c1; ++c) {
                    int d = dy + std::abs(x - sx[row + c]);
                    if (d < bestD) {
                        bestD = d;
                        best = static_cast<int>(row + c);
                    }
                }
            }
            owner[static_cast<size_t>(y) * l.width + x] = best;
            CFilter::GetChannels(At(src, l, x, y), l.bytesPixel, ch);
            sums[best * 3 + 0] += ch[0];
            sums[best * 3 + 1] += ch[1];
            sums[best * 3 + 2] += ch[2];
            counts[best] += 1;
        }
    }

    const int* mx = ChannelMax(l.bytesPixel);
    filterscratch::Array<int> mean;
    if (!mean.Make(seeds * 3)) return false;
    for (size_t i = 0; i < seeds; ++i) {
        if (counts[i] == 0) continue;
        for (int k = 0; k < 3; ++k)
            mean[i * 3 + k] = Clamp(static_cast<int>(sums[i * 3 + k] / counts[i]), 0, mx[k]);
    }
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            int o = owner[static_cast<size_t>(y) * l.width + x];
            CFilter::PutChannels(At(dst, l, x, y), l.bytesPixel, &mean[static_cast<size_t>(o) * 3]);
        }
    return true;
}

bool Ripple(const uint8_t* src, uint8_t* dst, const Layout& l, int range, int wavelength,
            int shade, const POINT* centres, int count) {
    const bool unlimited = range >= 500;
    const int half = wavelength / 2;
    const int* mx = ChannelMax(l.bytesPixel);
    double f[3];
    for (int k = 0; k < 3; ++k) f[k] = static_cast<double>(shade) * mx[k] / 100.0 / half;

    // The displacement and the shade of each phase; a very long wave computes
    // them pixel by pixel instead.
    const bool tabled = wavelength <= (1 << 16);
    std::vector<double> reach;
    std::vector<int> push, darken;
    try {
        reach.resize(count > 0 ? count : 1);
        if (tabled) {
            push.resize(wavelength);
            darken.resize(static_cast<size_t>(wavelength) * 3);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int i = 0; i < count; ++i) reach[i] = Reach(l, centres[i].x, centres[i].y);
    auto pushOf = [wavelength](int p) { return TruncD(std::sin(3.1415926535 / p) * wavelength); };
    auto darkenOf = [half, &f](int p, int k) {
        const double dist = std::fabs(static_cast<double>(p - half));
        return TruncD(dist * f[k]);
    };
    if (tabled)
        for (int p = 0; p < wavelength; ++p) {
            push[p] = p == 0 ? 0 : pushOf(p);
            for (int k = 0; k < 3; ++k) darken[static_cast<size_t>(p) * 3 + k] = darkenOf(p, k);
        }

    auto rows = [&](int y0, int y1) {
        int ch[3];
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < l.width; ++x) {
                long long sum[3] = {0, 0, 0};
                int n = 0;
                for (int i = 0; i < count; ++i) {
                    const int cx = centres[i].x, cy = centres[i].y;
                    if (!NearEnough(cx, cy)) continue;
                    const double ddy = static_cast<double>(cy) - static_cast<double>(y);
                    // The distance is at least the row's own distance.
                    if (!unlimited && std::fabs(ddy) > range) continue;
                    const double ddx = static_cast<double>(cx) - static_cast<double>(x);
                    const int d = static_cast<int>(std::sqrt(ddx * ddx + ddy * ddy));
                    if (!unlimited && d > range) continue;
                    const int p = d % wavelength;
                    int sxp, syp;
                    if (p == 0) {
                        if (d != 0) continue;  // the quotient has no value here
                        sxp = x;               // the centre pixel samples itself
                        syp = y;
                    } else {
                        const long long r =
                            static_cast<long long>(d) + (tabled ? push[p] : pushOf(p));
                        if (static_cast<double>(r) > reach[i]) continue;
                        // The point at distance r on the ray from the centre
                        // through (x, y); d is at least 1 here.
                        const float g = static_cast<float>(static_cast<int>(r)) /
                                        static_cast<float>(d);
                        sxp = cx + static_cast<int>(static_cast<float>(x - cx) * g);
                        syp = cy + static_cast<int>(g * static_cast<float>(y - cy));
                    }
                    if (!Inside(sxp, syp, l.width, l.height)) continue;
                    CFilter::GetChannels(At(src, l, sxp, syp), l.bytesPixel, ch);
                    for (int k = 0; k < 3; ++k) {
                        const int e =
                            tabled ? darken[static_cast<size_t>(p) * 3 + k] : darkenOf(p, k);
                        const int v = ch[k] - e;
                        sum[k] += v < 0 ? 0 : v;
                    }
                    ++n;
                }
                if (n == 0) continue;
                for (int k = 0; k < 3; ++k) ch[k] = static_cast<int>(Clamp64(sum[k] / n, mx[k]));
                CFilter::PutChannels(At(dst, l, x, y), l.bytesPixel, ch);
            }
    };
    rows(0, l.height);
    return true;
}

void BulgePinch(const uint8_t* src, uint8_t* dst, const Layout& l, int outward, int shift,
                int keep, const uint8_t* fill, int cx, int cy) {
    const double reach = Reach(l, cx, cy);
    const bool centreUsable = NearEnough(cx, cy);
    const int c = l.bytesPixel;
    auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const double ddy = static_cast<double>(cy) - static_cast<double>(y);
            for (int x = 0; x < l.width; ++x) {
                uint8_t* out = At(dst, l, x, y);
                // A centre too far for the geometry leaves no point inside.
                const double ddx = static_cast<double>(cx) - static_cast<double>(x);
                const int d = static_cast<int>(std::sqrt(ddx * ddx + ddy * ddy));
                long long g = centreUsable ? d : 0x7FFFFFFFLL;
                g += outward ? static_cast<long long>(shift) : -static_cast<long long>(shift);
                if (g < 0) {
                    if (!keep) PutColour(out, c, fill);
                    continue;
                }
                if (static_cast<double>(g) > reach) {
                    if (!keep) PutColour(out, c, fill);
                    continue;
                }
                // The point at distance g on the ray from the centre through
                // (x, y); the centre itself and a distance of 0 give the centre.
                int sxp = cx, syp = cy;
                const int gi = static_cast<int>(g);
                if (gi != 0 && !(x == cx && y == cy)) {
                    const float f = static_cast<float>(gi) / static_cast<float>(d);
                    sxp = cx + static_cast<int>(static_cast<float>(x - cx) * f);
                    syp = cy + static_cast<int>(f * static_cast<float>(y - cy));
                }
                if (Inside(sxp, syp, l.width, l.height)) {
                    const uint8_t* s = At(src, l, sxp, syp);
                    if (c == 4) std::memcpy(out, s, 4);
                    else std::memcpy(out, s, c);
                } else if (!keep) {
                    PutColour(out, c, fill);
                }
            }
        }
    };
    rows(0, l.height);
}

bool SqueezeSize(const Layout& l, float a, float b, Layout& out) {
    if (a == 0.0f) return false;
    const float nwf = a * static_cast<float>(l.width);
    const int nw = TruncF(nwf);
    const int o = TruncF(static_cast<float>(l.width) * b);
    const float t = static_cast<float>(o) * (1.0f - a);
    const long long nh = static_cast<long long>(l.height) + TruncF(t);
    if (nw < 1 || nh < 1 || !FitsMemory(nw, nh, l.bytesPixel)) return false;
    out = l;
    out.width = nw;
    out.height = static_cast<int>(nh);
    out.stride = EvenStride(nw, l.bytesPixel);
    return true;
}

void Squeeze(const uint8_t* src, uint8_t* dst, const Layout& l, const Layout& out, float a,
             float b, int direction, int curve) {
    const int nw = out.width;
    const int o = TruncF(static_cast<float>(l.width) * b);
    const float t = static_cast<float>(o) * (1.0f - a);
    const float q = t / static_cast<float>(nw);
    const float r = t * t / static_cast<float>(nw);
    const Layout& dl = out;
    for (int x = 0; x < nw; ++x) {
        const int sxp = TruncF(static_cast<float>(x) / a);
        if (sxp < 0 || sxp >= l.width) continue;
        int shift;  // source row = y + shift
        if (curve) {
            float v = direction ? r * static_cast<float>(nw - x) : r * static_cast<float>(x);
            shift = TruncF(std::sqrt(v));
        } else {
            shift = direction ? -TruncF(q * static_cast<float>(x))
                              : TruncF(q * static_cast<float>(x) - t);
        }
        for (int y = 0; y < out.height; ++y) {
            long long syp = static_cast<long long>(y) + shift;
            if (syp < 0 || syp >= l.height) continue;
            CopyMarked(At(dst, dl, x, y), At(src, l, sxp, static_cast<int>(syp)), l.bytesPixel, true);
        }
    }
}

bool PerspectiveSize(const Layout& l, float e, Layout& out) {
    const int p = TruncF((1.0f - e) * static_cast<float>(l.width) * 0.5f);
    const int nw = TruncF(e * static_cast<float>(l.width));
    const long long nh = static_cast<long long>(l.height) + p;
    if (nw < 1 || nh < 1 || !FitsMemory(nw, nh, l.bytesPixel)) return false;
    out = l;
    out.width = nw;
    out.height = static_cast<int>(nh);
    out.stride = EvenStride(nw, l.bytesPixel);
    return true;
}

void Perspective(const uint8_t* src, uint8_t* dst, const Layout& l, const Layout& out, float e,
                 int direction, int down) {
    const int nw = out.width;
    const int p = TruncF((1.0f - e) * static_cast<float>(l.width) * 0.5f);
    const Layout& dl = out;
    // Each output pixel is written at most once, so the columns' source
    // column and shift are worked out first and the output filled row by row.
    std::vector<int> sourceColumn(nw), shiftOf(nw);
    for (int j = 0; j < nw; ++j) {
        sourceColumn[j] = TruncF(static_cast<float>(j) / e);
        const float k = direction ? static_cast<float>(j) / static_cast<float>(nw)
                                  : static_cast<float>(nw - j) / static_cast<float>(nw);
        shiftOf[j] = TruncF(static_cast<float>(p) * k);
    }
    const int c = l.bytesPixel;
    for (int i = 0; i < out.height; ++i) {
        uint8_t* row = At(dst, dl, 0, i);
        for (int j = 0; j < nw; ++j) {
            const int sxp = sourceColumn[j];
            if (sxp < 0 || sxp >= l.width) continue;
            const long long syp = down ? static_cast<long long>(shiftOf[j]) + i
                                       : static_cast<long long>(i) - shiftOf[j];
            if (syp < 0 || syp >= l.height) continue;
            CopyMarked(row + static_cast<size_t>(j) * c, At(src, l, sxp, static_cast<int>(syp)), c, false);
        }
    }
}

void Transpose(const uint8_t* src, uint8_t* dst, const Layout& l) {
    const int n = l.width;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // 16 bits: mirrored in the main diagonal; 24 and 32 bits: a quarter
            // turn counter-clockwise.
            const uint8_t* s = l.bytesPixel == 2 ? At(src, l, y, x) : At(src, l, n - 1 - y, x);
            std::memcpy(At(dst, l, x, y), s, l.bytesPixel);
        }
}

}  // namespace distortk
