// Copy, cut and paste of objects and tables in the editing view.
#include "editor/object_clipboard.h"
#include "res/view_ids.h"
#include "core/picture_budget.h"
#include "core/doc_buffers.h"
#include "editor/table_editing.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/connector_drag.h"
#include "editor/delete_and_cycle.h"
#include "editor/hover_highlight.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "editor/object_move.h"
#include "editor/property_bridge.h"
#include "editor/selection.h"
#include "render/nodesub.h"
#include "render/object_geometry.h"
#include "render/renderer.h"
#include "render/work_surface.h"
#include "fw/gdi.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// The complete CF_TEXT content that GetClipboardKind compares against; a clipboard holding exactly
// this text pastes the view's held object records, whichever program put it there.
const char kObjectMarker[] = "[OBJ]";
const char kTableMarker[] = "[TABLE]";

namespace {

// Gives the window that owns the dialogs and the clipboard, or null when there is no view, so
// callers may pass a null view.
HWND Owner(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

// A heap copy of n bytes with a terminating zero after them.
char* CopyBytes(const char* bytes, size_t n)
{
    // One byte more than n for the terminating zero; when n is 0 only that zero is written.
    char* p = NewTextBuffer(n + 1);
    if (!p)
        return nullptr;
    if (n)
        std::memcpy(p, bytes, n);
    p[n] = 0;
    return p;
}

// A picture of its own with the same encoded bytes; null when none can be had.
IPicture* ClonePicture(IPicture* picture)
{
    if (!picture)
        return nullptr;
    std::vector<unsigned char> bytes;
    // When the bytes cannot be read, or none come back, the result is null and the copy has no
    // picture.
    if (!GetPictureBytes(picture, bytes) || bytes.empty())
        return nullptr;
    // The copy is loaded fresh from the encoded bytes, so it is a separate object from the source
    // picture.
    return LoadPictureFromBytes(bytes.data(), bytes.size(), DocumentPictureHold());
}

// Gives the record its own text, link and picture, copied from `from`.
void GiveOwnBuffers(ObjectRecord& r, const ObjectRecord& from)
{
    const char* text = from.text;
    // The text is copied by byte count rather than strlen, because a media node's buffer holds
    // binary content and not a string.
    const int n = ObjectTextBytes(from);
    r.text = text ? CopyBytes(text, (size_t)n) : nullptr;
    // Only a media node has its length reset here, to zero when the copy failed; other records
    // keep the length that was copied with the record.
    if (IsMediaNode(r))
        r.textLength = r.text ? n : 0;
    const char* link = from.link;
    // The link is a zero-terminated string and is copied by its strlen.
    r.link = link ? CopyBytes(link, std::strlen(link)) : nullptr;
    r.picture = ClonePicture(from.picture);
}

void PutBitmapOnClipboard(HBITMAP bitmap)
{
    // FwBitmap takes the handle so that every early return deletes it; only a successful
    // SetClipboardData hands it over.
    FwBitmap owned(bitmap);
    if (!owned || !OpenClipboard(nullptr))
        return;
    // EmptyClipboard removes every format already there, so CopyObjects must put the bitmap on
    // before it sets the marker text.
    EmptyClipboard();
    if (SetClipboardData(CF_BITMAP, owned))
        owned.Release();   // the clipboard owns it now
    CloseClipboard();
}

// What a turned picture leaves uncovered in its bitmap on the clipboard.
const int kTurnedPictureBackground = 0xFFF7FF;

// The picture of one picture node at its displayed size, mirrored and
// turned as shown.
int CopyPictureAsBitmap(CM30715View* view, int index)
{
    // Works on the stored record; the bitmap takes its on-screen size, e.g. halfWidth 40 at zoom
    // 1.5 gives w = 120, and a size below one pixel becomes 1.
    const ObjectRecord& r = Doc().objects[index];
    IPicture* picture = r.picture;
    if (!picture)
        return 0;
    const float zoom = Doc().header.zoom;
    const int w = std::max(1, (int)(r.halfWidth * 2 * zoom)), h = std::max(1, (int)(r.halfHeight * 2 * zoom));
    // The picture's extents in HIMETRIC, used below as the source rectangle for Render.
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    FwBitmap bitmap;
    {
        FwClientDC screen(Owner(view));
        WorkSurfacePair surface[1];
        if (!surface[0].Make(screen, w, h))
            return 0;
        RECT all = {0, 0, w, h};
        FillRect(surface[0].dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
        // Pictures are drawn from their top (HIMETRIC runs upwards); a flip
        // turns the source extent round.
        long sx = 0, sy = hh, sw = hw, sh = -hh;
        // Mirroring left to right starts the source at the right edge with a negative width; e.g.
        // hw 2000 gives sx 2000 and sw -2000.
        if (r.flipH) {
            sx = hw;
            sw = -hw;
        }
        // Mirroring top to bottom undoes the default upward extent: the source is read from 0 with
        // a positive height.
        if (r.flipV) {
            sy = 0;
            sh = hh;
        }
        // If rendering fails, nothing goes on the clipboard and 0 is returned.
        if (FAILED(picture->Render(surface[0].dc, 0, 0, w, h, sx, sy, sw, sh, nullptr)))
            return 0;
        int outW = w, outH = h;
        // RotateSurface turns the surface into a larger one and reports the new size through outW
        // and outH; the corners start at the four pixel corners of the unturned picture.
        if (r.rotation != 0.0) {
            POINT corners[4] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
            POINT offset = {0, 0};
            if (!CNodeSub::RotateSurface(surface, screen, w, h, outW, outH, corners, offset,
                                         kTurnedPictureBackground, r.rotation))
                return 0;
        }
        // The final bitmap is compatible with the screen, not with the work surface, and receives
        // the pixels by a straight copy.
        FwMemoryDC dc(screen);
        bitmap.Reset(CreateCompatibleBitmap(screen, outW, outH));
        if (!dc || !bitmap)
            return 0;
        FwSelect selected(dc, bitmap);
        BitBlt(dc, 0, 0, outW, outH, surface[0].dc, 0, 0, SRCCOPY);
    }
    // The bitmap is handed over only after the block has closed, when FwSelect has deselected it
    // from the memory DC.
    PutBitmapOnClipboard(bitmap.Release());
    return 1;
}

// The part of the slide the selected objects cover, rendered at zoom 1.
void CopySelectionAsBitmap(CM30715View* view)
{
    // Not const, because the zoom and the colours are changed for the render and then restored.
    DocumentHeader& h = Doc().header;
    RECT u = {0, 0, 0, 0};
    bool any = false;
    // Gathers the union of every rectangle added; the first rectangle is taken as it is.
    auto add = [&](const RECT& r) {
        if (!any)
            u = r;
        else
            UnionRect(&u, &u, &r);
        any = true;
    };
    for (int i = 0; i < h.objectCount; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        // Only selected objects on the current slide count; their rectangles are in view
        // coordinates at the current zoom, which is why the code below divides by zoom.
        if (!Doc().objectRuntimes[i].selected || r.slideIndex != h.currentSlide)
            continue;
        if (r.kind == kObjectKindNode) {
            add(GetObjectUpdateRect(Doc(), i));
            // The 50-unit margin is applied to the running union, so every rectangle gathered
            // before this node widens as well.
            InflateRect(&u, 50, 50);
        } else if (r.kind == kObjectKindDecoText) {
            // A decorated text is bounded by its first four control points, whether or not it is
            // turned.
            const POINT* c = Doc().objectRuntimes[i].controlPoints[0];
            RECT b = {c[0].x, c[0].y, c[0].x, c[0].y};
            for (int k = 1; k < 4; ++k) {
                b.left = std::min(b.left, c[k].x);
                b.top = std::min(b.top, c[k].y);
                b.right = std::max(b.right, c[k].x);
                b.bottom = std::max(b.bottom, c[k].y);
            }
            add(b);
        } else {
            add(GetOutlineBounds(Doc(), i));
        }
    }
    // With nothing selected, or a zoom that cannot be divided by, the clipboard is left unchanged.
    if (!any || h.zoom <= 0)
        return;
    // View coordinates become slide pixels by dividing by zoom: a union from 300 to 500 at zoom 2
    // gives left 150 and width 100; on a slide 200 wide the width is then cut to 50.
    int left = (int)(u.left / h.zoom), top = (int)(u.top / h.zoom);
    int width = (int)((u.right - u.left) / h.zoom), height = (int)((u.bottom - u.top) / h.zoom);
    left = std::max(0, left);
    top = std::max(0, top);
    width = std::min(width, h.slideWidth - left);
    height = std::min(height, h.slideHeight - top);
    if (width <= 0 || height <= 0)
        return;
    FwClientDC screen(Owner(view));
    FwMemoryDC slideDc(screen), partDc(screen);
    // The whole slide is rendered and the covered part is copied out of it, so both bitmaps are
    // needed.
    FwBitmap slide(CreateCompatibleBitmap(screen, h.slideWidth, h.slideHeight));
    FwBitmap part(CreateCompatibleBitmap(screen, width, height));
    if (!slideDc || !slide || !partDc || !part)
        return;
    {
        FwSelect slideSelected(slideDc, slide);
        const float zoom = h.zoom;
        const int background = h.backgroundColour, border = h.borderColour;
        // White background and border apply only to the plain background drawn at zoom 1; the real
        // colours are back before the objects are drawn, and the zoom is back before the view
        // draws again.
        h.zoom = 1.0f;
        h.backgroundColour = h.borderColour = 0xFFFFFF;
        DrawPlainBackground(SlideContext(Doc(), kRenderModeOutput, slideDc));
        h.backgroundColour = background;
        h.borderColour = border;
        RenderSlide(SlideContext(Doc(), kRenderModeOutput, slideDc, nullptr));
        h.zoom = zoom;
        // Called after the zoom is restored, so any text layout made during the zoom-1 render is
        // dropped before the view next draws.
        InvalidateTextLayout(-1);
        FwSelect partSelected(partDc, part);
        BitBlt(partDc, 0, 0, width, height, slideDc, left, top, SRCCOPY);
    }
    PutBitmapOnClipboard(part.Release());
}

// The common ending of a paste: the pane is refreshed only when asked, then the view is redrawn,
// the document is marked modified, and the status bar is updated only when a page view exists.
void RefreshAfterPaste(CM30715View* view, bool pane)
{
    if (pane)
        RefreshPropertyPane(1, view);
    if (view)
        view->Redraw();
    MarkDocumentModified();
    if (theApp.pageView)
        UpdateStatusBar(false);
}

}  // namespace

// ---- copying ----------------------------------------------------------------

int CopyObjects(CM30715View* view)
{
    UndecodedPictureReport report;
    const DocumentHeader& h = Doc().header;
    std::vector<int> chosen;
    // Only selected objects on the current slide are taken, in pool order.
    for (int i = 0; i < h.objectCount; ++i)
        if (Doc().objectRuntimes[i].selected && Doc().objects[i].slideIndex == h.currentSlide)
            chosen.push_back(i);
    // Objects held from an earlier copy are released first, so a copy with nothing selected still
    // empties the held objects and returns 0.
    if (view->clipboard.objectCount > 0)
        ReleaseHeldObjects(view->clipboard);
    view->clipboard.objectCount = 0;
    if (chosen.empty())
        return 0;
    const size_t n = chosen.size();
    // calloc zeroes both arrays, so if either allocation fails, ReleaseHeldObjects sees null
    // pointers and a count of 0.
    view->clipboard.objects = static_cast<ObjectRecord*>(std::calloc(n, sizeof(ObjectRecord)));
    view->clipboard.runtimes = static_cast<ObjectRuntime*>(std::calloc(n, sizeof(ObjectRuntime)));
    if (!view->clipboard.objects || !view->clipboard.runtimes) {
        ReleaseHeldObjects(view->clipboard);
        return 0;
    }
    int pictures = 0, picture = -1;
    for (size_t k = 0; k < n; ++k) {
        const int i = chosen[k];
        ObjectRecord& held = view->clipboard.objects[k];
        // The record is first copied bit for bit; GiveOwnBuffers then replaces its text, link and
        // picture pointers, which would otherwise be shared with the document.
        std::memcpy(static_cast<void*>(&held), &Doc().objects[i], sizeof held);
        std::memcpy(static_cast<void*>(&view->clipboard.runtimes[k]), &Doc().objectRuntimes[i],
                    sizeof(ObjectRuntime));
        // The held copy owns what it refers to: an edit, a cut or an undo may
        // free the source's buffers before the paste.
        GiveOwnBuffers(held, Doc().objects[i]);
        // Kept equal to the number of records filled so far, so a release at any point frees only
        // copies that were made.
        view->clipboard.objectCount = (int)k + 1;
        // Counts the picture nodes; `picture` keeps the document index of the last one.
        if (held.kind == kObjectKindNode && held.nodeType == kNodeTypePicture) {
            ++pictures;
            picture = i;
        }
    }
    // Records where the menu was opened at copy time; a later paste here shifts the copies by the
    // difference between the new drop point and this one.
    view->clipboard.origin = view->dropPoint;
    // Exactly one picture node, even with other objects selected, puts only that picture on the
    // clipboard; any other selection puts an image of the slide area it covers.
    if (pictures == 1)
        CopyPictureAsBitmap(view, picture);
    else
        CopySelectionAsBitmap(view);
    // The marker is set after the bitmap; GetClipboardKind reads it back as the clipboard text.
    SetClipboardText(kObjectMarker, true);
    return 1;
}

int CopyTables(CM30715View* view)
{
    const DocumentHeader& h = Doc().header;
    std::vector<int> chosen;
    for (int t = 0; t < h.tableCount; ++t)
        if (Doc().tableRuntimes[t].selected && Doc().tables[t].slideIndex == h.currentSlide)
            chosen.push_back(t);
    // Held tables are always released first, so an empty selection leaves the view holding none.
    ReleaseHeldTables(view->clipboard);
    if (chosen.empty())
        return 0;
    const size_t n = chosen.size();
    view->clipboard.tables = static_cast<TableRecord*>(std::calloc(n, sizeof(TableRecord)));
    view->clipboard.tableRuntimes = static_cast<TableRuntime*>(std::calloc(n, sizeof(TableRuntime)));
    if (!view->clipboard.tables || !view->clipboard.tableRuntimes) {
        ReleaseHeldTables(view->clipboard);
        return 0;
    }
    for (size_t k = 0; k < n; ++k) {
        // Tables and their runtime state are stored in pool order.
        view->clipboard.tables[k] = Doc().tables[chosen[k]];
        view->clipboard.tableRuntimes[k] = Doc().tableRuntimes[chosen[k]];
    }
    // The count is set only once every table is in place.
    view->clipboard.tableCount = (int)n;
    view->clipboard.origin = view->dropPoint;
    // No bitmap is put on the clipboard for tables; only the marker text.
    SetClipboardText(kTableMarker, false);
    return 1;
}

// ---- the system clipboard ---------------------------------------------------

std::string ReadClipboardText(CM30715View* view)
{
    std::string text;
    // Returns an empty string when there is no CF_TEXT or the clipboard cannot be opened, and
    // callers treat an empty string as no text.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(Owner(view)))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        const SIZE_T size = GlobalSize(data);
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            // Never past the block, whether or not it holds its zero.
            text.assign(p, strnlen(p, size));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

int GetClipboardKind(CM30715View* view)
{
    // The markers are tested before general text, and a bitmap counts only when there is no usable
    // text, so another program's text together with a bitmap pastes as text.
    const std::string text = ReadClipboardText(view);
    if (text == kObjectMarker)
        return kClipboardObjects;
    if (text == kTableMarker)
        return kClipboardTables;
    // A lone line break counts as no text.
    if (!text.empty() && text != "\r\n")
        return kClipboardText;
    if (IsClipboardFormatAvailable(CF_BITMAP))
        return kClipboardBitmap;
    return kClipboardNothing;
}

// ---- pasting ------------------------------------------------------------------

void PasteClipboard(CM30715View* view, int dx, int dy)
{
    // The pastes that read pictures tell of those kept as bytes themselves:
    // a bitmap pasted is read as a picture file, which tells it.
    switch (GetClipboardKind(view)) {
    case kClipboardObjects:
        PasteObjects(view, dx, dy);
        break;
    case kClipboardTables:
        PasteTables(view, dx, dy);
        break;
    case kClipboardText:
        // PasteText reads the clipboard itself; the empty link means the new nodes get no link
        // from this call.
        PasteText(view, std::string());
        break;
    case kClipboardBitmap:
        PastePicture(view);
        break;
    default:
        break;
    }
}

void PasteObjects(CM30715View* view, int dx, int dy)
{
    UndecodedPictureReport report;
    if (!view || view->clipboard.objectCount < 1)
        return;
    DocumentHeader& h = Doc().header;
    ClearSelection(view);
    // New object numbers continue above the highest number in the document: numbers 3 and 7 give
    // 8, then 9, and so on.
    int next = 1;
    for (int i = 0; i < h.objectCount; ++i)
        next = std::max(next, Doc().objects[i].objectNumber + 1);
    // One snapshot covers the whole paste, so a single undo removes every pasted copy.
    TakeUndoSnapshot();
    int first = -1;
    for (int k = 0; k < view->clipboard.objectCount; ++k) {
        // At the limit the paste stops; copies already made stay selected, and the view is redrawn
        // and the document marked modified, but the pane is not refreshed.
        if (h.objectCount >= kMaxObjects) {
            ShowMessage(kMsgObjectLimit, Owner(view), std::string(), MB_ICONHAND);
            if (view)
                view->Redraw();
            MarkDocumentModified();
            return;
        }
        ObjectRecord& held = view->clipboard.objects[k];
        const int i = h.objectCount;
        ObjectRecord& r = Doc().objects[i];
        // A bit copy followed by GiveOwnBuffers, as in CopyObjects, so the document and the held
        // copy never share text, link or picture.
        std::memcpy(static_cast<void*>(&r), &held, sizeof r);
        std::memcpy(static_cast<void*>(&Doc().objectRuntimes[i]), &view->clipboard.runtimes[k],
                    sizeof(ObjectRuntime));
        // The copy is always placed on the current slide, whichever slide it was copied from.
        r.slideIndex = h.currentSlide;
        GiveOwnBuffers(r, held);
        r.colourSeed = CopiedColourSeed(held);   // the copy keeps its colours
        r.objectNumber = next++;
        // Only copies taken from this same slide are shifted; pasted onto another slide, they keep
        // their position.
        const bool here = held.slideIndex == h.currentSlide;
        h.objectCount += 1;
        if (r.kind == kObjectKindConnector) {
            if (here) {
                // The held record is shifted too, so repeated pastes step further: with dx and dy
                // of 10, the first paste lands 10 from the original and the second 20.
                for (ObjectRecord* c : {&r, &held}) {
                    c->fromX += dx;
                    c->fromY += dy;
                    c->toX += dx;
                    c->toY += dy;
                    OffsetRect(&c->textRect, dx, dy);
                    // For these arcKind values, the first five x,y pairs in params are shifted
                    // along with the ends.
                    if ((c->arcKind >= 13 && c->arcKind <= 15) || (c->arcKind >= 20 && c->arcKind <= 23))
                        for (int p = 0; p < 10; p += 2) {
                            c->params[p] += dx;
                            c->params[p + 1] += dy;
                        }
                }
            }
            // The pasted connector is detached from both ends, because the objects it was joined
            // to are not the pasted copies, and is then kept within the slide.
            r.fromObject = r.toObject = kNoObject;
            r.fromPoint = r.toPoint = kConnectFree;
            ClampArcToSlide(i, 1);
        } else if (here) {
            for (ObjectRecord* c : {&r, &held}) {
                c->centreX += dx;
                c->centreY += dy;
                OffsetRect(&c->textRect, dx, dy);
            }
            // After the shift, the node is clamped into the slide.
            ClampObjectToSlide(i, 0);
        }
        InvalidateTextLayout(i);
        Doc().objectRuntimes[i].selected = 1;
        view->textFrameTargeted = 0;
        if (first < 0) {
            first = i;
            // The first pasted object becomes the main selection.
            h.mainSelection = i;
        }
    }
    RefreshAfterPaste(view, true);
}

void PasteTables(CM30715View* view, int dx, int dy)
{
    if (!view || view->clipboard.tableCount < 1)
        return;
    DocumentHeader& h = Doc().header;
    ClearSelection(view);
    TakeUndoSnapshot();
    bool first = true;
    for (int k = 0; k < view->clipboard.tableCount; ++k) {
        // At the table limit the loop stops, but the tables already placed are still selected and
        // refreshed.
        if (h.tableCount >= kMaxTables) {
            tableedit::ReportTableLimit(Owner(view));
            break;
        }
        const int t = h.tableCount;
        TableRecord& table = Doc().tables[t];
        table = view->clipboard.tables[k];
        Doc().tableRuntimes[t] = view->clipboard.tableRuntimes[k];
        table.slideIndex = h.currentSlide;
        // Unlike objects, every table is shifted, and its held copy with it, whatever slide it
        // came from.
        for (TableRecord* c : {&table, &view->clipboard.tables[k]}) {
            c->left += dx;
            c->right += dx;
            c->top += dy;
            c->bottom += dy;
        }
        h.tableCount += 1;
        // Runs after the count is raised, so index t lies within the table count.
        CTableSub::KeepInsideSlide(Doc(), t);
        Doc().tableRuntimes[t].selected = 1;
        if (first) {
            // mainSelection names a table as kTableSelectionBase plus the table's index.
            h.mainSelection = kTableSelectionBase + t;
            first = false;
        }
    }
    RefreshAfterPaste(view, false);
}

namespace {

// The slide point a text or picture paste goes to; the drop point is used up.
POINT PastePosition(CM30715View* view)
{
    const float zoom = Doc().header.zoom;
    // A non-zero drop point is in view pixels and is divided by zoom: (300, 200) at zoom 2 gives
    // (150, 100). It is then reset, so the next paste falls back to the visible centre. A drop
    // point of exactly (0, 0) cannot be told apart from none.
    if (view->dropPoint.x != 0 || view->dropPoint.y != 0) {
        POINT p = {(int)(view->dropPoint.x / zoom), (int)(view->dropPoint.y / zoom)};
        view->dropPoint = POINT{0, 0};
        return p;
    }
    return GetVisibleCentre(view);
}

}  // namespace

void PasteText(CM30715View* view, const std::string& link)
{
    if (!view)
        return;
    std::string text = ReadClipboardText(view);
    if (text.empty()) {
        ShowMessage(kMsgNoClipboardText, Owner(view), std::string(), MB_ICONINFORMATION);
        return;
    }
    // Taken before the line-break question, so cancelling that question still uses up the drop
    // point.
    const POINT at = PastePosition(view);
    // One trailing line break is dropped, so a single copied line does not raise the line-break
    // question.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.erase(text.size() - 2);
    int breaks = 0;
    // Each remaining CRLF becomes LF and is counted; the search resumes at the new LF, which
    // cannot match CRLF.
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p)) {
        text.replace(p, 2, "\n");
        ++breaks;
    }
    bool perLine = false;
    if (breaks > 0) {
        const int answer = ShowMessage(kMsgTextHasLineBreaks, Owner(view), std::string(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        // Yes keeps one node with line breaks and No makes one node per line; e.g. "a\r\nb\r\n"
        // becomes "a\nb" with one break, and No gives the nodes "a" and "b".
        perLine = answer == IDNO;
    }
    std::vector<std::string> parts;
    if (perLine) {
        size_t from = 0;
        for (;;) {
            const size_t end = text.find('\n', from);
            // Empty lines give empty parts; these are skipped below but still advance the offset.
            parts.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos)
                break;
            from = end + 1;
        }
    } else {
        parts.push_back(text);
    }
    TakeUndoSnapshot();
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        // A tab starts a new line of the node's text.
        std::replace(part.begin(), part.end(), '\t', '\n');
        if (part.empty())
            continue;
        ClearSelection(view);
        // Made with the defaults of an inserted text; nothing stays armed
        // afterwards, whether or not the node was made.
        theApp.InsertMode = 2;
        NewObjectParams p;
        p.view = view;
        p.kind = kObjectKindNode;
        p.type = kNodeTypeRectangle;
        p.text = part;
        // Each part sits 15 further right and down than the one before it, counted by part index,
        // so a skipped empty line leaves a gap.
        p.centreX = at.x + 15 * (int)i;
        p.centreY = at.y + 15 * (int)i;
        // AddObject appends, so the new node's index is the count before the call.
        const int index = Doc().header.objectCount;
        const int made = AddObject(p);
        theApp.InsertMode = 0;
        // A failed node ends the paste without a refresh; nodes made earlier stay, under the same
        // undo snapshot.
        if (!made)
            return;
        // A given link replaces whatever link the new node received.
        if (!link.empty()) {
            DeleteTextBuffer(Doc().objects[index].link);
            Doc().objects[index].link = CopyBytes(link.data(), link.size());
        }
        if (Doc().header.mainSelection < 0)
            Doc().header.mainSelection = index;
    }
    RefreshAfterPaste(view, true);
}

void PastePicture(CM30715View* view)
{
    if (!view)
        return;
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return;
    // The clipboard image passes through a fixed file in the work folder, overwritten on each
    // paste, and is read back as a picture along with its pixel size.
    const std::string path = folder + "\\tmp.JPEG";
    if (!SaveClipboardImageToFile(path, "JPEG"))
        return;
    int width = 0, height = 0;
    IPicture* picture = LoadPictureFile(path, &width, &height);
    if (!picture)
        return;
    // The snapshot is taken only once a picture has loaded.
    TakeUndoSnapshot();
    theApp.InsertMode = 0;
    const POINT at = PastePosition(view);
    ClearSelection(view);
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = kNodeTypePicture;
    p.picture = picture;
    p.width = width;
    p.height = height;
    p.centreX = at.x;
    p.centreY = at.y;
    p.select = 1;
    // On success the picture belongs to the new node; on failure it is released here.
    if (!AddObject(p))
        picture->Release();
}

// ---- commands ------------------------------------------------------------------

bool OnClipboardCommand(CM30715View* view, UINT id)
{
    // Other ids return false so the caller can route them elsewhere; the handled ids return true
    // even when nothing is done.
    if (id != kIdCopy && id != kIdCut && id != kIdPasteKey && id != kIdPasteHere && id != ID_TABLE_COPY)
        return false;
    // During a video preview these commands are swallowed.
    if (!view || view->videoPreview.active)
        return true;
    const DocumentHeader& h = Doc().header;
    if (id == kIdCopy || id == ID_TABLE_COPY || id == kIdCut) {
        // Cut does nothing while editingIndex is set to anything other than -1.
        if (id == kIdCut && view->editingIndex != -1)
            return true;
        // With a cell range in use, copy and cut work on the cell text, and cut clears the cells
        // only after the copy succeeds.
        if (CellRangeInUse()) {
            if (tableedit::CopyCellText(theApp.tableSub) && id == kIdCut)
                tableedit::ClearCellText(theApp.tableSub);
            return true;
        }
        if (h.mainSelection == -1)
            return true;
        // A mainSelection at or above kTableSelectionBase names a table, so tables are copied;
        // otherwise objects are.
        const int copied = h.mainSelection >= kTableSelectionBase ? CopyTables(view) : CopyObjects(view);
        if (!copied) {
            ShowMessage(kMsgCopyFailed, Owner(view), std::string(), MB_ICONHAND);
            return true;
        }
        // Cut deletes only after the copy has succeeded.
        if (id == kIdCut)
            DeleteSelectedObjects(view);
        return true;
    }
    // Any hover animation is stopped before a paste.
    if (view->hover.index >= 0)
        StopHoverAnimation(view);
    if (id == kIdPasteKey) {
        if (CellRangeInUse()) {
            tableedit::PasteCellText(theApp.tableSub);
            return true;
        }
        // A paste by key shifts the held copies by 10 in each direction.
        PasteClipboard(view, 10, 10);
        return true;
    }
    // Paste here: the copies keep their place relative to the point of the menu.
    if (view->dropPoint.x != 0 || view->dropPoint.y != 0) {
        const float zoom = h.zoom;
        PasteClipboard(view, (int)((view->dropPoint.x - view->clipboard.origin.x) / zoom),
                       (int)((view->dropPoint.y - view->clipboard.origin.y) / zoom));
    } else {
        PasteClipboard(view, 10, 10);
    }
    return true;
}
