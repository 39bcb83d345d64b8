// The transparent colour picked on the view from a picture kept as its bytes
// alone: under the pointer is its grey placeholder, none of the picture's
// own colours, so the pick says once that the picture cannot be shown and
// leaves the node, its bytes, the undo steps and the modified flag as they were.
#include <gtest/gtest.h>
#include "core/picture_io.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "tests/common/test_support.h"
#include "tests/core/doc_test_support.h"
#include "tests/editor/editing_fixture.h"
#include "tests/editor/view_test_objects.h"

namespace {

class KeptPicturePick : public EditingWindow {
protected:
    void Click(int x, int y)
    {
        SendMessageA(View()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(View()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
};

TEST_F(KeptPicturePick, APickChangesNothing)
{
    for (const doctest::KeptPicture& c : doctest::KeptPictures()) {
        SCOPED_TRACE(c.what);
        IPicture* kept = doctest::LoadKeptPicture(c);
        ASSERT_NE(nullptr, kept);
        Doc().header.objectCount = 0;
        ClearAll();
        const int a = viewtest::Node(400, 200, 50, 30, kNodeTypePicture);
        Doc().objects[a].picture = kept;
        Doc().objects[a].transparentColour = -1;
        Layout();
        Click(400, 200);
        ASSERT_EQ(a, Doc().header.mainSelection);
        DiscardUndoSnapshots();
        SetModified(false);
        messages.Clear();
        View()->pickColourMode = 1;
        Click(400, 200);
        EXPECT_EQ(0, View()->pickColourMode);
        EXPECT_EQ(-1, Doc().objects[a].transparentColour);
        EXPECT_EQ(kept, static_cast<IPicture*>(Doc().objects[a].picture));
        EXPECT_TRUE(testsupport::PictureFileBytes(Doc().objects[a].picture) == c.bytes);
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(FwLoadString(kMsgPicturesNotShown), messages.Messages()[0].text);
        EXPECT_EQ(0, UndoCount());
        EXPECT_FALSE(Modified());
        kept->Release();
        Doc().objects[a].picture = nullptr;
    }
}

}  // namespace
