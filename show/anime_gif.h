// Animated GIF player. It loads the bytes of a GIF, splits an animated GIF
// into frames decoded once into picture objects, and plays them on a frame
// thread of its own: each frame is composed on a canvas of the GIF's logical
// screen, and the canvas is stretched (or turned) onto the owner window at a
// screen quadrilateral. The editor's insertion only inspects files with it;
// the slideshow and the portable player play with it. It never makes a
// window.
//
// The frame thread is the only user of the canvas, the disposal save and the
// player's own turning surface while it runs: nothing is shared with the
// drawing engine or another player. Pausing is a gate the thread waits at
// between frames, so a paused thread holds no lock and a stop reaches it
// whether it is paused, drawing or waiting out a frame delay.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <atomic>
#include <string>
#include <vector>
#include "fw/wnd.h"
#include "render/work_surface.h"

// One frame of an animated GIF.
struct GifFrame {
    IPicture* picture = nullptr;   // made from the frame's standalone GIF
    int width = 0, height = 0;     // from the image descriptor
    int left = 0, top = 0;         // position on the logical screen
    int delay = -1;                // hundredths of a second; -1 when the frame has none
    int disposal = 0;              // disposal method; 0 when none
};

// How long Stop waits for the frame thread to end.
const DWORD kGifStopWaitMs = 5000;
// Background of a turned frame, dropped by the transparent copy.
const COLORREF kGifRotateKey = 0xFFF7FF;

class CAnimeGIF : public FwWnd {
public:
    CAnimeGIF();
    ~CAnimeGIF() override;

    // Inspects a GIF file: frameCount = its frames; with two or more,
    // totalMs = the sum of their delays in ms (a frame without a delay adds
    // nothing). Returns frameCount; 0 when the file cannot be read or is not
    // a GIF. Holds nothing afterwards.
    int LoadFile(const std::string& path, int* totalMs, int* frameCount);
    // Copies the bytes (the caller keeps its own) into a movable global block
    // and loads from it. 1, or 0 when memory cannot be had, the data is not a
    // GIF, no frame loads or the canvas cannot be made.
    int LoadMemory(const void* bytes, size_t length);
    // The portable player's name for the same load.
    int LoadBuffer(const void* bytes, size_t length) { return LoadMemory(bytes, length); }
    // Loads from the caller's global block (locked and unlocked here, never
    // freed here). Result as LoadMemory.
    int LoadBlock(HGLOBAL block, size_t length);

    // Remembers the turn (radians), the quadrilateral (screen points:
    // top-left, top-right, bottom-right, bottom-left) and the owner window.
    // Two or more frames: (re)starts the frame thread running; one picture:
    // renders it into the canvas only. 1, or 0 when nothing is loaded or the
    // thread / the rendering fails.
    int Play(double angle, const POINT quad[4], HWND owner);
    // Pauses a running animation at its next frame, or lets a paused one go on.
    void TogglePause();
    // Ends the frame thread (at most kGifStopWaitMs). 1 when no thread is
    // left running, 0 when the wait gave up. The frames stay; the current
    // frame index survives, so a new Play goes on where this one stopped.
    int Stop();
    // Stop, then releases every picture, the canvas and the disposal save.
    void Reset();

    // --- the frame thread's steps (also run by themselves on a stopped player) ---
    // Applies the disposal of frame `index` to the canvas: 2 fills its
    // rectangle with the background colour, 3 puts the saved area back.
    void ApplyDisposal(int index);
    // Composes frame `index` on the canvas (saving the area under it first
    // for disposal 3); 1 when its picture rendered.
    int ComposeFrame(int index);
    // Moves to the next frame; at the wrap the canvas is cleared.
    void Advance();
    // Draws the canvas onto dc at the quadrilateral: stretched, or turned by
    // the angle through the player's own turning surface.
    void DrawStretched(HDC dc);
    int DrawRotated(HDC dc);

    // --- state (read by the show windows and the tests) ---
    int isGif = 0;
    int screenWidth = 0, screenHeight = 0;
    COLORREF backgroundColour = 0xFFFFFF;
    std::vector<GifFrame> frames;      // two or more frames
    IPicture* singlePicture = nullptr; // a one-frame GIF
    WorkSurfacePair canvas;            // the logical screen, frames composed on it
    int canvasReady = 0;
    WorkSurfacePair disposalSave;      // the area under a disposal-3 frame
    WorkSurfacePair turnPairs[1];      // this player's own surface for turned frames
    std::atomic<int> current{0};       // current frame index
    HANDLE thread = nullptr;
    HANDLE stopEvent = nullptr;        // manual reset: set to stop
    HANDLE runEvent = nullptr;         // manual reset: set while not paused
    std::atomic<int> stopRequested{0};
    std::atomic<int> paused{0};
    HWND owner = nullptr;
    POINT quad[4] = {};
    double angle = 0.0;

private:
    int CreateCanvas(int width, int height);
    int LoadFrames(const unsigned char* data, size_t length, HGLOBAL block);
    void FillCanvas(const RECT& rect);
    int RenderOnCanvas(IPicture* picture, int x, int y, int width, int height);
    void PlayLoop();
    static unsigned __stdcall FrameThread(void* player);
};
