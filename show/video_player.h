// Video player: one DirectShow filter graph for one video. The editor's
// insertion inspects a file with it; the editing view's test playback, the
// slideshow and the portable player play a video object's bytes with it. The
// graph's video window becomes a child of the owner window, and the graph's
// events reach the owner as kVideoEventMessage. It never makes a window.
//
// A player whose graph could not be made or whose file could not be opened
// stays out of every step: each operation below then returns 0 without
// touching the graph.
#pragma once
#include <windows.h>
#include <dshow.h>
#include <string>
#include <vector>
#include "core/object_record.h"
#include "fw/gdi.h"
#include "fw/wnd.h"
#include "show/video_input_relay.h"

// Posted by the graph to the owner window; the second parameter is the
// object index the player was opened with.
const UINT kVideoEventMessage = WM_APP + 1;

// MediaType of a video node (core/object_record.h), also the temporary
// file's extension.
const int kMediaAvi = kMediaTypeAvi, kMediaMpeg = kMediaTypeMpeg, kMediaWmv = kMediaTypeWmv,
          kMediaWmx = kMediaTypeWmx, kMediaAsf = kMediaTypeAsf;
// "avi", "mpeg", "wmv", "wmx", "asf"; null for any other value.
const char* MediaTypeExtension(int mediaType);

// Remaining plays that never run out.
const int kVideoEndlessPlays = 2147483647;

// The index carried by a kVideoEventMessage when it names one of `count`
// players, else -1. Any program can post the message, so the value is
// checked before it is used as an index.
int VideoEventIndex(LPARAM lParam, int count);
// The position SeekBy goes to: current + delta seconds, kept within
// [startMs / 1000, endMs / 1000].
double ClampSeekSeconds(double currentSeconds, double deltaSeconds, int startMs, int endMs);
// Where a paused video is set to show its frame again: where it stands, but
// half a frame before the end at most (the end itself has no frame). Without
// a length and a frame time, where it stands.
double FrameSecondsToShow(double nowSeconds, double durationSeconds, double secondsPerFrame);
// The remaining plays of a stored repeat count: 1 to 1000 as stored, any
// other value endless.
int VideoPlaysFromRepeat(int repeatCount);

// Tells the user, with the owner's message, that a video cannot be played
// here: this system has nothing that decodes it, or its bytes are damaged.
// Where a video was shown, its still picture stays in its place.
void TellVideoCannotPlay(HWND owner);

// Writes a packed DIB (info header, colour table or masks, pixels) as a BMP
// file whose header points after the table. 1 written, 0 the file could not
// be created, -1 a write failed (the partial file is removed).
int SavePackedDibAsBmp(const std::string& path, const std::vector<unsigned char>& dib);

class CVideo : public FwWnd {
public:
    CVideo() = default;
    ~CVideo() override;

    // Initialises COM for the thread, makes the filter graph and queries the
    // other seven interfaces; remembers the owner; paused = 0. 0 at the
    // first failure.
    int Init(HWND ownerWindow);
    // Renders the file, reads its size, duration and frame count, cues its
    // first frame out of sight and grabs it. path becomes the grabbed
    // picture's path ("" when the grab failed) and extension "bmp"; 1 when a
    // picture was grabbed, 0 when the grab failed (after its message, or,
    // given grabFailure, with the message's id there instead), -1 when the
    // file could not be rendered (no message).
    int Inspect(std::string& path, std::string& extension, int* width, int* height, int* durationMs,
                int* frameCount, UINT* grabFailure = nullptr);
    // Renders the file and cues its first frame out of sight, as a show
    // would begin it: 1 cued, 0 rendered but not cued, -1 not rendered.
    int CueFile(const std::string& path);
    // The current frame as "temp.bmp" in the work folder; its path, or ""
    // after the failure's message.
    std::string GrabFrame();
    // GrabFrame without the message: 0 and the path, or the message's id.
    UINT TakeFrame(std::string& path);
    // Writes the bytes to "temp" + "%06d" of index + "." + extension in the
    // work folder (replacing any such file); its path, or "" when the folder
    // or the file cannot be had or the type is not 0-4.
    static std::string WriteTempVideo(const void* bytes, size_t length, int mediaType, int index);
    // Writes the bytes, renders the file and has the graph post
    // kVideoEventMessage with objectIndex to the owner. 1 (paused = 1), or 0.
    int OpenForShow(size_t length, const void* bytes, int mediaType, int objectIndex);
    // Makes the video window a child of the owner at the rectangle (owner
    // client coordinates) and shows it without taking the foreground; the
    // mouse input and keys the video window takes reach the owner. The
    // window shows nowhere else: the renderer never shows it by itself.
    void PlaceWindow(int left, int top, int width, int height);
    // Hides the video window, which stays the owner's child until the graph
    // goes (taken off the owner, it would be a window of its own, and the
    // renderer's frames drawn on its return could be lost); its input no
    // longer reaches the owner; placed = 0.
    void Detach();
    // Pauses (unless paused), sets the position, runs when `run` is set. 1, or 0.
    int SeekTo(int run, double seconds);
    // Pauses, moves by delta seconds within [startMs, endMs], runs. 1, or 0.
    int SeekBy(double deltaSeconds, int startMs, int endMs);

    // --- steps of the show windows; the paused mark follows each success ---
    bool IsOpen() const { return opened != 0; }
    int Run();
    int Pause();
    int StopGraph();
    // From startMs again: pause unless paused, set the position, run. 0 when
    // the pause or the seek failed.
    int Restart(int startMs);
    // Has the renderer draw the frame a paused video stands at once more:
    // its window, shown again, shows nothing of its own until a frame is
    // drawn. 1, or 0.
    int ShowWhereItStands();
    // Keeps the frame the placed video shows now, as the one it stands at
    // once it has ended: the renderer's own image where it gives one, else
    // the pixels of its window. Seeking brings no frame back to the end of
    // every coding (a paused seek into the last frame of a WMV or ASF file
    // gives none, and an MPEG program stream is cut short and sought past
    // its cut), and the window, shown again, shows nothing of its own
    // until a frame reaches it. 1 kept, 0 not placed or nothing to be had.
    int KeepEndFrame();
    // Whether it keeps an end frame; a seek or a start from the beginning
    // lets the frame go (and has its next end told again).
    bool KeepsEndFrame() const { return endFrame.Valid(); }
    // Draws the kept end frame over `place` of dc; false when none is kept.
    bool DrawEndFrame(HDC dc, const RECT& place) const;
    // Playback rate (1.0 normal); the rate mark takes `mark` on success.
    int SetRate(double rate, int mark);
    // Volume 0 (silent) to 100 (full) as hundredths of a decibel, -10000..0.
    int SetVolume(int volume);
    // The current position in seconds; 0 when it cannot be read.
    int GetPosition(double* seconds);
    // Takes one pending graph event without waiting and frees its
    // parameters; 0 when none is left.
    int TakeEvent(long* code);
    // Takes every pending event; at each end of the video one play less:
    // none left, notifications stop (till it is sought again) and the graph
    // pauses where it ended, keeping the frame it shows there; else it
    // restarts at startMs. 1 when a restart was tried.
    int HandleGraphEvents(int startMs);

    // The eight interfaces, in the order they are released.
    IGraphBuilder* graph = nullptr;
    IMediaControl* control = nullptr;
    IMediaEventEx* events = nullptr;
    IVideoWindow* videoWindow = nullptr;
    IBasicVideo* basicVideo = nullptr;
    IMediaPosition* position = nullptr;
    IMediaSeeking* seeking = nullptr;
    IBasicAudio* audio = nullptr;
    int objectIndex = -1;
    int rateMark = 100;
    int repeatLeft = 0;
    int placed = 0;
    int paused = 0;
    HWND owner = nullptr;
    // The file the graph was made from ("" before).
    std::string renderedPath;

    // How long a graph may take to cue its first frame.
    static const long kCueWaitMs = 10000;

private:
    // The renderer's current image as a packed DIB: 0, or the message's id.
    UINT CurrentImage(std::vector<unsigned char>& dib);
    // Pauses the rendered graph out of sight and waits for its frame; 1 when cued.
    int CueOutOfSight();
    int RenderPath(const std::string& path);
    void ReleaseInterfaces();
    // It has been sought elsewhere: the frame it ended at is let go, and its
    // next end is told to the owner again.
    void MovedFromItsEnd();
    VideoInputRelay inputRelay;   // hands the video window's input to the owner while placed
    RECT placedAt = {0, 0, 0, 0}; // where it was placed last, in the owner's client area
    FwBitmap endFrame;            // the frame it ended at, as large as placedAt
    int comInitialised = 0;   // COM was initialised by Init and is uninitialised once
    int opened = 0;           // a file was rendered for the show
};
