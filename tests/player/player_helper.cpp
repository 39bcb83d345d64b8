// The player program on its own file: copies of TessalyCtrl.dll with nothing,
// a damaged package or a sound package appended, some in a folder the ANSI
// calls cannot name. Each start must end: after the player's own message
// (its caption the file's name) by itself with exit code 1, or, for a sound
// package, once its show window covered the screen and Esc ended the show,
// with 0. Exit code 0 when everything holds; every failure is printed.
#include <windows.h>
#include <cstdio>
#include <string>
#include "tests/common/crash_report.h"
#include <vector>

namespace {

int failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok)
        ++failures;
}

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const std::wstring& path)
{
    Bytes bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(f, &size)) {
        bytes.resize((size_t)size.QuadPart);
        DWORD got = 0;
        if (!ReadFile(f, bytes.data(), (DWORD)bytes.size(), &got, nullptr) || got != bytes.size())
            bytes.clear();
    }
    CloseHandle(f);
    return bytes;
}

bool WriteAll(const std::wstring& path, const Bytes& bytes)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    const bool ok = WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, nullptr) && put == bytes.size();
    return CloseHandle(f) && ok;
}

void Int(Bytes& b, long value)
{
    const unsigned long v = (unsigned long)value;
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back((unsigned char)(v >> shift));
}

// A 2 x 2 BMP file: the slide picture of the sound package.
Bytes SmallBmp()
{
    Bytes b = {'B', 'M'};
    auto le = [&b](unsigned long v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back((unsigned char)(v >> (8 * i)));
    };
    le(54 + 16, 4);
    le(0, 4);
    le(54, 4);
    le(40, 4);
    le(2, 4);
    le(2, 4);
    le(1, 2);
    le(32, 2);
    le(0, 4);
    le(16, 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    for (int i = 0; i < 4; ++i)
        le(0x00C08040, 4);
    return b;
}

// The package after `player`, its slide count as given.
Bytes WithPackage(const Bytes& player, long slideCount)
{
    Bytes b = player;
    for (long v : {800L, 600L, slideCount, 0L, 0L, 1L, 1L})
        Int(b, v);
    b.push_back('1');
    b.push_back('0');
    b.resize(b.size() + 97, 0);
    for (long v : {0L, -1L, 1L})
        Int(b, v);
    const Bytes bmp = SmallBmp();
    for (long i = 0; i < (slideCount > 0 && slideCount <= 100 ? slideCount : 1); ++i) {
        for (long v : {3L, 0L, 4L, 5000L, 5000L, (long)bmp.size()})
            Int(b, v);
        b.insert(b.end(), bmp.begin(), bmp.end());
    }
    Int(b, 0x054627C0);
    Int(b, (long)player.size());
    return b;
}

struct Found {
    DWORD pid;
    HWND box;    // a message box of the program
    HWND show;   // its show window: a dialog over the whole screen
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp)
{
    Found* f = reinterpret_cast<Found*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {0};
    GetClassNameW(hwnd, cls, 64);
    if (pid == f->pid && IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770") {
        RECT r;
        GetWindowRect(hwnd, &r);
        if (r.left == 0 && r.top == 0 && r.right == GetSystemMetrics(SM_CXSCREEN) &&
            r.bottom == GetSystemMetrics(SM_CYSCREEN))
            f->show = hwnd;
        else
            f->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::string Narrow(const std::wstring& w)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string s((size_t)(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, w.c_str(), (int)w.size(), &s[0], n, nullptr, nullptr);
    return s;
}

// Starts the program; with a message expected, reads and closes it; without
// one, its show window must come and end on Esc. The program must end by
// itself with the given exit code.
void Run(const std::wstring& exe, const char* name, const wchar_t* message, const std::wstring& caption,
         DWORD exitCode)
{
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        Check(false, std::string(name) + ": the program starts");
        return;
    }
    // The waits end on what they wait for; only a fault reaches their bound,
    // however busy the machine.
    const DWORD kPatience = 120000;
    Found found = {pi.dwProcessId, nullptr, nullptr};
    bool ended = false;
    for (const DWORD start = GetTickCount();
         !found.box && !found.show && !ended && GetTickCount() - start < kPatience;) {
        ended = WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0;
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&found));
    }
    if (message) {
        Check(found.box != nullptr, std::string(name) + ": a message is shown");
        if (found.box) {
            wchar_t text[512] = {0}, title[512] = {0};
            GetDlgItemTextW(found.box, 0xFFFF, text, 512);
            GetWindowTextW(found.box, title, 512);
            Check(std::wstring(text) == message, std::string(name) + ": message \"" + Narrow(text) + "\"");
            Check(std::wstring(title) == caption, std::string(name) + ": caption \"" + Narrow(title) + "\"");
            PostMessageW(found.box, WM_COMMAND, IDOK, 0);
        }
    } else {
        Check(found.box == nullptr, std::string(name) + ": no message");
        Check(found.show != nullptr, std::string(name) + ": the show window covers the screen");
        // Esc until the show takes it: a window that has just come may not
        // take keys yet.
        for (const DWORD start = GetTickCount(); found.show && IsWindow(found.show) &&
                                                 GetTickCount() - start < kPatience &&
                                                 WaitForSingleObject(pi.hProcess, 500) == WAIT_TIMEOUT;)
            PostMessageW(found.show, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    ended = WaitForSingleObject(pi.hProcess, kPatience) == WAIT_OBJECT_0;
    Check(ended, std::string(name) + ": the program ends by itself");
    if (!ended)
        TerminateProcess(pi.hProcess, 1);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    Check(ended && code == exitCode, std::string(name) + ": exit code " + std::to_string(code));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    EndOnCrash();
    if (argc < 2) {
        std::printf("usage: player_helper TessalyCtrl.dll\n");
        return 2;
    }
    std::wstring playerPath = argv[1];
    if (!playerPath.empty() && playerPath[0] == L'/')
        playerPath = L"Z:" + playerPath;
    for (wchar_t& c : playerPath)
        if (c == L'/')
            c = L'\\';
    const Bytes player = ReadAll(playerPath);
    Check(player.size() > 1000, "the player is read");
    if (player.empty())
        return 1;

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // A folder with a letter outside the program's code page: the ANSI calls
    // cannot name it.
    std::wstring folder = std::wstring(temp) + L"tessaly-player-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring deep = folder;
    deep += L"\\f\u00e9";
    CreateDirectoryW(deep.c_str(), nullptr);
    const wchar_t kNoPackage[] = L"このファイルを単体で実行することはできません";

    Bytes cut = WithPackage(player, 2);
    cut.erase(cut.end() - 40, cut.end() - 8);   // the last slide cut short, the trailer kept
    const struct {
        const char* name;
        std::wstring path;
        Bytes bytes;
        const wchar_t* message;   // null: none
        const wchar_t* caption;
        DWORD exitCode;
    } cases[] = {
        {"the player alone", folder + L"\\alone.exe", player, kNoPackage, L"alone", 1},
        {"a package without slides", folder + L"\\damaged.exe", WithPackage(player, 0), kNoPackage, L"damaged", 1},
        {"a package cut short", folder + L"\\cut.exe", cut, kNoPackage, L"cut", 1},
        {"a damaged package in a folder the ANSI calls cannot name", deep + L"\\show\u00e9.exe",
         WithPackage(player, 0), kNoPackage, L"show_", 1},
        {"a sound package in a folder the ANSI calls cannot name", deep + L"\\sound.exe", WithPackage(player, 2),
         nullptr, L"", 0},
    };
    for (const auto& c : cases) {
        Check(WriteAll(c.path, c.bytes), std::string(c.name) + ": the copy is written");
        Run(c.path, c.name, c.message, c.caption, c.exitCode);
        DeleteFileW(c.path.c_str());
    }
    RemoveDirectoryW(deep.c_str());
    RemoveDirectoryW(folder.c_str());
    std::printf("%d failure(s)\n", failures);
    return failures ? 1 : 0;
}
