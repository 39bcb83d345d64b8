// Step times of every transition pattern at two output sizes, 32 bits per
// pixel: the median and the worst of the 30 steps of one transition.
// The editor's fastest speed steps every 10 ms. The pause some patterns make
// after their frame (the curtains 133 to 136, the rolls 146 to 149) is not
// part of a step's cost: it is counted apart and reported beside the step.
//
// Which patterns and sizes run can be narrowed:
//   tessaly_bench.exe transition 93 157        patterns 93 to 157
//   tessaly_bench.exe transition 67            pattern 67 alone
//   TESSALY_PATTERNS=1-13,17-92                a list of patterns and ranges
//   TESSALY_SIZES=1024 (or 1920)               one of the two sizes only
//   TESSALY_WORKERS=1                          the passes on one thread only
//   TESSALY_ROUNDS=8                           more runs of each transition (2 by
//                                              default): on a busy machine the
//                                              lowest time of a step comes nearer
//                                              its own cost
//   TESSALY_STEP_TIMES=1                       every step's time printed too
// The arguments win over the variable.
#include "bench/bench.h"
#include <windows.h>
#include <olectl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "show/transition.h"
#include "show/transition_workers.h"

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

// Patterns chosen for this run, one flag per pattern 1..TransitionPatternCount.
std::vector<bool> g_chosen;

void ChooseRange(int from, int to) {
    if (from > to) std::swap(from, to);
    from = std::max(from, 1);
    to = std::min(to, TransitionPatternCount);
    for (int p = from; p <= to; ++p) g_chosen[p] = true;
}

// "93-157", "5", "1-13,17-92": ranges and single patterns, separated by commas
// or spaces.
bool ParseList(const char* text) {
    bool any = false;
    const char* s = text;
    while (*s) {
        while (*s == ',' || *s == ' ') ++s;
        if (!*s) break;
        char* end = nullptr;
        const long a = std::strtol(s, &end, 10);
        if (end == s) return any;
        long b = a;
        s = end;
        if (*s == '-') {
            ++s;
            b = std::strtol(s, &end, 10);
            if (end == s) return any;
            s = end;
        }
        ChooseRange((int)a, (int)b);
        any = true;
    }
    return any;
}

void ChoosePatterns() {
    g_chosen.assign(TransitionPatternCount + 1, false);
    // argv[1] is the benchmark name prefix; two more numbers are a range.
    if (__argc > 2) {
        const int from = std::atoi(__argv[2]);
        const int to = __argc > 3 ? std::atoi(__argv[3]) : from;
        if (from > 0) {
            ChooseRange(from, to);
            return;
        }
    }
    const char* list = std::getenv("TESSALY_PATTERNS");
    if (list && ParseList(list)) return;
    ChooseRange(1, TransitionPatternCount);
}

int Rounds() {
    const char* rounds = std::getenv("TESSALY_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 2;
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
    int chosen = 0;
    for (int pattern = 1; pattern <= TransitionPatternCount; ++pattern) {
        if (!g_chosen[pattern]) continue;
        ++chosen;
        // The transition runs twice (or TESSALY_ROUNDS times); each step
        // counts with the lowest of its times, so that a pause of the machine
        // does not pass for the step's own cost.
        std::vector<double> steps;
        double paused = 0;
        for (int round = 0; round < Rounds(); ++round) {
            ChangeSlide engine;
            TransitionPicture o = oldP.Handle();
            const POINT prev = {W / 3, H / 3}, cur = {W * 2 / 3, H / 2};
            int counter = 30;
            for (int i = 0; i < 40; ++i) {
                const double p0 = ChangeSlide::PausedMilliseconds();
                const double a = Now();
                const int more = ChangeSlide::Step(engine, 0, &o, newP.Handle(), dst.Handle(), W,
                                                   H, pattern, 5, counter, prev, cur);
                const double pause = ChangeSlide::PausedMilliseconds() - p0;
                const double ms = (Now() - a) * 1000.0 - pause;
                paused = std::max(paused, pause);
                if (round == 0) steps.push_back(ms);
                else if (i < (int)steps.size()) steps[i] = std::min(steps[i], ms);
                if (!more) break;
            }
        }
        if (std::getenv("TESSALY_STEP_TIMES")) {
            std::string each;
            char one[16];
            for (double t : steps) {
                std::snprintf(one, sizeof one, " %.1f", t);
                each += one;
            }
            std::printf("  p%03d steps:%s\n", pattern, each.c_str());
        }
        std::sort(steps.begin(), steps.end());
        const double median = steps[steps.size() / 2], worst = steps.back();
        char note[64];
        if (paused > 0)
            std::snprintf(note, sizeof note, "median %.2f ms, pause %.1f ms apart", median, paused);
        else
            std::snprintf(note, sizeof note, "median %.2f ms", median);
        char name[64];
        std::snprintf(name, sizeof name, "transition %s p%03d worst", size.c_str(), pattern);
        bench::Report(name, worst, "ms", note);
        if (worst <= 10.0) ++within;
        else tooSlow.push_back(pattern);
    }
    std::string list;
    for (int p : tooSlow) list += (list.empty() ? "" : " ") + std::to_string(p);
    bench::Report("transition " + size + " patterns within 10 ms", within,
                  ("of " + std::to_string(chosen)).c_str(),
                  list.empty() ? "" : "over: " + list);
    ChangeSlide::SetDocumentSource(nullptr);
    ChangeSlide::ReleaseOverlaySurface();
    if (g_interlude) g_interlude->Release();
    g_interlude = nullptr;
}

}  // namespace

TESSALY_BENCH(transition_steps) {
    ChoosePatterns();
    // The worker threads are made at start-up, as the program makes them.
    // TESSALY_WORKERS=n sets their number (1: everything on one thread).
    if (const char* workers = std::getenv("TESSALY_WORKERS"))
        transition_workers::SetCount(std::atoi(workers));
    ChangeSlide::StartWorkers();
    const char* sizes = std::getenv("TESSALY_SIZES");
    const std::string only = sizes ? sizes : "";
    if (only.empty() || only.find("1024") != std::string::npos) RunSize(1024, 768);
    if (only.empty() || only.find("1920") != std::string::npos) RunSize(1920, 1080);
}
