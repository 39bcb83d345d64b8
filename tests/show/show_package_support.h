// Fixtures of the portable slideshow tests: hand-made packages with their
// field positions, a byte source in memory that notes any read outside its
// bytes, a recorder of message boxes, and big-endian field helpers.
#pragma once
#include <windows.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "show/show_package_reader.h"
#include "tests/common/test_support.h"

namespace pkgtest {

using Bytes = std::vector<unsigned char>;

int32_t Be32(const Bytes& bytes, size_t at);
void PutBe32(Bytes& bytes, size_t at, int32_t value);
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// A player stand-in, a package and a trailer, field by field; the named
// fields keep their positions in the whole file.
class PackageBuilder {
public:
    explicit PackageBuilder(size_t playerBytes = 16);
    void Int(int32_t value, const char* name = nullptr);
    void Byte(unsigned char value, const char* name = nullptr);
    void Raw(const void* bytes, size_t n, const char* name = nullptr);
    void Media(const Bytes& bytes, const char* lengthName);   // length, then the bytes
    // Appends the magic and the package's position.
    void Finish();
    size_t PackageStart() const { return start_; }
    size_t At(const std::string& name) const { return at_.at(name); }
    Bytes bytes;

private:
    void Name(const char* name);
    size_t start_;
    std::map<std::string, size_t> at_;
};

// A package of two 800 x 600 slides (both the given JPEG), one GIF and one
// video; the names of its fields are listed in the .cpp.
PackageBuilder SmallPackage(const Bytes& jpeg);
// A package of one picture per slide (each `width` x `height`, shown 1 s),
// nothing else in it.
Bytes SlidesPackage(int width, int height, const std::vector<Bytes>& slides);
// A small JPEG file's bytes (width x height, one colour).
Bytes MakeJpeg(const std::string& folder, int width, int height, COLORREF colour);

// A source over bytes in memory that refuses, and notes, any read outside them.
class MemorySource : public ShowPackageSource {
public:
    explicit MemorySource(const Bytes& bytes) : bytes_(bytes) {}
    long long Size() const override { return (long long)bytes_.size(); }
    bool ReadAt(long long offset, void* dst, size_t n) override;
    bool outOfBounds = false;
    long long largestRead = 0;

private:
    const Bytes& bytes_;
};

// Records every message box (its text) and answers it with `answer`.
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = IDOK);
    ~MessageRecorder();
    static std::vector<std::string>& Texts();
    // The text a message id shows (with an optional prefix) in this program.
    static std::string Text(UINT id, const std::string& prefix = std::string());
};

}  // namespace pkgtest
