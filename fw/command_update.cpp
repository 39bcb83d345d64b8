/*
 * Keeps a flat list of elements showing commands, each tagged with its id, and known_, the last
 * state pushed per id. Update asks query_ once per distinct id and pushes to every element with
 * that id only when the enabled or checked state differs from known_. AddMenuItems flattens a menu
 * into elements, and menus_ records which added menu each submenu belongs to so RemoveMenu can
 * drop them all.
 */
#include "fw/command_update.h"
#include <algorithm>
#include <set>

FwCommandUpdater::~FwCommandUpdater()
{
    // Leaves the idle handlers so the loop never calls a destroyed updater.
    Unregister();
}

void FwCommandUpdater::AddMenuItems(HMENU menu, HMENU top)
{
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (info.hSubMenu)
            AddMenuItems(info.hSubMenu, top);
        else if (!(info.fType & MFT_SEPARATOR) && info.wID != 0)
            elements_.push_back({info.wID, menu, nullptr, nullptr});
    }
    // Each submenu is recorded before its parent, paired with the menu given to AddMenu.
    menus_.emplace_back(menu, top);
}

void FwCommandUpdater::AddMenu(HMENU menu)
{
    if (!menu)
        return;
    // Re-adding a menu drops its old items first so they are not listed twice, and clearing known_
    // makes the next update push every state to the new items.
    RemoveMenu(menu);
    AddMenuItems(menu, menu);
    known_.clear();
}

void FwCommandUpdater::RemoveMenu(HMENU menu)
{
    std::set<HMENU> parts;
    for (const auto& m : menus_) {
        if (m.second == menu)
            parts.insert(m.first);
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [&](const Element& e) { return e.menu && parts.count(e.menu); }),
                    elements_.end());
    menus_.erase(std::remove_if(menus_.begin(), menus_.end(),
                                [&](const std::pair<HMENU, HMENU>& m) { return m.second == menu; }),
                 menus_.end());
}

void FwCommandUpdater::AddButton(HWND button, UINT id)
{
    if (!button)
        return;
    elements_.push_back({id, nullptr, button, nullptr});
    // Forgetting the cached state makes the next update push to the new button even when the state
    // has not changed.
    known_.erase(id);
}

void FwCommandUpdater::RemoveButton(HWND button)
{
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [&](const Element& e) { return e.button == button; }),
                    elements_.end());
}

void FwCommandUpdater::AddSink(UINT id, Sink sink)
{
    if (!sink)
        return;
    elements_.push_back({id, nullptr, nullptr, std::move(sink)});
    known_.erase(id);
}

void FwCommandUpdater::Push(const Element& e, const FwCmdUI& ui)
{
    if (e.menu) {
        EnableMenuItem(e.menu, e.id, MF_BYCOMMAND | (ui.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(e.menu, e.id, MF_BYCOMMAND | (ui.checked ? MF_CHECKED : MF_UNCHECKED));
    } else if (e.button) {
        if (!IsWindow(e.button))
            return;
        EnableWindow(e.button, ui.enabled);
        // Only check boxes and radio buttons take BM_SETCHECK; push buttons are just enabled or
        // greyed.
        LONG_PTR type = GetWindowLongPtrA(e.button, GWL_STYLE) & BS_TYPEMASK;
        bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                         type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        if (checkable)
            SendMessageA(e.button, BM_SETCHECK, ui.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (e.sink) {
        e.sink(ui);
    }
}

int FwCommandUpdater::Update()
{
    if (!query_)
        return 0;
    // Buttons that are gone leave the list.
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const Element& e) { return e.button && !IsWindow(e.button); }),
                    elements_.end());
    // A set, so a command shown by both a menu item and a button is queried once.
    std::set<UINT> ids;
    for (const Element& e : elements_)
        ids.insert(e.id);
    int changed = 0;
    for (UINT id : ids) {
        FwCmdUI ui = query_(id);
        auto known = known_.find(id);
        if (known != known_.end() && known->second.enabled == ui.enabled &&
            known->second.checked == ui.checked)
            continue;
        // known_ is written before pushing, so a sink that calls Update again finds this state
        // already pushed.
        known_[id] = {ui.enabled, ui.checked};
        ++changed;
        // Copy: a sink may add or remove elements.
        std::vector<Element> shown;
        for (const Element& e : elements_) {
            if (e.id == id)
                shown.push_back(e);
        }
        for (const Element& e : shown)
            Push(e, ui);
    }
    return changed;
}

bool FwCommandUpdater::OnIdle(int count)
{
    // Update runs only when count is 0, so idle calls with higher counts do no work.
    if (count == 0)
        Update();
    return false;
}
