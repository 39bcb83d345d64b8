// The owner of a text font made and selected by a maker function, perhaps
// many times over in a loop.
#include <gtest/gtest.h>
#include <vector>
#include "core/app_helpers.h"
#include "fw/gdi.h"

namespace {

class FontSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc);
        original = GetCurrentObject(dc, OBJ_FONT);
        ASSERT_TRUE(original);
    }

    FwMemoryDC dc;
    HGDIOBJ original = nullptr;
};

// Every font made along a loop is gone at the end, and the DC holds the font
// it held before the first.
TEST_F(FontSelection, LoopPutsTheFirstFontBackAndLeavesNoFontBehind)
{
    std::vector<HFONT> made;
    {
        FwFontSelection font(dc);
        for (int points : {8, 12, 30, 12}) {
            font.Keep(SelectTextFont("", points, 0, 0, 0, 0, points > 10, font.Slot(), dc));
            ASSERT_TRUE(font);
            EXPECT_EQ(static_cast<HGDIOBJ>(font.Get()), GetCurrentObject(dc, OBJ_FONT));
            made.push_back(font.Get());
        }
        // Each font replaced in the loop was deleted by the maker; the last
        // one is still the DC's.
        for (size_t k = 0; k + 1 < made.size(); ++k)
            EXPECT_EQ(0u, GetObjectType(made[k])) << "font " << k;
        EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(made.back()));
    }
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(0u, GetObjectType(made.back()));
}

// Restore puts the font back at once; the owner's end must then leave alone
// whatever the system hands out next, even under the same handle.
TEST_F(FontSelection, RestoreEarlyReleasesOnlyOnce)
{
    LOGFONTA lf = {};
    lf.lfHeight = -20;
    FwFont later;
    {
        FwFontSelection font(dc);
        font.Keep(SelectTextFont("", 10, 0, 0, 0, 0, 0, font.Slot(), dc));
        const HFONT made = font.Get();
        ASSERT_TRUE(made);
        font.Restore();
        EXPECT_EQ(original, GetCurrentObject(dc, OBJ_FONT));
        EXPECT_EQ(0u, GetObjectType(made));
        EXPECT_FALSE(font);
        later.Reset(CreateFontIndirectA(&lf));
        ASSERT_TRUE(later);
        SelectObject(dc, later);
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(later)) << "deleted twice";
    EXPECT_EQ(static_cast<HGDIOBJ>(later.Get()), GetCurrentObject(dc, OBJ_FONT)) << "restored twice";
    SelectObject(dc, original);
}

// Without anything kept nothing is selected back, and a font handed in
// through the slot alone is still deleted.
TEST_F(FontSelection, NothingKeptSelectsNothingBack)
{
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    HFONT own = CreateFontIndirectA(&lf);
    ASSERT_TRUE(own);
    {
        FwFontSelection font(dc);
        font.Slot() = own;
    }
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(0u, GetObjectType(own));
    FwFontSelection none(nullptr);
    none.Keep(original);   // a missing DC is left alone
}

}  // namespace
