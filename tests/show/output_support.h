// Fixtures of the printing and picture export tests: a deck of slides each
// holding one coloured box, a recorder that answers message boxes from a
// list, small bitmaps of known pixels and reading BMP fields.
#pragma once
#include <windows.h>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "show/fileio.h"
#include "tests/common/test_support.h"

namespace outtest {

// The colour of slide k's box: different for every slide, pure enough to be
// found again after printing.
COLORREF SlideColour(int k);

// A document of `slides` slides of width x height on a white background,
// slide k holding a box of SlideColour(k) that covers its middle half.
class Deck {
public:
    Deck(int slides, int width, int height);
    ~Deck();
    void AddBox(int slide, COLORREF colour, int cx, int cy, int halfW, int halfH);
};

// Answers every message box with the next of `answers` (IDNO once they run
// out) and keeps the texts.
class Answers {
public:
    explicit Answers(std::deque<int> answers);
    ~Answers();
    static std::vector<std::string>& Texts();
    // The text a message shows (with its prefix) in this program.
    static std::string Text(UINT id, const std::string& prefix = std::string());
};

// A 32-bit DIB section with the given pixels (0x00RRGGBB, top row first).
HBITMAP MakeBitmap(int width, int height, const std::vector<uint32_t>& pixels);
// The pixels (0x00RRGGBB, top row first) of a bitmap.
using testsupport::ReadPixels;

// The picture export with its save and quality dialogs answered by the test.
class ScriptedFileIO : public CFileIO {
public:
    bool AskSavePath(const std::string& defaultName, const char* defaultExtension, int firstRow, std::string* p,
                     int* r) override;
    bool AskQuality(int* q) override;
    std::string path;
    int row = 7;
    bool cancel = false;
    int quality = 60;
    int qualityAsked = 0;
    std::string askedName, askedExtension;
    int askedRow = 0;
};

uint32_t Le32(const std::vector<unsigned char>& bytes, size_t at);
uint16_t Le16(const std::vector<unsigned char>& bytes, size_t at);

// A white 32-bit DIB of width x height in a memory DC of its own.
struct Canvas {
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    HBITMAP bitmap;
    HDC dc = nullptr;
    HGDIOBJ first = nullptr;
};

// Each way slide 0 of the document is put out, with the scale the slide is
// drawn at there: printing's preview of a sheet of one slide (a sheet of
// one and a half times the slide), a slide as printing renders it for a
// printer, the slide saved as a picture, the portable show writer (at its
// size) and the editor's show at one and a half times. `draw` is false when
// the output failed; where the output draws on a surface of the test's own
// (the printer's slide and the show), it gives the colour at the slide's
// middle, else CLR_INVALID. Files go to `folder`, each of its own.
struct SlideOutput {
    const char* what;
    float scale;
    std::function<bool(COLORREF* middle)> draw;
};
std::vector<SlideOutput> SlideOutputs(const std::string& folder);

}  // namespace outtest
