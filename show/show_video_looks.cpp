/*
 * Looks into a show's videos on worker threads, those of the slide on screen first and the nearest
 * others a few at a time, and posts each verdict to the window. Start keeps the videos and makes a
 * manual-reset call-off event. SlideShown, on the window's thread, records the slide and starts
 * threads under lock_. Each thread, in LookFrom, takes the next waiting video once its own is
 * done. Stop sets the event, joins every thread and clears the state. stages_ and looking_ are
 * changed under lock_.
 */
#include "show/show_video_looks.h"
#include <new>
#include <system_error>
#include "core/work_folder.h"
#include "show/show_package.h"
#include "show/video_checks.h"

ShowVideoLooks::~ShowVideoLooks()
{
    // The threads use this object, so they are stopped and joined before it goes.
    Stop();
}

bool ShowVideoLooks::Start(HWND window, UINT message, std::vector<Video> videos, int slideCount)
{
    // Earlier looks are stopped before a new show's state replaces them.
    Stop();
    folder_ = GetWorkFolder();
    if (folder_.empty())
        return false;
    // The event is manual-reset, so one SetEvent calls off every look waiting on it.
    callOff_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!callOff_)
        return false;
    window_ = window;
    message_ = message;
    videos_ = std::move(videos);
    std::lock_guard<std::mutex> hold(lock_);
    // Every video starts waiting, and nothing is looked into until SlideShown sets a slide.
    stages_.assign(videos_.size(), Stage::Waiting);
    slideCount_ = slideCount;
    return true;
}

void ShowVideoLooks::SlideShown(int slide)
{
    std::lock_guard<std::mutex> hold(lock_);
    slide_ = slide;
    StartLooks();
}

void ShowVideoLooks::Stop()
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        // stopping_ is set under the lock, so from here no thread takes another video and
        // StartLooks starts none.
        stopping_ = true;
    }
    if (callOff_)
        SetEvent(callOff_);
    // Only the window's thread adds threads, and no more once stopping.
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
    if (callOff_)
        CloseHandle(callOff_);
    callOff_ = nullptr;
    videos_.clear();
    // The lock is taken again only after the joins. A finishing thread needs it, so holding it
    // while joining would wait forever.
    std::lock_guard<std::mutex> hold(lock_);
    stages_.clear();
    slide_ = -1;
    looking_ = 0;
    stopping_ = false;
}

long long ShowVideoLooks::Distance(const Video& video, int slide, int slideCount)
{
    if (PlaysOnSlide(video.firstSlide, video.slideSpan, slide))
        return 0;
    const long long count = slideCount > 0 ? slideCount : 1;
    // This is the forward distance modulo the slide count. With 10 slides, on slide 8 a video from
    // slide 2 is (-6 % 10 + 10) % 10 = 4 ahead.
    const long long ahead = (((long long)video.firstSlide - slide) % count + count) % count;
    // One that begins here but plays on no slide comes last.
    return ahead == 0 ? count : ahead;
}

int ShowVideoLooks::NextWaiting(bool here) const
{
    int nearest = -1;
    long long best = 0;
    for (size_t k = 0; k < videos_.size(); ++k) {
        if (stages_[k] != Stage::Waiting)
            continue;
        const long long d = Distance(videos_[k], slide_, slideCount_);
        // Only a strictly smaller distance replaces the best, so ties keep the lower index.
        if ((!here || d == 0) && (nearest < 0 || d < best)) {
            nearest = (int)k;
            best = d;
        }
    }
    return nearest;
}

void ShowVideoLooks::StartLooks()
{
    if (stopping_ || slide_ < 0)
        return;
    for (;;) {
        // The slide on screen waits for nothing; the rest for a free place.
        int k = NextWaiting(true);
        // Videos off the shown slide start only while fewer than kLooksAside run. Those of the
        // shown slide start regardless.
        if (k < 0 && looking_ < kLooksAside)
            k = NextWaiting(false);
        if (k < 0)
            return;
        // The video is marked Looking before its thread starts, so the loop does not pick it
        // again.
        stages_[(size_t)k] = Stage::Looking;
        ++looking_;
        try {
            threads_.emplace_back([this, k] { LookFrom((size_t)k); });
        } catch (const std::system_error&) {
            // Not looked into: not played.
            stages_[(size_t)k] = Stage::Done;
            --looking_;
            PostMessageA(window_, message_, static_cast<WPARAM>(videos_[(size_t)k].index), 0);
        }
    }
}

void ShowVideoLooks::LookFrom(size_t k)
{
    for (;;) {
        const Video& video = videos_[k];
        // A look that memory cannot be had for is not made: the video keeps
        // its still picture, as one whose look failed.
        VideoVerdict verdict = VideoVerdict::MustNotPlay;
        try {
            verdict = LookIntoVideoAside(video.bytes, video.length, video.mediaType, folder_, callOff_);
        } catch (const std::bad_alloc&) {
        }
        // Unknown means the call-off event was set, so the thread ends without posting or marking
        // Done.
        if (verdict == VideoVerdict::Unknown)
            return;   // called off
        // Only MayPlay posts 1. Any other verdict, including one lost to a failed allocation,
        // posts 0.
        PostMessageA(window_, message_, static_cast<WPARAM>(video.index), verdict == VideoVerdict::MayPlay ? 1 : 0);
        std::lock_guard<std::mutex> hold(lock_);
        stages_[k] = Stage::Done;
        --looking_;
        // A thread goes on to another video only while the aside count is below the limit.
        // Otherwise it ends, and a later SlideShown starts new ones.
        if (stopping_ || looking_ >= kLooksAside)
            return;
        const int next = NextWaiting(false);
        if (next < 0)
            return;
        k = (size_t)next;
        stages_[k] = Stage::Looking;
        ++looking_;
    }
}
