/*
 * Helpers for tests that play a written show in a process of its own: they write a deck as a
 * portable show, start its program, find its full-screen dialog window and its message boxes by
 * enumerating windows, post keys to it, read screen pixels, and count processes running it.
 * RunningShow owns the started process's handles until it is destroyed; its constructor waits for
 * the full-screen window, which Key and End post to and which MessageShown and CloseMessage skip
 * to reach a message box.
 */
#include "tests/show/written_show_support.h"
#include <gtest/gtest.h>
#include <tlhelp32.h>
#include <cstdlib>
#include <cstring>
#include "core/picture_io.h"
#include "show/show_package_writer.h"
#include "tests/show/test_videos.h"

namespace showtest {

namespace {

// Criteria and result carried through EnumWindows' LPARAM; found stays null unless a window
// matches.
struct WindowSearch {
    DWORD pid;
    HWND except;
    bool fullScreen;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lp)
{
    auto* s = reinterpret_cast<WindowSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[16] = {0};
    GetClassNameA(hwnd, cls, sizeof(cls));
    RECT r;
    // Returning TRUE keeps the enumeration going; FALSE stops it at the first match.
    if (pid != s->pid || hwnd == s->except || !IsWindowVisible(hwnd) || std::strcmp(cls, "#32770") != 0 ||
        !GetWindowRect(hwnd, &r))
        return TRUE;
    // Full screen means the window rectangle equals the primary screen's size exactly, at the
    // origin.
    if (s->fullScreen && (r.left != 0 || r.top != 0 || r.right != GetSystemMetrics(SM_CXSCREEN) ||
                          r.bottom != GetSystemMetrics(SM_CYSCREEN)))
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

}  // namespace

HWND FindDialogWindow(DWORD pid, HWND except, bool fullScreen)
{
    WindowSearch search = {pid, except, fullScreen, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Builds a 32-bit BMP file in movable global memory; four bytes per pixel needs no row padding.
// With the default 40 by 30, row is 160 and bits 4800.
IPicture* SolidPicture(COLORREF colour, int width, int height)
{
    const int row = width * 4;
    const DWORD bits = (DWORD)(row * height);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + bits;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biSizeImage = bits;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, file.bfSize);
    unsigned char* p = static_cast<unsigned char*>(GlobalLock(block));
    std::memcpy(p, &file, sizeof(file));
    std::memcpy(p + sizeof(file), &info, sizeof(info));
    // COLORREF keeps red in its low byte, while the stored little-endian DWORD gives bytes blue,
    // green, red, zero, as 32-bit BMP pixels expect.
    const DWORD pixel = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (DWORD i = 0; i < bits / 4; ++i)
        std::memcpy(p + file.bfOffBits + 4 * i, &pixel, 4);
    GlobalUnlock(block);
    return LoadPictureFromBlock(block, file.bfSize);
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channel bytes are promoted to int, so a difference can go negative before abs.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Copies the whole screen once into a memory bitmap and reads every point from that copy; objects
// are released in reverse order of creation.
std::vector<COLORREF> ScreenPixels(const std::vector<POINT>& points)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP shot = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, shot);
    BitBlt(dc, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (const POINT& p : points)
        pixels.push_back(GetPixel(dc, p.x, p.y));
    SelectObject(dc, old);
    DeleteObject(shot);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Writes the package first, then builds deck.exe from it; a failure marks the test failed but
// still returns "" so the caller can go on.
std::string WritePortableShow(DocumentPools& doc, const std::string& folder, const std::wstring& player)
{
    const std::string package = folder + "\\Picture.tmp";
    const std::string exe = folder + "\\deck.exe";
    ShowWriteError error;
    HDC screen = GetDC(nullptr);
    const bool written = WriteShowPackage(doc, package, screen, [](int) {}, error);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(written) << error.message;
    if (!written)
        return std::string();
    const bool made = WritePortableShowFile(exe, player, package, 2, [](int) {}, error);
    EXPECT_TRUE(made) << error.message;
    return made ? exe : std::string();
}

// Matches by file name alone, case-insensitively, so a program of the same name in another folder
// counts too; -1 when no snapshot can be taken.
int ProcessesOf(const std::string& exe)
{
    const std::string name = exe.substr(exe.find_last_of('\\') + 1);
    HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (all == INVALID_HANDLE_VALUE)
        return -1;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32First(all, &entry); more; more = Process32Next(all, &entry))
        count += lstrcmpiA(entry.szExeFile, name.c_str()) == 0 ? 1 : 0;
    CloseHandle(all);
    return count;
}

PlayersLookBound::PlayersLookBound()
{
    // Processes started afterwards inherit this variable.
    SetEnvironmentVariableA("TESSALY_VIDEO_LOOK_MS", std::to_string(testvideo::kHangBoundMs).c_str());
}

PlayersLookBound::~PlayersLookBound()
{
    // A null value removes the variable again.
    SetEnvironmentVariableA("TESSALY_VIDEO_LOOK_MS", nullptr);
}

RunningShow::RunningShow(const std::string& exe)
{
    STARTUPINFOA si = {sizeof(si)};
    std::string commandLine = "\"" + exe + "\"";
    // An empty path leaves started_ false, so every later call does nothing harmful;
    // CreateProcessA needs the command line writable.
    started_ = !exe.empty() && CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                              nullptr, &si, &pi_) != FALSE;
    // Polls every 50 ms; leaves window null if the process ends or patience runs out first.
    for (const DWORD start = GetTickCount(); started_ && !window && GetTickCount() - start < kPatience;) {
        if (WaitForSingleObject(pi_.hProcess, 50) == WAIT_OBJECT_0)
            break;
        window = FindDialogWindow(pi_.dwProcessId, nullptr, true);
    }
}

RunningShow::~RunningShow()
{
    // Only a show still running is terminated; handles are closed only when a process was started.
    if (started_ && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(pi_.hProcess, 1);
    if (started_) {
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
}

bool RunningShow::Running() const
{
    return started_ && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

std::string RunningShow::MessageShown() const
{
    // Excluding the show's window finds another dialog of the process; text longer than the buffer
    // is cut short.
    HWND box = FindDialogWindow(pi_.dwProcessId, window, false);
    char text[256] = {};
    if (box)
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

void RunningShow::CloseMessage() const
{
    if (HWND box = FindDialogWindow(pi_.dwProcessId, window, false))
        PostMessageA(box, WM_COMMAND, IDOK, 0);
}

void RunningShow::Key(WORD key) const
{
    PostMessageA(window, WM_KEYDOWN, key, 1);
}

int RunningShow::End()
{
    // Returns -1 if the process outlives the wait; code stays 1 if it cannot be read.
    Key(VK_ESCAPE);
    if (WaitForSingleObject(pi_.hProcess, kPatience) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 1;
    GetExitCodeProcess(pi_.hProcess, &code);
    return (int)code;
}

}  // namespace showtest
