#include "core/picture_io.h"
#include "core/band_decode.h"
#include "core/byte_order.h"
#include "core/byte_picture.h"
#include "core/gdiplus_scope.h"
#include "core/memory_shortage.h"
#include "core/metafile_picture.h"
#include "core/picture_check.h"
#include "core/picture_claims.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include <shlwapi.h>
#include <wincodec.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// A picture decoded through GDI+: it draws through the bitmap it was decoded
// into and keeps the encoded bytes it came from, which its save writes back
// as they were read. Its size is the encoded picture's, also when the bitmap
// holds it smaller (at most what a slide shows).
class DecodedPicture : public KeptBytesPicture {
public:
    DecodedPicture(IPicture* inner, std::vector<unsigned char>&& source) noexcept
        : KeptBytesPicture(inner, std::move(source), 0, 0)
    {
    }
    // The encoded picture's size in 0.01 mm; the bitmap's is the inner picture's.
    void SetSize(LONG width, LONG height)
    {
        width_ = width;
        height_ = height;
    }
    // The source rectangle, given in the encoded picture's 0.01 mm, is the
    // same part of the bitmap.
    HRESULT STDMETHODCALLTYPE Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc,
                                     OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                                     LPCRECT bounds) override
    {
        OLE_XSIZE_HIMETRIC iw = 0;
        OLE_YSIZE_HIMETRIC ih = 0;
        inner_->get_Width(&iw);
        inner_->get_Height(&ih);
        if (iw != width_ && width_ > 0) {
            xSrc = (OLE_XPOS_HIMETRIC)((long long)xSrc * iw / width_);
            cxSrc = (OLE_XSIZE_HIMETRIC)((long long)cxSrc * iw / width_);
        }
        if (ih != height_ && height_ > 0) {
            ySrc = (OLE_YPOS_HIMETRIC)((long long)ySrc * ih / height_);
            cySrc = (OLE_YSIZE_HIMETRIC)((long long)cySrc * ih / height_);
        }
        return inner_->Render(dc, x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, bounds);
    }
};

// Whether the bitmap is one of w x h.
bool HasSize(HBITMAP bitmap, UINT w, UINT h)
{
    BITMAP info = {};
    return bitmap && GetObject(bitmap, sizeof info, &info) == sizeof info && info.bmWidth == (LONG)w &&
           info.bmHeight == (LONG)h;
}

// The bitmap's size for a picture of w x h: the picture's own, or scaled
// down, keeping its proportions, to the hold's box.
void HeldSize(unsigned long long w, unsigned long long h, const PictureHold& hold, UINT& bw, UINT& bh)
{
    const unsigned long long mw = (unsigned long long)std::max(1, hold.maxWidth);
    const unsigned long long mh = (unsigned long long)std::max(1, hold.maxHeight);
    if (w <= mw && h <= mh) {
        bw = (UINT)w;
        bh = (UINT)h;
    } else if (w * mh >= h * mw) {
        bw = (UINT)mw;
        bh = (UINT)std::max<unsigned long long>(1, h * mw / w);
    } else {
        bh = (UINT)mh;
        bw = (UINT)std::max<unsigned long long>(1, w * mh / h);
    }
}

// Pixels to 0.01 mm at the screen's 96 pixels per inch.
LONG PixelsToHimetric(long long pixels)
{
    return (LONG)std::min<long long>(pixels * 2540 / 96, 0x7FFFFFFF);
}

// The mark a placeholder answers to (QueryInterface), whatever wraps it.
const IID kPlaceholderMark = {0x6f2c1a57, 0x93d4, 0x4b0e, {0x8a, 0x61, 0x2e, 0x5d, 0xc7, 0x40, 0x1b, 0x98}};

// A picture kept as its bytes alone: one plain grey, drawn from a bitmap of
// one pixel at whatever size it is asked for.
class PlaceholderPicture : public DecodedPicture {
public:
    using DecodedPicture::DecodedPicture;

protected:
    bool Answers(REFIID iid) const override
    {
        return IsEqualIID(iid, kPlaceholderMark) || DecodedPicture::Answers(iid);
    }
};

// A picture kept as its bytes alone: it draws a plain grey placeholder of
// width x height (0.01 mm) and saves the bytes it was read from. Null when
// memory cannot be had for it.
IPicture* Placeholder(const unsigned char* bytes, size_t n, LONG width, LONG height)
{
    std::vector<unsigned char> kept;
    if (!CopyPictureBytes(bytes, n, kept))
        return nullptr;
    uint32_t* bits = nullptr;
    HBITMAP grey = MakeDib32(1, 1, &bits);
    if (!grey)
        return nullptr;
    *bits = 0xFFC0C0C0;
    IPicture* inner = MakeBitmapPicture(grey, true);
    if (!inner) {
        DeleteObject(grey);
        return nullptr;
    }
    DecodedPicture* picture = new (std::nothrow) PlaceholderPicture(inner, std::move(kept));
    if (!picture) {
        inner->Release();
        return nullptr;
    }
    picture->SetSize(width, height);
    return picture;
}

// A w x h picture (pixels) that was not decoded for the budget, kept as
// its bytes. Counted for the user's message.
IPicture* KeptAsBytes(const unsigned char* bytes, size_t n, long long w, long long h)
{
    NoteUndecodedPicture();
    IPicture* picture = Placeholder(bytes, n, PixelsToHimetric(std::max(1LL, w)), PixelsToHimetric(std::max(1LL, h)));
    if (!picture)
        NoteMemoryShortage();
    return picture;
}

// The same for a picture whose decoding memory could not be had for.
IPicture* KeptForMemory(const unsigned char* bytes, size_t n, long long w, long long h)
{
    NoteMemoryShortage();
    return KeptAsBytes(bytes, n, w, h);
}

// The size, in 0.01 mm, that the header of a picture which cannot be shown
// gives: a raster picture's claimed pixels, a placeable metafile's bounds
// over its units per inch, an enhanced metafile's frame. Held to at most
// kMaxPictureSide pixels a side, keeping its proportions, and to at least a
// pixel; a square of kRefusedPictureSide pixels when the bytes give no size.
void RefusedPictureSize(const unsigned char* b, size_t n, LONG& width, LONG& height)
{
    const double perPixel = 2540.0 / 96;
    double w = 0, h = 0;
    long long cw = 0, ch = 0;
    const PictureFormat format = IdentifyPicture(b, n);
    if (PictureClaimedSize(b, n, cw, ch)) {
        w = (double)cw * perPixel;
        h = (double)ch * perPixel;
    } else if (format == PictureFormat::Wmf && n >= 22) {
        const int inch = (int)Le16(b + 14);
        const int left = (int16_t)Le16(b + 6), top = (int16_t)Le16(b + 8);
        const int right = (int16_t)Le16(b + 10), bottom = (int16_t)Le16(b + 12);
        if (inch > 0) {
            w = std::abs(right - left) * 2540.0 / inch;
            h = std::abs(bottom - top) * 2540.0 / inch;
        }
    } else if (format == PictureFormat::Emf && n >= 40) {
        w = std::fabs((double)(int32_t)Le32(b + 32) - (int32_t)Le32(b + 24));
        h = std::fabs((double)(int32_t)Le32(b + 36) - (int32_t)Le32(b + 28));
    }
    if (!(w > 0 && h > 0))
        w = h = kRefusedPictureSide * perPixel;
    const double most = kMaxPictureSide * perPixel;
    if (w > most || h > most) {
        const double scale = most / std::max(w, h);
        w *= scale;
        h *= scale;
    }
    width = (LONG)std::max(perPixel, w);
    height = (LONG)std::max(perPixel, h);
}

// A picture of a document that cannot be shown, kept as its bytes. Counted
// for the user's message once it is kept.
IPicture* KeptRefused(const unsigned char* bytes, size_t n)
{
    LONG w = 0, h = 0;
    RefusedPictureSize(bytes, n, w, h);
    IPicture* picture = Placeholder(bytes, n, w, h);
    if (picture)
        NoteRefusedPicture();
    return picture;
}

// A picture of the system's loader that gives back, when released, the
// pixels it took from the document's budget. Everything else is the
// loader's picture's own, its save too.
class LoadedPicture : public BytePicture {
public:
    LoadedPicture(IPicture* inner, long long charged) noexcept : BytePicture(inner) { SetCharged(charged); }
    HRESULT STDMETHODCALLTYPE get_KeepOriginalFormat(BOOL* keep) override { return inner_->get_KeepOriginalFormat(keep); }
    HRESULT STDMETHODCALLTYPE put_KeepOriginalFormat(BOOL keep) override { return inner_->put_KeepOriginalFormat(keep); }
    HRESULT STDMETHODCALLTYPE PictureChanged() override { return inner_->PictureChanged(); }
    HRESULT STDMETHODCALLTYPE SaveAsFile(LPSTREAM stream, BOOL memCopy, LONG* size) override
    {
        return inner_->SaveAsFile(stream, memCopy, size);
    }

protected:
    const std::vector<unsigned char>* Bytes() override { return nullptr; }
};

// The picture of w x h pixels that `inner`, a bitmap picture, holds (at its
// own size or smaller), saving `bytes`; it takes over `taken` pixels of the
// budget (given back, with inner released, when it cannot be made).
IPicture* Decoded(IPicture* inner, std::vector<unsigned char>&& bytes, long long w, long long h, long long taken)
{
    OLE_HANDLE handle = 0;
    BITMAP info = {};
    if (SUCCEEDED(inner->get_Handle(&handle)))
        GetObject((HBITMAP)(UINT_PTR)handle, sizeof info, &info);
    OLE_XSIZE_HIMETRIC iw = 0;
    OLE_YSIZE_HIMETRIC ih = 0;
    inner->get_Width(&iw);
    inner->get_Height(&ih);
    DecodedPicture* picture = new (std::nothrow) DecodedPicture(inner, std::move(bytes));
    if (!picture) {
        NoteMemoryShortage();
        inner->Release();
        GiveBackDecodedPixels(taken);
        return nullptr;
    }
    picture->SetCharged(taken);
    picture->SetSize(info.bmWidth > 0 ? (LONG)((long long)iw * w / info.bmWidth) : iw,
                     info.bmHeight > 0 ? (LONG)((long long)ih * h / info.bmHeight) : ih);
    return picture;
}

// Decoded, keeping a copy of the n bytes; null when memory cannot be had
// for it (inner released, `taken` given back).
IPicture* DecodedFromBytes(IPicture* inner, const unsigned char* bytes, size_t n, long long w, long long h,
                           long long taken)
{
    std::vector<unsigned char> kept;
    if (!CopyPictureBytes(bytes, n, kept)) {
        inner->Release();
        GiveBackDecodedPixels(taken);
        return nullptr;
    }
    return Decoded(inner, std::move(kept), w, h, taken);
}

// Decodes checked picture bytes through GDI+ into a 32-bit bitmap (alpha kept
// in the pixels) of at most the hold's box, in a picture that keeps the
// bytes; null when GDI+ refuses them. `taken` pixels were taken from the
// budget for it beforehand (the picture takes them over, or they are given
// back); a picture the budget or memory cannot take is kept as bytes.
IPicture* DecodeWithGdiPlus(const unsigned char* bytes, size_t n, const PictureHold& hold, long long taken)
{
    // The bitmap is made first, at the size the header claims: GDI+ keeps its
    // decoder's pixels for good when memory for its own copy of them cannot
    // be had, and a picture whose bitmap cannot be had is kept as its bytes
    // before GDI+ asks for any memory.
    FwBitmap bitmap;
    uint32_t* bits = nullptr;
    UINT w = 0, h = 0;
    bool noMemory = false, budgetFull = false, filled = false;
    long long cw = 0, ch = 0;
    if (PictureClaimedSize(bytes, n, cw, ch) && cw > 0 && ch > 0 && cw <= kMaxPictureSide && ch <= kMaxPictureSide) {
        UINT bw = 0, bh = 0;
        HeldSize((unsigned long long)cw, (unsigned long long)ch, hold, bw, bh);
        bitmap.Reset(MakeDib32((int)bw, (int)bh, &bits));
        if (!bitmap) {
            GiveBackDecodedPixels(taken);
            return KeptForMemory(bytes, n, cw, ch);
        }
    }
    IStream* stream = SHCreateMemStream(bytes, (UINT)n);
    if (!stream) {
        GiveBackDecodedPixels(taken);
        return nullptr;
    }
    {
        GdiPlusScope gdi;
        if (gdi.ok()) {
            Gdiplus::Bitmap image(stream);
            w = image.GetWidth();
            h = image.GetHeight();
            UINT bw = 0, bh = 0;
            HeldSize(w, h, hold, bw, bh);
            noMemory = image.GetLastStatus() == Gdiplus::OutOfMemory;
            if (image.GetLastStatus() == Gdiplus::Ok && w > 0 && h > 0 && w <= (UINT)kMaxPictureSide &&
                h <= (UINT)kMaxPictureSide && (long long)w * h <= kMaxPicturePixels) {
                // The budget takes the bitmap's own pixels.
                const long long need = hold.budgeted ? (long long)bw * bh : 0;
                if (need != taken) {
                    GiveBackDecodedPixels(taken);
                    taken = TakeDecodedPixels(need) ? need : -1;
                }
                if (taken < 0) {
                    bitmap.Reset();
                    noMemory = budgetFull = true;
                    taken = 0;
                } else if (!HasSize(bitmap, bw, bh)) {
                    bitmap.Reset(MakeDib32((int)bw, (int)bh, &bits));
                    noMemory = !bitmap;
                }
                if (bitmap && (bw != w || bh != h)) {
                    // Smaller: each pixel of the bitmap takes the one at its
                    // centre, row by row, alpha and all.
                    std::vector<uint32_t> row;
                    try {
                        row.resize(w);
                    } catch (const std::bad_alloc&) {
                        bitmap.Reset();
                        noMemory = true;
                    }
                    for (UINT ty = 0; ty < bh && bitmap; ++ty) {
                        const UINT sy = CentreSample(ty, h, bh);
                        Gdiplus::BitmapData data = {};
                        data.Width = w;
                        data.Height = 1;
                        data.Stride = (INT)(w * 4);
                        data.PixelFormat = PixelFormat32bppARGB;
                        data.Scan0 = row.data();
                        Gdiplus::Rect line(0, (INT)sy, (INT)w, 1);
                        if (image.LockBits(&line, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                           PixelFormat32bppARGB, &data) != Gdiplus::Ok ||
                            image.UnlockBits(&data) != Gdiplus::Ok) {
                            bitmap.Reset();
                            break;
                        }
                        uint32_t* out = bits + (size_t)ty * bw;
                        for (UINT tx = 0; tx < bw; ++tx)
                            out[tx] = row[CentreSample(tx, w, bw)];
                    }
                    filled = (bool)bitmap;
                } else if (bitmap) {
                    Gdiplus::BitmapData data = {};
                    data.Width = w;
                    data.Height = h;
                    data.Stride = (INT)(w * 4);
                    data.PixelFormat = PixelFormat32bppARGB;
                    data.Scan0 = bits;
                    Gdiplus::Rect all(0, 0, (INT)w, (INT)h);
                    filled = image.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                            PixelFormat32bppARGB, &data) == Gdiplus::Ok &&
                             image.UnlockBits(&data) == Gdiplus::Ok;
                }
            }
        }
    }
    stream->Release();
    if (!filled)
        bitmap.Reset();
    IPicture* inner = bitmap ? MakeBitmapPicture(bitmap, true) : nullptr;
    if (!inner) {
        GiveBackDecodedPixels(taken);
        if (noMemory) {
            if (cw <= 0 || ch <= 0) {
                cw = w;
                ch = h;
            }
            return budgetFull ? KeptAsBytes(bytes, n, cw, ch) : KeptForMemory(bytes, n, cw, ch);
        }
        return nullptr;
    }
    bitmap.Release();   // the picture owns it now
    return DecodedFromBytes(inner, bytes, n, w, h, taken);
}

// Which container the system's imaging components read a picture of this
// format through, and the bytes they read: a PNG or a TIFF whole, an
// icon's first image alone when it is a PNG (the picture the icon's
// decoder makes, without the copy of its pixels that decoder keeps), any
// other icon whole. False for the formats left to GDI+.
bool ImagingSource(PictureFormat format, const unsigned char* bytes, size_t n, GUID& container,
                   const unsigned char*& from, size_t& size)
{
    from = bytes;
    size = n;
    switch (format) {
    case PictureFormat::Png: container = GUID_ContainerFormatPng; return true;
    case PictureFormat::Tiff: container = GUID_ContainerFormatTiff; return true;
    case PictureFormat::Icon: {
        size_t offset = 0, length = 0;
        bool png = false;
        if (!IconFirstImage(bytes, n, offset, length, png))
            return false;
        if (png) {
            from = bytes + offset;
            size = length;
        }
        container = png ? GUID_ContainerFormatPng : GUID_ContainerFormatIco;
        return true;
    }
    default: return false;
    }
}

// Decodes checked PNG, TIFF or icon bytes through the system's imaging
// components into a 32-bit bitmap (alpha kept in the pixels) of at most the
// hold's box, in a picture that keeps the bytes: the same picture as GDI+
// gives, at no more than the decoder's own pixels beside the bitmap, and
// without GDI+, which keeps a PNG decoder's pixels for good when memory
// for its own copy cannot be had. Null when the decoder refuses them.
// `taken` as for DecodeWithGdiPlus; but when the components cannot read the
// bytes (*otherKind: they cannot be had, or give pixels they cannot convert
// or that are premultiplied), the pixels stay taken, for GDI+ to decode them.
IPicture* DecodeThroughImaging(PictureFormat format, const unsigned char* bytes, size_t n, const PictureHold& hold,
                               long long taken, bool* otherKind)
{
    *otherKind = false;
    GUID container = {};
    const unsigned char* from = nullptr;
    size_t size = 0;
    if (!ImagingSource(format, bytes, n, container, from, size)) {
        *otherKind = true;
        return nullptr;
    }
    long long cw = 0, ch = 0;
    PictureClaimedSize(bytes, n, cw, ch);
    ImagingFrame frame;
    const BandResult opened = frame.Open(from, size, container);
    if (opened == BandResult::OtherKind) {
        *otherKind = true;
        return nullptr;
    }
    if (opened != BandResult::Opaque) {
        GiveBackDecodedPixels(taken);
        return opened == BandResult::NoMemory ? KeptForMemory(bytes, n, cw, ch) : nullptr;
    }
    const UINT w = frame.width(), h = frame.height();
    if (w > (UINT)kMaxPictureSide || h > (UINT)kMaxPictureSide || (long long)w * h > kMaxPicturePixels) {
        GiveBackDecodedPixels(taken);
        return nullptr;
    }
    // The budget takes the bitmap's own pixels.
    UINT bw = 0, bh = 0;
    HeldSize(w, h, hold, bw, bh);
    const long long need = hold.budgeted ? (long long)bw * bh : 0;
    if (need != taken) {
        GiveBackDecodedPixels(taken);
        taken = TakeDecodedPixels(need) ? need : -1;
    }
    if (taken < 0)
        return KeptAsBytes(bytes, n, w, h);
    BandBitmap bitmap;
    const BandResult read = frame.Read(bw, bh, bitmap);
    frame.Close();   // the decoder's pixels go before the picture is made
    IPicture* inner = read == BandResult::Alpha ? MakeBitmapPicture(bitmap.bitmap(), true) : nullptr;
    if (!inner) {
        GiveBackDecodedPixels(taken);
        if (read == BandResult::Refused)
            return nullptr;
        return KeptForMemory(bytes, n, w, h);
    }
    bitmap.Release();   // the picture owns it now
    return DecodedFromBytes(inner, bytes, n, w, h, taken);
}

// A metafile picture made from checked metafile bytes: an EMF as it is, a
// placeable WMF converted at the size its header gives; either keeps all n
// bytes it was read from (what follows the records too) for saving. Null
// when the system refuses the bits.
IPicture* DecodeMetafile(PictureFormat format, const unsigned char* b, size_t n)
{
    auto u32 = [&](size_t at) { return (UINT)Le32(b + at); };
    auto s32 = [&](size_t at) { return (LONG)(int32_t)Le32(b + at); };
    auto s16 = [&](size_t at) { return (int)(int16_t)Le16(b + at); };
    if (format == PictureFormat::Emf) {
        // The checked length from the header, which lies within the n bytes;
        // the size is the header's frame, in 0.01 mm.
        UINT bytes = u32(48);
        if (bytes > n)
            return nullptr;
        // The walk held the frame to a raster picture's bounds.
        long long w = (long long)s32(32) - s32(24), h = (long long)s32(36) - s32(28);
        return MakeMetafilePicture(SetEnhMetaFileBits(bytes, b), b, n, (LONG)std::llabs(w), (LONG)std::llabs(h));
    }
    int inch = (int)Le16(b + 14);
    UINT words = u32(22 + 6);
    if (inch <= 0 || (size_t)words > (n - 22) / 2)
        return nullptr;
    METAFILEPICT mfp = {};
    mfp.mm = MM_ANISOTROPIC;
    mfp.xExt = MulDiv(std::abs(s16(10) - s16(6)), 2540, inch);
    mfp.yExt = MulDiv(std::abs(s16(12) - s16(8)), 2540, inch);
    HENHMETAFILE emf = SetWinMetaFileBits(words * 2, b + 22, nullptr, &mfp);
    return MakeMetafilePicture(emf, b, n, mfp.xExt, mfp.yExt);
}

}  // namespace

IPicture* LoadPictureFromBlock(HGLOBAL block, size_t n, const PictureHold& hold)
{
    if (!block)
        return nullptr;
    if (n == 0 || n > 0x7FFFFFFF) {
        GlobalFree(block);
        return nullptr;
    }
    // The bytes are checked first, then decoded the way they were identified:
    // metafiles through the metafile calls; PNG, TIFF, icons holding a PNG
    // and icons larger than the hold's box through the system's imaging
    // components; the bitmaps the system's loader misreads and every other
    // picture larger than the hold's box through GDI+; the rest through the
    // system's picture loader. The pixels a raster picture
    // will hold are taken from the budget before it is decoded. Memory
    // that cannot be had on the way keeps the picture as its bytes, or,
    // when not even they can be kept, gives null; nothing is thrown.
    const unsigned char* bytes = (const unsigned char*)GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    PictureFormat format = PictureFormat::Unknown;
    try {
        format = CheckPictureBytes(bytes, n);
    } catch (const std::bad_alloc&) {
        // Too little memory even to walk the picture's header.
        NoteMemoryShortage();
        GlobalUnlock(block);
        GlobalFree(block);
        return nullptr;
    }
    long long cw = 0, ch = 0;
    const bool claims = format != PictureFormat::Unknown && PictureClaimedSize(bytes, n, cw, ch);
    const bool fits = !claims || (cw <= hold.maxWidth && ch <= hold.maxHeight);
    IPicture* picture = nullptr;
    bool viaLoader = format != PictureFormat::Unknown && LoaderReadsFromStart(format) &&
                     !NeedsGdiPlusDecode(format, bytes, n) && fits;
    long long taken = 0;
    if (format == PictureFormat::Wmf || format == PictureFormat::Emf) {
        picture = DecodeMetafile(format, bytes, n);
        viaLoader = false;
    } else if (format != PictureFormat::Unknown) {
        if (hold.budgeted && claims) {
            UINT bw = 0, bh = 0;
            HeldSize((unsigned long long)cw, (unsigned long long)ch, hold, bw, bh);
            taken = viaLoader ? cw * ch : (long long)bw * bh;
        }
        if (!TakeDecodedPixels(taken)) {
            picture = KeptAsBytes(bytes, n, cw, ch);
            viaLoader = false;
        } else if (!viaLoader) {
            bool otherKind = false;
            picture = DecodeThroughImaging(format, bytes, n, hold, taken, &otherKind);
            if (otherKind)
                picture = DecodeWithGdiPlus(bytes, n, hold, taken);
        }
    }
    if (!viaLoader) {
        // Bytes refused by their check or by the decoder.
        if (!picture && hold.keepRefused)
            picture = KeptRefused(bytes, n);
        GlobalUnlock(block);
        GlobalFree(block);
        return picture;
    }
    // Kept aside in case the loader runs out of memory or refuses them.
    std::vector<unsigned char> kept;
    if ((hold.budgeted || hold.keepRefused) && !CopyPictureBytes(bytes, n, kept)) {
        GlobalUnlock(block);
        GlobalFree(block);
        GiveBackDecodedPixels(taken);
        return nullptr;
    }
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);
        GiveBackDecodedPixels(taken);
        return nullptr;
    }
    // From here the stream owns the block.
    HRESULT hr = OleLoadPicture(stream, (LONG)n, FALSE, IID_IPicture, (void**)&picture);
    stream->Release();
    if (FAILED(hr) || !picture) {
        if (picture)
            picture->Release();
        GiveBackDecodedPixels(taken);
        if (hr == E_OUTOFMEMORY) {
            if (kept.empty()) {
                NoteMemoryShortage();
                return nullptr;
            }
            return KeptForMemory(kept.data(), kept.size(), cw, ch);
        }
        return hold.keepRefused && !kept.empty() ? KeptRefused(kept.data(), kept.size()) : nullptr;
    }
    if (!hold.budgeted)
        return picture;
    LoadedPicture* loaded = new (std::nothrow) LoadedPicture(picture, taken);
    if (!loaded) {
        NoteMemoryShortage();
        picture->Release();
        GiveBackDecodedPixels(taken);
    }
    return loaded;
}

IPicture* LoadJpegInBands(IStream* stream, long long width, long long height, const PictureHold& hold,
                          const std::function<void()>& decoded,
                          const std::function<bool(std::vector<unsigned char>&)>& takeBytes, bool* otherKind,
                          BandBitmap* spare)
{
    if (otherKind)
        *otherKind = false;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > kMaxPicturePixels)
        return nullptr;
    UINT bw = 0, bh = 0;
    HeldSize((unsigned long long)width, (unsigned long long)height, hold, bw, bh);
    const long long taken = hold.budgeted ? (long long)bw * bh : 0;
    std::vector<unsigned char> bytes;
    if (!TakeDecodedPixels(taken))
        return takeBytes(bytes) ? KeptAsBytes(bytes.data(), bytes.size(), width, height) : nullptr;
    // The caller's bitmap when it has the held size; else one made now,
    // mapped while the decoder works, or, when the caller's must go first,
    // once it has gone.
    const bool reuse = spare && spare->width() == (int)bw && spare->height() == (int)bh;
    BandBitmap made;
    if (!spare && !made.Make((int)bw, (int)bh)) {
        GiveBackDecodedPixels(taken);
        return takeBytes(bytes) ? KeptAsBytes(bytes.data(), bytes.size(), width, height) : nullptr;
    }
    BandBitmap& bitmap = reuse ? *spare : made;
    const BandResult result = DecodeJpegInBands(
        stream, (UINT)width, (UINT)height, bw, bh,
        [&] {
            if (decoded)
                decoded();
            if (spare && !reuse)
                spare->Reset();
        },
        bitmap, !spare);
    IPicture* inner = result == BandResult::Opaque ? MakeBitmapPicture(bitmap.bitmap(), true) : nullptr;
    if (!inner) {
        GiveBackDecodedPixels(taken);
        if (otherKind)
            *otherKind = result == BandResult::OtherKind;
        // A bitmap memory could not be had for keeps the picture as its bytes.
        if (result == BandResult::NoMemory && takeBytes(bytes))
            return KeptForMemory(bytes.data(), bytes.size(), width, height);
        return nullptr;
    }
    bitmap.Release();   // the picture owns it now
    if (!takeBytes(bytes)) {
        inner->Release();
        GiveBackDecodedPixels(taken);
        return nullptr;
    }
    return Decoded(inner, std::move(bytes), width, height, taken);
}

IPicture* ReadPicture(FILE* file, HGLOBAL block, DWORD n, const PictureHold& hold)
{
    if (!block)
        return nullptr;
    void* p = GlobalLock(block);
    size_t got = 0;
    if (p) {
        got = n ? std::fread(p, 1, n, file) : 0;
        GlobalUnlock(block);
    }
    if (!p || got != n || n == 0) {
        GlobalFree(block);
        return nullptr;
    }
    return LoadPictureFromBlock(block, n, hold);
}

HGLOBAL CopyToMovableBlock(const void* bytes, size_t n)
{
    if (!bytes || n == 0)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n);
    if (!block) {
        NoteMemoryShortage();
        return nullptr;
    }
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, bytes, n);
    GlobalUnlock(block);
    return block;
}

IPicture* LoadPictureFromBytes(const void* bytes, size_t n, const PictureHold& hold)
{
    if (n > 0x7FFFFFFF)
        return nullptr;
    HGLOBAL block = CopyToMovableBlock(bytes, n);
    return block ? LoadPictureFromBlock(block, n, hold) : nullptr;
}

namespace {

// Whether a stream or picture call failed for want of memory.
bool OutOfMemory(HRESULT hr)
{
    return hr == E_OUTOFMEMORY || hr == STG_E_INSUFFICIENTMEMORY || hr == STG_E_MEDIUMFULL;
}

// Saves the picture with its own save operation into a memory stream and
// copies what it wrote out. Memory that cannot be had for the stream or the
// copy is noted; the stream, its block and its lock are let go on every
// path.
int SaveToMemory(IPicture* picture, BOOL memCopy, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    IStream* stream = nullptr;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(hr) || !stream) {
        if (OutOfMemory(hr))
            NoteMemoryShortage();
        return 0;
    }
    LONG size = 0;
    hr = picture->SaveAsFile(stream, memCopy, &size);
    if (OutOfMemory(hr))
        NoteMemoryShortage();
    int ok = 0;
    STATSTG st = {};
    HGLOBAL h = nullptr;
    if (SUCCEEDED(hr) && SUCCEEDED(stream->Stat(&st, STATFLAG_NONAME)) && st.cbSize.QuadPart > 0 &&
        st.cbSize.QuadPart < 0x7FFFFFFF && SUCCEEDED(GetHGlobalFromStream(stream, &h)) && h) {
        if (const unsigned char* p = (const unsigned char*)GlobalLock(h)) {
            ok = CopyPictureBytes(p, (size_t)st.cbSize.QuadPart, bytes) ? 1 : 0;
            GlobalUnlock(h);
        }
    }
    stream->Release();
    return ok;
}

}  // namespace

int BitmapToBmpBytes(HBITMAP bitmap, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    BITMAP bm = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    int bits = bm.bmBitsPixel * bm.bmPlanes;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        bits = 24;
    int colours = bits <= 8 ? (1 << bits) : 0;
    size_t infoSize = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
    unsigned char info[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
    BITMAPINFO* bi = (BITMAPINFO*)info;
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = bm.bmWidth;
    bi->bmiHeader.biHeight = bm.bmHeight;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = (WORD)bits;
    bi->bmiHeader.biCompression = BI_RGB;
    size_t stride = (((size_t)bm.bmWidth * bits + 31) / 32) * 4;
    size_t imageSize = stride * bm.bmHeight;
    bi->bmiHeader.biSizeImage = (DWORD)imageSize;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = (DWORD)(sizeof fh + infoSize);
    fh.bfSize = (DWORD)(fh.bfOffBits + imageSize);
    // The pixels are read straight into their place in the file.
    try {
        bytes.resize(fh.bfSize);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        std::vector<unsigned char>().swap(bytes);
        return 0;
    }
    HDC dc = GetDC(nullptr);
    int lines = GetDIBits(dc, bitmap, 0, bm.bmHeight, bytes.data() + fh.bfOffBits, bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (lines != bm.bmHeight) {
        bytes.clear();
        return 0;
    }
    // GetDIBits may rewrite the header fields; keep the ones this file uses.
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biCompression = BI_RGB;
    bi->bmiHeader.biSizeImage = (DWORD)imageSize;
    bi->bmiHeader.biClrUsed = 0;
    bi->bmiHeader.biClrImportant = 0;
    std::memcpy(bytes.data(), &fh, sizeof fh);
    std::memcpy(bytes.data() + sizeof fh, info, infoSize);
    return 1;
}

int GetPictureBytes(IPicture* picture, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!picture)
        return 0;
    // A save memory could not be had for is not tried again another way: the
    // picture's bytes are what it saves, and the memory is not there.
    MemoryShortageWatch shortage;
    if (SaveToMemory(picture, FALSE, bytes) && !bytes.empty())
        return 1;
    if (shortage.Seen())
        return 0;
    if (SaveToMemory(picture, TRUE, bytes) && !bytes.empty())
        return 1;
    if (shortage.Seen())
        return 0;
    // A picture made from a bitmap handle may save nothing: write its bitmap as
    // the BMP file that a picture of that kind is stored as.
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
        SUCCEEDED(picture->get_Handle(&handle)) && handle)
        return BitmapToBmpBytes((HBITMAP)(UINT_PTR)handle, bytes);
    return 0;
}

namespace {

// The bitmap a bitmap picture holds, when it is no larger than a slide shows.
bool HeldBitmap(IPicture* picture, BITMAP& held)
{
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    held = BITMAP();
    return picture && SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
           SUCCEEDED(picture->get_Handle(&handle)) && handle &&
           GetObject((HBITMAP)(UINT_PTR)handle, sizeof held, &held) == sizeof held && held.bmWidth > 0 &&
           held.bmHeight > 0 && held.bmWidth <= kMaxShownPictureSide && held.bmHeight <= kMaxShownPictureSide;
}

} // namespace

void HeldPictureSize(IPicture* picture, int& w, int& h)
{
    BITMAP held;
    if (HeldBitmap(picture, held)) {
        w = std::min(w, (int)held.bmWidth);
        h = std::min(h, (int)held.bmHeight);
        return;
    }
    if (w <= kMaxShownPictureSide && h <= kMaxShownPictureSide)
        return;
    UINT bw = 0, bh = 0;
    HeldSize((unsigned long long)std::max(1, w), (unsigned long long)std::max(1, h), PictureHold(), bw, bh);
    w = (int)bw;
    h = (int)bh;
}

bool IsPlaceholderPicture(IPicture* picture)
{
    IUnknown* mark = nullptr;
    if (!picture || FAILED(picture->QueryInterface(kPlaceholderMark, reinterpret_cast<void**>(&mark))) || !mark)
        return false;
    mark->Release();
    return true;
}

void HoldPlaceholderToShown(IPicture* picture, int shownWidth, int shownHeight, int& w, int& h)
{
    if (!IsPlaceholderPicture(picture))
        return;
    w = std::max(1, std::min(w, shownWidth));
    h = std::max(1, std::min(h, shownHeight));
}

IPicture* MakeBitmapPicture(HBITMAP bitmap, bool owns)
{
    if (!bitmap)
        return nullptr;
    PICTDESC pd = {};
    pd.cbSizeofstruct = sizeof pd;
    pd.picType = PICTYPE_BITMAP;
    pd.bmp.hbitmap = bitmap;
    IPicture* picture = nullptr;
    if (FAILED(OleCreatePictureIndirect(&pd, IID_IPicture, owns ? TRUE : FALSE, (void**)&picture)))
        return nullptr;
    return picture;
}
