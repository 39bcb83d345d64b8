/*
 * Computes the column samples and across weights once per window, then walks each output row: it
 * samples two source rows and blends every pixel with BlendInto4. Source indices are shifted by
 * fromX and fromY, so a buffer holding only the SampledSpan pixels gives the pixels of the whole
 * stretch.
 */
#include "filters/bilinear_stretch.h"

namespace bilinear {

std::vector<AcrossWeight> AcrossWeights(const std::vector<Sample>& columns)
{
    std::vector<AcrossWeight> weights(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            // For example, weight 64 gives lanes 192, 192, 192, 192, 64, 64, 64, 64.
            weights[i].lanes[k] = (int16_t)(256 - columns[i].weight);
            weights[i].lanes[k + 4] = (int16_t)columns[i].weight;
        }
    return weights;
}

void SampledSpan(int at, int n, int size, int count, int& first, int& end)
{
    first = end = 0;
    // Zero-width spans and empty sizes give the empty range [0, 0).
    if (n <= 0 || size <= 0 || count <= 0)
        return;
    // Samples only move forward along a span.
    first = SampleAt(at, size, 0, count, count).a;
    end = SampleAt(at + n - 1, size, 0, count, count).b + 1;
}

void StretchWindow(const uint32_t* window, int srcStride, int fromX, int fromY, int sw, int sh, int w, int h,
                   int left, int top, int width, int height, uint32_t* out, int outStride)
{
    if (!window || !out || sw <= 0 || sh <= 0 || w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return;
    std::vector<Sample> columns((size_t)width);
    for (int i = 0; i < width; ++i) {
        // Sampled in whole-stretch coordinates, then made relative to the window's first column.
        columns[(size_t)i] = SampleAt(left + i, w, 0, sw, sw);
        columns[(size_t)i].a -= fromX;
        columns[(size_t)i].b -= fromX;
    }
    const std::vector<AcrossWeight> across = AcrossWeights(columns);
    const uint8_t* src = reinterpret_cast<const uint8_t*>(window);
    const size_t rowBytes = (size_t)srcStride * 4;
    for (int j = 0; j < height; ++j) {
        // The row sample is likewise made relative to fromY through the row pointers.
        const Sample r = SampleAt(top + j, h, 0, sh, sh);
        const uint8_t* upper = src + (size_t)(r.a - fromY) * rowBytes;
        const uint8_t* lower = src + (size_t)(r.b - fromY) * rowBytes;
        const DownWeights down(r.weight);
        uint8_t* row = reinterpret_cast<uint8_t*>(out + (size_t)j * outStride);
        for (int i = 0; i < width; ++i)
            BlendInto4(row + (size_t)i * 4, upper, lower, columns[(size_t)i], across[(size_t)i], down);
    }
}

}  // namespace bilinear
