// Which function each arranging and selection command runs, and when the
// ribbon shows it enabled.
#include "editor/selection_commands.h"
#include "editor/app.h"
#include "editor/arrange.h"
#include "editor/m30715view.h"
#include "editor/object_commands.h"
#include "editor/selection.h"
#include "core/undo.h"
#include "res/editor_ids.h"

namespace {

// The arranging commands that take an undo snapshot before they run, with the
// selection they need to be enabled.
struct ArrangeCommand {
    UINT id;
    // The minimum SelectedItemCount (objects plus tables, across the whole document) for the
    // ribbon to enable the command. Distributing needs 3, centring needs 1.
    int atLeast;
    void (*run)(CM30715View* view);
};
// The integers passed to AlignSelection pair with the ids as 1 left, 2 right, 3 top, 4 bottom. The
// MakeSameSize flags are (width, height).
const ArrangeCommand kArrangeCommands[] = {
    {ID_TO_LEFT, 2, [](CM30715View* v) { AlignSelection(v, 1); }},
    {ID_TO_RIGHT, 2, [](CM30715View* v) { AlignSelection(v, 2); }},
    {ID_TO_TOP, 2, [](CM30715View* v) { AlignSelection(v, 3); }},
    {ID_TO_BOTTOM, 2, [](CM30715View* v) { AlignSelection(v, 4); }},
    {ID_TO_V_CEN, 1, [](CM30715View* v) { CentreSelection(v, true); }},
    {ID_TO_H_CEN, 1, [](CM30715View* v) { CentreSelection(v, false); }},
    {ID_TO_H_KIN, 3, [](CM30715View* v) { DistributeSelection(v, false); }},
    {ID_TO_V_KIN, 3, [](CM30715View* v) { DistributeSelection(v, true); }},
    {ID_SAME_W, 2, [](CM30715View* v) { MakeSameSize(v, true, false); }},
    {ID_SAME_H, 2, [](CM30715View* v) { MakeSameSize(v, false, false); }},
    {ID_SAME_WH, 2, [](CM30715View* v) { MakeSameSize(v, true, true); }},
};

// Commands enabled while the main selection is an object.
struct ObjectCommand {
    UINT id;
    void (*run)(CM30715View* view);
};
const ObjectCommand kObjectCommands[] = {
    // The stored angle runs counter-clockwise: a quarter turn right adds 270.
    {ID_ROUND_ZERO, [](CM30715View* v) { RotateSelection(v, true, 0); }},
    {ID_ROUND_90, [](CM30715View* v) { RotateSelection(v, true, 270); }},
    {ID_ROUND_180, [](CM30715View* v) { RotateSelection(v, true, 180); }},
    {ID_ROUND_270, [](CM30715View* v) { RotateSelection(v, true, 90); }},
    {ID_LEFT_TOP, AlignTextLeftTop},
    {ID_TEXT_ONLY, MakeTextOnly},
    {ID_TEXT_CENTER, CentreTextFrames},
};

struct SelectCommand {
    UINT id;
    int type;
};
// UpdateSelectionCommand has no branch for these ids, so it returns false for them.
const SelectCommand kSelectCommands[] = {
    {kCmdSelectAll, kSelectAll},     {kCmdSelectNodes, kSelectNodes},
    {kCmdSelectConnectors, kSelectConnectors}, {kCmdSelectTables, kSelectTables},
    {kCmdSelectTextFrames, kSelectTextFrames},
};

// A table as main selection reorders the tables, and anything else reorders the objects. The view
// is refreshed only when the reorder reports that it did something.
void Restack(CM30715View* view, bool toFront)
{
    if (!HasMainSelection())
        return;
    const int done = Doc().header.mainSelection >= kTableSelectionBase ? ReorderTables(view, toFront)
                                                                        : ReorderObjects(view, toFront);
    if (done)
        RefreshView(view, true);
}

bool FlipEnabled(const CM30715View* view)
{
    const ObjectRecord* r = MainObject();
    if (!r || (view && view->textFrameTargeted))
        return false;
    // Flipping is off with no main object, in text-frame mode, or when the main object is a
    // picture node.
    return !(r->kind == kObjectKindNode && r->nodeType == kNodeTypePicture);
}

}   // namespace

bool RunSelectionCommand(CM30715View* view, UINT id)
{
    // The lookup order is the arrange table, the object table, the select table, then the switch.
    // An id found in any of them returns true even when nothing ran.
    for (const ArrangeCommand& c : kArrangeCommands)
        if (c.id == id) {
            // Running needs only a main selection, while the enabled state needs atLeast selected
            // items. The snapshot is taken only when the command actually runs.
            if (HasMainSelection()) {
                TakeUndoSnapshot();
                c.run(view);
            }
            return true;
        }
    for (const ObjectCommand& c : kObjectCommands)
        if (c.id == id) {
            // Unlike the arranging commands, these run without an undo snapshot here.
            if (MainObject())
                c.run(view);
            return true;
        }
    for (const SelectCommand& c : kSelectCommands)
        if (c.id == id) {
            SelectByType(view, c.type);
            return true;
        }
    // These commands run with no selection check at this level.
    switch (id) {
    case ID_REVERSE_H:
    case ID_REVERSE_V:
        FlipSelection(view, id == ID_REVERSE_V);
        return true;
    case ID_MOST_TOP:
    case ID_MOST_BACK:
        Restack(view, id == ID_MOST_TOP);
        return true;
    case ID_CHANGE_POS:
        SwapSelectedPair(view);
        return true;
    case kCmdToggleBold:
        ToggleBold(view);
        return true;
    case kCmdEditText:
        EditObjectText(view);
        return true;
    default:
        return false;
    }
}

bool UpdateSelectionCommand(CM30715View* view, FwCmdUI& ui)
{
    for (const ArrangeCommand& c : kArrangeCommands)
        if (c.id == ui.id) {
            // The count covers selected items on every slide, not only the current one.
            ui.Enable(SelectedItemCount() >= c.atLeast);
            return true;
        }
    for (const ObjectCommand& c : kObjectCommands)
        if (c.id == ui.id) {
            ui.Enable(MainObject() != nullptr);
            return true;
        }
    switch (ui.id) {
    case ID_REVERSE_H:
    case ID_REVERSE_V:
        ui.Enable(FlipEnabled(view));
        return true;
    case ID_MOST_TOP:
    case ID_MOST_BACK:
        // A table as main selection restacks the tables.
        ui.Enable(HasMainSelection());
        return true;
    case ID_CHANGE_POS: {
        int objects, tables;
        CountSelected(objects, tables);
        // Enabled for exactly two objects or exactly two tables. Two objects plus one table is
        // still enabled, and one of each is not.
        ui.Enable(objects == 2 || tables == 2);
        return true;
    }
    default:
        return false;
    }
}
