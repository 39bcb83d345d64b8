#include "core/mszip_check.h"

namespace {

const int kMaxBits = 15;
const uint32_t kWindow = 32768;

class Bits {
public:
    Bits(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    // False when the data ends first.
    bool Get(int count, uint32_t& v)
    {
        while (held_ < count) {
            if (at_ >= n_)
                return false;
            buffer_ |= (uint32_t)p_[at_++] << held_;
            held_ += 8;
        }
        v = buffer_ & ((1u << count) - 1);
        buffer_ >>= count;
        held_ -= count;
        return true;
    }
    // The next `count` bits without taking them; false when fewer are left.
    bool Peek(int count, uint32_t& v)
    {
        while (held_ <= 24 && at_ < n_) {
            buffer_ |= (uint32_t)p_[at_++] << held_;
            held_ += 8;
        }
        if (held_ < count)
            return false;
        v = buffer_ & ((1u << count) - 1);
        return true;
    }
    void Drop(int count)
    {
        buffer_ >>= count;
        held_ -= count;
    }
    // Stored blocks start at the next whole byte; whole bytes already
    // fetched stay for them.
    void Align() { Drop(held_ % 8); }
    bool Skip(size_t bytes)
    {
        while (bytes > 0 && held_ >= 8) {
            Drop(8);
            --bytes;
        }
        if (bytes > n_ - at_)
            return false;
        at_ += bytes;
        return true;
    }

private:
    const unsigned char* p_;
    size_t n_, at_ = 0;
    uint32_t buffer_ = 0;
    int held_ = 0;
};

// Codes of up to this many bits are looked up at once; longer ones are
// decoded a bit at a time.
const int kFastBits = 9;

// A canonical Huffman code: how many codes of each length, symbols in code
// order, and the lookup of the short codes by the next kFastBits bits of the
// data (length 0: no short code starts with these bits).
struct Code {
    uint16_t count[kMaxBits + 1] = {};
    uint16_t symbol[320] = {};
    int used = 0;
    struct Fast {
        uint16_t symbol;
        uint8_t length;
    };
    Fast fast[1 << kFastBits] = {};
};

// Builds the code from lengths; false when the lengths over-subscribe it or
// leave it incomplete (one code of one bit excepted, and a code of no
// symbols, which fails as soon as it is used).
bool Build(Code& c, const unsigned char* lengths, int n)
{
    for (int i = 0; i < n; ++i)
        ++c.count[lengths[i]];
    c.used = n - c.count[0];
    c.count[0] = 0;
    if (c.used == 0)
        return true;
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        left = left * 2 - c.count[len];
        if (left < 0)
            return false;
    }
    if (left > 0 && !(c.used == 1 && c.count[1] == 1))
        return false;
    uint16_t offset[kMaxBits + 2] = {};
    for (int len = 1; len <= kMaxBits; ++len)
        offset[len + 1] = (uint16_t)(offset[len] + c.count[len]);
    for (int i = 0; i < n; ++i)
        if (lengths[i])
            c.symbol[offset[lengths[i]]++] = (uint16_t)i;
    // The short codes: code k of a length is the first code of that length
    // plus k; its bits come first to last in the data, lowest bit first.
    int code = 0, index = 0;
    for (int len = 1; len <= kFastBits; ++len) {
        for (int k = 0; k < c.count[len]; ++k, ++code, ++index) {
            uint32_t reversed = 0;
            for (int b = 0; b < len; ++b)
                reversed |= (uint32_t)((code >> b) & 1) << (len - 1 - b);
            for (uint32_t i = reversed; i < (1u << kFastBits); i += 1u << len)
                c.fast[i] = {c.symbol[index], (uint8_t)len};
        }
        code <<= 1;
    }
    return true;
}

// The next symbol, or -1.
int Decode(Bits& in, const Code& c)
{
    uint32_t next;
    if (in.Peek(kFastBits, next) && c.fast[next].length) {
        in.Drop(c.fast[next].length);
        return c.fast[next].symbol;
    }
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        uint32_t bit;
        if (!in.Get(1, bit))
            return -1;
        code |= (int)bit;
        int count = c.count[len];
        if (code - first < count)
            return c.symbol[index + code - first];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct Walk {
    Bits in;
    uint32_t out = 0;        // bytes this block has produced
    uint32_t limit = 0;      // what it may produce
    uint64_t history = 0;    // bytes before it
};

bool Symbols(Walk& w, const Code& literals, const Code& distances)
{
    for (;;) {
        int s = Decode(w.in, literals);
        if (s < 0)
            return false;
        if (s < 256) {
            if (++w.out > w.limit)
                return false;
            continue;
        }
        if (s == 256)
            return true;
        s -= 257;
        if (s >= 29)
            return false;
        uint32_t extra;
        if (!w.in.Get(kLengthExtra[s], extra))
            return false;
        uint32_t length = kLengthBase[s] + extra;
        int d = Decode(w.in, distances);
        if (d < 0 || d >= 30 || !w.in.Get(kDistanceExtra[d], extra))
            return false;
        uint64_t distance = kDistanceBase[d] + extra;
        uint64_t behind = w.history + w.out;
        if (distance > behind || distance > kWindow)
            return false;
        w.out += length;
        if (w.out > w.limit)
            return false;
    }
}

bool Stored(Walk& w)
{
    w.in.Align();
    uint32_t length, inverse;
    if (!w.in.Get(16, length) || !w.in.Get(16, inverse) || length != (~inverse & 0xFFFF))
        return false;
    if (!w.in.Skip(length))
        return false;
    w.out += length;
    return w.out <= w.limit;
}

bool Fixed(Walk& w)
{
    unsigned char lengths[288];
    for (int i = 0; i < 288; ++i)
        lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    Code literals, distances;
    Build(literals, lengths, 288);
    // Distance symbols 30 and 31 fill the fixed code but never occur.
    for (int i = 0; i < 32; ++i)
        lengths[i] = 5;
    Build(distances, lengths, 32);
    return Symbols(w, literals, distances);
}

bool Dynamic(Walk& w)
{
    static const uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint32_t nLiterals, nDistances, nCodes;
    if (!w.in.Get(5, nLiterals) || !w.in.Get(5, nDistances) || !w.in.Get(4, nCodes))
        return false;
    nLiterals += 257;
    nDistances += 1;
    nCodes += 4;
    if (nLiterals > 286 || nDistances > 30)
        return false;
    unsigned char lengths[320] = {};
    for (uint32_t i = 0; i < nCodes; ++i) {
        uint32_t v;
        if (!w.in.Get(3, v))
            return false;
        lengths[kOrder[i]] = (unsigned char)v;
    }
    Code lengthCode;
    // The code of the code lengths must be complete.
    if (!Build(lengthCode, lengths, 19) || lengthCode.used < 2)
        return false;
    uint32_t total = nLiterals + nDistances;
    for (uint32_t i = 0; i < total;) {
        int s = Decode(w.in, lengthCode);
        if (s < 0)
            return false;
        if (s < 16) {
            lengths[i++] = (unsigned char)s;
            continue;
        }
        uint32_t repeat, value = 0;
        if (s == 16) {
            if (i == 0 || !w.in.Get(2, repeat))
                return false;
            value = lengths[i - 1];
            repeat += 3;
        } else if (s == 17) {
            if (!w.in.Get(3, repeat))
                return false;
            repeat += 3;
        } else {
            if (!w.in.Get(7, repeat))
                return false;
            repeat += 11;
        }
        if (i + repeat > total)
            return false;
        while (repeat--)
            lengths[i++] = (unsigned char)value;
    }
    if (lengths[256] == 0)   // no end of block
        return false;
    Code literals, distances;
    if (!Build(literals, lengths, (int)nLiterals) || !Build(distances, lengths + nLiterals, (int)nDistances))
        return false;
    return Symbols(w, literals, distances);
}

} // namespace

bool CheckDeflateBlock(const unsigned char* data, size_t size, uint32_t unpacked, uint64_t history)
{
    if (unpacked > kWindow)
        return false;
    Walk w{Bits(data, size)};
    w.limit = unpacked;
    w.history = history;
    for (;;) {
        uint32_t last, type;
        if (!w.in.Get(1, last) || !w.in.Get(2, type))
            return false;
        bool ok = type == 0 ? Stored(w) : type == 1 ? Fixed(w) : type == 2 ? Dynamic(w) : false;
        if (!ok)
            return false;
        if (last)
            return w.out == unpacked;
    }
}
