// A property grid in a window of its own, with a host that records the
// changes and button presses it hears of, and dialogs that answer as told.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "fw/message_loop.h"
#include "fw/prop_dialogs.h"
#include "fw/prop_grid.h"

struct GridChange {
    UINT id;
    std::string group;
    std::string label;
    FwPropValue before;
    FwPropValue after;
    int chosen;
};

class RecordingHost : public FwPropertyGridHost {
public:
    std::vector<GridChange> changes;
    std::vector<UINT> buttons;
    std::function<void(FwPropertyGrid&, FwPropItem&)> onChange;
    void OnPropertyChanged(FwPropertyGrid& grid, FwPropItem& item, const FwPropValue& before) override
    {
        changes.push_back({item.Id(), item.GroupLabel(), item.Label(), before, item.Value(), item.ChosenIndex()});
        if (onChange)
            onChange(grid, item);
    }
    void OnPropertyButton(FwPropertyGrid&, FwPropItem& item) override { buttons.push_back(item.Id()); }
};

class ScriptedDialogs : public FwPropDialogs {
public:
    bool answer = true;
    COLORREF colour = RGB(1, 2, 3);
    std::string face = "Arial";
    int points = 12;
    std::string path = "C:\\pictures\\a.png";
    std::vector<std::string> asked;   // what was opened, and with what
    bool PickColour(HWND, COLORREF* c) override
    {
        asked.push_back("colour " + FwFormatColour(*c));
        if (answer)
            *c = colour;
        return answer;
    }
    bool PickFont(HWND, LOGFONTA* font, int* p) override
    {
        asked.push_back(std::string("font ") + font->lfFaceName + " " + std::to_string(*p));
        if (answer) {
            lstrcpynA(font->lfFaceName, face.c_str(), LF_FACESIZE);
            *p = points;
        }
        return answer;
    }
    bool PickFile(HWND, const std::string& filter, std::string* p) override
    {
        asked.push_back("file " + filter + " " + *p);
        if (answer)
            *p = path;
        return answer;
    }
};

class PropGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Sends a click (down and up) at a client point of the grid.
    void Click(POINT pt, bool doubleClick = false);
    void ClickIn(const RECT& r) { Click(Centre(r)); }
    static bool Empty(RECT r) { return IsRectEmpty(&r) != FALSE; }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // A key to a window (the grid by default), as the keyboard sends it.
    void Key(UINT vk, HWND target = nullptr);
    void Pump() { FwMessageLoop::Main().PumpPending(); }
    // Selects the item and opens its editor by a click on its value.
    HWND EditByClick(FwPropItem* item);
    // Types a text into the editor and presses Enter.
    void TypeAndEnter(const std::string& text);
    HWND Grid() const { return grid.Handle(); }

    static HWND frame;
    FwPropertyGrid grid;
    RecordingHost host;
    ScriptedDialogs dialogs;
};
