// A stand-in for a DirectShow filter graph: the six interfaces the video
// player drives after a file is opened, recording what is asked of them.
// The platform here cannot demultiplex video files, so the player's steps on
// an opened graph are checked against this. It lives on the stack and must
// outlive the player it is handed to (the player releases, never deletes it).
#pragma once
#include <windows.h>
#include <dshow.h>
#include <deque>
#include <string>
#include <vector>
#include "show/video_player.h"

// Each interface method the tests do not use expands to this, returning E_NOTIMPL, so an
// unexpected call by the player gets a failure code rather than S_OK.
#define FAKE_STUB(name, params) \
    HRESULT STDMETHODCALLTYPE name params override { return E_NOTIMPL; }

// A single object answers as all six interfaces, so each pointer the player holds shares one
// reference count, one call log and one set of recorded values; QueryInterface hands out nothing,
// so no interface is reached through it.
class FakeGraph : public IMediaControl, public IMediaEventEx, public IMediaPosition, public IMediaSeeking,
                  public IBasicAudio, public IVideoWindow {
public:
    // --- what the test sets ---
    bool failRun = false, failPause = false, failSeek = false, failRate = false;
    // GetEvent takes codes from the front, in the order the test pushed them; once it is empty,
    // GetEvent returns E_ABORT.
    std::deque<long> pending;        // event codes waiting to be taken
    // --- what the player did ---
    std::vector<std::string> calls;  // "run", "pause", "stop", "seek <s>", ...
    // Changed only by a successful put_CurrentPosition and returned by get_CurrentPosition; a seek
    // refused through failSeek leaves it as it was.
    double position = 0;
    // Changed only by SetRate, and only while failRate is false.
    double rate = 1.0;
    // Starts at 1, outside the -10000..0 range put_Volume accepts, so a value of 1 shows that no
    // volume was ever stored.
    long volume = 1;
    long notifyFlags = 0;
    OAHWND notifyWindow = 0;
    long notifyMessage = 0;
    // Starts at -1 so that a SetNotifyWindow call passing an instance of 0 can still be told apart
    // from no call.
    LONG_PTR notifyInstance = -1;
    // Grows by one for each FreeEventParams call that passes back the 11 and 22 that GetEvent
    // hands out with every event.
    int freedEvents = 0;
    OAHWND owner = 0;
    // -1 means never set: the matching put_ methods store whatever value they receive.
    long style = 0, visible = -1, state = -1, foreground = -1, autoShow = -1;
    RECT placedAt = {};
    // Starts at 1 for the test's own hold; PlugFakeGraph adds 6, so after the player releases each
    // of its pointers once the count is back at 1.
    ULONG references = 1;

    // IUnknown, IDispatch
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { *out = nullptr; return E_NOINTERFACE; }
    // Nothing is freed when the count reaches zero: the object lives on the stack, and only the
    // number is tracked.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    FAKE_STUB(GetTypeInfoCount, (UINT*))
    FAKE_STUB(GetTypeInfo, (UINT, LCID, ITypeInfo**))
    FAKE_STUB(GetIDsOfNames, (REFIID, LPOLESTR*, UINT, LCID, DISPID*))
    FAKE_STUB(Invoke, (DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*))

    // IMediaControl
    HRESULT STDMETHODCALLTYPE Run() override { return Log("run", failRun); }
    HRESULT STDMETHODCALLTYPE Pause() override { return Log("pause", failPause); }
    HRESULT STDMETHODCALLTYPE Stop() override { return Log("stop", false); }
    // Reports paused whatever the timeout and never fails.
    HRESULT STDMETHODCALLTYPE GetState(LONG, OAFilterState* s) override { *s = State_Paused; return S_OK; }
    HRESULT STDMETHODCALLTYPE RenderFile(BSTR) override { return Log("render", false); }
    FAKE_STUB(AddSourceFilter, (BSTR, IDispatch**))
    FAKE_STUB(get_FilterCollection, (IDispatch**))
    FAKE_STUB(get_RegFilterCollection, (IDispatch**))
    FAKE_STUB(StopWhenReady, ())

    // IMediaEvent, IMediaEventEx
    FAKE_STUB(GetEventHandle, (OAEVENT*))
    HRESULT STDMETHODCALLTYPE GetEvent(long* code, LONG_PTR* first, LONG_PTR* second, long) override
    {
        // An empty queue leaves *code and both parameters untouched.
        if (pending.empty())
            return E_ABORT;
        *code = pending.front();
        pending.pop_front();
        *first = 11;
        *second = 22;
        // Every event comes with the parameters 11 and 22, which FreeEventParams checks for.
        return S_OK;
    }
    FAKE_STUB(WaitForCompletion, (long, long*))
    FAKE_STUB(CancelDefaultHandling, (long))
    FAKE_STUB(RestoreDefaultHandling, (long))
    HRESULT STDMETHODCALLTYPE FreeEventParams(long, LONG_PTR first, LONG_PTR second) override
    {
        // Adds one only when both parameters match what GetEvent handed out, so freeing with other
        // values is not counted.
        freedEvents += first == 11 && second == 22;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetNotifyWindow(OAHWND window, long message, LONG_PTR instance) override
    {
        notifyWindow = window;
        notifyMessage = message;
        notifyInstance = instance;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetNotifyFlags(long flags) override { notifyFlags = flags; return S_OK; }
    FAKE_STUB(GetNotifyFlags, (long*))

    // IMediaPosition
    FAKE_STUB(get_Duration, (REFTIME*))
    HRESULT STDMETHODCALLTYPE put_CurrentPosition(REFTIME t) override
    {
        if (failSeek)
            return E_FAIL;
        position = t;
        // std::to_string prints six decimals: a seek to 2.5 is logged as "seek 2.500000". A
        // refused seek is not logged at all.
        calls.push_back("seek " + std::to_string(t));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_CurrentPosition(REFTIME* t) override { *t = position; return S_OK; }
    FAKE_STUB(get_StopTime, (REFTIME*))
    FAKE_STUB(put_StopTime, (REFTIME))
    FAKE_STUB(get_PrerollTime, (REFTIME*))
    FAKE_STUB(put_PrerollTime, (REFTIME))
    FAKE_STUB(put_Rate, (double))
    FAKE_STUB(get_Rate, (double*))
    FAKE_STUB(CanSeekForward, (LONG*))
    FAKE_STUB(CanSeekBackward, (LONG*))

    // IMediaSeeking
    FAKE_STUB(GetCapabilities, (DWORD*))
    FAKE_STUB(CheckCapabilities, (DWORD*))
    FAKE_STUB(IsFormatSupported, (const GUID*))
    FAKE_STUB(QueryPreferredFormat, (GUID*))
    FAKE_STUB(GetTimeFormat, (GUID*))
    FAKE_STUB(IsUsingTimeFormat, (const GUID*))
    FAKE_STUB(SetTimeFormat, (const GUID*))
    FAKE_STUB(GetDuration, (LONGLONG*))
    FAKE_STUB(GetStopPosition, (LONGLONG*))
    FAKE_STUB(GetCurrentPosition, (LONGLONG*))
    FAKE_STUB(ConvertTimeFormat, (LONGLONG*, const GUID*, LONGLONG, const GUID*))
    FAKE_STUB(SetPositions, (LONGLONG*, DWORD, LONGLONG*, DWORD))
    FAKE_STUB(GetPositions, (LONGLONG*, LONGLONG*))
    FAKE_STUB(GetAvailable, (LONGLONG*, LONGLONG*))
    HRESULT STDMETHODCALLTYPE SetRate(double r) override
    {
        if (failRate)
            return E_FAIL;
        rate = r;
        return S_OK;
    }
    FAKE_STUB(GetRate, (double*))
    FAKE_STUB(GetPreroll, (LONGLONG*))

    // IBasicAudio
    HRESULT STDMETHODCALLTYPE put_Volume(long v) override
    {
        // Same bounds as IBasicAudio volume in hundredths of a decibel, -10000 for silence and 0
        // for full; a rejected value leaves volume unchanged.
        if (v < -10000 || v > 0)
            return E_INVALIDARG;
        volume = v;
        return S_OK;
    }
    FAKE_STUB(get_Volume, (long*))
    FAKE_STUB(put_Balance, (long))
    FAKE_STUB(get_Balance, (long*))

    // IVideoWindow
    FAKE_STUB(put_Caption, (BSTR))
    FAKE_STUB(get_Caption, (BSTR*))
    HRESULT STDMETHODCALLTYPE put_WindowStyle(long s) override { style = s; return S_OK; }
    FAKE_STUB(get_WindowStyle, (long*))
    FAKE_STUB(put_WindowStyleEx, (long))
    FAKE_STUB(get_WindowStyleEx, (long*))
    HRESULT STDMETHODCALLTYPE put_AutoShow(long a) override { autoShow = a; return S_OK; }
    FAKE_STUB(get_AutoShow, (long*))
    HRESULT STDMETHODCALLTYPE put_WindowState(long s) override { state = s; return S_OK; }
    FAKE_STUB(get_WindowState, (long*))
    FAKE_STUB(put_BackgroundPalette, (long))
    FAKE_STUB(get_BackgroundPalette, (long*))
    HRESULT STDMETHODCALLTYPE put_Visible(long v) override { visible = v; return S_OK; }
    FAKE_STUB(get_Visible, (long*))
    FAKE_STUB(put_Left, (long))
    FAKE_STUB(get_Left, (long*))
    FAKE_STUB(put_Width, (long))
    FAKE_STUB(get_Width, (long*))
    FAKE_STUB(put_Top, (long))
    FAKE_STUB(get_Top, (long*))
    FAKE_STUB(put_Height, (long))
    FAKE_STUB(get_Height, (long*))
    HRESULT STDMETHODCALLTYPE put_Owner(OAHWND o) override { owner = o; return S_OK; }
    FAKE_STUB(get_Owner, (OAHWND*))
    FAKE_STUB(put_MessageDrain, (OAHWND))
    FAKE_STUB(get_MessageDrain, (OAHWND*))
    FAKE_STUB(get_BorderColor, (long*))
    FAKE_STUB(put_BorderColor, (long))
    FAKE_STUB(get_FullScreenMode, (long*))
    FAKE_STUB(put_FullScreenMode, (long))
    HRESULT STDMETHODCALLTYPE SetWindowForeground(long f) override { foreground = f; return S_OK; }
    FAKE_STUB(NotifyOwnerMessage, (OAHWND, long, LONG_PTR, LONG_PTR))
    HRESULT STDMETHODCALLTYPE SetWindowPosition(long l, long t, long w, long h) override
    {
        // Width and height are turned into right and bottom edges: (10, 20, 300, 200) is stored as
        // {10, 20, 310, 220}.
        placedAt = {l, t, l + w, t + h};
        return S_OK;
    }
    FAKE_STUB(GetWindowPosition, (long*, long*, long*, long*))
    FAKE_STUB(GetMinIdealImageSize, (long*, long*))
    FAKE_STUB(GetMaxIdealImageSize, (long*, long*))
    FAKE_STUB(GetRestorePosition, (long*, long*, long*, long*))
    FAKE_STUB(HideCursor, (long))
    FAKE_STUB(IsCursorHidden, (long*))

private:
    HRESULT Log(const char* what, bool fail)
    {
        // The call is logged even when it is refused, with " failed" appended (for example "run
        // failed"), so the log keeps refused attempts in order.
        calls.push_back(fail ? std::string(what) + " failed" : std::string(what));
        return fail ? E_FAIL : S_OK;
    }
};

#undef FAKE_STUB

// Hands the stand-in to an empty player as its graph (each interface counted).
inline void PlugFakeGraph(CVideo& video, FakeGraph& fake)
{
    // All six members point at the same object, each through a different base class.
    video.control = &fake;
    video.events = &fake;
    video.videoWindow = &fake;
    video.position = &fake;
    video.seeking = &fake;
    video.audio = &fake;
    // One reference for each of the six pointers handed over, so each one the player releases
    // takes back its own reference.
    fake.references += 6;
}
