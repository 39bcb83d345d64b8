/*
 * Splits the compiled-in clip art entries and appends them to the document as plus objects, family
 * by family, stopping at the document's plus object limit. FindClipArt walks the same table in the
 * same order, skipping the same empty end entries. Its running index therefore matches the
 * position an entry takes in a new document.
 */
#include "plus/clip_art.h"
#include "plus/deco_frame.h"
#include "plus/plus_objects.h"
#include "core/document_context.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include <cstring>

namespace {


}   // namespace

bool SplitClipArtEntry(const char* entry, ClipArtEntry* out)
{
    if (!entry)
        return false;
    std::string all(entry);
    size_t comma = all.find(',');
    // The code is the first three characters, so a comma earlier than that, or no comma at all as
    // in the empty end entry, rejects the entry.
    if (comma == std::string::npos || comma < 3)
        return false;
    out->code = all.substr(0, 3);
    // The name is whatever lies between the code and the first comma; for "ABCname,012..." it is
    // "name".
    out->name = all.substr(3, comma - 3);
    std::string digits = all.substr(comma + 1);
    out->count = ReadPlusNumber(digits, 0);
    // The text is whatever follows the first three characters after the comma; a shorter digit
    // part gives an empty text.
    out->text = digits.size() > 3 ? digits.substr(3) : std::string();
    return true;
}

int ImportClipArtFamily(int family, HWND owner, bool* stopped)
{
    if (stopped)
        *stopped = false;
    if (family < 0 || family >= kClipArtFamilies)
        return 0;
    DocumentPools& doc = Doc();
    int added = 0;
    // Every early exit goes through stop, which marks the import as stopped for the caller and
    // returns the number added so far.
    auto stop = [&]() {
        if (stopped)
            *stopped = true;
        return added;
    };
    for (int i = 0; i < kClipArtFamilySlots; ++i) {
        ClipArtEntry e;
        if (!SplitClipArtEntry(BuiltInPlusObjects[family][i], &e))
            break;
        if (doc.header.plusObjectCount >= kMaxPlusObjects) {
            ShowMessage(kMsgPlusLimit, owner, std::string(), MB_OK | MB_ICONSTOP);
            return stop();
        }
        if (!CPlusDlg::AddPlusObject(owner, e.name, e.count, e.text))
            return stop();
        ++added;
        // Checking again after each add shows the limit message as soon as the document fills,
        // without trying the next entry.
        if (doc.header.plusObjectCount >= kMaxPlusObjects) {
            ShowMessage(kMsgPlusLimit, owner, std::string(), MB_OK | MB_ICONSTOP);
            return stop();
        }
    }
    return added;
}

void ImportBuiltInPlusObjects(HWND owner)
{
    bool stopped = false;
    // Once a family stops, the whole import ends and later families are not tried.
    for (int family = 0; family < kClipArtFamilies && !stopped; ++family)
        ImportClipArtFamily(family, owner, &stopped);
}

int CDecoFrame::FindClipArt(const std::string& code)
{
    int index = 0;
    for (int family = 0; family < kClipArtFamilies; ++family)
        for (int i = 0; i < kClipArtFamilySlots; ++i) {
            const char* entry = BuiltInPlusObjects[family][i];
            // An empty entry ends a family, so only the filled slots are counted.
            if (!entry[0])
                break;
            // The code must be exactly three characters and must match the entry's first three.
            if (code.size() == 3 && std::strncmp(entry, code.c_str(), 3) == 0)
                return index;
            ++index;
        }
    return -1;
}
