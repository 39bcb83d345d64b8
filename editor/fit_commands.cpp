/*
 * Runs the editing view's fit commands on the shared document that Doc() returns. OnFitCommand
 * maps a command id to a routine, first through the group table and then through a switch. Each
 * routine that edits objects takes an undo snapshot before its first change and walks the object
 * array up to header.objectCount, editing records in place. It marks their text layout stale with
 * InvalidateTextLayout and refreshes the view. Selection comes from the per-object runtime
 * records, and the main object from MainObjectIndex.
 */
#include "editor/fit_commands.h"
#include "res/view_ids.h"
#include "core/doc_buffers.h"
#include "editor/property_bridge.h"
#include "editor/page_view.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "core/message_ids.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "editor/connector_drag.h"
#include "editor/hover_highlight.h"
#include "editor/object_move.h"
#include "editor/selection.h"
#include "fw/sjis.h"
#include "render/arcsub.h"
#include "render/nodesub.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {


// Pairs a context-menu command id with the ApplyGroup that ApplyToOtherNodes copies for it;
// OnFitCommand searches kGroupCommands before its switch.
struct GroupCommand {
    UINT id;
    int group;
};
const GroupCommand kGroupCommands[] = {
    {kCmdApplyAllButText, kApplyAllButText}, {kCmdApplyType, kApplyType},
    {kCmdApplyFill, kApplyFill},               {kCmdApplyLine, kApplyLine},
    {kCmdApplyTextAttributes, kApplyTextAttributes},
};

// False for every index while the runtime array is absent.
bool Selected(int i)
{
    return Doc().objectRuntimes && Doc().objectRuntimes[i].selected;
}

HWND ViewWindow(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

// Copies the text with its terminator into a buffer from NewTextBuffer, so "ab" takes 3 bytes.
// Null in gives null out, and so does a failed buffer.
char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = NewTextBuffer(n);
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

// Makes an independent picture by writing the source out as bytes and loading them back into the
// document's hold. Null when there is no source or it yields no bytes.
IPicture* CopyPicture(IPicture* picture)
{
    std::vector<unsigned char> bytes;
    if (!picture || !GetPictureBytes(picture, bytes) || bytes.empty())
        return nullptr;
    return LoadPictureFromBytes(bytes.data(), bytes.size(), DocumentPictureHold());
}

// Target i becomes the main object m but for its number, centre, text frame
// and text; it gets copies of m's link and picture of its own, and a media
// node's bytes stay with m (the target shows the picture as a still).
void CopyAllButText(int m, int i)
{
    // The target's own link and picture are freed first, because the memcpy below overwrites both
    // pointers with the main object's.
    ObjectRecord& target = Doc().objects[i];
    const ObjectRecord& main = Doc().objects[m];
    DeleteTextBuffer(target.link);
    target.link = nullptr;
    if (target.picture)
        target.picture->Release();
    target.picture = nullptr;

    // Saved before the whole-record copy and put back after it; restoring the text pointer keeps
    // the target on its own text buffer.
    const int number = target.objectNumber;
    const int cx = target.centreX, cy = target.centreY;
    const RECT frame = target.textRect;
    char* text = target.text;
    const int textLength = target.textLength;
    std::memcpy(&target, &main, sizeof(ObjectRecord));
    target.objectNumber = number;
    target.centreX = cx;
    target.centreY = cy;
    target.textRect = frame;
    target.text = text;
    target.textLength = textLength;
    // Fresh copies, so the two records never share the link buffer or picture object that this
    // code frees and releases per record.
    target.link = CopyText(main.link);
    target.linkLength = target.link ? main.linkLength : 0;
    target.picture = CopyPicture(main.picture);
    if (target.nodeType == kNodeTypePicture)
        target.params[kParamMediaKind] = kMediaStill;
}

bool CopyTextAttributes(const ObjectRecord& m, ObjectRecord& t)
{
    // The difference is measured before any field is copied, so the result tells whether the copy
    // changed anything. The face name is compared over its fixed kFaceNameBytes.
    bool changed = t.verticalWriting != m.verticalWriting || t.textColour != m.textColour ||
                   t.textBackColour != m.textBackColour || std::memcmp(t.faceName, m.faceName, kFaceNameBytes) != 0 ||
                   t.fontSize != m.fontSize || t.fontBold != m.fontBold || t.fontItalic != m.fontItalic ||
                   t.fontStrike != m.fontStrike || t.fontUnderline != m.fontUnderline;
    t.verticalWriting = m.verticalWriting;
    t.textColour = m.textColour;
    t.textBackColour = m.textBackColour;
    std::memcpy(t.faceName, m.faceName, kFaceNameBytes);
    t.fontSize = m.fontSize;
    t.fontBold = m.fontBold;
    t.fontItalic = m.fontItalic;
    t.fontStrike = m.fontStrike;
    t.fontUnderline = m.fontUnderline;
    return changed;
}

bool HasText(const ObjectRecord& r)
{
    // Media nodes count as having no text, whatever their text bytes hold.
    return !IsMediaNode(r) && ObjectTextBytes(r) > 0;
}

void SwapCells(ObjectRecord& r, int a, int b)
{
    // Cells are numbered from 225, and cell a moves together with cell a+1. So SwapCells(r, 225,
    // 229) swaps params[0] with params[4] and params[1] with params[5].
    std::swap(r.params[a - 225], r.params[b - 225]);
    std::swap(r.params[a - 224], r.params[b - 224]);
}

}   // namespace

int ApplyToOtherNodes(CM30715View* view, int group)
{
    // Nothing happens without a main object. The main object itself, unselected records, non-nodes
    // and picture nodes are never targets.
    const int m = MainObjectIndex();
    if (m < 0)
        return 0;
    TakeUndoSnapshot();
    const DocumentHeader& h = Doc().header;
    int changed = 0;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& t = Doc().objects[i];
        if (i == m || !Selected(i) || t.kind != kObjectKindNode || t.nodeType == kNodeTypePicture)
            continue;
        // Read afresh for every target, since records are edited in place in the same array.
        const ObjectRecord& main = Doc().objects[m];
        switch (group) {
        case kApplyAllButText:
            CopyAllButText(m, i);
            InvalidateTextLayout(i);
            changed = 1;
            break;
        case kApplyType:
            if (t.nodeType != main.nodeType) {
                t.nodeType = main.nodeType;
                // The defaults are set after the type changes, so they follow the new type.
                CNodeSub::SetTypeDefaults(Doc(), 0, i, 0, 0);
                InvalidateTextLayout(i);
                changed = 1;
            }
            break;
        case kApplyFill:
            // The fill and line groups count as a change even when the values were already equal.
            t.fill.fillKind = main.fill.fillKind;
            t.fill.fillColour = main.fill.fillColour;
            changed = 1;
            break;
        case kApplyLine:
            t.lineColour = main.lineColour;
            t.lineWidth = main.lineWidth;
            t.lineStyle = main.lineStyle;
            changed = 1;
            break;
        case kApplyTextAttributes:
            if (CopyTextAttributes(main, t)) {
                InvalidateTextLayout(i);
                changed = 1;
            }
            break;
        default:
            break;
        }
    }
    // The result is 0 or 1, not a count.
    if (changed)
        RefreshView(view, true);
    return changed;
}

int FitObjectsIntoSlide(CM30715View* view)
{
    DocumentHeader& h = Doc().header;
    if (!Doc().objects)
        return 0;
    bool allSlides = true;
    // With a single slide nothing is asked. With several, Cancel ends before any snapshot, Yes
    // treats all slides and No only the current one.
    if (h.slideCount >= 2) {
        int answer = ShowMessage(kMsgAskAllSlides, ViewWindow(view), std::string(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return 0;
        allSlides = answer == IDYES;
    }
    TakeUndoSnapshot();
    const int current = h.currentSlide;
    int nodes = 0, arcs = 0;
    for (int i = 0; i < h.objectCount; ++i) {
        const ObjectRecord& r = Doc().objects[i];
        if (!allSlides && r.slideIndex != current)
            continue;
        // The attached ends that follow are those of the object's own slide.
        h.currentSlide = r.slideIndex;
        // For non-connectors only nodes get their outline rebuilt, yet every moved non-connector
        // counts in nodes.
        if (r.kind == kObjectKindConnector) {
            if (ClampArcToSlide(i, 0)) {
                ArcEngine().UpdateAttachedEnds(Doc(), i);
                ++arcs;
            }
        } else if (ClampObjectToSlide(i, 0)) {
            if (r.kind == kObjectKindNode)
                NodeEngine().BuildOutline(Doc(), i, 0);
            ArcEngine().UpdateAttachedEnds(Doc(), i);
            InvalidateTextLayout(i);
            ++nodes;
        }
    }
    // The current slide, switched per object in the loop, is put back before anything is drawn or
    // reported.
    h.currentSlide = current;
    if (nodes == 0 && arcs == 0) {
        ShowMessage(kMsgNothingOutside, ViewWindow(view), std::string(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    RefreshView(view, true);
    // The message gets both counts, e.g. 3 nodes and 1 arc, and the function returns their sum, 4.
    ShowMessage(kMsgFittedIntoSlide, ViewWindow(view), sjis::Format("ノード %d個、アーク %d個の位置を", nodes, arcs),
                MB_OK | MB_ICONINFORMATION);
    return nodes + arcs;
}

void CentreTextFramesOn(CM30715View* view, bool vertical)
{
    if (MainObjectIndex() < 0)
        return;
    TakeUndoSnapshot();
    const DocumentHeader& h = Doc().header;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // The frame's size is kept and only its middle moves.
        if (!SelectedOnSlide(i) || !r.textDetached || !HasText(r))
            continue;
        int cx = r.centreX, cy = r.centreY;
        // A connector's centre is the midpoint of its end points: from (0,0) to (100,40) gives
        // (50,20).
        if (r.kind == kObjectKindConnector) {
            cx = (r.fromX + r.toX) / 2;
            cy = (r.fromY + r.toY) / 2;
        }
        if (vertical) {
            const int d = cy - (r.textRect.top + r.textRect.bottom) / 2;
            r.textRect.top += d;
            r.textRect.bottom += d;
        } else {
            // With centre x 200 and a frame from 100 to 180 (middle 140), d is 60, so the frame
            // moves to 160..240.
            const int d = cx - (r.textRect.left + r.textRect.right) / 2;
            r.textRect.left += d;
            r.textRect.right += d;
        }
        InvalidateTextLayout(i);
    }
    RefreshView(view, true);
}

void ShowRealSize(CM30715View* view)
{
    const int m = MainObjectIndex();
    if (m < 0 || !Doc().objects[m].picture)
        return;
    ObjectRecord& r = Doc().objects[m];
    DocumentHeader& h = Doc().header;
    int w = 0, ht = 0;
    GetPictureSize(r.picture, ViewWindow(view), &w, &ht);
    if (w <= 0 || ht <= 0)
        return;
    // A picture kept as its bytes alone is as large as its header claims;
    // the slide grows no further than its largest size, nor the node.
    w = std::min(w, kMaxSlideSize);
    ht = std::min(ht, kMaxSlideSize);
    if (w > h.slideWidth || ht > h.slideHeight) {
        if (ShowMessage(kMsgPictureLargerThanSlide, ViewWindow(view), std::string(),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    TakeUndoSnapshot();
    // The slide only grows: a 1200-wide picture on a 1000-wide slide makes the slide 1200 wide,
    // while a narrower picture leaves it as it is.
    h.slideWidth = h.slideWidth > w ? h.slideWidth : w;
    h.slideHeight = h.slideHeight > ht ? h.slideHeight : ht;
    // Half sizes drop an odd pixel, so 301 wide gives halfWidth 150. The centre is then pushed in
    // until the left and top edges are not negative.
    r.halfWidth = w / 2;
    r.halfHeight = ht / 2;
    if (r.centreX - r.halfWidth < 0)
        r.centreX = r.halfWidth;
    if (r.centreY - r.halfHeight < 0)
        r.centreY = r.halfHeight;
    InvalidateTextLayout(m);
    // The slide's size may have changed, so the strip and the view's scroll range are laid out
    // anew.
    RelayoutStrip();
    if (view)
        view->ApplyScrollSizes();
    RefreshView(view, true);
}

void ReverseConnectors(CM30715View* view)
{
    if (MainObjectIndex() < 0)
        return;
    TakeUndoSnapshot();
    const DocumentHeader& h = Doc().header;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // Only connectors: a node's cells there hold its own shape.
        if (!Selected(i) || r.kind != kObjectKindConnector)
            continue;
        std::swap(r.fromObject, r.toObject);
        std::swap(r.fromPoint, r.toPoint);
        std::swap(r.fromX, r.toX);
        std::swap(r.fromY, r.toY);
        // The cell pairs swapped depend on the arc kind: one pair for kind 14, two pairs for 15
        // and 20 to 23, and none for any other kind.
        if (r.arcKind == 14) {
            SwapCells(r, 225, 229);
        } else if (r.arcKind == 15 || (r.arcKind >= 20 && r.arcKind <= 23)) {
            SwapCells(r, 225, 233);
            SwapCells(r, 227, 231);
        }
        InvalidateTextLayout(i);
    }
    RefreshView(view, true);
}

void FitToText(CM30715View* view)
{
    // The hover animation is stopped before any size changes.
    if ((view && view->videoPreview.active) || MainObjectIndex() < 0)
        return;
    if (view)
        StopHoverAnimation(view);
    TakeUndoSnapshot();
    const DocumentHeader& h = Doc().header;
    const float zoom = h.zoom > 0.0f ? h.zoom : 1.0f;
    for (int i = 0; i < h.objectCount; ++i) {
        ObjectRecord& o = Doc().objects[i];
        if (!SelectedOnSlide(i) || !HasText(o))
            continue;
        // These bounds are in zoomed units. An empty or inverted box means no layout, and the
        // object is skipped.
        const RECT& laid = Doc().objectRuntimes[i].textBounds[0];
        if (laid.right <= laid.left || laid.bottom <= laid.top)
            continue;
        RECT t;
        // Dividing by the zoom gives document units, so at zoom 2 a laid left of 100 becomes 50. A
        // zoom that is not positive counts as 1, and the margins are then added around the box.
        t.left = (int)((float)laid.left / zoom);
        t.top = (int)((float)laid.top / zoom);
        t.right = (int)((float)laid.right / zoom);
        t.bottom = (int)((float)laid.bottom / zoom);
        const RECT outer = {t.left - o.marginLeft, t.top - o.marginTop, t.right + o.marginRight,
                            t.bottom + o.marginBottom};
        // A detached text gets the whole box as its frame. An attached one keeps the object's
        // centre and takes half the box's width and height.
        if (o.textDetached) {
            o.textRect = outer;
        } else {
            o.halfWidth = (outer.right - outer.left) / 2;
            o.halfHeight = (outer.bottom - outer.top) / 2;
        }
        InvalidateTextLayout(i);
    }
    RefreshPropertyPane(1, view);
    RefreshView(view, true);
}

bool OnFitCommand(CM30715View* view, UINT id)
{
    // Group commands are looked up first, then the rest. Any other id returns false.
    for (const GroupCommand& g : kGroupCommands)
        if (g.id == id) {
            ApplyToOtherNodes(view, g.group);
            return true;
        }
    switch (id) {
    case kCmdFitIntoSlide:
        FitObjectsIntoSlide(view);
        return true;
    case kCmdCentreHorizontally:
        CentreTextFramesOn(view, false);
        return true;
    case kCmdCentreVertically:
        CentreTextFramesOn(view, true);
        return true;
    case kCmdRealSize:
        ShowRealSize(view);
        return true;
    case kCmdReverse:
        ReverseConnectors(view);
        return true;
    case kCmdFitToText:
        FitToText(view);
        return true;
    case kCmdToggleRound:
        // The view redraws only when there is a main object.
        theApp.SysSwitches.DspRound = theApp.SysSwitches.DspRound ? 0 : 1;
        if (MainObjectIndex() >= 0 && view)
            view->Redraw();
        return true;
    case kCmdTargetObject:
        if (view) {
            view->textFrameTargeted = 0;
            view->Redraw();
        }
        return true;
    default:
        return false;
    }
}
