// Blurs on a 1000 x 1000 32-bit bitmap at windows 3, 11 and 21, each next to
// the memory-bandwidth floor: one pass that only reads the bitmap's bits,
// copies every pixel once and writes the bits back.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "filters/filter.h"

namespace {

// The side of every bitmap: 1000 x 1000 pixels at 4 bytes each, 4,000,000 bytes.
const int kSide = 1000;

// With useUniform set, every pixel takes the uniform colour; otherwise seed drives a pseudo-random
// fill. The bytes go in blue, green, red order with a zero fourth byte.
HBITMAP MakeBitmap(uint32_t seed, COLORREF uniform, bool useUniform) {
    HBITMAP bmp = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    std::vector<uint8_t> bits(static_cast<size_t>(kSide) * kSide * 4);
    uint32_t s = seed;
    for (size_t i = 0; i < bits.size(); i += 4) {
        if (useUniform) {
            bits[i] = GetBValue(uniform);
            bits[i + 1] = GetGValue(uniform);
            bits[i + 2] = GetRValue(uniform);
            bits[i + 3] = 0;
        } else {
            // A linear congruential step; the top three bytes of the state become blue, green and
            // red.
            s = s * 1664525u + 1013904223u;
            bits[i] = static_cast<uint8_t>(s >> 24);
            bits[i + 1] = static_cast<uint8_t>(s >> 16);
            bits[i + 2] = static_cast<uint8_t>(s >> 8);
            bits[i + 3] = 0;
        }
    }
    // The bits are copied into the bitmap, so the vector can be freed when the function returns.
    SetBitmapBits(bmp, static_cast<DWORD>(bits.size()), bits.data());
    return bmp;
}

// The floor: what every filter does at least once per pixel.
void FloorPass(HBITMAP src, HBITMAP dst, HDC dc) {
    FilterBits in;
    // If Load or Allocate fails, the pass ends without storing anything into dst.
    if (!in.Load(src)) return;
    FilterBits out;
    if (!out.Allocate(in.Layout())) return;
    const FilterLayout& l = in.Layout();
    for (int y = 0; y < l.height; ++y) {
        const uint8_t* p = in.At(0, y);
        uint8_t* q = out.At(0, y);
        for (int x = 0; x < l.width; ++x, p += 4, q += 4) {
            // Copying through a uint32_t moves one whole pixel of 4 bytes without assuming the
            // rows are aligned.
            uint32_t v;
            std::memcpy(&v, p, 4);
            std::memcpy(q, &v, 4);
        }
    }
    out.Store(dst, dc);
}

// Gradation colour whose window (or distance, radius) is the n-th of the table
// nearest to the window n: white for 3, yellow for 11, dark blue for 21.
COLORREF GradationFor(int n) { return n <= 3 ? 0xFFFFFF : (n <= 11 ? 0x00FFFF : 0x800000); }

}  // namespace

TESSALY_BENCH(blur) {
    // Seed 12345 with useUniform false: a random source, with the colour argument ignored.
    HBITMAP src = MakeBitmap(12345, 0, false);
    HBITMAP dst = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    // dst stays selected into this DC for the whole measurement; the original bitmap is restored
    // at the end.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dst);
    // Three calls per round, best of three rounds, as seconds per call.
    const double floor = bench::Time([&] { FloorPass(src, dst, dc); }, 3, 3);
    bench::Report("blur floor: read + write every pixel", floor * 1000.0, "ms", "1000x1000x32");
    struct Job {
        const char* name;
        int (*run)(HBITMAP, HBITMAP, HDC, HBITMAP, int);
    };
    // Lambdas without captures convert to the plain function pointers in Job. The graded jobs use
    // the gradation bitmap and ignore n; the others ignore the bitmap.
    const Job jobs[] = {
        {"SmoothBlur", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP, int n) { return CFilter::SmoothBlur(s, d, c, 0, nullptr, n); }},
        {"BoxBlur", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP, int n) { return CFilter::BoxBlur(s, d, c, 0, nullptr, n); }},
        {"GradedSmoothBlur", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP g, int) { return CFilter::GradedSmoothBlur(s, g, d, c); }},
        {"RadialBlur steps=n", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP, int n) { return CFilter::RadialBlur(s, d, c, 0, nullptr, n, 500, 500); }},
        {"MotionBlur corners a=n", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP, int n) { return CFilter::MotionBlur(s, d, c, 0, nullptr, n, 0); }},
        {"MotionBlur streak a=n", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP, int n) { return CFilter::MotionBlur(s, d, c, 0, nullptr, n, 6); }},
        {"GradedMotionBlur", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP g, int) { return CFilter::GradedMotionBlur(s, g, d, c); }},
        {"FrostedGlass r=n", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP, int n) { return CFilter::FrostedGlass(s, d, c, 0, nullptr, n); }},
        {"GradedFrostedGlass", [](HBITMAP s, HBITMAP d, HDC c, HBITMAP g, int) { return CFilter::GradedFrostedGlass(s, g, d, c); }},
    };
    // The gradation bitmap is rebuilt for each n, so the graded jobs differ between rows only by
    // the colour GradationFor picks.
    for (int n : {3, 11, 21}) {
        HBITMAP grad = MakeBitmap(0, GradationFor(n), true);
        for (const Job& job : jobs) {
            // Reseeded before each job, so the first round of each job starts from the same rand()
            // sequence; the later rounds continue it.
            std::srand(1);
            // One call per round, best of three rounds; the filter's return value is discarded.
            double t = bench::Time([&] { job.run(src, dst, dc, grad, n); }, 1, 3);
            char note[64];
            // The note gives the time as a multiple of the floor pass.
            std::snprintf(note, sizeof(note), "%.1f x floor", t / floor);
            bench::Report(std::string("blur ") + job.name + " n=" + std::to_string(n), t * 1000.0, "ms", note);
        }
        DeleteObject(grad);
    }
    // The DC's original bitmap is restored before the DC and then both bitmaps are deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dst);
    DeleteObject(src);
}
