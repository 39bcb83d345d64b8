#include "show/transition_blinds.h"
#include "filters/bilinear_stretch.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include "show/transition_frame_bits.h"
#include "show/transition_pixels.h"
#include "show/transition_stretch.h"
#include "show/transition_workers.h"

namespace transition_blinds {

namespace {

using transition_frame_bits::Bits;
using transition_pixel::Px;

// Where an output row (or column) samples (bilinear::SampleAt); a < 0 where
// no strip is drawn.
using bilinear::Sample;
using bilinear::SampleAt;
const Sample kNoStrip = {-1, -1, 0};

// (p (256 - w) + q w + 128) >> 8 per channel: the bilinear blend when the
// other direction is not stretched.
template <int Bpp>
inline void Between(uint8_t* out, const uint8_t* p, const uint8_t* q, int w) {
    if (Bpp == 4) {
        // Red and blue side by side, then green: no lane reaches the next
        // (255 x 256 + 128 < 65536); the fourth byte comes out 0, as black
        // leaves it.
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, q, 4);
        const uint32_t v = 256 - w, u = (uint32_t)w;
        const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * u + 0x800080u) >> 8) & 0xFF00FFu;
        const uint32_t g = (((a & 0xFF00u) * v + (b & 0xFF00u) * u + 0x8000u) >> 8) & 0xFF00u;
        const uint32_t c = rb | g;
        std::memcpy(out, &c, 4);
        return;
    }
    int a[3], b[3], v[3];
    Px<Bpp>::Get(p, a);
    Px<Bpp>::Get(q, b);
    for (int i = 0; i < 3; ++i) v[i] = (a[i] * (256 - w) + b[i] * w + 128) >> 8;
    Px<Bpp>::Put(out, v);
}

// Strips of rows: each output row is black or the blend of two source rows.
template <int Bpp>
void RowStrips(Bits& frame, const uint8_t* src, const std::vector<Sample>& rows, int y0, int y1) {
    const int W = frame.width, stride = frame.stride;
    for (int y = y0; y < y1; ++y) {
        uint8_t* out = frame.data + (size_t)y * stride;
        const Sample& r = rows[y];
        if (r.a < 0 || Bpp != 4) std::memset(out, 0, (size_t)stride);
        if (r.a < 0) continue;
        const uint8_t* p = src + (size_t)r.a * stride;
        const uint8_t* q = src + (size_t)r.b * stride;
        const int w = r.weight;   // a local: the stores could otherwise change it
        for (int x = 0; x < W; ++x, out += Bpp, p += Bpp, q += Bpp) Between<Bpp>(out, p, q, w);
    }
}

// A drawn column of the strips of columns and where it samples.
struct Column {
    int x, a, b, weight;
};

// Strips of columns: in every row each drawn column blends two source columns.
template <int Bpp>
void ColumnStrips(Bits& frame, const uint8_t* src, const Column* columns, int count, int y0, int y1) {
    const int stride = frame.stride;
    for (int y = y0; y < y1; ++y) {
        uint8_t* out = frame.data + (size_t)y * stride;
        const uint8_t* row = src + (size_t)y * stride;
        std::memset(out, 0, (size_t)stride);
        for (const Column* c = columns; c < columns + count; ++c)
            Between<Bpp>(out + (size_t)c->x * Bpp, row + (size_t)c->a * Bpp, row + (size_t)c->b * Bpp, c->weight);
    }
}

}  // namespace

bool OnBits(const TransitionStep& step, const TransitionPicture& picture, int n, bool rows, int c) {
    if (!TransitionStretch::onBits || !picture.Present() || n < 1) return false;
    Bits frame;
    if (!transition_frame_bits::Open(step, &frame)) return false;
    const uint8_t* src = transition_frame_bits::Kept(step, picture, frame);
    if (!src) return false;
    const int W = frame.width, H = frame.height;
    const int length = rows ? H : W;
    const int strip = length / n;
    const int squeezed = (int)(c * strip / 15);
    static std::vector<Sample> samples;
    static std::vector<Column> columns;
    samples.assign(length, kNoStrip);
    columns.clear();
    if (squeezed > 0)
        for (int i = 0; i < n; ++i) {
            const int at = i * strip + (strip - squeezed) / 2;
            for (int j = 0; j < squeezed; ++j) {
                const Sample sample = SampleAt(j, squeezed, i * strip, strip, length);
                samples[at + j] = sample;
                columns.push_back({at + j, sample.a, sample.b, sample.weight});
            }
        }
    const Column* const drawn = columns.data();
    const int count = (int)columns.size();
    transition_pixel::ForDepth(frame.bytesPerPixel, [&](auto bpp) {
        transition_workers::ForRowBands(H, [&](int y0, int y1) {
            if (rows) RowStrips<bpp()>(frame, src, samples, y0, y1);
            else ColumnStrips<bpp()>(frame, src, drawn, count, y0, y1);
        });
    });
    transition_frame_bits::Store(step, frame);
    return true;
}

}  // namespace transition_blinds
