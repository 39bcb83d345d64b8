// The slide strip on a 100-slide deck: the refresh after an edit renders the
// changed slide's thumbnail alone (goal under 20 ms); and a slide of 1,000
// objects copied through the slide clipboard file and pasted.
#include "bench/bench.h"
#include "core/doc_buffers.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <cstdio>
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/page_view.h"
#include "editor/slide_clipboard.h"

namespace {

// A 1200 x 160 pop-up parent for the strip, using the default window procedure. The result of
// RegisterClassA is not checked, so on a later call the class made by the first call is used.
HWND MakeStripHost()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TessalyStripBenchHost";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1200, 160, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

}  // namespace

TESSALY_BENCH(strip_thumbnail_refresh)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("strip pools", 0, "", "pools could not be made");
        return;
    }
    benchslide::MakeSlide(1000);
    DocumentHeader& h = Doc().header;
    h.slideCount = kMaxSlides;
    // Object i goes to slide i mod slideCount, so object 3 is on slide 3.
    for (int i = 0; i < h.objectCount; ++i)
        Doc().objects[i].slideIndex = i % kMaxSlides;   // ten objects on every slide
    HWND host = MakeStripHost();
    CPageView* strip = new CPageView;
    RECT rect = {0, 0, 1200, 160};
    if (!host || !strip->Create(host, 1, rect)) {
        bench::Report("strip: no window", 0, "");
        delete strip;
        benchslide::ClearSlide();
        return;
    }
    ShowWindow(host, SW_SHOWNOACTIVATE);
    // The first paint and the thumbnail for slide 3 are made before timing, so the timed loop
    // measures only the refresh after an edit.
    UpdateWindow(strip->Handle());   // the first paint draws the thumbnails in sight
    h.currentSlide = 3;
    strip->EnsureThumbnail(3);
    const double refresh = bench::Time([&] {
        // Object 3 lies on slide 3, so moving it changes only that slide's thumbnail.
        Doc().objects[3].centreX += 1;   // an edit of slide 3
        strip->RefreshThumbnail(3);
        UpdateWindow(strip->Handle());
    }, 5, 3);
    char note[128];
    std::snprintf(note, sizeof note, "100 slides, %d x %d thumbnails, %d kept", strip->thumbWidth,
                  strip->thumbHeight, strip->LiveSurfaceCount());
    bench::Report("strip thumbnail refresh after an edit (goal < 20 ms)", refresh * 1e3, "ms", note);
    // The strip's window is destroyed before the object is deleted and before its host window.
    strip->DestroyWindow();
    delete strip;
    DestroyWindow(host);
    // The current slide goes back to 0 for the benchmarks that follow.
    h.currentSlide = 0;
    benchslide::ClearSlide();
}

TESSALY_BENCH(slide_copy_paste)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("slide copy pools", 0, "", "pools could not be made");
        return;
    }
    benchslide::MakeSlide(1000);
    DocumentHeader& h = Doc().header;
    h.slideCount = 2;
    const std::string path = GetWorkFolder() + "\\BenchCopy.tmp";
    // Slide 0 is written to a file in the work folder, which the paste then reads.
    const double copy = bench::Time([&] { WriteSlideClipboardFile(Doc(), 0, path); }, 1, 3);
    const double paste = bench::Time([&] {
        SlideClipboardContent content;
        ReadSlideClipboardFile(path, content);
        // The content is placed on slide 1, and the new objects are added after the first 1000.
        PlaceSlideClipboardContent(Doc(), content, 1, nullptr);
        // Take the pasted objects away again.
        for (int i = 1000; i < h.objectCount; ++i) {
            ObjectRecord& r = Doc().objects[i];
            DeleteTextBuffer(r.text);
            r.text = nullptr;
            DeleteTextBuffer(r.link);
            r.link = nullptr;
        }
        h.objectCount = 1000;
    }, 1, 3);
    bench::Report("slide copy to the clipboard file, 1000 objects", copy * 1e3, "ms");
    bench::Report("slide paste from the clipboard file, 1000 objects", paste * 1e3, "ms");
    // The clipboard file is removed so that it does not stay in the work folder.
    DeleteFileA(path.c_str());
    benchslide::ClearSlide();
}
