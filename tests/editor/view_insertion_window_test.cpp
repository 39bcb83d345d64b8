// The editing view in its window: its cursors and accelerators, files
// dropped on it, the ribbon's drag and the picture dialog, and a hover
// highlight that leaves no trace on the screen.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <shlobj.h>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/hover_highlight.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/object_insertion.h"
#include "editor/ribbon_bar.h"
#include "editor/ribbon_drop.h"
#include "editor/selection.h"
#include "editor/view_drags.h"
#include "editor/view_drop_files.h"
#include "editor/view_zoom.h"
#include "core/document_defaults.h"
#include "core/picture_helpers.h"
#include "core/undo.h"
#include "fw/message_loop.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

std::string TempFile(const std::string& name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    return std::string(folder) + name;
}

// A 24-bit BMP of w x h in one grey.
void WriteBmp(const std::string& path, int w, int h, unsigned char grey)
{
    // Each BMP row is padded up to a multiple of four bytes, for example w = 30 gives 90 bytes of
    // pixels rounded to 92, while w = 20 gives 60, which needs no padding.
    const int row = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof(ih);
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    // The pixel array is the padded row size times the number of rows; the file size adds the two
    // headers in front of it.
    ih.biSizeImage = row * h;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    // The whole buffer starts filled with `grey`, so every pixel byte and every padding byte carry
    // the same value, and the header bytes are then written over the start.
    std::vector<unsigned char> bytes(fh.bfSize, grey);
    std::memcpy(bytes.data(), &fh, sizeof(fh));
    std::memcpy(bytes.data() + sizeof(fh), &ih, sizeof(ih));
    // An ASSERT in a void helper only returns from this function when it fails; the calling test
    // goes on but is marked failed.
    ASSERT_TRUE(doctest::WriteFileBytes(path, bytes));
}

// The view's client area as it is on the screen.
std::vector<uint32_t> ClientPixels(HWND window)
{
    // The client rectangle starts at 0,0, so its right and bottom edges are the width and height
    // copied below.
    RECT r;
    GetClientRect(window, &r);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = r.right;
    // A negative height makes the DIB top-down, so element 0 of the result is the top-left pixel
    // and each row follows the one above it.
    bi.bmiHeader.biHeight = -r.bottom;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = GetDC(window);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, dib);
    // Copies what the window shows into the DIB; GdiFlush then makes sure GDI has finished writing
    // before `bits` is read.
    BitBlt(mem, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    GdiFlush();
    // 32-bit rows need no padding, so width times height pixels cover the whole image.
    std::vector<uint32_t> out(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + r.right * r.bottom);
    // The old bitmap is put back into the memory DC before the DC and the DIB are deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(window, dc);
    DeleteObject(dib);
    return out;
}

// A WM_DROPFILES block of ANSI names dropped at client point `at`.
HGLOBAL MakeDrop(const std::vector<std::string>& names, POINT at)
{
    // Room for the header, each name with its terminating zero, and one more zero that ends the
    // list; the names "a" and "bc" need sizeof(DROPFILES) + 2 + 3 + 1 bytes.
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& n : names)
        size += n.size() + 1;
    // GMEM_ZEROINIT leaves the final byte zero, so the loop below never writes the terminator of
    // the list.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* d = static_cast<DROPFILES*>(GlobalLock(block));
    // The names start right after the header; fWide FALSE marks them as ANSI, and the point is in
    // client coordinates because fNC is FALSE.
    d->pFiles = sizeof(DROPFILES);
    d->pt = at;
    d->fNC = FALSE;
    d->fWide = FALSE;
    char* p = reinterpret_cast<char*>(d) + sizeof(DROPFILES);
    for (const std::string& n : names) {
        std::memcpy(p, n.c_str(), n.size() + 1);
        p += n.size() + 1;
    }
    GlobalUnlock(block);
    return block;
}

class ViewWindow : public EditingWindow {
protected:
    // Each test gets the view of the base fixture's window, with the application's PlayAnime
    // switch set to 3.
    void SetUp() override
    {
        EditingWindow::SetUp();
        theApp.SysSwitches.PlayAnime = 3;
        view = View();
    }
    void TearDown() override
    {
        // The chooser is cleared so a later test does not inherit one set here; the temporary
        // pictures are deleted only after the base teardown has run.
        SetInsertFileChooser(nullptr);
        Doc().ReleasePictures();
        EditingWindow::TearDown();
        for (const std::string& f : files)
            DeleteFileA(f.c_str());
    }
    // Writes a grey BMP into the temp folder and records its path so TearDown deletes it.
    std::string Picture(const std::string& name, int w, int h, unsigned char grey = 0x80)
    {
        const std::string path = TempFile(name);
        WriteBmp(path, w, h, grey);
        files.push_back(path);
        return path;
    }
    // Gives the i-th object record of the document by reference, so tests read its fields as they
    // are now.
    ObjectRecord& Rec(int i) { return Doc().objects[i]; }
    CM30715View* view = nullptr;
    std::vector<std::string> files;
};

TEST_F(ViewWindow, CursorsComeFromTheResources)
{
    const struct {
        int index;
        UINT resource;
    } drawn[] = {{2, 331}, {3, 332},  {4, 333},  {5, 334},  {6, 335},  {7, 336},  {8, 337},  {9, 338},
                 {10, 130}, {11, 606}, {12, 339}, {13, 140}, {14, 139}, {15, 138}, {16, 329}, {17, 330},
                 {18, 340}, {19, 341}, {20, 604}, {25, 605}, {26, 342}, {28, 607}, {29, 609}, {30, 608}};
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // Each listed index must give the very handle loaded from its resource id, must not be the
    // standard arrow, and must be a cursor rather than an icon.
    for (const auto& d : drawn) {
        HCURSOR own = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(d.resource));
        ASSERT_NE(nullptr, own) << d.resource;
        EXPECT_EQ(own, view->ViewCursor(d.index)) << d.resource;
        EXPECT_NE(arrow, view->ViewCursor(d.index)) << d.resource;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(own, &info)) << d.resource;
        EXPECT_FALSE(info.fIcon) << d.resource;
        // GetIconInfo makes copies of the mask and colour bitmaps, which the caller has to delete.
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
    EXPECT_NE(view->ViewCursor(2), view->ViewCursor(3));
    EXPECT_EQ(arrow, view->ViewCursor(0));
}

// The view's hints come from a tooltip made for the first hint: a pointer
// over the slide makes none; over the slide's right edge it is made with the
// width, and it follows the edge the pointer is over.
TEST_F(ViewWindow, TheHintsTooltipIsMadeForTheFirstHint)
{
    Layout();
    ASSERT_EQ(nullptr, view->toolTip);
    const DocumentHeader& h = Doc().header;
    // Slide width and height in zoomed pixels, the scale the scroll position and mouse coordinates
    // use.
    const int w = ZoomedLength(h.slideWidth, h.zoom), ht = ZoomedLength(h.slideHeight, h.zoom);
    // Scrolled so that both edges show.
    RECT client;
    GetClientRect(view->Handle(), &client);
    // Scrolling towards the far corner brings the slide's right and bottom edges into the client
    // area at the same time.
    view->ScrollToPosition(POINT{w, ht});
    const POINT s = view->GetScrollPosition();
    const POINT inside = {s.x + client.right / 4, s.y + client.bottom / 4};
    // The inner point stays more than eight pixels short of both edges, so it is never taken as
    // being over an edge.
    ASSERT_LT(inside.x + 8, w);
    ASSERT_LT(inside.y + 8, ht);
    auto moveTo = [&](int x, int y) {
        // The points are given in slide pixels and turned into client coordinates by taking off
        // the scroll position.
        SendMessage(view->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x - s.x, y - s.y));
    };
    auto tipText = [&] {
        char text[256] = {};
        TTTOOLINFOA ti = {};
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.hwnd = view->Handle();
        // The tool is looked up by the view's own handle as its id.
        ti.uId = reinterpret_cast<UINT_PTR>(view->Handle());
        ti.lpszText = text;
        SendMessageA(view->toolTip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&ti));
        return std::string(text);
    };
    moveTo(inside.x, inside.y);
    EXPECT_EQ(nullptr, view->toolTip);
    moveTo(w, inside.y);
    ASSERT_NE(nullptr, view->toolTip);
    EXPECT_EQ(SlideBorderTip(POINT{w, inside.y}), tipText());
    // The hint starts with the slide width in document units, not the zoomed width used for the
    // pointer.
    EXPECT_EQ(0u, tipText().find("Width=" + std::to_string(h.slideWidth)));
    const HWND made = view->toolTip;
    moveTo(inside.x, ht);
    EXPECT_EQ(made, view->toolTip);
    EXPECT_EQ(0u, tipText().find("Height=" + std::to_string(h.slideHeight)));
    moveTo(inside.x, inside.y);
    EXPECT_EQ(made, view->toolTip);
    // Releases any mouse capture the moves left behind before teardown.
    ReleaseCapture();
}

TEST_F(ViewWindow, AcceleratorTableOfTheView)
{
    ASSERT_NE(nullptr, view->viewAccelerators);
    ACCEL keys[32];
    // The view's table has to hold exactly 16 entries, and every lookup below searches only those.
    const int n = CopyAcceleratorTableA(view->viewAccelerators, keys, 32);
    ASSERT_EQ(16, n);
    // Matches the key and only the Ctrl, Shift and Alt bits, so FVIRTKEY and other flags do not
    // matter; it gives -1 when no entry matches.
    auto command = [&](WORD key, BYTE flags) {
        for (int i = 0; i < n; ++i)
            if (keys[i].key == key && (keys[i].fVirt & (FCONTROL | FSHIFT | FALT)) == flags)
                return static_cast<int>(keys[i].cmd);
        return -1;
    };
    EXPECT_EQ(ID_DELETE_SELECTION, command(VK_DELETE, 0));
    EXPECT_EQ(347, command('A', FCONTROL));
    EXPECT_EQ(32786, command('V', FCONTROL));
    EXPECT_EQ(608, command('N', FCONTROL));
    EXPECT_EQ(609, command('P', FCONTROL));
    EXPECT_EQ(610, command(VK_HOME, FCONTROL));
    EXPECT_EQ(611, command(VK_END, FCONTROL));
    EXPECT_EQ(714, command('M', FCONTROL));
}

TEST_F(ViewWindow, DeleteKeyDeletesTheSelectionAfterAsking)
{
    // Message boxes shown from here on are recorded and answered with Yes.
    apptest::MessageRecorder yes(IDYES);
    theApp.InsertMode = 31;
    ASSERT_EQ(1, CreateObjectAt(view, 300, 200, -1, -1));
    theApp.InsertMode = 0;
    // The Delete key as the view would receive it, given straight to PreTranslateMessage.
    MSG key = {view->Handle(), WM_KEYDOWN, VK_DELETE, 0x00530001};
    view->editingIndex = 0;   // while a text is edited the key is the editor's
    EXPECT_FALSE(view->PreTranslateMessage(key));
    EXPECT_EQ(1, Doc().header.objectCount);
    view->editingIndex = -1;
    // With no text being edited, the view takes the key, asks once and deletes the only object.
    EXPECT_TRUE(view->PreTranslateMessage(key));
    ASSERT_EQ(1u, yes.Messages().size());
    EXPECT_EQ("削除してもよろしいですか", yes.Messages()[0].text);
    EXPECT_EQ(0, Doc().header.objectCount);
}

TEST_F(ViewWindow, DroppedPicturesLandAtThePointThenTheCentre)
{
    const std::string a = Picture("drop_a.bmp", 60, 40), b = Picture("drop_b.bmp", 30, 30),
                      c = Picture("drop_c.bmp", 20, 10);
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    // The list holds the temp folder itself and a missing "notes.txt" besides the three pictures,
    // and only the pictures become objects.
    HGLOBAL drop = MakeDrop({folder, a, b, "notes.txt", c}, POINT{200, 150});
    SendMessage(view->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    ASSERT_EQ(3, Doc().header.objectCount);
    // Each picture is its own undo step.
    EXPECT_EQ(3, UndoCount());
    EXPECT_TRUE(Modified());
    EXPECT_EQ(200, Rec(0).centreX);
    EXPECT_EQ(150, Rec(0).centreY);
    const POINT centre = GetVisibleCentre(view);
    EXPECT_EQ(centre.x, Rec(1).centreX);
    EXPECT_EQ(centre.y, Rec(2).centreY);
    EXPECT_STREQ(("file:///" + a).c_str(), Rec(0).link);
    EXPECT_STREQ(("file:///" + c).c_str(), Rec(2).link);
    EXPECT_EQ(0, view->dropPoint.x);   // consumed by the first picture
    // The last picture inserted, index 2, becomes the main selection.
    EXPECT_EQ(2, Doc().header.mainSelection);
}

TEST_F(ViewWindow, DropsIgnoredDuringTestPlaybackAndAfterAnOleDrop)
{
    const std::string a = Picture("drop_ignored.bmp", 20, 20);
    // While the preview runs, a drop adds nothing.
    view->videoPreview.active = 1;
    SendMessage(view->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({a}, POINT{100, 100})), 0);
    EXPECT_EQ(0, Doc().header.objectCount);
    view->videoPreview.active = 0;
    // A non-empty guard makes the view ignore one drop and clears the guard, so the next drop
    // would be taken.
    view->dropFileGuard = "http://example.invalid/p.png";
    SendMessage(view->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({a}, POINT{100, 100})), 0);
    EXPECT_EQ(0, Doc().header.objectCount);
    EXPECT_TRUE(view->dropFileGuard.empty());
}

TEST_F(ViewWindow, PictureDroppedOnAPictureReplacesIt)
{
    const std::string a = Picture("drop_first.bmp", 80, 60, 0x40), b = Picture("drop_second.bmp", 30, 30, 0xC0),
                      v = Picture("drop_third.bmp", 30, 30);
    InsertDroppedFiles(view, {a}, POINT{300, 300});
    ASSERT_EQ(1, Doc().header.objectCount);
    // With nothing selected, the check at the end shows that the replacement selected the picture.
    ClearSelection(view);
    apptest::MessageRecorder yes(IDYES);
    view->Redraw();   // lays the picture out where a drop can find it
    InsertDroppedFiles(view, {b, v}, POINT{310, 305});   // the first file on the picture: only the replacement
    ASSERT_EQ(1u, yes.Messages().size());
    EXPECT_EQ("現在セットされているイメージを変更しますか", yes.Messages()[0].text);
    EXPECT_EQ(2, UndoCount());   // the insertion's and the replacement's
    ASSERT_EQ(1, Doc().header.objectCount);
    int w = 0, h = 0;
    GetPictureSize(Rec(0).picture, view->Handle(), &w, &h);
    EXPECT_EQ(30, w);   // the new picture
    EXPECT_EQ(30, h);
    EXPECT_EQ(300, Rec(0).centreX);
    // The first picture was 80 wide, so half of it, 40, stays even though the new bitmap is 30
    // wide.
    EXPECT_EQ(40, Rec(0).halfWidth);   // keeps its size and place
    EXPECT_STREQ(("file:///" + b).c_str(), Rec(0).link);
    EXPECT_EQ(0, Doc().header.mainSelection);
    EXPECT_EQ(1, Doc().objectRuntimes[0].selected);
    // A picture that is not first on the list is passed over.
    InsertDroppedFiles(view, {TempFile("no_such_dir"), v}, POINT{310, 305});
    EXPECT_EQ(1, Doc().header.objectCount);
}

TEST_F(ViewWindow, PictureDialogPutsThePictureOnTheClick)
{
    // It is static because the chooser lambda captures nothing and can reach it only that way.
    static std::string chosen;
    chosen = Picture("dialog_pick.bmp", 40, 40);
    SetInsertFileChooser([](int mode, std::string* path) {
        *path = chosen;
        // The chooser gives its path only in mode 1; in any other mode it reports a cancel.
        return mode == 1;
    });
    theApp.InsertMode = 1;
    ASSERT_EQ(1, CreateObjectAt(view, 120, 140, -1, -1));
    EXPECT_EQ(1, UndoCount());   // one step per insertion, and the document is changed
    EXPECT_TRUE(Modified());
    EXPECT_EQ(120, Rec(0).centreX);
    EXPECT_EQ(140, Rec(0).centreY);
    // A drag from (100,100) to (300,200) puts the picture at the centre of the box, (200,150).
    ASSERT_EQ(1, CreateObjectAt(view, 100, 100, 300, 200));   // a drag: its centre
    EXPECT_EQ(200, Rec(1).centreX);
    EXPECT_EQ(150, Rec(1).centreY);
    theApp.InsertMode = 5;   // cancelled
    // In mode 5 the chooser refuses, so nothing is created and the count stays 2.
    EXPECT_EQ(0, CreateObjectAt(view, 100, 100, -1, -1));
    EXPECT_EQ(2, Doc().header.objectCount);
}

TEST_F(ViewWindow, RibbonDragInsertsAtTheDropPoint)
{
    // With the scroll position at the origin, the drop point 250 is expected unchanged as the
    // object's centre.
    view->ScrollToPosition(POINT{0, 0});
    EXPECT_EQ(1, InsertDroppedKind(view, 36, 250, 180));
    EXPECT_EQ(1, UndoCount());
    EXPECT_TRUE(Modified());
    ASSERT_EQ(1, Doc().header.objectCount);
    EXPECT_EQ(5, Rec(0).nodeType);
    EXPECT_EQ(250, Rec(0).centreX);
    EXPECT_EQ(50, Rec(0).halfWidth);
    // A ribbon drop leaves the insert mode reset to 0.
    EXPECT_EQ(0, theApp.InsertMode);
    // Kind 68 is counted as a table rather than as an object.
    EXPECT_EQ(1, InsertDroppedKind(view, 68, 250, 180));
    EXPECT_EQ(1, Doc().header.tableCount);
}

TEST_F(ViewWindow, HoverHighlightLeavesNoTrace)
{
    theApp.InsertMode = 31;
    ASSERT_EQ(1, CreateObjectAt(view, 300, 200, -1, -1));
    theApp.InsertMode = 0;
    ClearSelection(view);
    // The object is drawn unselected and the pending paints are handled, so the snapshot shows the
    // finished screen.
    view->Redraw();
    FwMessageLoop::Main().PumpPending();
    const std::vector<uint32_t> clean = ClientPixels(view->Handle());
    // Starting the highlight on object 0 succeeds and sets a timer.
    ASSERT_EQ(1, StartHoverAnimation(view, 0, POINT{320, 210}));
    EXPECT_NE(0u, view->hover.timerId);
    // Frames are drawn directly eight times instead of waiting for the timer.
    for (int i = 0; i < 8; ++i)
        DrawHoverFrame(view);
    EXPECT_NE(clean, ClientPixels(view->Handle()));
    StopHoverAnimation(view);
    // Stopping has to restore every pixel of the snapshot, clear the index to -1 and kill the
    // timer.
    EXPECT_EQ(clean, ClientPixels(view->Handle()));
    EXPECT_EQ(-1, view->hover.index);
    EXPECT_EQ(0u, view->hover.timerId);
}

}   // namespace

namespace {

TEST(PaneIcons, BothLoadAtTheSmallIconSize)
{
    // Both pane icons are loaded at the system small icon size and must come out exactly that
    // wide.
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    for (UINT id : {kIdiPaneIcon, kIdiPaneIconHighColour}) {
        HICON icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, 0));
        ASSERT_NE(nullptr, icon) << id;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        // Only the width is compared, because a monochrome icon has no colour bitmap and its mask
        // holds two images stacked, doubling its height.
        GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        EXPECT_EQ(cx, bm.bmWidth) << id;
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DestroyIcon(icon);
    }
}

}   // namespace
