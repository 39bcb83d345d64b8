// The animated GIF player: loading, composing frames with their disposal and
// transparency, drawing onto a DC, and the frame thread's start, pause,
// resume and stop.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <thread>
#include "show/anime_gif.h"
#include "tests/common/test_support.h"
#include "tests/show/gif_maker.h"

using gif_test::Frame;
using gif_test::MakeAnimatedGif;
using gif_test::Rgb;
using gif_test::Solid;

namespace {

const uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// A white 32-bit surface to draw the canvas onto.
class Surface {
public:
    Surface(int width, int height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        first_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Surface()
    {
        SelectObject(dc_, first_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }
    uint32_t At(int x, int y) const { return Rgb(GetPixel(dc_, x, y)); }

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ first_ = nullptr;
};

// Gives the menu and button-face colours two distinct values for the test,
// so that the canvas's first fill and its later fills can be told apart.
class AnimeGifTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldColours_[0] = GetSysColor(COLOR_MENU);
        oldColours_[1] = GetSysColor(COLOR_BTNFACE);
        const INT elements[] = {COLOR_MENU, COLOR_BTNFACE};
        const COLORREF colours[] = {RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66)};
        SetSysColors(2, elements, colours);
        menu_ = Rgb(GetSysColor(COLOR_MENU));
        face_ = Rgb(GetSysColor(COLOR_BTNFACE));
    }
    void TearDown() override
    {
        const INT elements[] = {COLOR_MENU, COLOR_BTNFACE};
        SetSysColors(2, elements, oldColours_);
    }
    uint32_t Canvas(const CAnimeGIF& gif, int x, int y) const { return Rgb(GetPixel(gif.canvas.dc, x, y)); }

    COLORREF oldColours_[2] = {};
    uint32_t menu_ = 0, face_ = 0;
};

// A hidden window for the frame thread to draw on.
HWND MakeOwner()
{
    static const char* name = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TessalyGifOwnerTest";
        RegisterClassA(&wc);
        return "TessalyGifOwnerTest";
    }();
    return CreateWindowA(name, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

const POINT kQuad[4] = {{10, 10}, {50, 10}, {50, 30}, {10, 30}};

bool WaitFor(const std::function<bool()>& done, int ms)
{
    for (int waited = 0; waited < ms; waited += 10) {
        if (done())
            return true;
        Sleep(10);
    }
    return done();
}

std::vector<unsigned char> Counter(int delay)
{
    return MakeAnimatedGif(8, 8, {Solid(0, 0, 8, 8, kRed, delay), Solid(0, 0, 8, 8, kGreen, delay),
                                  Solid(0, 0, 8, 8, kBlue, delay)});
}

}  // namespace

TEST_F(AnimeGifTest, LoadFileGivesFramesAndTotalTimeAndKeepsNothing)
{
    const std::string folder = testsupport::MakeTempFolder("gif");
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int frames;
        int totalMs;
    };
    std::vector<Frame> withoutDelay = {Solid(0, 0, 4, 4, kRed, 10), Solid(0, 0, 4, 4, kGreen, -1),
                                       Solid(0, 0, 4, 4, kBlue, 20)};
    std::vector<unsigned char> notGif = gif_test::StillGif(Solid(0, 0, 4, 4, kRed));
    notGif[4] = '8';   // "GIF88a"
    const Case cases[] = {
        {"two frames", MakeAnimatedGif(4, 4, {Solid(0, 0, 4, 4, kRed, 10), Solid(0, 0, 4, 4, kGreen, 20)}), 2, 300},
        // A frame without a graphic control extension adds nothing.
        {"no delay", MakeAnimatedGif(4, 4, withoutDelay), 3, 300},
        {"one frame", gif_test::StillGif(Solid(0, 0, 4, 4, kRed)), 1, -7},
        {"not a gif", notGif, 0, -7},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "\\" + c.name + ".gif";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        CAnimeGIF gif;
        int total = -7, count = -7;
        EXPECT_EQ(c.frames, gif.LoadFile(path, &total, &count)) << c.name;
        if (c.frames) {
            EXPECT_EQ(c.frames, count) << c.name;
        }
        EXPECT_EQ(c.totalMs, total) << c.name;
        EXPECT_TRUE(gif.frames.empty()) << c.name;
        EXPECT_EQ(0, gif.canvasReady) << c.name;
    }
    CAnimeGIF gif;
    int total = 0, count = 0;
    EXPECT_EQ(0, gif.LoadFile(folder + "\\missing.gif", &total, &count));
    testsupport::RemoveTree(folder);
}

TEST_F(AnimeGifTest, LoadMemoryRefusesWhatIsNotAPlayableGif)
{
    std::vector<unsigned char> v88 = Counter(10);
    v88[4] = '8';
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::vector<unsigned char> noFrame = Counter(10);
    noFrame.resize(13 + 19);   // the header and the loop extension only
    noFrame.push_back(0x3B);
    const std::vector<unsigned char> whole = Counter(10);
    // Frames with neither a global nor a local colour table, alone and after
    // a sound frame.
    const std::vector<unsigned char> bare = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0,
                                             0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    std::vector<unsigned char> bareSecond(bare.begin(), bare.begin() + 13);
    const unsigned char tabled[] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                                    0x02, 0x02, 0x44, 0x01, 0x00};
    bareSecond.insert(bareSecond.end(), tabled, tabled + sizeof tabled);
    bareSecond.insert(bareSecond.end(), bare.begin() + 13, bare.end());
    const std::vector<unsigned char> cases[] = {v88, std::vector<unsigned char>(png, png + sizeof png), noFrame,
                                                std::vector<unsigned char>(whole.begin(), whole.begin() + 12),
                                                bare, bareSecond};
    for (const auto& bytes : cases) {
        CAnimeGIF gif;
        EXPECT_EQ(0, gif.LoadMemory(bytes.data(), bytes.size()));
        EXPECT_EQ(0, gif.canvasReady);
        EXPECT_TRUE(gif.frames.empty());
        EXPECT_EQ(nullptr, gif.singlePicture);
    }
    CAnimeGIF gif;
    EXPECT_EQ(0, gif.LoadMemory(nullptr, 10));
}

TEST_F(AnimeGifTest, LoadMemoryBuildsFramesAndAMenuColouredCanvas)
{
    const std::vector<unsigned char> bytes = MakeAnimatedGif(
        20, 10, {Solid(0, 0, 20, 10, kRed, 7, 1), Solid(2, 3, 4, 5, kGreen, -1)}, true);
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(1, gif.isGif);
    EXPECT_EQ(20, gif.screenWidth);
    EXPECT_EQ(10, gif.screenHeight);
    ASSERT_EQ(2u, gif.frames.size());
    EXPECT_EQ(7, gif.frames[0].delay);
    EXPECT_EQ(1, gif.frames[0].disposal);
    EXPECT_EQ(-1, gif.frames[1].delay);
    EXPECT_EQ(2, gif.frames[1].left);
    EXPECT_EQ(3, gif.frames[1].top);
    EXPECT_EQ(4, gif.frames[1].width);
    EXPECT_EQ(5, gif.frames[1].height);
    EXPECT_EQ(1, gif.canvasReady);
    EXPECT_EQ(gif.screenWidth, gif.canvas.width);
    EXPECT_EQ(menu_, Canvas(gif, 0, 0));
    EXPECT_EQ(menu_, Canvas(gif, 19, 9));
    EXPECT_EQ(face_, Rgb(gif.backgroundColour));
    gif.Reset();
    EXPECT_EQ(0xFFFFFFu, gif.backgroundColour);
    EXPECT_EQ(0, gif.canvasReady);
    EXPECT_EQ(nullptr, gif.canvas.dc);
}

TEST_F(AnimeGifTest, AFrameThatDoesNotDecodeIsLeftOut)
{
    // The plain text extension counts as a frame but holds no image.
    const std::vector<unsigned char> bytes =
        MakeAnimatedGif(8, 8, {Solid(0, 0, 8, 8, kRed), Solid(0, 0, 8, 8, kGreen)}, false, true);
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(2u, gif.frames.size());
}

TEST_F(AnimeGifTest, OneFrameGifRendersIntoTheCanvasWithoutAThread)
{
    const std::vector<unsigned char> bytes = gif_test::StillGif(Solid(0, 0, 6, 6, kBlue));
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_NE(nullptr, gif.singlePicture);
    EXPECT_TRUE(gif.frames.empty());
    EXPECT_EQ(menu_, Canvas(gif, 3, 3));
    EXPECT_EQ(1, gif.Play(0.0, kQuad, nullptr));
    EXPECT_EQ(nullptr, gif.thread);
    EXPECT_EQ(kBlue, Canvas(gif, 3, 3));
    gif.TogglePause();   // as the show does after Play: only the flag changes
    EXPECT_EQ(1, gif.paused.load());
}

TEST_F(AnimeGifTest, DisposalTwoClearsTheFrameToTheButtonFace)
{
    const std::vector<unsigned char> bytes =
        MakeAnimatedGif(16, 16, {Solid(0, 0, 16, 16, kRed), Solid(4, 4, 8, 8, kGreen, 10, 2)});
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(0));
    EXPECT_EQ(kRed, Canvas(gif, 6, 6));
    ASSERT_EQ(1, gif.ComposeFrame(1));
    EXPECT_EQ(kGreen, Canvas(gif, 6, 6));
    EXPECT_EQ(kRed, Canvas(gif, 2, 2));
    gif.ApplyDisposal(1);
    EXPECT_EQ(face_, Canvas(gif, 4, 4));
    EXPECT_EQ(face_, Canvas(gif, 11, 11));
    EXPECT_EQ(kRed, Canvas(gif, 12, 12));
    EXPECT_EQ(kRed, Canvas(gif, 3, 3));
}

TEST_F(AnimeGifTest, DisposalThreeRestoresWhatLayUnderTheFrame)
{
    const std::vector<unsigned char> bytes = MakeAnimatedGif(
        16, 16, {Solid(0, 0, 16, 16, kRed), Solid(0, 0, 16, 8, kGreen), Solid(4, 4, 8, 8, kBlue, 10, 3)});
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(0));
    ASSERT_EQ(1, gif.ComposeFrame(1));
    ASSERT_EQ(1, gif.ComposeFrame(2));
    EXPECT_EQ(kBlue, Canvas(gif, 6, 6));
    EXPECT_EQ(kBlue, Canvas(gif, 6, 10));
    gif.ApplyDisposal(2);
    EXPECT_EQ(kGreen, Canvas(gif, 6, 6));
    EXPECT_EQ(kRed, Canvas(gif, 6, 10));
    EXPECT_FALSE(gif.disposalSave.Ready());
    gif.ApplyDisposal(2);   // nothing saved any more: nothing changes
    EXPECT_EQ(kGreen, Canvas(gif, 6, 6));
}

TEST_F(AnimeGifTest, TheWrapClearsTheWholeCanvas)
{
    CAnimeGIF gif;
    const std::vector<unsigned char> bytes = Counter(10);
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(2));
    gif.current = 1;
    gif.Advance();
    EXPECT_EQ(2, gif.current.load());
    EXPECT_EQ(kBlue, Canvas(gif, 4, 4));
    gif.Advance();
    EXPECT_EQ(0, gif.current.load());
    EXPECT_EQ(face_, Canvas(gif, 0, 0));
    EXPECT_EQ(face_, Canvas(gif, 7, 7));
}

// Transparent pixels show the canvas: the menu colour before the first
// wrap, the button face after it; never what lies behind the player.
TEST_F(AnimeGifTest, TransparentPixelsShowTheCanvas)
{
    Frame holed = Solid(0, 0, 16, 8, kBlue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            holed.pixels[y * 16 + x] = kGreen;
    holed.transparent = static_cast<int>(kGreen);
    const std::vector<unsigned char> bytes = MakeAnimatedGif(16, 8, {holed, Solid(0, 0, 2, 2, kRed)});
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(0));
    EXPECT_EQ(menu_, Canvas(gif, 3, 4));
    EXPECT_EQ(kBlue, Canvas(gif, 12, 4));
    gif.current = 1;
    gif.Advance();
    ASSERT_EQ(1, gif.ComposeFrame(0));
    EXPECT_EQ(face_, Canvas(gif, 3, 4));
    EXPECT_EQ(kBlue, Canvas(gif, 12, 4));
}

TEST_F(AnimeGifTest, DrawStretchedCoversTheQuadrilateral)
{
    const std::vector<unsigned char> bytes =
        MakeAnimatedGif(8, 4, {Solid(0, 0, 4, 4, kRed), Solid(4, 0, 4, 4, kBlue)});
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(0));
    ASSERT_EQ(1, gif.ComposeFrame(1));
    std::copy(kQuad, kQuad + 4, gif.quad);
    Surface out(64, 64);
    gif.DrawStretched(out.dc());
    EXPECT_EQ(kRed, out.At(15, 20));
    EXPECT_EQ(kBlue, out.At(45, 20));
    EXPECT_EQ(0xFFFFFFu, out.At(5, 20));
    EXPECT_EQ(0xFFFFFFu, out.At(30, 35));
}

// A quarter turn stands the 40 x 20 quadrilateral up about its centre; the
// player's own surface is remade for each draw and the old one is gone.
TEST_F(AnimeGifTest, DrawRotatedTurnsAboutTheCentreOnItsOwnSurface)
{
    const std::vector<unsigned char> bytes =
        MakeAnimatedGif(8, 4, {Solid(0, 0, 8, 4, kRed), Solid(0, 0, 1, 1, kRed)});
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(0));
    std::copy(kQuad, kQuad + 4, gif.quad);   // centre (30, 20)
    gif.angle = std::acos(0.0);
    Surface out(64, 64);
    ASSERT_EQ(1, gif.DrawRotated(out.dc()));
    EXPECT_EQ(kRed, out.At(30, 20));
    EXPECT_EQ(kRed, out.At(30, 3));
    EXPECT_EQ(kRed, out.At(30, 37));
    EXPECT_EQ(0xFFFFFFu, out.At(14, 20));   // inside the upright rectangle, outside the turned one
    EXPECT_EQ(0xFFFFFFu, out.At(46, 20));
    // The corners turned are those of the last pixels, (39, 19): the turned
    // picture is 20 x 40, not a pixel wider or taller.
    BITMAP turned = {};
    ASSERT_NE(0, GetObject(gif.turnPairs[0].bitmap, sizeof turned, &turned));
    EXPECT_EQ(20, turned.bmWidth);
    EXPECT_EQ(40, turned.bmHeight);
    const HGDIOBJ oldBitmap = gif.turnPairs[0].bitmap;
    ASSERT_EQ(1, gif.DrawRotated(out.dc()));
    EXPECT_NE(oldBitmap, gif.turnPairs[0].bitmap);
    EXPECT_EQ(0u, GetObjectType(oldBitmap));
}

// Each player turns its frames on its own surface, so players turning at
// the same moment on different threads never see each other's pictures.
// A turned GIF placed 200,000 pixels wide about the target makes only the
// part the target shows: its turning surface is no larger than the target,
// and the target is covered by the frame.
TEST_F(AnimeGifTest, ATurnedPlacementFarLargerThanTheTargetMakesOnlyWhatShows)
{
    CAnimeGIF gif;
    const std::vector<unsigned char> bytes = MakeAnimatedGif(8, 6, {Solid(0, 0, 8, 6, kRed), Solid(0, 0, 8, 6, kBlue)});
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(0));
    Surface out(120, 90);
    const POINT quad[4] = {{60 - 100000, 45 - 75000}, {60 + 100000, 45 - 75000}, {60 + 100000, 45 + 75000},
                           {60 - 100000, 45 + 75000}};
    std::copy(quad, quad + 4, gif.quad);
    gif.angle = 0.3;
    ASSERT_EQ(1, gif.DrawRotated(out.dc()));
    BITMAP turned = {};
    ASSERT_NE(0, GetObject(gif.turnPairs[0].bitmap, sizeof turned, &turned));
    EXPECT_LE(turned.bmWidth, 120);
    EXPECT_LE(turned.bmHeight, 90);
    for (const POINT& at : {POINT{0, 0}, POINT{60, 45}, POINT{119, 89}})
        EXPECT_EQ(kRed, out.At(at.x, at.y)) << at.x << "," << at.y;
    // Placed wholly off the target, it makes nothing and draws nothing.
    for (POINT& p : gif.quad)
        p.x += 300000;
    Surface away(120, 90);
    EXPECT_EQ(1, gif.DrawRotated(away.dc()));
    EXPECT_EQ(0xFFFFFFu, away.At(60, 45));
}

// A turned GIF placed only a little larger than the target, so that its
// edges cross the target and leave its corners bare: the part made shows on
// the target each pixel the whole turned picture has there, every quarter of
// the picture in its place, and the turning surface is no larger than the
// target. (The GIF is as large as its placement: a stretch takes nothing
// from the comparison.)
TEST_F(AnimeGifTest, ATurnedPlacementALittleLargerThanTheTargetShowsWhatTheWholeTurnShows)
{
    const int w = 240, h = 180;
    Frame quarters;
    quarters.width = w;
    quarters.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            quarters.pixels.push_back(y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : 0xFFFF00u));
    CAnimeGIF gif;
    const std::vector<unsigned char> bytes = MakeAnimatedGif(w, h, {quarters, Solid(0, 0, w, h, kRed)});
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.ComposeFrame(0));
    gif.angle = 0.3;   // turned, its box is about 282 x 243
    const auto place = [&](POINT c) {
        const POINT quad[4] = {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2},
                               {c.x - w / 2, c.y + h / 2}};
        std::copy(quad, quad + 4, gif.quad);
    };
    // The whole turn, on a target that holds all of it.
    const POINT wholeCentre = {200, 170};
    Surface whole(400, 340);
    place(wholeCentre);
    ASSERT_EQ(1, gif.DrawRotated(whole.dc()));
    EXPECT_EQ(kRed, whole.At(wholeCentre.x - 30, wholeCentre.y - 30));
    EXPECT_EQ(kGreen, whole.At(wholeCentre.x + 30, wholeCentre.y - 30));
    EXPECT_EQ(kBlue, whole.At(wholeCentre.x - 30, wholeCentre.y + 30));
    EXPECT_EQ(0xFFFF00u, whole.At(wholeCentre.x + 30, wholeCentre.y + 30));
    struct Case {
        int width, height;   // the target
        POINT centre;        // the placement's centre on it
    };
    const Case cases[] = {
        {200, 150, {100, 75}},    // about the middle: every edge crosses the target
        {200, 150, {40, 160}},    // the lower left corner: the picture's top right part shows
        {260, 200, {150, 110}},   // larger, a little off the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " about " +
                     std::to_string(c.centre.x) + "," + std::to_string(c.centre.y));
        Surface out(c.width, c.height);
        place(c.centre);
        ASSERT_EQ(1, gif.DrawRotated(out.dc()));
        BITMAP turned = {};
        ASSERT_NE(0, GetObject(gif.turnPairs[0].bitmap, sizeof turned, &turned));
        EXPECT_LE(turned.bmWidth, c.width);
        EXPECT_LE(turned.bmHeight, c.height);
        int differ = 0, bare = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint32_t shown = out.At(x, y);
                differ += shown != whole.At(x - c.centre.x + wholeCentre.x, y - c.centre.y + wholeCentre.y) ? 1 : 0;
                bare += shown == 0xFFFFFFu ? 1 : 0;
            }
        EXPECT_EQ(0, differ);
        EXPECT_GT(bare, 0);   // some of the target lies beyond the picture
        EXPECT_LT(bare, c.width * c.height);
    }
}

TEST_F(AnimeGifTest, PlayersTurnAtTheSameTimeWithoutMixingPictures)
{
    const uint32_t colours[2] = {kRed, kBlue};
    CAnimeGIF gifs[2];
    for (int k = 0; k < 2; ++k) {
        const std::vector<unsigned char> bytes = MakeAnimatedGif(
            8, 4, {Solid(0, 0, 8, 4, colours[k]), Solid(0, 0, 1, 1, colours[k])});
        ASSERT_EQ(1, gifs[k].LoadMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(1, gifs[k].ComposeFrame(0));
        std::copy(kQuad, kQuad + 4, gifs[k].quad);
        gifs[k].angle = 0.3 + k;
    }
    int wrong[2] = {0, 0};
    auto turn = [&](int k) {
        Surface out(64, 64);
        for (int i = 0; i < 150; ++i)
            if (!gifs[k].DrawRotated(out.dc()) || out.At(30, 20) != colours[k])
                ++wrong[k];
    };
    std::thread first(turn, 0), second(turn, 1);
    first.join();
    second.join();
    EXPECT_EQ(0, wrong[0]);
    EXPECT_EQ(0, wrong[1]);
}

TEST_F(AnimeGifTest, PlayRunsTheFramesAndPauseHoldsThem)
{
    HWND owner = MakeOwner();
    ASSERT_TRUE(owner);
    const std::vector<unsigned char> bytes = Counter(5);
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.Play(0.0, kQuad, owner));
    ASSERT_NE(nullptr, gif.thread);
    EXPECT_EQ(0, gif.paused.load());
    const int first = gif.current;
    EXPECT_TRUE(WaitFor([&] { return gif.current != first; }, 60000));

    gif.TogglePause();
    EXPECT_EQ(1, gif.paused.load());
    // The frame in hand may still finish, however late a busy machine lets
    // it; then the thread waits at the gate. Running on, the frames would
    // turn a dozen times in the time watched.
    int held = gif.current, turns = 0;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 700;) {
        Sleep(10);
        if (gif.current != held) {
            held = gif.current;
            ++turns;
        }
    }
    EXPECT_LE(turns, 1);

    gif.TogglePause();
    EXPECT_EQ(0, gif.paused.load());
    EXPECT_TRUE(WaitFor([&] { return gif.current != held; }, 60000));
    EXPECT_EQ(1, gif.Stop());
    EXPECT_EQ(nullptr, gif.thread);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(gif.stopEvent, 0));
    EXPECT_EQ(0, gif.stopRequested.load());
    DestroyWindow(owner);
}

// Stop reaches the thread during a frame delay of ten minutes and while it
// is paused; a player destroyed paused ends its thread too.
TEST_F(AnimeGifTest, StopEndsTheThreadWhileWaitingOrPaused)
{
    HWND owner = MakeOwner();
    const std::vector<unsigned char> bytes = Counter(60000);
    for (int pause = 0; pause < 2; ++pause) {
        CAnimeGIF gif;
        ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(1, gif.Play(0.0, kQuad, owner));
        Sleep(100);
        if (pause)
            gif.TogglePause();
        EXPECT_EQ(1, gif.Stop()) << pause;
        EXPECT_EQ(0, gif.current.load()) << pause;   // stopped inside the first frame's delay
    }
    HANDLE thread = nullptr;
    {
        CAnimeGIF gif;
        ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(1, gif.Play(0.0, kQuad, owner));
        gif.TogglePause();
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), gif.thread, GetCurrentProcess(), &thread, SYNCHRONIZE,
                                    FALSE, 0));
    }
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0));
    CloseHandle(thread);
    DestroyWindow(owner);
}

TEST_F(AnimeGifTest, StopWithoutAThreadOnlyResetsTheEvent)
{
    CAnimeGIF gif;
    SetEvent(gif.stopEvent);
    EXPECT_EQ(1, gif.Stop());
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(gif.stopEvent, 0));
    const std::vector<unsigned char> bytes = Counter(10);
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(1, gif.Stop());
    EXPECT_EQ(3u, gif.frames.size());   // the frames stay
}

// A second Play replaces the running thread: one thread composes at a time.
TEST_F(AnimeGifTest, PlayAgainEndsTheEarlierThread)
{
    HWND owner = MakeOwner();
    const std::vector<unsigned char> bytes = Counter(60000);
    CAnimeGIF gif;
    ASSERT_EQ(1, gif.LoadMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(1, gif.Play(0.0, kQuad, owner));
    HANDLE earlier = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), gif.thread, GetCurrentProcess(), &earlier, SYNCHRONIZE, FALSE, 0));
    ASSERT_EQ(1, gif.Play(0.5, kQuad, owner));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(earlier, 0));
    EXPECT_NE(nullptr, gif.thread);
    EXPECT_EQ(0.5, gif.angle);
    CloseHandle(earlier);
    EXPECT_EQ(1, gif.Stop());
    DestroyWindow(owner);
}

TEST_F(AnimeGifTest, PlayWithoutALoadedGifFails)
{
    CAnimeGIF gif;
    EXPECT_EQ(0, gif.Play(0.0, kQuad, nullptr));
    EXPECT_EQ(nullptr, gif.thread);
}
