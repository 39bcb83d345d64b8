// The system dialogs a property grid opens from its items: the colour
// dialog ("その他..." of a colour item), the font dialog and the open-file
// dialog. A grid uses FwPropDialogs::System() unless given others (a test
// gives answers of its own, a program its own dialogs).
#pragma once
#include <windows.h>
#include <string>

class FwPropDialogs {
public:
    virtual ~FwPropDialogs() = default;
    // Each returns true with the user's choice, false when cancelled.
    virtual bool PickColour(HWND owner, COLORREF* colour);
    // Screen fonts with effects; *points is the chosen size in points.
    virtual bool PickFont(HWND owner, LOGFONTA* font, int* points);
    // filter: name and pattern pairs separated by "|".
    virtual bool PickFile(HWND owner, const std::string& filter, std::string* path);

    static FwPropDialogs& System();
};
