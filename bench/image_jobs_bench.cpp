// The image-processing dialog's jobs on a 1920 x 1080 picture: each job as the
// dialog runs it next to the filter library's call alone (goal: the dialog adds
// less than 10 %), and the preview refresh of a slider move for a 1024 x 768
// picture (goal: under 33 ms).
#include "bench/bench.h"
#include <windows.h>
#include <string>
#include <vector>
#include "filters/filter.h"
#include "props/image_jobs.h"
#include "render/work_surface.h"

namespace {

// Paints the pair in horizontal bands 8 pixels high, each band's colour taken from its top row: y
// = 16 gives RGB(48, 8, 239).
void Fill(WorkSurfacePair& pair)
{
    for (int y = 0; y < pair.height; y += 8) {
        // Each band's brush is deleted after its single FillRect.
        HBRUSH b = CreateSolidBrush(RGB((y * 3) & 255, (y / 2) & 255, 255 - (y & 255)));
        RECT r = {0, y, pair.width, y + 8};
        FillRect(pair.dc, &r, b);
        DeleteObject(b);
    }
}

// Pairs a name with a setup that fills the parameters as the dialog would, and a direct call of
// the filter library on those same parameters, so both timings do the same work.
struct Job {
    const char* name;
    void (*setup)(ImageJobParams&);
    int (*direct)(WorkSurfacePair& src, WorkSurfacePair& dst, const ImageJobParams& p);
};

// Parameters a setup leaves alone keep whatever ImageJobParams starts with, and the direct call
// reads those same values.
const Job kJobs[] = {
    {"grey", [](ImageJobParams& p) { p.job = kJobReduce; p.delCol = 1; },
     [](WorkSurfacePair& s, WorkSurfacePair& d, const ImageJobParams& p) {
         return CFilter::Grayscale(s.bitmap, d.bitmap, d.dc, p.grayMin, p.grayMax); }},
    {"brightness", [](ImageJobParams& p) { p.job = kJobBrightness; p.bright = 40; },
     [](WorkSurfacePair& s, WorkSurfacePair& d, const ImageJobParams& p) {
         return CFilter::Brightness(s.bitmap, d.bitmap, d.dc, p.bright); }},
    {"colour", [](ImageJobParams& p) { p.job = kJobColourCorrection; p.colorR = 30; },
     [](WorkSurfacePair& s, WorkSurfacePair& d, const ImageJobParams& p) {
         return CFilter::ColorBalance(s.bitmap, d.bitmap, d.dc, p.colorR, p.colorG, p.colorB); }},
    {"edge", [](ImageJobParams& p) { p.job = kJobEdge; p.edgePow = 1; },
     [](WorkSurfacePair& s, WorkSurfacePair& d, const ImageJobParams& p) {
         // The window passed to the library is derived from edgePow through JobWindow, as given.
         return CFilter::EdgeEnhance(s.bitmap, d.bitmap, d.dc, JobWindow(p.edgePow), p.edge); }},
    {"mosaic", [](ImageJobParams& p) { p.job = kJobPixelate; p.pixelateSize = 7; },
     [](WorkSurfacePair& s, WorkSurfacePair& d, const ImageJobParams& p) {
         return CFilter::Mosaic(s.bitmap, d.bitmap, d.dc, p.pixelateSize); }},
    {"bulge", [](ImageJobParams& p) { p.job = kJobTransform; p.twist = 0; },
     [](WorkSurfacePair& s, WorkSurfacePair& d, const ImageJobParams& p) {
         // The bulge is centred on the source's middle: for 1920 x 1080 that is (960, 540).
         return CFilter::BulgePinch(s.bitmap, d.bitmap, d.dc, 1, p.twistPow, p.twistOrg, RGB(0, 0, 0), s.width / 2,
                                    s.height / 2); }},
    {"replace", [](ImageJobParams& p) { p.job = kJobReplace; p.colChange = 0; },
     [](WorkSurfacePair& s, WorkSurfacePair& d, const ImageJobParams& p) {
         return CFilter::ReplaceColor(s.bitmap, d.bitmap, d.dc, p.maeCol, p.atoCol); }},
};

} // namespace

// working holds the banded picture that both runs of each job read; direct takes the library's
// output and result the dialog's.
TESSALY_BENCH(image_jobs)
{
    HDC screen = GetDC(nullptr);
    WorkSurfacePair working, direct;
    working.Make(screen, 1920, 1080);
    direct.Make(screen, 1920, 1080);
    ReleaseDC(nullptr, screen);
    Fill(working);
    const std::vector<ImageSelection> none;
    for (const Job& job : kJobs) {
        ImageJobParams p;
        job.setup(p);
        WorkSurfacePair result;
        const double dialog = bench::Time([&] { RunWholeImageJob(p, working, result, none); }, 1, 3);
        const double alone = bench::Time([&] { job.direct(working, direct, p); }, 1, 3);
        // The overhead is dialog / alone - 1 in percent: 11 ms against 10 ms reports 10 %.
        bench::Report(std::string("image job 1920x1080 ") + job.name, dialog * 1000, "ms",
                      "filter alone " + std::to_string(alone * 1000) + " ms, dialog adds " +
                          std::to_string((dialog / alone - 1) * 100) + " % (goal < 10 %)");
    }
    // A slider move on a 1024 x 768 picture: the job and the preview's copy.
    HDC s = GetDC(nullptr);
    // The 380 x 285 preview keeps the 4:3 shape of 1024 x 768.
    WorkSurfacePair small, preview;
    small.Make(s, 1024, 768);
    preview.Make(s, 380, 285);
    ReleaseDC(nullptr, s);
    Fill(small);
    ImageJobParams p;
    p.job = kJobBrightness;
    WorkSurfacePair result;
    const double refresh = bench::Time(
        [&] {
            // Brightness steps by 7 modulo 100 on each run, so consecutive runs differ: 98 is
            // followed by 5.
            p.bright = (p.bright + 7) % 100;
            RunWholeImageJob(p, small, result, none);
            // HALFTONE averages source pixels when shrinking, which costs more than the default
            // mode, and that cost is inside the timed refresh.
            SetStretchBltMode(preview.dc, HALFTONE);
            StretchBlt(preview.dc, 0, 0, preview.width, preview.height, result.dc, 0, 0, result.width, result.height,
                       SRCCOPY);
        },
        1, 5);
    // 33 ms is about one frame at 30 frames a second.
    bench::Report("image preview refresh 1024x768 brightness", refresh * 1000, "ms", "goal < 33 ms");
}
