// Inserting a large picture file (LoadPictureByType, as the editor inserts
// one) beside a plain decode of the same file in the same run: the system's
// decoder making the file's pixels, 32 bits each, and nothing more. For PNG
// and JPEG files of 6, 12 and 24 megapixels: the time of each (the best of
// three, taken in turn so that the machine's load weighs on both alike), the
// ratio (goal: within 2), and the memory each takes beyond what the process
// held before it (goal for the insertion: within the file's bytes and twice
// the picture's 32-bit pixels). Each memory figure comes from a process of
// its own, which does that one thing after a small warming insertion, so
// that its peak is that thing's alone.
#include "bench/bench.h"
#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/gdiplus_scope.h"
#include "core/jpeg_writer.h"
#include "core/picture_helpers.h"
#include "fw/process_memory.h"
#include "fw/system_text.h"

namespace {

const char kJobVariable[] = "TESSALY_BENCH_INSERT";

struct Picture {
    const char* type;   // as the insertion is given it
    int width, height;
};

const Picture kPictures[] = {
    {"png", 3000, 2000}, {"png", 4000, 3000}, {"png", 6000, 4000},
    {"jpeg", 3000, 2000}, {"jpeg", 4000, 3000}, {"jpeg", 6000, 4000},
};

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(f.QuadPart);
}

std::string Name(const Picture& p)
{
    return std::string(p.type) + " " + std::to_string(p.width) + "x" + std::to_string(p.height);
}

std::string PathOf(const Picture& p)
{
    return bench::TempFolder("insert") + "\\" + std::to_string(p.width) + "x" + std::to_string(p.height) + "." +
           p.type;
}

long long FileBytes(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

// The pixels of a photograph as far as a codec can tell: smooth shading with
// grain on it (a PNG of them takes more than two bytes a pixel, a JPEG of
// quality 90 a fifth of a byte), as top-down red, green, blue rows.
std::vector<unsigned char> PhotoPixels(int w, int h)
{
    std::vector<unsigned char> rgb((size_t)w * h * 3);
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = (int)((seed >> 16) & 15) - 8;
            unsigned char* p = &rgb[((size_t)y * w + x) * 3];
            const int shade[3] = {x * 255 / w, y * 255 / h, ((x + y) / 7) & 255};
            for (int c = 0; c < 3; ++c)
                p[c] = (unsigned char)std::min(255, std::max(0, shade[c] + grain));
        }
    return rgb;
}

// The file, written once and kept for later runs: a 24-bit PNG through the
// system's encoder, a JPEG of quality 90 through the program's.
bool MakeFile(const Picture& p)
{
    const std::string path = PathOf(p);
    if (FileBytes(path) > 0)
        return true;
    const std::vector<unsigned char> rgb = PhotoPixels(p.width, p.height);
    if (std::string(p.type) == "jpeg") {
        std::vector<unsigned char> jpeg;
        return EncodeJpeg(rgb.data(), p.width, p.height, 90, jpeg) && bench::WriteWholeFile(path, jpeg);
    }
    GdiPlusScope gdi;
    if (!gdi.ok())
        return false;
    Gdiplus::Bitmap bitmap(p.width, p.height, PixelFormat24bppRGB);
    Gdiplus::BitmapData data;
    Gdiplus::Rect all(0, 0, p.width, p.height);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat24bppRGB, &data) != Gdiplus::Ok)
        return false;
    for (int y = 0; y < p.height; ++y) {
        unsigned char* row = (unsigned char*)data.Scan0 + (ptrdiff_t)y * data.Stride;
        const unsigned char* from = &rgb[(size_t)y * p.width * 3];
        for (int x = 0; x < p.width; ++x) {
            row[x * 3] = from[x * 3 + 2];
            row[x * 3 + 1] = from[x * 3 + 1];
            row[x * 3 + 2] = from[x * 3];
        }
    }
    bitmap.UnlockBits(&data);
    CLSID png;
    const std::string partial = path + ".part";
    return GetEncoderClsid(L"image/png", &png) &&
           bitmap.Save(FwWideText(partial).c_str(), &png, nullptr) == Gdiplus::Ok &&
           MoveFileA(partial.c_str(), path.c_str());
}

// A plain decode: the system's decoder reads the file into 32-bit pixels.
bool PlainDecode(const std::string& path)
{
    GdiPlusScope gdi;
    if (!gdi.ok())
        return false;
    Gdiplus::Bitmap image(FwWideText(path).c_str());
    const UINT w = image.GetWidth(), h = image.GetHeight();
    if (image.GetLastStatus() != Gdiplus::Ok || w == 0 || h == 0)
        return false;
    std::vector<uint32_t> pixels((size_t)w * h);
    Gdiplus::BitmapData data = {};
    data.Width = w;
    data.Height = h;
    data.Stride = (INT)(w * 4);
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.data();
    Gdiplus::Rect all(0, 0, (INT)w, (INT)h);
    return image.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                          PixelFormat32bppARGB, &data) == Gdiplus::Ok &&
           image.UnlockBits(&data) == Gdiplus::Ok;
}

bool Insert(const std::string& path, const char* type)
{
    int w = 0, h = 0, transparent = -1;
    IPicture* picture = LoadPictureByType(path, type, &w, &h, &transparent);
    if (!picture)
        return false;
    picture->Release();
    return true;
}

// In a process of its own: one insertion or decode after a warming one of a
// small file, and the memory it took beyond the process's.
void MeasureMemoryHere(const std::string& job)
{
    const size_t space = job.find(' ');
    const std::string what = job.substr(0, space), name = job.substr(space + 1);
    for (const Picture& p : kPictures) {
        if (Name(p) != name)
            continue;
        const Picture small = {p.type, 64, 48};
        if (!MakeFile(small))
            return;
        const bool insert = what == "insertion";
        if (insert)
            Insert(PathOf(small), small.type);
        else
            PlainDecode(PathOf(small));
        MemoryPeakWatch watch;
        const bool done = insert ? Insert(PathOf(p), p.type) : PlainDecode(PathOf(p));
        const double beyond = (double)watch.Stop() / (1024.0 * 1024.0);
        if (!done) {
            bench::Report("insert_picture " + name + " " + what, 0, "", "failed");
            return;
        }
        const double goal = ((double)FileBytes(PathOf(p)) + 2.0 * 4.0 * p.width * p.height) / (1024.0 * 1024.0);
        char note[96];
        std::snprintf(note, sizeof note, insert ? "goal within %.0f MB (the file and twice its pixels)" : "", goal);
        bench::Report("insert_picture " + name + " " + what + " peak beyond", beyond, "MB", note);
    }
}

}  // namespace

TESSALY_BENCH(insert_picture)
{
    // As in the editor, whose start initialises OLE.
    OleInitialize(nullptr);
    const std::string job = bench::Variable(kJobVariable);
    if (!job.empty()) {
        MeasureMemoryHere(job);
        return;
    }
    for (const Picture& p : kPictures) {
        const std::string name = Name(p), path = PathOf(p);
        if (!MakeFile(p)) {
            bench::Report("insert_picture " + name, 0, "", "the file could not be written");
            continue;
        }
        double decode = 1e30, insert = 1e30;
        bool ok = true;
        for (int round = 0; round < 3 && ok; ++round) {
            double start = Now();
            ok = PlainDecode(path);
            decode = std::min(decode, Now() - start);
            start = Now();
            ok = Insert(path, p.type) && ok;
            insert = std::min(insert, Now() - start);
        }
        if (!ok) {
            bench::Report("insert_picture " + name, 0, "", "failed");
            continue;
        }
        char size[64];
        std::snprintf(size, sizeof size, "%.1f MB file", (double)FileBytes(path) / (1024.0 * 1024.0));
        bench::Report("insert_picture " + name + " plain decode", decode * 1e3, "ms", size);
        bench::Report("insert_picture " + name + " insertion", insert * 1e3, "ms");
        bench::Report("insert_picture " + name + " ratio", insert / decode, "x", "goal within 2");
        for (const char* what : {"insertion", "decode"}) {
            const std::string job = std::string(what) + " " + name;
            unsigned long code = 0;
            if (!bench::RunInOwnProcess("insert_picture", kJobVariable, job.c_str(), 600000, &code) || code != 0)
                bench::Report("insert_picture " + job + " peak beyond", 0, "",
                              "NOT MEASURED: its process ended with code " + std::to_string(code));
        }
    }
}
