// Picture objects and their bytes: loading a picture from encoded bytes, and
// getting the encoded bytes of a picture back for documents and files.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <cstdio>
#include <functional>
#include <vector>
#include "core/picture_check.h"

class BandBitmap;

// How a picture is held once decoded: in a bitmap of at most maxWidth x
// maxHeight pixels (a larger picture is decoded smaller, keeping its
// proportions, and still reports its own size), and against the document's
// budget of decoded pixels (see picture_budget.h) or not. A picture the
// budget or memory cannot take is kept as its bytes alone: drawn as a plain
// placeholder, saved as it was read. With keepRefused, so is a picture that
// cannot be shown at all (its bytes fail their check, or the decoder
// refuses them): a document's picture is never lost by its reading, and
// no decoder ever sees such bytes.
struct PictureHold {
    int maxWidth = kMaxShownPictureSide;
    int maxHeight = kMaxShownPictureSide;
    bool budgeted = true;
    bool keepRefused = false;
};
// A document's pictures, read back from its stream, a clipboard or a copy:
// within the budget, and kept as bytes when they cannot be shown.
inline PictureHold DocumentPictureHold()
{
    PictureHold hold;
    hold.keepRefused = true;
    return hold;
}
// The player's pictures: each held to what it is shown at, outside the
// document's budget.
inline PictureHold HoldWithin(int width, int height)
{
    return PictureHold{width, height, false};
}

// Reads n bytes from the file into the movable global block and loads a picture
// from them. The block is freed in every case (by the stream once it owns it).
// Null when the read comes short, the bytes fail their format check (see
// picture_check.h) or the decoder fails. Metafiles are made through the
// metafile calls (see metafile_picture.h); PNG, TIFF and icons holding a
// PNG are decoded through the system's imaging components, and the pictures
// the system's loader misreads through GDI+, into a bitmap picture.
IPicture* ReadPicture(FILE* file, HGLOBAL block, DWORD n, const PictureHold& hold = PictureHold());

// A new movable global block holding a copy of the n bytes; null when n is 0
// or memory cannot be had.
HGLOBAL CopyToMovableBlock(const void* bytes, size_t n);
// Loads a picture from the n bytes of an unlocked movable global block. The
// block is freed in every case (by the stream once it owns it). Null when
// the loader fails, unless the hold keeps refused pictures: a picture that
// cannot be shown then comes back kept as its bytes (counted by
// NoteRefusedPicture), drawn as a grey placeholder of the size its header
// gives, or of kRefusedPictureSide pixels square when it gives none.
IPicture* LoadPictureFromBlock(HGLOBAL block, size_t n, const PictureHold& hold = PictureHold());

// A JPEG's picture decoded band by band (core/band_decode.h) and held as
// LoadPictureFromBlock holds one: at most the hold's box, its pixels taken
// from the budget, kept as its bytes alone when the budget or memory cannot
// take it, saving the bytes it was read from. The decoder reads `stream`,
// which may still be being written; `decoded` is called once the decoder
// holds the pixels, and `takeBytes` gives the bytes whole once they are
// needed (false when they cannot be had). `spare`, when given, is a bitmap
// whose pixels the caller gives up once `decoded` has been called: the
// picture is decoded into it when it has the held size, else it is let go
// there, before the picture's bitmap is made. Null when the decoder refuses
// the bytes; null with *otherKind set for a JPEG of other than 24-bit
// colour, which LoadPictureFromBlock reads its own way.
IPicture* LoadJpegInBands(IStream* stream, long long width, long long height, const PictureHold& hold,
                          const std::function<void()>& decoded,
                          const std::function<bool(std::vector<unsigned char>&)>& takeBytes, bool* otherKind,
                          BandBitmap* spare = nullptr);

// The side, in pixels, of the placeholder of a refused picture whose bytes
// give no size of their own.
const int kRefusedPictureSide = 96;

// Loads a picture from bytes in memory; null on failure.
IPicture* LoadPictureFromBytes(const void* bytes, size_t n, const PictureHold& hold = PictureHold());

// The picture's encoded bytes: what its own save writes (the picture file in its
// stored format). A picture made from a bitmap handle whose own save gives no
// bytes gets the BMP file of its bitmap instead. 1, or 0 when nothing could be
// produced; memory that could not be had for them is noted
// (core/memory_shortage.h). Throws nothing.
int GetPictureBytes(IPicture* picture, std::vector<unsigned char>& bytes);

// The BMP file (file header, info header, colour table, bits) of a bitmap; 0
// when it cannot be made (memory that cannot be had is noted).
int BitmapToBmpBytes(HBITMAP bitmap, std::vector<unsigned char>& bytes);

// The size to render a picture of w x h pixels at before it is scaled to its
// place: a bitmap picture at no more than the bitmap it holds (see
// PictureHold: a picture larger than a slide shows, or one the player holds
// to the show's size, is decoded smaller; one kept as its bytes alone holds
// a single pixel); any other picture unchanged up to what a slide shows,
// and a larger one scaled to that, keeping its proportions.
void HeldPictureSize(IPicture* picture, int& w, int& h);

// True when the picture is kept as its bytes alone (see PictureHold), also
// through a picture that draws through it: it draws as one plain grey at
// any size, whatever size it claims.
bool IsPlaceholderPicture(IPicture* picture);
// The size of the surface to render a picture on, w x h pixels being its own
// size, where it is shown at shownWidth x shownHeight: a placeholder is drawn
// at no more than the place it is shown in (and at least a pixel), whatever
// its header claims; any other picture keeps w x h.
void HoldPlaceholderToShown(IPicture* picture, int shownWidth, int shownHeight, int& w, int& h);

// A picture object that owns the bitmap (the picture deletes it when released).
IPicture* MakeBitmapPicture(HBITMAP bitmap, bool owns = true);
