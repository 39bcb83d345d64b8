// The drop-down of a ribbon gallery: a popup window showing every item of the
// gallery's image strip in rows; a click on an item chooses it.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "fw/ribbon.h"

class FwRibbon::DropDown : public FwWnd {
public:
    // Called with the chosen item, or -1 when the drop-down closed without a choice.
    using Done = std::function<void(int item)>;

    // Opens the popup at `screen` (its top-left corner), owned by `owner`.
    // `tips` are the items' tooltips.
    bool Open(HWND owner, const FwRibbonElement& e, int columns, int selection, POINT screen,
              std::vector<std::string> tips, Done done);
    void Close(int item);
    bool IsOpen() const { return hwnd_ && IsWindow(hwnd_); }
    // The item's rectangle in the popup's client coordinates.
    RECT ItemRect(int item) const;
    int ItemAt(POINT p) const;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnEraseBackground(HDC) override { return true; }
    bool OnMouse(const FwMouseEvent& e) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    FwRibbonElement element_;
    int columns_ = 1;
    int selection_ = -1;
    int hot_ = -1;
    bool closing_ = false;
    std::vector<std::string> tips_;
    HWND tooltip_ = nullptr;
    Done done_;
};
