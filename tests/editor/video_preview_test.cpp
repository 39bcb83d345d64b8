// Test playback of a video object in the running editing view: a short AVI
// made here plays in place, pauses and resumes, stops, ends by itself after
// its plays, and gives its still frame, its position and the ribbon's
// volume to the object. Also the media time text and the command that turns
// animated GIFs and videos back into still pictures.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/doc_buffers.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/delete_and_cycle.h"
#include "editor/m30715view.h"
#include "editor/ribbon_bar.h"
#include "editor/video_preview.h"
#include "editor/view_feedback.h"
#include "fw/frame.h"
#include "fw/message_loop.h"
#include "fw/resource_text.h"
#include "fw/ribbon_status_bar.h"
#include "res/editor_ids.h"
#include "res/tessaly_ids.h"
#include "res/view_ids.h"
#include "show/video_player.h"
#include "show/video_checks.h"
#include "show/video_inspection.h"
#include "tests/common/popup_menu_watch.h"
#include "tests/common/real_mouse.h"
#include "tests/common/typed_input.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/test_play_look_fixture.h"
#include "tests/editor/video_inspector_setup.h"
#include "tests/show/test_videos.h"

namespace {

TEST(MediaTime, HoursMinutesSecondsAndMilliseconds)
{
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {3725.5f, "01:02:05.500"}, {0.0f, "00:00:00.000"},      {4.0f, "00:00:04.000"},
        {59.999f, "00:00:59.999"}, {36000.25f, "10:00:00.250"}, {12.3456f, "00:00:12.345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatMediaTime(c.seconds)) << c.seconds;
}

// A typed position: the form FormatMediaTime writes, shorter forms, seconds
// with a fraction, full-width figures; anything else is no time.
TEST(MediaTime, TypedPositionsAreRead)
{
    const struct {
        const char* typed;
        bool read;
        double seconds;
    } cases[] = {
        {"01:02:05.500", true, 3725.5}, {"00:00:00.000", true, 0.0}, {"2:05", true, 125.0},
        {"12.5", true, 12.5},           {" 7 ", true, 7.0},         {"90", true, 90.0},
        {"\x82\x4F\x82\x50\x81\x46\x82\x51\x82\x52", true, 83.0},   // ０１：２３
        {"", false, 0},                 {"abc", false, 0},          {"1:60", false, 0},
        {"1:2:3:4", false, 0},          {"12.", false, 0},          {"-3", false, 0},
        {"1.2.3", false, 0},            {"1::2", false, 0},         {"9999999:00:00", false, 0},
    };
    for (const auto& c : cases) {
        double seconds = -1;
        EXPECT_EQ(c.read, ParseMediaTime(c.typed, &seconds)) << c.typed;
        if (c.read)
            EXPECT_DOUBLE_EQ(c.seconds, seconds) << c.typed;
        else
            EXPECT_EQ(-1, seconds) << c.typed;
    }
    const struct {
        const char* typed;
        bool read;
        int value;
    } numbers[] = {{"80", true, 80}, {"150", true, 100}, {"\x82\x54\x82\x4F", true, 50}, {"0", true, 0},
                   {"", false, 0},   {"-5", false, 0},   {"5a", false, 0}};
    for (const auto& c : numbers) {
        int value = -1;
        EXPECT_EQ(c.read, ParseTypedNumber(c.typed, 0, 100, &value)) << c.typed;
        EXPECT_EQ(c.read ? c.value : -1, value) << c.typed;
    }
}

// `frames` frames of 64 x 48 at 25 a second, each told by its bands of colour.
std::vector<unsigned char> ShortAvi(int frames)
{
    return testvideo::UncompressedAvi(GetWorkFolder() + "\\video_test_source.avi", 64, 48, 25, frames);
}

// The frame a player paused at `seconds` shows: frames of 25 a second.
int FrameAt(double seconds)
{
    const int frame = static_cast<int>(seconds * 25 + 1e-6);
    return frame < 0 ? 0 : frame > 24 ? 24 : frame;
}

// The picture is frame `f` of ShortAvi, as a picture kept as a JPEG shows it.
void ExpectFrame(IPicture* picture, int f)
{
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = doctest::PicturePixels(picture, w, h);
    ASSERT_EQ(64, w);
    ASSERT_EQ(48, h);
    std::string first;
    EXPECT_EQ(0, testvideo::PixelsOffFrame(pixels, w, h, f, 12, 2, &first)) << "frame " << f << ": " << first;
}

class VideoTestPlay : public TestPlayLook {
protected:
    static bool EditTabsShown()
    {
        CMyRibbonBar* ribbon = theApp.ribbonBar;
        for (int c = 0; c < ribbon->CategoryCount(); ++c)
            if (ribbon->CategoryName(c).compare(0, 2, "ホ") == 0)
                return ribbon->IsCategoryVisible(c);
        return false;
    }
    bool FrameCommand(UINT id) { return frame->RouteCommand(id); }
    bool FrameEnables(UINT id) { return frame->QueryCommand(id).enabled; }
    // Lets the paused video's renderer take the frame it shows (the user's
    // menu comes a moment after the pause).
    void LetThePauseSettle()
    {
        const DWORD start = GetTickCount();
        PumpUntil([&] { return GetTickCount() - start > 300; });
    }
    std::string PositionText() const { return theApp.ribbonBar->GetEditText(ID_VIDEO_POS_EDIT); }
    static bool SystemDecodesVideo() { return testvideo::SystemDecodesVideo(); }
    // After a start of the test playback, once its look has ended: true when
    // it plays. Where this system cannot decode the video, nothing starts,
    // the object keeps its still picture and the user is told so once; then
    // false.
    bool PlaysOrSaysItCannot(int v)
    {
        WaitForTheLook();
        if (SystemDecodesVideo()) {
            EXPECT_EQ(1, View()->videoPreview.active) << "this build's system decodes AVI videos";
            EXPECT_TRUE(messages.Messages().empty());
            return View()->videoPreview.active == 1;
        }
        ExpectToldCannotPlay(v);
        return false;
    }
    void ExpectToldCannotPlay(int v)
    {
        WaitForTheLook();
        EXPECT_EQ(0, View()->videoPreview.active);
        EXPECT_EQ(nullptr, View()->videoPreview.player);
        EXPECT_TRUE(EditTabsShown());
        EXPECT_NE(nullptr, (IPicture*)Doc().objects[v].picture) << "the still picture stays";
        EXPECT_EQ(kMediaVideo, Doc().objects[v].params[kParamMediaKind]);
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(FwLoadString(kMsgVideoCannotPlay), messages.Messages()[0].text);
        EXPECT_FALSE(Modified());
        EXPECT_EQ(0, UndoCount());
    }
};

}   // namespace

TEST_F(VideoTestPlay, StartsInPlacePausesResumesAndStops)
{
    const int v = AddVideo(ShortAvi(25), 0);   // endless: only the stop ends it
    EXPECT_TRUE(FrameEnables(ID_RUN_BTN));
    EXPECT_FALSE(FrameEnables(ID_STOP_BTN));
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    CVideo* player = View()->videoPreview.player;
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(1, player->placed);
    EXPECT_EQ(0, player->paused);
    EXPECT_EQ(0, View()->videoPreview.paused);
    EXPECT_EQ(kVideoEndlessPlays, player->repeatLeft);
    EXPECT_NE(0u, View()->videoPreview.timerId);
    EXPECT_FALSE(EditTabsShown());
    EXPECT_EQ(View()->Handle(), GetCapture()) << "the view takes the mouse while the test plays";
    // The video's window covers the object at the view's zoom and scroll.
    HWND videoWindow = testvideo::PlacedVideoWindow(View()->Handle());
    ASSERT_NE(nullptr, videoWindow);
    RECT placed;
    GetWindowRect(videoWindow, &placed);
    MapWindowPoints(nullptr, View()->Handle(), reinterpret_cast<POINT*>(&placed), 2);
    const POINT* c = Doc().objectRuntimes[v].controlPoints[0];
    const POINT scroll = View()->GetScrollPosition();
    EXPECT_EQ(c[0].x - scroll.x, placed.left);
    EXPECT_EQ(c[0].y - scroll.y, placed.top);
    EXPECT_EQ(c[1].x - c[0].x, placed.right - placed.left);
    EXPECT_EQ(c[3].y - c[0].y, placed.bottom - placed.top);
    // While it plays: no second start, pause and stop offered, undo not.
    EXPECT_FALSE(FrameEnables(ID_RUN_BTN));
    EXPECT_TRUE(FrameEnables(ID_PAUSE_BTN));
    EXPECT_TRUE(FrameEnables(ID_STOP_BTN));
    EXPECT_FALSE(FrameEnables(ID_START_BTN));   // only while paused
    EXPECT_TRUE(FrameEnables(ID_F100_BTN));

    FrameCommand(ID_PAUSE_BTN);
    EXPECT_EQ(1, View()->videoPreview.paused);
    EXPECT_EQ(1, player->paused);
    EXPECT_EQ(0u, View()->videoPreview.timerId);
    EXPECT_TRUE(FrameEnables(ID_START_BTN));
    // A click in the view resumes it, a second one pauses it again.
    SendMessage(View()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 250));
    SendMessage(View()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(300, 250));
    EXPECT_EQ(0, View()->videoPreview.paused);
    EXPECT_EQ(0, player->paused);
    EXPECT_NE(0u, View()->videoPreview.timerId);
    SendMessage(View()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 250));
    SendMessage(View()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(300, 250));
    EXPECT_EQ(1, View()->videoPreview.paused);

    FrameCommand(ID_STOP_BTN);
    EXPECT_EQ(0, View()->videoPreview.active);
    EXPECT_EQ(nullptr, GetCapture()) << "the stop gives the mouse back to every window";
    EXPECT_EQ(0, View()->videoPreview.paused);
    EXPECT_EQ(nullptr, View()->videoPreview.player);
    EXPECT_EQ(0u, View()->videoPreview.timerId);
    EXPECT_TRUE(EditTabsShown());
    EXPECT_EQ("00:00:00.000", PositionText());
    EXPECT_FALSE(IsWindowVisible(videoWindow) && IsChild(View()->Handle(), videoWindow));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(0, UndoCount());
}

// Each end of the video is one play: with two plays it starts again once
// and then the test ends by itself.
TEST_F(VideoTestPlay, EndsByItselfAfterItsPlays)
{
    const int v = AddVideo(ShortAvi(4), 2);
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    EXPECT_EQ(2, View()->videoPreview.player->repeatLeft);
    EXPECT_TRUE(PumpUntil([&] {
        return View()->videoPreview.player && View()->videoPreview.player->repeatLeft == 1;
    })) << "the first end of the video starts it again";
    EXPECT_EQ(1, View()->videoPreview.active);
    EXPECT_TRUE(PumpUntil([&] { return View()->videoPreview.active == 0; }))
        << "the second end ends the test";
    EXPECT_EQ(nullptr, View()->videoPreview.player);
    EXPECT_TRUE(EditTabsShown());
}

// Bytes no decoder takes start nothing: the object keeps its still picture and
// the user is told once. A still picture, or a video without bytes, starts
// nothing and says nothing.
TEST_F(VideoTestPlay, DamagedVideoIsToldOnceAndNothingElseStarts)
{
    const int v = AddVideo(std::vector<unsigned char>(3000, 0x5A));
    View()->OnCommand(760);
    ExpectToldCannotPlay(v);
    messages.Clear();
    // A still picture that holds the same bytes as its text is not played.
    Doc().objects[v].params[kParamMediaKind] = kMediaStill;
    SetBytes(v, ShortAvi(4));
    StartTestPlayback(View());
    EXPECT_EQ(0, View()->videoPreview.active);
    EXPECT_FALSE(FrameEnables(ID_RUN_BTN));
    // A video without bytes.
    Doc().objects[v].params[kParamMediaKind] = kMediaVideo;
    DeleteTextBuffer(Doc().objects[v].text);
    Doc().objects[v].text = nullptr;
    Doc().objects[v].textLength = 0;
    StartTestPlayback(View());
    EXPECT_EQ(0, View()->videoPreview.active);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(VideoTestPlay, StartPointIsCheckedAndTakenFromThePosition)
{
    const int v = AddVideo(ShortAvi(25), 0, 400);
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    // The test begins at 0, the check goes to the stored start and pauses there.
    View()->OnCommand(795);
    EXPECT_EQ(1, View()->videoPreview.paused);
    EXPECT_EQ(1, View()->videoPreview.player->paused);
    EXPECT_EQ("00:00:00.400", PositionText());
    double at = -1;
    ASSERT_EQ(1, View()->videoPreview.player->GetPosition(&at));
    EXPECT_NEAR(0.4, at, 0.001);
    // Moved on by the ribbon's buttons, the position becomes the start point.
    FrameCommand(ID_F100_BTN);
    FrameCommand(ID_F100_BTN);
    FrameCommand(ID_B10_BTN);
    EXPECT_EQ("00:00:00.590", PositionText());
    FrameCommand(ID_START_BTN);
    EXPECT_EQ(590, Doc().objects[v].params[kParamMediaStartMs]);
    EXPECT_TRUE(Modified());
    // Back past the beginning stops at 0.
    FrameCommand(ID_B1000_BTN);
    EXPECT_EQ("00:00:00.000", PositionText());
}

TEST_F(VideoTestPlay, VolumeOfTheRibbonBecomesThePlaybackVolume)
{
    const int v = AddVideo(ShortAvi(4), 0);
    theApp.ribbonBar->SetSliderPos(ID_SLIDER_VOLUME, 80);
    View()->OnCommand(773);
    EXPECT_EQ(80, Doc().objects[v].params[kParamMediaVolume]);
    EXPECT_TRUE(Modified());
}

// The still frame becomes the object's picture: the frame the video is
// paused at, whether or not the renderer hands over its image. The object
// stays a video with all its bytes, the change is one undo step and the test
// ends.
TEST_F(VideoTestPlay, StillFrameBecomesThePictureOfTheVideo)
{
    const std::vector<unsigned char> bytes = ShortAvi(25);
    const int v = AddVideo(bytes, 0);
    Doc().objects[v].transparentColour = 0xFFFFFF;
    IPicture* before = Doc().objects[v].picture;
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    View()->OnCommand(762);   // not while it plays
    EXPECT_EQ(1, View()->videoPreview.active);
    EXPECT_TRUE(messages.Messages().empty());
    FrameCommand(ID_PAUSE_BTN);
    LetThePauseSettle();
    double at = 0;
    ASSERT_EQ(1, View()->videoPreview.player->GetPosition(&at));
    View()->OnCommand(762);
    const ObjectRecord& r = Doc().objects[v];
    EXPECT_EQ(kMediaVideo, r.params[kParamMediaKind]);
    ASSERT_EQ((int32_t)bytes.size(), r.textLength);
    EXPECT_EQ(0, std::memcmp(bytes.data(), r.text, bytes.size()));
    // Where the system plays the video, the frame it is paused at is had.
    ASSERT_TRUE(messages.Messages().empty()) << messages.Messages()[0].text;
    EXPECT_EQ(0, View()->videoPreview.active);
    EXPECT_NE(nullptr, (IPicture*)r.picture);
    EXPECT_NE(before, (IPicture*)r.picture);
    ExpectFrame(r.picture, FrameAt(at));
    EXPECT_EQ(-1, r.transparentColour);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

// The test play is seen: the video's frames follow one another in the
// object's place on the screen, where the object's still picture (black
// here) was.
TEST_F(VideoTestPlay, TheVideoIsSeenPlayingInItsPlace)
{
    const int v = AddVideo(ShortAvi(25), 0);
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    testvideo::FramesSeen frames;
    PumpUntil([&] { return frames.Look(View()->Handle()) >= 3; });
    EXPECT_GE(frames.seen.size(), 3u) << "frames seen one after another";
}

// The test-playback tab's boxes take what the user types, with Enter: a time
// in the position box moves the video there (within its length), a volume in
// the volume box moves the slider and the playing video's volume (within 0 to
// 100); what is no time or number gives way to the value in force.
TEST_F(VideoTestPlay, TimesAndVolumesTypedIntoTheBoxesAreTaken)
{
    const int v = AddVideo(ShortAvi(25), 0);
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    CMyRibbonBar* ribbon = theApp.ribbonBar;
    ribbon->ShowVideoContext(v);
    ASSERT_TRUE(ribbon->ActivateCategory(ribbon->FindContextCategory(ID_CONTEXT2)));
    FrameCommand(ID_PAUSE_BTN);
    typed::PumpUntil([&] { return IsWindowEnabled(ribbon->ControlWindow(ID_VIDEO_POS_EDIT)) != FALSE; });
    const auto typeAndEnter = [&](UINT id, const wchar_t* text) {
        HWND box = ribbon->ControlWindow(id);
        ASSERT_NE(nullptr, box);
        ASSERT_TRUE(IsWindowEnabled(box));
        SendMessageA(box, EM_SETSEL, 0, -1);
        ASSERT_TRUE(typed::Focus(box));
        ASSERT_TRUE(typed::Type(text));
        ASSERT_TRUE(typed::Press(VK_RETURN));
    };
    const auto position = [&] {
        double at = -1;
        View()->videoPreview.player->GetPosition(&at);
        return at;
    };
    const struct {
        const wchar_t* typed;
        double at;           // where the video then is
        const char* shown;   // what the box then shows
    } times[] = {
        {L"00:00:00.600", 0.6, "00:00:00.600"},
        {L"0.32", 0.32, "00:00:00.320"},
        {L"\xFF10\xFF1A\xFF10\xFF10\xFF0E\xFF18", 0.8, "00:00:00.800"},   // ０：００．８, full width
        {L"00:00:09.000", 1.0, "00:00:01.000"},   // past its end: its end
        {L"abc", 1.0, "00:00:01.000"},
        {L"0:75", 1.0, "00:00:01.000"},
    };
    for (const auto& t : times) {
        SCOPED_TRACE(t.shown);
        typeAndEnter(ID_VIDEO_POS_EDIT, t.typed);
        typed::PumpUntil([&] { return PositionText() == t.shown; });
        EXPECT_EQ(t.shown, PositionText());
        EXPECT_NEAR(t.at, position(), 0.001);
        EXPECT_EQ(1, View()->videoPreview.paused);
    }
    const struct {
        const wchar_t* typed;
        int volume;
    } volumes[] = {{L"80", 80}, {L"\xFF12\xFF10", 20}, {L"150", 100}, {L"loud", 100}, {L"0", 0}};
    for (const auto& c : volumes) {
        SCOPED_TRACE(c.volume);
        typeAndEnter(ID_VOLUME_POS_EDIT, c.typed);
        const std::string shown = std::to_string(c.volume);
        typed::PumpUntil([&] { return ribbon->GetEditText(ID_VOLUME_POS_EDIT) == shown; });
        EXPECT_EQ(shown, ribbon->GetEditText(ID_VOLUME_POS_EDIT));
        EXPECT_EQ(c.volume, ribbon->GetSliderPos(ID_SLIDER_VOLUME));
        // The test's video has no sound: where the system then keeps no
        // volume to read back, the slider stands for it.
        long level = 1;
        if (View()->videoPreview.player->audio->get_Volume(&level) == S_OK) {
            EXPECT_EQ((c.volume - 100) * 100, level);
        }
    }
    EXPECT_EQ(50, Doc().objects[v].params[kParamMediaVolume]) << "the stored volume changes by its own command";
    EXPECT_FALSE(Modified());
}

// A video whose decoder crashes, or never lets its look end, when it is
// looked into is not played: the editor says it cannot be played, keeps the
// still picture and goes on with its document. The look goes on apart: the
// start returns at once, and while the look lasts the window paints and its
// menus open, its pointer says that work goes on, and the start is not
// offered again.
TEST_F(VideoTestPlay, AVideoWhoseDecoderCrashesOrHangsIsNotPlayed)
{
    ASSERT_TRUE(testvideo::UseFailingSource());
    const HCURSOR working = LoadCursor(nullptr, IDC_APPSTARTING);
    for (const testvideo::FailureCase& failure : testvideo::kFailures) {
        SCOPED_TRACE(failure.name);
        const testvideo::Failure how = failure.how;
        ClearAll();
        messages.Clear();
        if (how == testvideo::Failure::Hang)
            SetVideoInspector(BuiltProgram(L"Tessaly.exe"), testvideo::kHangBoundMs);
        const std::vector<unsigned char> bytes = testvideo::FailingVideo(how);
        const int v = AddVideo(bytes, 0);
        ASSERT_TRUE(View()->OnCommand(760));
        // Its verdict reaches the view through the window's messages, which
        // only this thread takes: the look is under way until they are taken.
        EXPECT_TRUE(TestLookUnderWay(View(), v));
        EXPECT_EQ(0, View()->videoPreview.active);
        EXPECT_FALSE(FrameEnables(ID_RUN_BTN)) << "the start is under way";
        EXPECT_EQ(working, View()->ViewCursor(kCursorArrow));
        EXPECT_TRUE(SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(working, GetCursor());
        if (how == testvideo::Failure::Hang) {
            // A look that hangs lasts until its bound: the view paints what
            // was laid bare, and a right click on the video opens its menu,
            // whose start waits for the look.
            InvalidateRect(View()->Handle(), nullptr, FALSE);
            EXPECT_TRUE(PumpUntil([&] { return !GetUpdateRect(View()->Handle(), nullptr, FALSE); }));
            const POINT* c = Doc().objectRuntimes[v].controlPoints[0];
            const POINT scroll = View()->GetScrollPosition();
            POINT at = {(c[0].x + c[1].x) / 2 - scroll.x, (c[0].y + c[3].y) / 2 - scroll.y};
            ClientToScreen(View()->Handle(), &at);
            SetForegroundWindow(window);
            PopupMenuWatch menu;
            ASSERT_TRUE(realmouse::Click(at, 1, true));
            EXPECT_TRUE(PumpUntil([&] { return menu.shown; }));
            EXPECT_TRUE(menu.HasItem(kCmdPlayVideo));
            EXPECT_TRUE(menu.IsDisabled(kCmdPlayVideo));
            EXPECT_TRUE(TestLookUnderWay(View(), v)) << "the menu came before the look's bound";
        }
        WaitForTheLook();
        // Its look crashed or hung: it is never played here this session.
        EXPECT_EQ(VideoVerdict::MustNotPlay, KnownVideoVerdict(bytes.data(), bytes.size(), kMediaTypeAvi));
        EXPECT_NE(working, View()->ViewCursor(kCursorArrow));
        UseTheProgramsInspector();
        ExpectToldCannotPlay(v);
        EXPECT_TRUE(IsWindow(window));
    }
}

// The test play starts once the look has found the video safe, if the user
// has not chosen something else meanwhile: then nothing plays, and nothing
// is said.
TEST_F(VideoTestPlay, ALookThatEndsAfterTheSelectionMovedStartsNothing)
{
    const int v = AddVideo(ShortAvi(25), 0);
    ASSERT_TRUE(View()->OnCommand(760));
    ASSERT_TRUE(TestLookUnderWay(View(), v));
    Select({}, {}, -1);
    WaitForTheLook();
    EXPECT_EQ(0, View()->videoPreview.active);
    EXPECT_EQ(nullptr, View()->videoPreview.player);
    EXPECT_TRUE(messages.Messages().empty());
    // Asked again, it plays at once: its look is known.
    Select({v}, {}, v);
    ASSERT_TRUE(View()->OnCommand(760));
    EXPECT_FALSE(TestLookUnderWay(View(), v));
    PlaysOrSaysItCannot(v);
}

// The pointer and the clicks on the playing video, as real input through the
// program's loop, reach the view at their point. A move over it shows the
// point in the pointer's pane and has the view take the mouse (its hand); a
// click while the view holds the mouse pauses the test; once the view lets
// the mouse go, a right click, come to the video's own window, opens the
// test play's menu there, and a click resumes the test.
TEST_F(VideoTestPlay, ClicksOnThePlayingVideoReachTheViewAtTheirPoint)
{
    const int v = AddVideo(ShortAvi(25), 0);
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    SetForegroundWindow(window);
    HWND videoWindow = testvideo::PlacedVideoWindow(View()->Handle());
    ASSERT_NE(nullptr, videoWindow);
    RECT placed;
    GetWindowRect(videoWindow, &placed);
    POINT place = {placed.left, placed.top};
    ScreenToClient(View()->Handle(), &place);
    ASSERT_GT(place.x, 50) << "the video lies away from the view's origin, so that its place counts";
    ASSERT_GT(place.y, 50);
    const POINT screen = {placed.left + 30, placed.top + 20};
    POINT client = screen;
    ScreenToClient(View()->Handle(), &client);
    const POINT scroll = View()->GetScrollPosition();
    // The point in slide pixels, at the fixture's zoom of 1.
    const std::string at = std::to_string(client.x + scroll.x) + ", " + std::to_string(client.y + scroll.y);
    FwStatusPane* pointerPane = theApp.statusBar->Pane(313);
    ASSERT_NE(nullptr, pointerPane);

    // The pointer rests on the video first, at another point, and what the
    // view had of it is handled: from then on no move falls on the view
    // itself, and what the view learns of the pointer comes through the video.
    ASSERT_TRUE(realmouse::Send({placed.left + 8, placed.top + 8}, {}));
    EXPECT_TRUE(PumpUntil([&] {
        POINT p;
        return GetCursorPos(&p) && videoWindow == WindowFromPoint(p);
    }));
    FwMessageLoop::Main().PumpPending();
    ReleaseCapture();
    pointerPane->SetText("");
    ASSERT_EQ(videoWindow, WindowFromPoint(screen));
    ASSERT_TRUE(realmouse::Send(screen, {}));
    EXPECT_TRUE(PumpUntil([&] { return pointerPane->GetText() == at; }))
        << "the move reached the view at " << pointerPane->GetText() << ", not at " << at;
    EXPECT_EQ(View()->Handle(), GetCapture()) << "the view took the mouse over the playing video";

    // The view holds the mouse: it takes the click itself.
    ASSERT_TRUE(realmouse::ClickHere());
    EXPECT_TRUE(PumpUntil([&] { return View()->videoPreview.paused == 1; }));

    // The view lets the mouse go, as a menu does: the clicks fall on the
    // video's own window.
    const auto click = [&](bool right) {
        ReleaseCapture();
        ASSERT_EQ(videoWindow, WindowFromPoint(screen));
        ASSERT_TRUE(realmouse::ClickHere(1, right));
    };
    PopupMenuWatch menu;
    ASSERT_NO_FATAL_FAILURE(click(true));
    EXPECT_TRUE(PumpUntil([&] { return menu.shown; }));
    EXPECT_TRUE(menu.HasItem(763)) << "the test play's menu";
    EXPECT_TRUE(menu.HasItem(761));
    EXPECT_GE(screen.x, menu.where.left);
    EXPECT_LE(screen.x, menu.where.right);
    EXPECT_NEAR(screen.y, menu.where.top, 2);
    EXPECT_EQ(client.x + scroll.x, View()->dropPoint.x) << "the view took the click at its point";
    EXPECT_EQ(client.y + scroll.y, View()->dropPoint.y);
    EXPECT_EQ(1, View()->videoPreview.active);

    ASSERT_NO_FATAL_FAILURE(click(false));
    EXPECT_TRUE(PumpUntil([&] { return View()->videoPreview.paused == 0; }));
    EXPECT_EQ(1, View()->videoPreview.active);
}

// The still frame becomes a new picture object of its own.
TEST_F(VideoTestPlay, StillFrameBecomesANewPictureObject)
{
    const int v = AddVideo(ShortAvi(25), 0);
    ASSERT_TRUE(View()->OnCommand(760));
    if (!PlaysOrSaysItCannot(v))
        return;
    View()->OnCommand(763);   // not while it plays
    EXPECT_EQ(1, Doc().header.objectCount);
    FrameCommand(ID_PAUSE_BTN);
    LetThePauseSettle();
    double at = 0;
    ASSERT_EQ(1, View()->videoPreview.player->GetPosition(&at));
    View()->OnCommand(763);
    ASSERT_TRUE(messages.Messages().empty()) << messages.Messages()[0].text;
    EXPECT_EQ(0, View()->videoPreview.active);
    ASSERT_EQ(2, Doc().header.objectCount);
    const ObjectRecord& made = Doc().objects[1];
    EXPECT_EQ(kNodeTypePicture, made.nodeType);
    EXPECT_EQ(kMediaStill, made.params[kParamMediaKind]);
    EXPECT_EQ(-1, made.transparentColour);
    ExpectFrame(made.picture, FrameAt(at));
    EXPECT_EQ(1, Doc().header.mainSelection);
    EXPECT_EQ(1, UndoCount());
}

// Deleting the selected video takes the test play's tab away with it:
// nothing is left there to play.
TEST_F(VideoTestPlay, DeletingTheVideoTakesItsTabAway)
{
    const int v = AddVideo(ShortAvi(4), 0);
    CMyRibbonBar* ribbon = theApp.ribbonBar;
    ribbon->ShowVideoContext(v);
    const int tab = ribbon->FindContextCategory(ID_CONTEXT2);
    ASSERT_TRUE(ribbon->IsCategoryVisible(tab));
    DeleteSelectedObjects(View());
    EXPECT_EQ(0, Doc().header.objectCount);
    EXPECT_FALSE(ribbon->IsCategoryVisible(tab));
}

TEST_F(VideoTestPlay, NormalPictureDropsTheMediaOfSelectedVideosAndGifs)
{
    const std::vector<unsigned char> bytes = ShortAvi(2);
    const int first = AddVideo(bytes);
    const int gif = AddVideo(bytes);
    Doc().objects[gif].params[kParamMediaKind] = kMediaAnimatedGif;
    const int plain = AddNode(600, 600, 50, 50);
    Doc().objects[plain].nodeType = kNodeTypePicture;
    const int other = AddVideo(bytes);   // not selected
    Select({first, gif, plain}, {}, first);
    View()->OnCommand(759);
    for (int i : {first, gif}) {
        EXPECT_EQ(kMediaStill, Doc().objects[i].params[kParamMediaKind]) << i;
        EXPECT_EQ(nullptr, Doc().objects[i].text) << i;
        EXPECT_EQ(0, Doc().objects[i].textLength) << i;
        EXPECT_NE(nullptr, (IPicture*)Doc().objects[i].picture) << i;
    }
    EXPECT_EQ(kMediaVideo, Doc().objects[other].params[kParamMediaKind]);
    EXPECT_EQ((int32_t)bytes.size(), Doc().objects[other].textLength);
    EXPECT_EQ(kMediaStill, Doc().objects[plain].params[kParamMediaKind]);
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
}

// A test played to its end leaves nothing of its video on the screen, and
// the keys are the view's again: a real arrow key moves the selected video.
// So again after the test was started once more and played to its end.
TEST_F(VideoTestPlay, AfterItsEndTheVideoIsGoneAndTheKeysAreTheViews)
{
    const int v = AddVideo(ShortAvi(4), 1);
    ASSERT_TRUE(typed::Focus(View()->Handle()));
    for (const char* start : {"the first start", "started again"}) {
        SCOPED_TRACE(start);
        messages.Clear();
        ASSERT_TRUE(View()->OnCommand(760));
        WaitForTheLook();
        if (SystemDecodesVideo()) {
            EXPECT_TRUE(PumpUntil([&] { return View()->videoPreview.active == 0; })) << "the end ends the test";
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            EXPECT_EQ(1u, messages.Messages().size()) << "told that the video cannot be played";
        }
        EXPECT_EQ(nullptr, View()->videoPreview.player);
        EXPECT_EQ(nullptr, testvideo::PlacedVideoWindow(View()->Handle()));
        EXPECT_EQ("", testvideo::WindowsBeside(GetCurrentProcessId(), {frame->Handle()}));
        const int x = Doc().objects[v].centreX;
        ASSERT_TRUE(typed::Press(VK_RIGHT));
        EXPECT_TRUE(typed::PumpUntil([&] { return Doc().objects[v].centreX > x; }))
            << "the view takes the real key";
    }
}
