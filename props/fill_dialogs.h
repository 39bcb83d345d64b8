// The pane's fill dialogs as the grid runs them: the gradient dialog on a copy
// of a fill, the texture dialog on a fill kind.
#pragma once
#include "core/object_record.h"

class DocumentPools;

// The gradient of `fill` edited in the gradient dialog (its presets in the work
// folder's "Grade"); true on OK with the pattern, the 17 colours and, for an
// object's fill (target 0 and above), the rotate flag written into *fill.
// False without a dialog when the preset folder cannot be had.
bool RunGradientDialog(FillStyle* fill, int target, int side, int secondFill, int sideFill);
// The texture dialog for target `mode` (TextureTarget) of the document's main
// selection or background; true on OK with the chosen kind in *kind and, when
// shown, the rotate box in *option.
bool RunTextureDialog(DocumentPools& document, int* kind, int* option, int showOption, int mode,
                      int side);
