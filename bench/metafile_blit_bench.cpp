// Metafile copies at the bounds the metafile walk holds them to: a copy's
// playback makes its source bitmap, its mask (a bitmap and a brush) and a
// masked or turned copy's bitmaps of its extent, together at most 2^21
// pixels; what it draws is clipped to the surface. Each metafile holds one
// copy, recorded by the system from a source and a mask of 8 x 8 (or from
// the large ones named) and then set to its bound, and is read by the
// program's picture loader and drawn as the program draws pictures: at its
// own size, as a 64 x 48 thumbnail, and at the largest size a picture is
// drawn at on a DIB section, a compatible bitmap and a window (each showing
// a corner of it). Each runs in
// a benchmark process of its own, ended after a minute: the slowest draw,
// every draw and the load, and the process's peak working set (goal: each
// draw well under a second, aim 0.3 s; the peak within 1 GB).
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const char kCaseVariable[] = "TESSALY_BENCH_METAFILE_COPY";
const uint64_t kMadePixels = 1 << 21;

uint32_t Get32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
}

void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(v >> (8 * i));
}

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)f.QuadPart;
}

// The memory DCs copies are recorded from: an 8 x 8 source of 32 bits a
// pixel and an 8 x 8 mask, large ones of 2,048 x 1,024 pixels (2^21) of 1 bit
// and of 32 bits and a mask of 2,048 x 511, and a source of 1,024 x 1,024
// pixels of 1 bit and a mask of 1,024 x 256 (2^20 and 2^18).
struct Sources {
    Sources()
    {
        small = Dc(Section(8, 8));
        mono = Dc(CreateBitmap(2048, 1024, 1, 1, nullptr));
        colour = Dc(Section(2048, 1024));
        half = Dc(CreateBitmap(1024, 1024, 1, 1, nullptr));
        mask = CreateBitmap(8, 8, 1, 1, nullptr);
        largeMask = CreateBitmap(2048, 511, 1, 1, nullptr);
        quarterMask = CreateBitmap(1024, 256, 1, 1, nullptr);
    }
    ~Sources()
    {
        for (const auto& d : dcs) {
            DeleteObject(SelectObject(d.first, d.second));
            DeleteDC(d.first);
        }
        DeleteObject(mask);
        DeleteObject(largeMask);
        DeleteObject(quarterMask);
    }
    Sources(const Sources&) = delete;
    Sources& operator=(const Sources&) = delete;

    HDC small, mono, colour, half;
    HBITMAP mask, largeMask, quarterMask;

private:
    static HBITMAP Section(int w, int h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB};
        void* bits = nullptr;
        HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bits)
            std::memset(bits, 0x80, (size_t)w * h * 4);
        return b;
    }
    HDC Dc(HBITMAP b)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        dcs.push_back({dc, SelectObject(dc, b)});
        return dc;
    }
    std::vector<std::pair<HDC, HGDIOBJ>> dcs;   // and the bitmap each held first
};

// What `draw` records in an enhanced metafile of a 96 x 96 pixel frame.
Bytes Recorded(const std::function<void(HDC)>& draw)
{
    RECT frame = {0, 0, 2540, 2540};
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    draw(dc);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    Bytes b(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)b.size(), b.data());
    DeleteEnhMetaFile(emf);
    return b;
}

// What `draw` records in a Windows metafile, behind a placeable header: the
// key, no handle, a box of 96 x 96 units at 96 an inch, and the checksum of
// its ten words.
Bytes RecordedWindows(const std::function<void(HDC)>& draw)
{
    HDC dc = CreateMetaFileA(nullptr);
    draw(dc);
    HMETAFILE wmf = CloseMetaFile(dc);
    Bytes b(22 + GetMetaFileBitsEx(wmf, 0, nullptr), 0);
    GetMetaFileBitsEx(wmf, (UINT)b.size() - 22, b.data() + 22);
    DeleteMetaFile(wmf);
    Put32(b, 0, 0x9AC6CDD7);
    b[10] = b[12] = b[14] = 96;
    for (size_t i = 0; i < 20; ++i)
        b[20 + i % 2] ^= b[i];
    return b;
}

// Where the first record of `type` starts.
size_t Find(const Bytes& b, uint32_t type)
{
    for (size_t at = Get32(b, 4); at + 8 <= b.size() && Get32(b, at + 4) >= 8; at += Get32(b, at + 4))
        if (Get32(b, at) == type)
            return at;
    return 0;
}

// The metafile with the fields (byte offset in the record, value) of its
// first record of `type` set.
Bytes Set(Bytes b, uint32_t type, const std::vector<std::pair<size_t, uint32_t>>& fields)
{
    const size_t at = Find(b, type);
    for (const auto& f : fields)
        Put32(b, at + f.first, f.second);
    return b;
}

// A copy without a mask is played with a mask read from its own first
// fields, as wide as its size and as high as its bounds' left edge: the
// left edge that makes it and the rest (an 8 x 8 source and `extent` pixels
// of bitmaps of the extent) 2^21 pixels.
Bytes UnmaskedAtItsBound(const Bytes& b, uint32_t type, uint64_t extent)
{
    const uint64_t size = Get32(b, Find(b, type) + 4);
    return Set(b, type, {{8, (uint32_t)((kMadePixels - 64 - extent) / (2 * size))}});
}

const uint32_t kMaskBlt = 78, kPlgBlt = 79;
const DWORD kMaskedRop = MAKEROP4(SRCCOPY, PATCOPY);
const POINT kTurned[3] = {{0, 0}, {64, 8}, {8, 32}};

struct Case {
    const char* name;
    std::function<Bytes(const Sources&)> make;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"bit copy, source 2048 x 1024 1-bit",
         [](const Sources& s) { return Recorded([&](HDC dc) { BitBlt(dc, 0, 0, 2048, 1024, s.mono, 0, 0, SRCCOPY); }); }},
        {"stretched copy, source 2048 x 1024 1-bit onto 64 x 32",
         [](const Sources& s) {
             return Recorded([&](HDC dc) { StretchBlt(dc, 0, 0, 64, 32, s.mono, 0, 0, 2048, 1024, SRCCOPY); });
         }},
        // Its two colours named: the system's recorder leaves out a colour
        // table the header leaves to the bit count.
        {"stretched bits, source 2048 x 1024 1-bit onto 64 x 32",
         [](const Sources&) {
             return Recorded([](HDC dc) {
                 struct {
                     BITMAPINFOHEADER h;
                     RGBQUAD colours[2];
                 } bi = {{sizeof(BITMAPINFOHEADER), 2048, 1024, 1, 1, BI_RGB, 0, 0, 0, 2}, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
                 std::vector<unsigned char> bits(256 * 1024, 0x55);
                 StretchDIBits(dc, 0, 0, 64, 32, 0, 0, 2048, 1024, bits.data(), reinterpret_cast<BITMAPINFO*>(&bi),
                               DIB_RGB_COLORS, SRCCOPY);
             });
         }},
        {"alpha blend, source 2048 x 1024 32-bit onto 64 x 32",
         [](const Sources& s) {
             return Recorded([&](HDC dc) {
                 BLENDFUNCTION blend = {AC_SRC_OVER, 0, 128, 0};
                 GdiAlphaBlend(dc, 0, 0, 64, 32, s.colour, 0, 0, 2048, 1024, blend);
             });
         }},
        {"transparent copy, source 2048 x 1024 32-bit onto 64 x 32",
         [](const Sources& s) {
             return Recorded([&](HDC dc) { GdiTransparentBlt(dc, 0, 0, 64, 32, s.colour, 0, 0, 2048, 1024, RGB(1, 2, 3)); });
         }},
        {"masked copy of 1024 x 1023",
         [](const Sources& s) {
             const Bytes b =
                 Recorded([&](HDC dc) { MaskBlt(dc, 0, 0, 8, 8, s.small, 0, 0, s.mask, 0, 0, kMaskedRop); });
             return Set(b, kMaskBlt, {{32, 1024}, {36, 1023}});
         }},
        {"masked copy, mask 2048 x 511",
         [](const Sources& s) {
             return Recorded([&](HDC dc) { MaskBlt(dc, 0, 0, 8, 8, s.small, 0, 0, s.largeMask, 0, 0, kMaskedRop); });
         }},
        {"masked copy without a mask, bounds' left edge at its bound",
         [](const Sources& s) {
             const Bytes b =
                 Recorded([&](HDC dc) { MaskBlt(dc, 0, 0, 8, 8, s.small, 0, 0, nullptr, 0, 0, kMaskedRop); });
             return UnmaskedAtItsBound(b, kMaskBlt, 2 * 64);
         }},
        {"turned copy of 1024 x 682",
         [](const Sources& s) {
             const Bytes b = Recorded([&](HDC dc) { PlgBlt(dc, kTurned, s.small, 0, 0, 8, 8, s.mask, 0, 0); });
             return Set(b, kPlgBlt, {{56, 1024}, {60, 682}});
         }},
        {"turned copy, mask 2048 x 511",
         [](const Sources& s) {
             return Recorded([&](HDC dc) { PlgBlt(dc, kTurned, s.small, 0, 0, 8, 8, s.largeMask, 0, 0); });
         }},
        {"turned copy without a mask, bounds' left edge at its bound",
         [](const Sources& s) {
             const Bytes b = Recorded([&](HDC dc) { PlgBlt(dc, kTurned, s.small, 0, 0, 8, 8, nullptr, 0, 0); });
             return UnmaskedAtItsBound(b, kPlgBlt, 3 * 64);
         }},
        // Each part of what a copy makes at once: a source of 2^20 pixels, a
        // mask of 2^18 (made twice) and its extent's bitmaps, 2^21 in all.
        {"masked copy of 512 x 512, source 1024 x 1024 1-bit, mask 1024 x 256",
         [](const Sources& s) {
             const Bytes b =
                 Recorded([&](HDC dc) { MaskBlt(dc, 0, 0, 8, 8, s.half, 0, 0, s.quarterMask, 0, 0, kMaskedRop); });
             return Set(b, kMaskBlt, {{32, 512}, {36, 512}});
         }},
        {"turned copy of 418 x 418, source 1024 x 1024 1-bit, mask 1024 x 256",
         [](const Sources& s) {
             const Bytes b = Recorded([&](HDC dc) { PlgBlt(dc, kTurned, s.half, 0, 0, 8, 8, s.quarterMask, 0, 0); });
             return Set(b, kPlgBlt, {{56, 418}, {60, 418}});
         }},
        {"issue 72: turned copy of 0x400000 x 8, 8 x 8 source and mask (refused)",
         [](const Sources& s) {
             const Bytes b = Recorded([&](HDC dc) { PlgBlt(dc, kTurned, s.small, 0, 0, 8, 8, s.mask, 0, 0); });
             return Set(b, kPlgBlt, {{56, 0x400000}});
         }},
        // Clipped copies across the reach of a 96-pixel frame (63 frames
        // each side), plain and under a turning world transform.
        {"stretched copy across the reach",
         [](const Sources& s) {
             return Recorded([&](HDC dc) { StretchBlt(dc, -6000, -6000, 12000, 12000, s.small, 0, 0, 8, 8, SRCCOPY); });
         }},
        {"stretched copy across the reach, turned",
         [](const Sources& s) {
             return Recorded([&](HDC dc) {
                 SetGraphicsMode(dc, GM_ADVANCED);
                 XFORM turn = {0.8f, 0.6f, -0.6f, 0.8f, 0, 0};
                 SetWorldTransform(dc, &turn);
                 StretchBlt(dc, -4200, -4200, 8400, 8400, s.small, 0, 0, 8, 8, SRCCOPY);
             });
         }},
        {"Windows metafile: bit copy, source 2048 x 1024 1-bit",
         [](const Sources& s) {
             return RecordedWindows([&](HDC dc) { BitBlt(dc, 0, 0, 2048, 1024, s.mono, 0, 0, SRCCOPY); });
         }},
        {"Windows metafile: stretched copy, source 2048 x 1024 1-bit onto 64 x 32",
         [](const Sources& s) {
             return RecordedWindows([&](HDC dc) { StretchBlt(dc, 0, 0, 64, 32, s.mono, 0, 0, 2048, 1024, SRCCOPY); });
         }},
    };
    return cases;
}

double Megabytes(SIZE_T bytes) { return (double)bytes / (1024.0 * 1024.0); }

// The seconds `draw` takes.
double Timed(const std::function<void()>& draw)
{
    const double start = Now();
    draw();
    GdiFlush();
    return Now() - start;
}

// The picture drawn with its frame on a side of kMaxPictureSide pixels onto
// dc, which shows a corner of it.
void DrawLargest(IPicture* p, HDC dc)
{
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    p->get_Width(&hw);
    p->get_Height(&hh);
    p->Render(dc, 0, 0, kMaxPictureSide, kMaxPictureSide, 0, hh, hw, -hh, nullptr);
}

// In the process of its own: the case's metafile loaded and drawn, and the figures.
void MeasureHere(const Case& c)
{
    Bytes b;
    {
        Sources sources;
        b = c.make(sources);
    }
    PROCESS_MEMORY_COUNTERS before = {};
    before.cb = sizeof before;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
    IPicture* p = nullptr;
    const double load = Timed([&] { p = LoadPictureFromBytes(b.data(), b.size()); });
    char note[512];
    const std::string name = std::string("metafile_blits ") + c.name;
    if (!p) {
        std::snprintf(note, sizeof note, "refused: %zu bytes read in %.3f s", b.size(), load);
        bench::Report(name, load * 1000, "ms", note);
        return;
    }
    int w = 0, h = 0;
    GetPictureSize(p, nullptr, &w, &h);
    const double own = Timed([&] { DeleteObject(RenderPictureToBitmap(p, std::max(w, 1), std::max(h, 1))); });
    const double thumbnail = Timed([&] { DeleteObject(RenderPictureToBitmap(p, 64, 48)); });
    double onSection = 0;
    {
        benchslide::Surface section(64);
        onSection = Timed([&] { DrawLargest(p, section.dc); });
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP compatible = CreateCompatibleBitmap(screen, 64, 48);
    HGDIOBJ old = SelectObject(memory, compatible);
    const double onCompatible = Timed([&] { DrawLargest(p, memory); });
    SelectObject(memory, old);
    DeleteObject(compatible);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(window);
    const double onWindow = Timed([&] { DrawLargest(p, dc); });
    ReleaseDC(window, dc);
    DestroyWindow(window);
    p->Release();
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    const double slowest = std::max({own, thumbnail, onSection, onCompatible, onWindow});
    std::snprintf(note, sizeof note,
                  "%zu bytes; load %.3f s; own size %d x %d %.3f s, thumbnail %.3f s; largest on a DIB section %.3f s, "
                  "a compatible bitmap %.3f s, a window %.3f s; goal well under 1 s, aim 0.3 s",
                  b.size(), load, w, h, own, thumbnail, onSection, onCompatible, onWindow);
    bench::Report(name, slowest * 1000, "ms", note);
    std::snprintf(note, sizeof note, "%.0f MB before loading; goal within 1024 MB", Megabytes(before.PeakWorkingSetSize));
    bench::Report(name + ", peak working set", Megabytes(counters.PeakWorkingSetSize), "MB", note);
}

} // namespace

TESSALY_BENCH(metafile_blits)
{
    char child[16] = {};
    if (GetEnvironmentVariableA(kCaseVariable, child, sizeof child) > 0) {
        const size_t i = (size_t)std::atoi(child);
        if (i < Cases().size())
            MeasureHere(Cases()[i]);
        return;
    }
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    for (size_t i = 0; i < Cases().size(); ++i) {
        SetEnvironmentVariableA(kCaseVariable, std::to_string(i).c_str());
        std::string command = std::string("\"") + self + "\" metafile_blits";
        STARTUPINFOA si = {sizeof si};
        PROCESS_INFORMATION pi = {};
        std::fflush(stdout);
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            bench::Report(std::string("metafile_blits ") + Cases()[i].name, 0, "", "could not start the measuring process");
            continue;
        }
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_TIMEOUT) {
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, INFINITE);
            bench::Report(std::string("metafile_blits ") + Cases()[i].name, 60000, "ms", "NOT FINISHED within a minute");
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    SetEnvironmentVariableA(kCaseVariable, nullptr);
}
