// GDI+ is started before and shut down after each operation that uses it.
#pragma once
#include <windows.h>
#include <gdiplus.h>

class GdiPlusScope {
public:
    GdiPlusScope()
    {
        Gdiplus::GdiplusStartupInput input;
        ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiPlusScope()
    {
        if (ok_)
            Gdiplus::GdiplusShutdown(token_);
    }
    GdiPlusScope(const GdiPlusScope&) = delete;
    GdiPlusScope& operator=(const GdiPlusScope&) = delete;
    bool ok() const { return ok_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};
