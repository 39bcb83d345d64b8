/*
 * Keeps a process-wide pixel budget and two picture counters, all changed through Interlocked
 * calls so the slide-decoding thread and the main thread can share them. Pixels are taken by a
 * compare-and-swap retry loop and given back by an atomic subtraction. UndecodedPictureReport
 * records both counters when built and shows one message later if either has grown.
 */
#include "core/picture_budget.h"
#include "core/message_ids.h"
#include "core/doc_messages.h"
#include "core/picture_io.h"

namespace {

// The player decodes slides on a thread of its own: the counts are shared.
volatile LONG64 held = 0;
volatile LONG undecoded = 0;
volatile LONG refused = 0;

}  // namespace

bool TakeDecodedPixels(long long pixels)
{
    if (pixels <= 0)
        return true;
    for (;;) {
        // A compare-exchange of 0 with 0 only reads held atomically.
        const LONG64 now = InterlockedCompareExchange64(&held, 0, 0);
        // Subtracting from the budget rather than adding to now cannot overflow: with 60 M pixels
        // held, 8 M more exceed 64 M and are refused.
        if (pixels > kDecodedPixelBudget - now)
            return false;
        // Fails if another thread changed held since the read, so the loop reads it again.
        if (InterlockedCompareExchange64(&held, now + pixels, now) == now)
            return true;
    }
}

void GiveBackDecodedPixels(long long pixels)
{
    if (pixels > 0)
        InterlockedExchangeAdd64(&held, -pixels);
}

long long DecodedPixelsHeld()
{
    return InterlockedCompareExchange64(&held, 0, 0);
}

void NoteUndecodedPicture()
{
    InterlockedIncrement(&undecoded);
}

long UndecodedPictureCount()
{
    return InterlockedCompareExchange(&undecoded, 0, 0);
}

void NoteRefusedPicture()
{
    InterlockedIncrement(&refused);
}

long RefusedPictureCount()
{
    return InterlockedCompareExchange(&refused, 0, 0);
}

UndecodedPictureReport::UndecodedPictureReport(HWND owner)
    : owner_(owner), before_(UndecodedPictureCount()), refusedBefore_(RefusedPictureCount())
{
}

void UndecodedPictureReport::Report()
{
    if (reported_)
        return;
    // A refused picture picks the not-shown message even when pictures memory could not take grew
    // too.
    const bool anyRefused = RefusedPictureCount() != refusedBefore_;
    if (!anyRefused && UndecodedPictureCount() == before_)
        return;
    reported_ = true;
    DocMessage(anyRefused ? kMsgPicturesNotShown : kMsgPicturesKeptAsBytes, std::string(),
               MB_OK | MB_ICONWARNING, owner_);
}

bool RefuseKeptPictureEdit(IPicture* picture, HWND owner)
{
    if (!IsPlaceholderPicture(picture))
        return false;
    DocMessage(kMsgPicturesNotShown, std::string(), MB_OK | MB_ICONWARNING, owner);
    return true;
}
