// The main frame's command and update handlers: the looks, the panes, undo
// and redo, the grid and the switches, the insertion buttons, the person
// icons' options and the controls of the context tabs.
#include "editor/recent_dlg.h"
#include "editor/deco_colour_commands.h"
#include "editor/deco_insert.h"
#include "editor/settings_dlg.h"
#include "editor/slideshow.h"
#include "editor/transition_dlg.h"
#include "editor/page_view.h"
#include "editor/app.h"
#include "editor/insertion_table.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/output_commands.h"
#include "editor/video_preview.h"
#include "editor/property_bridge.h"
#include "editor/ribbon_bar.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/undo.h"
#include "props/gazou_dlg.h"
#include "show/out_dlg.h"
#include "fw/command_rule.h"
#include "editor/object_insertion.h"
#include "fw/document.h"
#include "fw/resource_text.h"
#include "fw/sjis.h"
#include "res/editor_ids.h"
#include "res/image_dialog_ids.h"
#include "res/strip_ids.h"
#include <iterator>
#include <vector>

namespace {

// Commands whose work this program does not do yet: nobody answers them, so
// the update rule shows them disabled rather than doing nothing. A command
// leaves this table in the change that gives it its handler.
const std::vector<UINT> kCommandsWithoutWork;   // none today

bool InTest()
{
    return theApp.view && theApp.view->videoPreview.active;
}

void Modified()
{
    if (theApp.Document())
        theApp.Document()->SetModifiedFlag(true);
}

void RedrawView()
{
    if (theApp.view)
        theApp.view->Redraw();
}

bool DocumentHasContent()
{
    return theApp.header.objectCount > 0 || theApp.header.tableCount > 0;
}

bool MainIsObject()
{
    const int m = theApp.header.mainSelection;
    return theApp.objects && m >= 0 && m < theApp.header.objectCount;
}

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

// The test playback's position buttons and the seconds each moves by.
const struct {
    UINT id;
    double seconds;
} kSeekButtons[] = {
    {ID_B1000_BTN, -1.0}, {ID_B100_BTN, -0.1}, {ID_B10_BTN, -0.01},
    {ID_F1000_BTN, 1.0},  {ID_F100_BTN, 0.1},  {ID_F10_BTN, 0.01},
};

const struct {
    UINT id;
    const char* manual;
} kManuals[] = {
    {ID_HELP_F1, "Manual"},       {ID_DSP_HELP, "Manual"},      {ID_3D_TEXT_HELP, "DecoManual"},
    {ID_PICT_HELP, "PictManual"}, {ID_PLUS_HELP, "PlusManual"}, {ID_PRESEN_HELP, "TessalyManual"},
};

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
        SetCursor(theApp.view->ViewCursors[0]);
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
        if (c.redraw && (theApp.header.objectCount > 0 || id == ID_GRID_FOWARD))
            RedrawView();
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
    SysSwitchSet& s = theApp.SysSwitches;
    DocumentHeader& h = theApp.header;
    if (HandleSwitchCommand(id) || OnOutputCommand(Handle(), id))
        return true;
    for (const auto& m : kManuals)
        if (m.id == id) {
            OpenManual(m.manual, Handle());
            return true;
        }
    if (id >= ID_LOOK_FIRST && id <= ID_LOOK_LAST) {
        SetVisualLook(id);
        return true;
    }
    const int armed = ArmedBy(id);
    if (armed >= 0) {
        if (theApp.InsertMode != armed)
            SetInsertMode(armed);
        return true;
    }
    for (const auto& seek : kSeekButtons)
        if (seek.id == id) {
            SeekTestBy(theApp.view, seek.seconds);
            return true;
        }
    if (RunDecoColourCommand(id, ribbon_.get(), theApp.view))
        return true;
    switch (id) {
    case ID_RUN_BTN:
        if (!InTest())
            StartTestPlayback(theApp.view);
        return true;
    case ID_PAUSE_BTN:
        ToggleTestPause(theApp.view);
        return true;
    case ID_STOP_BTN:
        StopTestPlayback(theApp.view);
        return true;
    case ID_START_BTN:
        SetStartPointFromTest(theApp.view);
        return true;
    case ID_START_CHECK_BTN:
        CheckStartPoint(theApp.view);
        return true;
    case ID_SLIDER_VIDEO:
        if (ribbon_)
            SeekTestTo(theApp.view, ribbon_->GetSliderPos(ID_SLIDER_VIDEO));
        return true;
    case ID_GAZOU_BTN:
    case kIdGazouMenu:
        RunImageProcessingDialog(Handle());
        return true;
    case ID_KAN_SET:
        RunSettingsDialog(Handle());
        return true;
    case ID_RECENT_KANRI: {
        CRecentDlg recent(Handle());
        recent.DoModal();
        return true;
    }
    case ID_SHOW_MENU:
        if (ribbon_) {
            ribbon_->SetMinimized(!ribbon_->IsMinimized());
            RecalcLayout();
        }
        return true;
    case ID_UNDO:
    case ID_REDO:
        // Not while the in-place text editor is open.
        if (!theApp.view || !theApp.view->inPlaceEditor)
            UndoRedo(theApp.view, id == ID_UNDO ? 1 : 0);
        return true;
    case ID_VIEW_PROPATY_PANE:
        if (propertyPane_)
            propertyPane_->Show(!propertyPane_->IsShown());
        RecalcLayout();
        return true;
    case ID_VIEW_STATUS_BAR:
        if (statusBar_)
            ShowWindow(statusBar_->Handle(), IsWindowVisible(statusBar_->Handle()) ? SW_HIDE : SW_SHOW);
        RecalcLayout();
        return true;
    case ID_VIEW_PAGE_PANE:
        if (splitter_)
            splitter_->ToggleSlideList();
        return true;
    case ID_PROP_PANE_LEFT:
    case ID_PROP_PANE_RIGHT:
        if (propertyPane_)
            propertyPane_->SetDockSide(id == ID_PROP_PANE_LEFT ? FwDockPane::kLeft : FwDockPane::kRight);
        RecalcLayout();
        return true;
    case ID_RESET_CONSOLE:
        if (theApp.view)
            theApp.view->ResetConsolePosition();
        return true;
    case ID_HOZON_BTN:
    case ID_SETTEI_BTN:
    case ID_PANE_BTN:
    case ID_SEIRETU_BTN:
    case ID_ROT_BTN:
    case ID_PRESEN_BTN:
    case ID_STYLE:
        return true;   // menu buttons: the press only opens their menu
    case ID_SELECT_ALL_TEXT:
        if (theApp.view && theApp.view->editingIndex >= 0) {
            HWND focus = GetFocus();
            SendMessage(focus, EM_SETSEL, 0, -1);
            SendMessage(focus, EM_SCROLLCARET, 0, 0);
        }
        return true;
    case ID_FIXED_BTN:
        if (MainIsObject()) {
            ObjectRecord& r = theApp.objects[h.mainSelection];
            r.locked = r.locked ? 0 : 1;
            RedrawView();
            Modified();
        }
        return true;
    case ID_SEPA_BTN:
        if (MainIsObject()) {
            TakeUndoSnapshot(theApp.view);
            const int value = theApp.objects[h.mainSelection].textDetached ? 0 : 1;
            for (int i = 0; i < h.objectCount; ++i) {
                ObjectRecord& r = theApp.objects[i];
                if (theApp.objectRuntimes[i].selected && r.slideIndex == h.currentSlide && r.text &&
                    r.textLength > 0)
                    r.textDetached = value;
            }
            RedrawView();
            Modified();
        }
        return true;
    case ID_SHOW_SETTEI:
        EditSlideShowSettings(Doc());
        return true;
    case ID_HONBAN_MODE:
    case ID_DURING_MODE:
    case ID_GET_TIME_MODE:
    case ID_TIME_CHANGE_MODE:
    case ID_AUTO_SETTEI:
        if (DocumentHasContent() && !InTest()) {
            const int mode = id == ID_HONBAN_MODE     ? kShowFromStart
                             : id == ID_DURING_MODE   ? kShowFromCurrent
                             : id == ID_GET_TIME_MODE ? kRehearseMeasuring
                             : id == ID_AUTO_SETTEI   ? kEditTimesOnly
                                                      : kRehearseByTimes;
            RunSlideShow(mode, Handle());
            RedrawView();
        }
        return true;
    case ID_FILE_VIDEO:
        if (!InTest()) {
            CDspKanriDlg dialog(Handle());
            dialog.showVideoHelp = 1;
            if (dialog.DoModal() == IDOK && theApp.pageView)
                InvalidateRect(theApp.pageView->Handle(), nullptr, TRUE);
        }
        return true;
    case ID_FILE_SLIDE:
        if (DocumentHasContent() && !InTest()) {
            COutDlg dialog(Handle(), Doc());
            dialog.DoModal();
        }
        return true;
    case ID_GRID_BTN:
    case ID_GRID_NON:
        h.gridKind = -h.gridKind;
        RedrawView();
        Modified();
        return true;
    case ID_DSP_GUIDE: {
        s.DspGuide = s.DspGuide ? 0 : 1;
        std::string text = FwLoadString(kMsgGuideOn);
        if (!s.DspGuide) {
            size_t at = text.find("する");
            if (at != std::string::npos)
                text.replace(at, 4, "しない");
        }
        if (statusBar_)
            statusBar_->SetInformation(text, s.DspGuide ? 0 : 1000);
        return true;
    }
    case ID_DSP_ANIME:
        if (s.PlayAnime < 1) {
            int stored = theApp.GetProfileInt("SYS", "PlayAnime", 3);
            s.PlayAnime = stored == 0 ? 3 : stored;
        } else {
            s.PlayAnime = 0;
        }
        return true;
    case ID_PLUS_BTN:
        InsertFromPlusLibrary(theApp.view);
        return true;
    case ID_3D_TEXT_BTN: {
        const int item = ribbon_ ? ribbon_->GetGallerySelection(ID_3D_TEXT_BTN) : -1;
        if (item >= 0)
            InsertDecoText(theApp.view, item);
        return true;
    }
    case ID_FLARE_BTN: {
        const int item = ribbon_ ? ribbon_->GetGallerySelection(ID_FLARE_BTN) : -1;
        if (item >= 0) {
            const POINT at = FlareInsertionPoint(theApp.view);
            InsertFlare(theApp.view, Handle(), item, at.x, at.y, at.x, at.y);
        }
        return true;
    }
    case ID_DECO_FRAME_BTN: {
        const int item = ribbon_ ? ribbon_->GetGallerySelection(ID_DECO_FRAME_BTN) : -1;
        if (item >= 0) {
            theApp.InsertMode = 3000 + item;
            if (s.DspGuide && statusBar_)
                statusBar_->SetInformation(
                    "ビューをドラッグ＆ドロップして挿入するオブジェクトの大きさを指定してください");
        }
        return true;
    }
    case ID_SLIDER_VOLUME:
        if (ribbon_) {
            const int volume = ribbon_->GetSliderPos(ID_SLIDER_VOLUME);
            ribbon_->SetEditText(ID_VOLUME_POS_EDIT, sjis::Format("%d", volume));
            SetTestVolume(theApp.view, volume);
        }
        return true;
    case ID_VOLUME_BTN:
        if (MainIsObject() && ribbon_) {
            theApp.objects[h.mainSelection].params[kParamMediaVolume] =
                ribbon_->GetSliderPos(ID_SLIDER_VOLUME);
            RefreshPropertyPane(1, theApp.view);
            Modified();
        }
        return true;
    default:
        break;
    }
    if (id >= ID_GRID_0 && id <= ID_GRID_4) {
        h.gridKind = id == ID_GRID_0 ? 5 : static_cast<int>(id - ID_GRID_0);
        RedrawView();
        Modified();
        return true;
    }
    return FwFrameWnd::OnCommand(id);
}

bool CMainFrame::OnUpdateCommand(FwCmdUI& ui)
{
    const DocumentHeader& h = theApp.header;
    const UINT id = ui.id;
    if (UpdateSwitchCommand(ui) || OnUpdateOutputCommand(ui))
        return true;
    if (id >= ID_LOOK_FIRST && id <= ID_LOOK_LAST) {
        ui.SetCheck(theApp.ApplicationLook == static_cast<int>(id));
        return true;
    }
    const int armed = ArmedBy(id);
    if (armed >= 0) {
        ui.SetCheck(theApp.InsertMode == armed);
        return true;
    }
    if (id >= ID_GRID_0 && id <= ID_GRID_4) {
        ui.SetCheck(h.gridKind == (id == ID_GRID_0 ? 5 : static_cast<int>(id - ID_GRID_0)));
        return true;
    }
    if (UpdateDecoColourCommand(ui))
        return true;
    const UndoStacks* stacks = theApp.view ? &GetUndoStacks() : nullptr;
    for (const auto& seek : kSeekButtons)
        if (seek.id == id) {
            ui.Enable(InTest());
            return true;
        }
    switch (id) {
    case ID_RUN_BTN:
        ui.Enable(!InTest() && MainIsObject() && IsVideoObject(h.mainSelection));
        return true;
    case ID_PAUSE_BTN:
    case ID_STOP_BTN:
    case ID_START_CHECK_BTN:
    case ID_SLIDER_VIDEO:
        ui.Enable(InTest());
        return true;
    case ID_START_BTN:
        ui.Enable(InTest() && theApp.view->videoPreview.paused);
        return true;
    case ID_GAZOU_BTN:
    case kIdGazouMenu: {
        // Only a picture object can be processed.
        const int sel = h.mainSelection;
        ui.Enable(sel >= 0 && sel < h.objectCount && theApp.objects && (IPicture*)theApp.objects[sel].picture &&
                  !InTest());
        return true;
    }
    case ID_FILE_SLIDE:
        ui.Enable(DocumentHasContent() && !InTest());
        return true;
    case ID_FILE_VIDEO:
        ui.Enable(!InTest());
        return true;
    case ID_UNDO:
        ui.Enable(stacks && stacks->undoCount > 0 && !InTest());
        return true;
    case ID_REDO:
        ui.Enable(stacks && stacks->redoCount > 0 && !InTest());
        return true;
    case ID_VIEW_PROPATY_PANE:
        ui.SetCheck(propertyPane_ && propertyPane_->IsShown());
        return true;
    case ID_VIEW_STATUS_BAR:
        ui.SetCheck(statusBar_ && IsWindowVisible(statusBar_->Handle()));
        return true;
    case ID_VIEW_PAGE_PANE:
        ui.SetCheck(splitter_ && splitter_->BottomHeight() > 49);
        return true;
    case ID_RESET_CONSOLE:
        ui.Enable(theApp.view && !theApp.view->consoleVisible);
        return true;
    case ID_HOZON_BTN:
    case ID_SETTEI_BTN:
        ui.Enable(!InTest());
        return true;
    case ID_PRESEN_BTN:
    case ID_SHOW_SETTEI:
    case ID_HONBAN_MODE:
    case ID_DURING_MODE:
    case ID_GET_TIME_MODE:
    case ID_TIME_CHANGE_MODE:
    case ID_AUTO_SETTEI:
        ui.Enable(DocumentHasContent());
        return true;
    case ID_FIXED_BTN:
        ui.Enable(MainIsObject());
        ui.SetCheck(MainIsObject() && theApp.objects[h.mainSelection].locked);
        return true;
    case ID_SEPA_BTN:
        ui.Enable(MainIsObject());
        ui.SetCheck(MainIsObject() && theApp.objects[h.mainSelection].textDetached);
        return true;
    case ID_GRID_BTN:
        ui.SetCheck(h.gridKind > 0);
        return true;
    case ID_GRID_NON:
        ui.SetCheck(h.gridKind < 0);
        return true;
    case ID_DSP_GUIDE:
        ui.SetCheck(theApp.SysSwitches.DspGuide != 0);
        return true;
    case ID_DSP_ANIME:
        ui.SetCheck(theApp.SysSwitches.PlayAnime > 0);
        return true;
    case ID_DECO_FRAME_BTN:
        ui.Enable(true);
        return true;
    default:
        return FwFrameWnd::OnUpdateCommand(ui);
    }
}
