/*
 * Provides pixel queries on the 32-bit test surface and the RendererTest fixture that resets the
 * shared document before each test. Every Dib query goes through At, which flushes GDI and reads
 * the DIB bits directly, so Count, BoxNot and Pixels see everything the renderer has drawn so far.
 * SetUp allocates the document pools only if they are missing, zeroes the first 64 records and all
 * runtimes, saves the header and switches, and sets up a 200 by 150 white slide at zoom 1.
 * TearDown detaches record pointers, frees the texts that SetText copied, and restores what SetUp
 * saved. AddNode and SetText fill records in order for the tests.
 */
#include "tests/render/renderer_support.h"
#include <cstring>

namespace rendtest {

COLORREF Dib::At(int x, int y) const
{
    // Drawing done through GDI may still be batched, so it is flushed before the bits are read
    // directly.
    GdiFlush();
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return CLR_INVALID;
    // The bits are indexed as a row-major array of 32-bit pixels, with row y starting at y *
    // width(). Rows of 32-bit pixels need no padding.
    const unsigned v = static_cast<const unsigned*>(bits())[y * width() + x];
    // A 32-bit DIB stores 0x00RRGGBB, but a COLORREF is 0x00BBGGRR, so the bytes are swapped here.
    // For example, stored 0x00FF0000 becomes RGB(255, 0, 0), which is 0x0000FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int Dib::Count(COLORREF colour, const RECT* in) const
{
    RECT all = {0, 0, width(), height()};
    RECT r = in ? *in : all;
    // The rectangle is clipped to the surface. A rectangle lying wholly outside becomes empty, so
    // the loops never run and the count is 0.
    IntersectRect(&r, &r, &all);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (At(x, y) == colour)
                ++n;
    return n;
}

RECT Dib::BoxNot(COLORREF background) const
{
    // The box starts inverted, so the first differing pixel sets all four sides. Right stays -1
    // only if no pixel differs.
    RECT box = {width(), height(), -1, -1};
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (At(x, y) != background) {
                if (x < box.left) box.left = x;
                if (y < box.top) box.top = y;
                // Right and bottom hold the last differing pixel itself, not one past it. A single
                // differing pixel at (5, 5) gives {5, 5, 5, 5}.
                if (x > box.right) box.right = x;
                if (y > box.bottom) box.bottom = y;
            }
    if (box.right < 0)
        SetRectEmpty(&box);
    return box;
}

std::vector<COLORREF> Dib::Pixels(int x0, int y0, int width, int height) const
{
    std::vector<COLORREF> out;
    // Coordinates off the surface yield CLR_INVALID entries, so the vector always has width *
    // height entries. A zero or negative size gives an empty vector.
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            out.push_back(At(x, y));
    return out;
}

void RendererTest::SetUp()
{
    // The pools live in the application's document and survive from test to test, so they are
    // allocated only the first time.
    if (!Doc().objects || !Doc().objectRuntimes) {
        ASSERT_EQ(1, Doc().AllocatePools());
    }
    // Only the first 64 records are cleared, which matches the 64 that TearDown walks.
    std::memset(Doc().objects, 0, sizeof(ObjectRecord) * 64);
    std::memset(Doc().objectRuntimes, 0, sizeof(ObjectRuntime) * kObjectPoolSlots);
    // Saved before any field changes, so TearDown puts back the header exactly as it was before
    // the test.
    savedHeader_ = Doc().header;
    savedSwitches_ = Switches();
    DocumentHeader& h = Doc().header;
    h.objectCount = 0;
    h.tableCount = 0;
    h.plusObjectCount = 0;
    h.mainSelection = -1;
    h.currentAdjustHandle = -1;
    h.zoom = 1.0f;
    h.slideWidth = 200;
    h.slideHeight = 150;
    h.backgroundGradient = -1;
    h.backgroundFillKind = kFillSolid;
    h.backgroundColour = 0xFFFFFF;
    h.borderColour = 0xFFFFFF;
    h.currentSlide = 0;
    h.gridKind = -1;
    h.tablesInFront = 0;
    Switches() = SysSwitchSet();
    // As the tests use it, -1 drops the cached text layout of every object, so no layout from an
    // earlier test survives.
    InvalidateTextLayout(-1);
}

void RendererTest::TearDown()
{
    // Pointers are cleared before the buffers are freed, so no record is left pointing at freed
    // text. Link and picture are only nulled, never freed here.
    for (int i = 0; i < 64; ++i) {
        Doc().objects[i].text = nullptr;
        Doc().objects[i].link = nullptr;
        Doc().objects[i].picture = nullptr;
    }
    for (char* t : texts_)
        delete[] t;
    texts_.clear();
    Doc().header = savedHeader_;
    Switches() = savedSwitches_;
}

ObjectRecord& RendererTest::AddNode(int cx, int cy, int halfWidth, int halfHeight, int fill)
{
    // Records are appended in order. objectNumber is one-based, so record 0 is object 1.
    const int i = Doc().header.objectCount++;
    ObjectRecord& r = Doc().objects[i];
    // Zeroed first, so any field not set below is 0.
    std::memset(&r, 0, sizeof(r));
    r.kind = kObjectKindNode;
    r.nodeType = 2;
    r.objectNumber = i + 1;
    r.centreX = cx;
    r.centreY = cy;
    r.halfWidth = halfWidth;
    r.halfHeight = halfHeight;
    r.fromObject = r.toObject = -1;
    r.fromPoint = r.toPoint = -2;
    r.dialRadius = 50;
    r.fill.gradientPattern = -1;
    r.fill.fillKind = kFillSolid;
    r.fill.fillColour = fill;
    r.edgeColour = -1;
    r.shadowColour = -1;
    r.shadowSize = 100;
    r.lineColour = 0;
    r.lineWidth = 1;
    r.lineCap = kLineCapFlat;
    r.lineJoin = kLineJoinMiter;
    for (SideStyle& s : r.sides)
        s.drawSide = 1;
    r.params[kParamCopiesAcross] = 1;
    r.params[kParamCopiesDown] = 1;
    r.textColour = 0;
    r.textBackColour = -1;
    r.lineSpacing = 5;
    r.fontSize = 12;
    r.alignH = kAlignLeft;
    r.alignV = kAlignTop;
    r.textRotates = 1;
    r.frameFillColour = r.frameLineColour = r.frameShadowColour = -1;
    std::strcpy(r.faceName, "Meiryo UI");
    // The text rectangle is the node's box. AddNode(100, 75, 90, 30) gives (10, 45) - (190, 105).
    SetRect(&r.textRect, cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
    return r;
}

void RendererTest::SetText(ObjectRecord& r, const std::string& text)
{
    // The copy includes the terminator. texts_ owns the buffer and TearDown deletes it.
    char* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    texts_.push_back(buffer);
    r.text = buffer;
    // textLength counts bytes of the string, not characters.
    r.textLength = static_cast<int>(text.size());
}

}  // namespace rendtest
