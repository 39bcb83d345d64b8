/*
 * Makes and checks test videos. Synthetic frames are eight flat colour bands that move one colour
 * on with each frame, and they are packed into in-memory AVI files as motion JPEG, raw YUV or
 * uncompressed frames. FramePixel is the one definition of a frame: it is used both to build
 * frames and to check decoded pixels or the screen through PixelsOffFrame, FrameIn and
 * FrameOnScreen. Other helpers list a table of stored videos read from a folder set by the build,
 * find visible windows of a process, turn a document object into a video node, and register a
 * source library that a header makes crash or hang.
 */
#include "tests/show/test_videos.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "core/doc_buffers.h"
#include "core/jpeg_writer.h"
#include "show/avi_writer.h"
#include "tests/common/test_support.h"

namespace testvideo {

namespace {

// Writes the low byte first, the little-endian order of RIFF fields; Put16 does the same for two
// bytes.
void Put32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

void Put16(std::vector<unsigned char>& out, uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutCode(std::vector<unsigned char>& out, const char* code)
{
    // Copies exactly four characters and no terminator, so code must point to at least four.
    out.insert(out.end(), code, code + 4);
}

// A chunk: its code, its length, its bytes and a pad byte to an even length.
std::vector<unsigned char> Chunk(const char* code, const std::vector<unsigned char>& body)
{
    // The length field counts the body alone, not the header or the pad byte; a 5-byte body gives
    // 14 bytes in all, with 5 in the length.
    std::vector<unsigned char> out;
    PutCode(out, code);
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2)
        out.push_back(0);
    return out;
}

std::vector<unsigned char> List(const char* kind, const std::vector<unsigned char>& body)
{
    // The list kind is written inside the chunk body, so a LIST's length is its body size plus 4.
    std::vector<unsigned char> inside;
    PutCode(inside, kind);
    inside.insert(inside.end(), body.begin(), body.end());
    return Chunk("LIST", inside);
}

void Append(std::vector<unsigned char>& out, const std::vector<unsigned char>& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

unsigned char Luma(const unsigned char* rgb)
{
    // Integer conversion using the studio-range coefficients of BT.601 with rounding; white (255,
    // 255, 255) gives 56228 / 256 = 219, plus 16 = 235.
    return static_cast<unsigned char>((66 * rgb[0] + 129 * rgb[1] + 25 * rgb[2] + 128) / 256 + 16);
}

unsigned char ChromaU(const unsigned char* rgb)
{
    // The three coefficients sum to zero, so any grey gives 128 / 256 + 128 = 128; the same holds
    // for ChromaV.
    return static_cast<unsigned char>((-38 * rgb[0] - 74 * rgb[1] + 112 * rgb[2] + 128) / 256 + 128);
}

unsigned char ChromaV(const unsigned char* rgb)
{
    return static_cast<unsigned char>((112 * rgb[0] - 94 * rgb[1] - 18 * rgb[2] + 128) / 256 + 128);
}

}  // namespace

bool SystemDecodesVideo()
{
    char value[8] = {0};
    // An unset variable makes the call return zero, which counts as decoding; only the exact value
    // "0" turns it off.
    return !GetEnvironmentVariableA("TESSALY_VIDEO_DECODES", value, sizeof(value)) || std::strcmp(value, "0") != 0;
}

void FramePixel(int f, int x, int y, int width, int height, unsigned char rgb[3])
{
    // Four bands across, two down, each a flat colour, shifted per frame:
    // flat areas survive chroma subsampling and compression nearly unchanged.
    const int band = (4 * x / width + 4 * (2 * y / height) + f) % 8;
    static const unsigned char colours[8][3] = {
        {230, 40, 40}, {40, 200, 60}, {50, 60, 220}, {240, 220, 50},
        {30, 200, 210}, {200, 60, 200}, {250, 250, 250}, {20, 20, 20},
    };
    std::memcpy(rgb, colours[band], 3);
}

int PixelsOffFrame(const std::vector<uint32_t>& pixels, int width, int height, int f, int tolerance, int margin,
                   std::string* first)
{
    // A buffer too short counts every pixel as off, and none of it is read.
    if (pixels.size() < static_cast<size_t>(width) * height)
        return width * height;
    // Distance of a coordinate from the nearest band edge inside the picture.
    const auto nearEdge = [margin](int at, int size, int bands) {
        for (int k = 1; k < bands; ++k) {
            const int edge = size * k / bands;
            if (at >= edge - margin && at < edge + margin)
                return true;
        }
        return false;
    };
    int off = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (nearEdge(x, width, 4) || nearEdge(y, height, 2))
                continue;
            unsigned char want[3];
            FramePixel(f, x, y, width, height, want);
            const uint32_t c = pixels[static_cast<size_t>(y) * width + x];
            const int got[3] = {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                                static_cast<int>(c & 0xFF)};
            bool differs = false;
            for (int k = 0; k < 3; ++k)
                differs = differs || got[k] - want[k] > tolerance || want[k] - got[k] > tolerance;
            if (!differs)
                continue;
            // Only the first off pixel is described, and only when first is given; the count goes
            // on past it.
            if (off++ == 0 && first) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d) is %d %d %d, made as %d %d %d", x, y, got[0], got[1],
                              got[2], want[0], want[1], want[2]);
                *first = text;
            }
        }
    return off;
}

HWND PlacedVideoWindow(HWND owner)
{
    // Returns the first visible child in z order, or null; hidden children are passed over.
    for (HWND w = GetWindow(owner, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w))
            return w;
    return nullptr;
}

namespace {

struct WindowSearch {
    DWORD pid;
    const std::vector<HWND>* allowed;
    std::string found;
};

// The EnumWindows callback collects visible top-level windows of the process that are not in
// allowed; it always returns TRUE, so the enumeration never stops early.
BOOL CALLBACK NoteWindowBeside(HWND w, LPARAM p)
{
    WindowSearch& s = *reinterpret_cast<WindowSearch*>(p);
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process != s.pid || !IsWindowVisible(w) ||
        std::find(s.allowed->begin(), s.allowed->end(), w) != s.allowed->end())
        return TRUE;
    char cls[64] = "", title[128] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, title, sizeof title);
    // Menu windows (class #32768) and tooltips are left out, so they never count as stray windows.
    if (std::strcmp(cls, "#32768") != 0 && std::strcmp(cls, "tooltips_class32") != 0)
        s.found += (s.found.empty() ? "" : ", ") + std::string(cls) + " \"" + title + "\"";
    return TRUE;
}

}  // namespace

// Returns an empty string when no such window exists; otherwise it returns each window's class and
// quoted title, separated by commas.
std::string WindowsBeside(DWORD pid, const std::vector<HWND>& allowed)
{
    WindowSearch search = {pid, &allowed, std::string()};
    EnumWindows(NoteWindowBeside, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int FrameIn(const RECT& area, std::string* colours)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    // An area smaller than 8 by 4 could not place its eight sample points in separate bands.
    if (width < 8 || height < 4)
        return -1;
    HDC screen = GetDC(nullptr);
    COLORREF seen[8];
    for (int k = 0; k < 8; ++k)
        seen[k] = GetPixel(screen, area.left + width * (2 * (k % 4) + 1) / 8, area.top + height * (2 * (k / 4) + 1) / 4);
    ReleaseDC(nullptr, screen);
    if (colours) {
        colours->clear();
        for (COLORREF c : seen) {
            char text[12];
            // This is the raw COLORREF in hex, which reads blue, green, red; pure red prints as
            // 0000ff.
            std::snprintf(text, sizeof text, " %06lx", static_cast<unsigned long>(c));
            *colours += text;
        }
    }
    // The reference points sit at the same fractions of a 64 by 48 frame, so the area's size does
    // not matter. Only frames 0 to 7 are tried, so the result is the frame number modulo 8, or -1
    // if no frame matches within 23 per channel.
    for (int f = 0; f < 8; ++f) {
        bool all = true;
        for (int k = 0; k < 8 && all; ++k) {
            unsigned char want[3];
            FramePixel(f, 64 * (2 * (k % 4) + 1) / 8, 48 * (2 * (k / 4) + 1) / 4, 64, 48, want);
            all = std::abs(GetRValue(seen[k]) - want[0]) < 24 && std::abs(GetGValue(seen[k]) - want[1]) < 24 &&
                  std::abs(GetBValue(seen[k]) - want[2]) < 24;
        }
        if (all)
            return f;
    }
    return -1;
}

int FrameOnScreen(HWND owner)
{
    // Only the first visible child at least 8 by 4 pixels is read; the result is -1 when no child
    // qualifies.
    for (HWND w = GetWindow(owner, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(w) && GetWindowRect(w, &r) && r.right - r.left >= 8 && r.bottom - r.top >= 4)
            return FrameIn(r);
    }
    return -1;
}

std::vector<unsigned char> FrameRgb(int f, int width, int height)
{
    // Packed RGB at three bytes a pixel, with the top row first.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            FramePixel(f, x, y, width, height, &rgb[(static_cast<size_t>(y) * width + x) * 3]);
    return rgb;
}

// Builds a whole RIFF AVI in memory with one video stream, every frame marked as a key frame in an
// idx1 index; the largest frame sets the buffer-size fields.
std::vector<unsigned char> AviOf(const char* fourcc, int bitCount, int width, int height, int rate,
                                 const std::vector<std::vector<unsigned char>>& frames)
{
    uint32_t largest = 0;
    for (const auto& frame : frames)
        largest = frame.size() > largest ? static_cast<uint32_t>(frame.size()) : largest;
    const uint32_t count = static_cast<uint32_t>(frames.size());

    std::vector<unsigned char> avih;
    // Rate 25 gives 40000; rate must not be zero.
    Put32(avih, 1000000 / rate);   // microseconds a frame
    // The bytes-per-second field is estimated as the largest frame times the rate.
    Put32(avih, largest * rate);
    Put32(avih, 0);
    Put32(avih, 0x10);   // has an index
    Put32(avih, count);
    Put32(avih, 0);
    Put32(avih, 1);   // streams
    Put32(avih, largest);
    Put32(avih, width);
    Put32(avih, height);
    for (int k = 0; k < 4; ++k)
        Put32(avih, 0);

    std::vector<unsigned char> strh;
    PutCode(strh, "vids");
    PutCode(strh, fourcc);
    Put32(strh, 0);
    Put32(strh, 0);
    Put32(strh, 0);
    Put32(strh, 1);      // scale
    Put32(strh, rate);   // rate
    Put32(strh, 0);
    Put32(strh, count);
    Put32(strh, largest);
    Put32(strh, 0xFFFFFFFF);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put16(strh, static_cast<uint16_t>(width));
    Put16(strh, static_cast<uint16_t>(height));

    std::vector<unsigned char> strf;
    Put32(strf, 40);
    Put32(strf, width);
    Put32(strf, height);
    Put16(strf, 1);
    Put16(strf, static_cast<uint16_t>(bitCount));
    PutCode(strf, fourcc);
    Put32(strf, largest);
    for (int k = 0; k < 4; ++k)
        Put32(strf, 0);

    std::vector<unsigned char> streamList = Chunk("strh", strh);
    Append(streamList, Chunk("strf", strf));
    std::vector<unsigned char> header = Chunk("avih", avih);
    Append(header, List("strl", streamList));

    std::vector<unsigned char> movie, index;
    // Index offsets are counted from the "movi" kind code, so the first chunk sits at 4; each
    // padded chunk moves the offset on, by 14 for a 5-byte frame.
    uint32_t offset = 4;
    for (const auto& frame : frames) {
        const std::vector<unsigned char> chunk = Chunk("00dc", frame);
        PutCode(index, "00dc");
        Put32(index, 0x10);   // a key frame
        Put32(index, offset);
        Put32(index, static_cast<uint32_t>(frame.size()));
        Append(movie, chunk);
        offset += static_cast<uint32_t>(chunk.size());
    }
    std::vector<unsigned char> body;
    PutCode(body, "AVI ");
    Append(body, List("hdrl", header));
    Append(body, List("movi", movie));
    Append(body, Chunk("idx1", index));
    std::vector<unsigned char> file;
    PutCode(file, "RIFF");
    // The RIFF length counts everything after the length field itself, starting with "AVI ".
    Put32(file, static_cast<uint32_t>(body.size()));
    Append(file, body);
    return file;
}

std::vector<unsigned char> MotionJpegAvi(int width, int height, int rate, int frames)
{
    std::vector<std::vector<unsigned char>> jpegs;
    for (int f = 0; f < frames; ++f) {
        std::vector<unsigned char> jpeg;
        const std::vector<unsigned char> rgb = FrameRgb(f, width, height);
        // A frame that fails to encode makes the whole result empty rather than a shorter video.
        if (!EncodeJpeg(rgb.data(), width, height, 95, jpeg))
            return std::vector<unsigned char>();
        jpegs.push_back(jpeg);
    }
    return AviOf("MJPG", 24, width, height, rate, jpegs);
}

std::vector<unsigned char> YuvAvi(const char* fourcc, int width, int height, int rate, int frames)
{
    // I420 stores a full luma plane, then quarter-size U and V planes sampled at the top-left
    // pixel of each 2 by 2 block; any other code is packed in pairs, Y U Y V for YUY2 and U Y V Y
    // otherwise.
    const bool planar = std::strcmp(fourcc, "I420") == 0;
    const bool uFirst = std::strcmp(fourcc, "YUY2") == 0;
    std::vector<std::vector<unsigned char>> samples;
    for (int f = 0; f < frames; ++f) {
        const std::vector<unsigned char> rgb = FrameRgb(f, width, height);
        const auto at = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; };
        std::vector<unsigned char> frame;
        if (planar) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    frame.push_back(Luma(at(x, y)));
            for (int plane = 0; plane < 2; ++plane)
                for (int y = 0; y < height; y += 2)
                    for (int x = 0; x < width; x += 2)
                        frame.push_back(plane == 0 ? ChromaU(at(x, y)) : ChromaV(at(x, y)));
        } else {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; x += 2) {
                    const unsigned char y0 = Luma(at(x, y)), y1 = Luma(at(x + 1, y));
                    const unsigned char u = ChromaU(at(x, y)), v = ChromaV(at(x, y));
                    const unsigned char group[4] = {uFirst ? y0 : u, uFirst ? u : y0, uFirst ? y1 : v,
                                                    uFirst ? v : y1};
                    frame.insert(frame.end(), group, group + 4);
                }
        }
        samples.push_back(frame);
    }
    // Bits per pixel follow the layouts: 12 for I420 (one luma byte plus a quarter each of U and
    // V), and 16 for two bytes a pixel when packed.
    return AviOf(fourcc, planar ? 12 : 16, width, height, rate, samples);
}

// Stored videos expected in TestVideosFolder, each with a description and a media type.
const UsersVideo kUsersVideos[] = {
    {"msvideo1.avi", "MS Video 1 AVI", kMediaTypeAvi, 12},
    {"cinepak.avi", "Cinepak AVI", kMediaTypeAvi, 12},
    {"huffyuv.avi", "HuffYUV AVI", kMediaTypeAvi, 12},
    {"mpeg4.avi", "MPEG-4 Part 2 (Xvid) AVI with MP3 sound", kMediaTypeAvi, 28},
    {"msmpeg4.avi", "MS MPEG-4 v3 (DivX 3) AVI", kMediaTypeAvi, 28},
    {"h264.avi", "H.264 AVI", kMediaTypeAvi, 28},
    {"mjpeg.avi", "motion JPEG 4:4:4 AVI with PCM sound", kMediaTypeAvi, 12},
    {"mpeg1.mpg", "MPEG-1 with MPEG audio", kMediaTypeMpeg, 28},
    {"mpeg2.mpeg", "MPEG-2 program stream", kMediaTypeMpeg, 28},
    {"wmv2.wmv", "WMV 8 with WMA sound", kMediaTypeWmv, 28},
    {"wmv1.wmv", "WMV 7", kMediaTypeWmv, 28},
    {"asf.asf", "MS MPEG-4 v3 ASF with WMA sound", kMediaTypeAsf, 28},
    {"wmx.wmx", "WMV 8 in a WMX file", kMediaTypeWmx, 28},
};
// The count comes from the array's size, so any entry added above is counted.
const size_t kUsersVideoCount = sizeof kUsersVideos / sizeof kUsersVideos[0];
const UsersVideo kShortEndedMpeg = {"short.mpeg", "MPEG-2 program stream of half a second", kMediaTypeMpeg, 28};

std::string TestVideosFolder()
{
    // The build's folder as a path of this system (the build runs on the host).
    std::string path = TESSALY_TEST_VIDEOS;
    // A host path beginning with '/' gets the Z: drive and backslashes, so /build/videos becomes
    // Z:\build\videos.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::vector<unsigned char> UsersVideoBytes(const UsersVideo& video)
{
    return testsupport::ReadFileBytes(TestVideosFolder() + "\\" + video.file);
}

std::vector<unsigned char> EndedVideoBytes(const UsersVideo& video)
{
    // Reads the file of the same name with "ended_" put before it.
    return testsupport::ReadFileBytes(TestVideosFolder() + "\\ended_" + video.file);
}

void MakeVideoNode(ObjectRecord& node, const std::vector<unsigned char>& bytes, int mediaType)
{
    node.nodeType = kNodeTypePicture;
    // Any text buffer the node already holds is freed before the bytes are copied into a new one
    // of their exact size.
    if (node.text)
        DeleteTextBuffer(node.text);
    node.text = NewTextBuffer(bytes.size());
    std::memcpy(node.text, bytes.data(), bytes.size());
    // The length is narrowed to int32, so the bytes must fit that range.
    node.textLength = static_cast<int32_t>(bytes.size());
    node.params[kParamMediaKind] = kMediaVideo;
    node.params[kParamMediaType] = mediaType;
    node.params[kParamMediaSlides] = 1;
    node.params[kParamMediaRepeat] = 0;
    node.params[kParamMediaEndMs] = 1000;
    node.params[kParamMediaVolume] = 50;
}

const FailureCase kFailures[2] = {{Failure::Crash, "a crash"}, {Failure::Hang, "a hang"}};

std::vector<unsigned char> FailingVideo(Failure how)
{
    // What the failing source is told to do, then bytes that are no video.
    std::vector<unsigned char> bytes(4096);
    // The first eight bytes tell the failing source what to do; the rest, k * 7 cut to a byte,
    // form a pattern that repeats every 256 bytes.
    const char* head = how == Failure::Crash ? "TSLYCRSH" : "TSLYHANG";
    std::memcpy(bytes.data(), head, 8);
    for (size_t k = 8; k < bytes.size(); ++k)
        bytes[k] = static_cast<unsigned char>(k * 7);
    return bytes;
}

bool UseFailingSource()
{
    const std::string library = TestVideosFolder() + "\\tessaly_failing_source.dll";
    // Without the library the result is false and nothing is registered, so callers can skip the
    // failing-source tests.
    if (GetFileAttributesA(library.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    const char kSource[] = "{9E1B7A52-64C3-4F0A-8D6E-2B5C1F3A7D90}";
    // A stream type of its own, found before the catch-all patterns of the
    // system's own (the types are looked through in the order of their names).
    const char kStreamType[] = "Media Type\\{e436eb83-524f-11ce-9f53-0020af0ba770}\\"
                               "{0E1B7A52-64C3-4F0A-8D6E-2B5C1F3A7D90}";
    // Creates the key if needed and writes a string value whose size includes the terminating
    // null; a null name sets the key's default value.
    const auto set = [](const std::string& key, const char* name, const std::string& value) {
        HKEY k = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) !=
            ERROR_SUCCESS)
            return false;
        const bool set = RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(k);
        return set;
    };
    const std::string server = std::string("CLSID\\") + kSource + "\\InprocServer32";
    // All four registry writes must succeed. They register the library as an in-process server and
    // add a stream type that matches four bytes at offset 0 and names the source as its filter.
    return set(server, nullptr, library) && set(server, "ThreadingModel", "Both") &&
           set(kStreamType, "0", "0,4,,54534C59") &&   // "TSLY"
           set(kStreamType, "Source Filter", kSource);
}

std::vector<unsigned char> UncompressedAvi(const std::string& scratchPath, int width, int height, int rate,
                                           int frames)
{
    AviWriter writer;
    if (!writer.Open(scratchPath, width, height, rate))
        return std::vector<unsigned char>();
    // One frame buffer is reused for every frame, and each frame overwrites all of its pixels.
    std::vector<unsigned char> bits(static_cast<size_t>(writer.SampleSize()));
    for (int f = 0; f < frames; ++f) {
        // Rows from the bottom, blue, green, red.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char rgb[3];
                FramePixel(f, x, y, width, height, rgb);
                // Rows are stepped by writer.RowBytes() rather than 3 * width, and row y is
                // written at height - 1 - y because the rows run bottom-up.
                unsigned char* out = &bits[static_cast<size_t>(height - 1 - y) * writer.RowBytes() + 3 * x];
                out[0] = rgb[2];
                out[1] = rgb[1];
                out[2] = rgb[0];
            }
        if (!writer.WriteFrame(bits.data()))
            return std::vector<unsigned char>();
    }
    if (!writer.Close())
        return std::vector<unsigned char>();
    // The file is read back and then deleted, so the caller gets only the bytes.
    const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(scratchPath);
    DeleteFileA(scratchPath.c_str());
    return bytes;
}

}  // namespace testvideo
