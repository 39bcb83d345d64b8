// Loading and storing the pixel buffers of the pixel transition families.
#include "show/transition_pixels.h"
#include <cstring>
#include <new>
#include "render/figure_fill.h"
#include "show/transition_frame_bits.h"
#include "show/transition_workers.h"

std::vector<uint8_t>& TransitionPixels::Storage(int i) {
    static std::vector<uint8_t> buffers[3];
    return buffers[i];
}

namespace {

// What the old and new buffers hold: the pictures read for one run of an
// engine. While the run goes on (see KeptFor) with the same two bitmaps and
// layout, a step uses them as they are rather than reading 2 x W x H pixels
// through GDI again. The show window, the player and the editor's test and
// output draw both pictures before a run's first step and not during it;
// a caller that did would call ChangeSlide::PicturesChanged.
struct KeptPictures {
    transition_frame_bits::KeptFor made;
    HBITMAP oldBitmap = nullptr, newBitmap = nullptr;
    int width = 0, height = 0, stride = 0, bitsPerPixel = 0;
};

KeptPictures& Kept() {
    static KeptPictures kept;
    return kept;
}

}  // namespace

void TransitionPixels::Forget() { Kept().made.valid = false; }

int TransitionPixels::Load(const TransitionStep& step, bool blackOutput) {
    if (!step.newPicture.Present() || !step.destination.Present()) return 0;
    BITMAP bm;
    if (!GetObject(step.newPicture.bitmap, sizeof bm, &bm)) return 0;
    if (bm.bmBitsPixel < 16 || bm.bmBitsPixel > 32) return 0;
    width = bm.bmWidth;
    height = bm.bmHeight;
    stride = ChangeSlide::BitmapRowBytes(bm);
    bytesPerPixel = bm.bmBitsPixel / 8;
    const size_t size = (size_t)stride * height;
    KeptPictures& kept = Kept();
    const HBITMAP oldBitmap = step.oldPicture.Present() ? step.oldPicture.bitmap : nullptr;
    const bool same = kept.oldBitmap == oldBitmap && kept.newBitmap == step.newPicture.bitmap &&
                      kept.width == width && kept.height == height && kept.stride == stride &&
                      kept.bitsPerPixel == bm.bmBitsPixel && oldBits.size() == size &&
                      newBits.size() == size;
    if (same && kept.made.Holds(step)) {
        try {
            out.resize(size);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        if (blackOutput) {
            uint8_t* o = out.data();
            const size_t rowBytes = (size_t)stride;
            transition_workers::ForRowBands(height, [&](int y0, int y1) {
                std::memset(o + y0 * rowBytes, 0, (y1 - y0) * rowBytes);
            });
        }
        return 1;
    }
    kept.made.valid = false;
    try {
        oldBits.resize(size);
        newBits.resize(size);
        out.resize(size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    GetBitmapBits(step.newPicture.bitmap, (LONG)size, newBits.data());
    bool oldRead = false;
    if (step.oldPicture.Present()) {
        BITMAP ob;
        if (GetObject(step.oldPicture.bitmap, sizeof ob, &ob) && ChangeSlide::BitmapRowBytes(ob) == stride &&
            ob.bmBitsPixel == bm.bmBitsPixel)
            oldRead = GetBitmapBits(step.oldPicture.bitmap, (LONG)size, oldBits.data()) == (LONG)size;
    }
    // The output starts black, and so does the old picture when there is none.
    uint8_t* o = out.data();
    uint8_t* b = oldBits.data();
    const size_t rowBytes = (size_t)stride;
    transition_workers::ForRowBands(height, [&](int y0, int y1) {
        if (blackOutput) std::memset(o + y0 * rowBytes, 0, (y1 - y0) * rowBytes);
        if (!oldRead) std::memset(b + y0 * rowBytes, 0, (y1 - y0) * rowBytes);
    });
    kept.oldBitmap = oldBitmap;
    kept.newBitmap = step.newPicture.bitmap;
    kept.width = width;
    kept.height = height;
    kept.stride = stride;
    kept.bitsPerPixel = bm.bmBitsPixel;
    kept.made.Set(step);
    return 1;
}

void TransitionPixels::Store(const TransitionStep& step) {
    SetBitmapBits(step.destination.bitmap, (DWORD)out.size(), out.data());
    SelectObject(step.destination.dc, step.destination.bitmap);
}

namespace {

bool SelectedAndPlain(const TransitionPicture& p) {
    return GetCurrentObject(p.dc, OBJ_BITMAP) == p.bitmap && FigureDrawsOneToOne(p.dc);
}

}  // namespace

namespace transition_pixel {

bool SameBlockFormat(HBITMAP a, HBITMAP b) {
    DIBSECTION da, db;
    const int sa = a ? GetObject(a, sizeof da, &da) : 0;
    const int sb = b ? GetObject(b, sizeof db, &db) : 0;
    if (sa < (int)sizeof(BITMAP) || sb < (int)sizeof(BITMAP)) return false;
    const int bpp = da.dsBm.bmBitsPixel;
    if (bpp != db.dsBm.bmBitsPixel || (bpp != 16 && bpp != 24 && bpp != 32)) return false;
    const bool secA = sa == (int)sizeof da, secB = sb == (int)sizeof db;
    if (bpp == 16) {
        if (secA != secB) return false;
        return !secA || (da.dsBmih.biCompression == db.dsBmih.biCompression &&
                         (da.dsBmih.biCompression != BI_BITFIELDS ||
                          std::memcmp(da.dsBitfields, db.dsBitfields, sizeof da.dsBitfields) == 0));
    }
    return (!secA || da.dsBmih.biCompression == BI_RGB) && (!secB || db.dsBmih.biCompression == BI_RGB);
}

bool BlockCopies::Open(const TransitionStep& step) {
    // With the work pairs made anew on every frame the pixel buffers are
    // used too: the plain way, which the block copies must match.
    if (!ChangeSlide::keepWorkPairs) return false;
    if (!step.newPicture.Present() || !step.destination.Present()) return false;
    BITMAP nb, db, ob;
    auto sameSize = [&](HBITMAP b, BITMAP* bm) {
        return GetObject(b, sizeof *bm, bm) && bm->bmWidth == nb.bmWidth &&
               bm->bmHeight == nb.bmHeight && SameBlockFormat(step.newPicture.bitmap, b);
    };
    if (!GetObject(step.newPicture.bitmap, sizeof nb, &nb) ||
        !sameSize(step.destination.bitmap, &db))
        return false;
    if (step.oldPicture.Present() &&
        (!sameSize(step.oldPicture.bitmap, &ob) || !SelectedAndPlain(step.oldPicture)))
        return false;
    if (!SelectedAndPlain(step.newPicture)) return false;
    SelectObject(step.destination.dc, step.destination.bitmap);
    if (!FigureDrawsOneToOne(step.destination.dc)) return false;
    width = nb.bmWidth;
    height = nb.bmHeight;
    dst = step.destination.dc;
    oldPicture = step.oldPicture;
    newPicture = step.newPicture;
    return true;
}

void BlockCopies::Copy(bool fromNew, int x0, int y0, int x1, int y1) const {
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > width) x1 = width;
    if (y1 > height) y1 = height;
    if (x0 >= x1 || y0 >= y1) return;
    const TransitionPicture& from = fromNew ? newPicture : oldPicture;
    if (from.Present())
        BitBlt(dst, x0, y0, x1 - x0, y1 - y0, from.dc, x0, y0, SRCCOPY);
    else
        ChangeSlide::FillSolid(dst, x0, y0, x1, y1, RGB(0, 0, 0));
}

}  // namespace transition_pixel
