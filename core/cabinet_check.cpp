/*
 * Walks a cabinet that must hold exactly one folder and one file. It checks the header, folder,
 * file entry and each data block's sizes, MSZIP data and checksum, and can write a checksum into
 * blocks that store zero. Reads go through CabinetFile's window. They are bounded by the file size
 * until the header is read, then by the size the header gives. Writes patch the window so later
 * reads see them. Each walk runs in a wrapper that opens the file, notes a failed allocation and
 * fails when closing fails.
 */
#include "core/cabinet_check.h"
#include "core/byte_order.h"
#include "core/byte_range.h"
#include "core/memory_shortage.h"
#include "core/mszip_check.h"
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

const size_t kHeaderBytes = 36;
const size_t kFolderBytes = 8;
const size_t kFileEntryBytes = 16;
const size_t kDataHeaderBytes = 8;
const size_t kMaxNameBytes = 256;      // with the terminator
const uint32_t kMaxBlockOut = 32768;   // what one data block may unpack to
const uint32_t kMaxBlockIn = 32768 + 6144;
const uint16_t kFlagPrevious = 1, kFlagNext = 2, kFlagReserve = 4;
const uint16_t kCompressNone = 0, kCompressMszip = 1;

// Reads go through a window of the file, so that the walk from one block to
// the next costs one system read per window instead of two per block.
class CabinetFile {
public:
    explicit CabinetFile(FILE* f) : f_(f) {}
    bool ReadAt(uint64_t at, void* p, size_t n)
    {
        // end_ bounds every read and write, so nothing past the cabinet's stated size is touched.
        if (!RangeInside(at, n, end_))
            return false;
        // Reads larger than the window go straight to the file and leave the window as it is.
        if (n > kWindow)
            return _fseeki64(f_, (long long)at, SEEK_SET) == 0 && std::fread(p, 1, n, f_) == n;
        // The window is reloaded whenever the range is not wholly inside it. It starts at `at` and
        // runs up to 64 KB or to end_: with end_ 100000 and at 90000, 10000 bytes.
        if (at < windowAt_ || at + n > windowAt_ + windowBytes_) {
            window_.resize(kWindow);
            // The window is emptied before the seek, so a failed seek leaves no stale bytes that
            // would count as held.
            windowBytes_ = 0;
            uint64_t want = end_ - at < kWindow ? end_ - at : kWindow;
            if (_fseeki64(f_, (long long)at, SEEK_SET) != 0)
                return false;
            windowAt_ = at;
            windowBytes_ = std::fread(window_.data(), 1, (size_t)want, f_);
            if (windowBytes_ < n)
                return false;
        }
        std::memcpy(p, window_.data() + (at - windowAt_), n);
        return true;
    }
    bool WriteAt(uint64_t at, const void* p, size_t n)
    {
        if (!RangeInside(at, n, end_) || _fseeki64(f_, (long long)at, SEEK_SET) != 0 || std::fwrite(p, 1, n, f_) != n)
            return false;
        // The window keeps what the file now holds.
        for (size_t i = 0; i < n; ++i)
            if (at + i >= windowAt_ && at + i < windowAt_ + windowBytes_)
                window_[(size_t)(at + i - windowAt_)] = ((const unsigned char*)p)[i];
        return true;
    }
    uint64_t end_ = 0;

private:
    static const size_t kWindow = 65536;
    FILE* f_;
    std::vector<unsigned char> window_;
    uint64_t windowAt_ = 0;
    size_t windowBytes_ = 0;
};

// Walks the cabinet; with stamp, writes the checksum of every block that has none.
bool WalkCabinet(FILE* f, bool stamp)
{
    // The size comes from seeking to the end. A file shorter than the 36-byte header is refused.
    if (_fseeki64(f, 0, SEEK_END) != 0)
        return false;
    long long fileSize = _ftelli64(f);
    if (fileSize < (long long)kHeaderBytes)
        return false;
    CabinetFile cab(f);
    cab.end_ = (uint64_t)fileSize;
    unsigned char h[kHeaderBytes];
    if (!cab.ReadAt(0, h, sizeof h) || std::memcmp(h, "MSCF", 4) != 0)
        return false;
    // Everything must lie inside both the size the header gives and the file.
    uint32_t cabinetSize = Le32(h + 8);
    // From here on, reads are bounded by the stated size, which must lie between the header's size
    // and the file's size.
    if (cabinetSize < kHeaderBytes || cabinetSize > (uint64_t)fileSize)
        return false;
    cab.end_ = cabinetSize;
    uint32_t filesAt = Le32(h + 16);
    uint32_t folders = Le16(h + 26), files = Le16(h + 28), flags = Le16(h + 30);
    // Byte 25 must be 1. Only one folder and one file are taken, with no previous or next flag and
    // no unknown flag bits.
    if (h[25] != 1 || folders != 1 || files != 1 || (flags & (kFlagPrevious | kFlagNext)) ||
        (flags & ~(kFlagPrevious | kFlagNext | kFlagReserve)))
        return false;
    uint64_t at = kHeaderBytes;
    uint32_t folderReserve = 0, dataReserve = 0;
    // Four bytes follow: a 16-bit count of header reserve bytes, then one byte each for the folder
    // and data reserve sizes. The header reserve is skipped.
    if (flags & kFlagReserve) {
        unsigned char r[4];
        if (!cab.ReadAt(at, r, sizeof r))
            return false;
        folderReserve = r[2];
        dataReserve = r[3];
        at += 4 + Le16(r);
    }
    // The folder.
    unsigned char folder[kFolderBytes];
    // The folder and its reserve must both end inside the cabinet.
    if (!cab.ReadAt(at, folder, sizeof folder) || at + kFolderBytes + folderReserve > cab.end_)
        return false;
    uint32_t dataAt = Le32(folder), blocks = Le16(folder + 4), compression = Le16(folder + 6);
    if (compression != kCompressNone && compression != kCompressMszip)
        return false;
    // The file entry and its name.
    unsigned char entry[kFileEntryBytes + kMaxNameBytes];
    // The entry read is cut to what is left before the end and to 16 + 256 bytes. With 20 bytes
    // left, 4 bytes can hold the name.
    uint64_t entryRoom = cab.end_ > filesAt ? cab.end_ - filesAt : 0;
    size_t entryBytes = entryRoom < sizeof entry ? (size_t)entryRoom : sizeof entry;
    if (entryBytes <= kFileEntryBytes || !cab.ReadAt(filesAt, entry, entryBytes))
        return false;
    const unsigned char* name = entry + kFileEntryBytes;
    const void* nul = std::memchr(name, 0, entryBytes - kFileEntryBytes);
    // The name must be terminated within the bytes read and must not be empty.
    if (!nul || nul == name)
        return false;
    // Both values are widened to 64 bits, so their sum in the final test cannot overflow. The
    // 16-bit field at offset 8 must be zero.
    uint64_t memberSize = Le32(entry), memberStart = Le32(entry + 4);
    if (Le16(entry + 8) != 0)
        return false;
    // The data blocks, one after the other from the folder's start.
    uint64_t unpacked = 0;
    at = dataAt;
    // Room for the block header, up to 255 reserve bytes (one byte gives that size) and the
    // largest packed data allowed.
    std::vector<unsigned char> block(kDataHeaderBytes + 255 + kMaxBlockIn);
    for (uint32_t i = 0; i < blocks; ++i) {
        unsigned char* d = block.data();
        if (!cab.ReadAt(at, d, kDataHeaderBytes + dataReserve))
            return false;
        uint32_t stored = Le32(d), packed = Le16(d + 4), out = Le16(d + 6);
        if (packed == 0 || packed > kMaxBlockIn || out == 0 || out > kMaxBlockOut)
            return false;
        // Uncompressed blocks must unpack to exactly the bytes stored.
        if (compression == kCompressNone && packed != out)
            return false;
        unsigned char* data = d + kDataHeaderBytes + dataReserve;
        uint64_t dataOffset = at + kDataHeaderBytes + dataReserve;
        if (!cab.ReadAt(dataOffset, data, packed))
            return false;
        // MSZIP data must start with 'C' 'K'. The rest goes to CheckDeflateBlock with the expected
        // output size and the bytes unpacked by the blocks before.
        if (compression == kCompressMszip && (packed < 2 || data[0] != 'C' || data[1] != 'K' ||
                                              !CheckDeflateBlock(data + 2, packed - 2, out, unpacked)))
            return false;
        // Over the data, then over the block's two sizes and its reserve.
        uint32_t sum = CabinetChecksum(d + 4, 4 + dataReserve, CabinetChecksum(data, packed, 0));
        // A stored zero means no checksum; any other value must match.
        if (stored != 0 && stored != sum)
            return false;
        if (stamp && stored == 0) {
            // The sum is written little-endian over the block's first four bytes, where the stored
            // checksum was read.
            unsigned char s[4] = {(unsigned char)sum, (unsigned char)(sum >> 8), (unsigned char)(sum >> 16),
                                  (unsigned char)(sum >> 24)};
            if (!cab.WriteAt(at, s, sizeof s))
                return false;
        }
        unpacked += out;
        // The next block starts right after this block's data.
        at = dataOffset + packed;
    }
    // The member must end within the bytes all blocks unpack to. Starting at 0 with size 40000,
    // blocks of 32768 and 8000 are enough. With no blocks, only an empty member passes.
    return memberStart + memberSize <= unpacked && (blocks > 0 || memberSize == 0);
}

} // namespace

uint32_t CabinetChecksum(const unsigned char* p, size_t n, uint32_t seed)
{
    // XOR of little-endian 32-bit words, then of the 1 to 3 leftover bytes packed with the first
    // one highest: two leftover bytes a, b give (a << 8) | b.
    uint32_t sum = seed;
    for (size_t words = n / 4; words > 0; --words, p += 4)
        sum ^= Le32(p);
    uint32_t last = 0;
    switch (n % 4) {
    case 3: last |= (uint32_t)*p++ << 16; // fall through
    case 2: last |= (uint32_t)*p++ << 8;  // fall through
    case 1: last |= *p;
    default: break;
    }
    return sum ^ last;
}

namespace {

// WalkCabinet over the file at the path, opened in the mode; false too when
// memory for the walk cannot be had (noted).
bool WalkCabinetFile(const std::string& path, const char* mode, bool stamp)
{
    FILE* f = std::fopen(path.c_str(), mode);
    if (!f)
        return false;
    bool ok = false;
    try {
        // The window and block buffers are allocated inside the walk, so running out of memory
        // ends it here with false.
        ok = WalkCabinet(f, stamp);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
    }
    // A failed close fails the walk, which also covers checksums written in "r+b" mode that could
    // not be flushed.
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

}  // namespace

bool CheckCabinetFile(const std::string& path)
{
    return WalkCabinetFile(path, "rb", false);
}

bool StampCabinetChecksums(const std::string& path)
{
    // Opened for reading and writing without truncation, so only the checksum bytes change.
    return WalkCabinetFile(path, "r+b", true);
}
