#include "show/show_package_reader.h"
#include <ole2.h>
#include <olectl.h>
#include <new>
#include "core/memory_shortage.h"
#include "core/picture_budget.h"
#include "core/picture_check.h"
#include "core/picture_io.h"
#include "core/show_message.h"

// ---- the program's own file ---------------------------------------------------

ShowPackageFile::~ShowPackageFile()
{
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
}

bool ShowPackageFile::Open(const std::wstring& path)
{
    file_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file_, &size))
        return false;
    size_ = size.QuadPart;
    return true;
}

bool ShowPackageFile::ReadAt(long long offset, void* dst, size_t n)
{
    if (file_ == INVALID_HANDLE_VALUE || offset < 0 || offset > size_ || (long long)n > size_ - offset)
        return false;
    LARGE_INTEGER at;
    at.QuadPart = offset;
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN))
        return false;
    unsigned char* out = static_cast<unsigned char*>(dst);
    while (n > 0) {
        const DWORD chunk = n > (1u << 30) ? (1u << 30) : (DWORD)n;
        DWORD got = 0;
        if (!ReadFile(file_, out, chunk, &got, nullptr) || got != chunk)
            return false;
        out += got;
        n -= got;
    }
    return true;
}

// ---- reading ------------------------------------------------------------------

namespace {

// Reads the package field by field, never past the trailer.
class PackageCursor {
public:
    PackageCursor(ShowPackageSource& source, long long at, long long limit)
        : source_(source), at_(at), limit_(limit) {}
    long long Left() const { return limit_ - at_; }
    bool Int32(int32_t& value)
    {
        unsigned char b[4];
        if (!Bytes(b, 4))
            return false;
        value = ReadBigEndian32(b);
        return true;
    }
    bool Byte(unsigned char& value) { return Bytes(&value, 1); }
    bool Bytes(void* dst, size_t n)
    {
        if ((long long)n > Left() || !source_.ReadAt(at_, dst, n))
            return false;
        at_ += (long long)n;
        return true;
    }
    // A length field: 0 .. the bytes left.
    bool Length(int32_t& value) { return Int32(value) && value >= 0 && value <= Left(); }
    void Skip(long long n) { at_ += n; }
    long long At() const { return at_; }
    ShowPackageSource& Source() { return source_; }

private:
    ShowPackageSource& source_;
    long long at_;
    long long limit_;
};

// The next n bytes (n already checked against the bytes left) in a movable
// block of their own; the cursor moves past them whatever happens. Null
// after the message of what failed.
HGLOBAL ReadPictureBlock(PackageCursor& cursor, int32_t n, HWND owner)
{
    const long long at = cursor.At();
    cursor.Skip(n);
    if (n == 0) {
        ShowMessage(kShowReadNotAPicture, owner, std::string(), MB_ICONERROR);
        return nullptr;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)n);
    if (!block) {
        ShowMessage(kShowReadPictureFailed, owner, "[GlobalAlloc]\n", MB_ICONERROR);
        return nullptr;
    }
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        ShowMessage(kShowReadPictureFailed, owner, "[GlobalLock]\n", MB_ICONERROR);
        return nullptr;
    }
    const bool read = cursor.Source().ReadAt(at, bytes, (size_t)n);
    GlobalUnlock(block);
    if (!read) {
        GlobalFree(block);
        ShowMessage(kShowReadPictureFailed, owner, "[fread]\n", MB_ICONERROR);
        return nullptr;
    }
    return block;
}

// Whether the picture of the block is no larger than the slide it is shown
// on (a slide is stored at its own size): a few bytes claiming a huge
// picture must not become a huge bitmap.
bool FitsSlide(const unsigned char* bytes, size_t n, const PlayerShow& show)
{
    long long w = 0, h = 0;
    return !PictureClaimedSize(bytes, n, w, h) || (w <= show.slideWidth && h <= show.slideHeight);
}

bool FitsSlide(HGLOBAL block, int32_t n, const PlayerShow& show)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    if (!bytes)
        return false;
    const bool fits = FitsSlide(bytes, (size_t)n, show);
    GlobalUnlock(block);
    return fits;
}

// A slide picture from the next n bytes, decoded now; one larger than the
// slide is refused as bytes that are no picture are.
IPicture* ReadSlidePicture(PackageCursor& cursor, int32_t n, const PlayerShow& show, HWND owner)
{
    HGLOBAL block = ReadPictureBlock(cursor, n, owner);
    if (!block)
        return nullptr;
    if (!FitsSlide(block, n, show)) {
        GlobalFree(block);
        ShowMessage(kShowReadNotAPicture, owner, std::string(), MB_ICONERROR);
        return nullptr;
    }
    MemoryShortageWatch shortage;
    IPicture* picture = LoadPictureFromBlock(block, (size_t)n, HoldWithin(show.slideWidth, show.slideHeight));
    if (shortage.Seen())
        ShowMessage(kShowReadNoMemory, owner, std::string(), MB_ICONERROR);
    else if (!picture)
        ShowMessage(kShowReadNotAPicture, owner, std::string(), MB_ICONERROR);
    return picture;
}

// The interlude picture from the next n bytes, decoded now and held to the
// show's size as the slides are: a larger one (a few bytes may claim a huge
// picture) is decoded at most at the slide's size, keeping its proportions.
// It is the document's own picture, written as the editor keeps it: one the
// editor could not show either (its bytes refused) is drawn as the same
// grey placeholder, after the message that it could not be read.
IPicture* ReadInterludePicture(PackageCursor& cursor, int32_t n, const PlayerShow& show, HWND owner)
{
    HGLOBAL block = ReadPictureBlock(cursor, n, owner);
    if (!block)
        return nullptr;
    const long refusedBefore = RefusedPictureCount();
    MemoryShortageWatch shortage;
    PictureHold hold = HoldWithin(show.slideWidth, show.slideHeight);
    hold.keepRefused = true;
    IPicture* picture = LoadPictureFromBlock(block, (size_t)n, hold);
    if (shortage.Seen())
        ShowMessage(kShowReadNoMemory, owner, std::string(), MB_ICONERROR);
    else if (!picture || RefusedPictureCount() != refusedBefore)
        ShowMessage(kShowReadNotAPicture, owner, std::string(), MB_ICONERROR);
    return picture;
}

// The next n bytes of a slide kept for later decoding, once they pass the
// check every picture's bytes pass before a decoder sees them: bytes that are
// no picture are reported now, as a decoding would.
void ReadSlideBytesForLater(PackageCursor& cursor, int32_t n, const PlayerShow& show, PlayerSlide& slide, HWND owner)
{
    HGLOBAL block = ReadPictureBlock(cursor, n, owner);
    if (!block)
        return;
    const unsigned char* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    const bool picture = bytes && SlideBytesPass(bytes, (size_t)n, show);
    if (bytes)
        GlobalUnlock(block);
    if (!picture) {
        GlobalFree(block);
        ShowMessage(kShowReadNotAPicture, owner, std::string(), MB_ICONERROR);
        return;
    }
    slide.undecoded = block;
}

// The next n bytes into a buffer of their own (n already checked).
int ReadMediaBytes(PackageCursor& cursor, int32_t n, std::vector<unsigned char>& bytes)
{
    try {
        bytes.resize((size_t)n);
    } catch (const std::bad_alloc&) {
        return kShowReadNoMemory;
    }
    if (n > 0 && !cursor.Bytes(bytes.data(), (size_t)n))
        return kShowReadNoPackage;
    return kShowReadOk;
}

bool ReadEdges(PackageCursor& cursor, int32_t edges[4])
{
    for (int i = 0; i < 4; ++i)
        if (!cursor.Int32(edges[i]))
            return false;
    return true;
}

int ReadHeader(PackageCursor& cursor, PlayerShow& show, int screenWidth, int screenHeight, int32_t counts[3],
               HWND owner)
{
    if (!cursor.Int32(show.slideWidth) || !cursor.Int32(show.slideHeight))
        return kShowReadNoPackage;
    if (show.slideWidth < 1 || show.slideWidth > kShowMaxSlideSize || show.slideHeight < 1 ||
        show.slideHeight > kShowMaxSlideSize)
        return kShowReadNoPackage;
    for (int i = 0; i < 3; ++i)
        if (!cursor.Int32(counts[i]))
            return kShowReadNoPackage;
    if (counts[0] < 1 || counts[0] > kShowMaxSlides || counts[1] < 0 || counts[2] < 0 ||
        (long long)counts[1] + counts[2] > kShowMaxMedia)
        return kShowReadNoPackage;
    // The fixed parts of every record must fit before anything is made.
    const long long least = (long long)kShowPackageHeaderBytes - 20 + (long long)counts[0] * kShowPackageSlideBytes +
                            (long long)counts[1] * kShowPackageGifBytes + (long long)counts[2] * kShowPackageVideoBytes;
    if (least > cursor.Left())
        return kShowReadNoPackage;
    unsigned char noEnlarge = 0, autoAdvance = 0;
    if (!cursor.Int32(show.startMenu) || !cursor.Int32(show.endMode) || !cursor.Byte(noEnlarge))
        return kShowReadNoPackage;
    show.noEnlarge = noEnlarge == '1';
    show.display = FitDisplayRect(screenWidth, screenHeight, show.slideWidth, show.slideHeight, show.noEnlarge);
    if (!cursor.Byte(autoAdvance) || !cursor.Bytes(show.closingText, kShowClosingTextBytes))
        return kShowReadNoPackage;
    show.autoAdvance = autoAdvance == '1';
    show.closingText[kShowClosingTextBytes - 1] = '\0';
    int32_t n = 0, colour = 0, fit = 0;
    if (!cursor.Length(n))
        return kShowReadNoPackage;
    if (n > 0)
        show.interludePicture = ReadInterludePicture(cursor, n, show, owner);
    if (!cursor.Int32(colour) || !cursor.Int32(fit))
        return kShowReadNoPackage;
    show.interludeTransparentColour = colour;
    show.interludeFitToSlide = (int16_t)fit;
    return kShowReadOk;
}

int ReadSlides(PackageCursor& cursor, PlayerShow& show, int count, SlideDecoding decoding, HWND owner)
{
    try {
        show.slides.reserve((size_t)count);
    } catch (const std::bad_alloc&) {
        return kShowReadNoMemory;
    }
    for (int i = 0; i < count; ++i) {
        int32_t seconds, pattern, speed, cx, cy, n;
        if (!cursor.Int32(seconds) || !cursor.Int32(pattern) || !cursor.Int32(speed) || !cursor.Int32(cx) ||
            !cursor.Int32(cy) || !cursor.Length(n))
            return kShowReadNoPackage;
        if (pattern < 0 || pattern > kShowMaxPattern || speed < kShowMinSpeed || speed > kShowMaxSpeed)
            return kShowReadNoPackage;
        PlayerSlide slide;
        slide.seconds = (uint16_t)seconds;
        slide.pattern = (int16_t)pattern;
        slide.speed = (int16_t)speed;
        slide.centre[0] = cx;
        slide.centre[1] = cy;
        slide.byteCount = n;
        show.slides.push_back(slide);
        if ((i == 0 && decoding == SlideDecoding::FirstOnly) || decoding == SlideDecoding::All) {
            show.slides.back().picture = ReadSlidePicture(cursor, n, show, owner);
        } else if (i == 0 || decoding == SlideDecoding::FirstOnly || n == 0) {
            ReadSlideBytesForLater(cursor, n, show, show.slides.back(), owner);
        } else {
            // Left where it lies (its length is within the package): read,
            // checked and decoded when it is wanted.
            show.slides.back().byteOffset = cursor.At();
            cursor.Skip(n);
        }
    }
    return kShowReadOk;
}

int ReadGifs(PackageCursor& cursor, PlayerShow& show, int count)
{
    try {
        show.gifs.resize((size_t)count);
    } catch (const std::bad_alloc&) {
        return kShowReadNoMemory;
    }
    for (GifPlacement& gif : show.gifs) {
        int32_t angle, n;
        if (!ReadEdges(cursor, gif.edges) || !cursor.Int32(angle) || !cursor.Int32(gif.playStartMode) ||
            !cursor.Int32(gif.firstSlide) || !cursor.Int32(gif.playSlideCount) || !cursor.Length(n))
            return kShowReadNoPackage;
        PlacementToScreen(show.display, gif.edges[0], gif.edges[1], gif.edges[2], gif.edges[3], gif.corners);
        gif.angle = angle / 100.0;
        if (int result = ReadMediaBytes(cursor, n, gif.bytes))
            return result;
        // A GIF whose screen is larger than the slide it is shown on is not
        // played: its frames are each decoded onto the whole screen.
        long long w = 0, h = 0;
        if (PictureClaimedSize(gif.bytes.data(), gif.bytes.size(), w, h) && (w > show.slideWidth || h > show.slideHeight))
            gif.bytes.clear();
    }
    return kShowReadOk;
}

int ReadVideos(PackageCursor& cursor, PlayerShow& show, int count)
{
    try {
        show.videos.resize((size_t)count);
    } catch (const std::bad_alloc&) {
        return kShowReadNoMemory;
    }
    for (VideoPlacement& video : show.videos) {
        int32_t n;
        if (!ReadEdges(cursor, video.edges) || !cursor.Int32(video.playStartMode) ||
            !cursor.Int32(video.firstSlide) || !cursor.Int32(video.playSlideCount) ||
            !cursor.Int32(video.mediaType) || !cursor.Int32(video.endPosition) ||
            !cursor.Int32(video.repeatCount) || !cursor.Int32(video.startPosition) ||
            !cursor.Int32(video.volume) || !cursor.Length(n))
            return kShowReadNoPackage;
        PlacementToScreen(show.display, video.edges[0], video.edges[1], video.edges[2], video.edges[3],
                          video.corners);
        if (int result = ReadMediaBytes(cursor, n, video.bytes))
            return result;
    }
    return kShowReadOk;
}

int ReadAll(ShowPackageSource& source, int screenWidth, int screenHeight, PlayerShow& show, SlideDecoding decoding,
            HWND owner)
{
    const long long size = source.Size();
    unsigned char trailer[kShowPackageTrailerBytes];
    if (size < kShowPackageTrailerBytes || !source.ReadAt(size - kShowPackageTrailerBytes, trailer, sizeof(trailer)))
        return kShowReadNoPackage;
    if ((uint32_t)ReadBigEndian32(trailer) != kShowPackageMagic)
        return kShowReadNoPackage;
    const long long start = ReadBigEndian32(trailer + 4);
    const long long limit = size - kShowPackageTrailerBytes;
    if (start < 0 || start > limit)
        return kShowReadNoPackage;
    PackageCursor cursor(source, start, limit);
    int32_t counts[3] = {0, 0, 0};
    if (int result = ReadHeader(cursor, show, screenWidth, screenHeight, counts, owner))
        return result;
    if (int result = ReadSlides(cursor, show, counts[0], decoding, owner))
        return result;
    if (int result = ReadGifs(cursor, show, counts[1]))
        return result;
    return ReadVideos(cursor, show, counts[2]);
}

}  // namespace

bool SlideBytesPass(const unsigned char* bytes, size_t n, const PlayerShow& show)
{
    return CheckPictureBytes(bytes, n) != PictureFormat::Unknown && FitsSlide(bytes, n, show);
}

int ReadShowPackage(ShowPackageSource& source, int screenWidth, int screenHeight, PlayerShow& show, HWND owner,
                    SlideDecoding decoding)
{
    show.Clear();
    int result;
    try {
        result = ReadAll(source, screenWidth, screenHeight, show, decoding, owner);
    } catch (const std::bad_alloc&) {
        result = kShowReadNoMemory;
    }
    if (result != kShowReadOk)
        show.Clear();
    return result;
}

int LoadShowPackage(ShowPackageFile& file, PlayerShow& show, HWND owner, SlideDecoding decoding)
{
    const std::wstring path = RunningProgramPath();
    if (path.empty() || !file.Open(path)) {
        ShowMessage(kShowReadOpenFailed, owner, std::string(), MB_ICONERROR);
        return 0;
    }
    RECT screen = {0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &screen);
    const int result =
        ReadShowPackage(file, screen.right - screen.left, screen.bottom - screen.top, show, owner, decoding);
    if (result != kShowReadOk) {
        ShowMessage(result, owner, std::string(), MB_ICONERROR);
        return 0;
    }
    return 1;
}
