// Animated GIF player: composing frames on the canvas, drawing the canvas
// onto the owner, and the frame thread.
#include "show/anime_gif.h"
#include "core/mathsub.h"
#include "fw/gdi.h"
#include "render/nodesub.h"
#include "show/gif_blocks.h"
#include <algorithm>
#include <cmath>

// Renders the whole picture into the given box on the canvas. Returns 0 without a canvas or
// picture, or when the picture's size cannot be read.
int CAnimeGIF::RenderOnCanvas(IPicture* picture, int x, int y, int width, int height)
{
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    if (!canvasReady || !picture || FAILED(picture->get_Width(&hmWidth)) ||
        FAILED(picture->get_Height(&hmHeight)))
        return 0;
    // The whole picture, upright.
    return SUCCEEDED(picture->Render(canvas.dc, x, y, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr));
}

void CAnimeGIF::FillCanvas(const RECT& rect)
{
    FwBrush brush(CreateSolidBrush(backgroundColour));
    if (!brush)
        return;
    FillRect(canvas.dc, &rect, brush);
}

// Disposal values other than 2 and 3 leave the frame on the canvas as it was drawn.
void CAnimeGIF::ApplyDisposal(int index)
{
    if (!canvasReady || index < 0 || index >= static_cast<int>(frames.size()))
        return;
    const GifFrame& frame = frames[index];
    if (frame.disposal == 2) {
        const RECT rect = {frame.left, frame.top, frame.left + frame.width, frame.top + frame.height};
        FillCanvas(rect);
    } else if (frame.disposal == 3 && disposalSave.Ready()) {
        BitBlt(canvas.dc, frame.left, frame.top, disposalSave.width, disposalSave.height,
               disposalSave.dc, 0, 0, SRCCOPY);
        // The save is released once used, so the next disposal-3 frame saves its own area afresh.
        disposalSave.Release();
    }
}

int CAnimeGIF::ComposeFrame(int index)
{
    if (!canvasReady || index < 0 || index >= static_cast<int>(frames.size()))
        return 0;
    const GifFrame& frame = frames[index];
    if (!frame.picture)
        return 0;
    // A save that cannot be made (a frame larger than memory allows) only
    // means that disposal 3 has nothing to put back.
    if (frame.disposal == 3 && disposalSave.Make(canvas.dc, frame.width, frame.height))
        BitBlt(disposalSave.dc, 0, 0, frame.width, frame.height, canvas.dc, frame.left, frame.top, SRCCOPY);
    return RenderOnCanvas(frame.picture, frame.left, frame.top, frame.width, frame.height);
}

// With 3 frames and current 2, next is 3, which wraps to 0 and clears the canvas. The loop
// therefore starts again on the background colour.
void CAnimeGIF::Advance()
{
    int next = current + 1;
    if (next >= static_cast<int>(frames.size())) {
        next = 0;
        const RECT all = {0, 0, screenWidth, screenHeight};
        FillCanvas(all);
    }
    current = next;
}

void CAnimeGIF::DrawStretched(HDC dc)
{
    // The target is upright: quad[0] is its top-left, its width comes from quad[1] and its height
    // from quad[3]. Under HALFTONE the brush origin is set after the mode, and both are restored
    // afterwards.
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin;
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    StretchBlt(dc, quad[0].x, quad[0].y, quad[1].x - quad[0].x, quad[3].y - quad[0].y,
               canvas.dc, 0, 0, screenWidth, screenHeight, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

int CAnimeGIF::DrawRotated(HDC dc)
{
    POINT centre;
    CMathSub::MidPoint(centre, quad[0], quad[2]);
    const int width = quad[1].x - quad[0].x;
    const int height = quad[3].y - quad[0].y;
    if (width <= 0 || height <= 0)
        return 0;
    POINT corners[4] = {{0, 0}, {width - 1, 0}, {width - 1, height - 1}, {0, height - 1}};
    // The turned picture's box, and the part of it the target shows: only
    // that part is made, so that a placement far larger than the screen
    // costs no more than the screen.
    POINT box[4] = {corners[0], corners[1], corners[2], corners[3]};
    POINT offset = {0, 0};
    int turnedWidth = 0, turnedHeight = 0;
    CMathSub::RotatedCornersBounds(box, offset, angle, turnedWidth, turnedHeight);
    // The turned box is centred on the quadrilateral's middle: centre (400,300) and a 200x100 box
    // give x = 300, y = 250.
    const int x = centre.x - turnedWidth / 2, y = centre.y - turnedHeight / 2;
    RECT part = {0, 0, turnedWidth, turnedHeight};
    RECT clip;
    if (GetClipBox(dc, &clip) != ERROR) {
        // The clip box is taken relative to the turned box and clamped to it. The differences are
        // computed in 64 bits so they cannot overflow. If GetClipBox fails, the whole box is kept.
        auto within = [](long long v, int high) { return static_cast<LONG>(v < 0 ? 0 : v > high ? high : v); };
        part = {within(static_cast<long long>(clip.left) - x, turnedWidth),
                within(static_cast<long long>(clip.top) - y, turnedHeight),
                within(static_cast<long long>(clip.right) - x, turnedWidth),
                within(static_cast<long long>(clip.bottom) - y, turnedHeight)};
    }
    if (part.right <= part.left || part.bottom <= part.top)
        return 1;   // nothing of it shows
    // The placement's pixels the part's corners come from, and a pixel more.
    const double sn = std::sin(angle), cs = std::cos(angle);
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    for (const POINT& q : {POINT{part.left, part.top}, POINT{part.right, part.top}, POINT{part.right, part.bottom},
                           POINT{part.left, part.bottom}}) {
        const double dx = static_cast<double>(q.x) - offset.x, dy = static_cast<double>(q.y) - offset.y;
        // Each corner of the shown part is mapped back through the turn into the unturned
        // placement. The result is the placement rectangle that feeds the part, widened by two
        // pixels and clamped: u from 10.3 to 50.7 gives 8..52.
        const double u = 0.5 + cs * dx - sn * dy, v = 0.5 + cs * dy + sn * dx;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    auto within = [](double v, int high) { return static_cast<LONG>(v < 0 ? 0 : v > high ? high : v); };
    const RECT from = {within(u0 - 2, width), within(v0 - 2, height), within(u1 + 2, width), within(v1 + 2, height)};
    if (from.right <= from.left || from.bottom <= from.top)
        return 1;
    // The player's own surface: another player's thread or the show's own
    // drawing may use the drawing engine's surfaces at the same moment.
    if (!CNodeSub::CreateWorkPair1(turnPairs, dc, from.right - from.left, from.bottom - from.top))
        return 0;
    WorkSurfacePair& pair = turnPairs[0];
    SetStretchBltMode(pair.dc, HALFTONE);
    SetBrushOrgEx(pair.dc, -from.left, -from.top, nullptr);
    // The whole canvas is stretched to the placement size but shifted by from's top-left. Only the
    // from rectangle lands on the surface; the brush origin is shifted the same way.
    StretchBlt(pair.dc, -from.left, -from.top, width, height, canvas.dc, 0, 0, screenWidth, screenHeight, SRCCOPY);
    const CNodeSub::TurnWindow window = {{from.left, from.top}, part};
    if (!CNodeSub::RotateSurface(turnPairs, dc, width, height, turnedWidth, turnedHeight, corners, offset,
                                 static_cast<int>(kGifRotateKey), angle, &window))
        return 0;
    const int shownWidth = part.right - part.left, shownHeight = part.bottom - part.top;
    // The shown part is read from the surface's top-left and copied to its place in the turned
    // box, dropping pixels of the key colour.
    TransparentBlt(dc, x + part.left, y + part.top, shownWidth, shownHeight, pair.dc, 0, 0, shownWidth, shownHeight,
                   kGifRotateKey);
    return 1;
}

unsigned __stdcall CAnimeGIF::FrameThread(void* player)
{
    // The thread entry: its argument is the player, and the loop runs until stopped.
    static_cast<CAnimeGIF*>(player)->PlayLoop();
    return 0;
}

void CAnimeGIF::PlayLoop()
{
    if (frames.empty())
        return;
    // An index past the end is reset to 0 before any frame is used.
    if (current >= static_cast<int>(frames.size()))
        current = 0;
    // After a stop that came once the current frame was composed, this undoes what that frame left
    // behind, because the loop composes the same frame again first.
    ApplyDisposal(current);
    const HANDLE gate[2] = {stopEvent, runEvent};
    while (!stopRequested) {
        // Paused: wait here, between frames, until resumed or stopped.
        if (WaitForMultipleObjects(2, gate, FALSE, INFINITE) != WAIT_OBJECT_0 + 1 || stopRequested)
            break;
        // The index is copied so that the delay and disposal used below belong to the frame that
        // was composed.
        const int index = current;
        if (ComposeFrame(index) && owner) {
            FwClientDC dc(owner);
            if (dc) {
                // Only an angle of exactly zero takes the stretched path.
                if (angle == 0.0)
                    DrawStretched(dc);
                else
                    DrawRotated(dc);
            }
        }
        if (stopRequested)
            break;
        // Waiting on stopEvent lets Stop cut a frame delay short.
        WaitForSingleObject(stopEvent, GifFrameWaitMs(frames[index].delay));
        if (stopRequested)
            break;
        // Disposal comes before the move to the next frame, so a wrap clears the canvas after the
        // last frame's disposal.
        ApplyDisposal(index);
        Advance();
    }
}
