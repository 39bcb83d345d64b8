// The portable slideshow writer: a 100-slide deck of 1000 x 1000 slides with
// 20 text-bearing nodes each. The time per slide of the package (render,
// JPEG at quality 100, its bytes appended) next to rendering alone, and the
// whole portable file (player, package, trailer). Then the player's start to
// its first slide, with that deck and with its first slide alone, beside the
// start of a program that only shows a window.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include "bench/started_program.h"
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/bitmap_jpeg.h"
#include "editor/app.h"
#include "render/renderer.h"
#include "show/show_package_writer.h"

namespace {

const int kSlides = 100;
const int kNodesPerSlide = 20;

void MakeDeck()
{
    benchslide::MakeSlide(kSlides * kNodesPerSlide);
    DocumentHeader& h = Doc().header;
    h.slideCount = kSlides;
    for (int i = 0; i < h.objectCount; ++i)
        Doc().objects[i].slideIndex = i % kSlides;
    for (int i = 0; i < kSlides; ++i) {
        h.slideTimes[i] = 3;
        h.slideTransitions[i] = (uint16_t)(i % 215);
        h.slideSpeeds[i] = 4;
        h.slideCentres[i] = {5000, 5000};
    }
    h.interludePicture = nullptr;
}

bool CoversScreen(HWND hwnd)
{
    RECT r;
    return GetWindowRect(hwnd, &r) && r.left == 0 && r.top == 0 && r.right == GetSystemMetrics(SM_CXSCREEN) &&
           r.bottom == GetSystemMetrics(SM_CYSCREEN);
}

// Starts the portable file and times it until its show window covers the
// screen and its message loop waits for input (the package read, the first
// slide decoded and shown); Esc then ends it. -1 when no show window came.
double PlayerStartUp(const std::string& exe)
{
    return bench::TimeStartToWindow(exe, CoversScreen, 5, 12000, true, WM_KEYDOWN, VK_ESCAPE, 1);
}

bool IsMainWindow(HWND hwnd)
{
    return !GetWindow(hwnd, GW_OWNER);
}

// The program that only shows a window, timed the same way.
double TrivialStartUp(const std::string& exe)
{
    return bench::TimeStartToWindow(exe, IsMainWindow, 5, 12000, true, WM_CLOSE, 0, 0);
}

// The best of `runs` starts of each program, started in turn so that all
// meet the same machine load; after one warm-up start of each. -1 for a
// program that never showed its window.
std::vector<double> BestStarts(const std::vector<std::string>& exes, const std::vector<double (*)(const std::string&)>& how,
                               int runs)
{
    std::vector<double> best(exes.size(), -1);
    for (int round = -1; round < runs; ++round)
        for (size_t i = 0; i < exes.size(); ++i) {
            const double t = how[i](exes[i]);
            if (round >= 0 && t >= 0 && (best[i] < 0 || t < best[i]))
                best[i] = t;
        }
    return best;
}

}  // namespace

TESSALY_BENCH(portable_writer)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("portable_writer pools", 0, "", "pools could not be made");
        return;
    }
    MakeDeck();
    const std::string folder = bench::TempFolder("portable");
    const std::string package = folder + "\\Picture.tmp";
    HDC screen = GetDC(nullptr);

    HBITMAP bitmap = CreateCompatibleBitmap(screen, benchslide::kSlide, benchslide::kSlide);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const double render = bench::Time([&] {
        for (int i = 0; i < kSlides; ++i) {
            Doc().header.currentSlide = i;
            InvalidateTextLayout(-1);
            RenderSlide(SlideContext(Doc(), kRenderModeOutput, dc, nullptr));
        }
        GdiFlush();
    }, 1, 2);
    // One slide's JPEG at quality 100 alone (the encoder's share, on one thread).
    SelectObject(dc, old);
    double encode = 0;
    {
        BitmapJpegEncoder encoder;
        std::vector<unsigned char> bytes;
        encode = bench::Time([&] {
            encoder.Encode(bitmap, benchslide::kSlide, benchslide::kSlide, 100, bytes);
        }, 5, 2);
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
    Doc().header.currentSlide = 0;

    bool ok = true;
    ShowWriteError error;
    const double write = bench::Time([&] {
        ok = WriteShowPackage(Doc(), package, screen, nullptr, error) && ok;
    }, 1, 2);
    ReleaseDC(nullptr, screen);
    const long long packageBytes = GetFileSizeOfPath(package);

    char note[200];
    std::snprintf(note, sizeof(note), "%d slides, %d nodes each; rendering alone %.2f ms/slide (%.2f x)", kSlides,
                  kNodesPerSlide, render * 1e3 / kSlides, render > 0 ? write / render : 0.0);
    bench::Report("portable package, per slide", ok ? write * 1e3 / kSlides : 0, "ms",
                  ok ? note : "the package could not be written");
    bench::Report("portable package, rendering alone per slide", render * 1e3 / kSlides, "ms", "");
    bench::Report("portable package, JPEG alone per slide", encode * 1e3, "ms",
                  "pixels read, encoded at quality 100 in memory, one thread");
    std::snprintf(note, sizeof(note), "JPEG and append %.2f ms/slide; package %lld KB",
                  (write - render) * 1e3 / kSlides, packageBytes / 1024);
    bench::Report("portable package, 100 slides", write * 1e3, "ms", note);

    const std::wstring player = PlayerPathBesideProgram();
    const std::string output = folder + "\\show.exe";
    const std::string single = folder + "\\single.exe";
    const std::string singlePackage = folder + "\\Single.tmp";
    if (ok && GetFileAttributesW(player.c_str()) != INVALID_FILE_ATTRIBUTES) {
        bool copied = true;
        const double whole = bench::Time([&] {
            copied = WritePortableShowFile(output, player, package, 0, nullptr, error) && copied;
        }, 1, 2);
        std::snprintf(note, sizeof(note), "player, package and trailer: %lld KB", GetFileSizeOfPath(output) / 1024);
        bench::Report("portable file from the package", copied ? whole * 1e3 : 0, "ms", note);
        // The first slide alone as a show of its own.
        Doc().header.slideCount = 1;
        HDC dc1 = GetDC(nullptr);
        copied = copied && WriteShowPackage(Doc(), singlePackage, dc1, nullptr, error) &&
                 WritePortableShowFile(single, player, singlePackage, 0, nullptr, error);
        ReleaseDC(nullptr, dc1);
        Doc().header.slideCount = kSlides;
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, sizeof(self));
        std::string trivial(self);
        trivial = trivial.substr(0, trivial.find_last_of('\\')) + "\\trivial_window.exe";
        if (copied) {
            std::vector<std::string> exes = {single, output};
            std::vector<double (*)(const std::string&)> how = {PlayerStartUp, PlayerStartUp};
            const bool haveTrivial = GetFileAttributesA(trivial.c_str()) != INVALID_FILE_ATTRIBUTES;
            if (haveTrivial) {
                exes.push_back(trivial);
                how.push_back(TrivialStartUp);
            }
            const int runs = 5;
            const std::vector<double> best = BestStarts(exes, how, runs);
            const char* names[] = {"player start-up to the first slide, 1 slide (best)",
                                   "player start-up to the first slide, 100 slides (best)",
                                   "startup of a program with one window (best)"};
            for (size_t i = 0; i < best.size(); ++i) {
                std::snprintf(note, sizeof(note), "%d starts in turn after a warm-up%s", runs,
                              i < 2 ? "; process start, package read, first slide decoded and shown" : "");
                bench::Report(names[i], best[i] > 0 ? best[i] * 1e3 : 0, "ms",
                              best[i] > 0 ? note : "no window came");
            }
            if (haveTrivial && best[2] > 0)
                for (size_t i = 0; i < 2; ++i)
                    if (best[i] > 0)
                        bench::Report(std::string("player start-up beyond the one-window program, ") +
                                          (i == 0 ? "1 slide" : "100 slides"),
                                      (best[i] - best[2]) * 1e3, "ms", "the player's best less the trivial program's");
        }
    }
    DeleteFileA(single.c_str());
    DeleteFileA(singlePackage.c_str());
    DeleteFileA(output.c_str());
    DeleteFileA(package.c_str());
    RemoveDirectoryA(folder.c_str());
    benchslide::ClearSlide();
    Doc().header.slideCount = 1;
}
