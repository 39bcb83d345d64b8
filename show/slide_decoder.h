// The slides a show was read with but not yet decoded (PlayerSlide::undecoded,
// or bytes left in the package at PlayerSlide::byteOffset) made into pictures
// ahead of need, on a thread of its own: from the slide after the one last
// asked for, in slide order, round to the first. A slide asked for before its
// turn is decoded there and then on the asking thread, or waited for while
// the thread has it in hand. Bytes left in the package are read and checked
// as the reader checks the bytes it keeps. A slide whose bytes cannot be
// read, fail the check or cannot be decoded stays null and is told once
// (TakeFailure), for the asking thread to report.
//
// While the decoder runs, the slides' pictures and bytes are its own: the
// show's other threads reach them only through Picture(). Formats that the
// system's picture loader does not read itself (those decoded through GDI+
// or the metafile calls) are left to the asking thread.
#pragma once
#include <windows.h>
#include <vector>
#include "show/show_package.h"

class ShowPackageSource;

class SlideDecoder {
public:
    SlideDecoder();
    ~SlideDecoder();
    SlideDecoder(const SlideDecoder&) = delete;
    SlideDecoder& operator=(const SlideDecoder&) = delete;

    // Takes on `show` (which must outlive Stop) and starts the thread when a
    // slide is left to decode. false when the thread could not be made: the
    // slides are then decoded as they are asked for. The bytes of slides left
    // in the package are read from `package` (which must outlive Stop and
    // any Picture call; without it such slides cannot be made).
    bool Start(PlayerShow& show, ShowPackageSource* package = nullptr)
    {
        Prepare(show, package);
        return StartAhead();
    }
    // Start in steps: takes on `show`, its slides decoded as they are asked
    // for; then the thread that decodes them ahead, when a slide is left to
    // decode and the thread is not running (false when it could not be
    // made). StartWith(index) starts the thread on slide `index` alone, when
    // the thread may make it: it makes that slide and waits for StartAhead
    // to let it go on; given a size, it also draws the slide at that size
    // for TakeDrawn.
    void Prepare(PlayerShow& show, ShowPackageSource* package = nullptr);
    bool StartAhead();
    bool StartWith(int index, int width = 0, int height = 0);
    // Slide `index` as the thread drew it at width x height (as
    // DrawPictureStretched draws it, over black), waited for while the
    // thread has it in hand: a bitmap compatible with the screen, the
    // caller's to delete. Null when the thread drew no such slide (it
    // could not be made, or was made elsewhere); asked once.
    HBITMAP TakeDrawn(int index, int width, int height);
    // Whether the slides were taken on and the thread has not yet been let
    // go on beyond the one it started with.
    bool AheadPending();
    // Ends the thread after the slide in hand; the slides it did not reach
    // keep their bytes (the show frees them). Start may follow.
    void Stop();

    // The picture of slide `index` (the show keeps it), decoded now when it
    // has not been; null when it cannot be made or the index is outside.
    IPicture* Picture(int index);
    // True, once, when slide `index`'s bytes could not be decoded, or only
    // into a placeholder for want of memory (*shortOfMemory, when given,
    // tells which).
    bool TakeFailure(int index, bool* shortOfMemory = nullptr);
    // Waits until the thread has no slide left that it may take now (tests
    // and measurements).
    void WaitUntilIdle();
    // Whether slide `index` has been decoded (or failed), without waiting.
    bool Decoded(int index);

private:
    enum class State { Ready, Waiting, InHand, Failed, FailureTold };
    static DWORD WINAPI ThreadMain(void* self);
    // Makes the thread; when it cannot be made, slides are decoded as they
    // are asked for (false).
    bool MakeThread();
    void Run();
    // Decodes slide i, whose state the caller set to InHand; under no lock.
    // On the thread, bytes it has read of a format it leaves to the asker
    // are handed back, the slide waiting for its asker.
    void Decode(int i, bool onThread);
    void DropDrawn();
    // Slide i's bytes read from the package and checked; null when they
    // cannot be read or fail the check.
    HGLOBAL ReadLeftBytes(const PlayerSlide& slide);
    int NextWaiting() const;

    SRWLOCK lock_ = SRWLOCK_INIT;
    SRWLOCK packageLock_ = SRWLOCK_INIT;   // one read of the package at a time
    ShowPackageSource* package_ = nullptr;
    CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
    PlayerShow* show_ = nullptr;
    std::vector<State> states_;
    std::vector<bool> offThread_;   // the thread may decode the slide
    std::vector<bool> shortOfMemory_;   // its decoding ran out of memory
    int next_ = 0;         // where the thread looks for its next slide
    bool stopping_ = false;
    int only_ = -1;        // while not -1: the one slide the thread may take
    int drawIndex_ = -1;   // the slide the thread draws once made, at drawWidth_ x drawHeight_
    int drawWidth_ = 0;
    int drawHeight_ = 0;
    HBITMAP drawn_ = nullptr;   // that slide drawn, till taken
    bool idle_ = false;    // the thread waits, no slide it may take left
    bool running_ = false; // the thread has not yet finished
    bool work_ = false;    // a slide was left for the thread when it was taken on
    HANDLE thread_ = nullptr;
};
