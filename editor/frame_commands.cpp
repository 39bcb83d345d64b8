// The main frame's command and update handlers: the switches and the values
// they take, the insertion buttons, then the frame's command table
// (editor/frame_command_table.*) for everything else.
#include "editor/app.h"
#include "editor/deco_colour_commands.h"
#include "editor/frame_command_table.h"
#include "editor/insertion_table.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/output_commands.h"
#include "editor/ribbon_bar.h"
#include "fw/command_rule.h"
#include "res/editor_ids.h"
#include "res/strip_ids.h"
#include <vector>

namespace {

// Commands whose work this program does not do yet: nobody answers them, so
// the update rule shows them disabled rather than doing nothing. A command
// leaves this table in the change that gives it its handler.
const std::vector<UINT> kCommandsWithoutWork;   // none today

// The switch a toggle command flips and whether the view is redrawn after it.
struct SwitchCommand {
    UINT id;
    int SysSwitchSet::*field;
    bool redraw;
};
const SwitchCommand kSwitchCommands[] = {
    {ID_DSP_LINK, &SysSwitchSet::DspLink, true},      {ID_LOCK_BTN, &SysSwitchSet::Lock, false},
    {ID_ROUND_BTN, &SysSwitchSet::DspRound, true},    {ID_GRID_FOWARD, &SysSwitchSet::GridFoward, true},
    {ID_OUT_MODE_BTN, &SysSwitchSet::OutMode, false}, {ID_OUT_DRAW_BTN, &SysSwitchSet::OutDraw, false},
};

// Commands whose value sets a switch: the ids first .. first + count - 1 give value base + (id - first).
struct ValueCommand {
    UINT first;
    int count;
    int SysSwitchSet::*field;
    int base;
};
const ValueCommand kValueCommands[] = {
    {881, 5, &SysSwitchSet::ManSize, 0},           {891, 5, &SysSwitchSet::FaceSize, 0},
    {871, 5, &SysSwitchSet::HeadSize, 0},          {ID_ICON001_BTN, 14, &SysSwitchSet::IconCol, 0},
    {ID_ICON_OPT1, 47, &SysSwitchSet::IconOpt, 0}, {ID_ICON_OPT6A, 8, &SysSwitchSet::IconOpt, 48},
};

// The insertion kind a button arms, -1 for none.
int ArmedBy(UINT id)
{
    const int person = PersonTabMode(id);
    return person >= 0 ? person : InsertionModeOfButton(id);
}

}   // namespace

void RegisterCommandsWithoutWork()
{
    FwSetCommandsWithoutHandler(kCommandsWithoutWork);
}

void CMainFrame::SetInsertMode(int mode)
{
    const UINT stringId =
        mode <= 100 ? static_cast<UINT>(mode + ID_ADD00_BTN) : static_cast<UINT>(mode + 1600);
    if (IsInsertionPlaceholder(stringId))
        return;   // an empty position arms nothing
    theApp.InsertMode = mode;
    if (mode == 0 && theApp.view && theApp.view->Handle()) {
        SetCursor(theApp.view->ViewCursor(0));
        if (GetCapture() == theApp.view->Handle())
            ReleaseCapture();
    }
}

bool CMainFrame::HandleSwitchCommand(UINT id)
{
    SysSwitchSet& s = theApp.SysSwitches;
    for (const SwitchCommand& c : kSwitchCommands) {
        if (c.id != id)
            continue;
        s.*c.field = s.*c.field ? 0 : 1;
        if (c.redraw && (Doc().header.objectCount > 0 || id == ID_GRID_FOWARD))
            if (theApp.view)
                theApp.view->Redraw();
        return true;
    }
    for (const ValueCommand& c : kValueCommands) {
        if (id >= c.first && id < c.first + static_cast<UINT>(c.count)) {
            s.*c.field = c.base + static_cast<int>(id - c.first);
            return true;
        }
    }
    return false;
}

bool CMainFrame::UpdateSwitchCommand(FwCmdUI& ui)
{
    const SysSwitchSet& s = theApp.SysSwitches;
    for (const SwitchCommand& c : kSwitchCommands) {
        if (c.id == ui.id) {
            ui.SetCheck(s.*c.field != 0);
            return true;
        }
    }
    for (const ValueCommand& c : kValueCommands) {
        if (ui.id >= c.first && ui.id < c.first + static_cast<UINT>(c.count)) {
            ui.SetCheck(s.*c.field == c.base + static_cast<int>(ui.id - c.first));
            return true;
        }
    }
    return false;
}

bool CMainFrame::OnCommand(UINT id)
{
    if (HandleSwitchCommand(id) || OnOutputCommand(Handle(), id))
        return true;
    const int armed = ArmedBy(id);
    if (armed >= 0) {
        if (theApp.InsertMode != armed)
            SetInsertMode(armed);
        return true;
    }
    if (RunDecoColourCommand(id, ribbon_.get(), theApp.view))
        return true;
    if (const FrameCommand* command = FindFrameCommand(id)) {
        command->run(*this, id);
        return true;
    }
    return FwFrameWnd::OnCommand(id);
}

bool CMainFrame::OnUpdateCommand(FwCmdUI& ui)
{
    if (UpdateSwitchCommand(ui) || OnUpdateOutputCommand(ui))
        return true;
    const int armed = ArmedBy(ui.id);
    if (armed >= 0) {
        ui.SetCheck(theApp.InsertMode == armed);
        return true;
    }
    if (UpdateDecoColourCommand(ui))
        return true;
    const FrameCommand* command = FindFrameCommand(ui.id);
    if (command && command->update) {
        command->update(*this, ui);
        return true;
    }
    return FwFrameWnd::OnUpdateCommand(ui);
}
