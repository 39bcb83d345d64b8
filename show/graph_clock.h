// The reference clock of a filter graph, let go after the graph and only once
// the clock's own thread is known to be waiting.
#pragma once
#include <windows.h>
#include <dshow.h>

// Wine's system clock can miss the wake-up its last release sends to its advise
// thread: one that comes while the thread is between two rounds (just started,
// or just woken by an advise) is lost, the thread then waits for ever, and the
// release waits for the thread. Stopping a video could so freeze the window that
// played it. The clock is therefore held past the graph; before it goes, one
// advise that is already due is waited for: the thread has then taken its lock
// and releases it only as it waits again, where the release's wake-up reaches it.
class GraphClockRelease {
public:
    GraphClockRelease() = default;
    ~GraphClockRelease();
    GraphClockRelease(const GraphClockRelease&) = delete;
    GraphClockRelease& operator=(const GraphClockRelease&) = delete;

    // Holds the clock the graph runs by, if it has one yet.
    void Take(IUnknown* graph);

private:
    IReferenceClock* clock_ = nullptr;
};
