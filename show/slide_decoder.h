// The slides a show was read with but not yet decoded (PlayerSlide::undecoded)
// made into pictures ahead of need, on a thread of its own: from the slide
// after the one last asked for, in slide order, round to the first. A slide
// asked for before its turn is decoded there and then on the asking thread,
// or waited for while the thread has it in hand. A slide whose bytes cannot
// be decoded stays null and is told once (TakeFailure), for the asking
// thread to report.
//
// While the decoder runs, the slides' pictures and bytes are its own: the
// show's other threads reach them only through Picture(). Formats that the
// system's picture loader does not read itself (those decoded through GDI+
// or the metafile calls) are left to the asking thread.
#pragma once
#include <windows.h>
#include <vector>
#include "show/show_package.h"

class SlideDecoder {
public:
    SlideDecoder();
    ~SlideDecoder();
    SlideDecoder(const SlideDecoder&) = delete;
    SlideDecoder& operator=(const SlideDecoder&) = delete;

    // Takes on `show` (which must outlive Stop) and starts the thread when a
    // slide is left to decode. false when the thread could not be made: the
    // slides are then decoded as they are asked for.
    bool Start(PlayerShow& show)
    {
        Prepare(show);
        return StartAhead();
    }
    // Start in two steps: takes on `show`, its slides decoded as they are
    // asked for; then the thread that decodes them ahead, when a slide is
    // left to decode and the thread is not running (false when it could not
    // be made).
    void Prepare(PlayerShow& show);
    bool StartAhead();
    // Whether the slides were taken on and the thread not yet started.
    bool AheadPending();
    // Ends the thread after the slide in hand; the slides it did not reach
    // keep their bytes (the show frees them). Start may follow.
    void Stop();

    // The picture of slide `index` (the show keeps it), decoded now when it
    // has not been; null when it cannot be made or the index is outside.
    IPicture* Picture(int index);
    // True, once, when slide `index`'s bytes could not be decoded.
    bool TakeFailure(int index);
    // Waits until the thread has no slide left (tests and measurements).
    void WaitUntilIdle();
    // Whether slide `index` has been decoded (or failed), without waiting.
    bool Decoded(int index);

private:
    enum class State { Ready, Waiting, InHand, Failed, FailureTold };
    static DWORD WINAPI ThreadMain(void* self);
    void Run();
    // Decodes slide i, whose state the caller set to InHand; under no lock.
    void Decode(int i);
    int NextWaiting() const;

    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
    PlayerShow* show_ = nullptr;
    std::vector<State> states_;
    std::vector<bool> offThread_;   // the thread may decode the slide
    int next_ = 0;         // where the thread looks for its next slide
    bool stopping_ = false;
    bool running_ = false; // the thread has not yet finished
    bool work_ = false;    // a slide was left for the thread when it was taken on
    HANDLE thread_ = nullptr;
};
