// The document's plus objects (user-defined vector shapes): adding one from
// its digit text, reading and writing ".plus" files, and finding and removing
// the ones the slides use. The library dialog works through these.
#pragma once
#include <windows.h>
#include <string>
#include "core/plus_record.h"

// The text of one plus object: count "%03d", the points "%03d%03d" each, 30
// fill digits and 7 colours of blue, green, red "%03d" each.
const int kPlusTextFills = 30;
const int kPlusTextPalette = 63;
// The signature of a ".plus" file, followed by one plus-object text.
extern const char kPlusFileSignature[];   // "PLUS"

class CPlusDlg {
public:
    // Fills record plusObjectCount from `name` (cut to 20 bytes of whole
    // characters), `count` points and `text` (the digit text after its count)
    // and raises the count. A count that is not a multiple of 3 loses its
    // tail; a last block without its end mark is closed when the user agrees
    // (question 30041, owned by `owner`). 1 when added; 0 when the user
    // declined, or after message 30040 when the points do not fit the record
    // (or the count is negative). The caller keeps the count below 100.
    static int AddPlusObject(HWND owner, const std::string& name, int count, const std::string& text);
    // Adds the plus object of a ".plus" file, named `name`. 1, or 0 after the
    // message of what failed (30026, 30001, 30045, 30071 naming the object).
    static int ReadPlusFile(HWND owner, const std::string& path, const std::string& name);
    // Index of the first object that shows plus object n (its node type or
    // one of its overlay slots), -1 when none does.
    static int FindPlusObjectUse(int n);
    // Index of the first object whose side, corner or connector pattern
    // shows plus object n, -1 when none does.
    static int FindPlusObjectPatternUse(int n);
    // Deletes plus object n and renumbers what names the objects above it:
    // node types, overlay slots, and the side, corner and connector patterns
    // (a pattern that showed n itself is switched off).
    static void RemovePlusObject(int n);
    // After plus object n changed its shape: every node that shows it takes
    // the new point count and outline, and connector ends attached to points
    // it no longer has move to its last point. The number of nodes refreshed.
    static int RefreshPlusObjectUsers(int n);
    // Deletes every plus object that no node and no pattern shows; the number
    // deleted.
    static int RemoveUnusedPlusObjects();
};

// The digit text of a record (clamped coordinates, fills outside 0..7 as 0).
std::string PlusObjectText(const PlusObjectRecord& record);
// Writes "PLUS" and the record's text to `path`; false when it cannot be written whole.
bool WritePlusFile(const std::string& path, const PlusObjectRecord& record);
// Reads up to three characters the way atoi does (blanks, a sign, digits up
// to the first other character); characters past the end read as nothing.
int ReadPlusNumber(const std::string& text, size_t pos, size_t length = 3);
