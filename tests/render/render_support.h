// Fixtures of the drawing tests: small DIB surfaces of 16 (RGB565), 24 and
// 32 bits per pixel, object pools owned by the test, and a count of the GDI
// objects a process holds.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "core/object_record.h"
#include "core/object_runtime.h"

namespace rtest {

// A white DIB section selected into a memory DC.
class Surface {
public:
    Surface(int bpp, int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    // The pixels themselves, rows of `stride` bytes, top row first.
    const void* bits() const { return bits_; }
    int stride() const { return stride_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bpp() const { return bpp_; }
    void Fill(COLORREF colour);
    // The pixel as a colour (0xBBGGRR).
    COLORREF At(int x, int y) const;
    // The colour this surface stores for `colour` (its 16-bit rounding).
    COLORREF Stored(COLORREF colour);
    // Number of pixels of exactly this stored colour.
    int Count(COLORREF colour);
    // Raw bytes of the pixels, row by row.
    std::vector<unsigned char> Bytes() const;

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
    int width_, height_, bpp_, stride_;
};

// Points the document's object and runtime pools at zero-filled pools of the test
// (objectCount records in use) and sets the zoom; puts everything back on
// destruction. Pools of `slots` records (a whole pool only where a test
// needs one: nothing may index past the slots).
class PoolScope {
public:
    explicit PoolScope(int objectCount, float zoom = 1.0f, int slots = 64);
    ~PoolScope();
    ObjectRecord& Record(int i) { return objects_[i]; }
    ObjectRuntime& Runtime(int i) { return runtimes_[i]; }

private:
    std::vector<ObjectRecord> objects_;
    std::vector<ObjectRuntime> runtimes_;
    ObjectRecord* oldObjects_;
    ObjectRuntime* oldRuntimes_;
    int oldCount_;
    float oldZoom_;
};

// Sets the document zoom for a scope.
class ZoomScope {
public:
    explicit ZoomScope(float zoom);
    ~ZoomScope();

private:
    float old_;
};

// How many more GDI objects the process could make now. Two readings differ
// by the number of objects made and not deleted in between. (GetGuiResources
// is not counted on every system, so the table is filled until it refuses.)
int FreeGdiSlots();

// Pixels of the dc's w x h area whose colour is `colour`.
int CountIn(HDC dc, int w, int h, COLORREF colour);

// A record of a plain node (kind 1, type 2) centred at (cx, cy).
void MakeNode(ObjectRecord& r, int number, int cx, int cy, int halfWidth, int halfHeight);

// Paints twice (the first time for what is made once for the process) and
// expects the second paint to leave the pen, brush, font and bitmap of dc
// selected as it found them, and no GDI object behind. `what` names the case.
void ExpectPaintLeavesDcAsFound(HDC dc, const char* what, const std::function<void()>& paint);

}  // namespace rtest
