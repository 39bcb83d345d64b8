// The drop-down palette of a colour item: an optional automatic entry on top,
// a palette of 40 colours in 8 columns, and an optional button for the colour
// dialog at the bottom. It takes the mouse while open (a click outside closes
// it) and is driven by keys its owner passes on (the owner keeps the focus).
#pragma once
#include <windows.h>
#include <string>
#include "fw/wnd.h"

class FwColourPopupHost {
public:
    virtual ~FwColourPopupHost() = default;
    // The popup has closed by the time these are called.
    virtual void OnColourPicked(COLORREF colour) = 0;   // kFwNoColour for the automatic entry
    virtual void OnColourOther() = 0;                   // the colour-dialog button
    virtual void OnColourCancelled() = 0;
};

class FwColourPopup : public FwWnd {
public:
    static constexpr int kColumns = 8;
    static constexpr int kPaletteSize = 40;
    static COLORREF PaletteColour(int i);
    // Entries: kAutomatic, the palette 0..kPaletteSize-1, kOther.
    static constexpr int kAutomatic = -1;
    static constexpr int kOther = kPaletteSize;

    struct Options {
        COLORREF current;
        std::string automaticLabel;   // empty: no automatic entry
        std::string otherLabel;       // empty: no colour-dialog button
        HFONT font;
    };
    // Opens below (or, without room, above) the screen rectangle `anchor`.
    bool Open(HWND owner, const RECT& anchor, const Options& options, FwColourPopupHost* host);
    // Closes without a choice (no callback).
    void Close();
    bool IsOpen() const { return hwnd_ != nullptr; }

    // The entry under a client point, or -2 for none.
    int HitTest(POINT pt) const;
    // Client rectangle of an entry (empty when the popup has no such entry).
    RECT EntryRect(int entry) const;
    int HotEntry() const { return hot_; }
    // Arrow keys, Enter (pick the hot entry), Esc (cancel); true when used.
    bool Key(UINT virtualKey);
    // Picks an entry as a click on it would.
    void Pick(int entry);

protected:
    void OnPaint(HDC dc, const RECT& client) override;
    bool OnMouse(const FwMouseEvent& e) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool HasEntry(int entry) const;
    void Finish(int entry, bool cancelled);
    void SetHot(int entry);
    Options options_ = {};
    FwColourPopupHost* host_ = nullptr;
    int hot_ = -2;
    int cell_ = 18;      // palette cell size
    int barHeight_ = 22; // automatic and other rows
    bool closing_ = false;
};
