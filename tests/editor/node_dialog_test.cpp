// The picture node dialog on a small picture: the first row alone for a node
// without a picture, the angle shown for every whole angle the view stores,
// spin steps held to their ranges, resampling, cropping and restoring
// compared pixel for pixel, a failed read of the saved picture leaving the
// node's picture in place, a zero-width crop, a picture too large for the
// preview, and closing or answering no leaving the record as it was.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "fw/message_box.h"
#include "fw/profile.h"
#include "page_fixture.h"
#include "props/node_dlg.h"
#include "res/node_dialog_ids.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"

namespace {

// Holds each text that a message box was asked to show while the hook is set, in order. SetUp
// clears it, so each test sees only its own questions.
std::vector<std::string> g_asked;
// Holds the answers the hook gives, front first, one per question. Once the queue is empty, every
// further question gets IDOK.
std::deque<int> g_answers;

// Takes the place of the message box through FwSetMessageBoxHook. It records the text and returns
// the next queued answer, so a test can script yes, no or cancel replies before pressing a button.
// The owner window, title and flags are ignored.
int Answer(HWND, const std::string& text, const std::string&, UINT)
{
    g_asked.push_back(text);
    if (g_answers.empty())
        return IDOK;
    // Each answer is used once: a test that queues {IDYES} before two questions gets IDYES and
    // then IDOK.
    const int r = g_answers.front();
    g_answers.pop_front();
    return r;
}

const COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200), kGreen = RGB(0, 160, 0);
const COLORREF kKey = RGB(1, 2, 3);   // a transparent colour the picture does not hold

// A w x h picture: left half red, right half blue, the bottom row green.
IPicture* TwoHalves(int w, int h)
{
    // The bitmap is made compatible with the screen DC. The memory DC exists only to give SetPixel
    // a surface to write on.
    HDC screen = GetDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(screen, w, h);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, b);
    // With w=32 and h=24, columns 0-15 are red and columns 16-31 are blue, and row 23 is green
    // across the whole width. The crop and resize checks below depend on exactly this layout.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(dc, x, y, y == h - 1 ? kGreen : (x < w / 2 ? kRed : kBlue));
    // The bitmap is selected back out before DeleteDC, so it is free when it is handed to
    // MakeBitmapPicture.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // Callers own the returned picture and Release it, as Original and TearDown do.
    return MakeBitmapPicture(b, true);
}

// The pixels of a picture drawn at its own size, row by row.
std::vector<COLORREF> Pixels(IPicture* picture, int* w, int* h)
{
    // The width and height come from GetPictureSize before rendering. This sets the caller's w and
    // h even when rendering fails and an empty vector comes back.
    GetPictureSize(picture, nullptr, w, h);
    std::vector<COLORREF> out;
    HBITMAP b = RenderPictureToBitmap(picture, *w, *h);
    // A picture that cannot render gives an empty vector. A comparison with Original then fails
    // instead of reading from a null bitmap.
    if (!b)
        return out;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    for (int y = 0; y < *h; ++y)
        for (int x = 0; x < *w; ++x)
            out.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteDC(dc);
    // The rendered bitmap belongs to this function and is deleted once its pixels are read.
    DeleteObject(b);
    return out;
}

// A picture that says it is huge and cannot draw itself.
class HugePicture : public IPicture {
public:
    // Answers only IUnknown and IPicture, each time handing out itself with one more reference.
    // Any other interface gets null and E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == IID_IPicture) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Release only counts down and never deletes. The one test that uses this class keeps it on
    // the stack and takes it out of the node before the test ends.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE get_Handle(OLE_HANDLE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_hPal(OLE_HANDLE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Type(SHORT*) override { return E_NOTIMPL; }
    // The size is reported in HIMETRIC, as IPicture defines. The width and height are the only
    // facts this picture gives, and both are far beyond what the preview draws.
    HRESULT STDMETHODCALLTYPE get_Width(OLE_XSIZE_HIMETRIC* w) override
    {
        *w = 2000000;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Height(OLE_YSIZE_HIMETRIC* h) override
    {
        *h = 2000000;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Render(HDC, LONG, LONG, LONG, LONG, OLE_XPOS_HIMETRIC, OLE_YPOS_HIMETRIC,
                                     OLE_XSIZE_HIMETRIC, OLE_YSIZE_HIMETRIC, LPCRECT) override
    {
        // Each call is counted before it fails, so a test can see whether the dialog ever tried to
        // draw the picture.
        ++renders;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE set_hPal(OLE_HANDLE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurDC(HDC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SelectPicture(HDC, HDC*, OLE_HANDLE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_KeepOriginalFormat(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_KeepOriginalFormat(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE PictureChanged() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SaveAsFile(LPSTREAM, BOOL, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Attributes(DWORD*) override { return E_NOTIMPL; }
    // Starts at 1 for the reference that its creator holds.
    ULONG refs = 1;
    int renders = 0;
};

// Each test gets node 1 of the page document with a fresh 32 x 24 TwoHalves picture. The node has
// kKey as its transparent colour, is sized to the picture and is selected. Message boxes go to
// Answer.
class NodeDialogTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The previous hook is kept so that TearDown can put it back.
        previous_ = FwSetMessageBoxHook(&Answer);
        g_asked.clear();
        g_answers.clear();
        object = Node(1);
        ObjectRecord& r = Doc().objects[object];
        r.picture = TwoHalves(32, 24);
        r.transparentColour = static_cast<int32_t>(kKey);
        // The record stores half sizes: 16 and 12 give a 32 x 24 node, the picture's own size,
        // which is why the dialog starts at 100 %.
        r.halfWidth = 16;
        r.halfHeight = 12;
        Select(object, true);
    }
    void TearDown() override
    {
        // The dialog goes first, before the picture it may still point at is released.
        dialog.reset();
        // The node holds one reference to whatever picture it has at the end, whether the
        // original, a resized one or a crop. Releasing it and nulling the field leaves no dead
        // pointer in the document.
        if (IPicture* p = Doc().objects[object].picture)
            p->Release();
        Doc().objects[object].picture = nullptr;
        FwSetMessageBoxHook(previous_);
        PageTest::TearDown();
    }
    CNodeDlg& Open()
    {
        // Each call builds a new dialog, and reset destroys any earlier one.
        dialog.reset(new CNodeDlg(Doc(), nullptr));
        dialog->index = object;
        // Rotations and refreshes are caught in the fixture instead of reaching a view. This lets
        // tests check the degrees requested and count the refreshes.
        dialog->rotateSelection = [this](int degrees) { rotations.push_back(degrees); };
        dialog->refreshView = [this]() { ++refreshes; };
        EXPECT_TRUE(dialog->Create());
        return *dialog;
    }
    void Press(int id)
    {
        // Sends a click as the dialog would receive it from a button: WM_COMMAND with BN_CLICKED,
        // the control id and the button's handle.
        SendMessageA(dialog->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)dialog->Item(id));
    }
    void Mouse(UINT message, int x, int y)
    {
        // Down and move messages carry MK_LBUTTON, as when the button is held, and button-up
        // carries no key flags. x and y are dialog client coordinates.
        SendMessageA(dialog->Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        // The drag is down, a move to the midpoint, a move to the end, then up, so the dialog sees
        // the button held through two moves.
        Mouse(WM_LBUTTONDOWN, x0, y0);
        Mouse(WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2);
        Mouse(WM_MOUSEMOVE, x1, y1);
        Mouse(WM_LBUTTONUP, x1, y1);
    }
    bool Enabled(int id) { return IsWindowEnabled(dialog->Item(id)) != FALSE; }
    IPicture* Picture() { return Doc().objects[object].picture; }
    std::vector<COLORREF> Original()
    {
        // Builds a second untouched 32 x 24 picture only to read its pixels for comparison, then
        // releases it.
        IPicture* p = TwoHalves(32, 24);
        int w = 0, h = 0;
        std::vector<COLORREF> px = Pixels(p, &w, &h);
        p->Release();
        return px;
    }

    int object = -1;
    std::unique_ptr<CNodeDlg> dialog;
    std::vector<int> rotations;
    int refreshes = 0;
    // Keeps profile writes, such as the preview colour, inside a sandbox for the life of the test.
    apptest::ProfileSandbox profile;

private:
    FwMessageBoxHook previous_ = nullptr;
};

}  // namespace

TEST_F(NodeDialogTest, WithoutAPictureOnlyTheFirstRow)
{
    // The picture is set aside and put back at the end so that TearDown still releases it.
    IPicture* p = Picture();
    Doc().objects[object].picture = nullptr;
    Open();
    char title[64] = "";
    GetWindowTextA(dialog->Handle(), title, sizeof title);
    EXPECT_STREQ("ノードのプロパティ", title);
    RECT client, line;
    GetClientRect(dialog->Handle(), &client);
    GetWindowRect(dialog->Item(kIdcNodeSeparator), &line);
    MapWindowPoints(nullptr, dialog->Handle(), (POINT*)&line, 2);
    // The client area ends at the separator, so nothing below the first row shows. The next check
    // confirms the frame cannot be resized.
    EXPECT_LE(client.bottom, line.top + 1);
    EXPECT_EQ(0, GetWindowLongPtrA(dialog->Handle(), GWL_STYLE) & WS_THICKFRAME);
    Doc().objects[object].picture = p;
}

TEST_F(NodeDialogTest, PictureFactsAndButtons)
{
    Open();
    char title[64] = "";
    GetWindowTextA(dialog->Handle(), title, sizeof title);
    EXPECT_STREQ("イメージのプロパティ", title);
    EXPECT_EQ(32, dialog->ImageWidth());
    EXPECT_EQ("32 × 24", dialog->GetItemText(kIdcNodePictureSize));
    EXPECT_EQ("100 %", dialog->GetItemText(kIdcNodeRatioX));
    EXPECT_EQ("RGB(1, 2, 3)", dialog->GetItemText(kIdcNodeTransparent));
    EXPECT_EQ("(10～1000px)", dialog->GetItemText(kIdcNodeWidthRange));
    // A node of the picture's own size has nothing to make equal.
    for (int id : {kIdcNodeActualSize, kIdcNodeSameRatio, kIdcNodeFitPicture, kIdcNodeCrop, kIdcNodeCropUndo,
                   kIdcNodeFitUndo, kIdcNodeReduceUndo})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(kIdcNodeReduce));
    // Twice as wide: actual size brings it back.
    dialog->SpinStep(kIdcNodeWidthSpin, 32, 32);
    EXPECT_EQ(32, Doc().objects[object].halfWidth);
    EXPECT_TRUE(Enabled(kIdcNodeActualSize));
    EXPECT_TRUE(Enabled(kIdcNodeSameRatio));
    EXPECT_EQ("200 %", dialog->GetItemText(kIdcNodeRatioX));
    // Actual size returns the width to the picture's 32, which is halfWidth 16.
    Press(kIdcNodeActualSize);
    EXPECT_EQ(16, Doc().objects[object].halfWidth);
    EXPECT_EQ("32", dialog->GetItemText(kIdcNodeWidth));
    // The proportions, by the width.
    dialog->SpinStep(kIdcNodeWidthSpin, 32, 32);
    // With a width of 64 on a 32 x 24 picture, keeping the ratio gives a height of 48, stored as
    // halfHeight 24.
    Press(kIdcNodeSameRatio);
    EXPECT_EQ(32, Doc().objects[object].halfWidth);
    EXPECT_EQ(24, Doc().objects[object].halfHeight);
    EXPECT_EQ("48", dialog->GetItemText(kIdcNodeHeight));
    // The background colour is kept in the profile.
    dialog->SetPreviewColour(RGB(10, 20, 30));
    // The colour is stored under section NodeDlg, key refBk, as the decimal number of the
    // COLORREF.
    EXPECT_EQ(std::to_string(RGB(10, 20, 30)), FwProfile::GetString("NodeDlg", "refBk", ""));
}

TEST_F(NodeDialogTest, TheAngleShownForEveryWholeAngle)
{
    // As the view stores an angle of whole degrees.
    for (int degrees = 0; degrees < 360; ++degrees)
        EXPECT_EQ(degrees == 0 ? 0 : 360 - degrees, CNodeDlg::ShownAngleOf(std::atan(1.0) * degrees * 4 / 180))
            << degrees;
    // Past one turn, one turn is taken off.
    EXPECT_EQ(330, CNodeDlg::ShownAngleOf(2 * 3.14159265358979 + 30 * 3.14159265358979 / 180));
    // atan(1) * 4 is pi, so this stores 30 degrees in radians. The dialog shows 360 - 30 = 330,
    // counting the other way from the stored angle.
    Doc().objects[object].rotation = std::atan(1.0) * 30 * 4 / 180;
    Open();
    EXPECT_EQ(330, dialog->ShownAngle());
}

TEST_F(NodeDialogTest, SpinStepsStayInTheirRanges)
{
    // Opens the dialog with a slide width of 1001.
    Doc().header.slideWidth = 1001;
    Open();
    struct Case {
        int spin, position, delta;
        int32_t ObjectRecord::*field;
        int stored;
        const char* shown;
        int edit;
    } cases[] = {
        {kIdcNodeWidthSpin, 10, -1, &ObjectRecord::halfWidth, 5, "10", kIdcNodeWidth},
        {kIdcNodeWidthSpin, 1001, 1, &ObjectRecord::halfWidth, 500, "1001", kIdcNodeWidth},
        {kIdcNodeWidthSpin, 40, 1, &ObjectRecord::halfWidth, 20, "41", kIdcNodeWidth},
        {kIdcNodeHeightSpin, 1000, 5, &ObjectRecord::halfHeight, 500, "1000", kIdcNodeHeight},
        {kIdcNodeHeightSpin, 12, -9, &ObjectRecord::halfHeight, 5, "10", kIdcNodeHeight},
    };
    // Each row starts from its own position, not from the previous result. For example, a height
    // of 12 stepped by -9 would be 3, is held at 10 and is stored as 5. A width of 1001 plus 1
    // stays at 1001, stored as the integer half, 500.
    for (const Case& c : cases) {
        dialog->SpinStep(c.spin, c.position, c.delta);
        EXPECT_EQ(c.stored, Doc().objects[object].*c.field) << c.position << " " << c.delta;
        EXPECT_EQ(c.shown, dialog->GetItemText(c.edit));
    }
    // The angle wraps: up from 359 is 0, down from 0 is 359 (one degree).
    dialog->SpinStep(kIdcNodeAngleSpin, 359, 1);
    EXPECT_EQ(0, dialog->ShownAngle());
    dialog->SpinStep(kIdcNodeAngleSpin, 0, -1);
    EXPECT_EQ(359, dialog->ShownAngle());
    // These are the degrees handed to rotateSelection, in order: 360 for the step up from 359 and
    // 1 for the step down from 0.
    EXPECT_EQ(std::vector<int>({360, 1}), rotations);
    // The arrows move by one pixel.
    const int x = Doc().objects[object].centreX, y = Doc().objects[object].centreY;
    // Left lowers x by one and Down raises y by one, since screen y grows downward.
    Press(kIdcNodeLeft);
    Press(kIdcNodeDown);
    EXPECT_EQ(x - 1, Doc().objects[object].centreX);
    EXPECT_EQ(y + 1, Doc().objects[object].centreY);
}

TEST_F(NodeDialogTest, ResizeAndRestoreComparedPixelForPixel)
{
    // The node is 16 x 12 on a 32 x 24 picture, so fitting resamples the picture to 16 x 12.
    Doc().objects[object].halfWidth = 8;
    Doc().objects[object].halfHeight = 6;
    Open();
    g_answers = {IDYES};   // keep the transparent colour: every colour stays
    Press(kIdcNodeFitPicture);
    ASSERT_EQ(1u, g_asked.size());
    EXPECT_NE(std::string::npos, g_asked[0].find("透過状態を保持しますか"));
    int w = 0, h = 0;
    std::vector<COLORREF> px = Pixels(Picture(), &w, &h);
    ASSERT_EQ(16, w);
    ASSERT_EQ(12, h);
    // Row 11 is not checked: the green came from only the last of 24 rows, and at half size it has
    // no whole row of its own. Columns 0-7 must be red and columns 8-15 blue.
    for (int y = 0; y < h - 1; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(x < 8 ? kRed : kBlue, px[y * w + x]) << x << "," << y;
    EXPECT_EQ("16 × 12", dialog->GetItemText(kIdcNodePictureSize));
    EXPECT_TRUE(Enabled(kIdcNodeFitUndo));
    EXPECT_FALSE(Enabled(kIdcNodeFitPicture));

    // Restoring reads the saved original back and then empties UndoPath.
    Press(kIdcNodeFitUndo);
    px = Pixels(Picture(), &w, &h);
    ASSERT_EQ(32, w);
    EXPECT_EQ(Original(), px);
    EXPECT_FALSE(Enabled(kIdcNodeFitUndo));
    EXPECT_TRUE(dialog->UndoPath().empty());
}

TEST_F(NodeDialogTest, CropAndRestoreComparedPixelForPixel)
{
    Open();
    // ImageRect gives the picture's place in client coordinates. The drags below are offsets from
    // its corner and map one to one onto picture pixels while ScaleX is 1.
    const RECT at = dialog->ImageRect();
    ASSERT_EQ(32, at.right - at.left);   // a small picture is shown at its own size
    ASSERT_FLOAT_EQ(1.0f, dialog->ScaleX());
    // A click clears the choice.
    Drag(at.left + 5, at.top + 5, at.left + 6, at.top + 6);
    EXPECT_FALSE(Enabled(kIdcNodeCrop));
    // The drag covers picture pixels 4-19 across and 4-15 down, a 16 x 12 region. Crop pixel x is
    // red while 4 + x < 16, and all 12 rows lie above the green row 23.
    Drag(at.left + 4, at.top + 4, at.left + 20, at.top + 16);
    ASSERT_TRUE(Enabled(kIdcNodeCrop));
    g_answers = {IDYES};
    Press(kIdcNodeCrop);
    int w = 0, h = 0;
    std::vector<COLORREF> px = Pixels(Picture(), &w, &h);
    ASSERT_EQ(16, w);
    ASSERT_EQ(12, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(4 + x < 16 ? kRed : kBlue, px[y * w + x]) << x << "," << y;
    EXPECT_FALSE(Enabled(kIdcNodeCrop));
    EXPECT_TRUE(Enabled(kIdcNodeCropUndo));

    Press(kIdcNodeCropUndo);
    px = Pixels(Picture(), &w, &h);
    EXPECT_EQ(Original(), px);
}

// Without a transparent colour the part kept is a JPEG picture of quality 100.
TEST_F(NodeDialogTest, ACropWithoutATransparentColourKeepsAJpegOfQuality100)
{
    // -1 stands for no transparent colour here.
    Doc().objects[object].transparentColour = -1;
    Open();
    const RECT at = dialog->ImageRect();
    Drag(at.left + 4, at.top + 4, at.left + 20, at.top + 16);
    g_answers = {IDYES};
    Press(kIdcNodeCrop);
    const std::vector<unsigned char> bytes = testsupport::PictureFileBytes(Picture());
    ASSERT_GT(bytes.size(), 2u);
    // A JPEG stream starts with FF D8. With the usual IJG quality scaling, quality 100 makes every
    // quantiser value 1.
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xD8, bytes[1]);
    EXPECT_EQ(1, testsupport::JpegLargestQuantiser(bytes));
}

TEST_F(NodeDialogTest, AFailedReadLeavesThePictureInPlace)
{
    Doc().objects[object].halfWidth = 8;
    Doc().objects[object].halfHeight = 6;
    Open();
    g_answers = {IDYES};
    Press(kIdcNodeFitPicture);
    // This pointer is kept to show the node still holds the very same object after the failed
    // restore.
    IPicture* resized = Picture();
    ASSERT_FALSE(dialog->UndoPath().empty());
    // The saved copy is damaged: the node keeps the picture it has.
    FILE* f = std::fopen(dialog->UndoPath().c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputs("not a picture", f);
    std::fclose(f);
    Press(kIdcNodeFitUndo);
    EXPECT_EQ(resized, Picture());
    int w = 0, h = 0;
    Pixels(Picture(), &w, &h);
    EXPECT_EQ(16, w);
    // The path and the restore button remain, so the restore can be tried again.
    EXPECT_FALSE(dialog->UndoPath().empty());
    EXPECT_TRUE(Enabled(kIdcNodeFitUndo));
}

TEST_F(NodeDialogTest, AZeroWidthBandCropsNothing)
{
    Open();
    const RECT at = dialog->ImageRect();
    // Down the left edge: no width at all.
    Drag(at.left - 5, at.top + 2, at.left - 2, at.bottom + 4);
    EXPECT_FALSE(Enabled(kIdcNodeCrop));
    IPicture* before = Picture();
    // Calls Crop directly, past the disabled button. It asks nothing and keeps the picture.
    dialog->Crop();
    EXPECT_TRUE(g_asked.empty());
    EXPECT_EQ(before, Picture());
}

TEST_F(NodeDialogTest, APictureTooLargeForThePreviewIsNotDrawn)
{
    HugePicture huge;
    // The fixture's picture is set aside and put back after the dialog is gone. TearDown then
    // releases the real picture, not the stack object.
    IPicture* own = Picture();
    Doc().objects[object].picture = &huge;
    Doc().objects[object].transparentColour = -1;
    Open();
    const int rendersBefore = huge.renders;
    // Forces the dialog and all its children to paint at once.
    RedrawWindow(dialog->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Drag(dialog->ImageRect().left + 4, dialog->ImageRect().top + 4, dialog->ImageRect().left + 120,
         dialog->ImageRect().top + 90);
    g_answers = {IDYES};
    dialog->Crop();
    EXPECT_EQ(&huge, Picture());
    EXPECT_EQ(rendersBefore, huge.renders);   // no surface, nothing drawn from it
    // The dialog is destroyed while huge still lives on the stack.
    dialog.reset();
    Doc().objects[object].picture = own;
}

TEST_F(NodeDialogTest, ClosingOrAnsweringNoLeavesTheRecordAsItWas)
{
    Doc().objects[object].halfWidth = 8;
    Doc().objects[object].halfHeight = 6;
    ObjectRecord before;
    // A byte copy of the record. The check at the end compares every byte, the picture pointer
    // included.
    std::memcpy(&before, &Doc().objects[object], sizeof before);
    Open();
    // The resampling question cancelled, the crop refused.
    g_answers = {IDCANCEL};
    Press(kIdcNodeFitPicture);
    const RECT at = dialog->ImageRect();
    Drag(at.left + 2, at.top + 2, at.left + 20, at.top + 20);
    g_answers = {IDNO};
    Press(kIdcNodeCrop);
    EXPECT_EQ(2u, g_asked.size());
    Press(IDCANCEL);
    EXPECT_EQ(0, std::memcmp(&before, &Doc().objects[object], sizeof before));
    // No refresh reached the view either.
    EXPECT_EQ(0, refreshes);
}

// A reduction whose GIF cannot be read back (wider than a GIF may be read)
// keeps the picture and does not say it reduced it.
TEST_F(NodeDialogTest, AReductionThatFailsSaysNothingAndKeepsThePicture)
{
    // The fixture's picture is released and a 5001 x 2 one takes its place. TearDown releases the
    // new one.
    Picture()->Release();
    Doc().objects[object].picture = TwoHalves(5001, 2);
    IPicture* before = Picture();
    Open();
    g_asked.clear();
    Press(kIdcNodeReduce);
    EXPECT_EQ(before, Picture());
    // Other messages may appear. Only the text announcing a finished reduction is ruled out.
    for (const std::string& text : g_asked)
        EXPECT_EQ(std::string::npos, text.find("256色以内に減色しました")) << text;
}
