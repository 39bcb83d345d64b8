/*
 * Builds the show each ShowWindowTest runs and takes it down again. The Add calls append slides,
 * GIFs and videos to the PlayerShow. Start fits the 800 x 600 slide to the screen, maps each
 * placement's edges to screen corners, makes the player's host and show window, and gives working
 * videos a player on the shared fake graph. All Add calls must come before Start, because
 * placements are mapped and working flags are read by index only there. TearDown resets the window
 * first, then deletes the videos' temporary files and releases any interlude picture the document
 * header holds.
 */
#include <gtest/gtest.h>
#include "tests/player/show_window_support.h"
#include "show/show_window_ids.h"
#include <cstdio>
#include <cstring>
#include "core/document_context.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "tests/show/gif_maker.h"

namespace showtest {

void ShowWindowTest::TearDown()
{
    // The video count is taken before the window goes. Files named temp000000.avi upward in the
    // work folder, one per video, are deleted after the window is reset.
    const size_t videoCount = show.videos.size();
    window.reset();
    for (size_t i = 0; i < videoCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "\\temp%06d.avi", (int)i);
        DeleteFileA((GetWorkFolder() + name).c_str());
    }
    show.Clear();
    if (Doc().header.interludePicture) {
        IPicture* p = Doc().header.interludePicture;
        p->Release();
        Doc().header.interludePicture = nullptr;
    }
}

PlayerSlide& ShowWindowTest::AddSlide(COLORREF colour, int pattern, int seconds)
{
    PlayerSlide slide;
    slide.pattern = (int16_t)pattern;
    // Speed 7 gives the shortest transition interval, 20 ms.
    slide.speed = 7;
    slide.seconds = (uint16_t)seconds;
    slide.picture = colour == kNoPicture ? nullptr : SolidPicture(colour);
    show.slides.push_back(slide);
    return show.slides.back();
}

GifPlacement& ShowWindowTest::AddGif(int startMode, int first, int count, int left, int top, int right, int bottom)
{
    GifPlacement gif;
    gif.edges[0] = left;
    gif.edges[1] = top;
    gif.edges[2] = right;
    gif.edges[3] = bottom;
    gif.playStartMode = startMode;
    gif.firstSlide = first;
    gif.playSlideCount = count;
    gif.bytes = gif_test::MakeAnimatedGif(
        8, 8, {gif_test::Solid(0, 0, 8, 8, 0x00FF00, 5), gif_test::Solid(0, 0, 8, 8, 0x0000FF, 5)});
    show.gifs.push_back(gif);
    return show.gifs.back();
}

VideoPlacement& ShowWindowTest::AddVideo(int startMode, int first, int count, int repeatCount, bool working)
{
    // Pushed in step with show.videos, so Start finds each video's flag at the same index.
    workingVideos.push_back(working);
    VideoPlacement video;
    video.edges[0] = 1000;
    video.edges[1] = 1000;
    video.edges[2] = 4000;
    video.edges[3] = 4000;
    video.playStartMode = startMode;
    video.firstSlide = first;
    video.playSlideCount = count;
    // No real graph is made for it: the type has no file extension.
    video.mediaType = 99;
    video.repeatCount = repeatCount;
    // The positions are in milliseconds: the tests see 2000 as a seek to 2.0 seconds, and 9000 as
    // the 9.0-second limit of a forward skip.
    video.startPosition = 2000;
    video.endPosition = 9000;
    video.bytes = {'R', 'I', 'F', 'F'};
    show.videos.push_back(video);
    return show.videos.back();
}

void ShowWindowTest::Start()
{
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    show.slideWidth = 800;
    show.slideHeight = 600;
    show.display = FitDisplayRect(screen.right, screen.bottom, 800, 600, show.noEnlarge);
    // Placements are mapped to screen corners only here, after the display is fitted, so a GIF or
    // video added after Start keeps unmapped corners.
    for (GifPlacement& g : show.gifs)
        PlacementToScreen(show.display, g.edges[0], g.edges[1], g.edges[2], g.edges[3], g.corners);
    for (VideoPlacement& v : show.videos)
        PlacementToScreen(show.display, v.edges[0], v.edges[1], v.edges[2], v.edges[3], v.corners);
    host = std::make_unique<PackageShowHost>(Doc().header, true);
    window = std::make_unique<CShowDlg>(show, *host, ShowWindowIdsOf(ShowProgram::kPlayer));
    window->hintPopupEnabled = false;
    ASSERT_TRUE(window->Create());
    ASSERT_TRUE(window->showStarted);
    // The videos play on the fake graph (this platform cannot decode video).
    for (size_t i = 0; i < window->videos.size(); ++i) {
        if (!workingVideos[i])
            continue;
        auto video = std::make_unique<CVideo>();
        PlugFakeGraph(*video, *fake);
        video->owner = window->Handle();
        const std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F'};
        ASSERT_EQ(1, video->OpenForShow(bytes.size(), bytes.data(), kMediaAvi, (int)i));
        video->repeatLeft = VideoPlaysLeft(show.videos[i].repeatCount);
        window->videos[i] = std::move(video);
    }
    // The calls made while opening are cleared, so each test sees only the calls its own steps
    // cause.
    fake->calls.clear();
}

COLORREF ShowWindowTest::Shown(int x, int y) const
{
    // Coordinates are in the display's frame, not the screen's: (0, 0) is the display's top left
    // corner.
    return GetPixel(window->outputSurface.dc, x, y);
}

POINT ShowWindowTest::Middle(const POINT corners[4]) const
{
    // Corners 0 and 2 are opposite each other, so their average is the middle; (100, 100) and
    // (300, 200) give (200, 150).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace showtest
