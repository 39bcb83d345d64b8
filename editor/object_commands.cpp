// Selecting by kind, the selection's text, stacking order, quarter turns and
// text attributes.
#include "editor/object_commands.h"
#include "core/doc_buffers.h"
#include "editor/property_bridge.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include "editor/app.h"
#include "editor/connector_drag.h"
#include "editor/hover_highlight.h"
#include "editor/in_place_edit.h"
#include "editor/object_move.h"
#include "editor/selection.h"
#include "editor/text_dlg.h"
#include "editor/m30715view.h"
#include "core/show_message.h"
#include "core/message_ids.h"
#include "core/undo.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "render/object_geometry.h"

namespace {

// One full turn in radians, the unit all stored angles are kept in.
const double kFullTurn = 6.283185307;

DocumentHeader& Header()
{
    return Doc().header;
}

// True for a selected table on the current slide; the table counterpart of SelectedOnSlide.
bool TableSelectedOnSlide(int t)
{
    return Doc().tableRuntimes[t].selected && Doc().tables[t].slideIndex == Header().currentSlide;
}

void Refresh(CM30715View* view)
{
    RefreshView(view, true);
}

void RefreshPane(CM30715View* view, int code)
{
    RefreshPropertyPane(code, view);
}

bool InVideoTest(const CM30715View* view)
{
    return view && view->videoPreview.active;
}

// Corrects by at most one turn: -0.5 gives 5.783, but an angle more than a turn outside the range
// stays outside it.
double Normalised(double a)
{
    if (a < 0)
        a += kFullTurn;
    if (a > kFullTurn)
        a -= kFullTurn;
    return a;
}

// An absolute turn sets the angle; a relative turn adds to it, except that 0 degrees resets it to
// 0. E.g. old 1.0 plus 90 degrees (1.5708) gives 2.5708.
double TurnedAngle(double old, bool relative, int degrees, double angle)
{
    if (!relative)
        return Normalised(angle);
    return degrees == 0 ? 0.0 : Normalised(old + angle);
}

void ReplaceObjectText(ObjectRecord& r, const std::string& text)
{
    // If allocation fails the old text stays; the stored length excludes the zero.
    char* block = NewTextBuffer(text.size() + 1);
    if (!block)
        return;
    std::memcpy(block, text.c_str(), text.size() + 1);
    DeleteTextBuffer(r.text);
    r.text = block;
    r.textLength = static_cast<int>(text.size());
}

void RemoveText(ObjectRecord& r)
{
    DeleteTextBuffer(r.text);
    r.text = nullptr;
    r.textLength = 0;
}

// Puts the selected records of a pool after (toFront) or before the others,
// each group in its old order, through a copy, under an undo snapshot. False
// (nothing changed) when no copy could be made.
template <class Record, class Runtime, class Selected>
bool Restack(CM30715View* view, Record* records, Runtime* runtimes, int count, bool toFront, Selected selected,
             int* newIndexOf)
{
    // Room for at least one record, so malloc is never asked for 0 bytes.
    Record* copy = static_cast<Record*>(std::malloc(sizeof(Record) * (count > 0 ? count : 1)));
    Runtime* copyRuntimes = static_cast<Runtime*>(std::malloc(sizeof(Runtime) * (count > 0 ? count : 1)));
    if (!copy || !copyRuntimes) {
        std::free(copy);
        std::free(copyRuntimes);
        ShowMessage(kMsgNoMemory, nullptr, std::string(), MB_OK | MB_ICONHAND);
        return false;
    }
    // The snapshot is taken only after both copies exist, so a failed allocation leaves no undo
    // step.
    TakeUndoSnapshot();
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 takes the unselected records when toFront and the selected ones otherwise; pass 1
        // takes the rest. E.g. four records with 1 and 3 selected, toFront, give the order 0, 2,
        // 1, 3 and newIndexOf[1] = 2.
        const bool takeSelected = (pass == 0) != (toFront != 0);
        for (int i = 0; i < count; ++i) {
            if (selected(i) != takeSelected)
                continue;
            std::memcpy(static_cast<void*>(&copy[n]), &records[i], sizeof(Record));
            std::memcpy(static_cast<void*>(&copyRuntimes[n]), &runtimes[i], sizeof(Runtime));
            if (newIndexOf)
                newIndexOf[i] = n;
            ++n;
        }
    }
    // Over the two passes each record is taken exactly once, so the copy fills all count slots.
    std::memcpy(static_cast<void*>(records), copy, sizeof(Record) * count);
    std::memcpy(static_cast<void*>(runtimes), copyRuntimes, sizeof(Runtime) * count);
    std::free(copy);
    std::free(copyRuntimes);
    return true;
}

template <class Record, class Runtime>
void SwapEntries(Record* records, Runtime* runtimes, int a, int b)
{
    // Records and their runtime state move together, so selection flags stay with their objects.
    std::swap(records[a], records[b]);
    std::swap(runtimes[a], runtimes[b]);
}

// The first two indexes of `count` for which `pick` holds; false when fewer.
template <class Pick>
bool FirstTwo(int count, Pick pick, int& a, int& b)
{
    a = b = -1;
    // Stops once the second match is found; the first match fills a and the next fills b.
    for (int i = 0; i < count && b < 0; ++i) {
        if (!pick(i))
            continue;
        (a < 0 ? a : b) = i;
    }
    return b >= 0;
}

void RotateConnector(int i, int degrees, double angle)
{
    ObjectRecord& r = Doc().objects[i];
    POINT m;
    CMathSub::MidPoint(m, r.fromX, r.fromY, r.toX, r.toY);
    // A straight connector turned by 0 degrees is levelled, with both ends taking the midpoint's
    // y; one whose ends are under 5 apart horizontally is left alone.
    if (r.arcKind == kArcStraight && degrees == 0) {
        if (std::abs(r.fromX - r.toX) < 5)
            return;
        r.fromY = r.toY = m.y;
        theApp.arcSub.UpdateAttachedEnds(Doc(), i);
        return;
    }
    // Every other case turns both ends round the midpoint by angle, and the five x,y pairs of
    // params when there are control points, then clamps the connector and updates its attached
    // ends.
    auto turn = [&](int& x, int& y) {
        POINT out;
        CMathSub::RotatePoint(false, m, POINT{x, y}, angle, out);
        x = out.x;
        y = out.y;
    };
    turn(r.fromX, r.fromY);
    turn(r.toX, r.toY);
    if (r.arcKind == kArcCurve1 || theApp.arcSub.HasControlPoints(Doc(), i))
        for (int k = 0; k < 5; ++k)
            turn(r.params[2 * k], r.params[2 * k + 1]);
    ClampArcToSlide(i, 0);
    theApp.arcSub.UpdateAttachedEnds(Doc(), i);
}

// The text-attribute commands: under an undo snapshot, `change` works on each
// selected object that has a text and says whether it changed it; then the
// pane and the view show the change.
template <class Change>
void ChangeSelectedTexts(CM30715View* view, Change change)
{
    if (!MainObject())
        return;
    // The snapshot is taken even when no text changes; the pane and the view refresh only after a
    // change.
    TakeUndoSnapshot();
    bool changed = false;
    for (int i = 0; i < Header().objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (SelectedOnSlide(i) && HasObjectText(r) && change(i, r))
            changed = true;
    }
    if (changed) {
        RefreshPane(view, 1);
        Refresh(view);
    }
}

}   // namespace

bool HasObjectText(const ObjectRecord& r)
{
    return r.text && !IsMediaNode(r);
}

void SelectByType(CM30715View* view, int type)
{
    if (InVideoTest(view) || !Doc().objects)
        return;
    DocumentHeader& h = Header();
    ObjectRuntime* rt = Doc().objectRuntimes;
    TableRuntime* trt = Doc().tableRuntimes;
    // Tables and text frames clear all object flags; nodes, connectors and text frames clear all
    // table flags; kSelectAll clears neither, so selections on other slides remain.
    const bool objectKind = type == kSelectNodes || type == kSelectConnectors;
    if (type == kSelectTables || type == kSelectTextFrames)
        for (int i = 0; i < h.objectCount; ++i)
            rt[i].selected = 0;
    if (objectKind || type == kSelectTextFrames)
        for (int t = 0; t < h.tableCount; ++t)
            trt[t].selected = 0;
    if (type != kSelectTables) {
        int last = -1;
        // Every object on the current slide has its flag set or cleared by the filter, and
        // kSelectAll takes them all; objects on other slides are untouched.
        for (int i = 0; i < h.objectCount; ++i) {
            const ObjectRecord& r = Doc().objects[i];
            if (r.slideIndex != h.currentSlide)
                continue;
            bool take = true;
            if (objectKind)
                take = r.kind == (type == kSelectNodes ? kObjectKindNode : kObjectKindConnector);
            else if (type == kSelectTextFrames)
                take = HasObjectText(r) && r.textDetached;
            rt[i].selected = take ? 1 : 0;
            if (take)
                last = i;
        }
        // The last object taken becomes the main selection; when none is taken, the main selection
        // stays as it was.
        if (last >= 0)
            h.mainSelection = last;
        if (type == kSelectTextFrames) {
            if (last >= 0 && view)
                view->textFrameTargeted = 1;
        } else if (view) {
            view->textFrameTargeted = 0;
        }
    }
    // Tables are handled last, so with kSelectAll a table on the slide becomes the main selection
    // whenever one exists.
    if (type == kSelectAll || type == kSelectTables) {
        int last = -1;
        for (int t = 0; t < h.tableCount; ++t)
            if (Doc().tables[t].slideIndex == h.currentSlide) {
                trt[t].selected = 1;
                last = t;
            }
        if (last >= 0)
            h.mainSelection = kTableSelectionBase + last;
    }
    // Any main selection ends a cell selection.
    if (h.mainSelection != -1)
        EndCellSelection(view);
    if (view)
        view->Redraw();
}

int EditObjectText(CM30715View* view)
{
    if (!MainObject())
        return 0;
    const ObjectRecord& r = Doc().objects[Header().mainSelection];
    CTextDlg dialog(view ? view->Handle() : nullptr);
    // The dialog starts empty for media nodes and for objects without text.
    if (HasObjectText(r))
        dialog.text = ToEditText(static_cast<const char*>(r.text));
    if (dialog.DoModal() != IDOK)
        return 0;
    // The reply goes through ReplaceSelectedTexts, which may ask whether to apply it to every
    // selected object.
    return ReplaceSelectedTexts(view, FromEditText(dialog.text));
}

int ReplaceSelectedTexts(CM30715View* view, const std::string& text)
{
    if (!MainObject())
        return 0;
    const DocumentHeader& h = Header();
    bool all = false;
    // With several selected, Yes applies the text to all selected objects on the slide, No only to
    // the main object, and Cancel to none.
    if (SelectedItemCount() > 1) {
        const int answer = ShowMessage(kMsgTextForAll, view ? view->Handle() : nullptr, std::string(),
                                       MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return 0;
        all = answer == IDYES;
    }
    TakeUndoSnapshot();
    for (int i = 0; i < h.objectCount; ++i) {
        if (all ? !SelectedOnSlide(i) : i != h.mainSelection)
            continue;
        ObjectRecord& r = Doc().objects[i];
        if (IsMediaNode(r))
            continue;   // its buffer holds the video or GIF, not a text
        // A non-empty text replaces the old one; an empty text removes it, except that decorated
        // texts keep theirs and a message is shown.
        if (!text.empty()) {
            ReplaceObjectText(r, text);
            // A decorated text shows its text only through its picture.
            if (r.kind == kObjectKindDecoText)
                DecoTextEngine().Render(Doc(), i);
        } else if (r.kind == kObjectKindDecoText) {
            ShowMessage(kMsgDecoTextKeepsText, view ? view->Handle() : nullptr, std::string(),
                        MB_OK | MB_ICONINFORMATION);
            continue;
        } else {
            RemoveText(r);
        }
        InvalidateTextLayout(i);
    }
    Refresh(view);
    return 1;
}

int ReorderObjects(CM30715View* view, bool toFront)
{
    DocumentHeader& h = Header();
    if (!Doc().objects)
        return 0;
    const int count = h.objectCount;
    if (!Restack(view, Doc().objects, Doc().objectRuntimes, count, toFront, SelectedOnSlide, nullptr))
        return 0;
    // After restacking, the selected records sit at the end (front) or the start, so the main
    // selection becomes the last or the first index, which is a selected record whenever one was
    // selected.
    h.mainSelection = toFront ? count - 1 : 0;
    return 1;
}

int ReorderTables(CM30715View* view, bool toFront)
{
    DocumentHeader& h = Header();
    if (!Doc().tables)
        return 0;
    const int count = h.tableCount;
    // Restack fills newIndex for every index below count.
    int newIndex[kTablePoolSlots];
    if (!Restack(view, Doc().tables, Doc().tableRuntimes, count, toFront, TableSelectedOnSlide, newIndex))
        return 0;
    // The cell selection follows its table.
    CTableSub& tables = theApp.tableSub;
    // The table index of the cell selection is moved to the table's new place.
    if (tables.cellTable >= 0 && tables.cellTable < count)
        tables.cellTable = newIndex[tables.cellTable];
    h.mainSelection = kTableSelectionBase + (toFront ? count - 1 : 0);
    return 1;
}

int SwapSelectedPair(CM30715View* view)
{
    const DocumentHeader& h = Header();
    if (!Doc().objects)
        return 0;
    int objects, tables;
    // Objects and tables are counted separately, and both pairs may be swapped in the same call.
    CountSelected(objects, tables);
    int a = -1, b = -1, ta = -1, tb = -1;
    // Both of a pair must lie on the current slide.
    const bool swapObjects = objects == 2 && FirstTwo(h.objectCount, SelectedOnSlide, a, b);
    const bool swapTables = tables == 2 && FirstTwo(h.tableCount, TableSelectedOnSlide, ta, tb);
    if (!swapObjects && !swapTables)
        return 0;
    TakeUndoSnapshot();
    if (swapObjects)
        SwapEntries(Doc().objects, Doc().objectRuntimes, a, b);
    if (swapTables)
        SwapEntries(Doc().tables, Doc().tableRuntimes, ta, tb);
    Refresh(view);
    return 1;
}

void RotateSelection(CM30715View* view, bool relative, int degrees)
{
    const DocumentHeader& h = Header();
    if (!Doc().objects)
        return;
    TakeUndoSnapshot();
    // atan(1) * 4 is pi, so degrees become radians: 90 gives 1.5708.
    const double angle = std::atan(1.0) * degrees * 4 / 180;
    const bool frames = view && view->textFrameTargeted;
    for (int i = 0; i < h.objectCount; ++i) {
        if (!SelectedOnSlide(i))
            continue;
        ObjectRecord& r = Doc().objects[i];
        // When text frames are targeted, only the text angles turn.
        if (frames) {
            r.textAngle = TurnedAngle(r.textAngle, relative, degrees, angle);
        } else if (r.kind == kObjectKindNode) {
            r.rotation = TurnedAngle(r.rotation, relative, degrees, angle);
            // A turned node is kept on the slide, its outline is rebuilt, and attached connector
            // ends follow it.
            ClampObjectToSlide(i, 1);
            theApp.nodeSub.BuildOutline(Doc(), i, 0);
            theApp.arcSub.UpdateAttachedEnds(Doc(), i);
        } else if (r.kind == kObjectKindDecoText) {
            // A decorated text always takes the angle as absolute, whatever `relative` says.
            r.rotation = Normalised(angle);
        } else if (r.kind == kObjectKindConnector) {
            RotateConnector(i, degrees, angle);
        }
    }
    Refresh(view);
}

void ToggleBold(CM30715View* view)
{
    if (InVideoTest(view) || !Doc().objects)
        return;
    const DocumentHeader& h = Header();
    if (MainObject()) {
        // The new state is the opposite of the main object's and is applied to every selected
        // text, so a mixed selection becomes uniform.
        const int bold = Doc().objects[h.mainSelection].fontBold ? 0 : 1;
        ChangeSelectedTexts(view, [bold](int i, ObjectRecord& r) {
            if ((r.fontBold != 0) == (bold != 0))
                return false;
            r.fontBold = bold;
            InvalidateTextLayout(i);
            return true;
        });
        return;
    }
    CTableSub& engine = theApp.tableSub;
    // Cells change only when there is no object or table main selection and a cell range exists.
    if (h.mainSelection != -1 || !engine.HasCellSelection(Doc()))
        return;
    TableRecord& t = Doc().tables[engine.cellTable];
    // The state is taken from the first cell of the range; the snapshot is taken at the first cell
    // that changes, and none is taken when all cells already match.
    const int bold = t.cells[engine.firstColumn][engine.firstRow].fontBold ? 0 : 1;
    bool snapshot = false;
    for (int c = engine.firstColumn; c <= engine.lastColumn; ++c)
        for (int r = engine.firstRow; r <= engine.lastRow; ++r) {
            TableCell& cell = t.cells[c][r];
            if (cell.fontBold == bold)
                continue;
            if (!snapshot)
                TakeUndoSnapshot();
            snapshot = true;
            cell.fontBold = bold;
        }
    if (snapshot)
        Refresh(view);
}

void AlignTextLeftTop(CM30715View* view)
{
    ChangeSelectedTexts(view, [](int i, ObjectRecord& r) {
        // The layout is invalidated even when nothing changed.
        const bool changed = r.alignH != kAlignLeft || r.alignV != kAlignTop;
        r.alignH = kAlignLeft;
        r.alignV = kAlignTop;
        InvalidateTextLayout(i);
        return changed;
    });
}

void MakeTextOnly(CM30715View* view)
{
    ChangeSelectedTexts(view, [](int, ObjectRecord& r) {
        // A detached text frame loses its own fill and line colours; an attached text clears the
        // object's fill kind and line colour instead.
        int& fill = r.textDetached ? r.frameFillColour : r.fill.fillKind;
        int& line = r.textDetached ? r.frameLineColour : r.lineColour;
        const int noFill = r.textDetached ? kNoColour : kFillNone;
        const bool changed = fill != noFill || line != kNoColour;
        fill = noFill;
        line = kNoColour;
        return changed;
    });
}

void CentreTextFrames(CM30715View* view)
{
    if (!MainObject())
        return;
    const DocumentHeader& h = Header();
    auto framed = [](int i) {
        const ObjectRecord& r = Doc().objects[i];
        return SelectedOnSlide(i) && HasObjectText(r) && r.textDetached;
    };
    int first = -1, second = -1;
    // Used only to learn whether any framed text exists.
    FirstTwo(h.objectCount, framed, first, second);
    if (first < 0)
        return;
    StopHoverAnimation(view);
    TakeUndoSnapshot();
    for (int i = 0; i < h.objectCount; ++i) {
        if (!framed(i))
            continue;
        ObjectRecord& r = Doc().objects[i];
        POINT centre, middle;
        GetObjectCentre(Doc(), i, centre, 1);
        // Moves the text rectangle so its middle meets the object's centre: centre (100, 100) and
        // rectangle (40, 80)-(80, 100), whose middle is (60, 90), give a shift of (40, 10).
        CMathSub::MidPoint(middle, r.textRect.left, r.textRect.top, r.textRect.right, r.textRect.bottom);
        OffsetRect(&r.textRect, centre.x - middle.x, centre.y - middle.y);
    }
    Refresh(view);
}
