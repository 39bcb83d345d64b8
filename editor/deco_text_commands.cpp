/*
 * Carries out the decorated-text context menu commands on the selected decorated texts. Each
 * editing command first checks the main decorated text and does nothing when that text already has
 * the target value. Otherwise it takes one undo step, changes each selected decorated text that
 * differs, renders it again through the given renderer and redraws the view once. The save command
 * renders the main text, writes the engine's render file and offers a name that DecoTextFileName
 * builds from its text.
 */
#include "editor/deco_text_commands.h"
#include "core/deco_text_selection.h"
#include "core/picture_helpers.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "decotext/deco_presets.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/sjis.h"
#include "show/fileio.h"
#include "res/editor_ids.h"
#include "res/view_ids.h"
#include <cctype>
#include <cstring>

namespace {

// Byte limit of an offered file name, counted in CP932 bytes, not in characters.
const size_t kNameBytes = 40;

int EngineRender(int index)
{
    return DecoTextEngine().Render(Doc(), index);
}

void Refresh(CM30715View* view)
{
    RefreshView(view, true);
}

HWND ViewWindow(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

// Sets each selected decorated text's half sizes to half its picture's pixel size; no render
// follows, since the picture is unchanged. Example: a 301 x 120 picture gives half sizes 150 and
// 60. When the main text already matches, nothing happens and no undo step is taken, even if
// others differ.
void RealSize(CM30715View* view)
{
    const int m = MainDecoText(Doc());
    if (m < 0)
        return;
    int pw = 0, ph = 0;
    GetPictureSize(Doc().objects[m].picture, ViewWindow(view), &pw, &ph);
    if (Doc().objects[m].halfWidth == pw / 2 && Doc().objects[m].halfHeight == ph / 2)
        return;
    TakeUndoSnapshot();
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        if (!IsSelectedDecoText(Doc(), i) || !Doc().objects[i].picture)
            continue;
        ObjectRecord& r = Doc().objects[i];
        int w = 0, h = 0;
        GetPictureSize(r.picture, ViewWindow(view), &w, &h);
        // A picture without a positive size leaves its record as it was.
        if (w > 0 && h > 0 && (r.halfWidth != w / 2 || r.halfHeight != h / 2)) {
            r.halfWidth = w / 2;
            r.halfHeight = h / 2;
        }
    }
    Refresh(view);
}

// Sets parameter cell to 0 on the selected texts that hold another value. A zero in the main text
// means no undo step and no change at all.
void ClearValue(CM30715View* view, int cell, DecoTextRenderer render)
{
    const int m = MainDecoText(Doc());
    if (m < 0 || Doc().objects[m].params[cell] == 0)
        return;
    TakeUndoSnapshot();
    for (int i = 0; i < Doc().header.objectCount; ++i)
        if (IsSelectedDecoText(Doc(), i) && Doc().objects[i].params[cell] != 0) {
            Doc().objects[i].params[cell] = 0;
            render(i);
        }
    Refresh(view);
}

// True when the rotation or any of the five shape cells is not zero. ResetShape uses it both for
// the main text and to skip the other texts.
bool HasShape(const ObjectRecord& r)
{
    return r.rotation != 0.0 || r.params[kDecoCellLetterSpacing] != 0 || r.params[kDecoCellCharacterAngle] != 0 ||
           r.params[kDecoCellSymmetricAngle] != 0 || r.params[kDecoCellTilt] != 0 || r.params[kDecoCellArc] != 0;
}

void ResetShape(CM30715View* view, DecoTextRenderer render)
{
    const int m = MainDecoText(Doc());
    if (m < 0 || !HasShape(Doc().objects[m]))
        return;
    TakeUndoSnapshot();
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (!IsSelectedDecoText(Doc(), i) || !HasShape(r))
            continue;
        r.rotation = 0.0;
        for (int cell : {kDecoCellLetterSpacing, kDecoCellCharacterAngle, kDecoCellSymmetricAngle, kDecoCellTilt,
                         kDecoCellArc})
            r.params[cell] = 0;
        render(i);
    }
    Refresh(view);
}

int MarginSum(const ObjectRecord& r)
{
    return r.marginLeft + r.marginTop + r.marginRight + r.marginBottom;
}

// Sets all four margins of each selected text to v (0, 50 or 100 from the menu) and renders it
// again.
void SetMargins(CM30715View* view, int v, DecoTextRenderer render)
{
    const int m = MainDecoText(Doc());
    if (m < 0 || MarginSum(Doc().objects[m]) == 4 * v)
        return;
    TakeUndoSnapshot();
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        if (!IsSelectedDecoText(Doc(), i) || MarginSum(r) == 4 * v)
            continue;
        r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = v;
        render(i);
    }
    Refresh(view);
}

// The main text is rendered again before its render file is written, and either failing ends the
// command silently. A text with no text offers a name built from an empty string.
void SaveImage(CM30715View* view, DecoTextRenderer render)
{
    const int m = MainDecoText(Doc());
    // The render keeps its picture in memory: the file the save starts from
    // is written from it here.
    if (m < 0 || !render(m) || !DecoTextEngine().WriteRenderFile(Doc(), m))
        return;
    const char* text = Doc().objects[m].text;
    CFileIO io;
    io.owner = ViewWindow(view);
    io.SavePictureFile(DecoTextRenderFile(), DecoTextFileName(text ? text : ""));
}

// Reserved device names are matched on the part before the first dot, with trailing blanks
// dropped, in any case. "con.txt" and "Com3 " both count; "COM10" does not.
bool IsDeviceName(const std::string& name)
{
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* d : kDevices)
        if (stem == d)
            return true;
    if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
        stem[3] >= '0' && stem[3] <= '9')
        return true;
    return false;
}

}   // namespace

// Walks the text until its end or a NUL. A CP932 lead byte is copied only together with its trail
// byte and only when both fit in 40 bytes, so a name never ends in half a character. Example: 39
// ASCII bytes followed by a two-byte character stop at 39 bytes.
std::string DecoTextFileName(const std::string& text)
{
    std::string name;
    size_t i = 0;
    while (i < text.size() && text[i] != '\0') {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsLeadByteCp932(c)) {
            // A lead byte without its trail byte ends the name.
            if (i + 1 >= text.size() || text[i + 1] == '\0' || name.size() + 2 > kNameBytes)
                break;
            name += text[i];
            name += text[i + 1];
            i += 2;
            continue;
        }
        if (name.size() + 1 > kNameBytes)
            break;
        // Controls, DEL and the characters Windows forbids in names become "_". Trail bytes are
        // copied unchecked, since in CP932 they can equal a forbidden byte such as the backslash.
        const bool refused = c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", static_cast<char>(c)) != nullptr;
        name += refused ? '_' : static_cast<char>(c);
        ++i;
    }
    // Windows drops trailing blanks and dots; leading ones make hidden or
    // odd names.
    size_t first = 0;
    while (first < name.size() && (name[first] == ' ' || name[first] == '.'))
        ++first;
    name.erase(0, first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    // A name trimmed to nothing stays empty; a device name such as "NUL" becomes "_NUL".
    if (IsDeviceName(name))
        name.insert(0, "_");
    return name;
}

// The engine's own render path comes first; without it and without a work folder the result is
// empty.
std::string DecoTextRenderFile()
{
    if (!DecoTextEngine().renderFilePath.empty())
        return DecoTextEngine().renderFilePath;
    const std::string folder = GetWorkFolder();
    return folder.empty() ? std::string() : folder + "\\tmp.bmp";
}

// Returns true for every command it knows, whether or not that command changed anything.
bool RunDecoTextMenuCommand(CM30715View* view, UINT id, DecoTextRenderer render)
{
    if (!render)
        render = EngineRender;
    switch (id) {
    case kCmdDecoRealSize:
        RealSize(view);
        return true;
    case kCmdDecoNoTilt:
        ClearValue(view, kDecoCellTilt, render);
        return true;
    case kCmdDecoNoArc:
        ClearValue(view, kDecoCellArc, render);
        return true;
    case kCmdDecoResetShape:
        ResetShape(view, render);
        return true;
    case kCmdDecoMarginNone:
        SetMargins(view, 0, render);
        return true;
    case kCmdDecoMarginHalf:
        SetMargins(view, 50, render);
        return true;
    case kCmdDecoMarginFull:
        SetMargins(view, 100, render);
        return true;
    case kCmdDecoLinkedMargins:
        // Flips the stored linked-margins switch between 0 and 1; no object changes.
        theApp.WriteProfileInt("Last", "WakuRendo", theApp.GetProfileInt("Last", "WakuRendo", 0) == 0 ? 1 : 0);
        return true;
    case kCmdDecoSaveImage:
        SaveImage(view, render);
        return true;
    default:
        return false;
    }
}
