// The pure parts of the transition outputs: sizes, rates, names, centres and
// the frame sequences every writer follows.
#include "show/transition_output.h"
#include <cstdio>
#include "core/vocabulary.h"

namespace {

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

}  // namespace

// Goes through the slide's pixels, truncating at each step: stored 5000 on an 800-pixel slide
// gives 400, and a 400-pixel preview then gives 200. A slide side of zero or less gives the middle
// of the preview.
POINT PreviewCentreFromStored(POINT stored, int slideWidth, int slideHeight, int previewWidth, int previewHeight)
{
    POINT p = {previewWidth / 2, previewHeight / 2};
    if (slideWidth <= 0 || slideHeight <= 0)
        return p;
    const int px = (int)((float)stored.x * (float)slideWidth / 10000.0f);
    const int py = (int)((float)stored.y * (float)slideHeight / 10000.0f);
    p.x = (int)((float)px * ((float)previewWidth / (float)slideWidth));
    p.y = (int)((float)py * ((float)previewHeight / (float)slideHeight));
    return p;
}

// The inverse of PreviewCentreFromStored: mark 200 on a 400-pixel preview of an 800-pixel slide
// gives 400 slide pixels, then stored 5000. Any side of zero or less gives the middle, 5000 by
// 5000.
POINT StoredCentreFromPreview(POINT mark, int slideWidth, int slideHeight, int previewWidth, int previewHeight)
{
    POINT stored = {5000, 5000};
    if (slideWidth <= 0 || slideHeight <= 0 || previewWidth <= 0 || previewHeight <= 0)
        return stored;
    const int px = (int)((float)mark.x / ((float)previewWidth / (float)slideWidth));
    const int py = (int)((float)mark.y / ((float)previewHeight / (float)slideHeight));
    stored.x = (int)((float)px * 10000.0f / (float)slideWidth);
    stored.y = (int)((float)py * 10000.0f / (float)slideHeight);
    return stored;
}

int TransitionVideoRate(int speed)
{
    // Speed 4 gives 9 frames a second; speeds outside 1 .. 7 count as the nearest end.
    return 2 * Clamp(speed, 1, 7) + 1;
}

int TransitionGifDelay(int speed)
{
    // Speed 4 gives 20 hundredths; speed 7 gives 5, the shortest.
    return 5 * (8 - Clamp(speed, 1, 7));
}

int TransitionTestPeriod(int speed)
{
    // Speed 1 gives 70 ms and speed 7 gives 10 ms.
    return 80 - 10 * Clamp(speed, 1, 7);
}

int ClampSizeIndex(int stored)
{
    return Clamp(stored, 0, 2);
}

int ClampFrameCountIndex(int stored)
{
    return Clamp(stored, 0, 3);
}

SIZE TransitionOutputSize(int width, int height, int sizeIndex)
{
    const int divisor[3] = {4, 2, 1};
    // Indexes the divisor table, so choice 0 quarters each side: 800 by 600 gives 200 by 150.
    const int d = divisor[ClampSizeIndex(sizeIndex)];
    return SIZE{width / d, height / d};
}

int RoundUpTo40(int value)
{
    // 41 becomes 80, while 40 and 0 stay as they are.
    return value % 40 == 0 ? value : (value / 40) * 40 + 40;
}

int StripFrameCount(int frameCountIndex)
{
    const int counts[4] = {5, 9, 15, 30};
    return counts[ClampFrameCountIndex(frameCountIndex)];
}

std::string TransitionPatternFileName(int pattern, const char* extension)
{
    char number[16];
    // Pattern 0 gives "001 "; a pattern outside the names table keeps only the number and the
    // extension.
    std::snprintf(number, sizeof number, "%03d ", pattern + 1);
    std::string name = number;
    if (pattern >= 0 && pattern < kTransitionPatternNamesCount)
        name += TransitionPatternNames[pattern];
    return name + extension;
}

std::string DeckVideoFileName(const std::string& title)
{
    // "deck.v1.ppt" gives "deck.v1.avi".
    const size_t dot = title.rfind('.');
    return (dot == std::string::npos ? title : title.substr(0, dot)) + ".avi";
}

void TransitionCentresOf(const TransitionOutputJob& job, int row, POINT* previous, POINT* current)
{
    const POINT middle = {job.width / 2, job.height / 2};
    const int n = (int)job.slides.size();
    *current = row >= 0 && row < n ? job.slides[row].centre : middle;
    *previous = row >= 1 && row - 1 < n ? job.slides[row - 1].centre : middle;
}

int PutSlideTransitionFrames(TransitionFrameSink& sink, int pattern, bool firstOfFile, bool deck, int& counter,
                             bool* failed)
{
    *failed = false;
    const bool overlayPattern = pattern >= 1 && pattern <= 5;
    int written = 0;
    // At most TransitionFrameCount frames; each pass lowers the counter once after its frame is
    // written.
    for (int pass = 0; pass < TransitionFrameCount; ++pass) {
        if (firstOfFile && written == 0) {
            sink.ShowOld();
            // Patterns 1 to 5 build their overlay at the counter's first
            // value: their first engine step must see it.
            if (overlayPattern)
                ++counter;
        } else if (counter < 2 || (deck && counter == 2)) {
            // A slide of a deck video ends on its own picture, also a direct
            // switch, which the engine does not draw.
            sink.ShowNew();
            // With the later decrement the counter reaches 0, so the loop ends after this frame.
            if (counter >= 2)
                --counter;
        } else if (!sink.EngineStep(counter)) {
            if (deck) {
                sink.ShowNew();
                if (!sink.PutFrame()) {
                    *failed = true;
                    return written;
                }
                ++written;
            }
            break;
        }
        if (!sink.PutFrame()) {
            *failed = true;
            return written;
        }
        ++written;
        // The position rises as the counter falls.
        sink.Progress(31 - counter);
        --counter;
        if (counter < 1)
            break;
    }
    sink.Progress(0);
    return written;
}

int PutStripFrames(TransitionFrameSink& sink, int pattern, int n, int& counter, bool* failed)
{
    *failed = false;
    int drawn = 0;
    if (pattern == 0) {
        // Pattern 0 switches at the middle: with 5 cells, cells 0 and 1 show the old picture and
        // cells 2 to 4 the new one.
        for (int i = 0; i < n; ++i) {
            if (i < n / 2)
                sink.ShowOld();
            else
                sink.ShowNew();
            if (!sink.PutFrame()) {
                *failed = true;
                return drawn;
            }
            ++drawn;
            sink.Progress(i + 1);
        }
        return drawn;
    }
    if (n == 5)
        counter -= 4;
    else if (n == 9 || n == 15)
        counter -= 2;
    static const int kFive[3] = {22, 15, 7};
    static const int kNine[7] = {26, 22, 18, 15, 11, 7, 3};
    // Cell 0 is the old picture and the last cell the new one. For 5 or 9 cells the middle cells
    // take their counter from the tables; for 15 or 30 cells they take the running counter.
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            if (pattern >= 1 && pattern <= 5) {
                // Only builds the pattern's overlay; the old picture covers it.
                const int kept = counter;
                // The counter is restored afterwards, so building the overlay does not move the
                // cell sequence. A 0 from that step ends the strip with no cell drawn and *failed
                // left false.
                counter = TransitionFrameCount;
                const int more = sink.EngineStep(counter);
                counter = kept;
                if (!more)
                    return drawn;
            }
            sink.ShowOld();
        } else if (i == n - 1) {
            sink.ShowNew();
        } else {
            if (n == 5)
                counter = kFive[i - 1];
            else if (n == 9)
                counter = kNine[i - 1];
            if (!sink.EngineStep(counter))
                return drawn;
        }
        if (!sink.PutFrame()) {
            *failed = true;
            return drawn;
        }
        ++drawn;
        // 15 cells also lower the counter here once per cell.
        if (n == 15)
            --counter;
        sink.Progress(i + 1);
    }
    return drawn;
}
