// Looking into a video file in a process of the program's own. The system's
// decoders run in the process that renders a video; one that crashes or
// hangs on a file ends or freezes that process. So the editor renders a file
// the user offers (and any video before it first plays one), and the player
// its show's videos, in a second start of its own program, and reads what
// that found from a file; a crash or a hang there costs the user nothing but
// the message that the video cannot be played.
#pragma once
#include <windows.h>
#include <string>

struct VideoInspection {
    enum Result {
        Frame,       // its first frame was grabbed
        GrabFailed,  // it renders, but no frame could be had: `message` says why
        CannotPlay,  // this system renders no such file
        Crashed,     // the process looking into it ended without a word
        TimedOut,    // it did not finish in time and was ended
        CalledOff,   // the caller called it off, and it was ended
        NeverBegan,  // no start of the looking process began its work on it
    };
    Result result = CannotPlay;
    UINT message = 0;
    std::string framePath;   // the grabbed frame's bitmap file
    int width = 0, height = 0, lengthMs = 0, frameCount = 0;
};

// A start of the looking process that never began its work on the file (the
// system could not start it, or it ended, or was ended at the bound, before
// it marked that it had begun) says nothing of the file: it is started again,
// up to kVideoLookTries times in all, and the look is then NeverBegan. One
// that began and then crashed or hung is the file's fault, and is not
// started again.
const int kVideoLookTries = 3;

// Renders the file apart and grabs its first frame into the work folder with
// its measures, from a window's thread. Shows no message.
VideoInspection InspectVideoApart(const std::string& path);

// Only cues the file, as playing it would begin, from a thread that has no
// windows, its report in
// `folder` (the work folder, had on the window's thread: finding it may
// enter it, and tell the user when it cannot): the look is ended, and found
// CalledOff, once `callOff` (an event) is set.
VideoInspection InspectVideoAside(const std::string& path, const std::string& folder, HANDLE callOff);

// The second start's side: when the command line asks for an inspection,
// does it, writes what it found and returns the exit code; otherwise -1.
int RunVideoInspectionIfAsked();

// The program started for an inspection (this program unless set; empty
// restores it) and how long it may take (0: the usual bound, a minute, or
// the milliseconds TESSALY_VIDEO_LOOK_MS gives, which lets a test of a
// written show wait for a look that hangs).
void SetVideoInspector(const std::wstring& program, DWORD limitMs);

// Makes the next `count` starts of the looking process fail, as a start the
// system cannot make does (tests). Unless this is called, the first starts
// of the program's looks fail as many times as TESSALY_VIDEO_LOOK_FAILED_STARTS
// gives, which lets a test of a written show have its player's fail.
void FailVideoLookStarts(int count);
