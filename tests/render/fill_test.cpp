// Shape fills: solid, random, texture and gradient brushes, the shaded part,
// the 17-colour gradient meshes and the alignment of gradient tiles.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/document_context.h"
#include "core/app_helpers.h"
#include "render/nodesub.h"
#include "render/texture_table.h"
#include "tests/render/render_support.h"

using rtest::PoolScope;
using rtest::Surface;

namespace {

// White background for the fill surfaces; pixels a fill must not reach are checked against this
// colour.
const COLORREF kCanvas = RGB(255, 255, 255);

// Byte i of a COLORREF, where RGB() puts red in byte 0, green in byte 1 and blue in byte 2; for
// example, Channel(0x3366CC, 0) is 0xCC, the red part.
int Channel(COLORREF c, int i) { return (c >> (8 * i)) & 0xFF; }

// Compares red, green and blue only, each within tolerance, so the top byte never matters; the
// gradient checks use it because interpolated shades land a few units off the exact value.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(Channel(a, i) - Channel(b, i)) > tolerance)
            return false;
    return true;
}

// Sets all 17 vertex colours to one value, so a test only has to set the vertices it looks at.
void Colours17(int out[17], int fill)
{
    for (int i = 0; i < 17; ++i) out[i] = fill;
}

// A square of object 0 filled with FillShape.
struct FillFixture {
    // One object in the pool; record 0 is the shape every Fill call paints.
    PoolScope pools{1};
    CNodeSub engine;
    ObjectRecord& record() { return pools.Record(0); }
    // Record 0 becomes a node numbered 7; the random-colour test depends on that number.
    FillFixture() { rtest::MakeNode(pools.Record(0), 7, 50, 50, 40, 40); }
    // Paints the axis-aligned box as a 4-point polygon, or as a 13-point path: one start point and
    // four cubic segments whose control points sit on their own ends, so each curve is a straight
    // side that closes back at (left, top). It returns FillShape's result, which the tests expect
    // to be 1 when something is painted and 0 for kFillNone.
    int Fill(Surface& s, int left, int top, int right, int bottom, int shaded = 0, int asBezier = 0)
    {
        POINT square[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        if (!asBezier)
            return CNodeSub::FillShape(Doc(), &engine, s.dc(), 0, square, 4, 0, shaded);
        POINT bez[13] = {{left, top}, {left, top}, {right, top}, {right, top}, {right, top},
                         {right, bottom}, {right, bottom}, {right, bottom}, {left, bottom},
                         {left, bottom}, {left, bottom}, {left, top}, {left, top}};
        return CNodeSub::FillShape(Doc(), &engine, s.dc(), 0, bez, 13, 1, shaded);
    }
};

}  // namespace

// At each colour depth and in both point forms, pixels inside the box hold the fill colour as that
// surface stores it. (11, 11) is just inside the edge, and the three outer points lie left of,
// right of and below the box.
TEST(ShapeFill, SolidFillsInsideOnlyAtEveryDepth)
{
    for (int bpp : {16, 24, 32}) {
        for (int asBezier : {0, 1}) {
            FillFixture f;
            f.record().fill.fillColour = 0x3366CC;
            Surface s(bpp, 100, 100, kCanvas);
            EXPECT_EQ(1, f.Fill(s, 10, 10, 90, 90, 0, asBezier));
            EXPECT_EQ(s.Stored(0x3366CC), s.At(50, 50)) << bpp;
            EXPECT_EQ(s.Stored(0x3366CC), s.At(11, 11)) << bpp;
            EXPECT_EQ(s.Stored(kCanvas), s.At(5, 50)) << bpp;
            EXPECT_EQ(s.Stored(kCanvas), s.At(95, 50)) << bpp;
            EXPECT_EQ(s.Stored(kCanvas), s.At(50, 95)) << bpp;
        }
    }
}

// Kind kFillNone returns 0 and leaves all 10,000 canvas pixels alone.
TEST(ShapeFill, KindZeroFillsNothing)
{
    FillFixture f;
    f.record().fill.fillKind = kFillNone;
    Surface s(32, 100, 100, kCanvas);
    EXPECT_EQ(0, f.Fill(s, 10, 10, 90, 90));
    EXPECT_EQ(100 * 100, s.Count(kCanvas));
}

// A random fill picks its colour from the object, not from the C generator's current state.
// Reseeding between calls changes nothing, a new object number changes the colour, and colourSeed
// brings back the colour of the numbered source object.
TEST(ShapeFill, RandomColoursRepeatPerObjectAndDifferBetweenObjects)
{
    for (int kind : {kFillRandomBright, kFillRandomDark}) {
        FillFixture f;
        f.record().fill.fillKind = kind;
        Surface a(32, 100, 100, kCanvas), b(32, 100, 100, kCanvas), c(32, 100, 100, kCanvas);
        Surface d(32, 100, 100, kCanvas);
        f.Fill(a, 10, 10, 90, 90);
        std::srand(12345);   // whatever ran before, the colour repeats
        f.Fill(b, 10, 10, 90, 90);
        f.record().objectNumber = 8;
        f.Fill(c, 10, 10, 90, 90);
        f.record().colourSeed = 7;   // object 8 pasted from object 7
        f.Fill(d, 10, 10, 90, 90);
        EXPECT_EQ(a.At(50, 50), b.At(50, 50));
        EXPECT_NE(a.At(50, 50), c.At(50, 50));
        EXPECT_EQ(a.At(50, 50), d.At(50, 50)) << "a copy shows the colour of its source";
        // Seeding with 7, the fixture's object number, and drawing one colour gives the painted
        // pixel; bright kinds pass 255 and dark kinds pass 0.
        std::srand(7);
        EXPECT_EQ(static_cast<COLORREF>(RandomLightColour(kind == kFillRandomBright ? 255 : 0)),
                  a.At(50, 50));
    }
}

TEST(ShapeFill, ShadedPartDarkensByASixtyFourthOrUsesTheEdgeColour)
{
    struct Case { int kind; int fill; int edge; int expect; };
    // With no edge colour (-1), each channel drops by 0x40 and stops at 0: 0x2050F0 becomes
    // 0x0010B0, and white becomes 0xBFBFBF. A black fill, or a gradient with no fill colour,
    // shades to mid grey 0x808080. An edge colour that is set is used as it is.
    const Case cases[] = {
        {kFillSolid, 0x000000, -1, 0x808080},
        {kFillSolid, 0xFFFFFF, -1, 0xBFBFBF},
        {kFillSolid, 0x2050F0, -1, 0x0010B0},
        {kFillSolid, 0x2050F0, 0x123456, 0x123456},
        {kFillGradient, 0xFFFFFF, -1, 0xBFBFBF},
        {kFillGradient, -1, -1, 0x808080},
    };
    for (const Case& c : cases) {
        FillFixture f;
        f.record().fill.fillKind = c.kind;
        f.record().fill.fillColour = c.fill;
        f.record().edgeColour = c.edge;
        Surface s(32, 100, 100, kCanvas);
        EXPECT_EQ(1, f.Fill(s, 10, 10, 90, 90, 1));
        // The exact match holds because every case paints a 32-bit surface.
        EXPECT_EQ(static_cast<COLORREF>(c.expect), s.At(50, 50)) << std::hex << c.fill;
    }
    // Random kinds shade their own colour.
    FillFixture f;
    f.record().fill.fillKind = kFillRandomBright;
    Surface s(32, 100, 100, kCanvas);
    f.Fill(s, 10, 10, 90, 90, 1);
    std::srand(7);
    // ShadedColour with edge -1 applied to the object's own random colour gives the shaded pixel,
    // the same rule as the table above.
    EXPECT_EQ(static_cast<COLORREF>(CNodeSub::ShadedColour(RandomLightColour(255), -1)), s.At(50, 50));
}

TEST(ShapeFill, TexturesUseTheViewsBitmapsAndWhiteWhenMissing)
{
    Surface red(32, 4, 4, RGB(255, 0, 0));
    Surface blue(32, 4, 4, RGB(0, 0, 255));
    // Texture 101 normal = red, turned = blue; texture 102 has no bitmaps.
    HBITMAP redBitmap = CreateCompatibleBitmap(red.dc(), 4, 4);
    HBITMAP blueBitmap = CreateCompatibleBitmap(blue.dc(), 4, 4);
    {
        HDC dc = CreateCompatibleDC(red.dc());
        HGDIOBJ old = SelectObject(dc, redBitmap);
        BitBlt(dc, 0, 0, 4, 4, red.dc(), 0, 0, SRCCOPY);
        SelectObject(dc, blueBitmap);
        BitBlt(dc, 0, 0, 4, 4, blue.dc(), 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // Slots 0 and 1 belong to kind 101 (normal, then turned); slots 2 and 3, for kind 102, are
    // empty.
    HBITMAP table[4] = {redBitmap, blueBitmap, nullptr, nullptr};
    SetTextureBitmaps(table, 4);
    struct Case { int kind; COLORREF expect; };
    // Kind 101 draws slot 0 and kind 501 draws its turned slot. Empty slots, kinds past the table
    // and all other kinds paint white.
    const Case cases[] = {
        {101, RGB(255, 0, 0)}, {501, RGB(0, 0, 255)}, {102, RGB(255, 255, 255)},
        {502, RGB(255, 255, 255)}, {103, RGB(255, 255, 255)}, {500, RGB(255, 255, 255)},
        {2000000000, RGB(255, 255, 255)}, {7, RGB(255, 255, 255)}, {100, RGB(255, 255, 255)},
        {-5, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        FillFixture f;
        f.record().fill.fillKind = c.kind;
        // A green canvas keeps a white fill apart from untouched pixels.
        Surface s(32, 100, 100, RGB(0, 128, 0));
        EXPECT_EQ(1, f.Fill(s, 10, 10, 90, 90)) << c.kind;
        EXPECT_EQ(c.expect, s.At(50, 50)) << c.kind;
        EXPECT_EQ(RGB(0, 128, 0), s.At(5, 5)) << c.kind;
    }
    EXPECT_EQ(redBitmap, TextureBitmapForKind(101));
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int;
    // even this kind finds no bitmap.
    EXPECT_EQ(nullptr, TextureBitmapForKind(-2147483647 - 1));
    // Clearing the table with (nullptr, 0) removes every lookup, including 101.
    SetTextureBitmaps(nullptr, 0);
    EXPECT_EQ(nullptr, TextureBitmapForKind(101));
    // The bitmaps are deleted only once the table no longer points at them.
    DeleteObject(redBitmap);
    DeleteObject(blueBitmap);
}

TEST(GradientFill, RectanglePatternsRunBetweenTheirVertices)
{
    int colours[17];
    Colours17(colours, 0x808080);
    // COLORREF keeps blue in the high byte, so 0x0000FF is red and 0xFF0000 is blue.
    colours[0] = 0x0000FF;   // top-left red
    colours[2] = 0xFF0000;   // bottom-right blue
    // Pattern 0: horizontal, red at the left to blue at the right.
    Surface h(32, 101, 21, kCanvas);
    CNodeSub::GradientFill(colours, h.dc(), 0, 0, 0, 101, 21);
    EXPECT_TRUE(Near(RGB(255, 0, 0), h.At(0, 10), 4));
    EXPECT_TRUE(Near(RGB(0, 0, 255), h.At(100, 10), 4));
    // Column 50 of a 101-pixel run is halfway, 255 * 50 / 100, about 127 of red and of blue.
    EXPECT_TRUE(Near(RGB(127, 0, 127), h.At(50, 10), 4));
    EXPECT_EQ(h.At(50, 0), h.At(50, 20)) << "no change down a column";
    // Pattern 1: vertical, red at the top to blue at the bottom.
    Surface v(32, 21, 101, kCanvas);
    CNodeSub::GradientFill(colours, v.dc(), 1, 0, 0, 21, 101);
    EXPECT_TRUE(Near(RGB(255, 0, 0), v.At(10, 0), 4));
    EXPECT_TRUE(Near(RGB(0, 0, 255), v.At(10, 100), 4));
    EXPECT_EQ(v.At(0, 50), v.At(20, 50)) << "no change along a row";
    // Pattern 2: left half from colour 0 to colour 6, right half from 4 to 2.
    Colours17(colours, 0);
    colours[0] = 0x0000FF;
    colours[6] = 0x00FF00;
    colours[4] = 0xFF0000;
    colours[2] = 0xFFFFFF;
    Surface two(32, 100, 10, kCanvas);
    // In a 100-pixel width the left half ends at x = 49 and the right half starts at x = 50; each
    // end shows its own vertex colour.
    CNodeSub::GradientFill(colours, two.dc(), 2, 0, 0, 100, 10);
    EXPECT_TRUE(Near(RGB(255, 0, 0), two.At(0, 5), 6));
    EXPECT_TRUE(Near(RGB(0, 255, 0), two.At(49, 5), 8));
    EXPECT_TRUE(Near(RGB(0, 0, 255), two.At(50, 5), 6));
    EXPECT_TRUE(Near(RGB(255, 255, 255), two.At(99, 5), 8));
}

TEST(GradientFill, TrianglePatternsMeetAtTheCentreVertex)
{
    int colours[17];
    // Only centre vertex 8 is white, so every triangle that meets there fades from white at (50,
    // 50) to black at the corners, and (25, 25), halfway along, is mid grey.
    Colours17(colours, 0x000000);
    colours[8] = 0xFFFFFF;
    for (int pattern : {12, 13, 16}) {
        Surface s(32, 101, 101, RGB(9, 9, 9));
        CNodeSub::GradientFill(colours, s.dc(), pattern, 0, 0, 101, 101);
        EXPECT_TRUE(Near(RGB(255, 255, 255), s.At(50, 50), 8)) << pattern;
        EXPECT_TRUE(Near(RGB(0, 0, 0), s.At(1, 1), 12)) << pattern;
        EXPECT_TRUE(Near(RGB(127, 127, 127), s.At(25, 25), 12)) << pattern;
        EXPECT_TRUE(Near(RGB(0, 0, 0), s.At(99, 99), 12)) << pattern;
    }
    // Pattern 10: two triangles over the diagonal from vertex 1 to vertex 3.
    Colours17(colours, 0x000000);
    // With vertices 1 and 3 black, the pixels near vertex 0 and vertex 2 show red and blue, one on
    // each side of the diagonal.
    colours[0] = 0x0000FF;
    colours[2] = 0xFF0000;
    Surface s(32, 101, 101, RGB(9, 9, 9));
    CNodeSub::GradientFill(colours, s.dc(), 10, 0, 0, 101, 101);
    EXPECT_TRUE(Near(RGB(255, 0, 0), s.At(1, 1), 12));
    EXPECT_TRUE(Near(RGB(0, 0, 255), s.At(99, 99), 12));
}

TEST(GradientFill, UnknownPatternsDrawAsPatternZero)
{
    int colours[17];
    // Multiplying by 0x0F0D0B and masking to 24 bits gives each vertex its own colour, so a mesh
    // drawn from other vertices would not match byte for byte.
    for (int i = 0; i < 17; ++i) colours[i] = (i * 0x0F0D0B) & 0xFFFFFF;
    Surface zero(32, 60, 40, kCanvas);
    CNodeSub::GradientFill(colours, zero.dc(), 0, 0, 0, 60, 40);
    // Patterns 7 to 9 and values out of range still return 1 and give exactly the pattern 0 bytes.
    for (int pattern : {7, 8, 9, 17, -1, -100, 1000000}) {
        Surface s(32, 60, 40, kCanvas);
        EXPECT_EQ(1, CNodeSub::GradientFill(colours, s.dc(), pattern, 0, 0, 60, 40));
        EXPECT_EQ(zero.Bytes(), s.Bytes()) << pattern;
    }
}

TEST(ShapeFill, GradientWithPatternNoneFillsAsPatternZeroAndKeepsTheRecord)
{
    FillFixture f;
    ObjectRecord& r = f.record();
    r.fill.fillKind = kFillGradient;
    r.fill.gradientPattern = -1;
    for (int i = 0; i < 17; ++i) r.fill.colours[i] = 0x808080;
    r.fill.colours[0] = 0x0000FF;
    r.fill.colours[2] = 0xFF0000;
    // Comparing raw bytes before and after shows that painting stores no resolved pattern back
    // into the record.
    ObjectRecord before;
    std::memcpy(&before, &r, sizeof(r));
    Surface s(32, 100, 100, kCanvas);
    EXPECT_EQ(1, f.Fill(s, 0, 0, 100, 100));
    EXPECT_EQ(0, std::memcmp(&before, &r, sizeof(r))) << "painting never writes the record";
    EXPECT_TRUE(Near(RGB(255, 0, 0), s.At(1, 50), 8));
    EXPECT_TRUE(Near(RGB(0, 0, 255), s.At(98, 50), 8));
    // Unknown stored patterns also paint as pattern 0 and stay as they are.
    r.fill.gradientPattern = 8;
    Surface t(32, 100, 100, kCanvas);
    EXPECT_EQ(1, f.Fill(t, 0, 0, 100, 100));
    EXPECT_EQ(8, r.fill.gradientPattern);
    // Unknown pattern 8 paints the same bytes as pattern -1, since both fall back to pattern 0.
    EXPECT_EQ(s.Bytes(), t.Bytes());
}

TEST(ShapeFill, GradientTileLinesUpWithTheShapeWhereverItLies)
{
    for (int bpp : {16, 24, 32}) {
        FillFixture f;
        ObjectRecord& r = f.record();
        r.fill.fillKind = kFillGradient;
        r.fill.gradientPattern = 0;
        for (int i = 0; i < 17; ++i) r.fill.colours[i] = 0x808080;
        r.fill.colours[0] = 0x0000FF;
        r.fill.colours[2] = 0xFF0000;
        // The same 60 x 30 shape at the origin, at a multiple of its size and
        // at odd places (also left of the origin): the same picture each time.
        Surface home(bpp, 200, 200, kCanvas);
        f.Fill(home, 0, 0, 60, 30);
        EXPECT_TRUE(Near(RGB(255, 0, 0), home.At(0, 10), 10)) << bpp;
        EXPECT_TRUE(Near(RGB(0, 0, 255), home.At(59, 10), 10)) << bpp;
        // (60, 30) is one shape size away; the others are odd offsets, and (-17, 5) lies partly
        // left of the surface, so the check below skips columns that fall off it.
        const POINT places[] = {{60, 30}, {13, 7}, {101, 143}, {-17, 5}};
        for (const POINT& p : places) {
            Surface s(bpp, 200, 200, kCanvas);
            f.Fill(s, p.x, p.y, p.x + 60, p.y + 30);
            // The test samples every 7th row and every 5th column of the 60 x 30 tile.
            for (int y = 0; y < 30; y += 7) {
                for (int x = 0; x < 60; x += 5) {
                    if (p.x + x >= 0) {
                        ASSERT_EQ(home.At(x, y), s.At(p.x + x, p.y + y)) << bpp << ": " << p.x << "," << p.y;
                    }
                }
            }
        }
        // A dc whose window origin is moved (the editing view's scrolled
        // paint surface): the tile follows the device position of the shape.
        Surface scrolled(bpp, 200, 200, kCanvas);
        // With the window origin at (37, 23), logical (50, 40) maps to device (13, 17).
        SetWindowOrgEx(scrolled.dc(), 37, 23, nullptr);
        f.Fill(scrolled, 50, 40, 110, 70);   // lands at device (13, 17)
        // The origin is reset before the checks, which compare at device positions 13 + x and 17 +
        // y.
        SetWindowOrgEx(scrolled.dc(), 0, 0, nullptr);
        for (int y = 0; y < 30; y += 7) {
            for (int x = 0; x < 60; x += 5) {
                ASSERT_EQ(home.At(x, y), scrolled.At(13 + x, 17 + y)) << bpp;
            }
        }
    }
}

TEST(ShapeFill, TurnedShapeKeepsLevelBandsUnlessTheGradientTurnsWithIt)
{
    for (int bpp : {16, 32})
    for (int turns : {0, 1}) {
        FillFixture f;
        ObjectRecord& r = f.record();
        r.fill.fillKind = kFillGradient;
        r.fill.gradientPattern = 0;
        r.fill.rotateWithObject = turns;
        // The rotation is 0.6 radians, enough to tilt the bands clearly when rotateWithObject is
        // 1.
        r.rotation = 0.6;
        for (int i = 0; i < 17; ++i) r.fill.colours[i] = 0x808080;
        r.fill.colours[0] = 0x0000FF;
        r.fill.colours[2] = 0xFF0000;
        Surface s(bpp, 200, 200, kCanvas);
        EXPECT_EQ(1, f.Fill(s, 40, 40, 160, 160));
        // Down one column the colour stays for level bands and changes when
        // the bands turn.
        const COLORREF up = s.At(100, 70), down = s.At(100, 130);
        if (turns)
            EXPECT_FALSE(Near(up, down, 10)) << bpp;
        else
            EXPECT_TRUE(Near(up, down, 2)) << bpp;
        // Left to right the colour runs from red towards blue either way.
        EXPECT_GT(Channel(s.At(140, 100), 2), Channel(s.At(60, 100), 2)) << bpp;
        // The colour 0xFFF7FF, named in the message as the turning key, must not be left in any
        // pixel.
        EXPECT_EQ(0, s.Count(0xFFF7FF)) << "the turning key never shows";
        EXPECT_EQ(s.Stored(kCanvas), s.At(20, 100)) << "nothing outside the shape";
    }
}

namespace {

// The gradient meshes as the gradient dialog stores them: rectangles as
// (upper-left vertex, lower-right vertex) with their direction, triangles as
// vertex triples.
struct MeshCase {
    int pattern;
    // Only for two-vertex meshes: true means the colour runs from top to bottom.
    bool vertical;            // rectangle patterns only
    // Each inner list holds two vertex indices for a rectangle or three for a triangle; the checks
    // below use the list size to tell which.
    std::vector<std::vector<int>> meshes;
};

// Patterns 0 to 6 are rectangle sets and patterns 10 to 16 are triangle sets; patterns 7 to 9 are
// missing because they draw as pattern 0.
std::vector<MeshCase> MeshCases()
{
    return {
        {0, false, {{0, 2}}},
        {1, true, {{0, 2}}},
        {2, false, {{0, 6}, {4, 2}}},
        {3, true, {{0, 5}, {7, 2}}},
        {4, false, {{0, 8}, {4, 5}, {7, 6}, {8, 2}}},
        {5, false, {{0, 14}, {9, 6}, {4, 13}, {10, 2}}},
        {6, true, {{0, 11}, {16, 5}, {7, 12}, {15, 2}}},
        {10, false, {{0, 1, 3}, {2, 1, 3}}},
        {11, false, {{0, 1, 2}, {0, 2, 3}}},
        {12, false, {{0, 8, 1}, {0, 8, 3}, {2, 8, 3}, {2, 8, 1}}},
        {13, false, {{0, 8, 4}, {4, 8, 1}, {1, 8, 5}, {5, 8, 2}, {2, 8, 6}, {6, 8, 3}, {3, 8, 7}, {7, 8, 0}}},
        {14, false, {{0, 14, 3}, {14, 0, 9}, {9, 14, 6}, {6, 9, 4}, {4, 6, 13}, {13, 4, 10}, {10, 13, 2}, {2, 10, 1}}},
        {15, false, {{0, 1, 11}, {0, 11, 16}, {16, 11, 5}, {16, 5, 7}, {7, 5, 12}, {7, 12, 15}, {15, 12, 2}, {15, 2, 3}}},
        {16, false, {{8, 0, 9}, {8, 9, 4}, {8, 4, 10}, {8, 10, 1}, {8, 1, 11}, {8, 11, 5}, {8, 5, 12}, {8, 12, 2},
                     {8, 2, 13}, {8, 13, 6}, {8, 6, 14}, {8, 14, 3}, {8, 3, 15}, {8, 15, 7}, {8, 7, 16}, {8, 16, 0}}},
    };
}

// Vertex i of the 160 x 160 box at the origin.
POINT Vertex(int i)
{
    // Indices 0 to 3 are the corners, clockwise from top-left; 4 to 7 are the side middles (top,
    // right, bottom, left); 8 is the centre; 9 to 16 are the quarter points, clockwise from (40,
    // 0). i must be 0 to 16.
    const POINT v[17] = {{0, 0},    {160, 0},   {160, 160}, {0, 160},  {80, 0},   {160, 80},
                         {80, 160}, {0, 80},    {80, 80},   {40, 0},   {120, 0},  {160, 40},
                         {160, 120}, {120, 160}, {40, 160}, {0, 120},  {0, 40}};
    return v[i];
}

}  // namespace

TEST(GradientFill, EveryPatternPaintsItsOwnMeshes)
{
    // Seventeen colours far apart, so a mesh on the wrong vertices shows.
    int colours[17];
    for (int i = 0; i < 17; ++i)
        colours[i] = ((i * 53) % 256) | (((i * 97 + 40) % 256) << 8) | (((i * 151 + 90) % 256) << 16);
    for (const MeshCase& c : MeshCases()) {
        Surface s(32, 160, 160, RGB(1, 2, 3));
        CNodeSub::GradientFill(colours, s.dc(), c.pattern, 0, 0, 160, 160);
        for (const std::vector<int>& m : c.meshes) {
            if (m.size() == 2) {
                // Rectangle: the first and last pixel across its direction
                // carry the colours of its two vertices.
                const POINT a = Vertex(m[0]), b = Vertex(m[1]);
                // This is the middle of the rectangle across its direction. Take pattern 2 mesh
                // {4, 2}: a = (80, 0) and b = (160, 160), so the samples are (80, 80) and (159,
                // 80).
                const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
                const POINT first = c.vertical ? POINT{mx, a.y} : POINT{a.x, my};
                // b - 1 because the far edge of the box is not painted, so the last pixel is one
                // short of it.
                const POINT last = c.vertical ? POINT{mx, b.y - 1} : POINT{b.x - 1, my};
                EXPECT_TRUE(Near(colours[m[0]], s.At(first.x, first.y), 10))
                    << "pattern " << c.pattern << " mesh " << m[0] << "->" << m[1];
                EXPECT_TRUE(Near(colours[m[1]], s.At(last.x, last.y), 10))
                    << "pattern " << c.pattern << " mesh " << m[0] << "->" << m[1];
            } else {
                // Triangle: its centroid carries the mean of its three colours.
                int x = 0, y = 0, sum[3] = {0, 0, 0};
                for (int v : m) {
                    x += Vertex(v).x;
                    y += Vertex(v).y;
                    for (int ch = 0; ch < 3; ++ch) sum[ch] += Channel(colours[v], ch);
                }
                // Integer means of the three vertex colours, matched at the centroid, which is
                // also an integer mean.
                const COLORREF mean = RGB(sum[0] / 3, sum[1] / 3, sum[2] / 3);
                EXPECT_TRUE(Near(mean, s.At(x / 3, y / 3), 10))
                    << "pattern " << c.pattern << " triangle " << m[0] << "," << m[1] << "," << m[2];
            }
        }
        // No pixel keeps the canvas RGB(1, 2, 3), so each pattern's meshes cover the whole 160 x
        // 160 box.
        EXPECT_EQ(0, s.Count(RGB(1, 2, 3))) << "pattern " << c.pattern << " covers its box";
    }
}

TEST(ShapeFill, ShadingFlagLeavesTexturesAndAFlatGradientBoxFillsNothing)
{
    Surface red(32, 4, 4, RGB(255, 0, 0));
    HBITMAP redBitmap = CreateCompatibleBitmap(red.dc(), 4, 4);
    {
        HDC dc = CreateCompatibleDC(red.dc());
        HGDIOBJ old = SelectObject(dc, redBitmap);
        BitBlt(dc, 0, 0, 4, 4, red.dc(), 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    HBITMAP table[2] = {redBitmap, nullptr};
    SetTextureBitmaps(table, 2);
    {
        FillFixture f;
        f.record().fill.fillKind = 101;
        // The green edge colour would change a shaded solid fill; a texture ignores it.
        f.record().edgeColour = 0x00FF00;
        Surface s(32, 100, 100, kCanvas);
        EXPECT_EQ(1, f.Fill(s, 10, 10, 90, 90, 1));
        EXPECT_EQ(RGB(255, 0, 0), s.At(50, 50)) << "textures ignore the shading flag";
    }
    SetTextureBitmaps(nullptr, 0);
    DeleteObject(redBitmap);
    // A gradient over a box of no width has no tile: nothing is filled.
    FillFixture f;
    f.record().fill.fillKind = kFillGradient;
    f.record().fill.gradientPattern = 0;
    Surface s(32, 100, 100, kCanvas);
    // All four points sit on x = 40, a zero-width box; FillShape returns 0 and the canvas stays
    // whole.
    POINT line[4] = {{40, 10}, {40, 10}, {40, 90}, {40, 90}};
    EXPECT_EQ(0, CNodeSub::FillShape(Doc(), &f.engine, s.dc(), 0, line, 4, 0, 0));
    EXPECT_EQ(100 * 100, s.Count(kCanvas));
}
