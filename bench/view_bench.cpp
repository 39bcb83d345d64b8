// A repaint of the editing view of a slide of 1,000 objects at 100 % and at
// 400 %, next to the slide renderer alone drawing the same visible area: what
// the view adds (the copy to the window, margins, console) must stay small.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <cstdio>
#include "editor/app.h"
#include "core/picture_helpers.h"
#include "editor/m30715view.h"
#include "editor/ribbon_icons.h"
#include "render/renderer.h"

namespace {

// One size serves the host window, the view's rectangle and the target picture, so both timings
// cover the same area.
const int kClientW = 1000, kClientH = 800;

// A popup window that is never shown, with the default procedure, to parent the view. If the class
// is already registered, RegisterClassA fails, but creation by name still works.
HWND MakeHost()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TessalyViewBenchHost";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, kClientW, kClientH, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

}   // namespace

TESSALY_BENCH(view_repaint)
{
    // The object pool must exist before MakeSlide fills it.
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("view_repaint pools", 0, "", "pools could not be made");
        return;
    }
    HWND host = MakeHost();
    CM30715View* view = CM30715View::CreateObject();
    RECT rect = {0, 0, kClientW, kClientH};
    if (!host || !view->Create(host, 1, rect)) {
        bench::Report("view_repaint: no view", 0, "");
        delete view;
        return;
    }
    // 1000 objects on a square slide. The background is set to fixed values, so the view and the
    // renderer draw the same background.
    benchslide::MakeSlide(1000);
    DocumentHeader& h = Doc().header;
    h.slideWidth = benchslide::kSlide;
    h.slideHeight = benchslide::kSlide;
    h.backgroundGradient = -1;
    h.backgroundFillKind = 1;
    h.backgroundColour = 0xFFFFFF;
    view->consoleVisible = 1;
    uint32_t* bits = nullptr;
    // Both timings paint into this 32-bit memory picture, not the window.
    HBITMAP target = MakeDib32(kClientW, kClientH, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    for (float zoom : {1.0f, 4.0f}) {
        h.zoom = zoom;
        // The scroll sizes are applied before scrolling, so that the range fits the zoom.
        view->ApplyScrollSizes();
        // At 400 % the view shows the middle of the slide.
        POINT scroll = {zoom > 1 ? 1500 : 0, zoom > 1 ? 1500 : 0};
        view->ScrollToPosition(scroll);
        // The position the view actually took is read back and used for the renderer's origin.
        scroll = view->GetScrollPosition();
        // Dropping the text layouts makes the untimed paint below lay them out for this zoom.
        InvalidateTextLayout(-1);
        view->DrawZoomConsole();
        // Shifting the origin by the scroll position makes the renderer draw the same visible part
        // of the slide as the view.
        SetWindowOrgEx(dc, scroll.x, scroll.y, nullptr);
        view->PaintInto(dc, kClientW, kClientH);   // lays the texts out
        const double viewTime = bench::Time([&] { view->PaintInto(dc, kClientW, kClientH); }, 2, 3);
        const double renderTime = bench::Time([&] { RenderSlide(SlideContext(Doc(), kRenderModeEditing, dc, nullptr)); }, 2, 3);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        char name[64], note[128];
        std::snprintf(name, sizeof(name), "view repaint, 1000 objects, %d %%", static_cast<int>(zoom * 100));
        // The ratio is 0 when the renderer's time is 0, which avoids a division by zero.
        std::snprintf(note, sizeof(note), "renderer alone %.2f ms, the view adds %.2f ms (%.2f x)",
                      renderTime * 1e3, (viewTime - renderTime) * 1e3,
                      renderTime > 0 ? viewTime / renderTime : 0.0);
        bench::Report(name, viewTime * 1e3, "ms", note);
    }
    // The bitmap is deselected before it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    benchslide::ClearSlide();
    view->DestroyWindow();
    delete view;
    DestroyWindow(host);
    // The view stored itself in theApp.view, so the pointer is cleared once the view is deleted.
    theApp.view = nullptr;
}
