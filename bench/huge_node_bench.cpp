// A picture node of the largest size the readers keep (a half height or
// width of 2^20 and more is held to 32,767: the node is then 65,534 slide
// pixels across, 655,340 at the largest zoom), drawn in each place a slide
// is drawn: the editing view's client at 100 % and at the largest zoom, the
// slide strip's thumbnail, the show's display, a printed slide, the slide
// saved as a picture and the portable show writer. For the ordinary node
// and each huge one (plain, turned, with a soft shadow): the time of the
// costliest place (goal: well under a second) and, at the end, the
// process's peak working set and pagefile use (goal: a few hundred MB). The
// figures come from a process of their own.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "core/doc_stream.h"
#include "core/jpeg_writer.h"
#include "core/picture_io.h"
#include "editor/app.h"
#include "render/renderer.h"
#include "show/print_sheet.h"
#include "show/show_from_document.h"
#include "show/show_package_writer.h"

namespace {

const char kOwnProcess[] = "TESSALY_BENCH_HUGE_NODE";

// A 640 x 480 JPEG of shading, as a document holds a photograph.
IPicture* Photograph()
{
    const int w = 640, h = 480;
    std::vector<unsigned char> rgb((size_t)w * h * 3), jpeg;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[((size_t)y * w + x) * 3];
            p[0] = (unsigned char)(x * 255 / w);
            p[1] = (unsigned char)(y * 255 / h);
            p[2] = (unsigned char)((x ^ y) & 0xFF);
        }
    return EncodeJpeg(rgb.data(), w, h, 90, jpeg) ? LoadPictureFromBytes(jpeg.data(), jpeg.size()) : nullptr;
}

struct Node {
    const char* what;
    int halfWidth, halfHeight;
    double rotation;
    int blur;   // of a shadow, -1 for none
};

const int R = kMaxObjectReach;
const Node kNodes[] = {
    {"the ordinary node", 100, 80, 0.0, -1},
    {"half height 2^20 + 80", 100, R, 0.0, -1},
    {"half height 2^20 + 80, turned", 100, R, 0.3, -1},
    {"half height 2^20 + 80, soft shadow", 100, R, 0.0, 5},
    {"half width 2^30 + 100", R, 80, 0.0, -1},
    {"both halves the largest, turned", R, R, 0.3, -1},
    {"both halves the largest, soft shadow", R, R, 0.0, 5},
};

// A surface of w x h in a memory DC of its own.
struct Canvas {
    Canvas(int w, int h)
    {
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
};

struct Place {
    const char* what;
    std::function<void()> draw;
};

void PlaceNode(const Node& n, IPicture* picture)
{
    DocumentHeader& h = Doc().header;
    benchslide::PlainSlideHeader(h, benchslide::kSlide, 1);
    ObjectRecord& r = Doc().objects[0];
    std::memset(&r, 0, sizeof r);
    r.kind = kObjectKindNode;
    r.nodeType = kNodeTypePicture;
    r.objectNumber = 1;
    r.fromObject = r.toObject = kNoObject;
    r.fromPoint = r.toPoint = kConnectFree;
    r.centreX = r.centreY = benchslide::kSlide / 2;
    r.halfWidth = n.halfWidth;
    r.halfHeight = n.halfHeight;
    r.rotation = n.rotation;
    r.picture = picture;
    r.transparentColour = -1;
    r.lineColour = 0;
    r.lineWidth = 1;
    r.shadowColour = n.blur < 0 ? -1 : 0x404040;
    r.shadowX = r.shadowY = 6;
    r.shadowSize = 100;
    r.params[kParamShadowBlur] = std::max(0, n.blur);
    r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
    std::strcpy(r.faceName, "Meiryo UI");
    InvalidateTextLayout(-1);
}

void MeasureHere()
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("huge_node", 0, "", "NOT MEASURED: no pools");
        return;
    }
    IPicture* picture = Photograph();
    if (!picture) {
        bench::Report("huge_node", 0, "", "NOT MEASURED: no picture");
        return;
    }
    const std::string package = bench::TempFolder("huge_node") + "\\show.package";
    const auto view = [](float zoom, int scroll) {
        Canvas client(1280, 800);
        Doc().header.zoom = zoom;
        SetWindowOrgEx(client.dc, scroll, scroll, nullptr);
        RenderSlide(SlideContext(Doc(), kRenderModeEditing, client.dc, nullptr));
        Doc().header.zoom = 1.0f;
    };
    const Place places[] = {
        {"the view at 100 %", [&] { view(1.0f, 0); }},
        {"the view at the largest zoom", [&] { view(10.0f, 4400); }},
        {"the strip's thumbnail",
         [&] {
             Canvas thumb(160, 160);
             Doc().header.zoom = 0.16f;
             RenderSlide(SlideContext(Doc(), kRenderModeOutput, thumb.dc, nullptr));
             Doc().header.zoom = 1.0f;
         }},
        {"the show's display",
         [&] {
             Canvas display(1280, 1024);
             RenderShowSlide(Doc(), 0, display.dc, 1.024f);
         }},
        {"a printed slide",
         [&] {
             Canvas slide(benchslide::kSlide, benchslide::kSlide);
             RenderSheetSlide(Doc(), slide.dc, 0, 1.0f);
         }},
        {"the portable show writer",
         [&] {
             ShowWriteError error;
             HDC screen = GetDC(nullptr);
             WriteShowPackage(Doc(), package, screen, [](int) {}, error);
             ReleaseDC(nullptr, screen);
         }},
    };
    for (const Node& n : kNodes) {
        PlaceNode(n, picture);
        double worst = 0;
        const char* where = "";
        for (const Place& p : places) {
            const double ms = bench::Time(p.draw, 1, 2) * 1e3;
            if (ms > worst) {
                worst = ms;
                where = p.what;
            }
        }
        bench::Report(std::string("huge_node ") + n.what, worst, "ms",
                      std::string("the costliest place: ") + where + "; goal well under 1000 ms");
    }
    Doc().objects[0].picture = nullptr;
    Doc().header.objectCount = 0;
    picture->Release();
    DeleteFileA(package.c_str());
    bench::ReportPeakMemory("huge_node");
}

}  // namespace

TESSALY_BENCH(huge_node)
{
    if (!bench::Variable(kOwnProcess).empty()) {
        MeasureHere();
        return;
    }
    unsigned long code = 0;
    if (!bench::RunInOwnProcess("huge_node", kOwnProcess, "1", 600000, &code) || code != 0)
        bench::Report("huge_node", 0, "", "NOT MEASURED: its process ended with code " + std::to_string(code));
}
