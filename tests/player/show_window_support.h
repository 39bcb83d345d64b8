// A show window on a show made in the test: slides of one colour each (or
// none), GIFs and videos placed on slide ranges; the window is made without
// the program's own file and driven by its handlers directly.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "player/package_host.h"
#include "show/show_window.h"
#include "tests/show/fake_graph.h"
#include "tests/show/show_package_support.h"
#include "tests/show/written_show_support.h"

namespace showtest {

class ShowWindowTest : public ::testing::Test {
protected:
    void TearDown() override;
    // A slide of the colour (kNoPicture: its picture failed).
    static const COLORREF kNoPicture = 0xFFFFFFFF;
    PlayerSlide& AddSlide(COLORREF colour, int pattern = 0, int seconds = 0);
    // A two-frame animated GIF on the slides first .. first + count - 1.
    GifPlacement& AddGif(int startMode, int first, int count, int left, int top, int right, int bottom);
    // A video on the slides first .. first + count - 1 whose graph is the
    // fake, or, not `working`, whose graph could not be opened.
    VideoPlacement& AddVideo(int startMode, int first, int count, int repeatCount, bool working = true);
    // Makes the window; the videos then get the fake graph.
    void Start();
    // The colour of the frame on the screen at a point of the display.
    COLORREF Shown(int x, int y) const;
    // The middle of a placement on the screen.
    POINT Middle(const POINT corners[4]) const;

    // The messages of the show (a video whose graph could not be opened is
    // told once), recorded instead of shown.
    pkgtest::MessageRecorder messages;
    PlayerShow show;
    std::vector<bool> workingVideos;
    std::unique_ptr<FakeGraph> fake = std::make_unique<FakeGraph>();   // outlives the window's players
    std::unique_ptr<PackageShowHost> host;
    std::unique_ptr<CShowDlg> window;
};

}  // namespace showtest
