// A video player lets its graph's reference clock go after the graph, and
// only once an advise of the clock has been seen through: the clock's own
// thread then waits where the wake-up of the last release reaches it.
#include <gtest/gtest.h>
#include <windows.h>
#include <dshow.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>
#include "show/video_player.h"

namespace {

// What the graph and its clock saw, in order.
struct Log {
    std::mutex lock;
    std::vector<std::string> events;
    void Add(const std::string& e)
    {
        std::lock_guard<std::mutex> hold(lock);
        events.push_back(e);
    }
    size_t IndexOf(const std::string& e)
    {
        std::lock_guard<std::mutex> hold(lock);
        return (size_t)(std::find(events.begin(), events.end(), e) - events.begin());
    }
};

// How long the clock's thread takes to see an advise that is due.
const DWORD kAdviseLatencyMs = 250;

// A clock that notes its advises and its last release. Its thread signals
// an advise a while after it is made, as a clock's thread that has to be
// given its turn does.
class RecordingClock : public IReferenceClock {
public:
    explicit RecordingClock(Log& log) : log_(log) {}
    ~RecordingClock()
    {
        if (thread_) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
        }
    }
    // Whether the advise had been signalled when the last reference went.
    bool signalledAtLastRelease = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IReferenceClock)) {
            *out = static_cast<IReferenceClock*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references_;
        if (left == 0) {
            signalledAtLastRelease = signalled_;
            log_.Add("clock released");
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* time) override
    {
        *time = 10000000;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AdviseTime(REFERENCE_TIME, REFERENCE_TIME, HEVENT event, DWORD_PTR* cookie) override
    {
        if (thread_ || !DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(event), GetCurrentProcess(),
                                        &event_, 0, FALSE, DUPLICATE_SAME_ACCESS))
            return E_FAIL;
        log_.Add("advise");
        thread_ = CreateThread(nullptr, 0, &Signal, this, 0, nullptr);
        *cookie = 1;
        return thread_ ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE AdvisePeriodic(REFERENCE_TIME, REFERENCE_TIME, HSEMAPHORE, DWORD_PTR*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD_PTR) override
    {
        log_.Add("unadvise");
        return S_OK;
    }

private:
    static DWORD WINAPI Signal(void* self)
    {
        RecordingClock* clock = static_cast<RecordingClock*>(self);
        Sleep(kAdviseLatencyMs);
        clock->signalled_ = true;   // before the waiter can go on
        SetEvent(clock->event_);
        CloseHandle(clock->event_);
        return 0;
    }

    Log& log_;
    std::atomic<ULONG> references_{1};   // the graph's
    std::atomic<bool> signalled_{false};
    HANDLE event_ = nullptr;
    HANDLE thread_ = nullptr;
};

// A graph that runs by the clock: it holds the clock until its own last
// reference goes, and hands it out as its sync source.
class ClockedGraph : public IGraphBuilder, public IMediaFilter {
public:
    ClockedGraph(Log& log, RecordingClock& clock) : log_(log), clock_(clock) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IFilterGraph) || IsEqualIID(iid, IID_IGraphBuilder))
            *out = static_cast<IGraphBuilder*>(this);
        else if (IsEqualIID(iid, IID_IMediaFilter) || IsEqualIID(iid, IID_IPersist))
            *out = static_cast<IMediaFilter*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --references_;
        if (left == 0) {
            clock_.Release();
            log_.Add("graph released");
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override
    {
        clock_.AddRef();
        *clock = &clock_;
        return S_OK;
    }

    // The rest of the graph is not asked for.
    HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter*, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reconnect(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Disconnect(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Connect(IPin*, IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Render(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddSourceFilter(LPCWSTR, LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetLogFile(DWORD_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Abort() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShouldOperationContinue() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stop() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Pause() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetState(DWORD, FILTER_STATE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock*) override { return E_NOTIMPL; }

private:
    Log& log_;
    RecordingClock& clock_;
    std::atomic<ULONG> references_{1};   // the player's
};

}  // namespace

TEST(GraphClock, APlayerLetsTheClockGoAfterTheGraphOnceAnAdviseWasSeenThrough)
{
    Log log;
    RecordingClock clock(log);
    ClockedGraph graph(log, clock);
    {
        CVideo player;
        player.graph = &graph;
    }
    const size_t graphGone = log.IndexOf("graph released");
    const size_t advise = log.IndexOf("advise");
    const size_t clockGone = log.IndexOf("clock released");
    ASSERT_LT(clockGone, log.events.size()) << "the clock is never let go";
    EXPECT_LT(graphGone, clockGone) << "the graph is let go after its clock";
    EXPECT_LT(advise, clockGone) << "no advise is made before the clock goes";
    EXPECT_TRUE(clock.signalledAtLastRelease) << "the clock goes before its advise is seen through";
    EXPECT_EQ(log.events.size(), log.IndexOf("unadvise"));
}
