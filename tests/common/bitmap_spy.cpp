#include "tests/common/bitmap_spy.h"
#include <cstdlib>
#include "tests/common/import_slot.h"

namespace testsupport {

namespace {

struct Noted {
    int count = 0;
    SIZE largest = {0, 0};
};
Noted g_noted;
long long g_most = 0;   // the most pixels a bitmap may have; 0: any number

// Notes the bitmap asked for; false when it is to be refused.
bool Note(long long width, long long height)
{
    ++g_noted.count;
    // A negative DIB height means rows stored top-down; width 100 and height -50 count as 5000
    // pixels.
    width = std::llabs(width);
    height = std::llabs(height);
    // Compared by area: 100×50 (5000) replaces 60×60 (3600). A refused bitmap is still counted and
    // can be the largest.
    if (width * height > (long long)g_noted.largest.cx * g_noted.largest.cy)
        g_noted.largest = {(LONG)width, (LONG)height};
    // A limit of 0 refuses nothing, and a bitmap of exactly g_most pixels passes.
    if (g_most > 0 && width * height > g_most) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    return true;
}

using CompatibleFunction = HBITMAP(WINAPI*)(HDC, int, int);
using SectionFunction = HBITMAP(WINAPI*)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
using BitmapFunction = HBITMAP(WINAPI*)(int, int, UINT, UINT, const void*);
using DibitmapFunction = HBITMAP(WINAPI*)(HDC, const BITMAPINFOHEADER*, DWORD, const void*, const BITMAPINFO*, UINT);

CompatibleFunction g_compatible = nullptr;
SectionFunction g_section = nullptr;
BitmapFunction g_bitmap = nullptr;
DibitmapFunction g_dibitmap = nullptr;

HBITMAP WINAPI Compatible(HDC dc, int width, int height)
{
    return Note(width, height) ? g_compatible(dc, width, height) : nullptr;
}

HBITMAP WINAPI Section(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    // A null info is neither noted nor refused; it goes straight to the real function.
    if (info && !Note(info->bmiHeader.biWidth, info->bmiHeader.biHeight)) {
        if (bits)
            *bits = nullptr;
        return nullptr;
    }
    return g_section(dc, info, usage, bits, section, offset);
}

HBITMAP WINAPI Bitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
    return Note(width, height) ? g_bitmap(width, height, planes, bitCount, bits) : nullptr;
}

HBITMAP WINAPI Dibitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                        UINT usage)
{
    // As with Section, a null header is passed on unnoted.
    if (header && !Note(header->biWidth, header->biHeight))
        return nullptr;
    return g_dibitmap(dc, header, init, bits, info, usage);
}

struct Spied {
    const char* function;
    void** real;
    void* standIn;
};

const Spied kSpied[] = {
    {"CreateCompatibleBitmap", (void**)&g_compatible, (void*)&Compatible},
    {"CreateDIBSection", (void**)&g_section, (void*)&Section},
    {"CreateBitmap", (void**)&g_bitmap, (void*)&Bitmap},
    {"CreateDIBitmap", (void**)&g_dibitmap, (void*)&Dibitmap},
};

}  // namespace

BitmapSpy::BitmapSpy()
{
    g_noted = Noted();
    g_most = 0;
    ok_ = true;
    for (const Spied& s : kSpied) {
        void** slot = ImportSlot("gdi32.dll", s.function);
        // A function the program does not import is one it never calls.
        if (!slot)
            continue;
        *s.real = *slot;
        // SetImportSlot runs first, so every slot is still tried after one fails; ok_ stays false
        // from the first failure.
        ok_ = SetImportSlot(slot, s.standIn) && ok_;
    }
}

BitmapSpy::~BitmapSpy()
{
    for (const Spied& s : kSpied) {
        void** slot = ImportSlot("gdi32.dll", s.function);
        // Only a slot whose real function was saved is restored; the saved pointer is then cleared
        // for the next spy.
        if (slot && *s.real)
            SetImportSlot(slot, *s.real);
        *s.real = nullptr;
    }
    // The refusal limit does not outlive the spy; the counts are reset by the next constructor.
    g_most = 0;
}

void BitmapSpy::RefuseLargerThan(long long pixels)
{
    g_most = pixels;
}

int BitmapSpy::count() const
{
    return g_noted.count;
}

SIZE BitmapSpy::largest() const
{
    return g_noted.largest;
}

void BitmapSpy::Clear()
{
    // Resets the counts only; a limit set by RefuseLargerThan stays.
    g_noted = Noted();
}

}  // namespace testsupport
