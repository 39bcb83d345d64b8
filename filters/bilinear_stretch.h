// The bilinear stretch that StretchBlt's HALFTONE mode gives here: each
// output pixel of a w x h rectangle samples the source at (i * sw / w,
// j * sh / h), between its four nearest pixels, the last row and column
// repeated; in 16.16 fixed point, within one level per channel of the
// system's. The transitions stretch whole pictures with it, and a picture
// far larger than its surface is stretched with it only where it shows: any
// window of a stretch has the pixels the whole stretch has there.
#pragma once
#include <emmintrin.h>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bilinear {

// Where an output column (or row) samples: the two source pixels and the
// weight of the second, 0 .. 256.
struct Sample {
    int a, b, weight;
};

// Output pixel i of `size` over the `count` source pixels from `from`, none
// at or past `limit`.
inline Sample SampleAt(int i, int size, int from, int count, int limit)
{
    const long long pos = ((long long)i * count << 16) / size;   // 16.16 fixed point
    int a = from + (int)(pos >> 16);
    int b = a + 1;
    const int last = (from + count < limit ? from + count : limit) - 1;
    if (a > last) a = last;
    if (b > last) b = last;
    return {a, b, (int)((pos & 0xFFFF) + 128) >> 8};
}

// The weights across of an output column at 32 bits a pixel, as 16-bit
// lanes: 256 - weight four times (for the pixel at a), weight four times (b).
struct AcrossWeight {
    int16_t lanes[8];
};

std::vector<AcrossWeight> AcrossWeights(const std::vector<Sample>& columns);

// The weights down of a row.
struct DownWeights {
    __m128 up, down;
    explicit DownWeights(int wy) : up(_mm_set1_ps((float)(256 - wy))), down(_mm_set1_ps((float)wy)) {}
};

// One 32-bit output pixel from the four source pixels round column sample
// c on the rows top and bottom: across in 16-bit lanes (a product or a sum
// is at most 255 x 256), down in single precision, which holds every value
// of the sum, its rounding and its shift exactly (at most 255 x 256 x 256 +
// 32768, below 2 to the 24th); each channel is (upper x (256 - wy) + lower
// x wy + 32768) >> 16 of the rows' (p x (256 - wx) + q x wx). The fourth
// byte of the output is left as it is.
inline void BlendInto4(uint8_t* out, const uint8_t* top, const uint8_t* bottom, const Sample& c,
                       const AcrossWeight& weight, const DownWeights& w)
{
    int p, q, s, t;
    std::memcpy(&p, top + (size_t)c.a * 4, 4);
    std::memcpy(&q, top + (size_t)c.b * 4, 4);
    std::memcpy(&s, bottom + (size_t)c.a * 4, 4);
    std::memcpy(&t, bottom + (size_t)c.b * 4, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i across = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight.lanes));
    const __m128i upperPair = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(p), _mm_cvtsi32_si128(q)), zero), across);
    const __m128i lowerPair = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(s), _mm_cvtsi32_si128(t)), zero), across);
    const __m128i upper = _mm_add_epi16(upperPair, _mm_srli_si128(upperPair, 8));
    const __m128i lower = _mm_add_epi16(lowerPair, _mm_srli_si128(lowerPair, 8));
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(upper, zero)), w.up),
                                             _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(lower, zero)), w.down)),
                                  _mm_set1_ps(32768.0f));
    const __m128i v = _mm_cvttps_epi32(_mm_mul_ps(sum, _mm_set1_ps(1.0f / 65536.0f)));
    const uint32_t colour = (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, v), zero));
    uint32_t old;
    std::memcpy(&old, out, 4);
    old = (old & 0xFF000000u) | (colour & 0x00FFFFFFu);
    std::memcpy(out, &old, 4);
}

// The source pixels [first, end) that the outputs [at, at + n) of a span of
// `size` over `count` source pixels sample.
void SampledSpan(int at, int n, int size, int count, int& first, int& end);

// The window (left, top, width, height) of the stretch of a sw x sh source
// over w x h, made alone into `out` (rows outStride pixels apart). `window`
// points at source pixel (fromX, fromY), rows srcStride pixels apart, and
// holds every pixel SampledSpan names for the window. The fourth byte of
// each output pixel is left as it is.
void StretchWindow(const uint32_t* window, int srcStride, int fromX, int fromY, int sw, int sh, int w, int h,
                   int left, int top, int width, int height, uint32_t* out, int outStride);

}  // namespace bilinear
