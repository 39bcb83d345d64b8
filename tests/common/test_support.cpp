#include "tests/common/test_support.h"
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <cstdio>
#include "core/document_context.h"
#include "core/picture_helpers.h"
#include "fw/gdi.h"

namespace testsupport {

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
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
}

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
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

namespace {

DWORD WINAPI RunBody(void* body)
{
    (*static_cast<const std::function<void()>*>(body))();
    return 0;
}

}  // namespace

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
struct TooltipSearch {
    HWND owner;
    std::vector<HWND> found;
};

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

std::vector<HWND> TooltipsOwnedBy(HWND owner)
{
    TooltipSearch search = {owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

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
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace testsupport
