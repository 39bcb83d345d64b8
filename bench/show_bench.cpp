// The editor's slideshow of a 100-slide deck (20 text-bearing nodes on each
// 1000 x 1000 slide): the time from the show command to the first slide on
// screen, with a direct switch and with a transition (its first frame), and
// while the show runs the time to bring in the next slide (its render and
// the start of its transition) and each transition frame against the
// frame period the speed gives. The transition frames are fired here as
// soon as the window is idle, so each frame's time is the window's own work.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/slideshow.h"
#include "fw/message_loop.h"
#include "render/renderer.h"
#include "show/show_rules.h"
#include "show/show_window.h"

namespace {

const int kSlides = 100;
const int kNodesPerSlide = 20;
const int kSlidesTimed = 20;   // slides brought in while the show runs

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

void MakeDeck(int firstPattern)
{
    benchslide::MakeSlide(kSlides * kNodesPerSlide);
    DocumentHeader& h = Doc().header;
    h.slideCount = kSlides;
    h.currentSlide = 0;
    for (int i = 0; i < h.objectCount; ++i)
        Doc().objects[i].slideIndex = i % kSlides;
    for (int i = 0; i < kSlides; ++i) {
        h.slideTimes[i] = 3;
        h.slideTransitions[i] = (uint16_t)(1 + i % 214);
        h.slideSpeeds[i] = 4;
        h.slideCentres[i] = {5000, 5000};
    }
    h.slideTransitions[0] = (uint16_t)firstPattern;
    h.slideShow.startMenu = 0;
    h.interludePicture = nullptr;
    InvalidateTextLayout(-1);
}

// Timers that only note when they were asked for: the run fires them.
class NotedTimers : public ShowTimers {
public:
    UINT_PTR Start(HWND, UINT_PTR id, UINT ms) override
    {
        if (id == kTransitionTimer) {
            transitionStarted = Now();
            period = ms;
        }
        return id;
    }
    void Stop(HWND, UINT_PTR) override {}
    double transitionStarted = 0;
    UINT period = 0;
};

struct Figures {
    double firstIdle = 0;          // command to the show's first idle moment
    double firstRendered = 0;      // command to the first slide rendered, its transition started
    double firstFrame = 0;         // command to the first transition frame on screen
    std::vector<double> slideStarts;   // next-slide command to its transition started
    std::vector<double> frames;        // one transition frame each
    UINT period = 0;
    bool ended = false;
};

// Runs the show from the first slide; at each idle moment one step: the
// transition's next frame, or the next slide, or the end.
class Run : public FwIdleHandler {
public:
    Run(NotedTimers& t, Figures& f, double s) : timers(t), figures(f), start(s) {}
    bool OnIdle(int) override
    {
        CShowDlg* show = RunningSlideShow();
        if (!show || !show->Handle() || !show->showStarted)
            return false;
        if (!figures.firstIdle) {
            figures.firstIdle = Now() - start;
            figures.firstRendered = timers.transitionStarted ? timers.transitionStarted - start : 0;
        }
        if (show->transitionTimer) {
            const double before = Now();
            show->FireTimer(kTransitionTimer);
            figures.frames.push_back(Now() - before);
            if (!figures.firstFrame)
                figures.firstFrame = Now() - start;
            figures.period = timers.period;
            return true;
        }
        if (show->currentSlide < kSlidesTimed) {
            const double before = Now();
            timers.transitionStarted = 0;
            show->GoToSlide(kNextSlide, 1);
            if (timers.transitionStarted)
                figures.slideStarts.push_back(timers.transitionStarted - before);
            return true;
        }
        figures.ended = true;
        PostMessageA(show->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        return false;
    }
    NotedTimers& timers;
    Figures& figures;
    double start;
};

Figures ShowOnce(int firstPattern)
{
    MakeDeck(firstPattern);
    NotedTimers timers;
    Figures figures;
    SetSlideShowTimers(&timers);
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    const double start = Now();
    Run run(timers, figures, start);
    FwMessageLoop::Main().AddIdleHandler(&run);
    RunSlideShow(kShowFromStart, nullptr);
    FwMessageLoop::Main().RemoveIdleHandler(&run);
    SetSlideShowTimers(nullptr);
    benchslide::ClearSlide();
    return figures;
}

double Mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / (double)v.size();
}

double Max(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

TESSALY_BENCH(show_start)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("show_start pools", 0, "", "pools could not be made");
        return;
    }
    const Figures direct = ShowOnce(0);
    bench::Report("show_start first slide, direct switch", direct.firstIdle * 1000, "ms",
                  "100 slides; goal 1000 ms");
    const Figures faded = ShowOnce(1);
    bench::Report("show_start first slide rendered", faded.firstRendered * 1000, "ms",
                  "transition started");
    bench::Report("show_start first transition frame", faded.firstFrame * 1000, "ms", "goal 1000 ms");
    char note[96];
    std::snprintf(note, sizeof(note), "mean of %d slides, max %.1f ms", (int)faded.slideStarts.size(),
                  Max(faded.slideStarts) * 1000);
    bench::Report("show_start next slide render + transition", Mean(faded.slideStarts) * 1000, "ms", note);
    int over = 0;
    for (double f : faded.frames)
        over += f * 1000 > faded.period ? 1 : 0;
    std::snprintf(note, sizeof(note), "max %.1f ms; %d of %d frames over the %u ms period", Max(faded.frames) * 1000,
                  over, (int)faded.frames.size(), faded.period);
    bench::Report("show_start transition frame", Mean(faded.frames) * 1000, "ms", note);
    if (!direct.ended || !faded.ended)
        bench::Report("show_start", 0, "", "the show ended before its slides were timed");
}
