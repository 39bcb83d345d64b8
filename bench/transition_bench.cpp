// Step times of every transition pattern at two output sizes, 32 bits per
// pixel: the median and the worst of the 30 steps of one transition.
// The editor's fastest speed steps every 10 ms.
#include "bench/bench.h"
#include <windows.h>
#include <olectl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "show/transition.h"

namespace {

struct Surface {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    Surface(HDC screen, int w, int h, int seed) {
        bitmap = CreateCompatibleBitmap(screen, w, h);
        dc = CreateCompatibleDC(screen);
        SelectObject(dc, bitmap);
        // Bands of colour so that no family works on a flat picture.
        for (int i = 0; i < 16; ++i) {
            RECT r = {i * w / 16, 0, (i + 1) * w / 16, h};
            HBRUSH b = CreateSolidBrush(RGB((i * 37 + seed * 50) % 250, (i * 91 + seed) % 250,
                                            (i * 13 + seed * 90) % 250));
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
    }
    ~Surface() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    TransitionPicture Handle() const { return {bitmap, dc}; }
};

IPicture* g_interlude = nullptr;

TransitionDocumentInfo BenchDocument() {
    TransitionDocumentInfo info;
    info.interludePicture = g_interlude;
    info.slideWidth = 1000;
    info.slideHeight = 750;
    return info;
}

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

void RunSize(int W, int H) {
    HDC screen = GetDC(nullptr);
    Surface oldP(screen, W, H, 1), newP(screen, W, H, 2), dst(screen, W, H, 3);
    // A 300 x 200 interlude picture for pattern 1.
    Surface art(screen, 300, 200, 4);
    HBITMAP copy = (HBITMAP)CopyImage(art.bitmap, IMAGE_BITMAP, 0, 0, 0);
    PICTDESC desc = {sizeof desc, PICTYPE_BITMAP};
    desc.bmp.hbitmap = copy;
    OleCreatePictureIndirect(&desc, IID_IPicture, TRUE, (void**)&g_interlude);
    ChangeSlide::SetDocumentSource(&BenchDocument);
    ReleaseDC(nullptr, screen);

    const std::string size = std::to_string(W) + "x" + std::to_string(H);
    std::vector<int> tooSlow;
    int within = 0;
    for (int pattern = 1; pattern <= TransitionPatternCount; ++pattern) {
        // The transition runs twice; each step counts with the lower of its
        // two times, so that a pause of the machine does not pass for the
        // step's own cost.
        std::vector<double> steps;
        for (int round = 0; round < 2; ++round) {
            ChangeSlide engine;
            TransitionPicture o = oldP.Handle();
            const POINT prev = {W / 3, H / 3}, cur = {W * 2 / 3, H / 2};
            int counter = 30;
            for (int i = 0; i < 40; ++i) {
                const double a = Now();
                const int more = ChangeSlide::Step(engine, 0, &o, newP.Handle(), dst.Handle(), W,
                                                   H, pattern, 5, counter, prev, cur);
                const double ms = (Now() - a) * 1000.0;
                if (round == 0) steps.push_back(ms);
                else if (i < (int)steps.size()) steps[i] = std::min(steps[i], ms);
                if (!more) break;
            }
        }
        std::sort(steps.begin(), steps.end());
        const double median = steps[steps.size() / 2], worst = steps.back();
        char note[64];
        std::snprintf(note, sizeof note, "median %.2f ms", median);
        char name[64];
        std::snprintf(name, sizeof name, "transition %s p%03d worst", size.c_str(), pattern);
        bench::Report(name, worst, "ms", note);
        if (worst <= 10.0) ++within;
        else tooSlow.push_back(pattern);
    }
    std::string list;
    for (int p : tooSlow) list += (list.empty() ? "" : " ") + std::to_string(p);
    bench::Report("transition " + size + " patterns within 10 ms", within, "of 214",
                  list.empty() ? "" : "over: " + list);
    ChangeSlide::SetDocumentSource(nullptr);
    ChangeSlide::ReleaseOverlaySurface();
    if (g_interlude) g_interlude->Release();
    g_interlude = nullptr;
}

}  // namespace

TESSALY_BENCH(transition_steps) {
    RunSize(1024, 768);
    RunSize(1920, 1080);
}
