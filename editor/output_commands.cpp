/*
 * Carries out the frame's print-dialog, direct-print and slide-image commands, and reports whether
 * they are enabled. All three are refused while the view's video preview is active.
 * OnOutputCommand and OnUpdateOutputCommand return true only for these three ids, so the caller
 * can route other commands elsewhere. Saving a picture node's picture is done apart from them,
 * with its own CFileIO.
 */
#include "editor/output_commands.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/cmd_target.h"
#include "fw/document.h"
#include "render/renderer.h"
#include "res/editor_ids.h"
#include "show/fileio.h"
#include "show/insatu_dlg.h"

namespace {

bool InTest()
{
    return theApp.view && theApp.view->videoPreview.active;
}

std::string DocumentTitle()
{
    return theApp.Document() ? theApp.Document()->GetTitle() : std::string();
}

} // namespace

bool OnOutputCommand(HWND frame, UINT id)
{
    switch (id) {
    case ID_INSATU:
        if (!InTest() && theApp.PrinterReady()) {
            // The dialog renders the slides at other zooms.
            InvalidateTextLayout(-1);
            CInsatuDlg dialog(frame, theApp.printDialog, Doc());
            dialog.DoModal();
            InvalidateTextLayout(-1);
        }
        return true;
    case ID_FILE_PRINT_DIRECT:
        if (!InTest() && theApp.PrinterReady())
            QuickPrint(Doc(), theApp.printDialog, frame);
        return true;
    case ID_FILE_IMAGE:
        if (!InTest()) {
            theApp.fileIO.owner = frame;
            // The title is empty when the application has no document object.
            theApp.fileIO.SaveSlideImage(Doc(), DocumentTitle());
            if (theApp.view)
                theApp.view->Redraw();
        }
        return true;
    default:
        return false;
    }
}

bool OnUpdateOutputCommand(FwCmdUI& ui)
{
    switch (ui.id) {
    case ID_INSATU:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_IMAGE:
        ui.Enable(!InTest());
        return true;
    default:
        return false;
    }
}

void SavePictureOfMainSelection(CM30715View* view)
{
    const int m = Doc().header.mainSelection;
    // Returns quietly when there are no records, or when the main selection is -1 or past the last
    // record.
    if (!Doc().objects || m < 0 || m >= Doc().header.objectCount)
        return;
    const ObjectRecord& r = Doc().objects[m];
    if (r.kind != kObjectKindNode || !r.picture)
        return;
    // A local CFileIO is used here, not theApp.fileIO. Its owner is the view's window, or none.
    CFileIO fileIO;
    fileIO.owner = view ? view->Handle() : nullptr;
    fileIO.SavePictureObject(Doc(), m);
}
