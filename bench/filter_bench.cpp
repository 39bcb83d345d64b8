// Distortions, blend modes, tone adjustments and neighbourhood filters on a
// 1000 x 1000 32-bit bitmap, next to the memory-bandwidth floor of the same run.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "filters/filter.h"

namespace {

constexpr int kSide = 1000;

// Builds the bytes in memory, then copies them into a 32-bit bitmap; different seeds give src and
// second different noise, so that blends mix two distinct layers.
HBITMAP MakePicture(unsigned seed) {
    std::vector<uint8_t> bits(static_cast<size_t>(kSide) * kSide * 4);
    unsigned s = seed;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            s = s * 1103515245u + 12345u;
            uint8_t* p = &bits[(static_cast<size_t>(y) * kSide + x) * 4];
            // Smooth gradients with a little noise, like a photograph.
            p[0] = static_cast<uint8_t>((x / 4 + (s >> 28)) & 0xFF);
            // The shift binds tighter than &, so the noise here is (s >> 24) & 7, in 0..7.
            p[1] = static_cast<uint8_t>((y / 4 + (s >> 24 & 7)) & 0xFF);
            p[2] = static_cast<uint8_t>(((x + y) / 8) & 0xFF);
            p[3] = 0;
        }
    HBITMAP bmp = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    SetBitmapBits(bmp, static_cast<DWORD>(bits.size()), bits.data());
    return bmp;
}

// Writes each time with its ratio to the memory floor; for example, 12 ms against a 0.8 ms floor
// reads "15.0 x floor".
void Line(const std::string& name, double seconds, double floorSeconds) {
    char note[64];
    std::snprintf(note, sizeof(note), "%.1f x floor", seconds / floorSeconds);
    bench::Report(name, seconds * 1000.0, "ms", note);
}

}  // namespace

TESSALY_BENCH(filter_rest) {
    HBITMAP src = MakePicture(1), second = MakePicture(2);
    HBITMAP dst = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // Kept so the DC's own bitmap can go back into it before the DC and the bench bitmaps are
    // deleted.
    HGDIOBJ oldBitmap = GetCurrentObject(dc, OBJ_BITMAP);

    // Floor: one read and one write of every pixel in memory.
    const size_t bytes = static_cast<size_t>(kSide) * kSide * 4;
    std::vector<uint8_t> a(bytes, 1), b(bytes, 2);
    // The lower bound of any filter here: one read and one write of every byte. The xor uses a
    // byte of the copy, so the copy's result is read after each run.
    const double floorSeconds = bench::Time([&] {
        std::memcpy(b.data(), a.data(), bytes);
        a[b[12345] & 0xFF] ^= 1;
    }, 10, 3);
    bench::Report("filter_rest floor: read+write every pixel", floorSeconds * 1000.0, "ms",
                  "memcpy of 1000 x 1000 x 4 bytes");
    // The frame every filter shares: bits out of the source, into the destination.
    const double frameSeconds = bench::Time([&] {
        GetBitmapBits(src, static_cast<LONG>(bytes), a.data());
        SetBitmapBits(dst, static_cast<DWORD>(bytes), a.data());
    }, 5, 3);
    Line("filter_rest frame: GetBitmapBits + SetBitmapBits", frameSeconds, floorSeconds);

    int sqW = 0, sqH = 0, pwW = 0, pwH = 0;
    // The warps produce a picture of another size, so their destinations are sized from the same
    // parameters that the timed calls use.
    CFilter::SqueezeWarpSize(kSide, kSide, 0.6f, 0.3f, sqW, sqH);
    CFilter::PerspectiveWarpSize(kSide, kSide, 0.6f, pwW, pwH);
    HBITMAP squeezeDst = CreateBitmap(sqW, sqH, 1, 32, nullptr);
    HBITMAP perspectiveDst = CreateBitmap(pwW, pwH, 1, 32, nullptr);
    POINT one[1] = {{500, 500}};
    POINT three[3] = {{200, 300}, {700, 500}, {400, 800}};
    std::vector<COLORREF> colours = {RGB(0, 0, 0), RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200),
                                     RGB(255, 255, 255)};
    const int stops[3] = {60, 128, 200};
    HBITMAP tileSrc = CreateBitmap(40, 40, 1, 32, nullptr), tileDst = CreateBitmap(40, 40, 1, 32, nullptr);

    // One timed case. Its run returns nonzero on success, and its iterations count is passed to
    // bench::Time, so slow filters run fewer times.
    struct Case {
        const char* name;
        std::function<int()> run;
        int iterations;
    };
    const std::vector<Case> cases = {
        {"Mosaic a=8", [&] { return CFilter::Mosaic(src, dst, dc, 8); }, 3},
        {"Crystal size 0 (cells of 5)", [&] { return CFilter::Crystal(src, dst, dc, 0); }, 1},
        {"Crystal size -4 (cells of 1)", [&] { return CFilter::Crystal(src, dst, dc, -4); }, 1},
        {"Crystal size 45 (cells of 50)", [&] { return CFilter::Crystal(src, dst, dc, 45); }, 1},
        {"Ripple 1 centre, no range limit", [&] { return CFilter::Ripple(src, dst, dc, 500, 18, 20, one, 1); }, 1},
        {"Ripple 3 centres, range 300", [&] { return CFilter::Ripple(src, dst, dc, 300, 30, 20, three, 3); }, 1},
        {"BulgePinch outward 40", [&] { return CFilter::BulgePinch(src, dst, dc, 1, 40, 0, 0, 500, 500); }, 2},
        {"SqueezeWarp a=0.6 b=0.3 curve", [&] { return CFilter::SqueezeWarp(src, squeezeDst, dc, 0.6f, 0.3f, 1, 1); }, 2},
        {"PerspectiveWarp e=0.6", [&] { return CFilter::PerspectiveWarp(src, perspectiveDst, dc, 0.6f, 1, 1); }, 2},
        {"Transpose 40 x 40 tile (x400, one texture sheet)",
         [&] {
             int ok = 1;
             // With &=, a single failure among the 400 transposes marks the whole case failed.
             for (int i = 0; i < 400; ++i) ok &= CFilter::Transpose(tileSrc, tileDst);
             return ok;
         },
         1},
        {"BlendLayers overlay", [&] { return CFilter::BlendLayers(src, second, dst, dc, 0); }, 2},
        {"BlendLayers soft light", [&] { return CFilter::BlendLayers(src, second, dst, dc, 2); }, 2},
        {"BlendLayers difference", [&] { return CFilter::BlendLayers(src, second, dst, dc, 12); }, 2},
        {"Brightness 40", [&] { return CFilter::Brightness(src, dst, dc, 40); }, 2},
        {"ColorBalance 20, -30, 60", [&] { return CFilter::ColorBalance(src, dst, dc, 20, -30, 60); }, 2},
        {"GradientMap 3 stops", [&] { return CFilter::GradientMap(src, dst, dc, colours.data(), stops, 3); }, 2},
        {"Grayscale 20..230", [&] { return CFilter::Grayscale(src, dst, dc, 20, 230); }, 2},
        {"RankFilter min n=5", [&] { return CFilter::RankFilter(src, dst, dc, 0, 5); }, 1},
        {"RankFilter mean n=21", [&] { return CFilter::RankFilter(src, dst, dc, 1, 21); }, 1},
        {"RankFilter max n=21", [&] { return CFilter::RankFilter(src, dst, dc, 2, 21); }, 1},
        {"Emboss depth 10", [&] { return CFilter::Emboss(src, dst, dc, 10, 0, 1); }, 2},
        {"EdgeEnhance n=3", [&] { return CFilter::EdgeEnhance(src, dst, dc, 3, 0); }, 1},
        {"EdgeEnhance n=21", [&] { return CFilter::EdgeEnhance(src, dst, dc, 21, 0); }, 1},
    };
    // ok also collects failures across bench::Time's repeats, so any failed run adds " (FAILED)"
    // to the case's name.
    for (const Case& c : cases) {
        int ok = 1;
        double s = bench::Time([&] { ok &= c.run(); }, c.iterations, 2);
        Line(std::string("filter_rest ") + c.name + (ok ? "" : " (FAILED)"), s, floorSeconds);
    }

    // The DC's original bitmap goes back in before DeleteDC, so none of the bench bitmaps is still
    // selected when the loop below deletes all seven of them.
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    for (HBITMAP h : {src, second, dst, squeezeDst, perspectiveDst, tileSrc, tileDst}) DeleteObject(h);
}
