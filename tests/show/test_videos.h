// Video files the tests write: AVI files of one video stream in the forms
// users' files come in (motion JPEG, raw YUV), with the pixels of each frame
// known; the videos of every format the insertion offers, made by another
// program (ffmpeg, at the build) of the same frames; and videos whose source
// crashes or hangs the process that renders them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>
#include "core/object_record.h"

namespace testvideo {

// Whether this build's system decodes the tests' videos: the scripts give the
// 64-bit Wine the plugins that decode them and the 32-bit one none
// (TESSALY_VIDEO_DECODES, scripts/common.sh).
bool SystemDecodesVideo();

// The colour of frame `f` at (x, y) of a width x height picture: bands that
// differ in each frame, so that a frame is told by its pixels.
void FramePixel(int f, int x, int y, int width, int height, unsigned char rgb[3]);

// How many of the pixels (top row first, 0xRRGGBB) differ from frame `f` by
// more than `tolerance` in a channel, leaving out those within `margin` of a
// band's edge (where converters blend the colours of subsampled chroma);
// `first` describes the first of them.
int PixelsOffFrame(const std::vector<uint32_t>& pixels, int width, int height, int f, int tolerance, int margin,
                   std::string* first = nullptr);

// The video window placed on `owner` now (its first visible child), or null.
HWND PlacedVideoWindow(HWND owner);

// The visible top-level windows of process `pid` other than `allowed` and
// the system's menus and tips, each as its class and title: a video window
// standing outside the window it was placed on is one. "" when there is none.
std::string WindowsBeside(DWORD pid, const std::vector<HWND>& allowed);

// Which of these pictures (frame 0 to 7; every eighth frame shows the same
// bands) a video window placed on `owner` shows on the screen now, read at
// the middle of each band; -1 when none shows any of them (nothing drawn, or
// not yet).
int FrameOnScreen(HWND owner);
// The same, read from the screen's rectangle `area` (the place of a video on
// a slide, its window or the slide's picture there); `seen`, when given,
// takes the colours read (0xBBGGRR).
int FrameIn(const RECT& area, std::string* seen = nullptr);

// The frames a video window placed on a window shows, noted as they are seen
// one after another: a look notes the frame on the screen when it differs
// from the one noted last.
struct FramesSeen {
    // Looks once at the video on `owner`; how many frames were seen so far.
    size_t Look(HWND owner)
    {
        const int f = FrameOnScreen(owner);
        if (f >= 0 && (seen.empty() || seen.back() != f))
            seen.push_back(f);
        return seen.size();
    }
    std::vector<int> seen;
};

// Top-down red, green, blue rows of frame `f`.
std::vector<unsigned char> FrameRgb(int f, int width, int height);

// An AVI file of `frames` frames of width x height at `rate` a second,
// its video stream of the form `fourcc` ("MJPG", "I420", "YUY2", "UYVY",
// "cvid" ...), each frame's chunk given.
std::vector<unsigned char> AviOf(const char* fourcc, int bitCount, int width, int height, int rate,
                                 const std::vector<std::vector<unsigned char>>& frames);

// Motion JPEG: each frame a JPEG of the program's own encoder at quality 95.
std::vector<unsigned char> MotionJpegAvi(int width, int height, int rate, int frames);
// Raw YUV 4:2:0 ("I420") or 4:2:2 ("YUY2", "UYVY") frames of the same pictures.
std::vector<unsigned char> YuvAvi(const char* fourcc, int width, int height, int rate, int frames);
// A video as users have them, made by ffmpeg from FrameRgb's frames: two
// seconds, 50 frames of 64 x 48 (tests/videos/make_videos.py).
struct UsersVideo {
    const char* file;   // its name among the test videos
    const char* form;   // its coding and container, as a person names them
    int mediaType;      // the type its extension gives (core/object_record.h)
    int tolerance;      // how far a decoded pixel may be from its band's colour
};
// One of each format the insertion's file types take, in the codings users'
// files come in, some with a sound track.
extern const UsersVideo kUsersVideos[];
extern const size_t kUsersVideoCount;
// The folder of the test videos and of the failing source.
std::string TestVideosFolder();
// The video's bytes (empty when it cannot be read).
std::vector<unsigned char> UsersVideoBytes(const UsersVideo& video);
// The same video made again of pictures that tell its ends: its first frame
// shows picture kEndedFirstPicture, its last picture 7, and no other frame
// shows either (those between show pictures 1 to 6 in turn).
std::vector<unsigned char> EndedVideoBytes(const UsersVideo& video);
// A video made only that way: an MPEG-2 program stream of half a second,
// whose length the system cannot tell.
extern const UsersVideo kShortEndedMpeg;
const int kEndedFirstPicture = 0;

// Makes the picture node a video of `mediaType` holding the bytes, played
// with its slide, again and again until its slide goes, at half volume.
void MakeVideoNode(ObjectRecord& node, const std::vector<unsigned char>& bytes, int mediaType);

// A video whose source crashes the process that renders it, or never lets it
// go on, whatever decoders the system has: its bytes, with an extension the
// insertion takes (".avi"). UseFailingSource must have been called.
enum class Failure { Crash, Hang };
std::vector<unsigned char> FailingVideo(Failure how);
// Each way, with its name for a test's trace.
struct FailureCase {
    Failure how;
    const char* name;
};
extern const FailureCase kFailures[2];
// The bound the tests give a look into a video (in place of the program's
// minute) where one of FailingVideo's hangs: a hang is ended within the
// tests' patience, while an ordinary look beside it stays within the bound
// on a busy machine, where it may take ten seconds and more.
const DWORD kHangBoundMs = 20000;

// Tells the system's graphs that files beginning as FailingVideo's do are
// read by the failing source (tests/videos/failing_source.cpp); false when
// it could not be registered.
bool UseFailingSource();

// The same pictures as an uncompressed AVI written by the program's own
// writer (24-bit, bottom-up).
std::vector<unsigned char> UncompressedAvi(const std::string& scratchPath, int width, int height, int rate,
                                           int frames);

}  // namespace testvideo
