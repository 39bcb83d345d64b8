// A show's videos looked into apart while the show goes on (show/video_checks.h):
// the show opens a video only once its look has found it safe to play, and a
// decoder that crashes or hangs costs the show nothing but that video, whose
// slide keeps its still picture. The looks run one after another on a thread
// of their own; each verdict is posted to the show window as it comes.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

class ShowVideoLooks {
public:
    // A video to look into: its index in the show and its bytes, which stay
    // as they are until its verdict has been posted or the looks are stopped.
    struct Video {
        int index;
        const void* bytes;
        size_t length;
        int mediaType;
    };

    ShowVideoLooks() = default;
    ~ShowVideoLooks();
    ShowVideoLooks(const ShowVideoLooks&) = delete;
    ShowVideoLooks& operator=(const ShowVideoLooks&) = delete;

    // Looks into each video in turn and posts `message` to `window` with its
    // index as the first parameter and 1 (it may play) or 0 (it must not) as
    // the second. False when the looks could not be started (no work
    // folder, which the user has been told of, or no thread).
    bool Start(HWND window, UINT message, std::vector<Video> videos);
    // Calls off the look under way (its process is ended) and those still
    // waiting, and returns once the thread has ended.
    void Stop();

private:
    void LookIntoAll(HWND window, UINT message);

    std::vector<Video> videos_;
    std::string folder_;   // the work folder, had before the thread starts
    HANDLE callOff_ = nullptr;
    std::thread thread_;
};
