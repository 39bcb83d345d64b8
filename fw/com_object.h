// The reference count and QueryInterface of a COM object of the program's
// own: Interface is the interface it implements (reached through the
// interfaces it derives from, listed by Answers); it is deleted when its
// last reference is released. Made with one reference, the maker's.
#pragma once
#include <windows.h>
#include <unknwn.h>

template <class Interface>
class FwComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || Answers(iid)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return (ULONG)left;
    }

protected:
    virtual ~FwComObject() = default;
    // Whether the object answers to the interface (IUnknown aside).
    virtual bool Answers(REFIID iid) const = 0;

private:
    LONG refs_ = 1;
};
