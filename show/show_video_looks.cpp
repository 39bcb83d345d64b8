#include "show/show_video_looks.h"
#include "core/work_folder.h"
#include "show/video_checks.h"

ShowVideoLooks::~ShowVideoLooks()
{
    Stop();
}

bool ShowVideoLooks::Start(HWND window, UINT message, std::vector<Video> videos)
{
    Stop();
    folder_ = GetWorkFolder();
    if (folder_.empty())
        return false;
    callOff_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!callOff_)
        return false;
    videos_ = std::move(videos);
    try {
        thread_ = std::thread([this, window, message] { LookIntoAll(window, message); });
    } catch (...) {
        CloseHandle(callOff_);
        callOff_ = nullptr;
        return false;
    }
    return true;
}

void ShowVideoLooks::Stop()
{
    if (callOff_)
        SetEvent(callOff_);
    if (thread_.joinable())
        thread_.join();
    if (callOff_)
        CloseHandle(callOff_);
    callOff_ = nullptr;
    videos_.clear();
}

void ShowVideoLooks::LookIntoAll(HWND window, UINT message)
{
    for (const Video& video : videos_) {
        if (WaitForSingleObject(callOff_, 0) == WAIT_OBJECT_0)
            return;
        const VideoVerdict verdict = LookIntoVideoAside(video.bytes, video.length, video.mediaType, folder_, callOff_);
        if (verdict == VideoVerdict::Unknown)
            return;   // called off
        PostMessageA(window, message, static_cast<WPARAM>(video.index), verdict == VideoVerdict::MayPlay ? 1 : 0);
    }
}
