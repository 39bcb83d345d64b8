// The slide strip's commands: showing a slide, adding, deleting, moving,
// copying and pasting slides, the colours and centring the editing view.
#include "editor/page_view.h"
#include "core/app_helpers.h"
#include "core/picture_budget.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/delete_and_cycle.h"
#include "editor/hover_highlight.h"
#include "editor/m30715view.h"
#include "editor/property_bridge.h"
#include "editor/ribbon_bar.h"
#include "editor/selection.h"
#include "editor/slide_clipboard.h"
#include "editor/slide_operations.h"
#include "editor/transition_dlg.h"
#include "fw/prop_dialogs.h"
#include "render/renderer.h"
#include "res/editor_ids.h"
#include "res/strip_ids.h"

namespace {


void MarkModified()
{
    MarkDocumentModified();
}

}  // namespace

void CPageView::RedrawNow()
{
    // Invalidates with erasing, then UpdateWindow paints at once instead of waiting for WM_PAINT.
    if (!Handle())
        return;
    InvalidateRect(Handle(), nullptr, TRUE);
    UpdateWindow(Handle());
}

void CPageView::ShowCurrentSlide()
{
    // Returns only when a paint has already run (so thumbnails are not stale) and yet no geometry
    // exists, as happens when the row is too low.
    if (!HasGeometry() && thumbnailsStale == 0)
        return;
    CM30715View* view = View();
    // The ribbon's context category is hidden unless the video preview is active.
    if (!(view && view->videoPreview.active) && theApp.ribbonBar)
        theApp.ribbonBar->ShowContextCategory(ID_CONTEXT2, false);
    DocumentHeader& h = Doc().header;
    // The selection is cleared in one of three ways: an in-place text edit is ended, a cell edit
    // is ended, or every object and table runtime is unselected together with the main selection
    // and the cell selection.
    if (view && view->inPlaceEditor) {
        ClearSelection(view);
        view->EndInPlaceEdit();
    } else if (view && theApp.tableSub.editColumn >= 0) {
        ClearSelection(view);
        view->EndCellEditing();
    } else {
        if (Doc().objectRuntimes)
            for (int i = 0; i < h.objectCount; ++i)
                Doc().objectRuntimes[i].selected = 0;
        if (Doc().tableRuntimes)
            for (int t = 0; t < h.tableCount; ++t)
                Doc().tableRuntimes[t].selected = 0;
        h.mainSelection = -1;
        // Cells stay selected on no other slide.
        theApp.tableSub.cellTable = -1;
        theApp.tableSub.ClearCellSelection();
    }
    // Bring the current thumbnail into sight.
    if (Handle() && h.currentSlide >= 0) {
        RECT client;
        GetClientRect(Handle(), &client);
        const int s = GetScrollPosition().x;
        const int left = thumbGap + h.currentSlide * (thumbWidth + thumbGap);
        if (left < s)
            ScrollToPosition(POINT{left, 0});
        else if (left + thumbWidth > s + client.right)
            ScrollToPosition(POINT{s + client.right - thumbWidth, 0});
    }
    RedrawNow();
    if (view)
        view->Redraw();
    // The property pane and the status bar are refreshed for the new current slide.
    RefreshPropertyPane(0, view);
    UpdateStatusBar(false);
}


// ---- slide operations -------------------------------------------------------

int CPageView::AddSlide(int mode)
{
    DocumentHeader& h = Doc().header;
    // A full document refuses without a message and returns 0.
    if (h.slideCount >= kMaxSlides)
        return 0;
    TakeUndoSnapshot();
    // mode picks the insertion index: 1 inserts after the current slide, 0 at it, and 5 at the gap
    // under the context-menu point (the end when there is none). Any other mode, such as 9,
    // inserts at the end.
    int a = h.slideCount;
    if (mode == 1)
        a = h.currentSlide + 1;
    else if (mode == 0)
        a = h.currentSlide;
    else if (mode == 5) {
        // menuPoint is a client point. Adding the scroll turns it into the content x that HitGap
        // expects.
        const int k = HitGap(menuPoint.x + GetScrollPosition().x);
        a = k >= 0 ? k : h.slideCount;
    }
    ::InsertSlideAt(Doc(), a);
    LayoutThumbnails();
    RedrawNow();
    ShowCurrentSlide();
    MarkModified();
    return 1;
}

int CPageView::InsertSlideAt(int a)
{
    DocumentHeader& h = Doc().header;
    // a is a gap index from 0 to slideCount.
    if (h.slideCount >= kMaxSlides || a < 0 || a > h.slideCount)
        return 0;
    // Positions that AddSlide can express are routed to it, so they also get its immediate redraw.
    // Other positions are handled here without RedrawNow.
    if (a == h.currentSlide)
        return AddSlide(0);
    if (a == h.currentSlide + 1)
        return AddSlide(1);
    if (a == h.slideCount)
        return AddSlide(9);
    TakeUndoSnapshot();
    ::InsertSlideAt(Doc(), a);
    LayoutThumbnails();
    ShowCurrentSlide();
    MarkModified();
    return 1;
}

int CPageView::DeleteSlide()
{
    DocumentHeader& h = Doc().header;
    // The last remaining slide cannot be deleted.
    if (h.slideCount <= 1)
        return 0;
    CM30715View* view = View();
    const int s = h.currentSlide;
    // Confirmation is asked only when the slide holds objects or tables. Any hover animation is
    // stopped before the message box opens.
    if (CountSlideObjects(Doc(), s) + CountSlideTables(Doc(), s) > 0) {
        if (view && view->hover.index >= 0)
            StopHoverAnimation(view);
        if (ShowMessage(kMsgDeleteSlide, Handle(), std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    // Any copied slide is dropped, including a copied empty slide.
    ClearSlideClipboard();
    // The selection becomes exactly the slide's objects and tables, so DeleteSelectedObjects
    // removes them before CloseSlide removes the slide. Without a view, only an undo snapshot is
    // taken.
    for (int i = 0; i < h.objectCount; ++i)
        Doc().objectRuntimes[i].selected = Doc().objects[i].slideIndex == s ? 1 : 0;
    for (int t = 0; t < h.tableCount; ++t)
        Doc().tableRuntimes[t].selected = Doc().tables[t].slideIndex == s ? 1 : 0;
    if (view)
        DeleteSelectedObjects(view);
    else {
        TakeUndoSnapshot();
    }
    CloseSlide(Doc(), s);
    LayoutThumbnails();
    ShowCurrentSlide();
    MarkModified();
    if (Handle())
        SetFocus(Handle());
    return 1;
}

int CPageView::MoveSlide(int g)
{
    DocumentHeader& h = Doc().header;
    // g is a gap index. The gaps on either side of the current slide would leave the order
    // unchanged, so they are refused. Example: with the current slide at 2, gaps 2 and 3 are
    // refused, while 0 moves it first and slideCount moves it last.
    if (g == h.currentSlide || g == h.currentSlide + 1 || g < 0 || g > h.slideCount)
        return 0;
    TakeUndoSnapshot();
    MoveCurrentSlideToGap(Doc(), g);
    LayoutThumbnails();
    RedrawNow();
    MarkModified();
    // The moved slide is current at its new place.
    UpdateStatusBar(false);
    return 1;
}

// ---- the slide clipboard ---------------------------------------------------

bool CPageView::SlideCopied() const
{
    // A copy is available if an empty slide was copied, or if the clipboard file exists.
    return emptySlideCopied || GetFileAttributesA(theApp.slideClipboardPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CPageView::ClearSlideClipboard()
{
    // Objects and tables held by the view's clipboard are released only when there is a view.
    if (CM30715View* view = View()) {
        ReleaseHeldObjects(view->clipboard);
        ReleaseHeldTables(view->clipboard);
    }
    emptySlideCopied = 0;
    if (!theApp.slideClipboardPath.empty())
        DeleteFileA(theApp.slideClipboardPath.c_str());   // a failure is of no matter
}

int CPageView::CopySlide()
{
    const int s = Doc().header.currentSlide;
    // An empty slide is remembered only by the flag. No file is written, and PasteSlide then
    // inserts a blank slide.
    if (CountSlideObjects(Doc(), s) == 0 && CountSlideTables(Doc(), s) == 0) {
        emptySlideCopied = 1;
        return 0;
    }
    emptySlideCopied = 0;
    // Clears the old copy, deleting its file, before the new file is written. A write failure
    // returns its message id.
    ClearSlideClipboard();
    const int result = WriteSlideClipboardFile(Doc(), s, theApp.slideClipboardPath);
    if (result != 0)
        return result;
    // A half-second wait cursor gives visible feedback that the copy succeeded.
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    Sleep(500);
    SetCursor(old);
    return 0;
}

int CPageView::PasteSlide(int a)
{
    DocumentHeader& h = Doc().header;
    if (h.slideCount >= kMaxSlides || a < 0 || a > h.slideCount)
        return 0;
    SlideClipboardContent content;
    if (!emptySlideCopied) {
        // Read and check the whole file first: a file that cannot be read
        // changes nothing.
        const int failure = ReadSlideClipboardFile(theApp.slideClipboardPath, content);
        // The failure value is a message id, shown as an error.
        if (failure) {
            ShowMessage(failure, Handle(), std::string(), MB_ICONERROR);
            return 0;
        }
    }
    // The pictures, texts and links are made before the document changes:
    // one that memory cannot be had for changes nothing.
    UndecodedPictureReport report(Handle());
    SlideClipboardBuffers made;
    // A nonzero result means a buffer could not be made. The document is still untouched at this
    // point.
    if (MakeSlideClipboardBuffers(content, made)) {
        report.Dismiss();
        ShowMessage(kMsgNoMemory, Handle(), std::string(), MB_ICONERROR);
        return 0;
    }
    // The undo snapshot is taken just before the first change to the document.
    TakeUndoSnapshot();
    ::InsertSlideAt(Doc(), a);
    LayoutThumbnails();
    std::string prefix;
    const int failure = PlaceSlideClipboardContent(Doc(), content, a, &prefix, &made);
    // When placing fails, the inserted slide stays. It is shown and marked modified, and the
    // message is prefixed with the text PlaceSlideClipboardContent returned.
    if (failure) {
        report.Dismiss();
        ShowCurrentSlide();
        MarkModified();
        ShowMessage(failure, Handle(), prefix, MB_ICONERROR);
        return 0;
    }
    // The pasted objects are taken to be the last content.objects.size() records. Each gets its
    // text layout dropped, and each node gets its outline built.
    for (int i = h.objectCount - (int)content.objects.size(); i < h.objectCount; ++i) {
        InvalidateTextLayout(i);
        if (Doc().objects[i].kind == kObjectKindNode)
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
    }
    ShowCurrentSlide();
    MarkModified();
    return 1;
}

// ---- commands ------------------------------------------------------------

void CPageView::CentreHere()
{
    CM30715View* view = View();
    if (!view || HitThumbnail(menuPoint.x, menuPoint.y) < 0)
        return;
    const DocumentHeader& h = Doc().header;
    // The hit fractions times the slide size give slide coordinates, and times the zoom give view
    // coordinates. Example: (0.5, 0.25) on a 960x540 slide at zoom 2 becomes (480, 135), then
    // (960, 270).
    const int sx = (int)(hitFraction[0] * (float)h.slideWidth);
    const int sy = (int)(hitFraction[1] * (float)h.slideHeight);
    const int vx = (int)((float)sx * h.zoom), vy = (int)((float)sy * h.zoom);
    // With the console shown, ScrollToCentre runs while consoleVisible is 0 after a redraw. The
    // console is then restored and the view redrawn.
    if (view->consoleVisible) {
        view->consoleVisible = 0;
        view->Redraw();
        ScrollToCentre(view, vx, vy);
        view->consoleVisible = 1;
        view->Redraw();
    } else {
        ScrollToCentre(view, vx, vy);
    }
    ClearSelection(view);
}

void CPageView::ChooseColour(int frame)
{
    DocumentHeader& h = Doc().header;
    // frame 1 edits the current-slide frame colour, and 0 the strip's background. A cancelled
    // picker leaves the colour unchanged.
    int32_t& target = frame ? h.stripMarkColour : h.stripBackColour;
    COLORREF colour = (COLORREF)target;
    if (!FwPropDialogs::System().PickColour(Handle(), &colour))
        return;
    target = (int32_t)colour;
    RedrawNow();
    MarkModified();
}

void CPageView::OpenTransitionSettings()
{
    // The dialog is owned by the strip's top-level window.
    CDspKanriDlg dialog(GetAncestor(Handle(), GA_ROOT));
    dialog.showVideoHelp = 0;
    if (dialog.DoModal() == IDOK)
        RedrawNow();
}

bool CPageView::OnCommand(UINT id)
{
    DocumentHeader& h = Doc().header;
    switch (id) {
    case ID_STRIP_PASTE: {
        EraseGapMarker();
        if (h.slideCount >= kMaxSlides || !SlideCopied())
            return true;
        // Pastes at the gap under the context-menu point, or at the end when no gap is hit.
        const int k = HitGap(menuPoint.x + GetScrollPosition().x);
        PasteSlide(k >= 0 ? k : h.slideCount);
        return true;
    }
    case ID_STRIP_PASTE_BEFORE:
        if (h.slideCount < kMaxSlides && SlideCopied())
            PasteSlide(h.currentSlide);
        return true;
    case ID_STRIP_ADD_END:
        AddSlide(9);
        return true;
    case ID_STRIP_ADD_GAP:
        AddSlide(5);
        return true;
    case ID_STRIP_BACK_COLOUR:
        ChooseColour(0);
        return true;
    case ID_STRIP_FRAME_COLOUR:
        ChooseColour(1);
        return true;
    case ID_STRIP_COPY: {
        // A full strip greys the menu item (GreyMenu); Ctrl+C still copies.
        const int failure = CopySlide();
        if (failure)
            ShowMessage(failure, Handle(), std::string(), MB_ICONERROR);
        return true;
    }
    case ID_STRIP_DELETE:
        DeleteSlide();
        return true;
    case ID_STRIP_CENTRE_HERE:
        CentreHere();
        return true;
    case ID_STRIP_MOVE_HERE: {
        const int k = HitGap(menuPoint.x + GetScrollPosition().x);
        if (k >= 0)
            MoveSlide(k);
        return true;
    }
    case ID_STRIP_TRANSITIONS:
        OpenTransitionSettings();
        return true;
    case ID_STRIP_NEXT:
    case ID_STRIP_PREVIOUS:
    case ID_STRIP_FIRST:
    case ID_STRIP_LAST: {
        int next = h.currentSlide;
        // Next and previous need more than one slide and a row with height, and they stop at the
        // ends. First and last always apply. The slide is shown only when it actually changes.
        if (id == ID_STRIP_NEXT && h.slideCount > 1 && paneHeight > 0)
            next = h.currentSlide + 1 < h.slideCount ? h.currentSlide + 1 : h.currentSlide;
        else if (id == ID_STRIP_PREVIOUS && h.slideCount > 1 && paneHeight > 0)
            next = h.currentSlide > 0 ? h.currentSlide - 1 : 0;
        else if (id == ID_STRIP_FIRST)
            next = 0;
        else if (id == ID_STRIP_LAST)
            next = h.slideCount - 1;
        if (next != h.currentSlide) {
            h.currentSlide = next;
            ShowCurrentSlide();
        }
        return true;
    }
    default:
        return false;
    }
}

bool CPageView::OnUpdateCommand(FwCmdUI& ui)
{
    const DocumentHeader& h = Doc().header;
    switch (ui.id) {
    case ID_STRIP_PASTE:
    case ID_STRIP_PASTE_BEFORE:
        ui.Enable(h.slideCount < kMaxSlides && SlideCopied());
        return true;
    case ID_STRIP_ADD_END:
    case ID_STRIP_ADD_GAP:
        ui.Enable(h.slideCount < kMaxSlides);
        return true;
    // Copy and transitions are always enabled. Delete needs more than one slide.
    case ID_STRIP_COPY:
        ui.Enable(true);
        return true;
    case ID_STRIP_DELETE:
        ui.Enable(h.slideCount > 1);
        return true;
    case ID_STRIP_TRANSITIONS:
        ui.Enable(true);
        return true;
    default:
        return false;
    }
}
