// Small helpers shared by the test programs.
#pragma once
#include <windows.h>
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
// A fresh empty folder under the Windows temporary folder, removed by the caller's fixture.
std::string MakeTempFolder(const char* tag);
void RemoveTree(const std::string& path);
// The whole file; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::string& path);
// Writes the whole file; false when it cannot be written completely.
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// The JPEG with the size its first frame header claims set to width x
// height: a few hundred bytes that claim a huge picture. Unchanged when it
// has no frame header.
std::vector<unsigned char> JpegClaiming(std::vector<unsigned char> jpeg, int width, int height);
// Runs the body on a thread of its own and waits for it at most `ms`
// milliseconds: for tests whose fault is a hang. The body asserts nothing
// itself; it leaves its results for the test to check. A body that has not
// ended by then cannot be stopped safely: the program reports the test by
// name and ends with a failure.
void EndsWithin(unsigned ms, const char* what, const std::function<void()>& body);
// The pixels of the top-left width x height of a bitmap as 0x00RRGGBB, top
// row first; all zero where the bitmap cannot be read.
std::vector<uint32_t> ReadPixels(HBITMAP bitmap, int width, int height);
// The pixels of a rectangle of a window as it is on the screen, the same way.
std::vector<uint32_t> ReadWindowPixels(HWND hwnd, const RECT& area);
// The text on the system clipboard (CF_TEXT), empty when there is none.
std::string ClipboardText();
// The tooltip windows of this thread that `owner` owns.
std::vector<HWND> TooltipsOwnedBy(HWND owner);
// The tooltip window of this thread that holds a tool of window `hwnd`; null
// when none does.
HWND TooltipWithToolsOf(HWND hwnd);
// The window rectangle of `child` in its parent's client coordinates.
RECT ChildRect(HWND child);
// The text of tool `id` of window `hwnd` in `tooltip`.
std::string ToolText(HWND tooltip, HWND hwnd, UINT_PTR id);
}
