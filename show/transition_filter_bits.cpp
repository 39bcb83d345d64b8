#include "show/transition_filter_bits.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include "filters/filter.h"
#include "filters/filter_px.h"
#include "show/transition_workers.h"

namespace transition_filter_bits {

namespace {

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

}  // namespace

double Reach(int W, int H, int cx, int cy) {
    double best = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const double dx = (double)(corner & 1 ? W : 0) - cx;
        const double dy = (double)(corner & 2 ? H : 0) - cy;
        best = std::max(best, std::sqrt(dx * dx + dy * dy));
    }
    return best * 1.00001 + 4;
}

namespace {

bool OnPicture(int W, int H, int cx, int cy) { return cx >= 0 && cy >= 0 && cx <= W && cy <= H; }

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
    // With Mark: 1 where the keyed pass leaves the destination, 0 where it
    // writes, one byte a destination pixel.
    uint8_t* left = nullptr;
    int leftStride = 0;

    template <int C, bool Mark = false>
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
            uint8_t* mark = Mark ? left + (size_t)(y + OY) * leftStride + (X0 + OX) : nullptr;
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
                if (Mark) {
                    // Where the key shows the destination is left black.
                    const bool shows =
                        p == f ? !SHOWS : (p[0] == k[0] && p[1] == k[1] && (n == 2 || p[2] == k[2]));
                    mark[x - X0] = shows;
                    if (C == 4) {
                        uint32_t v;
                        std::memcpy(&v, p, 4);
                        v = shows ? 0u : (v & 0x00FFFFFFu);
                        std::memcpy(out, &v, 4);
                    } else {
                        out[0] = shows ? 0 : p[0];
                        out[1] = shows ? 0 : p[1];
                        if (n == 3) out[2] = shows ? 0 : p[2];
                    }
                } else if (KEYED) {
                    // The keyed copy leaves the destination where the key shows.
                    const bool shows =
                        p == f ? !SHOWS : (p[0] == k[0] && p[1] == k[1] && (n == 2 || p[2] == k[2]));
                    if (shows) continue;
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
            // The row's padding, black too.
            if (Mark && X1 == W) {
                uint8_t* const end = dst + (size_t)(y + OY) * dstStride + (size_t)W * C;
                std::memset(end, 0, (size_t)dstStride - (size_t)W * C);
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

bool Open(const TransitionStep& step, const TransitionPicture& picture, Bits* source, Bits* destination) {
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

namespace {

// Per whole-pixel distance d from the centre: whether the point the bulge
// takes lies off every picture (the fill shows there), how far out it lies,
// and the ratio that finds it on the ray.
struct BulgeShifts {
    std::vector<uint8_t> fills;
    std::vector<int> moved;
    std::vector<float> ratio;
    BulgeShifts(int maxD, bool outward, int shift, double reach)
        : fills(maxD + 1), moved(maxD + 1), ratio(maxD + 1) {
        for (int d = 0; d <= maxD; ++d) {
            const long long g = (long long)d + (outward ? (long long)shift : -(long long)shift);
            fills[d] = g < 0 || (double)g > reach;
            moved[d] = fills[d] ? 0 : (int)g;
            ratio[d] = d == 0 || fills[d] ? 0.0f : (float)(int)g / (float)d;
        }
    }
};

// The fill and the key of a pass in c bytes a pixel; whether the fill shows.
// The fill of a keyed pass is the key itself: it never shows.
bool BulgeFill(int c, bool keyed, uint8_t fill[4], uint8_t key[4]) {
    CFilter::WriteColour(fill, c, keyed ? TransitionKeyColour : RGB(0, 0, 0));
    KeyPixel(TransitionKeyColour, c * 8, key);
    return !keyed || !(fill[0] == key[0] && fill[1] == key[1] && (c == 2 || fill[2] == key[2]));
}

// The bulge of Bulge, and with `left` also the marks of BulgeMarked.
bool BulgePass(const Bits& source, Bits& destination, bool outward, int shift, int cx, int cy, int ox, int oy,
               bool keyed, uint8_t* left, void (*marked)(void*, int, int) = nullptr, void* context = nullptr) {
    const int W = source.width, H = source.height, c = source.bytesPerPixel;
    if (!OnPicture(W, H, cx, cy)) return false;
    const DistanceTable* table = Distances(W, H);
    if (!table) return false;
    const double reach = Reach(W, H, cx, cy);
    const BulgeShifts shifts(table->Max(), outward, shift, reach);
    uint8_t fill[4] = {0, 0, 0, 0}, key[4] = {0, 0, 0, 0};
    const bool fillShows = BulgeFill(c, keyed, fill, key);
    // Rows and columns of the filtered picture that land on the destination.
    const int x0 = keyed ? std::max(0, -ox) : 0, x1 = keyed ? std::min(W, W - ox) : W;
    const int y0 = keyed ? std::max(0, -oy) : 0, y1 = keyed ? std::min(H, H - oy) : H;
    if (x0 >= x1 || y0 >= y1) return true;
    BulgeRows rows{source, destination, table, shifts.fills.data(), shifts.moved.data(), shifts.ratio.data(),
                   cx, cy, ox, oy, x0, x1, keyed, fillShows};
    std::memcpy(rows.fill, fill, 4);
    std::memcpy(rows.key, key, 4);
    rows.left = left;
    rows.leftStride = W;
    transition_workers::ForRowBands(y1 - y0, [&](int b0, int b1) {
        const int from = y0 + b0, to = y0 + b1;
        if (left) {
            switch (c) {
            case 2: rows.Run<2, true>(from, to); break;
            case 3: rows.Run<3, true>(from, to); break;
            default: rows.Run<4, true>(from, to); break;
            }
            if (marked) marked(context, from, to);
            return;
        }
        switch (c) {
        case 2: rows.Run<2>(from, to); break;
        case 3: rows.Run<3>(from, to); break;
        default: rows.Run<4>(from, to); break;
        }
    });
    return true;
}

}  // namespace

bool Bulge(const Bits& source, Bits& destination, bool outward, int shift, int cx, int cy, int ox,
           int oy, bool keyed) {
    return BulgePass(source, destination, outward, shift, cx, cy, ox, oy, keyed, nullptr);
}

bool BulgeMarked(const Bits& source, Bits& destination, bool outward, int shift, int cx, int cy,
                 uint8_t* left, void (*marked)(void* context, int y0, int y1), void* context) {
    return BulgePass(source, destination, outward, shift, cx, cy, 0, 0, true, left, marked, context);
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
