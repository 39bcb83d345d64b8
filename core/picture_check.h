// Picture bytes from a file are looked at before any decoder sees them: the
// format is told from its signature and its header checked against the byte
// count, so that a damaged or hostile picture is refused instead of being
// read past its end.
#pragma once
#include <cstddef>

enum class PictureFormat { Unknown, Bmp, Jpeg, Gif, Png, Icon, Tiff, Wmf, Emf };

// Largest side and pixel count a picture may claim before it is decoded.
const int kMaxPictureSide = 32767;
const long long kMaxPicturePixels = 64LL * 1024 * 1024;
// The largest side a slide shows (and so a picture is drawn at): a picture
// decoded into a bitmap of its own is held to it, keeping its proportions.
const int kMaxShownPictureSide = 5000;
// A GIF's logical screen is at most a slide's largest side; its frames, each
// decoded onto the whole screen, at most kMaxGifFrames and kMaxPicturePixels
// together.
const int kMaxGifSide = 5000;
const int kMaxGifFrames = 1000;

// The format named by the first bytes; Unknown when none fits.
PictureFormat IdentifyPicture(const unsigned char* bytes, size_t n);

// The format when its header agrees with the byte count (every size, offset,
// count and table the decoder will trust lies inside the n bytes); Unknown
// when the bytes fail their check.
PictureFormat CheckPictureBytes(const unsigned char* bytes, size_t n);

// The size a GIF (its screen), PNG, BMP or JPEG (its first frame), an icon
// (its largest image) or a TIFF (its first page) says it has, from its
// header, before any decoding; false for other formats or when the header
// is cut short.
bool PictureClaimedSize(const unsigned char* bytes, size_t n, long long& width, long long& height);

// True for pictures the system's picture loader reads properly once checked;
// the others (PNG, TIFF, BMPs of other headers or compressions) are decoded
// through GDI+ instead.
bool NeedsGdiPlusDecode(PictureFormat format, const unsigned char* bytes, size_t n);

// True for the formats the system's picture loader reads from their first
// byte: their signatures are the ones it takes for picture data, so it never
// reads the first 8 bytes as a tag and a length and sniffs what follows.
// Metafiles, PNG and TIFF are never given to it.
bool LoaderReadsFromStart(PictureFormat format);
