#include "show/transition_filter_bits.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Where the rings of a ripple of one wavelength send a pixel: for each offset
// (|dx|, |dy|) from a centre, the whole-pixel distance d and the offset of the
// point the ring shows, (int)(|dx| * g) and (int)(g * |dy|) with the ring's
// ratio g; the point of a pixel left or above the centre lies mirrored, as the
// truncations toward zero mirror. Made row by row as the rings reach farther,
// and kept while the picture size and the wavelength stay.
struct RingOffset {
    uint16_t d;
    int16_t ox, oy;
};

struct RippleTable {
    int width = -1, height = -1, wavelength = -1;
    int rows = 0;   // rows |dy| made so far
    std::vector<RingOffset> at;
    std::vector<float> ratio;   // per distance
};

RippleTable* RippleOffsets(int W, int H, int wavelength, int rowsNeeded) {
    static RippleTable table;
    if (table.width != W || table.height != H || table.wavelength != wavelength) {
        if ((long long)W * W + (long long)H * H >= 32000LL * 32000LL) return nullptr;
        try {
            table.at.resize((size_t)(W + 1) * (H + 1));
            table.ratio.resize((size_t)std::sqrt((double)W * W + (double)H * H) + 2);
        } catch (const std::bad_alloc&) {
            table.width = -1;
            return nullptr;
        }
        table.width = W;
        table.height = H;
        table.wavelength = wavelength;
        table.rows = 0;
        for (size_t d = 0; d < table.ratio.size(); ++d) {
            const int p = (int)(d % wavelength);
            const int push = p == 0 ? 0 : TruncD(std::sin(3.1415926535 / p) * wavelength);
            table.ratio[d] = d == 0 ? 0.0f : (float)(int)((long long)d + push) / (float)d;
        }
    }
    rowsNeeded = std::min(rowsNeeded, H + 1);
    if (table.rows < rowsNeeded) {
        const int first = table.rows;
        RingOffset* at = table.at.data();
        const float* ratio = table.ratio.data();
        transition_workers::ForRowBands(rowsNeeded - first, [&](int b0, int b1) {
            for (long long dy = first + b0; dy < first + b1; ++dy) {
                long long r = dy;
                RingOffset* row = at + (size_t)dy * (W + 1);
                for (long long dx = 0; dx <= W; ++dx) {
                    const long long s = dx * dx + dy * dy;
                    while ((r + 1) * (r + 1) <= s) ++r;
                    const float g = ratio[r];
                    row[dx].d = (uint16_t)r;
                    row[dx].ox = (int16_t)(int)((float)dx * g);
                    row[dx].oy = (int16_t)(int)(g * (float)dy);
                }
            }
        });
        table.rows = rowsNeeded;
    }
    return &table;
}

// The rows of one ripple pass; every output pixel is the mean of the darkened
// points its rings show, or its own pixel where none does. shows[i][d] tells
// whether centre i's ring at distance d shows a point this frame.
struct RippleRows {
    const Bits& source;
    Bits& destination;
    const RippleTable* table;
    const int* phase;
    const uint8_t* const* shows;
    const int* darken;
    const POINT* centres;
    int count;

    template <int C>
    void Run(int y0, int y1) const {
        // Everything the loop reads in locals: the output bytes could alias
        // anything reached through a member.
        const int W = source.width, H = source.height, n0 = count;
        const int srcStride = source.stride, dstStride = destination.stride;
        const int* mx = ChannelMax(C);
        const int max0 = mx[0], max1 = mx[1], max2 = mx[2];
        const uint8_t* const src = source.data;
        uint8_t* const dst = destination.data;
        const RingOffset* const at = table->at.data();
        const int tableRows = table->rows, tableStride = table->width + 1;
        const int* const phaseOf = phase;
        const int* const dark = darken;
        int cxs[8], cys[8];
        const uint8_t* showOf[8];
        for (int i = 0; i < n0; ++i) {
            cxs[i] = centres[i].x;
            cys[i] = centres[i].y;
            showOf[i] = shows[i];
        }
        // sum / n for n = 1 .. 8 as (sum * inverse[n]) >> 16, exact for the
        // sums of up to eight channel values.
        static const int inverse[9] = {0, 65536, 32768, 21846, 16384, 13108, 10923, 9363, 8192};
        for (int y = y0; y < y1; ++y) {
            // Each centre's row of ring offsets and on which side of it the row lies.
            const RingOffset* rowOf[8];
            int sign[8];
            for (int i = 0; i < n0; ++i) {
                const int dy = std::abs(y - cys[i]);
                // Rows beyond the range are not made: no ring reaches them.
                rowOf[i] = dy < tableRows ? at + (size_t)dy * tableStride : nullptr;
                sign[i] = y >= cys[i] ? 1 : -1;
            }
            uint8_t* out = dst + (size_t)y * dstStride;
            const uint8_t* own = src + (size_t)y * srcStride;
            for (int x = 0; x < W; ++x, out += C, own += C) {
                int s0 = 0, s1 = 0, s2 = 0, n = 0;
                for (int i = 0; i < n0; ++i) {
                    const RingOffset* row = rowOf[i];
                    if (!row) continue;
                    const int cx = cxs[i];
                    const bool right = x >= cx;
                    const RingOffset o = row[right ? x - cx : cx - x];
                    if (!showOf[i][o.d]) continue;
                    const uint8_t* p = own;
                    if (o.d != 0) {
                        const int sx = right ? cx + o.ox : cx - o.ox;
                        const int sy = cys[i] + sign[i] * o.oy;
                        if ((unsigned)sx >= (unsigned)W || (unsigned)sy >= (unsigned)H) continue;
                        p = src + (size_t)sy * srcStride + (size_t)sx * C;
                    }
                    int ch[3];
                    CFilter::GetChannels(p, C, ch);
                    const int* e = dark + phaseOf[o.d] * 3;
                    const int v0 = ch[0] - e[0], v1 = ch[1] - e[1], v2 = ch[2] - e[2];
                    s0 += v0 < 0 ? 0 : v0;
                    s1 += v1 < 0 ? 0 : v1;
                    s2 += v2 < 0 ? 0 : v2;
                    ++n;
                }
                std::memcpy(out, own, C);
                if (n == 0) continue;
                const int inv = inverse[n];
                int ch[3] = {(s0 * inv) >> 16, (s1 * inv) >> 16, (s2 * inv) >> 16};
                if (ch[0] > max0) ch[0] = max0;
                if (ch[1] > max1) ch[1] = max1;
                if (ch[2] > max2) ch[2] = max2;
                CFilter::PutChannels(out, C, ch);
            }
        }
    }
};

// The rows of one bulge pass, drawn keyed at (ox, oy) or written whole.
struct BulgeRows {
    const Bits& source;
    Bits& destination;
    const DistanceTable* table;
    const uint8_t* fills;
    const int* moved;
    const float* ratio;
    int cx, cy, ox, oy, x0, x1;
    bool keyed, fillShows;
    uint8_t fill[4], key[4];

    template <int C>
    void Run(int y0, int y1) const {
        // Everything the loop reads in locals: the output bytes could alias
        // anything reached through a member.
        const int n = C == 2 ? 2 : 3;
        const int W = source.width, H = source.height, X0 = x0, X1 = x1, CX = cx, CY = cy;
        const int OX = keyed ? ox : 0, OY = keyed ? oy : 0;
        const bool KEYED = keyed, SHOWS = fillShows;
        const int srcStride = source.stride, dstStride = destination.stride;
        const uint8_t* const src = source.data;
        uint8_t* const dst = destination.data;
        const uint8_t* const fillsOf = fills;
        const int* const movedOf = moved;
        const float* const ratioOf = ratio;
        const uint16_t* const dist = table->d.data();
        const int distStride = table->width + 1;
        uint8_t f[4], k[4];
        std::memcpy(f, fill, 4);
        std::memcpy(k, key, 4);
        for (int y = y0; y < y1; ++y) {
            const uint16_t* drow = dist + (size_t)std::abs(y - CY) * distStride;
            const float fy = (float)(y - CY);
            uint8_t* out = dst + (size_t)(y + OY) * dstStride + (size_t)(X0 + OX) * C;
            const uint8_t* own = src + (size_t)y * srcStride + (size_t)X0 * C;
            for (int x = X0; x < X1; ++x, out += C, own += C) {
                const int d = drow[x >= CX ? x - CX : CX - x];
                const uint8_t* p = f;
                if (!fillsOf[d]) {
                    int sx = CX, sy = CY;
                    if (movedOf[d] != 0 && !(x == CX && y == CY)) {
                        const float g = ratioOf[d];
                        sx = CX + (int)((float)(x - CX) * g);
                        sy = CY + (int)(g * fy);
                    }
                    if ((unsigned)sx < (unsigned)W && (unsigned)sy < (unsigned)H)
                        p = src + (size_t)sy * srcStride + (size_t)sx * C;
                }
                if (KEYED) {
                    // The keyed copy leaves the destination where the key shows.
                    if (p == f ? !SHOWS : (p[0] == k[0] && p[1] == k[1] && (n == 2 || p[2] == k[2])))
                        continue;
                    out[0] = p[0];
                    out[1] = p[1];
                    if (n == 3) out[2] = p[2];
                } else if (p == f) {
                    std::memcpy(out, own, C);
                    out[0] = f[0];
                    out[1] = f[1];
                    if (n == 3) out[2] = f[2];
                } else {
                    std::memcpy(out, p, C);
                }
            }
        }
    }
};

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

Turned TurnCorners(POINT corners[4], double theta) {
    Turned t;
    t.c = std::cos(theta);
    t.s = std::sin(theta);
    // Corners 1 to 3 turn about the origin; corner 0 is left as it is and
    // the extent starts from the origin.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 1; i < 4; ++i) {
        const double px = corners[i].x, py = corners[i].y;
        corners[i].x = (int)(px * t.c + py * t.s);
        corners[i].y = (int)(-px * t.s + py * t.c);
        const double x = corners[i].x, y = corners[i].y;
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    t.ox = (int)(-minX);
    t.oy = (int)(-minY);
    t.width = (int)(maxX - minX + 1.5);
    t.height = (int)(maxY - minY + 1.5);
    return t;
}

bool ReadInto(const TransitionPicture& picture, Bits& destination) {
    const size_t bytes = (size_t)destination.stride * destination.height;
    if (!picture.Present()) {
        std::memset(destination.data, 0, bytes);
        return true;
    }
    BITMAP s;
    if (!GetObject(picture.bitmap, sizeof s, &s) || s.bmBitsPixel != destination.bytesPerPixel * 8 ||
        s.bmWidth != destination.width || s.bmHeight != destination.height)
        return false;
    return GetBitmapBits(picture.bitmap, (LONG)bytes, destination.data) == (LONG)bytes;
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
    const bool unlimited = range >= 500;
    // Rings farther than the range show nothing: only rows within it are needed.
    const RippleTable* table = RippleOffsets(W, H, wavelength, unlimited ? H + 1 : range + 1);
    if (!table) return false;

    const int half = wavelength / 2;
    const int* mx = ChannelMax(c);
    double f[3];
    for (int k = 0; k < 3; ++k) f[k] = (double)shade * mx[k] / 100.0 / half;
    std::vector<int> darken((size_t)wavelength * 3);
    for (int p = 0; p < wavelength; ++p)
        for (int k = 0; k < 3; ++k)
            darken[(size_t)p * 3 + k] = TruncD(std::fabs((double)(p - half)) * f[k]);
    // Per whole-pixel distance d: the phase, and for each centre whether its
    // ring there shows a point this frame (within the range, not on a ring's
    // first pixel away from the centre, its point not beyond every picture).
    const int maxD = (int)table->ratio.size() - 1;
    std::vector<int> phase(maxD + 1);
    std::vector<uint8_t> showTable((size_t)(maxD + 1) * count);
    const uint8_t* shows[8];
    for (int i = 0; i < count; ++i) {
        const double reach = Reach(W, H, centres[i].x, centres[i].y);
        uint8_t* row = &showTable[(size_t)i * (maxD + 1)];
        shows[i] = row;
        for (int d = 0; d <= maxD; ++d) {
            const int p = d % wavelength;
            phase[d] = p;
            const int push = p == 0 ? 0 : TruncD(std::sin(3.1415926535 / p) * wavelength);
            const long long r = (long long)d + push;
            bool on = unlimited || d <= range;
            if (p == 0) on = on && d == 0;
            else on = on && !((double)(int)r > reach);
            row[d] = on;
        }
    }
    RippleRows rows{source, destination, table, phase.data(), shows, darken.data(), centres, count};
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        switch (c) {
        case 2: rows.Run<2>(y0, y1); break;
        case 3: rows.Run<3>(y0, y1); break;
        default: rows.Run<4>(y0, y1); break;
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
    const bool fillShows = !keyed || !(fill[0] == key[0] && fill[1] == key[1] &&
                                       (c == 2 || fill[2] == key[2]));
    // Rows and columns of the filtered picture that land on the destination.
    const int x0 = keyed ? std::max(0, -ox) : 0, x1 = keyed ? std::min(W, W - ox) : W;
    const int y0 = keyed ? std::max(0, -oy) : 0, y1 = keyed ? std::min(H, H - oy) : H;
    if (x0 >= x1 || y0 >= y1) return true;
    BulgeRows rows{source, destination, table, fills.data(), moved.data(), ratio.data(),
                   cx, cy, ox, oy, x0, x1, keyed, fillShows};
    std::memcpy(rows.fill, fill, 4);
    std::memcpy(rows.key, key, 4);
    transition_workers::ForRowBands(y1 - y0, [&](int b0, int b1) {
        switch (c) {
        case 2: rows.Run<2>(y0 + b0, y0 + b1); break;
        case 3: rows.Run<3>(y0 + b0, y0 + b1); break;
        default: rows.Run<4>(y0 + b0, y0 + b1); break;
        }
    });
    return true;
}

bool RecogniseRandom(const int first[4], uint32_t* state) {
    // The run-time generator steps s = s * 214013 + 2531011 and gives bits 16
    // to 30 of s. Find the states that give the first three draws; the fourth
    // confirms the rule (bit 31 is never seen and does not matter).
    int found = 0;
    for (uint32_t low = 0; low < 0x10000u && found < 2; ++low) {
        uint32_t s = ((uint32_t)first[0] << 16) | low;
        uint32_t t = s * kRandomA + kRandomC;
        if ((int)((t >> 16) & 0x7FFF) != first[1]) continue;
        t = t * kRandomA + kRandomC;
        if ((int)((t >> 16) & 0x7FFF) != first[2]) continue;
        t = t * kRandomA + kRandomC;
        if ((int)((t >> 16) & 0x7FFF) != first[3]) continue;
        ++found;
        *state = t;
    }
    // No state, or more than one, gives these draws.
    return found == 1;
}

void DrawRandom(int* values, size_t count) {
    size_t i = 0;
    // The first draws come from the generator itself.
    for (; i < count && i < 4; ++i) values[i] = std::rand();
    if (count <= 4) return;
    uint32_t state = 0;
    // A generator not recognised is drawn one by one.
    if (!RecogniseRandom(values, &state)) {
        for (; i < count; ++i) values[i] = std::rand();
        return;
    }
    for (; i < count; ++i) {
        state = state * kRandomA + kRandomC;
        values[i] = (int)((state >> 16) & 0x7FFF);
    }
    // The generator goes on from where count draws leave it.
    std::srand(state);
}

void Frost(const Bits& source, Bits& destination, int r, const int* draws) {
    const int W = source.width, H = source.height, c = source.bytesPerPixel;
    const long long span = 2LL * r;
    transition_workers::ForRowBands(H, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const int* d = draws + (size_t)y * W * 2;
            for (int x = 0; x < W; ++x, d += 2) {
                uint8_t* out = destination.data + destination.Offset(x, y);
                std::memcpy(out, source.data + source.Offset(x, y), c);
                const long long sy = y + d[0] % span - r;
                const long long sx = x + d[1] % span - r;
                if (sx >= 0 && sy >= 0 && sx < W && sy < H) {
                    const uint8_t* from = source.data + source.Offset((int)sx, (int)sy);
                    out[0] = from[0];
                    out[1] = from[1];
                    if (c != 2) out[2] = from[2];
                }
            }
        }
    });
}

}  // namespace transition_filter_bits
