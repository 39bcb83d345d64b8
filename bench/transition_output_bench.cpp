// The transition outputs at 1024 x 768: the whole-deck video of 3 slides and
// a 16-frame GIF, each as time per frame next to the engine's frames alone
// (the goal: the writer adds less than the step itself); and the previews
// the transition settings dialog makes of 100 slides when it opens (goal:
// within 2 s).
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "core/picture_helpers.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/transition_dlg.h"
#include "fw/message_box.h"
#include "show/gif_encoder.h"
#include "show/transition_output.h"

namespace {

int AnswerNo(HWND, const std::string&, const std::string&, UINT) { return IDNO; }

double Now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

struct Picture {
    Picture(int w, int h, int seed)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        // Bands of colour, so that every frame has edges and gradients.
        for (int y = 0; y < h; y += 16) {
            HBRUSH b = CreateSolidBrush(RGB((y * 3 + seed * 80) & 255, (y + seed * 40) & 255, 255 - (y & 255)));
            RECT r = {0, y, w, y + 16};
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
    }
    ~Picture()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// The engine's frames of one output without writing anything.
class EngineOnly : public TransitionFrameSink {
public:
    EngineOnly(const TransitionOutputJob& job, int slide) : job_(job), slide_(slide) {}
    void ShowOld() override { PatBlt(job_.work.dc, 0, 0, job_.width, job_.height, BLACKNESS); }
    void ShowNew() override
    {
        BitBlt(job_.work.dc, 0, 0, job_.width, job_.height, job_.previews[slide_].dc, 0, 0, SRCCOPY);
    }
    int EngineStep(int& counter) override
    {
        const TransitionPicture* old = slide_ > 0 ? &job_.previews[slide_ - 1] : nullptr;
        POINT middle = {job_.width / 2, job_.height / 2};
        return ChangeSlide::Step(engine_, 0, old, job_.previews[slide_], job_.work, job_.width, job_.height,
                                 job_.slides[slide_].pattern, slide_, counter, middle, middle);
    }
    bool PutFrame() override
    {
        ++frames;
        return true;
    }
    int frames = 0;

private:
    const TransitionOutputJob& job_;
    ChangeSlide engine_;
    int slide_;
};

}  // namespace

TESSALY_BENCH(transition_outputs)
{
    FwSetMessageBoxHook(&AnswerNo);
    const int W = 1024, H = 768;
    std::vector<std::unique_ptr<Picture>> pictures;
    TransitionOutputJob job;
    for (int i = 0; i < 3; ++i) {
        pictures.emplace_back(new Picture(W, H, i));
        job.previews.push_back({pictures.back()->bitmap, pictures.back()->dc});
        TransitionSlideSetting s;
        s.pattern = 7;   // the cross-fade: a step of its own on every frame
        s.speed = 4;
        s.centre = POINT{W / 2, H / 2};
        job.slides.push_back(s);
    }
    Picture work(W, H, 9);
    job.work = {work.bitmap, work.dc};
    job.width = W;
    job.height = H;
    job.sizeIndex = 2;
    job.testSlide = 1;
    job.folder = GetWorkFolder() + "\\";
    job.title = "bench.tly";

    // The engine alone: the frames of slide 2's transition.
    double engineSeconds = 0;
    int engineFrames = 0;
    {
        const double a = Now();
        EngineOnly only(job, 1);
        int counter = TransitionFrameCount;
        bool failed = false;
        PutSlideTransitionFrames(only, 7, true, false, counter, &failed);
        engineSeconds = Now() - a;
        engineFrames = only.frames;
    }
    const double stepMs = engineSeconds * 1000.0 / engineFrames;
    bench::Report("transition output 1024x768 engine alone per frame", stepMs, "ms");

    // The GIF writer's one-off cost: the platform's GIF of one picture, whose
    // colour table it may copy.
    const std::string probePath = GetWorkFolder() + "\\bench-probe.gif";
    const double probeSeconds = bench::Time([&] {
        SaveBitmapAsImageFile(W, pictures[0]->bitmap, probePath, H, "gif", 100, 0);
    }, 1, 2);
    DeleteFileA(probePath.c_str());
    bench::Report("transition output 1024x768 GIF colour-table probe, once a file", probeSeconds * 1000.0, "ms");

    struct Output {
        const char* name;
        std::string (*write)(const TransitionOutputJob&);
        int timing;
        int frames;        // frames written
        int drawn;         // frames the engine drew (the rest copy a picture)
        bool probe;        // makes the one-off colour-table probe
    };
    // Deck at 1 second a slide, 9 frames a second: 16 + 9, 15 + 9, 15 + 9.
    const Output outputs[] = {{"whole-deck video (3 slides)", WriteTransitionAvi, 1, 73, 44, false},
                              {"GIF (16 frames)", WriteTransitionGif, 0, 16, 14, true}};
    for (const Output& o : outputs) {
        job.timing = o.timing;
        std::string path;
        const double a = Now();
        path = o.write(job);
        const double seconds = Now() - a;
        if (path.empty()) {
            bench::Report(std::string("transition output 1024x768 ") + o.name, 0, "ms", "not written");
            continue;
        }
        DeleteFileA(path.c_str());
        const double perFrame = seconds * 1000.0 / o.frames;
        // What the writer adds: the whole time less the engine's share.
        const double added =
            ((seconds - (o.probe ? probeSeconds : 0.0)) * 1000.0 - stepMs * o.drawn) / o.frames;
        char note[128];
        std::snprintf(note, sizeof note, "writer adds %.2f ms a frame (one-off probe apart), the step alone %.2f ms (goal: less)", added,
                      stepMs);
        bench::Report(std::string("transition output 1024x768 ") + o.name + " per frame", perFrame, "ms", note);
    }

    // The GIF encoder's share of a frame.
    {
        std::vector<uint32_t> pixels((size_t)W * H);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (uint32_t)(i * 2654435761u) & 0xFFFFFF;
        std::vector<unsigned char> bytes;
        GifEncoder encoder(bytes);
        encoder.gifWidth = W;
        encoder.gifHeight = H;
        encoder.UseFixedPalette();
        const double seconds = bench::Time([&] {
            bytes.clear();
            encoder.WriteGifFrame(20, pixels);
        }, 1, 3);
        bench::Report("transition output 1024x768 GIF encoder alone per frame", seconds * 1000.0, "ms");
    }

    // Reading a frame back: the work picture copied into a 32-bit DIB section.
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = W;
        info.bmiHeader.biHeight = -H;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(work.dc);
        HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, dib);
        const double seconds = bench::Time([&] {
            BitBlt(dc, 0, 0, W, H, work.dc, 0, 0, SRCCOPY);
            GdiFlush();
        }, 1, 3);
        bench::Report("transition output 1024x768 frame read back per frame", seconds * 1000.0, "ms");
        SelectObject(dc, old);
        DeleteObject(dib);
        DeleteDC(dc);
    }

    // The dialog's previews of 100 slides.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("transition dialog previews of 100 slides", 0, "ms", "pools could not be made");
        FwSetMessageBoxHook(nullptr);
        return;
    }
    const DocumentHeader saved = Doc().header;
    benchslide::MakeSlide(100 * 5);
    DocumentHeader& h = Doc().header;
    h.slideWidth = 1000;
    h.slideHeight = 750;
    h.slideCount = 100;
    h.currentSlide = 0;
    for (int i = 0; i < h.objectCount; ++i)
        Doc().objects[i].slideIndex = i % 100;
    const double seconds = bench::Time([&] {
        CDspKanriDlg dialog(nullptr);
        dialog.Create();
        DestroyWindow(dialog.Handle());
    }, 1, 2);
    bench::Report("transition dialog previews of 100 slides", seconds * 1000.0, "ms", "goal: within 2000 ms");
    benchslide::ClearSlide();
    Doc().header = saved;
    Doc().header.objectCount = 0;
    FwSetMessageBoxHook(nullptr);
}
