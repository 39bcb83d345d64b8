// Small owning wrappers for GDI objects and handles: each releases what it
// holds when it goes out of scope, so no return path forgets a DeleteObject,
// a DeleteDC, a ReleaseDC or the selection to put back.
#pragma once
#include <windows.h>
#include <utility>

// A GDI object (pen, brush, font, bitmap, region) deleted with DeleteObject.
template <typename Handle>
class FwGdiObject {
public:
    FwGdiObject() = default;
    explicit FwGdiObject(Handle h) : h_(h) {}
    ~FwGdiObject() { Reset(); }
    FwGdiObject(FwGdiObject&& o) noexcept : h_(o.Release()) {}
    FwGdiObject& operator=(FwGdiObject&& o) noexcept
    {
        if (this != &o)
            Reset(o.Release());
        return *this;
    }
    FwGdiObject(const FwGdiObject&) = delete;
    FwGdiObject& operator=(const FwGdiObject&) = delete;

    Handle Get() const { return h_; }
    operator Handle() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    // Gives the object up without deleting it.
    Handle Release() { return std::exchange(h_, nullptr); }
    void Reset(Handle h = nullptr)
    {
        if (h_ && h_ != h)
            DeleteObject(h_);
        h_ = h;
    }

private:
    Handle h_ = nullptr;
};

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
    const RECT& Dirty() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    HDC dc_;
    PAINTSTRUCT ps_;
};

// A kernel handle (file, event, thread, process) closed with CloseHandle; both
// null and INVALID_HANDLE_VALUE mean none.
class FwHandle {
public:
    FwHandle() = default;
    explicit FwHandle(HANDLE h) : h_(h) {}
    ~FwHandle() { Reset(); }
    FwHandle(FwHandle&& o) noexcept : h_(o.Release()) {}
    FwHandle& operator=(FwHandle&& o) noexcept
    {
        if (this != &o)
            Reset(o.Release());
        return *this;
    }
    FwHandle(const FwHandle&) = delete;
    FwHandle& operator=(const FwHandle&) = delete;
    HANDLE Get() const { return h_; }
    bool Valid() const { return h_ && h_ != INVALID_HANDLE_VALUE; }
    HANDLE Release() { return std::exchange(h_, nullptr); }
    void Reset(HANDLE h = nullptr)
    {
        if (Valid() && h_ != h)
            CloseHandle(h_);
        h_ = h;
    }

private:
    HANDLE h_ = nullptr;
};
