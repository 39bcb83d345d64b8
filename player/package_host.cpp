#include "player/package_host.h"
#include <ole2.h>
#include <olectl.h>
#include "res/tessaly_ids.h"
#include "core/show_message.h"
#include "fw/gdi.h"
#include "show/show_package_reader.h"
#include "show/slide_stretch.h"

namespace {

// The host's notices: a slide shown could not be decoded, or not for want
// of memory (its index in lParam).
const WPARAM kNoticeSlideNotDecoded = 1;
const WPARAM kNoticeSlideShortOfMemory = 2;

}  // namespace

bool PackageShowHost::Read(PlayerShow& show, HWND owner)
{
    if (show_ == &show)
        return true;
    if (!preloaded_ && !::LoadShowPackage(file_, show, owner, SlideDecoding::None))
        return false;
    show_ = &show;
    // The first slide is decoded and drawn at the display's size on the
    // decoder's thread while the program starts and the window gets ready;
    // the thread goes on with the others only once the first slide is
    // drawn: till then they would only slow the way to it. Without a thread
    // the slides are decoded as they are shown.
    decoder_.Prepare(show, preloaded_ ? package_ : &file_);
    decoder_.StartWith(0, show.display.width, show.display.height);
    return true;
}

bool PackageShowHost::LoadShow(PlayerShow& show, HWND window)
{
    window_ = window;
    if (!Read(show, window))
        return false;
    TakeShowIntoHeader(show, header_);
    return true;
}

PackageShowHost::~PackageShowHost()
{
    StopWaitingForIdle();
}

void PackageShowHost::Closing()
{
    StopWaitingForIdle();
    decoder_.Stop();
}

void PackageShowHost::StopWaitingForIdle()
{
    if (waitingForIdle_)
        FwMessageLoop::Main().RemoveIdleHandler(this);
    waitingForIdle_ = false;
}

bool PackageShowHost::OnIdle(int)
{
    StopWaitingForIdle();
    decoder_.StartAhead();
    return false;
}

void PackageShowHost::DrawSlide(int index, HDC dc, int width, int height)
{
    if (!show_ || index < 0 || index >= (int)show_->slides.size())
        return;
    // A slide whose picture could not be made stays black. Its message
    // waits until the window has finished the move that showed it.
    if (HBITMAP drawn = decoder_.TakeDrawn(index, width, height)) {
        FwBitmap keep(drawn);
        FwMemoryDC from;
        FwSelect hold(from, keep);
        BitBlt(dc, 0, 0, width, height, from, 0, 0, SRCCOPY);
    } else {
        DrawPictureStretched(decoder_.Picture(index), dc, width, height);
    }
    bool shortOfMemory = false;
    if (decoder_.TakeFailure(index, &shortOfMemory) && window_)
        PostMessageA(window_, kShowHostNotice, shortOfMemory ? kNoticeSlideShortOfMemory : kNoticeSlideNotDecoded,
                     (LPARAM)index);
    // The thread goes on with the other slides once the window has done
    // what showing this one brought (its paint, its activation) and waits
    // for input: till then it would only slow the window.
    if (!waitingForIdle_ && decoder_.AheadPending()) {
        waitingForIdle_ = true;
        FwMessageLoop::Main().AddIdleHandler(this);
    }
}

void PackageShowHost::Notice(WPARAM wParam, LPARAM)
{
    if (wParam == kNoticeSlideNotDecoded)
        ShowMessage(kShowReadNotAPicture, window_, std::string(), MB_ICONERROR);
    else if (wParam == kNoticeSlideShortOfMemory)
        ShowMessage(kShowReadNoMemory, window_, std::string(), MB_ICONERROR);
}
