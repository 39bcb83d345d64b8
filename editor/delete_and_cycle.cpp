/*
 * Deletes selected content and moves the selection. It deletes tables, objects or detached texts,
 * steps the main selection through the current slide's objects or the selected side through four
 * sides, and sets a link on the node under a drop point. Deletion compacts the object and table
 * arrays in place by copying kept records down byte for byte. Owned picture, text and link
 * pointers are therefore freed for deleted records and cleared in the tail slots. Object and
 * detached-text deletion take an undo snapshot before changing anything.
 */
#include "editor/delete_and_cycle.h"
#include "core/doc_buffers.h"
#include "editor/table_editing.h"
#include "editor/app.h"
#include "editor/hover_highlight.h"
#include "editor/m30715view.h"
#include "editor/object_link.h"
#include "editor/property_bridge.h"
#include "editor/selection.h"
#include "core/app_helpers.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "render/object_geometry.h"
#include "render/renderer.h"
#include "render/tablesub.h"
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// True when the main selection indexes an existing object.
bool MainIsObject()
{
    const int m = Doc().header.mainSelection;
    return Doc().objects && m >= 0 && m < Doc().header.objectCount;
}

HWND Owner(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

// Whether the point lies inside the polygon (even-odd rule).
bool InsidePolygon(const POINT* points, int count, POINT p)
{
    // Casts a ray to the right of p and counts the edges it crosses. An edge counts when one end
    // is above p.y and the other is at or below it, and its crossing x lies right of p.x. Example:
    // the square (0,0), (10,0), (10,10), (0,10) with p at (5,5) crosses only the right edge, so p
    // is inside.
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const POINT a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            // The y test guarantees the edge is not horizontal, so the divisor is never zero.
            const double x = a.x + static_cast<double>(p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

}   // namespace

// Tried in order: a video preview or in-place editor stops everything; a cell range clears its
// text; no main selection stops. A targeted text frame deletes detached texts without asking.
// Otherwise objects are deleted only after the user answers yes.
void DeleteSelection(CM30715View* view)
{
    if (!view || view->videoPreview.active || view->inPlaceEditor)
        return;
    if (CellRangeInUse()) {
        tableedit::ClearCellText(TableEngine());
        return;
    }
    if (Doc().header.mainSelection < 0)
        return;
    if (view->textFrameTargeted) {
        DeleteDetachedTexts(view);
        return;
    }
    if (ShowMessage(kMsgAskDelete, Owner(view), std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    StopHoverAnimation(view);
    ReleaseHeldObjects(view->clipboard);
    DeleteSelectedObjects(view);
}

void DeleteDetachedTextCommand(CM30715View* view)
{
    DeleteDetachedTexts(view);
}

// Only selected objects on the current slide with detached text lose it, and each such object's
// text layout is invalidated.
void DeleteDetachedTexts(CM30715View* view)
{
    TakeUndoSnapshot();
    const DocumentHeader& h = Doc().header;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (!Doc().objectRuntimes[i].selected || r.slideIndex != h.currentSlide || !r.textDetached)
            continue;
        DeleteTextBuffer(r.text);
        r.text = nullptr;
        r.textLength = 0;
        r.textDetached = 0;
        InvalidateTextLayout(i);
    }
    RefreshView(view, true);
}

// Keeps unselected tables in order at the front, clears their selected flag and returns how many
// were removed. Example: tables A, B, C with B selected become A, C and return 1.
int CompactTables()
{
    DocumentHeader& h = Doc().header;
    int kept = 0;
    for (int t = 0; t < h.tableCount; ++t) {
        if (Doc().tableRuntimes[t].selected)
            continue;
        if (kept != t) {
            std::memcpy(static_cast<void*>(&Doc().tables[kept]), &Doc().tables[t], sizeof(TableRecord));
            std::memcpy(static_cast<void*>(&Doc().tableRuntimes[kept]), &Doc().tableRuntimes[t],
                        sizeof(TableRuntime));
        }
        Doc().tableRuntimes[kept].selected = 0;
        ++kept;
    }
    const int removed = h.tableCount - kept;
    h.tableCount = kept;
    return removed;
}

void DeleteSelectedObjects(CM30715View* view)
{
    TakeUndoSnapshot();
    DocumentHeader& h = Doc().header;
    bool anyTable = false;
    for (int t = 0; t < h.tableCount; ++t)
        anyTable = anyTable || Doc().tableRuntimes[t].selected;
    if (anyTable)
        CompactTables();
    bool anyObject = false;
    for (int i = 0; i < h.objectCount; ++i)
        anyObject = anyObject || Doc().objectRuntimes[i].selected;
    if (anyObject) {
        // Selected records free what they own and are skipped, while kept ones move down in order.
        // Example: with 5 objects and 1 and 3 selected, objects 0, 2 and 4 end at 0, 1 and 2.
        std::vector<int> gone;
        const int count = h.objectCount;
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            ObjectRecord& r = Doc().objects[i];
            if (Doc().objectRuntimes[i].selected) {
                gone.push_back(r.objectNumber);
                if (IPicture* picture = r.picture)
                    picture->Release();
                r.picture = nullptr;
                DeleteTextBuffer(r.text);
                r.text = nullptr;
                DeleteTextBuffer(r.link);
                r.link = nullptr;
                continue;
            }
            if (kept != i) {
                std::memcpy(static_cast<void*>(&Doc().objects[kept]), &r, sizeof(ObjectRecord));
                std::memcpy(static_cast<void*>(&Doc().objectRuntimes[kept]), &Doc().objectRuntimes[i],
                            sizeof(ObjectRuntime));
            }
            ++kept;
        }
        // The tail slots still hold byte copies of pointers now owned by moved records. Clearing
        // them means a later release of a slot, as MakeDecoTextRecord does, cannot free them
        // twice.
        for (int i = kept; i < count; ++i) {
            Doc().objects[i].picture = nullptr;
            Doc().objects[i].text = nullptr;
            Doc().objects[i].link = nullptr;
        }
        h.objectCount = kept;
        // A connector left attached to a deleted object would take the next
        // object that gets its number: its end is set free where it lies.
        for (int i = 0; i < kept; ++i) {
            ObjectRecord& r = Doc().objects[i];
            if (r.kind != kObjectKindConnector)
                continue;
            for (int number : gone) {
                if (r.fromObject == number) {
                    r.fromObject = kNoObject;
                    r.fromPoint = kConnectFree;
                }
                if (r.toObject == number) {
                    r.toObject = kNoObject;
                    r.toPoint = kConnectFree;
                }
            }
        }
        // Indices have shifted, so the main selection is cleared and the runtimes are passed to
        // InvalidateRuntimesAfterReorder.
        h.mainSelection = -1;
        InvalidateRuntimesAfterReorder(Doc());
        RefreshPropertyPane(0, view);
        // The tabs of the deleted picture or video go with it.
        HideSelectionTabs(view);
    }
    RefreshView(view, true);
}

// Deselects every object on the current slide and moves the main selection to the next or previous
// object there, wrapping around the array. Objects on other slides keep their flags. Example: with
// objects 0..4 and only 1 and 3 on the slide, forward from 3 tries 4 and 0, then stops at 1. With
// no other object on the slide, the loop returns to the start.
void CycleSelection(CM30715View* view, bool backwards)
{
    DocumentHeader& h = Doc().header;
    if (!view || !MainIsObject() || h.objectCount < 2)
        return;
    StopHoverAnimation(view);
    for (int i = 0; i < h.objectCount; ++i)
        if (Doc().objects[i].slideIndex == h.currentSlide)
            Doc().objectRuntimes[i].selected = 0;
    int i = h.mainSelection;
    for (int step = 0; step < h.objectCount; ++step) {
        i = backwards ? (i == 0 ? h.objectCount - 1 : i - 1) : (i + 1 == h.objectCount ? 0 : i + 1);
        if (Doc().objects[i].slideIndex == h.currentSlide)
            break;
    }
    h.mainSelection = i;
    Doc().objectRuntimes[i].selected = 1;
    POINT centre;
    GetObjectCentre(Doc(), i, centre, 0);   // a connector: the midpoint of its ends
    ScrollToCentre(view, centre.x, centre.y);
    view->textFrameTargeted = 0;
    RefreshPropertyPane(1, view);
    view->Redraw();
    if (theApp.pageView)
        UpdateStatusBar(false);
}

void CycleSelectedSide(CM30715View* view, bool backwards)
{
    if (!view || view->selectedSide < 0)
        return;
    // Sides wrap in 0..3: forward from 3 gives 0, and backward from 0 gives 3.
    int side = view->selectedSide + (backwards ? -1 : 1);
    if (side > 3)
        side = 0;
    if (side < 0)
        side = 3;
    view->selectedSide = side;
    RefreshPropertyPane(1, view);
    view->Redraw();
}

// Searches from the last object down, so the topmost node on the current slide wins. An outline
// counts as built with at least 3 points before the (-1, -1) end marker and a first point other
// than (0, 0); otherwise the object's box is tested.
int HitNodeOutline(POINT point)
{
    const DocumentHeader& h = Doc().header;
    for (int i = h.objectCount - 1; i >= 0; --i) {
        const ObjectRecord& r = Doc().objects[i];
        if (r.kind != kObjectKindNode || r.slideIndex != h.currentSlide)
            continue;
        const POINT* outline = Doc().objectRuntimes[i].outline[0];
        int n = 0;
        while (n < kOutlinePoints && !(outline[n].x == -1 && outline[n].y == -1))
            ++n;
        bool built = n >= 3;
        for (int k = 0; built && k < n; ++k)
            built = k > 0 || outline[k].x != 0 || outline[k].y != 0;
        if (built) {
            if (InsidePolygon(outline, n, point))
                return i;
            continue;
        }
        // A shape not laid out yet counts by its box.
        RECT box;
        GetObjectRect(Doc(), box, i, 0);
        if (PtInRect(&box, point))
            return i;
    }
    return -1;
}

// Sets text as the link of the node under the drop point, replacing an existing link only after
// the user agrees. Returns 0 with no view, empty text, no node there, a refusal or a failed
// SetObjectLink.
int SetLinkFromDrop(CM30715View* view, const std::string& text)
{
    if (!view || text.empty())
        return 0;
    const int node = HitNodeOutline(view->dropPoint);
    if (node < 0)
        return 0;
    if (Doc().objects[node].link &&
        ShowMessage(kMsgAskOverwriteLink, Owner(view), std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    return SetObjectLink(node, text) ? 1 : 0;
}
