// The passes of a render: texture backgrounds, grid in front or behind, the
// order of the table and object passes, the engines called through their
// hooks, and GDI objects given back.
#include <string>
#include "tests/render/renderer_support.h"
#include "tests/render/render_support.h"
#include "render/render_hooks.h"
#include "render/texture_table.h"

using rendtest::Dib;
using rendtest::RendererTest;

TEST_F(RendererTest, TextureBackgroundOrWhiteWhenTheKindHasNoBitmap)
{
    // Builds an 8 x 8 tile filled solid green to stand as the texture bitmap.
    HDC screen = GetDC(nullptr);
    HBITMAP tile = CreateCompatibleBitmap(screen, 8, 8);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, tile);
    HBRUSH green = CreateSolidBrush(0x00A000);
    RECT all = {0, 0, 8, 8};
    FillRect(mem, &all, green);
    DeleteObject(green);
    // The tile is selected out before the memory DC is deleted, leaving it free to be handed to
    // the texture table.
    SelectObject(mem, old);
    DeleteDC(mem);
    // Both table slots hold the same tile, so any kind that picks either slot shows green.
    HBITMAP table[2] = {tile, tile};
    SetTextureBitmaps(table, 2);
    // Kinds 101 and 501 expect the tile's green; 102, 502 and a very large kind expect white.
    struct Case { int kind; COLORREF expected; } cases[] = {
        {101, 0x00A000}, {501, 0x00A000}, {102, 0xFFFFFF}, {502, 0xFFFFFF}, {2000000000, 0xFFFFFF}};
    for (const Case& c : cases) {
        Doc().header.backgroundFillKind = c.kind;
        // The surface starts near-black, so white at (100, 75) means white was painted, not left
        // over.
        Dib d(220, 170, RGB(9, 9, 9));
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
        EXPECT_EQ(c.expected, d.At(100, 75)) << c.kind;
    }
    // The table is emptied before the tile is deleted, so no later render can pick a destroyed
    // bitmap.
    SetTextureBitmaps(nullptr, 0);
    DeleteObject(tile);
}

TEST_F(RendererTest, GridInFrontOrBehindTheObjects)
{
    Doc().header.gridKind = 1;
    AddNode(100, 75, 60, 40, 0x00FFFF);
    for (int front : {0, 1}) {
        // With the grid in front, the strong line at x = 100 covers the node's 0x00FFFF; behind,
        // the node hides it.
        Switches().GridFoward = front;
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
        // Line 10 (x = 100) is solid and crosses the node.
        EXPECT_EQ(front ? 0x7F7F7Fu : 0x00FFFFu, d.At(100, 75)) << front;
    }
}

namespace {

// Each hook appends a letter, then the object index, then the mode, e.g. "A11" is drawArc for
// object 1 in mode 1.
std::string g_calls;

void RouteArc(const RenderContext&, int index, int mode) { g_calls += "R" + std::to_string(index) + std::to_string(mode); }
void DrawArc(const RenderContext&, int mode, HDC, int index) { g_calls += "A" + std::to_string(index) + std::to_string(mode); }
void DrawTables(const RenderContext& rc) { g_calls += "T" + std::to_string(rc.mode); }

}  // namespace

TEST_F(RendererTest, PassesRunInOrderThroughTheEngines)
{
    // The real hooks are saved here and put back at the end, so later tests render through the
    // real engines.
    RenderHooks saved = RendererHooks();
    RendererHooks().routeArc = RouteArc;
    RendererHooks().drawArc = DrawArc;
    RendererHooks().drawTables = DrawTables;
    AddNode(50, 50, 10, 10);
    ObjectRecord& arc = AddNode(0, 0, 0, 0);
    arc.kind = kObjectKindConnector;
    ObjectRecord& deco = AddNode(100, 100, 20, 20);
    deco.kind = kObjectKindDecoText;
    ObjectRecord& distant = AddNode(0, 0, 0, 0);
    distant.kind = kObjectKindConnector;
    distant.slideIndex = 3;   // routed, since connectors cross slides, not drawn
    Doc().header.tableCount = 1;
    // Tables behind come first and in front come last; both connectors (1 and 3) are routed, but
    // only connector 1 on the current slide is drawn.
    struct Case { int inFront; int mode; const char* calls; } cases[] = {
        {0, 1, "T1R11R31A11"},
        {1, 1, "R11R31A11T1"},
        {0, 0, "T0R10R30A10"},
    };
    for (const Case& c : cases) {
        Doc().header.tablesInFront = c.inFront;
        g_calls.clear();
        Dib d(220, 170);
        RenderSlide(SlideContext(Doc(), c.mode, d.dc(), nullptr));
        EXPECT_EQ(c.calls, g_calls) << c.inFront << c.mode;
    }
    // No tables: no table pass.
    Doc().header.tableCount = 0;
    g_calls.clear();
    Dib d(220, 170);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    EXPECT_EQ(std::string::npos, g_calls.find('T'));
    RendererHooks() = saved;
}

TEST_F(RendererTest, RendersGiveBackEveryGdiObject)
{
    ObjectRecord& a = AddNode(60, 60, 40, 30);
    a.shadowColour = 0x404040;
    a.shadowX = a.shadowY = 5;
    a.params[kParamShadowBlur] = 3;
    SetText(a, "文字\n二行");
    ObjectRecord& b = AddNode(150, 100, 40, 30);
    b.shadowColour = 0x404040;
    b.shadowX = b.shadowY = 5;
    b.verticalWriting = kWriteVerticalRtl;
    b.textDetached = 1;
    b.showConnection = 1;
    b.frameFillColour = 0xE0E0FF;
    b.frameLineColour = 0;
    b.frameShadowColour = 0x808080;
    b.frameShadowX = b.frameShadowY = 3;
    SetRect(&b.textRect, 120, 120, 200, 160);
    SetText(b, "縦");
    Runtime(0).selected = Runtime(1).selected = 1;
    Doc().header.mainSelection = 0;
    Doc().header.gridKind = 2;
    RenderView view;
    view.textFrameMode = 1;
    Dib d(220, 170);
    // These first renders let work surfaces that are kept between renders be created before the
    // count is taken, so they are not counted as lost.
    for (int mode : {0, 1})
        RenderSlide(SlideContext(Doc(), mode, d.dc(), &view));   // work surfaces made once
    // Five rounds in both modes must leave the count of free GDI slots unchanged.
    const int before = rtest::FreeGdiSlots();
    for (int round = 0; round < 5; ++round)
        for (int mode : {0, 1})
            RenderSlide(SlideContext(Doc(), mode, d.dc(), &view));
    EXPECT_EQ(before, rtest::FreeGdiSlots());
}
