// Ids defined once: the range checks, and the resources found under the names
// the code uses. GDI wrappers release what they hold.
#include <gtest/gtest.h>
#include <windows.h>
#include "fw/gdi.h"
#include "fw/id_ranges.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"

namespace {

// The checks are compile-time; these show they catch what they are for.
constexpr FwIdRange kAdjacent[] = {{100, 199}, {200, 299}};
// Ranges are inclusive. 200 ends the first range and starts the second, so the two share an id and
// must count as overlapping.
constexpr FwIdRange kSharedEnd[] = {{100, 200}, {200, 299}};
// The third range lies wholly inside the first and is not next to it in the list, so the check
// must compare every pair, not only neighbours.
constexpr FwIdRange kInside[] = {{100, 299}, {300, 399}, {150, 160}};
// 300 to 299 ends before it starts. Refusing it stops a reversed range from passing as disjoint.
constexpr FwIdRange kBackwards[] = {{300, 299}};
static_assert(FwRangesDisjoint(kAdjacent), "adjacent ranges are disjoint");
static_assert(!FwRangesDisjoint(kSharedEnd), "a shared last id is an overlap");
static_assert(!FwRangesDisjoint(kInside), "a range inside another overlaps it");
static_assert(!FwRangesDisjoint(kBackwards), "a range that ends before it starts is refused");
// FwAllIn takes an inclusive range and a list of ids. 200 is one past the end, 199, so the second
// list fails.
static_assert(FwAllIn({100, 199}, {100, 150, 199}) && !FwAllIn({100, 199}, {100, 200}), "range membership");
static_assert(FwAllDistinct({1, 2, 3}) && !FwAllDistinct({1, 2, 1}), "distinct ids");
// The program's tables.
static_assert(FwRangesDisjoint(tessaly_ids::kCommandRanges), "program commands");
static_assert(FwRangesDisjoint(tessaly_ids::kResourceRanges), "program resources");
// Every control id of the program must lie outside the framework's command range.
static_assert(!tessaly_ids::kControls.Overlaps(kFwCommandRange), "controls below the framework's commands");

TEST(ResourceIds, TheScriptAndTheCodeUseTheSameIds)
{
    // GetModuleHandleA(nullptr) names the running executable, so the resources must be linked into
    // the test binary itself.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    struct {
        unsigned id;
        const char* type;
    } resources[] = {
        {kIddAboutBox, MAKEINTRESOURCEA(5)},   // RT_DIALOG
        {kIddShori, MAKEINTRESOURCEA(5)},
        {kIddShowSet, MAKEINTRESOURCEA(5)},
        {kIdrMainFrame, MAKEINTRESOURCEA(14)},   // RT_GROUP_ICON
        {kWaveBell, "WAVE"},
        {kWaveEndNotice, "WAVE"},
    };
    for (const auto& r : resources)
        EXPECT_NE(nullptr, FindResourceA(instance, MAKEINTRESOURCEA(r.id), r.type)) << r.id;
    struct {
        unsigned id;
        const char* text;
    } strings[] = {
        {kMsgNoMemory, "メモリの確保に失敗しました"},
        {kMsgNoTime, "時間がセットされていません"},
        {kMsgBitness, "32bit版で保存したものを 64bit版で開くことはできません(またはその逆)"},
        {kMsgClosingTextJapanese, "ご静聴ありがとうございました。"},
    };
    // FwLoadString must give back each string table text exactly as the code expects it.
    for (const auto& s : strings)
        EXPECT_EQ(s.text, FwLoadString(s.id)) << s.id;
}

TEST(GdiWrappers, ASelectionOfManyPutsBackTheFirstPen)
{
    FwMemoryDC memory;
    ASSERT_TRUE(memory);
    const HGDIOBJ original = GetCurrentObject(memory, OBJ_PEN);
    HPEN pens[3];
    {
        FwPen owned[3];
        for (int k = 0; k < 3; ++k) {
            owned[k].Reset(CreatePen(PS_SOLID, k + 1, RGB(10 * k, 0, 0)));
            pens[k] = owned[k];
        }
        // FwSelection is declared after the pens, so it ends first and puts the DC's pen back
        // before FwPen deletes them.
        FwSelection selection(memory);
        selection.Select(nullptr);   // nothing to select: nothing remembered
        for (int k = 0; k < 3; ++k) {
            selection.Select(owned[k]);
            EXPECT_EQ(pens[k], GetCurrentObject(memory, OBJ_PEN)) << k;
        }
        // Put back early, then used again with a stock pen: the end still
        // puts back the DC's own pen, not one selected on the way.
        selection.Restore();
        // Restore selected the DC's own pen back, and the later selects start again from it.
        EXPECT_EQ(original, GetCurrentObject(memory, OBJ_PEN));
        selection.Select(owned[1]);
        // A stock pen is selected over owned[1], so no owned pen is in the DC when the selection
        // ends.
        selection.Select(GetStockObject(WHITE_PEN));
        EXPECT_EQ(GetStockObject(WHITE_PEN), GetCurrentObject(memory, OBJ_PEN));
    }
    EXPECT_EQ(original, GetCurrentObject(memory, OBJ_PEN));
    // No pen stayed selected, so every one was really deleted.
    for (HPEN pen : pens)
        EXPECT_EQ(0u, GetObjectType(pen));
}

TEST(GdiWrappers, ObjectsAreDeletedAndSelectionsRestored)
{
    HPEN pen;
    HBITMAP bitmap;
    HDC dc;
    {
        FwMemoryDC memory;
        dc = memory;
        ASSERT_TRUE(memory);
        FwPen red(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        FwBitmap bits(CreateCompatibleBitmap(memory, 4, 4));
        pen = red;
        bitmap = bits;
        HGDIOBJ oldPen = GetCurrentObject(memory, OBJ_PEN);
        {
            // These locals end in reverse order: the saved state comes back first, then the bitmap
            // selection, then the pen selection.
            FwSelect selectPen(memory, red);
            FwSelect selectBitmap(memory, bits);
            // FwSaveDC saves the DC state, so the text colour set after it is gone when the scope
            // ends.
            FwSaveDC saved(memory);
            SetTextColor(memory, RGB(1, 2, 3));
            EXPECT_EQ(pen, GetCurrentObject(memory, OBJ_PEN));
        }
        EXPECT_EQ(oldPen, GetCurrentObject(memory, OBJ_PEN));
        EXPECT_NE(RGB(1, 2, 3), GetTextColor(memory));
        // The pen still exists after its selection ended, because its owner red has not ended.
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(pen));
        // A moved object is owned by its new holder only.
        FwPen moved(std::move(red));
        // The moved-from wrapper holds null, so only moved deletes the pen when the scope ends.
        EXPECT_EQ(nullptr, red.Get());
        EXPECT_EQ(pen, moved.Get());
    }
    // The locals end in reverse order: moved deletes the pen, bits deletes the bitmap, and memory
    // deletes the DC last.
    EXPECT_EQ(0u, GetObjectType(pen));
    EXPECT_EQ(0u, GetObjectType(bitmap));
    EXPECT_EQ(0u, GetObjectType(dc));

    HBRUSH kept;
    {
        FwBrush brush(CreateSolidBrush(RGB(0, 0, 255)));
        // Release hands the brush out, so the wrapper deletes nothing and the caller owns the
        // brush.
        kept = brush.Release();
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(kept));
    DeleteObject(kept);

    HANDLE event;
    {
        // FwHandle wraps a kernel handle. A manual-reset event that starts unsignalled is enough
        // to have one.
        FwHandle h(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        event = h.Get();
        ASSERT_TRUE(h.Valid());
        DWORD flags;
        EXPECT_TRUE(GetHandleInformation(event, &flags));
    }
    DWORD flags;
    // GetHandleInformation fails on a closed handle, which shows the wrapper closed it when it
    // ended.
    EXPECT_FALSE(GetHandleInformation(event, &flags));
}

}   // namespace
