/*
 * These default answers open the system colour, font and open-file dialogs, owned by
 * FwDialogOwner(owner). They write the user's choice back through the pointers only when it is
 * confirmed. System() hands out one shared instance.
 */
#include "fw/prop_dialogs.h"
#include "fw/dialog_owner.h"
#include <commdlg.h>
#include "fw/file_dialog.h"

// A colour of -1 (no colour set) opens the dialog at black. The result keeps only its low 24 bits,
// the red, green and blue bytes.
bool FwPropDialogs::PickColour(HWND owner, COLORREF* colour)
{
    // The user's custom colours last while the program runs.
    static COLORREF custom[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    CHOOSECOLORA cc;
    ZeroMemory(&cc, sizeof(cc));
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = FwDialogOwner(owner);
    cc.rgbResult = *colour == static_cast<COLORREF>(-1) ? RGB(0, 0, 0) : *colour;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!::ChooseColorA(&cc))
        return false;
    *colour = cc.rgbResult & 0xFFFFFF;
    return true;
}

// The dialog starts from *font, because of CF_INITTOLOGFONTSTRUCT, and fills it with the choice.
// iPointSize is in tenths of a point and is rounded to whole points: 125 gives (125 + 5) / 10 =
// 13.
bool FwPropDialogs::PickFont(HWND owner, LOGFONTA* font, int* points)
{
    CHOOSEFONTA cf;
    ZeroMemory(&cf, sizeof(cf));
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = FwDialogOwner(owner);
    cf.lpLogFont = font;
    cf.iPointSize = *points * 10;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!::ChooseFontA(&cf))
        return false;
    *points = (cf.iPointSize + 5) / 10;
    return true;
}

// *path is both the dialog's starting path and where the chosen path is written.
bool FwPropDialogs::PickFile(HWND owner, const std::string& filter, std::string* path)
{
    return FwFileDialog::AskOpenPathFiltered(owner, FwFileDialog::FilterOfParts(filter), *path, path);
}

FwPropDialogs& FwPropDialogs::System()
{
    static FwPropDialogs dialogs;
    return dialogs;
}
