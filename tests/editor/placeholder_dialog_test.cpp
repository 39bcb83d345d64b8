// The picture node dialog on a picture a document keeps as its bytes alone:
// its preview draws the grey placeholder at no more than the preview's place,
// whatever its header claims, and no operation that makes a new picture from
// its pixels is offered or runs.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "core/picture_io.h"
#include "core/undo.h"
#include "fw/message_box.h"
#include "fw/resource_text.h"
#include "page_fixture.h"
#include "props/node_dlg.h"
#include "res/node_dialog_ids.h"
#include "res/tessaly_ids.h"
#include "tests/common/surface_spy.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"
#include "tests/core/doc_test_support.h"

namespace {

int Quiet(HWND, const std::string&, const std::string&, UINT)
{
    return IDOK;
}

class PlaceholderDialogTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        previous_ = FwSetMessageBoxHook(&Quiet);
    }
    void TearDown() override
    {
        FwSetMessageBoxHook(previous_);
        PageTest::TearDown();
    }
    apptest::ProfileSandbox profile;

private:
    FwMessageBoxHook previous_ = nullptr;
};

}  // namespace

TEST_F(PlaceholderDialogTest, TheNodeDialogsPreviewDrawsThePlaceholderAtNoMoreThanItsPlace)
{
    for (const testsupport::ClaimingPicture& c : testsupport::ClaimingPictures()) {
        SCOPED_TRACE(c.what);
        IPicture* kept = LoadPictureFromBytes(c.bytes.data(), c.bytes.size(), DocumentPictureHold());
        ASSERT_NE(nullptr, kept);
        testsupport::SurfaceSpy* spy = new testsupport::SurfaceSpy(kept);
        Doc().header.objectCount = 0;
        const int object = Node(1);
        ObjectRecord& r = Doc().objects[object];
        r.picture = spy;
        r.transparentColour = -1;
        Select(object, true);
        {
            CNodeDlg dialog(Doc(), nullptr);
            dialog.index = object;
            ASSERT_TRUE(dialog.Create());
            // Shown, so that the preview is painted.
            ShowWindow(dialog.Handle(), SW_SHOWNOACTIVATE);
            RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            const RECT& shown = dialog.ImageRect();
            ASSERT_FALSE(IsRectEmpty(&shown));
            EXPECT_TRUE(spy->RenderedWithin(shown.right - shown.left, shown.bottom - shown.top))
                << spy->renders << " renders, the largest on " << spy->largest.cx << " x " << spy->largest.cy;
        }
        r.picture = nullptr;
        spy->Release();
    }
}

// Cropping, reducing to 256 colours and resampling would each draw the
// placeholder into a new picture and put it in place of the kept bytes. Their
// buttons stay disabled, a band drawn over the preview offers no crop, and
// each operation run as its button would run it says once that the picture
// cannot be shown and changes nothing: the same picture and bytes, no undo
// copy, no refresh of the view (which marks the document modified) and no
// undo step.
TEST_F(PlaceholderDialogTest, NoOperationMakesANewPictureOfAPictureKeptAsItsBytes)
{
    using Operation = void (CNodeDlg::*)();
    const struct {
        const char* what;
        Operation run;
    } operations[] = {
        {"crop", &CNodeDlg::Crop},
        {"reduction to 256 colours", &CNodeDlg::ReduceColours},
        {"resampling to the node's size", &CNodeDlg::FitPictureToNode},
    };
    const std::string notShown = FwLoadString(kMsgPicturesNotShown);
    for (const doctest::KeptPicture& c : doctest::KeptPictures()) {
        for (const auto& operation : operations) {
            SCOPED_TRACE(std::string(c.what) + ", " + operation.what);
            IPicture* kept = doctest::LoadKeptPicture(c);
            ASSERT_NE(nullptr, kept);
            Doc().header.objectCount = 0;
            const int object = Node(1);
            ObjectRecord& r = Doc().objects[object];
            r.picture = kept;
            r.transparentColour = -1;
            r.halfWidth = 50;   // not the picture's size: resampling would have work
            r.halfHeight = 40;
            Select(object, true);
            apptest::MessageRecorder messages(IDYES);   // every question answered yes
            int refreshes = 0;
            {
                CNodeDlg dialog(Doc(), nullptr);
                dialog.index = object;
                dialog.refreshView = [&refreshes]() { ++refreshes; };
                ASSERT_TRUE(dialog.Create());
                auto enabled = [&dialog](int id) { return IsWindowEnabled(dialog.Item(id)) != FALSE; };
                EXPECT_FALSE(enabled(kIdcNodeReduce));
                EXPECT_FALSE(enabled(kIdcNodeFitPicture));
                // A band across the preview.
                const RECT at = dialog.ImageRect();
                ASSERT_FALSE(IsRectEmpty(&at));
                const LPARAM from = MAKELPARAM(at.left + 1, at.top + 1);
                const LPARAM to = MAKELPARAM(at.right - 1, at.bottom - 1);
                SendMessageA(dialog.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, from);
                SendMessageA(dialog.Handle(), WM_MOUSEMOVE, MK_LBUTTON, to);
                SendMessageA(dialog.Handle(), WM_LBUTTONUP, 0, to);
                EXPECT_FALSE(enabled(kIdcNodeCrop));
                // A wider node: the size buttons come back, resampling does not.
                dialog.SpinStep(kIdcNodeWidthSpin, 100, 20);
                EXPECT_TRUE(enabled(kIdcNodeActualSize));
                EXPECT_FALSE(enabled(kIdcNodeFitPicture));
                const int refreshesBefore = refreshes;

                (dialog.*operation.run)();
                EXPECT_EQ(kept, static_cast<IPicture*>(Doc().objects[object].picture));
                EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[object].picture) == c.bytes);
                std::vector<std::string> told;
                for (const apptest::ShownMessage& m : messages.Messages())
                    told.push_back(m.text);
                EXPECT_EQ(std::vector<std::string>{notShown}, told);
                EXPECT_TRUE(dialog.UndoPath().empty());
                for (int undo : {kIdcNodeCropUndo, kIdcNodeReduceUndo, kIdcNodeFitUndo})
                    EXPECT_FALSE(enabled(undo)) << undo;
                EXPECT_EQ(refreshesBefore, refreshes);
                EXPECT_EQ(0, GetUndoStacks().undoCount);
            }
            if (IPicture* p = Doc().objects[object].picture)
                p->Release();
            Doc().objects[object].picture = nullptr;
        }
    }
}
