// An AVI file of one uncompressed video stream ("vids", "DIB "): 24-bit
// bottom-up frames, every one a key frame, with the index at the end. The
// header is written first with room for the counts and filled in by Close.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class AviWriter {
public:
    AviWriter() = default;
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Creates the file (replacing one of that name) for frames of
    // width x height at `rate` frames a second. False when it cannot be made.
    bool Open(const std::string& path, int width, int height, int rate);
    // One frame of SampleSize() bytes: rows from the bottom, blue, green,
    // red, each row padded to 4 bytes. False when it could not be written.
    bool WriteFrame(const unsigned char* bits);
    // Writes the index and the counts. False when that failed.
    bool Close();
    // Closes without finishing and deletes the file.
    void Discard();

    int SampleSize() const { return RowBytes() * height_; }
    int RowBytes() const { return (3 * width_ + 3) / 4 * 4; }
    int Frames() const { return (int)index_.size(); }

    // Bytes of the headers before the first frame's chunk.
    static const int kHeaderBytes = 224;

private:
    std::vector<unsigned char> Header() const;
    FILE* file_ = nullptr;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int rate_ = 1;
    std::vector<uint32_t> index_;   // each frame's offset from "movi"
    uint32_t moviBytes_ = 4;        // "movi" and the chunks so far
};
