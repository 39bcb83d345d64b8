// Smoke test of Tessaly.exe: start it, wait for its main window, insert,
// save under a name, close it through the question that guards the change
// (Cancel keeps the window, No the file on disk), check the "SYS" switches
// written at exit, the shell registration of ".tly", the work folder and
// that a leftover slide-copy file is gone; then open the saved document from
// the command line, use it longer (objects of many kinds, a move, a resize,
// text typed in place, undo and redo), and let Yes write it.
// Exit code 0 when everything holds; every failure is printed.
//
// Nothing here waits a fixed time: each step waits for the window or the
// state it needs, as long as a busy or emulated machine may take, and only a
// fault reaches the bound. Input is posted to the editor, which takes it in
// order; where the test must know that the editor has taken all of it, it
// waits for the editing view to repaint (Settle).
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "tests/common/crash_report.h"

namespace {

int failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

// How long a step may take before the test calls it a fault: far more than
// any machine needs, loaded or emulated.
const DWORD kPatience = 120000;

// The editor running now, ended when the test gives up, and what the test
// leaves behind to remove.
HANDLE g_editor = nullptr;
std::string g_savedFile, g_saveFolder;

void RemoveLeftovers()
{
    if (g_saveFolder.empty())
        return;
    DeleteFileA(g_savedFile.c_str());
    DeleteFileA((g_saveFolder + "\\smoke(back).V2A").c_str());
    RemoveDirectoryA(g_saveFolder.c_str());
}

// Waits until done() holds; false when kPatience passed first, or when the
// editor ended while the test waited for it (its exit code is printed).
template <class Done>
bool WaitUntil(Done done)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (done())
            return true;
        if (GetTickCount() - start > kPatience)
            return false;
        if (g_editor && WaitForSingleObject(g_editor, 20) == WAIT_OBJECT_0) {
            if (done())
                return true;
            DWORD code = 0;
            GetExitCodeProcess(g_editor, &code);
            std::printf("the editor ended while the test waited for it, exit code 0x%08lX\n", code);
            return false;
        }
        if (!g_editor)
            Sleep(20);
    }
}

// Tells a failure the rest of the test stands on, ends the editor and stops
// the test, rather than failing every later step for the same reason.
[[noreturn]] void GiveUp(const std::string& what)
{
    Check(false, what + " (the rest of the test is skipped)");
    if (g_editor) {
        TerminateProcess(g_editor, 3);
        WaitForSingleObject(g_editor, kPatience);
    }
    RemoveLeftovers();
    std::printf("smoke test FAILED\n");
    std::fflush(stdout);
    std::exit(1);
}

// Waits for what the rest of the test stands on; gives up when it never comes.
template <class Done>
void Await(Done done, const std::string& what)
{
    if (!WaitUntil(done))
        GiveUp(what);
}

std::string WindowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

const char kKey[] = "Software\\OrvexSoft\\Tessaly";

bool ReadDword(const std::string& subKey, const char* name, DWORD* value)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof(*value);
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD;
}

std::string ReadString(HKEY root, const std::string& subKey, const char* name)
{
    HKEY key;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    char buffer[1024] = {0};
    DWORD type = 0, size = sizeof(buffer) - 1;
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(buffer) : std::string();
}

struct Found {
    DWORD pid;
    HWND main;
    HWND dialog;
};

BOOL CALLBACK FindWindows(HWND hwnd, LPARAM lp)
{
    Found* f = reinterpret_cast<Found*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != f->pid || !IsWindowVisible(hwnd))
        return TRUE;
    char cls[64] = {0};
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") == 0)
        f->dialog = hwnd;
    else if (GetWindow(hwnd, GW_OWNER) == nullptr)
        f->main = hwnd;
    return TRUE;
}

BOOL CALLBACK CollectText(HWND hwnd, LPARAM lp)
{
    char text[512] = {0};
    GetWindowTextA(hwnd, text, sizeof(text));
    *reinterpret_cast<std::string*>(lp) += std::string(text) + " | ";
    return TRUE;
}

// A visible dialog of the process, or null.
HWND DialogOf(DWORD pid)
{
    Found f = {pid, nullptr, nullptr};
    EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&f));
    return f.dialog;
}

// Waits for a dialog of the process; the test stops when none comes.
HWND WaitForDialog(DWORD pid, const std::string& what)
{
    HWND dialog = nullptr;
    Await([&] { return (dialog = DialogOf(pid)) != nullptr; }, what);
    Check(true, what);
    return dialog;
}

std::string DialogText(HWND dialog)
{
    std::string text;
    EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Answers a dialog with a button and waits until it is gone.
void Answer(HWND dialog, int button, const std::string& what)
{
    PostMessageA(dialog, WM_COMMAND, button, 0);
    Await([&] { return !IsWindow(dialog); }, what);
    Check(true, what);
}

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// Whether the file is a whole cabinet: its header's size is the file's.
bool WholeCabinet(const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "MSCF") != 0)
        return false;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    return (b[8] | (b[9] << 8) | (b[10] << 16) | ((unsigned long)b[11] << 24)) == bytes.size();
}

// Waits until no dialog of the process (the packing progress) is left and
// the file is written whole.
void WaitForSave(const std::string& path, DWORD pid, const std::string& what)
{
    Await([&] { return !DialogOf(pid) && WholeCabinet(FileBytes(path)); }, what);
    Check(true, what);
}

BOOL CALLBACK FindView(HWND hwnd, LPARAM lp)
{
    char cls[64] = {0};
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (lstrcmpA(cls, "TessalyEditView") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lp) = hwnd;
    return FALSE;
}

HWND ViewOf(HWND main)
{
    HWND view = nullptr;
    EnumChildWindows(main, FindView, reinterpret_cast<LPARAM>(&view));
    return view;
}

// Waits until the editor has taken every message posted to it so far: the
// view is marked for painting, and a window's thread paints only when no
// posted message waits before the paint.
void Settle(HWND view, const std::string& what)
{
    InvalidateRect(view, nullptr, FALSE);
    Await(
        [&] {
            RECT r;
            return !IsWindow(view) || !GetUpdateRect(view, &r, FALSE);
        },
        "the editor takes " + what);
}

// Arms insertion kind `mode` and drags a rectangle in the view, as the mouse would.
void InsertByDrag(HWND main, int mode, int x, int y)
{
    HWND view = ViewOf(main);
    if (!view)
        return;
    PostMessageA(main, WM_COMMAND, 1610 + mode, 0);
    PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 60, y + 40));
    PostMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 120, y + 80));
    PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(x + 120, y + 80));
    Settle(view, "the insertion of kind " + std::to_string(mode));
}


BOOL CALLBACK FindEdit(HWND hwnd, LPARAM lp)
{
    char cls[16] = {0};
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (lstrcmpiA(cls, "Edit") != 0 || !IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lp) = hwnd;
    return FALSE;
}

// Presses the left button at `from`, moves it to `to` in steps and lets go.
void Drag(HWND view, POINT from, POINT to)
{
    PostMessageA(view, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int k = 1; k <= 4; ++k)
        PostMessageA(view, WM_MOUSEMOVE, MK_LBUTTON,
                     MAKELPARAM(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4));
    PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    Settle(view, "a drag");
}

// A longer use of the editor, as a user would: objects of many kinds, a move,
// a resize by the corner handle, text typed in place, undo and redo. The
// editor must still be there afterwards.
void LongerUse(HWND main, HANDLE process)
{
    HWND view = ViewOf(main);
    Check(view != nullptr, "the editing view is found");
    if (!view)
        return;
    // Lines, planes, solids and balloons, side by side.
    const int kinds[] = {3, 4, 11, 12, 20, 31, 40, 46, 51, 55, 61, 63};
    int n = 0;
    for (int kind : kinds) {
        InsertByDrag(main, kind, 20 + (n % 4) * 150, 20 + (n / 4) * 110);
        ++n;
    }
    // The last one: moved by its middle, then made larger by its corner.
    const POINT middle = {20 + 3 * 150 + 60, 20 + 2 * 110 + 40};
    Drag(view, middle, {middle.x + 30, middle.y + 20});
    const POINT corner = {20 + 3 * 150 + 120 + 30, 20 + 2 * 110 + 80 + 20};
    Drag(view, corner, {corner.x + 40, corner.y + 30});
    // Text typed in place into the first text object.
    PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250 + 60, 350 + 40));
    PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(250 + 60, 350 + 40));
    PostMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(250 + 60, 350 + 40));
    PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(250 + 60, 350 + 40));
    HWND edit = nullptr;
    Settle(view, "the double click");
    Check(WaitUntil([&] {
              EnumChildWindows(view, FindEdit, reinterpret_cast<LPARAM>(&edit));
              return edit != nullptr;
          }),
          "a double click on a text object edits it in place");
    if (edit) {
        for (char c : std::string("smoke"))
            PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
        // A click on an empty place of the slide ends the editing.
        PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 520));
        PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(700, 520));
        Settle(view, "the typed text and the click that ends its editing");
    }
    for (UINT command : {336u, 336u, 336u, 337u}) {   // undo three times, redo once
        PostMessageA(main, WM_COMMAND, command, 0);
        Settle(view, command == 336u ? "an undo" : "a redo");
    }
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle(view, "a redraw of the whole window");
    Check(WaitForSingleObject(process, 0) == WAIT_TIMEOUT && IsWindow(main),
          "the editor is still running after inserting, moving, resizing, typing, undo and redo");
}

}  // namespace

int main(int argc, char** argv)
{
    EndOnCrash();
    if (argc < 2) {
        std::printf("usage: smoke_helper Tessaly.exe\n");
        return 2;
    }
    std::string exe = WindowsPath(argv[1]);

    // A registry without "SYS" values, with FirstOpen on and no recent file:
    // the program must start with a new document and write the switches back.
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kKey) + "\\SYS").c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(kKey) + "\\Recent File List").c_str());
    HKEY sys;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kKey) + "\\SYS").c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &sys, nullptr) == ERROR_SUCCESS) {
        DWORD one = 1;
        RegSetValueExA(sys, "FirstOpen", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), sizeof(one));
        RegCloseKey(sys);
    }

    // A leftover slide-copy file in the work folder.
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    std::string work = std::string(temp) + "Tessaly";
    CreateDirectoryA(work.c_str(), nullptr);
    std::string copyFile = work + "\\Copy.tmp";
    HANDLE h = CreateFileA(copyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);

    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("FAILED: cannot start %s (%lu)\n", exe.c_str(), GetLastError());
        return 1;
    }
    g_editor = pi.hProcess;

    Found found = {pi.dwProcessId, nullptr, nullptr};
    Await(
        [&] {
            EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&found));
            return found.main || found.dialog;
        },
        "the main window appears");
    if (found.dialog)
        GiveUp("the program starts without a message (" + DialogText(found.dialog) + ")");
    Check(true, "the main window appears");
    // The window is shown before start-up ends: wait until the program
    // waits for input, i.e. its message loop runs.
    WaitForInputIdle(pi.hProcess, kPatience);
    char title[256] = {0};
    GetWindowTextA(found.main, title, sizeof(title));
    Check(std::string(title) == "無題 - Tessaly", std::string("the title is \"無題 - Tessaly\" (") + title + ")");
    // Start-up removes it after the window shows.
    Check(WaitUntil([&] { return GetFileAttributesA(copyFile.c_str()) == INVALID_FILE_ATTRIBUTES; }),
          "the leftover Copy.tmp is deleted");
    DWORD attributes = GetFileAttributesA(work.c_str());
    Check(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY),
          "the work folder %TEMP%\\Tessaly exists");
    HWND view = ViewOf(found.main);
    Await([&] { return (view = ViewOf(found.main)) != nullptr; }, "the editing view is found");

    // The About command opens the About box; its OK button closes it.
    PostMessageA(found.main, WM_COMMAND, 0xE140, 0);
    HWND about = WaitForDialog(pi.dwProcessId, "the About command opens the About box");
    char caption[128] = {0}, history[1024] = {0};
    GetWindowTextA(about, caption, sizeof(caption));
    GetDlgItemTextA(about, 1002, history, sizeof(history));
    Check(std::string(caption) == "バージョン情報", std::string("its caption (") + caption + ")");
    Check(std::string(history).find("Ver. 1.06 2022.11.09 アニメポインターの速度調整機能追加\r\n") == 0,
          "its history starts with the newest version");
    Answer(about, IDOK, "OK closes the About box");

    // A changed document (the grid switched on) is not closed without a word:
    // Cancel keeps the window, saving asks a new document for its name, and
    // No at the end lets the change go.
    PostMessageA(found.main, WM_COMMAND, 681, 0);
    PostMessageA(found.main, WM_CLOSE, 0, 0);
    HWND question = WaitForDialog(pi.dwProcessId, "closing a changed document asks first");
    Check(DialogText(question).find("変更を保存しますか") != std::string::npos,
          "the question is \"変更を保存しますか\" (" + DialogText(question) + ")");
    Answer(question, IDCANCEL, "Cancel closes the question");
    Settle(view, "the answer Cancel");
    Check(IsWindow(found.main), "Cancel keeps the window");
    // The save command (the key Ctrl+S is translated to it; that translation
    // is tested with the window in the editor's tests): a document without a
    // name asks for one.
    std::string folder = std::string(temp) + "TessalySmoke";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string saved = folder + "\\smoke.tly";
    DeleteFileA(saved.c_str());
    g_saveFolder = folder;
    g_savedFile = saved;
    InsertByDrag(found.main, 2, 200, 150);
    PostMessageA(found.main, WM_COMMAND, 0xE103, 0);
    HWND saveAs = WaitForDialog(pi.dwProcessId, "saving a document without a name opens the save dialog");
    SetDlgItemTextA(saveAs, 0x47C, saved.c_str());   // the name box of the dialog
    SetDlgItemTextA(saveAs, 0x480, saved.c_str());
    PostMessageA(saveAs, WM_COMMAND, IDOK, 0);
    WaitForSave(saved, pi.dwProcessId, "the document is saved under the name given");
    const std::string first = FileBytes(saved);
    Check(first.size() > 4 && first.compare(0, 4, "MSCF") == 0, "the saved file is a document cabinet");

    // Another change; No lets it go: the file stays as saved.
    InsertByDrag(found.main, 11, 300, 300);
    RedrawWindow(found.main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PostMessageA(found.main, WM_CLOSE, 0, 0);
    question = WaitForDialog(pi.dwProcessId, "closing asks again while the change is not saved");
    Answer(question, IDNO, "No closes the question");
    bool ended = WaitForSingleObject(pi.hProcess, kPatience) == WAIT_OBJECT_0;
    Check(FileBytes(saved) == first, "No leaves the file on disk as it was");
    Check(ended, "the program ends after WM_CLOSE");
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    Check(ended && code == 0, "exit code 0");
    if (!ended)
        TerminateProcess(pi.hProcess, 3);
    g_editor = nullptr;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    struct { const char* name; DWORD value; } expected[] = {
        {"PlayAnime", 3}, {"SpeedAnime", 0}, {"DspGuide", 1}, {"DspLink", 1}, {"DspRound", 1},
        {"Lock", 1}, {"GridFoward", 0}, {"OutMode", 0}, {"OutDraw", 0}, {"IconCol", 1},
        {"IconOpt", 0}, {"ManSize", 2}, {"FaceSize", 2}, {"HeadSize", 2},
    };
    for (const auto& e : expected) {
        DWORD value = 0xFFFFFFFF;
        bool present = ReadDword(std::string(kKey) + "\\SYS", e.name, &value);
        char what[128];
        wsprintfA(what, "SYS %s written at exit as %lu (read %ld)", e.name, e.value, present ? (long)value : -1L);
        Check(present && value == e.value, what);
    }
    Check(ReadString(HKEY_CLASSES_ROOT, ".tly", nullptr) == "Tessaly.Document", "HKCR\\.tly is Tessaly.Document");

    // The saved document again, from the command line: a change and Yes on
    // closing write it to the same file.
    std::string again = "\"" + exe + "\" \"" + saved + "\"";
    PROCESS_INFORMATION second = {};
    if (CreateProcessA(exe.c_str(), &again[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &second)) {
        g_editor = second.hProcess;
        Found f = {second.dwProcessId, nullptr, nullptr};
        Await(
            [&] {
                EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&f));
                return f.main || f.dialog;
            },
            "the saved document opens");
        if (f.dialog)
            GiveUp("the saved document opens without a message (" + DialogText(f.dialog) + ")");
        WaitForInputIdle(second.hProcess, kPatience);
        char reopened[256] = {0};
        GetWindowTextA(f.main, reopened, sizeof(reopened));
        Check(std::string(reopened) == "smoke.tly - Tessaly", std::string("the saved document opens (") + reopened + ")");
        Await([&] { return ViewOf(f.main) != nullptr; }, "the editing view of the saved document is found");
        InsertByDrag(f.main, 2, 250, 350);
        LongerUse(f.main, second.hProcess);
        PostMessageA(f.main, WM_CLOSE, 0, 0);
        HWND ask = WaitForDialog(second.dwProcessId, "closing the changed document asks");
        Answer(ask, IDYES, "Yes closes the question");
        bool done = WaitForSingleObject(second.hProcess, kPatience) == WAIT_OBJECT_0;
        Check(done, "the program ends after saving");
        if (!done)
            TerminateProcess(second.hProcess, 3);
        g_editor = nullptr;
        const std::string after = FileBytes(saved);
        Check(after.size() > 4 && after != first, "Yes wrote the change to the file");
        CloseHandle(second.hThread);
        CloseHandle(second.hProcess);
    } else {
        Check(false, "the program starts a second time");
    }
    RemoveLeftovers();
    std::printf("%s\n", failures ? "smoke test FAILED" : "smoke test passed");
    return failures ? 1 : 0;
}
