/*
 * Builds picture files in memory, byte by byte. It makes PNGs whose single IDAT is a zlib stream
 * deflated with fixed Huffman codes by FixedDeflate, TIFFs with one strip that is raw or packed by
 * PackRow, and icons wrapping a PNG or a 32-bit bitmap through IconOf. Samples come from a
 * SampleAt callback such as PlainRows or Noise. PNG fields are written big-endian and framed in
 * CRC-checked chunks; TIFF and icon fields are little-endian through Le16 and Le32.
 */
#include "tests/common/picture_maker.h"
#include <algorithm>

namespace testsupport {

namespace {

void Be32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((unsigned char)(v >> shift));
}

void Le16(std::vector<unsigned char>& out, uint32_t v)
{
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}

void Le32(std::vector<unsigned char>& out, uint32_t v)
{
    Le16(out, v & 0xFFFF);
    Le16(out, v >> 16);
}

uint32_t Crc32(const unsigned char* p, size_t n)
{
    // This is a bitwise reflected CRC-32. The mask 0u - (crc & 1) is all ones when the low bit is
    // set, which applies the polynomial without a branch.
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    Be32(out, (uint32_t)data.size());
    // The CRC covers the type and the data but not the length written before them.
    const size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Be32(out, Crc32(out.data() + from, out.size() - from));
}

// Deflate with the fixed codes: literals, and runs of the byte before as
// matches at distance 1.
class FixedDeflate {
public:
    // The block header bits come first: final-block 1, then block type 1, meaning fixed codes.
    explicit FixedDeflate(std::vector<unsigned char>& out) : out_(out) { Bits(1, 1), Bits(1, 2); }
    void Byte(unsigned char b)
    {
        // run_ counts repeats of last_ after its literal. At 258, the longest match, the run is
        // flushed and a new one starts.
        if (run_ > 0 && b == last_ && run_ < 258) {
            ++run_;
            return;
        }
        Flush();
        // A repeat right after a literal or a full run begins a run copied from distance 1.
        // Tracing A A A A gives a literal A, then run_ reaches 3 and is flushed as Match(3).
        if (started_ && b == last_) {
            run_ = 1;
            return;
        }
        Literal(b);
        last_ = b;
        started_ = true;
    }
    void End()
    {
        Flush();
        Code(256);
        // Any bits still held make a last partial byte, padded with zeros above them.
        if (held_ > 0)
            out_.push_back((unsigned char)buffer_);
    }

private:
    void Bits(uint32_t value, int count)
    {
        // Deflate fills each byte from its least significant end, so new bits go above those
        // already held.
        buffer_ |= value << held_;
        held_ += count;
        while (held_ >= 8) {
            out_.push_back((unsigned char)buffer_);
            buffer_ >>= 8;
            held_ -= 8;
        }
    }
    // A Huffman code goes most significant bit first.
    void Reversed(uint32_t code, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            Bits((code >> i) & 1, 1);
    }
    void Code(int symbol)
    {
        // The fixed table: symbols 0-143 get 8-bit codes from 0x30, 144-255 get 9-bit codes from
        // 0x190, 256-279 get 7-bit codes from 0, and 280-287 get 8-bit codes from 0xC0.
        if (symbol < 144)
            Reversed(0x30 + symbol, 8);
        else if (symbol < 256)
            Reversed(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            Reversed(symbol - 256, 7);
        else
            Reversed(0xC0 + symbol - 280, 8);
    }
    void Literal(unsigned char b) { Code(b); }
    // A match of 3 to 10 bytes or of 258, at distance 1 (code 0, five bits).
    void Match(int length)
    {
        // Symbols 257-264 stand for lengths 3-10 and symbol 285 for 258, none of them with extra
        // bits, so no length extra bits are ever written.
        Code(length == 258 ? 285 : 254 + length);
        Reversed(0, 5);
    }
    void Flush()
    {
        while (run_ > 0) {
            if (run_ == 258) {
                Match(258);
                run_ = 0;
            } else if (run_ >= 3) {
                // A run of 12 goes out as a match of 10 and then two literals, because a match
                // needs at least 3 bytes.
                const int n = std::min(run_, 10);
                Match(n);
                run_ -= n;
            } else {
                Literal(last_);
                --run_;
            }
        }
    }
    std::vector<unsigned char>& out_;
    uint32_t buffer_ = 0;
    int held_ = 0;
    unsigned char last_ = 0;
    int run_ = 0;
    bool started_ = false;
};

}  // namespace

uint32_t PlainRows(int, int y, int)
{
    // For y = 3 the sample is 0x0303: its 16-bit form has both bytes 3, and its low byte, the
    // 8-bit sample, is 3 too.
    return (uint32_t)(y & 0xFF) * 0x101;
}

uint32_t Noise(int x, int y, int c)
{
    // A xorshift mix of a linear hash of the position, of which only the low 8 bits are kept.
    uint32_t v = (uint32_t)(x * 7919 + y * 104729 + c * 31);
    v ^= v << 13;
    v ^= v >> 17;
    v ^= v << 5;
    return v & 0xFF;
}

std::vector<unsigned char> MakePng(int width, int height, int depth, bool alpha, const SampleAt& sample)
{
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> header;
    Be32(header, (uint32_t)width);
    Be32(header, (uint32_t)height);
    // Bit depth, then colour type 6 for RGBA or 2 for RGB, then compression, filter and interlace,
    // all 0.
    header.insert(header.end(), {(unsigned char)depth, (unsigned char)(alpha ? 6 : 2), 0, 0, 0});
    std::vector<unsigned char> data = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    {
        FixedDeflate deflate(data);
        auto put = [&](unsigned char v) {
            deflate.Byte(v);
            // Adler-32 of the uncompressed bytes, filter bytes included; it is appended big-endian
            // after the deflate data.
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        };
        for (int y = 0; y < height; ++y) {
            put(0);   // no filter
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c) {
                    const uint32_t v = sample(x, y, c);
                    // A 16-bit sample goes high byte first; at depth 8 only the low byte is
                    // written.
                    if (depth == 16)
                        put((unsigned char)(v >> 8));
                    put((unsigned char)v);
                }
        }
        deflate.End();
    }
    Be32(data, (b << 16) | a);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", data);
    Chunk(png, "IEND", {});
    return png;
}

namespace {

// A row packed as PackBits runs: a run of 2 to 128 alike as one byte and a
// count, other bytes as literals of at most 128.
void PackRow(const unsigned char* row, size_t n, std::vector<unsigned char>& out)
{
    for (size_t at = 0; at < n;) {
        size_t run = 1;
        // For example, bytes 5 5 5 7 give a run of 3, written as 254 then 5: 257 - run is the
        // count as a negative signed byte.
        while (at + run < n && run < 128 && row[at + run] == row[at])
            ++run;
        if (run >= 2) {
            out.push_back((unsigned char)(257 - run));
            out.push_back(row[at]);
            at += run;
            continue;
        }
        size_t literal = 1;
        // A literal stretch stops before two alike bytes, leaving them to start a run.
        while (at + literal < n && literal < 128 &&
               !(at + literal + 1 < n && row[at + literal] == row[at + literal + 1]))
            ++literal;
        out.push_back((unsigned char)(literal - 1));
        out.insert(out.end(), row + at, row + at + literal);
        at += literal;
    }
}

}  // namespace

std::vector<unsigned char> MakeTiff(int width, int height, const SampleAt& sample, bool packed)
{
    std::vector<unsigned char> t = {'I', 'I', 42, 0, 0, 0, 0, 0};
    // bits is the offset of the three 16-bit 8s written next. An entry of three SHORTs does not
    // fit in its value field, so the entry points to them.
    const uint32_t bits = 8;   // the bits of each channel come first
    Le16(t, 8), Le16(t, 8), Le16(t, 8);
    // Strip data starts at offset 14, right after the 8-byte header and those three values.
    const uint32_t data = (uint32_t)t.size();
    std::vector<unsigned char> row((size_t)width * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[(size_t)x * 3 + c] = (unsigned char)sample(x, y, c);
        // Rows are packed one at a time, so no run crosses from one row into the next.
        if (packed)
            PackRow(row.data(), row.size(), t);
        else
            t.insert(t.end(), row.begin(), row.end());
    }
    const uint32_t count = (uint32_t)t.size() - data;
    // The directory on an even byte.
    if (t.size() % 2)
        t.push_back(0);
    const uint32_t directory = (uint32_t)t.size();
    // The header's directory offset, left as zero until now, is filled in little-endian.
    t[4] = (unsigned char)directory, t[5] = (unsigned char)(directory >> 8);
    t[6] = (unsigned char)(directory >> 16), t[7] = (unsigned char)(directory >> 24);
    struct Entry {
        uint16_t tag, type;
        uint32_t count, value;
    };
    // Entries go in ascending tag order: width, height, bits, compression (32773 for PackBits or 1
    // for none), RGB, strip offset, three samples a pixel, all rows in one strip, and strip byte
    // count.
    const Entry entries[] = {
        {256, 4, 1, (uint32_t)width}, {257, 4, 1, (uint32_t)height}, {258, 3, 3, bits},
        {259, 3, 1, packed ? 32773u : 1u}, {262, 3, 1, 2},          {273, 4, 1, data},
        {277, 3, 1, 3},               {278, 4, 1, (uint32_t)height}, {279, 4, 1, count},
    };
    Le16(t, sizeof entries / sizeof entries[0]);
    for (const Entry& e : entries) {
        Le16(t, e.tag), Le16(t, e.type), Le32(t, e.count);
        // A single SHORT sits in the first two bytes of the value field, padded with zero.
        if (e.type == 3 && e.count == 1)
            Le16(t, e.value), Le16(t, 0);
        else
            Le32(t, e.value);
    }
    // A zero here means no further directory follows.
    Le32(t, 0);
    return t;
}

namespace {

std::vector<unsigned char> IconOf(const std::vector<unsigned char>& image, int width, int height)
{
    std::vector<unsigned char> icon;
    Le16(icon, 0), Le16(icon, 1), Le16(icon, 1);
    // An entry's width and height are single bytes, with 0 standing for 256.
    icon.push_back((unsigned char)(width < 256 ? width : 0));
    icon.push_back((unsigned char)(height < 256 ? height : 0));
    icon.push_back(0), icon.push_back(0);
    Le16(icon, 1), Le16(icon, 32);
    Le32(icon, (uint32_t)image.size());
    // The image follows the 6-byte header and the single 16-byte entry.
    Le32(icon, 22);
    icon.insert(icon.end(), image.begin(), image.end());
    return icon;
}

}  // namespace

std::vector<unsigned char> IconOfPng(const std::vector<unsigned char>& png, int width, int height)
{
    return IconOf(png, width, height);
}

std::vector<unsigned char> IconOfBitmap(int width, int height, const SampleAt& sample)
{
    std::vector<unsigned char> image;
    // The height is doubled because the bitmap holds both the colour rows and the mask rows.
    Le32(image, 40), Le32(image, (uint32_t)width), Le32(image, (uint32_t)height * 2);
    Le16(image, 1), Le16(image, 32);
    for (int i = 0; i < 6; ++i)
        Le32(image, 0);
    // Rows go bottom-up, each pixel as blue, green, red, alpha.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            for (int c : {2, 1, 0, 3})
                image.push_back((unsigned char)sample(x, y, c));
    // Mask rows are one bit a pixel, padded to 32 bits: width 10 gives 4 bytes. The mask is all
    // zero.
    const size_t maskRow = ((size_t)width + 31) / 32 * 4;
    image.insert(image.end(), maskRow * (size_t)height, 0);
    return IconOf(image, width, height);
}

}  // namespace testsupport
