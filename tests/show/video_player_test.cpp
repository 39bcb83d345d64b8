// The video player: its temporary files, the checks on what reaches it from
// outside, a player left out after a failed graph, and the playback of an
// uncompressed AVI where the platform can demultiplex it.
#include <gtest/gtest.h>
#include <windows.h>
#include <vfw.h>
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>
#include "core/work_folder.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"
#include "show/video_player.h"
#include "show/video_frame_pixels.h"
#include "tests/common/test_support.h"
#include "tests/show/test_videos.h"

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// An uncompressed 24-bit AVI without sound, written through AVIFile: frames
// of 10 per second, each a solid colour.
std::vector<unsigned char> MakeAvi(int width, int height, int frames)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "tessaly-video-test.avi";
    DeleteFileA(path.c_str());
    AVIFileInit();
    PAVIFILE file = nullptr;
    std::vector<unsigned char> bytes;
    if (AVIFileOpenA(&file, path.c_str(), OF_CREATE | OF_WRITE, nullptr) == 0) {
        AVISTREAMINFOA info = {};
        info.fccType = streamtypeVIDEO;
        info.fccHandler = mmioFOURCC('D', 'I', 'B', ' ');
        info.dwScale = 1;
        info.dwRate = 10;
        info.dwSuggestedBufferSize = width * height * 3;
        SetRect(&info.rcFrame, 0, 0, width, height);
        PAVISTREAM stream = nullptr;
        if (AVIFileCreateStreamA(file, &stream, &info) == 0) {
            BITMAPINFOHEADER format = {};
            format.biSize = sizeof format;
            format.biWidth = width;
            format.biHeight = height;
            format.biPlanes = 1;
            format.biBitCount = 24;
            format.biCompression = BI_RGB;
            format.biSizeImage = width * height * 3;
            AVIStreamSetFormat(stream, 0, &format, sizeof format);
            std::vector<unsigned char> pixels(format.biSizeImage);
            for (int k = 0; k < frames; ++k) {
                for (size_t i = 0; i < pixels.size(); ++i)
                    pixels[i] = static_cast<unsigned char>(k * 20 + (i % 3) * 60);
                AVIStreamWrite(stream, k, 1, pixels.data(), static_cast<LONG>(pixels.size()), AVIIF_KEYFRAME,
                               nullptr, nullptr);
            }
            AVIStreamRelease(stream);
        }
        AVIFileRelease(file);
        bytes = testsupport::ReadFileBytes(path);
    }
    AVIFileExit();
    DeleteFileA(path.c_str());
    return bytes;
}

std::vector<std::string> g_messages;
int RecordMessage(HWND, const std::string& text, const std::string&, UINT flags)
{
    g_messages.push_back((flags & MB_ICONERROR) ? text : "(no error icon) " + text);
    return IDOK;
}

// Records the message boxes shown instead of showing them.
class MessageRecorder {
public:
    MessageRecorder() { g_messages.clear(); previous_ = FwSetMessageBoxHook(&RecordMessage); }
    ~MessageRecorder() { FwSetMessageBoxHook(previous_); }
    size_t Count() const { return g_messages.size(); }
    const std::string& Last() const { return g_messages.back(); }

private:
    FwMessageBoxHook previous_ = nullptr;
};

}  // namespace

TEST(VideoPlayer, MediaTypesNameTheirExtensions)
{
    const struct {
        int type;
        const char* extension;
    } cases[] = {{0, "avi"}, {1, "mpeg"}, {2, "wmv"}, {3, "wmx"}, {4, "asf"}, {5, nullptr}, {99, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        const char* got = MediaTypeExtension(c.type);
        if (c.extension)
            EXPECT_STREQ(c.extension, got) << c.type;
        else
            EXPECT_EQ(nullptr, got) << c.type;
    }
}

TEST(VideoPlayer, TempVideoIsNamedByIndexAndReplacedByTheNextWrite)
{
    const std::string folder = GetWorkFolder();
    ASSERT_FALSE(folder.empty());
    const std::vector<unsigned char> first = {1, 2, 3, 4, 5}, second = {9, 8};
    const std::string path = CVideo::WriteTempVideo(first.data(), first.size(), kMediaAvi, 12);
    EXPECT_EQ(folder + "\\temp000012.avi", path);
    EXPECT_EQ(first, testsupport::ReadFileBytes(path));
    EXPECT_EQ(path, CVideo::WriteTempVideo(second.data(), second.size(), kMediaAvi, 12));
    EXPECT_EQ(second, testsupport::ReadFileBytes(path));
    EXPECT_EQ(folder + "\\temp000007.asf", CVideo::WriteTempVideo(second.data(), second.size(), kMediaAsf, 7));
    DeleteFileA(path.c_str());
    DeleteFileA((folder + "\\temp000007.asf").c_str());

    // A type outside 0-4 writes nothing.
    EXPECT_EQ("", CVideo::WriteTempVideo(first.data(), first.size(), 5, 13));
    EXPECT_EQ("", CVideo::WriteTempVideo(first.data(), first.size(), 99, 13));
    for (const char* name : {"\\temp000013.avi", "\\temp000013.mpeg", "\\temp000013."})
        EXPECT_FALSE(Exists(folder + name)) << name;
}

// Any program can post the event message: only an index of a player counts.
TEST(VideoPlayer, EventIndexIsCheckedAgainstThePlayers)
{
    const struct {
        LPARAM lParam;
        int count;
        int index;
    } cases[] = {{0, 3, 0},  {2, 3, 2},       {3, 3, -1}, {-1, 3, -1},
                 {0, 0, -1}, {100000, 3, -1}, {static_cast<LPARAM>(INT_MIN), 3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.index, VideoEventIndex(c.lParam, c.count)) << static_cast<long long>(c.lParam) << " of " << c.count;
#ifdef _WIN64
    // The whole parameter counts, not its low 32 bits.
    EXPECT_EQ(-1, VideoEventIndex(static_cast<LPARAM>(0x100000001LL), 3));
#endif
}

TEST(VideoPlayer, SeekStaysBetweenStartAndEnd)
{
    const struct {
        double now, delta;
        int startMs, endMs;
        double expected;
    } cases[] = {
        {3.0, -5.0, 1000, 10000, 1.0},     // 5 s back two seconds after the start
        {9.0, 15.0, 1000, 10000, 10.0},    // 15 s on near the end
        {4.0, 3.0, 1000, 10000, 7.0},
        {4.0, -1.0, 0, 10000, 3.0},
        {1.0005, 0.0, 1000, 10000, 1.0005},   // 1000 ms after truncation: inside
        {0.9995, 0.0, 1000, 10000, 1.0},
        {2.5, 1.0, 2500, 2500, 2.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, ClampSeekSeconds(c.now, c.delta, c.startMs, c.endMs))
            << c.now << " + " << c.delta;
}

TEST(VideoPlayer, StoredRepeatGivesThePlaysLeft)
{
    const int cases[][2] = {{1, 1}, {3, 3}, {1000, 1000}, {0, kVideoEndlessPlays},
                            {1001, kVideoEndlessPlays}, {-5, kVideoEndlessPlays}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], VideoPlaysFromRepeat(c[0])) << c[0];
}

// A player whose graph was never made takes part in no step.
TEST(VideoPlayer, PlayerWithoutAGraphIsLeftOut)
{
    CVideo video;
    const std::vector<unsigned char> bytes = {1, 2, 3};
    EXPECT_EQ(0, video.OpenForShow(bytes.size(), bytes.data(), kMediaAvi, 0));
    EXPECT_FALSE(video.IsOpen());
    video.PlaceWindow(0, 0, 10, 10);
    EXPECT_EQ(0, video.placed);
    EXPECT_EQ(0, video.Run());
    EXPECT_EQ(0, video.Pause());
    EXPECT_EQ(0, video.SeekTo(1, 1.0));
    EXPECT_EQ(0, video.SeekBy(-5.0, 0, 1000));
    EXPECT_EQ(0, video.Restart(0));
    EXPECT_EQ(0, video.SetRate(1.2, 120));
    EXPECT_EQ(100, video.rateMark);
    EXPECT_EQ(0, video.SetVolume(50));
    EXPECT_EQ(0, video.HandleGraphEvents(0));
    double seconds = -1;
    EXPECT_EQ(0, video.GetPosition(&seconds));
    EXPECT_EQ(-1, seconds);
    std::string path = "x.avi", extension;
    EXPECT_EQ(0, video.Inspect(path, extension, nullptr, nullptr, nullptr, nullptr));
}

// A graph is made, but bytes that are no video (or a type without a name)
// cannot be opened: the player stays out of every step.
TEST(VideoPlayer, BytesThatAreNoVideoAreNotOpened)
{
    CVideo video;
    ASSERT_EQ(1, video.Init(nullptr));
    EXPECT_EQ(0, video.paused);
    const std::vector<unsigned char> junk(4096, 0x5A);
    EXPECT_EQ(0, video.OpenForShow(junk.size(), junk.data(), kMediaAvi, 3));
    EXPECT_EQ(0, video.OpenForShow(junk.size(), junk.data(), 5, 3));
    EXPECT_FALSE(video.IsOpen());
    EXPECT_EQ(-1, video.objectIndex);
    EXPECT_EQ(0, video.paused);
    EXPECT_EQ(0, video.Run());
    EXPECT_EQ(0, video.SeekTo(0, 0.0));
}

// A file the graph cannot render gives no picture, and says so apart from a
// failed grab: the caller tells the user the video cannot be played here.
TEST(VideoPlayer, InspectOfAMissingFileGivesNoPicture)
{
    CVideo video;
    ASSERT_EQ(1, video.Init(nullptr));
    std::string path = GetWorkFolder() + "\\no-such-video.avi", extension;
    int width = -1, height = -1, duration = -1, frames = -1;
    EXPECT_EQ(-1, video.Inspect(path, extension, &width, &height, &duration, &frames));
    EXPECT_EQ("", path);
    EXPECT_EQ(-1, width);
}

// The grabbed frame's file header points past the DIB's colour table or
// masks, and states the file's length.
TEST(VideoPlayer, GrabbedFrameFileHeaderPointsAtThePixels)
{
    const struct {
        int bits, width, height;
        DWORD compression, coloursUsed;
        size_t table;
    } cases[] = {
        {24, 320, 240, BI_RGB, 0, 0},
        {32, 16, 8, BI_RGB, 0, 0},
        {16, 16, 8, BI_BITFIELDS, 0, 12},
        {8, 16, 8, BI_RGB, 0, 1024},
        {8, 16, 8, BI_RGB, 16, 64},
        {4, 16, 8, BI_RGB, 0, 64},
    };
    const std::string path = GetWorkFolder() + "\\grab-test.bmp";
    for (const auto& c : cases) {
        BITMAPINFOHEADER info = {};
        info.biSize = sizeof info;
        info.biWidth = c.width;
        info.biHeight = c.height;
        info.biPlanes = 1;
        info.biBitCount = static_cast<WORD>(c.bits);
        info.biCompression = c.compression;
        info.biClrUsed = c.coloursUsed;
        const size_t pixels = static_cast<size_t>(((c.width * c.bits + 31) / 32) * 4) * c.height;
        std::vector<unsigned char> dib(sizeof info + c.table + pixels, 0x7E);
        memcpy(dib.data(), &info, sizeof info);
        ASSERT_EQ(1, SavePackedDibAsBmp(path, dib)) << c.bits;
        const std::vector<unsigned char> file = testsupport::ReadFileBytes(path);
        ASSERT_EQ(14 + dib.size(), file.size()) << c.bits;
        EXPECT_EQ('B', file[0]);
        EXPECT_EQ('M', file[1]);
        DWORD size = 0, offset = 0, reserved = 1;
        memcpy(&size, &file[2], 4);
        memcpy(&reserved, &file[6], 4);
        memcpy(&offset, &file[10], 4);
        EXPECT_EQ(file.size(), size) << c.bits;
        EXPECT_EQ(0u, reserved);
        EXPECT_EQ(14 + 40 + c.table, offset) << c.bits;
        EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file.begin() + 14)) << c.bits;
    }
    // 14 + 40 + 230400 for a 24-bit frame of 320 x 240.
    EXPECT_EQ(230454u, 14 + sizeof(BITMAPINFOHEADER) + 320u * 240 * 3);
    DeleteFileA(path.c_str());
    EXPECT_EQ(0, SavePackedDibAsBmp(GetWorkFolder() + "\\no-such-folder\\x.bmp", {1, 2, 3}));
}

TEST(VideoPlayer, GrabWithoutAnImageShowsItsMessage)
{
    MessageRecorder messages;
    CVideo video;
    const std::string noFrame = FwLoadString(30503);   // "フレームイメージの取得に失敗しました"
    ASSERT_FALSE(noFrame.empty());
    EXPECT_EQ("", video.GrabFrame());
    ASSERT_EQ(1u, messages.Count());
    EXPECT_EQ(noFrame, messages.Last());
    ASSERT_EQ(1, video.Init(nullptr));
    EXPECT_EQ("", video.GrabFrame());   // nothing rendered: no current image
    ASSERT_EQ(2u, messages.Count());
    EXPECT_EQ(noFrame, messages.Last());
}

// Playback of an uncompressed AVI. Wine's DirectShow needs the GStreamer
// demultiplexer for AVI files; where it is missing the file is not opened and
// the player stays out, which is checked instead.
TEST(VideoPlayer, UncompressedAviPlaysSeeksAndRepeats)
{
    const std::vector<unsigned char> avi = MakeAvi(32, 24, 20);
    ASSERT_GT(avi.size(), 32u * 24 * 3 * 20);
    ASSERT_EQ(0, memcmp(avi.data(), "RIFF", 4));
    CVideo video;
    ASSERT_EQ(1, video.Init(nullptr));
    if (!video.OpenForShow(avi.size(), avi.data(), kMediaAvi, 4)) {
        EXPECT_FALSE(video.IsOpen());
        EXPECT_EQ(0, video.Run());
        GTEST_SKIP() << "this platform's DirectShow cannot open an uncompressed AVI";
    }
    EXPECT_TRUE(video.IsOpen());
    EXPECT_EQ(4, video.objectIndex);
    EXPECT_EQ(1, video.paused);
    ASSERT_EQ(1, video.SeekTo(0, 1.0));
    double at = 0;
    ASSERT_EQ(1, video.GetPosition(&at));
    EXPECT_NEAR(1.0, at, 0.01);
    ASSERT_EQ(1, video.SeekBy(-5.0, 500, 1800));
    EXPECT_EQ(0, video.paused);
    ASSERT_EQ(1, video.Pause());
    ASSERT_EQ(1, video.GetPosition(&at));
    EXPECT_GE(at, 0.5 - 0.01);
    EXPECT_EQ(1, video.SetRate(1.4, 140));
    EXPECT_EQ(140, video.rateMark);
    video.repeatLeft = 1;
    EXPECT_EQ(1, video.SeekTo(1, 1.9));
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000 && video.repeatLeft > 0;) {
        Sleep(50);
        video.HandleGraphEvents(0);
    }
    EXPECT_EQ(0, video.repeatLeft);
}

namespace {

// The colour a grabbed frame's bitmap file shows at (x, y), as red, green, blue.
struct BmpFile {
    int width = 0, height = 0, bits = 0;
    std::vector<unsigned char> bytes;
    size_t offset = 0;
    bool Read(const std::string& path)
    {
        bytes = testsupport::ReadFileBytes(path);
        if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
            return false;
        BITMAPINFOHEADER info;
        memcpy(&info, &bytes[14], sizeof info);
        DWORD pixels = 0;
        memcpy(&pixels, &bytes[10], 4);
        width = info.biWidth;
        height = info.biHeight;
        bits = info.biBitCount;
        offset = pixels;
        return info.biCompression == BI_RGB && (bits == 24 || bits == 32) && height > 0;
    }
    // Its pixels, top row first, as 0xRRGGBB.
    std::vector<uint32_t> Pixels() const
    {
        const size_t row = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &bytes[offset + row * static_cast<size_t>(height - 1 - y) + x * bits / 8];
                pixels.push_back(static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0]);
            }
        return pixels;
    }
};

// A packed DIB of the form `fourcc` holding the samples given.
std::vector<unsigned char> YuvDib(const char* fourcc, int bits, int width, int height,
                                  const std::vector<unsigned char>& samples)
{
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    info.biCompression = mmioFOURCC(fourcc[0], fourcc[1], fourcc[2], fourcc[3]);
    std::vector<unsigned char> dib(sizeof info);
    memcpy(dib.data(), &info, sizeof info);
    dib.insert(dib.end(), samples.begin(), samples.end());
    return dib;
}

}  // namespace

// Frames in the YUV forms renderers hand over become 24-bit bitmaps of the
// pictures they code; YV12 keeps its V plane before its U plane, NV12 its
// chroma in pairs.
TEST(VideoFramePixels, YuvFormsBecomeTheirPictures)
{
    // 4 x 2 pixels: a grey ramp of luma over a red-leaning chroma (U 90, V 200).
    const unsigned char luma[8] = {16, 60, 120, 235, 16, 60, 120, 235};
    const struct {
        const char* fourcc;
        int bits;
        std::vector<unsigned char> samples;
    } cases[] = {
        {"I420", 12, {16, 60, 120, 235, 16, 60, 120, 235, 90, 90, 200, 200}},
        {"IYUV", 12, {16, 60, 120, 235, 16, 60, 120, 235, 90, 90, 200, 200}},
        {"YV12", 12, {16, 60, 120, 235, 16, 60, 120, 235, 200, 200, 90, 90}},
        {"NV12", 12, {16, 60, 120, 235, 16, 60, 120, 235, 90, 200, 90, 200}},
        {"YUY2", 16, {16, 90, 60, 200, 120, 90, 235, 200, 16, 90, 60, 200, 120, 90, 235, 200}},
        {"YVYU", 16, {16, 200, 60, 90, 120, 200, 235, 90, 16, 200, 60, 90, 120, 200, 235, 90}},
        {"UYVY", 16, {90, 16, 200, 60, 90, 120, 200, 235, 90, 16, 200, 60, 90, 120, 200, 235}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> dib = YuvDib(c.fourcc, c.bits, 4, 2, c.samples);
        ASSERT_TRUE(MakeFrameRgb(dib)) << c.fourcc;
        BITMAPINFOHEADER info;
        memcpy(&info, dib.data(), sizeof info);
        EXPECT_EQ(24, info.biBitCount) << c.fourcc;
        EXPECT_EQ(static_cast<DWORD>(BI_RGB), info.biCompression) << c.fourcc;
        EXPECT_EQ(4, info.biWidth);
        EXPECT_EQ(2, info.biHeight);   // rows from the bottom
        ASSERT_EQ(sizeof info + 2 * 12, dib.size()) << c.fourcc;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                // Studio range: luma 16 is black, 235 white; U 90 and V 200 as BT.601 gives them.
                const double l = 1.164 * (luma[y * 4 + x] - 16);
                const double want[3] = {l + 1.596 * 72, l - 0.813 * 72 - 0.391 * -38, l + 2.018 * -38};
                const unsigned char* got = &dib[sizeof info + 12 * (1 - y) + 3 * x];
                const int rgb[3] = {got[2], got[1], got[0]};
                for (int k = 0; k < 3; ++k) {
                    const double clamped = want[k] < 0 ? 0 : want[k] > 255 ? 255 : want[k];
                    EXPECT_NEAR(clamped, rgb[k], 1.5) << c.fourcc << " (" << x << ", " << y << ") " << k;
                }
            }
    }
}

// A frame whose bytes end before what its header claims, or of a form no
// reader takes, is no frame; an RGB frame stays as it is.
TEST(VideoFramePixels, FramesThatAreNotWholeAreRefused)
{
    std::vector<unsigned char> shortFrame = YuvDib("I420", 12, 64, 48, std::vector<unsigned char>(64 * 48, 16));
    const std::vector<unsigned char> before = shortFrame;
    EXPECT_FALSE(MakeFrameRgb(shortFrame));
    EXPECT_EQ(before, shortFrame);
    std::vector<unsigned char> unknown = YuvDib("H264", 12, 4, 2, std::vector<unsigned char>(64, 1));
    EXPECT_FALSE(MakeFrameRgb(unknown));
    std::vector<unsigned char> huge = YuvDib("YUY2", 16, 40000, 2, std::vector<unsigned char>(16, 1));
    EXPECT_FALSE(MakeFrameRgb(huge));
    std::vector<unsigned char> headless = {1, 2, 3};
    EXPECT_FALSE(MakeFrameRgb(headless));

    BITMAPINFOHEADER info = {sizeof(BITMAPINFOHEADER), 4, 2, 1, 24, BI_RGB};
    std::vector<unsigned char> rgb(sizeof info + 2 * 12, 0x33);
    memcpy(rgb.data(), &info, sizeof info);
    const std::vector<unsigned char> same = rgb;
    EXPECT_TRUE(MakeFrameRgb(rgb));
    EXPECT_EQ(same, rgb);
    rgb.resize(rgb.size() - 1);   // one byte short of its last row
    EXPECT_FALSE(MakeFrameRgb(rgb));
}

// Where the system decodes videos, the first frame of each form a user's file
// comes in is grabbed as a 24-bit bitmap of that frame, whatever the
// renderer would hand over; the measures come from the graph.
TEST(VideoPlayer, InspectGrabsTheFirstFrameOfEachForm)
{
    if (!testvideo::SystemDecodesVideo())
        GTEST_SKIP() << "this build's system decodes no video";
    const std::string folder = GetWorkFolder();
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        int tolerance, margin;
    } cases[] = {
        {"uncompressed", testvideo::UncompressedAvi(folder + "\\scratch.avi", 64, 48, 25, 25), 0, 0},
        {"motion JPEG", testvideo::MotionJpegAvi(64, 48, 25, 25), 12, 2},
        {"I420", testvideo::YuvAvi("I420", 64, 48, 25, 25), 12, 2},
        {"UYVY", testvideo::YuvAvi("UYVY", 64, 48, 25, 25), 12, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "\\inspected.avi";
        ASSERT_TRUE(testsupport::WriteFileBytes(path, c.bytes));
        CVideo video;
        ASSERT_EQ(1, video.Init(nullptr));
        std::string grabbed = path, extension;
        int width = 0, height = 0, duration = 0, frames = 0;
        UINT failure = 99;
        ASSERT_EQ(1, video.Inspect(grabbed, extension, &width, &height, &duration, &frames, &failure));
        EXPECT_EQ(0u, failure);
        EXPECT_EQ(folder + "\\temp.bmp", grabbed);
        EXPECT_EQ("bmp", extension);
        EXPECT_EQ(64, width);
        EXPECT_EQ(48, height);
        EXPECT_EQ(1000, duration);
        EXPECT_EQ(25, frames);
        BmpFile bmp;
        ASSERT_TRUE(bmp.Read(grabbed));
        EXPECT_EQ(64, bmp.width);
        EXPECT_EQ(48, bmp.height);
        std::string first;
        EXPECT_EQ(0, testvideo::PixelsOffFrame(bmp.Pixels(), bmp.width, bmp.height, 0, c.tolerance, c.margin, &first))
            << first;
        video.control->Stop();
    }
}

// The test play's still: a paused video gives the frame it is paused at.
TEST(VideoPlayer, GrabFrameGivesTheFrameThePlayerIsPausedAt)
{
    if (!testvideo::SystemDecodesVideo())
        GTEST_SKIP() << "this build's system decodes no video";
    const std::vector<unsigned char> avi = testvideo::MotionJpegAvi(64, 48, 25, 25);
    CVideo video;
    ASSERT_EQ(1, video.Init(nullptr));
    ASSERT_EQ(1, video.OpenForShow(avi.size(), avi.data(), kMediaAvi, 9));
    ASSERT_EQ(1, video.SeekTo(0, 0.5));   // frame 12 shows from 0.48 s to 0.52 s
    MessageRecorder messages;
    const std::string path = video.GrabFrame();
    EXPECT_EQ(0u, messages.Count());
    ASSERT_FALSE(path.empty());
    BmpFile bmp;
    ASSERT_TRUE(bmp.Read(path));
    std::string first;
    EXPECT_EQ(0, testvideo::PixelsOffFrame(bmp.Pixels(), bmp.width, bmp.height, 12, 12, 2, &first)) << first;
    video.StopGraph();
}
