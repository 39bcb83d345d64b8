/*
 * Maps the ribbon's colour sliders and two reset buttons onto parameter cells of every selected
 * decorated text. RunDecoColourCommand finds the command in kSliders or among the resets and
 * passes the value to SetCells. SetCells writes the cells, takes one undo snapshot before its
 * first write, re-renders each changed object and then refreshes the view once.
 * UpdateDecoColourCommand enables the same set of ids while a main selection exists.
 */
#include "editor/deco_colour_commands.h"
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include "core/app_helpers.h"
#include "core/undo.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "decotext/deco_presets.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/ribbon.h"
#include "res/editor_ids.h"

namespace {

// Pairs a ribbon slider id with the index into ObjectRecord::params that its position is written
// to.
struct ColourSlider {
    UINT id;
    int cell;   // the decorated text's parameter the slider sets
};

const ColourSlider kSliders[] = {
    {ID_SLIDER_R, kDecoCellBalanceRed},
    {ID_SLIDER_G, kDecoCellBalanceGreen},
    {ID_SLIDER_B, kDecoCellBalanceBlue},
    {ID_SLIDER_BRIGHT, kDecoCellBrightness},
};

int Clamp(int v)
{
    // Keeps a slider value within -127..127, so a position of 200 is stored as 127 and -300 as
    // -127.
    return v < -127 ? -127 : (v > 127 ? 127 : v);
}

// Sets the cells of every selected decorated text and renders those that
// changed; the first change takes the undo step.
void SetCells(CM30715View* view, const std::initializer_list<int>& cells, int value)
{
    bool changed = false;
    for (int i = 0; Doc().objects && i < Doc().header.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (!Doc().objectRuntimes[i].selected || r.kind != kObjectKindDecoText)
            continue;
        // An object whose listed cells all already hold the value is skipped, so it is neither
        // rendered again nor counted as a change.
        bool differs = false;
        for (int cell : cells)
            differs |= r.params[cell] != value;
        if (!differs)
            continue;
        // The undo snapshot is taken only once, before the first object is written, so one command
        // is one undo step.
        if (!changed)
            TakeUndoSnapshot();
        changed = true;
        for (int cell : cells)
            r.params[cell] = value;
        DecoTextEngine().Render(Doc(), i);
    }
    // When no object changed, the view and status bar are left alone.
    if (!changed)
        return;
    RefreshView(view, true);
    UpdateStatusBar(false);
}

}  // namespace

bool RunDecoColourCommand(UINT id, FwRibbon* ribbon, CM30715View* view)
{
    // With no main selection the tab's own ids still return true, so the command counts as handled
    // even though nothing is written.
    if (Doc().header.mainSelection < 0)
        return id == ID_RESET1_BTN || id == ID_RESET2_BTN ||
               std::any_of(std::begin(kSliders), std::end(kSliders), [id](const ColourSlider& s) { return s.id == id; });
    for (const ColourSlider& s : kSliders)
        if (s.id == id) {
            // A null ribbon makes the value 0, the same as a reset.
            SetCells(view, {s.cell}, Clamp(ribbon ? ribbon->GetSliderPos(id) : 0));
            return true;
        }
    if (id == ID_RESET1_BTN) {
        SetCells(view, {kDecoCellBalanceRed, kDecoCellBalanceGreen, kDecoCellBalanceBlue}, 0);
        // The slider positions are written after the cells, so the ribbon shows 0 even when no
        // text changed.
        for (UINT slider : {ID_SLIDER_R, ID_SLIDER_G, ID_SLIDER_B})
            if (ribbon)
                ribbon->SetSliderPos(slider, 0);
        return true;
    }
    if (id == ID_RESET2_BTN) {
        SetCells(view, {kDecoCellBrightness}, 0);
        if (ribbon)
            ribbon->SetSliderPos(ID_SLIDER_BRIGHT, 0);
        return true;
    }
    return false;
}

bool UpdateDecoColourCommand(FwCmdUI& ui)
{
    const bool ours = ui.id == ID_RESET1_BTN || ui.id == ID_RESET2_BTN ||
                      std::any_of(std::begin(kSliders), std::end(kSliders),
                                  [&ui](const ColourSlider& s) { return s.id == ui.id; });
    if (!ours)
        return false;
    ui.Enable(Doc().header.mainSelection >= 0);
    return true;
}
