/*
 * Stores the main selection's attributes in the profile as the defaults for new objects.
 * WriteObjectDefaults picks the "NODE" or "ARC" section from the record's kind. It writes line,
 * fill, shadow and both connector ends there (the ends through WriteEnd), then the font into
 * "TEXT" through WriteFont. WriteTextDefaults writes the frame values and the same font into
 * "TEXT". Both commands go through SaveDefaults, which needs an object as main selection, asks its
 * question, runs the writer only after Yes and then shows the confirmation.
 */
#include "editor/object_defaults.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/selection.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/profile.h"
#include "fw/sjis.h"
#include <string>

namespace {


void WriteFont(const ObjectRecord& r)
{
    // A face that fills the whole array has no terminator, so strnlen bounds the copy by the
    // field's size instead of reading past it.
    std::string face(r.faceName, strnlen(r.faceName, sizeof(r.faceName)));
    FwProfile::WriteString("TEXT", "FontName", face);
    FwProfile::WriteInt("TEXT", "FontSize", r.fontSize);
    FwProfile::WriteInt("TEXT", "FontBold", r.fontBold);
    FwProfile::WriteInt("TEXT", "FontItalic", r.fontItalic);
    FwProfile::WriteInt("TEXT", "FontDel", r.fontStrike);
    FwProfile::WriteInt("TEXT", "FontUnder", r.fontUnderline);
}

void WriteEnd(const char* section, int n, const ArcEndStyle& e)
{
    // Each key carries the end's number: for n = 2, "EndStyle" becomes "EndStyle2", so the start
    // end (1) and the far end (2) of a connector are stored side by side in one section.
    auto key = [n](const char* name) { return sjis::Format("%s%d", name, n); };
    FwProfile::WriteInt(section, key("EndStyle").c_str(), e.endKind);
    FwProfile::WriteInt(section, key("EndLen").c_str(), e.endLength);
    FwProfile::WriteInt(section, key("EndSize").c_str(), e.endSize);
    FwProfile::WriteColour(section, key("refEnd").c_str(), e.endFillColour);
    FwProfile::WriteColour(section, key("refEndLine").c_str(), e.endLineColour);
    FwProfile::WriteInt(section, key("EndFutosa").c_str(), e.endLineWidth);
    FwProfile::WriteInt(section, key("EndLineStyle").c_str(), e.endLineStyle);
}

HWND ViewWindow(CM30715View* view)
{
    // A null view gives a null owner window for the question and confirmation boxes.
    return view ? view->Handle() : nullptr;
}

}   // namespace

void WriteObjectDefaults(const ObjectRecord& r)
{
    // Only a node writes "NODE"; every other kind, connectors included, writes "ARC".
    const char* section = r.kind == kObjectKindNode ? "NODE" : "ARC";
    FwProfile::WriteInt(section, "RoundR", r.dialRadius);
    FwProfile::WriteInt(section, "MenType", r.fill.fillKind);
    // kNoColour (no fill) is not written, so the stored fill colour stays as it was instead of
    // being overwritten by "none"; the line colour below follows the same rule.
    if (r.fill.fillColour != kNoColour)
        FwProfile::WriteColour(section, "refMen", r.fill.fillColour);
    FwProfile::WriteColour(section, "refKage", r.shadowColour);
    FwProfile::WriteInt(section, "KageX", r.shadowX);
    FwProfile::WriteInt(section, "KageY", r.shadowY);
    FwProfile::WriteInt(section, "KageZoom", r.shadowSize);
    if (r.lineColour != kNoColour)
        FwProfile::WriteColour(section, "refLine", r.lineColour);
    FwProfile::WriteInt(section, "Futosa", r.lineWidth);
    FwProfile::WriteInt(section, "LineStyle", r.lineStyle);
    FwProfile::WriteInt(section, "RoundText", r.textRotates);
    FwProfile::WriteInt(section, "DspLineText", r.showConnection);
    WriteEnd(section, 1, r.startEnd);
    WriteEnd(section, 2, r.endEnd);
    // The font always goes to "TEXT", whichever section took the shape values, so object defaults
    // and text defaults share one stored font.
    WriteFont(r);
}

void WriteTextDefaults(const ObjectRecord& r)
{
    // Margins are written in left, top, right, bottom order under the keys Margin0 to Margin3.
    const int margins[4] = {r.marginLeft, r.marginTop, r.marginRight, r.marginBottom};
    for (int i = 0; i < 4; ++i)
        FwProfile::WriteInt("TEXT", sjis::Format("Margin%d", i).c_str(), margins[i]);
    FwProfile::WriteInt("TEXT", "AlignH", r.alignH);
    FwProfile::WriteInt("TEXT", "AlignV", r.alignV);
    FwProfile::WriteInt("TEXT", "LineMa", r.lineSpacing);
    FwProfile::WriteInt("TEXT", "WordWrap", r.wordWrap);
    FwProfile::WriteInt("TEXT", "Tate", r.verticalWriting);
    FwProfile::WriteColour("TEXT", "refText", r.textColour);
    FwProfile::WriteColour("TEXT", "refTextBk", r.textBackColour);
    WriteFont(r);
    FwProfile::WriteColour("TEXT", "refTextMen", r.frameFillColour);
    FwProfile::WriteColour("TEXT", "refTextLine", r.frameLineColour);
    FwProfile::WriteInt("TEXT", "TLFutosa", r.frameLineWidth);
    FwProfile::WriteInt("TEXT", "TLStyle", r.frameLineStyle);
    FwProfile::WriteInt("TEXT", "TextMarumi", r.frameRounding);
    FwProfile::WriteColour("TEXT", "refTextKage", r.frameShadowColour);
    FwProfile::WriteInt("TEXT", "TextKageX", r.frameShadowX);
    FwProfile::WriteInt("TEXT", "TextKageY", r.frameShadowY);
    FwProfile::WriteInt("TEXT", "TextLight", r.frameShadowDirection);
}

namespace {

// With an object as main selection: the question, then the writer and the confirmation.
void SaveDefaults(CM30715View* view, UINT question, void (*write)(const ObjectRecord&))
{
    // Without an object as main selection the command returns before asking anything.
    const ObjectRecord* r = MainObject();
    if (!r)
        return;
    HWND owner = ViewWindow(view);
    // Any answer but Yes, including closing the box, leaves the profile untouched and shows no
    // confirmation.
    if (ShowMessage(question, owner, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    write(*r);
    ShowMessage(kMsgDefaultsSaved, owner, std::string(), MB_OK | MB_ICONINFORMATION);
}

}   // namespace

void SaveObjectDefaults(CM30715View* view)
{
    SaveDefaults(view, kMsgAskObjectDefaults, &WriteObjectDefaults);
}

void SaveTextDefaults(CM30715View* view)
{
    SaveDefaults(view, kMsgAskTextDefaults, &WriteTextDefaults);
}
