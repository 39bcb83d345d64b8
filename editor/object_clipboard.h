// The object clipboard of the editing view: copied objects and tables are
// held by the view as whole records that own their texts, links and
// pictures; the system clipboard carries the marker text "[OBJ]" or
// "[TABLE]" and, for objects, a picture of what was copied. A paste of the
// marker pastes the held records; any other text becomes rectangle nodes; a
// bitmap becomes a picture node.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// What the system clipboard offers (GetClipboardKind).
enum ClipboardKind {
    kClipboardObjects = 1,   // CF_TEXT "[OBJ]"
    kClipboardTables = 2,    // CF_TEXT "[TABLE]"
    kClipboardText = 3,      // any other text but "" and "\r\n"
    kClipboardBitmap = 4,    // no usable text, a CF_BITMAP
    kClipboardNothing = 255,
};

extern const char kObjectMarker[];   // "[OBJ]"
extern const char kTableMarker[];    // "[TABLE]"

int GetClipboardKind(CM30715View* view);
std::string ReadClipboardText(CM30715View* view);

// Copies of the selected objects (tables) of the current slide; 1, or 0
// when nothing was copied (the view then holds no copies of that kind).
int CopyObjects(CM30715View* view);
int CopyTables(CM30715View* view);

void PasteClipboard(CM30715View* view, int dx, int dy);
void PasteObjects(CM30715View* view, int dx, int dy);
void PasteTables(CM30715View* view, int dx, int dy);
void PasteText(CM30715View* view, const std::string& link);
void PastePicture(CM30715View* view);

// Copy (32792), cut (694), paste (32786 Ctrl+V, 434 here), table copy
// (597); true when the id is one of them.
bool OnClipboardCommand(CM30715View* view, UINT id);
