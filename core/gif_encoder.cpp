/*
 * Turns 32-bit pixels into a single-frame GIF89a image in memory. EncodeGif first tries an exact
 * palette of the image's distinct colours, with the transparent colour first at index 0. If there
 * are more than 256 colours, it falls back to a fixed 6 x 7 x 6 colour cube plus greys and maps
 * each colour to its nearest entry. It then writes the header, the global colour table, a graphic
 * control extension and the image descriptor, and passes the indexes to Lzw. Lzw emits
 * variable-width codes that LzwWriter packs lowest bit first into 255-byte sub-blocks.
 */
#include "core/gif_encoder.h"
#include <cstdlib>
#include <unordered_map>

namespace {

// Variable-length LZW codes packed into 255-byte sub-blocks.
class LzwWriter {
public:
    explicit LzwWriter(std::vector<unsigned char>& out) : out_(out) {}
    void Put(int code, int bits)
    {
        // New bits go above those still waiting, lowest bit first: putting 4 in 3 bits and then 5
        // in 3 bits leaves 44 in 6 bits, with no byte written yet.
        acc_ |= (uint32_t)code << nbits_;
        nbits_ += bits;
        while (nbits_ >= 8) {
            Byte((unsigned char)(acc_ & 0xFF));
            acc_ >>= 8;
            nbits_ -= 8;
        }
    }
    void Finish()
    {
        // The last partial byte goes out with its unused high bits zero.
        if (nbits_ > 0)
            Byte((unsigned char)(acc_ & 0xFF));
        Flush();
        out_.push_back(0);   // block terminator
    }

private:
    void Byte(unsigned char b)
    {
        block_[len_++] = b;
        if (len_ == 255)
            Flush();
    }
    void Flush()
    {
        if (!len_)
            return;
        // Each sub-block is its length byte followed by that many data bytes.
        out_.push_back((unsigned char)len_);
        out_.insert(out_.end(), block_, block_ + len_);
        len_ = 0;
    }
    std::vector<unsigned char>& out_;
    uint32_t acc_ = 0;
    int nbits_ = 0;
    unsigned char block_[255];
    int len_ = 0;
};

void Lzw(const std::vector<unsigned char>& indexes, int minCodeSize, std::vector<unsigned char>& out)
{
    out.push_back((unsigned char)minCodeSize);
    LzwWriter w(out);
    // For minCodeSize 2, clear is 4, end is 5, the first free code is 6 and codes start 3 bits
    // wide.
    const int clear = 1 << minCodeSize, eoi = clear + 1;
    int codeSize = minCodeSize + 1;
    int next = eoi + 1;
    std::unordered_map<uint32_t, int> table;
    table.reserve(8192);
    w.Put(clear, codeSize);
    if (indexes.empty()) {
        w.Put(eoi, codeSize);
        w.Finish();
        return;
    }
    int prefix = indexes[0];
    for (size_t i = 1; i < indexes.size(); ++i) {
        int k = indexes[i];
        // A code below 4096 shifted up by 8, with a byte in the low 8 bits, gives each prefix and
        // byte pair its own key.
        uint32_t key = ((uint32_t)prefix << 8) | (uint32_t)k;
        auto it = table.find(key);
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        w.Put(prefix, codeSize);
        // 4096 codes is the 12-bit limit; once the table is full, a clear code is written at the
        // current width and the table starts over.
        if (next < 4096) {
            table[key] = next++;
            // With 3-bit codes, adding code 8 makes next 9, which passes 8, so the codes that
            // follow are written 4 bits wide.
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            w.Put(clear, codeSize);
            table.clear();
            codeSize = minCodeSize + 1;
            next = eoi + 1;
        }
        prefix = k;
    }
    w.Put(prefix, codeSize);
    w.Put(eoi, codeSize);
    w.Finish();
}

void Put16(std::vector<unsigned char>& out, int v)
{
    out.push_back((unsigned char)(v & 0xFF));
    out.push_back((unsigned char)((v >> 8) & 0xFF));
}

int FixedIndex(uint32_t c, const std::vector<uint32_t>& palette)
{
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    int best = 0, bestD = 1 << 30;
    for (size_t i = 0; i < palette.size(); ++i) {
        uint32_t p = palette[i];
        // Distance is the sum of the absolute channel differences; on a tie the earlier entry is
        // kept.
        int d = std::abs(r - (int)((p >> 16) & 0xFF)) + std::abs(g - (int)((p >> 8) & 0xFF)) +
                std::abs(b - (int)(p & 0xFF));
        if (d < bestD) {
            bestD = d;
            best = (int)i;
        }
    }
    return best;
}

} // namespace

bool EncodeGif(const uint32_t* pixels, int width, int height, int transparentColour,
               std::vector<unsigned char>& out)
{
    out.clear();
    // Both sizes are written as 16-bit fields, so neither may pass 65535.
    if (!pixels || width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return false;
    size_t n = (size_t)width * height;
    std::vector<uint32_t> palette;
    std::unordered_map<uint32_t, int> exact;
    bool fits = true;
    if (transparentColour >= 0) {
        palette.push_back((uint32_t)transparentColour & 0xFFFFFF);
        exact[palette.back()] = 0;
    }
    // The scan stops at the first colour that would need a 257th entry.
    for (size_t i = 0; i < n && fits; ++i) {
        uint32_t c = pixels[i] & 0xFFFFFF;
        if (exact.count(c))
            continue;
        if (palette.size() == 256) {
            fits = false;
            break;
        }
        exact[c] = (int)palette.size();
        palette.push_back(c);
    }
    std::vector<unsigned char> indexes(n);
    if (fits) {
        for (size_t i = 0; i < n; ++i)
            indexes[i] = (unsigned char)exact[pixels[i] & 0xFFFFFF];
    } else {
        palette.clear();
        if (transparentColour >= 0)
            palette.push_back((uint32_t)transparentColour & 0xFFFFFF);
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    palette.push_back(((uint32_t)(r * 51) << 16) | ((uint32_t)(g * 255 / 6) << 8) | (uint32_t)(b * 51));
        // Greys fill the table to 256: 4 of them without a transparent entry, 3 with one.
        for (int k = 1; palette.size() < 256 && k < 16; ++k) {
            uint32_t v = (uint32_t)(k * 255 / 16);
            palette.push_back((v << 16) | (v << 8) | v);
        }
        std::unordered_map<uint32_t, int> cache;
        for (size_t i = 0; i < n; ++i) {
            uint32_t c = pixels[i] & 0xFFFFFF;
            if (transparentColour >= 0 && c == ((uint32_t)transparentColour & 0xFFFFFF)) {
                indexes[i] = 0;
                continue;
            }
            auto it = cache.find(c);
            int idx;
            if (it != cache.end()) {
                idx = it->second;
            } else {
                idx = FixedIndex(c, palette);
                // Entry 0 is the transparent colour, so a visible colour nearest to it takes entry
                // 1 instead, the cube's black.
                if (transparentColour >= 0 && idx == 0)
                    idx = 1;
                cache[c] = idx;
            }
            indexes[i] = (unsigned char)idx;
        }
    }
    // The smallest power of two holding the palette: 5 colours give 3 bits and 8 entries, and the
    // unused entries are written black.
    int bits = 1;
    while ((1 << bits) < (int)palette.size())
        ++bits;
    int entries = 1 << bits;
    const char sig[] = "GIF89a";
    out.insert(out.end(), sig, sig + 6);
    Put16(out, width);
    Put16(out, height);
    // Table present, with colour resolution and table size both bits - 1: 8 bits give 0xF7.
    out.push_back((unsigned char)(0x80 | ((bits - 1) << 4) | (bits - 1)));
    out.push_back(0);   // background colour index
    out.push_back(0);   // aspect ratio
    for (int i = 0; i < entries; ++i) {
        uint32_t c = i < (int)palette.size() ? palette[i] : 0;
        out.push_back((unsigned char)((c >> 16) & 0xFF));
        out.push_back((unsigned char)((c >> 8) & 0xFF));
        out.push_back((unsigned char)(c & 0xFF));
    }
    // Graphic control extension: no delay; transparent flag when asked.
    out.push_back(0x21);
    out.push_back(0xF9);
    out.push_back(0x04);
    // Flag bit 0 marks transparency, and the index byte written below is 0, the slot the
    // transparent colour holds.
    out.push_back(transparentColour >= 0 ? 0x01 : 0x00);
    Put16(out, 0);
    out.push_back(0);
    out.push_back(0);
    // Image descriptor, no local table.
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    // No local colour table and no interlacing.
    out.push_back(0);
    // The minimum code size is never below 2, so a one-colour image gets 2 rather than 1.
    Lzw(indexes, bits < 2 ? 2 : bits, out);
    out.push_back(0x3B);
    return true;
}
