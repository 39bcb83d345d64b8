#include "show/transition_filter_bits.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include "decotext/filter.h"
#include "decotext/filter_px.h"
#include "show/transition_workers.h"

namespace transition_filter_bits {

namespace {

using filterpx::ChannelMax;
using filterpx::TruncD;

std::vector<uint8_t>& Buffer(int i) {
    static std::vector<uint8_t> buffers[2];
    return buffers[i];
}

// Whole-pixel distances (int)sqrt(dx * dx + dy * dy) for 0 <= dx <= W and
// 0 <= dy <= H, row dy after row dy; made once per picture size.
struct DistanceTable {
    int width = -1, height = -1;
    std::vector<uint16_t> d;
    int At(int dx, int dy) const { return d[(size_t)dy * (width + 1) + dx]; }
    int Max() const { return At(width, height); }
};

const DistanceTable* Distances(int W, int H) {
    static DistanceTable table;
    if (table.width == W && table.height == H) return &table;
    if ((long long)W * W + (long long)H * H >= 65535LL * 65535LL) return nullptr;
    try {
        table.d.resize((size_t)(W + 1) * (H + 1));
    } catch (const std::bad_alloc&) {
        table.width = table.height = -1;
        return nullptr;
    }
    table.width = W;
    table.height = H;
    uint16_t* d = table.d.data();
    // Each row counts its root up as dx grows: the largest r with r * r at
    // most dx * dx + dy * dy, which is what the truncated square root gives.
    transition_workers::ForRowBands(H + 1, [&](int y0, int y1) {
        for (long long dy = y0; dy < y1; ++dy) {
            long long r = dy;
            uint16_t* row = d + (size_t)dy * (W + 1);
            for (long long dx = 0; dx <= W; ++dx) {
                const long long s = dx * dx + dy * dy;
                while ((r + 1) * (r + 1) <= s) ++r;
                row[dx] = (uint16_t)r;
            }
        }
    });
    return &table;
}

// No point farther than this from (cx, cy) lies inside the picture (the
// filter library's bound: the farthest corner and a margin).
double Reach(int W, int H, int cx, int cy) {
    double best = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const double dx = (double)(corner & 1 ? W : 0) - cx;
        const double dy = (double)(corner & 2 ? H : 0) - cy;
        best = std::max(best, std::sqrt(dx * dx + dy * dy));
    }
    return best * 1.00001 + 4;
}

bool OnPicture(int W, int H, int cx, int cy) { return cx >= 0 && cy >= 0 && cx <= W && cy <= H; }

inline bool Inside(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x < w && y < h; }

}  // namespace

void KeyPixel(COLORREF key, int bitsPerPixel, uint8_t out[4]) {
    const int r = GetRValue(key), g = GetGValue(key), b = GetBValue(key);
    if (bitsPerPixel == 16) {
        const unsigned v = (unsigned)(b >> 3) | ((unsigned)(g >> 2) << 5) | ((unsigned)(r >> 3) << 11);
        out[0] = (uint8_t)v;
        out[1] = (uint8_t)(v >> 8);
    } else {
        out[0] = (uint8_t)b;
        out[1] = (uint8_t)g;
        out[2] = (uint8_t)r;
    }
}

bool Open(const TransitionStep& step, const TransitionPicture& picture, bool readDestination,
          Bits* source, Bits* destination) {
    BITMAP d;
    if (!step.destination.Present() || !GetObject(step.destination.bitmap, sizeof d, &d)) return false;
    if (d.bmBitsPixel != 16 && d.bmBitsPixel != 24 && d.bmBitsPixel != 32) return false;
    if (d.bmWidth != step.width || d.bmHeight != step.height) return false;
    if (picture.Present()) {
        BITMAP s;
        if (!GetObject(picture.bitmap, sizeof s, &s) || s.bmBitsPixel != d.bmBitsPixel ||
            s.bmWidth != d.bmWidth || s.bmHeight != d.bmHeight)
            return false;
    }
    Bits b;
    b.width = d.bmWidth;
    b.height = d.bmHeight;
    b.stride = ChangeSlide::BitmapRowBytes(d);
    b.bytesPerPixel = d.bmBitsPixel / 8;
    const size_t bytes = (size_t)b.stride * b.height;
    std::vector<uint8_t>& sb = Buffer(0);
    std::vector<uint8_t>& db = Buffer(1);
    try {
        sb.resize(bytes);
        db.resize(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    GdiFlush();
    if (picture.Present()) {
        if (GetBitmapBits(picture.bitmap, (LONG)bytes, sb.data()) != (LONG)bytes) return false;
    } else {
        std::memset(sb.data(), 0, bytes);
    }
    if (readDestination &&
        GetBitmapBits(step.destination.bitmap, (LONG)bytes, db.data()) != (LONG)bytes)
        return false;
    *source = b;
    source->data = sb.data();
    *destination = b;
    destination->data = db.data();
    return true;
}

void Store(const TransitionStep& step, const Bits& destination) {
    SetBitmapBits(step.destination.bitmap, (DWORD)((size_t)destination.stride * destination.height),
                  destination.data);
    SelectObject(step.destination.dc, step.destination.bitmap);
}

bool Ripple(const Bits& source, Bits& destination, int range, int wavelength, int shade,
            const POINT* centres, int count) {
    const int W = source.width, H = source.height, c = source.bytesPerPixel;
    for (int i = 0; i < count; ++i)
        if (!OnPicture(W, H, centres[i].x, centres[i].y)) return false;
    if (wavelength < 2 || wavelength > (1 << 16) || count > 8) return false;
    const DistanceTable* table = Distances(W, H);
    if (!table) return false;

    const bool unlimited = range >= 500;
    const int half = wavelength / 2;
    const int* mx = ChannelMax(c);
    double f[3];
    for (int k = 0; k < 3; ++k) f[k] = (double)shade * mx[k] / 100.0 / half;
    std::vector<int> darken((size_t)wavelength * 3);
    for (int p = 0; p < wavelength; ++p)
        for (int k = 0; k < 3; ++k)
            darken[(size_t)p * 3 + k] = TruncD(std::fabs((double)(p - half)) * f[k]);
    // Everything about a ring that depends only on the whole-pixel distance d:
    // its phase, the distance of the point it shows and that point's ratio.
    const int maxD = table->Max();
    std::vector<int> phase(maxD + 1), reachOf(maxD + 1);
    std::vector<float> ratio(maxD + 1);
    for (int d = 0; d <= maxD; ++d) {
        const int p = d % wavelength;
        phase[d] = p;
        const int push = p == 0 ? 0 : TruncD(std::sin(3.1415926535 / p) * wavelength);
        const long long r = (long long)d + push;
        reachOf[d] = (int)r;
        ratio[d] = d == 0 ? 0.0f : (float)(int)r / (float)d;
    }
    double reach[8];
    for (int i = 0; i < count; ++i) reach[i] = Reach(W, H, centres[i].x, centres[i].y);

    const uint8_t* src = source.data;
    uint8_t* dst = destination.data;
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        int ch[3];
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < W; ++x) {
                long long sum[3] = {0, 0, 0};
                int n = 0;
                for (int i = 0; i < count; ++i) {
                    const int cx = centres[i].x, cy = centres[i].y;
                    const int d = table->At(std::abs(x - cx), std::abs(y - cy));
                    if (!unlimited && d > range) continue;
                    const int p = phase[d];
                    int sx, sy;
                    if (p == 0) {
                        if (d != 0) continue;
                        sx = x;
                        sy = y;
                    } else {
                        if ((double)reachOf[d] > reach[i]) continue;
                        const float g = ratio[d];
                        sx = cx + (int)((float)(x - cx) * g);
                        sy = cy + (int)(g * (float)(y - cy));
                    }
                    if (!Inside(sx, sy, W, H)) continue;
                    CFilter::GetChannels(src + source.Offset(sx, sy), c, ch);
                    const int* e = &darken[(size_t)p * 3];
                    for (int k = 0; k < 3; ++k) {
                        const int v = ch[k] - e[k];
                        sum[k] += v < 0 ? 0 : v;
                    }
                    ++n;
                }
                uint8_t* out = dst + destination.Offset(x, y);
                std::memcpy(out, src + source.Offset(x, y), c);
                if (n == 0) continue;
                for (int k = 0; k < 3; ++k) {
                    const long long v = sum[k] / n;
                    ch[k] = (int)(v > mx[k] ? mx[k] : v);
                }
                CFilter::PutChannels(out, c, ch);
            }
    });
    return true;
}

bool Bulge(const Bits& source, Bits& destination, bool outward, int shift, int cx, int cy, int ox,
           int oy, bool keyed) {
    const int W = source.width, H = source.height, c = source.bytesPerPixel;
    if (!OnPicture(W, H, cx, cy)) return false;
    const DistanceTable* table = Distances(W, H);
    if (!table) return false;
    const double reach = Reach(W, H, cx, cy);
    // Per whole-pixel distance d: whether the point lies off every picture
    // (the fill shows) and the ratio that finds it on the ray.
    const int maxD = table->Max();
    std::vector<uint8_t> fills(maxD + 1);
    std::vector<int> moved(maxD + 1);
    std::vector<float> ratio(maxD + 1);
    for (int d = 0; d <= maxD; ++d) {
        const long long g = (long long)d + (outward ? (long long)shift : -(long long)shift);
        fills[d] = g < 0 || (double)g > reach;
        moved[d] = fills[d] ? 0 : (int)g;
        ratio[d] = d == 0 || fills[d] ? 0.0f : (float)(int)g / (float)d;
    }
    const COLORREF fillColour = keyed ? TransitionKeyColour : RGB(0, 0, 0);
    uint8_t fill[4] = {0, 0, 0, 0}, key[4] = {0, 0, 0, 0};
    CFilter::WriteColour(fill, c, fillColour);
    KeyPixel(TransitionKeyColour, c * 8, key);
    const int n = c == 2 ? 2 : 3;
    auto isKey = [&](const uint8_t* p) {
        return p[0] == key[0] && p[1] == key[1] && (n == 2 || p[2] == key[2]);
    };
    const bool fillShows = !keyed || !isKey(fill);
    const uint8_t* src = source.data;
    uint8_t* dst = destination.data;
    // Rows and columns of the filtered picture that land on the destination.
    const int x0 = keyed ? std::max(0, -ox) : 0, x1 = keyed ? std::min(W, W - ox) : W;
    const int y0 = keyed ? std::max(0, -oy) : 0, y1 = keyed ? std::min(H, H - oy) : H;
    if (x0 >= x1 || y0 >= y1) return true;
    transition_workers::ForRowBands(y1 - y0, [&](int b0, int b1) {
        for (int y = y0 + b0; y < y0 + b1; ++y) {
            const int ady = std::abs(y - cy);
            for (int x = x0; x < x1; ++x) {
                const int d = table->At(std::abs(x - cx), ady);
                uint8_t* out = keyed ? dst + destination.Offset(x + ox, y + oy)
                                     : dst + destination.Offset(x, y);
                const uint8_t* p = fill;
                if (!fills[d]) {
                    int sx = cx, sy = cy;
                    if (moved[d] != 0 && !(x == cx && y == cy)) {
                        const float g = ratio[d];
                        sx = cx + (int)((float)(x - cx) * g);
                        sy = cy + (int)(g * (float)(y - cy));
                    }
                    if (Inside(sx, sy, W, H)) p = src + source.Offset(sx, sy);
                }
                if (keyed) {
                    // The keyed copy leaves the destination where the key shows.
                    if (p == fill ? !fillShows : isKey(p)) continue;
                    out[0] = p[0];
                    out[1] = p[1];
                    if (n == 3) out[2] = p[2];
                } else if (p == fill) {
                    std::memcpy(out, src + source.Offset(x, y), c);
                    out[0] = fill[0];
                    out[1] = fill[1];
                    if (n == 3) out[2] = fill[2];
                } else {
                    std::memcpy(out, p, c);
                }
            }
        }
    });
    return true;
}

}  // namespace transition_filter_bits
