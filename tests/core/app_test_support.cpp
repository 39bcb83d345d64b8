/*
 * Test fixtures that redirect message boxes and the profile for the life of an object, plus a
 * screen grab to BMP. MessageRecorder swaps in a hook that appends each message to a file-wide
 * list and answers with a preset button, restoring the prior hook when destroyed. ProfileSandbox
 * points the profile at a fresh registry key under HKEY_CURRENT_USER, unique per process and
 * instance, then deletes it and restores the old root when destroyed.
 */
#include "tests/core/app_test_support.h"
#include "fw/message_box.h"
#include "fw/profile.h"
#include <cstdio>
#include "core/picture_helpers.h"

namespace apptest {

static std::vector<ShownMessage> g_messages;
static int g_answer = IDOK;
static FwMessageBoxHook g_previous = nullptr;

static int Record(HWND, const std::string& text, const std::string& caption, UINT flags)
{
    g_messages.push_back({text, caption, flags});
    return g_answer;
}

MessageRecorder::MessageRecorder(int answer)
{
    // The list and answer are file-wide, so a new recorder wipes what an earlier one kept.
    g_messages.clear();
    g_answer = answer;
    g_previous = FwSetMessageBoxHook(&Record);
}

MessageRecorder::~MessageRecorder()
{
    FwSetMessageBoxHook(g_previous);
}

const std::vector<ShownMessage>& MessageRecorder::Messages() const { return g_messages; }
void MessageRecorder::Clear() { g_messages.clear(); }
void MessageRecorder::SetAnswer(int answer) { g_answer = answer; }

ProfileSandbox::ProfileSandbox() : oldRoot_(FwProfile::Root())
{
    // The counter keeps two sandboxes in one process on different keys.
    static int serial = 0;
    char name[96];
    wsprintfA(name, "Software\\OrvexSoftTest\\Tessaly-%lu-%d", GetCurrentProcessId(), ++serial);
    root_ = name;
    // Any leftover key of the same name is cleared before use.
    RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
    FwProfile::SetRoot(root_);
}

ProfileSandbox::~ProfileSandbox()
{
    RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, root_.c_str());
    FwProfile::SetRoot(oldRoot_);
}

void ProfileSandbox::WriteInt(const char* section, const char* entry, int value)
{
    FwProfile::WriteInt(section, entry, value);
}

void ProfileSandbox::WriteString(const char* section, const char* entry, const std::string& value)
{
    FwProfile::WriteString(section, entry, value);
}

bool SaveWindowPicture(HWND window, const char* path)
{
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    uint32_t* bits = nullptr;
    HBITMAP dib = MakeDib32(w, h, &bits);
    if (!dib)
        return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, dib);
    // What the screen shows of the window (a window shown on top).
    BOOL ok = BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    uint32_t* px = bits;
    for (int i = 0; i < w * h; ++i)
        px[i] |= 0xFF000000u;
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        DeleteObject(dib);
        return false;
    }
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof(ih);
    ih.biWidth = w;
    // A negative height marks the rows as stored top row first.
    ih.biHeight = -h;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + w * h * 4;
    std::fwrite(&fh, sizeof(fh), 1, f);
    std::fwrite(&ih, sizeof(ih), 1, f);
    std::fwrite(bits, 4, static_cast<size_t>(w) * h, f);
    std::fclose(f);
    DeleteObject(dib);
    return ok != 0;
}

}  // namespace apptest
