/*
 * Fills a new document's header with fixed values and a new object record with values read from
 * the program profile, each with a fallback of its own. FillObjectRecordDefaults first places the
 * record through SetNewObjectPlace. It then builds the record's fill, its pattern fill and every
 * side through SetFillDefaults and SetSideStyleDefaults, and reads the line, shadow, text, frame
 * and arc-end settings. The node fill key is read only through NodeFillColourSetting and
 * NodeGradientColourSetting, which differ only in their fallback. SetNewDocumentHeader reads no
 * profile value; only its closing text comes from the program's string resources.
 */
#include "core/document_defaults.h"
#include "core/message_ids.h"
#include "fw/sjis.h"
#include "fw/profile.h"
#include "fw/resource_text.h"
#include <cstring>

const char kDefaultFaceName[] = "Meiryo UI";

void SetNewDocumentHeader(DocumentHeader& h)
{
    h.objectCount = 0;
    h.mainSelection = -1;
    h.selectedHandle = -1;
    h.currentAdjustHandle = -1;
    h.scrollX = 0;
    h.scrollY = 0;
    h.zoom = 1.0f;
    h.consolePos.x = 79;
    h.consolePos.y = 79;
    h.consoleShown = 1;
    h.slideWidth = 1000;
    h.slideHeight = 1000;
    h.backgroundGradient = -1;
    for (int32_t& c : h.backgroundColours)
        c = 0xBD9A73;
    h.backgroundFillKind = 1;
    h.backgroundColour = 0xFFFFFF;
    h.borderColour = 0x7B5A48;
    h.slideCount = 1;
    h.currentSlide = 0;
    h.stripBackColour = 0xFFFFFF;
    h.stripMarkColour = -1;
    h.gridKind = -1;
    h.tableCount = 0;
    h.plusObjectCount = 0;
    h.tablesInFront = 1;

    SlideShowSettings& s = h.slideShow;
    s.startMenu = 1;
    // Zeroing the whole field first leaves every byte past the copied text zero, so the full
    // 97-byte field goes into the file with no leftover bytes from an earlier document.
    std::memset(s.ClosingText, 0, sizeof(s.ClosingText));
    sjis::CopyToBuffer(s.ClosingText, sizeof(s.ClosingText), FwLoadString(kMsgClosingTextJapanese));
    s.bellMode = 0;
    s.bellTime = 0;
    s.endNoticeMode = 0;
    s.endNoticeTime = 0;
    s.endMode = 1;
    s.showClock = 1;
    s.noEnlarge = 1;
    s.autoAdvance = 0;

    for (int i = 0; i < kMaxSlides; ++i) {
        h.slideTimes[i] = 3;
        h.slideTransitions[i] = 0;
        // Centres are in 1/10000 of the slide size, so 5000 on each axis puts the transition
        // centre in the middle of the slide.
        h.slideCentres[i].x = 5000;
        h.slideCentres[i].y = 5000;
        h.slideSpeeds[i] = 4;
    }
    h.interludePicture = nullptr;
    h.interludeTransparentColour = -1;
    h.interludeFitToSlide = 1;
}

void SetFillDefaults(FillStyle& f, int colours, int fillKind, int fillColour)
{
    f.gradientPattern = -1;
    f.rotateWithObject = 1;
    for (int32_t& c : f.colours)
        c = colours;
    f.fillKind = fillKind;
    f.fillColour = fillColour;
}

int NodeFillColourSetting()
{
    // Reads the same key as NodeGradientColourSetting; only the fallback differs, so a stored
    // value serves as both the solid fill colour and the gradient colours.
    return FwProfile::GetColour("NODE", "refMen", kNodeFillColourDefault);
}

int NodeGradientColourSetting()
{
    return FwProfile::GetColour("NODE", "refMen", kNodeGradientColourDefault);
}

void SetSideStyleDefaults(SideStyle& side)
{
    side.drawSide = 1;
    side.dent = 0;
    side.oppositeLink = kOppositeSame;
    side.sidePatternOn = 0;
    side.mirrorOverlap = 0;
    side.patternFlipH = 0;
    side.patternFlipV = 0;
    side.sidePatternKind = 0;
    side.sidePatternWidth = 50;
    side.sidePatternHeight = 20;
    side.sidePatternX = 0;
    side.sidePatternY = 0;
    side.sidePatternLineWidth = 1;
    SetFillDefaults(side.sideFill, 0xFFFFFF, kFillRandomBright, 0xFFFFFF);
}

static void ReadEndStyle(ArcEndStyle& e, int end)
{
    char name[32];
    // Every call rewrites the one shared buffer and returns it, so each key must be used before
    // the next call; here each GetInt or GetColour call finishes first. For end 2, key("EndStyle")
    // gives "EndStyle2".
    auto key = [&](const char* base) {
        wsprintfA(name, "%s%d", base, end);
        return name;
    };
    e.endKind = FwProfile::GetInt("ARC", key("EndStyle"), 1);
    e.endLength = FwProfile::GetInt("ARC", key("EndLen"), 3);
    e.endSize = FwProfile::GetInt("ARC", key("EndSize"), 2);
    e.endFillColour = FwProfile::GetColour("ARC", key("refEnd"), 0xF0CAA6);
    e.endLineColour = FwProfile::GetColour("ARC", key("refEndLine"), 0x800000);
    e.endLineWidth = FwProfile::GetInt("ARC", key("EndFutosa"), 1);
    e.endLineStyle = FwProfile::GetInt("ARC", key("EndLineStyle"), 0);
}

void SetNewObjectPlace(ObjectRecord& r, int kind, int slide)
{
    r.slideIndex = slide;
    r.kind = kind;
    r.fromObject = kNoObject;
    r.toObject = kNoObject;
    r.fromPoint = kConnectFree;
    r.toPoint = kConnectFree;
}

void FillObjectRecordDefaults(ObjectRecord& r, int kind, bool withText, int slide, int x, int y)
{
    // Connectors take their corner radius and line settings from "ARC", and every other kind takes
    // them from "NODE"; fill, shadow and text settings always come from "NODE" and "TEXT".
    const char* lineSection = kind == kObjectKindConnector ? "ARC" : "NODE";

    SetNewObjectPlace(r, kind, slide);
    r.fromX = x;
    r.fromY = y;
    r.toX = x;
    r.toY = y;
    r.dialRadius = FwProfile::GetInt(lineSection, "RoundR", 50);
    r.flipH = 0;
    r.flipV = 0;
    r.centreX = x;
    r.centreY = y;
    r.halfWidth = 100;
    r.halfHeight = 80;

    int gradientColours = NodeGradientColourSetting();
    int fillColour = NodeFillColourSetting();
    int fillKind = FwProfile::GetInt("NODE", "MenType", kFillRandomBright);
    // A node created with text overrides any stored "MenType" and gets no fill.
    if (kind == kObjectKindNode && withText)
        fillKind = kFillNone;
    SetFillDefaults(r.fill, gradientColours, fillKind, fillColour);

    r.edgeColour = kNoColour;
    r.shadowColour = FwProfile::GetColour("NODE", "refKage", -1);
    r.shadowX = FwProfile::GetInt("NODE", "KageX", 5);
    r.shadowY = FwProfile::GetInt("NODE", "KageY", 5);
    r.shadowSize = FwProfile::GetInt("NODE", "KageZoom", 100);
    r.lineColour = FwProfile::GetColour(lineSection, "refLine", 0);
    r.lineWidth = FwProfile::GetInt(lineSection, "Futosa", 1);
    r.lineStyle = FwProfile::GetInt(lineSection, "LineStyle", 0);
    r.lineCap = kLineCapRound;
    r.lineJoin = kLineJoinBevel;
    r.rotation = 0.0;
    r.textDetached = 0;
    r.textRotates = 0;
    r.showConnection = 0;
    r.locked = 0;
    r.patternOn = 0;
    r.patternKind = 0;
    r.patternPlace = kPatternAllCorners;
    const int patternSizes[6] = {20, 0, 0, 0, 20, 20};
    for (int i = 0; i < 6; ++i)
        r.patternSizes[i] = patternSizes[i];
    r.patternLineWidth = 1;
    SetFillDefaults(r.patternFill, gradientColours, kFillRandomBright, fillColour);
    for (SideStyle& side : r.sides)
        SetSideStyleDefaults(side);

    r.link = nullptr;
    r.linkLength = 0;
    r.text = nullptr;
    r.textLength = 0;
    char name[16];
    // The loop reads "Margin0" to "Margin3" into left, top, right and bottom, in that order.
    int32_t* margins[4] = {&r.marginLeft, &r.marginTop, &r.marginRight, &r.marginBottom};
    for (int i = 0; i < 4; ++i) {
        wsprintfA(name, "Margin%d", i);
        *margins[i] = FwProfile::GetInt("TEXT", name, 5);
    }
    r.alignH = FwProfile::GetInt("TEXT", "AlignH", kAlignCentre);
    r.alignV = FwProfile::GetInt("TEXT", "AlignV", kAlignMiddle);
    r.lineSpacing = FwProfile::GetInt("TEXT", "LineMa", 5);
    r.wordWrap = FwProfile::GetInt("TEXT", "WordWrap", 1);
    r.verticalWriting = FwProfile::GetInt("TEXT", "Tate", kWriteHorizontal);
    r.textColour = FwProfile::GetColour("TEXT", "refText", 0);
    r.textBackColour = FwProfile::GetColour("TEXT", "refTextBk", -1);
    std::string face = FwProfile::GetString("TEXT", "FontName", kDefaultFaceName);
    // The copy below keeps a terminating zero only when the name is shorter than the field, so a
    // stored name that would fill the field exactly, or overflow it, falls back to the built-in
    // face.
    if (face.size() >= sizeof(r.faceName))
        face = kDefaultFaceName;
    std::memset(r.faceName, 0, sizeof(r.faceName));
    std::memcpy(r.faceName, face.c_str(), face.size());
    r.fontSize = FwProfile::GetInt("TEXT", "FontSize", 12);
    r.fontBold = FwProfile::GetInt("TEXT", "FontBold", 0);
    r.fontItalic = FwProfile::GetInt("TEXT", "FontItalic", 0);
    r.fontStrike = FwProfile::GetInt("TEXT", "FontDel", 0);
    r.fontUnderline = FwProfile::GetInt("TEXT", "FontUnder", 0);
    // The text rectangle is 100 x 80 centred on the insertion point: for (300, 200) it runs from
    // (250, 160) to (350, 240).
    r.textRect.left = x - 50;
    r.textRect.top = y - 40;
    r.textRect.right = x + 50;
    r.textRect.bottom = y + 40;
    // A stored profile value wins either way; withText changes only the fallback used when none is
    // stored.
    r.frameFillColour = FwProfile::GetColour("TEXT", "refTextMen", withText ? -1 : 0xFFFFFF);
    r.frameLineColour = FwProfile::GetColour("TEXT", "refTextLine", withText ? -1 : 0x808080);
    r.frameLineWidth = FwProfile::GetInt("TEXT", "TLFutosa", 1);
    r.frameLineStyle = FwProfile::GetInt("TEXT", "TLStyle", 0);
    r.frameRounding = FwProfile::GetInt("TEXT", "TextMarumi", 0);
    r.textAngle = 0.0;
    r.frameShadowColour = FwProfile::GetColour("TEXT", "refTextKage", -1);
    r.frameShadowX = FwProfile::GetInt("TEXT", "TextKageX", 5);
    r.frameShadowY = FwProfile::GetInt("TEXT", "TextKageY", 5);
    r.frameShadowDirection = FwProfile::GetInt("TEXT", "TextLight", 0);
    // The start end reads the keys ending in 1 and the finishing end the keys ending in 2.
    ReadEndStyle(r.startEnd, 1);
    ReadEndStyle(r.endEnd, 2);
    r.picture = nullptr;
    r.transparentColour = kNoColour;
    r.translucency = 0;
    r.blackTransparent = 1;
    r.cutOut = 0;
    r.cutOutOutline = 0;
    r.cutOutMarginH = 10;
    r.cutOutMarginV = 10;
}
