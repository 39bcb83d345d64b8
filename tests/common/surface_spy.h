// A picture that draws through another and notes the surfaces it is
// rendered on, for the tests of a drawing that must cost no more than the
// place it is drawn in: the largest bitmap a renderer made to draw it on is
// what the drawing cost. Every other call is the inner picture's, the marks
// it answers to (any other interface asked for) too, so that the code under
// test takes it for what it wraps.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

namespace testsupport {

class SurfaceSpy : public IPicture {
public:
    // Takes over the caller's reference to inner.
    explicit SurfaceSpy(IPicture* inner) : inner_(inner) {}
    virtual ~SurfaceSpy()
    {
        if (inner_)
            inner_->Release();
    }
    SurfaceSpy(const SurfaceSpy&) = delete;
    SurfaceSpy& operator=(const SurfaceSpy&) = delete;

    // Renders so far, and the largest surface (by its pixels) one was made on.
    int renders = 0;
    SIZE largest = {0, 0};
    long long LargestPixels() const { return (long long)largest.cx * largest.cy; }
    // Forgets what was noted.
    void Reset()
    {
        renders = 0;
        largest = {0, 0};
    }
    // True once it was rendered, never on a surface wider than `width` or
    // taller than `height`.
    bool RenderedWithin(int width, int height) const
    {
        return renders > 0 && largest.cx <= width && largest.cy <= height;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPicture)) {
            *out = static_cast<IPicture*>(this);
            AddRef();
            return S_OK;
        }
        return inner_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return (ULONG)left;
    }
    HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* h) override { return inner_->get_Handle(h); }
    HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* h) override { return inner_->get_hPal(h); }
    HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) override { return inner_->get_Type(type); }
    HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* w) override { return inner_->get_Width(w); }
    HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* h) override { return inner_->get_Height(h); }
    HRESULT STDMETHODCALLTYPE Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                                     OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                                     LPCRECT bounds) override
    {
        ++renders;
        BITMAP bm = {};
        HGDIOBJ surface = GetCurrentObject(dc, OBJ_BITMAP);
        if (surface && GetObject(surface, sizeof bm, &bm) &&
            (long long)bm.bmWidth * bm.bmHeight > LargestPixels())
            largest = {bm.bmWidth, bm.bmHeight};
        return inner_->Render(dc, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, bounds);
    }
    HRESULT STDMETHODCALLTYPE set_hPal(OLE_HANDLE h) override { return inner_->set_hPal(h); }
    HRESULT STDMETHODCALLTYPE get_CurDC(HDC* dc) override { return inner_->get_CurDC(dc); }
    HRESULT STDMETHODCALLTYPE SelectPicture(HDC in, HDC* out, OLE_HANDLE* bitmap) override
    {
        return inner_->SelectPicture(in, out, bitmap);
    }
    HRESULT STDMETHODCALLTYPE get_KeepOriginalFormat(BOOL* keep) override
    {
        return inner_->get_KeepOriginalFormat(keep);
    }
    HRESULT STDMETHODCALLTYPE put_KeepOriginalFormat(BOOL keep) override
    {
        return inner_->put_KeepOriginalFormat(keep);
    }
    HRESULT STDMETHODCALLTYPE PictureChanged() override { return inner_->PictureChanged(); }
    HRESULT STDMETHODCALLTYPE SaveAsFile(LPSTREAM stream, BOOL memCopy, LONG* size) override
    {
        return inner_->SaveAsFile(stream, memCopy, size);
    }
    HRESULT STDMETHODCALLTYPE get_Attributes(DWORD* attributes) override
    {
        return inner_->get_Attributes(attributes);
    }

private:
    IPicture* inner_;
    LONG refs_ = 1;
};

}  // namespace testsupport
