// Smoke test of Tessaly.exe: start it, wait for its main window, insert,
// save under a name, close it through the question that guards the change
// (Cancel keeps the window, No the file on disk), check the "SYS" switches
// written at exit, the shell registration of ".tly", the work folder and
// that a leftover slide-copy file is gone; then open the saved document from
// the command line, use it longer (objects of many kinds, a move, a resize,
// text typed in place, undo and redo), and let Yes write it.
// Exit code 0 when everything holds; every failure is printed.
#include <windows.h>
#include <cstdio>
#include <string>

namespace {

int failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok)
        ++failures;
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

// Waits up to five seconds for a dialog of the process; null when none came.
HWND WaitForDialog(DWORD pid)
{
    for (int i = 0; i < 100; ++i) {
        Found f = {pid, nullptr, nullptr};
        EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&f));
        if (f.dialog)
            return f.dialog;
        Sleep(50);
    }
    return nullptr;
}

std::string DialogText(HWND dialog)
{
    std::string text;
    EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Answers a dialog with a button and waits until it is gone.
bool Answer(HWND dialog, int button)
{
    PostMessageA(dialog, WM_COMMAND, button, 0);
    for (int i = 0; i < 100 && IsWindow(dialog); ++i)
        Sleep(50);
    return !IsWindow(dialog);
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

// Waits until the file exists and no dialog of the process (the packing
// progress) is left.
bool WaitForSave(const std::string& path, DWORD pid)
{
    for (int i = 0; i < 200; ++i) {
        Found f = {pid, nullptr, nullptr};
        EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&f));
        if (!f.dialog && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        Sleep(50);
    }
    return false;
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

// Arms insertion kind `mode` and drags a rectangle in the view, as the mouse would.
void InsertByDrag(HWND main, int mode, int x, int y)
{
    HWND view = nullptr;
    EnumChildWindows(main, FindView, reinterpret_cast<LPARAM>(&view));
    if (!view)
        return;
    PostMessageA(main, WM_COMMAND, 1610 + mode, 0);
    PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 60, y + 40));
    PostMessageA(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 120, y + 80));
    PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(x + 120, y + 80));
    Sleep(500);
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
    Sleep(400);
}

// A longer use of the editor, as a user would: objects of many kinds, a move,
// a resize by the corner handle, text typed in place, undo and redo. The
// editor must still be there afterwards.
void LongerUse(HWND main, DWORD pid, HANDLE process)
{
    HWND view = nullptr;
    EnumChildWindows(main, FindView, reinterpret_cast<LPARAM>(&view));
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
    // The messages are taken in turn after those of the drags: on a busy
    // machine that can take a while.
    HWND edit = nullptr;
    for (int i = 0; i < 400 && !edit; ++i) {
        Sleep(50);
        EnumChildWindows(view, FindEdit, reinterpret_cast<LPARAM>(&edit));
    }
    Check(edit != nullptr, "a double click on a text object edits it in place");
    if (edit) {
        for (char c : std::string("smoke"))
            PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
        Sleep(300);
        // A click on an empty place of the slide ends the editing.
        PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(700, 520));
        PostMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(700, 520));
        Sleep(500);
    }
    for (UINT command : {336u, 336u, 336u, 337u}) {   // undo three times, redo once
        PostMessageA(main, WM_COMMAND, command, 0);
        Sleep(400);
    }
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    Check(WaitForSingleObject(process, 0) == WAIT_TIMEOUT && IsWindow(main),
          "the editor is still running after inserting, moving, resizing, typing, undo and redo");
    (void)pid;
}

}  // namespace

int main(int argc, char** argv)
{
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

    Found found = {pi.dwProcessId, nullptr, nullptr};
    for (int i = 0; i < 1200 && !found.main && !found.dialog; ++i) {
        if (WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
            break;
        EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&found));
    }
    if (found.dialog) {
        std::string text;
        EnumChildWindows(found.dialog, CollectText, reinterpret_cast<LPARAM>(&text));
        std::printf("FAILED: the program showed a message: %s\n", text.c_str());
        TerminateProcess(pi.hProcess, 3);
        return 1;
    }
    Check(found.main != nullptr, "the main window appears");
    if (!found.main) {
        TerminateProcess(pi.hProcess, 3);
        return 1;
    }
    // The window is shown before start-up ends: wait until the program
    // waits for input, i.e. its message loop runs.
    WaitForInputIdle(pi.hProcess, 20000);
    char title[256] = {0};
    GetWindowTextA(found.main, title, sizeof(title));
    Check(std::string(title) == "無題 - Tessaly", std::string("the title is \"無題 - Tessaly\" (") + title + ")");
    // Start-up removes it after the window shows: give it a moment.
    for (int i = 0; i < 100 && GetFileAttributesA(copyFile.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    Check(GetFileAttributesA(copyFile.c_str()) == INVALID_FILE_ATTRIBUTES, "the leftover Copy.tmp is deleted");
    DWORD attributes = GetFileAttributesA(work.c_str());
    Check(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY),
          "the work folder %TEMP%\\Tessaly exists");

    // The About command opens the About box; its OK button closes it.
    PostMessageA(found.main, WM_COMMAND, 0xE140, 0);
    Found about = {pi.dwProcessId, nullptr, nullptr};
    for (int i = 0; i < 200 && !about.dialog; ++i) {
        Sleep(50);
        EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&about));
    }
    Check(about.dialog != nullptr, "the About command opens the About box");
    if (about.dialog) {
        char caption[128] = {0}, history[1024] = {0};
        GetWindowTextA(about.dialog, caption, sizeof(caption));
        GetDlgItemTextA(about.dialog, 1002, history, sizeof(history));
        Check(std::string(caption) == "バージョン情報", std::string("its caption (") + caption + ")");
        Check(std::string(history).find("Ver. 1.06 2022.11.09 アニメポインターの速度調整機能追加\r\n") == 0,
              "its history starts with the newest version");
        PostMessageA(about.dialog, WM_COMMAND, IDOK, 0);
        for (int i = 0; i < 200 && IsWindow(about.dialog); ++i)
            Sleep(50);
        Check(!IsWindow(about.dialog), "OK closes the About box");
    }

    // A changed document (the grid switched on) is not closed without a word:
    // Cancel keeps the window, saving asks a new document for its name, and
    // No at the end lets the change go.
    PostMessageA(found.main, WM_COMMAND, 681, 0);
    Sleep(300);
    PostMessageA(found.main, WM_CLOSE, 0, 0);
    HWND question = WaitForDialog(pi.dwProcessId);
    Check(question != nullptr, "closing a changed document asks first");
    if (question) {
        Check(DialogText(question).find("変更を保存しますか") != std::string::npos,
              "the question is \"変更を保存しますか\" (" + DialogText(question) + ")");
        Check(Answer(question, IDCANCEL), "Cancel closes the question");
        Sleep(300);
        Check(IsWindow(found.main), "Cancel keeps the window");
    }
    // The save command (the key Ctrl+S is translated to it; that translation
    // is tested with the window in the editor's tests): a document without a
    // name asks for one.
    std::string folder = std::string(temp) + "TessalySmoke";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string saved = folder + "\\smoke.tly";
    DeleteFileA(saved.c_str());
    InsertByDrag(found.main, 2, 200, 150);
    PostMessageA(found.main, WM_COMMAND, 0xE103, 0);
    HWND saveAs = WaitForDialog(pi.dwProcessId);
    Check(saveAs != nullptr, "saving a document without a name opens the save dialog");
    if (saveAs) {
        SetDlgItemTextA(saveAs, 0x47C, saved.c_str());   // the name box of the dialog
        SetDlgItemTextA(saveAs, 0x480, saved.c_str());
        PostMessageA(saveAs, WM_COMMAND, IDOK, 0);
    }
    Check(WaitForSave(saved, pi.dwProcessId), "the document is saved under the name given");
    const std::string first = FileBytes(saved);
    Check(first.size() > 4 && first.compare(0, 4, "MSCF") == 0, "the saved file is a document cabinet");

    // Another change; No lets it go: the file stays as saved.
    InsertByDrag(found.main, 11, 300, 300);
    Sleep(500);
    RedrawWindow(found.main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PostMessageA(found.main, WM_CLOSE, 0, 0);
    question = WaitForDialog(pi.dwProcessId);
    Check(question != nullptr, "closing asks again while the change is not saved");
    if (question)
        Check(Answer(question, IDNO), "No closes the question");
    bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    Check(FileBytes(saved) == first, "No leaves the file on disk as it was");
    Check(ended, "the program ends after WM_CLOSE");
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    Check(ended && code == 0, "exit code 0");
    if (!ended)
        TerminateProcess(pi.hProcess, 3);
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
        Found f = {second.dwProcessId, nullptr, nullptr};
        for (int i = 0; i < 1200 && !f.main; ++i) {
            if (WaitForSingleObject(second.hProcess, 50) == WAIT_OBJECT_0)
                break;
            EnumWindows(FindWindows, reinterpret_cast<LPARAM>(&f));
        }
        WaitForInputIdle(second.hProcess, 20000);
        char reopened[256] = {0};
        if (f.main)
            GetWindowTextA(f.main, reopened, sizeof(reopened));
        Check(std::string(reopened) == "smoke.tly - Tessaly", std::string("the saved document opens (") + reopened + ")");
        if (f.main) {
            InsertByDrag(f.main, 2, 250, 350);
            LongerUse(f.main, second.dwProcessId, second.hProcess);
            PostMessageA(f.main, WM_CLOSE, 0, 0);
            HWND ask = WaitForDialog(second.dwProcessId);
            Check(ask != nullptr, "closing the changed document asks");
            if (ask)
                Check(Answer(ask, IDYES), "Yes closes the question");
        }
        bool done = WaitForSingleObject(second.hProcess, 60000) == WAIT_OBJECT_0;
        Check(done, "the program ends after saving");
        if (!done)
            TerminateProcess(second.hProcess, 3);
        const std::string after = FileBytes(saved);
        Check(after.size() > 4 && after != first, "Yes wrote the change to the file");
        CloseHandle(second.hThread);
        CloseHandle(second.hProcess);
    } else {
        Check(false, "the program starts a second time");
    }
    DeleteFileA(saved.c_str());
    DeleteFileA((folder + "\\smoke(back).V2A").c_str());
    RemoveDirectoryA(folder.c_str());
    std::printf("%s\n", failures ? "smoke test FAILED" : "smoke test passed");
    return failures ? 1 : 0;
}
