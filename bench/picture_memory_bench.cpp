// Pictures of 8,192 x 8,192 (64 M pixels, the most a picture may claim) in
// the formats whose decoding costs the most, each read as a document's
// picture in a benchmark process of its own: a PNG of 16 bits a sample, an
// icon holding it, a PNG of 8 bits and a TIFF; and a document's three such
// icons held at once, as the budget lets them. For each: the time, the
// most the process held beyond what it held before (the peak), and what it
// still held once the pictures were let go; beside them what the picture
// keeps (its bitmap of at most 5,000 pixels a side at 4 bytes a pixel, and
// its file) and the decoder's own copy of the pixels, which the system's
// decoder makes whole before any of them can be read: a PNG's (8 bytes a
// pixel at 16 bits a sample), a TIFF's strip (here one strip of the whole
// picture, 3 bytes a pixel). Goal: the peak within what is kept and the
// decoder's copy, and nothing left after. The files are made once, in the
// temporary folder's "tessaly-bench-pictures".
#include "bench/bench.h"
#include <windows.h>
#include <ole2.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "core/file_view.h"
#include "core/picture_budget.h"
#include "core/picture_io.h"
#include "fw/process_memory.h"
#include "tests/common/picture_maker.h"

namespace {

const char kCaseVariable[] = "TESSALY_BENCH_PICTURE_MEMORY";
const int kSide = 8192;
const double kMegabyte = 1024.0 * 1024.0;

struct Case {
    const char* name;
    const char* file;
    int copies;            // held at once
    double decoderBytes;   // a pixel, in the decoder's own copy
};

const Case kCases[] = {
    {"png 16 bits", "png16.png", 1, 8},
    {"icon of that png", "png16.ico", 1, 8},
    {"png 8 bits", "png8.png", 1, 4},
    {"tiff", "rgb8.tif", 1, 3},
    {"three icons in a document", "png16.ico", 3, 8},
};

std::string PathOf(const char* file)
{
    return bench::TempFolder("pictures") + "\\" + file;
}

// The files, made when missing.
bool MakeFiles()
{
    using testsupport::PlainRows;
    if (GetFileAttributesA(PathOf("png16.ico").c_str()) == INVALID_FILE_ATTRIBUTES) {
        const std::vector<unsigned char> png16 = testsupport::MakePng(kSide, kSide, 16, true, PlainRows);
        if (!bench::WriteWholeFile(PathOf("png16.png"), png16) ||
            !bench::WriteWholeFile(PathOf("png8.png"), testsupport::MakePng(kSide, kSide, 8, true, PlainRows)) ||
            !bench::WriteWholeFile(PathOf("rgb8.tif"), testsupport::MakeTiff(kSide, kSide, PlainRows, true)) ||
            !bench::WriteWholeFile(PathOf("png16.ico"), testsupport::IconOfPng(png16, kSide, kSide)))
            return false;
    }
    return true;
}

// In the process of its own: the case's pictures read and let go.
void MeasureHere(const Case& c)
{
    OleInitialize(nullptr);
    FileView bytes(PathOf(c.file));
    if (!bytes.ok()) {
        bench::Report(std::string("picture_memory ") + c.name, 0, "", "no file");
        return;
    }
    // The libraries loaded and their first allocations made beforehand.
    const std::vector<unsigned char> small = testsupport::MakePng(16, 16, 16, true, testsupport::PlainRows);
    if (IPicture* warm = LoadPictureFromBytes(small.data(), small.size(), DocumentPictureHold()))
        warm->Release();
    const unsigned long long before = ProcessMemoryNow();
    MemoryPeakWatch watch;
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    std::vector<IPicture*> pictures;
    int shown = 0;
    for (int i = 0; i < c.copies; ++i) {
        IPicture* p = LoadPictureFromBytes(bytes.data(), bytes.size(), DocumentPictureHold());
        shown += p && !IsPlaceholderPicture(p) ? 1 : 0;
        pictures.push_back(p);
    }
    QueryPerformanceCounter(&t1);
    const double held = (double)DecodedPixelsHeld();
    for (IPicture* p : pictures)
        if (p)
            p->Release();
    const double peak = (double)watch.Stop() / kMegabyte;
    const double file = (double)bytes.size() / kMegabyte;
    bytes.Close();   // the file's pages read are not left by the pictures
    const unsigned long long after = ProcessMemoryNow();
    const double kept = held * 4 / kMegabyte + file * c.copies;
    const double decoder = c.decoderBytes * kSide * kSide / kMegabyte;
    const std::string name = std::string("picture_memory ") + c.name;
    bench::Report(name + " time", double(t1.QuadPart - t0.QuadPart) * 1000.0 / double(f.QuadPart), "ms",
                  std::to_string(shown) + " of " + std::to_string(c.copies) + " shown, the others kept as bytes");
    char note[160];
    std::snprintf(note, sizeof note, "kept %.0f MB (bitmaps %.0f MB, files %.1f MB), decoder's copy %.0f MB", kept,
                  held * 4 / kMegabyte, file * c.copies, decoder);
    bench::Report(name + " peak", peak, "MB", note);
    bench::Report(name + " left after", ((double)after - (double)before) / kMegabyte, "MB", "goal: about 0");
}

}  // namespace

TESSALY_BENCH(picture_memory)
{
    const std::string which = bench::Variable(kCaseVariable);
    if (!which.empty()) {
        const size_t i = (size_t)std::atoi(which.c_str());
        if (i < sizeof kCases / sizeof kCases[0])
            MeasureHere(kCases[i]);
        return;
    }
    if (!MakeFiles()) {
        bench::Report("picture_memory", 0, "", "the pictures could not be made");
        return;
    }
    for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i)
        if (!bench::RunInOwnProcess("picture_memory", kCaseVariable, std::to_string(i).c_str(), 600000))
            bench::Report(std::string("picture_memory ") + kCases[i].name, 0, "", "could not start its process");
}
