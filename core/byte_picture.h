// A picture object that draws through an inner picture of the system's and
// saves bytes of its own: the file it was read from, or one made for it.
// Size, handle and drawing are the inner picture's unless a kind says
// otherwise; it always keeps its original format.
//
// It releases the inner picture it was made with, once, when it is released
// itself. Its constructors throw nothing (the bytes it keeps are copied
// before, and moved in): made with new (std::nothrow), a picture that cannot
// be made leaves the inner picture to its maker, who releases it, and one
// that is made has taken it.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <cstddef>
#include <utility>
#include <vector>
#include "core/picture_budget.h"
#include "fw/com_object.h"

class BytePicture : public FwComObject<IPicture> {
public:
    virtual ~BytePicture()
    {
        if (inner_)
            inner_->Release();
        GiveBackDecodedPixels(charged_);
    }
    // The pixels this picture took from the document's budget, given back
    // when it is released.
    void SetCharged(long long pixels) { charged_ = pixels; }

    HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE* h) override { return inner_->get_Handle(h); }
    HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE* h) override { return inner_->get_hPal(h); }
    HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) override { return inner_->get_Type(type); }
    HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* w) override { return inner_->get_Width(w); }
    HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* h) override { return inner_->get_Height(h); }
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
    HRESULT STDMETHODCALLTYPE get_KeepOriginalFormat(BOOL* keep) override;
    HRESULT STDMETHODCALLTYPE put_KeepOriginalFormat(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PictureChanged() override { return S_OK; }
    // Writes Bytes() whole; fails when they cannot be had or written.
    HRESULT STDMETHODCALLTYPE SaveAsFile(LPSTREAM stream, BOOL, LONG* size) override;
    HRESULT STDMETHODCALLTYPE get_Attributes(DWORD* attributes) override { return inner_->get_Attributes(attributes); }

protected:
    explicit BytePicture(IPicture* inner = nullptr) noexcept : inner_(inner) {}
    bool Answers(REFIID iid) const override { return IsEqualIID(iid, IID_IPicture) != FALSE; }
    // The bytes a save writes; null when they cannot be made.
    virtual const std::vector<unsigned char>* Bytes() = 0;

    IPicture* inner_;
    long long charged_ = 0;
};

// A picture that keeps the encoded bytes it was read from, which its save
// writes back as they were, and reports the encoded picture's size (0.01 mm),
// whatever the inner picture it draws through holds.
class KeptBytesPicture : public BytePicture {
public:
    KeptBytesPicture(IPicture* inner, std::vector<unsigned char>&& source, LONG width, LONG height) noexcept
        : BytePicture(inner), bytes_(std::move(source)), width_(width), height_(height)
    {
    }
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

protected:
    const std::vector<unsigned char>* Bytes() override { return &bytes_; }

    std::vector<unsigned char> bytes_;
    LONG width_, height_;
};

// A copy of the n bytes for a picture to keep; false, the memory shortage
// noted (core/memory_shortage.h), when memory cannot be had for it.
bool CopyPictureBytes(const unsigned char* bytes, size_t n, std::vector<unsigned char>& copy);
