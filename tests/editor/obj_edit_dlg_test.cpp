// The object editor's window driven through its handlers: pressing, dragging
// and releasing on the canvas (points, blocks, handles, grid snapping), the
// point buttons, the spins held to their ranges, Cancel and OK; the scale and
// one-character dialogs; the library's 新規作成 and 修正 with the nodes that
// show a changed object.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include "core/document_context.h"
#include "core/object_record.h"
#include "fw/profile.h"
#include "plus/char_dlg.h"
#include "plus/obj_edit_dlg.h"
#include "plus/plus_dlg.h"
#include "plus/plus_objects.h"
#include "plus/scale_dlg.h"
#include "render/nodesub.h"
#include "res/obj_edit_ids.h"
#include "tests/core/app_test_support.h"
#include "tests/render/renderer_support.h"

namespace {

void DrainQuit()
{
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

class ObjEditDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrainQuit();
        std::strcpy(editor.record.name, "無題");
        for (int k = 0; k < kPlusMaxBlocks; ++k)
            editor.record.blockFill[k] = 1;
        for (int k = 0; k < kPlusColours; ++k)
            editor.record.palette[k] = RGB(200, 220, 240);
        ASSERT_TRUE(editor.Create());
        ASSERT_GT(editor.W(), 100);
        ASSERT_GT(editor.H(), 100);
    }
    void TearDown() override { editor.DestroyWindow(); }
    // The client point of a grid position.
    POINT At(int x, int y) const
    {
        const RECT c = editor.Canvas();
        return POINT{c.left + x * editor.W() / 999, c.top + y * editor.H() / 999};
    }
    void Click(POINT p, UINT keys = 0)
    {
        editor.Press(p.x, p.y, keys);
        editor.Release(p.x, p.y);
    }
    void DragTo(POINT from, POINT to)
    {
        editor.Press(from.x, from.y, 0);
        editor.Drag((from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
        editor.Drag(to.x, to.y, MK_LBUTTON);
        editor.Release(to.x, to.y);
    }
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages{IDNO};
    CObjEditDlg editor{nullptr};
};

TEST_F(ObjEditDlgTest, OpensOnTheDefaultBlockWithItsStatus)
{
    EXPECT_EQ(6, editor.model.shape.pointCount);
    EXPECT_EQ(0, editor.model.mainPoint);
    EXPECT_EQ("(6 / 240)", editor.GetItemText(kIdcObjPointCount));
    EXPECT_EQ("(500, 500)", editor.GetItemText(kIdcObjMainPos));
    EXPECT_EQ("無題", editor.GetItemText(kIdcObjName));
    EXPECT_FALSE(IsWindowEnabled(editor.Item(kIdcObjUndo)));
}

TEST_F(ObjEditDlgTest, DraggingAPointMovesItAndItsEndMark)
{
    const POINT from = At(500, 500);
    // Released where it started: nothing recorded.
    Click(from);
    EXPECT_EQ(0, editor.model.UndoCount());
    DragTo(from, POINT{from.x + editor.W() / 10, from.y});
    const POINT p = editor.model.shape.points[0];
    EXPECT_NEAR(600, p.x, 2);
    EXPECT_EQ(500, p.y);
    for (int k = 3; k < 6; ++k)
        EXPECT_EQ(p.x, editor.model.shape.points[k].x) << k;
    EXPECT_EQ(1, editor.model.UndoCount());
    EXPECT_TRUE(IsWindowEnabled(editor.Item(kIdcObjUndo)));
    // Released over entry 1's marker: the main point takes its place exactly.
    DragTo(At(p.x, p.y), At(600, 600));
    EXPECT_EQ(600, editor.model.shape.points[0].x);
    EXPECT_EQ(600, editor.model.shape.points[0].y);
}

// A point at the far corner of the grid is drawn whole on the window: its
// marker's outline reaches past the canvas's edge and stays inside the frame.
TEST_F(ObjEditDlgTest, PointsAtTheEdgesAreDrawnWhole)
{
    DragTo(At(500, 500), At(999, 999));
    ASSERT_EQ(999, editor.model.shape.points[0].x);
    ASSERT_EQ(999, editor.model.shape.points[0].y);
    ShowWindow(editor.Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(editor.Handle());
    editor.PaintCanvas();
    RECT frame;
    GetWindowRect(editor.Item(kIdcObjCanvas), &frame);
    MapWindowPoints(nullptr, editor.Handle(), reinterpret_cast<POINT*>(&frame), 2);
    const RECT c = editor.Canvas();
    const int r = editor.markerRadius;
    // The main point's marker: a grey ring around the point.
    const struct {
        int dx, dy;
    } ends[] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}};
    HDC dc = GetDC(editor.Handle());
    for (const auto& e : ends) {
        const POINT p = {c.left + editor.W() + e.dx, c.top + editor.H() + e.dy};
        EXPECT_TRUE(PtInRect(&frame, p)) << e.dx << "," << e.dy << " lies outside the canvas's frame";
        // The ring there, give or take the point's number written over it.
        int grey = 0;
        for (int k = -3; k <= 3; ++k)
            grey += GetPixel(dc, p.x + (e.dy ? k : 0), p.y + (e.dx ? k : 0)) == RGB(0x7B, 0x7B, 0x7B);
        EXPECT_GT(grey, 0) << e.dx << "," << e.dy;
    }
    ReleaseDC(editor.Handle(), dc);
}

TEST_F(ObjEditDlgTest, ControlPointsAndAnchorsAreAddedFromTheButtons)
{
    // A click on the control point (600, 600) makes it main; adding needs an anchor.
    Click(At(600, 600));
    EXPECT_EQ(1, editor.model.mainPoint);
    messages.Clear();
    SendMessageA(editor.Handle(), WM_COMMAND, MAKEWPARAM(kIdcObjAddAfter, BN_CLICKED),
                 reinterpret_cast<LPARAM>(editor.Item(kIdcObjAddAfter)));
    EXPECT_EQ(1u, messages.Messages().size());   // 30044
    EXPECT_EQ(6, editor.model.shape.pointCount);
    Click(At(500, 500));
    EXPECT_EQ(0, editor.model.mainPoint);
    SendMessageA(editor.Handle(), WM_COMMAND, MAKEWPARAM(kIdcObjAddAfter, BN_CLICKED),
                 reinterpret_cast<LPARAM>(editor.Item(kIdcObjAddAfter)));
    EXPECT_EQ(9, editor.model.shape.pointCount);
    EXPECT_EQ(2, editor.model.Spans()[0].mark / 3);   // two anchors now
    EXPECT_EQ("(9 / 240)", editor.GetItemText(kIdcObjPointCount));
}

TEST_F(ObjEditDlgTest, BlocksAreSelectedAndResizedByTheirHandles)
{
    editor.RunCommand(kCmdObjNewBlock1 + 1);   // the square 100..200
    ASSERT_EQ(21, editor.model.shape.pointCount);
    // A press inside the square selects its block.
    editor.Press(At(150, 150).x, At(150, 150).y, 0);
    editor.Release(At(150, 150).x, At(150, 150).y);
    EXPECT_EQ(1, editor.model.selectedBlock);
    EXPECT_EQ(6, editor.model.mainPoint);
    EXPECT_EQ("(15)", editor.GetItemText(kIdcObjBlockSize));
    // Bottom-right handle: 9 pixels outside the block's box.
    RECT box;
    ASSERT_TRUE(editor.model.BlockBoxPixels(editor.W(), editor.H(), &box));
    const RECT c = editor.Canvas();
    const POINT handle = {c.left + box.right + 9, c.top + box.bottom + 9};
    ASSERT_EQ(2, editor.HitHandle(handle.x, handle.y));
    const int grow = box.right - box.left;
    DragTo(handle, POINT{handle.x + grow, handle.y + grow});
    RECT after;
    ASSERT_TRUE(editor.model.BlockBoxPixels(editor.W(), editor.H(), &after));
    EXPECT_EQ(box.left, after.left);
    EXPECT_NEAR(2 * grow, after.right - after.left, 3);
    EXPECT_EQ(2, editor.model.CountBlocks());
    // The rubber band selects the points inside it.
    DragTo(At(50, 50), At(130, 130));
    EXPECT_EQ(-1, editor.model.selectedBlock);
    EXPECT_EQ(6, editor.model.mainPoint);
    EXPECT_EQ(1, editor.model.pointSelected[6]);
    EXPECT_EQ(0, editor.model.pointSelected[0]);
}

TEST_F(ObjEditDlgTest, GridPauseSnapsThePointerOntoCrossings)
{
    editor.gridPause = false;
    // The pixel just left of and above the crossing (300, 300).
    POINT p = At(300, 300);
    p.x -= 1;
    p.y -= 1;
    int x = p.x, y = p.y;
    EXPECT_FALSE(editor.SnapToGrid(&x, &y));
    editor.gridPause = true;
    ASSERT_TRUE(editor.SnapToGrid(&x, &y));
    EXPECT_EQ(At(300, 300).x, x);
    EXPECT_EQ(At(300, 300).y, y);
    p = At(350, 300);
    x = p.x;
    y = p.y;
    EXPECT_FALSE(editor.SnapToGrid(&x, &y));   // only near a crossing on both axes
}

TEST_F(ObjEditDlgTest, KeysReachTheEditorOnlyFromItsOwnWindows)
{
    ShowWindow(editor.Handle(), SW_SHOW);
    SetForegroundWindow(editor.Handle());
    SetFocus(editor.Item(IDOK));
    ASSERT_EQ(editor.Item(IDOK), GetFocus());
    FwWnd& window = editor;
    // Tab typed in another window (a dialog the editor opened) is not the editor's.
    HWND other = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MSG elsewhere = {other, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(window.PreTranslateMessage(elsewhere));
    EXPECT_EQ(0, editor.model.mainPoint);
    MSG here = {editor.Item(IDOK), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(window.PreTranslateMessage(here));
    EXPECT_EQ(1, editor.model.mainPoint);   // the next point
    DestroyWindow(other);
}

// Every key of the editor's table is a command the editor runs.
TEST_F(ObjEditDlgTest, EveryKeyOfItsTableReachesAHandler)
{
    HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIdrObjEditKeys));
    ACCEL entries[64];
    const int n = CopyAcceleratorTableA(keys, entries, 64);
    ASSERT_GT(n, 0);
    FwWnd& window = editor;
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(window.RouteCommand(entries[i].cmd)) << "key " << entries[i].key << " command " << entries[i].cmd;
    EXPECT_TRUE(IsWindow(editor.Handle()));
}

TEST_F(ObjEditDlgTest, SpinsStayInTheirRanges)
{
    struct Case {
        bool marker;
        int asked, kept;
    } cases[] = {{false, 11, 10}, {false, 0, 1}, {false, 4, 4}, {true, 2, 3}, {true, 11, 10}, {true, 7, 7}};
    for (const Case& k : cases) {
        if (k.marker) {
            editor.SpinMarker(k.asked);
            EXPECT_EQ(k.kept, editor.markerRadius);
            EXPECT_EQ(k.kept, FwProfile::GetInt("ObjEdit", "PosR", 0));
        } else {
            editor.SpinLineWidth(k.asked);
            EXPECT_EQ(k.kept, editor.lineWidth);
            EXPECT_EQ(k.kept, FwProfile::GetInt("ObjEdit", "Futosa", 0));
        }
    }
}

TEST_F(ObjEditDlgTest, CancelLeavesTheRecordAndAsksOnlyAfterEdits)
{
    const PlusObjectRecord before = editor.record;
    editor.RunCommand(kCmdObjRotate90);
    messages.Clear();
    messages.SetAnswer(IDCANCEL);
    SendMessageA(editor.Handle(), WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(1u, messages.Messages().size());   // 30113; Cancel keeps the dialog
    EXPECT_TRUE(IsWindow(editor.Handle()));
    messages.SetAnswer(IDNO);
    SendMessageA(editor.Handle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(0, std::memcmp(&before, &editor.record, sizeof before));
}

TEST_F(ObjEditDlgTest, OkChecksTheNameAndReturnsTheShape)
{
    editor.RunCommand(kCmdObjNewBlock1);
    editor.SetItemText(kIdcObjName, "");
    messages.Clear();
    SendMessageA(editor.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(1u, messages.Messages().size());   // 30311
    EXPECT_EQ(0, editor.record.pointCount);
    editor.SetItemText(kIdcObjName, "花");
    SendMessageA(editor.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_STREQ("花", editor.record.name);
    EXPECT_EQ(12, editor.record.pointCount);
    EXPECT_EQ(200, editor.record.points[6].x);
}

TEST_F(ObjEditDlgTest, SavingWithoutABlockLeavesAnExistingFileAlone)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "keep.block";
    {
        std::ofstream f(path, std::ios::binary);
        f << "006500500600600400600500500500500500500";
    }
    editor.model.selectedBlock = -1;
    editor.RunCommand(kCmdObjBlockSave);   // no file dialog, nothing written
    std::ifstream f(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(39u, text.size());
    f.close();
    DeleteFileA(path.c_str());
}

TEST(ScaleDialog, RatiosAreReadAsNumbersAndHeldBetweenZeroAndTen)
{
    struct Case {
        const char* text;
        float ratio;
        bool accepted;
    } cases[] = {{"1", 1.0f, true},   {"9.99", 9.99f, true}, {"1.5x", 1.5f, true}, {" 2", 2.0f, true},
                 {"0", 0.0f, false},  {"10", 10.0f, false},  {"-2", -2.0f, false}, {"abc", 0.0f, false}};
    for (const Case& c : cases) {
        const float r = CSizeChangeDlg::ReadRatio(c.text);
        EXPECT_FLOAT_EQ(c.ratio, r) << c.text;
        EXPECT_EQ(c.accepted, CSizeChangeDlg::InRange(r)) << c.text;
    }
}

TEST(ScaleDialog, OkTestsTheHorizontalBoxFirst)
{
    DrainQuit();
    apptest::ProfileSandbox profile;
    profile.WriteString("Last", "RituH", "abc");
    profile.WriteString("Last", "RituV", "10");
    apptest::MessageRecorder messages{IDOK};
    CSizeChangeDlg d(nullptr);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ("abc", d.GetItemText(kIdcScaleH));
    SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ(0u, messages.Messages()[0].text.find("abc\n"));
    EXPECT_EQ(d.Item(kIdcScaleH), GetFocus());
    d.SetItemText(kIdcScaleH, "2");
    SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
    ASSERT_EQ(2u, messages.Messages().size());
    EXPECT_EQ(0u, messages.Messages()[1].text.find("10\n"));
    EXPECT_EQ(d.Item(kIdcScaleV), GetFocus());
    d.SetItemText(kIdcScaleV, "0.5");
    SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(2u, messages.Messages().size());
    EXPECT_FLOAT_EQ(2.0f, d.ratioH);
    EXPECT_FLOAT_EQ(0.5f, d.ratioV);
    // The dialog reads the profile but does not write it.
    EXPECT_EQ("abc", FwProfile::GetString("Last", "RituH", ""));
    d.DestroyWindow();
}

TEST(CharDialog, EmptyTextStaysAndOkRemembersTheInput)
{
    DrainQuit();
    apptest::ProfileSandbox profile;
    profile.WriteString("Last", "CharFont", "No Such Font Here");
    apptest::MessageRecorder messages{IDOK};
    CCharDlg d(nullptr);
    ASSERT_TRUE(d.Create());
    // A font that is not installed is not selected.
    EXPECT_EQ(CB_ERR, SendMessageA(d.Item(kIdcCharFont), CB_GETCURSEL, 0, 0));
    SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_NE(std::string::npos, messages.Messages()[0].text.find("テキストが入力されていません"));
    EXPECT_EQ(d.Item(kIdcCharText), GetFocus());
    d.SetItemText(kIdcCharText, "8と9");
    d.SetItemText(kIdcCharFont, "Tahoma");
    CheckDlgButton(d.Handle(), kIdcCharBold, BST_CHECKED);
    SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ("8と9", d.text);
    EXPECT_EQ("8と9", FwProfile::GetString("Last", "CharMoji", ""));
    EXPECT_EQ("Tahoma", FwProfile::GetString("Last", "CharFont", ""));
    EXPECT_EQ(1, FwProfile::GetInt("Last", "CharBold", 0));
    EXPECT_EQ(0, FwProfile::GetInt("Last", "CharItalic", 1));
    d.DestroyWindow();
}

// The library with the editor replaced by a stand-in that answers as told.
class LibraryEditTest : public rendtest::RendererTest {
protected:
    static bool Keep(HWND, PlusObjectRecord& r)
    {
        // The edited shape: one block of two anchors.
        const POINT block[] = {{100, 100}, {300, 100}, {300, 300}, {500, 500}, {600, 700},
                               {200, 400}, {100, 100}, {100, 100}, {100, 100}};
        r.pointCount = 9;
        std::memcpy(r.points, block, sizeof block);
        std::strcpy(r.name, "新しい形");
        return true;
    }
    static bool Cancel(HWND, PlusObjectRecord& r)
    {
        r.pointCount = 0;   // whatever the editor held is dropped
        return false;
    }
};

TEST_F(LibraryEditTest, NewAndCancelledModifyLeaveTheLibraryRight)
{
    CPlusLibraryDlg library(nullptr);
    library.SetEditor(&Cancel);
    library.NewObject();
    EXPECT_EQ(0, Doc().header.plusObjectCount);
    library.SetEditor(&Keep);
    library.NewObject();
    ASSERT_EQ(1, Doc().header.plusObjectCount);
    EXPECT_STREQ("新しい形", Doc().plusObjects[0].name);
    EXPECT_EQ(9, Doc().plusObjects[0].pointCount);
    EXPECT_TRUE(library.changed);
    // Modify cancelled: the object stays as it was.
    const PlusObjectRecord before = Doc().plusObjects[0];
    library.selectedIndex = 0;
    library.SetEditor(&Cancel);
    library.ModifySelected();
    EXPECT_EQ(0, std::memcmp(&before, &Doc().plusObjects[0], sizeof before));
}

TEST_F(LibraryEditTest, ModifyGivesTheNodesTheNewOutline)
{
    // Plus object 0: a square of four anchors (15 entries).
    PlusObjectRecord& p = Doc().plusObjects[0];
    std::memset(&p, 0, sizeof p);
    const POINT square[] = {{100, 100}, {110, 100}, {190, 100}, {200, 100}, {200, 110},
                            {200, 190}, {200, 200}, {190, 200}, {110, 200}, {100, 200},
                            {100, 190}, {100, 110}, {100, 100}, {100, 100}, {100, 100}};
    std::memcpy(p.points, square, sizeof square);
    p.pointCount = 15;
    Doc().header.plusObjectCount = 1;
    ObjectRecord& node = AddNode(100, 75, 50, 40);
    node.nodeType = kNodeTypePlusBase;
    node.objectNumber = 7;
    node.pointCount = 15;
    NodeEngine().BuildOutline(Doc(), 0, 0);
    // A connector attached to the node's point 12.
    ObjectRecord& arc = Doc().objects[1];
    std::memset(&arc, 0, sizeof arc);
    arc.kind = kObjectKindConnector;
    arc.objectNumber = 8;
    arc.fromObject = 7;
    arc.fromPoint = 12;
    arc.toObject = -1;
    Doc().header.objectCount = 2;

    CPlusLibraryDlg library(nullptr);
    library.selectedIndex = 0;
    library.SetEditor(&Keep);
    library.ModifySelected();
    EXPECT_EQ(9, Doc().plusObjects[0].pointCount);
    EXPECT_EQ(9, Doc().objects[0].pointCount);
    // The outline is the new shape's: its point 3 is plus point (500, 500),
    // the middle of the node's box.
    const POINT o = Runtime(0).outline[0][3];
    EXPECT_NEAR(100, o.x, 2);
    EXPECT_NEAR(75, o.y, 2);
    // The connector left the lost point for the last one.
    EXPECT_EQ(8, Doc().objects[1].fromPoint);
}

}  // namespace
