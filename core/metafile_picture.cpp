#include "core/metafile_picture.h"
#include "core/byte_picture.h"
#include <new>
#include <vector>

namespace {

// Its size is the one the header gave; its save writes the source bytes, as
// they were read.
using MetafilePicture = KeptBytesPicture;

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
