// Small owning wrappers for GDI objects and handles: each releases what it
// holds when it goes out of scope, so no return path forgets a DeleteObject,
// a DeleteDC, a ReleaseDC or the selection to put back.
#pragma once
#include <windows.h>
#include <utility>

// Owns a handle that Traits::Close releases; Traits::Valid tells a handle
// from none.
template <typename Handle, typename Traits>
class FwOwned {
public:
    FwOwned() = default;
    explicit FwOwned(Handle h) : h_(h) {}
    ~FwOwned() { Reset(); }
    FwOwned(FwOwned&& o) noexcept : h_(o.Release()) {}
    FwOwned& operator=(FwOwned&& o) noexcept
    {
        if (this != &o)
            Reset(o.Release());
        return *this;
    }
    FwOwned(const FwOwned&) = delete;
    FwOwned& operator=(const FwOwned&) = delete;

    Handle Get() const { return h_; }
    operator Handle() const { return h_; }
    bool Valid() const { return Traits::Valid(h_); }
    explicit operator bool() const { return Valid(); }
    // Gives the handle up without releasing it.
    Handle Release() { return std::exchange(h_, Handle()); }
    void Reset(Handle h = Handle())
    {
        if (Valid() && h_ != h)
            Traits::Close(h_);
        h_ = h;
    }

private:
    Handle h_ = Handle();
};

// GDI objects (pens, brushes, fonts, bitmaps, regions) go with DeleteObject.
struct FwGdiTraits {
    static bool Valid(HGDIOBJ h) { return h != nullptr; }
    static void Close(HGDIOBJ h) { DeleteObject(h); }
};

// Kernel handles (files, events, threads, processes) go with CloseHandle; both
// null and INVALID_HANDLE_VALUE mean none.
struct FwKernelTraits {
    static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};

template <typename Handle>
using FwGdiObject = FwOwned<Handle, FwGdiTraits>;
using FwHandle = FwOwned<HANDLE, FwKernelTraits>;
using FwPen = FwGdiObject<HPEN>;
using FwBrush = FwGdiObject<HBRUSH>;
using FwFont = FwGdiObject<HFONT>;
using FwBitmap = FwGdiObject<HBITMAP>;
using FwRegion = FwGdiObject<HRGN>;

// Selects an object into a DC and puts the previous one back at the end.
class FwSelect {
public:
    FwSelect(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~FwSelect()
    {
        if (dc_ && old_)
            SelectObject(dc_, old_);
    }
    FwSelect(const FwSelect&) = delete;
    FwSelect& operator=(const FwSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Selects objects of one kind (pens, say) into a DC one after another and
// puts back, at the end, the one the DC held before the first: for loops
// that change the pen on every step. The objects selected must outlive it.
class FwSelection {
public:
    explicit FwSelection(HDC dc) : dc_(dc) {}
    ~FwSelection() { Restore(); }
    FwSelection(const FwSelection&) = delete;
    FwSelection& operator=(const FwSelection&) = delete;

    void Select(HGDIOBJ object)
    {
        if (!dc_ || !object)
            return;
        HGDIOBJ previous = SelectObject(dc_, object);
        if (!first_)
            first_ = previous;
    }
    // Puts the first object back now; a later Select starts again.
    void Restore()
    {
        if (dc_ && first_)
            SelectObject(dc_, first_);
        first_ = nullptr;
    }

private:
    HDC dc_;
    HGDIOBJ first_ = nullptr;
};

// Saves the DC's state (pens, brushes, modes, clipping) and restores it at the end.
class FwSaveDC {
public:
    explicit FwSaveDC(HDC dc) : dc_(dc), saved_(dc ? SaveDC(dc) : 0) {}
    ~FwSaveDC()
    {
        if (saved_)
            RestoreDC(dc_, saved_);
    }
    FwSaveDC(const FwSaveDC&) = delete;
    FwSaveDC& operator=(const FwSaveDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

// A memory DC, deleted at the end (compatible with `like`, the screen when null).
class FwMemoryDC {
public:
    explicit FwMemoryDC(HDC like = nullptr) : dc_(CreateCompatibleDC(like)) {}
    ~FwMemoryDC()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    FwMemoryDC(const FwMemoryDC&) = delete;
    FwMemoryDC& operator=(const FwMemoryDC&) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HDC dc_;
};

// The client-area DC of a window (the screen's with a null window), released at the end.
class FwClientDC {
public:
    explicit FwClientDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~FwClientDC()
    {
        if (dc_)
            ReleaseDC(hwnd_, dc_);
    }
    FwClientDC(const FwClientDC&) = delete;
    FwClientDC& operator=(const FwClientDC&) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint and EndPaint of a WM_PAINT.
class FwPaintDC {
public:
    explicit FwPaintDC(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    ~FwPaintDC() { EndPaint(hwnd_, &ps_); }
    FwPaintDC(const FwPaintDC&) = delete;
    FwPaintDC& operator=(const FwPaintDC&) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
    PAINTSTRUCT ps_;
};

// A font that a maker function creates and selects into a DC, perhaps again
// and again in a loop: the maker fills Slot() (deleting the font it held
// there) and returns the DC's earlier font, which Keep() notes the first
// time. At the end (or at Restore) the earliest font is put back, then the
// last one made is deleted.
class FwFontSelection {
public:
    explicit FwFontSelection(HDC dc) : dc_(dc) {}
    ~FwFontSelection() { Restore(); }
    FwFontSelection(const FwFontSelection&) = delete;
    FwFontSelection& operator=(const FwFontSelection&) = delete;

    HFONT& Slot() { return font_; }
    void Keep(HGDIOBJ previous)
    {
        if (!previous_)
            previous_ = previous;
    }
    HFONT Get() const { return font_; }
    explicit operator bool() const { return font_ != nullptr; }
    void Restore()
    {
        if (dc_ && previous_)
            SelectObject(dc_, previous_);
        previous_ = nullptr;
        if (font_)
            DeleteObject(font_);
        font_ = nullptr;
    }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
    HFONT font_ = nullptr;
};

// A DC made by CreateCompatibleDC or CreateDC, deleted with DeleteDC; unlike
// FwMemoryDC it can be moved and can hand its DC over (Release).
struct FwDeleteDCTraits {
    static bool Valid(HDC h) { return h != nullptr; }
    static void Close(HDC h) { DeleteDC(h); }
};
using FwCreatedDC = FwOwned<HDC, FwDeleteDCTraits>;

// A bitmap selected into a memory DC of its own, both owned: released by
// putting the DC's first bitmap back, then deleting the DC and the bitmap.
// For surfaces kept in a struct from one call to the next.
class FwBitmapDC {
public:
    FwBitmapDC() = default;
    ~FwBitmapDC() { Reset(); }
    FwBitmapDC(FwBitmapDC&& o) noexcept
        : dc_(std::exchange(o.dc_, nullptr)), bitmap_(std::exchange(o.bitmap_, nullptr)),
          first_(std::exchange(o.first_, nullptr))
    {
    }
    FwBitmapDC& operator=(FwBitmapDC&& o) noexcept
    {
        if (this != &o) {
            Reset();
            dc_ = std::exchange(o.dc_, nullptr);
            bitmap_ = std::exchange(o.bitmap_, nullptr);
            first_ = std::exchange(o.first_, nullptr);
        }
        return *this;
    }
    FwBitmapDC(const FwBitmapDC&) = delete;
    FwBitmapDC& operator=(const FwBitmapDC&) = delete;

    // Releases what it held, takes `bitmap` over and selects it into a new
    // memory DC compatible with `like` (the screen's when null). False, and
    // nothing held (the bitmap deleted), when the bitmap is null, no DC can
    // be made or the DC refuses the bitmap.
    bool Make(HDC like, HBITMAP bitmap)
    {
        Reset();
        FwBitmap owned(bitmap);
        if (!owned)
            return false;
        HDC dc = CreateCompatibleDC(like);
        if (!dc)
            return false;
        first_ = SelectObject(dc, owned);
        if (!first_) {
            DeleteDC(dc);
            return false;
        }
        dc_ = dc;
        bitmap_ = owned.Release();
        return true;
    }
    void Reset()
    {
        if (dc_) {
            Deselect();
            DeleteDC(dc_);
        }
        if (bitmap_)
            DeleteObject(bitmap_);
        dc_ = nullptr;
        bitmap_ = nullptr;
        first_ = nullptr;
    }
    // Puts the DC's first bitmap back, so that the bitmap can be read;
    // Reselect selects it again.
    void Deselect()
    {
        if (dc_ && first_)
            SelectObject(dc_, first_);
    }
    void Reselect()
    {
        if (dc_ && bitmap_)
            SelectObject(dc_, bitmap_);
    }
    HDC Dc() const { return dc_; }
    HBITMAP Bitmap() const { return bitmap_; }
    bool Ready() const { return dc_ != nullptr && bitmap_ != nullptr; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ first_ = nullptr;
};

// Puts `previous` back into the DC at the end: for an object selected by a
// helper that hands back what the DC held before.
class FwPutBack {
public:
    FwPutBack(HDC dc, HGDIOBJ previous) : dc_(dc), previous_(previous) {}
    ~FwPutBack()
    {
        if (dc_ && previous_)
            SelectObject(dc_, previous_);
    }
    FwPutBack(const FwPutBack&) = delete;
    FwPutBack& operator=(const FwPutBack&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
