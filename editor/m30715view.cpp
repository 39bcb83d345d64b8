// The editing view's shell: its cursors and surfaces, the start of every
// document, the redraw, and the link the document code uses.
#include "editor/m30715view.h"
#include "editor/app.h"
#include "editor/startup_trace.h"
#include "editor/video_preview.h"
#include "editor/view_feedback.h"
#include "editor/view_zoom.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/view_hints.h"
#include "core/app_helpers.h"
#include "fw/document.h"
#include "fw/gdi.h"
#include "render/renderer.h"
#include "render/texture_table.h"
#include "res/editor_ids.h"
#include "res/view_ids.h"
#include <cstdlib>
#include <cstring>

namespace {

// Loads a bitmap resource into a pair (a memory DC compatible with `like`).
bool LoadPair(WorkSurfacePair& pair, UINT id, HDC like)
{
    return pair.Adopt(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP,
                                                      0, 0, LR_CREATEDIBSECTION)),
                      like) != 0;
}

// The cursor table: system cursors by name, the others by resource id (an
// id without a resource falls back to the arrow).
struct CursorSource {
    LPCSTR system;
    UINT resource;
};
const CursorSource kCursors[kViewCursorCount] = {
    {IDC_ARROW, 0},          {IDC_HAND, 0},
    {nullptr, kIdcurResize0}, {nullptr, kIdcurResize1}, {nullptr, kIdcurResize2}, {nullptr, kIdcurResize3},
    {nullptr, kIdcurResize4}, {nullptr, kIdcurResize5}, {nullptr, kIdcurResize6}, {nullptr, kIdcurResize7},
    {nullptr, kIdcurForbidden}, {nullptr, kIdcurSide},    {nullptr, kIdcurPoint},   {nullptr, kIdcurWidth},
    {nullptr, kIdcurHeight},    {nullptr, kIdcurMove},    {nullptr, kIdcurRotate},  {nullptr, kIdcurRadius},
    {nullptr, kIdcurZoomIn},    {nullptr, kIdcurZoomOut}, {nullptr, kIdcurPick},    {IDC_SIZEWE, 0},
    {IDC_SIZENS, 0},            {IDC_SIZENESW, 0},        {IDC_SIZENWSE, 0},        {nullptr, kIdcurInsert},
    {nullptr, kIdcurLink},      {IDC_IBEAM, 0},           {nullptr, kIdcurTilt},    {nullptr, kIdcurSpacing},
    {nullptr, kIdcurBend},
};
// Should a resize cursor fail to load, the nearest system one stands in:
// class c points (c - 2) x 22.5 degrees clockwise from straight up.
const LPCSTR kResizeFallback[8] = {IDC_SIZENWSE, IDC_SIZENS,   IDC_SIZENS, IDC_SIZENESW,
                                   IDC_SIZENESW, IDC_SIZEWE, IDC_SIZEWE, IDC_SIZENWSE};

}   // namespace

CM30715View::CM30715View()
{
    viewAccelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrViewAccel));
}

CM30715View* CM30715View::CreateObject()
{
    return new CM30715View;
}

HCURSOR CM30715View::ViewCursor(int index)
{
    if (index < 0 || index >= kViewCursorCount)
        return nullptr;
    // While a video asked to play is looked into, every pointer of the view
    // says that work goes on.
    if (TestLookUnderWay(this, -1))
        return LoadCursor(nullptr, IDC_APPSTARTING);
    if (!cursors_[index]) {
        const CursorSource& c = kCursors[index];
        HCURSOR h = c.system ? LoadCursor(nullptr, c.system)
                             : LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.resource));
        if (!h)
            h = LoadCursor(nullptr, index >= 2 && index <= 9 ? kResizeFallback[index - 2] : IDC_ARROW);
        cursors_[index] = h;
    }
    return cursors_[index];
}

bool CM30715View::EnsureSurfaces(int width, int height)
{
    if (paintSurface.Ready() && paintSurface.width >= width && paintSurface.height >= height &&
        saveUnderSurface.Ready())
        return true;
    // At least the whole desktop, so that a window spread over several
    // screens paints, and any client area larger than that as well.
    int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    w = w < GetSystemMetrics(SM_CXSCREEN) ? GetSystemMetrics(SM_CXSCREEN) : w;
    h = h < GetSystemMetrics(SM_CYSCREEN) ? GetSystemMetrics(SM_CYSCREEN) : h;
    w = w < width ? width : w;
    h = h < height ? height : h;
    FwClientDC screen(nullptr);
    return paintSurface.Make(screen, w, h) && saveUnderSurface.Make(screen, w, h);
}

bool CM30715View::CreateUiSurfaces(HDC screen)
{
    bool ok = EnsureSurfaces(0, 0) && LoadPair(ballImages[0], kIdbBallRed, screen) &&
              LoadPair(ballImages[1], kIdbBallGrey, screen) && LoadPair(linkMarker, kIdbLinkMarker, screen);
    if (!ok)
        ShowMessage(kMsgNoMemory, nullptr, std::string(), MB_OK | MB_ICONSTOP);
    return ok;
}

bool CM30715View::CreateConsoleSurfaces(HDC screen)
{
    bool ok = LoadPair(consoleImage, kIdbConsole, screen) &&
              consoleSurface.Make(screen, kConsoleSize, kConsoleSize) &&
              LoadPair(digitStrip, kIdbDigits, consoleSurface.dc);
    if (!ok)
        ShowMessage(kMsgNoMemory, nullptr, std::string(), MB_OK | MB_ICONSTOP);
    return ok;
}

bool CM30715View::CreateTransitionImages(HDC screen)
{
    const UINT ids[4] = {kIdbTransitionCurtain, kIdbTransitionStar, kIdbTransitionBand, kIdbTransitionHeart};
    for (int i = 0; i < 4; ++i)
        if (!LoadPair(transitionImages[i], ids[i], screen))
            return false;
    return true;
}

bool CM30715View::PreCreateWindow()
{
    theApp.view = this;
    FwClientDC screen(nullptr);
    bool ok = CreateUiSurfaces(screen);
    StartupMark("view: paint surfaces");
    ok = ok && CreateConsoleSurfaces(screen) && CreateTransitionImages(screen);
    StartupMark("view: console and transition pictures");
    if (!ok) {
        ShowMessage(kMsgNoMemory, nullptr, std::string(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // The 400 textures, 40 pixels square, 20 to a row of the sheet: each is
    // made when a fill first paints with it.
    SetTextureSheet(GetModuleHandleA(nullptr), kIdbTextures, 40, 20, kTextureTileCount);
    patternBitmap.Reset(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdbPattern), IMAGE_BITMAP, 0, 0, 0)));
    Doc().header.objectCount = 0;
    handleCursorClass = 0;
    return true;
}

void CM30715View::ResetForNewDocument()
{
    consoleVisible = 1;
    ApplyScrollSizes();
}

void CM30715View::ApplyScrollSizes()
{
    const DocumentHeader& h = Doc().header;
    SetScrollSizes(ViewScrollSize(h.slideWidth, h.slideHeight, h.zoom));
}

void CM30715View::Redraw()
{
    if (!Handle())
        return;
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
}
