// Pictures that cannot be shown, whose headers claim far more than the place
// they are drawn in. placeholder_show: a portable show of one slide of 500 x
// 500 led into by its interlude picture, a placeable metafile the check
// refuses whose box is 14,400 x 6,100 units at 4 an inch (held to 32,767 x
// 13,880 pixels), played as the player plays it: the package read, the
// first slide decoded and drawn over the display, the interlude transition's
// frames at the display's size; beside the same show led into by a small
// metafile that is shown, as the yardstick. placeholder_doc: a document of such
// pictures (that metafile as a picture node, as a decorated text and as the
// interlude picture, and a JPEG header claiming 8,192 x 8,192 as a picture
// node), opened and drawn as the editor draws it: the editing view, the
// strip's thumbnail, and the show's first slide with its interlude
// transition. Each is measured in a process of its own, whose time and peak
// memory are the figures (goal: well under a second, and within 1 GB).
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "core/picture_budget.h"
#include "core/picture_io.h"
#include "editor/app.h"
#include "editor/m30715doc.h"
#include "fw/message_box.h"
#include "render/renderer.h"
#include "render/work_surface.h"
#include "show/show_from_document.h"
#include "show/show_package_reader.h"
#include "show/show_package_writer.h"
#include "show/slide_decoder.h"
#include "show/slide_stretch.h"
#include "show/transition.h"

namespace {

const char kShowVariable[] = "TESSALY_BENCH_PLACEHOLDER_SHOW";
const char kDocVariable[] = "TESSALY_BENCH_PLACEHOLDER_DOC";

int g_messages = 0;

int CountedMessage(HWND, const std::string&, const std::string&, UINT)
{
    ++g_messages;
    return IDOK;
}

// A placeable metafile of the box (0, 0) .. (right, bottom) at `inch` units
// an inch; refused, its walk stops at a record of a function it does not
// know, else it holds nothing but its end.
std::vector<unsigned char> Metafile(int inch, int right, int bottom, bool refused)
{
    const uint16_t recordWords = refused ? 3 + 200 : 3;
    const uint32_t metafileWords = 9 + (refused ? recordWords : 0) + 3;
    std::vector<uint16_t> w = {0xCDD7, 0x9AC6, 0, 0, 0, (uint16_t)right, (uint16_t)bottom, (uint16_t)inch, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        w[10] ^= w[(size_t)i];
    // The metafile's header, one record of function 0x0FFF, the end record.
    const uint16_t header[] = {1, 9, 0x300, (uint16_t)metafileWords, (uint16_t)(metafileWords >> 16), 1,
                               recordWords, 0, 0};
    w.insert(w.end(), std::begin(header), std::end(header));
    if (refused) {
        w.insert(w.end(), {recordWords, 0, 0x0FFF});
        for (int i = 0; i < 200; ++i)
            w.push_back((uint16_t)(i * 0x0731));
    }
    w.insert(w.end(), {3, 0, 0});
    std::vector<unsigned char> bytes;
    for (uint16_t v : w) {
        bytes.push_back((unsigned char)v);
        bytes.push_back((unsigned char)(v >> 8));
    }
    return bytes;
}

std::vector<unsigned char> IssueMetafile()
{
    return Metafile(4, 14400, 6100, true);
}

// The yardstick's interlude: a metafile of 96 x 48 pixels that is shown.
std::vector<unsigned char> ShownMetafile()
{
    return Metafile(96, 96, 48, false);
}

// A JPEG of a frame header claiming 8,192 x 8,192 and nothing behind it.
std::vector<unsigned char> ClaimingJpegHeader()
{
    return {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x20, 0x00, 0x20, 0x00, 0x03, 0x01, 0x22,
            0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
}

IPicture* KeptPicture(const std::vector<unsigned char>& bytes)
{
    return LoadPictureFromBytes(bytes.data(), bytes.size(), DocumentPictureHold());
}

long long FileBytes(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

RECT Screen()
{
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    return screen;
}

// A surface compatible with the screen.
bool MakeScreenSurface(WorkSurfacePair& pair, int width, int height)
{
    HDC screen = GetDC(nullptr);
    const bool made = pair.Make(screen, width, height) == 1;
    ReleaseDC(nullptr, screen);
    return made;
}

double Now()
{
    LARGE_INTEGER frequency, t;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

// The interlude transition (pattern 1, fast steps as a show takes them)
// from black into `next` at its size: its frames, the seconds of its first
// frame (where the picture is drawn and scaled to its place) and of them all.
struct Interlude {
    int frames = 0;
    double first = 0, all = 0;
};

Interlude PlayInterlude(WorkSurfacePair& next)
{
    Interlude played;
    WorkSurfacePair out;
    if (!MakeScreenSurface(out, next.width, next.height))
        return played;
    ChangeSlide engine;
    int counter = TransitionFrameCount;
    const POINT middle = {next.width / 2, next.height / 2};
    const double start = Now();
    bool more = true;
    while (more) {
        more = ChangeSlide::Step(engine, 1, nullptr, {next.bitmap, next.dc}, {out.bitmap, out.dc}, next.width,
                                 next.height, 1, 0, counter, middle, middle) != 0;
        if (++played.frames == 1)
            played.first = Now() - start;
    }
    played.all = Now() - start;
    ChangeSlide::ReleaseOverlaySurface();
    return played;
}

// The figures of an interlude played at width x height.
void ReportInterlude(const std::string& name, const Interlude& played, int width, int height)
{
    char note[128];
    std::snprintf(note, sizeof note, "the picture drawn and scaled on %d x %d", width, height);
    bench::Report(name + " interlude's first frame", played.first * 1000, "ms", note);
    std::snprintf(note, sizeof note, "%d frames on %d x %d", played.frames, width, height);
    bench::Report(name + " interlude's frames", played.all * 1000, "ms", note);
}

// ---- the portable show

// The show written by the editor's writer into a portable file beside the
// player: one slide of 500 x 500, led into by the interlude picture.
std::string WriteShow(const std::string& folder, const char* name, const std::vector<unsigned char>& interlude,
                      long long& packageBytes)
{
    benchslide::PlainSlideHeader(Doc().header, kMinSlideSize, 0);
    DocumentHeader& h = Doc().header;
    h.slideCount = 1;
    h.slideTransitions[0] = 1;
    h.slideSpeeds[0] = 4;
    h.interludeFitToSlide = 1;
    h.interludePicture = KeptPicture(interlude);
    const std::string package = folder + "\\" + name + ".package", out = folder + "\\" + name + ".exe";
    ShowWriteError error;
    HDC screen = GetDC(nullptr);
    bool written = h.interludePicture && WriteShowPackage(Doc(), package, screen, [](int) {}, error);
    ReleaseDC(nullptr, screen);
    packageBytes = written ? FileBytes(package) : -1;
    written = written && WritePortableShowFile(out, PlayerPathBesideProgram(), package, 0, [](int) {}, error);
    DeleteFileA(package.c_str());
    Doc().ReleasePictures();
    return written ? out : std::string();
}

void MeasureShowHere(const std::string& path, const std::string& what)
{
    const RECT screen = Screen();
    const std::string name = "placeholder_show " + what;
    ShowPackageFile file;
    PlayerShow show;
    int read = -1;
    bool slideDrawn = false;
    Interlude played;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    double firstSlide = 0;
    const double seconds = bench::Time([&] {
        const double start = Now();
        if (!file.Open(std::wstring(path.begin(), path.end())))
            return;
        read = ReadShowPackage(file, screen.right, screen.bottom, show, nullptr, SlideDecoding::None);
        if (read != kShowReadOk)
            return;
        if (show.interludePicture) {
            show.interludePicture->get_Width(&hw);
            show.interludePicture->get_Height(&hh);
        }
        TakeShowIntoHeader(show, Doc().header);
        SlideDecoder decoder;
        decoder.Prepare(show, &file);
        WorkSurfacePair next;
        if (MakeScreenSurface(next, show.display.width, show.display.height)) {
            PatBlt(next.dc, 0, 0, next.width, next.height, BLACKNESS);
            slideDrawn = DrawPictureStretched(decoder.Picture(0), next.dc, next.width, next.height);
            firstSlide = Now() - start;
            played = PlayInterlude(next);
        }
        decoder.Stop();
    }, 1, 1);
    char note[256];
    std::snprintf(note, sizeof note, "read %s, interlude kept as %d x %d pixels, %d message(s); slide %s",
                  read == kShowReadOk ? "ok" : "FAILED", MulDiv(hw, 96, 2540), MulDiv(hh, 96, 2540), g_messages,
                  slideDrawn ? "drawn" : "NOT DRAWN");
    bench::Report(name + " read and first slide", firstSlide * 1000, "ms", note);
    ReportInterlude(name, played, show.display.width, show.display.height);
    bench::Report(name + " player's drawing in all", seconds * 1000, "ms", "goal well under 1000 ms");
    bench::ReportPeakMemory(name);
    show.Clear();
    Doc().ReleasePictures();
}

// ---- the document

void BuildDocument()
{
    struct Object {
        std::vector<unsigned char> bytes;
        int kind, cx, cy;
    };
    const Object objects[] = {
        {IssueMetafile(), kObjectKindNode, 250, 250},
        {IssueMetafile(), kObjectKindDecoText, 750, 250},
        {ClaimingJpegHeader(), kObjectKindNode, 500, 700},
    };
    benchslide::PlainSlideHeader(Doc().header, benchslide::kSlide, 3);
    DocumentHeader& h = Doc().header;
    for (int i = 0; i < 3; ++i) {
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = objects[i].kind;
        r.nodeType = objects[i].kind == kObjectKindNode ? kNodeTypePicture : 0;
        r.objectNumber = i + 1;
        r.pointCount = 4;
        r.fromPoint = r.toPoint = kConnectFree;
        r.fromObject = r.toObject = kNoObject;
        r.centreX = objects[i].cx;
        r.centreY = objects[i].cy;
        r.halfWidth = 200;
        r.halfHeight = 150;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.transparentColour = -1;
        r.lineColour = r.shadowColour = -1;
        std::strcpy(r.faceName, "Meiryo UI");
        r.picture = KeptPicture(objects[i].bytes);
    }
    h.slideCount = 1;
    h.slideTransitions[0] = 1;
    h.slideSpeeds[0] = 4;
    h.interludeFitToSlide = 1;
    h.interludePicture = KeptPicture(IssueMetafile());
}

void MeasureDocumentHere(const std::string& path)
{
    CM30715Doc doc;
    const RECT screen = Screen();
    const int side = std::min(screen.right, screen.bottom);
    bool opened = false;
    Interlude played;
    double view = 0, thumbnail = 0, showSlide = 0;
    const double seconds = bench::Time([&] {
        opened = doc.OnOpenDocument(path.c_str()) != FALSE;
        // The editing view at zoom 1, the strip's thumbnail.
        view = bench::Time([&] {
            benchslide::Surface surface(benchslide::kSlide);
            RenderSlide(SlideContext(Doc(), kRenderModeEditing, surface.dc, nullptr));
        }, 1, 1);
        thumbnail = bench::Time([&] {
            const float zoom = Doc().header.zoom;
            Doc().header.zoom = 0.1f;
            benchslide::Surface surface(benchslide::kSlide / 10);
            RenderSlide(SlideContext(Doc(), kRenderModeOutput, surface.dc, nullptr));
            Doc().header.zoom = zoom;
        }, 1, 1);
        // The show's first slide over the screen and the interlude into it.
        WorkSurfacePair next;
        if (MakeScreenSurface(next, side, side)) {
            showSlide = bench::Time([&] { RenderShowSlide(Doc(), 0, next.dc, (float)side / benchslide::kSlide); }, 1, 1);
            played = PlayInterlude(next);
        }
    }, 1, 1);
    char note[160];
    std::snprintf(note, sizeof note, "%s, %ld picture(s) kept as not shown, %d message(s)",
                  opened ? "opened" : "NOT OPENED", RefusedPictureCount(), g_messages);
    bench::Report("placeholder_doc editing view", view * 1000, "ms", note);
    bench::Report("placeholder_doc strip thumbnail", thumbnail * 1000, "ms");
    std::snprintf(note, sizeof note, "on %d x %d", side, side);
    bench::Report("placeholder_doc show's first slide", showSlide * 1000, "ms", note);
    ReportInterlude("placeholder_doc", played, side, side);
    bench::Report("placeholder_doc open and editor's drawing in all", seconds * 1000, "ms", "goal well under 1000 ms");
    bench::ReportPeakMemory("placeholder_doc");
}

// In the measuring process: the show of the path left of the bar, named
// by what stands right of it.
void MeasureShowChild(const std::string& value)
{
    const size_t bar = value.find('|');
    MeasureShowHere(value.substr(0, bar), bar == std::string::npos ? value : value.substr(bar + 1));
}

// The show of the refused metafile, and its yardstick: the same show led
// into by a small metafile that is shown; each measured in a process of
// its own.
void StartShows()
{
    struct Show {
        const char* name;
        std::vector<unsigned char> interlude;
        std::string what;
    };
    const std::vector<unsigned char> issue = IssueMetafile();
    const Show shows[] = {
        {"placeholder", issue,
         "refused metafile of " + std::to_string(issue.size()) + " bytes, 14400 x 6100 units at 4 an inch"},
        {"yardstick", ShownMetafile(), "metafile of 96 x 48 pixels shown"},
    };
    const std::string folder = bench::TempFolder("placeholder");
    for (const Show& show : shows) {
        long long packageBytes = 0;
        const std::string path = WriteShow(folder, show.name, show.interlude, packageBytes);
        if (path.empty()) {
            bench::Report(std::string("placeholder_show ") + show.name, 0, "", "the show could not be written");
            continue;
        }
        bench::Report(std::string("placeholder_show ") + show.name + " package", (double)packageBytes, "bytes",
                      "interlude: a " + show.what);
        const std::string value = path + "|" + show.name;
        if (!bench::RunInOwnProcess("placeholder_show", kShowVariable, value.c_str(), 600000))
            bench::Report("placeholder_show", 0, "", "could not start the measuring process");
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(folder.c_str());
}

// The document saved, then opened and drawn in a process of its own.
void StartDocument()
{
    const std::string folder = bench::TempFolder("placeholder");
    const std::string path = folder + "\\placeholder.tly";
    BuildDocument();
    CM30715Doc doc;
    const bool saved = doc.OnSaveDocument(path.c_str()) != FALSE;
    Doc().ReleasePictures();
    Doc().AllocatePools();
    if (!saved) {
        bench::Report("placeholder_doc", 0, "", "the document could not be saved");
    } else {
        bench::Report("placeholder_doc document", (double)FileBytes(path), "bytes");
        if (!bench::RunInOwnProcess("placeholder_doc", kDocVariable, path.c_str(), 600000))
            bench::Report("placeholder_doc", 0, "", "could not start the measuring process");
    }
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}

// Messages counted, not shown; in the measuring process (its variable set)
// `measure` of the variable's value, else `start`, which starts it.
void Run(const char* variable, void (*measure)(const std::string&), void (*start)())
{
    OleInitialize(nullptr);
    const FwMessageBoxHook previous = FwSetMessageBoxHook(&CountedMessage);
    if (Doc().PoolsReady() || Doc().AllocatePools()) {
        const std::string value = bench::Variable(variable);
        if (!value.empty())
            measure(value);
        else
            start();
    }
    FwSetMessageBoxHook(previous);
}

}  // namespace

TESSALY_BENCH(placeholder_show)
{
    Run(kShowVariable, &MeasureShowChild, &StartShows);
}

TESSALY_BENCH(placeholder_doc)
{
    Run(kDocVariable, &MeasureDocumentHere, &StartDocument);
}
