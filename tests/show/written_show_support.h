// A deck written as a portable slideshow by the show writer and played by the
// player program in a process of its own, watched as the user sees it: its
// full-screen window, the screen's pixels where it draws, its message boxes.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <string>
#include <vector>
#include "core/document_pools.h"

namespace showtest {

// The waits end on what they wait for; only a fault reaches their bound,
// however busy the machine.
const DWORD kPatience = 120000;

// The first visible dialog window of the process other than `except`; with
// fullScreen only one standing at (0, 0) with the size of the screen. Null
// when there is none.
HWND FindDialogWindow(DWORD pid, HWND except, bool fullScreen);

// A picture of one colour (a BMP file decoded by the system).
IPicture* SolidPicture(COLORREF colour, int width = 40, int height = 30);

// Whether each channel of the colours lies within `tolerance`.
bool Near(COLORREF a, COLORREF b, int tolerance);

// The screen's pixels at the given points.
std::vector<COLORREF> ScreenPixels(const std::vector<POINT>& points);

// Writes the document as a portable show of the player at `player` into
// `folder`; its program's path ("" after a failure, which the test is told of).
std::string WritePortableShow(DocumentPools& doc, const std::string& folder, const std::wstring& player);

// How many processes run the program at `exe`.
int ProcessesOf(const std::string& exe);

// While it lives, the players a test starts end a look into a video that
// hangs at the tests' bound (testvideo::kHangBoundMs), not at their minute.
class PlayersLookBound {
public:
    PlayersLookBound();
    ~PlayersLookBound();
    PlayersLookBound(const PlayersLookBound&) = delete;
    PlayersLookBound& operator=(const PlayersLookBound&) = delete;
};

// A start of a written show: its process and its full-screen window.
class RunningShow {
public:
    explicit RunningShow(const std::string& exe);
    ~RunningShow();
    RunningShow(const RunningShow&) = delete;
    RunningShow& operator=(const RunningShow&) = delete;

    bool Running() const;
    // Waits while the show runs for `done` to hold; whether it held.
    template <class Done>
    bool WaitFor(Done done)
    {
        for (const DWORD start = GetTickCount(); GetTickCount() - start < kPatience; Sleep(50)) {
            if (done())
                return true;
            if (!Running())
                return done();
        }
        return done();
    }
    // A message box of the show's, not the show's window: its text, or "".
    std::string MessageShown() const;
    void CloseMessage() const;
    void Key(WORD key) const;
    // Ends it with Esc: its exit code, once it has ended (and every start of
    // its program with it), or -1.
    int End();

    HWND window = nullptr;

private:
    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
};

}  // namespace showtest
