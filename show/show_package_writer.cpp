/*
 * Builds a slideshow package and then a portable file from it. The package holds a header with the
 * interlude picture's bytes, then, for each slide, its time, transition, centre and JPEG bytes,
 * then the placement records of the animated GIFs and after them those of the videos. The portable
 * file is the player's bytes, the package's bytes and an eight-byte trailer. All writes go through
 * PackageFileWriter, whose first failure sticks, so callers check Ok() once after a group of
 * writes. A failure fills ShowWriteError and removes the file it was writing, and the two public
 * entry points turn bad_alloc into the memory message.
 */
#include "show/show_package_writer.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/gdiplus_scope.h"
#include "core/memory_shortage.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "render/renderer.h"
#include "show/slide_jpeg_batch.h"

namespace {

// Size of the stack buffer CopyFrom moves bytes through.
const size_t kCopyChunk = 1024;
// -1 means no limit. Otherwise each PackageFileWriter, counting only its own bytes, stops at this
// many and fails as a full disk would.
long long g_fileLimit = -1;

// A file written field by field; the first failed write sticks.
class PackageFileWriter {
public:
    explicit PackageFileWriter(FILE* file) : file_(file) {}
    bool Ok() const { return ok_; }
    void Int32(int32_t value)
    {
        unsigned char b[4];
        // The four bytes take WriteCount32's layout, which every count and field in both files
        // shares.
        WriteCount32((uint32_t)value, b);
        Bytes(b, 4);
    }
    void Byte(unsigned char value) { Bytes(&value, 1); }
    void Bytes(const void* bytes, size_t n)
    {
        // Once a write has failed nothing more is written. A zero-length write changes nothing, so
        // an empty interlude or text leaves only its length.
        if (!ok_ || n == 0)
            return;
        size_t room = n;
        // Example: with a limit of 10 and 8 bytes written, a 4-byte write puts 2 bytes, and since
        // 2 != 4 the writer fails. With a room of 0, fwrite is not called at all.
        if (g_fileLimit >= 0 && written_ + (long long)n > g_fileLimit)
            room = (size_t)(g_fileLimit - written_);
        const size_t put = room ? std::fwrite(bytes, 1, room, file_) : 0;
        written_ += (long long)put;
        if (put != n)
            ok_ = false;
    }
    // Copies the whole of source; the number of bytes copied, -1 when a read failed.
    long long CopyFrom(FILE* source)
    {
        unsigned char chunk[kCopyChunk];
        long long copied = 0;
        // The first short read ends the loop, whether it came from end of file or from an error;
        // ferror then tells the two apart. A source whose size is a multiple of 1024 takes one
        // last read that returns 0.
        for (;;) {
            const size_t got = std::fread(chunk, 1, sizeof chunk, source);
            Bytes(chunk, got);
            copied += (long long)got;
            if (got < sizeof chunk)
                break;
        }
        return std::ferror(source) ? -1 : copied;
    }
    // Flushes and closes; false when anything failed.
    bool Close()
    {
        // A second Close returns the stored result, and the destructor then finds nothing to
        // close.
        if (!file_)
            return ok_;
        if (std::fflush(file_) != 0)
            ok_ = false;
        if (std::fclose(file_) != 0)
            ok_ = false;
        file_ = nullptr;
        return ok_;
    }
    ~PackageFileWriter()
    {
        // Closes without reporting; this covers early returns that never reach Close.
        if (file_)
            std::fclose(file_);
    }

private:
    FILE* file_;
    bool ok_ = true;
    long long written_ = 0;
};

// Returns false so callers can write `return Fail(...)` or `ok = out.Ok() || Fail(...)`.
bool Fail(ShowWriteError& error, UINT message, const std::string& prefix = std::string())
{
    error.message = message;
    error.prefix = prefix;
    return false;
}

// The failure of a write that memory could not be had for.
bool FailForMemory(ShowWriteError& error)
{
    error.message = kShowWriteNoMemory;
    error.prefix.clear();
    return false;
}

// A file of the system's C library, closed at the end.
struct ClosedAtEnd {
    FILE* file;
    ~ClosedAtEnd()
    {
        if (file)
            std::fclose(file);
    }
};

// Saturates rather than wrapping, so an out-of-range edge or angle stays at the int32 limit of its
// sign.
int32_t ClampToInt32(long long value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return (int32_t)value;
}

int32_t AngleHundredths(double radians)
{
    // Example: 1.5708 rad gives 157.08, and the cast truncates it to 157. NaN or infinity gives 0.
    // Bounding to ±2e9 keeps the cast to long long in range.
    const double v = radians * 100.0;
    if (!std::isfinite(v))
        return 0;
    return ClampToInt32((long long)std::fmax(std::fmin(v, 2.0e9), -2.0e9));
}

// The order of these writes is the package header's layout. Both flags go out as the ASCII bytes
// '1' or '0'.
void WriteHeader(PackageFileWriter& out, const DocumentHeader& h, int gifs, int videos,
                 const std::vector<unsigned char>& interlude)
{
    const SlideShowSettings& s = h.slideShow;
    out.Int32(h.slideWidth);
    out.Int32(h.slideHeight);
    out.Int32(h.slideCount);
    out.Int32(gifs);
    out.Int32(videos);
    out.Int32(s.startMenu);
    out.Int32(s.endMode);
    out.Byte(s.noEnlarge ? '1' : '0');
    out.Byte(s.autoAdvance ? '1' : '0');
    char text[kShowClosingTextBytes];
    // The closing text is copied so its last byte can be forced to a terminator without touching
    // the document.
    std::memcpy(text, s.ClosingText, sizeof(text));
    text[kShowClosingTextBytes - 1] = '\0';
    out.Bytes(text, sizeof(text));
    out.Int32((int32_t)interlude.size());
    out.Bytes(interlude.data(), interlude.size());
    out.Int32(h.interludeTransparentColour);
    out.Int32(h.interludeFitToSlide);
}

// The name slide `slide` (0-based) goes by in a failure message: its JPEG
// picture's name, numbered from 1.
std::string SlideJpegName(int slide)
{
    char name[32];
    // Slide 0 gives "Slide01.jpeg" and slide 99 gives "Slide100.jpeg"; the %02d only pads.
    std::snprintf(name, sizeof(name), "Slide%02d.jpeg", slide + 1);
    return name;
}

// Appends the length and the bytes of the slide's JPEG picture.
bool AppendSlideBytes(PackageFileWriter& out, const std::vector<unsigned char>& bytes, int slide,
                      ShowWriteError& error)
{
    // An empty picture, or one too long for its 32-bit length, is reported as a read failure
    // naming the slide.
    if (bytes.empty() || bytes.size() > (size_t)INT32_MAX)
        return Fail(error, kShowWriteReadFailed, SlideJpegName(slide) + "\n");
    out.Int32((int32_t)bytes.size());
    out.Bytes(bytes.data(), bytes.size());
    return out.Ok() || Fail(error, kShowWriteTempWrite);
}

// Renders slides first .. first + n - 1 into the batch and starts their
// encoding.
void RenderBatch(DocumentPools& doc, SlideJpegBatch& batch, int first, int n)
{
    RenderContext rc = SlideContext(doc, kRenderModeOutput, nullptr);
    rc.zoom = 1.0f;
    rc.borderColour = 0xFFFFFF;
    // Each slide reuses one context with only the slide and the surface changed. Text layouts are
    // discarded first so each slide lays out its texts at this context's scale.
    for (int k = 0; k < n; ++k) {
        rc.slide = first + k;
        rc.surface = batch.SlotDc(k);
        InvalidateTextLayout(-1);
        RenderSlide(rc);
    }
    // 100 is the quality the writer's declaration names for the JPEG encoding.
    batch.StartEncoding(first, n, 100);
}

// Appends the encoded slides first .. first + n - 1 of the batch in slide
// order; false at the first that fails.
bool AppendBatch(PackageFileWriter& out, const DocumentHeader& h, const SlideJpegBatch& batch, int first, int n,
                 const ShowWriteProgress& progress, ShowWriteError& error)
{
    for (int k = 0; k < n; ++k) {
        const int i = first + k;
        // Five fields come before the picture in each slide record: time, pattern and speed (both
        // held to the player's ranges), then the centre.
        out.Int32(h.slideTimes[i]);
        out.Int32(PackagePattern(h.slideTransitions[i]));
        out.Int32(PackageSpeed(h.slideSpeeds[i]));
        out.Int32(h.slideCentres[i].x);
        out.Int32(h.slideCentres[i].y);
        if (!out.Ok())
            return Fail(error, kShowWriteTempWrite);
        // A memory failure during encoding is checked before an encoding failure, so it gets the
        // memory message rather than the bitmap one.
        if (batch.NoMemory(k))
            return FailForMemory(error);
        if (!batch.Encoded(k))
            return Fail(error, kShowWriteBitmapSave, SlideJpegName(i) + "\n");
        if (!AppendSlideBytes(out, batch.Bytes(k), i, error))
            return false;
        if (progress)
            progress(i + 1);
    }
    return true;
}

// The slides go through two batches in turn, a few at a time: while the
// worker threads encode one, this thread renders the next slides into the
// other, then appends the encoded ones in slide order. The first slide that
// fails, in slide order, fails the write.
bool WriteSlides(PackageFileWriter& out, DocumentPools& doc, HDC screenDc, const ShowWriteProgress& progress,
                 ShowWriteError& error)
{
    const DocumentHeader& h = doc.header;
    SlideJpegBatch one(screenDc, h.slideWidth, h.slideHeight);
    SlideJpegBatch other(screenDc, h.slideWidth, h.slideHeight);
    if (!one.Ok() || !other.Ok())
        return Fail(error, kShowWriteNoMemory);
    GdiPlusScope gdi;
    if (!gdi.ok())
        return Fail(error, kShowWriteBitmapSave, SlideJpegName(0) + "\n");
    SlideJpegBatch* encoding = &one;
    SlideJpegBatch* next = &other;
    const int size = one.Capacity();
    // Example: with 10 slides and a capacity of 4, the batches start at 0, 4 and 8 and hold 4, 4
    // and 2 slides.
    auto count = [&](int first) { return h.slideCount - first < size ? h.slideCount - first : size; };
    if (h.slideCount > 0)
        RenderBatch(doc, *encoding, 0, count(0));
    // Tracing 10 slides with a capacity of 4: at 0 it renders 4..7 into `other` and appends 0..3.
    // At 4 it renders 8..9 into `one` and appends 4..7. At 8 there is no next batch, so it
    // finishes `one` and appends 8..9.
    for (int first = 0; first < h.slideCount; first += size) {
        const int following = first + size;
        if (following < h.slideCount) {
            // Starting the next batch's encoding finishes this one's.
            RenderBatch(doc, *next, following, count(following));
        }
        encoding->FinishEncoding();
        if (!AppendBatch(out, h, *encoding, first, count(first), progress, error))
            return false;
        // The batch just appended becomes free to take the rendering after next.
        std::swap(encoding, next);
    }
    return true;
}

void WritePlacements(PackageFileWriter& out, const DocumentPools& doc, int mediaKind)
{
    const DocumentHeader& h = doc.header;
    // Records are written in object order and only when IsShowMedia passes, so their number equals
    // the header's count for the same kind.
    for (int i = 0; i < h.objectCount; ++i) {
        const ObjectRecord& r = doc.objects[i];
        if (!IsShowMedia(r, mediaKind))
            continue;
        int32_t edges[4];
        PlacementEdges(r, h.slideWidth, h.slideHeight, edges);
        for (int32_t edge : edges)
            out.Int32(edge);
        // A GIF record has the four edges, the angle, the start mode, the slide index and the
        // slide span. A video record has the edges and seven parameters but no angle.
        if (mediaKind == kMediaAnimatedGif) {
            out.Int32(AngleHundredths(r.rotation));
            out.Int32(r.params[kParamMediaStartMode]);
            out.Int32(r.slideIndex);
            out.Int32(r.params[kParamMediaSlides]);
        } else {
            out.Int32(r.params[kParamMediaStartMode]);
            out.Int32(r.slideIndex);
            out.Int32(r.params[kParamMediaSlides]);
            out.Int32(r.params[kParamMediaType]);
            out.Int32(r.params[kParamMediaEndMs]);
            out.Int32(r.params[kParamMediaRepeat]);
            out.Int32(r.params[kParamMediaStartMs]);
            out.Int32(r.params[kParamMediaVolume]);
        }
        const char* bytes = r.text;
        // A null text or a non-positive length is written as length 0 with no bytes.
        const int32_t length = bytes && r.textLength > 0 ? r.textLength : 0;
        out.Int32(length);
        out.Bytes(bytes, (size_t)length);
    }
}

}  // namespace

bool IsShowMedia(const ObjectRecord& r, int mediaKind)
{
    return r.kind == kObjectKindNode && r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == mediaKind;
}

int CountShowMedia(const DocumentPools& doc, int mediaKind)
{
    int n = 0;
    // A document with no object table counts 0.
    if (doc.objects)
        for (int i = 0; i < doc.header.objectCount; ++i)
            n += IsShowMedia(doc.objects[i], mediaKind) ? 1 : 0;
    return n;
}

void PlacementEdges(const ObjectRecord& r, int slideWidth, int slideHeight, int32_t edges[4])
{
    // A slide size of zero or less counts as 1, so the divisions below never divide by zero.
    const long long w = slideWidth > 0 ? slideWidth : 1;
    const long long h = slideHeight > 0 ? slideHeight : 1;
    // Example: slide width 800, centreX 400 and halfWidth 100 give (300 × 10000) / 800 = 3750 for
    // left and (500 × 10000) / 800 = 6250 for right.
    edges[0] = ClampToInt32(((long long)r.centreX - r.halfWidth) * 10000 / w);
    edges[1] = ClampToInt32(((long long)r.centreY - r.halfHeight) * 10000 / h);
    edges[2] = ClampToInt32(((long long)r.centreX + r.halfWidth) * 10000 / w);
    edges[3] = ClampToInt32(((long long)r.centreY + r.halfHeight) * 10000 / h);
}

int PackagePattern(int pattern)
{
    // Any pattern outside 0 .. kShowMaxPattern is stored as 0.
    return pattern >= 0 && pattern <= kShowMaxPattern ? pattern : 0;
}

int PackageSpeed(int speed)
{
    // Below the minimum becomes kShowMinSpeed and above the maximum becomes kShowMaxSpeed; values
    // in between pass unchanged.
    return speed < kShowMinSpeed ? kShowMinSpeed : (speed > kShowMaxSpeed ? kShowMaxSpeed : speed);
}

namespace {

// WriteShowPackage up to the file's end; the file is closed on every path.
bool WritePackageFile(DocumentPools& doc, const std::string& packagePath, HDC screenDc,
                      const ShowWriteProgress& progress, ShowWriteError& error)
{
    const DocumentHeader& h = doc.header;
    // The interlude picture's length and bytes are one and the same buffer.
    MemoryShortageWatch shortage;
    std::vector<unsigned char> interlude;
    // The shortage watch decides whether a failed fetch gets the memory message or the image-data
    // one.
    if (h.interludePicture && !GetPictureBytes(h.interludePicture, interlude))
        return shortage.Seen() ? FailForMemory(error) : Fail(error, kShowWriteImageData);
    if (interlude.size() > (size_t)INT32_MAX)
        return Fail(error, kShowWriteImageData);

    // These counts are taken before any write and go into the header ahead of the placement
    // records they announce.
    const int gifs = CountShowMedia(doc, kMediaAnimatedGif);
    const int videos = CountShowMedia(doc, kMediaVideo);

    // "w+b" truncates any file already at the path.
    FILE* file = std::fopen(packagePath.c_str(), "w+b");
    if (!file)
        return Fail(error, kShowWriteTempCreate);
    PackageFileWriter out(file);
    WriteHeader(out, h, gifs, videos, interlude);
    // Once ok is false the later steps are skipped, but Close below still runs.
    bool ok = out.Ok() || Fail(error, kShowWriteTempWrite);
    ok = ok && WriteSlides(out, doc, screenDc, progress, error);
    if (ok) {
        WritePlacements(out, doc, kMediaAnimatedGif);
        WritePlacements(out, doc, kMediaVideo);
        ok = out.Ok() || Fail(error, kShowWriteTempWrite);
    }
    // A close failure is reported only when nothing failed before it, so the first error's message
    // is the one kept.
    if (!out.Close() && ok)
        ok = Fail(error, kShowWriteTempWrite);
    return ok;
}

}  // namespace

bool WriteShowPackage(DocumentPools& doc, const std::string& packagePath, HDC screenDc,
                      const ShowWriteProgress& progress, ShowWriteError& error)
{
    const DocumentHeader& h = doc.header;
    // A document without objects, or with a slide count or slide size out of range, is refused
    // before any file is touched.
    if (!doc.objects || h.slideCount < 1 || h.slideCount > kShowMaxSlides || h.slideWidth < 1 ||
        h.slideHeight < 1)
        return Fail(error, kShowWriteNoMemory);
    bool ok = false;
    try {
        ok = WritePackageFile(doc, packagePath, screenDc, progress, error);
    } catch (const std::bad_alloc&) {
        ok = FailForMemory(error);
    }
    // The texts were laid out at the package's scale: the editor lays its
    // own out again.
    InvalidateTextLayout(-1);
    if (!ok)
        DeleteFileA(packagePath.c_str());
    return ok;
}

namespace {

// WritePortableShowFile up to the output's end; every file is closed on every
// path. `opened`: the output was made (an earlier one in its place is gone).
bool WritePortableFile(const std::string& outputPath, const std::wstring& playerPath, const std::string& packagePath,
                       int progressBase, const ShowWriteProgress& progress, ShowWriteError& error, bool& opened)
{
    // The player path is wide and opened with _wfopen, while the package path goes through fopen.
    ClosedAtEnd player{_wfopen(playerPath.c_str(), L"rb")};
    if (!player.file)
        return Fail(error, kShowWriteOpenFailed, std::string(kPlayerFileName) + "\n");
    ClosedAtEnd package{std::fopen(packagePath.c_str(), "rb")};
    if (!package.file)
        return Fail(error, kShowWriteOpenFailed, packagePath + "\n");
    FILE* file = std::fopen(outputPath.c_str(), "wb");
    if (!file)
        return Fail(error, kShowWriteOpenFailed);
    // Set only once the output exists, so a failure before this point deletes nothing at
    // outputPath.
    opened = true;
    PackageFileWriter out(file);
    bool ok = true;
    const long long playerLength = out.CopyFrom(player.file);
    // The player's length must lie in 1 .. INT32_MAX, because the trailer stores it in 32 bits.
    if (playerLength <= 0 || playerLength > INT32_MAX)
        ok = Fail(error, kShowWriteReadFailed, std::string(kPlayerFileName) + "\n");
    if (ok && progress)
        progress(progressBase + 1);
    if (ok) {
        const long long packageLength = out.CopyFrom(package.file);
        if (packageLength <= 0)
            ok = Fail(error, kShowWriteReadFailed, packagePath + "\n");
    }
    if (ok && progress)
        progress(progressBase + 2);
    if (ok) {
        // The trailer is the file's last 8 bytes: the magic, then the player's length, which tells
        // where the package begins.
        out.Int32((int32_t)kShowPackageMagic);
        out.Int32((int32_t)playerLength);
        if (!out.Ok())
            ok = Fail(error, kShowWriteOutputWrite, outputPath + "\n");
    }
    if (!out.Close() && ok)
        ok = Fail(error, kShowWriteOutputWrite, outputPath + "\n");
    return ok;
}

}  // namespace

bool WritePortableShowFile(const std::string& outputPath, const std::wstring& playerPath,
                           const std::string& packagePath, int progressBase, const ShowWriteProgress& progress,
                           ShowWriteError& error)
{
    bool ok = false, opened = false;
    try {
        ok = WritePortableFile(outputPath, playerPath, packagePath, progressBase, progress, error, opened);
    } catch (const std::bad_alloc&) {
        ok = FailForMemory(error);
    }
    // Removes only an output this call created, whether the failure was a write or a caught
    // bad_alloc.
    if (!ok && opened)
        DeleteFileA(outputPath.c_str());
    return ok;
}

void SetShowWriteFileLimit(long long bytes)
{
    // Bytes() reads the limit on every write, so it applies at once to writers already open, each
    // against its own count.
    g_fileLimit = bytes;
}

std::wstring PlayerPathBesideProgram()
{
    const std::wstring program = RunningProgramPath();
    // Example: for "C:\app\editor.exe" the player path is "C:\app\" followed by kPlayerFileName.
    const size_t slash = program.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return std::wstring();
    std::wstring player = program.substr(0, slash + 1);
    // Each byte of the name is widened as it stands, with no code-page conversion.
    for (const char* c = kPlayerFileName; *c; ++c)
        player += (wchar_t)*c;
    return player;
}
