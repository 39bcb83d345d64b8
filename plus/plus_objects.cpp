/*
 * Keeps the document's plus objects: parses the text of a ".plus" file into a record, checks it
 * and appends it to the pool, writes a record back out in the same layout, finds which nodes or
 * patterns use an object, and removes objects while renumbering every reference above them. The
 * text is a three-digit count, six digits per point (x then y), one fill digit per block, then
 * nine digits per palette colour (blue, green, red). ReadPlusFile checks the signature and the
 * point digits and then hands over to AddPlusObject. RefreshPlusObjectUsers rebuilds the outlines
 * of nodes drawn with a changed object and moves connector ends that lost their point.
 */
#include "plus/plus_objects.h"
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/message_ids.h"
#include "core/object_record.h"
#include "core/object_runtime.h"
#include "render/arcsub.h"
#include "render/node_type_table.h"
#include "render/nodesub.h"
#include "core/show_message.h"
#include "fw/sjis.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

const char kPlusFileSignature[] = "PLUS";

namespace {

const int kOverlaySlots = 15;   // params[0..14] of a plus-object node

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

bool SamePoint(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

// A node draws plus object n when its nodeType is kNodeTypePlusBase + n; connectors are never
// counted, whatever their nodeType holds.
bool IsPlusNode(const ObjectRecord& r)
{
    return r.kind != kObjectKindConnector && r.nodeType >= kNodeTypePlusBase;
}

// Start of the last block of the first `count` points: after the last end
// mark found by walking the triples from the front.
int LastBlockStart(const PlusObjectRecord& p, int count)
{
    // A block ends with three equal points; the start stays 0 when no end mark is found. For
    // example, with points 3 to 5 equal and a count of 8, the start becomes 6.
    int start = 0;
    for (int i = 0; i + 2 < count; i += 3)
        if (IsPointTripleAt(p.points, i, p.points[i].x, p.points[i].y))
            start = i + 3;
    return start;
}

}   // namespace

int ReadPlusNumber(const std::string& text, size_t pos, size_t length)
{
    // A field past the end of the text reads as 0, so a short text gives zeros rather than an
    // error; atoi also stops at the first non-digit.
    if (pos >= text.size())
        return 0;
    std::string part = text.substr(pos, length);
    return std::atoi(part.c_str());
}

int CPlusDlg::AddPlusObject(HWND owner, const std::string& name, int count, const std::string& text)
{
    DocumentPools& doc = Doc();
    const int c = doc.header.plusObjectCount;
    // The pool must have a free slot, or nothing is added and 0 is returned without a message.
    if (!doc.plusObjects || c < 0 || c >= kPlusPoolSlots)
        return 0;
    // A count that cannot fit the record (or a negative one from a damaged
    // text) is refused before anything is written.
    if (count < 0 || count > kPlusMaxPoints) {
        ShowMessage(kMsgPointsTooMany, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The object is built aside and stored only when it is sound.
    PlusObjectRecord p;
    std::memset(&p, 0, sizeof(p));
    sjis::CopyToBuffer(p.name, sizeof(p.name), sjis::CutToBytes(name, kPlusNameMaxText));
    p.pointCount = count;
    for (int i = 0; i < count; ++i) {
        // Points are read from the text after the count, six characters each, and clamped into the
        // grid, so a malformed digit only moves a point.
        p.points[i].x = Clamp(ReadPlusNumber(text, 6 * (size_t)i), 0, kPlusGrid - 1);
        p.points[i].y = Clamp(ReadPlusNumber(text, 6 * (size_t)i + 3), 0, kPlusGrid - 1);
    }
    if (count % 3 != 0) {
        // A count that is not a multiple of 3 is cut to whole triples. For example, 8 keeps 6, and
        // the last block is then closed if points 3 to 5 are not one end mark.
        const int kept = count - count % 3;
        p.pointCount = kept;
        const bool closed = kept >= 3 && SamePoint(p.points[kept - 3], p.points[kept - 2]) &&
                            SamePoint(p.points[kept - 2], p.points[kept - 1]);
        // A count of 1 or 2 keeps no whole triple: an empty object.
        if (kept >= 3 && !closed) {
            if (ShowMessage(kMsgNoBlockEnd, owner, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
                return 0;
            if (kept + 3 > kPlusMaxPoints) {
                ShowMessage(kMsgPointsTooMany, owner, std::string(), MB_OK | MB_ICONSTOP);
                return 0;
            }
            // The block is closed by repeating its own first point three times. For example, with
            // kept 6 and the last block starting at 3, points 6, 7 and 8 become point 3 and the
            // count becomes 9.
            const POINT first = p.points[LastBlockStart(p, kept)];
            for (int k = 0; k < 3; ++k)
                p.points[kept + k] = first;
            p.pointCount = kept + 3;
        }
    }
    // This clears the points read past the kept count (6 and 7 of a count of 8 that was not
    // closed), so no leftover coordinates stay behind the end.
    for (int i = p.pointCount; i < kPlusMaxPoints; ++i)
        p.points[i] = POINT{0, 0};

    // Fills begin after the points as the text laid them out, so the offset uses the count that
    // was read, not the trimmed one.
    const size_t restAt = 6 * (size_t)count;
    const size_t rest = text.size() > restAt ? text.size() - restAt : 0;
    bool paletteRead = false;
    if (rest >= (size_t)kPlusTextFills) {
        for (int k = 0; k < kPlusMaxBlocks; ++k) {
            char ch = text[restAt + k];
            // Each block gets one digit; a non-digit becomes fill 0.
            p.blockFill[k] = (ch >= '0' && ch <= '9') ? ch - '0' : 0;
            // 8 and 9 name no colour of the palette.
            if (p.blockFill[k] > kPlusColours) {
                ShowMessage(kMsgNotPlusFile, owner, name + "\n", MB_OK | MB_ICONSTOP);
                return 0;
            }
        }
        if (rest - kPlusTextFills >= (size_t)kPlusTextPalette) {
            const size_t at = restAt + kPlusTextFills;
            for (int j = 0; j < kPlusColours; ++j) {
                // Each palette colour takes nine digits, blue then green then red, assembled into
                // a COLORREF. For example, "000128255" gives red 255, green 128 and blue 0, which
                // is 0x0080FF.
                int blue = ReadPlusNumber(text, at + 9 * j) & 0xFF;
                int green = ReadPlusNumber(text, at + 9 * j + 3) & 0xFF;
                int red = ReadPlusNumber(text, at + 9 * j + 6) & 0xFF;
                p.palette[j] = (COLORREF)(red + green * 256 + blue * 65536);
            }
            paletteRead = true;
        }
    }
    // A text without a full palette gets random light colours, so importing the same file twice
    // can colour it differently.
    if (!paletteRead)
        for (int j = 0; j < kPlusColours; ++j)
            p.palette[j] = (COLORREF)RandomLightColour(255);
    // More blocks than there are fills cannot be painted or edited.
    if (CheckPlusObjectRecord(p) == kPlusRecordBlocks) {
        ShowMessage(kMsgBlocksTooMany, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The record goes in only after every check has passed, so a refused text leaves the pool and
    // its count untouched.
    std::memcpy(&doc.plusObjects[c], &p, sizeof(p));
    doc.header.plusObjectCount = c + 1;
    return 1;
}

int CPlusDlg::ReadPlusFile(HWND owner, const std::string& path, const std::string& name)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ShowMessage(kMsgOpenFailed, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    long long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = ftello64(file);
    std::fseek(file, 0, SEEK_SET);
    // "PLUS" and a count at least; a plus-object text is never near this large.
    const long long kLargest = 16 * 1024 * 1024;
    if (size < 0 || size > kLargest) {
        std::fclose(file);
        ShowMessage(kMsgReadFailed, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    char* buffer = static_cast<char*>(std::malloc((size_t)size + 1));
    if (!buffer) {
        std::fclose(file);
        ShowMessage(kMsgNoMemory, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    size_t got = std::fread(buffer, 1, (size_t)size, file);
    std::fclose(file);
    if ((long long)got != size) {
        std::free(buffer);
        ShowMessage(kMsgReadFailed, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    buffer[size] = '\0';
    std::string bytes(buffer, (size_t)size);
    std::free(buffer);
    // The signature and a whole count, or it is no plus-object file.
    if (bytes.size() < 7 || bytes.compare(0, 4, kPlusFileSignature) != 0) {
        ShowMessage(kMsgNotPlusFile, owner, name + "\n", MB_OK | MB_ICONSTOP);
        return 0;
    }
    int count = ReadPlusNumber(bytes, 4);
    const std::string text = bytes.substr(7);
    // A file's points are whole: every coordinate three digits. (A count out
    // of range is refused by AddPlusObject with its own message.)
    if (count >= 0 && count <= kPlusMaxPoints) {
        const size_t digits = 6 * (size_t)count;
        bool whole = text.size() >= digits;
        for (size_t i = 0; whole && i < digits; ++i)
            whole = text[i] >= '0' && text[i] <= '9';
        if (!whole) {
            ShowMessage(kMsgNotPlusFile, owner, name + "\n", MB_OK | MB_ICONSTOP);
            return 0;
        }
    }
    return AddPlusObject(owner, name, count, text);
}

int CPlusDlg::FindPlusObjectUse(int n)
{
    const DocumentPools& doc = Doc();
    if (!doc.objects)
        return -1;
    for (int i = 0; i < doc.header.objectCount; ++i) {
        const ObjectRecord& r = doc.objects[i];
        if (!IsPlusNode(r))
            continue;
        // This finds the first object that uses n either as its type or in any of the overlay
        // slots; the return value is the object's index, not its objectNumber.
        if (r.nodeType == kNodeTypePlusBase + n)
            return i;
        for (int k = 0; k < kOverlaySlots; ++k)
            if (r.params[k] == n)
                return i;
    }
    return -1;
}

namespace {

// The plus object a pattern names, -1 for none: side patterns and connector
// patterns count from 0, corner patterns from 1 (0 is the hook pattern).
int CornerPlus(const ObjectRecord& r)
{
    // For nodes, patternKind is shifted by one, so a node's pattern kind of 0 gives -1 and never
    // matches an object number.
    return r.patternKind - 1;
}

bool IsNode(const ObjectRecord& r)
{
    return r.kind != kObjectKindConnector;
}

}   // namespace

int CPlusDlg::FindPlusObjectPatternUse(int n)
{
    const DocumentPools& doc = Doc();
    if (!doc.objects || n < 0)
        return -1;
    for (int i = 0; i < doc.header.objectCount; ++i) {
        const ObjectRecord& r = doc.objects[i];
        if (IsNode(r)) {
            if (r.patternOn && CornerPlus(r) == n)
                return i;
            for (const SideStyle& side : r.sides)
                if (side.sidePatternOn && side.sidePatternKind == n)
                    return i;
        } else if (r.patternOn && r.patternKind == n) {
            return i;
        }
    }
    return -1;
}

void CPlusDlg::RemovePlusObject(int n)
{
    DocumentPools& doc = Doc();
    const int count = doc.header.plusObjectCount;
    if (!doc.plusObjects || n < 0 || n >= count)
        return;
    // Each reference above n drops by one, so after the pool shifts down it still names the same
    // object.
    for (int i = 0; doc.objects && i < doc.header.objectCount; ++i) {
        ObjectRecord& r = doc.objects[i];
        if (IsPlusNode(r)) {
            if (r.nodeType - kNodeTypePlusBase > n)
                r.nodeType -= 1;
            for (int k = 0; k < kOverlaySlots; ++k)
                if (r.params[k] > n)
                    r.params[k] -= 1;
        }
        // Patterns follow their object down, and lose it when it goes.
        if (IsNode(r)) {
            // A node's corner pattern that names n is switched off and reset, while one above n
            // moves down with its object.
            if (CornerPlus(r) == n) {
                r.patternOn = 0;
                r.patternKind = 0;
            } else if (CornerPlus(r) > n) {
                r.patternKind -= 1;
            }
            for (SideStyle& side : r.sides) {
                if (side.sidePatternKind == n) {
                    side.sidePatternOn = 0;
                    side.sidePatternKind = 0;
                } else if (side.sidePatternKind > n) {
                    side.sidePatternKind -= 1;
                }
            }
        } else if (r.patternKind == n) {
            r.patternOn = 0;
            r.patternKind = 0;
        } else if (r.patternKind > n) {
            r.patternKind -= 1;
        }
    }
    // The records after n slide down one slot, and the last slot is zeroed, so the pool stays
    // packed with no gaps.
    for (int k = n + 1; k < count; ++k)
        std::memcpy(&doc.plusObjects[k - 1], &doc.plusObjects[k], sizeof(PlusObjectRecord));
    std::memset(&doc.plusObjects[count - 1], 0, sizeof(PlusObjectRecord));
    doc.header.plusObjectCount = count - 1;
}

int CPlusDlg::RemoveUnusedPlusObjects()
{
    int removed = 0;
    // Going from the highest number down means a removal never renumbers an object that is still
    // to be checked.
    for (int n = Doc().header.plusObjectCount - 1; n >= 0; --n)
        if (FindPlusObjectUse(n) < 0 && FindPlusObjectPatternUse(n) < 0) {
            RemovePlusObject(n);
            ++removed;
        }
    return removed;
}

std::string PlusObjectText(const PlusObjectRecord& r)
{
    // Writing clamps the count and the coordinates, so the text always fits three digits per
    // field. For example, points (1,2) and (3,4) give "002001002003004".
    const int count = Clamp(r.pointCount, 0, kPlusMaxPoints);
    std::string text = sjis::Format("%03d", count);
    for (int i = 0; i < count; ++i)
        text += sjis::Format("%03d%03d", Clamp(r.points[i].x, 0, kPlusGrid - 1),
                             Clamp(r.points[i].y, 0, kPlusGrid - 1));
    for (int k = 0; k < kPlusMaxBlocks; ++k)
        text += (r.blockFill[k] >= 0 && r.blockFill[k] <= kPlusColours) ? (char)('0' + r.blockFill[k]) : '0';
    for (int j = 0; j < kPlusColours; ++j) {
        const COLORREF c = r.palette[j];
        // The COLORREF bytes are written as blue (bits 16 to 23), green, then red, the same order
        // that AddPlusObject reads.
        text += sjis::Format("%03d%03d%03d", (int)((c >> 16) & 0xFF), (int)((c >> 8) & 0xFF), (int)(c & 0xFF));
    }
    return text;
}

bool WritePlusFile(const std::string& path, const PlusObjectRecord& record)
{
    std::string bytes = std::string(kPlusFileSignature) + PlusObjectText(record);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The result of fclose counts as well, so a failure when the buffered data is flushed at close
    // is reported as a failed write.
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

int CPlusDlg::RefreshPlusObjectUsers(int n)
{
    DocumentPools& d = Doc();
    if (!d.objects || !d.objectRuntimes)
        return 0;
    // A zoom of zero or less is taken as 1, so the division below never divides by zero.
    const float zoom = d.header.zoom > 0 ? d.header.zoom : 1.0f;
    int refreshed = 0;
    for (int i = 0; i < d.header.objectCount; ++i) {
        ObjectRecord& node = d.objects[i];
        if (node.kind == kObjectKindConnector || node.nodeType != kNodeTypePlusBase + n)
            continue;
        // The outline follows the object's new point count.
        node.pointCount = NodeOutlineCount(Doc(), i);
        NodeEngine().BuildOutline(Doc(), i, 0);
        ++refreshed;
        // Connector ends on points the node no longer has move to its last point.
        const int last = node.pointCount - 1;
        POINT at = {node.centreX, node.centreY};
        if (last >= 0) {
            // Outline points are zoomed coordinates; dividing by zoom gives document coordinates
            // for the connector ends. The index is capped at the last outline slot.
            const POINT p = d.objectRuntimes[i].outline[0][last < kOutlinePoints ? last : kOutlinePoints - 1];
            at = POINT{static_cast<LONG>(static_cast<float>(p.x) / zoom), static_cast<LONG>(static_cast<float>(p.y) / zoom)};
        }
        for (int k = 0; k < d.header.objectCount; ++k) {
            ObjectRecord& arc = d.objects[k];
            if (arc.kind != kObjectKindConnector)
                continue;
            if (arc.fromObject == node.objectNumber && arc.fromPoint >= node.pointCount) {
                // An end on a point the node no longer has moves to its last point, or to its
                // centre when the outline is empty.
                arc.fromPoint = last > 0 ? last : 0;
                arc.fromX = at.x;
                arc.fromY = at.y;
            }
            if (arc.toObject == node.objectNumber && arc.toPoint >= node.pointCount) {
                arc.toPoint = last > 0 ? last : 0;
                arc.toX = at.x;
                arc.toY = at.y;
            }
        }
        // This runs after both connector ends have been moved, so the arc engine updates the
        // attached ends with the corrected point numbers.
        ArcEngine().UpdateAttachedEnds(Doc(), i);
    }
    return refreshed;
}
