#include "core/metafile_picture.h"
#include <new>
#include <vector>

namespace {

class MetafilePicture : public IPicture {
public:
    MetafilePicture(IPicture* inner, const unsigned char* source, size_t n, LONG width, LONG height)
        : inner_(inner), bytes_(source, source + n), width_(width), height_(height)
    {
    }
    ~MetafilePicture() { inner_->Release(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPicture)) {
            *out = static_cast<IPicture*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return (ULONG)left;
    }

    HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* h) override { return inner_->get_Handle(h); }
    HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* h) override { return inner_->get_hPal(h); }
    HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) override { return inner_->get_Type(type); }
    HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* w) override
    {
        if (!w)
            return E_POINTER;
        *w = width_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* h) override
    {
        if (!h)
            return E_POINTER;
        *h = height_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                                     OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                                     LPCRECT bounds) override
    {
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
        if (!keep)
            return E_POINTER;
        *keep = TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_KeepOriginalFormat(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PictureChanged() override { return S_OK; }
    // The source bytes, as they were read.
    HRESULT STDMETHODCALLTYPE SaveAsFile(LPSTREAM stream, BOOL, LONG* size) override
    {
        if (!stream)
            return E_POINTER;
        ULONG written = 0;
        HRESULT hr = stream->Write(bytes_.data(), (ULONG)bytes_.size(), &written);
        if (FAILED(hr) || written != bytes_.size())
            return FAILED(hr) ? hr : E_FAIL;
        if (size)
            *size = (LONG)written;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Attributes(DWORD* attributes) override { return inner_->get_Attributes(attributes); }

private:
    LONG refs_ = 1;
    IPicture* inner_;
    std::vector<unsigned char> bytes_;
    LONG width_, height_;
};

} // namespace

IPicture* MakeMetafilePicture(HENHMETAFILE emf, const unsigned char* source, size_t n, LONG width, LONG height)
{
    if (!emf)
        return nullptr;
    PICTDESC pd = {};
    pd.cbSizeofstruct = sizeof pd;
    pd.picType = PICTYPE_ENHMETAFILE;
    pd.emf.hemf = emf;
    IPicture* inner = nullptr;
    if (FAILED(OleCreatePictureIndirect(&pd, IID_IPicture, TRUE, (void**)&inner)) || !inner) {
        DeleteEnhMetaFile(emf);
        return nullptr;
    }
    MetafilePicture* picture = nullptr;
    try {
        picture = new MetafilePicture(inner, source, n, width, height);
    } catch (...) {
        inner->Release();
        return nullptr;
    }
    return picture;
}
