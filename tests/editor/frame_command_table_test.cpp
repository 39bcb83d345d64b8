// The frame's command table: every command it lists is answered by its own
// row alone, and none of them is taken first by what the frame asks before
// the table (the insertion buttons, the decorated-text colour controls, the
// output commands), so each row's handler and update rule are the ones used.
#include <gtest/gtest.h>
#include <cstring>
#include "editor/app.h"
#include "editor/deco_colour_commands.h"
#include "editor/frame_command_table.h"
#include "editor/insertion_table.h"
#include "editor/output_commands.h"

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

}  // namespace
