// The portable slideshow file: a copy of the player program, the show package
// (the deck's settings, every slide as a JPEG, the interlude picture, the
// animated GIFs and videos with their file bytes) and an 8-byte trailer.
// The editor writes it and the player reads it; the two programs share only
// this layout. Every count, length and value is 4 bytes, most significant
// byte first, a signed 32-bit value; two flag bytes are the characters '0'
// and '1'; the closing text is 97 raw bytes.
//
//   file:    player bytes (P) | package | magic 05 46 27 C0 | P
//   package: width, height, slides, GIFs, videos, start menu, end mode,
//            no-enlarge byte, auto-advance byte, closing text (97),
//            interlude length N, N bytes, interlude colour, interlude fit,
//            then per slide: seconds, pattern, speed, centre x, centre y,
//            length J, J bytes of JPEG;
//            per GIF: left, top, right, bottom, angle x 100, start mode,
//            first slide, slide count, length L, L bytes;
//            per video: left, top, right, bottom, start mode, first slide,
//            slide count, media type, end ms, repeat count, start ms,
//            volume, length L, L bytes.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

struct IPicture;

const uint32_t kShowPackageMagic = 0x054627C0;
const int kShowPackageTrailerBytes = 8;
// The fixed part of the package header (without the interlude bytes).
const int kShowPackageHeaderBytes = 139;
// The fixed part of one slide, GIF and video record (without its bytes).
const int kShowPackageSlideBytes = 24;
const int kShowPackageGifBytes = 36;
const int kShowPackageVideoBytes = 52;
const int kShowClosingTextBytes = 97;
// What a package may hold.
const int kShowMaxSlides = 100;
const int kShowMaxMedia = 10000;          // GIFs and videos together
const int kShowMaxSlideSize = 16384;      // the largest slide a document keeps
const int kShowMaxPattern = 214;
const int kShowMinSpeed = 1;
const int kShowMaxSpeed = 7;

// The player program beside the editor, copied into every portable file.
extern const char kPlayerFileName[];      // "TessalyCtrl.dll"

// The full path of the running program (any length, any characters);
// empty when it cannot be had.
std::wstring RunningProgramPath();

// 4 bytes, most significant first, as a signed 32-bit value.
inline int32_t ReadBigEndian32(const unsigned char b[4])
{
    return (int32_t)(((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]);
}

// A position on the slide in 1/10000 of its width and height, to the screen.
struct ShowDisplayRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// One slide of the show.
struct PlayerSlide {
    uint16_t seconds = 0;       // time on screen when the show advances by itself
    int16_t pattern = 0;        // TransitionPattern into this slide, 0 direct
    int16_t speed = 4;          // TransitionSpeed 1 .. 7
    int32_t centre[2] = {5000, 5000};   // transition centre, 1/10000 of the slide
    int32_t byteCount = 0;      // length of the JPEG in the package
    IPicture* picture = nullptr;// the decoded slide; null when it could not be made (or is not yet)
    HGLOBAL undecoded = nullptr;// the slide's checked bytes while its picture is still to be made
    long long byteOffset = -1;  // where its bytes lie in the package while they are still to be read, else -1
};

// An animated GIF of the show and where it stands.
struct GifPlacement {
    int32_t edges[4] = {0, 0, 0, 0};    // left, top, right, bottom, 1/10000 of the slide
    POINT corners[4] = {};              // on the screen: TL, TR, BR, BL
    double angle = 0.0;                 // radians
    int32_t playStartMode = 0;          // 1 on a click, else with its slide
    int32_t firstSlide = 0;             // 0-based
    int32_t playSlideCount = 0;
    std::vector<unsigned char> bytes;   // the GIF file
};

// A video of the show and where it stands.
struct VideoPlacement {
    int32_t edges[4] = {0, 0, 0, 0};
    POINT corners[4] = {};
    int32_t playStartMode = 0;          // 0 with its slide, else on a click
    int32_t firstSlide = 0;
    int32_t playSlideCount = 0;
    int32_t mediaType = 0;              // MediaType 0 avi .. 4 asf
    int32_t endPosition = 0;            // ms
    int32_t repeatCount = 0;            // as stored (below 1 or above 1000: endless)
    int32_t startPosition = 0;          // ms
    int32_t volume = 100;               // 0 .. 100
    std::vector<unsigned char> bytes;   // the video file
};

// Whether a GIF or video of first slide `first` kept over `count` slides
// plays on slide `slide` (without overflow for any stored values).
inline bool PlaysOnSlide(int32_t first, int32_t count, int slide)
{
    return (long long)first <= slide && (long long)slide <= (long long)first + count - 1;
}

// What a video's stored values mean to its player: the audio volume
// (volume - 100) x 100 for a volume held to 0 .. 100 (0 the quietest
// -10000, 100 the file's own), and the plays left, endless (2147483647)
// for a repeat count below 1 or above 1000.
int VideoAudioVolume(int32_t volume);
int32_t VideoPlaysLeft(int32_t repeatCount);

// Everything the player reads from its package. It owns its pictures and the
// bytes of slides not yet decoded (released by the destructor, or handed on
// with Take...).
struct PlayerShow {
    PlayerShow() = default;
    ~PlayerShow();
    PlayerShow(const PlayerShow&) = delete;
    PlayerShow& operator=(const PlayerShow&) = delete;
    // Releases every picture and undecoded slide and empties the show.
    void Clear();

    int32_t slideWidth = 0;
    int32_t slideHeight = 0;
    int32_t startMenu = 0;              // 0 none, 1 always, 2 .. 10 seconds
    int32_t endMode = 0;                // 1 stop on the closing screen, else repeat
    bool noEnlarge = false;
    bool autoAdvance = false;
    char closingText[kShowClosingTextBytes] = {};   // always NUL-terminated
    IPicture* interludePicture = nullptr;
    int32_t interludeTransparentColour = -1;
    int16_t interludeFitToSlide = 0;
    ShowDisplayRect display;            // where the slides stand on the screen
    std::vector<PlayerSlide> slides;
    std::vector<GifPlacement> gifs;
    std::vector<VideoPlacement> videos;
};

// Gives the document header what the show data says of the deck: the slide
// size and count, the per-slide times, patterns, speeds and centres, the
// show settings and the interlude picture (which passes to the header).
struct DocumentHeader;
void TakeShowIntoHeader(PlayerShow& show, DocumentHeader& header);

// The display rectangle of a design size on a screen: the slide at its own
// size, centred, when the no-enlarge flag is on and it is smaller than the
// screen both ways; otherwise scaled to the screen keeping its aspect ratio.
ShowDisplayRect FitDisplayRect(int screenWidth, int screenHeight, int designWidth, int designHeight,
                               bool noEnlarge);
// A position in 1/10000 of the slide to pixels from the display's corner.
POINT DesignToScreen(const ShowDisplayRect& display, int x, int y);
// How far a placement's edges may lie beyond the slide on each side, in
// 1/10000 of the slide: ten slides. Edges beyond are taken at that distance.
const int kPlacementReach = 100000;
// The four screen corners (TL, TR, BR, BL) of a placement.
void PlacementToScreen(const ShowDisplayRect& display, int left, int top, int right, int bottom, POINT corners[4]);
