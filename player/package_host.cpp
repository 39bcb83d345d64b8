#include "player/package_host.h"
#include <ole2.h>
#include <olectl.h>
#include "res/player_ids.h"
#include "res/tessaly_ids.h"
#include "core/show_message.h"
#include "fw/gdi.h"
#include "show/show_package_reader.h"

namespace {

// The host's notice: a slide shown could not be decoded (its index in lParam).
const WPARAM kNoticeSlideNotDecoded = 1;

}  // namespace

const ShowWindowIds& PlayerShowIds()
{
    static const ShowWindowIds ids = [] {
        ShowWindowIds i;
        i.window = kIddShowWindow;
        i.keys = kIdrShowKeys;
        i.bar = kIdbShowBar;
        i.sticks[0] = kIdbStick1;
        i.sticks[1] = kIdbStick2;
        i.sticks[2] = kIdbStick3;
        i.mediaCursor = kIdcMediaCursor;
        i.videoMenu = kIdrVideoMenu;
        i.hint = kIddHint;
        i.icon = kIdrMainFrame;
        i.next = ID_SHOW_NEXT;
        i.prev = ID_SHOW_PREV;
        i.erase = ID_SHOW_ERASE;
        i.stickLarger = ID_SHOW_STICK_LARGER;
        i.stickSmaller = ID_SHOW_STICK_SMALLER;
        i.videoRestart = ID_VIDEO_RESTART;
        const UINT seek[6] = {ID_VIDEO_BACK1,    ID_VIDEO_BACK3,     ID_VIDEO_BACK5,
                              ID_VIDEO_FORWARD5, ID_VIDEO_FORWARD10, ID_VIDEO_FORWARD15};
        const UINT rate[5] = {ID_VIDEO_RATE60, ID_VIDEO_RATE80, ID_VIDEO_RATE100, ID_VIDEO_RATE120, ID_VIDEO_RATE140};
        for (int k = 0; k < 6; ++k)
            i.videoSeek[k] = seek[k];
        for (int k = 0; k < 5; ++k)
            i.videoRate[k] = rate[k];
        i.hintFill = 0xA00000;
        i.hintLayered = true;
        return i;
    }();
    return ids;
}

bool PackageShowHost::LoadShow(PlayerShow& show, HWND window)
{
    show_ = &show;
    window_ = window;
    if (!preloaded_ && !::LoadShowPackage(show, window, SlideDecoding::FirstOnly))
        return false;
    TakeShowIntoHeader(show, header_);
    // Without a thread the slides are decoded as they are shown.
    decoder_.Start(show);
    return true;
}

void PackageShowHost::Closing()
{
    decoder_.Stop();
}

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
        pw = MulDiv(hmWidth, GetDeviceCaps(screen, LOGPIXELSX), 2540);
        ph = MulDiv(hmHeight, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    }
    if (pw < 1 || ph < 1)
        return false;
    WorkSurfacePair temporary;
    if (!temporary.Make(dc, pw, ph))
        return false;
    if (FAILED(picture->Render(temporary.dc, 0, 0, pw, ph, 0, hmHeight, hmWidth, -hmHeight, nullptr)))
        return false;
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, w, h, temporary.dc, 0, 0, pw, ph, SRCCOPY);
    return true;
}

void PackageShowHost::DrawSlide(int index, HDC dc, int width, int height)
{
    if (!show_ || index < 0 || index >= (int)show_->slides.size())
        return;
    // A slide whose picture could not be made stays black. Its message
    // waits until the window has finished the move that showed it.
    DrawPictureStretched(decoder_.Picture(index), dc, width, height);
    if (decoder_.TakeFailure(index) && window_)
        PostMessageA(window_, kShowHostNotice, kNoticeSlideNotDecoded, (LPARAM)index);
}

void PackageShowHost::Notice(WPARAM wParam, LPARAM)
{
    if (wParam == kNoticeSlideNotDecoded)
        ShowMessage(kShowReadNotAPicture, window_, std::string(), MB_ICONERROR);
}
