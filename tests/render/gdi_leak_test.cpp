// Painting leaves no GDI object behind: the free slots of the process's GDI
// table are counted before and after.
#include <gtest/gtest.h>
#include "core/document_context.h"
#include "render/figure.h"
#include "render/nodesub.h"
#include "render/texture_table.h"
#include "tests/render/render_support.h"

using rtest::Surface;

namespace {

// Runs DrawFigureAtZoom over every code, styles -1 to 41, fill none or green, and line none, black
// or white. Bits of style also drive the other style arguments, so one loop covers many
// combinations. Code 0 gets the three-point arc, the others the square.
void PaintEveryFigure(HDC dc)
{
    // 24 points around the square's edge, plus a 25th that repeats the first to close it.
    const POINT square[25] = {{10, 10}, {15, 10}, {25, 10}, {30, 10}, {35, 10}, {45, 10}, {50, 10},
                              {50, 15}, {50, 25}, {50, 30}, {50, 35}, {50, 45}, {50, 50}, {45, 50},
                              {35, 50}, {30, 50}, {25, 50}, {15, 50}, {10, 50}, {10, 45}, {10, 35},
                              {10, 30}, {10, 25}, {10, 15}, {10, 10}};
    const POINT arc[3] = {{30, 30}, {50, 30}, {10, 30}};
    const int codes[] = {5, -1, -2, -3, -4, -7, 0, 1, 2};
    for (int code : codes)
        for (int style = -1; style <= 41; ++style)
            for (int fill : {-1, 0x00FF00})
                for (int line : {-1, 0, 0xFFFFFF})
                    DrawFigureAtZoom(1.0f, dc, code, code == 0 ? arc : square, fill, line, style,
                                     style & 3, (style >> 2) & 3, 6, 20, style & 1);
}

}  // namespace

TEST(GdiObjects, FigurePaintingLeavesNoObjectBehind)
{
    Surface s(32, 64, 64);
    PaintEveryFigure(s.dc());   // anything made once for the process comes first
    // Counted after the warm-up paint, so objects made once per process don't count as leaks.
    const int before = rtest::FreeGdiSlots();
    PaintEveryFigure(s.dc());
    EXPECT_EQ(before, rtest::FreeGdiSlots());
}

TEST(GdiObjects, FillsGradientsAndRotationLeaveOnlyTheEnginesPairs)
{
    rtest::PoolScope pools(1);
    ObjectRecord& r = pools.Record(0);
    rtest::MakeNode(r, 3, 50, 50, 40, 40);
    // Distinct vertex colours for the gradient kinds.
    for (int i = 0; i < 17; ++i) r.fill.colours[i] = i * 0x0A0B0C;
    Surface texture(32, 4, 4, RGB(1, 2, 3));
    // The slot for kind 101 holds a bitmap and its turned slot is empty, so kind 501 exercises the
    // missing-bitmap path.
    HBITMAP table[2] = {CreateCompatibleBitmap(texture.dc(), 4, 4), nullptr};
    SetTextureBitmaps(table, 2);
    Surface s(32, 120, 120);
    CNodeSub engine;
    auto paintAll = [&]() {
        const POINT square[4] = {{13, 7}, {97, 7}, {97, 88}, {13, 88}};
        // The kinds include the texture ones, 501 with no bitmap, and 99999 with no meaning.
        for (int kind : {0, 1, 2, 3, 4, 7, 101, 102, 501, 99999})
            for (double angle : {0.0, 0.7})
                for (int turns : {0, 1})
                    for (int shaded : {0, 1}) {
                        r.fill.fillKind = kind;
                        r.rotation = angle;
                        r.fill.rotateWithObject = turns;
                        // Kind 2 gets pattern 13 and the others get -1, so both a real pattern and
                        // the fallback are painted.
                        r.fill.gradientPattern = kind == 2 ? 13 : -1;
                        CNodeSub::FillShape(Doc(), &engine, s.dc(), 0, square, 4, shaded, shaded);
                    }
        int colours[17] = {};
        // Patterns -1 to 17 include the unknown ones that fall back to pattern 0.
        for (int pattern = -1; pattern <= 17; ++pattern)
            CNodeSub::GradientFill(colours, s.dc(), pattern, 0, 0, 50, 50);
    };
    // The first pass warms up; only the second pass is measured.
    paintAll();
    const int before = rtest::FreeGdiSlots();
    paintAll();
    EXPECT_EQ(before, rtest::FreeGdiSlots());
    // The table is cleared before its bitmap is deleted.
    SetTextureBitmaps(nullptr, 0);
    DeleteObject(table[0]);
}

// Inside a paint scope the pens and brushes are kept for later figures, more
// of them than the scope keeps at once; closing it deletes them all, and a
// scope opened within another keeps them until the outer one closes.
TEST(GdiObjects, PaintScopeDeletesWhatItKeptWhenItCloses)
{
    Surface s(32, 64, 64);
    // The warm-up keeps one-time objects out of the count.
    PaintEveryFigure(s.dc());
    const int before = rtest::FreeGdiSlots();
    {
        FigurePaintScope outer;
        {
            FigurePaintScope inner;
            PaintEveryFigure(s.dc());
        }
        const POINT square[4] = {{5, 5}, {40, 5}, {40, 40}, {5, 40}};
        // Thirty fill and line colours, more pens and brushes than one scope holds at once.
        for (int colour = 0; colour < 30; ++colour)
            DrawFigureAtZoom(1.0f, s.dc(), 4, square, colour * 0x010203, colour * 0x030201, 0, 0,
                             0, 1 + colour % 3);
        EXPECT_GT(before, rtest::FreeGdiSlots()) << "the outer scope keeps its objects";
    }
    EXPECT_EQ(before, rtest::FreeGdiSlots());
}
