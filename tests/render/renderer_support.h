// Fixture of the slide renderer tests: a document in the application's own
// pools (made once, cleared for every test), 32-bit DIB surfaces to render
// into, and small record builders.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "core/document_context.h"
#include "render/renderer.h"
#include "tests/render/render_support.h"

namespace rendtest {

// A white 32-bit DIB section selected into a memory DC.
class Dib : public rtest::Surface {
public:
    Dib(int width, int height, COLORREF fill = RGB(255, 255, 255))
        : Surface(32, width, height, fill) {}
    // The pixel as a colour, CLR_INVALID outside the surface.
    COLORREF At(int x, int y) const;
    // Pixels of exactly this colour in the rectangle (whole surface when null).
    int Count(COLORREF colour, const RECT* in = nullptr) const;
    // The box of the pixels that differ from `background` (empty when none).
    RECT BoxNot(COLORREF background) const;
    // The pixels of the width x height rectangle from (x0, y0), row by row.
    std::vector<COLORREF> Pixels(int x0, int y0, int width, int height) const;
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Record i as a plain rectangle node (type 2) with a solid fill, black line.
    ObjectRecord& AddNode(int cx, int cy, int halfWidth, int halfHeight, int fill = 0xF0CAA6);
    // Gives record i a text (copied to a heap buffer freed by the fixture).
    void SetText(ObjectRecord& r, const std::string& text);
    ObjectRuntime& Runtime(int i) { return Doc().objectRuntimes[i]; }

    DocumentHeader savedHeader_;
    SysSwitchSet savedSwitches_;
    std::vector<char*> texts_;
};

}  // namespace rendtest
