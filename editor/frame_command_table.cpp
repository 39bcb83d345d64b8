/*
 * Gathers the main frame's ribbon and menu commands into one table. Each entry covers a range of
 * command ids, from first to last, with a handler that runs the command and an optional rule that
 * sets its enabled or checked state. FindFrameCommand returns the first entry whose range holds an
 * id, and FrameCommandsBegin and FrameCommandsEnd let a caller walk every entry. The handlers act
 * on the shared application object, its editing view and the document that Doc() returns. Handlers
 * that need the ribbon, property pane, status bar or splitter check for it before use, and several
 * commands are enabled only outside a video test.
 */
#include "editor/frame_command_table.h"
#include <iterator>
#include <string>
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/picture_io.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/deco_insert.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/object_insertion.h"
#include "editor/page_view.h"
#include "editor/property_bridge.h"
#include "editor/recent_dlg.h"
#include "editor/ribbon_bar.h"
#include "editor/settings_dlg.h"
#include "editor/slideshow.h"
#include "editor/transition_dlg.h"
#include "editor/video_preview.h"
#include "editor/media_nodes.h"
#include "fw/document.h"
#include "fw/resource_text.h"
#include "fw/sjis.h"
#include "props/gazou_dlg.h"
#include "res/editor_ids.h"
#include "res/image_dialog_ids.h"
#include "show/out_dlg.h"

namespace {

// False with no view, so the update rules may call it before the view exists.
bool InTest()
{
    return theApp.view && theApp.view->videoPreview.active;
}

// Marks the document changed only when one exists.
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

// A document has content when it holds any object or any table.
bool DocumentHasContent()
{
    return Doc().header.objectCount > 0 || Doc().header.tableCount > 0;
}

// Usable as an object index only when the object array exists and the selection lies in
// 0..objectCount-1.
bool MainIsObject()
{
    const int m = Doc().header.mainSelection;
    return Doc().objects && m >= 0 && m < Doc().header.objectCount;
}

// The grid kind a grid item chooses: the centre cross is 5, the spacings 1 to 4.
int GridKindOf(UINT id)
{
    // ID_GRID_0 gives kind 5, and an id two past it gives kind 2.
    return id == ID_GRID_0 ? 5 : static_cast<int>(id - ID_GRID_0);
}

// The gallery item chosen under ribbon button `id`, -1 for none.
int GallerySelection(CMainFrame& frame, UINT id)
{
    return frame.Ribbon() ? frame.Ribbon()->GetGallerySelection(id) : -1;
}

// Maps each help command to the manual it opens; several ids may share one manual.
const struct {
    UINT id;
    const char* manual;
} kManuals[] = {
    {ID_HELP_F1, "Manual"},       {ID_DSP_HELP, "Manual"},      {ID_3D_TEXT_HELP, "DecoManual"},
    {ID_PICT_HELP, "PictManual"}, {ID_PLUS_HELP, "PlusManual"}, {ID_PRESEN_HELP, "TessalyManual"},
};

// The test playback's position buttons and the seconds each moves by.
const struct {
    // B buttons step back and F buttons step forward, by 1, 0.1 or 0.01 seconds.
    UINT id;
    double seconds;
} kSeekButtons[] = {
    {ID_B1000_BTN, -1.0}, {ID_B100_BTN, -0.1}, {ID_B10_BTN, -0.01},
    {ID_F1000_BTN, 1.0},  {ID_F100_BTN, 0.1},  {ID_F10_BTN, 0.01},
};

// The show a show command starts.
int ShowModeOf(UINT id)
{
    // ID_TIME_CHANGE_MODE and any unlisted id fall to the default, kRehearseByTimes.
    switch (id) {
    case ID_HONBAN_MODE: return kShowFromStart;
    case ID_DURING_MODE: return kShowFromCurrent;
    case ID_GET_TIME_MODE: return kRehearseMeasuring;
    case ID_AUTO_SETTEI: return kEditTimesOnly;
    default: return kRehearseByTimes;
    }
}

// Handlers.

void OpenManualOf(CMainFrame& frame, UINT id)
{
    // One handler serves every help id by scanning the table.
    for (const auto& m : kManuals)
        if (m.id == id)
            OpenManual(m.manual, frame.Handle());
}

void SetLook(CMainFrame& frame, UINT id)
{
    frame.SetVisualLook(id);
}

void SeekTest(CMainFrame&, UINT id)
{
    // An id that is not in kSeekButtons does nothing.
    for (const auto& seek : kSeekButtons)
        if (seek.id == id)
            SeekTestBy(theApp.view, seek.seconds);
}

void RunTest(CMainFrame&, UINT)
{
    // A second press while a test plays does not restart it.
    if (!InTest())
        StartTestPlayback(theApp.view);
}

void PauseTest(CMainFrame&, UINT)
{
    ToggleTestPause(theApp.view);
}

void StopTest(CMainFrame&, UINT)
{
    StopTestPlayback(theApp.view);
}

void SetTestStart(CMainFrame&, UINT)
{
    SetStartPointFromTest(theApp.view);
}

void CheckTestStart(CMainFrame&, UINT)
{
    CheckStartPoint(theApp.view);
}

void SeekTestToSlider(CMainFrame& frame, UINT)
{
    // The video slider's position is the seek target.
    if (frame.Ribbon())
        SeekTestTo(theApp.view, frame.Ribbon()->GetSliderPos(ID_SLIDER_VIDEO));
}

void ProcessImage(CMainFrame& frame, UINT)
{
    RunImageProcessingDialog(Doc(), frame.Handle());
}

void EditSettings(CMainFrame& frame, UINT)
{
    RunSettingsDialog(frame.Handle());
}

void ManageRecentFiles(CMainFrame& frame, UINT)
{
    CRecentDlg recent(frame.Handle());
    recent.DoModal();
}

void ToggleRibbon(CMainFrame& frame, UINT)
{
    if (CMyRibbonBar* ribbon = frame.Ribbon()) {
        // In parentheses: the video headers define IsMinimized as a macro.
        // The ribbon tells the frame to lay out again.
        ribbon->SetMinimized(!(ribbon->IsMinimized)());
    }
}

void UndoOrRedo(CMainFrame&, UINT id)
{
    // Not while the in-place text editor is open.
    if (!theApp.view || !theApp.view->inPlaceEditor)
        UndoRedo(theApp.view, id == ID_UNDO);
}

void TogglePropertyPane(CMainFrame& frame, UINT)
{
    // The pane's visibility flips, and the frame lays out again so the view takes or gives up the
    // space.
    if (FwDockPane* pane = frame.PropertyPane())
        pane->Show(!pane->IsShown());
    frame.RecalcLayout();
}

void ToggleStatusBar(CMainFrame& frame, UINT)
{
    if (frame.StatusBar()) {
        HWND bar = frame.StatusBar()->Handle();
        // The bar is shown or hidden according to its current visibility, then the frame lays out
        // again.
        ShowWindow(bar, IsWindowVisible(bar) ? SW_HIDE : SW_SHOW);
    }
    frame.RecalcLayout();
}

void ToggleSlideStrip(CMainFrame& frame, UINT)
{
    if (frame.Splitter())
        frame.Splitter()->ToggleSlideList();
}

void DockPropertyPane(CMainFrame& frame, UINT id)
{
    // The left-pane id docks left, and any other id routed here docks right.
    if (frame.PropertyPane())
        frame.PropertyPane()->SetDockSide(id == ID_PROP_PANE_LEFT ? FwDockPane::kLeft : FwDockPane::kRight);
    frame.RecalcLayout();
}

void ResetConsole(CMainFrame&, UINT)
{
    if (theApp.view)
        theApp.view->ResetConsolePosition();
}

// Menu buttons: the press only opens their menu.
void OpenOnly(CMainFrame&, UINT) {}

void SelectAllText(CMainFrame&, UINT)
{
    // Only while a text is being edited in place. The messages go to the focused window, where 0
    // to -1 selects the whole text and the caret is then scrolled into view.
    if (theApp.view && theApp.view->editingIndex >= 0) {
        HWND focus = GetFocus();
        SendMessage(focus, EM_SETSEL, 0, -1);
        SendMessage(focus, EM_SCROLLCARET, 0, 0);
    }
}

void ToggleLock(CMainFrame&, UINT)
{
    // A lock change takes no undo snapshot, unlike the detached-text toggle below.
    if (!MainIsObject())
        return;
    ObjectRecord& r = Doc().objects[Doc().header.mainSelection];
    r.locked = r.locked ? 0 : 1;
    RedrawView();
    Modified();
}

void ToggleTextDetached(CMainFrame&, UINT)
{
    if (!MainIsObject())
        return;
    const DocumentHeader& h = Doc().header;
    TakeUndoSnapshot();
    // One value, the opposite of the main object's, goes to every selected object with text on the
    // current slide. Mixed states therefore end the same: a detached main object makes them all
    // attached.
    const int value = Doc().objects[h.mainSelection].textDetached ? 0 : 1;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (Doc().objectRuntimes[i].selected && r.slideIndex == h.currentSlide && r.text && r.textLength > 0)
            r.textDetached = value;
    }
    RedrawView();
    Modified();
}

void EditShowSettings(CMainFrame& frame, UINT)
{
    EditSlideShowSettings(Doc(), frame.Handle());
}

void StartShow(CMainFrame& frame, UINT id)
{
    // Runs only with content and no test playing; the view is redrawn after the show returns.
    if (DocumentHasContent() && !InTest()) {
        RunSlideShow(ShowModeOf(id), frame.Handle());
        RedrawView();
    }
}

void SaveAsVideo(CMainFrame& frame, UINT)
{
    if (InTest())
        return;
    CDspKanriDlg dialog(frame.Handle());
    dialog.showVideoHelp = 1;
    // After OK the slide strip is repainted whole.
    if (dialog.DoModal() == IDOK && theApp.pageView)
        InvalidateRect(theApp.pageView->Handle(), nullptr, TRUE);
}

void WritePortableShow(CMainFrame& frame, UINT)
{
    if (DocumentHasContent() && !InTest()) {
        COutDlg dialog(frame.Handle(), Doc());
        dialog.DoModal();
    }
}

void ToggleGrid(CMainFrame&, UINT)
{
    // Negating keeps the chosen kind while flipping between shown (positive) and hidden
    // (negative). GridShown and GridHidden test that sign, and a kind of 0 stays 0 with neither
    // checked.
    Doc().header.gridKind = -Doc().header.gridKind;
    RedrawView();
    Modified();
}

void ChooseGrid(CMainFrame&, UINT id)
{
    Doc().header.gridKind = GridKindOf(id);
    RedrawView();
    Modified();
}

void ToggleGuide(CMainFrame& frame, UINT)
{
    SysSwitchSet& s = theApp.SysSwitches;
    s.DspGuide = s.DspGuide ? 0 : 1;
    // The message is loaded in its on form. When the guide is off, its four-byte "する" is replaced
    // by "しない".
    std::string text = FwLoadString(kMsgGuideOn);
    if (!s.DspGuide) {
        size_t at = text.find("する");
        if (at != std::string::npos)
            text.replace(at, 4, "しない");
    }
    if (frame.StatusBar())
        frame.StatusBar()->SetInformation(text, s.DspGuide ? 0 : 1000);
}

void ToggleAnimations(CMainFrame&, UINT)
{
    SysSwitchSet& s = theApp.SysSwitches;
    // Turning on restores the stored profile value, or 3 when none is stored or it is 0. Turning
    // off sets only the switch to 0 and leaves the profile alone.
    if (s.PlayAnime < 1) {
        int stored = theApp.GetProfileInt("SYS", "PlayAnime", 3);
        s.PlayAnime = stored == 0 ? 3 : stored;
    } else {
        s.PlayAnime = 0;
    }
}

void InsertPlusObject(CMainFrame&, UINT)
{
    InsertFromPlusLibrary(theApp.view);
}

void InsertChosenDecoText(CMainFrame& frame, UINT id)
{
    const int item = GallerySelection(frame, id);
    // Nothing is inserted when the gallery has no chosen item or there is no ribbon.
    if (item >= 0)
        InsertDecoText(theApp.view, item);
}

void InsertChosenFlare(CMainFrame& frame, UINT id)
{
    const int item = GallerySelection(frame, id);
    if (item >= 0) {
        const POINT at = FlareInsertionPoint(theApp.view);
        // The flare is placed at one point, passed as both corners.
        InsertFlare(theApp.view, frame.Handle(), item, at.x, at.y, at.x, at.y);
    }
}

void ArmDecoFrame(CMainFrame& frame, UINT id)
{
    const int item = GallerySelection(frame, id);
    if (item >= 0) {
        // The insertion mode is 3000 plus the item, so item 2 gives 3002.
        theApp.InsertMode = 3000 + item;
        if (theApp.SysSwitches.DspGuide && frame.StatusBar())
            frame.StatusBar()->SetInformation(
                "ビューをドラッグ＆ドロップして挿入するオブジェクトの大きさを指定してください");
    }
}

void SetVolumeFromSlider(CMainFrame& frame, UINT)
{
    if (CMyRibbonBar* ribbon = frame.Ribbon()) {
        const int volume = ribbon->GetSliderPos(ID_SLIDER_VOLUME);
        // The box is set to the slider's value so both show the same volume before it reaches the
        // test.
        ribbon->SetEditText(ID_VOLUME_POS_EDIT, sjis::Format("%d", volume));
        SetTestVolume(theApp.view, volume);
    }
}

// Enter in the volume box: a typed volume (kept within 0 to 100) moves the
// slider, and through it the playing test's volume; other text gives way to
// the slider's value again.
void SetVolumeFromBox(CMainFrame& frame, UINT)
{
    if (CMyRibbonBar* ribbon = frame.Ribbon()) {
        int volume = 0;
        if (ParseTypedNumber(ribbon->GetEditText(ID_VOLUME_POS_EDIT), 0, 100, &volume))
            ribbon->SetSliderPos(ID_SLIDER_VOLUME, volume);
        SetVolumeFromSlider(frame, ID_SLIDER_VOLUME);
    }
}

// Enter in the position box during a test: the video goes to the typed time.
void SeekTestToBox(CMainFrame& frame, UINT)
{
    if (frame.Ribbon())
        SeekTestToTyped(theApp.view, frame.Ribbon()->GetEditText(ID_VIDEO_POS_EDIT));
}

void StoreVolume(CMainFrame& frame, UINT)
{
    if (MainIsObject() && frame.Ribbon()) {
        // The slider's position becomes the main object's media volume, and the property pane is
        // refreshed to show it.
        Doc().objects[Doc().header.mainSelection].params[kParamMediaVolume] =
            frame.Ribbon()->GetSliderPos(ID_SLIDER_VOLUME);
        RefreshPropertyPane(1, theApp.view);
        Modified();
    }
}

// Update rules.

void EnabledInTest(CMainFrame&, FwCmdUI& ui)
{
    ui.Enable(InTest());
}

void EnabledOutsideTest(CMainFrame&, FwCmdUI& ui)
{
    ui.Enable(!InTest());
}

void EnabledWithContent(CMainFrame&, FwCmdUI& ui)
{
    ui.Enable(DocumentHasContent());
}

void EnabledWithContentOutsideTest(CMainFrame&, FwCmdUI& ui)
{
    ui.Enable(DocumentHasContent() && !InTest());
}

void AlwaysEnabled(CMainFrame&, FwCmdUI& ui)
{
    ui.Enable(true);
}

void CheckedLook(CMainFrame&, FwCmdUI& ui)
{
    // The look entry covers a range of ids, and each item is checked when its own id equals the
    // stored look.
    ui.SetCheck(theApp.ApplicationLook == static_cast<int>(ui.id));
}

void RunnableVideo(CMainFrame&, FwCmdUI& ui)
{
    const int m = Doc().header.mainSelection;
    // Run is offered only outside a test, with a main object that is a video and no test look
    // under way for it.
    ui.Enable(!InTest() && MainIsObject() && IsVideoObject(m) && !TestLookUnderWay(theApp.view, m));
}

void PausedTest(CMainFrame&, FwCmdUI& ui)
{
    // The view is read only after InTest has found it present.
    ui.Enable(InTest() && theApp.view->videoPreview.paused);
}

// Only a picture object can be processed, and not one kept as its bytes
// alone: it has no pixels to work on.
void PictureSelected(CMainFrame&, FwCmdUI& ui)
{
    const DocumentHeader& h = Doc().header;
    const int sel = h.mainSelection;
    IPicture* picture = sel >= 0 && sel < h.objectCount && Doc().objects ? Doc().objects[sel].picture : nullptr;
    ui.Enable(picture && !IsPlaceholderPicture(picture) && !InTest());
}

void UndoOrRedoAvailable(CMainFrame&, FwCmdUI& ui)
{
    // Without a view the count is 0. The same rule serves undo and redo and picks the stack by the
    // item's id.
    const UndoStacks* stacks = theApp.view ? &GetUndoStacks() : nullptr;
    const int count = !stacks ? 0 : ui.id == ID_UNDO ? stacks->undoCount : stacks->redoCount;
    ui.Enable(count > 0 && !InTest());
}

void PropertyPaneShown(CMainFrame& frame, FwCmdUI& ui)
{
    ui.SetCheck(frame.PropertyPane() && frame.PropertyPane()->IsShown());
}

void StatusBarShown(CMainFrame& frame, FwCmdUI& ui)
{
    ui.SetCheck(frame.StatusBar() && IsWindowVisible(frame.StatusBar()->Handle()));
}

void SlideStripOpen(CMainFrame& frame, FwCmdUI& ui)
{
    // Checked while the strip's pane is taller than 49.
    ui.SetCheck(frame.Splitter() && frame.Splitter()->BottomHeight() > 49);
}

void ConsoleHidden(CMainFrame&, FwCmdUI& ui)
{
    // Offered only while the console is hidden.
    ui.Enable(theApp.view && !theApp.view->consoleVisible);
}

void LockState(CMainFrame&, FwCmdUI& ui)
{
    ui.Enable(MainIsObject());
    // Checked only when the main object is locked, and disabled without a main object.
    ui.SetCheck(MainIsObject() && Doc().objects[Doc().header.mainSelection].locked);
}

void TextDetachedState(CMainFrame&, FwCmdUI& ui)
{
    ui.Enable(MainIsObject());
    ui.SetCheck(MainIsObject() && Doc().objects[Doc().header.mainSelection].textDetached);
}

void GridShown(CMainFrame&, FwCmdUI& ui)
{
    ui.SetCheck(Doc().header.gridKind > 0);
}

void GridHidden(CMainFrame&, FwCmdUI& ui)
{
    ui.SetCheck(Doc().header.gridKind < 0);
}

void GridChosen(CMainFrame&, FwCmdUI& ui)
{
    ui.SetCheck(Doc().header.gridKind == GridKindOf(ui.id));
}

void GuideShown(CMainFrame&, FwCmdUI& ui)
{
    ui.SetCheck(theApp.SysSwitches.DspGuide != 0);
}

void AnimationsOn(CMainFrame&, FwCmdUI& ui)
{
    ui.SetCheck(theApp.SysSwitches.PlayAnime > 0);
}

// An entry for a single id, with first and last the same. Order in the table matters, since lookup
// takes the first entry that covers an id.
#define ONE(id, run, update) {id, id, run, update}

// clang-format off
const FrameCommand kFrameCommands[] = {
    // Help.
    ONE(ID_HELP_F1, OpenManualOf, nullptr),
    ONE(ID_DSP_HELP, OpenManualOf, nullptr),
    ONE(ID_3D_TEXT_HELP, OpenManualOf, nullptr),
    ONE(ID_PICT_HELP, OpenManualOf, nullptr),
    ONE(ID_PLUS_HELP, OpenManualOf, nullptr),
    ONE(ID_PRESEN_HELP, OpenManualOf, nullptr),
    // The looks.
    {ID_LOOK_FIRST, ID_LOOK_LAST, SetLook, CheckedLook},
    // The test playback of a video.
    ONE(ID_B1000_BTN, SeekTest, EnabledInTest),
    ONE(ID_B100_BTN, SeekTest, EnabledInTest),
    ONE(ID_B10_BTN, SeekTest, EnabledInTest),
    ONE(ID_F1000_BTN, SeekTest, EnabledInTest),
    ONE(ID_F100_BTN, SeekTest, EnabledInTest),
    ONE(ID_F10_BTN, SeekTest, EnabledInTest),
    ONE(ID_RUN_BTN, RunTest, RunnableVideo),
    ONE(ID_PAUSE_BTN, PauseTest, EnabledInTest),
    ONE(ID_STOP_BTN, StopTest, EnabledInTest),
    ONE(ID_START_BTN, SetTestStart, PausedTest),
    ONE(ID_START_CHECK_BTN, CheckTestStart, EnabledInTest),
    ONE(ID_SLIDER_VIDEO, SeekTestToSlider, EnabledInTest),
    ONE(ID_SLIDER_VOLUME, SetVolumeFromSlider, nullptr),
    ONE(ID_VOLUME_POS_EDIT, SetVolumeFromBox, nullptr),
    ONE(ID_VIDEO_POS_EDIT, SeekTestToBox, EnabledInTest),
    ONE(ID_VOLUME_BTN, StoreVolume, nullptr),
    // Dialogs.
    ONE(ID_GAZOU_BTN, ProcessImage, PictureSelected),
    ONE(kIdGazouMenu, ProcessImage, PictureSelected),
    ONE(ID_KAN_SET, EditSettings, nullptr),
    ONE(ID_RECENT_KANRI, ManageRecentFiles, nullptr),
    ONE(ID_FILE_VIDEO, SaveAsVideo, EnabledOutsideTest),
    ONE(ID_FILE_SLIDE, WritePortableShow, EnabledWithContentOutsideTest),
    // Undo and redo.
    ONE(ID_UNDO, UndoOrRedo, UndoOrRedoAvailable),
    ONE(ID_REDO, UndoOrRedo, UndoOrRedoAvailable),
    // The window's parts.
    ONE(ID_SHOW_MENU, ToggleRibbon, nullptr),
    ONE(ID_VIEW_PROPATY_PANE, TogglePropertyPane, PropertyPaneShown),
    ONE(ID_VIEW_STATUS_BAR, ToggleStatusBar, StatusBarShown),
    ONE(ID_VIEW_PAGE_PANE, ToggleSlideStrip, SlideStripOpen),
    ONE(ID_PROP_PANE_LEFT, DockPropertyPane, nullptr),
    ONE(ID_PROP_PANE_RIGHT, DockPropertyPane, nullptr),
    ONE(ID_RESET_CONSOLE, ResetConsole, ConsoleHidden),
    // Menu buttons.
    ONE(ID_HOZON_BTN, OpenOnly, EnabledOutsideTest),
    ONE(ID_SETTEI_BTN, OpenOnly, EnabledOutsideTest),
    ONE(ID_PANE_BTN, OpenOnly, nullptr),
    ONE(ID_SEIRETU_BTN, OpenOnly, nullptr),
    ONE(ID_ROT_BTN, OpenOnly, nullptr),
    ONE(ID_PRESEN_BTN, OpenOnly, EnabledWithContent),
    ONE(ID_STYLE, OpenOnly, nullptr),
    // The selection.
    ONE(ID_SELECT_ALL_TEXT, SelectAllText, nullptr),
    ONE(ID_FIXED_BTN, ToggleLock, LockState),
    ONE(ID_SEPA_BTN, ToggleTextDetached, TextDetachedState),
    // The show.
    ONE(ID_SHOW_SETTEI, EditShowSettings, EnabledWithContent),
    ONE(ID_HONBAN_MODE, StartShow, EnabledWithContent),
    ONE(ID_DURING_MODE, StartShow, EnabledWithContent),
    ONE(ID_GET_TIME_MODE, StartShow, EnabledWithContent),
    ONE(ID_TIME_CHANGE_MODE, StartShow, EnabledWithContent),
    ONE(ID_AUTO_SETTEI, StartShow, EnabledWithContent),
    // The grid.
    ONE(ID_GRID_BTN, ToggleGrid, GridShown),
    ONE(ID_GRID_NON, ToggleGrid, GridHidden),
    {ID_GRID_0, ID_GRID_4, ChooseGrid, GridChosen},
    // Switches that are more than a flag.
    ONE(ID_DSP_GUIDE, ToggleGuide, GuideShown),
    ONE(ID_DSP_ANIME, ToggleAnimations, AnimationsOn),
    // Insertions from the galleries and the library.
    ONE(ID_PLUS_BTN, InsertPlusObject, nullptr),
    ONE(ID_3D_TEXT_BTN, InsertChosenDecoText, nullptr),
    ONE(ID_FLARE_BTN, InsertChosenFlare, nullptr),
    ONE(ID_DECO_FRAME_BTN, ArmDecoFrame, AlwaysEnabled),
};
// clang-format on

#undef ONE

}   // namespace

const FrameCommand* FindFrameCommand(UINT id)
{
    // A linear scan over the ranges in which the first match wins; null for an id that no entry
    // covers.
    for (const FrameCommand& c : kFrameCommands)
        if (id >= c.first && id <= c.last)
            return &c;
    return nullptr;
}

const FrameCommand* FrameCommandsBegin()
{
    return std::begin(kFrameCommands);
}

const FrameCommand* FrameCommandsEnd()
{
    return std::end(kFrameCommands);
}
