/*
 * Runs the open document as a full-screen show in the shared show window. RunSlideShow sets the
 * window up for the mode and blocks in RunShow, while DocumentShowHost loads the slides from the
 * document, draws each one at the display's scale and drives the rehearsal clock through its
 * overrides. In the measuring rehearsal the host counts ticks per slide and hands the counts to
 * the result graph when the end is reached. runningShow points at the stack-held window only while
 * RunShow runs, and showTimers is passed to each window made afterwards. The pen colour is read
 * from the profile before each show and written back after it.
 */
#include "editor/slideshow.h"
#include <cstdio>
#include <cstdlib>
#include "editor/app.h"
#include "editor/rehearsal_clock.h"
#include "editor/result_graph.h"
#include <memory>
#include <vector>
#include "core/document_context.h"
#include "res/editor_ids.h"
#include "res/tessaly_ids.h"
#include "show/show_from_document.h"
#include "show/show_rules.h"
#include "show/show_window_ids.h"

namespace {

// Set only while RunShow runs; RunSlideShow returns at once while it is set, so only one show runs
// at a time.
CShowDlg* runningShow = nullptr;
ShowTimers* showTimers = nullptr;

// The document's show: its slides rendered at the display's scale.
class DocumentShowHost : public ShowHost {
public:
    explicit DocumentShowHost(int mode) : mode_(mode) {}
    CShowDlg* window = nullptr;
    std::unique_ptr<CTimeDlg> clock;
    // The seconds counted on each slide (the measuring rehearsal).
    std::vector<int> measured;

    void Opened() override
    {
        const DocumentHeader& h = Doc().header;
        // One counter per slide, zeroed at every opening; the size follows slideCount at that
        // moment.
        measured.assign((size_t)h.slideCount, 0);
        // The measuring rehearsal always shows the clock, and the by-times rehearsal shows it only
        // when the show settings ask for it.
        const bool shown = mode_ == kRehearseMeasuring || (mode_ == kRehearseByTimes && h.slideShow.showClock);
        // Other modes make no clock, so ClockTicked then only counts and returns.
        if (!window || !(mode_ == kRehearseMeasuring || mode_ == kRehearseByTimes))
            return;
        clock = std::make_unique<CTimeDlg>(*window);
        clock->dateFormat = theApp.GetProfileInt("Last", "DateFormat", 1);
        clock->clockText = FormatClockText(0, clock->dateFormat);
        if (clock->Create() && shown) {
            ShowWindow(clock->Handle(), SW_SHOWNOACTIVATE);
            window->KeepAbove(clock->Handle());
        }
    }

    void ClockTicked(int elapsed, int slide) override
    {
        // Each tick adds one to the current slide's count; slide indices outside the counters are
        // ignored.
        if (mode_ == kRehearseMeasuring && slide >= 0 && slide < (int)measured.size())
            ++measured[(size_t)slide];
        if (!clock || !window)
            return;
        clock->clockText = FormatClockText(elapsed, clock->dateFormat);
        // Both figures stay 0 except in the by-times rehearsal.
        clock->slideSeconds = clock->slideTotal = 0;
        // Example: stored seconds 30, 20, 40 and 65 elapsed on slide 2 give before = 50,
        // slideSeconds = 15 and slideTotal = 40.
        if (mode_ == kRehearseByTimes && slide < window->slideCount) {
            int before = 0;
            for (int i = 0; i < slide; ++i)
                before += window->slideSeconds[(size_t)i];
            clock->slideSeconds = elapsed - before;
            clock->slideTotal = window->slideSeconds[(size_t)slide];
        }
        if (clock->Handle()) {
            InvalidateRect(clock->Handle(), nullptr, FALSE);
            UpdateWindow(clock->Handle());
        }
    }

    bool ReachedEnd() override
    {
        if (mode_ != kRehearseMeasuring || !window)
            return false;
        window->SetClockRunning(false);
        if (clock && clock->Handle())
            ShowWindow(clock->Handle(), SW_HIDE);
        // ShowCursor returns the display counter, and the cursor shows only when it is 0 or above;
        // the loop raises the counter until then, giving up after 1000 tries, so the graph is not
        // shown without a cursor.
        for (int i = 0; i < 1000 && ShowCursor(TRUE) < 0; ++i) {
        }
        // The graph runs while the show window still exists, before EndDialog closes it.
        RunResultGraph(kRehearseMeasuring, measured, window->Handle());
        window->EndDialog(IDCANCEL);
        return true;
    }

    // The clock is released here, before the window it was made for goes away.
    void Closing() override { clock.reset(); }

    bool LoadShow(PlayerShow& show, HWND) override
    {
        ShowFromDocument(Doc(), show);
        // A document that yields no slides makes the load fail.
        return !show.slides.empty();
    }

    void DrawSlide(int index, HDC dc, int width, int height) override
    {
        const DocumentHeader& h = Doc().header;
        ShowDisplayRect display;
        display.width = width;
        display.height = height;
        RenderShowSlide(Doc(), index, dc, DisplayScale(display, h.slideWidth, h.slideHeight));
    }

private:
    int mode_;
};

}  // namespace

CShowDlg* RunningSlideShow()
{
    return runningShow;
}

void SetSlideShowTimers(ShowTimers* timers)
{
    showTimers = timers;
}

void RunSlideShow(int mode, HWND owner)
{
    if (runningShow)
        return;
    DocumentHeader& h = Doc().header;
    if (h.slideCount < 1)
        return;
    const SlideShowSettings& s = h.slideShow;
    if (mode == kEditTimesOnly) {
        // The stored times alone: the graph on a copy, no show.
        std::vector<int> times(h.slideTimes, h.slideTimes + (h.slideCount > kMaxSlides ? kMaxSlides : h.slideCount));
        RunResultGraph(kEditTimesOnly, times, owner);
        return;
    }
    DocumentShowHost host(mode);
    PlayerShow show;
    // The window holds the show and host, both on this stack frame, and host.window lets the
    // host's overrides reach it.
    CShowDlg window(show, host, ShowWindowIdsOf(ShowProgram::kEditor), owner);
    host.window = &window;
    window.timers = showTimers;
    window.transitionUnitMs = 10;
    window.clockAlways = true;
    window.startSlide = mode == kShowFromCurrent ? h.currentSlide : 0;
    // The closing bar appears in both plain show modes and the by-times rehearsal, never in the
    // measuring one.
    window.closingBar = mode == kShowFromStart || mode == kShowFromCurrent || mode == kRehearseByTimes;
    if (mode == kRehearseByTimes) {
        window.advanceByTimes = true;
        window.bellMode = s.bellMode;
        window.bellTime = s.bellTime;
        window.endNoticeMode = s.endNoticeMode;
        window.endNoticeTime = s.endNoticeTime;
    }
    // The profile string is parsed as a decimal number; the default is used when the entry is
    // absent.
    window.penColour = (COLORREF)std::strtoul(theApp.GetProfileString("Last", "refPointer", "33535").c_str(), nullptr, 10);
    runningShow = &window;
    window.RunShow();
    // Cleared as soon as RunShow returns, before the window is destroyed at the end of this
    // function.
    runningShow = nullptr;
    char colour[32];
    // Written back so a pen colour changed during the show becomes the next show's starting
    // colour.
    std::snprintf(colour, sizeof(colour), "%ld", (long)window.penColour);
    theApp.WriteProfileString("Last", "refPointer", colour);
}
