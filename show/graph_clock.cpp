// The graph's clock, held past the graph and let go once its thread waits.
#include "show/graph_clock.h"

namespace {

// Long enough for a thread on a loaded machine to be given its turn; a clock
// that never answers is let go after it all the same.
const DWORD kAdviseWaitMs = 5000;

}  // namespace

void GraphClockRelease::Take(IUnknown* graph)
{
    if (clock_ || !graph)
        return;
    IMediaFilter* filter = nullptr;
    if (FAILED(graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter))) || !filter)
        return;
    if (FAILED(filter->GetSyncSource(&clock_)))
        clock_ = nullptr;
    filter->Release();
}

GraphClockRelease::~GraphClockRelease()
{
    if (!clock_)
        return;
    if (HANDLE due = CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        REFERENCE_TIME now = 0;
        DWORD_PTR cookie = 0;
        if (SUCCEEDED(clock_->GetTime(&now)) &&
            clock_->AdviseTime(now, 1, reinterpret_cast<HEVENT>(due), &cookie) == S_OK) {
            if (WaitForSingleObject(due, kAdviseWaitMs) != WAIT_OBJECT_0)
                clock_->Unadvise(cookie);
        }
        CloseHandle(due);
    }
    clock_->Release();
}
