/*
 * Helpers for the test programs: a guard page for reads past the end, temporary folders,
 * whole-file bytes, message pumping and hang detection with time bounds, pixel capture from
 * bitmaps and windows, and lookups of this thread's dialogs and tooltips. The picture builders
 * (JPEG, WMF, EMF) make bytes whose headers claim sizes or record counts the content does not
 * back. They share PutLe16, PutLe32 and SealPlaceableHeader, so WmfClaiming can rewrite the header
 * of a RefusedWmf and seal it again. DecodePicture and Psnr work as a pair to compare encoded
 * pictures with their source pixels. ScopedAppObserver swaps its observer into the document
 * context and later restores the one it found, so nested instances must end in reverse order.
 */
#include "tests/common/test_support.h"
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <gdiplus.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "core/gdiplus_scope.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"
#include "fw/message_loop.h"

namespace testsupport {

// Reserves two pages and makes the second one no-access. If protecting fails, the whole area is
// released, so ok() reports false rather than offering a page with no guard behind it.
PageEnd::PageEnd()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
    area_ = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    if (area_ && !VirtualProtect(area_ + page_, page_, PAGE_NOACCESS, &old)) {
        VirtualFree(area_, 0, MEM_RELEASE);
        area_ = nullptr;
    }
}

PageEnd::~PageEnd()
{
    if (area_)
        VirtualFree(area_, 0, MEM_RELEASE);
}

// Copies to the last n bytes of the readable page, so the byte just after the copy is the first
// byte of the guard page. Example: with a 4096-byte page and n = 10, the copy starts at offset
// 4086. An n of 0 returns the guard page's start with nothing copied; an n above a page returns
// null.
unsigned char* PageEnd::Place(const void* bytes, size_t n)
{
    if (!area_ || n > page_)
        return nullptr;
    unsigned char* at = area_ + page_ - n;
    if (n)
        std::memcpy(at, bytes, n);
    return at;
}

// The context is read, one field is changed and the whole context is written back, so its other
// fields keep their values.
ScopedAppObserver::ScopedAppObserver(FwApp& app) : observer_(app), previous_(GetDocumentContext().observer)
{
    DocumentContext context = GetDocumentContext();
    context.observer = &observer_;
    SetDocumentContext(context);
}

ScopedAppObserver::~ScopedAppObserver()
{
    DocumentContext context = GetDocumentContext();
    context.observer = previous_;
    SetDocumentContext(context);
}

// The name joins the tag, the process id and a count of calls in this process, so folders made in
// one run, or by test programs running side by side, differ. The result of CreateDirectoryA is not
// checked; the path is returned either way.
std::string MakeTempFolder(const char* tag)
{
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    static int serial = 0;
    char path[MAX_PATH];
    std::snprintf(path, sizeof path, "%stessaly-%s-%lu-%d", tmp, tag,
                  (unsigned long)GetCurrentProcessId(), ++serial);
    CreateDirectoryA(path, nullptr);
    return path;
}

void RemoveTree(const std::string& path)
{
    std::string from = path;
    from.push_back('\0'); // double-terminated list for the shell
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // No confirmation, error dialog or progress window can appear, so a test run never stops
    // waiting on the shell; FO_DELETE on a folder removes its whole tree.
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
}

// Walks the marker segments that follow the start marker at offset 2. Each two-byte length counts
// itself, so the next marker sits at at + 2 + length. The walk stops at a byte other than 0xFF or
// when fewer than ten bytes remain. Frame headers are markers C0 to CF except C4, C8 and CC; their
// bytes 5 to 8 hold height then width, big-endian. Example: a width of 8192 writes 0x20 and 0x00
// at bytes 7 and 8.
std::vector<unsigned char> JpegClaiming(std::vector<unsigned char> jpeg, int width, int height)
{
    for (size_t at = 2; at + 9 < jpeg.size();) {
        if (jpeg[at] != 0xFF)
            break;
        const unsigned char marker = jpeg[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            jpeg[at + 5] = (unsigned char)(height >> 8);
            jpeg[at + 6] = (unsigned char)height;
            jpeg[at + 7] = (unsigned char)(width >> 8);
            jpeg[at + 8] = (unsigned char)width;
            break;
        }
        at += 2 + (size_t)((jpeg[at + 2] << 8) | jpeg[at + 3]);
    }
    return jpeg;
}

// Reads 64 KB at a time until fread gives 0, so a read error partway through returns the bytes
// read so far, the same as reaching the end of the file.
std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // An empty vector skips fwrite. The result of fclose counts too, because buffered bytes are
    // written out there and can fail.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

namespace {

// The parameter is the address of EndsWithin's std::function. That object stays alive because
// EndsWithin either waits for this thread or ends the process before returning.
DWORD WINAPI RunBody(void* body)
{
    (*static_cast<const std::function<void()>*>(body))();
    return 0;
}

}  // namespace

// Texts and pictures are released before the pools are made again. Only a return of exactly 1 from
// AllocatePools counts as success, and only then is the header set.
bool NewEmptyDocument()
{
    Doc().FreeTexts();
    Doc().ReleasePictures();
    if (Doc().AllocatePools() != 1)
        return false;
    SetNewDocumentHeader(Doc().header);
    return true;
}

// Each round waits up to 20 ms for input and then pumps whatever is pending, so done is checked
// about every 20 ms. The unsigned tick difference stays right when the counter wraps. done is
// called once more at the end, so a condition met by the last pump still counts.
bool PumpUntil(const std::function<bool()>& done, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < ms) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        FwMessageLoop::Main().PumpPending();
    }
    return done();
}

// If the thread cannot be created, the body runs on this thread with no bound. On a timeout, both
// streams are flushed before TerminateProcess, since that call skips the runtime's exit-time
// flushing.
void EndsWithin(unsigned ms, const char* what, const std::function<void()>& body)
{
    HANDLE thread = CreateThread(nullptr, 0, RunBody, const_cast<std::function<void()>*>(&body), 0, nullptr);
    if (!thread) {
        body();
        return;
    }
    if (WaitForSingleObject(thread, ms) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "FAILED: %s did not end within %u ms\n", what, ms);
        std::fflush(stderr);
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    CloseHandle(thread);
}

// A width or height of 0 or below gives an empty vector without touching the bitmap. The vector
// starts zeroed and GetDIBits is not checked, so an unreadable bitmap gives zeros. The top byte is
// cleared so each value is exactly 0x00RRGGBB.
std::vector<uint32_t> ReadPixels(HBITMAP bitmap, int width, int height)
{
    std::vector<uint32_t> out(width > 0 && height > 0 ? (size_t)width * height : 0);
    if (out.empty())
        return out;
    BITMAPINFO bi = TopDownBitmapInfo(width, height, 32);
    FwClientDC screen(nullptr);
    GetDIBits(screen, bitmap, 0, (UINT)height, out.data(), &bi, DIB_RGB_COLORS);
    for (uint32_t& p : out)
        p &= 0xFFFFFF;
    return out;
}

std::vector<uint32_t> ReadWindowPixels(HWND hwnd, const RECT& area)
{
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0)
        return {};
    // Pending paint runs first, so the copy holds what the window shows now. The inner scope
    // deselects the copy from the memory DC before ReadPixels reads it.
    UpdateWindow(hwnd);
    FwClientDC window(hwnd);
    FwBitmap copy(CreateCompatibleBitmap(window, w, h));
    {
        FwMemoryDC memory(window);
        FwSelect selected(memory, copy);
        BitBlt(memory, 0, 0, w, h, window, area.left, area.top, SRCCOPY);
    }
    return ReadPixels(copy, w, h);
}

// Opens with no owner window, copies the text while the handle is locked, and closes the clipboard
// on every path after a successful open.
std::string ClipboardText()
{
    std::string out;
    if (!OpenClipboard(nullptr))
        return out;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            out = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return out;
}

namespace {
// Carries the owner to match in, and the matches out, through the enumeration's LPARAM.
struct TooltipSearch {
    HWND owner;
    std::vector<HWND> found;
};

// The class name is compared without regard to case. A tooltip matches only if its owner (not its
// parent) is s.owner. Returning TRUE keeps the enumeration going over every window.
BOOL CALLBACK CollectTooltip(HWND w, LPARAM p)
{
    TooltipSearch& s = *reinterpret_cast<TooltipSearch*>(p);
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && GetWindow(w, GW_OWNER) == s.owner)
        s.found.push_back(w);
    return TRUE;
}
}  // namespace

// Names longer than 15 characters are cut short but can never equal "#32770", so 16 bytes are
// enough.
BOOL CALLBACK CollectDialog(HWND w, LPARAM p)
{
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (!std::strcmp(cls, "#32770"))
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
    return TRUE;
}

// EnumThreadWindows visits only top-level windows of the calling thread, so dialogs on other
// threads are never found.
std::vector<HWND> ThreadDialogs(bool shownOnly)
{
    std::vector<HWND> all, shown;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&all));
    for (HWND w : all)
        if (IsWindowVisible(w))
            shown.push_back(w);
    return shownOnly ? shown : all;
}

std::vector<HWND> TooltipsOwnedBy(HWND owner)
{
    TooltipSearch search = {owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Tooltips are looked up under hwnd's root window, falling back to hwnd itself when GetAncestor
// gives null. Every tool of every such tooltip is enumerated, and the first tooltip holding a tool
// whose hwnd matches is returned.
HWND TooltipWithToolsOf(HWND hwnd)
{
    const HWND owner = GetAncestor(hwnd, GA_ROOT);
    for (HWND tooltip : TooltipsOwnedBy(owner ? owner : hwnd)) {
        const int n = static_cast<int>(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            TTTOOLINFOA ti = {};
            ti.cbSize = TTTOOLINFOA_V1_SIZE;
            if (SendMessageA(tooltip, TTM_ENUMTOOLSA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti)) &&
                ti.hwnd == hwnd)
                return tooltip;
        }
    }
    return nullptr;
}

std::string ToolText(HWND tooltip, HWND hwnd, UINT_PTR id)
{
    // The buffer starts zeroed, so a failed request gives an empty string. The text is held to 511
    // characters.
    char text[512] = {};
    TTTOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = hwnd;
    ti.uId = id;
    ti.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&ti));
    return text;
}

RECT ChildRect(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    // The two corners of r are mapped as two POINTs from screen coordinates into the parent's
    // client coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// With bits 0 the bitmap is device-dependent; otherwise it is a bottom-up DIB section, since the
// height is positive. A gradient is set in every third column, with the other columns left as
// created. A box is then filled from (w/4, h/4) to (w/2, h/2), and text is drawn near the
// bottom-left. Example: at width 90, column 45 gets red 127. The caller owns the returned bitmap.
HBITMAP MakeBusyBitmap(int width, int height, int bits)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = nullptr;
    if (bits == 0) {
        bitmap = CreateCompatibleBitmap(screen, width, height);
    } else {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = (WORD)bits;
        bi.bmiHeader.biCompression = BI_RGB;
        void* data = nullptr;
        bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &data, nullptr, 0);
    }
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 3)
            SetPixel(dc, x, y, RGB((x * 255) / width, (y * 255) / height, (x * y) & 0xFF));
    HBRUSH brush = CreateSolidBrush(RGB(200, 30, 60));
    const RECT box = {width / 4, height / 4, width / 2, height / 2};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 5, height - 20, "Tessaly 123", 11);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// Sizes are zeroed first, so every failure reports 0 x 0. The stream is made with
// delete-on-release, so stream->Release frees the block; only a failed stream creation frees it
// here. The Bitmap sits in its own scope so it is destroyed before the stream is released and
// before GDI+ shuts down. Rows are addressed by Stride, which may exceed width times 4.
std::vector<uint32_t> DecodePicture(const std::vector<unsigned char>& bytes, int* width, int* height)
{
    *width = *height = 0;
    std::vector<uint32_t> pixels;
    if (bytes.empty())
        return pixels;
    GdiPlusScope gdi;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!gdi.ok() || !block)
        return pixels;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return pixels;
    }
    {
        Gdiplus::Bitmap bitmap(stream);
        Gdiplus::BitmapData data;
        Gdiplus::Rect r(0, 0, (INT)bitmap.GetWidth(), (INT)bitmap.GetHeight());
        if (bitmap.GetLastStatus() == Gdiplus::Ok &&
            bitmap.LockBits(&r, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) == Gdiplus::Ok) {
            for (int y = 0; y < r.Height; ++y) {
                const uint32_t* row = (const uint32_t*)((const char*)data.Scan0 + (ptrdiff_t)y * data.Stride);
                for (int x = 0; x < r.Width; ++x)
                    pixels.push_back(row[x] & 0xFFFFFF);
            }
            bitmap.UnlockBits(&data);
            *width = r.Width;
            *height = r.Height;
        }
    }
    stream->Release();
    return pixels;
}

// The mean squared error is taken over every channel of every pixel: sum / (3 x count). Example:
// one pixel differing by 10 in red only gives sum 100, mean 33.3, and 10 x log10(65025 / 33.3) ≈
// 32.9 dB. Equal inputs return 99 in place of infinity.
double Psnr(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.empty() || a.size() != b.size())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const double d = (double)((a[i] >> shift) & 0xFF) - (double)((b[i] >> shift) & 0xFF);
            sum += d * d;
        }
    if (sum == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / (3.0 * (double)a.size())));
}

int JpegLargestQuantiser(const std::vector<unsigned char>& jpeg)
{
    int largest = 0;
    size_t at = 2;
    // Segments are walked as in JpegClaiming. The walk stops at the start of scan (0xDA), at a
    // length below 2, or at a segment running past the end of the bytes.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int marker = jpeg[at + 1];
        const size_t length = (size_t)jpeg[at + 2] << 8 | jpeg[at + 3];
        if (marker == 0xDA || length < 2 || at + 2 + length > jpeg.size())
            break;
        if (marker == 0xDB) {
            // Tables of 64 steps, each a byte (precision 0) or two.
            for (size_t t = at + 4; t < at + 2 + length;) {
                const bool wide = (jpeg[t] >> 4) != 0;
                const size_t end = t + 1 + 64 * (wide ? 2 : 1);
                if (end > at + 2 + length)
                    break;
                for (size_t i = t + 1; i < end; i += wide ? 2 : 1) {
                    const int step = wide ? (jpeg[i] << 8 | jpeg[i + 1]) : jpeg[i];
                    largest = step > largest ? step : largest;
                }
                t = end;
            }
        }
        at += 2 + length;
    }
    return largest;
}

std::vector<unsigned char> PictureFileBytes(IPicture* picture)
{
    std::vector<unsigned char> bytes;
    // The result of GetPictureBytes is ignored; whatever it leaves in bytes is returned.
    if (picture)
        GetPictureBytes(picture, bytes);
    return bytes;
}

// Writes only the low 16 bits; the caller keeps at + 1 inside the vector.
void PutLe16(std::vector<unsigned char>& b, size_t at, uint32_t v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

void PutLe32(std::vector<unsigned char>& b, size_t at, uint32_t v)
{
    PutLe16(b, at, v & 0xFFFF);
    PutLe16(b, at + 2, v >> 16);
}

// Must run after every other write to bytes 0 to 19, and the vector must hold at least 22 bytes.
void SealPlaceableHeader(std::vector<unsigned char>& wmf)
{
    uint32_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= wmf[2 * i] | (wmf[2 * i + 1] << 8);
    PutLe16(wmf, 20, sum);
}

std::vector<unsigned char> RefusedWmf(size_t size)
{
    // The placeable header, the metafile header, one record of function
    // 0x0FFF filling the bytes, the end record.
    const size_t fixed = 22 + 18 + 6 + 6;
    // Smaller sizes are raised to 52, and an odd remainder is dropped so the filler is whole
    // words. Example: the default 560 leaves 508 filler bytes, so recordWords is 254 + 3 = 257 and
    // the word count at offset 28 is 269.
    if (size < fixed)
        size = fixed;
    size -= (size - fixed) % 2;
    std::vector<unsigned char> b(size, 0);
    PutLe32(b, 0, 0x9AC6CDD7);
    PutLe16(b, 10, 1440);
    PutLe16(b, 12, 720);
    PutLe16(b, 14, 1440);
    SealPlaceableHeader(b);
    const uint32_t recordWords = (uint32_t)(size - fixed) / 2 + 3;
    PutLe16(b, 22, 1);
    PutLe16(b, 24, 9);
    PutLe16(b, 26, 0x300);
    PutLe32(b, 28, (uint32_t)(size - 22) / 2);
    PutLe16(b, 32, 1);
    // The same word count goes into the metafile header and into the odd record's own size field
    // at 40, so both agree with the bytes.
    PutLe32(b, 34, recordWords);
    PutLe32(b, 40, recordWords);
    PutLe16(b, 44, 0x0FFF);
    // The filler varies with its position, so the record is not all zeros. It stops 6 bytes short
    // of the end, leaving the zeroed end record, whose size of 3 words is written next.
    for (size_t at = 46; at + 6 < size; ++at)
        b[at] = (unsigned char)(at * 7);
    PutLe32(b, size - 6, 3);
    return b;
}

// Only the placeable header changes: the box's left and top are set to 0, then right, bottom and
// units per inch, each cut to 16 bits. Bytes under 22 are returned unchanged.
std::vector<unsigned char> WmfClaiming(std::vector<unsigned char> wmf, int inch, int right, int bottom)
{
    if (wmf.size() < 22)
        return wmf;
    PutLe16(wmf, 6, 0);
    PutLe16(wmf, 8, 0);
    PutLe16(wmf, 10, (uint32_t)right);
    PutLe16(wmf, 12, (uint32_t)bottom);
    PutLe16(wmf, 14, (uint32_t)inch);
    SealPlaceableHeader(wmf);
    return wmf;
}

std::vector<unsigned char> RefusedJpegClaiming(int width, int height)
{
    // The start, a baseline frame header of three components, the end.
    std::vector<unsigned char> b = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0, 0, 0, 0, 0x03, 0x01, 0x22,
                                    0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
    // Height and width are written big-endian into the frame header; values above 65535 lose their
    // high bits.
    b[7] = (unsigned char)(height >> 8);
    b[8] = (unsigned char)height;
    b[9] = (unsigned char)(width >> 8);
    b[10] = (unsigned char)width;
    return b;
}

std::vector<ClaimingPicture> ClaimingPictures()
{
    // The expected pixel sizes in each entry are literals, not values computed from the bytes.
    return {
        {"a metafile of 14,400 x 6,100 units at 4 an inch", WmfClaiming(RefusedWmf(), 4, 14400, 6100), 32767, 13880},
        {"a JPEG claiming 8,192 x 8,192", RefusedJpegClaiming(8192, 8192), 8192, 8192},
        {"a metafile claiming 3,000 x 2,000", WmfClaiming(RefusedWmf(), 96, 3000, 2000), 3000, 2000},
    };
}

std::vector<unsigned char> RefusedEmf()
{
    const RECT frame = {0, 0, 2540, 1270};
    // Records into memory, since the file name is null. The bytes are fetched in two calls: first
    // the size, then the data.
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 90, 40);
    Rectangle(dc, 10, 10, 50, 30);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::vector<unsigned char> b(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)b.size(), b.data());
    DeleteEnhMetaFile(emf);
    // Only a header of at least 88 bytes has its 32-bit count at offset 52 raised by one.
    if (b.size() >= 88)
        PutLe32(b, 52, (b[52] | (b[53] << 8) | (b[54] << 16) | ((uint32_t)b[55] << 24)) + 1);
    return b;
}

IPicture* PictureOfPixels(int width, int height, uint32_t (*colour)(int x, int y))
{
    uint32_t* bits = nullptr;
    HBITMAP bitmap = MakeDib32(width, height, &bits);
    if (!bitmap)
        return nullptr;
    // Pixel (x, y) is written at y x width + x. The bitmap is deleted here only when no picture
    // was made from it.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[(size_t)y * width + x] = colour(x, y);
    IPicture* picture = MakeBitmapPicture(bitmap, true);
    if (!picture)
        DeleteObject(bitmap);
    return picture;
}

bool DrawsPlaceholder(IPicture* p, int width, int height)
{
    if (!p || width < 2 || height < 2)
        return false;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    p->get_Width(&hw);
    p->get_Height(&hh);
    BITMAPINFO bi = {};
    // A negative height makes the DIB top-down. It is cleared to black first, so an untouched
    // pixel can never pass for grey.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        return false;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    // Render reads the source in HIMETRIC starting at hh with height -hh, which flips the picture
    // upright. GdiFlush makes queued drawing finish before the bits are read.
    const bool drawn = SUCCEEDED(p->Render(dc, 0, 0, width, height, 0, hh, hw, -hh, nullptr));
    GdiFlush();
    const uint32_t* px = (const uint32_t*)bits;
    // The grey is turned from a COLORREF into 0x00RRGGBB to match the DIB's memory. Sizes below 2
    // were refused, so the four corners are distinct pixels.
    const uint32_t grey = (GetRValue(kPlaceholderGrey) << 16) | (GetGValue(kPlaceholderGrey) << 8) |
                          GetBValue(kPlaceholderGrey);
    auto at = [&](int x, int y) { return px[(size_t)y * width + x] & 0xFFFFFF; };
    const bool allGrey = at(width / 2, height / 2) == grey && at(0, 0) == grey && at(width - 1, 0) == grey &&
                         at(0, height - 1) == grey && at(width - 1, height - 1) == grey;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return drawn && allGrey;
}

}  // namespace testsupport

namespace testsupport {

long ProcessHandles()
{
    // The system's list of every process's handles (SystemHandleInformation),
    // each entry its owner's id first.
    struct Entry {
        ULONG owner;
        BYTE type, flags;
        USHORT value;
        PVOID object;
        ACCESS_MASK access;
    };
    struct List {
        ULONG count;
        Entry entries[1];
    };
    using QueryFn = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    const QueryFn query =
        (QueryFn)(void*)GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation");
    if (!query)
        return -1;
    // The buffer starts at 1 MiB and doubles after any nonzero status, for up to eight tries. Only
    // entries whose owner equals this process's id are counted.
    std::vector<unsigned char> buffer((size_t)1 << 20);
    for (int tries = 0; tries < 8; ++tries) {
        ULONG needed = 0;
        const LONG status = query(16, buffer.data(), (ULONG)buffer.size(), &needed);
        if (status == 0) {
            const List* list = (const List*)buffer.data();
            long mine = 0;
            for (ULONG i = 0; i < list->count; ++i)
                mine += list->entries[i].owner == GetCurrentProcessId() ? 1 : 0;
            return mine;
        }
        buffer.resize(buffer.size() * 2);
    }
    return -1;
}

}  // namespace testsupport
