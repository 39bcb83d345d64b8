/*
 * Writes an uncompressed AVI file in a fixed order: Open, any number of WriteFrame calls, then
 * Close or Discard. Open writes a header with zero counts. Each WriteFrame appends a "00db" chunk
 * and records its offset. Close appends the idx1 index, seeks back and rewrites the header with
 * the final counts. The header is always 224 bytes, so the rewrite lands exactly over the first
 * copy. A failed Close, a Discard, or destroying a writer that is still open deletes the file.
 */
#include "show/avi_writer.h"
#include <windows.h>

namespace {

// Little-endian, low byte first: 0x12345678 is written as 78 56 34 12.
void Put32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)(value >> (8 * i)));
}

void Put16(std::vector<unsigned char>& out, uint16_t value)
{
    out.push_back((unsigned char)value);
    out.push_back((unsigned char)(value >> 8));
}

// Copies exactly four characters and no terminator.
void PutTag(std::vector<unsigned char>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)tag[i]);
}

const uint32_t kHasIndex = 0x10;      // main header: an idx1 chunk follows
const uint32_t kKeyFrame = 0x10;      // index entry: a key frame

}  // namespace

AviWriter::~AviWriter()
{
    if (file_)
        Discard();
}

bool AviWriter::Open(const std::string& path, int width, int height, int rate)
{
    // A second Open on a writer that is already open is refused, as are non-positive sizes and
    // rates.
    if (file_ || width <= 0 || height <= 0 || rate <= 0)
        return false;
    width_ = width;
    height_ = height;
    rate_ = rate;
    path_ = path;
    index_.clear();
    // The count covers the four-byte "movi" tag itself, so the first frame's chunk sits at offset
    // 4 in the index.
    moviBytes_ = 4;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        return false;
    // At this point the frame count is zero, but the header's length is the same as the one Close
    // writes later.
    const std::vector<unsigned char> header = Header();
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        Discard();
        return false;
    }
    return true;
}

std::vector<unsigned char> AviWriter::Header() const
{
    const uint32_t frames = (uint32_t)index_.size();
    const uint32_t sample = (uint32_t)SampleSize();
    const uint32_t indexBytes = 16 * frames;
    std::vector<unsigned char> h;
    PutTag(h, "RIFF");
    // RIFF size = "AVI " + hdrl LIST header + 192 + movi LIST header + moviBytes_ + idx1 header +
    // 16 per frame. With no frames this is 4 + 8 + 192 + 8 + 4 + 8 = 224 minus the 8-byte RIFF
    // header.
    Put32(h, 4 + 8 + 192 + 8 + moviBytes_ + 8 + indexBytes);
    PutTag(h, "AVI ");
    PutTag(h, "LIST");
    Put32(h, 192);
    PutTag(h, "hdrl");
    PutTag(h, "avih");
    Put32(h, 56);
    // At 25 frames a second this gives 40000 microseconds a frame; a rate above 1000000 gives 0.
    Put32(h, 1000000u / (uint32_t)rate_);       // microseconds a frame
    Put32(h, sample * (uint32_t)rate_);         // bytes a second
    Put32(h, 0);
    Put32(h, kHasIndex);
    Put32(h, frames);
    Put32(h, 0);
    Put32(h, 1);                                // streams
    Put32(h, sample);
    Put32(h, (uint32_t)width_);
    Put32(h, (uint32_t)height_);
    for (int i = 0; i < 4; ++i)
        Put32(h, 0);
    PutTag(h, "LIST");
    Put32(h, 116);
    PutTag(h, "strl");
    PutTag(h, "strh");
    Put32(h, 56);
    PutTag(h, "vids");
    PutTag(h, "DIB ");
    Put32(h, 0);                                // flags
    Put16(h, 0);                                // priority
    Put16(h, 0);                                // language
    Put32(h, 0);                                // initial frames
    Put32(h, 1);                                // scale
    Put32(h, (uint32_t)rate_);                  // rate
    Put32(h, 0);                                // start
    Put32(h, frames);                           // length
    Put32(h, sample);                           // suggested buffer
    Put32(h, 0xFFFFFFFFu);                      // quality: the default
    Put32(h, 0);                                // sample size
    Put16(h, 0);
    Put16(h, 0);
    Put16(h, (uint16_t)width_);
    Put16(h, (uint16_t)height_);
    PutTag(h, "strf");
    Put32(h, 40);
    Put32(h, 40);                               // the bitmap information header
    Put32(h, (uint32_t)width_);
    Put32(h, (uint32_t)height_);                // positive: rows bottom-up
    Put16(h, 1);
    Put16(h, 24);
    Put32(h, 0);                                // no compression
    Put32(h, sample);
    for (int i = 0; i < 4; ++i)
        Put32(h, 0);
    PutTag(h, "LIST");
    Put32(h, moviBytes_);
    PutTag(h, "movi");
    return h;
}

// The chunk is an 8-byte head followed by the frame's bytes. The offset recorded is where the head
// starts, counted from "movi". The frame is counted only when both writes succeed.
bool AviWriter::WriteFrame(const unsigned char* bits)
{
    if (!file_)
        return false;
    const uint32_t sample = (uint32_t)SampleSize();
    std::vector<unsigned char> head;
    PutTag(head, "00db");
    Put32(head, sample);
    if (std::fwrite(head.data(), 1, 8, file_) != 8 || std::fwrite(bits, 1, sample, file_) != sample)
        return false;
    index_.push_back(moviBytes_);
    // RowBytes rounds up to a multiple of 4, so the sample size is too. Width 3 gives 9 bytes
    // rounded to 12; at height 2 that is 24.
    moviBytes_ += 8 + sample;   // the sample size is even: no pad byte
    return true;
}

// Each index entry is 16 bytes: tag, key-frame flag, offset and size.
bool AviWriter::Close()
{
    if (!file_)
        return false;
    std::vector<unsigned char> index;
    PutTag(index, "idx1");
    Put32(index, 16 * (uint32_t)index_.size());
    for (uint32_t offset : index_) {
        PutTag(index, "00db");
        Put32(index, kKeyFrame);
        Put32(index, offset);
        Put32(index, (uint32_t)SampleSize());
    }
    bool ok = std::fwrite(index.data(), 1, index.size(), file_) == index.size();
    const std::vector<unsigned char> header = Header();
    ok = ok && std::fseek(file_, 0, SEEK_SET) == 0 &&
         std::fwrite(header.data(), 1, header.size(), file_) == header.size();
    // The file is closed even when an earlier step failed; ok stays on the right so that fclose
    // still runs.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok)
        DeleteFileA(path_.c_str());
    return ok;
}

void AviWriter::Discard()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    DeleteFileA(path_.c_str());
}
