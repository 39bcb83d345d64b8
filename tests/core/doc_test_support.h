// Helpers of the document tests: a model with pools of its own, a recorder of
// messages, and pictures made with GDI+.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "core/doc_messages.h"
#include "core/doc_stream.h"
#include "tests/common/test_support.h"

namespace Gdiplus {
class Image;
}

namespace doctest {

// A document model with full-size pools of its own (zero-filled).
class TestModel {
public:
    TestModel();
    ~TestModel();
    TestModel(const TestModel&) = delete;
    TestModel& operator=(const TestModel&) = delete;
    DocumentModel model;
    DocumentHeader& header() { return *model.header; }
    ObjectRecord& object(int i) { return model.objects[i]; }
    // New-document defaults of the header fields the stream cares about.
    void SetDefaults();
    // Releases every picture and buffer and empties the counts.
    void Clear();
};

// A test with OLE started and a temporary folder of its own (named after
// `name`), removed at the end.
class OleFolderTest : public ::testing::Test {
protected:
    explicit OleFolderTest(const char* name) : name_(name) {}
    void SetUp() override
    {
        OleInitialize(nullptr);
        folder = testsupport::MakeTempFolder(name_);
    }
    void TearDown() override
    {
        testsupport::RemoveTree(folder);
        OleUninitialize();
    }
    std::string folder;

private:
    const char* name_;
};

// Records every document message instead of showing it.
struct MessageLog {
    struct Entry {
        UINT id;
        std::string prefix;
    };
    MessageLog();
    ~MessageLog();
    std::vector<Entry> entries;
    UINT LastId() const { return entries.empty() ? 0 : entries.back().id; }
    std::string LastPrefix() const { return entries.empty() ? std::string() : entries.back().prefix; }
    // How many times message `id` came.
    int Count(UINT id) const;
    int answer = IDOK;

private:
    DocMessageHook previous_;
};

// While it lives, the document's budget of decoded pixels is wholly taken, as
// when the pictures already held fill it: every picture read for a document
// is kept as its bytes.
class FullPictureBudget {
public:
    FullPictureBudget();
    ~FullPictureBudget();
    FullPictureBudget(const FullPictureBudget&) = delete;
    FullPictureBudget& operator=(const FullPictureBudget&) = delete;

private:
    long long taken_;
};

// Bytes of a whole file; empty when it cannot be read.
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;
bool FileExists(const std::string& path);

// The stream of a model as bytes (written through a temporary file).
std::vector<unsigned char> StreamBytes(const DocumentModel& model, const std::string& folder);
// The stream with its pointer cells (interlude picture; link, text and
// picture of each record) set to 1 where they say that data follows: what a
// stream says apart from the memory addresses of the program that wrote it.
std::vector<unsigned char> WithoutPointers(std::vector<unsigned char> bytes);
// Reads bytes as a stream into the model; the reader's result.
int ReadStreamBytes(const DocumentModel& model, const std::vector<unsigned char>& bytes,
                    const std::string& folder);

// The stream of a document of three picture nodes showing `picture`, their
// texts "side", "middle" and "side", and where the middle node's copy of the
// picture starts in it, for a test to damage (the stream is empty when it
// cannot be made).
struct ThreePictureStream {
    std::vector<unsigned char> bytes;
    size_t middle = 0;
};
ThreePictureStream ThreePictureNodesStream(const std::vector<unsigned char>& picture, const std::string& folder);
// Reads such a stream back, its middle picture damaged into `kept`: every
// node comes back with its text, and the middle one holds `kept` unchanged.
void ExpectMiddlePictureKept(const DocumentModel& back, const std::vector<unsigned char>& kept);

// A text buffer made like the document's own.
char* MakeText(const std::string& text);
char* MakeBytes(const std::vector<unsigned char>& bytes);

// A 32-bit ARGB test image encoded with GDI+ as the MIME type
// ("image/png", "image/jpeg", "image/gif", "image/bmp", "image/tiff").
// With alpha, the left half is transparent.
std::vector<unsigned char> EncodeTestImage(const wchar_t* mime, int width, int height, bool alpha);
// The image saved by the system's encoder of the MIME type; empty when it
// cannot be.
std::vector<unsigned char> SavedImageBytes(Gdiplus::Image& image, const wchar_t* mime);
// The checksum of a PNG chunk over its n bytes (name and data).
uint32_t PngCrc(const unsigned char* p, size_t n);
// The PNG with a chunk of the name and data put right after its header,
// with the chunk's checksum (pictures are checked before they are decoded).
std::vector<unsigned char> PngWithChunk(const std::vector<unsigned char>& png, const char* name,
                                        const std::vector<unsigned char>& data);
// A small GIF whose bytes contain NULs (1x1, global table of 2 colours).
std::vector<unsigned char> TinyGif();
// A bitmap picture (made from a bitmap handle, as the picture helpers make them).
IPicture* MakeTestBitmapPicture(int width, int height, COLORREF colour);

// The pixels of a bitmap picture, top row first, without their alpha byte;
// empty (w = h = 0) when the picture has no bitmap.
std::vector<uint32_t> PicturePixels(IPicture* p, int& w, int& h);

// A document's picture whose bytes fail their check: what it is, its bytes
// and the size its header gives, in pixels (0 x 0: it gives none).
struct RefusedPicture {
    const char* what;
    std::vector<unsigned char> bytes;
    int width, height;
};
// The refused WMF and EMF, a JPEG cut before its scan, a PNG with a damaged
// checksum and bytes that are no picture at all.
std::vector<RefusedPicture> RefusedPictures();
// A picture whose save writes `bytes` (drawn as a grey bitmap of w x h
// pixels): what a document holding those bytes as a picture writes, made
// without reading them.
IPicture* PictureHoldingBytes(const std::vector<unsigned char>& bytes, int width, int height);

// A picture a document keeps as its bytes alone and draws as its grey
// placeholder: what it is, its bytes, and whether the budget of decoded
// pixels was taken when it was read (else its check refused it).
struct KeptPicture {
    const char* what;
    std::vector<unsigned char> bytes;
    bool overBudget;
};
// A refused metafile claiming 300 x 200 pixels, a refused JPEG claiming
// 640 x 480 and a PNG of 40 x 30 read while the budget was taken.
std::vector<KeptPicture> KeptPictures();
// The picture read as a document reads its pictures; null when it is not
// kept as its bytes.
IPicture* LoadKeptPicture(const KeptPicture& kept);
// A picture with pixels, then each of KeptPictures() read as a document reads
// it: what it is, the picture (the caller's to release; null when it could
// not be made) and whether it is kept as its bytes.
struct PictureWithOrWithoutPixels {
    std::string what;
    IPicture* picture;
    bool kept;
};
std::vector<PictureWithOrWithoutPixels> PicturesWithAndWithoutPixels();

// Names of the files in a folder (no sub-folders), sorted.
std::vector<std::string> ListFolder(const std::string& folder);

}
