// Videos looked into apart while the program goes on (show/video_checks.h):
// a show opens a video only once its look has found it safe to play, and a
// decoder that crashes or hangs costs the show nothing but that video, whose
// slide keeps its still picture. Each look is a process of its own, watched
// by a thread of its own, so that a look that hangs holds back no other:
// the videos of the slide on screen are looked into at once, whatever else
// is under way, and the others a few at a time, those the show comes to
// first ahead of the rest. Each verdict is posted to the window as it comes.
#pragma once
#include <windows.h>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ShowVideoLooks {
public:
    // A video to look into: its index in the show, its bytes, which stay as
    // they are until its verdict has been posted or the looks are stopped,
    // and the slides it plays on.
    struct Video {
        int index;
        const void* bytes;
        size_t length;
        int mediaType;
        int firstSlide;
        int slideSpan;
    };

    // Looks under way at once besides those of the slide on screen.
    static const int kLooksAside = 2;

    ShowVideoLooks() = default;
    ~ShowVideoLooks();
    ShowVideoLooks(const ShowVideoLooks&) = delete;
    ShowVideoLooks& operator=(const ShowVideoLooks&) = delete;

    // Makes ready to look into the videos of a show of `slideCount` slides,
    // posting `message` to `window` with a video's index as the first
    // parameter and 1 (it may play) or 0 (it must not) as the second. The
    // looks begin with the first SlideShown. False when they cannot be had
    // (no work folder, which the user has been told of, or no means to wait).
    bool Start(HWND window, UINT message, std::vector<Video> videos, int slideCount);
    // The show is on `slide` now (the slide count: its closing screen): the
    // videos that play there and wait for their looks are looked into now,
    // and those ahead of it come next.
    void SlideShown(int slide);
    // Calls off the looks under way (their processes are ended) and those
    // still waiting, and returns once every look's thread has ended.
    void Stop();

    // Where a video stands in the order of looks with the show on `slide`
    // of `slideCount`: 0 when it plays on that slide, else how many slides
    // the show moves forward to reach its first one (those behind it come
    // round last).
    static long long Distance(const Video& video, int slide, int slideCount);

private:
    enum class Stage { Waiting, Looking, Done };

    // Starts the looks that may start now: every waiting video of the slide
    // shown, then the nearest others while fewer than kLooksAside run.
    // Called with lock_ held.
    void StartLooks();
    // The nearest waiting video, or -1; `here` only those of the slide shown.
    int NextWaiting(bool here) const;
    // A look's thread: looks into video k, then into the next that may
    // start, until none may.
    void LookFrom(size_t k);

    HWND window_ = nullptr;
    UINT message_ = 0;
    std::vector<Video> videos_;
    std::string folder_;   // the work folder, had on the window's thread
    HANDLE callOff_ = nullptr;

    std::mutex lock_;   // guards what follows
    std::vector<Stage> stages_;
    int slideCount_ = 0;
    int slide_ = -1;   // none shown yet
    int looking_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
