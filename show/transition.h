// ChangeSlide: the transition engine. It computes one frame of a slide
// transition per call of Step, from the old picture to the new one, into a
// destination picture. The caller keeps the step counter (30 at the first
// call) and calls Step once per timer tick until it returns 0.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include "render/work_surface.h"

struct DocumentHeader;

// The number of frames of a transition without fast steps; the counter's
// first value.
const int TransitionFrameCount = 30;
// The highest transition pattern (0 is the direct switch).
const int TransitionPatternCount = 214;

// Painted on a work surface wherever the picture beneath must show through a
// keyed transparent copy (TransparentBlt).
const COLORREF TransitionKeyColour = 0x00FFF7FF;


// A picture handed to the engine: a device-dependent bitmap (16, 24 or 32
// bits per pixel) and the memory DC that holds it selected.
struct TransitionPicture {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    bool Present() const { return bitmap != nullptr && dc != nullptr; }
};

class ChangeSlide;

// Everything one family needs for one frame. Built by Step for the call.
struct TransitionStep {
    ChangeSlide* engine = nullptr;     // its work surfaces
    TransitionPicture oldPicture;      // may be absent: treat as black
    TransitionPicture newPicture;
    TransitionPicture destination;     // receives the frame
    int width = 0;                     // W: size of all three pictures
    int height = 0;                    // H
    int pattern = 0;                   // 1 .. 214
    int variant = 0;                   // pattern - first pattern of its family
    int slideIndex = 0;                // index of the slide in the show
    int k = TransitionFrameCount;      // the counter before the decrement
    POINT previousCentre = {0, 0};     // the previous slide's centre, pixels
    POINT thisCentre = {0, 0};         // this slide's centre, pixels
};

// What the engine reads of the document: the interlude picture of pattern 1
// and the slide size the season overlays scale by.
struct TransitionDocumentInfo {
    IPicture* interludePicture = nullptr;
    long interludeTransparentColour = -1;   // COLORREF, -1 none
    int interludeFitToSlide = 0;            // 1: fit keeping the aspect ratio
    int slideWidth = 1000;
    int slideHeight = 1000;
    float zoom = 0.0f;                      // the document's zoom: the curtain hems' pens (0: thinnest)
};
typedef TransitionDocumentInfo (*TransitionDocumentSource)();
// The fields of a document's header.
TransitionDocumentInfo TransitionInfoOf(const DocumentHeader& h);

// A slide's stored transition centre (1/10000 of the slide width and
// height) in pixels of a picture of width x height; the stored values are
// clamped to 0 .. 10000 first.
POINT TransitionCentreToPixels(POINT stored, int width, int height);

// One family's frame: 1 when it drew, 0 when it could not draw (Step ignores
// the result).
typedef int (*TransitionFamily)(const TransitionStep& step);

// Where the progress text ("%d%%", at the end "100%") goes: the editor
// points it at the status bar's information area, the player at its
// window caption. Null: the text is only kept in LastProgressText.
typedef void (*TransitionProgressSink)(const char* text);

class ChangeSlide {
public:
    ChangeSlide();
    ~ChangeSlide();
    ChangeSlide(const ChangeSlide&) = delete;
    ChangeSlide& operator=(const ChangeSlide&) = delete;

    // One frame: draws the frame for the current counter into the
    // destination, lowers the counter (by the pattern's step size when
    // fastSteps is 1, else by 1), writes the progress text. 1 while frames
    // remain, 0 when the transition is complete. Pattern 1 without an
    // interlude picture returns 0 at once with everything untouched.
    static int Step(ChangeSlide& engine, int fastSteps,
                    const TransitionPicture* oldPicture,
                    const TransitionPicture& newPicture,
                    const TransitionPicture& destinationPicture,
                    int width, int height, int pattern, int slideIndex,
                    int& counter, POINT previousCentre, POINT thisCentre);

    // The counter step of a pattern with fast steps (1, 2, 3, 5 or 7).
    static int TransitionStepSize(int pattern);
    // The family that draws a pattern (null outside 1 .. 214) and its variant.
    static TransitionFamily FamilyOf(int pattern, int* variant);

    // The progress text of the last Step and where it is sent.
    static const char* LastProgressText();
    static void SetProgressSink(TransitionProgressSink sink);
    // The document fields the engine reads, from the source the program sets
    // (the defaults of TransitionDocumentInfo while none is set). Returns the
    // source it replaces.
    static TransitionDocumentInfo DocumentInfo();
    static TransitionDocumentSource SetDocumentSource(TransitionDocumentSource source);

    // The overlay of patterns 1 to 5, built at counter 30 (pattern 1 again
    // between 17 and 13) and blended on the following ticks.
    static WorkSurfacePair& OverlaySurface();
    static void ReleaseOverlaySurface();

    // The pause some families make after their frame (Sleep of ms). The time
    // spent in these pauses adds up in PausedMilliseconds, so that a caller
    // can tell a step's own cost from its prescribed pause.
    static void Pause(int ms);
    static double PausedMilliseconds();
    // Makes the worker threads the heaviest passes share now (at program
    // start-up), rather than at the first transition that needs them.
    static void StartWorkers();

    // The families keep the pictures' bits they read from one step of a
    // transition to the next (a picture is read once per transition, not
    // once per step). What they keep holds for one run of an engine: from
    // its first step while the counter falls, with the same pictures, size
    // and pattern; a new run (the counter back at the top, another engine)
    // reads the pictures again. A caller that draws into the old or the new
    // picture during a run says so here, and the next step reads them anew.
    static void PicturesChanged();
    // Raised by PicturesChanged and when an engine goes: what was kept under
    // another value is read again.
    static unsigned PicturesGeneration();

    // --- work surfaces ---------------------------------------------------
    // Pairs 1 to 3 (the layout CNodeSub::CreateWorkPair1/2 work on: the
    // array of pairs).
    WorkSurfacePair workPairs[3];
    WorkSurfacePair& pair1 = workPairs[0];
    WorkSurfacePair& pair2 = workPairs[1];
    WorkSurfacePair& pair3 = workPairs[2];
    // Remakes the pair as a bitmap compatible with dc at width x height
    // selected into a new memory DC. 1, or 0 (pair left empty) on failure.
    // With `section`, the pair for a 32-bit device bitmap is a DIB section
    // of the same pixels (for shapes filled and keyed copies made on it).
    static int MakeWorkPair(WorkSurfacePair& pair, HDC dc, int width, int height,
                            bool section = false);
    // A pair already of the size and format asked for is kept and cleared
    // rather than remade, and sections are made where asked for (set, the
    // default); or every pair is a new compatible bitmap (clear). Both give
    // the same frames.
    static bool keepWorkPairs;

    // --- shared helpers ----------------------------------------------------
    // Turns the picture on pair 1 by theta (radians; positive turns it
    // anticlockwise on screen). corners[1..3] are rotated in place; pair 1 is
    // remade at the new size, filled with the key colour outside the picture.
    static int RotateWorkPair1(ChangeSlide& engine, HDC dc, int sourceWidth,
                               int sourceHeight, POINT corners[4],
                               int* newWidth, int* newHeight, POINT* offset,
                               double theta);
    // Bitmaps compatible with dc, each selected into its own memory DC.
    // 0 at the first failure (the caller deletes what was made).
    static int CreateTileSurfaces(WorkSurfacePair* tiles, HDC dc, int count,
                                  int tileWidth, int tileHeight);
    // 0 top left, 1 top right, 2 bottom right, 3 otherwise.
    static int QuadrantOf(int width, int height, int x, int y);
    // ArcTo on the rectangle, from start to end (anticlockwise by default).
    static void ArcToRect(const RECT& rect, HDC dc, POINT start, POINT end);

    // The length of a row of the bitmap as GetBitmapBits and SetBitmapBits
    // lay it out (a whole number of 16-bit words).
    static int BitmapRowBytes(const BITMAP& bm) {
        return ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
    }

    // Copies the whole picture into dc at (x, y), or fills dc's W x H black
    // when the picture is absent.
    static void CopyOrBlack(HDC dc, const TransitionPicture& picture,
                            int width, int height, int x = 0, int y = 0);
    static void FillSolid(HDC dc, int left, int top, int right, int bottom,
                          COLORREF colour);
    // Draws src (width x height) over dst at (x, y), keyed on colour.
    static void KeyedCopy(HDC dst, int x, int y, int width, int height,
                          HDC src, COLORREF key);

    // --- the families ------------------------------------------------------
#define TESSALY_CHANGESLIDE_FAMILIES
#include "show/transition_patterns.h"
#undef TESSALY_CHANGESLIDE_FAMILIES
};
