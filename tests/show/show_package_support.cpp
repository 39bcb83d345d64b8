/*
 * Builds show packages byte by byte for the reader tests, reads them back through an in-memory
 * source that records any read out of range, and records the message boxes shown meanwhile.
 * PackageBuilder appends big-endian fields and remembers the offset of each named one, so tests
 * can find a field with At and overwrite it with PutBe32. Finish appends the trailer: the magic,
 * then the offset where the package starts after the player bytes. MessageRecorder swaps the
 * message-box hook for its lifetime and collects texts in one shared list.
 */
#include "tests/show/show_package_support.h"
#include <cstdio>
#include <cstring>
#include "core/app_helpers.h"
#include "core/picture_helpers.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"

namespace pkgtest {

int32_t Be32(const Bytes& b, size_t at)
{
    // b.at(at + 3) checks that the last of the four bytes is inside the vector, so a field past
    // the end throws std::out_of_range instead of being read beyond the data.
    return ReadBigEndian32(&b.at(at + 3) - 3);
}

void PutBe32(Bytes& b, size_t at, int32_t value)
{
    WriteCount32((uint32_t)value, &b.at(at + 3) - 3);
}

// The package starts after playerBytes filler bytes, and Finish writes that count as the trailer's
// offset.
PackageBuilder::PackageBuilder(size_t playerBytes) : bytes(playerBytes, 'M'), start_(playerBytes) {}

void PackageBuilder::Name(const char* name)
{
    // Unnamed fields are not recorded; a name maps to the offset of the field's first byte.
    if (name)
        at_[name] = bytes.size();
}

void PackageBuilder::Int(int32_t value, const char* name)
{
    Name(name);
    bytes.resize(bytes.size() + 4);
    PutBe32(bytes, bytes.size() - 4, value);
}

void PackageBuilder::Byte(unsigned char value, const char* name)
{
    Name(name);
    bytes.push_back(value);
}

void PackageBuilder::Raw(const void* data, size_t n, const char* name)
{
    Name(name);
    const unsigned char* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + n);
}

void PackageBuilder::Media(const Bytes& media, const char* lengthName)
{
    // The named field is the length; the media bytes start 4 bytes after it, where tests overwrite
    // them.
    Int((int32_t)media.size(), lengthName);
    Raw(media.data(), media.size());
}

void PackageBuilder::Finish()
{
    // Tests that cut a package rewrite these same two trailer fields at the cut.
    Int((int32_t)kShowPackageMagic, "magic");
    Int((int32_t)start_, "offset");
}

// Fields: width, height, slides, gifs, videos, startMenu, noEnlarge,
// closing, interlude, slide0.pattern, slide0.speed, slide0.length,
// slide1.length, gif0.length, video0.length, magic, offset.
Bytes SlidesPackage(int width, int height, const std::vector<Bytes>& slides)
{
    PackageBuilder p;
    for (int32_t v : {width, height, (int32_t)slides.size(), 0, 0, 0, 0})
        p.Int(v);
    p.Byte('0');
    p.Byte('0');
    const char closing[kShowClosingTextBytes] = {};
    p.Raw(closing, sizeof closing);
    // Interlude length 0, transparent colour -1, fit flag 0.
    for (int32_t v : {0, -1, 0})
        p.Int(v);
    for (size_t i = 0; i < slides.size(); ++i) {
        for (int32_t v : {1, 0, 4, 5000, 5000})
            p.Int(v);
        p.Media(slides[i], ("slide" + std::to_string(i)).c_str());
    }
    p.Finish();
    return p.bytes;
}

PackageBuilder SmallPackage(const Bytes& jpeg)
{
    PackageBuilder p;
    p.Int(800, "width");
    p.Int(600, "height");
    p.Int(2, "slides");
    p.Int(1, "gifs");
    p.Int(1, "videos");
    p.Int(2, "startMenu");
    p.Int(1);
    p.Byte('1', "noEnlarge");
    p.Byte('0');
    // The rest of the fixed-size field stays zero.
    char closing[kShowClosingTextBytes] = "おわり@です";
    p.Raw(closing, sizeof closing, "closing");
    p.Int(0, "interlude");
    p.Int(-1);
    p.Int(1);
    const int32_t slides[2][5] = {{5, 17, 4, 5000, 5000}, {3, 0, 7, 0, 10000}};
    for (int i = 0; i < 2; ++i) {
        p.Int(slides[i][0]);
        p.Int(slides[i][1], i == 0 ? "slide0.pattern" : nullptr);
        p.Int(slides[i][2], i == 0 ? "slide0.speed" : nullptr);
        p.Int(slides[i][3]);
        p.Int(slides[i][4]);
        p.Media(jpeg, i == 0 ? "slide0.length" : "slide1.length");
    }
    // GIF placement: 157 is read as the angle 1.57 and -500 as the first edge.
    for (int32_t v : {-500, 1000, 5000, 10500, 157, 1, 0, 2})
        p.Int(v);
    p.Media(Bytes{'G', 'I', 'F', '8', '9', 'a', 16, 0, 12, 0}, "gif0.length");   // a 16 x 12 screen
    // Video placement from 0,0 to 10000,10000: on the 800-wide display at x 560 its far corner is
    // 560 + 800 = 1360.
    for (int32_t v : {0, 0, 10000, 10000, 0, 1, 1, 2, 9000, 0, 1000, 50})
        p.Int(v);
    p.Media(Bytes(12, 0x5A), "video0.length");
    p.Finish();
    return p;
}

Bytes MakeJpeg(const std::string& folder, int width, int height, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    const std::string path = folder + "\\made.jpeg";
    Bytes bytes;
    // Empty bytes come back if saving fails; callers assert a non-trivial size.
    if (SaveBitmapAsImageFile(width, bitmap, path, height, "jpeg", 100, 0))
        bytes = ReadFileBytes(path);
    DeleteFileA(path.c_str());
    DeleteObject(bitmap);
    return bytes;
}

bool MemorySource::ReadAt(long long offset, void* dst, size_t n)
{
    // Written as n > Size() - offset so that offset + n cannot overflow; a zero-byte read at the
    // very end is allowed.
    if (offset < 0 || offset > Size() || (long long)n > Size() - offset) {
        outOfBounds = true;
        return false;
    }
    // Tests compare the largest single read with the largest media size, so a damaged length
    // cannot cause a huge read.
    if ((long long)n > largestRead)
        largestRead = (long long)n;
    if (n > 0)
        std::memcpy(dst, bytes_.data() + offset, n);
    return true;
}

namespace {
std::vector<std::string> g_texts;
int g_answer = IDOK;
FwMessageBoxHook g_previous = nullptr;

int Record(HWND, const std::string& text, const std::string&, UINT)
{
    g_texts.push_back(text);
    return g_answer;
}
}  // namespace

MessageRecorder::MessageRecorder(int answer)
{
    // One list serves every recorder, so a new recorder discards earlier texts.
    g_texts.clear();
    g_answer = answer;
    g_previous = FwSetMessageBoxHook(&Record);
}

MessageRecorder::~MessageRecorder() { FwSetMessageBoxHook(g_previous); }

std::vector<std::string>& MessageRecorder::Texts() { return g_texts; }

// The text a message box would show for a resource id, for comparison with Texts().
std::string MessageRecorder::Text(UINT id, const std::string& prefix) { return prefix + FwLoadString(id); }

}  // namespace pkgtest
