// Documents on disk: the largest document (10,000 objects with texts, 100
// tables, 100 plus objects, 100 slides) through the stream, the cabinet and
// an undo snapshot, each next to a plain write and read of the same bytes and,
// for the cabinet, the machine's gzip -6 and gunzip of them, with its goal:
// save within 2 x (plain write + gzip -6), open within 1.5 x (plain read +
// gunzip), a snapshot within 1.2 x a plain write into a new file.
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include "bench/host_gzip.h"
#include "editor/app.h"
#include "core/cabinet_check.h"
#include "core/doc_cabinet.h"
#include "core/doc_buffers.h"
#include "core/doc_messages.h"
#include "core/doc_stream.h"
#include "core/picture_budget.h"
#include "core/picture_helpers.h"
#include "render/renderer.h"
#include "render/render_context.h"
#include "editor/m30715doc.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int QuietMessage(UINT id, const std::string& prefix, UINT)
{
    std::printf("message %u %s\n", id, prefix.c_str());
    return IDOK;
}

void BuildLargestDocument()
{
    Doc().ReleasePictures();
    Doc().FreeTexts();
    DocumentHeader& h = Doc().header;
    std::memset(&h, 0, sizeof h);
    h.zoom = 1.0f;
    h.slideWidth = h.slideHeight = 1000;
    h.slideCount = kMaxSlides;
    h.mainSelection = -1;
    h.gridKind = -1;
    for (int i = 0; i < kMaxObjects; ++i) {
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.slideIndex = i % kMaxSlides;
        r.kind = (i % 3 == 1) ? kObjectKindConnector : kObjectKindNode;
        r.nodeType = 2 + i % 30;
        r.arcKind = i % 24;
        r.objectNumber = i + 1;
        r.fromPoint = r.toPoint = kConnectFree;
        r.centreX = i % 900;
        r.centreY = i / 10;
        r.halfWidth = 50;
        r.halfHeight = 40;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        std::strcpy(r.faceName, "Meiryo UI");
        char text[96];
        std::snprintf(text, sizeof text, "オブジェクト %d のテキスト\n二行目 %d", i, i * 7);
        size_t n = std::strlen(text);
        r.text = NewTextBuffer(n + 1);
        std::memcpy(r.text, text, n + 1);
    }
    h.objectCount = kMaxObjects;
    for (int t = 0; t < kMaxTables; ++t) {
        TableRecord& tb = Doc().tables[t];
        std::memset(&tb, 0, sizeof tb);
        tb.slideIndex = t;
        tb.columnCount = kMaxTableColumns;
        tb.rowCount = kMaxTableRows;
        for (int c = 0; c < kMaxTableColumns; ++c)
            for (int r = 0; r < kMaxTableRows; ++r)
                std::snprintf(tb.cells[c][r].text, kTableCellTextBytes, "セル %d-%d", c, r);
    }
    h.tableCount = kMaxTables;
    for (int p = 0; p < kMaxPlusObjects; ++p) {
        PlusObjectRecord& pl = Doc().plusObjects[p];
        std::memset(&pl, 0, sizeof pl);
        std::snprintf(pl.name, sizeof pl.name, "plus %d", p);
        pl.pointCount = kPlusMaxPoints;
        for (int k = 0; k < kPlusMaxPoints; ++k)
            pl.points[k] = {(k * 37 + p) % 1000, (k * 91) % 1000};
    }
    h.plusObjectCount = kMaxPlusObjects;
}

long long FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d))
        return -1;
    return ((long long)d.nFileSizeHigh << 32) | d.nFileSizeLow;
}

std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::vector<unsigned char> b((size_t)FileSize(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        if (!b.empty() && std::fread(b.data(), 1, b.size(), f) != b.size())
            b.clear();
        std::fclose(f);
    }
    return b;
}

// "12.3 ms against the goal of 2 x (13.0 + 175.0) = 376.0 ms: 0.03 of it".
std::string AgainstGoal(double ms, double factor, const std::string& baseline, double baselineMs)
{
    char note[256];
    std::snprintf(note, sizeof note, "goal %.1f x (%s) = %.1f ms; %.2f of the goal", factor, baseline.c_str(),
                  factor * baselineMs, ms / (factor * baselineMs));
    return note;
}

std::string Ms(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

// One run of `make`, which writes a file and returns its path, kept in
// `best` when it is the fastest yet; the file is deleted after its timing.
template <class Make>
void TimeFileThenDelete(const Make& make, double& best)
{
    std::string path;
    const double t = bench::Time([&] { path = make(); }, 1, 1);
    DeleteFileA(path.c_str());
    if (t < best)
        best = t;
}

// The best of `repeat` runs of each of two ways of writing a file, taken in
// turn, so that a disk that slows down or speeds up meanwhile weighs on both
// alike.
template <class MakeA, class MakeB>
void TimeFilesInTurn(const MakeA& a, const MakeB& b, int repeat, double& bestA, double& bestB)
{
    bestA = bestB = 1e30;
    for (int r = 0; r < repeat; ++r) {
        TimeFileThenDelete(a, bestA);
        TimeFileThenDelete(b, bestB);
    }
}

} // namespace

TESSALY_BENCH(doc_largest)
{
    OleInitialize(nullptr);
    DocMessageHook previous = DocSetMessageHook(QuietMessage);
    if (!Doc().PoolsReady() && !Doc().AllocatePools())
        return;
    std::string work = GetWorkFolder();
    BuildLargestDocument();
    std::string streamPath = work + "\\doc_bench_stream.bin";
    std::string plainPath = work + "\\doc_bench_plain.bin";

    double write = bench::Time([&] {
        FILE* f = std::fopen(streamPath.c_str(), "wb");
        WriteDocumentStream(f);
        std::fclose(f);
    }, 1, 5);
    std::vector<unsigned char> bytes = ReadAll(streamPath);
    double plainWrite = bench::Time([&] {
        FILE* f = std::fopen(plainPath.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }, 1, 9);
    bench::Report("stream size", (double)bytes.size(), "bytes", streamPath);
    bench::Report("stream write", write * 1000, "ms", "");
    bench::Report("plain write of the same bytes", plainWrite * 1000, "ms", "");

    double read = bench::Time([&] {
        FILE* f = std::fopen(streamPath.c_str(), "rb");
        Doc().ReleasePictures();
        Doc().FreeTexts();
        ReadDocumentStream(f);
        std::fclose(f);
    }, 1, 5);
    double plainRead = bench::Time([&] { ReadAll(plainPath); }, 1, 5);
    bench::Report("stream read", read * 1000, "ms", "objects " + std::to_string(Doc().header.objectCount));
    bench::Report("plain read of the same bytes", plainRead * 1000, "ms", "");

    // The yardsticks of the cabinet: the machine's own gzip on the same bytes.
    bench::GzipFigures gzip = bench::MeasureHostGzip(streamPath);
    if (gzip.measured) {
        bench::Report("gzip -6 of the stream bytes", gzip.packMs, "ms", "host gzip, best of 3");
        bench::Report("gunzip of them", gzip.unpackMs, "ms", "host gzip, best of 3");
        bench::Report("gzip -6 size", gzip.packedBytes, "bytes", "");
    } else {
        bench::Report("gzip -6 of the stream bytes", 0, "ms", "not measured: " + gzip.why);
    }

    CM30715Doc doc;
    std::string docPath = work + "\\doc_bench.tly";
    double save = bench::Time([&] { doc.OnSaveDocument(docPath.c_str()); }, 1, 5);
    double open = bench::Time([&] { doc.OnOpenDocument(docPath.c_str()); }, 1, 5);
    std::string saveGoal, openGoal;
    if (gzip.measured) {
        saveGoal = AgainstGoal(save * 1000, 2, "plain write " + Ms(plainWrite * 1000) + " + gzip -6 " + Ms(gzip.packMs),
                               plainWrite * 1000 + gzip.packMs);
        openGoal = AgainstGoal(open * 1000, 1.5, "plain read " + Ms(plainRead * 1000) + " + gunzip " + Ms(gzip.unpackMs),
                               plainRead * 1000 + gzip.unpackMs);
    }
    bench::Report("save through the cabinet", save * 1000, "ms", saveGoal);
    bench::Report("open through the cabinet", open * 1000, "ms",
                  "objects " + std::to_string(Doc().header.objectCount) + "; " + openGoal);
    bench::Report("plain write + read of the stream bytes", (plainWrite + plainRead) * 1000, "ms", "");

    // The parts of the save and the open, each on its own.
    std::string folder = work + "\\";
    CabinetJob pack;
    pack.mode = 1;
    pack.sourceFile = streamPath;
    pack.memberName = "doc_bench.tly";
    pack.cabinetFolder = folder;
    pack.cabinetName = "doc_bench_part.tly";
    double packTime = bench::Time([&] { PackCabinet(pack, nullptr); }, 1, 3);
    bench::Report("save: pack of the stream (compress, checksums)", packTime * 1000, "ms", "");
    CabinetJob unpack;
    unpack.cabinetFolder = folder;
    unpack.cabinetName = "doc_bench_part.tly";
    unpack.destinationFolder = GetWorkFolder("Unpack") + "\\";
    double unpackTime = bench::Time([&] {
        UnpackCabinet(unpack, nullptr);
        DeleteFileA((unpack.destinationFolder + unpack.unpackedMember).c_str());
    }, 1, 3);
    bench::Report("open: unpack of the cabinet (walk, decode)", unpackTime * 1000, "ms", "");
    // The walk of the cabinet (sizes, checksums, deflate data) is part of the open.
    bool whole = false;
    double walk = bench::Time([&] { whole = CheckCabinetFile(docPath); }, 1, 3);
    bench::Report("cabinet walk before unpacking", walk * 1000, "ms", whole ? "whole" : "REFUSED");
    bench::Report("cabinet size", (double)FileSize(docPath), "bytes",
                  docPath + (gzip.measured ? "; gzip -6 " + std::to_string((long long)gzip.packedBytes) : std::string()));
    DeleteFileA((folder + pack.cabinetName).c_str());

    // A snapshot is a new file written whole. Its yardstick is the same bytes
    // written into a new file: writing over a file first frees its old
    // blocks, which a snapshot never does, and deleting a snapshot is a step
    // of its own (an undo used or dropped), so each file is deleted after its
    // timing. Then both again with the deletion inside, the whole cost of an
    // edit that drops its oldest undo step.
    int fresh = 0;
    auto plainIntoNew = [&] {
        std::string p = work + "\\doc_bench_new" + std::to_string(fresh++) + ".bin";
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    };
    double plainNew = 0, snapshot = 0;
    TimeFilesInTurn(plainIntoNew, MakeSnapshot, 41, plainNew, snapshot);
    double plainNewDeleted = bench::Time([&] { DeleteFileA(plainIntoNew().c_str()); }, 1, 9);
    double snapshotDeleted = bench::Time([&] { DeleteFileA(MakeSnapshot().c_str()); }, 1, 9);
    bench::Report("plain write of the same bytes into a new file", plainNew * 1000, "ms", "");
    bench::Report("one undo snapshot", snapshot * 1000, "ms",
                  AgainstGoal(snapshot * 1000, 1.2, "plain write into a new file " + Ms(plainNew * 1000),
                              plainNew * 1000));
    bench::Report("plain write into a new file and its deletion", plainNewDeleted * 1000, "ms", "");
    char ratio[64];
    std::snprintf(ratio, sizeof ratio, "%.2f x the plain write and deletion", snapshotDeleted / plainNewDeleted);
    bench::Report("one undo snapshot and its deletion", snapshotDeleted * 1000, "ms", ratio);

    // The stream file stays for a comparison outside the program.
    DeleteFileA(plainPath.c_str());
    DeleteFileA(docPath.c_str());
    DeleteFileA((work + "\\doc_bench(back).V2A").c_str());
    Doc().ReleasePictures();
    Doc().FreeTexts();
    Doc().header.objectCount = Doc().header.tableCount = Doc().header.plusObjectCount = 0;
    DocSetMessageHook(previous);
}

// A document of sixteen pictures, each a JPEG of a few hundred bytes that
// claims 8,192 x 8,192 pixels: opened, drawn and saved in a benchmark
// process of its own, whose peak working set and peak pagefile use are the
// figures (goal: within 1 GB on the 64-bit build). Every picture must save
// the bytes it was read from.
namespace {

const char kPicturesVariable[] = "TESSALY_BENCH_DOC_PICTURES";
const int kClaimingPictures = 16;

// A 16 x 16 JPEG whose frame header claims 8,192 x 8,192.
std::vector<unsigned char> ClaimingJpeg(const std::string& work)
{
    uint32_t* bits = nullptr;
    HBITMAP bitmap = MakeDib32(16, 16, &bits);
    if (!bitmap)
        return {};
    for (int i = 0; i < 256; ++i)
        bits[i] = 0xFF000000u | (uint32_t)(i * 0x010203);
    const std::string path = work + "\\doc_pictures_claim.jpeg";
    std::vector<unsigned char> jpeg;
    if (SaveBitmapAsImageFile(16, bitmap, path, 16, "jpeg", 90, 0))
        jpeg = ReadAll(path);
    DeleteObject(bitmap);
    DeleteFileA(path.c_str());
    for (size_t at = 2; at + 9 < jpeg.size();) {
        const unsigned char marker = jpeg[at + 1];
        if (jpeg[at] != 0xFF)
            return {};
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[at + 5] = jpeg[at + 7] = 8192 >> 8;
            jpeg[at + 6] = jpeg[at + 8] = 0;
            return jpeg;
        }
        at += 2 + (size_t)((jpeg[at + 2] << 8) | jpeg[at + 3]);
    }
    return {};
}

void BuildPictureDocument(const std::vector<unsigned char>& jpeg)
{
    Doc().ReleasePictures();
    Doc().FreeTexts();
    benchslide::PlainSlideHeader(Doc().header, 1000, kClaimingPictures);
    for (int i = 0; i < kClaimingPictures; ++i) {
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = kObjectKindNode;
        r.nodeType = kNodeTypePicture;
        r.objectNumber = i + 1;
        r.pointCount = 4;
        r.fromPoint = r.toPoint = kConnectFree;
        r.centreX = 125 + (i % 4) * 250;
        r.centreY = 125 + (i / 4) * 250;
        r.halfWidth = r.halfHeight = 100;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.transparentColour = -1;
        r.lineColour = r.shadowColour = -1;
        std::strcpy(r.faceName, "Meiryo UI");
        r.picture = LoadPictureFromBytes(jpeg.data(), jpeg.size());
    }
}

// In the process of its own: open, draw, save, and the figures.
void MeasurePicturesHere(const std::string& path, const std::vector<unsigned char>& jpeg)
{
    CM30715Doc doc;
    const std::string again = GetWorkFolder() + "\\doc_pictures_again.tly";
    bool opened = false, saved = false;
    int same = 0;
    const double seconds = bench::Time([&] {
        opened = doc.OnOpenDocument(path.c_str()) != FALSE;
        benchslide::Surface slide(1000);
        RenderSlide(SlideContext(Doc(), 0, slide.dc, nullptr));
        saved = doc.OnSaveDocument(again.c_str()) != FALSE;
    }, 1, 1);
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        std::vector<unsigned char> bytes;
        same += GetPictureBytes(Doc().objects[i].picture, bytes) && bytes == jpeg;
    }
    char note[256];
    std::snprintf(note, sizeof note, "%s, drawn, %s; %d of %d pictures save their own bytes; %ld kept as bytes",
                  opened ? "opened" : "NOT OPENED", saved ? "saved" : "NOT SAVED", same, kClaimingPictures,
                  UndecodedPictureCount());
    bench::Report("doc_pictures open + draw + save", seconds * 1000, "ms", note);
    bench::ReportPeakMemory("doc_pictures");
    bench::Report("doc_pictures decoded pixels held", (double)DecodedPixelsHeld() / (1024.0 * 1024.0), "M pixels",
                  "budget " + std::to_string(kDecodedPixelBudget / (1024 * 1024)) + " M pixels");
    bench::Report("doc_pictures saved document", (double)FileSize(again), "bytes",
                  "read " + std::to_string(FileSize(path)));
    DeleteFileA(again.c_str());
}

}  // namespace

TESSALY_BENCH(doc_pictures)
{
    OleInitialize(nullptr);
    DocMessageHook previous = DocSetMessageHook(QuietMessage);
    if (!Doc().PoolsReady() && !Doc().AllocatePools())
        return;
    const std::string work = GetWorkFolder();
    const std::string path = work + "\\doc_pictures.tly";
    const std::vector<unsigned char> jpeg = ClaimingJpeg(work);
    if (jpeg.empty()) {
        bench::Report("doc_pictures", 0, "", "no JPEG could be made");
        return;
    }
    if (!bench::Variable(kPicturesVariable).empty()) {
        MeasurePicturesHere(path, jpeg);
    } else {
        BuildPictureDocument(jpeg);
        CM30715Doc doc;
        const bool saved = doc.OnSaveDocument(path.c_str()) != FALSE;
        Doc().ReleasePictures();
        Doc().AllocatePools();
        bench::Report("doc_pictures document", (double)FileSize(path), "bytes",
                      std::to_string(kClaimingPictures) + " JPEGs of " + std::to_string(jpeg.size()) +
                          " bytes claiming 8192 x 8192" + (saved ? "" : "; NOT SAVED"));
        if (!bench::RunInOwnProcess("doc_pictures", kPicturesVariable, "1", 600000))
            bench::Report("doc_pictures", 0, "", "could not start the measuring process");
        DeleteFileA(path.c_str());
    }
    DocSetMessageHook(previous);
}
