/*
 * Reads a PNG file whole into memory and finds, from the colour type in its header, the colour it
 * names. For grey-with-alpha and colour-with-alpha images that is the background colour. For
 * palette images it is the first palette entry that is not fully opaque. Chunks are found by
 * scanning the bytes for their four-letter names, not by walking chunk lengths. Each failure goes
 * through Fail, which reports it only when asked and returns 0.
 */
#include "core/pngsub.h"
#include "core/doc_messages.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Offset of the first occurrence of the 4-byte name at or after offset 8;
// npos when none. A name found inside other data counts.
size_t FindChunk(const unsigned char* b, size_t n, const char* name)
{
    // The span given to memchr, n - 3 - i, stops a candidate start at n - 4, so the four bytes
    // memcmp reads stay inside the buffer. The loop test keeps that span at least 1.
    for (size_t i = 8; i + 4 <= n;) {
        const void* first = std::memchr(b + i, name[0], n - 3 - i);
        if (!first)
            break;
        i = (size_t)(static_cast<const unsigned char*>(first) - b);
        if (std::memcmp(b + i, name, 4) == 0)
            return i;
        ++i;
    }
    return std::string::npos;
}

// The four bytes before a chunk's name hold its big-endian length: bytes 00 00 00 0D give 13.
// Offsets below 4 give 0.
uint32_t ChunkLength(const unsigned char* b, size_t name)
{
    if (name < 4)
        return 0;
    return ((uint32_t)b[name - 4] << 24) | ((uint32_t)b[name - 3] << 16) | ((uint32_t)b[name - 2] << 8) | b[name - 1];
}

int Fail(bool showErrors, const char* prefix)
{
    if (showErrors)
        DocMessage(kMsgPngInfo, prefix);
    return 0;
}

} // namespace

int CPNGSub::GetTransparentColor(const char* path, int* colour, bool showErrors)
{
    *colour = -1;
    FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return Fail(showErrors, "ファイルオープンエラー\n");
    long long size = -1;
    if (_fseeki64(f, 0, SEEK_END) == 0) {
        size = _ftelli64(f);
        _fseeki64(f, 0, SEEK_SET);
    }
    std::vector<unsigned char> b;
    // A failed tell and any size above 0x7FFFFFFF are refused before memory is asked for.
    if (size < 0 || size > 0x7FFFFFFF) {
        std::fclose(f);
        return Fail(showErrors, "データ読込みエラー\n");
    }
    try {
        b.resize((size_t)size);
    } catch (...) {
        std::fclose(f);
        return Fail(showErrors, "メモリ確保エラー\n");
    }
    // An empty file skips fread and reaches the signature test, which fails for fewer than eight
    // bytes.
    bool read = b.empty() || std::fread(b.data(), 1, b.size(), f) == b.size();
    std::fclose(f);
    if (!read)
        return Fail(showErrors, "データ読込みエラー\n");
    return GetTransparentColorOf(b.data(), b.size(), colour, showErrors);
}

int CPNGSub::GetTransparentColorOf(const unsigned char* b, size_t n, int* colour, bool showErrors)
{
    *colour = -1;
    static const unsigned char signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (!b || n < 8 || std::memcmp(b, signature, 8) != 0)
        return Fail(showErrors, "PNGファイル識別エラー\n");
    size_t ihdr = FindChunk(b, n, "IHDR");
    // The colour type is byte 9 of the IHDR data, and that data starts four bytes after the name,
    // hence ihdr + 13.
    if (ihdr == std::string::npos || ihdr + 13 >= n)
        return Fail(showErrors, "カラータイプ識別エラー\n");
    int type = b[ihdr + 13];
    if (type == 4 || type == 6) {
        size_t bkgd = FindChunk(b, n, "bKGD");
        size_t need = type == 4 ? 6 : 10;   // data start 4 bytes after the name
        // Without a complete bKGD the colour is set to white, yet the call still reports failure.
        if (bkgd == std::string::npos || bkgd + need > n) {
            *colour = 0xFFFFFF;
            return Fail(showErrors,
                        type == 4 ? "透明度情報取得エラー(カラータイプ4)\n" : "透明度情報取得エラー(カラータイプ6)\n");
        }
        // Only the low byte of each 16-bit sample is used. For type 6, data 00 FF 00 80 00 00
        // gives RGB(0xFF, 0x80, 0x00).
        const unsigned char* d = &b[bkgd + 4];
        if (type == 4)
            *colour = RGB(d[1], d[1], d[1]);
        else
            *colour = RGB(d[1], d[3], d[5]);
        return 1;
    }
    if (type == 3) {
        size_t trns = FindChunk(b, n, "tRNS");
        if (trns == std::string::npos)
            return 1;
        size_t length = ChunkLength(b, trns);
        size_t k = 0;
        bool found = false;
        // k ends at the first palette index whose alpha is below 255. tRNS data FF FF 00 gives k =
        // 2, and the colour then comes from PLTE data bytes 6 to 8.
        for (; k < length && k < 256 && trns + 4 + k < n; ++k)
            if (b[trns + 4 + k] != 255) {
                found = true;
                break;
            }
        if (!found)
            return 1;
        size_t plte = FindChunk(b, n, "PLTE");
        if (plte == std::string::npos)
            return 1;
        size_t entry = plte + 4 + 3 * k;
        if (3 * k + 3 > ChunkLength(b, plte) || entry + 3 > n)
            return 1;
        *colour = RGB(b[entry], b[entry + 1], b[entry + 2]);
        return 1;
    }
    // Other colour types succeed with no colour, even when a tRNS chunk is present.
    return 1;
}
