// The time a person waits for a dialog: from its construction to the dialog
// shown, painted and idle (its closing not counted), for the image
// properties, the image processing, the plus-object library, the object
// editor, and the picture reading of a PNG insertion (goal: each within
// 0.3 s). The first opening in a process pays for what the program loads on
// first use, so each dialog is timed in a process of its own, started from
// this one: the first opening there, then the best of three more.
#include "bench/bench.h"
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include "bench/bench_slide.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "editor/app.h"
#include "fw/dialog.h"
#include "fw/message_box.h"
#include "fw/message_loop.h"
#include "plus/clip_art.h"
#include "plus/obj_edit_dlg.h"
#include "plus/plus_dlg.h"
#include "props/gazou_dlg.h"
#include "props/node_dlg.h"

namespace {

const char kKindVariable[] = "TESSALY_BENCH_DIALOG";
const char* const kKinds[] = {"image properties", "image processing", "plus library", "object editor",
                              "png picture"};

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(f.QuadPart);
}

int Silent(HWND, const std::string&, const std::string&, UINT)
{
    return IDOK;
}

// A 640 x 480 picture of bands, as a picture object holds it.
IPicture* BandPicture()
{
    HDC screen = GetDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(screen, 640, 480);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, b);
    for (int y = 0; y < 480; y += 16) {
        HBRUSH brush = CreateSolidBrush(RGB(y / 2, 255 - y / 2, 120));
        RECT r = {0, y, 640, y + 16};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return MakeBitmapPicture(b, true);
}

// A 640 x 480 PNG file of one colour: stored blocks, no compression.
std::string WritePng(const std::string& folder)
{
    static unsigned long crcTable[256];
    for (unsigned long n = 0; n < 256; ++n) {
        unsigned long c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320UL ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
    const auto crc = [](const std::string& bytes) {
        unsigned long c = 0xFFFFFFFFUL;
        for (unsigned char b : bytes)
            c = crcTable[(c ^ b) & 0xFF] ^ (c >> 8);
        return c ^ 0xFFFFFFFFUL;
    };
    const auto be32 = [](unsigned long v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[i] = (char)((v >> (24 - 8 * i)) & 0xFF);
        return s;
    };
    const auto chunk = [&](const char* type, const std::string& data) {
        const std::string body = std::string(type, 4) + data;
        return be32(data.size()) + body + be32(crc(body));
    };
    const int w = 640, h = 480;
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';
        for (int x = 0; x < w; ++x)
            raw += std::string("\x30\x90\xD0", 3);
    }
    std::string z = "\x78\x01";
    unsigned long a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size(); at += 65535) {
        const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        z += (char)(at + n == raw.size() ? 1 : 0);
        z += (char)(n & 0xFF);
        z += (char)(n >> 8);
        z += (char)(~n & 0xFF);
        z += (char)((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
    }
    z += be32((b << 16) | a);
    const std::string header = be32(w) + be32(h) + std::string("\x08\x02\x00\x00\x00", 5);
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", z) +
                            chunk("IEND", std::string());
    const std::string path = folder + "\\dialog_bench.png";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    return path;
}

// Shows a modeless dialog, lets it paint, and closes it again; the seconds
// from its construction to shown, painted and idle (0 when it could not be
// made). Closing is not counted: on a display without a window manager the
// system waits seconds there for a state no one sets.
double ShowAndClose(FwDialog& dialog, double start)
{
    if (!dialog.Create())
        return 0;
    ShowWindow(dialog.Handle(), SW_SHOW);
    UpdateWindow(dialog.Handle());
    FwMessageLoop::Main().PumpPending();
    const double opened = Now() - start;
    dialog.DestroyWindow();
    return opened;
}

// One opening of the kind: its seconds, 0 when it could not be made.
double OpenOnce(const std::string& kind, int picture, const std::string& png)
{
    const double start = Now();
    if (kind == "image properties") {
        CNodeDlg dialog(Doc(), nullptr);
        dialog.index = picture;
        return ShowAndClose(dialog, start);
    }
    if (kind == "image processing") {
        CGazouDlg dialog(Doc(), nullptr);
        dialog.objectIndex = picture;
        return ShowAndClose(dialog, start);
    }
    if (kind == "plus library") {
        CPlusLibraryDlg dialog(nullptr);
        return ShowAndClose(dialog, start);
    }
    if (kind == "object editor") {
        CObjEditDlg editor(nullptr);
        editor.record = Doc().plusObjects[0];
        return ShowAndClose(editor, start);
    }
    int w = 0, h = 0, transparent = -1;
    IPicture* p = LoadPictureByType(png, "png", &w, &h, &transparent);
    if (!p)
        return 0;
    p->Release();
    return Now() - start;
}

// In the started process: the first opening and the best of three more.
void MeasureHere(const std::string& kind)
{
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("dialog_open pools", 0, "", "pools could not be made");
        return;
    }
    FwSetMessageBoxHook(&Silent);
    benchslide::PlainSlideHeader(Doc().header, benchslide::kSlide, 0);
    benchslide::MakeSlide(1);
    const int picture = 0;
    Doc().objects[picture].nodeType = 1;
    Doc().objects[picture].picture = BandPicture();
    Doc().header.mainSelection = picture;
    Doc().header.plusObjectCount = 0;
    ImportBuiltInPlusObjects(nullptr);
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    const std::string png = WritePng(std::string(temp));
    const double first = OpenOnce(kind, picture, png);
    if (first <= 0) {
        bench::Report("dialog_open " + kind, 0, "", "could not be opened");
        return;
    }
    double again = 1e30;
    for (int i = 0; i < 3; ++i)
        again = std::min(again, OpenOnce(kind, picture, png));
    DeleteFileA(png.c_str());
    bench::Report("dialog_open " + kind + ": first", first * 1e3, "ms", "goal within 300 ms");
    bench::Report("dialog_open " + kind + ": again", again * 1e3, "ms");
}

}  // namespace

TESSALY_BENCH(dialog_open)
{
    const std::string kind = bench::Variable(kKindVariable);
    if (!kind.empty()) {
        MeasureHere(kind);
        return;
    }
    for (const char* k : kKinds)
        if (!bench::RunInOwnProcess("dialog_open", kKindVariable, k, 120000))
            bench::Report(std::string("dialog_open ") + k, 0, "", "could not start the measuring process");
}
