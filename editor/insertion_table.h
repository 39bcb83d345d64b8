// What each insertion kind (InsertMode) of the ribbon's shape buttons makes,
// with the title and description its button shows. The button of kind m has
// the command and string id m + 1610 for kinds up to 100, m + 1600 above.
#pragma once
#include <windows.h>
#include <string>

enum InsertionMade {
    kMakesNode = 1,        // a node of `type`
    kMakesConnector = 2,   // a connector of ArcKind `type`
    kMakesTable = 3,       // a table (`type` = table style 0-3)
    kMakesOther = 4,       // a picture, video, comment, bracket or family lines
};

struct InsertionKind {
    int mode;            // InsertMode
    const char* title;   // button caption
    InsertionMade made;
    int type;       // NodeType, ArcKind or table style
    int vertices;   // corner count passed to the type defaults (0 = default 4)
};

// Every kind a button arms, in button order.
extern const InsertionKind kInsertionKinds[];
extern const int kInsertionKindCount;

// The kind of a mode, null when no button arms it.
const InsertionKind* FindInsertionKind(int mode);
// Button (command and string) id of a mode, and the mode of a button id
// (-1 for an id that is no insertion button).
int InsertionButtonId(int mode);
int InsertionModeOfButton(UINT id);
// The kind a button of the person-icon tab arms (the picture, the three
// figures); -1 for any other id.
int PersonTabMode(UINT id);
// The string of insertion button `id`: "description\ntitle"; exactly "\n" for
// an empty placeholder position; empty when the id has no string.
std::string InsertionButtonString(UINT id);
// True for a placeholder position (its string is exactly "\n"): it arms nothing.
bool IsInsertionPlaceholder(UINT id);
