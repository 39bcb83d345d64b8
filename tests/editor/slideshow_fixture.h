// The editor's show in its real window, driven by a test: the show's timers
// fired by the test, steps run one by one whenever the show's loop is idle,
// real input, the screen read where the show draws, and videos placed on
// slides.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "core/doc_buffers.h"
#include "core/document_defaults.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/slideshow.h"
#include "fw/document.h"
#include "fw/message_loop.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "show/show_window_ids.h"
#include "show/video_checks.h"
#include "show/video_inspection.h"
#include "tests/common/popup_menu_watch.h"
#include "tests/common/real_mouse.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"
#include "tests/editor/video_inspector_setup.h"
#include "tests/editor/view_test_objects.h"
#include "tests/show/test_videos.h"

namespace slideshowtest {

// Timers that only count: the test fires them.
class DrivenTimers : public ShowTimers {
public:
    UINT_PTR Start(HWND, UINT_PTR id, UINT ms) override
    {
        periods[id] = ms;
        return id;
    }
    void Stop(HWND, UINT_PTR id) override { periods.erase(id); }
    std::map<UINT_PTR, UINT> periods;
};

// Runs the steps one by one whenever the show's loop is idle; a step that
// returns false is tried again at the next idle moment. A step that has not
// held for a minute closes the show, so that a failing test cannot hang; a
// busy machine only makes the tries fewer.
class Script : public FwIdleHandler {
public:
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    DWORD stepStarted = 0;
    bool OnIdle(int) override
    {
        CShowDlg* show = RunningSlideShow();
        if (!show || !show->Handle())
            return false;
        if (next < steps.size()) {
            if (!stepStarted)
                stepStarted = GetTickCount();
            if (steps[next]())
                ++next, stepStarted = 0;
            else if (GetTickCount() - stepStarted > 60000) {
                ADD_FAILURE() << "step " << next << " never held";
                DestroyWindow(show->Handle());
                return false;
            }
        }
        return next < steps.size();
    }
};

inline COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

inline bool Near(COLORREF a, COLORREF b)
{
    return std::abs((int)GetRValue(a) - (int)GetRValue(b)) < 24 &&
           std::abs((int)GetGValue(a) - (int)GetGValue(b)) < 24 &&
           std::abs((int)GetBValue(a) - (int)GetBValue(b)) < 24;
}

// The rehearsal clock's box at its default place (20, 20); its first cell
// holds a "0" whose top bar runs across rows 3 to 7 of the digit, and whose
// middle is empty.
const POINT kClockZeroTopBar = {20 + 2 + 16, 20 + 2 + 5};
const POINT kClockZeroMiddle = {20 + 2 + 16, 20 + 2 + 15};
// The centre of the clock's box.
const POINT kClockCentre = {20 + 130, 20 + 27};

// Whether the system's own hit test gives the rehearsal clock at its centre:
// a window of the show's at the clock's box, not the show itself.
inline bool ClockHitAtItsCentre()
{
    HWND hit = WindowFromPoint(kClockCentre);
    RECT box = {};
    return hit && GetWindow(hit, GW_OWNER) == RunningSlideShow()->Handle() && GetWindowRect(hit, &box) &&
           box.left == 20 && box.top == 20 && box.right == 20 + 260 && box.bottom == 20 + 54;
}

// Real input, as the user's mouse and keyboard give it.
inline void ClickAt(int x, int y, int clicks = 1, bool right = false)
{
    ASSERT_TRUE(realmouse::Click({x, y}, clicks, right));
}

inline void PressKey(WORD key)
{
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = key;
        in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(2, in, sizeof(INPUT));
}

// A script step that waits for real input to arrive: false (after a pause,
// so that the tries last a while) until `held` holds.
inline bool Waited(bool held)
{
    if (!held)
        Sleep(10);
    return held;
}

class SlideShowWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        SetNewDocumentHeader(Doc().header);
        theApp.InsertMode = 0;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame));
        theApp.SetMainFrame(frame);
        window = frame->Handle();
        SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER | SWP_SHOWWINDOW);
        theApp.view->ResetForNewDocument();
        frame->OnDocumentReady(true);
        FwMessageLoop::Main().PumpPending();
        SetSlideShowTimers(&timers);
        FwMessageLoop::Main().AddIdleHandler(&script);
    }
    void TearDown() override
    {
        FwMessageLoop::Main().RemoveIdleHandler(&script);
        SetSlideShowTimers(nullptr);
        if (IsWindow(window))
            DestroyWindow(window);
        FwMessageLoop::Main().PumpPending();
        theApp.SetMainFrame(nullptr);
    }
    // Two slides, each with a large filled square of its own colour on the
    // white background; the second comes in by a transition.
    void MakeDeck()
    {
        DocumentHeader& h = Doc().header;
        h.slideCount = 2;
        const COLORREF colours[2] = {kRed, kBlue};
        for (int s = 0; s < 2; ++s) {
            h.currentSlide = s;
            const int i = viewtest::Node(500, 500, 300, 300);
            Doc().objects[i].slideIndex = s;
            Doc().objects[i].fill.fillKind = kFillSolid;
            Doc().objects[i].fill.gradientPattern = -1;
            Doc().objects[i].fill.fillColour = (int32_t)colours[s];
            Doc().objects[i].lineColour = (int32_t)colours[s];
        }
        h.slideTransitions[1] = 1;
        h.slideSpeeds[1] = 7;
        h.currentSlide = 0;
        InvalidateTextLayout(-1);
    }
    void RunCommand(UINT id) { SendMessageA(window, WM_COMMAND, id, 0); }
    // A script step: one second of the show's clock.
    static bool TickTheClock()
    {
        RunningSlideShow()->FireTimer(kClockTimer);
        return true;
    }

    static const COLORREF kRed = 0x0000E0;
    static const COLORREF kBlue = 0xE00000;
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages;
    DrivenTimers timers;
    Script script;
    CMainFrame* frame = nullptr;
    HWND window = nullptr;
};

// A picture node of the slide at (cx, cy), 120 x 80, holding `bytes` as a
// video of the type that plays again and again until the show ends, its
// still picture `still` (taken over) or a black one; its index.
inline int AddShowVideo(const std::vector<unsigned char>& bytes, int cx, int slide = 0, int mediaType = kMediaTypeAvi,
                        IPicture* still = nullptr, int cy = 200)
{
    const int i = viewtest::Node(cx, cy, 60, 40, kNodeTypePicture);
    ObjectRecord& r = Doc().objects[i];
    r.slideIndex = slide;
    r.picture = still ? still : MakeBitmapPicture(CreateBitmap(8, 8, 1, 32, nullptr));
    testvideo::MakeVideoNode(r, bytes, mediaType);
    return i;
}

// A script step that holds once frames of the show's video i are seen one
// after another in its place (at once where this system plays no video).
inline std::function<bool()> VideoSeenPlaying(int i)
{
    auto frames = std::make_shared<testvideo::FramesSeen>();
    return [i, frames] {
        CShowDlg* show = RunningSlideShow();
        if (!testvideo::SystemDecodesVideo())
            return true;
        if ((int)show->videos.size() <= i || !show->videos[(size_t)i]->IsOpen())
            return Waited(false);
        return Waited(frames->Look(show->Handle()) >= 2);
    };
}

}  // namespace slideshowtest
