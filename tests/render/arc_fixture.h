// Fixture of the connector engine tests: the renderer's fixture with
// connectors built from their kind defaults, and route readers.
#pragma once
#include <string>
#include <vector>
#include "render/arcsub.h"
#include "tests/render/renderer_support.h"

namespace arctest {

class ArcTest : public rendtest::RendererTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A connector of a kind from `from` to `to` (slide pixels), free ends,
    // black 1-pixel line, no end shapes, the kind's defaults.
    ObjectRecord& AddArc(int kind, POINT from, POINT to);
    // Attaches an end (0 start, 1 end) of connector `arc` at point n of
    // object `target` (indexes).
    void Attach(int arc, int end, int target, int n);
    // The route of a mode (up to the marker).
    std::vector<POINT> Route(int index, int mode = 1);
    // The handle list of a mode (up to the marker).
    std::vector<POINT> Handles(int index, int mode = 1);
    int Index(const ObjectRecord& r) const { return static_cast<int>(&r - Doc().objects); }
};

POINT P(int x, int y);
std::string Str(const POINT& p);

}  // namespace arctest
