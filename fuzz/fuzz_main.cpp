// tessaly_fuzz seeds <folder>                   write seed documents and pictures
// tessaly_fuzz make <seeds> <out> <count> <seed> write damaged variants of the seeds
// tessaly_fuzz run <folder> [milliseconds]      read every file; exit 0 when none crashed or hung
#include "fuzz/fuzz.h"
#include "core/cabinet_check.h"
#include "core/doc_buffers.h"
#include "core/doc_cabinet.h"
#include "core/doc_messages.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "editor/drop_decoding.h"
#include "fw/gdi.h"
#include "editor/slide_clipboard.h"
#include <psapi.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

FuzzModel::FuzzModel()
{
    model.header = (DocumentHeader*)std::calloc(1, sizeof(DocumentHeader));
    model.objects = (ObjectRecord*)std::calloc(kObjectPoolSlots, sizeof(ObjectRecord));
    model.tables = (TableRecord*)std::calloc(kTablePoolSlots, sizeof(TableRecord));
    model.plusObjects = (PlusObjectRecord*)std::calloc(kPlusPoolSlots, sizeof(PlusObjectRecord));
    if (!model.header || !model.objects || !model.tables || !model.plusObjects) {
        std::fprintf(stderr, "tessaly_fuzz: no memory for the pools\n");
        std::exit(4);
    }
    Defaults();
}

FuzzModel::~FuzzModel()
{
    Release();
    std::free(model.header);
    std::free(model.objects);
    std::free(model.tables);
    std::free(model.plusObjects);
}

void FuzzModel::Defaults()
{
    DocumentHeader& h = *model.header;
    h.mainSelection = h.selectedHandle = h.currentAdjustHandle = -1;
    h.zoom = 1.0f;
    h.slideWidth = h.slideHeight = 1000;
    h.slideCount = 1;
    h.gridKind = -1;
    h.interludeTransparentColour = -1;
}

void FuzzModel::Release()
{
    ReleaseModelBuffers(model, model.header->objectCount);
    model.header->objectCount = model.header->tableCount = model.header->plusObjectCount = 0;
}

Bytes ReadAll(const std::string& path)
{
    Bytes b;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return b;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        b.insert(b.end(), chunk, chunk + n);
    std::fclose(f);
    return b;
}

bool WriteAll(const std::string& path, const Bytes& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::vector<std::string> FilesOf(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(d.cFileName);
    } while (FindNextFileA(h, &d));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

bool PackFile(const std::string& source, const std::string& folder, const std::string& name)
{
    CabinetJob job;
    job.mode = 1;
    job.sourceFile = source;
    job.memberName = name;
    job.cabinetFolder = folder + "\\";
    job.cabinetName = name;
    return PackCabinet(job, nullptr) == 1;
}

std::string UnpackFile(const std::string& cabinet, const std::string& folder)
{
    CabinetJob job;
    size_t slash = cabinet.find_last_of('\\');
    job.cabinetFolder = cabinet.substr(0, slash + 1);
    job.cabinetName = cabinet.substr(slash + 1);
    job.destinationFolder = folder + "\\";
    if (!UnpackCabinet(job, nullptr))
        return std::string();
    return folder + "\\" + job.unpackedMember;
}

namespace {

int QuietMessage(UINT, const std::string&, UINT) { return IDOK; }

// What the watchdog and the crash handler report.
std::atomic<ULONGLONG> g_started{0};
std::atomic<int> g_index{-1};
std::vector<std::string>* g_names = nullptr;
DWORD g_limit = 10000;

void Report(const char* what, DWORD code, const void* address = nullptr)
{
    char line[512];
    int i = g_index.load();
    std::snprintf(line, sizeof line, "tessaly_fuzz: %s 0x%08lX at %p on %s\n", what, (unsigned long)code, address,
                  g_names && i >= 0 && i < (int)g_names->size() ? (*g_names)[i].c_str() : "?");
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, (DWORD)std::strlen(line), &written, nullptr);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* e)
{
    const EXCEPTION_RECORD* r = e ? e->ExceptionRecord : nullptr;
    Report("CRASH", r ? r->ExceptionCode : 0, r ? r->ExceptionAddress : nullptr);
    TerminateProcess(GetCurrentProcess(), 2);
    return EXCEPTION_EXECUTE_HANDLER;
}

DWORD WINAPI Watchdog(void*)
{
    for (;;) {
        Sleep(200);
        ULONGLONG started = g_started.load();
        if (started && GetTickCount64() - started > g_limit) {
            Report("HANG", g_limit);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }
}

// Draws the picture once into a small bitmap: playing a metafile or
// converting a bitmap is where hostile records and pixels would do harm.
void DrawPicture(IPicture* picture)
{
    FwBitmap drawn(RenderPictureToBitmap(picture, 64, 48));
}

// Draws every picture of a document that was read.
void DrawModelPictures(FuzzModel& m)
{
    DrawPicture(m.model.header->interludePicture);
    for (int i = 0; i < m.model.header->objectCount; ++i)
        DrawPicture(m.model.objects[i].picture);
}

// Reads a stream file into the model; 1 when accepted.
int ReadStream(FuzzModel& m, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    int ok = ReadDocumentStream(m.model, f);
    std::fclose(f);
    return ok;
}

bool WriteStream(FuzzModel& m, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = WriteDocumentStream(m.model, f) == 1;
    return std::fclose(f) == 0 && ok;
}

// An accepted stream, written and read back, writes the same bytes again
// (pointer cells aside, which hold the writer's addresses).
// The two writes of a stream that does not are kept beside the input as
// ".first" and ".second".
bool RoundTrips(FuzzModel& first, FuzzModel& second, const std::string& scratch, const std::string& input)
{
    std::string a = scratch + "\\a.stream", b = scratch + "\\b.stream";
    bool same = WriteStream(first, a) && ReadStream(second, a) && WriteStream(second, b);
    Bytes x = ReadAll(a), y = ReadAll(b);
    same = same && MaskPointerCells(x) && MaskPointerCells(y) && x == y;
    if (!same) {
        WriteAll(input + ".first", x);
        WriteAll(input + ".second", y);
    }
    second.Release();
    DeleteFileA(a.c_str());
    DeleteFileA(b.c_str());
    return same;
}

} // namespace

namespace {

struct Tally {
    int inputs = 0, streamsAccepted = 0, cabinetsAccepted = 0, picturesAccepted = 0, clipboardsAccepted = 0,
        failures = 0;
};

void Fail(Tally& t, const char* what, const std::string& name)
{
    ++t.failures;
    std::fprintf(stderr, "tessaly_fuzz: %s: %s\n", what, name.c_str());
}

// One input through every reader it could reach.
void TryInput(const std::string& folder, const std::string& name, const std::string& scratch, FuzzModel& m,
              FuzzModel& back, Tally& t)
{
    std::string path = folder + "\\" + name;
    Bytes bytes = ReadAll(path);
    // The stream reader.
    if (ReadStream(m, path)) {
        ++t.streamsAccepted;
        DrawModelPictures(m);
        if (!RoundTrips(m, back, scratch, path))
            Fail(t, "accepted stream does not read back the same", name);
    }
    m.Release();
    // The cabinet reader, then the stream reader on what it unpacked.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "MSCF", 4) == 0) {
        std::string member = UnpackFile(path, scratch);
        if (!member.empty()) {
            ++t.cabinetsAccepted;
            if (ReadStream(m, member))
                DrawModelPictures(m);
            m.Release();
            DeleteFileA(member.c_str());
        }
        // Nothing may be left behind, whatever the cabinet held.
        if (!FilesOf(scratch).empty())
            Fail(t, "the cabinet reader left files behind", name);
    }
    // The slide clipboard reader, and an accepted file onto a slide.
    {
        SlideClipboardContent clip;
        if (ParseSlideClipboard(bytes.data(), bytes.size(), clip))
            ++t.clipboardsAccepted;
    }
    // Drop data: the bytes as a dropped bitmap, an HTML block, a URL and a text.
    if (HBITMAP dib = drop::DibToBitmap(bytes.data(), bytes.size()))
        DeleteObject(dib);
    {
        const char* text = reinterpret_cast<const char*>(bytes.data());
        std::string url = drop::HtmlSourceUrl(text, bytes.size());
        std::string asText(text, bytes.size());
        drop::DetectUrlPictureType(asText);
        drop::PercentDecode(asText);
        drop::Utf8ToShiftJis(asText);
        drop::ShiftJisScore(asText.data(), asText.size());
        drop::IsUtf8(url);
    }
    // Plus-object and block files.
    if (TryDigitFile(path, bytes))
        Fail(t, "a digit file broke its reader's promise", name);
    // The picture loader.
    if (IdentifyPicture(bytes.data(), bytes.size()) != PictureFormat::Unknown) {
        IPicture* p = LoadPictureFromBytes(bytes.data(), bytes.size());
        if (p) {
            ++t.picturesAccepted;
            DrawPicture(p);
            p->Release();
        }
    }
}

void Clear(const std::string& folder)
{
    for (const std::string& name : FilesOf(folder)) {
        SetFileAttributesA((folder + "\\" + name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA((folder + "\\" + name).c_str());
    }
}

int Run(const std::string& folder)
{
    std::vector<std::string> names = FilesOf(folder);
    g_names = &names;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string scratch = std::string(temp) + "tessaly_fuzz_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(scratch.c_str(), nullptr);
    CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));
    FuzzModel m, back;
    Tally t;
    for (size_t i = 0; i < names.size(); ++i) {
        g_index = (int)i;
        g_started = GetTickCount64();
        TryInput(folder, names[i], scratch, m, back, t);
        g_started = 0;
        Clear(scratch);
        ++t.inputs;
    }
    RemoveDirectoryA(scratch.c_str());
    PROCESS_MEMORY_COUNTERS_EX pmc = {};
    pmc.cb = sizeof pmc;
    using GetInfo = BOOL(WINAPI*)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);
    GetInfo info = (GetInfo)(void*)GetProcAddress(LoadLibraryA("psapi.dll"), "GetProcessMemoryInfo");
    if (info)
        info(GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&pmc, sizeof pmc);
    std::printf("tessaly_fuzz: %d inputs, %d streams, %d cabinets, %d pictures and %d slide clipboard files "
                "accepted, %d failures, no crash, no hang; peak memory %lu MB\n",
                t.inputs, t.streamsAccepted, t.cabinetsAccepted, t.picturesAccepted, t.clipboardsAccepted, t.failures,
                (unsigned long)(pmc.PeakWorkingSetSize >> 20));
    return t.failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    OleInitialize(nullptr);
    DocSetMessageHook(QuietMessage);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // A crash anywhere is reported and ends the process (no debugger waits).
    SetUnhandledExceptionFilter(OnCrash);
    std::string mode = argc > 1 ? argv[1] : "";
    int rc = 64;
    if (mode == "seeds" && argc == 3) {
        CreateDirectoryA(argv[2], nullptr);
        int n = WriteSeeds(argv[2]);
        std::printf("tessaly_fuzz: %d seeds\n", n);
        rc = n > 0 ? 0 : 1;
    } else if (mode == "make" && argc == 6) {
        CreateDirectoryA(argv[3], nullptr);
        int n = MakeVariants(argv[2], argv[3], std::atoi(argv[4]), (uint32_t)std::strtoul(argv[5], nullptr, 10));
        std::printf("tessaly_fuzz: %d damaged inputs\n", n);
        rc = n > 0 ? 0 : 1;
    } else if (mode == "run" && (argc == 3 || argc == 4)) {
        if (argc == 4)
            g_limit = (DWORD)std::strtoul(argv[3], nullptr, 10);
        rc = Run(argv[2]);
    } else {
        std::fprintf(stderr, "usage: tessaly_fuzz seeds <folder> | make <seeds> <out> <count> <seed> | "
                             "run <folder> [milliseconds]\n");
    }
    std::fflush(stdout);
    OleUninitialize();
    return rc;
}
