// ChangeSlide::Step: the counter, the step sizes, the progress text and the
// call of the pattern's family.
#include "show/transition.h"
#include <cstdio>
#include <cstring>
#include "core/document_pools.h"
#include "show/transition_spare_pairs.h"
#include "show/transition_workers.h"

namespace {

// The last progress text sent to the sink, kept so an unchanged percentage is not sent again.
// Sixteen bytes hold "100%" with plenty to spare.
char g_progressText[16] = "";
TransitionProgressSink g_progressSink = nullptr;
TransitionDocumentSource g_documentSource = nullptr;
// Summed from real elapsed time rather than from the requested milliseconds, and never reset in
// this file.
double g_pausedMs = 0;   // time spent in the families' pauses

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Texts longer than fifteen characters are cut by snprintf before being stored and passed on.
void SetProgressText(const char* text) {
    if (std::strcmp(text, g_progressText) == 0) return;   // redrawn only on change
    std::snprintf(g_progressText, sizeof g_progressText, "%s", text);
    if (g_progressSink) g_progressSink(g_progressText);
}

}  // namespace

// Stored centres are in ten-thousandths of the picture's size. They are clamped to 0..10000, then
// scaled by a float factor and truncated. For example, x = 5000 on width 641 gives 5000 × 0.0641 ≈
// 320.5, which truncates to 320.
POINT TransitionCentreToPixels(POINT stored, int width, int height) {
    float fx = (float)(width / 10000.0);
    float fy = (float)(height / 10000.0);
    POINT p;
    p.x = (int)(ClampInt(stored.x, 0, 10000) * fx);
    p.y = (int)(ClampInt(stored.y, 0, 10000) * fy);
    return p;
}

// The counter is read around Sleep, so a sleep that overruns ms is counted in full.
void ChangeSlide::Pause(int ms) {
    LARGE_INTEGER f, a, b;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&a);
    Sleep(ms);
    QueryPerformanceCounter(&b);
    g_pausedMs += (double)(b.QuadPart - a.QuadPart) * 1000.0 / (double)f.QuadPart;
}

double ChangeSlide::PausedMilliseconds() { return g_pausedMs; }

namespace {
unsigned g_picturesGeneration = 0;
}

// Bumping the generation makes any bits cached under the previous value count as stale. The
// unsigned counter wraps after its maximum.
void ChangeSlide::PicturesChanged() { ++g_picturesGeneration; }

unsigned ChangeSlide::PicturesGeneration() { return g_picturesGeneration; }

void ChangeSlide::StartWorkers() { transition_workers::Start(); }

ChangeSlide::ChangeSlide() = default;

ChangeSlide::~ChangeSlide() {
    // Bits kept for this engine must not pass for those of a later engine
    // made at the same address.
    PicturesChanged();
    // The next transition's first frame takes these up rather than making
    // its surfaces anew.
    if (keepWorkPairs)
        for (WorkSurfacePair& pair : workPairs) transition_spare_pairs::Keep(pair);
}

const char* ChangeSlide::LastProgressText() { return g_progressText; }

void ChangeSlide::SetProgressSink(TransitionProgressSink sink) { g_progressSink = sink; }

// Returning the previous source lets a caller restore it afterwards.
TransitionDocumentSource ChangeSlide::SetDocumentSource(TransitionDocumentSource source) {
    const TransitionDocumentSource previous = g_documentSource;
    g_documentSource = source;
    return previous;
}

TransitionDocumentInfo ChangeSlide::DocumentInfo() {
    if (g_documentSource) return g_documentSource();
    return TransitionDocumentInfo();
}

TransitionDocumentInfo TransitionInfoOf(const DocumentHeader& h) {
    TransitionDocumentInfo info;
    info.interludePicture = h.interludePicture;
    info.interludeTransparentColour = h.interludeTransparentColour;
    info.interludeFitToSlide = h.interludeFitToSlide;
    info.slideWidth = h.slideWidth;
    info.slideHeight = h.slideHeight;
    info.zoom = h.zoom;
    return info;
}

// Draws at most one frame and lowers counter. It returns 1 while frames remain and 0 once counter
// is 0 or below.
int ChangeSlide::Step(ChangeSlide& engine, int fastSteps,
                      const TransitionPicture* oldPicture,
                      const TransitionPicture& newPicture,
                      const TransitionPicture& destinationPicture,
                      int width, int height, int pattern, int slideIndex,
                      int& counter, POINT previousCentre, POINT thisCentre) {
    // Returns before touching the counter or the progress text.
    if (pattern == 1 && DocumentInfo().interludePicture == nullptr)
        return 0;   // a direct switch

    TransitionStep step;
    step.engine = &engine;
    // An absent old picture leaves step.oldPicture default-constructed.
    if (oldPicture && oldPicture->Present()) step.oldPicture = *oldPicture;
    step.newPicture = newPicture;
    step.destination = destinationPicture;
    step.width = width;
    step.height = height;
    step.pattern = pattern;
    step.slideIndex = slideIndex;
    step.k = counter;
    // The centres come from the document: keep them on the picture.
    step.previousCentre.x = ClampInt(previousCentre.x, 0, width);
    step.previousCentre.y = ClampInt(previousCentre.y, 0, height);
    step.thisCentre.x = ClampInt(thisCentre.x, 0, width);
    step.thisCentre.y = ClampInt(thisCentre.y, 0, height);

    TransitionFamily family = FamilyOf(pattern, &step.variant);
    // Any failed check skips the drawing but not the counting below, so a bad pattern or an empty
    // picture still ends the transition.
    if (family && width > 0 && height > 0 && counter >= 1 &&
        counter <= TransitionFrameCount && newPicture.Present() &&
        destinationPicture.Present())
        family(step);

    // The counter may overshoot below zero, for example 3 − 5 = −2; anything at or below zero
    // reads as finished.
    counter -= fastSteps == 1 ? TransitionStepSize(pattern) : 1;

    char text[16];
    // Elapsed frames are scaled by a fixed 30. With TransitionFrameCount at 30 and counter at 20,
    // this gives 10 × 100 / 30 = 33.3, shown as "33%".
    if (counter > 0)
        std::snprintf(text, sizeof text, "%d%%",
                      (int)((TransitionFrameCount - counter) * 100.0 / 30.0));
    else
        std::snprintf(text, sizeof text, "100%%");
    SetProgressText(text);
    // The caller keeps calling while this is 1.
    return counter > 0 ? 1 : 0;
}
