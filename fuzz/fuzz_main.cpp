// tessaly_fuzz seeds <folder>                   write seed documents and pictures
// tessaly_fuzz make <seeds> <out> <count> <seed> [reader]
//                                               write damaged variants of the seeds (only inputs for
//                                               the reader named: stream, cabinet, package, clipboard,
//                                               drop or picture; or metafile, metafiles written record
//                                               by record alone)
// tessaly_fuzz run <folder> [ms] [first] [end] read the files from the first-th to before the end-th;
//                                               exit 0 when none crashed or hung
#include "fuzz/fuzz.h"
#include "core/cabinet_check.h"
#include "core/doc_buffers.h"
#include "core/doc_cabinet.h"
#include "core/doc_messages.h"
#include "core/memory_shortage.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "editor/drop_decoding.h"
#include "editor/slide_clipboard.h"
#include "fw/gdi.h"
#include "fw/message_box.h"
#include "tests/common/memory_limit.h"
#include <psapi.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

FuzzModel::FuzzModel(DocumentPools* pools)
{
    if (pools) {
        ownsPools = false;
        model.header = &pools->header;
        model.objects = pools->objects;
        model.tables = pools->tables;
        model.plusObjects = pools->plusObjects;
    } else {
        model.header = (DocumentHeader*)std::calloc(1, sizeof(DocumentHeader));
        model.objects = (ObjectRecord*)std::calloc(kObjectPoolSlots, sizeof(ObjectRecord));
        model.tables = (TableRecord*)std::calloc(kTablePoolSlots, sizeof(TableRecord));
        model.plusObjects = (PlusObjectRecord*)std::calloc(kPlusPoolSlots, sizeof(PlusObjectRecord));
    }
    if (!model.header || !model.objects || !model.tables || !model.plusObjects) {
        std::fprintf(stderr, "tessaly_fuzz: no memory for the pools\n");
        std::exit(4);
    }
    Defaults();
}

FuzzModel::~FuzzModel()
{
    Release();
    if (!ownsPools)
        return;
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
    try {
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            b.insert(b.end(), chunk, chunk + n);
    } catch (const std::bad_alloc&) {
        // Memory ran out (the inputs read while it does): the file is let go.
        std::fclose(f);
        throw;
    }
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
int QuietBox(HWND, const std::string&, const std::string&, UINT flags)
{
    return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
}

// What the watchdog and the crash handler report.
std::atomic<ULONGLONG> g_started{0};
std::atomic<int> g_index{-1};
std::vector<std::string>* g_names = nullptr;
DWORD g_limit = 10000;
size_t g_first = 0;   // the first input read (a long pass goes on after a crash)
size_t g_end = (size_t)-1;   // the input after the last one read (workers side by side share a folder)

// No input may take the process past this much memory.
const unsigned long long kMemoryLimit = 1ull << 30;
// Nor may a metafile play for longer than this into a small bitmap, nor a
// slide draw for longer (milliseconds): either takes well under a second,
// and this leaves room for a loaded machine.
const ULONGLONG kPlayLimit = 5000;
std::atomic<ULONGLONG> g_playing{0};   // when the metafile being played started
std::atomic<ULONGLONG> g_drawing{0};   // when the slide being drawn started
double g_longestDrawing = 0;           // of the input being read, in seconds

// Writes "tessaly_fuzz: <what> on <input> (input <n>)".
void Report(const char* what)
{
    char line[512];
    int i = g_index.load();
    std::snprintf(line, sizeof line, "tessaly_fuzz: %s on %s (input %d)\n", what,
                  g_names && i >= 0 && i < (int)g_names->size() ? (*g_names)[i].c_str() : "?", i);
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, (DWORD)std::strlen(line), &written, nullptr);
}

void Report(const char* what, DWORD code, const void* address = nullptr)
{
    char line[128];
    std::snprintf(line, sizeof line, "%s 0x%08lX at %p", what, (unsigned long)code, address);
    Report(line);
}

// An exception no reader caught (memory that ran out, a std::bad_alloc, is
// the one a reader may meet) ends the program as a crash does.
void OnTerminate()
{
    Report("CRASH: an exception reached the top");
    TerminateProcess(GetCurrentProcess(), 2);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* e)
{
    const EXCEPTION_RECORD* r = e ? e->ExceptionRecord : nullptr;
    Report("CRASH", r ? r->ExceptionCode : 0, r ? r->ExceptionAddress : nullptr);
    TerminateProcess(GetCurrentProcess(), 2);
    return EXCEPTION_EXECUTE_HANDLER;
}

// The most memory the process has held: the larger of its peak working set
// and its peak pagefile use, and of the current ones (Wine reports the
// current pagefile use as the peak). Peaks only grow, and the process ends
// at the first input that takes them past the limit, so an input that does
// is always the one running when they are seen past it.
unsigned long long PeakMemory()
{
    using GetInfo = BOOL(WINAPI*)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);
    static const GetInfo info =
        (GetInfo)(void*)GetProcAddress(LoadLibraryA("psapi.dll"), "GetProcessMemoryInfo");
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    if (!info || !info(GetCurrentProcess(), &pmc, sizeof pmc))
        return 0;
    return std::max<unsigned long long>(
        {pmc.PeakWorkingSetSize, pmc.PeakPagefileUsage, pmc.WorkingSetSize, pmc.PagefileUsage});
}

// Reports the input and ends the process when it took the process past the
// memory limit.
void CheckMemory()
{
    const unsigned long long peak = PeakMemory();
    if (peak <= kMemoryLimit)
        return;
    char what[96];
    std::snprintf(what, sizeof what, "MEMORY %.1f MB, beyond the %llu MB an input may take",
                  static_cast<double>(peak) / (1 << 20), kMemoryLimit >> 20);
    Report(what);
    TerminateProcess(GetCurrentProcess(), 5);
}

// Every 20 ms the memory, every 200 ms the time an input has taken: a
// picture that takes gigabytes is stopped on its way there.
DWORD WINAPI Watchdog(void*)
{
    for (int tick = 1;; ++tick) {
        Sleep(20);
        if (g_started.load())
            CheckMemory();
        if (tick % 10)
            continue;
        ULONGLONG started = g_started.load();
        if (started && GetTickCount64() - started > g_limit) {
            Report("HANG", g_limit);
            TerminateProcess(GetCurrentProcess(), 3);
        }
        const struct {
            ULONGLONG started;
            const char* what;
        } timed[] = {{g_playing.load(), "a metafile played"}, {g_drawing.load(), "a slide drew"}};
        for (const auto& t : timed)
            if (t.started && GetTickCount64() - t.started > kPlayLimit) {
                char what[80];
                std::snprintf(what, sizeof what, "SLOW %s for more than %llu ms", t.what, kPlayLimit);
                Report(what);
                TerminateProcess(GetCurrentProcess(), 6);
            }
    }
}

// Draws every picture of a document that was read, and its interlude as the
// slideshow shows it.
void DrawModelPictures(FuzzModel& m)
{
    const DocumentHeader& h = *m.model.header;
    DrawPicture(h.interludePicture);
    DrawInterlude(h.interludePicture, h.interludeTransparentColour, h.interludeFitToSlide, h.slideWidth,
                  h.slideHeight);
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
bool RoundTrips(FuzzModel& first, FuzzModel& second, const std::string& scratch, const std::string& input,
                bool starving)
{
    MemoryShortageWatch shortage;
    std::string a = scratch + "\\a.stream", b = scratch + "\\b.stream";
    bool same = WriteStream(first, a) && ReadStream(second, a) && WriteStream(second, b);
    Bytes x = ReadAll(a), y = ReadAll(b);
    same = same && MaskPointerCells(x) && MaskPointerCells(y) && x == y;
    // A write or a read that memory failed on the way is no broken promise.
    if (!same && starving && shortage.Seen())
        same = true;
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

// Inputs given to each reader and accepted by it.
enum Reader { kStream, kCabinet, kPackage, kClipboard, kDrop, kPicture, kInserted, kReaders };
const char* const kReaderNames[kReaders] = {"document streams", "cabinets", "show packages", "slide clipboard files",
                                            "drops", "pictures", "inserted picture files"};

struct Tally {
    int inputs = 0, failures = 0;
    int starved = 0;         // inputs read while memory ran out on the way
    int endedByMemory = 0;   // of them, those whose reading memory ended
    int given[kReaders] = {}, accepted[kReaders] = {};
    double seconds[kReaders] = {};   // reading and drawing, per reader (what a long pass spends where)
    // Each reader's costliest input: its time and name (which inputs a slow pass spends on).
    double input[kReaders] = {}, slowest[kReaders] = {};
    std::string slowestName[kReaders];
    // The longest drawing of a slide, and its input.
    double drawing = 0;
    std::string drawingName;
    LARGE_INTEGER mark = {};
    void Note(Reader r, bool ok)
    {
        ++given[r];
        accepted[r] += ok ? 1 : 0;
        Lap(r);
    }
    // The time since the last lap goes to the reader.
    void Lap(Reader r)
    {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        if (mark.QuadPart) {
            const double lap = (double)(now.QuadPart - mark.QuadPart) / (double)frequency.QuadPart;
            seconds[r] += lap;
            input[r] += lap;
        }
        mark = now;
    }
    void Restart()
    {
        mark.QuadPart = 0;
        Lap(kStream);
    }
    // The input's times per reader, each against the reader's costliest.
    void EndInput(const std::string& name)
    {
        const double drawn = TakeLongestSlideDrawing();
        if (drawn > drawing) {
            drawing = drawn;
            drawingName = name;
        }
        for (int r = 0; r < kReaders; ++r) {
            if (input[r] > slowest[r]) {
                slowest[r] = input[r];
                slowestName[r] = name;
            }
            input[r] = 0;
        }
    }
};

void Fail(Tally& t, const char* what, const std::string& name)
{
    ++t.failures;
    std::fprintf(stderr, "tessaly_fuzz: %s: %s\n", what, name.c_str());
}

// Empties the fuzzer's document and gives it the defaults of a new one.
void Reset(FuzzModel& m)
{
    m.Release();
    *m.model.header = DocumentHeader();
    m.Defaults();
}

// A quarter of the inputs is read while memory runs out on the way, from a
// step each input chooses through its bytes on (the test support's limit,
// tests/common/memory_limit.h: from the n-th block of at least 1 KB to
// 128 KB the program and the system's picture libraries ask for, every one
// of that size fails): a reader or drawing that memory fails must refuse or
// keep less, and still neither crash, hang, nor leave anything behind. Null
// for the other inputs.
std::unique_ptr<testsupport::MemoryLimit> StarvingLimitFor(const Bytes& bytes)
{
    uint32_t h = 2166136261u;   // FNV-1a of the bytes
    for (unsigned char b : bytes)
        h = (h ^ b) * 16777619u;
    if (h % 4 != 0)
        return nullptr;
    const size_t block = (size_t)1024 << ((h >> 2) % 8);
    const long step = 1 + (long)((h >> 5) % 48);
    return std::unique_ptr<testsupport::MemoryLimit>(
        new testsupport::MemoryLimit(block, testsupport::MemoryLimit::FromStep{step}));
}

// Runs a reader that refuses what memory cannot be had for itself and
// throws nothing: memory that runs out in it and escapes it (a
// std::bad_alloc) breaks its promise.
template <class Read>
void Refusing(Tally& t, const std::string& name, const char* reader, Read read)
{
    try {
        read();
    } catch (const std::bad_alloc&) {
        Fail(t, (std::string(reader) + " let memory that ran out escape").c_str(), name);
    }
}

// One input through every reader it could reach, drawing what they accept.
// `starving`: memory runs out on the way.
void TryReaders(const std::string& path, const Bytes& bytes, const std::string& name, const std::string& scratch,
                bool starving, FuzzModel& m, FuzzModel& back, Tally& t)
{
    t.Restart();
    // The stream reader, into the program's own pools, then the renderer.
    Reset(m);
    bool read = false;
    Refusing(t, name, "the document reader", [&] { read = ReadStream(m, path) != 0; });
    t.Note(kStream, read);
    if (read) {
        DrawModelPictures(m);
        DrawSlides(FuzzDocument());
        if (!RoundTrips(m, back, scratch, path, starving))
            Fail(t, "accepted stream does not read back the same", name);
    }
    Reset(m);
    t.Lap(kStream);
    // The cabinet reader, then the stream reader on what it unpacked.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "MSCF", 4) == 0) {
        std::string member;
        Refusing(t, name, "the cabinet reader", [&] { member = UnpackFile(path, scratch); });
        t.Note(kCabinet, !member.empty());
        if (!member.empty()) {
            bool unpacked = false;
            Refusing(t, name, "the document reader", [&] { unpacked = ReadStream(m, member) != 0; });
            if (unpacked) {
                DrawModelPictures(m);
                DrawSlides(FuzzDocument());
            }
            Reset(m);
            DeleteFileA(member.c_str());
        }
        // Nothing may be left behind, whatever the cabinet held.
        if (!FilesOf(scratch).empty())
            Fail(t, "the cabinet reader left files behind", name);
        t.Lap(kCabinet);
    }
    // The slide clipboard reader, and an accepted file onto an empty slide.
    {
        SlideClipboardContent clip;
        bool parsed = ParseSlideClipboard(bytes.data(), bytes.size(), clip);
        t.Note(kClipboard, parsed);
        if (parsed)
            DrawClipboardOnSlide(FuzzDocument(), clip);
        Reset(m);
        t.Lap(kClipboard);
    }
    // The portable show's package reader, drawing as the player does.
    t.Note(kPackage, TryShowPackage(bytes));
    // Drop data: the bytes as a dropped bitmap, a file list, an HTML block, a
    // URL and a text. The decoders give their texts as strings: memory that
    // runs out on the way ends the drop, which the view's drop handler tells.
    try {
        bool dib = TryDroppedBitmap(bytes);
        std::vector<std::string> files = drop::DroppedFileNames(bytes.data(), bytes.size());
        const char* text = reinterpret_cast<const char*>(bytes.data());
        std::string url = drop::HtmlSourceUrl(text, bytes.size());
        std::string asText(text, bytes.size());
        std::string picture = asText;
        bool urlType = !drop::DetectUrlPictureType(picture).empty();
        drop::PercentDecode(asText);
        drop::Utf8ToShiftJis(asText);
        drop::Utf16ToShiftJis(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
        drop::ShiftJisScore(asText.data(), asText.size());
        drop::IsUtf8(url);
        t.Note(kDrop, dib || !files.empty() || !url.empty() || urlType);
    } catch (const std::bad_alloc&) {
        if (!starving)
            throw;
        t.Note(kDrop, false);
    }
    // Plus-object and block files.
    if (TryDigitFile(path, bytes))
        Fail(t, "a digit file broke its reader's promise", name);
    t.Restart();
    // The picture loader, and the file inserted as a picture.
    if (IdentifyPicture(bytes.data(), bytes.size()) != PictureFormat::Unknown) {
        IPicture* p = nullptr;
        Refusing(t, name, "the picture loader", [&] { p = LoadPictureFromBytes(bytes.data(), bytes.size()); });
        t.Note(kPicture, p != nullptr);
        if (p) {
            DrawPicture(p);
            p->Release();
        }
        t.Lap(kPicture);
        t.Note(kInserted, TryInsertedFile(path, bytes));
    }
}

void TryInput(const std::string& folder, const std::string& name, const std::string& scratch, FuzzModel& m,
              FuzzModel& back, Tally& t)
{
    const std::string path = folder + "\\" + name;
    const Bytes bytes = ReadAll(path);
    const std::unique_ptr<testsupport::MemoryLimit> starving = StarvingLimitFor(bytes);
    t.starved += starving ? 1 : 0;
    // Memory that runs out may end what hands texts and lists back, or
    // draws: their callers tell it (the editor's window procedures, its drop
    // handler). The rest of the input is then not read.
    try {
        TryReaders(path, bytes, name, scratch, starving != nullptr, m, back, t);
    } catch (const std::bad_alloc&) {
        if (!starving)
            throw;
        ++t.endedByMemory;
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
    FuzzModel m(&FuzzDocument()), back;
    Tally t;
    for (size_t i = g_first; i < names.size() && i < g_end; ++i) {
        g_index = (int)i;
        g_started = GetTickCount64();
        TryInput(folder, names[i], scratch, m, back, t);
        t.EndInput(names[i]);
        CheckMemory();
        g_started = 0;
        Clear(scratch);
        ++t.inputs;
    }
    RemoveDirectoryA(scratch.c_str());
    std::printf("tessaly_fuzz: %d inputs (%d of them read while memory ran out, %d ended by it), %d failures, no "
                "crash, no hang; peak memory %llu MB\n",
                t.inputs, t.starved, t.endedByMemory, t.failures, PeakMemory() >> 20);
    for (int r = 0; r < kReaders; ++r) {
        std::printf("tessaly_fuzz: reader %s: %d given, %d accepted, %.1f s", kReaderNames[r], t.given[r],
                    t.accepted[r], t.seconds[r]);
        if (t.given[r] > 0 && t.slowest[r] >= 0.005)
            std::printf(", the costliest %s in %.2f s", t.slowestName[r].c_str(), t.slowest[r]);
        std::printf("\n");
    }
    if (t.drawing > 0)
        std::printf("tessaly_fuzz: the longest drawing of a slide %s in %.3f s\n", t.drawingName.c_str(), t.drawing);
    return t.failures ? 1 : 0;
}

} // namespace

PlayTimer::PlayTimer(IPicture* picture)
{
    short type = PICTYPE_UNINITIALIZED;
    timed_ = picture && SUCCEEDED(picture->get_Type(&type)) &&
             (type == PICTYPE_METAFILE || type == PICTYPE_ENHMETAFILE);
    if (timed_)
        g_playing = GetTickCount64();
}

PlayTimer::~PlayTimer()
{
    if (timed_)
        g_playing = 0;
}

namespace {

long long Ticks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

} // namespace

SlideTimer::SlideTimer() : started_(Ticks())
{
    g_drawing = GetTickCount64();
}

SlideTimer::~SlideTimer()
{
    g_drawing = 0;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    g_longestDrawing = std::max(g_longestDrawing, (double)(Ticks() - started_) / (double)frequency.QuadPart);
}

double TakeLongestSlideDrawing()
{
    const double longest = g_longestDrawing;
    g_longestDrawing = 0;
    return longest;
}

int main(int argc, char** argv)
{
    OleInitialize(nullptr);
    DocSetMessageHook(QuietMessage);
    FwSetMessageBoxHook(QuietBox);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // A crash anywhere is reported and ends the process (no debugger waits).
    SetUnhandledExceptionFilter(OnCrash);
    std::set_terminate(OnTerminate);
    std::string mode = argc > 1 ? argv[1] : "";
    int rc = 64;
    if (mode == "seeds" && argc == 3) {
        CreateDirectoryA(argv[2], nullptr);
        int n = WriteSeeds(argv[2]);
        std::printf("tessaly_fuzz: %d seeds\n", n);
        rc = n > 0 ? 0 : 1;
    } else if (mode == "make" && (argc == 6 || argc == 7)) {
        CreateDirectoryA(argv[3], nullptr);
        int n = MakeVariants(argv[2], argv[3], std::atoi(argv[4]), (uint32_t)std::strtoul(argv[5], nullptr, 10),
                             argc == 7 ? argv[6] : "");
        std::printf("tessaly_fuzz: %d damaged inputs\n", n);
        rc = n > 0 ? 0 : 1;
    } else if (mode == "run" && argc >= 3 && argc <= 6) {
        if (argc >= 4)
            g_limit = (DWORD)std::strtoul(argv[3], nullptr, 10);
        if (argc >= 5)
            g_first = (size_t)std::strtoul(argv[4], nullptr, 10);
        if (argc == 6)
            g_end = (size_t)std::strtoul(argv[5], nullptr, 10);
        rc = Run(argv[2]);
    } else {
        std::fprintf(stderr, "usage: tessaly_fuzz seeds <folder> | make <seeds> <out> <count> <seed> [reader] | "
                             "run <folder> [milliseconds] [first input] [end]\n");
    }
    std::fflush(stdout);
    OleUninitialize();
    return rc;
}
