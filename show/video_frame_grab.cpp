// The frame grabber graph: source -> (the system's splitter and decoder) ->
// frame grabber asking for 24-bit RGB (or, where no converter offers that,
// any uncompressed form) -> a renderer that draws nothing. Paused from
// stopped, the graph cues the frame at the position set, which the grabber
// keeps.
#include "show/video_frame_grab.h"
#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <cstring>
#include "fw/system_text.h"
#include "show/graph_clock.h"

// The grabber and the null renderer come with the system's media library;
// their class ids are in its GUID library, not in the header.
extern "C" const CLSID CLSID_SampleGrabber;
extern "C" const CLSID CLSID_NullRenderer;

namespace {

// One COM reference, released when it goes.
template <class T>
class Held {
public:
    Held() = default;
    ~Held() { Reset(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    T** Out()
    {
        Reset();
        return &p_;
    }
    void** Slot() { return reinterpret_cast<void**>(Out()); }
    explicit operator bool() const { return p_ != nullptr; }
    void Reset()
    {
        if (p_)
            p_->Release();
        p_ = nullptr;
    }

private:
    T* p_ = nullptr;
};

void FreeMediaType(AM_MEDIA_TYPE& type)
{
    if (type.cbFormat && type.pbFormat)
        CoTaskMemFree(type.pbFormat);
    type.pbFormat = nullptr;
    type.cbFormat = 0;
    if (type.pUnk)
        type.pUnk->Release();
    type.pUnk = nullptr;
}

// The filter's first pin of the direction that is not yet connected.
bool FreePin(IBaseFilter* filter, PIN_DIRECTION wanted, Held<IPin>& found)
{
    Held<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.Out())) || !pins)
        return false;
    Held<IPin> pin;
    while (pins->Next(1, pin.Out(), nullptr) == S_OK) {
        PIN_DIRECTION direction;
        Held<IPin> peer;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted &&
            pin->ConnectedTo(peer.Out()) == VFW_E_NOT_CONNECTED) {
            *found.Out() = pin.Get();
            pin.Get()->AddRef();
            return true;
        }
    }
    return false;
}

// Connects one of the source's outputs to the grabber through whatever the
// graph builder finds between them (a splitter, a decoder, a converter).
bool ConnectSource(IGraphBuilder* graph, IBaseFilter* source, IPin* grabberInput)
{
    Held<IEnumPins> pins;
    if (FAILED(source->EnumPins(pins.Out())) || !pins)
        return false;
    Held<IPin> pin;
    while (pins->Next(1, pin.Out(), nullptr) == S_OK) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT &&
            SUCCEEDED(graph->Connect(pin.Get(), grabberInput)))
            return true;
    }
    return false;
}

// The grabbed sample with the header of the form the grabber was given.
bool FrameFromGrabber(ISampleGrabber* grabber, std::vector<unsigned char>& dib)
{
    AM_MEDIA_TYPE type = {};
    if (FAILED(grabber->GetConnectedMediaType(&type)))
        return false;
    BITMAPINFOHEADER info = {};
    const bool known = type.formattype == FORMAT_VideoInfo && type.pbFormat &&
                       type.cbFormat >= sizeof(VIDEOINFOHEADER);
    if (known)
        info = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
    FreeMediaType(type);
    if (!known)
        return false;
    long size = 0;
    if (FAILED(grabber->GetCurrentBuffer(&size, nullptr)) || size < 1 || size > (1 << 30))
        return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) + 3);
    if (FAILED(grabber->GetCurrentBuffer(&size, reinterpret_cast<long*>(pixels.data()))) || size < 1 ||
        static_cast<size_t>(size) > pixels.size())
        return false;
    info.biSize = sizeof info;
    info.biSizeImage = static_cast<DWORD>(size);
    dib.resize(sizeof info + static_cast<size_t>(size));
    std::memcpy(dib.data(), &info, sizeof info);
    std::memcpy(dib.data() + sizeof info, pixels.data(), static_cast<size_t>(size));
    return true;
}

// Builds the graph with the grabber asking for `subtype` (GUID_NULL: any
// video form) and cues the frame at `seconds`.
bool GrabWith(const std::wstring& path, const GUID& subtype, double seconds, std::vector<unsigned char>& dib)
{
    GraphClockRelease clock;   // let go after the graph
    Held<IGraphBuilder> graph;
    Held<IBaseFilter> grabberFilter, nullRenderer, source;
    Held<ISampleGrabber> grabber;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, graph.Slot())) ||
        FAILED(CoCreateInstance(CLSID_SampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                grabberFilter.Slot())) ||
        FAILED(CoCreateInstance(CLSID_NullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                nullRenderer.Slot())) ||
        FAILED(grabberFilter->QueryInterface(IID_ISampleGrabber, grabber.Slot())))
        return false;
    AM_MEDIA_TYPE wanted = {};
    wanted.majortype = MEDIATYPE_Video;
    wanted.subtype = subtype;
    wanted.formattype = FORMAT_VideoInfo;
    if (FAILED(grabber->SetMediaType(&wanted)) || FAILED(grabber->SetBufferSamples(TRUE)) ||
        FAILED(graph->AddFilter(grabberFilter.Get(), L"Frame grabber")) ||
        FAILED(graph->AddFilter(nullRenderer.Get(), L"No picture")) ||
        FAILED(graph->AddSourceFilter(path.c_str(), L"Video file", source.Out())) || !source)
        return false;
    Held<IPin> grabberIn, grabberOut, rendererIn;
    if (!FreePin(grabberFilter.Get(), PINDIR_INPUT, grabberIn) || !ConnectSource(graph.Get(), source.Get(), grabberIn.Get()) ||
        !FreePin(grabberFilter.Get(), PINDIR_OUTPUT, grabberOut) ||
        !FreePin(nullRenderer.Get(), PINDIR_INPUT, rendererIn) ||
        FAILED(graph->Connect(grabberOut.Get(), rendererIn.Get())))
        return false;
    Held<IMediaControl> control;
    Held<IMediaSeeking> seeking;
    if (FAILED(graph->QueryInterface(IID_IMediaControl, control.Slot())))
        return false;
    if (seconds > 0 && SUCCEEDED(graph->QueryInterface(IID_IMediaSeeking, seeking.Slot()))) {
        LONGLONG at = static_cast<LONGLONG>(seconds * 10000000.0);
        seeking->SetPositions(&at, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    }
    OAFilterState state = State_Stopped;
    const bool cued = SUCCEEDED(control->Pause()) && control->GetState(10000, &state) == S_OK && state == State_Paused;
    const bool grabbed = cued && FrameFromGrabber(grabber.Get(), dib);
    clock.Take(graph.Get());
    control->Stop();
    return grabbed;
}

}  // namespace

bool GrabFileFrame(const std::string& path, double seconds, std::vector<unsigned char>& dib)
{
    const std::wstring wide = FwWideText(path);
    if (wide.empty())
        return false;
    return GrabWith(wide, MEDIASUBTYPE_RGB24, seconds, dib) || GrabWith(wide, GUID_NULL, seconds, dib);
}
