// The show's animated GIFs and videos: set up once the package is read,
// paused at every slide change, started when their slide comes to rest,
// toggled and restarted by clicks, the video menu and the graphs' events.
// A GIF that did not load and a video whose graph could not be made or
// opened, or that has not been found safe to play, stay out of every step.
#include "core/mathsub.h"
#include "show/show_window.h"
#include "show/video_checks.h"

void CShowDlg::SetUpMedia()
{
    gifs.clear();
    videos.clear();
    for (GifPlacement& placement : show.gifs) {
        auto gif = std::make_unique<CAnimeGIF>();
        if (gif->LoadBuffer(placement.bytes.data(), placement.bytes.size()) &&
            gif->Play(placement.angle, placement.corners, hwnd_))
            gif->TogglePause();   // nothing moves before its slide shows
        gifs.push_back(std::move(gif));
    }
    // A video is opened once this session knows it safe to play; the others
    // are looked into apart while the show goes on (beginning with the first
    // slide shown), their slides showing their still pictures till then.
    bool unplayable = false;
    std::vector<ShowVideoLooks::Video> unknown;
    for (size_t i = 0; i < show.videos.size(); ++i) {
        VideoPlacement& placement = show.videos[i];
        videos.push_back(std::make_unique<CVideo>());
        switch (KnownVideoVerdict(placement.bytes.data(), placement.bytes.size(), placement.mediaType)) {
        case VideoVerdict::Unknown:
            unknown.push_back({(int)i, placement.bytes.data(), placement.bytes.size(), placement.mediaType,
                               placement.firstSlide, placement.playSlideCount});
            break;
        case VideoVerdict::MayPlay:
            unplayable = !OpenVideo((int)i) || unplayable;
            break;
        case VideoVerdict::MustNotPlay:
            std::vector<unsigned char>().swap(placement.bytes);
            unplayable = true;
            break;
        }
    }
    // Without the looks, none of the others is played.
    if (!unknown.empty() && !videoLooks.Start(hwnd_, kVideoLookedMessage, unknown, slideCount)) {
        for (const ShowVideoLooks::Video& video : unknown)
            std::vector<unsigned char>().swap(show.videos[(size_t)video.index].bytes);
        unplayable = true;
    }
    if (unplayable)
        TellVideosCannotPlay();
}

bool CShowDlg::OpenVideo(int i)
{
    VideoPlacement& placement = show.videos[(size_t)i];
    CVideo& video = *videos[(size_t)i];
    const bool opened = video.Init(hwnd_) && video.OpenForShow(placement.bytes.size(), placement.bytes.data(),
                                                               placement.mediaType, i);
    if (opened) {
        video.SetVolume(placement.volume);
        video.rateMark = 100;
        video.repeatLeft = VideoPlaysLeft(placement.repeatCount);
        if (video.paused || video.Pause())
            video.SeekTo(0, placement.startPosition / 1000.0);
        captureMouse = 1;
    }
    // The graph plays the temporary file: the bytes are not needed again.
    std::vector<unsigned char>().swap(placement.bytes);
    return opened;
}

void CShowDlg::OnVideoLooked(int i, bool mayPlay)
{
    // Any program can post the message: the index must name one of ours
    // that is waiting for its look.
    if (i < 0 || i >= (int)videos.size() || i >= (int)show.videos.size() || videos[(size_t)i]->IsOpen() ||
        show.videos[(size_t)i].bytes.empty())
        return;
    if (!mayPlay || !OpenVideo(i)) {
        std::vector<unsigned char>().swap(show.videos[(size_t)i].bytes);
        TellVideosCannotPlay();
        return;
    }
    // Its slide at rest already: it starts as it would have with the slide.
    if (!transitionTimer && VideoPlaysNow(i))
        StartVideo(i);
}

void CShowDlg::TellVideosCannotPlay()
{
    // Said once for the show: the slides show these videos' still pictures
    // where they would have played.
    if (toldVideosCannotPlay)
        return;
    toldVideosCannotPlay = true;
    TellVideoCannotPlay(hwnd_);
}

bool CShowDlg::GifPlaysNow(int i) const
{
    if (i < 0 || i >= (int)gifs.size() || i >= (int)show.gifs.size() || !gifs[(size_t)i]->canvasReady)
        return false;
    const GifPlacement& p = show.gifs[(size_t)i];
    return currentSlide < slideCount && PlaysOnSlide(p.firstSlide, p.playSlideCount, currentSlide);
}

bool CShowDlg::VideoPlaysNow(int i) const
{
    if (i < 0 || i >= (int)videos.size() || i >= (int)show.videos.size() || !videos[(size_t)i]->IsOpen())
        return false;
    const VideoPlacement& p = show.videos[(size_t)i];
    return currentSlide < slideCount && PlaysOnSlide(p.firstSlide, p.playSlideCount, currentSlide);
}

int CShowDlg::GifAt(int x, int y) const
{
    for (int i = 0; i < (int)gifs.size(); ++i)
        if (GifPlaysNow(i) && CMathSub::PointInPolygon(4, show.gifs[(size_t)i].corners, x, y))
            return i;
    return -1;
}

int CShowDlg::VideoAt(int x, int y) const
{
    for (int i = 0; i < (int)videos.size(); ++i)
        if (VideoPlaysNow(i) && CMathSub::PointInPolygon(4, show.videos[(size_t)i].corners, x, y))
            return i;
    return -1;
}

void CShowDlg::PauseSlideMedia()
{
    for (auto& gif : gifs)
        if (!gif->paused)
            gif->TogglePause();
    for (auto& video : videos) {
        if (!video->IsOpen())
            continue;
        if (video->placed) {
            video->Detach();
            if (hwnd_)
                SetFocus(hwnd_);
        }
        if (!video->paused)
            video->Pause();
    }
    if (videoFrameTimer)
        StopTimer(kVideoFrameTimer);
    videoFrameTimer = 0;
    captureMouse = 0;
}

void CShowDlg::StartSlideMedia()
{
    for (int i = 0; i < (int)gifs.size(); ++i) {
        if (!GifPlaysNow(i))
            continue;
        CAnimeGIF& gif = *gifs[(size_t)i];
        const bool onClick = show.gifs[(size_t)i].playStartMode == 1;
        if (onClick ? !gif.paused : gif.paused != 0)
            gif.TogglePause();
    }
    for (int i = 0; i < (int)videos.size(); ++i)
        if (VideoPlaysNow(i))
            StartVideo(i);
}

RECT CShowDlg::VideoPlace(int i) const
{
    const POINT* c = show.videos[(size_t)i].corners;
    return RECT{c[0].x, c[0].y, c[1].x, c[3].y};
}

void CShowDlg::StartVideo(int i)
{
    CVideo& video = *videos[(size_t)i];
    const RECT place = VideoPlace(i);
    video.PlaceWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
    if (show.videos[(size_t)i].playStartMode == 0 && video.repeatLeft > 0) {
        video.Run();
    } else if (!video.KeepsEndFrame()) {
        // One that waits for a click, or has ended with no frame kept, shows
        // the frame where it stands: the renderer draws its window only as a
        // frame reaches it. Here a frame drawn as the window has just been
        // shown does not always reach the screen, so it is drawn once more a
        // moment later. One that keeps the frame it ended at stands there in
        // the slide's picture, which its window, left undrawn, lets through.
        video.ShowWhereItStands();
        if (!videoFrameTimer)
            videoFrameTimer = StartTimer(kVideoFrameTimer, kVideoFrameAgainMs);
    }
    captureMouse = 1;
}

void CShowDlg::DrawStillVideosAgain()
{
    StopTimer(kVideoFrameTimer);
    videoFrameTimer = 0;
    for (int i = 0; i < (int)videos.size(); ++i) {
        CVideo& video = *videos[(size_t)i];
        if (VideoPlaysNow(i) && video.placed && video.paused && !video.KeepsEndFrame())
            video.ShowWhereItStands();
    }
}

void CShowDlg::DrawEndedVideos(HDC dc) const
{
    for (int i = 0; i < (int)videos.size(); ++i) {
        if (!VideoPlaysNow(i))
            continue;
        RECT place = VideoPlace(i);
        OffsetRect(&place, -displayRect.x, -displayRect.y);
        videos[(size_t)i]->DrawEndFrame(dc, place);
    }
}

void CShowDlg::ToggleVideo(int i)
{
    if (!VideoPlaysNow(i))
        return;
    CVideo& video = *videos[(size_t)i];
    if (video.paused)
        video.Run();
    else
        video.Pause();
    captureMouse = 1;
}

void CShowDlg::RestartVideo(int i)
{
    if (i >= 0 && i < (int)videos.size() && videos[(size_t)i]->IsOpen())
        videos[(size_t)i]->Restart(show.videos[(size_t)i].startPosition);
    captureMouse = 1;
}

void CShowDlg::OnVideoRestart()
{
    if (VideoPlaysNow(menuVideo))
        RestartVideo(menuVideo);
}

void CShowDlg::OnVideoSeek(int seconds)
{
    if (!VideoPlaysNow(menuVideo))
        return;
    const VideoPlacement& p = show.videos[(size_t)menuVideo];
    videos[(size_t)menuVideo]->SeekBy(seconds, p.startPosition, p.endPosition);
}

void CShowDlg::OnVideoRate(double rate, int mark)
{
    if (VideoPlaysNow(menuVideo))
        videos[(size_t)menuVideo]->SetRate(rate, mark);
}

void CShowDlg::OnGraphNotify(WPARAM, LPARAM lParam)
{
    // Any program can post the message: the index must name one of ours.
    const int i = VideoEventIndex(lParam, (int)videos.size());
    if (i < 0 || i >= (int)show.videos.size() || !videos[(size_t)i]->IsOpen())
        return;
    if (videos[(size_t)i]->HandleGraphEvents(show.videos[(size_t)i].startPosition))
        captureMouse = 1;
}

void CShowDlg::OpenVideoMenu(int i, int x, int y)
{
    menuVideo = i;
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ids.videoMenu));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu, 0);
    const int mark = videos[(size_t)i]->rateMark;
    if (mark >= 60 && mark <= 140 && mark % 20 == 0)
        CheckMenuItem(popup, ids.videoRate[(mark - 60) / 20], MF_BYCOMMAND | MF_CHECKED);
    POINT at = {x, y};
    ClientToScreen(hwnd_, &at);
    TrackPopupMenu(popup, TPM_CENTERALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
    DestroyMenu(menu);
}
