#include "show/slide_decoder.h"
#include <objbase.h>
#include <new>
#include "core/memory_shortage.h"
#include "core/picture_check.h"
#include "core/picture_io.h"
#include "show/show_package_reader.h"
#include "show/slide_stretch.h"

namespace {

// Held for a scope: the decoder's lock, exclusive.
class Locked {
public:
    explicit Locked(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Locked() { ReleaseSRWLockExclusive(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SRWLOCK& lock_;
};

// Whether the system's picture loader reads these bytes itself (the only
// decoding done off the asking thread).
bool LoaderDecodes(HGLOBAL block, size_t n)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    if (!bytes)
        return false;
    bool loader = false;
    try {
        const PictureFormat format = CheckPictureBytes(bytes, n);
        loader = format != PictureFormat::Unknown && LoaderReadsFromStart(format) &&
                 !NeedsGdiPlusDecode(format, bytes, n);
    } catch (const std::bad_alloc&) {
        // Left to the asker, whose decoding tells it.
    }
    GlobalUnlock(block);
    return loader;
}

}  // namespace

SlideDecoder::SlideDecoder() = default;

SlideDecoder::~SlideDecoder()
{
    Stop();
    DropDrawn();
}

void SlideDecoder::DropDrawn()
{
    Locked hold(lock_);
    if (drawn_)
        DeleteObject(drawn_);
    drawn_ = nullptr;
}

void SlideDecoder::Prepare(PlayerShow& show, ShowPackageSource* package)
{
    Stop();
    DropDrawn();
    Locked hold(lock_);
    drawIndex_ = -1;
    show_ = &show;
    package_ = package;
    states_.assign(show.slides.size(), State::Ready);
    offThread_.assign(show.slides.size(), false);
    shortOfMemory_.assign(show.slides.size(), false);
    bool work = false;
    for (size_t i = 0; i < show.slides.size(); ++i) {
        const PlayerSlide& slide = show.slides[i];
        if (slide.undecoded) {
            states_[i] = State::Waiting;
            offThread_[i] = LoaderDecodes(slide.undecoded, (size_t)slide.byteCount);
        } else if (slide.byteOffset >= 0) {
            // Its format is known once its bytes are read: the thread reads
            // them, and hands back those it leaves to the asker.
            states_[i] = package ? State::Waiting : State::Failed;
            offThread_[i] = package != nullptr;
        }
        work = work || offThread_[i];
    }
    next_ = 0;
    only_ = -1;
    idle_ = false;
    stopping_ = false;
    running_ = false;
    work_ = work;
}

bool SlideDecoder::AheadPending()
{
    Locked hold(lock_);
    return work_ && (!thread_ || only_ >= 0);
}

bool SlideDecoder::StartAhead()
{
    {
        Locked hold(lock_);
        if (!work_)
            return true;
        if (thread_) {
            // Started with one slide: it goes on with the others.
            only_ = -1;
            idle_ = false;
            WakeAllConditionVariable(&changed_);
            return true;
        }
        running_ = true;
    }
    if (!MakeThread())
        return false;
    // The show in front comes first.
    SetThreadPriority(thread_, THREAD_PRIORITY_BELOW_NORMAL);
    return true;
}

bool SlideDecoder::MakeThread()
{
    thread_ = CreateThread(nullptr, 0, &SlideDecoder::ThreadMain, this, 0, nullptr);
    if (thread_)
        return true;
    Locked hold(lock_);
    running_ = false;
    work_ = false;
    only_ = -1;
    drawIndex_ = -1;
    return false;
}

bool SlideDecoder::StartWith(int index, int width, int height)
{
    {
        Locked hold(lock_);
        if (!work_ || thread_ || index < 0 || index >= (int)states_.size() ||
            states_[(size_t)index] != State::Waiting || !offThread_[(size_t)index])
            return true;
        only_ = index;
        drawIndex_ = width > 0 && height > 0 ? index : -1;
        drawWidth_ = width;
        drawHeight_ = height;
        running_ = true;
    }
    // The slide shown first is wanted as soon as the window is ready for it:
    // at the priority of the show.
    return MakeThread();
}

HBITMAP SlideDecoder::TakeDrawn(int index, int width, int height)
{
    // Waits while the thread has the slide in hand (making or drawing it).
    Picture(index);
    Locked hold(lock_);
    if (!drawn_ || index != drawIndex_)
        return nullptr;
    HBITMAP drawn = drawn_;
    drawn_ = nullptr;
    drawIndex_ = -1;
    if (width == drawWidth_ && height == drawHeight_)
        return drawn;
    DeleteObject(drawn);
    return nullptr;
}

void SlideDecoder::Stop()
{
    if (!thread_) {
        Locked hold(lock_);
        work_ = false;   // nothing starts after a stop but another Prepare
        return;
    }
    {
        Locked hold(lock_);
        stopping_ = true;
        WakeAllConditionVariable(&changed_);
    }
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    Locked hold(lock_);
    stopping_ = false;
    running_ = false;
    only_ = -1;
    idle_ = false;
    work_ = false;
}

DWORD WINAPI SlideDecoder::ThreadMain(void* self)
{
    // The picture loader may make COM objects: this thread's own apartment.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    static_cast<SlideDecoder*>(self)->Run();
    if (com)
        CoUninitialize();
    return 0;
}

int SlideDecoder::NextWaiting() const
{
    if (only_ >= 0)
        return states_[(size_t)only_] == State::Waiting && offThread_[(size_t)only_] ? only_ : -1;
    const int n = (int)states_.size();
    for (int k = 0; k < n; ++k) {
        const int i = (next_ + k) % n;
        if (states_[(size_t)i] == State::Waiting && offThread_[(size_t)i])
            return i;
    }
    return -1;
}

void SlideDecoder::Run()
{
    for (;;) {
        int i;
        {
            Locked hold(lock_);
            i = stopping_ ? -1 : NextWaiting();
            // Held to one slide: wait to be let go on (or stopped).
            while (i < 0 && !stopping_ && only_ >= 0) {
                idle_ = true;
                WakeAllConditionVariable(&changed_);
                SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
                idle_ = false;
                i = stopping_ ? -1 : NextWaiting();
            }
            if (i < 0) {
                running_ = false;
                WakeAllConditionVariable(&changed_);
                return;
            }
            states_[(size_t)i] = State::InHand;
            if (only_ < 0)
                next_ = i + 1;
        }
        Decode(i, true);
    }
}

HGLOBAL SlideDecoder::ReadLeftBytes(const PlayerSlide& slide)
{
    const size_t n = (size_t)slide.byteCount;
    if (!package_ || n == 0)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n);
    unsigned char* bytes = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!bytes) {
        if (block)
            GlobalFree(block);
        else
            NoteMemoryShortage();
        return nullptr;
    }
    AcquireSRWLockExclusive(&packageLock_);
    bool good = package_->ReadAt(slide.byteOffset, bytes, n);
    ReleaseSRWLockExclusive(&packageLock_);
    try {
        good = good && SlideBytesPass(bytes, n, *show_);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        good = false;
    }
    GlobalUnlock(block);
    if (!good) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

void SlideDecoder::Decode(int i, bool onThread)
{
    // The slide is in this thread's hand: nobody else touches its fields.
    PlayerSlide& slide = show_->slides[(size_t)i];
    HGLOBAL block = slide.undecoded;
    slide.undecoded = nullptr;
    MemoryShortageWatch shortage;
    if (!block && slide.byteOffset >= 0) {
        block = ReadLeftBytes(slide);
        slide.byteOffset = -1;
        if (block && onThread && !LoaderDecodes(block, (size_t)slide.byteCount)) {
            Locked hold(lock_);
            slide.undecoded = block;
            offThread_[(size_t)i] = false;
            states_[(size_t)i] = State::Waiting;
            WakeAllConditionVariable(&changed_);
            return;
        }
    }
    IPicture* picture = block ? LoadPictureFromBlock(block, (size_t)slide.byteCount, HoldWithin(show_->slideWidth, show_->slideHeight)) : nullptr;
    // The slide shown first is drawn here as well, still in hand: its
    // asker waits for the drawing rather than drawing it again.
    int width = 0, height = 0;
    if (picture && onThread) {
        Locked hold(lock_);
        if (i == drawIndex_) {
            width = drawWidth_;
            height = drawHeight_;
        }
    }
    HBITMAP drawn = width > 0 ? DrawPictureStretchedAhead(picture, width, height) : nullptr;
    // A slide memory could not be had for is told, whether it is kept as a
    // placeholder or not at all.
    const bool shortOfMemory = shortage.Seen();
    Locked hold(lock_);
    if (drawn)
        drawn_ = drawn;
    slide.picture = picture;
    states_[(size_t)i] = picture && !shortOfMemory ? State::Ready : State::Failed;
    shortOfMemory_[(size_t)i] = shortOfMemory;
    WakeAllConditionVariable(&changed_);
}

IPicture* SlideDecoder::Picture(int index)
{
    if (!show_ || index < 0 || index >= (int)states_.size())
        return nullptr;
    AcquireSRWLockExclusive(&lock_);
    // The thread goes on from the slide after this one.
    next_ = index + 1;
    for (;;) {
        const State state = states_[(size_t)index];
        // The slide the thread was started with is its own to make (and
        // draw): waited for even before the thread has taken it.
        const bool threads = index == only_ && running_ && !stopping_ && offThread_[(size_t)index];
        if (state == State::InHand || (state == State::Waiting && threads)) {
            SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
        } else if (state == State::Waiting) {
            states_[(size_t)index] = State::InHand;
            ReleaseSRWLockExclusive(&lock_);
            Decode(index, false);
            AcquireSRWLockExclusive(&lock_);
        } else {
            break;
        }
    }
    IPicture* picture = show_->slides[(size_t)index].picture;
    ReleaseSRWLockExclusive(&lock_);
    return picture;
}

bool SlideDecoder::TakeFailure(int index, bool* shortOfMemory)
{
    Locked hold(lock_);
    if (index < 0 || index >= (int)states_.size() || states_[(size_t)index] != State::Failed)
        return false;
    states_[(size_t)index] = State::FailureTold;
    if (shortOfMemory)
        *shortOfMemory = shortOfMemory_[(size_t)index];
    return true;
}

bool SlideDecoder::Decoded(int index)
{
    Locked hold(lock_);
    if (index < 0 || index >= (int)states_.size())
        return false;
    const State state = states_[(size_t)index];
    return state == State::Ready || state == State::Failed || state == State::FailureTold;
}

void SlideDecoder::WaitUntilIdle()
{
    AcquireSRWLockExclusive(&lock_);
    while (running_ && !idle_)
        SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
    ReleaseSRWLockExclusive(&lock_);
}
