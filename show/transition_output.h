// The test outputs of a slide transition: an uncompressed AVI video of one
// slide's transition or of the whole deck, an animated GIF of one slide's
// transition and the picture strip (one JPEG holding 5, 9, 15 or 30 frames
// side by side). Every frame is computed by the transition engine with the
// fast flag 0 at the preview's size and then scaled to the output size. The
// files go into the folder the caller names (the user's documents folder).
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "show/transition.h"

// One slide as the test outputs see it: its pattern, its speed and its
// centre in pixels of the preview pictures.
struct TransitionSlideSetting {
    int pattern = 0;
    int speed = 4;
    POINT centre = {0, 0};
};

// A preview picture's centre from a slide's stored centre (1/10000 of the
// slide), through the slide's pixels, in single-precision floats.
POINT PreviewCentreFromStored(POINT stored, int slideWidth, int slideHeight, int previewWidth,
                              int previewHeight);
// The stored centre back from a point of the preview picture.
POINT StoredCentreFromPreview(POINT mark, int slideWidth, int slideHeight, int previewWidth,
                              int previewHeight);

// Frames per second of a video: 2 x speed + 1 (3 for speed 1 .. 15 for 7).
int TransitionVideoRate(int speed);
// Hundredths of a second each GIF frame shows: 5 x (8 - speed).
int TransitionGifDelay(int speed);
// Milliseconds between two steps of a test in the preview: 80 - 10 x speed.
int TransitionTestPeriod(int speed);
// The output size for the size choice (0 a quarter, 1 a half, 2 the whole
// preview); a choice outside 0 .. 2 is taken as the nearest one.
SIZE TransitionOutputSize(int width, int height, int sizeIndex);
// A side of a video frame: rounded up to a multiple of 40.
int RoundUpTo40(int value);
// Frames of a picture strip for the frame-count choice 0 .. 3 (5, 9, 15,
// 30); outside that, the nearest choice.
int StripFrameCount(int frameCountIndex);
// The choices as stored values are read back: clamped into their range.
int ClampSizeIndex(int stored);
int ClampFrameCountIndex(int stored);

// "%03d " with pattern + 1, the pattern's name, then the extension
// (".avi", ".gif", ".jpeg").
std::string TransitionPatternFileName(int pattern, const char* extension);
// The whole-deck video's name: the document's title up to its last dot
// (the whole title without one), then ".avi".
std::string DeckVideoFileName(const std::string& title);

// Where a writer puts its frames. The frame sequences themselves are the
// same for every output; only the picture handling differs.
class TransitionFrameSink {
public:
    virtual ~TransitionFrameSink() = default;
    // The work picture receives the old picture (black without one).
    virtual void ShowOld() = 0;
    // The work picture receives the new picture.
    virtual void ShowNew() = 0;
    // One engine frame for the counter into the work picture; lowers the
    // counter by 1. 1 while frames remain, 0 when the transition is over.
    virtual int EngineStep(int& counter) = 0;
    // Writes the work picture as the next frame; false when that failed.
    virtual bool PutFrame() = 0;
    virtual void Progress(int /*position*/) {}
};

// The frames of one slide's transition for a video or a GIF. `firstOfFile`:
// no frame was written before (the first frame is the old picture). `deck`:
// a slide of a whole-deck video, whose last frame is always its new
// picture. The counter starts at TransitionFrameCount. Returns the frames
// written; *failed tells whether a frame could not be written (the frames
// end there).
int PutSlideTransitionFrames(TransitionFrameSink& sink, int pattern, bool firstOfFile, bool deck,
                             int& counter, bool* failed);

// The frames of a picture strip of n cells, cell i going to the i-th
// PutFrame. Returns the cells drawn; *failed as above.
int PutStripFrames(TransitionFrameSink& sink, int pattern, int n, int& counter, bool* failed);

// Everything a writer needs from the transition settings: the pictures of
// the slides at the preview's size, a work picture of that size, the list
// as it stands in the dialog, and where the output goes.
struct TransitionOutputJob {
    std::vector<TransitionPicture> previews;        // one per slide
    TransitionPicture work;                         // receives each frame
    int width = 0;                                  // the preview pictures' size
    int height = 0;
    std::vector<TransitionSlideSetting> slides;     // the dialog's rows
    int testSlide = 0;                              // the slide written (one-slide outputs)
    int timing = 0;                                 // 0 one slide, 1 .. 5 the deck, seconds a slide
    int sizeIndex = 0;
    int frameCountIndex = 0;
    std::string folder;                             // ends with "\"
    std::string title;                              // the document's title
    HWND owner = nullptr;                           // of the messages
    HWND progress = nullptr;                        // a progress bar, or null
};

// The transition's centres for slide `row` of the job: its own and the
// previous slide's (the middle of the picture for slide 0).
void TransitionCentresOf(const TransitionOutputJob& job, int row, POINT* previous, POINT* current);

// The writers. Each returns the path written, or empty after a failure it
// reported; a file that could not be finished is deleted.
std::string WriteTransitionAvi(const TransitionOutputJob& job);
std::string WriteTransitionGif(const TransitionOutputJob& job);
std::string WriteTransitionStrip(const TransitionOutputJob& job);

// The files' names in the job's folder.
std::string TransitionAviPath(const TransitionOutputJob& job);
std::string TransitionGifPath(const TransitionOutputJob& job);
std::string TransitionStripPath(const TransitionOutputJob& job);
