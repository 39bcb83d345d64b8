// Metafile pictures drawn as the program draws pictures, for the metafile
// tests: at their own size, as a thumbnail, and at the largest size a
// picture is drawn at, on the system's memory surfaces and on a window.
#pragma once
#include <windows.h>
#include "tests/core/doc_test_support.h"
#include "tests/core/metafile_test_support.h"

namespace metafiletest {

// A 64 x 48 DIB section selected into a memory DC: the system's own drawing
// engine, the pixels open to the test.
struct DibCorner {
    DibCorner();
    ~DibCorner();
    DibCorner(const DibCorner&) = delete;
    DibCorner& operator=(const DibCorner&) = delete;
    HDC dc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
};

// A test that draws metafiles; a window of 64 x 48 pixels they are also
// drawn on is made once, when it first draws.
class MetafileDrawTest : public doctest::OleFolderTest {
protected:
    explicit MetafileDrawTest(const char* folder) : OleFolderTest(folder) {}
    void TearDown() override;
    // The metafile loads and draws as the program draws pictures: at its own
    // size on the screen and as a thumbnail (on surfaces like the screen's),
    // and at the largest size a picture is drawn at, kMaxPictureSide a side,
    // on a DIB section (the system's own drawing engine) and on the window.
    bool DrawsEverywhere(const Bytes& b);

    HWND window = nullptr;
};

} // namespace metafiletest
