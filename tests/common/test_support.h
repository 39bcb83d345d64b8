// Small helpers shared by the test programs.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "core/app_document_observer.h"

namespace testsupport {

// Makes the test's application the observer of the document context while it
// lives, as a program does at its start; the context is put back after.
class ScopedAppObserver {
public:
    explicit ScopedAppObserver(FwApp& app);
    ~ScopedAppObserver();
    ScopedAppObserver(const ScopedAppObserver&) = delete;
    ScopedAppObserver& operator=(const ScopedAppObserver&) = delete;

private:
    AppDocumentObserver observer_;
    DocumentObserver* previous_;   // the observer given before
};
// The running program's document emptied as a new one begins: its texts and
// pictures let go, its pools made again, its header a new document's. False
// when the pools could not be made.
bool NewEmptyDocument();
// A fresh empty folder under the Windows temporary folder, removed by the caller's fixture.
std::string MakeTempFolder(const char* tag);
void RemoveTree(const std::string& path);
// The handles this process holds now (files, events, threads, ...), as the
// system lists them (its own count of them is 0 under Wine); -1 when the
// list cannot be had.
long ProcessHandles();
// The whole file; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::string& path);
// Writes the whole file; false when it cannot be written completely.
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// The JPEG with the size its first frame header claims set to width x
// height: a few hundred bytes that claim a huge picture. Unchanged when it
// has no frame header.
std::vector<unsigned char> JpegClaiming(std::vector<unsigned char> jpeg, int width, int height);
// Lets this thread's windows take their messages through the program's own
// loop until `done` holds, or `ms` went by (a bound only a fault reaches);
// whether it held. It does not wait for the queue to fall quiet, as
// typed::PumpUntil does: the timers of a playing video never let it.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 20000);
// Runs the body on a thread of its own and waits for it at most `ms`
// milliseconds: for tests whose fault is a hang. The body asserts nothing
// itself; it leaves its results for the test to check. A body that has not
// ended by then cannot be stopped safely: the program reports the test by
// name and ends with a failure.
void EndsWithin(unsigned ms, const char* what, const std::function<void()>& body);
// A readable page followed by one that cannot be read: bytes placed with
// Place end right before it, so that reading one byte past them faults.
class PageEnd {
public:
    PageEnd();
    ~PageEnd();
    PageEnd(const PageEnd&) = delete;
    PageEnd& operator=(const PageEnd&) = delete;
    bool ok() const { return area_ != nullptr; }
    // A copy of the n bytes ending at the unreadable page (n at most a page).
    unsigned char* Place(const void* bytes, size_t n);

private:
    unsigned char* area_ = nullptr;
    size_t page_ = 0;
};
// The pixels of the top-left width x height of a bitmap as 0x00RRGGBB, top
// row first; all zero where the bitmap cannot be read.
std::vector<uint32_t> ReadPixels(HBITMAP bitmap, int width, int height);
// The pixels of a rectangle of a window as it is on the screen, the same way.
std::vector<uint32_t> ReadWindowPixels(HWND hwnd, const RECT& area);
// The text on the system clipboard (CF_TEXT), empty when there is none.
std::string ClipboardText();
// The tooltip windows of this thread that `owner` owns.
std::vector<HWND> TooltipsOwnedBy(HWND owner);
// The dialog windows (#32770) of this thread: the shown ones, or all.
std::vector<HWND> ThreadDialogs(bool shownOnly);
// The tooltip window of this thread that holds a tool of window `hwnd`; null
// when none does.
HWND TooltipWithToolsOf(HWND hwnd);
// The window rectangle of `child` in its parent's client coordinates.
RECT ChildRect(HWND child);
// The text of tool `id` of window `hwnd` in `tooltip`.
std::string ToolText(HWND tooltip, HWND hwnd, UINT_PTR id);
// A picture with edges, gradients and text, so that every stage of a picture
// encoder has work: of the screen's format (bits 0, a device bitmap) or a DIB
// section of `bits` per pixel.
HBITMAP MakeBusyBitmap(int width, int height, int bits = 0);
// The pixels of a picture file (any format GDI+ reads) as 0x00RRGGBB, top row
// first, with its size; empty when it cannot be decoded.
std::vector<uint32_t> DecodePicture(const std::vector<unsigned char>& bytes, int* width, int* height);
// The peak signal-to-noise ratio in dB of `b` against `a` over their red,
// green and blue channels (pixels 0x..RRGGBB, the same count); 99 when they
// are equal, 0 when the counts differ or are 0.
double Psnr(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);
// The largest step of the quantisation tables of a JPEG file: 1 for a file
// written at quality 100 (every step 1), larger for any lower quality; 0 when
// the bytes hold no table.
int JpegLargestQuantiser(const std::vector<unsigned char>& jpeg);
// The bytes of a picture object's own save; empty without a picture.
std::vector<unsigned char> PictureFileBytes(IPicture* picture);
// Little-endian numbers written into bytes already there.
void PutLe16(std::vector<unsigned char>& bytes, size_t at, uint32_t value);
void PutLe32(std::vector<unsigned char>& bytes, size_t at, uint32_t value);
// Sets the check word of a placeable metafile's header (bytes 20-21) to the
// exclusive or of its first ten words.
void SealPlaceableHeader(std::vector<unsigned char>& wmf);
// A placeable WMF of `size` bytes (at least 52) whose walk stops at a record
// of a function the walk does not know; its bounds are 96 x 48 pixels.
std::vector<unsigned char> RefusedWmf(size_t size = 560);
// The placeable WMF with the box its header gives set to (0, 0) .. (right,
// bottom) at `inch` units an inch, its check word sealed again: RefusedWmf()
// claiming another size.
std::vector<unsigned char> WmfClaiming(std::vector<unsigned char> wmf, int inch, int right, int bottom);
// A JPEG of a frame header claiming width x height and nothing behind it:
// the check refuses it, its header still gives the size.
std::vector<unsigned char> RefusedJpegClaiming(int width, int height);
// A document's picture that cannot be shown and claims far more than a
// slide shows: its bytes and the size in pixels its placeholder keeps.
struct ClaimingPicture {
    const char* what;
    std::vector<unsigned char> bytes;
    int width, height;
};
// A placeable metafile the walk refuses whose box is 14,400 x 6,100 units at
// 4 an inch (held to 32,767 x 13,880 pixels), a JPEG claiming 8,192 x 8,192
// and a metafile claiming 3,000 x 2,000 (within what a slide shows).
std::vector<ClaimingPicture> ClaimingPictures();
// An enhanced metafile drawn through GDI on a frame of 25.4 x 12.7 mm
// (96 x 48 pixels) whose header counts one record more than it holds.
std::vector<unsigned char> RefusedEmf();
// A bitmap picture of width x height whose pixel (x, y) is colour(x, y)
// (0x00RRGGBB); null when it cannot be made.
IPicture* PictureOfPixels(int width, int height, uint32_t (*colour)(int x, int y));
// The grey a picture kept as its bytes alone is drawn in.
const COLORREF kPlaceholderGrey = RGB(0xC0, 0xC0, 0xC0);
// True when the picture drawn at w x h gives the placeholder's grey at its
// centre and its four corners.
bool DrawsPlaceholder(IPicture* p, int width, int height);
}
