// Pictures made from files the user inserts (LoadPictureByType): a JPEG as
// it is; a BMP, GIF, PNG or TIFF decoded into a 32-bit bitmap whose alpha
// becomes a key colour, kept as that bitmap when it has one and otherwise
// re-encoded as a JPEG of quality 100 and decoded again.
//
// The file is read where the system maps it. A JPEG and a PNG of 24-bit
// colour, or of 32-bit colour with alpha, are decoded band by band straight
// into the bitmap that holds them, and a re-encoded JPEG is decoded while
// it is encoded, on another thread: beside the bitmap no whole copy of the
// pixels is made but the decoders' own. A PNG of 16 bits a sample is
// converted by the system's imaging components. Other kinds go through
// GDI+ and the system's picture loader, which give the same pixels.
#include "core/picture_helpers.h"
#include "core/band_decode.h"
#include "core/doc_messages.h"
#include "core/file_view.h"
#include "core/gdiplus_scope.h"
#include "core/jpeg_writer.h"
#include "core/memory_shortage.h"
#include "core/picture_budget.h"
#include "core/picture_check.h"
#include "core/picture_extensions.h"
#include "core/pngsub.h"
#include "core/work_folder.h"
#include "fw/gdi.h"
#include "fw/sjis.h"
#include <gdiplus.h>
#include <shlwapi.h>
#include <wincodec.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

bool InsertedPictureDecoding::inBands = true;

namespace {

// Where a PNG's header gives its bits a sample.
const size_t kPngBitDepthAt = 24;

int DisplayBits()
{
    HDC dc = GetDC(nullptr);
    int bits = dc ? GetDeviceCaps(dc, BITSPIXEL) : 32;
    if (dc)
        ReleaseDC(nullptr, dc);
    return bits;
}

// Decodes checked bytes through GDI+ into a 32-bit DIB section at their own
// size; alpha out when the pixels carry it, background out the first pixel
// (opaque black when it cannot be read). False when GDI+ refuses them or
// memory cannot be had. The bitmap is made first, at the size the header
// claims: GDI+ keeps its decoder's pixels for good when memory for its own
// copy of them cannot be had, and a picture whose bitmap cannot be had is
// refused before GDI+ asks for any.
bool DecodeThroughGdiPlus(const unsigned char* bytes, size_t n, BandBitmap& out, bool& alpha, uint32_t& background)
{
    long long cw = 0, ch = 0;
    if (PictureClaimedSize(bytes, n, cw, ch) && cw > 0 && ch > 0 && cw <= kMaxPictureSide && ch <= kMaxPictureSide &&
        !out.Make((int)cw, (int)ch))
        return false;
    IStream* stream = StreamOverBytes(bytes, n);
    if (!stream)
        stream = SHCreateMemStream(bytes, (UINT)n);
    if (!stream)
        return false;
    bool ok = false;
    {
        GdiPlusScope gdi;
        if (gdi.ok()) {
            Gdiplus::Bitmap image(stream);
            const int w = (int)image.GetWidth(), h = (int)image.GetHeight();
            if (image.GetLastStatus() == Gdiplus::OutOfMemory)
                NoteMemoryShortage();
            if (image.GetLastStatus() == Gdiplus::Ok && w > 0 && h > 0 &&
                ((out.width() == w && out.height() == h) || out.Make(w, h))) {
                Gdiplus::Color first(255, 0, 0, 0);
                Gdiplus::Color pixel;
                if (image.GetPixel(0, 0, &pixel) == Gdiplus::Ok)
                    first = pixel;
                background = first.GetValue();
                const Gdiplus::PixelFormat format = image.GetPixelFormat();
                alpha = Gdiplus::IsAlphaPixelFormat(format) || Gdiplus::GetPixelFormatSize(format) == 32;
                Gdiplus::BitmapData data = {};
                data.Width = (UINT)w;
                data.Height = (UINT)h;
                data.Stride = w * 4;
                data.PixelFormat = PixelFormat32bppARGB;
                data.Scan0 = out.bits();
                Gdiplus::Rect all(0, 0, w, h);
                ok = image.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                    PixelFormat32bppARGB, &data) == Gdiplus::Ok &&
                     image.UnlockBits(&data) == Gdiplus::Ok;
                if (ok && !alpha) {
                    // Without an alpha channel every pixel is opaque.
                    const size_t count = (size_t)w * h;
                    for (size_t i = 0; i < count; ++i)
                        out.bits()[i] |= 0xFF000000;
                }
            }
        }
    }
    stream->Release();
    if (!ok)
        out.Reset();
    return ok;
}

uint32_t Rgb(int r, int g, int b)
{
    return ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
}

// The alpha of the n pixels made into a key colour: the transparent colour
// found or named (in/out), the pixels made safe for a display of 16 bits,
// then composed over the key, or over the background when there is none (see
// LoadPictureWithGdiPlus).
void KeyPixels(uint32_t* px, size_t n, bool alpha, int bmpMode, bool hasPngKey, int pngKey, uint32_t background,
               int* transparentColour)
{
    if (alpha && !bmpMode) {
        for (size_t i = 0; i < n; ++i)
            if ((px[i] >> 24) == 0) {
                uint32_t c = px[i];
                *transparentColour = RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
                break;
            }
        if (hasPngKey && pngKey != *transparentColour) {
            uint32_t key = Rgb(GetRValue(pngKey), GetGValue(pngKey), GetBValue(pngKey));
            for (size_t i = 0; i < n; ++i)
                if ((px[i] >> 24) == 0)
                    px[i] = key;
            *transparentColour = pngKey;
        }
        if (*transparentColour != -1 && DisplayBits() < 24) {
            int key = *transparentColour;
            if (key != 0xFFFFFF && key != 0) {
                for (size_t i = 0; i < n; ++i) {
                    if ((px[i] >> 24) == 0)
                        px[i] = 0x00FFFFFF;
                    else if ((px[i] & 0xFFFFFF) == 0xFFFFFF)
                        px[i] = (px[i] & 0xFF000000) | 0xFFF7FF;
                }
                *transparentColour = 0xFFFFFF;
            } else if (key == 0xFFFFFF) {
                for (size_t i = 0; i < n; ++i) {
                    uint32_t c = px[i];
                    int r8 = (c >> 16) & 0xFF, g8 = (c >> 8) & 0xFF, b8 = c & 0xFF;
                    if (r8 > 239 && g8 > 239 && b8 > 239 && !(r8 == 255 && g8 == 255 && b8 == 255))
                        px[i] = (c & 0xFF000000) | 0xFFF7FF;
                }
            } else {
                for (size_t i = 0; i < n; ++i) {
                    uint32_t c = px[i];
                    int r8 = (c >> 16) & 0xFF, g8 = (c >> 8) & 0xFF, b8 = c & 0xFF;
                    if (r8 < 16 && g8 < 16 && b8 < 16 && !(r8 == 0 && g8 == 0 && b8 == 0))
                        px[i] = (c & 0xFF000000) | 0x000800;
                }
            }
        }
    }
    if (*transparentColour == -1) {
        // No transparency: composed on the background and kept as JPEG. An
        // opaque pixel stays as it is and a clear one becomes the background,
        // as the sum gives them exactly; only the others need it.
        if (!alpha)
            return;
        const int br = (background >> 16) & 0xFF, bg = (background >> 8) & 0xFF, bb = background & 0xFF;
        for (size_t i = 0; i < n; ++i) {
            uint32_t c = px[i];
            const uint32_t a8 = c >> 24;
            if (a8 == 255)
                continue;
            if (a8 == 0) {
                px[i] = 0xFF000000 | Rgb(br, bg, bb);
                continue;
            }
            double a = a8 / 255.0;
            int r8 = (int)((1 - a) * br + a * ((c >> 16) & 0xFF));
            int g8 = (int)((1 - a) * bg + a * ((c >> 8) & 0xFF));
            int b8 = (int)((1 - a) * bb + a * (c & 0xFF));
            px[i] = 0xFF000000 | Rgb(r8, g8, b8);
        }
    } else if (!bmpMode) {
        int kr = GetRValue(*transparentColour), kg = GetGValue(*transparentColour), kb = GetBValue(*transparentColour);
        uint32_t key = Rgb(kr, kg, kb);
        for (size_t i = 0; i < n; ++i) {
            uint32_t c = px[i];
            int a = (c >> 24) & 0xFF;
            if (a == 0) {
                px[i] = key;
            } else if (a == 255) {
                if ((c & 0xFFFFFF) == key) {
                    int g2 = kg < 8 ? kg + 8 : kg - 8;
                    px[i] = Rgb(kr, g2, kb);
                } else {
                    px[i] = c & 0xFFFFFF;
                }
            } else {
                double f = a / 255.0;
                int r8 = (int)((1 - f) * kr + f * ((c >> 16) & 0xFF));
                int g8 = (int)((1 - f) * kg + f * ((c >> 8) & 0xFF));
                int b8 = (int)((1 - f) * kb + f * (c & 0xFF));
                px[i] = Rgb(r8, g8, b8);
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i)
            px[i] &= 0xFFFFFF;
    }
}

bool WriteAllOf(FILE* f, const unsigned char* bytes, size_t n)
{
    return f && (n == 0 || std::fwrite(bytes, 1, n, f) == n);
}

// EncodeThroughJpeg for a bitmap of the insertion's own, which it uses up:
// its pixels are packed as the encoder reads them, the encoder runs on
// another thread, writing the file as it goes, and the decoder reads its
// bytes as they come; the bitmap is let go as soon as the decoder holds its
// pixels. The picture holds the file's bytes as LoadPictureFile holds them.
IPicture* EncodeThroughJpegInBands(BandBitmap& dib)
{
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return nullptr;
    const std::string path = folder + "\\" + "temp.jpeg";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return nullptr;
    const int w = dib.width(), h = dib.height();
    unsigned char* rgb = reinterpret_cast<unsigned char*>(dib.bits());
    PackBgraRowsAsRgb(rgb, w, h, rgb);
    GrowingBytes made;
    bool encoded = false, written = true;
    bool shortOfMemory = false;   // the encoder's thread ran out of memory
    // Handed on a piece at a time, so that the decoder is not woken for
    // each few bytes the encoder makes.
    auto encode = [&] {
        std::vector<unsigned char> piece;
        const size_t kPieceBytes = 1 << 16;
        auto handOn = [&] {
            written = WriteAllOf(file, piece.data(), piece.size()) && written;
            const bool added = made.Add(piece.data(), piece.size());
            shortOfMemory = shortOfMemory || !added;
            piece.clear();
            return added;
        };
        encoded = EncodeJpegTo(rgb, w, h, 100, [&](const unsigned char* p, size_t n) {
            try {
                piece.insert(piece.end(), p, p + n);
            } catch (...) {
                shortOfMemory = true;
                return false;
            }
            return piece.size() < kPieceBytes || handOn();
        }) && handOn();
        made.End();
    };
    std::thread maker;
    try {
        maker = std::thread(encode);
    } catch (const std::system_error&) {
        encode();   // no thread to be had: made first, then read
    }
    // Once they are all made, the bytes are gathered whole on another
    // thread while the picture's bitmap is filled.
    std::vector<unsigned char> whole;
    bool gathering = false, gathered = false;
    std::thread gatherer;
    auto finish = [&] {
        if (maker.joinable())
            maker.join();
        if (gathering)
            return;
        gathering = true;
        try {
            gatherer = std::thread([&] { gathered = encoded && made.TakeAll(whole); });
        } catch (const std::system_error&) {
            gathered = encoded && made.TakeAll(whole);
        }
    };
    auto gather = [&](std::vector<unsigned char>& bytes) {
        finish();
        if (gatherer.joinable())
            gatherer.join();
        bytes.swap(whole);
        return gathered;
    };
    IStream* stream = made.Stream();
    IPicture* picture = nullptr;
    {
        UndecodedPictureReport report;
        bool otherKind = !stream;
        // The bitmap's pixels are the encoder's until it has ended; the
        // picture is then decoded into it, when it is held at that size.
        if (stream)
            picture = LoadJpegInBands(stream, w, h, PictureHold(), finish, gather, &otherKind, &dib);
        // The encoder may still read the bitmap when the decoder gave up early.
        finish();
        dib.Reset();
        // Without the system's imaging components here, the file is read
        // as LoadPictureFile reads it.
        std::vector<unsigned char> bytes;
        const bool all = gather(bytes);
        if (!picture && otherKind && all)
            picture = LoadPictureFromBytes(bytes.data(), bytes.size());
    }
    if (stream)
        stream->Release();
    else
        NoteMemoryShortage();
    written = std::fclose(file) == 0 && written;
    if (picture && !(encoded && written)) {
        picture->Release();
        picture = nullptr;
    }
    if (!picture && shortOfMemory)
        NoteMemoryShortage();
    return picture;
}

// A JPEG file inserted: its bytes checked where they lie and decoded band
// by band; the size in screen pixels out. Null when they are not a JPEG of
// 24-bit colour that the decoder takes, which LoadPictureFile then reads its
// own way.
IPicture* LoadJpegFileInBands(const std::string& path, int* width, int* height)
{
    FileView file(path);
    if (!file.ok())
        return nullptr;
    long long w = 0, h = 0;
    if (CheckPictureBytes(file.data(), file.size()) != PictureFormat::Jpeg ||
        !PictureClaimedSize(file.data(), file.size(), w, h))
        return nullptr;
    IStream* stream = StreamOverBytes(file.data(), file.size());
    if (!stream)
        return nullptr;
    IPicture* picture = nullptr;
    {
        UndecodedPictureReport report;
        picture = LoadJpegInBands(
            stream, w, h, PictureHold(), nullptr,
            [&](std::vector<unsigned char>& bytes) {
                try {
                    bytes.assign(file.data(), file.data() + file.size());
                } catch (...) {
                    return false;
                }
                return true;
            },
            nullptr);
    }
    stream->Release();
    if (picture)
        GetPictureSize(picture, nullptr, width, height);   // the screen's pixels per inch
    return picture;
}

}  // namespace

int ProbeBmpTransparency(const std::string& path, int* colour)
{
    *colour = -1;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        DocMessage(kMsgBitmapInfo, "ファイルオープンエラー\n");
        return 0;
    }
    std::vector<unsigned char> b;
    long long size = -1;
    if (_fseeki64(f, 0, SEEK_END) == 0) {
        size = _ftelli64(f);
        _fseeki64(f, 0, SEEK_SET);
    }
    if (size < 0 || size > 0x7FFFFFFF) {
        std::fclose(f);
        DocMessage(kMsgBitmapInfo, "データ読込みエラー\n");
        return 0;
    }
    try {
        b.resize((size_t)size);
    } catch (...) {
        std::fclose(f);
        DocMessage(kMsgBitmapInfo, "メモリ確保エラー\n");
        return 0;
    }
    bool read = b.empty() || std::fread(b.data(), 1, b.size(), f) == b.size();
    std::fclose(f);
    if (!read) {
        DocMessage(kMsgBitmapInfo, "データ読込みエラー\n");
        return 0;
    }
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        DocMessage(kMsgBitmapInfo, "形式判別エラー\n");
        return 0;
    }
    if ((b[28] | (b[29] << 8)) != 32)
        return 0;
    auto le32 = [&](size_t at) {
        return (uint32_t)b[at] | ((uint32_t)b[at + 1] << 8) | ((uint32_t)b[at + 2] << 16) | ((uint32_t)b[at + 3] << 24);
    };
    uint32_t offset = le32(10), imageSize = le32(34);
    // Only pixels that lie inside the file are looked at.
    if (offset > b.size())
        return 0;
    size_t pixels = imageSize / 4;
    if (pixels > (b.size() - offset) / 4)
        pixels = (b.size() - offset) / 4;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = &b[offset + i * 4];
        if (p[3] == 0 || p[3] == 237) {
            *colour = RGB(p[2], p[1], p[0]);
            return 1;
        }
    }
    return 0;
}

IPicture* LoadPictureByType(const std::string& path, const std::string& typeText, int* width, int* height,
                            int* transparentColour)
{
    // A file's extension may be given for its type ("JPG", "tif"): the table
    // of picture extensions makes it the type, so that a JPEG file's own
    // bytes make the picture whatever its name. Any other text goes to the
    // general loader, which reads the file by its bytes.
    std::string type = PictureTypeOfExtension(typeText);
    if (type.empty())
        type = sjis::AsciiLower(typeText);
    int bmpMode = 0;
    if (type == "bmp") {
        ProbeBmpTransparency(path, transparentColour);
        bmpMode = 1;
    } else if (type == "jpeg") {
        IPicture* p = InsertedPictureDecoding::inBands ? LoadJpegFileInBands(path, width, height) : nullptr;
        if (!p)
            p = LoadPictureFile(path, width, height);
        if (p)
            return p;
    }
    return LoadPictureWithGdiPlus(path, type, width, height, transparentColour, bmpMode);
}

IPicture* LoadPictureWithGdiPlus(const std::string& path, const std::string& typeText, int* width, int* height,
                                 int* transparentColour, int bmpMode)
{
    const std::string type = sjis::AsciiLower(typeText);
    // The file's bytes are checked and decoded exactly as they lie; pictures
    // that are not bitmaps of the kinds it is given for are refused.
    FileView file(path);
    if (!file.ok())
        return nullptr;
    int pngKey = -1;
    bool hasPngKey = false;
    if (type == "png") {
        int c = -1;
        if (CPNGSub().GetTransparentColorOf(file.data(), file.size(), &c, false)) {
            pngKey = c;
            hasPngKey = c != -1;
        }
    }
    const PictureFormat format = CheckPictureBytes(file.data(), file.size());
    if (format != PictureFormat::Bmp && format != PictureFormat::Jpeg && format != PictureFormat::Gif &&
        format != PictureFormat::Png && format != PictureFormat::Tiff)
        return nullptr;
    BandBitmap dib;
    bool alpha = false;
    uint32_t background = 0xFF000000;
    if (InsertedPictureDecoding::inBands && format == PictureFormat::Png) {
        const BandResult result = DecodePngInBands(file.data(), file.size(), dib);
        // A PNG whose bitmap or decoding memory could not be had for is
        // refused: another decoder needs as much, and GDI+ keeps what it
        // took when it cannot have it all.
        if (result == BandResult::NoMemory)
            return nullptr;
        alpha = result == BandResult::Alpha;
        if (dib.bitmap())
            background = dib.bits()[0];
    }
    if (InsertedPictureDecoding::inBands && !dib.bitmap() && format == PictureFormat::Png &&
        file.size() > kPngBitDepthAt && file.data()[kPngBitDepthAt] == 16) {
        // A PNG of 16 bits a sample, whose decoder keeps 8 bytes a pixel,
        // converted by the imaging components, not through GDI+, which
        // keeps that decoder's pixels for good when its own copy of them
        // cannot be had. GDI+ holds every such PNG as 32-bit colour with
        // alpha, and so does the conversion (alpha 255 where it has none).
        ImagingFrame frame;
        BandResult result = frame.Open(file.data(), file.size(), GUID_ContainerFormatPng);
        if (result == BandResult::Opaque)
            result = frame.Read(frame.width(), frame.height(), dib);
        if (result == BandResult::NoMemory)
            return nullptr;
        alpha = result == BandResult::Alpha;
        if (dib.bitmap())
            background = dib.bits()[0];
    }
    if (!dib.bitmap() && !DecodeThroughGdiPlus(file.data(), file.size(), dib, alpha, background))
        return nullptr;
    file.Close();   // the bytes are not kept: the picture is made anew
    const int w = dib.width(), h = dib.height();
    GdiFlush();
    KeyPixels(dib.bits(), (size_t)w * h, alpha, bmpMode, hasPngKey, pngKey, background, transparentColour);
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (*transparentColour == -1)
        return InsertedPictureDecoding::inBands ? EncodeThroughJpegInBands(dib) : EncodeThroughJpeg(dib.bitmap(), w, h);
    IPicture* p = MakeBitmapPicture(dib.bitmap(), true);
    if (p)
        dib.Release();   // the picture owns it now
    return p;
}

IPicture* EncodeThroughJpeg(HBITMAP bitmap, int width, int height)
{
    std::string folder = GetWorkFolder();
    if (folder.empty())
        return nullptr;
    std::string path = folder + "\\" + "temp.jpeg";
    if (!SaveBitmapAsImageFile(width, bitmap, path, height, "jpeg", 100, 0))
        return nullptr;
    return LoadPictureFile(path, nullptr, nullptr);
}
