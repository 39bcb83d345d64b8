// WorkSurfacePair: an off-screen surface made of a bitmap compatible with a
// target device context and a memory DC with that bitmap selected. The
// engines keep arrays of pairs at the start of their members and remake a
// pair at whatever size a drawing step needs.
#pragma once
#include <windows.h>

struct WorkSurfacePair {
    HBITMAP bitmap = nullptr;   // owned; null until first made
    HDC dc = nullptr;           // owned memory DC; null until first made
    HGDIOBJ dcFirstBitmap = nullptr;  // the DC's own bitmap, put back on release
    int width = 0;
    int height = 0;
    unsigned formatKey = 0;     // the maker's note of the target's format; 0 none

    WorkSurfacePair() = default;
    ~WorkSurfacePair() { Release(); }
    WorkSurfacePair(const WorkSurfacePair&) = delete;
    WorkSurfacePair& operator=(const WorkSurfacePair&) = delete;

    // Deletes the memory DC first (so the bitmap is no longer selected),
    // then the bitmap.
    void Release();
    // Releases the pair, then makes a bitmap of width x height compatible
    // with target and a memory DC compatible with target holding it.
    // 1, or 0 when the bitmap or the DC could not be made (the pair is then
    // empty).
    int Make(HDC target, int width, int height);
    // Releases the pair, then takes over other's bitmap, DC and size; other
    // is left empty.
    void TakeFrom(WorkSurfacePair& other);
    bool Ready() const { return bitmap != nullptr && dc != nullptr; }
    // Releases the pair, then takes `made` over (a loaded picture, say) in a
    // new memory DC compatible with `like` (the screen's when null), at the
    // bitmap's own size. 0, with the bitmap deleted and the pair empty, when
    // `made` is null or no DC can be made.
    int Adopt(HBITMAP made, HDC like);
};
