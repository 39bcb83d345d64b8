// The built-in clip art: 81 plus objects in six families (P general, C
// relations, A animals, F plants, X special, S for side patterns), compiled
// into the program as digit texts. A new document takes all of them in
// order, so plus object n of a new document is built-in entry n.
#pragma once
#include <windows.h>
#include <string>
#include "core/document_header.h"

const int kClipArtFamilies = 6;
const int kClipArtFamilySlots = 30;   // entries a family may hold; an empty text ends it

// Per family: "code" + name + "," + digit text; the last entry is "".
extern const char* const BuiltInPlusObjects[kClipArtFamilies][kClipArtFamilySlots + 1];

// One entry split into its parts; false for the empty end entry (no comma).
struct ClipArtEntry {
    std::string code;   // 3 characters
    std::string name;
    int count = 0;      // the digit text's point count
    std::string text;   // the digit text after its count
};
bool SplitClipArtEntry(const char* entry, ClipArtEntry* out);

// Appends the built-in entries of one family (0 to 5) to the document's plus
// objects; stops silently when one cannot be added, and after message 30104
// once the document holds 100 (`stopped` is then set). The number added.
int ImportClipArtFamily(int family, HWND owner, bool* stopped = nullptr);
// Every family in order: the second half of a new document's reset. `owner`
// owns the message shown when the document is full.
void ImportBuiltInPlusObjects(HWND owner);
