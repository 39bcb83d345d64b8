// Picture helpers: picture objects from files, memory and the clipboard;
// their size; writing bitmaps with or without transparency (GIF and JPEG by
// the program's own writers, the other types through the GDI+ encoders);
// re-encoding; examining and changing their pixels.
#pragma once
#include <windows.h>
#include <cstdint>
#include <ole2.h>
#include <olectl.h>
#include <string>
#include "core/picture_io.h"

// Size of a picture in screen pixels of the window's screen (0, 0 when the
// picture is null or no device context is had).
void GetPictureSize(IPicture* picture, HWND window, int* width, int* height);
// The whole file as a picture; its size in screen pixels of the editing view.
IPicture* LoadPictureFile(const std::string& path, int* width, int* height);
// By type ("jpeg", "gif", "bmp", "png", "tiff"); the transparent colour in/out.
// The file is read where the system maps it; see picture_insertion.cpp.
IPicture* LoadPictureByType(const std::string& path, const std::string& type, int* width, int* height,
                            int* transparentColour);
// A 32-bit BMP's first pixel with alpha 0 or 237 gives the colour. 1 when found.
int ProbeBmpTransparency(const std::string& path, int* colour);
IPicture* LoadPictureWithGdiPlus(const std::string& path, const std::string& type, int* width, int* height,
                                 int* transparentColour, int bmpMode);
// Saves the bitmap as work folder "\temp.jpeg" and loads that file back.
IPicture* EncodeThroughJpeg(HBITMAP bitmap, int width, int height);
// How LoadPictureByType decodes: a JPEG, and a PNG of 24-bit colour or of
// 32-bit colour with alpha, band by band straight into the picture's
// bitmap, and a picture re-encoded as JPEG while it is encoded (set, the
// default); or every one whole through GDI+ and the system's picture loader
// (clear). The pictures, their bytes and sizes are the same either way; the
// first takes less time and memory.
struct InsertedPictureDecoding {
    static bool inBands;
};
// The class id of the GDI+ encoder of the MIME type; 1, or 0 when none.
int GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid);
// Whether pictures of the type ("jpeg", "gif", "png", ..., in any case) can
// be written: GIF and JPEG always, by the program's own writers; any other by
// the system's encoder of its MIME type, when the system has one.
bool HasWriter(const std::string& type);
// How a picture's save ended: written; not made (no encoder, or no memory,
// already reported with message 30001); or made but the file could not be
// written, which is left to the caller to report.
enum ImageSaveResult { kImageSaved, kImageNotMade, kImageNotWritten };
ImageSaveResult SaveImageFile(int width, HBITMAP bitmap, const std::string& path, int height, const std::string& type,
                              int quality, int flip);
// SaveImageFile as 1 (written) or 0.
int SaveBitmapAsImageFile(int width, HBITMAP bitmap, const std::string& path, int height, const std::string& type,
                          int quality, int flip);
ImageSaveResult SaveTransparentImage(HBITMAP bitmap, int height, int width, const std::string& path,
                                           const std::string& type, int transparentColour, int blackMode);
// SaveTransparentImage as 1 (written) or 0.
int SaveBitmapWithTransparency(HBITMAP bitmap, int height, int width, const std::string& path,
                               const std::string& type, int transparentColour, int blackMode);
// The byte count of the picture's own save; 0 on failure.
long GetPictureByteSize(IPicture* picture);
// Draws the picture into a width × height bitmap, saves it as "\tmp.bmp" or
// "\tmp.jpeg" and loads that back. The old picture is released only when the
// new one was made; on null (after message 30001) the caller keeps the old one.
IPicture* ReencodePicture(int height, int width, IPicture* picture, bool asBmp);
int SaveClipboardImageToFile(const std::string& path, const std::string& type);
// A top-down 32-bit DIB section of width x height; its pixels come out in *bits.
HBITMAP MakeDib32(int width, int height, uint32_t** bits);
// The header of a top-down, uncompressed DIB of width × height at bitCount.
BITMAPINFO TopDownBitmapInfo(int width, int height, int bitCount);
// A 32-bit DIB section copy of the bitmap (masks 0xFF0000, 0xFF00, 0xFF).
HBITMAP BitmapToDib32(HBITMAP bitmap, int* width, int* height);
// Colours of the picture rendered on white, in pixel order, at most 256
// (the overflow flag is set when the list reaches 256).
int CollectPictureColours(COLORREF* colours, int* count, int* overflow, IPicture* picture, SIZE* size);
// The requested colour when the picture has it, else its nearest pixel colour.
int SnapToPictureColour(IPicture* picture, COLORREF* colour);
int BrightenBitmapChannels(HBITMAP bitmap, int red, int green, int blue);

// Renders a picture upright at width × height into a new bitmap compatible
// with the screen, on white. Null on failure.
HBITMAP RenderPictureToBitmap(IPicture* picture, int width, int height);
