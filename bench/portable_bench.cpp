// The portable slideshow writer: a 100-slide deck of 1000 x 1000 slides with
// 20 text-bearing nodes each. The time per slide of the package (render,
// JPEG at quality 100, its bytes appended) next to rendering alone, and the
// whole portable file (player, package, trailer).
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include "bench/started_program.h"
#include <windows.h>
#include <cstdio>
#include <string>
#include "core/app_helpers.h"
#include "core/picture_helpers.h"
#include "editor/app.h"
#include "render/renderer.h"
#include "show/show_package_writer.h"

namespace {

const int kSlides = 100;
const int kNodesPerSlide = 20;

std::string BenchFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "tessaly-bench-portable";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void MakeDeck()
{
    benchslide::MakeSlide(kSlides * kNodesPerSlide);
    DocumentHeader& h = theApp.header;
    h.slideCount = kSlides;
    for (int i = 0; i < h.objectCount; ++i)
        theApp.objects[i].slideIndex = i % kSlides;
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
// screen (the package read, every slide decoded, the first slide shown);
// Esc then ends it. 0 when no show window came.
double PlayerStartUp(const std::string& exe)
{
    const double seconds = bench::TimeStartToWindow(exe, CoversScreen, 5, 12000, false, WM_KEYDOWN, VK_ESCAPE, 1);
    return seconds < 0 ? 0 : seconds;
}

}  // namespace

TESSALY_BENCH(portable_writer)
{
    if (!theApp.objects && !theApp.AllocatePools()) {
        bench::Report("portable_writer pools", 0, "", "pools could not be made");
        return;
    }
    MakeDeck();
    const std::string folder = BenchFolder();
    const std::string package = folder + "\\Picture.tmp";
    HDC screen = GetDC(nullptr);

    HBITMAP bitmap = CreateCompatibleBitmap(screen, benchslide::kSlide, benchslide::kSlide);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const double render = bench::Time([&] {
        for (int i = 0; i < kSlides; ++i) {
            theApp.header.currentSlide = i;
            InvalidateTextLayout(-1);
            RenderSlide(kRenderModeOutput, dc, nullptr);
        }
        GdiFlush();
    }, 1, 2);
    // One slide's JPEG at quality 100 alone (the encoder's share).
    SelectObject(dc, old);
    const std::string jpeg = folder + "\\Slide01.jpeg";
    const double encode = bench::Time([&] {
        SaveBitmapAsImageFile(benchslide::kSlide, bitmap, jpeg, benchslide::kSlide, "jpeg", 100, 0);
    }, 5, 2);
    DeleteFileA(jpeg.c_str());
    DeleteDC(dc);
    DeleteObject(bitmap);
    theApp.header.currentSlide = 0;

    bool ok = true;
    ShowWriteError error;
    const double write = bench::Time([&] {
        ok = WriteShowPackage(package, folder, screen, nullptr, error) && ok;
    }, 1, 2);
    ReleaseDC(nullptr, screen);
    const long long packageBytes = GetFileSizeOfPath(package);

    char note[200];
    std::snprintf(note, sizeof(note), "%d slides, %d nodes each; rendering alone %.2f ms/slide (%.2f x)", kSlides,
                  kNodesPerSlide, render * 1e3 / kSlides, render > 0 ? write / render : 0.0);
    bench::Report("portable package, per slide", ok ? write * 1e3 / kSlides : 0, "ms",
                  ok ? note : "the package could not be written");
    bench::Report("portable package, rendering alone per slide", render * 1e3 / kSlides, "ms", "");
    bench::Report("portable package, JPEG file alone per slide", encode * 1e3, "ms",
                  "GDI+ started, bitmap copied, encoded at quality 100, written");
    std::snprintf(note, sizeof(note), "JPEG and append %.2f ms/slide; package %lld KB",
                  (write - render) * 1e3 / kSlides, packageBytes / 1024);
    bench::Report("portable package, 100 slides", write * 1e3, "ms", note);

    const std::wstring player = PlayerPathBesideProgram();
    const std::string output = folder + "\\show.exe";
    if (ok && GetFileAttributesW(player.c_str()) != INVALID_FILE_ATTRIBUTES) {
        bool copied = true;
        const double whole = bench::Time([&] {
            copied = WritePortableShowFile(output, player, package, 0, nullptr, error) && copied;
        }, 1, 2);
        std::snprintf(note, sizeof(note), "player, package and trailer: %lld KB", GetFileSizeOfPath(output) / 1024);
        bench::Report("portable file from the package", copied ? whole * 1e3 : 0, "ms", note);
        if (copied) {
            const double startUp = PlayerStartUp(output);
            bench::Report("player start-up to the first slide, 100 slides", startUp * 1e3, "ms",
                          startUp > 0 ? "process start, package read and decoded, show window shown"
                                      : "no show window came");
        }
    }
    DeleteFileA(output.c_str());
    DeleteFileA(package.c_str());
    RemoveDirectoryA(folder.c_str());
    benchslide::ClearSlide();
    theApp.header.slideCount = 1;
}
