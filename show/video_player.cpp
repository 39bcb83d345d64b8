// Video player: the graph, its window on the owner, seeking and the steps
// the show windows take on it.
#include "show/video_player.h"
#include <cmath>
#include "show/graph_clock.h"

// Drives one DirectShow filter graph per CVideo. Init makes the graph and queries its seven other
// interfaces. OpenForShow writes the bytes to a file, renders it and sends graph events to the
// owner. The show steps act only while `opened` is set. `paused` follows the last successful Pause
// or Run, so seeks pause first only when needed. At the video's end HandleGraphEvents either
// restarts from startMs while plays remain or pauses there and keeps the end frame; a later seek
// undoes that through MovedFromItsEnd.
int VideoEventIndex(LPARAM lParam, int count)
{
    // A count of 0 or less gives -1 for every lParam.
    return lParam >= 0 && lParam < static_cast<LPARAM>(count) ? static_cast<int>(lParam) : -1;
}

double ClampSeekSeconds(double currentSeconds, double deltaSeconds, int startMs, int endMs)
{
    const double seconds = currentSeconds + deltaSeconds;
    // The bounds are compared in whole milliseconds, truncated: 1.9995 s is 1999 ms, so with
    // startMs 2000 it becomes 2.0; 2.0004 s is 2000 ms and is returned unchanged as 2.0004.
    const double ms = std::trunc(seconds * 1000.0);
    if (ms < startMs)
        return startMs / 1000.0;
    if (ms > endMs)
        return endMs / 1000.0;
    return seconds;
}

double FrameSecondsToShow(double nowSeconds, double durationSeconds, double secondsPerFrame)
{
    // The negated comparisons also treat a NaN frame time or length as missing. Example: length 10
    // s and 0.04 s per frame give last = 9.98, so 10.0 becomes 9.98 while 5.0 stays 5.0.
    if (!(secondsPerFrame > 0) || !(durationSeconds > secondsPerFrame))
        return nowSeconds;
    const double last = durationSeconds - secondsPerFrame / 2;
    return nowSeconds > last ? last : nowSeconds;
}

int VideoPlaysFromRepeat(int repeatCount)
{
    // 0, negatives and anything over 1000 become endless: 0 gives kVideoEndlessPlays, and 5 stays
    // 5.
    return repeatCount < 1 || repeatCount > 1000 ? kVideoEndlessPlays : repeatCount;
}

CVideo::~CVideo()
{
    // The interfaces are released before CoUninitialize, while COM is still initialised on this
    // thread.
    ReleaseInterfaces();
    if (comInitialised)
        CoUninitialize();
}

void CVideo::ReleaseInterfaces()
{
    inputRelay.Detach(videoWindow);
    // The window goes with the graph: hidden, and no longer the owner's.
    if (videoWindow && opened) {
        videoWindow->put_Visible(OAFALSE);
        videoWindow->put_Owner(0);
    }
    GraphClockRelease clock;   // let go after the graph
    clock.Take(graph);
    // A slot left null by a failed Init is skipped.
    IUnknown* all[] = {graph, control, events, videoWindow, basicVideo, position, seeking, audio};
    for (IUnknown* unknown : all)
        if (unknown)
            unknown->Release();
    // Nulled so that a second call does not release them twice; Init and the destructor both call
    // this.
    graph = nullptr;
    control = nullptr;
    events = nullptr;
    videoWindow = nullptr;
    basicVideo = nullptr;
    position = nullptr;
    seeking = nullptr;
    audio = nullptr;
    // With opened 0, every step returns 0 until OpenForShow succeeds again.
    opened = 0;
    renderedPath.clear();
    endFrame.Reset();
}

int CVideo::Init(HWND ownerWindow)
{
    // Any earlier graph goes first, so Init may be called again on the same player.
    ReleaseInterfaces();
    // Each successful initialisation (S_FALSE included) is balanced once by
    // the destructor; a thread already in another apartment keeps it.
    if (!comInitialised && SUCCEEDED(CoInitialize(nullptr)))
        comInitialised = 1;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&graph))) || !graph) {
        // Nulled so that ReleaseInterfaces skips it.
        graph = nullptr;
        return 0;
    }
    struct Query {
        REFIID iid;
        void** slot;
    } const queries[] = {
        {IID_IMediaControl, reinterpret_cast<void**>(&control)},
        {IID_IMediaEventEx, reinterpret_cast<void**>(&events)},
        {IID_IVideoWindow, reinterpret_cast<void**>(&videoWindow)},
        {IID_IBasicVideo, reinterpret_cast<void**>(&basicVideo)},
        {IID_IMediaPosition, reinterpret_cast<void**>(&position)},
        {IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)},
        {IID_IBasicAudio, reinterpret_cast<void**>(&audio)},
    };
    for (const Query& query : queries) {
        // Stops at the first interface the graph lacks. That slot is left null, and the interfaces
        // already held are released by the next ReleaseInterfaces.
        if (FAILED(graph->QueryInterface(query.iid, query.slot)) || !*query.slot) {
            *query.slot = nullptr;
            return 0;
        }
    }
    owner = ownerWindow;
    paused = 0;
    return 1;
}

int CVideo::OpenForShow(size_t length, const void* bytes, int mediaType, int index)
{
    if (!control || !events)
        return 0;
    const std::string path = WriteTempVideo(bytes, length, mediaType, index);
    // A failed write or render leaves opened 0, so the player stays out of every step.
    if (path.empty() || !RenderPath(path))
        return 0;
    // The index rides as the lParam of kVideoEventMessage; the owner checks it with
    // VideoEventIndex.
    if (FAILED(events->SetNotifyWindow(reinterpret_cast<OAHWND>(owner), kVideoEventMessage,
                                       static_cast<LONG_PTR>(index))))
        return 0;
    objectIndex = index;
    // Marked paused, so the first SeekTo or Restart goes straight to setting the position.
    paused = 1;
    opened = 1;
    return 1;
}

void CVideo::PlaceWindow(int left, int top, int width, int height)
{
    if (!opened)
        return;
    videoWindow->put_Owner(reinterpret_cast<OAHWND>(owner));
    videoWindow->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS);
    placed = 1;
    // Kept as the size an end frame is taken at.
    placedAt = RECT{left, top, left + width, top + height};
    videoWindow->SetWindowPosition(left, top, width, height);
    videoWindow->put_WindowState(SW_SHOW);
    videoWindow->put_Visible(OATRUE);
    videoWindow->SetWindowForeground(OAFALSE);
    inputRelay.Attach(videoWindow, owner, left, top);
}

void CVideo::Detach()
{
    if (!opened)
        return;
    inputRelay.Detach(videoWindow);
    videoWindow->put_Visible(OAFALSE);
    placed = 0;
}

int CVideo::Run()
{
    if (!opened || FAILED(control->Run()))
        return 0;
    paused = 0;
    return 1;
}

int CVideo::Pause()
{
    if (!opened || FAILED(control->Pause()))
        return 0;
    paused = 1;
    return 1;
}

int CVideo::StopGraph()
{
    // Leaves `paused` as it was.
    return opened && SUCCEEDED(control->Stop()) ? 1 : 0;
}

int CVideo::SeekTo(int run, double seconds)
{
    if (!opened)
        return 0;
    // Only a running graph is paused first; the position is always set on a paused graph.
    if (!paused && !Pause())
        return 0;
    if (FAILED(position->put_CurrentPosition(seconds)))
        return 0;
    MovedFromItsEnd();
    // With run 0 it stays paused at the new place and returns 1.
    return run ? Run() : 1;
}

int CVideo::SeekBy(double deltaSeconds, int startMs, int endMs)
{
    // It pauses even when already paused, and runs afterwards whatever it was doing before.
    // Example: at 8 s, delta +5, range 0 to 10000 ms goes to 10 s.
    if (!opened || !Pause())
        return 0;
    REFTIME now = 0;
    if (FAILED(position->get_CurrentPosition(&now)))
        return 0;
    if (FAILED(position->put_CurrentPosition(ClampSeekSeconds(now, deltaSeconds, startMs, endMs))))
        return 0;
    MovedFromItsEnd();
    return Run();
}

int CVideo::Restart(int startMs)
{
    if (!opened)
        return 0;
    if (!paused && !Pause())
        return 0;
    if (FAILED(position->put_CurrentPosition(startMs / 1000.0)))
        return 0;
    MovedFromItsEnd();
    // A failed Run is not reported: once the seek succeeded the result is 1.
    Run();
    return 1;
}

void CVideo::MovedFromItsEnd()
{
    endFrame.Reset();
    // Flag 0 turns back on the notifications that HandleGraphEvents turned off at the end.
    events->SetNotifyFlags(0);
}

int CVideo::ShowWhereItStands()
{
    double now = 0;
    if (!opened || !paused || !GetPosition(&now))
        return 0;
    REFTIME duration = 0, perFrame = 0;
    // An unreadable length or frame time becomes 0, and FrameSecondsToShow then keeps the position
    // where it stands.
    if (FAILED(position->get_Duration(&duration)))
        duration = 0;
    if (!basicVideo || FAILED(basicVideo->get_AvgTimePerFrame(&perFrame)))
        perFrame = 0;
    return SUCCEEDED(position->put_CurrentPosition(FrameSecondsToShow(now, duration, perFrame))) ? 1 : 0;
}

int CVideo::SetRate(double rate, int mark)
{
    if (!opened || FAILED(seeking->SetRate(rate)))
        return 0;
    // The mark changes only when the rate was accepted.
    rateMark = mark;
    return 1;
}

int CVideo::SetVolume(int volume)
{
    if (!opened)
        return 0;
    // Maps 0..100 linearly onto -10000..0, then clamps: 100 gives 0, 50 gives -5000, 0 gives
    // -10000, 150 gives 0, and -20 gives -10000.
    long level = (static_cast<long>(volume) - 100) * 100;
    if (level < -10000) level = -10000;
    if (level > 0) level = 0;
    return SUCCEEDED(audio->put_Volume(level)) ? 1 : 0;
}

int CVideo::GetPosition(double* seconds)
{
    REFTIME now = 0;
    if (!opened || FAILED(position->get_CurrentPosition(&now)))
        return 0;
    *seconds = now;
    return 1;
}

int CVideo::TakeEvent(long* code)
{
    if (!opened)
        return 0;
    long eventCode = 0;
    LONG_PTR first = 0, second = 0;
    // A timeout of 0 returns at once and fails when the queue is empty, which ends the loop in
    // HandleGraphEvents.
    if (FAILED(events->GetEvent(&eventCode, &first, &second, 0)))
        return 0;
    // The parameters are freed for every event, including the ones HandleGraphEvents skips.
    events->FreeEventParams(eventCode, first, second);
    *code = eventCode;
    return 1;
}

int CVideo::HandleGraphEvents(int startMs)
{
    int restarted = 0;
    long code = 0;
    while (TakeEvent(&code)) {
        if (code != EC_COMPLETE)
            continue;
        // repeatLeft counts the plays left, the current one included. With 2, the first end
        // restarts and the second stays. With 0 or 1, the first end stays.
        if (--repeatLeft < 1) {
            // It stays where it ended: paused there, the graph keeps its
            // place, where a stopped one, run again, may begin anew; and
            // the frame it shows there is kept for its slide's return.
            events->SetNotifyFlags(AM_MEDIAEVENT_NONOTIFY);
            Pause();
            KeepEndFrame();
        } else {
            Restart(startMs);
            // Set even when Restart failed, since the value reports that a restart was tried.
            restarted = 1;
        }
    }
    return restarted;
}
