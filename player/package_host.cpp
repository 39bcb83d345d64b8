#include "player/package_host.h"
#include <ole2.h>
#include <olectl.h>
#include "res/tessaly_ids.h"
#include "core/show_message.h"
#include "fw/gdi.h"
#include "show/show_package_reader.h"

namespace {

// The host's notice: a slide shown could not be decoded (its index in lParam).
const WPARAM kNoticeSlideNotDecoded = 1;

}  // namespace

bool PackageShowHost::LoadShow(PlayerShow& show, HWND window)
{
    show_ = &show;
    window_ = window;
    if (!preloaded_ && !::LoadShowPackage(file_, show, window, SlideDecoding::None))
        return false;
    TakeShowIntoHeader(show, header_);
    // The first slide is decoded on the decoder's thread while the window
    // makes its surfaces and shows; the thread goes on with the others only
    // once the first slide is drawn: till then they would only slow the way
    // to it. Without a thread the slides are decoded as they are shown.
    decoder_.Prepare(show, preloaded_ ? package_ : &file_);
    decoder_.StartWith(0);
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
    decoder_.StartAhead();
}

void PackageShowHost::Notice(WPARAM wParam, LPARAM)
{
    if (wParam == kNoticeSlideNotDecoded)
        ShowMessage(kShowReadNotAPicture, window_, std::string(), MB_ICONERROR);
}
