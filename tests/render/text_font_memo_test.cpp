// Kept text fonts and the scoped memo behind the renderer's kept pens,
// brushes, row orders and fonts.
#include <cstring>
#include <memory>
#include <gtest/gtest.h>
#include "render/figure.h"
#include "render/scoped_memo.h"
#include "render/text_font_memo.h"
#include "tests/render/renderer_support.h"

using rendtest::Dib;
using rendtest::RendererTest;

namespace {

// An entry that holds a token: the token's use count tells whether the memo
// still holds the entry.
struct Held {
    int id = 0;
    std::shared_ptr<int> token;
};

bool SamePixels(const Dib& a, const Dib& b, int height)
{
    GdiFlush();
    for (int y = 0; y < height; ++y) {
        const char* rowA = static_cast<const char*>(a.bits()) + y * a.stride();
        const char* rowB = static_cast<const char*>(b.bits()) + y * b.stride();
        if (std::memcmp(rowA, rowB, a.stride()) != 0) {
            ADD_FAILURE() << "first difference in row " << y;
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(ScopedMemo, KeepsTheNewestEntriesAndReleasesThemWithTheLastScope)
{
    ScopedMemo<Held, 3> memo;
    auto token = std::make_shared<int>(0);
    memo.OpenScope();
    memo.OpenScope();
    for (int id = 1; id <= 5; ++id)
        memo.Add({id, token});
    EXPECT_TRUE(memo.Full());
    EXPECT_EQ(4, token.use_count()) << "the two oldest gave their places up";
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(id >= 3, memo.Find([id](const Held& h) { return h.id == id; }) != nullptr) << id;
    EXPECT_FALSE(memo.CloseScope()) << "an outer scope is still open";
    EXPECT_EQ(4, token.use_count());
    EXPECT_TRUE(memo.CloseScope());
    EXPECT_FALSE(memo.Open());
    EXPECT_EQ(1, token.use_count());
    EXPECT_EQ(nullptr, memo.Find([](const Held&) { return true; }));
}

// Texts written with the kept fonts of a render come out as the same texts
// written one by one outside any scope, with more fonts than are kept at
// once, bold and turned ones among them, and the label of a locked object
// (written in the DC's own font) after another object's text.
TEST_F(RendererTest, KeptFontsWriteTheSamePixelsAndGiveTheDcItsFontBack)
{
    const int width = 420, height = 300;
    for (int i = 0; i < 12; ++i) {
        ObjectRecord& r = AddNode(40 + (i % 4) * 100, 40 + (i / 4) * 90, 45, 35);
        SetText(r, i % 2 ? "文字abc" : "Text\n二行");
        r.fontSize = 8 + (i % 10) * 2;
        r.fontBold = i % 3 == 0;
        r.rotation = i == 5 ? 0.5 : 0.0;
        r.textRotates = 1;
    }
    Doc().objects[6].locked = 1;
    Runtime(6).selected = 1;
    Doc().header.slideWidth = width;
    Doc().header.slideHeight = height;
    for (int mode : {0, 1}) {
        InvalidateTextLayout(-1);
        Dib kept(width, height), single(width, height);
        HFONT own = CreateFontA(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                "Meiryo UI");
        HGDIOBJ before = SelectObject(kept.dc(), own);
        SelectObject(single.dc(), own);
        // Both ways lay the texts out first, outside any scope.
        DrawObjects(SlideContext(Doc(), mode, single.dc(), nullptr));
        RenderSlide(SlideContext(Doc(), mode, kept.dc(), nullptr));
        EXPECT_EQ(own, GetCurrentObject(kept.dc(), OBJ_FONT)) << mode;
        DrawPlainBackground(SlideContext(Doc(), mode, single.dc()));
        SetBkMode(single.dc(), TRANSPARENT);
        DrawObjects(SlideContext(Doc(), mode, single.dc(), nullptr));
        EXPECT_TRUE(SamePixels(kept, single, height)) << mode;
        SelectObject(kept.dc(), before);
        SelectObject(single.dc(), before);
        DeleteObject(own);
    }
}

TEST_F(RendererTest, RendersKeepNoFontBehind)
{
    ObjectRecord& r = AddNode(100, 60, 80, 40);
    SetText(r, "フォント");
    Dib d(220, 140);
    RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    const int free = rtest::FreeGdiSlots();
    for (int size = 6; size < 40; ++size) {
        r.fontSize = size;
        InvalidateTextLayout(-1);
        RenderSlide(SlideContext(Doc(), 1, d.dc(), nullptr));
    }
    EXPECT_EQ(free, rtest::FreeGdiSlots());
}

// Inside a scope a text's font stays selected until another is wanted or
// the DC's own font is asked back; outside one it is put back at once.
TEST(ObjectTextFont, KeptOnlyInsideAScope)
{
    Dib d(20, 20);
    const HGDIOBJ own = GetCurrentObject(d.dc(), OBJ_FONT);
    LOGFONTA a = {}, b = {};
    a.lfHeight = -12;
    b.lfHeight = -20;
    std::strcpy(a.lfFaceName, "Meiryo UI");
    std::strcpy(b.lfFaceName, "Meiryo UI");
    {
        ObjectTextFont font(d.dc(), a);
        ASSERT_TRUE(font.Valid());
        EXPECT_NE(own, GetCurrentObject(d.dc(), OBJ_FONT));
    }
    EXPECT_EQ(own, GetCurrentObject(d.dc(), OBJ_FONT));
    {
        FigurePaintScope scope;
        HGDIOBJ first;
        {
            ObjectTextFont font(d.dc(), a);
            first = GetCurrentObject(d.dc(), OBJ_FONT);
        }
        EXPECT_EQ(first, GetCurrentObject(d.dc(), OBJ_FONT));
        {
            ObjectTextFont again(d.dc(), a);
            EXPECT_EQ(first, GetCurrentObject(d.dc(), OBJ_FONT)) << "the same font is kept";
        }
        {
            ObjectTextFont other(d.dc(), b);
            EXPECT_NE(first, GetCurrentObject(d.dc(), OBJ_FONT));
        }
        PutBackOwnFont(d.dc());
        EXPECT_EQ(own, GetCurrentObject(d.dc(), OBJ_FONT));
        ObjectTextFont last(d.dc(), b);
    }
    EXPECT_EQ(own, GetCurrentObject(d.dc(), OBJ_FONT));
}
