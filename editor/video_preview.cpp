#include "editor/video_preview.h"
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/doc_buffers.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "editor/property_bridge.h"
#include "show/video_checks.h"
#include "editor/ribbon_bar.h"
#include "editor/media_nodes.h"
#include "fw/document.h"
#include "res/editor_ids.h"
#include "show/video_player.h"
#include "res/view_ids.h"

namespace {

// The main selection when it is an object, else -1.
int MainObject()
{
    const int m = Doc().header.mainSelection;
    return Doc().objects && m >= 0 && m < Doc().header.objectCount ? m : -1;
}

bool Playing(const CM30715View* view)
{
    return view && view->videoPreview.active && view->videoPreview.player;
}

void ShowPosition(double seconds)
{
    if (CMyRibbonBar* ribbon = theApp.ribbonBar) {
        ribbon->SetSliderPos(ID_SLIDER_VIDEO, static_cast<int>(seconds));
        // A position the user is typing is not written over.
        HWND box = ribbon->ControlWindow(ID_VIDEO_POS_EDIT);
        if (!box || GetFocus() != box)
            ribbon->SetEditText(ID_VIDEO_POS_EDIT, FormatMediaTime(static_cast<float>(seconds)));
    }
}

void StartPositionTimer(CM30715View* view)
{
    view->videoPreview.timerId =
        view->Handle() ? SetTimer(view->Handle(), kVideoTestTimer, kVideoTestTimerPeriod, nullptr) : 0;
}

void KillPositionTimer(CM30715View* view)
{
    if (view->videoPreview.timerId && view->Handle())
        KillTimer(view->Handle(), view->videoPreview.timerId);
    view->videoPreview.timerId = 0;
}

// The player of an earlier start: its window leaves the view, it goes.
void DropPlayer(CM30715View* view)
{
    if (!view->videoPreview.player)
        return;
    if (view->videoPreview.player->placed)
        view->videoPreview.player->Detach();
    delete view->videoPreview.player;
    view->videoPreview.player = nullptr;
}

// The mouse the view took while the test played goes back to every window.
void LetGoOfTheMouse(CM30715View* view)
{
    if (view->Handle() && GetCapture() == view->Handle())
        ReleaseCapture();
}

void Modified()
{
    if (theApp.Document())
        theApp.Document()->SetModifiedFlag(true);
}

// The end of an edit: the view drawn again, the document modified, the strip told.
void RefreshAfterEdit(CM30715View* view)
{
    view->Redraw();
    Modified();
    if (theApp.pageView)
        UpdateStatusBar(false);
}

}   // namespace

namespace {

// Object m when it is a video node holding its file's bytes, else null.
const ObjectRecord* VideoWithBytes(int m)
{
    if (m < 0 || !IsVideoObject(m))
        return nullptr;
    const ObjectRecord& r = Doc().objects[m];
    return r.kind == kObjectKindNode && r.text && r.textLength > 0 ? &r : nullptr;
}

bool HoldsBytes(const ObjectRecord& r, const std::vector<unsigned char>& bytes)
{
    const char* text = r.text;
    return text && r.textLength > 0 && static_cast<size_t>(r.textLength) == bytes.size() &&
           std::memcmp(text, bytes.data(), bytes.size()) == 0;
}

// Calls off the look under way, if any, and lets go of what it held.
void EndLook(CM30715View* view)
{
    VideoPreviewState& state = view->videoPreview;
    if (state.look)
        state.look->Stop();
    state.lookObject = -1;
    std::vector<unsigned char>().swap(state.lookBytes);
    // The pointer no longer says that work goes on; the next move sets the
    // one of the place it is over.
    if (GetCursor() == LoadCursor(nullptr, IDC_APPSTARTING))
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

// Looks into object m's video apart, the editor going on meanwhile under
// the pointer of work under way; the verdict comes to OnVideoTestLooked.
void LookBeforePlaying(CM30715View* view, int m)
{
    VideoPreviewState& state = view->videoPreview;
    const ObjectRecord& r = Doc().objects[m];
    if (state.lookObject == m && HoldsBytes(r, state.lookBytes))
        return;   // asked again while under way
    EndLook(view);
    if (!state.look)
        state.look = std::make_unique<ShowVideoLooks>();
    const char* bytes = r.text;
    try {
        state.lookBytes.assign(bytes, bytes + r.textLength);
    } catch (const std::bad_alloc&) {
        // A copy of a large video the process has no room for: nothing starts.
        ShowMessage(kMsgNoMemory, view->Handle(), std::string(), MB_OK | MB_ICONSTOP);
        return;
    }
    const ShowVideoLooks::Video video = {m, state.lookBytes.data(), state.lookBytes.size(),
                                         r.params[kParamMediaType], 0, 1};
    if (!state.look->Start(view->Handle(), kVideoTestLookedMessage, {video}, 1)) {
        std::vector<unsigned char>().swap(state.lookBytes);
        return;   // no work folder: the user was told
    }
    state.lookObject = m;
    state.look->SlideShown(0);
    SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
}

// Plays object m, a video found safe to play here, in place.
void PlayInPlace(CM30715View* view, int m)
{
    ObjectRecord& r = Doc().objects[m];
    view->videoPreview.player = new CVideo;
    CVideo& video = *view->videoPreview.player;
    if (!video.Init(view->Handle()) ||
        !video.OpenForShow(static_cast<size_t>(r.textLength), r.text, r.params[kParamMediaType], m)) {
        // Nothing starts: the object keeps showing its still picture.
        DropPlayer(view);
        TellVideoCannotPlay(view->Handle());
        return;
    }
    const POINT* c = Doc().objectRuntimes[m].controlPoints[0];
    const POINT scroll = view->GetScrollPosition();
    video.PlaceWindow(c[0].x - scroll.x, c[0].y - scroll.y, c[1].x - c[0].x, c[3].y - c[0].y);
    video.SetVolume(r.params[kParamMediaVolume]);
    video.repeatLeft = VideoPlaysFromRepeat(r.params[kParamMediaRepeat]);
    video.Run();   // from the beginning: the stored start point is not used here
    StartPositionTimer(view);
    view->videoPreview.active = 1;
    if (theApp.ribbonBar)
        theApp.ribbonBar->ShowEditCategories(true);
    view->videoPreview.paused = 0;
    view->Redraw();
    if (view->Handle())
        SetCapture(view->Handle());
}

}   // namespace

void StartTestPlayback(CM30715View* view)
{
    const int m = MainObject();
    const ObjectRecord* r = view ? VideoWithBytes(m) : nullptr;
    if (!r)
        return;   // no video bytes to play
    DropPlayer(view);
    // A video whose decoder crashed or hung when it was looked into is not
    // played here: that would take the editor down with it.
    switch (KnownVideoVerdict(r->text, static_cast<size_t>(r->textLength), r->params[kParamMediaType])) {
    case VideoVerdict::Unknown:
        LookBeforePlaying(view, m);
        break;
    case VideoVerdict::MustNotPlay:
        TellVideoCannotPlay(view->Handle());
        break;
    case VideoVerdict::MayPlay:
        PlayInPlace(view, m);
        break;
    }
}

void OnVideoTestLooked(CM30715View* view, int object, bool mayPlay)
{
    // Any program can post the message: it must answer the look under way.
    if (!view || object < 0 || object != view->videoPreview.lookObject)
        return;
    std::vector<unsigned char> looked;
    looked.swap(view->videoPreview.lookBytes);
    EndLook(view);
    // The test starts for the video looked into, still selected and as it
    // was, while nothing else holds the editor (a show, a dialog).
    const ObjectRecord* r = VideoWithBytes(MainObject());
    const HWND frame = view->Handle() ? GetAncestor(view->Handle(), GA_ROOT) : nullptr;
    if (MainObject() != object || !r || !HoldsBytes(*r, looked) || view->videoPreview.active ||
        (frame && !IsWindowEnabled(frame)))
        return;
    DropPlayer(view);
    if (mayPlay)
        PlayInPlace(view, object);
    else
        TellVideoCannotPlay(view->Handle());
}

bool TestLookUnderWay(const CM30715View* view, int object)
{
    return view && view->videoPreview.lookObject >= 0 && (object < 0 || object == view->videoPreview.lookObject);
}

void ToggleTestPause(CM30715View* view)
{
    if (!Playing(view))
        return;
    CVideo& video = *view->videoPreview.player;
    if (!view->videoPreview.paused) {
        if (video.Pause()) {
            view->videoPreview.paused = 1;
            KillPositionTimer(view);
        }
    } else if (video.Run()) {
        view->videoPreview.paused = 0;
        StartPositionTimer(view);
    }
}

void StopTestPlayback(CM30715View* view)
{
    if (!Playing(view))
        return;
    view->videoPreview.player->StopGraph();
    DropPlayer(view);
    KillPositionTimer(view);
    LetGoOfTheMouse(view);
    view->videoPreview.active = 0;
    if (theApp.ribbonBar)
        theApp.ribbonBar->ShowEditCategories(false);
    view->videoPreview.paused = 0;
    ShowPosition(0);
}

void SetStillAsPicture(CM30715View* view)
{
    const int m = MainObject();
    if (!Playing(view) || !view->videoPreview.paused || m < 0)
        return;
    const std::string path = view->videoPreview.player->GrabFrame();
    if (path.empty())
        return;
    // The picture is replaced as an undo step of its own. The video's bytes
    // stay the object's: they are held aside while the picture changes.
    TakeUndoSnapshot();
    ObjectRecord& r = Doc().objects[m];
    char* bytes = r.text;
    const int32_t length = r.textLength;
    r.text = nullptr;
    r.textLength = 0;
    const int replaced = ReplaceObjectPicture(view, path, "bmp");
    if (r.text)
        DeleteTextBuffer(r.text);
    r.text = bytes;
    r.textLength = length;
    r.params[kParamMediaKind] = kMediaVideo;
    if (!replaced)
        return;   // the test goes on
    StopTestPlayback(view);
    r.transparentColour = -1;
    RefreshPropertyPane(1, view);
    RefreshAfterEdit(view);
}

void ObjectFromStill(CM30715View* view)
{
    if (!Playing(view) || !view->videoPreview.paused)
        return;
    const std::string path = view->videoPreview.player->GrabFrame();
    if (path.empty() || !InsertPictureFile(view, path, "bmp", std::string()))
        return;
    StopTestPlayback(view);
    Doc().objects[Doc().header.objectCount - 1].transparentColour = -1;
    RefreshPropertyPane(1, view);
    RefreshAfterEdit(view);
    view->dropFileGuard.clear();
}

void SetStartPointFromTest(CM30715View* view)
{
    const int m = MainObject();
    double seconds = 0;
    if (!Playing(view) || m < 0 || !view->videoPreview.player->GetPosition(&seconds))
        return;
    const float p = static_cast<float>(seconds);
    if (p == -1.0f)
        return;
    Doc().objects[m].params[kParamMediaStartMs] = static_cast<int>(p * 1000.0f);
    RefreshPropertyPane(1, view);
    Modified();
}

void CheckStartPoint(CM30715View* view)
{
    const int m = MainObject();
    if (!Playing(view) || m < 0)
        return;
    const double t = Doc().objects[m].params[kParamMediaStartMs] / 1000.0;
    // SeekTo pauses a running video first and leaves the position alone
    // when that fails.
    view->videoPreview.player->SeekTo(0, t);
    view->videoPreview.paused = 1;
    ShowPosition(t);
}

void StoreTestVolume(CM30715View* view)
{
    const int m = MainObject();
    if (m < 0 || !theApp.ribbonBar)
        return;
    Doc().objects[m].params[kParamMediaVolume] = theApp.ribbonBar->GetSliderPos(ID_SLIDER_VOLUME);
    RefreshPropertyPane(1, view);
    Modified();
}

void MakeNormalPicture(CM30715View* view)
{
    if (MainObject() < 0 || !Doc().objectRuntimes)
        return;
    TakeUndoSnapshot();
    const DocumentHeader& h = Doc().header;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (!Doc().objectRuntimes[i].selected || r.slideIndex != h.currentSlide || !IsMediaNode(r))
            continue;
        if (r.text)
            DeleteTextBuffer(r.text);
        r.text = nullptr;
        r.textLength = 0;
        r.params[kParamMediaKind] = kMediaStill;
    }
    RefreshPropertyPane(1, view);
    if (view)
        RefreshAfterEdit(view);
    else
        Modified();
}

int SeekTestTo(CM30715View* view, double seconds)
{
    if (!Playing(view) || MainObject() < 0)
        return 0;
    if (!view->videoPreview.player->SeekTo(view->videoPreview.paused ? 0 : 1, seconds))
        return 0;
    ShowPosition(seconds);
    return 1;
}

int SeekTestBy(CM30715View* view, double deltaSeconds)
{
    const int m = MainObject();
    double now = 0;
    if (!Playing(view) || m < 0 || !view->videoPreview.player->GetPosition(&now))
        return 0;
    const int endMs = Doc().objects[m].params[kParamMediaEndMs];
    return SeekTestTo(view, ClampSeekSeconds(now, deltaSeconds, 0, endMs > 0 ? endMs : INT_MAX));
}

void SetTestVolume(CM30715View* view, int volume)
{
    if (Playing(view))
        view->videoPreview.player->SetVolume(volume);
}

int SeekTestToTyped(CM30715View* view, const std::string& typed)
{
    const int m = MainObject();
    double seconds = 0;
    int moved = 0;
    if (Playing(view) && m >= 0 && ParseMediaTime(typed, &seconds)) {
        const int endMs = Doc().objects[m].params[kParamMediaEndMs];
        moved = SeekTestTo(view, ClampSeekSeconds(seconds, 0.0, 0, endMs > 0 ? endMs : INT_MAX));
    }
    // The box shows where the video now is, in the form it shows times in.
    double now = 0;
    if (view && view->videoPreview.player && view->videoPreview.player->GetPosition(&now) && theApp.ribbonBar)
        theApp.ribbonBar->SetEditText(ID_VIDEO_POS_EDIT, FormatMediaTime(static_cast<float>(now)));
    return moved;
}

void OnVideoTestTimer(CM30715View* view)
{
    double seconds = 0;
    if (view && view->videoPreview.player && view->videoPreview.player->GetPosition(&seconds))
        ShowPosition(seconds);
}

void OnVideoTestGraphNotify(CM30715View* view)
{
    long code = 0;
    while (view && view->videoPreview.player && view->videoPreview.player->TakeEvent(&code)) {
        if (code != EC_COMPLETE)
            continue;
        CVideo& video = *view->videoPreview.player;
        if (--video.repeatLeft > 0) {
            // Once more from the beginning.
            if (!video.paused && !video.Pause())
                continue;
            if (!video.SeekTo(0, 0.0))
                continue;
            video.Run();
        } else {
            video.events->SetNotifyFlags(AM_MEDIAEVENT_NONOTIFY);
            StopTestPlayback(view);
        }
    }
}

bool OnVideoTestCommand(CM30715View* view, UINT id)
{
    switch (id) {
    case kCmdPlayVideo:
        StartTestPlayback(view);
        return true;
    case kCmdTestStop:
        StopTestPlayback(view);
        return true;
    case kCmdTestStillAsPicture:
        SetStillAsPicture(view);
        return true;
    case kCmdTestObjectFromStill:
        ObjectFromStill(view);
        return true;
    case kCmdTestSetStart:
        SetStartPointFromTest(view);
        return true;
    case kCmdTestCheckStart:
        CheckStartPoint(view);
        return true;
    case kCmdTestStoreVolume:
        StoreTestVolume(view);
        return true;
    case kCmdNormalPicture:
        MakeNormalPicture(view);
        return true;
    default:
        return false;
    }
}

void ReleaseTestPlayback(CM30715View* view)
{
    if (!view)
        return;
    EndLook(view);
    if (view->videoPreview.player)
        view->videoPreview.player->StopGraph();
    DropPlayer(view);
    KillPositionTimer(view);
    LetGoOfTheMouse(view);
    view->videoPreview.active = view->videoPreview.paused = 0;
}
