/*
 * Supports the portable show on both sides: finding the running program file, owning and releasing
 * the show's pictures, moving a read show into a document header, and mapping design coordinates
 * onto the screen. FitDisplayRect fixes where slides stand; DesignToScreen and PlacementToScreen
 * turn positions in 1/10000 of the slide into pixels within that rectangle.
 */
#include "show/show_package.h"
#include <algorithm>
#include <ole2.h>
#include <olectl.h>
#include <cstring>
#include "core/document_header.h"

const char kPlayerFileName[] = "TessalyCtrl.dll";

std::wstring RunningProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A return equal to the buffer size means the path was cut off, so the buffer doubles from
        // MAX_PATH (260, 520, ... 33280) until it fits; once it is 32768 or more, a cut-off path
        // gives an empty result.
        const DWORD n = GetModuleFileNameW(nullptr, &path[0], (DWORD)path.size());
        if (n == 0)
            return std::wstring();
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 32768)
            return std::wstring();
        path.resize(path.size() * 2);
    }
}

PlayerShow::~PlayerShow() { Clear(); }

void PlayerShow::Clear()
{
    for (PlayerSlide& slide : slides) {
        if (slide.picture) {
            slide.picture->Release();
            slide.picture = nullptr;
        }
        if (slide.undecoded) {
            GlobalFree(slide.undecoded);
            slide.undecoded = nullptr;
        }
    }
    if (interludePicture) {
        interludePicture->Release();
        interludePicture = nullptr;
    }
    slides.clear();
    gifs.clear();
    videos.clear();
}

void TakeShowIntoHeader(PlayerShow& show, DocumentHeader& h)
{
    h.slideWidth = show.slideWidth;
    h.slideHeight = show.slideHeight;
    h.slideCount = (int32_t)show.slides.size();
    h.currentSlide = 0;
    h.zoom = 1.0f;
    for (size_t i = 0; i < show.slides.size() && i < (size_t)kMaxSlides; ++i) {
        const PlayerSlide& s = show.slides[i];
        h.slideTimes[i] = s.seconds;
        h.slideTransitions[i] = (uint16_t)s.pattern;
        h.slideSpeeds[i] = (uint16_t)s.speed;
        h.slideCentres[i].x = s.centre[0];
        h.slideCentres[i].y = s.centre[1];
    }
    SlideShowSettings& settings = h.slideShow;
    settings.startMenu = (int16_t)show.startMenu;
    settings.endMode = (uint16_t)show.endMode;
    settings.noEnlarge = show.noEnlarge ? 1 : 0;
    settings.autoAdvance = show.autoAdvance ? 1 : 0;
    std::memcpy(settings.ClosingText, show.closingText, sizeof(settings.ClosingText));
    settings.ClosingText[sizeof(settings.ClosingText) - 1] = '\0';
    IPicture* old = h.interludePicture;
    // The header's old interlude picture is released and the show's pointer nulled, so the picture
    // passes with one reference and the show's Clear will not release it.
    if (old)
        old->Release();
    h.interludePicture = show.interludePicture;
    show.interludePicture = nullptr;
    h.interludeTransparentColour = show.interludeTransparentColour;
    h.interludeFitToSlide = show.interludeFitToSlide;
}

int VideoAudioVolume(int32_t volume)
{
    const int v = volume < 0 ? 0 : (volume > 100 ? 100 : volume);
    // 50 gives -5000, 0 or less gives -10000, and 100 or more gives 0.
    return (v - 100) * 100;
}

int32_t VideoPlaysLeft(int32_t repeatCount)
{
    return repeatCount < 1 || repeatCount > 1000 ? 2147483647 : repeatCount;
}

// A float taken toward zero, held far enough inside the int range that a
// screen offset can still be added.
static int TruncateToInt(float value)
{
    const float bound = 1.0e9f;
    // Only NaN compares unequal to itself; it becomes 0.
    if (!(value == value))
        return 0;
    if (value >= bound)
        return (int)bound;
    if (value <= -bound)
        return -(int)bound;
    return (int)value;
}

ShowDisplayRect FitDisplayRect(int sw, int sh, int dw, int dh, bool noEnlarge)
{
    ShowDisplayRect r;
    if (dw <= 0 || dh <= 0)
        return r;
    // Screen 1920x1080, design 800x600 with the flag on: x 560, y 240 at its own size.
    if (noEnlarge && dw < sw && dh < sh) {
        r.x = (sw - dw) / 2;
        r.y = (sh - dh) / 2;
        r.width = dw;
        r.height = dh;
        return r;
    }
    const float rx = (float)sw / (float)dw;
    const float ry = (float)sh / (float)dh;
    // rx and ry are the scales that fit width and height; the smaller one wins. Screen 1920x1080,
    // design 1600x1200: rx 1.2, ry 0.9, so height 1080, width 1440, x 240.
    if (ry > rx) {
        r.width = sw;
        r.height = TruncateToInt((float)dh * rx);
        r.x = 0;
        r.y = (sh - r.height) / 2;
    } else {
        r.height = sh;
        r.width = TruncateToInt((float)dw * ry);
        r.y = 0;
        r.x = (sw - r.width) / 2;
    }
    return r;
}

POINT DesignToScreen(const ShowDisplayRect& display, int x, int y)
{
    // 10000 design units span the display; with display width 1440, x 5000 gives 720, measured
    // from the display's corner.
    const float fx = (float)(display.width / 10000.0);
    const float fy = (float)(display.height / 10000.0);
    POINT p = {TruncateToInt(fx * (float)x), TruncateToInt(fy * (float)y)};
    return p;
}

void PlacementToScreen(const ShowDisplayRect& display, int left, int top, int right, int bottom, POINT corners[4])
{
    // Edges lie at most kPlacementReach beyond the slide: farther out nothing
    // of a placement shows, and its screen points stay far inside an int.
    auto bound = [](int edge) { return std::max(-kPlacementReach, std::min(edge, 10000 + kPlacementReach)); };
    left = bound(left);
    top = bound(top);
    right = bound(right);
    bottom = bound(bottom);
    const POINT a = DesignToScreen(display, left, top);
    const POINT b = DesignToScreen(display, right, bottom);
    const LONG x1 = display.x + a.x, y1 = display.y + a.y;
    const LONG x2 = display.x + b.x, y2 = display.y + b.y;
    corners[0] = {x1, y1};
    corners[1] = {x2, y1};
    corners[2] = {x2, y2};
    corners[3] = {x1, y2};
}
