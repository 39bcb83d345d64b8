// The next pop-up menu this thread shows, seen while it is up: where it
// stands and what it holds. Menus run a loop of their own until the user
// chooses; the watch looks for one from a timer of the thread, which that
// loop runs too, notes it and closes it, as the user's Escape would.
#pragma once
#include <windows.h>
#include <algorithm>
#include <functional>
#include <vector>

class PopupMenuWatch {
public:
    PopupMenuWatch() : timer_(SetTimer(nullptr, 0, 20, Look)) { Active() = this; }
    ~PopupMenuWatch()
    {
        KillTimer(nullptr, timer_);
        if (Active() == this)
            Active() = nullptr;
    }
    PopupMenuWatch(const PopupMenuWatch&) = delete;
    PopupMenuWatch& operator=(const PopupMenuWatch&) = delete;

    bool HasItem(UINT id) const { return std::find(items.begin(), items.end(), id) != items.end(); }
    bool IsDisabled(UINT id) const { return std::find(disabled.begin(), disabled.end(), id) != disabled.end(); }

    bool shown = false;
    RECT where = {0, 0, 0, 0};   // the menu's window, on the screen
    std::vector<UINT> items;     // the commands it offers, disabled ones too
    std::vector<UINT> disabled;  // those of them greyed
    std::function<void()> whileShown;   // run once, while the menu is up

private:
    static PopupMenuWatch*& Active()
    {
        static PopupMenuWatch* active = nullptr;
        return active;
    }
    static BOOL CALLBACK FindMenu(HWND w, LPARAM found)
    {
        char name[16] = {};
        GetClassNameA(w, name, sizeof name);
        if (lstrcmpA(name, "#32768") != 0 || !IsWindowVisible(w))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = w;
        return FALSE;
    }
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD)
    {
        PopupMenuWatch* watch = Active();
        if (!watch || watch->shown)
            return;
        HWND menuWindow = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindMenu, reinterpret_cast<LPARAM>(&menuWindow));
        if (!menuWindow)
            return;
        watch->shown = true;
        GetWindowRect(menuWindow, &watch->where);
        if (HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)))
            for (int k = 0; k < GetMenuItemCount(menu); ++k) {
                watch->items.push_back(GetMenuItemID(menu, k));
                if (GetMenuState(menu, (UINT)k, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED))
                    watch->disabled.push_back(GetMenuItemID(menu, k));
            }
        if (watch->whileShown)
            watch->whileShown();
        EndMenu();
    }

    UINT_PTR timer_;
};
