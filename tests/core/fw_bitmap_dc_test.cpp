/*
 * Checks the framework's DC wrappers on real GDI objects. FwBitmapDC makes a memory DC with a
 * bitmap selected, and deletes both when it ends, is made again or is moved from. FwCreatedDC
 * deletes its DC unless Release hands the DC out. FwPutBack selects back the object that a helper
 * replaced. Each test learns whether a handle was deleted from GetObjectType, which returns 0 for
 * a handle that no longer names a GDI object.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <utility>
#include "core/picture_helpers.h"
#include "fw/gdi.h"

namespace {

// Makes a 32-bit top-down DIB section of the given size for FwBitmapDC to take. CreateDIBSection
// fills the bits pointer, which is not used here.
HBITMAP Section(int width, int height)
{
    BITMAPINFO info = TopDownBitmapInfo(width, height, 32);
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

TEST(BitmapDC, HoldsTheBitmapSelectedAndDeletesBothAtTheEnd)
{
    HBITMAP bitmap = Section(8, 4);
    ASSERT_TRUE(bitmap != nullptr);
    HDC dc;
    HGDIOBJ first;
    {
        FwBitmapDC surface;
        EXPECT_FALSE(surface.Ready());
        // From this call the surface owns the bitmap, so the test never deletes it itself.
        ASSERT_TRUE(surface.Make(nullptr, bitmap));
        ASSERT_TRUE(surface.Ready());
        dc = surface.Dc();
        EXPECT_EQ(bitmap, surface.Bitmap());
        EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
        // Put out so that the bitmap can be read, then back for drawing.
        surface.Deselect();
        // Deselect puts the DC's first bitmap back, so the DC now holds a bitmap other than ours.
        // That first bitmap is kept here and checked after the surface ends.
        first = GetCurrentObject(dc, OBJ_BITMAP);
        EXPECT_NE(bitmap, first);
        surface.Reselect();
        EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
        // Pixels drawn reach the bitmap through the DC.
        SetPixel(dc, 3, 2, RGB(10, 20, 30));
        // Pixel (3, 2) lies inside the 8 by 4 section, so reading it back gives the colour that
        // was set.
        EXPECT_EQ(RGB(10, 20, 30), GetPixel(dc, 3, 2));
    }
    // The surface ended at the closing brace, and neither the bitmap it was given nor the DC it
    // made names a GDI object any more.
    EXPECT_EQ(0u, GetObjectType(bitmap));
    EXPECT_EQ(0u, GetObjectType(dc));
    // The DC's own first bitmap is the system's and stays.
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(first));
}

TEST(BitmapDC, MakingAgainReleasesTheSurfaceHeldBefore)
{
    FwBitmapDC surface;
    HBITMAP a = Section(2, 2), b = Section(3, 3);
    ASSERT_TRUE(surface.Make(nullptr, a));
    HDC firstDc = surface.Dc();
    // A second Make on the same surface deletes the first DC and bitmap a before it takes b.
    ASSERT_TRUE(surface.Make(nullptr, b));
    EXPECT_EQ(0u, GetObjectType(a));
    EXPECT_EQ(0u, GetObjectType(firstDc));
    EXPECT_EQ(b, GetCurrentObject(surface.Dc(), OBJ_BITMAP));
    // No bitmap: false, and what was held is gone too.
    HDC secondDc = surface.Dc();
    // A null bitmap makes Make fail, and the failed call still releases the DC and bitmap b held
    // from the step before.
    EXPECT_FALSE(surface.Make(nullptr, nullptr));
    EXPECT_FALSE(surface.Ready());
    EXPECT_EQ(nullptr, surface.Dc());
    EXPECT_EQ(0u, GetObjectType(b));
    EXPECT_EQ(0u, GetObjectType(secondDc));
}

TEST(BitmapDC, AMovedSurfaceIsOwnedByItsNewHolderOnly)
{
    HBITMAP bitmap = Section(4, 4);
    HDC dc;
    {
        FwBitmapDC moved;
        {
            FwBitmapDC surface;
            ASSERT_TRUE(surface.Make(nullptr, bitmap));
            dc = surface.Dc();
            // Move assignment leaves the source empty, so its end at the next brace deletes
            // nothing.
            moved = std::move(surface);
            EXPECT_FALSE(surface.Ready());
        }
        // The first holder's end released nothing.
        EXPECT_EQ(dc, moved.Dc());
        EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(dc));
        EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
        // Move construction passes the DC on again, and only constructed is left to delete it when
        // the outer scope ends.
        FwBitmapDC constructed(std::move(moved));
        EXPECT_EQ(nullptr, moved.Dc());
        EXPECT_EQ(bitmap, constructed.Bitmap());
    }
    EXPECT_EQ(0u, GetObjectType(bitmap));
    EXPECT_EQ(0u, GetObjectType(dc));
}

TEST(CreatedDC, DeletesTheDcUnlessHandedOver)
{
    HDC deleted;
    {
        // FwCreatedDC converts to HDC and tests true while it holds a DC.
        FwCreatedDC dc(CreateCompatibleDC(nullptr));
        ASSERT_TRUE(dc);
        deleted = dc;
    }
    EXPECT_EQ(0u, GetObjectType(deleted));

    HDC kept;
    {
        FwCreatedDC dc(CreateCompatibleDC(nullptr));
        // Release hands the DC out and empties the wrapper, so the caller must call DeleteDC on
        // it, as done below.
        kept = dc.Release();
        EXPECT_FALSE(dc);
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(kept));
    DeleteDC(kept);
}

TEST(PutBack, PutsBackWhatAHelperSelectedOver)
{
    FwMemoryDC memory;
    const HGDIOBJ original = GetCurrentObject(memory, OBJ_FONT);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    {
        FwFont owned(font);
        // FwPutBack keeps the value SelectObject returns, the DC's previous font, and selects it
        // back at its end. It is declared after owned, so it ends first, and the font is out of
        // the DC before FwFont deletes it.
        FwPutBack back(memory, SelectObject(memory, font));
        EXPECT_EQ(font, GetCurrentObject(memory, OBJ_FONT));
    }
    EXPECT_EQ(original, GetCurrentObject(memory, OBJ_FONT));
    // Deselected before its owner ended, so it was really deleted.
    EXPECT_EQ(0u, GetObjectType(font));
    // Nothing to put back: the DC keeps what it holds.
    {
        // With a null object to put back, the end selects nothing.
        FwPutBack nothing(memory, nullptr);
    }
    EXPECT_EQ(original, GetCurrentObject(memory, OBJ_FONT));
}
