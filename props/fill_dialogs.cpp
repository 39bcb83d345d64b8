/*
 * Runs the two fill dialogs modally over the active window. The gradient dialog edits a
 * FillStyle's pattern, colours and rotate flag in place. The texture dialog returns a fill kind,
 * and optionally a rotate-with-text flag, through pointers. Each function writes its results back
 * only when the dialog ends with OK.
 */
#include "props/fill_dialogs.h"
#include <cstring>
#include "core/view_hints.h"
#include "core/document_context.h"
#include "core/work_folder.h"
#include "props/grade_dlg.h"
#include "props/texture_dlg.h"

bool RunGradientDialog(FillStyle* fill, int target, int side, int secondFill, int sideFill)
{
    (void)side;
    (void)secondFill;
    (void)sideFill;
    const std::string folder = GetWorkFolder("Grade");
    // With no preset folder the function returns false before any dialog is shown, so *fill stays
    // as it was.
    if (folder.empty())
        return false;
    CGradeDlg dialog(GetActiveWindow());
    dialog.presetFolder = folder + "\\";
    dialog.pattern = fill->gradientPattern;
    std::memcpy(dialog.colours, fill->colours, sizeof(dialog.colours));
    // A negative target is not an object's fill. The dialog then gets 0 for objectFlag, and the
    // rotate flag in *fill is kept even on OK.
    dialog.objectFlag = target >= 0 ? 1 : 0;
    dialog.rotateWithObject = fill->rotateWithObject;
    if (dialog.DoModal() != IDOK)
        return false;
    fill->gradientPattern = dialog.pattern;
    std::memcpy(fill->colours, dialog.colours, sizeof(fill->colours));
    if (target >= 0)
        fill->rotateWithObject = dialog.rotateWithObject;
    return true;
}

bool RunTextureDialog(DocumentPools& document, int* kind, int* option, int showOption, int mode,
                      int side)
{
    CTextureDlg dialog(document, GetActiveWindow());
    dialog.target = mode;
    dialog.side = side;
    dialog.fillKind = *kind;
    dialog.showRotateWithText = showOption;
    // A null option starts the box unchecked. On OK it is written back only when option is given
    // and showOption is nonzero.
    dialog.rotateWithText = option ? *option : 0;
    dialog.redrawView = [] { NotifyViews(EditingView(), kHintRedraw); };
    if (dialog.DoModal() != IDOK)
        return false;
    *kind = dialog.fillKind;
    if (option && showOption)
        *option = dialog.rotateWithText;
    return true;
}
