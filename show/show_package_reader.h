// The reader of a portable slideshow file: finds the package through the
// trailer, checks every count, length and range against the file before it
// takes anything, and builds the player's show from it.
#pragma once
#include "res/tessaly_ids.h"
#include <windows.h>
#include <string>
#include "show/show_package.h"

// Where the reader takes its bytes from.
class ShowPackageSource {
public:
    virtual ~ShowPackageSource() = default;
    virtual long long Size() const = 0;
    // Copies n bytes at offset into dst; false when they cannot be read.
    virtual bool ReadAt(long long offset, void* dst, size_t n) = 0;
};

// A file opened for reading by its wide path.
class ShowPackageFile : public ShowPackageSource {
public:
    ShowPackageFile() = default;
    ~ShowPackageFile() override;
    ShowPackageFile(const ShowPackageFile&) = delete;
    ShowPackageFile& operator=(const ShowPackageFile&) = delete;
    bool Open(const std::wstring& path);
    long long Size() const override { return size_; }
    bool ReadAt(long long offset, void* dst, size_t n) override;

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    long long size_ = 0;
};

// Messages of the reader (the player's string table).
enum ShowReadMessage {
    kShowReadOk = 0,
    kShowReadNoMemory = kMsgNoMemory,   // "メモリの確保に失敗しました"
    kShowReadNoPackage = kMsgPlayerNotAlone,   // no trailer, or a damaged package
    kShowReadOpenFailed = kMsgOpenFailed,            // "ファイルのオープンに失敗しました"
    kShowReadPictureFailed = kMsgPictureFailed,      // "イメージの取得に失敗しました"
    kShowReadNotAPicture = kMsgPictureTypeRefused,   // "このイメージタイプはセットできません"
};

// Which slides the reader decodes: all of them; only the first, the
// others' bytes being read, checked and kept (PlayerSlide::undecoded) for a
// SlideDecoder; or none, the first slide's bytes being read, checked and
// kept, the others' left in the source, their place noted
// (PlayerSlide::byteOffset), for a SlideDecoder given the same source to
// read, check and decode.
enum class SlideDecoding { All, FirstOnly, None };

// Reads the package of the source into `show` for a screen of the given
// size. Returns kShowReadOk, or the message of the failure (not shown; the
// show is then empty). A slide or interlude picture that cannot be made is
// reported at once (30028 with its detail line, or 30029, owner `owner`) and
// left null; reading goes on after its bytes. One that memory could not be
// had for is reported with the memory message, null or kept as a
// placeholder. A slide kept for later whose bytes are no picture is
// reported the same way; one whose bytes pass the check and still cannot
// be decoded, or whose bytes were left in the source, is reported by
// whoever decodes it.
int ReadShowPackage(ShowPackageSource& source, int screenWidth, int screenHeight, PlayerShow& show,
                    HWND owner = nullptr, SlideDecoding decoding = SlideDecoding::All);

// Whether a slide's bytes may go to a decoder: a picture by the check every
// picture's bytes pass, no larger than the show's slide (a few bytes that
// claim a huge picture must not become a huge bitmap).
bool SlideBytesPass(const unsigned char* bytes, size_t n, const PlayerShow& show);

// Opens the program's own file into `file` and reads its package for the
// size of the desktop; any failure is reported by its message. 1, or 0
// after the message. The file stays open for the slides left in it.
int LoadShowPackage(ShowPackageFile& file, PlayerShow& show, HWND owner = nullptr,
                    SlideDecoding decoding = SlideDecoding::All);
