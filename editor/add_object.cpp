/*
 * Adds a node or a connector at the end of the document's object pool. AddObject takes the next
 * slot, clears it and fills it with defaults, links its ends to earlier objects by object number
 * and, for a picture, sizes it through PictureNodeHalfSize. It then calls
 * ApplyLineAndTextDefaults, which reads the line, text and text-frame settings from the profile
 * and the current insert mode. That call must come after the half sizes are final, because the
 * text rectangle depends on them. Last, the object is selected, kept inside the slide and, on
 * request, made the view's selection.
 */
#include "editor/add_object.h"
#include "core/doc_buffers.h"
#include "editor/app.h"
#include "editor/connector_drag.h"
#include "editor/m30715view.h"
#include "editor/object_move.h"
#include "editor/selection.h"
#include "core/undo.h"
#include "core/document_defaults.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/profile.h"
#include "render/object_geometry.h"
#include <cstdlib>
#include <cstring>

namespace {


// Object numbers are not slot indices; scanning the counted slots gives 0 for an empty document,
// so the first object gets number 1.
int HighestObjectNumber(const DocumentPools& doc)
{
    int highest = 0;
    for (int i = 0; i < doc.header.objectCount; ++i)
        if (doc.objects[i].objectNumber > highest)
            highest = doc.objects[i].objectNumber;
    return highest;
}

// Vertex counts per insert mode; any other mode gets 4.
int VertexCountFor(int insertMode)
{
    switch (insertMode) {
    case 33:
        return 3;
    case 34:
    case 36:
        return 5;
    case 35:
        return 12;
    default:
        return 4;
    }
}

HWND ViewWindowOf(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

}   // namespace

// Only a picture reaching the slide's width or height is scaled. For example, 1000 x 500 on an 800
// x 600 slide overshoots more in width (1.25 against 0.83), so it becomes 250 x 125, with half
// sizes 125 and 62. Any other size, including non-positive ones, is simply halved.
void PictureNodeHalfSize(int width, int height, int slideWidth, int slideHeight, int& halfWidth,
                         int& halfHeight)
{
    if (width > 0 && height > 0 && slideWidth > 0 && slideHeight > 0 &&
        (width >= slideWidth || height >= slideHeight)) {
        // The side that overshoots the slide more becomes 250 pixels long, so
        // that a tall picture shrinks as a wide one does.
        const bool byHeight = static_cast<double>(height) / slideHeight > static_cast<double>(width) / slideWidth;
        if (byHeight) {
            float factor = 250.0f / static_cast<float>(height);
            width = static_cast<int>(static_cast<float>(width) * factor);
            height = 250;
        } else {
            float factor = 250.0f / static_cast<float>(width);
            height = static_cast<int>(static_cast<float>(height) * factor);
            width = 250;
        }
    }
    halfWidth = width / 2;
    halfHeight = height / 2;
}

int AddObject(const NewObjectParams& p)
{
    DocumentPools& doc = Doc();
    DocumentHeader& h = doc.header;
    // At the limit nothing in the document changes; the user sees the message and 0 comes back.
    if (!doc.objects || h.objectCount >= kMaxObjects) {
        ShowMessage(kMsgObjectLimit, ViewWindowOf(p.view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    const int i = h.objectCount;
    const int insertMode = theApp.InsertMode;
    ObjectRecord& r = doc.objects[i];
    // The number is taken before the count grows, so the stale number in the reused slot is not
    // counted.
    const int number = HighestObjectNumber(doc) + 1;
    h.objectCount += 1;

    // The slot may hold an old object's buffers and values (a deleted
    // object's cap and join among them): the buffers go, then the whole slot
    // is cleared before the defaults.
    DeleteTextBuffer(r.text);
    r.text = nullptr;
    DeleteTextBuffer(r.link);
    r.link = nullptr;
    r.picture = nullptr;
    std::memset(static_cast<void*>(&r), 0, sizeof(r));
    if (doc.objectRuntimes)
        std::memset(static_cast<void*>(&doc.objectRuntimes[i]), 0, sizeof(doc.objectRuntimes[i]));
    // Insert mode 204 fills its defaults as if there were no text, although
    // ApplyLineAndTextDefaults still stores the text.
    bool withText = !p.text.empty() && insertMode != 204;
    FillObjectRecordDefaults(r, p.kind, withText, h.currentSlide, p.centreX, p.centreY);
    r.objectNumber = number;
    // Ends may refer only to objects already before this slot, and they are stored by object
    // number, so they stay valid when indices shift.
    if (p.fromIndex >= 0 && p.fromIndex < i) {
        r.fromObject = doc.objects[p.fromIndex].objectNumber;
        r.fromPoint = p.fromPoint;
    }
    if (p.toIndex >= 0 && p.toIndex < i) {
        r.toObject = doc.objects[p.toIndex].objectNumber;
        r.toPoint = p.toPoint;
    }
    r.fromX = p.startX;
    r.fromY = p.startY;
    r.toX = p.endX;
    r.toY = p.endY;
    r.nodeType = p.type;
    r.arcKind = p.type;
    r.centreX = p.centreX;
    r.centreY = p.centreY;
    // A width or height of 0 falls back to half sizes 100 by 80.
    r.halfWidth = p.width == 0 ? 100 : p.width;
    r.halfHeight = p.height == 0 ? 80 : p.height;
    // The pattern fill's solid colour is the gradient default as well.
    r.patternFill.fillColour = NodeGradientColourSetting();
    InitSideStyles(r);
    if (p.kind == kObjectKindNode)
        CNodeSub::SetTypeDefaults(Doc(), VertexCountFor(insertMode), i, insertMode, insertMode == 35 ? 1 : 0);
    else
        ArcEngine().SetKindDefaults(Doc(), i);
    // In any positive insert mode, neither end has a mark, except that mode 12 puts an arrow on
    // the end.
    if (insertMode > 0) {
        r.startEnd.endKind = kEndNone;
        r.endEnd.endKind = insertMode == 12 ? kEndArrow : kEndNone;
    }
    r.picture = p.picture;
    r.transparentColour = p.transparentColour;
    // For a picture, width and height are its pixel size, and the result replaces the half sizes
    // set above.
    if (p.picture)
        PictureNodeHalfSize(p.width, p.height, h.slideWidth, h.slideHeight, r.halfWidth, r.halfHeight);
    r.cutOut = 0;
    r.cutOutOutline = 0;
    r.cutOutMarginH = 10;
    r.cutOutMarginV = 10;

    // The text rectangle reads halfWidth and halfHeight, so this call comes after the picture
    // sizing.
    ApplyLineAndTextDefaults(i, p.kind, p.text, r.centreX, r.centreY);

    if (doc.objectRuntimes)
        doc.objectRuntimes[i].selected = 1;
    if (p.view)
        p.view->textFrameTargeted = 0;
    InvalidateTextLayout(i);
    // Into the slide: a node by its box (a shape not laid out yet counts by
    // its own rectangle), a connector by both its ends.
    if (p.kind == kObjectKindNode)
        ClampObjectToSlide(i, 0);
    else
        ClampArcToSlide(i, 0);
    if (p.select)
        SelectInsertedObject(p.view, i);
    return 1;
}

// Defaults are read from the ARC profile section for connectors and from the NODE section
// otherwise.
void ApplyLineAndTextDefaults(int index, int kind, const std::string& text, int cx, int cy)
{
    DocumentPools& doc = Doc();
    ObjectRecord& r = doc.objects[index];
    const int mode = theApp.InsertMode;
    const bool hasText = !text.empty();
    const char* section = kind == kObjectKindConnector ? "ARC" : "NODE";
    r.slideIndex = doc.header.currentSlide;
    r.kind = kind;
    r.dialRadius = FwProfile::GetInt(section, "RoundR", 50);
    r.flipH = 0;
    r.flipV = 0;
    r.lineColour = FwProfile::GetColour(section, "refLine", 0);
    // The first matching case wins: mode 4 gets colour 255, a node with text (not in modes 204 or
    // 206) gets no line, and a picture gets no line.
    if (mode == 4)
        r.lineColour = 255;
    else if (kind == kObjectKindNode && hasText && mode != 204 && mode != 206)
        r.lineColour = kNoColour;
    else if (r.picture)
        r.lineColour = kNoColour;
    r.lineWidth = FwProfile::GetInt(section, "Futosa", 1);
    r.lineStyle = mode == 4 ? 5 : FwProfile::GetInt(section, "LineStyle", 0);
    r.rotation = 0.0;
    r.textDetached = (mode == 4 || mode == 204 || mode == 206) ? 1 : 0;
    r.textRotates = 0;
    r.translucency = 0;
    r.blackTransparent = 1;
    r.showConnection = mode == 4 ? 1 : 0;
    r.locked = 0;
    if (hasText) {
        // The buffer holds the text and its terminator. If allocation fails, text and textLength
        // stay as they were.
        char* buffer = NewTextBuffer(text.size() + 1);
        if (buffer) {
            std::memcpy(buffer, text.c_str(), text.size() + 1);
            r.text = buffer;
            r.textLength = static_cast<int32_t>(text.size());
        }
    } else {
        r.textLength = 0;
    }
    // Margins, alignment, fonts and text-frame lines are the profile's
    // (FillObjectRecordDefaults read them); the frame's fill and line follow
    // whether the object has a text.
    if (hasText) {
        r.frameFillColour = mode == 4 ? 0xF8E7D7 : kNoColour;
        r.frameLineColour = kNoColour;
    } else {
        r.frameFillColour = FwProfile::GetColour("TEXT", "refTextMen", 0xFFFFFF);
        r.frameLineColour = FwProfile::GetColour("TEXT", "refTextLine", 0x808080);
    }
    // By default the frame is 100 by 80 around the centre. In mode 4 it moves right, so a centre x
    // of 300 with half width 100 gives a frame from 450 to 550.
    int fx = cx, fy = cy, hw = 50, hh = 40;
    switch (mode) {
    case 2:
        hw = r.halfWidth;
        hh = r.halfHeight;
        break;
    case 4:
        fx = cx + r.halfWidth + 100;
        fy = cy + r.halfHeight;
        break;
    case 204:
        fx = cx + r.halfWidth - 25;
        fy = cy - r.halfHeight - 20;
        break;
    case 206:
        fy = cy - r.halfHeight - 10;
        hw = 25;
        hh = 20;
        break;
    default:
        break;
    }
    r.textRect.left = fx - hw;
    r.textRect.top = fy - hh;
    r.textRect.right = fx + hw;
    r.textRect.bottom = fy + hh;
    r.textAngle = 0.0;
}
