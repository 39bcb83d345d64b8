// The frame's command table: every command it lists is answered by its own
// row alone, and none of them is taken first by what the frame asks before
// the table (the insertion buttons, the decorated-text colour controls, the
// output commands), so each row's handler and update rule are the ones used;
// and image processing is offered only for a picture with pixels.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "editor/app.h"
#include "editor/deco_colour_commands.h"
#include "editor/frame_command_table.h"
#include "editor/insertion_table.h"
#include "editor/main_frame.h"
#include "editor/output_commands.h"
#include "res/editor_ids.h"
#include "res/image_dialog_ids.h"
#include "tests/core/doc_test_support.h"

namespace {

TEST(FrameCommandTable, EachCommandReachesItsOwnRow)
{
    const int mainSelection = Doc().header.mainSelection;
    Doc().header.mainSelection = -1;
    int commands = 0;
    for (const FrameCommand* row = FrameCommandsBegin(); row != FrameCommandsEnd(); ++row) {
        ASSERT_LE(row->first, row->last);
        ASSERT_NE(nullptr, row->run) << row->first;
        for (UINT id = row->first; id <= row->last; ++id, ++commands) {
            SCOPED_TRACE(id);
            EXPECT_EQ(row, FindFrameCommand(id)) << "answered by an earlier row";
            EXPECT_LT(PersonTabMode(id), 0) << "taken by a person button";
            EXPECT_LT(InsertionModeOfButton(id), 0) << "taken by an insertion button";
            FwCmdUI ui{};
            ui.id = id;
            EXPECT_FALSE(UpdateDecoColourCommand(ui)) << "taken by a colour control";
            EXPECT_FALSE(OnUpdateOutputCommand(ui)) << "taken by an output command";
        }
    }
    Doc().header.mainSelection = mainSelection;
    EXPECT_GT(commands, 0);
}

// Image processing, from the ribbon or the picture menu, is offered for a
// picture with pixels to work on, and not for one kept as its bytes alone.
TEST(FrameCommandTable, ProcessingIsOfferedOnlyForAPictureWithPixels)
{
    ASSERT_EQ(1, Doc().AllocatePools());
    const DocumentHeader saved = Doc().header;
    Doc().header.objectCount = 1;
    Doc().header.mainSelection = 0;
    ObjectRecord& r = Doc().objects[0];
    IPicture* const before = r.picture;
    CMainFrame frame;
    auto offered = [&frame](UINT id) {
        FwCmdUI ui;
        ui.id = id;
        EXPECT_TRUE(frame.OnUpdateCommand(ui));
        return ui.enabled;
    };
    for (const doctest::PictureWithOrWithoutPixels& c : doctest::PicturesWithAndWithoutPixels()) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.picture);
        r.picture = c.picture;
        EXPECT_EQ(!c.kept, offered(ID_GAZOU_BTN));
        EXPECT_EQ(!c.kept, offered(kIdGazouMenu));
        c.picture->Release();
    }
    r.picture = before;
    Doc().header = saved;
}

}  // namespace
