// A deck made here, written as a portable slideshow by the writer, played by
// the player program: its window covers the screen, the first slide is seen
// on the screen in its place on black, and Esc ends the program cleanly.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "core/document_context.h"
#include "core/document_defaults.h"
#include "show/show_package_writer.h"
#include "tests/common/test_support.h"
#include "tests/player/show_window_support.h"

namespace {

std::wstring PlayerPath()
{
    std::string path = TESSALY_PLAYER_PATH;
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::wstring wide(path.begin(), path.end());
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The screen's pixels at the given points.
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

class WrittenShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        SetNewDocumentHeader(Doc().header);
        folder_ = testsupport::MakeTempFolder("wshow");
    }
    void TearDown() override
    {
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().FreePools();
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        testsupport::RemoveTree(folder_);
    }
    // A rectangle of one colour over the whole slide.
    void FillSlide(int slide, COLORREF colour)
    {
        DocumentHeader& h = Doc().header;
        ObjectRecord& r = Doc().objects[h.objectCount++];
        FillObjectRecordDefaults(r, kObjectKindNode, false, slide, h.slideWidth / 2, h.slideHeight / 2);
        r.kind = kObjectKindNode;
        r.nodeType = 2;
        r.objectNumber = h.objectCount;
        r.halfWidth = h.slideWidth / 2 + 10;
        r.halfHeight = h.slideHeight / 2 + 10;
        r.shadowColour = kNoColour;
        r.lineColour = kNoColour;
        r.params[kParamCopiesAcross] = r.params[kParamCopiesDown] = 1;
        r.fill.fillKind = kFillSolid;
        r.fill.fillColour = colour;
    }
    std::string folder_;
};

}  // namespace

TEST_F(WrittenShow, ThePlayerShowsTheFirstSlideFullScreenAndEndsOnEscape)
{
    const COLORREF kSlideColour = RGB(210, 40, 30);
    Doc().header.slideCount = 2;
    FillSlide(0, kSlideColour);
    FillSlide(1, RGB(20, 60, 200));
    const std::string package = folder_ + "\\Picture.tmp";
    const std::string exe = folder_ + "\\deck.exe";
    ShowWriteError error;
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(WriteShowPackage(Doc(), package, screen, [](int) {}, error)) << error.message;
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(WritePortableShowFile(exe, PlayerPath(), package, 2, [](int) {}, error)) << error.message;

    STARTUPINFOA si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::string commandLine = "\"" + exe + "\"";
    ASSERT_TRUE(CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // The waits end on what they wait for; only a fault reaches their bound,
    // however busy the machine.
    const DWORD kPatience = 120000;
    HWND shown = nullptr;
    for (const DWORD start = GetTickCount(); !shown && GetTickCount() - start < kPatience;) {
        if (WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
            break;
        shown = showtest::FindDialogWindow(pi.dwProcessId, nullptr, true);
    }
    EXPECT_NE(nullptr, shown);
    if (shown) {
        // A 1000 x 1000 slide, not enlarged, stands in the middle of the screen
        // on black, once the first slide is painted.
        const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        const std::vector<POINT> points = {{sw / 2, sh / 2}, {sw / 2 - 300, sh / 2 + 300}, {5, sh / 2}};
        std::vector<COLORREF> seen = ScreenPixels(points);
        for (const DWORD start = GetTickCount();
             !(Near(kSlideColour, seen[0], 40) && Near(kSlideColour, seen[1], 40) && seen[2] == 0) &&
             GetTickCount() - start < kPatience && WaitForSingleObject(pi.hProcess, 100) == WAIT_TIMEOUT;)
            seen = ScreenPixels(points);
        EXPECT_TRUE(Near(kSlideColour, seen[0], 40)) << std::hex << seen[0];
        EXPECT_TRUE(Near(kSlideColour, seen[1], 40)) << std::hex << seen[1];
        EXPECT_EQ(0u, seen[2]) << std::hex << seen[2];
        PostMessageA(shown, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    const bool ended = WaitForSingleObject(pi.hProcess, kPatience) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended);
    if (!ended)
        TerminateProcess(pi.hProcess, 1);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(0u, code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}
