// Documents on disk: the largest document (10,000 objects with texts, 100
// tables, 100 plus objects, 100 slides) through the stream, the cabinet and
// an undo snapshot, each next to a plain write and read of the same bytes.
#include "bench/bench.h"
#include "editor/app.h"
#include "core/cabinet_check.h"
#include "core/doc_buffers.h"
#include "core/doc_messages.h"
#include "core/doc_stream.h"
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
    theApp.ReleasePictures();
    theApp.FreeTexts();
    DocumentHeader& h = theApp.header;
    std::memset(&h, 0, sizeof h);
    h.zoom = 1.0f;
    h.slideWidth = h.slideHeight = 1000;
    h.slideCount = kMaxSlides;
    h.mainSelection = -1;
    h.gridKind = -1;
    for (int i = 0; i < kMaxObjects; ++i) {
        ObjectRecord& r = theApp.objects[i];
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
        TableRecord& tb = theApp.tables[t];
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
        PlusObjectRecord& pl = theApp.plusObjects[p];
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

} // namespace

TESSALY_BENCH(doc_largest)
{
    OleInitialize(nullptr);
    DocMessageHook previous = DocSetMessageHook(QuietMessage);
    if (!theApp.PoolsReady() && !theApp.AllocatePools())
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
    }, 1, 5);
    bench::Report("stream size", (double)bytes.size(), "bytes", streamPath);
    bench::Report("stream write", write * 1000, "ms", "");
    bench::Report("plain write of the same bytes", plainWrite * 1000, "ms", "");

    double read = bench::Time([&] {
        FILE* f = std::fopen(streamPath.c_str(), "rb");
        theApp.ReleasePictures();
        theApp.FreeTexts();
        ReadDocumentStream(f);
        std::fclose(f);
    }, 1, 5);
    double plainRead = bench::Time([&] { ReadAll(plainPath); }, 1, 5);
    bench::Report("stream read", read * 1000, "ms", "objects " + std::to_string(theApp.header.objectCount));
    bench::Report("plain read of the same bytes", plainRead * 1000, "ms", "");

    CM30715Doc doc;
    std::string docPath = work + "\\doc_bench.tly";
    double save = bench::Time([&] { doc.OnSaveDocument(docPath.c_str()); }, 1, 3);
    double open = bench::Time([&] { doc.OnOpenDocument(docPath.c_str()); }, 1, 3);
    bench::Report("save through the cabinet", save * 1000, "ms", "");
    bench::Report("open through the cabinet", open * 1000, "ms",
                  "objects " + std::to_string(theApp.header.objectCount));
    bench::Report("plain write + read of the stream bytes", (plainWrite + plainRead) * 1000, "ms", "");
    // The walk of the cabinet (sizes, checksums, deflate data) is part of the open.
    bool whole = false;
    double walk = bench::Time([&] { whole = CheckCabinetFile(docPath); }, 1, 3);
    bench::Report("cabinet walk before unpacking", walk * 1000, "ms", whole ? "whole" : "REFUSED");
    bench::Report("cabinet size", (double)FileSize(docPath), "bytes", docPath + " (compare gzip -6 of the stream)");

    double snapshot = bench::Time([&] {
        std::string p = MakeSnapshot();
        DeleteFileA(p.c_str());
    }, 1, 5);
    bench::Report("one undo snapshot", snapshot * 1000, "ms",
                  "x" + std::to_string(snapshot / plainWrite).substr(0, 4) + " of a plain write");

    // The stream file stays for a comparison with gzip -6 outside the program.
    DeleteFileA(plainPath.c_str());
    DeleteFileA(docPath.c_str());
    DeleteFileA((work + "\\doc_bench(back).V2A").c_str());
    theApp.ReleasePictures();
    theApp.FreeTexts();
    theApp.header.objectCount = theApp.header.tableCount = theApp.header.plusObjectCount = 0;
    DocSetMessageHook(previous);
}
