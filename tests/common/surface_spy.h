// A picture that draws through another and notes the surfaces it is
// rendered on, for the tests of a drawing that must cost no more than the
// place it is drawn in: the largest bitmap a renderer made to draw it on is
// what the drawing cost. Everything else is the inner picture's, its save
// and the marks it answers to (any other interface asked for) too, so that
// the code under test takes it for what it wraps.
#pragma once
#include <windows.h>
#include "core/byte_picture.h"

namespace testsupport {

class SurfaceSpy : public BytePicture {
public:
    // Takes over the caller's reference to inner.
    explicit SurfaceSpy(IPicture* inner) : BytePicture(inner) {}

    // Renders so far, and the largest surface (by its pixels) one was made on.
    int renders = 0;
    SIZE largest = {0, 0};
    // True once it was rendered, never on a surface wider than `width` or
    // taller than `height`.
    bool RenderedWithin(int width, int height) const
    {
        return renders > 0 && largest.cx <= width && largest.cy <= height;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out || IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPicture))
            return BytePicture::QueryInterface(iid, out);
        return inner_->QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                                     OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                                     LPCRECT bounds) override
    {
        ++renders;
        BITMAP bm = {};
        HGDIOBJ surface = GetCurrentObject(dc, OBJ_BITMAP);
        if (surface && GetObject(surface, sizeof bm, &bm) &&
            (long long)bm.bmWidth * bm.bmHeight > (long long)largest.cx * largest.cy)
            largest = {bm.bmWidth, bm.bmHeight};
        return inner_->Render(dc, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, bounds);
    }
    HRESULT STDMETHODCALLTYPE get_KeepOriginalFormat(BOOL* keep) override
    {
        return inner_->get_KeepOriginalFormat(keep);
    }
    HRESULT STDMETHODCALLTYPE SaveAsFile(LPSTREAM stream, BOOL memCopy, LONG* size) override
    {
        return inner_->SaveAsFile(stream, memCopy, size);
    }

protected:
    const std::vector<unsigned char>* Bytes() override { return nullptr; }
};

}  // namespace testsupport
