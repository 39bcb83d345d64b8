// A video source made to fail on purpose: the system's graph takes it, through
// the byte pattern it is registered with (tests/show/test_videos.h), as the
// source of a file that begins with "TSLY", and it crashes ("TSLYCRSH") or
// hangs ("TSLYHANG") as it opens that file, as a decoder may. The tests thus
// have a video that takes down or freezes the process that renders it,
// whatever decoders the system has. Where TESSALY_FAILING_SOURCE_LOG names a
// file, each failure first adds a line to it ("CRSH" or "HANG"), so that a
// test can count the processes that came to the file.
#include <windows.h>
#include <dshow.h>
#include <atomic>
#include <cstring>
#include <new>

namespace {

// {9E1B7A52-64C3-4F0A-8D6E-2B5C1F3A7D90}
const CLSID kFailingSource = {0x9e1b7a52, 0x64c3, 0x4f0a, {0x8d, 0x6e, 0x2b, 0x5c, 0x1f, 0x3a, 0x7d, 0x90}};

std::atomic<long> g_objects{0};

// Adds the failure's line to the log the environment names, if any.
void Log(const char* how)
{
    char path[MAX_PATH] = "";
    const DWORD n = GetEnvironmentVariableA("TESSALY_FAILING_SOURCE_LOG", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return;
    char line[8] = {};
    std::memcpy(line, how, 4);
    line[4] = '\n';
    DWORD written = 0;
    WriteFile(log, line, 5, &written, nullptr);
    CloseHandle(log);
}

void Fail(const char* how)
{
    Log(how);
    if (std::strcmp(how, "CRSH") == 0) {
        // A write through a pointer the compiler cannot see is null, to
        // memory it must write.
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    if (std::strcmp(how, "HANG") == 0)
        Sleep(INFINITE);
}

class FailingSource final : public IBaseFilter, public IFileSourceFilter {
public:
    FailingSource() { ++g_objects; }
    ~FailingSource() { --g_objects; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IMediaFilter || iid == IID_IBaseFilter)
            *out = static_cast<IBaseFilter*>(this);
        else if (iid == IID_IFileSourceFilter)
            *out = static_cast<IFileSourceFilter*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)++refs_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const long left = --refs_;
        if (left == 0)
            delete this;
        return (ULONG)left;
    }

    // IPersist, IMediaFilter, IBaseFilter: a filter with no pins.
    STDMETHODIMP GetClassID(CLSID* id) override
    {
        if (!id)
            return E_POINTER;
        *id = kFailingSource;
        return S_OK;
    }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP Pause() override { return S_OK; }
    STDMETHODIMP Run(REFERENCE_TIME) override { return S_OK; }
    STDMETHODIMP GetState(DWORD, FILTER_STATE* state) override
    {
        if (!state)
            return E_POINTER;
        *state = State_Stopped;
        return S_OK;
    }
    STDMETHODIMP SetSyncSource(IReferenceClock*) override { return S_OK; }
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override
    {
        if (!clock)
            return E_POINTER;
        *clock = nullptr;
        return S_OK;
    }
    STDMETHODIMP EnumPins(IEnumPins**) override { return E_NOTIMPL; }
    STDMETHODIMP FindPin(LPCWSTR, IPin**) override { return VFW_E_NOT_FOUND; }
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override
    {
        if (!info)
            return E_POINTER;
        std::memset(info, 0, sizeof *info);
        return S_OK;
    }
    STDMETHODIMP JoinFilterGraph(IFilterGraph*, LPCWSTR) override { return S_OK; }
    STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

    // IFileSourceFilter: the file says how to fail.
    STDMETHODIMP Load(LPCOLESTR name, const AM_MEDIA_TYPE*) override
    {
        HANDLE file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return HRESULT_FROM_WIN32(GetLastError());
        char head[9] = {};
        DWORD read = 0;
        ReadFile(file, head, 8, &read, nullptr);
        CloseHandle(file);
        if (read == 8 && std::memcmp(head, "TSLY", 4) == 0)
            Fail(head + 4);
        return VFW_E_INVALID_FILE_FORMAT;
    }
    STDMETHODIMP GetCurFile(LPOLESTR*, AM_MEDIA_TYPE*) override { return E_NOTIMPL; }

private:
    std::atomic<long> refs_{1};
};

class Factory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = this;
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        FailingSource* source = new (std::nothrow) FailingSource;
        if (!source)
            return E_OUTOFMEMORY;
        const HRESULT hr = source->QueryInterface(iid, out);
        source->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != kFailingSource)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllCanUnloadNow()
{
    return g_objects == 0 ? S_OK : S_FALSE;
}
