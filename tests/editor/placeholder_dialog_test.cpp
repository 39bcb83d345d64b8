// The picture node dialog on a picture a document keeps as its bytes alone,
// whose header claims far more than the dialog shows: its preview draws the
// grey placeholder at no more than the preview's place.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "core/picture_io.h"
#include "fw/message_box.h"
#include "page_fixture.h"
#include "props/node_dlg.h"
#include "tests/common/surface_spy.h"
#include "tests/common/test_support.h"
#include "tests/core/app_test_support.h"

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
