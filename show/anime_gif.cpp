// Animated GIF player: loading, the canvas, starting, pausing and stopping.
#include "show/anime_gif.h"
#include <process.h>
#include <cstdio>
#include "core/picture_check.h"
#include "core/picture_io.h"
#include "fw/gdi.h"
#include "show/gif_blocks.h"

namespace {

// Clears bytes first, then sizes the file by seeking to its end, where ftell gives -1 on failure.
// It returns false if opening, seeking, allocating or a short read fails, and bytes may then hold
// partial data. An empty file returns true with bytes left empty.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok && size > 0) {
        // resize may throw when the size cannot be allocated; catching it lets the file still be
        // closed below.
        try {
            bytes.resize(static_cast<size_t>(size));
        } catch (...) {
            ok = false;
        }
        ok = ok && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

}  // namespace

// Both events are manual-reset. stopEvent starts unsignalled and runEvent starts signalled, so the
// player begins unpaused.
CAnimeGIF::CAnimeGIF()
{
    stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    runEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
}

CAnimeGIF::~CAnimeGIF()
{
    // Reset runs Stop, which signals stopEvent, so it must run before the handles are closed.
    Reset();
    if (stopEvent)
        CloseHandle(stopEvent);
    if (runEvent)
        CloseHandle(runEvent);
}

// Only measures the file and keeps nothing loaded, because Reset runs before and after. GIF delays
// are in hundredths of a second, so delays 10, 0 and 25 give 100 + 250 = 350 ms. totalMs is left
// untouched for fewer than two frames, and both outputs are left untouched when the file cannot be
// read.
int CAnimeGIF::LoadFile(const std::string& path, int* totalMs, int* frameCount)
{
    Reset();
    std::vector<unsigned char> bytes;
    GifHeader header;
    int count = 0;
    if (ReadWholeFile(path, bytes) && GifReadHeader(bytes.data(), bytes.size(), header)) {
        count = GifCountFrames(bytes.data(), bytes.size(), header);
        if (frameCount)
            *frameCount = count;
        if (count >= 2 && totalMs) {
            int sum = 0;
            size_t pos = header.firstBlock;
            GifFrameSpan frame;
            while (GifNextFrame(bytes.data(), bytes.size(), pos, frame))
                if (frame.delay > 0)
                    sum += frame.delay * 10;
            *totalMs = sum;
        }
    }
    Reset();
    return count;
}

int CAnimeGIF::LoadMemory(const void* bytes, size_t length)
{
    // The bytes are copied into a movable block for LoadBlock and freed here; LoadBlock only locks
    // and unlocks it.
    HGLOBAL block = CopyToMovableBlock(bytes, length);
    if (!block)
        return 0;
    const int result = LoadBlock(block, length);
    GlobalFree(block);
    return result;
}

int CAnimeGIF::LoadBlock(HGLOBAL block, size_t length)
{
    Reset();
    // GlobalSize can exceed the requested size, so the caller's length is kept as the data's true
    // size and must fit within the block.
    if (!block || length == 0 || length > GlobalSize(block))
        return 0;
    const unsigned char* data = static_cast<const unsigned char*>(GlobalLock(block));
    if (!data)
        return 0;
    const int loaded = LoadFrames(data, length, block);
    // The canvas takes the GIF's logical screen size. Any failure resets the player, so a 0 return
    // leaves nothing half-loaded.
    if (!loaded || !CreateCanvas(screenWidth, screenHeight)) {
        Reset();
        return 0;
    }
    return 1;
}

// Reads the header and builds the frames; unlocks the block.
int CAnimeGIF::LoadFrames(const unsigned char* data, size_t length, HGLOBAL block)
{
    // The whole GIF is checked first: every frame's descriptor and colour
    // table, the screen size and how much its frames decode to.
    GifHeader header;
    // Every return path below unlocks the block, which leaves the caller only to free it.
    if (CheckPictureBytes(data, length) != PictureFormat::Gif || !GifReadHeader(data, length, header)) {
        GlobalUnlock(block);
        return 0;
    }
    isGif = 1;
    screenWidth = header.screenWidth;
    screenHeight = header.screenHeight;
    const int count = GifCountFrames(data, length, header);
    if (count == 0) {
        GlobalUnlock(block);
        return 0;
    }
    // A single frame is decoded whole into singlePicture, and frames stays empty. Play then draws
    // it once, without a thread.
    if (count == 1) {
        singlePicture = LoadPictureFromBytes(data, length, HoldWithin(kMaxGifSide, kMaxGifSide));
        GlobalUnlock(block);
        return singlePicture != nullptr;
    }
    size_t pos = header.firstBlock;
    GifFrameSpan span;
    std::vector<unsigned char> standalone;
    while (GifNextFrame(data, length, pos, span)) {
        // Each frame is rebuilt as a GIF of its own so the picture loader decodes it alone; the
        // standalone buffer is reused between frames.
        GifStandaloneFrame(data, header, span, standalone);
        GifFrame frame;
        frame.picture = LoadPictureFromBytes(standalone.data(), standalone.size(), HoldWithin(kMaxGifSide, kMaxGifSide));
        if (!frame.picture)
            continue;   // a frame that does not decode is left out
        frame.width = span.width;
        frame.height = span.height;
        frame.left = span.left;
        frame.top = span.top;
        frame.delay = span.delay;
        frame.disposal = span.disposal;
        frames.push_back(frame);
    }
    GlobalUnlock(block);
    // Success needs only one frame that decodes, even if others were skipped.
    return frames.empty() ? 0 : 1;
}

int CAnimeGIF::CreateCanvas(int width, int height)
{
    int made = 0;
    {
        // The screen DC is scoped so it is released as soon as the canvas has been made compatible
        // with it.
        FwClientDC screen(nullptr);
        if (!screen)
            return 0;
        made = canvas.Make(screen, width, height);
    }
    if (!made)
        return 0;
    backgroundColour = GetSysColor(COLOR_BTNFACE);
    RECT all = {0, 0, width, height};
    FillRect(canvas.dc, &all, GetSysColorBrush(COLOR_MENU));
    canvasReady = 1;
    return 1;
}

int CAnimeGIF::Play(double turn, const POINT points[4], HWND window)
{
    // The angle, corners and window are stored even when 0 is returned for a missing canvas.
    angle = turn;
    for (int k = 0; k < 4; ++k)
        quad[k] = points[k];
    owner = window;
    if (!canvasReady)
        return 0;
    if (!frames.empty()) {
        // One frame thread per player: a second would compose on the same canvas.
        Stop();
        unsigned id = 0;
        thread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, &CAnimeGIF::FrameThread, this, CREATE_SUSPENDED, &id));
        if (!thread)
            return 0;
        paused = 0;
        SetEvent(runEvent);
        ResumeThread(thread);
        return 1;
    }
    return RenderOnCanvas(singlePicture, 0, 0, screenWidth, screenHeight);
}

// paused and runEvent are kept in step: runEvent is reset on pausing and set on resuming.
void CAnimeGIF::TogglePause()
{
    if (paused) {
        paused = 0;
        SetEvent(runEvent);
    } else {
        paused = 1;
        ResetEvent(runEvent);
    }
}

int CAnimeGIF::Stop()
{
    stopRequested = 1;
    SetEvent(stopEvent);
    int ended = 1;
    if (thread) {
        // Returns 0 if the thread has not ended within kGifStopWaitMs; with no thread it returns
        // 1. stopEvent is then reset so the next Play starts clear.
        ended = WaitForSingleObject(thread, kGifStopWaitMs) == WAIT_OBJECT_0;
        CloseHandle(thread);
        thread = nullptr;
    }
    ResetEvent(stopEvent);
    stopRequested = 0;
    return ended;
}

void CAnimeGIF::Reset()
{
    // Stopping first means no thread still holds the pictures or canvas that are released below.
    Stop();
    if (singlePicture) {
        singlePicture->Release();
        singlePicture = nullptr;
    }
    for (GifFrame& frame : frames)
        if (frame.picture)
            frame.picture->Release();
    frames.clear();
    canvas.Release();
    disposalSave.Release();
    turnPairs[0].Release();
    canvasReady = 0;
    isGif = 0;
    screenWidth = 0;
    screenHeight = 0;
    current = 0;
    paused = 0;
    SetEvent(runEvent);
    backgroundColour = 0xFFFFFF;
}
