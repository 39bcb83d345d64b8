/*
 * Decides which context menu and submenu the editing view shows for a right click, and which of
 * their items are enabled or checked. ChooseContextMenu reads only the hit description and the
 * document. ContextMenuStates then takes that menu and submenu, with a snapshot of view and
 * selection state, and returns one entry per item it sets. Neither function touches a window, so
 * both are worked out from data alone. The counting helpers look only at the current slide.
 */
#include "editor/view_menu_choice.h"
#include "core/document_pools.h"
#include "core/picture_io.h"
#include "editor/object_commands.h"
#include "res/editor_ids.h"
#include "res/image_dialog_ids.h"
#include "res/view_ids.h"

namespace {

// A picture node counts as an animated GIF or a video by its media-kind parameter.
bool IsAnimeGif(const ObjectRecord& r)
{
    return r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaAnimatedGif;
}

bool IsVideo(const ObjectRecord& r)
{
    return r.nodeType == kNodeTypePicture && r.params[kParamMediaKind] == kMediaVideo;
}

// Counts objects of the given kind on the current slide. A count above 0 enables the matching
// select-by-kind command.
int CountOnSlide(const DocumentPools& doc, int kind)
{
    int n = 0;
    for (int i = 0; i < doc.header.objectCount; ++i)
        n += (doc.objects[i].slideIndex == doc.header.currentSlide && doc.objects[i].kind == kind) ? 1 : 0;
    return n;
}

// Objects of the current slide whose text stands in a frame of its own: what
// selecting all text rectangles selects.
int TextFramesOnSlide(const DocumentPools& doc)
{
    int n = 0;
    for (int i = 0; i < doc.header.objectCount; ++i) {
        const ObjectRecord& r = doc.objects[i];
        n += (r.slideIndex == doc.header.currentSlide && HasObjectText(r) && r.textDetached) ? 1 : 0;
    }
    return n;
}

// Tables sit in their own pool and carry their own slide index.
int TablesOnSlide(const DocumentPools& doc)
{
    int n = 0;
    for (int t = 0; t < doc.header.tableCount; ++t)
        n += doc.tables[t].slideIndex == doc.header.currentSlide ? 1 : 0;
    return n;
}

}   // namespace

ContextMenuChoice ChooseContextMenu(const ContextHit& hit, const DocumentPools& doc)
{
    ContextMenuChoice c;
    // The cases are tried in order and the first match decides. A running video test outranks
    // everything, then come the console, a table, and the hit object by hit kind.
    if (hit.videoTestActive) {
        c.menu = kIdrVideoTestMenu;
        return c;
    }
    c.menu = kIdrViewMenu;
    if (hit.onConsole) {
        c.subMenu = kSubZoom;
        return c;
    }
    // A click inside the table's cell selection gets the cell submenu; anywhere else on the table
    // gets the table submenu.
    if (hit.table >= 0) {
        c.subMenu = hit.inCellSelection ? kSubCell : kSubTable;
        return c;
    }
    // An object index out of range counts as no object, so every object case below is passed over.
    const ObjectRecord* r =
        hit.object >= 0 && hit.object < doc.header.objectCount ? &doc.objects[hit.object] : nullptr;
    if (r && hit.hitKind == kHitTextFrame) {
        c.subMenu = kSubText;
        return c;
    }
    if (r && hit.hitKind == kHitNode) {
        // Pictures are split by media kind. A node without a picture gets the plain node submenu.
        if (r->picture) {
            if (r->kind == kObjectKindNode && IsAnimeGif(*r))
                c.subMenu = kSubAnimeGif;
            else if (r->kind == kObjectKindNode && IsVideo(*r))
                c.subMenu = kSubVideo;
            else
                c.subMenu = kSubImage;
        } else {
            c.subMenu = kSubNode;
        }
        return c;
    }
    if (r && hit.hitKind == kHitConnector) {
        // Handles 0 and 9 are a connector's first and last points and get the end submenu. Any
        // other handle gets the connector submenu.
        c.subMenu = (hit.handle == 0 || hit.handle == 9) ? kSubEnd : kSubArc;
        return c;
    }
    // Decorated text has its own menu, with no submenu.
    if (r && hit.hitKind == kHitDecoText) {
        c.menu = kIdrDecoTextMenu;
        c.subMenu = 0;
        return c;
    }
    // Outside the slide with nothing else hit, menu 0 is returned instead of the view submenu.
    if (hit.outsideSlide) {
        c.menu = 0;
        return c;
    }
    c.subMenu = kSubView;
    return c;
}

std::vector<MenuItemState> ContextMenuStates(UINT menu, int subMenu, const ContextMenuInputs& in,
                                             const DocumentPools& doc)
{
    std::vector<MenuItemState> s;
    // enable records an item's enabled flag, left unchecked; check records a checked flag with the
    // item enabled.
    auto enable = [&s](UINT id, bool on) { s.push_back({id, on, false}); };
    auto check = [&s](UINT id, bool on) { s.push_back({id, true, on}); };
    const DocumentHeader& h = doc.header;
    // Exactly two selected items, with objects and tables counted together, enable ID_CHANGE_POS.
    const bool twoTogether = in.selectedObjects + in.selectedTables == 2;
    const int sel = h.mainSelection;
    const bool hasMain = sel >= 0 && sel < h.objectCount;
    const ObjectRecord* m = hasMain ? &doc.objects[sel] : nullptr;
    // Text centring needs a main object whose text is present, non-empty and detached into its own
    // frame.
    const bool detachedText = m && m->text && m->textLength > 0 && m->textDetached;
    if (menu == kIdrDecoTextMenu) {
        check(kCmdDecoLinkedMargins, in.wakuRendo == 1);
        check(kCmdToggleRound, in.dspRound != 0);
        enable(ID_CHANGE_POS, twoTogether);
        return s;
    }
    if (menu == kIdrVideoTestMenu) {
        enable(kCmdTestStillAsPicture, in.videoTestPaused);
        enable(kCmdTestObjectFromStill, in.videoTestPaused);
        enable(kCmdTestSetStart, in.videoTestPaused);
        return s;
    }
    switch (subMenu) {
    case kSubView: {
        // On slide 0 of 3, first and previous are disabled while next and last are enabled. With a
        // single slide, all four are disabled.
        const bool last = h.currentSlide >= h.slideCount - 1;
        const bool first = h.currentSlide <= 0;
        enable(ID_SLIDE_NEXT, !last);
        enable(ID_SLIDE_LAST, !last);
        enable(ID_SLIDE_FIRST, !first);
        enable(ID_SLIDE_PREVIOUS, !first);
        check(ID_TABLES_IN_FRONT, h.tablesInFront != 0);
        enable(kCmdSelectAll, h.objectCount > 0);
        enable(kCmdSelectNodes, CountOnSlide(doc, kObjectKindNode) > 0);
        enable(kCmdSelectConnectors, CountOnSlide(doc, kObjectKindConnector) > 0);
        enable(kCmdSelectTables, TablesOnSlide(doc) > 0);
        enable(kCmdSelectTextFrames, TextFramesOnSlide(doc) > 0);
        struct {
            UINT id;
            int w, hgt;
        } sizes[] = {
            {kCmdSlide800x600, 800, 600},     {kCmdSlide1280x720, 1280, 720},   {kCmdSlide1600x900, 1600, 900},
            {kCmdSlide1920x1080, 1920, 1080}, {kCmdSlide2560x1600, 2560, 1600}};
        // A slide matching the screen checks only the screen-size item, even when it also equals a
        // fixed size. For example, 1920 x 1080 on such a screen checks kCmdSlideScreenSize, not
        // kCmdSlide1920x1080.
        if (h.slideWidth == in.screenWidth && h.slideHeight == in.screenHeight) {
            check(kCmdSlideScreenSize, true);
        } else {
            for (const auto& z : sizes)
                if (h.slideWidth == z.w && h.slideHeight == z.hgt)
                    check(z.id, true);
        }
        break;
    }
    case kSubNode:
        if (!hasMain)
            break;
        // The apply commands need at least two selected nodes.
        for (UINT id : {kCmdApplyAllButText, kCmdApplyType, kCmdApplyFill, kCmdApplyLine, kCmdApplyTextAttributes})
            enable(id, in.selectedNodes >= 2);
        enable(ID_CHANGE_POS, twoTogether);
        enable(ID_TEXT_CENTER, detachedText);
        check(kCmdToggleRound, in.dspRound != 0);
        break;
    case kSubImage:
        if (!hasMain)
            break;
        enable(kCmdClearTransparent, m->transparentColour != -1);
        // A picture kept as its bytes alone has no pixels to pick a colour
        // from or to process.
        enable(kCmdPickColour, !IsPlaceholderPicture(m->picture));
        enable(kIdGazouMenu, !IsPlaceholderPicture(m->picture));
        enable(ID_TEXT_CENTER, detachedText);
        check(kCmdToggleRound, in.dspRound != 0);
        check(kCmdTranslucent, m->translucency > 0);
        enable(ID_CHANGE_POS, twoTogether);
        break;
    case kSubVideo:
        // Playing is offered only while no video test runs and no look is under way. This case
        // does not need a main selection.
        enable(kCmdPlayVideo, !in.videoTestActive && !in.videoLookUnderWay);
        break;
    case kSubArc:
        if (!hasMain)
            break;
        enable(kCmdApplyEnds, in.clipboardObjectCount == -1);
        enable(ID_CHANGE_POS, twoTogether);
        // Each end is offered for selection unless that end handle (0 first, 9 last) is already
        // selected.
        enable(kCmdSelectStartEnd, in.selectedHandle != 0);
        enable(kCmdSelectEndEnd, in.selectedHandle != 9);
        enable(kCmdStraighten, m->arcKind == 13 || in.arcHasControlPoints);
        enable(ID_TEXT_CENTER, detachedText);
        break;
    case kSubText:
        check(kCmdToggleRound, in.dspRound != 0);
        break;
    case kSubZoom:
        check(ID_TOGGLE_CONSOLE, in.consoleShown);
        break;
    // Submenus without a case here, such as the end, cell, table and animated GIF ones, get no
    // entries.
    default:
        break;
    }
    return s;
}
