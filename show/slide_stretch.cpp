/*
 * Draws a decoded picture stretched to a given size. Its HIMETRIC size is turned into screen
 * pixels, it is rendered at that size on a work surface, and that surface is halftone-stretched
 * onto the target. The ahead variant draws into a black screen-compatible bitmap and hands back
 * the bitmap alone.
 */
#include "show/slide_stretch.h"
#include <ole2.h>
#include <olectl.h>
#include "core/picture_io.h"
#include "fw/gdi.h"
#include "render/work_surface.h"

bool DrawPictureStretched(IPicture* picture, HDC dc, int w, int h)
{
    if (!picture)
        return false;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    if (FAILED(picture->get_Width(&hmWidth)) || FAILED(picture->get_Height(&hmHeight)))
        return false;
    int pw, ph;
    {
        FwClientDC screen(nullptr);
        // HIMETRIC units are 1/100 mm, so 2540 make an inch: 2540 units at 96 dpi give 96 pixels.
        pw = MulDiv(hmWidth, GetDeviceCaps(screen, LOGPIXELSX), 2540);
        ph = MulDiv(hmHeight, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    }
    if (pw < 1 || ph < 1)
        return false;
    // A picture kept as its bytes is drawn at no more than the display's size.
    HoldPlaceholderToShown(picture, w, h, pw, ph);
    WorkSurfacePair temporary;
    if (!temporary.Make(dc, pw, ph))
        return false;
    // The source starts at hmHeight with a negative height because HIMETRIC y runs upward, which
    // keeps the picture upright.
    if (FAILED(picture->Render(temporary.dc, 0, 0, pw, ph, 0, hmHeight, hmWidth, -hmHeight, nullptr)))
        return false;
    SetStretchBltMode(dc, HALFTONE);
    // HALFTONE stretching needs the brush origin set after the mode is chosen.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, w, h, temporary.dc, 0, 0, pw, ph, SRCCOPY);
    return true;
}

HBITMAP DrawPictureStretchedAhead(IPicture* picture, int width, int height)
{
    WorkSurfacePair surface;
    {
        FwClientDC screen(nullptr);
        if (!surface.Make(screen, width, height))
            return nullptr;
    }
    PatBlt(surface.dc, 0, 0, width, height, BLACKNESS);
    DrawPictureStretched(picture, surface.dc, width, height);
    GdiFlush();
    // The DC goes, the bitmap stays.
    HBITMAP drawn = surface.bitmap;
    // The first bitmap goes back in so the drawn bitmap is no longer selected and outlives the DC.
    SelectObject(surface.dc, surface.dcFirstBitmap);
    DeleteDC(surface.dc);
    surface.dc = nullptr;
    surface.dcFirstBitmap = nullptr;
    surface.bitmap = nullptr;
    return drawn;
}
