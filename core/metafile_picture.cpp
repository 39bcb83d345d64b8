#include "core/metafile_picture.h"
#include "core/byte_picture.h"
#include "core/memory_shortage.h"
#include "core/picture_check.h"
#include <new>
#include <utility>
#include <vector>

namespace {

long long Magnitude(long long v) { return v < 0 ? -v : v; }

// Its size is the one the header gave; its save writes the source bytes, as
// they were read. Playback maps the metafile's frame onto the rectangle it
// is drawn in, and the walk held its drawing within reach of the frame
// (core/metafile_reach.h): the whole picture is drawn at most
// kMaxPictureSide pixels a side, as large as its own size at the screen's
// pixels may be, and placed within that of the origin; past that it is not
// played.
class MetafilePicture : public KeptBytesPicture {
public:
    using KeptBytesPicture::KeptBytesPicture;

    HRESULT STDMETHODCALLTYPE Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                                     OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                                     LPCRECT bounds) override
    {
        if (!Within(x, cx, cxSrc, width_) || !Within(y, cy, cySrc, height_))
            return E_INVALIDARG;
        return KeptBytesPicture::Render(dc, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, bounds);
    }

private:
    // Along one axis: drawn at `at`, `drawn` pixels for `part` of the picture's `whole` (0.01 mm).
    static bool Within(LONG at, LONG drawn, LONG part, LONG whole)
    {
        long long side = Magnitude(drawn);
        if (part != 0 && Magnitude(part) < Magnitude(whole))
            side = side * Magnitude(whole) / Magnitude(part);
        return side <= kMaxPictureSide && Magnitude(at) <= kMaxPictureSide;
    }
};

} // namespace

IPicture* MakeMetafilePicture(HENHMETAFILE emf, const unsigned char* source, size_t n, LONG width, LONG height)
{
    if (!emf)
        return nullptr;
    std::vector<unsigned char> kept;
    if (!CopyPictureBytes(source, n, kept)) {
        DeleteEnhMetaFile(emf);
        return nullptr;
    }
    PICTDESC pd = {};
    pd.cbSizeofstruct = sizeof pd;
    pd.picType = PICTYPE_ENHMETAFILE;
    pd.emf.hemf = emf;
    IPicture* inner = nullptr;
    if (FAILED(OleCreatePictureIndirect(&pd, IID_IPicture, TRUE, (void**)&inner)) || !inner) {
        DeleteEnhMetaFile(emf);
        return nullptr;
    }
    MetafilePicture* picture = new (std::nothrow) MetafilePicture(inner, std::move(kept), width, height);
    if (!picture) {
        NoteMemoryShortage();
        inner->Release();
    }
    return picture;
}
