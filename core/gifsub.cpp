#include "core/gifsub.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "fw/gdi.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int Distance(int a, int b)
{
    return std::abs((a & 0xFF) - (b & 0xFF)) + std::abs(((a >> 8) & 0xFF) - ((b >> 8) & 0xFF)) +
           std::abs(((a >> 16) & 0xFF) - ((b >> 16) & 0xFF));
}

// Reads `entries` colour triples at `offset` and gives the index nearest to
// the colour; -1 when the table ends early.
int NearestInTable(FILE* f, long offset, int entries, int colour)
{
    std::vector<unsigned char> t((size_t)entries * 3);
    if (std::fseek(f, offset, SEEK_SET) != 0 || std::fread(t.data(), 1, t.size(), f) != t.size())
        return -1;
    std::vector<COLORREF> colours(entries);
    for (int i = 0; i < entries; ++i)
        colours[i] = RGB(t[i * 3], t[i * 3 + 1], t[i * 3 + 2]);
    int best = -1, bestD = 0;
    for (int i = 0; i < entries; ++i) {
        int d = Distance((int)colours[i], colour);
        if (best < 0 || d < bestD) {
            best = i;
            bestD = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

} // namespace

int CGIFSub::NearestColor(int colour, const COLORREF* colours, int count)
{
    if (count <= 0)
        return -1;
    for (int i = 0; i < count; ++i)
        if ((int)colours[i] == colour)
            return colour;
    int best = 0, bestD = Distance((int)colours[0], colour);
    for (int i = 1; i < count; ++i) {
        int d = Distance((int)colours[i], colour);
        if (d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return (int)colours[best];
}

void CGIFSub::SetTransparentIndex(const char* path, int colour)
{
    FILE* f = path ? std::fopen(path, "r+b") : nullptr;
    if (!f)
        return;
    int packed = -1, index = -1;
    long tableBytes = 0;
    if (std::fseek(f, 10, SEEK_SET) == 0)
        packed = std::fgetc(f);
    if (packed >= 0 && (packed & 0x80)) {
        int entries = 1 << ((packed & 7) + 1);
        index = NearestInTable(f, 13, entries, colour);
        tableBytes = 3L * entries;
    } else if (packed >= 0) {
        int local = -1;
        if (std::fseek(f, 30, SEEK_SET) == 0)
            local = std::fgetc(f);
        if (local >= 0 && (local & 0x80))
            index = NearestInTable(f, 31, 1 << ((local & 7) + 1), colour);
    }
    if (index >= 0) {
        // Only a graphic control extension where one is expected is changed.
        unsigned char gce[8];
        long at = 13 + tableBytes;
        if (std::fseek(f, at, SEEK_SET) == 0 && std::fread(gce, 1, 8, f) == 8 && gce[0] == 0x21 && gce[1] == 0xF9 &&
            gce[2] == 0x04) {
            unsigned char flags = (unsigned char)(gce[3] | 1);
            std::fseek(f, at + 3, SEEK_SET);
            std::fputc(flags, f);
            std::fseek(f, at + 6, SEEK_SET);
            std::fputc(index, f);
        }
    }
    std::fclose(f);
}

int CGIFSub::PictureToGif(HWND window, IPicture** picture, int* transparentColour)
{
    std::string folder = GetWorkFolder();
    if (folder.empty() || !picture || !*picture)
        return 0;
    // A picture kept as its bytes alone would come back as a GIF of its grey
    // placeholder, drawn at the size its header claims.
    if (IsPlaceholderPicture(*picture))
        return 0;
    std::string path = folder + "\\" + "temp.gif";
    int w = 0, h = 0;
    GetPictureSize(*picture, window, &w, &h);
    FwBitmap bmp(RenderPictureToBitmap(*picture, w, h));
    if (!bmp)
        return 0;
    int saved = SaveBitmapAsImageFile(w, bmp, path, h, "gif", 100, 0);
    bmp.Reset();
    if (!saved)
        return 0;
    // A GIF that cannot be read back (one past the GIF reader's bounds) is a
    // failure: the old picture stays.
    IPicture* gif = LoadPictureFile(path, nullptr, nullptr);
    if (!gif)
        return 0;
    (*picture)->Release();
    *picture = gif;
    if (*transparentColour != -1) {
        COLORREF colours[256];
        int count = 0, overflow = 0;
        if (CollectPictureColours(colours, &count, &overflow, gif, nullptr))
            *transparentColour = NearestColor(*transparentColour, colours, count);
    }
    return 1;
}
