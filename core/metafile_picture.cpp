#include "core/metafile_picture.h"
#include "core/byte_picture.h"
#include <new>
#include <vector>

namespace {

// Its size is the one the header gave; its save writes the source bytes, as
// they were read.
class MetafilePicture : public BytePicture {
public:
    MetafilePicture(IPicture* inner, const unsigned char* source, size_t n, LONG width, LONG height)
        : BytePicture(inner), bytes_(source, source + n), width_(width), height_(height)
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

private:
    const std::vector<unsigned char>* Bytes() override { return &bytes_; }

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
